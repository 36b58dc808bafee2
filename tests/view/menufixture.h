#pragma once

// The rig of the context-menu tests: a host application with its main window, the pane's
// persistent menu (holding one host action), a stand-in Parameters pane, stand-ins for the
// three ERC actions, and a real hierarchy view over a small scene.

#include "oxmenuprobe.h"
#include "oxmodalwatcher.h"

#include "viewfixture.h"
#include "scenebuilder.h"

#include "oxaction.h"
#include "oxactionmgr.h"
#include "oxapp.h"
#include "oxmainwindow.h"
#include "oxpane.h"
#include "oxpanemgr.h"
#include "oxpersistentmenu.h"
#include "oxpropertyhelper.h"

#include <QContextMenuEvent>
#include <QPointer>

#include <functional>

// Remembers the property each run was given in its data.
class RecordingAction : public OxAction
{
    Q_OBJECT
public:
    RecordingAction(const QString& name, const QString& text) : OxAction(text, QString())
    {
        setObjectName(name);
    }
    void executeAction() override
    {
        runs.append(data().isValid() ? data().value<QObject*>() : nullptr);
        dataValid.append(data().isValid());
        if (onRun)
            onRun();
    }

    QList<QObject*> runs;
    QList<bool> dataValid;
    std::function<void()> onRun;
};

// Answers as the host's Parameters pane does: it can jump to the properties it was told.
class StandInParametersPane : public OxPane
{
    Q_OBJECT
public:
    StandInParametersPane() : OxPane(QStringLiteral("Parameters"))
    {
        setObjectName(QStringLiteral("OxParametersPane"));
        setLabel(QStringLiteral("Parameters"));
    }

public slots:
    bool canJumpToProperty(OxProperty* prop) { return prop && shown.contains(prop); }
    void jumpToProperty(OxProperty* prop)
    {
        visibleAtJump.append(isPaneVisible());
        jumps.append(prop);
    }

public:
    QList<OxProperty*> shown;
    QList<OxProperty*> jumps;
    QList<bool> visibleAtJump;
};

class MenuFixture
{
public:
    MenuFixture()
    {
        ensureHostStyle();
        OxScene* scene = fixtureScene();
        scene->clear();

        app.reset(new OxApp);
        window.reset(new OxMainWindow);
        app->setInterface(window.get());
        OxActionMgr* actions = window->getActionMgr();
        freeze = new RecordingAction(QStringLiteral("OxERCFreezeAction"), QStringLiteral("ERC Freeze..."));
        bake = new RecordingAction(QStringLiteral("OxERCBakeAction"), QStringLiteral("ERC Bake..."));
        bakeKeyed = new RecordingAction(QStringLiteral("OxERCBakeKeyedAction"), QStringLiteral("ERC Bake Keyed..."));
        hostAction = new RecordingAction(QStringLiteral("TestHostAction"), QStringLiteral("Host &Entry"));
        for (OxAction* action : {static_cast<OxAction*>(freeze.data()), static_cast<OxAction*>(bake.data()),
                                 static_cast<OxAction*>(bakeKeyed.data()), static_cast<OxAction*>(hostAction.data())})
            actions->addAction(action);
        contextMenu = new OxPersistentMenu(QStringLiteral("OxPropertyHierarchyPaneContextMenu"));
        contextMenu->getActionMenu()->insertAction(QStringLiteral("TestHostAction"));
        actions->addPersistentMenu(contextMenu);
        parameters = new StandInParametersPane;
        window->getPaneMgr()->addPane(parameters);

        // Rig (selected): Ctrl drives A (Delta Add) and B (Keyed); Mul drives C (Multiply);
        // AAlias is an alias of A; L1 is linked to L2. Far on the unselected node Other
        // drives A too.
        const SceneText text(QStringLiteral(R"(
node Rig
  float Ctrl
  float A
  float B
  float C
  float Mul
  float L1
  float L2
  alias Rig.A AAlias label A
node Other
  float Far
link Rig.A <- Rig.Ctrl
link Rig.B <- Rig.Ctrl keyed
link Rig.C <- Rig.Mul multiply
link Rig.A <- Other.Far
)"));
        rig = text.node("Rig");
        ctrl = text.prop<OxFloatProperty>("Rig.Ctrl");
        a = text.prop<OxFloatProperty>("Rig.A");
        b = text.prop<OxFloatProperty>("Rig.B");
        c = text.prop<OxFloatProperty>("Rig.C");
        mul = text.prop<OxFloatProperty>("Rig.Mul");
        l1 = text.prop<OxFloatProperty>("Rig.L1");
        l2 = text.prop<OxFloatProperty>("Rig.L2");
        alias = text.prop("Rig.AAlias");
        other = text.node("Other");
        remote = text.prop<OxFloatProperty>("Other.Far");
        ctrlToA = text.links().value(0);
        ctrlToB = text.links().value(1);
        mulToC = text.links().value(2);
        remoteToA = text.links().value(3);
        l1->linkProperty(l2);
        parameters->shown = {ctrl, a, b, c, mul, l1, l2, alias, remote};

        scene->selectNode(rig);

        view.reset(new OxPropertyHierarchyEditView);
        view->resize(640, 900);
        view->setColumnWidth(0, 440);
        proxyTester.reset(new QAbstractItemModelTester(
            view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest));
        requests.watch(view.get(), scene);
        view->hierarchyModel()->rebuild(true, false);
        view->show();
        modals.reset(new OxModalWatcher);
        QObject::connect(modals.data(), &OxModalWatcher::modalShown, [this](QWidget* widget) {
            if (answer)
                answer(widget);
        });
    }

    // What the pane would refresh still pending, then the fresh-model oracle.
    ~MenuFixture()
    {
        if (!QTest::currentTestFailed() && oxScene) {
            requests.refresh(view->hierarchyModel());
            oracle::verifyAtTeardown(view->hierarchyModel(), view->filterModel());
        }
        modals.reset();
        proxyTester.reset();
        view.reset();
        if (oxScene)
            oxScene->clear();
        app->setInterface(nullptr);
        window.reset();
        app.reset();
    }

    // The row reached by display texts from the top, each step the first child whose text
    // starts with it.
    QModelIndex row(const QStringList& path) const
    {
        QModelIndex parent;
        QAbstractItemModel* model = view->model();
        for (const QString& prefix : path) {
            QModelIndex found;
            for (int r = 0; r < model->rowCount(parent) && !found.isValid(); ++r) {
                const QModelIndex child = model->index(r, 0, parent);
                if (child.data().toString().startsWith(prefix))
                    found = child;
            }
            if (!found.isValid())
                return QModelIndex();
            parent = found;
        }
        return parent;
    }

    // Replaces the selection by the rows, in that order, the first one current. False
    // when a path finds no row.
    bool select(const QList<QStringList>& paths)
    {
        QItemSelectionModel* selection = view->selectionModel();
        selection->clear();
        for (int i = 0; i < paths.size(); ++i) {
            const QModelIndex index = row(paths.at(i));
            if (!index.isValid())
                return false;
            for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
                view->expand(p);
            const auto flags = QItemSelectionModel::Select | QItemSelectionModel::Rows;
            if (i == 0)
                selection->setCurrentIndex(index, flags);
            else
                selection->select(index, flags);
        }
        return true;
    }

    // A right click at the current row (or the top left of the viewport without one), as
    // the user makes it.
    void rightClick()
    {
        const QModelIndex current = view->selectionModel()->currentIndex();
        const QPoint pos = current.isValid() ? view->visualRect(current).center() : QPoint(2, 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, view->viewport()->mapToGlobal(pos));
        QCoreApplication::sendEvent(view->viewport(), &event);
    }

    QVariantList readMenu()
    {
        QVariantList entries;
        if (!OxMenuProbe::read([this]() { rightClick(); }, &entries))
            return QVariantList();
        return entries;
    }

    OxMenuProbe::Outcome click(const QString& entry)
    {
        return OxMenuProbe::trigger([this]() { rightClick(); }, entry.split(QLatin1Char('/')));
    }

    // The menu as lines: "+text" enabled, "-text" disabled, "--" a separator; a submenu's
    // entries follow it as "title/+text".
    static QStringList lines(const QVariantList& entries, const QString& prefix = QString())
    {
        QStringList out;
        for (const QVariant& value : entries) {
            const QVariantMap entry = value.toMap();
            if (entry.value(QStringLiteral("separator")).toBool()) {
                out << prefix + QStringLiteral("--");
                continue;
            }
            const QString text = entry.value(QStringLiteral("text")).toString();
            out << prefix + (entry.value(QStringLiteral("enabled")).toBool() ? QStringLiteral("+") : QStringLiteral("-")) + text;
            out << lines(entry.value(QStringLiteral("submenu")).toList(), prefix + text + QLatin1Char('/'));
        }
        return out;
    }

    std::unique_ptr<OxApp> app;
    std::unique_ptr<OxMainWindow> window;
    QPointer<RecordingAction> freeze;  // Owned by the action manager.
    QPointer<RecordingAction> bake;
    QPointer<RecordingAction> bakeKeyed;
    QPointer<RecordingAction> hostAction;
    QPointer<OxPersistentMenu> contextMenu;
    QPointer<StandInParametersPane> parameters;  // Owned by the main window.

    OxNode* rig = nullptr;  // Owned by the scene.
    OxNode* other = nullptr;
    OxFloatProperty* ctrl = nullptr;
    OxFloatProperty* a = nullptr;
    OxFloatProperty* b = nullptr;
    OxFloatProperty* c = nullptr;
    OxFloatProperty* mul = nullptr;
    OxFloatProperty* l1 = nullptr;
    OxFloatProperty* l2 = nullptr;
    OxFloatProperty* remote = nullptr;
    OxNumericProperty* alias = nullptr;
    OxERCLink* ctrlToA = nullptr;  // Owned by the controlled property.
    OxERCLink* ctrlToB = nullptr;
    OxERCLink* mulToC = nullptr;
    OxERCLink* remoteToA = nullptr;

    std::unique_ptr<OxPropertyHierarchyEditView> view;
    std::unique_ptr<QAbstractItemModelTester> proxyTester;
    PaneRequests requests;
    QScopedPointer<OxModalWatcher> modals;
    // Called with every modal dialog and menu before the watcher dismisses it.
    std::function<void(QWidget*)> answer;
};

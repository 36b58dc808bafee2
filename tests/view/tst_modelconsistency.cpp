// What the unit tables miss: after random series of host changes and one refresh as the
// pane runs it, every row the model has built shows what a model built afresh shows, and
// a filter model that followed every change shows what a fresh one over a fresh model shows;
// the soak adds user operations through a shown view to the series.

#include "model/modelfixture.h"

#include "view/oxpropertyhierarchyeditview.h"
#include "view/oxpropertyhierarchyeditviewfiltermodel.h"

#include "oxapp.h"
#include "oxercbake.h"
#include "oxercfreeze.h"
#include "oxpropertyhelper.h"
#include "oxpropertylistdrag.h"
#include "oxscenefile.h"
#include "oxslider.h"

#include "freshproxy.h"
#include "modalanswerer.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <QUndoStack>

#include <memory>

namespace {

// A small scene changed at random. Names and labels stay unique ignoring case, so every
// sort order has one answer and two models of the same scene agree row by row.
class RandomScene
{
public:
    explicit RandomScene(quint32 seed) : m_rng(seed)
    {
        OxSkeleton* figure = addFigure(unique("Fig"));
        OxBone* hip = addBone(figure, unique("hip"));
        addBone(figure, unique("thigh"), hip);
        addBone(figure, unique("hand"), hip);
        for (int i = 0; i < 3; ++i)
            addNode(unique("Node"));
        for (OxNode* node : nodes()) {
            const int count = 1 + bounded(3);
            for (int i = 0; i < count; ++i)
                addFloat(node, unique("p"), QString(), bounded(4) == 0);
        }
        for (int i = 0; i < 4; ++i)
            addRandomLink();
        addRandomAlias();
        selectRandomly();
        log.clear();
    }

    // One random host change; the log tells what it was.
    void change()
    {
        switch (bounded(20)) {
        case 0: if (auto* p = anyProperty()) note("label", p), p->setLabel(unique("Label")); break;
        case 1: if (auto* p = anyProperty()) note("name", p), p->setName(unique("q")); break;
        case 2: if (auto* n = anyNode()) note("node label", n), n->setLabel(unique("N")); break;
        case 3: if (auto* n = anyNode()) note("add property", n), addFloat(n, unique("p"), QString(), bounded(3) == 0); break;
        case 4: removeProperty(); break;
        case 5: addRandomLink(); break;
        case 6: if (auto* l = anyLink()) note("remove link", l), static_cast<OxNumericProperty*>(l->getOwner())->removeController(l); break;
        case 7: if (auto* l = anyLink()) note("type", l), l->setType(OxERCLink::ERCType(bounded(7))); break;
        case 8: if (auto* l = anyLink()) note("scalar", l), l->setScalar(bounded(9) * 0.25); break;
        case 9: if (auto* l = anyLink()) note("add key", l), l->addKeyValue(bounded(5), bounded(4)); break;
        case 10: changeKey(); break;
        case 11: if (auto* l = anyLink()) note("interpolation/save", l), l->setKeyInterpolation(OxERCLink::KeyInterpolation(bounded(3))), l->setSaveWithOutput(bounded(2)); break;
        case 12: addRandomAlias(); break;
        case 13: linkOrUnlink(); break;
        case 14: removeNode(); break;
        case 15: selectRandomly(); break;
        case 16: reparent(); break;
        case 17: note("add node", addNode(unique("Node"))); break;
        // The history takes back or puts back a whole step, through the host's own paths.
        case 18: if (stack()->canUndo()) log << QStringLiteral("undo ") + stack()->undoText(), stack()->undo(); break;
        case 19: if (stack()->canRedo()) log << QStringLiteral("redo ") + stack()->redoText(), stack()->redo(); break;
        }
    }

    QStringList log;

    // For the soak's user operations, drawn from the same series.
    int bounded(int n) { return int(m_rng.bounded(quint32(n))); }
    int linkCount() const { return links().size(); }
    QList<OxNumericProperty*> someProperties(int most)
    {
        QList<OxNumericProperty*> all = properties();
        QList<OxNumericProperty*> chosen;
        const int count = qMin(all.size(), 1 + bounded(most));
        for (int i = 0; i < count; ++i)
            chosen << all.takeAt(bounded(all.size()));
        return chosen;
    }
    OxNumericProperty* someProperty() { return anyProperty(); }
    int propertyCount() const { return properties().size(); }

private:
    QString unique(const char* prefix) { return QString::fromLatin1(prefix) + QString::number(++m_counter); }

    void note(const char* what, QObject* object)
    {
        QString name = object ? object->objectName() : QString();
        if (auto* p = qobject_cast<OxProperty*>(object))
            name = p->getName();
        else if (auto* n = qobject_cast<OxNode*>(object))
            name = n->getName();
        else if (auto* l = qobject_cast<OxERCLink*>(object))
            name = l->getProperty()->getName() + QStringLiteral("->") + l->getOwner()->getName();
        log << QStringLiteral("%1 %2").arg(QLatin1String(what), name);
    }

    static QUndoStack* stack() { return testScene()->undoStack(); }

    QList<OxNode*> nodes() const
    {
        QList<OxNode*> list;
        OxNodeIterator it = testScene()->nodeListIterator();
        while (it.hasNext())
            list << it.next();
        return list;
    }

    QList<OxNumericProperty*> properties() const
    {
        QList<OxNumericProperty*> list;
        for (OxNode* node : nodes()) {
            for (OxPropertyIterator it : {node->propertyListIterator(), node->privatePropertyListIterator()}) {
                while (it.hasNext()) {
                    if (auto* p = qobject_cast<OxNumericProperty*>(it.next()))
                        list << p;
                }
            }
        }
        return list;
    }

    QList<OxERCLink*> links() const
    {
        QList<OxERCLink*> list;
        for (OxNumericProperty* p : properties()) {
            OxControllerIterator it = p->controllerListIterator();
            while (it.hasNext()) {
                if (auto* l = qobject_cast<OxERCLink*>(it.next()))
                    list << l;
            }
        }
        return list;
    }

    template <class T>
    T* pick(const QList<T*>& list) { return list.isEmpty() ? nullptr : list.at(bounded(list.size())); }

    OxNode* anyNode() { return pick(nodes()); }
    OxNumericProperty* anyProperty() { return pick(properties()); }
    OxERCLink* anyLink() { return pick(links()); }

    void addRandomLink()
    {
        // Keeps the tree of links (and with it the expanded tree) small.
        if (links().size() >= 7)
            return;
        OxNumericProperty* from = anyProperty();
        OxNumericProperty* to = anyProperty();
        if (from && to && from != to) {
            if (OxERCLink* link = addLink(from, to, OxERCLink::ERCType(bounded(7))))
                note("add link", link);
        }
    }

    void addRandomAlias()
    {
        OxNumericProperty* target = anyProperty();
        OxNode* node = anyNode();
        if (target && node && !target->isAlias()) {
            note("add alias of", target);
            addAlias(target, node, unique("alias"));
        }
    }

    void removeProperty()
    {
        OxNumericProperty* p = anyProperty();
        if (p && properties().size() > 4) {
            note("remove property", p);
            OxPropertyHelper::helperRemoveProperty(p);
        }
    }

    void changeKey()
    {
        OxERCLink* l = anyLink();
        if (!l || l->getNumKeyValues() == 0)
            return;
        note("key", l);
        const int i = bounded(l->getNumKeyValues());
        if (bounded(2))
            l->removeKeyValue(i);
        else
            l->setKeyValue(i, bounded(7) - 3);
    }

    void linkOrUnlink()
    {
        OxNumericProperty* p = anyProperty();
        if (!p)
            return;
        if (p->getLinkedProperty()) {
            note("unlink", p);
            p->unlink();
        } else if (OxNumericProperty* other = anyProperty()) {
            note("link", p);
            p->linkProperty(other);
        }
    }

    void removeNode()
    {
        const QList<OxNode*> all = nodes();
        OxNode* node = pick(all);
        if (node && all.size() > 4 && !qobject_cast<OxSkeleton*>(node)) {
            note("remove node", node);
            testScene()->removeNode(node);
        }
    }

    void selectRandomly()
    {
        QList<OxNode*> selection;
        for (OxNode* node : nodes()) {
            if (bounded(3) == 0)
                selection << node;
        }
        log << QStringLiteral("select %1 nodes").arg(selection.size());
        testScene()->setSelection(selection);
    }

    static OxNode* topmost(OxNode* node)
    {
        while (node && node->getNodeParent())
            node = node->getNodeParent();
        return node;
    }

    // Moves a node that has a row below another node, or to the top. (Only shown nodes
    // are watched: a node that has no row tells nobody when it moves into a shown tree.)
    void reparent()
    {
        OxNode* node = anyNode();
        if (!node || qobject_cast<OxBone*>(node) || qobject_cast<OxSkeleton*>(node))
            return;
        bool shown = false;
        OxNodeIterator it = testScene()->selectedNodeListIterator();
        while (it.hasNext() && !shown)
            shown = topmost(it.next()) == topmost(node);
        if (!shown)
            return;
        OxNode* parent = bounded(3) == 0 ? nullptr : anyNode();
        note("reparent", node);
        node->setNodeParent(parent);
    }

    QRandomGenerator m_rng;
    int m_counter = 0;
};

// Builds rows below index, depth first, within a budget of rows.
void expand(QAbstractItemModel* model, const QModelIndex& index, int depth, int& budget)
{
    if (depth == 0 || budget <= 0)
        return;
    const int rows = model->rowCount(index);
    budget -= rows;
    for (int row = 0; row < rows && budget > 0; ++row)
        expand(model, model->index(row, 0, index), depth - 1, budget);
}

// The view's filter model over a rig's model, with Qt's model tester attached; or the
// filter model a view shows (its rig attaches the tester).
class FilterRig
{
public:
    FilterRig(OxPropertyHierarchyEditViewModel* source, const QString& filter)
        : source(source), owned(new OxPropertyHierarchyEditViewFilterModel(source)), proxy(owned.get())
    {
        proxy->setFilterString(filter);
        tester.reset(new QAbstractItemModelTester(proxy,
                                                  QAbstractItemModelTester::FailureReportingMode::QtTest));
    }
    FilterRig(OxPropertyHierarchyEditViewModel* source, OxPropertyHierarchyEditViewFilterModel* shown)
        : source(source), proxy(shown)
    {
    }
    ~FilterRig()
    {
        tester.reset();
        owned.reset();
    }

    OxPropertyHierarchyEditViewModel* source;
    std::unique_ptr<OxPropertyHierarchyEditViewFilterModel> owned;
    OxPropertyHierarchyEditViewFilterModel* proxy;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// The indexes a view holds (open rows, the selection, the current row) are persistent
// indexes of the model it shows; Qt lists them only to the model itself.
struct HeldIndexes : QAbstractItemModel
{
    static QModelIndexList of(const QAbstractItemModel* model)
    {
        const auto list = &HeldIndexes::persistentIndexList;
        return (model->*list)();
    }
};

// The first held index of the filter model that names no row it shows; empty if none.
// One below a row the filter hides is taken for a top-level row when rows go.
QString strayHeldIndex(const OxPropertyHierarchyEditViewFilterModel* proxy)
{
    for (const QModelIndex& held : HeldIndexes::of(proxy)) {
        if (!held.isValid())
            continue;
        const QModelIndex source = proxy->mapToSource(held);
        if (!source.isValid() || proxy->mapFromSource(source) != held)
            return QStringLiteral("the view holds row %1 of \"%2\", which the filter model does not show")
                .arg(held.row()).arg(source.data().toString());
    }
    return QString();
}

// Lets queued commits and deferred deletes of closed editors run.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Answers every dialog as it opens, at random from the series: a message box by one of
// its buttons, any other dialog accepted (its combo boxes and float sliders set at random
// first) or cancelled. Nothing the soak runs can wait on a modal loop.
class RandomAnswers
{
public:
    explicit RandomAnswers(RandomScene* scene)
        : m_scene(scene), m_answerer([this](QDialog* dialog) { answer(dialog); return false; })
    {
    }

    QStringList seen;

private:
    void answer(QDialog* dialog)
    {
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            const QList<QAbstractButton*> buttons = box->buttons();
            seen << QStringLiteral("box \"%1\"").arg(box->text().left(60));
            if (buttons.isEmpty())
                box->reject();
            else
                buttons.at(m_scene->bounded(buttons.size()))->click();
            return;
        }
        const bool accept = m_scene->bounded(3) != 0;
        seen << QStringLiteral("dialog %1 %2").arg(dialog->windowTitle(), accept ? "accepted" : "cancelled");
        if (!accept) {
            dialog->reject();
            return;
        }
        for (QComboBox* combo : dialog->findChildren<QComboBox*>()) {
            if (combo->count() > 0)
                combo->setCurrentIndex(m_scene->bounded(combo->count()));
        }
        for (OxFloatSlider* slider : dialog->findChildren<OxFloatSlider*>()) {
            if (m_scene->bounded(2))
                slider->setValue(float(m_scene->bounded(9) - 4) * 0.25f);
        }
        dialog->accept();
    }

    RandomScene* m_scene;
    ModalAnswerer m_answerer;
};

// The pane's part in the soak: a real view, shown, with Qt's model tester on the model and
// the filter model it owns, the pane's refresh flags fed by the view's requests, and the
// fresh-model oracle at its end.
class ViewRig
{
public:
    ViewRig() : view(new OxPropertyHierarchyEditView)
    {
        view->resize(640, 900);
        view->setColumnWidth(0, 440);
        sourceTester.reset(new QAbstractItemModelTester(model(), QAbstractItemModelTester::FailureReportingMode::QtTest));
        proxyTester.reset(new QAbstractItemModelTester(proxy(), QAbstractItemModelTester::FailureReportingMode::QtTest));
        requests.watch(view.get(), testScene());
        model()->rebuild(true, false);
        view->show();
        view->activateWindow();
        // Editors take the keys only in the active window.
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
    }
    ~ViewRig()
    {
        if (!QTest::currentTestFailed() && oxScene) {
            refresh();
            oracle::verifyAtTeardown(model(), proxy());
        }
        proxyTester.reset();
        sourceTester.reset();
        view.reset();
    }

    OxPropertyHierarchyEditViewModel* model() const { return view->hierarchyModel(); }
    OxPropertyHierarchyEditViewFilterModel* proxy() const { return view->filterModel(); }

    // The pane's refresh: the strongest pending request wins.
    void refresh() { requests.refresh(model()); }

    // The rows of the filter model, depth first, as far as a budget of rows goes.
    QModelIndexList rows() const
    {
        QModelIndexList list;
        collect(QModelIndex(), 9, list);
        return list;
    }

    int itemType(const QModelIndex& index) const
    {
        const OxPEHierarchyViewItem* item = model()->itemFromIndex(proxy()->mapToSource(index));
        return item ? item->type() : -1;
    }

    std::unique_ptr<OxPropertyHierarchyEditView> view;
    std::unique_ptr<QAbstractItemModelTester> sourceTester;
    std::unique_ptr<QAbstractItemModelTester> proxyTester;
    PaneRequests requests;

private:
    void collect(const QModelIndex& parent, int depth, QModelIndexList& list) const
    {
        if (depth == 0 || list.size() >= 1500)
            return;
        const int count = proxy()->rowCount(parent);
        for (int row = 0; row < count && list.size() < 1500; ++row) {
            const QModelIndex index = proxy()->index(row, 0, parent);
            list << index;
            collect(index, depth - 1, list);
        }
    }
};

// One user operation through the view, drawn from the scene's series; returns what it did.
class UserOperations
{
public:
    UserOperations(RandomScene& scene, ViewRig& rig) : m_scene(scene), m_rig(rig) {}

    QString run(QString& filter, const QStringList& filters)
    {
        switch (m_scene.bounded(8)) {
        case 0: return expandOrCollapse();
        case 1:
            filter = filters.at(m_scene.bounded(filters.size()));
            m_rig.view->setFilterString(filter);
            return QStringLiteral("view filter \"%1\"").arg(filter);
        case 2:
        case 3: return edit();
        case 4: return drop();
        case 5: return command();
        case 6: return freeze();
        case 7: return bake();
        }
        return QString();
    }

private:
    QString describe(const QModelIndex& index) const
    {
        return QStringLiteral("\"%1\"").arg(oracle::rowText(index.model(), index));
    }

    // Selects one to three random rows, with links half the time when asked; their texts.
    QString selectRandomRows(bool links = false)
    {
        QModelIndexList rows = m_rig.rows();
        if (links && m_scene.bounded(2)) {
            QModelIndexList ercRows;
            for (const QModelIndex& index : rows) {
                if (m_rig.itemType(index) == OxPEHierarchyViewItem::ERCItem)
                    ercRows << index;
            }
            if (!ercRows.isEmpty())
                rows = ercRows;
        }
        QItemSelectionModel* selection = m_rig.view->selectionModel();
        selection->clearSelection();
        QStringList texts;
        const int count = rows.isEmpty() ? 0 : 1 + m_scene.bounded(3);
        for (int i = 0; i < count; ++i) {
            const QModelIndex index = rows.at(m_scene.bounded(rows.size()));
            selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            texts << describe(index);
        }
        return texts.join(QLatin1Char(','));
    }

    QString expandOrCollapse()
    {
        const QString selected = selectRandomRows();
        OxPropertyHierarchyEditView* view = m_rig.view.get();
        switch (m_scene.bounded(5)) {
        case 0: view->expandSelected(); return QStringLiteral("expandSelected %1").arg(selected);
        case 1: view->expandFromSelected(); return QStringLiteral("expandFromSelected %1").arg(selected);
        case 2: view->closeSelected(); return QStringLiteral("closeSelected %1").arg(selected);
        case 3: view->closeFromSelected(); return QStringLiteral("closeFromSelected %1").arg(selected);
        default: view->closeAll(); return QStringLiteral("closeAll");
        }
    }

    // Opens the editor of a random editable row as the current row does, then keys, and
    // commits, cancels, moves on or leaves it open for the next refresh to meet.
    QString edit()
    {
        QModelIndexList editable;
        for (const QModelIndex& index : m_rig.rows()) {
            if (index.flags() & Qt::ItemIsEditable)
                editable << index;
        }
        if (editable.isEmpty())
            return QStringLiteral("edit: no editable row");
        OxPropertyHierarchyEditView* view = m_rig.view.get();
        const QModelIndex index = editable.at(m_scene.bounded(editable.size()));
        const QString what = describe(index);
        view->scrollTo(index);
        // Only a change of the current row opens an editor: step off first if needed.
        if (view->currentIndex() == index)
            view->setCurrentIndex(index.parent());
        view->setCurrentIndex(index);
        QPointer<QWidget> editor = view->indexWidget(index);
        if (!editor)
            return QStringLiteral("edit %1: no editor").arg(what);

        // A click on the label engages the editor; until then navigation keys walk the tree.
        if (m_scene.bounded(3) != 0) {
            if (auto* label = editor->findChild<QLabel*>())
                QTest::mouseClick(label, Qt::LeftButton);
        }
        static const Qt::Key keys[] = {Qt::Key_Right, Qt::Key_Left, Qt::Key_Up, Qt::Key_Down,
                                       Qt::Key_0, Qt::Key_5, Qt::Key_Period, Qt::Key_Minus};
        QStringList pressed;
        const int count = m_scene.bounded(5);
        for (int i = 0; i < count && editor; ++i) {
            const Qt::Key key = keys[m_scene.bounded(int(sizeof keys / sizeof *keys))];
            QTest::keyClick(inEditor(editor), key);
            pressed << QKeySequence(key).toString();
        }
        QString end;
        switch (m_scene.bounded(5)) {
        case 0:
            end = QStringLiteral("escape");
            if (editor)
                QTest::keyClick(inEditor(editor), Qt::Key_Escape);
            break;
        case 1:
            end = QStringLiteral("enter");
            if (editor)
                QTest::keyClick(inEditor(editor), Qt::Key_Return);
            break;
        case 2:
            end = QStringLiteral("focus to the tree");
            view->setFocus(Qt::MouseFocusReason);
            break;
        case 3: {
            end = QStringLiteral("another row current");
            const QModelIndexList rows = m_rig.rows();
            if (!rows.isEmpty())
                view->setCurrentIndex(rows.at(m_scene.bounded(rows.size())));
            break;
        }
        default:
            end = QStringLiteral("left open");
            break;
        }
        settle();
        return QStringLiteral("edit %1 keys [%2] %3").arg(what, pressed.join(QLatin1Char(' ')), end);
    }

    static QWidget* inEditor(QWidget* editor)
    {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == editor || editor->isAncestorOf(focus)) ? focus : editor;
    }

    // The host's drag data of random properties dropped on a random row, mostly on those
    // that take drops.
    QString drop()
    {
        if (m_scene.linkCount() >= 10)
            return QStringLiteral("drop: enough links");
        const QModelIndexList rows = m_rig.rows();
        QModelIndexList targets;
        for (const QModelIndex& index : rows) {
            switch (m_rig.itemType(index)) {
            case OxPEHierarchyViewItem::BaseNodeItem:
            case OxPEHierarchyViewItem::SkeletonItem:
            case OxPEHierarchyViewItem::ControllersItem:
            case OxPEHierarchyViewItem::SubComponentsItem:
            case OxPEHierarchyViewItem::StageItem:
            case OxPEHierarchyViewItem::ERCItem:
            case OxPEHierarchyViewItem::NumericPropertyItem:
                targets << index;
                break;
            default:
                break;
            }
        }
        if (targets.isEmpty() || m_scene.bounded(6) == 0)
            targets = rows;
        if (targets.isEmpty())
            return QStringLiteral("drop: no row");
        const QModelIndex target = targets.at(m_scene.bounded(targets.size()));
        QList<OxProperty*> dropped;
        QStringList names;
        for (OxNumericProperty* p : m_scene.someProperties(3)) {
            dropped << p;
            names << p->getName();
        }
        const OxPropertyListDrag data(dropped);
        const bool accepted = m_rig.model()->dropMimeData(&data, Qt::CopyAction, -1, -1,
                                                           m_rig.proxy()->mapToSource(target));
        settle();
        return QStringLiteral("drop %1 on %2: %3").arg(names.join(QLatin1Char(',')), describe(target),
                                                        accepted ? "accepted" : "refused");
    }

    // A context command by its slot on a random selection; its dialog is answered.
    QString command()
    {
        static const char* const commands[] = {"removeSel", "setLimitsToExtents", "setLimitsToExtentsRecurse",
                                            "jumpToSelected", "setScalars", "setERCSaveWith"};
        const char* slot = commands[m_scene.bounded(int(sizeof commands / sizeof *commands))];
        // Keeps the scene from running out of properties.
        if (qstrcmp(slot, "removeSel") == 0 && m_scene.propertyCount() <= 6)
            slot = "jumpToSelected";
        const QString selected = selectRandomRows(true);
        const bool invoked = QMetaObject::invokeMethod(m_rig.view.get(), slot);
        settle();
        return QStringLiteral("%1 on %2%3").arg(QLatin1String(slot), selected, invoked ? "" : " (not invoked)");
    }

    QString freeze()
    {
        if (m_scene.linkCount() >= 10)
            return QStringLiteral("freeze: enough links");
        OxNumericProperty* control = m_scene.someProperty();
        if (!control)
            return QStringLiteral("freeze: no property");
        QList<OxNumericProperty*> frozen = m_scene.someProperties(3);
        frozen.removeAll(control);
        // A pose to freeze: what a property holds beyond its default.
        for (OxNumericProperty* p : frozen) {
            if (m_scene.bounded(3) != 0)
                p->setDoubleRawValue((m_scene.bounded(9) - 4) * 0.25);
        }
        OxERCFreeze engine;
        engine.setControllerNode(OxPropertyHelper::getNode(control));
        engine.setControllerProperty(control);
        engine.setAttenuateMode(m_scene.bounded(2));
        engine.setAttenuateProperty(m_scene.bounded(3) == 0 ? m_scene.someProperty() : nullptr);
        engine.setFreezeProperties(frozen);
        const bool keyed = m_scene.bounded(2);
        // A keyed freeze asks for a clamped control with a range, as a user sets it first.
        if (keyed && m_scene.bounded(2)) {
            control->setDoubleMinMax(0.0, 1.0);
            control->setIsClamped(true);
        }
        engine.setKeyed(keyed);
        engine.setRestoreFigure(m_scene.bounded(2));
        engine.setRestoreRigging(m_scene.bounded(2));
        engine.setApplyController(m_scene.bounded(2));
        QStringList names;
        for (OxNumericProperty* p : frozen)
            names << p->getName();
        const bool changed = engine.doFreeze();
        settle();
        return QStringLiteral("freeze %1 by %2: %3").arg(names.join(QLatin1Char(',')), control->getName(),
                                                          changed ? "changed" : "unchanged");
    }

    QString bake()
    {
        OxNumericProperty* control = m_scene.someProperty();
        if (!control)
            return QStringLiteral("bake: no property");
        const QString name = control->getName();
        OxERCBake engine;
        engine.setControllerProperty(control);
        const bool keyed = m_scene.bounded(2);
        const bool warn = m_scene.bounded(2);
        const bool done = keyed ? engine.doBakeKeyed(warn) : engine.doBake(warn);
        settle();
        return QStringLiteral("bake%1 %2: %3").arg(keyed ? " keyed" : "", name, done ? "done" : "links stayed");
    }

    RandomScene& m_scene;
    ViewRig& m_rig;
};

}  // namespace

class TestModelConsistency : public QObject
{
    Q_OBJECT

private slots:
    void init() { testScene(); resetScene(); }
    void cleanup() { resetScene(); }

    void renamesKeepRowsSorted();
    void randomSeries_data();
    void randomSeries();
    void filterFollowsChanges_data();
    void filterFollowsChanges();
    void soak();
    void soakSeriesThatFoundFaults_data();
    void soakSeriesThatFoundFaults();

private:
    void runSoak(quint32 seed, int roundCount);
};

void TestModelConsistency::renamesKeepRowsSorted()
{
    OxSkeleton* figure = addFigure(QStringLiteral("Figure"));
    OxBone* arm = addBone(figure, QStringLiteral("arm"));
    addBone(figure, QStringLiteral("leg"));
    OxNode* prop = addNode(QStringLiteral("Prop"));
    OxNumericProperty* a = addFloat(prop, QStringLiteral("a"));
    addFloat(prop, QStringLiteral("b"));
    OxNode* apple = addNode(QStringLiteral("apple"));
    OxNode* melon = addNode(QStringLiteral("melon"));
    OxNumericProperty* x = addFloat(prop, QStringLiteral("x"), QString(), true);
    x->setDisplayNodeOverride(apple);
    addFloat(prop, QStringLiteral("y"), QString(), true)->setDisplayNodeOverride(melon);
    testScene()->setSelection({figure, prop});
    ModelRig rig;
    rig.rebuild();
    QCOMPARE(rig.childTexts(rig.at({"Prop"})), QStringList({"a", "b", "x", "y"}));

    // A label that keeps the order only refreshes texts.
    QSignalSpy removed(rig.model.get(), &QAbstractItemModel::rowsRemoved);
    a->setLabel(QStringLiteral("Alpha"));
    rig.refresh();
    QCOMPARE(removed.count(), 0);
    // A new name that sorts elsewhere moves that row alone back in order (taken out, the
    // same item put back); none is made anew.
    const OxPEHierarchyViewItem* aRow = rig.item(rig.at({"Prop", "a"}));
    a->setName(QStringLiteral("c"));
    rig.refresh();
    QCOMPARE(rig.childTexts(rig.at({"Prop"})), QStringList({"b", "c (Alpha)", "x", "y"}));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(rig.item(rig.at({"Prop", "c"})), aRow);
    // Private rows follow the labels of their display nodes.
    apple->setLabel(QStringLiteral("zucchini"));
    rig.refresh();
    QCOMPARE(rig.childTexts(rig.at({"Prop"})), QStringList({"b", "c (Alpha)", "y", "x"}));
    // Bones follow their labels.
    arm->setLabel(QStringLiteral("wrist"));
    rig.refresh();
    QCOMPARE(rig.childTexts(rig.at({"Figure", "Bones"})), QStringList({"leg", "wrist"}));
}

void TestModelConsistency::randomSeries_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 300; ++seed)
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TestModelConsistency::randomSeries()
{
    QFETCH(quint32, seed);

    RandomScene scene(seed);
    ModelRig rig;
    rig.rebuild();
    QRandomGenerator rounds(seed ^ 0x5eed);
    QStringList history;
    for (int round = 0; round < 4; ++round) {
        int budget = 1500;
        expand(rig.model.get(), QModelIndex(), 9, budget);

        const int changes = 1 + int(rounds.bounded(5u));
        for (int i = 0; i < changes; ++i)
            scene.change();
        history << QStringLiteral("round %1: %2").arg(round).arg(scene.log.join(", "));
        scene.log.clear();
        rig.refresh();

        oracle::FreshModel fresh;
        QString why;
        QVERIFY2(oracle::sameRows(rig.model.get(), QModelIndex(), fresh.model.get(), QModelIndex(), QString(), &why),
                 qPrintable(why + QStringLiteral("\n") + history.join("\n")));
    }
}

void TestModelConsistency::filterFollowsChanges_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<quint32>("seed");
    // Property rows read "name (label)"; the series names rows p1, q2, alias3 and labels
    // them Label4. Each filter gains rows and loses rows as names and labels change.
    const struct {
        const char* name;
        const char* filter;
    } filters[] = {
        // No filter: rows without children answer without a mapping, and rows that
        // arrive below them later must still show.
        {"none", ""},
        {"plain", "label"},
        {"wildcard", "wc::q*"},
        {"regexp", "rx::p\\d+ \\(Label\\d+\\)"},
        {"regexp ci", "rx::ci::(P|ALIAS)\\d+"},
        {"invalid regexp", "rx::(p"},
    };
    for (const auto& f : filters) {
        for (quint32 seed = 1; seed <= 100; ++seed)
            QTest::newRow(qPrintable(QStringLiteral("%1 seed %2").arg(QLatin1String(f.name)).arg(seed)))
                << QString::fromLatin1(f.filter) << seed;
    }
}

// The filter model follows the model through the same series as randomSeries, expanded
// through the proxy as the view does it.
void TestModelConsistency::filterFollowsChanges()
{
    QFETCH(QString, filter);
    QFETCH(quint32, seed);

    RandomScene scene(seed);
    ModelRig rig;
    rig.rebuild();
    FilterRig filtered(rig.model.get(), filter);
    QRandomGenerator rounds(seed ^ 0x5eed);
    QStringList history;
    for (int round = 0; round < 4; ++round) {
        int budget = 1500;
        expand(filtered.proxy, QModelIndex(), 9, budget);

        const int changes = 1 + int(rounds.bounded(5u));
        for (int i = 0; i < changes; ++i)
            scene.change();
        history << QStringLiteral("round %1: %2").arg(round).arg(scene.log.join(", "));
        scene.log.clear();
        rig.refresh();

        oracle::FreshModel fresh;
        FilterRig freshFiltered(fresh.model.get(), filter);
        QString why;
        QVERIFY2(oracle::sameRows(filtered.proxy, QModelIndex(), freshFiltered.proxy, QModelIndex(), QString(), &why),
                 qPrintable(why + QStringLiteral("\n") + history.join("\n")));
    }
}

// The soak: one long seeded series of host changes and of user operations through a shown
// view (expanding and collapsing, filters, in-place edits, drops, context commands, freeze
// and bake), refreshed as the pane does it, the view's model and filter model compared
// with fresh ones after every refresh. CI runs it short; scripts/soak.sh runs seed after
// seed for as long as it is given. OX_SOAK_SEED and OX_SOAK_ROUNDS choose the series; a
// failure names its seed so that it can be replayed.
void TestModelConsistency::soak()
{
    const quint32 seed = qEnvironmentVariableIsSet("OX_SOAK_SEED") ? quint32(qEnvironmentVariableIntValue("OX_SOAK_SEED")) : 1;
    const int roundCount = qEnvironmentVariableIsSet("OX_SOAK_ROUNDS") ? qEnvironmentVariableIntValue("OX_SOAK_ROUNDS") : 60;
    runSoak(seed, roundCount);
}

void TestModelConsistency::soakSeriesThatFoundFaults_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("rounds");
    // Two links' types changed in one refresh: rows below an ERC row, taken out of the
    // tree by an earlier watcher's rebuild, went on hearing the change and told their
    // own rebuild as one of top-level rows.
    QTest::newRow("detached rows rebuilt") << 3178u << 172;
}

void TestModelConsistency::soakSeriesThatFoundFaults()
{
    QFETCH(quint32, seed);
    QFETCH(int, rounds);
    runSoak(seed, rounds);
}

void TestModelConsistency::runSoak(quint32 seed, int roundCount)
{
    const QStringList filters = {QString(), "label", "wc::q*", "rx::p\\d+ \\(Label\\d+\\)", "rx::ci::(P|ALIAS)\\d+", "rx::(p"};

    RandomScene scene(seed);
    // Warnings of drops, freezes and bakes show as message boxes, answered at random.
    OxApp app;
    RandomAnswers answerer(&scene);
    ViewRig rig;
    UserOperations user(scene, rig);
    QRandomGenerator rounds(seed ^ 0x50a4);
    QString filter;
    FilterRig filtered(rig.model(), rig.proxy());
    QStringList history;
    for (int round = 0; round < roundCount; ++round) {
        int budget = 1500;
        expand(filtered.proxy, QModelIndex(), 9, budget);
        if (rounds.bounded(6u) == 0) {
            filter = filters.at(int(rounds.bounded(quint32(filters.size()))));
            // As the filter bar sets it, through the view, which keeps what was open.
            rig.view->setFilterString(filter);
            history << QStringLiteral("round %1: filter \"%2\"").arg(round).arg(filter);
        }
        const int steps = 1 + int(rounds.bounded(6u));
        for (int i = 0; i < steps; ++i) {
            if (rounds.bounded(3u) == 0) {
                answerer.seen.clear();
                QString done = user.run(filter, filters);
                if (!answerer.seen.isEmpty())
                    done += QStringLiteral(" [%1]").arg(answerer.seen.join(QLatin1String("; ")));
                scene.log << done;
            } else {
                scene.change();
            }
        }
        // Now and then a full rebuild, as a node's removal asks of the pane.
        const bool full = rounds.bounded(10u) == 0;
        history << QStringLiteral("round %1: %2%3").arg(round).arg(scene.log.join(", "), full ? ", full rebuild" : "");
        scene.log.clear();
        if (full)
            rig.model()->rebuild(true, false);
        else
            rig.refresh();

        oracle::FreshModel fresh;
        FilterRig freshFiltered(fresh.model.get(), filter);
        QString why;
        const QString replay = QStringLiteral("\nsoak seed %1 failed in round %2 (replay: OX_SOAK_SEED=%1 OX_SOAK_ROUNDS=%3)\n")
                                   .arg(seed).arg(round).arg(roundCount);
        QVERIFY2(oracle::sameRows(rig.model(), QModelIndex(), fresh.model.get(), QModelIndex(), QString(), &why),
                 qPrintable(why + replay + history.mid(qMax(0, history.size() - 12)).join("\n")));
        QVERIFY2(oracle::sameRows(filtered.proxy, QModelIndex(), freshFiltered.proxy, QModelIndex(), QString(), &why),
                 qPrintable(why + replay + history.mid(qMax(0, history.size() - 12)).join("\n")));
        why = strayHeldIndex(rig.proxy());
        QVERIFY2(why.isEmpty(), qPrintable(why + replay + history.mid(qMax(0, history.size() - 12)).join("\n")));
        // Every state the series reaches can be saved, and the file loads again.
        const QByteArray saved = OxSceneFile::write(oxScene, &why);
        OxSceneContents again;
        QVERIFY2(!saved.isEmpty() && OxSceneFile::read(saved, QStringLiteral("saved"), again, &why),
                 qPrintable(QStringLiteral("cannot save: ") + why + replay
                            + history.mid(qMax(0, history.size() - 12)).join("\n")));
    }
    // OX_SOAK_LOG shows the whole series of a replay.
    if (qEnvironmentVariableIsSet("OX_SOAK_LOG"))
        qDebug("%s", qPrintable(history.join("\n")));
}

QTEST_MAIN(TestModelConsistency)
#include "tst_modelconsistency.moc"

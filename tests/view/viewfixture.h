#pragma once

// A small rig for the view tests: one selected prop whose properties are driven by one
// controlling property through a Delta Add, a Keyed and a Multiply link, shown in a real
// hierarchy view with Qt's model tester on both models and the fresh-model oracle at its end.

#include "freshproxy.h"
#include "oxtestsupport.h"
#include "panerequests.h"
#include "scenebuilder.h"

#include "view/oxpropertyhierarchyeditview.h"
#include "view/oxpropertyhierarchyeditviewfiltermodel.h"

#include "model/oxpehierarchyviewitem.h"
#include "model/oxpropertyhierarchyeditviewmodel.h"

#include "oxcontroller.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxscene.h"
#include "oxstyle.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QStringList>
#include <QTest>

#include <memory>

// The view's state is protected; tests only ask whether it is back at rest (no edit,
// drag or other interaction under way).
class ViewStateReader : public QAbstractItemView
{
public:
    static bool idle(const QAbstractItemView* view)
    {
        const auto stateOf = &ViewStateReader::state;
        return (view->*stateOf)() == NoState;
    }
};

class ViewFixture
{
public:
    ViewFixture()
    {
        ensureHostStyle();
        OxScene* scene = fixtureScene();
        scene->clear();

        const SceneText text(QStringLiteral(R"(
node Prop
  float LArmBend label "Left Arm Bend"
  float Bend
  float lBend
  float Unbend
  float Twist
  float abc
  float CTRLSmile
link Prop.LArmBend <- Prop.CTRLSmile deltaadd 0.5
link Prop.Twist <- Prop.CTRLSmile keyed key 10 1 0.25 0.5 0.75
link Prop.Bend <- Prop.CTRLSmile multiply savewith
select Prop
)"));
        node = text.node("Prop");
        armBend = text.prop<OxFloatProperty>("Prop.LArmBend");
        bend = text.prop<OxFloatProperty>("Prop.Bend");
        lBend = text.prop<OxFloatProperty>("Prop.lBend");
        unbend = text.prop<OxFloatProperty>("Prop.Unbend");
        twist = text.prop<OxFloatProperty>("Prop.Twist");
        abc = text.prop<OxFloatProperty>("Prop.abc");
        smile = text.prop<OxFloatProperty>("Prop.CTRLSmile");
        scalarLink = text.links().value(0);
        keyedLink = text.links().value(1);
        mulLink = text.links().value(2);

        view.reset(new OxPropertyHierarchyEditView);
        view->resize(640, 900);
        // Wide enough for the deepest rows' text, so clicks land in column 0.
        view->setColumnWidth(0, 440);
        sourceTester.reset(new QAbstractItemModelTester(
            model(), QAbstractItemModelTester::FailureReportingMode::QtTest));
        proxyTester.reset(new QAbstractItemModelTester(
            proxy(), QAbstractItemModelTester::FailureReportingMode::QtTest));
        requests.watch(view.get(), scene);
        model()->rebuild(true, false);
    }

    // What the pane would refresh still pending, then the fresh-model oracle.
    ~ViewFixture()
    {
        if (!QTest::currentTestFailed() && oxScene) {
            requests.refresh(model());
            oracle::verifyAtTeardown(model(), proxy());
        }
        proxyTester.reset();
        sourceTester.reset();
        view.reset();
        if (oxScene)
            oxScene->clear();
    }

    OxPropertyHierarchyEditViewModel* model() const { return view->hierarchyModel(); }
    OxPropertyHierarchyEditViewFilterModel* proxy() const { return view->filterModel(); }

    // The row (of the filter model) reached by following display texts from the top:
    // each step takes the first child whose text starts with the given prefix; "*" takes
    // the first child.
    QModelIndex row(const QStringList& path) const { return rowByTexts(proxy(), path); }

    // The same in any model: the hierarchy model's rows include those the filter hides.
    static QModelIndex rowByTexts(const QAbstractItemModel* model, const QStringList& path)
    {
        QModelIndex parent;
        for (const QString& prefix : path) {
            QModelIndex found;
            const int count = model->rowCount(parent);
            for (int r = 0; r < count && !found.isValid(); ++r) {
                const QModelIndex child = model->index(r, 0, parent);
                if (prefix == QLatin1String("*") || child.data().toString().startsWith(prefix))
                    found = child;
            }
            if (!found.isValid())
                return QModelIndex();
            parent = found;
        }
        return parent;
    }

    // Texts of the rows directly below parent.
    QStringList childTexts(const QModelIndex& parent) const
    {
        QStringList texts;
        const int count = proxy()->rowCount(parent);
        for (int r = 0; r < count; ++r)
            texts << proxy()->index(r, 0, parent).data().toString();
        return texts;
    }

    static QStringList scalarPath()
    {
        return {QStringLiteral("Prop"), QStringLiteral("LArmBend"), QStringLiteral("Controllers"),
                QStringLiteral("1st Stage"), QStringLiteral("*"), QStringLiteral("Attributes"),
                QStringLiteral("Scalar:")};
    }
    static QStringList keyedAttributesPath()
    {
        return {QStringLiteral("Prop"), QStringLiteral("Twist"), QStringLiteral("Controllers"),
                QStringLiteral("1st Stage"), QStringLiteral("*"), QStringLiteral("Attributes")};
    }
    static QStringList mulAttributesPath()
    {
        return {QStringLiteral("Prop"), QStringLiteral("Bend"), QStringLiteral("Controllers"),
                QStringLiteral("2nd Stage"), QStringLiteral("*"), QStringLiteral("Attributes")};
    }
    static QStringList scalarAttributesPath()
    {
        QStringList path = scalarPath();
        path.removeLast();
        return path;
    }

    OxNode* node = nullptr;  // Owned by the scene.
    OxFloatProperty* armBend = nullptr;
    OxFloatProperty* bend = nullptr;
    OxFloatProperty* lBend = nullptr;
    OxFloatProperty* unbend = nullptr;
    OxFloatProperty* twist = nullptr;
    OxFloatProperty* abc = nullptr;
    OxFloatProperty* smile = nullptr;
    OxERCLink* scalarLink = nullptr;  // Owned by its controlled property.
    OxERCLink* keyedLink = nullptr;
    OxERCLink* mulLink = nullptr;

    std::unique_ptr<OxPropertyHierarchyEditView> view;
    std::unique_ptr<QAbstractItemModelTester> sourceTester;
    std::unique_ptr<QAbstractItemModelTester> proxyTester;
    PaneRequests requests;
};

#pragma once

// Shared rig of the model tests: a real scene with a few builder helpers, the hierarchy
// model with Qt's model tester attached for the model's whole life, and a stand-in for
// the pane that turns the model's requests into the same rebuild / processUpdate calls.

#include "model/oxpeercitems.h"
#include "model/oxpehierarchyviewitem.h"
#include "model/oxpenodeitems.h"
#include "model/oxpepropertyitems.h"
#include "model/oxpropertyhierarchyeditviewmodel.h"

#include "oxcontroller.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxscene.h"
#include "oxstyle.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <memory>

inline OxScene* testScene()
{
    if (!QApplication::style() || !qobject_cast<OxStyle*>(QApplication::style()))
        QApplication::setStyle(new OxStyle);
    if (!oxScene)
        new OxScene(qApp);
    return oxScene;
}

inline OxFloatProperty* addFloat(OxElement* owner, const QString& name,
                                 const QString& label = QString(), bool isPrivate = false)
{
    auto* prop = new OxFloatProperty(name);
    if (!label.isEmpty())
        prop->setLabel(label);
    if (isPrivate)
        owner->addPrivateProperty(prop);
    else
        owner->addProperty(prop);
    return prop;
}

inline OxNode* addNode(const QString& name, OxNode* parent = nullptr)
{
    auto* node = new OxNode(name);
    testScene()->addNode(node);
    if (parent)
        node->setNodeParent(parent);
    return node;
}

inline OxSkeleton* addFigure(const QString& name)
{
    auto* figure = new OxSkeleton(name);
    testScene()->addNode(figure);
    return figure;
}

inline OxBone* addBone(OxSkeleton* figure, const QString& name, OxNode* parent = nullptr)
{
    auto* bone = new OxBone(name, figure);
    testScene()->addNode(bone);
    bone->setNodeParent(parent ? parent : figure);
    return bone;
}

// An alias of target on owner, named (and labelled) name when one is given.
inline OxNumericProperty* addAlias(OxNumericProperty* target, OxElement* owner,
                                   const QString& name = QString())
{
    auto* alias = qobject_cast<OxNumericProperty*>(target->createAlias());
    if (!name.isEmpty()) {
        alias->setName(name);
        alias->setLabel(name);
    }
    owner->addProperty(alias);
    return alias;
}

inline OxERCLink* addLink(OxNumericProperty* controller, OxNumericProperty* controlled,
                          OxERCLink::ERCType type = OxERCLink::ERCDeltaAdd)
{
    return OxERCLink::createErcLinkOfType(controller, controlled, type, -1);
}

// The model under test, watched by Qt's model tester, and the pane's refresh flags.
class ModelRig
{
public:
    ModelRig()
        : model(new OxPropertyHierarchyEditViewModel),
          tester(new QAbstractItemModelTester(
              model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest))
    {
        QObject::connect(model.get(), &OxPropertyHierarchyEditViewModel::needFullRebuild,
                         [this] { fullPending = true; });
        QObject::connect(model.get(), &OxPropertyHierarchyEditViewModel::needRebuild,
                         [this] { selectionPending = true; });
        QObject::connect(model.get(), &OxPropertyHierarchyEditViewModel::needProcessUpdate,
                         [this] { processPending = true; });
        QObject::connect(testScene(), &OxScene::nodeSelectionListChanged, model.get(),
                         [this] { selectionPending = true; });
        // As the pane: a node new in the scene may belong below a shown one.
        auto nodeCame = [this](OxNode* node) {
            (qobject_cast<OxBone*>(node) ? fullPending : selectionPending) = true;
        };
        QObject::connect(testScene(), &OxScene::nodeAdded, model.get(), nodeCame);
        QObject::connect(testScene(), &OxScene::nodeParentChanged, model.get(), nodeCame);
    }

    ~ModelRig()
    {
        tester.reset();
        model.reset();
    }

    // The pane's refresh: the strongest pending request wins.
    void refresh()
    {
        if (fullPending) {
            fullPending = selectionPending = processPending = false;
            model->rebuild(true, false);
        } else if (selectionPending) {
            const bool process = processPending;
            selectionPending = processPending = false;
            model->rebuild(false, process);
        } else if (processPending) {
            processPending = false;
            model->processUpdate();
        }
    }

    void rebuild() { model->rebuild(true, false); }

    QString text(const QModelIndex& index, int column = 0) const
    {
        return model->data(index.sibling(index.row(), column), Qt::DisplayRole).toString();
    }

    QStringList childTexts(const QModelIndex& parent = QModelIndex(), int column = 0) const
    {
        QStringList texts;
        for (int row = 0; row < model->rowCount(parent); ++row)
            texts << text(model->index(row, 0, parent), column);
        return texts;
    }

    // The child of parent whose column-0 text is text; invalid (and a test failure
    // message in the log) when there is none.
    QModelIndex child(const QModelIndex& parent, const QString& text) const
    {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            if (this->text(index) == text)
                return index;
        }
        return QModelIndex();
    }

    // Follows column-0 texts from the top level down.
    QModelIndex at(const QStringList& path) const
    {
        QModelIndex index;
        for (const QString& step : path) {
            index = child(index, step);
            if (!index.isValid())
                break;
        }
        return index;
    }

    OxPEHierarchyViewItem* item(const QModelIndex& index) const
    {
        return model->itemFromIndex(index);
    }

    std::unique_ptr<OxPropertyHierarchyEditViewModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
    bool fullPending = false;
    bool selectionPending = false;
    bool processPending = false;
};

// Removes every node between tests; the model of the test is gone by then.
inline void resetScene()
{
    testScene()->clearSelection();
    testScene()->clear();
}

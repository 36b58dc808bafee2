#pragma once

// Shared rig of the model tests: a real scene built with the test kit's builder, the hierarchy
// model with Qt's model tester attached for the model's whole life, a stand-in for the
// pane that turns the model's requests into the same rebuild / processUpdate calls, and
// the fresh-model oracle at its end.

#include "model/oxpeercitems.h"
#include "model/oxpehierarchyviewitem.h"
#include "model/oxpenodeitems.h"
#include "model/oxpepropertyitems.h"
#include "model/oxpropertyhierarchyeditviewmodel.h"

#include "freshmodel.h"
#include "panerequests.h"
#include "scenebuilder.h"
#include "signallog.h"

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

// The model under test, watched by Qt's model tester, and the pane's refresh flags.
class ModelRig
{
public:
    ModelRig()
        : model(new OxPropertyHierarchyEditViewModel),
          tester(new QAbstractItemModelTester(
              model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest))
    {
        requests.watch(model.get(), testScene());
        // A model never built has followed nothing: the oracle leaves it alone.
        QObject::connect(model.get(), &QAbstractItemModel::modelReset, [this] { built = true; });
        QObject::connect(model.get(), &QAbstractItemModel::rowsInserted, [this] { built = true; });
    }

    // What the pane would refresh still pending, then the fresh-model oracle.
    ~ModelRig()
    {
        if (built && !QTest::currentTestFailed() && oxScene) {
            refresh();
            oracle::verifyAtTeardown(model.get());
        }
        tester.reset();
        model.reset();
    }

    // The pane's refresh: the strongest pending request wins.
    void refresh() { requests.refresh(model.get()); }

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
    PaneRequests requests;
    bool built = false;
};

// Removes every node between tests; the model of the test is gone by then.
inline void resetScene()
{
    testScene()->clearSelection();
    testScene()->clear();
}

#pragma once

// The fresh-model oracle: a hierarchy model, or the view's filter model over it, that
// followed a series of changes shows what one built afresh over the same scene shows.

#include "model/oxpehierarchyviewitem.h"
#include "model/oxpenodeitems.h"
#include "model/oxpropertyhierarchyeditviewmodel.h"

#include "oxscene.h"

#include <QAbstractItemModelTester>
#include <QAbstractProxyModel>
#include <QStringList>
#include <QTest>

#include <memory>

namespace oracle {

inline QString rowText(const QAbstractItemModel* model, const QModelIndex& index, int column = 0)
{
    return model->data(index.sibling(index.row(), column), Qt::DisplayRole).toString();
}

inline QStringList rowTexts(const QAbstractItemModel* model, const QModelIndex& parent)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(parent); ++row)
        texts << rowText(model, model->index(row, 0, parent));
    return texts;
}

// The hierarchy item behind a row of the model or of a proxy over it; the root for none.
inline const OxPEHierarchyViewItem* itemBehind(const QAbstractItemModel* model, const QModelIndex& index)
{
    if (auto* proxy = qobject_cast<const QAbstractProxyModel*>(model))
        return itemBehind(proxy->sourceModel(), proxy->mapToSource(index));
    auto* source = qobject_cast<const OxPropertyHierarchyEditViewModel*>(model);
    if (!source)
        return nullptr;
    if (!index.isValid())
        return source->rootItem();
    return source->itemFromIndex(index);
}

// Compares every row old has built under oldParent with the row at the same place in fresh;
// on the first difference, says where and how in why. Expanders of proxy rows are
// compared once both sides have built the same rows: an unbuilt row answers for itself, a
// built one from the rows the filter lets through.
inline bool sameRows(const QAbstractItemModel* old, const QModelIndex& oldParent, const QAbstractItemModel* fresh,
                     const QModelIndex& freshParent, const QString& path, QString* why)
{
    const OxPEHierarchyViewItem* item = itemBehind(old, oldParent);
    if (!item || !item->childrenBuilt())
        return true;
    const bool expandersAfterRows = qobject_cast<const QAbstractProxyModel*>(old);
    const int rows = old->rowCount(oldParent);
    if (fresh->rowCount(freshParent) != rows) {
        *why = QStringLiteral("%1: %2 rows %3, afresh %4: %5")
                   .arg(path).arg(rows).arg(rowTexts(old, oldParent).join(" | "))
                   .arg(fresh->rowCount(freshParent)).arg(rowTexts(fresh, freshParent).join(" | "));
        return false;
    }
    for (int row = 0; row < rows; ++row) {
        const QModelIndex o = old->index(row, 0, oldParent);
        const QModelIndex f = fresh->index(row, 0, freshParent);
        const QString here = path + QStringLiteral(" / ") + rowText(old, o);
        for (int column = 0; column < 2; ++column) {
            if (rowText(old, o, column) != rowText(fresh, f, column)) {
                *why = QStringLiteral("%1: column %2 reads \"%3\", afresh \"%4\"")
                           .arg(here).arg(column).arg(rowText(old, o, column), rowText(fresh, f, column));
                return false;
            }
        }
        if (expandersAfterRows && !sameRows(old, o, fresh, f, here, why))
            return false;
        if (old->hasChildren(o) != fresh->hasChildren(f)) {
            *why = QStringLiteral("%1: expander %2, afresh %3").arg(here).arg(old->hasChildren(o)).arg(fresh->hasChildren(f));
            return false;
        }
        if (!expandersAfterRows && !sameRows(old, o, fresh, f, here, why))
            return false;
    }
    return true;
}

// A model built afresh over the scene, watched by Qt's model tester.
struct FreshModel
{
    FreshModel()
        : model(new OxPropertyHierarchyEditViewModel),
          tester(new QAbstractItemModelTester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest))
    {
        model->rebuild(true, false);
    }
    ~FreshModel() { tester.reset(); }

    std::unique_ptr<OxPropertyHierarchyEditViewModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// Empty when model shows what a fresh one shows; else where they differ.
inline QString differenceFromFresh(const OxPropertyHierarchyEditViewModel* model)
{
    FreshModel afresh;
    QString why;
    return sameRows(model, QModelIndex(), afresh.model.get(), QModelIndex(), QString(), &why) ? QString() : why;
}

// At a fixture's teardown, once the test passed: a failure when the difference is not empty.
inline void verifyAtTeardown(const QString& difference)
{
    QTest::qVerify(difference.isEmpty(), "differenceFromFresh()",
                   qPrintable(QStringLiteral("unlike a fresh model at teardown: ") + difference), __FILE__, __LINE__);
}

inline void verifyAtTeardown(const OxPropertyHierarchyEditViewModel* model)
{
    if (!QTest::currentTestFailed() && oxScene)
        verifyAtTeardown(differenceFromFresh(model));
}

}  // namespace oracle

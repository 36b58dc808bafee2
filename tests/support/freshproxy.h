#pragma once

// The fresh-model oracle for the view's filter model: one that followed a series of changes
// shows what a fresh filter model, set alike, over a fresh model shows.

#include "freshmodel.h"

#include "view/oxpropertyhierarchyeditviewfiltermodel.h"

#include <QRegExp>

namespace oracle {

// The text the filter bar would have given to set the proxy's expression.
inline QString filterStringOf(const OxPropertyHierarchyEditViewFilterModel* proxy)
{
    const QRegExp rx = proxy->filterRegExp();
    if (rx.pattern().isEmpty())
        return QString();
    if (rx.patternSyntax() == QRegExp::Wildcard)
        return QStringLiteral("wc::") + rx.pattern();
    return QStringLiteral("rx::") + (rx.caseSensitivity() == Qt::CaseInsensitive ? QStringLiteral("ci::") : QString())
           + rx.pattern();
}

// Empty when model and the proxy over it show what fresh ones show; else where they differ.
inline QString differenceFromFresh(const OxPropertyHierarchyEditViewModel* model,
                                   const OxPropertyHierarchyEditViewFilterModel* proxy)
{
    QString why = differenceFromFresh(model);
    if (!why.isEmpty())
        return QStringLiteral("model: ") + why;
    FreshModel afresh;
    OxPropertyHierarchyEditViewFilterModel freshProxy(afresh.model.get());
    freshProxy.setFilterString(filterStringOf(proxy));
    QAbstractItemModelTester tester(&freshProxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    if (!sameRows(proxy, QModelIndex(), &freshProxy, QModelIndex(), QString(), &why))
        return QStringLiteral("filter model: ") + why;
    return QString();
}

inline void verifyAtTeardown(const OxPropertyHierarchyEditViewModel* model,
                             const OxPropertyHierarchyEditViewFilterModel* proxy)
{
    if (!QTest::currentTestFailed() && oxScene)
        verifyAtTeardown(differenceFromFresh(model, proxy));
}

}  // namespace oracle

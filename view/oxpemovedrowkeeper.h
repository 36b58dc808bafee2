// OxPEMovedRowKeeper: what the hierarchy view opened, selected and had current in a row the model moves.

#pragma once

#include "model/oxpehierarchyviewitem.h"

#include <QList>
#include <QModelIndex>
#include <QObject>
#include <QPair>
#include <QPointer>

class OxPropertyHierarchyEditView;
class OxPropertyHierarchyEditViewFilterModel;
class OxPropertyHierarchyEditViewModel;

// A rename that re-sorts a level takes the renamed row out and puts the same item back at
// its new place; the view would forget what it had opened and selected in that row. The
// keeper reads that state just before the row goes and gives it back once it is in again.
class OxPEMovedRowKeeper : public QObject
{
    Q_OBJECT
public:
    // Made before the view's filter model exists; follow() it once it does.
    OxPEMovedRowKeeper(OxPropertyHierarchyEditView* view, OxPropertyHierarchyEditViewModel* model);
    void follow(OxPropertyHierarchyEditViewFilterModel* proxy);

private:
    void save(const QModelIndex& sourceParent, int first, int last);
    void restore();
    QModelIndex shown(const OxPEHierarchyViewItemPtr& item, int column) const;

    QPointer<OxPropertyHierarchyEditView> m_view;
    QPointer<OxPropertyHierarchyEditViewModel> m_model;
    QList<OxPEHierarchyViewItemPtr> m_expanded;                 // parents before children
    QList<QPair<OxPEHierarchyViewItemPtr, int>> m_selected;     // item, column
    QPair<OxPEHierarchyViewItemPtr, int> m_current{OxPEHierarchyViewItemPtr(), -1};
};

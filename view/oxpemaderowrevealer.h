// OxPEMadeRowRevealer: the rows the user just made, opened to and scrolled into view.

#pragma once

#include <QHash>
#include <QModelIndex>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QString>

class OxPEHierarchyViewItem;
class OxPropertyHierarchyEditView;
class OxPropertyHierarchyEditViewFilterModel;
class OxPropertyHierarchyEditViewModel;

// What the user makes by a drop or the "+" of a key comes at the next refresh, in a row
// that rebuilds its children (a stage row, "Keys", a node's property rows): the rows new
// below the row the user acted on are opened to and scrolled into view once the refresh
// is over. A row that comes back from before the rebuild (told by what it shows, its type
// and identity key, since it may come back as a new item) is not new.
class OxPEMadeRowRevealer : public QObject
{
    Q_OBJECT
public:
    // Made before the view's filter model exists; follow() it once it does.
    OxPEMadeRowRevealer(OxPropertyHierarchyEditView* view, OxPropertyHierarchyEditViewModel* model);
    void follow(OxPropertyHierarchyEditViewFilterModel* proxy);

    // The rows that come new below index (of the filter model) at the next refresh are
    // shown. An invalid index: none.
    void revealNewRowsUnder(const QModelIndex& index);

private:
    void taken(const QModelIndex& sourceParent, int first, int last);
    void inserted(const QModelIndex& sourceParent, int first, int last);
    void reveal();
    // The rebuilt row below the reveal target whose rows these are; null otherwise.
    const OxPEHierarchyViewItem* rebuiltParent(const QModelIndex& sourceParent) const;

    QPointer<OxPropertyHierarchyEditView> m_view;
    QPointer<OxPropertyHierarchyEditViewModel> m_model;
    QPersistentModelIndex m_revealUnder;                        // of the hierarchy model
    // The rows each rebuilt row had, by what they show; taken when its rows are in again.
    QHash<const OxPEHierarchyViewItem*, QSet<QString>> m_former;
    QList<QPersistentModelIndex> m_made;                        // of the hierarchy model
    bool m_scheduled = false;
};

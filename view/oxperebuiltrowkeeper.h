// OxPERebuiltRowKeeper: what the view had open, selected and current in rows a rebuild makes again.

#pragma once

#include <QHash>
#include <QModelIndex>
#include <QObject>
#include <QPair>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QStringList>

class OxPEHierarchyViewItem;
class OxPropertyHierarchyEditView;
class OxPropertyHierarchyEditViewFilterModel;
class OxPropertyHierarchyEditViewModel;

// A row whose children change (a link removed or made, a key added, a property removed,
// the top level reset) takes all of them out and makes them again, mostly the same rows;
// the view would close them, drop their selection and move the current row and the
// scroll position. The keeper reads that state just before the rows go, by the path of
// what each row shows (its type and identity key from the rebuilt row down, since a row
// may come back as a new item), and gives it back once they are in again.
//
// What the user makes by a drop or the "+" of a key is shown: the rows new under the row
// the user acted on, at the next refresh, are expanded to and scrolled into view.
class OxPERebuiltRowKeeper : public QObject
{
    Q_OBJECT
public:
    // Made before the view's filter model exists; follow() it once it does.
    OxPERebuiltRowKeeper(OxPropertyHierarchyEditView* view, OxPropertyHierarchyEditViewModel* model);
    void follow(OxPropertyHierarchyEditViewFilterModel* proxy);

    // The rows that come new below index (of the filter model) at the next refresh are
    // shown; the rows any rebuild there gives back are not new. An invalid index: none.
    void revealNewRowsUnder(const QModelIndex& index);

private:
    struct Saved
    {
        QSet<QString> former;                    // the rows taken out, below a reveal target
        QList<QStringList> expanded;             // parents before children
        QList<QPair<QStringList, int>> selected; // path, column
        QPair<QStringList, int> current{QStringList(), -1};
        bool hasCurrent = false;
    };

    struct Pending
    {
        QPersistentModelIndex parent;            // of the hierarchy model
        bool top = false;                        // the top level, which has no index
        Saved saved;
        QList<QPersistentModelIndex> made;       // rows new below a reveal target
    };

    void save(const QModelIndex& sourceParent, int first, int last);
    void restore(const QModelIndex& sourceParent, int first, int last);
    void schedule();
    // After the refresh: what each rebuilt row had, what the user made, the scroll.
    void giveBack();
    void restoreRows(const QModelIndex& shown, const Pending& pending);
    bool reveal(const QList<QPersistentModelIndex>& made);
    const OxPEHierarchyViewItem* rebuiltParent(const QModelIndex& sourceParent) const;
    // The row the user made something under, while that is news.
    const OxPEHierarchyViewItem* revealTarget() const;

    QPointer<OxPropertyHierarchyEditView> m_view;
    QPointer<OxPropertyHierarchyEditViewModel> m_model;
    // Keyed by the rebuilt row; taken when its rows are in again.
    QHash<const OxPEHierarchyViewItem*, Saved> m_saved;
    QList<Pending> m_pending;
    bool m_scheduled = false;
    // Scroll position when the first rows of a refresh went; -1 when none is kept.
    int m_scroll = -1;
    QPersistentModelIndex m_revealUnder;  // of the hierarchy model
};

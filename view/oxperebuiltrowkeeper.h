// OxPERebuiltRowKeeper: what the hierarchy view opened, selected and had current in rows a rebuild makes again, and the rows the user just made.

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

    void save(const QModelIndex& sourceParent, int first, int last);
    void restore(const QModelIndex& sourceParent, int first, int last);
    bool reveal(const OxPEHierarchyViewItem* parent, int first, int last, const Saved& saved);
    const OxPEHierarchyViewItem* rebuiltParent(const QModelIndex& sourceParent) const;
    // The row the user made something under, while that is news.
    const OxPEHierarchyViewItem* revealTarget() const;
    void restoreScroll();

    QPointer<OxPropertyHierarchyEditView> m_view;
    QPointer<OxPropertyHierarchyEditViewModel> m_model;
    // Keyed by the rebuilt row; taken when its rows are in again.
    QHash<const OxPEHierarchyViewItem*, Saved> m_saved;
    // Scroll position when the first rows of a refresh went; -1 when none is kept.
    int m_scroll = -1;
    // A row the user made was scrolled to since: that is where the view stays.
    bool m_scrollRevealed = false;
    QPersistentModelIndex m_revealUnder;  // of the hierarchy model
};

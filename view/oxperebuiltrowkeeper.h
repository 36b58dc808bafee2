// OxPERebuiltRowKeeper: what the view had open, selected and current in rows a rebuild makes again.

#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStringList>

class OxPEHierarchyViewItem;
class OxPropertyHierarchyEditView;
class OxPropertyHierarchyEditViewModel;

// A row whose children change (a link removed or made, a key added, a scalar typed, a
// property removed, the top level reset) takes all of them out and makes them again,
// mostly the same rows; the view would close them, drop their selection and move the
// current row and the scroll position. The keeper reads that state just before the rows
// go, by the path of what each row shows below the rebuilt row (OxPERowPath: a row may
// come back as a new item), and gives it back once the refresh is over, with the models
// at rest. What the user just made is shown by OxPEMadeRowRevealer, which runs after it.
class OxPERebuiltRowKeeper : public QObject
{
    Q_OBJECT
public:
    // Made before the view's filter model: the proxy lets the rows go as soon as it
    // hears the model will, so the keeper must read them first.
    OxPERebuiltRowKeeper(OxPropertyHierarchyEditView* view, OxPropertyHierarchyEditViewModel* model);

private:
    struct Saved
    {
        QPersistentModelIndex parent;             // of the hierarchy model; the rebuilt row
        bool top = false;                         // the top level, which has no index
        QList<QStringList> expanded;              // parents before children
        QList<QPair<QStringList, int>> selected;  // path, column
        QPair<QStringList, int> current{QStringList(), -1};
    };

    void save(const QModelIndex& sourceParent, int first, int last);
    bool isSaved(const QModelIndex& sourceParent) const;
    void giveBack();
    void restore(const Saved& saved);

    QPointer<OxPropertyHierarchyEditView> m_view;
    QPointer<OxPropertyHierarchyEditViewModel> m_model;
    QList<Saved> m_saved;
    // Scroll position when the first rows of a refresh went; -1 when none is kept.
    int m_scroll = -1;
};

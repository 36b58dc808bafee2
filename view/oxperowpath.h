// OxPERowPath: hierarchy rows named by what they show, and the view's row of such a name.

#pragma once

#include <QHash>
#include <QModelIndex>
#include <QString>
#include <QStringList>

class OxPEHierarchyViewItem;
class OxPropertyHierarchyEditView;

// A row that is made again is a new item showing the same thing; its path, the type and
// identity key of it and each row above it, names it across that. Siblings that show the
// same thing are told apart by nothing: the first one wins.
namespace OxPERowPath {

QString rowKey(const OxPEHierarchyViewItem* item);
// From below `from` (null: from the top) down to item; empty when item is not below from.
QStringList of(const OxPEHierarchyViewItem* item, const OxPEHierarchyViewItem* from = nullptr);

} // namespace OxPERowPath

// Finds the view's rows (of its filter model) by path. Each level's rows are read once
// and kept, so it serves one restore, while the model does not change.
class OxPEShownRowFinder
{
public:
    explicit OxPEShownRowFinder(const OxPropertyHierarchyEditView* view) : m_view(view) {}
    // Invalid when the view shows no such row below parent.
    QModelIndex find(const QModelIndex& parent, const QStringList& path);

private:
    const OxPropertyHierarchyEditView* m_view;  // Not owned.
    QHash<QModelIndex, QHash<QString, int>> m_rows;
};

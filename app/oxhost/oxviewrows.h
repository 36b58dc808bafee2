#pragma once

#include <QModelIndex>
#include <QStringList>

class QAbstractItemView;
class QMimeData;

// Rows of an item view named by the path of their column-0 texts from the top, so that
// scripts and tests reach a row without pixel coordinates.
class OxViewRows
{
public:
    // The column-0 index at the path, building rows on the way; invalid when a step
    // matches no row. The first row whose text matches wins.
    static QModelIndex find(QAbstractItemView* view, const QStringList& path);
    // Replaces the view's selection by the rows at the paths (whole rows), the first one
    // current; answers how many paths were found. Nothing changes when none is found.
    static int select(QAbstractItemView* view, const QList<QStringList>& paths);
    // Makes the row visible: expands its parents and scrolls to it.
    static void reveal(QAbstractItemView* view, const QModelIndex& index);
    // Asks for the row's context menu as a right click on it does (the event goes to the
    // viewport at the row's centre); false when the row has no place on the screen.
    static bool requestContextMenu(QAbstractItemView* view, const QModelIndex& index);
    // Drops data on the middle of the row the way a drag does: enter, move, then drop
    // (or leave, when the view refuses the move), as copy with move allowed. Answers
    // whether the view accepted the drop. The caller keeps data.
    static bool drop(QAbstractItemView* view, const QModelIndex& index, const QMimeData* data);
};

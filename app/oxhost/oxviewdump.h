#pragma once

#include <QString>
#include <QStringList>

class QAbstractItemModel;
class QAbstractItemView;
class QModelIndex;

// Text dumps of item views: one row per line in row order, two blanks of indentation per
// level, then column 0, " | ", column 1.
class OxViewDump
{
public:
    // The item view with this object name in any top-level widget; null when none.
    static QAbstractItemView* findView(const QString& objectName);
    // The object names of every named item view with a model, sorted.
    static QStringList viewNames();
    // Rows of the model down to depth levels (0 prints nothing, 1 only top-level rows).
    // Rows that are fetched on demand are fetched.
    static QStringList dump(QAbstractItemModel* model, int depth);

private:
    static void dumpRows(QAbstractItemModel* model, const QModelIndex& parent, int level,
                         int depth, QStringList& lines);
};

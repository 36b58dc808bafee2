// OxViewDump: item views found by name and dumped as indented text.

#include "oxviewdump.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QWidget>

namespace {

// Every item view of every top-level window, each window's own view first.
QList<QAbstractItemView*> allViews()
{
    QList<QAbstractItemView*> all;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* view = qobject_cast<QAbstractItemView*>(w))
            all << view;
        // A dialog parented to another window is a top-level widget and also a descendant of that
        // window, so a view inside it can enter the list twice.
        all << w->findChildren<QAbstractItemView*>();
    }
    return all;
}

} // namespace

QAbstractItemView* OxViewDump::findView(const QString& objectName)
{
    // An empty name would match the first unnamed view, so it is refused before the search.
    if (objectName.isEmpty())
        return nullptr;
    for (QAbstractItemView* view : allViews()) {
        if (view->objectName() == objectName)
            return view;
    }
    return nullptr;
}

QStringList OxViewDump::viewNames()
{
    QStringList names;
    for (QAbstractItemView* view : allViews()) {
        // The contains() check keeps one entry per name, whether two views share it or allViews()
        // lists one view twice.
        if (!view->objectName().isEmpty() && view->model() && !names.contains(view->objectName()))
            names << view->objectName();
    }
    names.sort();
    return names;
}

QStringList OxViewDump::dump(QAbstractItemModel* model, int depth)
{
    QStringList lines;
    if (model && depth > 0)
        dumpRows(model, QModelIndex(), 0, depth, lines);
    return lines;
}

void OxViewDump::dumpRows(QAbstractItemModel* model, const QModelIndex& parent, int level,
                          int depth, QStringList& lines)
{
    // Fetches batch by batch until the model has no more. A round that adds no row ends the loop,
    // since a model that still answers canFetchMore() would otherwise keep it running forever.
    while (model->canFetchMore(parent)) {
        const int before = model->rowCount(parent);
        model->fetchMore(parent);
        if (model->rowCount(parent) == before)
            break;
    }
    const QString indent(2 * level, QLatin1Char(' '));
    const int rows = model->rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex first = model->index(row, 0, parent);
        // A model with one column gives an invalid index here, and the line then ends after the
        // separator.
        const QModelIndex second = model->index(row, 1, parent);
        const QString text0 = model->data(first, Qt::DisplayRole).toString();
        const QString text1 = second.isValid() ? model->data(second, Qt::DisplayRole).toString() : QString();
        lines.append(indent + text0 + QLatin1String(" | ") + text1);
        // With depth 2, rows at level 0 recurse (1 < 2) and rows at level 1 do not (2 < 2 fails),
        // so nothing below the limit is fetched.
        if (level + 1 < depth)
            dumpRows(model, first, level + 1, depth, lines);
    }
}

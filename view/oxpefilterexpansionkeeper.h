// OxPEFilterExpansionKeeper: the hierarchy view's expansion from before a filter, given back when it is cleared.

#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

class OxPropertyHierarchyEditView;

// A filter takes the rows it hides out of the view, which forgets that they were open;
// clearing it brings them back closed. The keeper notes what was open when a filter
// starts, follows what the user opens and closes while it is on, and opens those rows
// again when the filter is cleared.
class OxPEFilterExpansionKeeper : public QObject
{
    Q_OBJECT
public:
    explicit OxPEFilterExpansionKeeper(OxPropertyHierarchyEditView* view);

    // Sets the view's filter, keeping the expansion as above.
    void setFilterString(const QString& pattern);

private:
    void note(const QModelIndex& index, bool expanded);

    QPointer<OxPropertyHierarchyEditView> m_view;
    bool m_filtered = false;
    // The open rows by path (OxPERowPath), keyed by the path joined.
    QHash<QString, QStringList> m_expanded;
};

#pragma once

#include <QSortFilterProxyModel>

class OxPropertyHierarchyEditViewModel;

// The proxy between the hierarchy model and the tree view. It hides the numeric-property
// rows whose column-0 text does not match the filter expression (and so everything below
// them); every other row stays. It never sorts: rows keep the source model's order.
class OxPropertyHierarchyEditViewFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    OxPropertyHierarchyEditViewFilterModel(OxPropertyHierarchyEditViewModel* sourceModel,
                                           QObject* parent = nullptr);
    ~OxPropertyHierarchyEditViewFilterModel() override;

    // Reads the filter bar's text into the proxy's filter settings:
    //   ""             every row, dynamic filtering off
    //   "rx::ci::EXPR" EXPR as a regular expression, case insensitive
    //   "rx::EXPR"     EXPR as a regular expression, case sensitive
    //   "wc::EXPR"     EXPR as a wildcard, case insensitive
    //   anything else  "*TEXT*" as a wildcard, case insensitive
    // Prefixes count at the very start only and in any case; the whole text must match.
    void setFilterString(const QString& pattern);
    // Why the current expression cannot match anything (it does not compile, and so
    // hides every property row); empty when it can.
    QString filterError() const;

    // Without a filter, without building: rows whose children were never asked for
    // answer for themselves. With one, a row whose children are all hidden has none.
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    // A row without children answers 0 without the empty mapping the proxy would keep.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // Invalid for a row below one the filter hides, too: Qt's proxy would answer an index
    // there, below a row it does not show.
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool filterAcceptsColumn(int sourceColumn, const QModelIndex& sourceParent) const override;

private:
    struct Private;
    Private* d;  // Owned.
};

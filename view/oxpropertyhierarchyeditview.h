#pragma once

#include <QTreeView>

class OxNumericProperty;
class OxPersistentMenu;
class OxProperty;
class OxPropertyHierarchyEditViewFilterModel;
class OxPropertyHierarchyEditViewModel;

// The tree view of the Property Hierarchy pane. It owns the hierarchy model and the
// filter model it shows, installs the item delegate, passes the model's refresh requests
// on, and offers the slots through which the pane, the context commands and scripts
// expand and collapse rows, jump to a property, read the current property and filter.
//
// The slots below are part of the meta-object that scripts see; keep their order.
class OxPropertyHierarchyEditView : public QTreeView
{
    Q_OBJECT
public:
    explicit OxPropertyHierarchyEditView(QWidget* parent = nullptr);
    ~OxPropertyHierarchyEditView() override;

    // Both are children of the view.
    OxPropertyHierarchyEditViewModel* hierarchyModel() const;
    OxPropertyHierarchyEditViewFilterModel* filterModel() const;

signals:
    void needFullRebuild();
    void needRebuild();
    void needProcessUpdate();

public slots:
    // The host's persistent menu of the pane; null until the host has registered it.
    OxPersistentMenu* getContextMenu();
    // The property of the current row: of a numeric-property row only, or (onlyProps
    // false) also of an ERC or alias row. Null otherwise.
    OxNumericProperty* getPrimaryPropertySelection(bool onlyProps);
    OxNumericProperty* getPrimaryPropertySelection();
    void setFilterString(const QString& pattern);
    // Selects, makes current and centres the property's row under its node; nothing
    // when the tree does not show it or the filter hides it.
    void jumpToProperty(OxProperty* prop);
    bool canJumpToProperty(OxProperty* prop);
    // The non-recursive forms act on the selected rows only; the "From" forms on the
    // selected rows and every row below them.
    void expandSelected();
    void expandSelected(bool recurse);
    void expandFromSelected();
    void closeAll();
    void closeSelected();
    void closeSelected(bool recurse);
    void closeFromSelected();

protected:
    void changeEvent(QEvent* event) override;

private:
    // Column 0 of every selected row, once each, in selection order.
    QModelIndexList selectedRowIndexes() const;
    void applyStyleMetrics();

    struct Private;
    Private* d;  // Owned.
};

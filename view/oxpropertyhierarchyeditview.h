#pragma once

#include "model/oxpehierarchyviewitem.h"

#include <QTreeView>

class OxNumericProperty;
class OxPersistentMenu;
class OxProperty;
class OxPropertyHierarchyEditViewFilterModel;
class OxPropertyHierarchyEditViewModel;
class QMenu;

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

    // The items of the selected rows (column 0, in selectedIndexes() order). Counted, so
    // they stay alive while a command runs even if the model drops their rows.
    OxPEHierarchyViewItemList selectedItems() const;

    // A range wider than one cell is the model's word that labels and values may have
    // changed anywhere: every open editor follows too.
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QVector<int>& roles = QVector<int>()) override;

protected:
    // An editor opened only because the current row moved keeps off the keys and wheel
    // turns that walk the tree, so passing by never changes a value.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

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

private slots:
    // The context menu and its commands. The menu, remove, jump, settings and Show in
    // live in oxpropertyhierarchyeditviewmenu.cpp, the Set commands in
    // oxpropertyhierarchyeditviewset.cpp, the ERC tools in oxpropertyhierarchyeditviewerc.cpp.
    void doViewContext(const QPoint& point);
    void removeSel();
    void setLimitsToExtents();
    void setLimitsToExtentsRecurse();
    void jumpToSelected();
    // The ERC tools are host actions, triggered with the selected property.
    void ercBake();
    void ercBakeKeyed(bool warn);
    void ercBakeKeyed();
    void ercFreeze();
    void showParameterSettings();
    void showInParameters();
    void setScalars();
    void setERCSaveWith();

protected:
    void changeEvent(QEvent* event) override;
    // A drop goes to the row under the pointer, whole, or nowhere: Qt would give an edge
    // of a row, or a row that takes no drop, to the row's parent. Hovering only ever
    // expands a row: Qt's own auto-expand toggles it, and a row closing under the
    // pointer moves the rows the user aims at.
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // Column 0 of every selected row, once each, in selection order.
    QModelIndexList selectedRowIndexes() const;
    void applyStyleMetrics();
    // Column 0 of the row under pos when that row takes drops; invalid otherwise.
    QModelIndex dropTargetAt(const QPoint& pos) const;

    // The plug-in's own entries of the context menu, enabled from the items.
    void addCommandEntries(QMenu* menu, const OxPEHierarchyViewItemList& items);
    void applyLimitsToExtents(bool recurse);

    struct Private;
    Private* d;  // Owned.
};

// OxParametersPane and OxParameterTree: oxhost's sliders for the selected nodes' properties, drawn by a delegate.

#pragma once

#include "oxpane.h"
#include "oxproperty.h"

#include <QHash>
#include <QPointer>
#include <QScopedPointer>
#include <QTreeWidget>

class OxNumericProperty;
class OxProperty;

// The parameters tree: rows can be dragged as a property list into other panes.
class OxParameterTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit OxParameterTree(QWidget* parent = nullptr);
    ~OxParameterTree() override;

    // The property a row shows; null for node and group rows.
    OxNumericProperty* propertyOf(const QTreeWidgetItem* item) const;
    OxNumericProperty* propertyAt(const QModelIndex& index) const;
    void setRowProperty(QTreeWidgetItem* item, OxNumericProperty* prop);
    void forgetProperties();
    void forgetRow(const QTreeWidgetItem* item);
    // Width the label column asks for; it never takes more than about half the view, so
    // the sliders keep their room.
    void setPreferredLabelWidth(int width);
    // The drag data of the selected rows, as a drag from this tree carries it; null when
    // no property row is selected. Owned by the caller.
    QMimeData* selectionDragData() const;
    // What a drag of the selected rows shows under the pointer: each property's icon and
    // label, not the row with its slider, so the row being dropped on stays readable.
    QPixmap selectionDragImage() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*> items) const override;

private:
    void fitColumns();

    struct Private;
    QScopedPointer<Private> d;
};

// Sliders for the numeric properties of the selected nodes, grouped by node and by
// property path, showing evaluated values as they change.
class OxParametersPane : public OxPane
{
    Q_OBJECT
public:
    explicit OxParametersPane(QWidget* parent = nullptr);
    ~OxParametersPane() override;

    OxParameterTree* view() const;

public slots:
    // True when the property has a row here (its node is selected and it is shown).
    bool canJumpToProperty(OxProperty* prop);
    // Brings the property's row into view and makes it current.
    void jumpToProperty(OxProperty* prop);
    // Builds every row again, now.
    void rebuild();

public:
    // How many times the rows were built; a hidden pane builds none.
    int rebuildCount() const;

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void requestRebuild();
    // After a selection change: the shown nodes that stay keep their rows.
    void postRebuild();
    void applyFilter(const QString& text);
    // Drops the pane's record of the rows when the tree is cleared under it.
    void forgetRows();

private:
    // Builds the rows that changed since the last time; rebuild() builds them all.
    void refreshRows();

    struct Private;
    QScopedPointer<Private> d;
};

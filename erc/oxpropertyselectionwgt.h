// The node-and-numeric-property chooser of the ERC dialogs.
#pragma once

#include <QScopedPointer>
#include <QWidget>

class OxNode;
class OxNodeSelectionDropDown;
class OxNodeSelectionFilter;
class OxProperty;
class OxPropertySelectionDropDown;

// Two rows, "Node :" and "Property :": a node drop-down, a drop-down of the chosen node's
// numeric properties and, when shown, a "Create New..." button that creates properties on
// the node and selects the last one made.
class OxPropertySelectionWgt : public QWidget
{
    Q_OBJECT
public:
    OxPropertySelectionWgt(QWidget* parent, const QString& name, bool showCreate);
    ~OxPropertySelectionWgt() override;

    // Null while no node is chosen, and once the chosen node has left the scene.
    OxNode* getSelectedNode() const;
    OxProperty* getSelectedProperty() const;
    void setSelectedNode(OxNode* node);
    void setSelectedProperty(OxProperty* prop);
    // The node drop-down takes the filter; this widget keeps no reference to it.
    void setNodeFilter(OxNodeSelectionFilter* filter);
    void setCreateVisible(bool visible);
    // Keeps the property out of the property drop-down (null: none); the current choice
    // survives unless it is that property.
    void setExcludedProperty(OxProperty* prop);

    OxNodeSelectionDropDown* nodeDropDown() const;
    OxPropertySelectionDropDown* propertyDropDown() const;

signals:
    void propertySelectionChanged();
    void propertyCreated();
    void nodeSelected();

protected slots:
    void updateNodeList();
    void updatePropertyList();
    void showCreateDlg();

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyStyleMetrics();

    struct Private;
    QScopedPointer<Private> d;
};

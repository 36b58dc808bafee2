#pragma once

#include "oxcoreglobal.h"

#include <QComboBox>

class OxNode;
class OxNodeSelectionFilter;

// A drop-down of the global scene's nodes of one class (by Qt class name, subclasses
// included; an empty name takes every node) that the filter accepts, in scene order, each
// with its label and icon. With allowNone a "None" entry comes first.
//
// The list refills when the scene's node list changes or a scene is loaded, and on
// updateFilter(); the selected node stays selected while it is still offered. A node
// that disappears, or is refused, leaves "None" selected (or nothing without "None").
// Without "None", nothing is selected at first.
//
// nodeSelectionChanged() follows every change of getSelectedNode(): by the user, by
// setSelectedNode(), and by a refill that drops the selected node.
class OXCORE_EXPORT OxNodeSelectionDropDown : public QComboBox
{
    Q_OBJECT
public:
    // Takes ownership of the filter (null: every node of the class).
    OxNodeSelectionDropDown(OxNodeSelectionFilter* filter, const QString& nodeClassName,
                            bool allowNone, QWidget* parent = nullptr);
    ~OxNodeSelectionDropDown() override;

    // Takes ownership of the new filter, deletes the one it replaces, and refills.
    void setFilter(OxNodeSelectionFilter* filter);
    OxNodeSelectionFilter* getFilter() const;  // Not owned by the caller.

public slots:
    OxNode* getSelectedNode() const;
    // Selects the node if it is offered; otherwise (or for null) "None" or nothing.
    // Returns whether the node is now selected.
    bool setSelectedNode(OxNode* node);
    // Refills the list, running the filter over the scene's nodes.
    void updateFilter();

    QString getNodeClassName() const;
    bool getAllowNone() const;
    // The nodes offered, in list order ("None" not counted).
    int getNumNodes() const;
    OxNode* getNode(int i) const;

signals:
    void nodeSelectionChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    void connectScene();
    void indexChanged();
    void nodeLabelChanged();
    void nodeDestroyed();
    void selectRow(int row);
    void reportSelection();
    QString entryText(OxNode* node, bool duplicate) const;

    struct Private;
    Private* d;  // Owned.
};

// The node filter that offers the nodes of one node's hierarchy.
#pragma once

#include "oxnodelistfilter.h"

#include <QPointer>
#include <QSet>

class OxNode;

// Offers the top-most ancestor of the reference node and all its descendants; without a
// reference node (or once it is gone), every node.
class OxInHierarchyFilter : public OxNodeSelectionFilter
{
public:
    explicit OxInHierarchyFilter(OxNode* node);
    ~OxInHierarchyFilter() override;

    void nodeAddStarting() override;
    bool acceptNode(OxNode* node) override;

private:
    QPointer<OxNode> m_node;
    QPointer<OxNode> m_root;
    // Nodes already found below the root during this refill; only compared by address.
    QSet<const OxNode*> m_accepted;
};

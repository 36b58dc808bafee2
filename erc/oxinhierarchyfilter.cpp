// The node filter that offers the nodes of one node's hierarchy.
#include "oxinhierarchyfilter.h"

#include "oxnode.h"

// Climbs parent chains to decide whether a node shares the reference node's top-most ancestor;
// nodeAddStarting must run first, since it fixes the root and empties the cache that acceptNode
// answers from.
OxInHierarchyFilter::OxInHierarchyFilter(OxNode* node)
    : m_node(node)
{
}

OxInHierarchyFilter::~OxInHierarchyFilter() = default;

void OxInHierarchyFilter::nodeAddStarting()
{
    OxNode* root = m_node;
    while (root && root->getNodeParent())
        root = root->getNodeParent();
    m_root = root;
    m_accepted.clear();
}

bool OxInHierarchyFilter::acceptNode(OxNode* node)
{
    if (!m_root)
        return true;
    if (!node)
        return false;
    for (OxNode* at = node; at; at = at->getNodeParent()) {
        if (at == m_root || m_accepted.contains(at)) {
            // Remembering the node lets its children stop here instead of climbing to the root.
            m_accepted.insert(node);
            return true;
        }
    }
    return false;
}

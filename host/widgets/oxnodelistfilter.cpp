// OxNodeListFilter and OxNodeSelectionFilter: which nodes a node list offers.

#include "oxnodelistfilter.h"

OxNodeListFilter::OxNodeListFilter() = default;

OxNodeListFilter::~OxNodeListFilter() = default;

void OxNodeListFilter::nodeAddStarting()
{
}

bool OxNodeListFilter::acceptNode(OxNode* node)
{
    return node != nullptr;
}

void OxNodeListFilter::nodeAddEnded()
{
}

OxNodeSelectionFilter::OxNodeSelectionFilter() = default;

OxNodeSelectionFilter::~OxNodeSelectionFilter() = default;

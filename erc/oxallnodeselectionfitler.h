// The node filter that offers every node.
#pragma once

#include "oxnodelistfilter.h"

class OxAllNodeSelectionFitler : public OxNodeSelectionFilter
{
public:
    OxAllNodeSelectionFitler();
    ~OxAllNodeSelectionFitler() override;

    bool acceptNode(OxNode* node) override;
};

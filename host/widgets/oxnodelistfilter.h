// OxNodeListFilter and OxNodeSelectionFilter: which nodes a node list offers.

#pragma once

#include "oxcoreglobal.h"

class OxNode;

// Decides which nodes a node list offers. A list refill calls nodeAddStarting(), then
// acceptNode() for each candidate in scene order, then nodeAddEnded(); a filter may
// keep what it learns in between. The base accepts every node.
class OXCORE_EXPORT OxNodeListFilter
{
public:
    OxNodeListFilter();
    virtual ~OxNodeListFilter();

    virtual void nodeAddStarting();
    virtual bool acceptNode(OxNode* node);
    virtual void nodeAddEnded();

private:
    Q_DISABLE_COPY(OxNodeListFilter)
};

// The filter kind OxNodeSelectionDropDown takes.
class OXCORE_EXPORT OxNodeSelectionFilter : public OxNodeListFilter
{
public:
    OxNodeSelectionFilter();
    ~OxNodeSelectionFilter() override;
};

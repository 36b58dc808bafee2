// The node filter that offers every node.
#include "oxallnodeselectionfitler.h"

OxAllNodeSelectionFitler::OxAllNodeSelectionFitler() = default;

OxAllNodeSelectionFitler::~OxAllNodeSelectionFitler() = default;

bool OxAllNodeSelectionFitler::acceptNode(OxNode*)
{
    return true;
}

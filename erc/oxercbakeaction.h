// The "ERC Bake..." action.
#pragma once

#include "erc/oxercaction.h"

// Bakes the Delta Add, Add and Subtract links of a control property: the one in the
// action's data, else the one chosen in the bake dialog.
class OxERCBakeAction : public OxERCAction
{
    Q_OBJECT
public:
    OxERCBakeAction();

    // Not a slot of its own: the host's executeAction() slot reaches it.
    void executeAction() override;
};

// The "ERC Freeze..." action.
#pragma once

#include "erc/oxercaction.h"

// Asks for the freeze options (preset from a property in the action's data) and runs the
// host's freeze engine with them.
class OxERCFreezeAction : public OxERCAction
{
    Q_OBJECT
public:
    OxERCFreezeAction();

    // Not a slot of its own: the host's executeAction() slot reaches it.
    void executeAction() override;
};

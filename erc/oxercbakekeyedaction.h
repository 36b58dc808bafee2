// The "ERC Bake Keyed..." action.
#pragma once

#include "erc/oxercaction.h"

// Bakes the Keyed links of a control property over the play range: the property in the
// action's data, else the one chosen in the bake dialog.
class OxERCBakeKeyedAction : public OxERCAction
{
    Q_OBJECT
public:
    OxERCBakeKeyedAction();

    // Not a slot of its own: the host's executeAction() slot reaches it.
    void executeAction() override;
};

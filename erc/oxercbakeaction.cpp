// The "ERC Bake..." action.
#include "oxercbakeaction.h"

// Passes the property from bakeControlProperty() to runBake() with keyed false, so doBake() runs;
// a cancelled dialog gives null and nothing happens.
OxERCBakeAction::OxERCBakeAction()
    : OxERCAction(QStringLiteral("ERC Bake..."),
                  tr("'Bakes' a single controlling property down to the numeric properties it controls via an "
                     "ERC link of the Delta Add, Add, and/or Subtract types."))
{
    setObjectName(QStringLiteral("OxERCBakeAction"));
}

void OxERCBakeAction::executeAction()
{
    runBake(bakeControlProperty(), false);
}

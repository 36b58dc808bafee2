// The "ERC Bake Keyed..." action.
#include "oxercbakekeyedaction.h"

// Shares the plain bake's path but passes true to runBake(), which makes the engine run
// doBakeKeyed(true) in place of doBake().
OxERCBakeKeyedAction::OxERCBakeKeyedAction()
    : OxERCAction(QStringLiteral("ERC Bake Keyed..."),
                  tr("'Bakes' a single controlling property down to the numeric properties it controls via an "
                     "ERC link of the Keyed type."))
{
    setObjectName(QStringLiteral("OxERCBakeKeyedAction"));
}

void OxERCBakeKeyedAction::executeAction()
{
    runBake(bakeControlProperty(), true);
}

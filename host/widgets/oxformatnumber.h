#pragma once

#include "oxcoreglobal.h"

#include <QString>

// Shows a number the way every slider and value column of the host does: in the user's
// locale (no group separators), with the fewest decimals that read back to the value and
// never more than one step of the sensitivity needs (0.01: "1.5", "0.29", "2"). A value
// the step's digits would round to zero keeps its own shortest text, so a small value
// never shows as "0". With singlePrecision the value is compared as a float, the
// precision a float slider holds it in.
OXCORE_EXPORT QString oxFormatNumber(double value, double sensitivity, bool singlePrecision = true);

// Decimals needed to show one step of the sensitivity (0 to 6).
OXCORE_EXPORT int oxDecimalsForSensitivity(double sensitivity);

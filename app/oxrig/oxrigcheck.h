#pragma once

#include "oxrigfinding.h"

#include <QCoreApplication>

class OxScene;

// What is likely wrong in a scene's rig, one finding per fault, in scene order. The
// findings' file is left empty for the caller.
//
//   link-scalar-zero           a Delta Add link whose scalar is 0 drives nothing
//   keyed-link-too-few-keys    a Keyed link with fewer than two keys is a constant or nothing
//   keyed-link-all-zero        a Keyed link whose keys all add 0 drives nothing
//   controller-outside-figure  a link reads a property outside the hierarchy it drives
//   default-outside-limits     a clamped property could never be put back to its default
//   divide-by-zero             a Divide By link's divisor is 0 now: it does nothing, and jumps as it leaves 0
//   unsaveable                 the scene loads but would not save
class OxRigCheck
{
    Q_DECLARE_TR_FUNCTIONS(OxRigCheck)

public:
    static OxRigFindings check(const OxScene* scene);
};

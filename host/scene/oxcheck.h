// OX_CHECK, a soft assertion: logs a broken invariant and recovers.

#pragma once

#include "oxcoreglobal.h"

// Logs the condition with its file and line as a warning in the category "ox.check".
// With OX_CHECK_FATAL set in the environment the warning aborts instead, so that a test
// run cannot pass over a broken invariant.
OXCORE_EXPORT void oxCheckFailed(const char* condition, const char* file, int line);

// For a guard that cannot fire unless an invariant broke: when cond is false, logs it and
// runs action (return, return false, continue, ...). A plug-in must not bring its host
// down over its own fault, and a silent guard hides the fault. Guards for states that
// really occur (a host object gone, an index from another model) stay plain ifs.
#define OX_CHECK(cond, action)                              \
    if (Q_LIKELY(cond)) {                                   \
    } else {                                                \
        oxCheckFailed(#cond, __FILE__, __LINE__);           \
        action;                                             \
    }                                                       \
    do {                                                    \
    } while (0)

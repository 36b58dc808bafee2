// OxValueTrace: what one evaluation of a numeric property did, written by the evaluation itself.

#pragma once

#include <QPointer>
#include <QVector>

#include <limits>
#include <optional>

class OxController;

// One controller as the evaluation applied it. input is NaN for a controller that reads
// no property (or whose input is gone).
struct OxValueTraceTerm
{
    QPointer<OxController> controller;
    double input = std::numeric_limits<double>::quiet_NaN();
    double before = 0.0;
    double after = 0.0;
};

// Filled by OxNumericProperty::traceValue. The caller may hold one link's input at a value
// of its choosing (a sweep of that controller); everything else reads as the scene has it.
struct OxValueTrace
{
    // In: the frame (the scene's current one when unset), and the link whose input is
    // held, and where.
    std::optional<int> frame;
    const OxController* heldLink = nullptr;
    double heldInput = 0.0;

    // Out: the raw (or keyed) value, each controller in the order applied, the value
    // before the limits and integer steps, and the value.
    double raw = 0.0;
    QVector<OxValueTraceTerm> terms;
    double unbounded = 0.0;
    double value = 0.0;
};

// OxValueExplainer: why a numeric property reads what it does, term by term, as the host evaluated it.

#pragma once

#include "oxcoreglobal.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QVector>

class OxERCLink;
class OxNumericProperty;
class OxProperty;

// One link as the evaluation applied it.
struct OxValueExplanationTerm
{
    QPointer<OxERCLink> link;
    QPointer<OxNumericProperty> controller;
    QString type;        // the link type's untranslated text, "Delta Add"
    QString controllerPath;  // "nodeId/propertyName"
    double input = 0.0;  // the controller's value
    double before = 0.0;
    double after = 0.0;
};

struct OXCORE_EXPORT OxValueExplanation
{
    bool valid = false;  // false for a null or vanished property
    int frame = 0;
    double raw = 0.0;    // raw or keyed value at the frame
    QVector<OxValueExplanationTerm> terms;
    bool clamped = false;  // the limits changed the value
    bool rounded = false;  // an integer property's whole steps changed it
    double value = 0.0;    // what getValue() answers at the frame
    QString property;      // what was asked about, "nodeId/propertyName"
    QString source;        // what holds the value: an alias's target, else the property
    QString linkedWith;    // the other side of a property link; empty without one

    // {frame, raw, value, clamped, rounded, property, source, linkedWith, terms: [{type,
    // controller, input, before, after}]}; empty for an invalid explanation.
    QVariantMap toVariantMap() const;
};

// Reads what the host's own evaluation does (OxNumericProperty::traceValue); it never
// computes a value itself.
class OXCORE_EXPORT OxValueExplainer
{
public:
    // At the scene's current frame, or at the frame given.
    static OxValueExplanation explain(const OxNumericProperty* prop);
    static OxValueExplanation explain(const OxNumericProperty* prop, int frame);
    // The value prop would take if the link's controller read input, everything else as
    // it is now; getValue() when the link does not drive prop (or its alias target).
    static double valueWithInput(const OxNumericProperty* prop, const OxERCLink* link,
                                 double input);
    // "nodeId/propertyName"; the name alone for a property on no node, empty for null.
    static QString propertyPath(const OxProperty* prop);
};

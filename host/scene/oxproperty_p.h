// The private records of OxProperty and OxNumericProperty, shared by the sources that implement them.

#pragma once

#include "oxchangeobserver.h"
#include "oxelement.h"
#include "oxproperty.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVector>

#include <optional>

class OxController;
class OxNode;
struct OxValueTrace;

struct OxProperty::Private
{
    QString name;
    QString label;
    QString path;
    QPointer<OxElement> owner;
    OxChangeObserverList observers;
    bool isPrivate = false;
    bool rig = false;
    bool morph = false;
    bool hidden = false;
    QPointer<OxNode> displayNode;
    bool isAlias = false;
    QPointer<OxProperty> aliasTarget;
    QList<OxProperty*> aliases;                 // Not owned: the owned aliases of this one.
    QList<QPointer<OxProperty>> createdAliases;  // Not owned: every alias made of this one.
    quint64 uniqueId = 0;
    quint64 undoStamp = 0;
    bool prepared = false;

    void notifyOwnerTree() const
    {
        if (!owner)
            return;
        if (isPrivate) {
            emit owner->privatePropertyListInTreeChanged();
            owner->notifyChangeObservers(OxChangeObserver::PrivatePropertyListInTreeChanged);
        } else {
            emit owner->propertyListInTreeChanged();
            owner->notifyChangeObservers(OxChangeObserver::PropertyListInTreeChanged);
        }
    }
};

struct OxAnimKey
{
    int frame;
    double value;
};

inline bool oxFrameLess(const OxAnimKey& key, int frame)
{
    return key.frame < frame;
}

inline bool oxSameKey(const OxAnimKey& a, const OxAnimKey& b)
{
    return a.frame == b.frame && a.value == b.value;
}

struct OxNumericProperty::Private
{
    bool clamped = false;
    double min = -10000.0;
    double max = 10000.0;
    double defaultValue = 0.0;
    double sensitivity = 0.01;
    QList<OxController*> controllers;  // Owned.
    QList<OxController*> slaves;       // Not owned: links owned by the properties driven.
    QPointer<OxNumericProperty> linked;
    QVector<OxAnimKey> keys;  // sorted by frame
    mutable bool evaluating = false;
    mutable double cachedValue = 0.0;
    mutable quint64 cachedGeneration = 0;  // 0: never evaluated
    bool prepared = false;
    // Set in this class's own destructor: the typed storage is gone by then.
    bool storageGone = false;

    double bound(double v) const { return clamped ? qBound(min, v, max) : v; }

    double keysAt(int frame) const { return oxValueOfKeysAt(keys, frame); }

    // Evaluation (oxnumericevaluation.cpp).

    // The frame a keyed value reads: the owner's scene's, or a trace's own.
    static int currentFrame(const OxNumericProperty* q);
    // One controller applied to v; with a trace, written down as it goes.
    static double applyController(OxController* c, double v, OxValueTrace* trace);
    // Raw value, first-stage controllers, second-stage controllers, limits. The caller
    // marks the property as being evaluated.
    static double evaluate(const OxNumericProperty* q, OxValueTrace* trace);

    // One property on the way of evaluateDeep: how far its links are applied.
    struct Step
    {
        const OxNumericProperty* q;
        quint64 generation;
        double v;
        int stage;
        int next;  // index into q's controllers
    };
    static Step beginStep(const OxNumericProperty* q);
    // The controller of step s to apply next, in stage order; null when all are applied.
    static OxController* pendingController(Step& s);
    // What getValue() would read from an input without evaluating it; nothing when it
    // must be evaluated first.
    static std::optional<double> knownValue(const OxNumericProperty* p);
    static double endStep(const Step& s);
    // evaluate() with an explicit stack in place of the recursion into the inputs, so a
    // chain of any length evaluates: the same steps in the same order, so the same bits.
    static double evaluateDeep(const OxNumericProperty* root);
    // The property's own raw value, ignoring aliases.
    static double ownRaw(const OxNumericProperty* q);

    // Keys and raw values (oxnumericevaluation.cpp).

    // True when that is a change.
    static bool setKey(OxNumericProperty* q, int frame, double value);
    // A linked pair shares its keys: the partner takes this side's, each value held its
    // own way. Keys that differ frame for frame are a pair no scene file can hold.
    static void shareKeys(OxNumericProperty* q);
    // Writes the property's own raw value: the key at the current frame when keyed. The
    // caller holds the value guard.
    static void writeRaw(OxNumericProperty* q, double value);
};

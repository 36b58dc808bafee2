// OxController and OxERCLink: property controllers, and ERC links with their types, keys and evaluation.

#include "oxcontroller.h"

#include "oxproperty.h"
#include "oxundostate_p.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSet>
#include <QVector>

#include <algorithm>
#include <cmath>

// Implements the modifiers that act on a numeric property's value, chiefly links through which one
// property drives another. A link is created only after checks for duplicates and cycles, then
// handed to the driven property, which from then on is its owner. Evaluation enters at apply,
// which reads the input property and passes its value to applyTo, where the link type picks the
// formula and the keyed type goes through interpolate. Setters that alter the result share one
// order: reject bad or unchanged input, touch the undo hooks, open a change guard on the owner,
// write, invalidate values, then emit the signal and notify observers. The undo accessors at the
// end copy a link's state out and put it back.
struct OxController::Private
{
    QPointer<OxNumericProperty> owner;
};

OxController::OxController(QObject* parent)
    : QObject(parent), d(new Private)
{
}

OxController::~OxController()
{
    // The QPointer reads null once the property has been destroyed, so a controller that outlives
    // its owner skips the detach.
    if (d->owner)
        d->owner->takeController(this);
}

OxProperty* OxController::getOwner() const
{
    return d->owner;
}

// Only records the pointer. It is private, with OxNumericProperty as a friend, so that the
// property can keep its controller list and this back pointer in step.
void OxController::setOwner(OxNumericProperty* owner)
{
    d->owner = owner;
}

// =======================================================================================

namespace {

struct Key
{
    double key;
    double value;
    double t;
    double c;
    double b;
};

// Compares a whole key with a bare number, which lets std::lower_bound search the sorted keys
// without building a Key for the searched position.
bool keyLess(const Key& k, double key)
{
    return k.key < key;
}

// Relies on the enum values running from ERCDeltaAdd to ERCKeyed without gaps. A type added
// outside that range would be refused by the constructor, setType and the text lookups.
bool isValidType(int type)
{
    return type >= OxERCLink::ERCDeltaAdd && type <= OxERCLink::ERCKeyed;
}

// Kochanek-Bartels tangents of key i: the outgoing one (towards i + 1) and the incoming
// one (from i - 1), scaled for unevenly spaced keys. End keys use their one neighbour.
void tcbTangents(const QVector<Key>& keys, int i, double& outgoing, double& incoming)
{
    const Key& k = keys.at(i);
    const int n = keys.size();
    // Needs at least two keys; interpolate has returned before this point when there are fewer. An
    // end key has a neighbour on one side only, so just its t counts and c and b are ignored.
    if (i == 0 || i == n - 1) {
        const Key& a = keys.at(i == 0 ? 0 : n - 2);
        const Key& b = keys.at(i == 0 ? 1 : n - 1);
        outgoing = incoming = (1.0 - k.t) * (b.value - a.value);
        return;
    }
    const Key& prev = keys.at(i - 1);
    const Key& next = keys.at(i + 1);
    const double dIn = k.value - prev.value;
    const double dOut = next.value - k.value;
    const double oneT = 1.0 - k.t;
    // With t, c and b all 0 both tangents are the mean of the two value steps. A t of 1 makes them
    // 0, so the curve flattens at the key.
    outgoing = 0.5 * oneT * ((1.0 + k.c) * (1.0 + k.b) * dIn + (1.0 - k.c) * (1.0 - k.b) * dOut);
    incoming = 0.5 * oneT * ((1.0 - k.c) * (1.0 + k.b) * dIn + (1.0 + k.c) * (1.0 - k.b) * dOut);
    const double spanIn = k.key - prev.key;
    const double spanOut = next.key - k.key;
    // Tangents are measured per segment, not per unit of key, so segments of different length need
    // different ones to keep the slope even. Keys 0, 1, 3 with values 0, 2, 4 give a mean of 2 at
    // the middle key; outgoing becomes 2 * 4/3 = 2.67 over a span of 2 and incoming 2 * 2/3 = 1.33
    // over a span of 1, a slope of 1.33 on both sides.
    outgoing *= 2.0 * spanOut / (spanIn + spanOut);
    incoming *= 2.0 * spanIn / (spanIn + spanOut);
}

}  // namespace

struct OxERCLink::Private
{
    // Not owned. It turns null when the input property is destroyed, and apply then passes values
    // through unchanged.
    QPointer<OxNumericProperty> input;
    quint64 undoStamp = 0;
    ERCType type = ERCDeltaAdd;
    double scalar = 1.0;
    KeyInterpolation interpolation = Linear;
    bool saveWithOutput = false;
    // No two entries share a key, since addKeyValue replaces an equal one. The binary searches
    // depend on the order, and the division in interpolate on the keys being distinct.
    QVector<Key> keys;  // sorted by key
    OxChangeObserverList observers;

    // Zeros for an index out of range.
    const Key& keyAt(int i) const
    {
        // Static, so that the returned reference stays valid after the call.
        static const Key none{0.0, 0.0, 0.0, 0.0, 0.0};
        return i >= 0 && i < keys.size() ? keys.at(i) : none;
    }
};

OxERCLink::OxERCLink(OxNumericProperty* input, ERCType type, double scalar, QObject* parent)
    : OxController(parent), d(new Private)
{
    d->input = input;
    // An invalid type or a non-finite scalar is dropped without an error, and the link keeps the
    // defaults, Delta Add and 1.0.
    if (isValidType(type))
        d->type = type;
    if (std::isfinite(scalar))
        d->scalar = scalar;
}

OxERCLink::~OxERCLink()
{
    // Detached while still a link, so the input loses it from its slave list.
    if (auto* owner = qobject_cast<OxNumericProperty*>(getOwner()))
        owner->takeController(this);
}

namespace {

// Indexed directly by ERCType, so the order must follow the enum values. The macro only marks the
// strings for translation and leaves the source text in the table, which is why one table can
// serve both text getters.
const char* const ercTexts[] = {
    QT_TRANSLATE_NOOP("OxERCLink", "Delta Add"), QT_TRANSLATE_NOOP("OxERCLink", "Divide Into"),
    QT_TRANSLATE_NOOP("OxERCLink", "Divide By"),  QT_TRANSLATE_NOOP("OxERCLink", "Multiply"),
    QT_TRANSLATE_NOOP("OxERCLink", "Subtract"),   QT_TRANSLATE_NOOP("OxERCLink", "Add"),
    QT_TRANSLATE_NOOP("OxERCLink", "Keyed")};

}  // namespace

QString OxERCLink::getERCText(ERCType type)
{
    // Translated at each call, so the text follows the translator installed at that moment.
    return isValidType(type) ? QCoreApplication::translate("OxERCLink", ercTexts[type]) : QString();
}

QString OxERCLink::getERCSourceText(ERCType type)
{
    return isValidType(type) ? QString::fromLatin1(ercTexts[type]) : QString();
}

int OxERCLink::stageForType(ERCType type)
{
    // Sums belong to stage 0 and products to stage 1, so a base of 2 with an Add of 3 and a
    // Multiply by 4 gives (2 + 3) * 4 = 20.
    switch (type) {
    case ERCDeltaAdd:
    case ERCSubtract:
    case ERCAdd:
    case ERCKeyed:
        return 0;
    case ERCDivideInto:
    case ERCDivideBy:
    case ERCMultiply:
        return 1;
    }
    return -1;
}

namespace {

// A property with its aliases: the faces through which links reach it.
QList<const OxNumericProperty*> facesOf(const OxNumericProperty* prop)
{
    // The property itself comes first; aliases that are not numeric are left out.
    QList<const OxNumericProperty*> faces{prop};
    for (int i = 0; i < prop->getNumAliases(); ++i)
        if (auto* alias = qobject_cast<const OxNumericProperty*>(prop->getAlias(i)))
            faces.append(alias);
    return faces;
}

// One side of a search along links: downstream (what a property drives) or upstream (what
// drives it), aliases counted as their targets.
class LinkWalk
{
public:
    LinkWalk(const OxNumericProperty* start, bool downstream)
        : m_downstream(downstream), m_seen{start}, m_pending{start}
    {
    }

    bool done() const { return m_pending.isEmpty(); }
    bool reached(const OxNumericProperty* prop) const { return m_seen.contains(prop); }

    // Takes one property off the pending list; true when a neighbour of it was reached
    // by the other walk.
    bool step(const LinkWalk& other)
    {
        // Taking from the back makes the walk depth first. The order affects only how soon the
        // walks meet, not the answer.
        const OxNumericProperty* prop = m_pending.takeLast();
        for (const OxNumericProperty* face : facesOf(prop)) {
            const int n = m_downstream ? face->getNumSlaveControllers() : face->getNumControllers();
            for (int i = 0; i < n; ++i)
                if (visit(neighbour(face, i)) && other.reached(neighbour(face, i)))
                    return true;
        }
        return false;
    }

private:
    const OxNumericProperty* neighbour(const OxNumericProperty* face, int i) const
    {
        // A slave controller's owner is the property it drives, so this follows the link forwards.
        if (m_downstream)
            return oxAliasSource(qobject_cast<const OxNumericProperty*>(face->getSlaveController(i)->getOwner()));
        // Only ERC links have an input to follow. Any other controller yields null, which visit
        // ignores.
        const auto* link = qobject_cast<const OxERCLink*>(face->getController(i));
        return link ? oxAliasSource(static_cast<const OxNumericProperty*>(link->getProperty())) : nullptr;
    }

    // True only the first time a property is seen. Each one therefore enters the pending list at
    // most once, which bounds the walk even if the links formed a loop.
    bool visit(const OxNumericProperty* prop)
    {
        if (!prop || m_seen.contains(prop))
            return false;
        m_seen.insert(prop);
        m_pending.append(prop);
        return true;
    }

    bool m_downstream;
    QSet<const OxNumericProperty*> m_seen;
    QList<const OxNumericProperty*> m_pending;
};

}  // namespace

bool OxERCLink::testCircularLink(const OxNumericProperty* controller,
                                 const OxNumericProperty* controlled)
{
    const OxNumericProperty* from = oxAliasSource(controlled);
    const OxNumericProperty* goal = oxAliasSource(controller);
    if (!from || !goal)
        return false;
    // Driving itself, directly or through an alias, is already a cycle. The walks would miss this
    // case, because they only test newly visited properties.
    if (from == goal)
        return true;
    // Does controlled already drive controller? Downstream from controlled and upstream
    // from controller in turn, until they meet or one side runs out: a chain built in any
    // order then costs what its shorter side does, not the whole chain for every link.
    LinkWalk down(from, true);
    LinkWalk up(goal, false);
    // If either side runs out without meeting the other, no path exists, as each walk's seen set
    // holds its own start. With A driving B and B driving C, a link from C to A is tested by
    // walking down from A to B, then up from C to B, which the first walk has already reached.
    while (!down.done() && !up.done())
        if (down.step(up) || up.step(down))
            return true;
    return false;
}

namespace {

// Whether source, or an alias of it, drives controlled: looked up from the shorter side, so
// that neither many links on one property nor many from one is quadratic to build.
bool drivesAlready(const OxNumericProperty* source, const OxNumericProperty* controlled)
{
    // Expects source to be resolved to its alias target already, as createErcLinkOfType does; the
    // comparison in the second loop relies on it.
    const QList<const OxNumericProperty*> faces = facesOf(source);
    int slaves = 0;
    for (const OxNumericProperty* face : faces)
        slaves += face->getNumSlaveControllers();
    // Both branches answer the same question: one looks among the properties that source drives,
    // the other among the inputs that drive controlled.
    if (slaves < controlled->getNumControllers()) {
        for (const OxNumericProperty* face : qAsConst(faces))
            for (int i = 0; i < face->getNumSlaveControllers(); ++i)
                if (face->getSlaveController(i)->getOwner() == controlled)
                    return true;
        return false;
    }
    for (int i = 0; i < controlled->getNumControllers(); ++i) {
        auto* link = qobject_cast<OxERCLink*>(controlled->getController(i));
        if (link && oxAliasSource(link->getProperty()) == source)
            return true;
    }
    return false;
}

}  // namespace

OxERCLink* OxERCLink::createErcLinkOfType(OxNumericProperty* controller,
                                          OxNumericProperty* controlled, ERCType type,
                                          int position)
{
    // An alias may drive (it has its target's value) but not be driven: it would go on
    // showing its target's value whatever its links said.
    if (!controller || !controlled || controlled->isAlias() || !isValidType(type))
        return nullptr;
    // Refuses a second link between the same pair even if it would have another type, or would go
    // through another alias of the controller.
    if (drivesAlready(oxAliasSource(controller), controlled))
        return nullptr;
    // insertController refuses a link that would close a cycle.
    auto* link = new OxERCLink(controller, type);
    // The link is made without a parent, so nothing else would free it after a refusal.
    if (!controlled->insertController(link, position)) {
        delete link;
        return nullptr;
    }
    return link;
}

int OxERCLink::getStage() const
{
    return stageForType(d->type);
}

OxNumericProperty* OxERCLink::getProperty() const
{
    return d->input;
}

OxERCLink::ERCType OxERCLink::getType() const
{
    return d->type;
}

// Null while the link is not attached, so the setters pass a null owner to the change guard in
// that case.
OxNumericProperty* OxERCLink::ownerProperty() const
{
    return qobject_cast<OxNumericProperty*>(getOwner());
}

void OxERCLink::setType(ERCType type)
{
    if (!isValidType(type) || type == d->type)
        return;
    // Comes after the early return, so a call that changes nothing leaves the undo hooks alone,
    // and before the write, while the link still holds its old state.
    OxUndoHooks::touch(this);
    // Lives to the end of the function, so it spans the write as well as the signals and observer
    // calls below.
    OxValueChangeGuard guard(ownerProperty());
    // Must be read before the type is overwritten, as the stage is derived from it. Going from Add
    // to Subtract keeps stage 0 and reports only the type; going from Add to Multiply reports both
    // changes.
    const int oldStage = getStage();
    d->type = type;
    OxNumericProperty::invalidateValues();
    emit typeChanged();
    notifyChangeObservers(OxChangeObserver::TypeChanged);
    if (getStage() != oldStage) {
        emit stageChanged();
        notifyChangeObservers(OxChangeObserver::StageChanged);
    }
}

double OxERCLink::getScalar() const
{
    return d->scalar;
}

void OxERCLink::setScalar(double scalar)
{
    // Refusing NaN and infinity here keeps them out of every Delta Add result that uses the
    // scalar. The value is stored for the other types too, though only Delta Add reads it.
    if (!std::isfinite(scalar) || scalar == d->scalar)
        return;
    OxUndoHooks::touch(this);
    OxValueChangeGuard guard(ownerProperty());
    d->scalar = scalar;
    OxNumericProperty::invalidateValues();
    emit scalarChanged();
    notifyChangeObservers(OxChangeObserver::ScalarChanged);
}

OxERCLink::KeyInterpolation OxERCLink::getKeyInterpolation() const
{
    return d->interpolation;
}

void OxERCLink::setKeyInterpolation(KeyInterpolation interpolation)
{
    // The range check relies on Linear and TCB being the first and last enum values.
    if (interpolation < Linear || interpolation > TCB || interpolation == d->interpolation)
        return;
    OxUndoHooks::touch(this);
    OxValueChangeGuard guard(ownerProperty());
    d->interpolation = interpolation;
    OxNumericProperty::invalidateValues();
    emit keyInterpolationChanged();
    notifyChangeObservers(OxChangeObserver::KeyInterpolationChanged);
}

bool OxERCLink::getSaveWithOutput() const
{
    return d->saveWithOutput;
}

void OxERCLink::setSaveWithOutput(bool saveWithOutput)
{
    if (saveWithOutput == d->saveWithOutput)
        return;
    // No change guard and no invalidation here, because applyTo does not read this flag and no
    // value can change.
    OxUndoHooks::touch(this);
    d->saveWithOutput = saveWithOutput;
    emit saveWithOutputChanged();
    notifyChangeObservers(OxChangeObserver::SaveWithOutputChanged);
}

int OxERCLink::getNumKeyValues() const
{
    return d->keys.size();
}

double OxERCLink::getKey(int i) const
{
    // An index out of range gives 0, which looks the same as a real key at 0, so callers should
    // check against getNumKeyValues. The four getters below behave alike.
    return d->keyAt(i).key;
}

double OxERCLink::getKeyValue(int i) const
{
    return d->keyAt(i).value;
}

double OxERCLink::getKeyParamT(int i) const
{
    return d->keyAt(i).t;
}

double OxERCLink::getKeyParamC(int i) const
{
    return d->keyAt(i).c;
}

double OxERCLink::getKeyParamB(int i) const
{
    return d->keyAt(i).b;
}

int OxERCLink::addKeyValue(double key, double value, double t, double c, double b)
{
    // A NaN key would compare false with everything and break the sorted order that the searches
    // need.
    if (!std::isfinite(key) || !std::isfinite(value) || !std::isfinite(t) || !std::isfinite(c)
        || !std::isfinite(b))
        return -1;
    auto it = std::lower_bound(d->keys.begin(), d->keys.end(), key, keyLess);
    // Taken before the insertion, which invalidates the iterator. The index stays right either
    // way: with keys at 0 and 10, adding 5 gives index 1 and moves 10 to index 2, while adding 10
    // replaces the entry at index 1.
    const int i = int(it - d->keys.begin());
    if (it != d->keys.end() && it->key == key && it->value == value && it->t == t && it->c == c
        && it->b == b)
        return i;
    OxUndoHooks::touch(this);
    OxValueChangeGuard guard(ownerProperty());
    if (it != d->keys.end() && it->key == key) {
        *it = Key{key, value, t, c, b};
        OxNumericProperty::invalidateValues();
        emit keyChanged(i);
        notifyChangeObservers(OxChangeObserver::KeyChanged);
    } else {
        d->keys.insert(it, Key{key, value, t, c, b});
        OxNumericProperty::invalidateValues();
        emit keysListChanged();
        notifyChangeObservers(OxChangeObserver::KeysListChanged);
    }
    return i;
}

void OxERCLink::setKeyValue(int i, double value)
{
    // Changes the value alone, so the order of the keys cannot be upset; t, c and b stay as they
    // were.
    if (i < 0 || i >= d->keys.size() || !std::isfinite(value) || d->keys.at(i).value == value)
        return;
    OxUndoHooks::touch(this);
    OxValueChangeGuard guard(ownerProperty());
    d->keys[i].value = value;
    OxNumericProperty::invalidateValues();
    emit keyChanged(i);
    notifyChangeObservers(OxChangeObserver::KeyChanged);
}

int OxERCLink::findKeyIndex(double key) const
{
    auto it = std::lower_bound(d->keys.cbegin(), d->keys.cend(), key, keyLess);
    // The match is exact, with no tolerance: a key stored as 0.3 is not found by 0.1 + 0.2. A NaN
    // finds nothing and gives -1.
    if (it != d->keys.cend() && it->key == key)
        return int(it - d->keys.cbegin());
    return -1;
}

void OxERCLink::removeKeyValue(int i)
{
    if (i < 0 || i >= d->keys.size())
        return;
    OxUndoHooks::touch(this);
    OxValueChangeGuard guard(ownerProperty());
    // Later keys move down by one, so indices held by callers go stale. That is why the whole list
    // is reported as changed, not a single key.
    d->keys.remove(i);
    OxNumericProperty::invalidateValues();
    emit keysListChanged();
    notifyChangeObservers(OxChangeObserver::KeysListChanged);
}

void OxERCLink::clearKeys()
{
    if (d->keys.isEmpty())
        return;
    OxUndoHooks::touch(this);
    OxValueChangeGuard guard(ownerProperty());
    d->keys.clear();
    OxNumericProperty::invalidateValues();
    emit keysListChanged();
    notifyChangeObservers(OxChangeObserver::KeysListChanged);
}

double OxERCLink::interpolate(double x) const
{
    const QVector<Key>& keys = d->keys;
    // NaN has to be caught here: it would fail both range tests below, and the search would then
    // end past the last key.
    if (keys.isEmpty() || std::isnan(x))
        return 0.0;
    // These two tests also cover a single key, since any x is either at or below it or at or above
    // it. Past them there are at least two keys and x lies strictly between the first and the
    // last.
    if (x <= keys.first().key)
        return keys.first().value;
    if (x >= keys.last().key)
        return keys.last().value;
    // keys[i].key <= x < keys[i + 1].key
    auto it = std::upper_bound(keys.begin(), keys.end(), x,
                               [](double v, const Key& k) { return v < k.key; });
    const int i = int(it - keys.begin()) - 1;
    const Key& a = keys.at(i);
    const Key& b = keys.at(i + 1);
    // Runs from 0 at a to just under 1 at b. With keys 0 and 10 holding 0 and 5, x = 4 gives s =
    // 0.4 and a linear result of 2; Constant would hold 0 until x reaches 10.
    const double s = (x - a.key) / (b.key - a.key);
    switch (d->interpolation) {
    case Constant:
        return a.value;
    case TCB: {
        double outA, inA, outB, inB;
        // The segment leaves a along its outgoing tangent and arrives at b along its incoming one,
        // so inA and outB are computed but not needed.
        tcbTangents(keys, i, outA, inA);
        tcbTangents(keys, i + 1, outB, inB);
        const double s2 = s * s;
        const double s3 = s2 * s;
        // Cubic Hermite weights. At s = 0.5 they are 0.5, 0.125, 0.5 and -0.125, so the result is
        // the midpoint of the values plus an eighth of outA - inB.
        const double h00 = 2.0 * s3 - 3.0 * s2 + 1.0;
        const double h10 = s3 - 2.0 * s2 + s;
        const double h01 = -2.0 * s3 + 3.0 * s2;
        const double h11 = s3 - s2;
        return h00 * a.value + h10 * outA + h01 * b.value + h11 * inB;
    }
    case Linear:
        break;
    }
    return a.value + (b.value - a.value) * s;
}

namespace {

quint64 s_evaluations = 0;

}  // namespace

quint64 OxERCLink::evaluationCount()
{
    return s_evaluations;
}

double OxERCLink::apply(double value) const
{
    OxNumericProperty* input = d->input;
    // A link whose input is gone has no effect, and it does not add to the evaluation count, which
    // is raised in applyTo.
    return input ? applyTo(value, input->getValue()) : value;
}

double OxERCLink::applyTo(double value, double c) const
{
    ++s_evaluations;
    switch (d->type) {
    case ERCDeltaAdd:
        return value + d->scalar * c;
    case ERCSubtract:
        return value - c;
    case ERCAdd:
        return value + c;
    case ERCKeyed:
        return value + interpolate(c);
    case ERCMultiply:
        return value * c;
    case ERCDivideBy:
        // The test is on the divisor, which differs between the two divisions: here the input,
        // below the running value. With value 10 and input 4 this gives 2.5, while Divide Into
        // gives 0.4.
        return c == 0.0 ? value : value / c;
    case ERCDivideInto:
        return value == 0.0 ? value : c / value;
    }
    return value;
}

void OxERCLink::addChangeObserver(OxChangeObserver* observer)
{
    d->observers.add(observer);
}

void OxERCLink::removeChangeObserver(OxChangeObserver* observer)
{
    d->observers.remove(observer);
}

void OxERCLink::notifyChangeObservers(OxChangeObserver::Change change)
{
    d->observers.notify(this, change);
}

// =======================================================================================

quint64& OxUndoAccess::stamp(OxERCLink* link)
{
    // Returned by reference, so the undo code can write the stamp as well as read it.
    return link->d->undoStamp;
}

void OxUndoAccess::save(const OxERCLink* link, OxLinkState& state)
{
    state.type = link->d->type;
    state.scalar = link->d->scalar;
    state.interpolation = link->d->interpolation;
    state.saveWithOutput = link->d->saveWithOutput;
    // Cleared first, so that a state already holding keys is overwritten, not added to.
    state.keys.clear();
    for (const Key& k : qAsConst(link->d->keys))
        state.keys.append(OxLinkKeyState{k.key, k.value, k.t, k.c, k.b});
}

void OxUndoAccess::restore(OxERCLink* link, const OxLinkState& state)
{
    // The setters skip fields that already match, so only real differences are signalled.
    link->setType(OxERCLink::ERCType(state.type));
    link->setScalar(state.scalar);
    link->setKeyInterpolation(OxERCLink::KeyInterpolation(state.interpolation));
    link->setSaveWithOutput(state.saveWithOutput);
    QVector<Key> keys;
    for (const OxLinkKeyState& k : state.keys)
        keys.append(Key{k.key, k.value, k.t, k.c, k.b});
    // Compared field by field, so that a restore that leaves the keys as they are emits nothing
    // for them.
    const bool same = keys.size() == link->d->keys.size()
                      && std::equal(keys.begin(), keys.end(), link->d->keys.begin(),
                                    [](const Key& a, const Key& b) {
                                        return a.key == b.key && a.value == b.value && a.t == b.t
                                               && a.c == b.c && a.b == b.b;
                                    });
    if (same)
        return;
    OxValueChangeGuard guard(link->ownerProperty());
    // Replaced in one go, with one list signal instead of one for each key. The saved order is
    // taken as it stands and is not sorted again, so the state must hold its keys in ascending
    // order, as save writes them.
    link->d->keys = keys;
    OxNumericProperty::invalidateValues();
    emit link->keysListChanged();
    link->notifyChangeObservers(OxChangeObserver::KeysListChanged);
}

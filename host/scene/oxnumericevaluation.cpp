// Numeric values as they read: evaluation through the links with its cache, traces, animation keys, and the value guard.

#include "oxproperty_p.h"

#include "oxcontroller.h"
#include "oxnode.h"
#include "oxpropertyhelper.h"
#include "oxscene.h"
#include "oxundostate_p.h"
#include "oxvaluetrace.h"

#include <QMetaMethod>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Moves on with every change that may move a value; a cached value of an older generation
// is stale. Everything runs on the user-interface thread.
quint64 s_valueGeneration = 1;

// Set while a trace evaluates at a frame of its own choosing.
std::optional<int> s_frameOverride;

// Evaluation at another frame: values cached before it, and those it caches, belong to
// different frames, so the generation moves on at both ends.
class FrameOverride
{
public:
    explicit FrameOverride(std::optional<int> frame) : m_active(frame.has_value())
    {
        if (!m_active)
            return;
        m_previous = s_frameOverride;
        s_frameOverride = frame;
        OxNumericProperty::invalidateValues();
    }
    ~FrameOverride()
    {
        if (!m_active)
            return;
        s_frameOverride = m_previous;
        OxNumericProperty::invalidateValues();
    }

private:
    Q_DISABLE_COPY(FrameOverride)
    bool m_active;
    std::optional<int> m_previous;
};

bool inScene(const OxNumericProperty* prop)
{
    OxNode* node = OxPropertyHelper::getNode(prop);
    return node && node->getScene();
}

}  // namespace

void OxNumericProperty::invalidateValues()
{
    ++s_valueGeneration;
}

// Outside any scene (a scene being loaded, a property not yet added) the frame is 0: what
// such a property evaluates to must not depend on whichever scene happens to be open.
int OxNumericProperty::Private::currentFrame(const OxNumericProperty* prop)
{
    OxNode* node = OxPropertyHelper::getNode(prop);
    OxScene* scene = node ? node->getScene() : nullptr;
    if (!scene)
        return 0;
    return s_frameOverride ? *s_frameOverride : scene->getFrame();
}

double OxNumericProperty::Private::applyController(OxController* c, double v, OxValueTrace* trace)
{
    if (!trace)
        return c->apply(v);
    OxValueTraceTerm term;
    term.controller = c;
    term.before = v;
    const auto* link = qobject_cast<const OxERCLink*>(c);
    OxNumericProperty* input = link ? link->getProperty() : nullptr;
    if (link && c == trace->heldLink) {
        term.input = trace->heldInput;
        term.after = link->applyTo(v, term.input);
    } else if (input) {
        term.input = input->getValue();
        term.after = link->applyTo(v, term.input);
    } else {
        term.after = c->apply(v);
    }
    trace->terms.append(term);
    return term.after;
}

double OxNumericProperty::Private::evaluate(const OxNumericProperty* q, OxValueTrace* trace)
{
    double v = ownRaw(q);
    if (trace)
        trace->raw = v;
    for (int stage = 0; stage < 2; ++stage)
        for (OxController* c : qAsConst(q->d->controllers))
            if (c->getStage() == stage)
                v = applyController(c, v, trace);
    if (trace)
        trace->unbounded = v;
    return q->normalize(q->d->bound(v));
}

OxNumericProperty::Private::Step OxNumericProperty::Private::beginStep(const OxNumericProperty* q)
{
    q->d->evaluating = true;
    return Step{q, s_valueGeneration, ownRaw(q), 0, 0};
}

OxController* OxNumericProperty::Private::pendingController(Step& s)
{
    const QList<OxController*>& controllers = s.q->d->controllers;
    for (; s.stage < 2; ++s.stage, s.next = 0)
        for (; s.next < controllers.size(); ++s.next)
            if (controllers.at(s.next)->getStage() == s.stage)
                return controllers.at(s.next);
    return nullptr;
}

std::optional<double> OxNumericProperty::Private::knownValue(const OxNumericProperty* p)
{
    if (p->d->evaluating)
        return ownRaw(p);
    if (p->d->cachedGeneration == s_valueGeneration)
        return p->d->cachedValue;
    return std::nullopt;
}

double OxNumericProperty::Private::endStep(const Step& s)
{
    const double v = s.q->normalize(s.q->d->bound(s.v));
    s.q->d->evaluating = false;
    // A change made by whoever evaluation called (none should) leaves nothing stale behind.
    if (s.generation == s_valueGeneration) {
        s.q->d->cachedValue = v;
        s.q->d->cachedGeneration = s.generation;
    }
    return v;
}

double OxNumericProperty::Private::evaluateDeep(const OxNumericProperty* root)
{
    QVector<Step> stack{beginStep(root)};
    // The value of the input the top step waits for, once it is known.
    double input = 0.0;
    bool hasInput = false;
    for (;;) {
        Step& s = stack.last();
        OxController* c = pendingController(s);
        if (!c) {
            input = endStep(s);
            hasInput = true;
            stack.removeLast();
            if (stack.isEmpty())
                return input;
            continue;
        }
        const auto* link = qobject_cast<const OxERCLink*>(c);
        const OxNumericProperty* from = link ? oxAliasSource(link->getProperty()) : nullptr;
        if (from && !hasInput) {
            const std::optional<double> known =
                oxAliasSource(from) != from ? from->getValue() : knownValue(from);
            if (!known) {
                stack.append(beginStep(from));
                continue;
            }
            input = *known;
        }
        s.v = from ? link->applyTo(s.v, input) : c->apply(s.v);
        hasInput = false;
        ++s.next;
    }
}

double OxNumericProperty::Private::ownRaw(const OxNumericProperty* q)
{
    if (q->d->storageGone)
        return 0.0;
    const double v = q->d->keys.isEmpty() ? q->rawStorage() : q->d->keysAt(currentFrame(q));
    return q->normalize(q->d->bound(v));
}

bool OxNumericProperty::Private::setKey(OxNumericProperty* q, int frame, double value)
{
    QVector<OxAnimKey>& keys = q->d->keys;
    auto it = std::lower_bound(keys.begin(), keys.end(), frame, oxFrameLess);
    if (it != keys.end() && it->frame == frame) {
        if (it->value == value)
            return false;
        it->value = value;
    } else {
        keys.insert(it, OxAnimKey{frame, value});
    }
    invalidateValues();
    return true;
}

void OxNumericProperty::Private::shareKeys(OxNumericProperty* q)
{
    OxNumericProperty* partner = q->d->linked;
    if (!partner)
        return;
    QVector<OxAnimKey> shared = q->d->keys;
    for (OxAnimKey& key : shared)
        key.value = partner->normalize(key.value);
    const QVector<OxAnimKey>& theirs = partner->d->keys;
    if (std::equal(shared.begin(), shared.end(), theirs.begin(), theirs.end(),
                   oxSameKey))
        return;
    OxUndoHooks::touch(partner);
    OxValueChangeGuard guard(partner);
    partner->d->keys = shared;
    invalidateValues();
    emit partner->animKeysChanged();
}

void OxNumericProperty::Private::writeRaw(OxNumericProperty* q, double value)
{
    value = q->normalize(q->d->bound(value));
    if (q->d->keys.isEmpty()) {
        q->setRawStorage(value);
        invalidateValues();
    } else if (setKey(q, currentFrame(q), value))
        emit q->animKeysChanged();
}

double OxNumericProperty::getValue() const
{
    const OxNumericProperty* s = oxAliasSource(this);
    if (s != this)
        return s->getValue();
    // A cycle never gets created through the API, but evaluation must end even if one
    // exists: a property met again on its own evaluation path counts as its raw value.
    if (d->evaluating)
        return Private::ownRaw(this);
    // Once per generation: a property reached through many paths of the link graph is
    // evaluated once, not once per path.
    if (d->cachedGeneration == s_valueGeneration)
        return d->cachedValue;
    return Private::evaluateDeep(this);
}

double OxNumericProperty::traceValue(OxValueTrace& trace) const
{
    const OxNumericProperty* s = oxAliasSource(this);
    if (s != this)
        return s->traceValue(trace);
    trace.terms.clear();
    FrameOverride frame(trace.frame);
    // Never cached: a held input gives a value the scene does not have.
    // Met again on its own evaluation path, as getValue() counts it: its raw value.
    if (d->evaluating) {
        trace.raw = trace.unbounded = trace.value = Private::ownRaw(this);
        return trace.value;
    }
    d->evaluating = true;
    trace.value = Private::evaluate(this, &trace);
    d->evaluating = false;
    return trace.value;
}

void OxNumericProperty::setValue(double value)
{
    if (!std::isfinite(value))
        return;
    OxNumericProperty* s = oxAliasSource(this);
    if (s != this) {
        s->setValue(value);
        return;
    }
    // Works the links backwards to the raw value that evaluates to the value asked for;
    // a link that maps every raw value to the same result leaves the value as it is.
    double y = d->bound(value);
    for (int i = d->controllers.size() - 1; i >= 0; --i) {
        OxController* c = d->controllers.at(i);
        if (c->getStage() != 1)
            continue;
        auto* link = qobject_cast<OxERCLink*>(c);
        if (!link)
            return;
        OxNumericProperty* input = link->getProperty();
        if (!input)
            continue;
        const double k = input->getValue();
        switch (link->getType()) {
        case OxERCLink::ERCMultiply:
            if (k == 0.0)
                return;
            y /= k;
            break;
        case OxERCLink::ERCDivideBy:
            if (k != 0.0)
                y *= k;
            break;
        case OxERCLink::ERCDivideInto:
            if (y != 0.0) {
                if (k == 0.0)
                    return;
                y = k / y;
            }
            break;
        default:
            break;
        }
    }
    double offset = 0.0;
    for (OxController* c : qAsConst(d->controllers))
        if (c->getStage() == 0)
            offset = c->apply(offset);
    setDoubleRawValue(y - offset);
}

bool OxNumericProperty::hasValueListeners() const
{
    static const QMetaMethod signal = QMetaMethod::fromSignal(&OxNumericProperty::valueChanged);
    return isSignalConnected(signal);
}

int OxNumericProperty::getNumAnimKeys() const
{
    return oxAliasSource(this)->d->keys.size();
}

int OxNumericProperty::getAnimKeyFrame(int i) const
{
    const QVector<OxAnimKey>& keys = oxAliasSource(this)->d->keys;
    return i >= 0 && i < keys.size() ? keys.at(i).frame : 0;
}

double OxNumericProperty::getAnimKeyValue(int i) const
{
    const QVector<OxAnimKey>& keys = oxAliasSource(this)->d->keys;
    return i >= 0 && i < keys.size() ? keys.at(i).value : 0.0;
}

double OxNumericProperty::getAnimValueAt(int frame) const
{
    return oxAliasSource(this)->d->keysAt(frame);
}

void OxNumericProperty::setAnimKey(int frame, double value)
{
    if (!std::isfinite(value))
        return;
    OxNumericProperty* s = oxAliasSource(this);
    const QVector<OxAnimKey>& keys = s->d->keys;
    const auto at = std::lower_bound(keys.begin(), keys.end(), frame, oxFrameLess);
    if (at != keys.end() && at->frame == frame && at->value == s->normalize(value))
        return;
    OxUndoHooks::touch(s);
    OxValueChangeGuard guard(s);
    if (Private::setKey(s, frame, s->normalize(value)))
        emit s->animKeysChanged();
    Private::shareKeys(s);
}

void OxNumericProperty::removeAnimKey(int i)
{
    OxNumericProperty* s = oxAliasSource(this);
    if (i < 0 || i >= s->d->keys.size())
        return;
    OxUndoHooks::touch(s);
    OxValueChangeGuard guard(s);
    s->d->keys.remove(i);
    invalidateValues();
    emit s->animKeysChanged();
    Private::shareKeys(s);
}

void OxNumericProperty::clearAnimKeys()
{
    OxNumericProperty* s = oxAliasSource(this);
    if (s->d->keys.isEmpty())
        return;
    OxUndoHooks::touch(s);
    OxValueChangeGuard guard(s);
    s->d->keys.clear();
    invalidateValues();
    emit s->animKeysChanged();
    Private::shareKeys(s);
}

bool OxNumericProperty::hasAnimKeysInRange(int start, int end) const
{
    if (start > end)
        std::swap(start, end);
    for (const OxAnimKey& key : oxAliasSource(this)->d->keys)
        if (key.frame >= start && key.frame <= end)
            return true;
    return false;
}

void OxNumericProperty::emitOwnValueChanged()
{
    for (const QPointer<OxProperty>& face : oxAliasSource(this)->selfAndAliases())
        if (auto* numeric = qobject_cast<OxNumericProperty*>(face.data()))
            emit numeric->valueChanged();
}

// ---------------------------------------------------------------------------------------

namespace {

bool sameValue(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

}  // namespace

OxValueChangeGuard::OxValueChangeGuard(OxNumericProperty* root)
{
    record(QList<OxNumericProperty*>{root});
}

OxValueChangeGuard::OxValueChangeGuard(const QList<OxNumericProperty*>& roots)
{
    record(roots);
}

void OxValueChangeGuard::record(const QList<OxNumericProperty*>& roots)
{
    // Breadth first, each property once: cycles (which the link API refuses anyway) end.
    QSet<const OxNumericProperty*> seen;
    QList<OxNumericProperty*> pending;
    for (OxNumericProperty* root : roots)
        if (root && !seen.contains(root)) {
            seen.insert(root);
            pending.append(root);
        }
    auto visit = [&seen, &pending](OxNumericProperty* prop) {
        if (prop && !seen.contains(prop)) {
            seen.insert(prop);
            pending.append(prop);
        }
    };
    for (int next = 0; next < pending.size(); ++next) {
        OxNumericProperty* prop = pending.at(next);
        // Outside a scene (loading, teardown) nobody is shown a value: nothing to record.
        if (!inScene(prop))
            continue;
        // Lazily: a value nobody listens to is never evaluated.
        if (prop->hasValueListeners()) {
            m_props.append(prop);
            m_before.append(prop->getValue());
        }
        OxNumericProperty* source = oxAliasSource(prop);
        visit(source);
        for (int i = 0; i < source->getNumAliases(); ++i)
            visit(qobject_cast<OxNumericProperty*>(source->getAlias(i)));
        for (int i = 0; i < prop->getNumSlaveControllers(); ++i)
            visit(qobject_cast<OxNumericProperty*>(prop->getSlaveController(i)->getOwner()));
    }
}

OxValueChangeGuard::~OxValueChangeGuard()
{
    // Values first, signals after: a slot that reads another property sees it settled.
    OxNumericProperty::invalidateValues();
    QList<QPointer<OxNumericProperty>> changed;
    for (int i = 0; i < m_props.size(); ++i) {
        OxNumericProperty* prop = m_props.at(i);
        if (prop && !sameValue(prop->getValue(), m_before.at(i)))
            changed.append(prop);
    }
    for (const QPointer<OxNumericProperty>& prop : qAsConst(changed))
        if (prop)
            emit prop->valueChanged();
}

// OxProperty and its kinds: values, limits, animation keys, property links and aliases.

#include "oxproperty.h"

#include "oxcontroller.h"
#include "oxelement.h"
#include "oxnode.h"
#include "oxpropertyhelper.h"
#include "oxscene.h"
#include "oxundostate_p.h"
#include "oxvaluetrace.h"

#include <QMetaMethod>
#include <QSet>
#include <QVector>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>

namespace {

std::atomic<quint64> s_nextUniqueId{1};

// Moves on with every change that may move a value; a cached value of an older generation
// is stale. Everything runs on the user-interface thread.
quint64 s_valueGeneration = 1;

}  // namespace

void OxNumericProperty::invalidateValues()
{
    ++s_valueGeneration;
}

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

    // Stores value in field; true when that is a change.
    template <typename T>
    static bool assign(T& field, const T& value)
    {
        if (field == value)
            return false;
        field = value;
        return true;
    }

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

OxProperty::OxProperty(const QString& name, QObject* parent)
    : QObject(parent), d(new Private)
{
    d->name = name;
    d->label = name;
    d->uniqueId = s_nextUniqueId++;
}

OxProperty::~OxProperty()
{
    prepareDestruction();
}

void OxProperty::prepareDestruction()
{
    if (d->prepared)
        return;
    d->prepared = true;
    blockSignals(true);
    OxNumericProperty::invalidateValues();
    // The aliases stay aliases, of nothing; rows that show whom they stand for read again.
    QList<QPointer<OxProperty>> orphans;
    for (const QPointer<OxProperty>& alias : qAsConst(d->createdAliases))
        if (alias && alias->d->aliasTarget == this) {
            alias->d->aliasTarget = nullptr;
            orphans.append(alias);
        }
    for (const QPointer<OxProperty>& alias : qAsConst(orphans)) {
        if (!alias)
            continue;
        emit alias->aliasListChanged();
        alias->notifyChangeObservers(OxChangeObserver::AliasListChanged);
    }
    d->aliases.clear();
    d->createdAliases.clear();
    if (d->owner)
        d->owner->removeProperty(this);
}

QString OxProperty::getName() const
{
    return d->name;
}

void OxProperty::setName(const QString& name)
{
    if (name == d->name)
        return;
    // Names stay unique on an element, and not empty: drags and scene files find
    // properties by name.
    if (d->owner) {
        OxProperty* other = d->owner->findProperty(name);
        if ((other && other != this) || name.isEmpty())
            return;
    }
    OxUndoHooks::touch(this);
    const QString oldName = d->name;
    d->name = name;
    if (d->owner)
        d->owner->propertyRenamed(this, oldName);
    emit nameChanged(name);
    notifyChangeObservers(OxChangeObserver::NameChanged);
}

QString OxProperty::getLabel() const
{
    return d->label;
}

void OxProperty::setLabel(const QString& label)
{
    if (label == d->label)
        return;
    OxUndoHooks::touch(this);
    d->label = label;
    emit labelChanged(label);
    notifyChangeObservers(OxChangeObserver::LabelChanged);
}

OxElement* OxProperty::getOwner() const
{
    return d->owner;
}

bool OxProperty::isPrivateProperty() const
{
    return d->isPrivate;
}

QString OxProperty::getPath() const
{
    return d->path;
}

void OxProperty::setPath(const QString& path)
{
    if (path == d->path)
        return;
    OxUndoHooks::touch(this);
    d->path = path;
    emit attributesChanged();
    d->notifyOwnerTree();
}

QString OxProperty::getGroup() const
{
    // The owner's address keeps two elements of the same name apart.
    if (!d->owner)
        return QLatin1Char(':') + d->path;
    return d->owner->getName() + QLatin1Char('@')
           + QString::number(quintptr(d->owner.data()), 16) + QLatin1Char(':') + d->path;
}

bool OxProperty::isRigProperty() const
{
    return d->rig;
}

void OxProperty::setRigProperty(bool rig)
{
    if (d->rig == rig)
        return;
    OxUndoHooks::touch(this);
    d->rig = rig;
    emit attributesChanged();
}

bool OxProperty::isMorph() const
{
    return d->morph;
}

void OxProperty::setMorph(bool morph)
{
    if (d->morph == morph)
        return;
    OxUndoHooks::touch(this);
    d->morph = morph;
    emit attributesChanged();
}

bool OxProperty::isHidden() const
{
    return d->hidden;
}

void OxProperty::setHidden(bool hidden)
{
    if (d->hidden == hidden)
        return;
    OxUndoHooks::touch(this);
    d->hidden = hidden;
    emit attributesChanged();
    d->notifyOwnerTree();
}

OxNode* OxProperty::getDisplayNodeOverride() const
{
    return d->displayNode;
}

void OxProperty::setDisplayNodeOverride(OxNode* node)
{
    if (node == d->displayNode)
        return;
    OxUndoHooks::touch(this);
    d->displayNode = node;
    emit attributesChanged();
    d->notifyOwnerTree();
}

bool OxProperty::isAlias() const
{
    return d->isAlias;
}

OxProperty* OxProperty::getAliasTarget() const
{
    return d->aliasTarget;
}

OxProperty* OxProperty::createAlias() const
{
    return nullptr;
}

OxProperty* OxProperty::getAlias(int i) const
{
    return d->aliases.value(i);
}

int OxProperty::getNumAliases() const
{
    return d->aliases.size();
}

QString OxProperty::getWidgetClassName(bool settings) const
{
    Q_UNUSED(settings)
    return QString();
}

void OxProperty::addChangeObserver(OxChangeObserver* observer)
{
    d->observers.add(observer);
}

void OxProperty::removeChangeObserver(OxChangeObserver* observer)
{
    d->observers.remove(observer);
}

void OxProperty::notifyChangeObservers(OxChangeObserver::Change change)
{
    d->observers.notify(this, change);
}

OxPropertyIterator OxProperty::aliasesIterator() const
{
    return OxPropertyIterator(d->aliases);
}

quint64 OxProperty::getUniqueId() const
{
    return d->uniqueId;
}

QList<QPointer<OxProperty>> OxProperty::selfAndAliases() const
{
    QList<QPointer<OxProperty>> faces{const_cast<OxProperty*>(this)};
    for (OxProperty* alias : qAsConst(d->aliases))
        faces.append(alias);
    return faces;
}

const OxProperty* OxProperty::aliasRoot() const
{
    return d->isAlias ? d->aliasTarget.data() : this;
}

void OxProperty::initAlias(OxProperty* alias) const
{
    OxProperty* root = const_cast<OxProperty*>(aliasRoot());
    if (!alias || !root || alias == root)
        return;
    alias->d->isAlias = true;
    alias->d->aliasTarget = root;
    alias->d->name = root->d->name;
    alias->d->label = root->d->label;
    alias->d->path = root->d->path;
    root->d->createdAliases.removeAll(nullptr);
    root->d->createdAliases.append(alias);
}

void OxProperty::setOwner(OxElement* owner, bool isPrivate)
{
    const bool wasOwned = d->owner;
    d->owner = owner;
    // The current frame a keyed value reads is the owner's scene's.
    OxNumericProperty::invalidateValues();
    d->isPrivate = owner && isPrivate;
    OxProperty* target = d->isAlias ? d->aliasTarget.data() : nullptr;
    if (!target || target->d->prepared)
        return;
    if (owner && !wasOwned && !target->d->aliases.contains(this)) {
        target->d->aliases.append(this);
        emit target->aliasListChanged();
        target->notifyChangeObservers(OxChangeObserver::AliasListChanged);
    } else if (!owner && wasOwned && target->d->aliases.removeOne(this)) {
        emit target->aliasListChanged();
        target->notifyChangeObservers(OxChangeObserver::AliasListChanged);
    }
}

// =======================================================================================

namespace {

struct AnimKey
{
    int frame;
    double value;
};

bool frameLess(const AnimKey& key, int frame)
{
    return key.frame < frame;
}

// Set while a trace evaluates at a frame of its own choosing.
std::optional<int> s_frameOverride;

// Outside any scene (a scene being loaded, a property not yet added) the frame is 0: what
// such a property evaluates to must not depend on whichever scene happens to be open.
int currentFrame(const OxNumericProperty* prop)
{
    OxNode* node = OxPropertyHelper::getNode(prop);
    OxScene* scene = node ? node->getScene() : nullptr;
    if (!scene)
        return 0;
    return s_frameOverride ? *s_frameOverride : scene->getFrame();
}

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
    QVector<AnimKey> keys;  // sorted by frame
    mutable bool evaluating = false;
    mutable double cachedValue = 0.0;
    mutable quint64 cachedGeneration = 0;  // 0: never evaluated
    bool prepared = false;
    // Set in this class's own destructor: the typed storage is gone by then.
    bool storageGone = false;

    double bound(double v) const { return clamped ? qBound(min, v, max) : v; }

    double keysAt(int frame) const { return oxValueOfKeysAt(keys, frame); }

    // One controller applied to v; with a trace, written down as it goes.
    static double applyController(OxController* c, double v, OxValueTrace* trace)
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

    // Raw value, first-stage controllers, second-stage controllers, limits. The caller
    // marks the property as being evaluated.
    static double evaluate(const OxNumericProperty* q, OxValueTrace* trace)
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

    // One property on the way of evaluateDeep: how far its links are applied.
    struct Step
    {
        const OxNumericProperty* q;
        quint64 generation;
        double v;
        int stage;
        int next;  // index into q's controllers
    };

    static Step beginStep(const OxNumericProperty* q)
    {
        q->d->evaluating = true;
        return Step{q, s_valueGeneration, ownRaw(q), 0, 0};
    }

    // The controller of step s to apply next, in stage order; null when all are applied.
    static OxController* pendingController(Step& s)
    {
        const QList<OxController*>& controllers = s.q->d->controllers;
        for (; s.stage < 2; ++s.stage, s.next = 0)
            for (; s.next < controllers.size(); ++s.next)
                if (controllers.at(s.next)->getStage() == s.stage)
                    return controllers.at(s.next);
        return nullptr;
    }

    // What getValue() would read from an input without evaluating it; nothing when it
    // must be evaluated first.
    static std::optional<double> knownValue(const OxNumericProperty* p)
    {
        if (p->d->evaluating)
            return ownRaw(p);
        if (p->d->cachedGeneration == s_valueGeneration)
            return p->d->cachedValue;
        return std::nullopt;
    }

    static double endStep(const Step& s)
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

    // evaluate() with an explicit stack in place of the recursion into the inputs, so a
    // chain of any length evaluates: the same steps in the same order, so the same bits.
    static double evaluateDeep(const OxNumericProperty* root)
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

    // The property's own raw value, ignoring aliases.
    static double ownRaw(const OxNumericProperty* q)
    {
        if (q->d->storageGone)
            return 0.0;
        const double v = q->d->keys.isEmpty() ? q->rawStorage() : q->d->keysAt(currentFrame(q));
        return q->normalize(q->d->bound(v));
    }

    static bool setKey(OxNumericProperty* q, int frame, double value)
    {
        QVector<AnimKey>& keys = q->d->keys;
        auto it = std::lower_bound(keys.begin(), keys.end(), frame, frameLess);
        if (it != keys.end() && it->frame == frame) {
            if (it->value == value)
                return false;
            it->value = value;
        } else {
            keys.insert(it, AnimKey{frame, value});
        }
        invalidateValues();
        return true;
    }

    // A linked pair shares its keys: the partner takes this side's, each value held its
    // own way. Keys that differ frame for frame are a pair no scene file can hold.
    static void shareKeys(OxNumericProperty* q)
    {
        OxNumericProperty* partner = q->d->linked;
        if (!partner)
            return;
        QVector<AnimKey> shared = q->d->keys;
        for (AnimKey& key : shared)
            key.value = partner->normalize(key.value);
        const QVector<AnimKey>& theirs = partner->d->keys;
        if (std::equal(shared.begin(), shared.end(), theirs.begin(), theirs.end(),
                       [](const AnimKey& a, const AnimKey& b) { return a.frame == b.frame && a.value == b.value; }))
            return;
        OxUndoHooks::touch(partner);
        OxValueChangeGuard guard(partner);
        partner->d->keys = shared;
        invalidateValues();
        emit partner->animKeysChanged();
    }

    // Writes the property's own raw value: the key at the current frame when keyed. The
    // caller holds the value guard.
    static void writeRaw(OxNumericProperty* q, double value)
    {
        value = q->normalize(q->d->bound(value));
        if (q->d->keys.isEmpty()) {
            q->setRawStorage(value);
            invalidateValues();
        } else if (setKey(q, currentFrame(q), value))
            emit q->animKeysChanged();
    }
};

OxNumericProperty::OxNumericProperty(const QString& name, QObject* parent)
    : OxProperty(name, parent), d(new Private)
{
}

OxNumericProperty::~OxNumericProperty()
{
    // A kind that did not detach in its own destructor still must not reach for storage
    // that no longer exists.
    d->storageGone = true;
    invalidateValues();
    prepareDestruction();
}

void OxNumericProperty::prepareDestruction()
{
    if (d->prepared)
        return;
    d->prepared = true;
    blockSignals(true);
    invalidateValues();

    // Links this property drives: their owners lose them.
    while (!d->slaves.isEmpty()) {
        OxController* link = d->slaves.takeFirst();
        if (auto* owner = qobject_cast<OxNumericProperty*>(link->getOwner()))
            owner->removeController(link);
    }
    // Links that drive this property go with it.
    while (!d->controllers.isEmpty()) {
        OxController* link = d->controllers.last();
        removeController(link);
        d->controllers.removeOne(link);
    }
    unlink();

    // The aliases keep the value and the limits they showed, and so do not change.
    const double last = getValue();
    for (int i = 0; i < getNumAliases(); ++i)
        if (auto* alias = qobject_cast<OxNumericProperty*>(getAlias(i))) {
            alias->d->clamped = d->clamped;
            alias->d->min = d->min;
            alias->d->max = d->max;
            alias->d->defaultValue = d->defaultValue;
            alias->d->sensitivity = d->sensitivity;
            alias->setRawStorage(last);
        }
    invalidateValues();
    OxProperty::prepareDestruction();
}

QString OxNumericProperty::getWidgetClassName(bool settings) const
{
    Q_UNUSED(settings)
    return QStringLiteral("OxPropertyWgt");
}

bool OxNumericProperty::isClamped() const
{
    return oxAliasSource(this)->d->clamped;
}

void OxNumericProperty::setIsClamped(bool clamped)
{
    OxNumericProperty* s = oxAliasSource(this);
    if (s->d->clamped == clamped)
        return;
    OxUndoHooks::touch(s);
    OxValueChangeGuard guard(s);
    s->d->clamped = clamped;
    invalidateValues();
    emit s->attributesChanged();
    // A linked pair has one set of limits, so that both hold the one value alike.
    if (s->d->linked)
        s->d->linked->setIsClamped(clamped);
}

double OxNumericProperty::getDoubleRawValue() const
{
    return Private::ownRaw(oxAliasSource(this));
}

void OxNumericProperty::setDoubleRawValue(double value)
{
    if (!std::isfinite(value))
        return;
    OxNumericProperty* s = oxAliasSource(this);
    OxNumericProperty* partner = s->d->linked;
    auto holds = [value](const OxNumericProperty* p) {
        return p->d->keys.isEmpty() && p->rawStorage() == p->normalize(p->d->bound(value));
    };
    if (holds(s) && (!partner || holds(partner)))
        return;
    OxUndoHooks::touch(s);
    if (partner)
        OxUndoHooks::touch(partner);
    OxValueChangeGuard guard(partner ? QList<OxNumericProperty*>{s, partner}
                                     : QList<OxNumericProperty*>{s});
    Private::writeRaw(s, value);
    if (partner)
        Private::writeRaw(partner, value);
}

double OxNumericProperty::getDoubleDefaultValue() const
{
    return oxAliasSource(this)->d->defaultValue;
}

void OxNumericProperty::setDoubleDefaultValue(double value)
{
    if (!std::isfinite(value))
        return;
    OxNumericProperty* s = oxAliasSource(this);
    value = s->normalize(value);
    if (s->d->defaultValue == value)
        return;
    OxUndoHooks::touch(s);
    s->d->defaultValue = value;
    emit s->attributesChanged();
}

double OxNumericProperty::getDoubleMin() const
{
    return oxAliasSource(this)->d->min;
}

double OxNumericProperty::getDoubleMax() const
{
    return oxAliasSource(this)->d->max;
}

void OxNumericProperty::setDoubleMinMax(double min, double max)
{
    if (!std::isfinite(min) || !std::isfinite(max))
        return;
    if (min > max)
        std::swap(min, max);
    OxNumericProperty* s = oxAliasSource(this);
    min = s->normalize(min);
    max = s->normalize(max);
    if (s->d->min == min && s->d->max == max)
        return;
    OxUndoHooks::touch(s);
    OxValueChangeGuard guard(s);
    s->d->min = min;
    s->d->max = max;
    invalidateValues();
    emit s->attributesChanged();
    // One set of limits for a linked pair; an integer side rounds them, and this side
    // takes the rounded ones back.
    if (s->d->linked)
        s->d->linked->setDoubleMinMax(min, max);
}

double OxNumericProperty::getDoubleSensitivity() const
{
    return oxAliasSource(this)->d->sensitivity;
}

void OxNumericProperty::setDoubleSensitivity(double sensitivity)
{
    if (!std::isfinite(sensitivity) || sensitivity <= 0.0)
        return;
    OxNumericProperty* s = oxAliasSource(this);
    if (s->d->sensitivity == sensitivity)
        return;
    OxUndoHooks::touch(s);
    s->d->sensitivity = sensitivity;
    emit s->attributesChanged();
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

int OxNumericProperty::getNumControllers() const
{
    return d->controllers.size();
}

OxController* OxNumericProperty::getController(int i) const
{
    return d->controllers.value(i);
}

bool OxNumericProperty::insertController(OxController* controller, int at)
{
    // An alias evaluates to its target, so links on it would have no effect.
    if (!controller || controller->getOwner() || d->prepared || isAlias())
        return false;
    auto* link = qobject_cast<OxERCLink*>(controller);
    OxNumericProperty* input = link ? link->getProperty() : nullptr;
    if (input && OxERCLink::testCircularLink(input, this))
        return false;
    if (at < 0 || at > d->controllers.size())
        at = d->controllers.size();
    OxValueChangeGuard guard(this);
    d->controllers.insert(at, controller);
    invalidateValues();
    controller->setParent(this);
    controller->setOwner(this);
    if (input)
        input->attachSlave(controller);
    OxUndoHooks::controllerInserted(this, controller, at);
    emit controllerListChanged();
    notifyChangeObservers(OxChangeObserver::ControllerListChanged);
    return true;
}

void OxNumericProperty::removeController(OxController* controller)
{
    if (takeController(controller))
        delete controller;
}

bool OxNumericProperty::takeController(OxController* controller)
{
    // One scan, from the back: properties die last first, and so do the links they drive,
    // so a property driven by 100,000 others loses each of them at once.
    const int at = controller ? d->controllers.lastIndexOf(controller) : -1;
    if (at < 0)
        return false;
    OxUndoHooks::controllerTaking(this, controller, at);
    OxValueChangeGuard guard(this);
    d->controllers.removeAt(at);
    invalidateValues();
    controller->setOwner(nullptr);
    if (controller->parent() == this)
        controller->setParent(nullptr);
    if (auto* link = qobject_cast<OxERCLink*>(controller))
        if (OxNumericProperty* input = link->getProperty())
            input->detachSlave(controller);
    emit controllerListChanged();
    notifyChangeObservers(OxChangeObserver::ControllerListChanged);
    return true;
}

int OxNumericProperty::getNumSlaveControllers() const
{
    return d->slaves.size();
}

OxController* OxNumericProperty::getSlaveController(int i) const
{
    return d->slaves.value(i);
}

OxNumericProperty* OxNumericProperty::getLinkedProperty() const
{
    return d->linked;
}

bool OxNumericProperty::linkProperty(OxNumericProperty* other)
{
    return linkTo(other, true);
}

bool OxNumericProperty::joinProperty(OxNumericProperty* other)
{
    return linkTo(other, false);
}

void OxNumericProperty::leaveLinks()
{
    while (!d->slaves.isEmpty()) {
        OxController* link = d->slaves.first();
        auto* owner = qobject_cast<OxNumericProperty*>(link->getOwner());
        if (owner)
            owner->removeController(link);
        else
            d->slaves.removeOne(link);
    }
    while (!d->controllers.isEmpty())
        removeController(d->controllers.last());
    unlink();
}

double OxNumericProperty::getStoredRawValue() const
{
    const OxNumericProperty* s = oxAliasSource(this);
    if (s->d->storageGone)
        return 0.0;
    return s->normalize(s->d->bound(s->rawStorage()));
}

bool OxNumericProperty::hasValueListeners() const
{
    static const QMetaMethod signal = QMetaMethod::fromSignal(&OxNumericProperty::valueChanged);
    return isSignalConnected(signal);
}

bool OxNumericProperty::linkTo(OxNumericProperty* other, bool takeValue)
{
    if (!other || other == this || isAlias() || other->isAlias() || d->prepared
        || other->d->prepared)
        return false;
    if (d->linked == other)
        return true;
    unlink();
    other->unlink();
    d->linked = other;
    other->d->linked = this;
    OxUndoHooks::propertiesLinked(this, other);
    // This property joins the value of the one it is linked to, its limits and its keys: a
    // pair that differs in them is one no scene file can hold (limits apart, the raw values
    // part too, and show once the limits move).
    if (takeValue) {
        setIsClamped(other->isClamped());
        setDoubleMinMax(other->getDoubleMin(), other->getDoubleMax());
        Private::shareKeys(other);
        OxUndoHooks::touch(this);
        OxUndoHooks::touch(other);
        OxValueChangeGuard guard(QList<OxNumericProperty*>{this, other});
        if (d->keys.isEmpty()) {
            // Both hold the one value as it reads: a raw value kept beyond the limits on the
            // other side would part from this one's as soon as the limits widen.
            const double value = other->getDoubleRawValue();
            Private::writeRaw(this, value);
            Private::writeRaw(other, value);
        } else {
            // Keyed, the value is the keys' (shared above); the raw value under them follows.
            setRawStorage(normalize(d->bound(other->rawStorage())));
            invalidateValues();
        }
    }
    emit linked();
    notifyChangeObservers(OxChangeObserver::Linked);
    emit other->linked();
    other->notifyChangeObservers(OxChangeObserver::Linked);
    return true;
}

void OxNumericProperty::unlink()
{
    OxNumericProperty* other = d->linked;
    if (!other)
        return;
    OxUndoHooks::propertiesUnlinking(this, other);
    d->linked = nullptr;
    other->d->linked = nullptr;
    emit unlinked();
    notifyChangeObservers(OxChangeObserver::Unlinked);
    emit other->unlinked();
    other->notifyChangeObservers(OxChangeObserver::Unlinked);
}

int OxNumericProperty::getNumAnimKeys() const
{
    return oxAliasSource(this)->d->keys.size();
}

int OxNumericProperty::getAnimKeyFrame(int i) const
{
    const QVector<AnimKey>& keys = oxAliasSource(this)->d->keys;
    return i >= 0 && i < keys.size() ? keys.at(i).frame : 0;
}

double OxNumericProperty::getAnimKeyValue(int i) const
{
    const QVector<AnimKey>& keys = oxAliasSource(this)->d->keys;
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
    const QVector<AnimKey>& keys = s->d->keys;
    const auto at = std::lower_bound(keys.begin(), keys.end(), frame, frameLess);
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
    for (const AnimKey& key : oxAliasSource(this)->d->keys)
        if (key.frame >= start && key.frame <= end)
            return true;
    return false;
}

OxControllerIterator OxNumericProperty::controllerListIterator() const
{
    return OxControllerIterator(d->controllers);
}

OxControllerIterator OxNumericProperty::slaveControllerListIterator() const
{
    return OxControllerIterator(d->slaves);
}

double OxNumericProperty::normalize(double value) const
{
    return value;
}

void OxNumericProperty::attachSlave(OxController* link)
{
    if (!link || d->slaves.contains(link))
        return;
    d->slaves.append(link);
    emit slaveControllerListChanged();
    notifyChangeObservers(OxChangeObserver::SlaveControllerListChanged);
}

void OxNumericProperty::detachSlave(OxController* link)
{
    if (d->slaves.removeOne(link)) {
        emit slaveControllerListChanged();
        notifyChangeObservers(OxChangeObserver::SlaveControllerListChanged);
    }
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

// =======================================================================================

OxFloatProperty::OxFloatProperty(const QString& name, double value, double min, double max,
                                 QObject* parent)
    : OxNumericProperty(name, parent), m_raw(std::isfinite(value) ? value : 0.0)
{
    setDoubleMinMax(min, max);
    setDoubleDefaultValue(m_raw);
}

OxFloatProperty::~OxFloatProperty()
{
    prepareDestruction();
}

double OxFloatProperty::getRawValue() const
{
    return getDoubleRawValue();
}

double OxFloatProperty::getDefaultValue() const
{
    return getDoubleDefaultValue();
}

double OxFloatProperty::getMin() const
{
    return getDoubleMin();
}

double OxFloatProperty::getMax() const
{
    return getDoubleMax();
}

double OxFloatProperty::getSensitivity() const
{
    return getDoubleSensitivity();
}

OxProperty* OxFloatProperty::createAlias() const
{
    return makeAlias<OxFloatProperty>(getName(), getDoubleRawValue(), getDoubleMin(), getDoubleMax());
}

double OxFloatProperty::rawStorage() const
{
    return m_raw;
}

void OxFloatProperty::setRawStorage(double value)
{
    m_raw = value;
}

// ---------------------------------------------------------------------------------------

OxIntProperty::OxIntProperty(const QString& name, int value, int min, int max, QObject* parent)
    : OxNumericProperty(name, parent), m_raw(value)
{
    setDoubleMinMax(min, max);
    setDoubleDefaultValue(value);
    setDoubleSensitivity(1.0);
}

OxIntProperty::~OxIntProperty()
{
    prepareDestruction();
}

int OxIntProperty::getRawValue() const
{
    return int(getDoubleRawValue());
}

int OxIntProperty::getDefaultValue() const
{
    return int(getDoubleDefaultValue());
}

int OxIntProperty::getMin() const
{
    return int(getDoubleMin());
}

int OxIntProperty::getMax() const
{
    return int(getDoubleMax());
}

int OxIntProperty::getSensitivity() const
{
    // Bounded first: qRound past INT_MAX is undefined, and a script may set 1e308.
    return qMax(1, qRound(qMin(getDoubleSensitivity(), double(std::numeric_limits<int>::max()))));
}

OxProperty* OxIntProperty::createAlias() const
{
    return makeAlias<OxIntProperty>(getName(), getRawValue(), getMin(), getMax());
}

double OxIntProperty::rawStorage() const
{
    return m_raw;
}

void OxIntProperty::setRawStorage(double value)
{
    m_raw = int(normalize(value));
}

double OxIntProperty::normalize(double value) const
{
    return std::round(qBound(double(INT_MIN), value, double(INT_MAX)));
}

// ---------------------------------------------------------------------------------------

OxEnumProperty::OxEnumProperty(const QString& name, const QStringList& items, int value,
                               QObject* parent)
    : OxIntProperty(name, value, 0, qMax(0, items.size() - 1), parent), m_items(items)
{
    setIsClamped(true);
}

OxEnumProperty::~OxEnumProperty()
{
    prepareDestruction();
}

int OxEnumProperty::getNumItems() const
{
    return getItems().size();
}

QString OxEnumProperty::getItemText(int i) const
{
    return getItems().value(i);
}

QStringList OxEnumProperty::getItems() const
{
    return oxAliasSource(this)->m_items;
}

void OxEnumProperty::setItems(const QStringList& items)
{
    OxEnumProperty* s = oxAliasSource(this);
    if (items == s->m_items)
        return;
    OxUndoHooks::touch(s);
    s->m_items = items;
    s->setDoubleMinMax(0, qMax(0, items.size() - 1));
    emit s->attributesChanged();
}

OxProperty* OxEnumProperty::createAlias() const
{
    return makeAlias<OxEnumProperty>(getName(), getItems(), getRawValue());
}

// ---------------------------------------------------------------------------------------

OxBoolProperty::OxBoolProperty(const QString& name, bool value, QObject* parent)
    : OxIntProperty(name, value ? 1 : 0, 0, 1, parent)
{
    setIsClamped(true);
}

OxBoolProperty::~OxBoolProperty()
{
    prepareDestruction();
}

bool OxBoolProperty::getBoolValue() const
{
    return getDoubleRawValue() != 0.0;
}

OxProperty* OxBoolProperty::createAlias() const
{
    return makeAlias<OxBoolProperty>(getName(), getBoolValue());
}

// ---------------------------------------------------------------------------------------

OxColorProperty::OxColorProperty(const QString& name, const QColor& color, QObject* parent)
    : OxNumericProperty(name, parent)
{
    const QColor hsv = color.isValid() ? color.toHsv() : QColor(Qt::white).toHsv();
    m_color = hsv;
    m_value = hsv.valueF();
    setDoubleMinMax(0.0, 1.0);
    setIsClamped(true);
    setDoubleDefaultValue(m_value);
}

OxColorProperty::~OxColorProperty()
{
    prepareDestruction();
}

QColor OxColorProperty::getColorValue() const
{
    const OxColorProperty* s = oxAliasSource(this);
    // The colour as set: links drive the numeric face, they do not repaint the colour.
    QColor c = s->m_color;
    c.setHsvF(qMax(0.0, c.hsvHueF()), c.hsvSaturationF(), s->getDoubleRawValue(), c.alphaF());
    return c;
}

void OxColorProperty::setColorValue(const QColor& color)
{
    if (!color.isValid())
        return;
    OxColorProperty* s = oxAliasSource(this);
    if (s != this) {
        s->setColorValue(color);
        return;
    }
    const QColor hsv = color.toHsv();
    const QColor before = getColorValue();
    if (hsv == before)
        return;
    OxUndoHooks::touch(this);
    const double valueBefore = getDoubleRawValue();
    m_color = hsv;
    setDoubleRawValue(hsv.valueF());
    // A change of hue alone leaves the numeric face, and so what it drives, as it was.
    if (getDoubleRawValue() == valueBefore && getColorValue() != before)
        emitOwnValueChanged();
}

OxProperty* OxColorProperty::createAlias() const
{
    return makeAlias<OxColorProperty>(getName(), getColorValue());
}

double OxColorProperty::rawStorage() const
{
    return m_value;
}

void OxColorProperty::setRawStorage(double value)
{
    // Kept as a double: QColor's 16-bit channels would not give back what was written.
    m_value = qBound(0.0, value, 1.0);
}

// ---------------------------------------------------------------------------------------

OxNumericNodeProperty::OxNumericNodeProperty(const QString& name, QObject* parent)
    : OxNumericProperty(name, parent)
{
    setDoubleMinMax(0.0, 1.0);
    setIsClamped(true);
}

OxNumericNodeProperty::~OxNumericNodeProperty()
{
    prepareDestruction();
}

OxNode* OxNumericNodeProperty::getNodeValue() const
{
    return m_node;
}

void OxNumericNodeProperty::setNodeValue(OxNode* node)
{
    if (node == m_node)
        return;
    OxUndoHooks::touch(this);
    OxValueChangeGuard guard(this);
    const bool hadNode = m_hasNode;
    if (m_node)
        disconnect(m_node, &QObject::destroyed, this, nullptr);
    m_node = node;
    m_hasNode = node;
    invalidateValues();
    if (node)
        connect(node, &QObject::destroyed, this, [this]() { nodeDestroyed(); });
    // From one node to another the numeric face stays 1, yet the value is another.
    if (hadNode && node)
        emitOwnValueChanged();
}

void OxNumericNodeProperty::nodeDestroyed()
{
    OxUndoHooks::touch(this);
    OxValueChangeGuard guard(this);
    m_hasNode = false;
    m_node = nullptr;
    invalidateValues();
}

double OxNumericNodeProperty::rawStorage() const
{
    return m_hasNode ? 1.0 : 0.0;
}

void OxNumericNodeProperty::setRawStorage(double value)
{
    // A number cannot name a node; only clearing means something.
    if (value == 0.0) {
        if (m_node)
            disconnect(m_node, &QObject::destroyed, this, nullptr);
        m_node = nullptr;
        m_hasNode = false;
        invalidateValues();
    }
}

// ---------------------------------------------------------------------------------------

OxStringProperty::OxStringProperty(const QString& name, const QString& value, QObject* parent)
    : OxProperty(name, parent), m_value(value)
{
}

OxStringProperty::~OxStringProperty()
{
    prepareDestruction();
}

QString OxStringProperty::getValue() const
{
    return oxAliasSource(this)->m_value;
}

void OxStringProperty::setValue(const QString& value)
{
    OxStringProperty* s = oxAliasSource(this);
    if (value == s->m_value)
        return;
    OxUndoHooks::touch(s);
    s->m_value = value;
    for (const QPointer<OxProperty>& face : s->selfAndAliases())
        if (auto* text = qobject_cast<OxStringProperty*>(face.data()))
            emit text->valueChanged();
}

OxProperty* OxStringProperty::createAlias() const
{
    return makeAlias<OxStringProperty>(getName(), getValue());
}

// =======================================================================================
// What the undo history reads and writes

void OxUndoAccess::save(const OxProperty* prop, OxPropertyState& state)
{
    const OxProperty::Private* p = prop->d.data();
    state.name = p->name;
    state.label = p->label;
    state.path = p->path;
    state.rig = p->rig;
    state.morph = p->morph;
    state.hidden = p->hidden;
    state.displayNode = OxUndoIds::idOf(p->displayNode);
    if (auto* num = qobject_cast<const OxNumericProperty*>(prop)) {
        const OxNumericProperty::Private* n = num->d.data();
        state.clamped = n->clamped;
        state.min = n->min;
        state.max = n->max;
        state.defaultValue = n->defaultValue;
        state.sensitivity = n->sensitivity;
        state.raw = n->storageGone ? 0.0 : num->rawStorage();
        state.keys.clear();
        for (const AnimKey& key : n->keys)
            state.keys.append(qMakePair(key.frame, key.value));
    }
    if (auto* e = qobject_cast<const OxEnumProperty*>(prop))
        state.items = e->m_items;
    if (auto* c = qobject_cast<const OxColorProperty*>(prop))
        state.color = c->m_color;
    if (auto* n = qobject_cast<const OxNumericNodeProperty*>(prop))
        state.node = OxUndoIds::idOf(n->m_node);
    if (auto* t = qobject_cast<const OxStringProperty*>(prop))
        state.text = t->m_value;
}

void OxUndoAccess::restore(OxProperty* prop, const OxPropertyState& state)
{
    OxProperty::Private* p = prop->d.data();
    // Names are put back as they were, even where another property holds the name for now:
    // a step that swapped two names gives each its own back, one after the other.
    if (p->name != state.name) {
        const QString oldName = p->name;
        p->name = state.name;
        if (p->owner)
            OxUndoAccess::renamed(p->owner, prop, oldName);
        emit prop->nameChanged(state.name);
        prop->notifyChangeObservers(OxChangeObserver::NameChanged);
    }
    prop->setLabel(state.label);
    prop->setPath(state.path);
    prop->setRigProperty(state.rig);
    prop->setMorph(state.morph);
    prop->setHidden(state.hidden);
    prop->setDisplayNodeOverride(OxUndoIds::get<OxNode>(state.displayNode));

    if (auto* t = qobject_cast<OxStringProperty*>(prop)) {
        if (t->m_value != state.text) {
            t->m_value = state.text;
            for (const QPointer<OxProperty>& face : t->selfAndAliases())
                if (auto* text = qobject_cast<OxStringProperty*>(face.data()))
                    emit text->valueChanged();
        }
        return;
    }
    auto* num = qobject_cast<OxNumericProperty*>(prop);
    if (!num)
        return;
    OxNumericProperty::Private* n = num->d.data();
    OxValueChangeGuard guard(num);
    bool attributes = false;
    auto put = [&attributes](auto& field, const auto& value) {
        if (field != value) {
            field = value;
            attributes = true;
        }
    };
    put(n->clamped, state.clamped);
    put(n->min, state.min);
    put(n->max, state.max);
    put(n->defaultValue, state.defaultValue);
    put(n->sensitivity, state.sensitivity);
    if (auto* e = qobject_cast<OxEnumProperty*>(prop))
        put(e->m_items, state.items);
    QVector<AnimKey> keys;
    for (const auto& key : state.keys)
        keys.append(AnimKey{key.first, key.second});
    const bool keysChanged = keys.size() != n->keys.size()
                             || !std::equal(keys.begin(), keys.end(), n->keys.begin(),
                                            [](const AnimKey& a, const AnimKey& b) {
                                                return a.frame == b.frame && a.value == b.value;
                                            });
    if (keysChanged)
        n->keys = keys;
    bool colourChanged = false;
    if (auto* c = qobject_cast<OxColorProperty*>(prop)) {
        colourChanged = c->m_color != state.color;
        c->m_color = state.color;
    }
    if (auto* node = qobject_cast<OxNumericNodeProperty*>(prop)) {
        OxNode* value = OxUndoIds::get<OxNode>(state.node);
        if (value != node->m_node) {
            if (node->m_node)
                QObject::disconnect(node->m_node, &QObject::destroyed, node, nullptr);
            node->m_node = value;
            node->m_hasNode = value;
            if (value)
                QObject::connect(value, &QObject::destroyed, node, [node]() { node->nodeDestroyed(); });
            colourChanged = true;  // another node is another value, whatever the face says
        }
    } else if (!n->storageGone && num->rawStorage() != state.raw) {
        num->setRawStorage(state.raw);
    }
    OxNumericProperty::invalidateValues();
    if (attributes)
        emit num->attributesChanged();
    if (keysChanged)
        emit num->animKeysChanged();
    if (colourChanged)
        num->emitOwnValueChanged();
}

void OxUndoAccess::reattachAlias(OxProperty* alias, OxProperty* target)
{
    OxProperty::Private* a = alias->d.data();
    OxProperty* old = a->aliasTarget;
    if (old && old != target && old->d->aliases.removeOne(alias)) {
        emit old->aliasListChanged();
        old->notifyChangeObservers(OxChangeObserver::AliasListChanged);
    }
    a->isAlias = true;
    a->aliasTarget = target;
    OxNumericProperty::invalidateValues();
    if (!target)
        return;
    target->d->createdAliases.removeAll(nullptr);
    if (!target->d->createdAliases.contains(alias))
        target->d->createdAliases.append(alias);
    if (a->owner && !target->d->aliases.contains(alias)) {
        target->d->aliases.append(alias);
        emit target->aliasListChanged();
        target->notifyChangeObservers(OxChangeObserver::AliasListChanged);
    }
    if (auto* numeric = qobject_cast<OxNumericProperty*>(alias))
        emit numeric->valueChanged();
    // Whom it stands for is another property now: rows that show it read it again.
    emit alias->aliasListChanged();
    alias->notifyChangeObservers(OxChangeObserver::AliasListChanged);
}

quint64& OxUndoAccess::stamp(OxProperty* prop)
{
    return prop->d->undoStamp;
}

QList<OxProperty*> OxUndoAccess::createdAliases(const OxProperty* prop)
{
    QList<OxProperty*> out;
    for (const QPointer<OxProperty>& alias : qAsConst(prop->d->createdAliases))
        if (alias && alias->d->aliasTarget == prop)
            out.append(alias);
    return out;
}

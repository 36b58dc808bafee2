// OxSceneUndo, its steps, the hooks host objects record changes through, and OxUndoIds.

#include "oxsceneundo.h"

#include "oxcontroller.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxscene.h"
#include "oxundorecords_p.h"

#include <QPointer>
#include <QTimer>
#include <QUndoCommand>
#include <QUndoStack>

#include <vector>

// One step: the records of one user action, applied backwards to undo, forwards to redo.
// It goes on the stack with its first record, so that an undo asked for while the action
// still runs undoes what it did so far.
class OxUndoStepCommand : public QUndoCommand
{
public:
    OxUndoStepCommand(OxSceneUndo* owner, OxScene* scene) : m_owner(owner), m_scene(scene) {}

    void undo() override;
    void redo() override;

    void add(std::unique_ptr<OxUndoRecord> record) { m_records.push_back(std::move(record)); }
    int count() const { return int(m_records.size()); }
    // Seals the open state records; drops those that changed nothing.
    void seal(const QList<int>& open);

private:
    void apply(bool forwards);

    QPointer<OxSceneUndo> m_owner;
    QPointer<OxScene> m_scene;
    std::vector<std::unique_ptr<OxUndoRecord>> m_records;
    bool m_pushed = false;
};

namespace {

// Moves on whenever any history seals its open records: a stamp equal to it marks an
// object whose record is still open.
quint64 s_segment = 1;

}  // namespace

struct OxSceneUndo::Private
{
    OxSceneUndo* q = nullptr;
    QPointer<OxScene> scene;
    QUndoStack* stack = nullptr;
    int depth = 0;
    bool implicit = false;   // a step opened by a change outside any
    bool applying = false;
    bool enabled = true;
    QString name;
    OxUndoStepCommand* command = nullptr;  // the open step's, once it has a record
    QHash<quint64, int> open;              // state records still taking changes, by id

    bool recording() const
    {
        return enabled && !applying && scene && !scene->isLoading();
    }
    void ensureStep()
    {
        if (depth > 0 || implicit)
            return;
        implicit = true;
        QTimer::singleShot(0, q, [this]() {
            if (implicit && depth == 0)
                finish();
        });
    }
    OxUndoStepCommand* ensureCommand(const OxUndoRecord& first)
    {
        ensureStep();
        if (!command) {
            command = new OxUndoStepCommand(q, scene);
            command->setText(name.isEmpty() ? first.text() : name);
            stack->push(command);
        }
        return command;
    }
    void sealOpen()
    {
        if (command && !open.isEmpty())
            command->seal(open.values());
        open.clear();
        ++s_segment;
    }
    // A change of an object's own state: one record per object until the next structural
    // change, so that a drag of many events is one record.
    template <typename Make>
    void touch(const QObject* object, quint64& stamp, Make make)
    {
        const quint64 id = OxUndoIds::idOf(object);
        if (command && open.contains(id)) {
            stamp = s_segment;
            return;
        }
        std::unique_ptr<OxUndoRecord> record = make();
        OxUndoStepCommand* cmd = ensureCommand(*record);
        open.insert(id, cmd->count());
        cmd->add(std::move(record));
        stamp = s_segment;
    }
    void add(std::unique_ptr<OxUndoRecord> record)
    {
        OxUndoStepCommand* cmd = ensureCommand(*record);
        sealOpen();
        cmd->add(std::move(record));
    }
    void finish()
    {
        implicit = false;
        sealOpen();
        OxUndoStepCommand* cmd = command;
        command = nullptr;
        name.clear();
        // Everything it changed was changed back: it leaves the stack again.
        if (cmd && cmd->count() == 0 && stack->command(stack->index() - 1) == cmd) {
            cmd->setObsolete(true);
            stack->undo();
        }
    }
};

void OxUndoStepCommand::seal(const QList<int>& open)
{
    QList<int> indexes = open;
    std::sort(indexes.begin(), indexes.end());
    for (int k = indexes.size() - 1; k >= 0; --k) {
        const size_t i = size_t(indexes.at(k));
        if (i < m_records.size() && !m_records[i]->seal())
            m_records.erase(m_records.begin() + long(i));
    }
}

void OxUndoStepCommand::undo()
{
    // Undone while its action still runs: what the action does next is another step.
    if (m_owner && m_owner->d->command == this) {
        m_owner->d->sealOpen();
        m_owner->d->command = nullptr;
    }
    apply(false);
}

void OxUndoStepCommand::redo()
{
    // Pushed after its first change had been made.
    if (!m_pushed) {
        m_pushed = true;
        return;
    }
    apply(true);
}

void OxUndoStepCommand::apply(bool forwards)
{
    if (!m_owner || !m_scene)
        return;
    const bool wasApplying = m_owner->d->applying;
    m_owner->d->applying = true;
    if (forwards)
        for (auto& record : m_records)
            record->redo(m_scene);
    else
        for (auto it = m_records.rbegin(); it != m_records.rend(); ++it)
            (*it)->undo(m_scene);
    if (m_owner)
        m_owner->d->applying = wasApplying;
}

// ---------------------------------------------------------------------------------------

OxSceneUndo::OxSceneUndo(OxScene* scene)
    : QObject(scene), d(new Private)
{
    d->q = this;
    d->scene = scene;
    d->stack = new QUndoStack(this);
    d->stack->setObjectName(QStringLiteral("sceneUndoStack"));
    // Each step holds what it removed; a long session must not hold all of it.
    d->stack->setUndoLimit(200);
}

OxSceneUndo::~OxSceneUndo()
{
    d->command = nullptr;
}

QUndoStack* OxSceneUndo::stack() const
{
    return d->stack;
}

void OxSceneUndo::beginStep(const QString& name)
{
    if (d->depth == 0) {
        if (d->implicit)
            d->finish();
        d->name = name;
    }
    ++d->depth;
}

void OxSceneUndo::endStep()
{
    if (d->depth == 0)
        return;
    if (--d->depth == 0)
        d->finish();
}

void OxSceneUndo::nameStep(const QString& name)
{
    if (d->depth == 0 || !d->name.isEmpty() || name.isEmpty())
        return;
    d->name = name;
    // Named after its first change so far; the command that runs now names it better.
    if (d->command)
        d->command->setText(name);
}

int OxSceneUndo::stepDepth() const
{
    return d->depth;
}

bool OxSceneUndo::isRecording() const
{
    return d->recording();
}

void OxSceneUndo::setEnabled(bool enabled)
{
    // What was recorded so far keeps the state it has now.
    d->sealOpen();
    d->enabled = enabled;
}

bool OxSceneUndo::isEnabled() const
{
    return d->enabled;
}

void OxSceneUndo::clear()
{
    d->open.clear();
    ++s_segment;
    d->command = nullptr;
    d->implicit = false;
    d->stack->clear();
}

// ---------------------------------------------------------------------------------------
// Hooks

OxSceneUndo* OxUndoHooks::recorderOf(OxScene* scene)
{
    OxSceneUndo* undo = scene ? scene->undo() : nullptr;
    return undo && undo->d->recording() ? undo : nullptr;
}

OxSceneUndo* OxUndoHooks::recorderOf(const OxElement* element)
{
    const OxNode* node = nullptr;
    for (const OxElement* e = element; e && !node; e = e->getElementParent())
        node = qobject_cast<const OxNode*>(e);
    return node ? recorderOf(node->getScene()) : nullptr;
}

OxSceneUndo* OxUndoHooks::recorderOf(const OxProperty* prop)
{
    OxNode* node = OxPropertyHelper::getNode(prop);
    return node ? recorderOf(node->getScene()) : nullptr;
}

OxSceneUndo* OxUndoHooks::recorderOf(const OxERCLink* link)
{
    auto* owner = qobject_cast<const OxNumericProperty*>(link->getOwner());
    return owner ? recorderOf(owner) : nullptr;
}

// An object whose stamp is the current segment has its record open already: storms of
// changes to the same objects cost one comparison each.
template <class T>
void OxUndoHooks::touchObject(T* object, std::unique_ptr<OxUndoRecord> (*record)(T*))
{
    quint64& stamp = OxUndoAccess::stamp(object);
    if (stamp == s_segment)
        return;
    if (OxSceneUndo* undo = recorderOf(object))
        undo->d->touch(object, stamp, [object, record]() { return record(object); });
}

void OxUndoHooks::touch(OxProperty* prop)
{
    touchObject(prop, &OxUndoRecords::propertyState);
}

void OxUndoHooks::touch(OxERCLink* link)
{
    touchObject(link, &OxUndoRecords::linkState);
}

void OxUndoHooks::touch(OxElement* element)
{
    touchObject(element, &OxUndoRecords::elementState);
}

void OxUndoHooks::touch(OxScene* scene)
{
    touchObject(scene, &OxUndoRecords::sceneState);
}

namespace {

// A link counts while both of its ends are in the recording scene.
OxSceneUndo* linkRecorder(OxNumericProperty* owner, OxController* controller)
{
    auto* link = qobject_cast<OxERCLink*>(controller);
    if (!link || !link->getProperty())
        return nullptr;
    OxSceneUndo* undo = OxUndoHooks::recorderOf(owner);
    return undo && OxUndoHooks::recorderOf(link->getProperty()) == undo ? undo : nullptr;
}

}  // namespace

void OxUndoHooks::controllerInserted(OxNumericProperty* owner, OxController* controller, int at)
{
    if (OxSceneUndo* undo = linkRecorder(owner, controller))
        undo->d->add(
            OxUndoRecords::controller(owner, static_cast<OxERCLink*>(controller), at, true));
}

void OxUndoHooks::controllerTaking(OxNumericProperty* owner, OxController* controller, int at)
{
    if (OxSceneUndo* undo = linkRecorder(owner, controller))
        undo->d->add(
            OxUndoRecords::controller(owner, static_cast<OxERCLink*>(controller), at, false));
}

void OxUndoHooks::propertiesLinked(OxNumericProperty* a, OxNumericProperty* b)
{
    OxSceneUndo* undo = recorderOf(a);
    if (undo && recorderOf(b) == undo)
        undo->d->add(OxUndoRecords::propertyLink(a, b, true));
}

void OxUndoHooks::propertiesUnlinking(OxNumericProperty* a, OxNumericProperty* b)
{
    OxSceneUndo* undo = recorderOf(a);
    if (undo && recorderOf(b) == undo)
        undo->d->add(OxUndoRecords::propertyLink(a, b, false));
}

void OxUndoHooks::propertyAdded(OxElement* element, OxProperty* prop)
{
    if (OxSceneUndo* undo = recorderOf(element))
        undo->d->add(OxUndoRecords::property(prop, true));
}

void OxUndoHooks::propertyRemoving(OxElement* element, OxProperty* prop)
{
    if (OxSceneUndo* undo = recorderOf(element))
        undo->d->add(OxUndoRecords::property(prop, false));
}

void OxUndoHooks::nodeAdded(OxScene* scene, OxNode* node)
{
    if (OxSceneUndo* undo = recorderOf(scene))
        undo->d->add(OxUndoRecords::nodes({node}, true));
}

void OxUndoHooks::nodesRemoving(OxScene* scene, const QList<OxNode*>& nodes, bool deleted)
{
    if (OxSceneUndo* undo = recorderOf(scene))
        if (!nodes.isEmpty())
            undo->d->add(OxUndoRecords::nodes(nodes, false, deleted));
}

void OxUndoHooks::nodeReparented(OxNode* node, OxNode* oldParent)
{
    if (OxSceneUndo* undo = recorderOf(node->getScene()))
        undo->d->add(OxUndoRecords::reparent(node, oldParent));
}

// ---------------------------------------------------------------------------------------

QHash<const QObject*, quint64>& OxUndoIds::ids()
{
    static QHash<const QObject*, quint64> table;
    return table;
}

QHash<quint64, QPointer<QObject>>& OxUndoIds::objects()
{
    static QHash<quint64, QPointer<QObject>> table;
    return table;
}

quint64 OxUndoIds::idOf(const QObject* object)
{
    if (!object)
        return 0;
    static quint64 next = 1;
    const auto it = ids().constFind(object);
    // An address the table knows may belong to a newer object than the one it named.
    if (it != ids().constEnd() && objects().value(it.value()) == object)
        return it.value();
    prune();
    const quint64 id = next++;
    ids().insert(object, id);
    objects().insert(id, const_cast<QObject*>(object));
    return id;
}

void OxUndoIds::prune()
{
    // Dead objects' entries go now and then; a step that builds one again rebinds its id.
    static int bound = 1024;
    if (objects().size() < bound)
        return;
    for (auto it = objects().begin(); it != objects().end();)
        it = it.value() ? std::next(it) : objects().erase(it);
    for (auto it = ids().begin(); it != ids().end();)
        it = objects().value(it.value()) == it.key() ? std::next(it) : ids().erase(it);
    bound = qMax(1024, 2 * objects().size());
}

QObject* OxUndoIds::find(quint64 id)
{
    return id ? objects().value(id).data() : nullptr;
}

void OxUndoIds::rebind(quint64 id, QObject* object)
{
    if (!id || !object)
        return;
    ids().insert(object, id);
    objects().insert(id, object);
}

// ---------------------------------------------------------------------------------------

OxUndoStep::OxUndoStep(const QString& name, OxScene* scene)
    : m_undo(nullptr)
{
    OxScene* s = scene ? scene : oxScene;
    m_undo = s ? s->undo() : nullptr;
    if (m_undo)
        m_undo->beginStep(name);
}

OxUndoStep::~OxUndoStep()
{
    if (m_undo)
        m_undo->endStep();
}

// Writing scene files: OxSceneFileWriter, from the scene's nodes, properties, links and selection to JSON.

#include "oxscenefilewriter_p.h"

#include "oxcontroller.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxscene.h"
#include "oxscenefile.h"
#include "oxscenefilelayout_p.h"

#include <QColor>
#include <QJsonValue>
#include <QSet>

#include <cmath>
#include <limits>
#include <memory>

using namespace OxSceneFileFormat;

namespace {

// Index of p in n's lists, the private list after the public one.
int propertyPosition(const OxNode* n, const OxProperty* p)
{
    for (int i = 0; i < n->getNumProperties(); ++i) {
        if (n->getProperty(i) == p)
            return i;
    }
    // Private positions carry on from the public count: with three public properties, the second
    // private one is at 3 + 1 = 4.
    for (int i = 0; i < n->getNumPrivateProperties(); ++i) {
        if (n->getPrivateProperty(i) == p)
            return n->getNumProperties() + i;
    }
    // Reached only when p is in neither list of n.
    return -1;
}

// The shortest text that reads back to the very double the host holds: a value read from
// a file goes back as it came, and one widened from a float slider (0.1f is
// 0.10000000149011612) keeps every digit, as the float's own text would read back as
// another double. Qt writes doubles this way; whole ones within 64 bits as integers.
QJsonValue realValue(double x)
{
    return QJsonValue(x);
}

// A whole number only when it is one within int; llround is defined on that whole range,
// where qRound is not (qRound(-2147483648.0) overflows). Anything else goes out as a real,
// and the check that the file loads again names it.
QJsonValue numberValue(double x, bool integral)
{
    if (integral && std::isfinite(x) && x >= double(std::numeric_limits<int>::min())
        && x <= double(std::numeric_limits<int>::max()))
        return QJsonValue(qint64(std::llround(x)));
    return realValue(x);
}

// Turns the keys of a link into arrays of two or five numbers. The entries are told apart by
// position alone, so the last three are written together or not at all: with t = 0, c = 0.5 and b
// = 0 the key ends in 0, 0.5, 0, and with all three zero it stops after the value.
QJsonArray linkKeys(const OxERCLink* link)
{
    QJsonArray keys;
    for (int i = 0; i < link->getNumKeyValues(); ++i) {
        QJsonArray key{realValue(link->getKey(i)), realValue(link->getKeyValue(i))};
        const double t = link->getKeyParamT(i), c = link->getKeyParamC(i), b = link->getKeyParamB(i);
        if (t != 0 || c != 0 || b != 0) {
            key.append(realValue(t));
            key.append(realValue(c));
            key.append(realValue(b));
        }
        keys.append(key);
    }
    return keys;
}

}  // namespace

// Keeps the first message, the one closest to the cause, when callers higher up fail in turn. The
// constant false lets a caller report and leave in one statement.
bool OxSceneFileWriter::fail(const QString& what)
{
    if (m_error.isEmpty())
        m_error = what;
    return false;
}

// Gives the name under which the file refers to node. It needs the index from indexNodes, and node
// must not be null, since the error text reads its name. On failure out is left untouched.
bool OxSceneFileWriter::nodeId(const OxNode* node, const QString& context, QString& out)
{
    if (!m_nodeOrder.contains(node))
        return fail(tr("%1 refers to the node %2, which is not in the scene").arg(context, quoted(node->getName())));
    out = node->getName();
    return true;
}

// Only properties in a node's own lists can be named in the file.
bool OxSceneFileWriter::ref(const OxProperty* prop, QString& out)
{
    // The cast gives null both for a property without an owner and for one owned by something
    // other than a node, so the test below covers both along with nodes outside the scene.
    const OxNode* node = qobject_cast<const OxNode*>(prop->getOwner());
    if (!node || !m_nodeOrder.contains(node))
        return fail(tr("the property %1 is not on a node of the scene").arg(quoted(prop->getName())));
    // The first slash ends the node's part whatever the property name holds, because indexNodes
    // refuses node names that contain one.
    out = node->getName() + QLatin1Char('/') + prop->getName();
    return true;
}

// ---------------------------------------------------------------------------------------
// The document

bool OxSceneFileWriter::write(const OxScene* scene, QByteArray& out)
{
    if (!scene)
        return fail(tr("no scene"));
    QJsonArray nodes, links, selection;
    if (!indexNodes(scene) || !writeNodes(scene, nodes, links) || !writeSelection(scene, selection))
        return false;

    QJsonObject root;
    root.insert(QStringLiteral("format"), QLatin1String(kFormat));
    root.insert(QStringLiteral("version"), kVersion);
    root.insert(QStringLiteral("playRange"), QJsonArray{scene->getPlayRangeStart(), scene->getPlayRangeEnd()});
    root.insert(QStringLiteral("nodes"), nodes);
    root.insert(QStringLiteral("links"), links);
    root.insert(QStringLiteral("selection"), selection);
    out = escapeByteOrderMarks(OxSceneFileLayout::toJson(root));
    return true;
}

// Checks that names can serve as ids, meaning non-empty, unique and without a slash, before
// anything is written, and records the position of each node in the scene.
bool OxSceneFileWriter::indexNodes(const OxScene* scene)
{
    QSet<QString> ids;
    for (OxNodeIterator it = scene->nodeListIterator(); it.hasNext();) {
        const OxNode* node = it.next();
        const QString id = node->getName();
        if (id.isEmpty())
            return fail(tr("a node has no name"));
        if (id.contains(QLatin1Char('/')))
            return fail(tr("the node name %1 contains \"/\"").arg(quoted(id)));
        if (ids.contains(id))
            return fail(tr("two nodes are named %1").arg(quoted(id)));
        ids.insert(id);
        // The size is taken before the insertion, so the first node gets 0 and the third gets 2.
        // writeLinkedTo compares these positions.
        m_nodeOrder.insert(node, m_nodeOrder.size());
    }
    return true;
}

// Links go into one flat array for the whole scene, not into the nodes. They are gathered from the
// controlled side, each property giving the controllers that act on it, so a link is written under
// one property only.
bool OxSceneFileWriter::writeNodes(const OxScene* scene, QJsonArray& nodes, QJsonArray& links)
{
    for (OxNodeIterator it = scene->nodeListIterator(); it.hasNext();) {
        const OxNode* node = it.next();
        QJsonObject o;
        if (!writeNode(node, o))
            return false;
        nodes.append(o);
        for (int list = 0; list < 2; ++list) {
            OxPropertyIterator pit = list == 0 ? node->propertyListIterator() : node->privatePropertyListIterator();
            while (pit.hasNext()) {
                // A property that is not numeric casts to null and is passed over.
                const auto* num = qobject_cast<const OxNumericProperty*>(pit.next());
                if (num && !writeLinks(num, links))
                    return false;
            }
        }
    }
    return true;
}

// The primary node first.
bool OxSceneFileWriter::writeSelection(const OxScene* scene, QJsonArray& out)
{
    OxNode* primary = scene->getPrimarySelection();
    QList<OxNode*> selected;
    if (primary)
        selected << primary;
    for (OxNodeIterator it = scene->selectedNodeListIterator(); it.hasNext();) {
        OxNode* node = it.next();
        // The iterator may return the primary node again; the test keeps it from appearing twice.
        // With B primary and A, B, C iterated, the result is B, A, C.
        if (!selected.contains(node))
            selected << node;
    }
    // One selected node outside the scene fails the whole write instead of being dropped.
    for (OxNode* node : selected) {
        QString id;
        if (!nodeId(node, tr("the selection"), id))
            return false;
        out.append(id);
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Nodes

bool OxSceneFileWriter::writeNode(const OxNode* node, QJsonObject& o)
{
    const QString kind = OxSceneFile::nodeKindName(node);
    if (kind.isEmpty())
        return fail(tr("the node %1 is of a kind that cannot be saved").arg(quoted(node->getName())));
    o.insert(QStringLiteral("id"), node->getName());
    o.insert(QStringLiteral("kind"), kind);
    // A label equal to the name is left out, here and for properties.
    if (node->getLabel() != node->getName())
        o.insert(QStringLiteral("label"), node->getLabel());
    return writeNodeParent(node, o) && writeNodeProperties(node, o);
}

// A bone names its figure, which is also its parent unless the file says otherwise.
bool OxSceneFileWriter::writeNodeParent(const OxNode* node, QJsonObject& o)
{
    // The parent the file implies when it has no "parent" member: the figure for a bone, none for
    // other nodes.
    const OxNode* defaultParent = nullptr;
    if (const auto* bone = qobject_cast<const OxBone*>(node)) {
        const OxSkeleton* figure = bone->getSkeleton();
        if (!figure)
            return fail(tr("the bone %1 belongs to no figure").arg(quoted(node->getName())));
        QString figureId;
        if (!nodeId(figure, tr("the bone %1").arg(quoted(node->getName())), figureId))
            return false;
        o.insert(QStringLiteral("figure"), figureId);
        defaultParent = figure;
    }
    const OxNode* parent = node->getNodeParent();
    if (parent == defaultParent)
        return true;
    // Only a bone can get here without a parent, as other nodes have returned above. The explicit
    // null is needed because a missing member would mean the figure; the reader tells the two
    // apart with parentGiven.
    if (!parent) {
        o.insert(QStringLiteral("parent"), QJsonValue::Null);
        return true;
    }
    QString parentId;
    if (!nodeId(parent, tr("the parent of %1").arg(quoted(node->getName())), parentId))
        return false;
    o.insert(QStringLiteral("parent"), parentId);
    return true;
}

bool OxSceneFileWriter::writeNodeProperties(const OxNode* node, QJsonObject& o)
{
    // Shared by both lists, since a reference "node/name" does not say which list it means. A
    // private property may therefore not repeat a public name.
    QSet<QString> names;
    for (int list = 0; list < 2; ++list) {
        QJsonArray props;
        OxPropertyIterator it = list == 0 ? node->propertyListIterator() : node->privatePropertyListIterator();
        while (it.hasNext()) {
            const OxProperty* prop = it.next();
            if (prop->getName().isEmpty())
                return fail(tr("a property of %1 has no name").arg(quoted(node->getName())));
            if (names.contains(prop->getName()))
                return fail(tr("the node %1 has two properties named %2").arg(quoted(node->getName()), quoted(prop->getName())));
            names.insert(prop->getName());
            QJsonObject po;
            if (!writeProperty(prop, po))
                return false;
            props.append(po);
        }
        if (!props.isEmpty())
            o.insert(list == 0 ? QStringLiteral("properties") : QStringLiteral("privateProperties"), props);
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Properties

bool OxSceneFileWriter::writeProperty(const OxProperty* prop, QJsonObject& o)
{
    PropType type;
    if (!propTypeOf(prop, type))
        return fail(tr("the property %1 is of a type that cannot be saved").arg(describe(prop)));
    if (!writePropertyFields(prop, o))
        return false;

    // An alias whose target was deleted holds its values itself: it is saved as a property
    // of its own, which is what it has become.
    if (const OxProperty* target = prop->getAliasTarget()) {
        QString targetRef;
        if (!ref(target, targetRef))
            return false;
        o.insert(QStringLiteral("aliasOf"), targetRef);
        return true;
    }

    if (type != PropType::Float)
        o.insert(QStringLiteral("type"), propTypeToName(type));
    if (type == PropType::String) {
        const QString value = static_cast<const OxStringProperty*>(prop)->getValue();
        if (!value.isEmpty())
            o.insert(QStringLiteral("value"), value);
        return true;
    }
    const auto* num = static_cast<const OxNumericProperty*>(prop);
    return writeNumericFields(num, type, o) && writeLinkedTo(num, o);
}

// What every property may have, aliases included.
bool OxSceneFileWriter::writePropertyFields(const OxProperty* prop, QJsonObject& o)
{
    o.insert(QStringLiteral("name"), prop->getName());
    if (prop->getLabel() != prop->getName())
        o.insert(QStringLiteral("label"), prop->getLabel());
    if (!prop->getPath().isEmpty())
        o.insert(QStringLiteral("path"), prop->getPath());
    if (prop->isRigProperty())
        o.insert(QStringLiteral("rig"), true);
    if (prop->isMorph())
        o.insert(QStringLiteral("morph"), true);
    if (prop->isHidden())
        o.insert(QStringLiteral("hidden"), true);
    if (const OxNode* display = prop->getDisplayNodeOverride()) {
        QString id;
        if (!nodeId(display, tr("the property %1").arg(describe(prop)), id))
            return false;
        o.insert(QStringLiteral("displayNode"), id);
    }
    return true;
}

// Limits and the like are written where they differ from a new property's.
bool OxSceneFileWriter::writeNumericFields(const OxNumericProperty* num, PropType type, QJsonObject& o)
{
    QStringList items;
    if (type == PropType::Enum) {
        items = static_cast<const OxEnumProperty*>(num)->getItems();
        o.insert(QStringLiteral("items"), QJsonArray::fromStringList(items));
    }
    // Owned here and freed on return; pristine only borrows it. An enum is created with the same
    // items, so it is compared with a new property of the same list.
    const std::unique_ptr<OxProperty> fresh(createProperty(type, num->getName(), items));
    const auto* pristine = static_cast<const OxNumericProperty*>(fresh.get());
    const bool integral = isIntegerType(type);

    if (num->getDoubleMin() != pristine->getDoubleMin())
        o.insert(QStringLiteral("min"), numberValue(num->getDoubleMin(), integral));
    if (num->getDoubleMax() != pristine->getDoubleMax())
        o.insert(QStringLiteral("max"), numberValue(num->getDoubleMax(), integral));
    if (num->isClamped() != pristine->isClamped())
        o.insert(QStringLiteral("clamped"), num->isClamped());
    if (num->getDoubleSensitivity() != pristine->getDoubleSensitivity())
        o.insert(QStringLiteral("sensitivity"), realValue(num->getDoubleSensitivity()));

    // For coupled types the default is measured against the value; for colours and node
    // properties, whose value is written as text, it is measured against a new property's default.
    if (valueAndDefaultCoupled(type)) {
        writeValueAndDefault(num, type, o);
    } else {
        if (!writeUncoupledValue(num, type, o))
            return false;
        if (num->getDoubleDefaultValue() != pristine->getDoubleDefaultValue())
            o.insert(QStringLiteral("default"), realValue(num->getDoubleDefaultValue()));
    }

    if (num->getNumAnimKeys() > 0) {
        QJsonArray keys;
        // Each key is a pair of frame and value, and the value follows the same whole-number rule
        // as the limits.
        for (int i = 0; i < num->getNumAnimKeys(); ++i)
            keys.append(QJsonArray{num->getAnimKeyFrame(i), numberValue(num->getAnimKeyValue(i), integral)});
        o.insert(QStringLiteral("keys"), keys);
    }
    return true;
}

void OxSceneFileWriter::writeValueAndDefault(const OxNumericProperty* num, PropType type, QJsonObject& o)
{
    // A bool whose limits were widened may hold any whole number: true and false only
    // where they read back as what it holds.
    auto valueOf = [type](double x) {
        return type == PropType::Bool && (x == 0 || x == 1) ? QJsonValue(x != 0)
                                                            : numberValue(x, isIntegerType(type));
    };
    // The stored value, not the keys at the current frame: scrubbing changes nothing saved.
    const double stored = num->getStoredRawValue();
    o.insert(QStringLiteral("value"), valueOf(stored));
    if (num->getDoubleDefaultValue() != stored)
        o.insert(QStringLiteral("default"), valueOf(num->getDoubleDefaultValue()));
}

// The value of a colour (its name) or of a node property (a node id), which are not numbers.
bool OxSceneFileWriter::writeUncoupledValue(const OxNumericProperty* num, PropType type, QJsonObject& o)
{
    if (type == PropType::Color) {
        // The stored brightness, not what the keys give at the current frame.
        QColor color = static_cast<const OxColorProperty*>(num)->getColorValue();
        color.setHsvF(qMax(0.0, color.hsvHueF()), color.hsvSaturationF(), num->getStoredRawValue(), color.alphaF());
        o.insert(QStringLiteral("value"), colorText(color));
        // A name has eight bits a channel; the brightness is a double, and hue, saturation
        // and alpha have sixteen bits each.
        const QColor named = QColor(colorText(color)).toHsv();
        if (qMax(0.0, named.hsvHueF()) != color.hsvHueF() || named.hsvSaturationF() != color.hsvSaturationF()
            || named.alphaF() != color.alphaF())
            o.insert(QStringLiteral("hueSaturationAlpha"),
                     QJsonArray{realValue(color.hsvHueF()), realValue(color.hsvSaturationF()), realValue(color.alphaF())});
        if (named.valueF() != num->getStoredRawValue())
            o.insert(QStringLiteral("brightness"), realValue(num->getStoredRawValue()));
    } else if (const OxNode* target = static_cast<const OxNumericNodeProperty*>(num)->getNodeValue()) {
        QString id;
        if (!nodeId(target, tr("the property %1").arg(describe(num)), id))
            return false;
        o.insert(QStringLiteral("value"), id);
    }
    return true;
}

// A property link is written once, on the side that comes first in the scene.
bool OxSceneFileWriter::writeLinkedTo(const OxNumericProperty* num, QJsonObject& o)
{
    const OxNumericProperty* other = num->getLinkedProperty();
    if (!other)
        return true;
    // Resolved on both sides, even where nothing will be written. Success proves that the other
    // owner is a node in m_nodeOrder, which the unchecked cast and the lookup below depend on.
    QString otherRef;
    if (!ref(other, otherRef))
        return false;
    const auto* otherNode = static_cast<const OxNode*>(other->getOwner());
    const auto* node = static_cast<const OxNode*>(num->getOwner());
    const int mine = m_nodeOrder.value(node), theirs = m_nodeOrder.value(otherNode);
    // Between nodes 2 and 5 the link goes on node 2. Within one node the list position decides, so
    // of positions 1 and 4 the property at 1 carries it.
    if (mine < theirs || (mine == theirs && propertyPosition(node, num) < propertyPosition(otherNode, other)))
        o.insert(QStringLiteral("linkedTo"), otherRef);
    return true;
}

// ---------------------------------------------------------------------------------------
// ERC links

bool OxSceneFileWriter::writeLinks(const OxNumericProperty* prop, QJsonArray& out)
{
    for (OxControllerIterator it = prop->controllerListIterator(); it.hasNext();) {
        const OxController* controller = it.next();
        const auto* link = qobject_cast<const OxERCLink*>(controller);
        // A controller of another kind stops the save, so the file cannot silently lack something
        // that drives the property.
        if (!link)
            return fail(tr("the property %1 has a controller that cannot be saved").arg(describe(prop)));
        if (!link->getProperty())
            continue;  // its input is gone; the link does nothing
        QJsonObject o;
        if (!writeLink(link, prop, o))
            return false;
        out.append(o);
    }
    return true;
}

bool OxSceneFileWriter::writeLink(const OxERCLink* link, const OxNumericProperty* prop, QJsonObject& o)
{
    // writeLinks has already skipped links without an input, so the controller can be dereferenced
    // here. The input is the controller and prop is the controlled end.
    QString controllerRef, controlledRef;
    if (!ref(link->getProperty(), controllerRef) || !ref(prop, controlledRef))
        return false;
    o.insert(QStringLiteral("controller"), controllerRef);
    o.insert(QStringLiteral("controlled"), controlledRef);
    o.insert(QStringLiteral("type"), int(link->getType()));
    // Members from here on are left out when they match what the reader's LinkSettings starts
    // with: scalar 1.0, interpolation 0, saveWithOutput false and no keys.
    if (link->getScalar() != 1.0)
        o.insert(QStringLiteral("scalar"), realValue(link->getScalar()));
    const int interpolation = int(link->getKeyInterpolation());
    // The bounds also keep the index inside kInterpolations, which supplies the name written to
    // the file.
    if (interpolation > 0 && interpolation < kInterpolationCount)
        o.insert(QStringLiteral("interpolation"), QLatin1String(kInterpolations[interpolation]));
    if (link->getSaveWithOutput())
        o.insert(QStringLiteral("saveWithOutput"), true);
    if (link->getNumKeyValues() > 0)
        o.insert(QStringLiteral("keys"), linkKeys(link));
    return true;
}

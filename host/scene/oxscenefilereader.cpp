// Reading scene files: OxSceneFileReader, from the JSON document to nodes, properties, links and selection.

#include "oxscenefilereader_p.h"

#include "oxjsonduplicatekeys_p.h"

#include "oxcontroller.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxscene.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QSet>
#include <QVector>

#include <algorithm>
#include <cmath>

using namespace OxSceneFileFormat;

namespace {

// Turns the bytes of a scene file into nodes, properties, links and a selection, or into one error
// message. It works in passes because an entry may name others further down: ids, then nodes with
// their properties, then figures, parents, aliases and property links, and last the ERC links and
// the selection. Meanwhile m_nodes and m_props hold the pending entries, which refer to each other
// by index. A step that finds a fault returns false, which ends the read. The result grows in a
// container of its own and is handed over at the very end.
OxNode* createNode(NodeKind kind, const QString& id)
{
    switch (kind) {
    case NodeKind::Node: return new OxNode(id);
    case NodeKind::Figure: return new OxSkeleton(id);
    case NodeKind::LegacyFigure: return new OxLegacyFigure(id);
    case NodeKind::Bone: return new OxBone(id);
    }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Errors and typed members

bool OxSceneFileReader::fail(const QString& where, const QString& what)
{
    // Only the first message is kept, since it is the one nearest the cause. An empty where leaves
    // out the middle part, as for a fault of the whole document. The result is always false, so a
    // caller can report and return in one statement.
    if (m_error.isEmpty()) {
        m_error = m_source + QLatin1String(": ");
        if (!where.isEmpty())
            m_error += where + QLatin1String(": ");
        m_error += what;
    }
    return false;
}

bool OxSceneFileReader::wrongType(const QString& path, const QJsonValue& v, const QString& wanted)
{
    return fail(path, tr("must be %1, not %2").arg(wanted, typeName(v)));
}

bool OxSceneFileReader::checkKeys(const QJsonObject& o, const QString& path,
                                  std::initializer_list<const char*> allowed)
{
    // Each key read out of the object is a new string: count the allowed ones (distinct)
    // instead, and walk the keys only to name one that is not.
    int present = 0;
    // The count is right only while no name is listed twice. For an object with id, kind and
    // colour it finds two of three fields, and the walk below then names colour.
    for (const char* key : allowed)
        present += o.contains(QLatin1String(key)) ? 1 : 0;
    if (present == o.size())
        return true;
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool known = false;
        for (const char* key : allowed) {
            if (it.key() == QLatin1String(key)) {
                known = true;
                break;
            }
        }
        if (!known)
            return fail(member(path, it.key()), tr("unknown field"));
    }
    return true;
}

// Presence alone is refused, even with a null value. The field reported is the first in the order
// of keys, not of the file.
bool OxSceneFileReader::refuseKeys(const QJsonObject& o, const QString& path,
                                   std::initializer_list<const char*> keys, const QString& why)
{
    for (const char* key : keys) {
        if (o.contains(QLatin1String(key)))
            return fail(member(path, QLatin1String(key)), why);
    }
    return true;
}

bool OxSceneFileReader::optValue(const QJsonObject& o, const QString& path, const char* key,
                                 bool (QJsonValue::*isKind)() const, const char* wanted,
                                 QJsonValue& out, bool* present)
{
    // A field that is not there gives Undefined, which is accepted. A null is a value of its own
    // kind, so "label": null is a wrong type and not a left-out label.
    out = o.value(QLatin1String(key));
    if (present)
        *present = !out.isUndefined();
    if (out.isUndefined() || (out.*isKind)())
        return true;
    // Translated here only: a file's every field passes through, a tenth of a load.
    return wrongType(member(path, QLatin1String(key)), out, tr(wanted));
}

// out is written only when the field is there, so a caller puts the default into it first;
// optBool, optNumber and optArray work the same way.
bool OxSceneFileReader::optString(const QJsonObject& o, const QString& path, const char* key,
                                  QString& out, bool* present)
{
    QJsonValue v;
    // The macro only marks the text for translators; optValue translates it when it has to report.
    const bool ok = optValue(o, path, key, &QJsonValue::isString,
                             QT_TRANSLATE_NOOP("OxSceneFile", "a string"), v, present);
    if (ok && v.isString())
        out = v.toString();
    return ok;
}

bool OxSceneFileReader::optBool(const QJsonObject& o, const QString& path, const char* key,
                                bool& out, bool* present)
{
    QJsonValue v;
    const bool ok = optValue(o, path, key, &QJsonValue::isBool,
                             QT_TRANSLATE_NOOP("OxSceneFile", "true or false"), v, present);
    if (ok && v.isBool())
        out = v.toBool();
    return ok;
}

bool OxSceneFileReader::optNumber(const QJsonObject& o, const QString& path, const char* key,
                                  double& out, bool integral, bool* present)
{
    QJsonValue v;
    if (!optValue(o, path, key, &QJsonValue::isDouble,
                             QT_TRANSLATE_NOOP("OxSceneFile", "a number"), v, present))
        return false;
    if (v.isUndefined())
        return true;
    // Only fields that end up as ints ask for this: 3.0 is taken as 3, while 2.5 or a number
    // beyond the range of int is refused.
    if (integral && !isIntegral(v.toDouble()))
        return fail(member(path, QLatin1String(key)),
                    tr("must be an integer, not %1").arg(v.toDouble()));
    out = v.toDouble();
    return true;
}

// A field left out leaves an empty array empty, so a file without "links" reads like one with
// "links": [].
bool OxSceneFileReader::optArray(const QJsonObject& o, const QString& path, const char* key,
                                 QJsonArray& out, bool* present)
{
    QJsonValue v;
    const bool ok = optValue(o, path, key, &QJsonValue::isArray,
                             QT_TRANSLATE_NOOP("OxSceneFile", "an array"), v, present);
    if (ok && v.isArray())
        out = v.toArray();
    return ok;
}

bool OxSceneFileReader::requiredName(const QJsonObject& o, const QString& path, const char* key,
                                     const QString& missing, QString& out)
{
    const QJsonValue v = o.value(QLatin1String(key));
    // There is no field to point at, so the path is that of the object and the caller supplies the
    // whole message.
    if (v.isUndefined())
        return fail(path, missing);
    const QString where = member(path, QLatin1String(key));
    if (!v.isString())
        return wrongType(where, v, tr("a string"));
    out = v.toString();
    if (out.isEmpty())
        return fail(where, tr("must not be empty"));
    return true;
}

// A node id or null (no node); the id must name a node of the file.
bool OxSceneFileReader::optNodeRef(const QJsonObject& o, const QString& path, const char* key,
                                   QString& out, bool* present)
{
    const QJsonValue v = o.value(QLatin1String(key));
    *present = !v.isUndefined();
    // Both cases leave out empty, and only present tells them apart. That matters for a bone's
    // parent: null makes the bone a root, while leaving the field out hangs it from its figure.
    if (v.isUndefined() || v.isNull()) {
        out.clear();
        return true;
    }
    if (!v.isString())
        return wrongType(member(path, QLatin1String(key)), v, tr("a node id or null"));
    out = v.toString();
    // An id further down the file is found as well, because readNodeIds has gone through all nodes
    // before any reference is read.
    if (findNode(out) < 0)
        return fail(member(path, QLatin1String(key)), tr("there is no node %1").arg(quoted(out)));
    return true;
}

// ---------------------------------------------------------------------------------------
// The document

bool OxSceneFileReader::read(const QByteArray& json, OxSceneContents& out)
{
    // Nothing here resets m_error or the pending lists, so a reader serves for one document.
    QJsonObject root;
    if (!parseDocument(json, root) || !checkHeader(root))
        return false;

    OxSceneContents built;
    // readNode appends its nodes through this pointer. It is cleared right after, whether reading
    // worked or not, because built ends with this function.
    m_built = &built;
    const bool ok = readContents(root, built);
    m_built = nullptr;
    if (!ok)
        return false;

    // No step from here on can fail, which is what keeps out unchanged on every failure.
    out.nodes += built.nodes;
    // out has taken the nodes over; built must no longer list them when it goes out of scope.
    built.nodes.clear();
    out.selection = built.selection;
    out.playStart = built.playStart;
    out.playEnd = built.playEnd;
    return true;
}

bool OxSceneFileReader::parseDocument(const QByteArray& json, QJsonObject& root)
{
    QByteArray data = json;
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    data = escapeByteOrderMarks(data);

    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        const QByteArray before = data.left(qBound(0, parseError.offset, data.size()));
        const int line = before.count('\n') + 1;
        const int column = QString::fromUtf8(before.mid(before.lastIndexOf('\n') + 1)).size() + 1;
        return fail(tr("line %1, column %2").arg(line).arg(column),
                    tr("not valid JSON: %1").arg(parseError.errorString()));
    }
    if (!doc.isObject())
        return fail(QString(), tr("the document must be a JSON object"));
    QString where, key;
    // This has to look at the text, because a QJsonObject holds one value per key and no longer
    // shows that there were two. It runs after the parser has accepted the text.
    if (OxJsonDuplicateKeys::find(data, &where, &key))
        return fail(where, tr("the key %1 is given twice in one object").arg(quoted(key)));
    root = doc.object();
    return true;
}

bool OxSceneFileReader::checkHeader(const QJsonObject& root)
{
    const QJsonValue format = root.value(QLatin1String("format"));
    // toString() of anything but a string is empty, so a missing format and one of the wrong type
    // both end here; only the wording differs.
    if (format.toString() != QLatin1String(kFormat))
        return fail(QStringLiteral("format"),
                    format.isUndefined()
                        ? tr("missing; this is not a scene file")
                        : tr("must be %1; this is not a scene file").arg(quoted(QLatin1String(kFormat))));
    const QJsonValue version = root.value(QLatin1String("version"));
    if (!version.isDouble())
        return version.isUndefined() ? fail(QStringLiteral("version"), tr("missing"))
                                     : wrongType(QStringLiteral("version"), version, tr("a number"));
    // Compared as a double, so 1.5 does not pass for 1.
    if (version.toDouble() != kVersion)
        return fail(QStringLiteral("version"),
                    tr("version %1 is not supported (this program reads version %2)")
                        .arg(version.toDouble())
                        .arg(kVersion));
    // Unknown fields are looked for after the version, so a file of another version is reported as
    // that and not by some field this one lacks.
    return checkKeys(root, QString(), kSceneFields);
}

bool OxSceneFileReader::readContents(const QJsonObject& root, OxSceneContents& built)
{
    QJsonArray range;
    bool hasRange = false;
    if (!optArray(root, QString(), "playRange", range, &hasRange))
        return false;
    // Without a playRange, built keeps the range it was created with.
    if (hasRange && !readPlayRange(range, QStringLiteral("playRange"), built.playStart, built.playEnd))
        return false;

    QJsonArray nodes;
    // All ids must be known before the first node is read, since its parent, figure or node values
    // may name a later one.
    if (!optArray(root, QString(), "nodes", nodes) || !readNodeIds(nodes))
        return false;
    for (int i = 0; i < nodes.size(); ++i) {
        if (!readNode(nodes.at(i), element(QStringLiteral("nodes"), i)))
            return false;
    }
    // Both need every node to have been read. The links below need both in turn: an alias has no
    // property object until resolveProperties has made it.
    if (!resolveHierarchy() || !resolveProperties())
        return false;

    QJsonArray links;
    if (!optArray(root, QString(), "links", links) || !readLinks(links, QStringLiteral("links")))
        return false;

    QJsonArray selection;
    return optArray(root, QString(), "selection", selection)
           && readSelection(selection, QStringLiteral("selection"), built.selection);
}

// A range of a single frame, such as [10, 10], is allowed. start and end are written only once
// both numbers have been checked, but before their order is.
bool OxSceneFileReader::readPlayRange(const QJsonArray& range, const QString& path, int& start, int& end)
{
    if (range.size() != 2)
        return fail(path, tr("must be [start, end]"));
    for (int i = 0; i < 2; ++i) {
        if (!range.at(i).isDouble() || !isIntegral(range.at(i).toDouble()))
            return fail(element(path, i), tr("must be a whole frame number"));
    }
    start = range.at(0).toInt();
    end = range.at(1).toInt();
    if (start > end)
        return fail(path, tr("the start %1 is after the end %2").arg(start).arg(end));
    return true;
}

// ---------------------------------------------------------------------------------------
// Nodes

// Ids first: nodes may name nodes that come later in the file.
bool OxSceneFileReader::readNodeIds(const QJsonArray& nodes)
{
    for (int i = 0; i < nodes.size(); ++i) {
        const QString path = element(QStringLiteral("nodes"), i);
        // Checked here for all nodes, which is why readNode turns its value into an object without
        // asking again.
        if (!nodes.at(i).isObject())
            return wrongType(path, nodes.at(i), tr("an object"));
        QString name;
        if (!requiredName(nodes.at(i).toObject(), path, "id", tr("a node needs an \"id\""), name))
            return false;
        // resolveRef splits a reference at its first slash. A property name may hold one, though:
        // "arm/a/b" is the property "a/b" of the node "arm".
        if (name.contains(QLatin1Char('/')))
            return fail(member(path, QStringLiteral("id")),
                        tr("%1 must not contain \"/\", which separates node and property in references")
                            .arg(quoted(name)));
        if (m_nodeIndex.contains(name))
            return fail(member(path, QStringLiteral("id")),
                        tr("%1 is already the id of nodes[%2]").arg(quoted(name)).arg(m_nodeIndex.value(name)));
        // The number is the place in the array and serves as the index into m_nodes as well. That
        // holds because readNode appends one entry per node in the same order, and a failure ends
        // the read.
        m_nodeIndex.insert(name, i);
    }
    return true;
}

bool OxSceneFileReader::readNode(const QJsonValue& v, const QString& path)
{
    const QJsonObject o = v.toObject();
    if (!checkKeys(o, path, kNodeFields))
        return false;

    PendingNode n;
    n.path = path;
    // readNodeIds has already checked that this is a string, not empty and not used twice.
    n.id = o.value(QLatin1String("id")).toString();

    QString kind = QStringLiteral("node");
    if (!optString(o, path, "kind", kind))
        return false;
    if (!nodeKindFromName(kind, n.kind))
        return fail(member(path, QStringLiteral("kind")),
                    tr("unknown kind %1 (expected \"node\", \"figure\", \"legacyFigure\" or \"bone\")")
                        .arg(quoted(kind)));

    // Set before the read, so a node without a label shows its id.
    QString label = n.id;
    if (!optString(o, path, "label", label))
        return false;
    if (!optNodeRef(o, path, "parent", n.parent, &n.parentGiven))
        return false;
    // Only the shortest cycle is caught here; longer ones need all parents and wait for
    // resolveHierarchy. A null parent is an empty string, which no id can equal.
    if (n.parentGiven && n.parent == n.id)
        return fail(member(path, QStringLiteral("parent")), tr("a node cannot be its own parent"));
    if (!readNodeFigure(o, path, n))
        return false;

    n.node = createNode(n.kind, n.id);
    // The node goes to its container as soon as it exists, so that a fault in one of its
    // properties does not leave it without an owner.
    m_built->nodes.append(n.node);
    n.node->setLabel(label);
    m_nodes.push_back(std::move(n));
    // n has been moved from, so the properties find their node by its index in m_nodes.
    return readPropertyLists(o, path, int(m_nodes.size()) - 1);
}

bool OxSceneFileReader::readNodeFigure(const QJsonObject& o, const QString& path, PendingNode& n)
{
    bool hasFigure = false;
    if (!optString(o, path, "figure", n.figure, &hasFigure))
        return false;
    // Only the existence of the id can be checked here. Whether it names a figure is seen in
    // resolveBoneFigures, because that node may not have been created yet.
    if (n.kind == NodeKind::Bone) {
        if (!hasFigure)
            return fail(path, tr("the bone %1 does not name its \"figure\"").arg(quoted(n.id)));
        if (findNode(n.figure) < 0)
            return fail(member(path, QStringLiteral("figure")), tr("there is no node %1").arg(quoted(n.figure)));
    } else if (hasFigure) {
        return fail(member(path, QStringLiteral("figure")), tr("only bones name a figure"));
    }
    return true;
}

bool OxSceneFileReader::readPropertyLists(const QJsonObject& o, const QString& path, int node)
{
    // Public properties come first in m_props even where the file lists the private ones first.
    // That order is also the one in which addProperties adds them to the node.
    for (int list = 0; list < 2; ++list) {
        const bool isPrivate = list == 1;
        const char* key = isPrivate ? "privateProperties" : "properties";
        QJsonArray props;
        if (!optArray(o, path, key, props))
            return false;
        const QString listPath = member(path, QLatin1String(key));
        for (int i = 0; i < props.size(); ++i) {
            if (!readProperty(props.at(i), element(listPath, i), node, isPrivate))
                return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Properties

bool OxSceneFileReader::readProperty(const QJsonValue& v, const QString& path, int node, bool isPrivate)
{
    if (!v.isObject())
        return wrongType(path, v, tr("an object"));
    const QJsonObject o = v.toObject();
    if (!checkKeys(o, path, kPropertyFields))
        return false;

    PendingProperty p;
    p.path = path;
    p.node = node;
    p.isPrivate = isPrivate;

    if (!requiredName(o, path, "name", tr("a property needs a \"name\""), p.name))
        return false;
    // The reference stays valid to the end, as no node is added to m_nodes while properties are
    // read.
    PendingNode& owner = m_nodes[size_t(node)];
    // Both lists of a node share this map, so a private property cannot repeat the name of a
    // public one.
    if (owner.properties.contains(p.name))
        return fail(member(path, QStringLiteral("name")),
                    tr("the node %1 already has a property %2 (%3)")
                        .arg(quoted(owner.id), quoted(p.name), m_props[size_t(owner.properties.value(p.name))].path));

    bool hasAlias = false;
    if (!readPropertyFields(o, path, p, hasAlias))
        return false;
    // An alias gets only its fields checked for now, and its prop stays unset until
    // resolveAliases. A plain property is created here, value and keys included.
    if (hasAlias ? !readAliasFields(o, path, p) : !readOwnValue(o, path, p))
        return false;

    // The size before the append is the index the new entry will have. References look it up by
    // node and name, so an entry left out here could not be reached.
    owner.properties.insert(p.name, int(m_props.size()));
    m_props.push_back(std::move(p));
    return true;
}

// What every property may have, aliases included.
bool OxSceneFileReader::readPropertyFields(const QJsonObject& o, const QString& path,
                                           PendingProperty& p, bool& hasAlias)
{
    p.label = p.name;
    QString type;
    // The chain stops at the first fault, so of several wrong fields the first in this order is
    // reported.
    if (!optString(o, path, "label", p.label) || !optString(o, path, "type", type, &p.typeGiven)
        || !optString(o, path, "path", p.groupPath) || !optBool(o, path, "rig", p.rig)
        || !optBool(o, path, "morph", p.morph) || !optBool(o, path, "hidden", p.hidden)
        || !optString(o, path, "aliasOf", p.aliasOf, &hasAlias)
        || !optString(o, path, "linkedTo", p.linkedTo))
        return false;
    // Only here because optNodeRef always writes to present. For a display node, null and a field
    // left out mean the same.
    bool hasDisplayNode = false;
    if (!optNodeRef(o, path, "displayNode", p.displayNode, &hasDisplayNode))
        return false;
    // Without a type, p.type keeps its initial value, and typeGiven tells resolveAliases that
    // there is nothing to compare with the target.
    if (p.typeGiven && !propTypeFromName(type, p.type))
        return fail(member(path, QStringLiteral("type")),
                    tr("unknown property type %1 (expected \"float\", \"int\", \"enum\", \"bool\", "
                       "\"color\", \"node\" or \"string\")")
                        .arg(quoted(type)));
    return true;
}

// An alias shows its target's value and limits; it has none of its own.
bool OxSceneFileReader::readAliasFields(const QJsonObject& o, const QString& path, const PendingProperty& p)
{
    // "type" is not in the list: an alias may state it, and resolveAliases checks it against the
    // target.
    if (!refuseKeys(o, path, {"value", "default", "min", "max", "clamped", "sensitivity", "items", "keys", "linkedTo",
                              "brightness", "hueSaturationAlpha"},
                    tr("an alias takes this from the property it aliases")))
        return false;
    // Later steps take an empty aliasOf to mean a plain property. Let through, such an entry would
    // be skipped by resolveAliases and reach addProperties without a property object.
    if (p.aliasOf.isEmpty())
        return fail(member(path, QStringLiteral("aliasOf")), tr("must not be empty"));
    return true;
}

bool OxSceneFileReader::readOwnValue(const QJsonObject& o, const QString& path, PendingProperty& p)
{
    QStringList items;
    // Comes before the creation because an enum is constructed with its items.
    if (!readEnumItems(o, path, p.type, items))
        return false;
    // owned holds the property until a node takes it in addProperties; prop is the plain pointer,
    // which stays usable after that.
    p.owned.reset(createProperty(p.type, p.name, items));
    p.prop = p.owned.get();
    if (!p.prop)
        return fail(path, tr("could not be created"));
    if (p.type != PropType::String)
        return readNumericFields(o, path, p, items);

    // "items" needs no mention, since readEnumItems has refused it for any type but enum.
    if (!refuseKeys(o, path, {"default", "min", "max", "clamped", "sensitivity", "keys", "linkedTo"},
                    tr("only numeric properties have this")))
        return false;
    QString value;
    if (!optString(o, path, "value", value))
        return false;
    static_cast<OxStringProperty*>(p.prop)->setValue(value);
    return true;
}

bool OxSceneFileReader::readEnumItems(const QJsonObject& o, const QString& path, PropType type,
                                      QStringList& items)
{
    QJsonArray itemArray;
    bool hasItems = false;
    if (!optArray(o, path, "items", itemArray, &hasItems))
        return false;
    // An empty list is refused as well; what counts is that the field is there.
    if (hasItems && type != PropType::Enum)
        return fail(member(path, QStringLiteral("items")), tr("only enum properties have items"));
    for (int i = 0; i < itemArray.size(); ++i) {
        if (!itemArray.at(i).isString())
            return wrongType(element(member(path, QStringLiteral("items")), i), itemArray.at(i), tr("a string"));
        items << itemArray.at(i).toString();
    }
    return true;
}

bool OxSceneFileReader::readNumericFields(const QJsonObject& o, const QString& path, PendingProperty& p,
                                          const QStringList& items)
{
    auto* num = static_cast<OxNumericProperty*>(p.prop);
    const bool integral = isIntegerType(p.type);
    // The limits go first because checkClamped measures the value against those the property has
    // by then. The other way round, a value of 500 with a "max" of 1000 would be judged by the
    // limits the property was created with.
    if (!readLimits(o, path, num, integral) || !readValueAndDefault(o, path, p, items))
        return false;

    QJsonArray keys;
    bool hasKeys = false;
    if (!optArray(o, path, "keys", keys, &hasKeys))
        return false;
    return !hasKeys || readAnimKeys(keys, member(path, QStringLiteral("keys")), num, integral);
}

bool OxSceneFileReader::readLimits(const QJsonObject& o, const QString& path, OxNumericProperty* num,
                                   bool integral)
{
    // Starting from the property's own limits lets a file state just one of the two. With 0 to 1
    // to begin with, a lone "max": 5 gives 0 to 5.
    double min = num->getDoubleMin(), max = num->getDoubleMax();
    bool hasMin = false, hasMax = false;
    if (!optNumber(o, path, "min", min, integral, &hasMin) || !optNumber(o, path, "max", max, integral, &hasMax))
        return false;
    // Equal limits pass. The fault is put on max where the file states it, otherwise on min:
    // limits of 0 to 1 and a lone "min": 2 are reported at min.
    if (min > max)
        return fail(hasMax ? member(path, QStringLiteral("max")) : member(path, QStringLiteral("min")),
                    tr("the minimum %1 is greater than the maximum %2").arg(min).arg(max));
    if (hasMin || hasMax)
        num->setDoubleMinMax(min, max);

    bool clamped = num->isClamped();
    bool hasClamped = false;
    if (!optBool(o, path, "clamped", clamped, &hasClamped))
        return false;
    // Set only when the file says so; otherwise the property keeps the setting it was created
    // with.
    if (hasClamped)
        num->setIsClamped(clamped);

    double sensitivity = 0;
    bool hasSensitivity = false;
    if (!optNumber(o, path, "sensitivity", sensitivity, false, &hasSensitivity))
        return false;
    if (hasSensitivity) {
        // Zero is refused along with negative numbers.
        if (!(sensitivity > 0))
            return fail(member(path, QStringLiteral("sensitivity")), tr("must be greater than 0"));
        num->setDoubleSensitivity(sensitivity);
    }
    return true;
}

// Value and default: numbers, except a bool's (true/false), a colour's value (a colour
// name) and a node property's value (a node id, resolved once every node exists).
bool OxSceneFileReader::readValueAndDefault(const QJsonObject& o, const QString& path, PendingProperty& p,
                                            const QStringList& items)
{
    auto* num = static_cast<OxNumericProperty*>(p.prop);
    const QJsonValue value = o.value(QLatin1String("value"));
    const QJsonValue def = o.value(QLatin1String("default"));
    // Together with the next test this lets the colour steps further down rely on having a colour
    // property whenever one of these fields is there.
    if (p.type != PropType::Color && o.contains(QLatin1String("brightness")))
        return fail(member(path, QStringLiteral("brightness")), tr("only colour properties have a brightness"));
    if (p.type != PropType::Color && o.contains(QLatin1String("hueSaturationAlpha")))
        return fail(member(path, QStringLiteral("hueSaturationAlpha")),
                    tr("only colour properties have a hue, saturation and alpha"));

    double defValue = num->getDoubleDefaultValue();
    const bool hasDefault = !def.isUndefined();
    if (hasDefault && !readNumberValue(def, member(path, QStringLiteral("default")), p.type, defValue))
        return false;
    // For a colour or node property the default is a number of its own, and the value is read in
    // another form. The default is set even when the file gives none, and then it stays what it
    // was.
    if (!valueAndDefaultCoupled(p.type)) {
        num->setDoubleDefaultValue(defValue);
        return readUncoupledValue(o, path, p);
    }

    // x is the value to set: the file's value, else its default, else what the property already
    // holds. "value": 5 alone makes both 5, "default": 2 alone makes both 2, and with both given
    // each keeps its own.
    double x = hasDefault ? defValue : num->getDoubleRawValue();
    if (!value.isUndefined() && !readNumberValue(value, member(path, QStringLiteral("value")), p.type, x))
        return false;
    if (!hasDefault)
        defValue = x;
    // Only the value is held against the limits, not a default that differs from it. The path
    // names the field x was taken from.
    if (!checkClamped(num, p.type, items, x,
                      member(path, value.isUndefined() ? QStringLiteral("default") : QStringLiteral("value"))))
        return false;
    num->setDoubleDefaultValue(defValue);
    num->setDoubleRawValue(x);
    return true;
}

// Hue, saturation and alpha to the host's sixteen bits, where the colour name's eight
// cannot hold them; each from 0 to 1.
bool OxSceneFileReader::readHueSaturationAlpha(const QJsonObject& o, const QString& path, PendingProperty& p)
{
    const QJsonValue field = o.value(QLatin1String("hueSaturationAlpha"));
    if (field.isUndefined())
        return true;
    const QString where = member(path, QStringLiteral("hueSaturationAlpha"));
    const QJsonArray parts = field.toArray();
    // toArray() of anything else is empty, so it fails the size test too.
    if (!field.isArray() || parts.size() != 3)
        return wrongType(where, field, tr("three numbers"));
    double hsa[3];
    for (int i = 0; i < 3; ++i) {
        if (!parts.at(i).isDouble())
            return wrongType(element(where, i), parts.at(i), tr("a number"));
        hsa[i] = parts.at(i).toDouble();
        // A range outside 0 to 1 is refused here rather than handed to QColor, which takes its
        // parts in that range.
        if (!(hsa[i] >= 0 && hsa[i] <= 1))
            return fail(element(where, i), tr("must lie between 0 and 1, not %1").arg(hsa[i]));
    }
    auto* color = static_cast<OxColorProperty*>(p.prop);
    // setColorValue takes a whole colour, brightness included. The raw value, which holds the
    // brightness, is saved and put back so that it does not change with the hue, saturation or
    // alpha.
    const double brightness = color->getDoubleRawValue();
    color->setColorValue(QColor::fromHsvF(hsa[0], hsa[1], color->getColorValue().valueF(), hsa[2]));
    color->setDoubleRawValue(brightness);
    return true;
}

bool OxSceneFileReader::readUncoupledValue(const QJsonObject& o, const QString& path, PendingProperty& p)
{
    const QJsonValue value = o.value(QLatin1String("value"));
    if (p.type == PropType::Color && !value.isUndefined()) {
        if (!value.isString())
            return wrongType(member(path, QStringLiteral("value")), value, tr("a colour such as \"#ff8000\""));
        // QColor takes names such as "red" besides the # forms, and an unknown name gives an
        // invalid colour.
        const QColor color(value.toString());
        if (!color.isValid())
            return fail(member(path, QStringLiteral("value")), tr("%1 is not a colour").arg(quoted(value.toString())));
        static_cast<OxColorProperty*>(p.prop)->setColorValue(color);
    }
    // The order matters: the name sets all channels roughly, this refines three of them and keeps
    // the brightness, and the exact brightness comes last. Setting the colour after it would
    // overwrite it.
    if (!readHueSaturationAlpha(o, path, p))
        return false;
    // The brightness to the last digit, where the colour name's channels cannot hold it.
    const QJsonValue brightness = o.value(QLatin1String("brightness"));
    if (!brightness.isUndefined()) {
        const QString where = member(path, QStringLiteral("brightness"));
        if (!brightness.isDouble())
            return wrongType(where, brightness, tr("a number"));
        if (!(brightness.toDouble() >= 0 && brightness.toDouble() <= 1))
            return fail(where, tr("must lie between 0 and 1, not %1").arg(brightness.toDouble()));
        static_cast<OxNumericProperty*>(p.prop)->setDoubleRawValue(brightness.toDouble());
    }
    // Only the id is kept here, because the node it names may not exist yet; addProperties sets
    // it. A null leaves nodeValue empty, and the property then stays as it was created.
    if (p.type == PropType::Node)
        return optNodeRef(o, path, "value", p.nodeValue, &p.hasNodeValue);
    return true;
}

bool OxSceneFileReader::readNumberValue(const QJsonValue& v, const QString& where, PropType type, double& out)
{
    // A bool with widened limits holds whole numbers besides true and false.
    if (type == PropType::Bool && !v.isDouble()) {
        // true becomes 1 and false 0. A number goes on to the checks below, so 2 gets through
        // here, and checkClamped decides whether the limits allow it.
        if (!v.isBool())
            return wrongType(where, v, tr("true, false or a whole number"));
        out = v.toBool() ? 1 : 0;
        return true;
    }
    if (!v.isDouble())
        return wrongType(where, v, tr("a number"));
    // Holds for int, enum and bool; a float property takes 2.5 as it is.
    if (isIntegerType(type) && !isIntegral(v.toDouble()))
        return fail(where, tr("must be an integer, not %1").arg(v.toDouble()));
    out = v.toDouble();
    return true;
}

// Only what the host itself would not hold: a clamped property keeps its value within
// its limits (an enum's default limits are its item indexes).
bool OxSceneFileReader::checkClamped(const OxNumericProperty* num, PropType type, const QStringList& items,
                                     double x, const QString& where)
{
    const double min = num->getDoubleMin(), max = num->getDoubleMax();
    // A property that is not clamped may hold a value outside its limits, so nothing is refused
    // for it. Both limits themselves are allowed.
    if (!num->isClamped() || (x >= min && x <= max))
        return true;
    // Picks only the wording. For three items the limits are 0 to 2, and a value of 3 is called no
    // item index; an enum with other limits gets the general message. qMax keeps an empty list
    // from giving -1.
    if (type == PropType::Enum && min == 0 && max == qMax(0, items.size() - 1))
        return fail(where, tr("%1 is not an item index (0 to %2)").arg(x).arg(max));
    return fail(where, tr("%1 is outside the limits %2 to %3 of a clamped property").arg(x).arg(min).arg(max));
}

bool OxSceneFileReader::readAnimKeys(const QJsonArray& keys, const QString& path, OxNumericProperty* prop,
                                     bool integral)
{
    // All keys are checked before the first is set, so a fault in the last one leaves the property
    // without new keys.
    QSet<int> frames;
    for (int i = 0; i < keys.size(); ++i) {
        const QString where = element(path, i);
        const QJsonArray key = keys.at(i).toArray();
        // toArray() of something else is empty, and at() is asked for its elements only once the
        // size is known to be 2.
        if (!keys.at(i).isArray() || key.size() != 2 || !key.at(0).isDouble() || !key.at(1).isDouble())
            return fail(where, tr("an animation key must be [frame, value]"));
        if (!isIntegral(key.at(0).toDouble()))
            return fail(element(where, 0), tr("must be a whole frame number"));
        const int frame = key.at(0).toInt();
        // Two values for one frame contradict each other, so the file is refused and neither is
        // preferred.
        if (frames.contains(frame))
            return fail(element(where, 0), tr("frame %1 is keyed twice").arg(frame));
        frames.insert(frame);
        // Keys may lie outside the limits: the host keeps them and clamps what it reads.
        const double x = key.at(1).toDouble();
        if (integral && !isIntegral(x))
            return fail(element(where, 1), tr("must be an integer, not %1").arg(x));
    }
    for (const QJsonValue& key : keys)
        prop->setAnimKey(key.toArray().at(0).toInt(), key.toArray().at(1).toDouble());
    return true;
}

// ---------------------------------------------------------------------------------------
// Resolving names once everything exists

bool OxSceneFileReader::resolveBoneFigures()
{
    for (PendingNode& node : m_nodes) {
        if (node.kind != NodeKind::Bone)
            continue;
        // The index is valid because readNodeFigure has checked the id. The cast fails for a plain
        // node or another bone.
        OxSkeleton* figure = qobject_cast<OxSkeleton*>(m_nodes[size_t(findNode(node.figure))].node);
        if (!figure)
            return fail(member(node.path, QStringLiteral("figure")),
                        tr("%1 is not a figure").arg(quoted(node.figure)));
        static_cast<OxBone*>(node.node)->setSkeleton(figure);
    }
    return true;
}

bool OxSceneFileReader::resolveHierarchy()
{
    if (!resolveBoneFigures())
        return false;

    const int n = int(m_nodes.size());
    QVector<int> parentOf(n, -1);
    for (int i = 0; i < n; ++i) {
        const PendingNode& node = m_nodes[size_t(i)];
        // A null parent is given but empty and makes a root, for a bone too. A node that is no
        // bone and names no parent keeps the -1 from above.
        if (node.parentGiven)
            parentOf[i] = node.parent.isEmpty() ? -1 : findNode(node.parent);
        else if (node.kind == NodeKind::Bone)
            parentOf[i] = findNode(node.figure);  // a bone hangs from its figure by default
    }
    // Each node once, without recursion: depth[i] is 1 for a root, 0 while unknown, -1
    // while on the path being walked.
    QVector<int> depth(n, 0);
    QVector<int> path;
    for (int i = 0; i < n; ++i) {
        path.clear();
        int j = i;
        // Climbs from node i towards the root and stops at a node whose depth is known, at the end
        // of the chain or at a node already on this path. Known depths are used again, so no
        // stretch is walked twice.
        while (j >= 0 && depth[j] == 0) {
            depth[j] = -1;
            path.append(j);
            j = parentOf[j];
        }
        // Every finished walk leaves positive depths, so a -1 can only belong to the present path.
        // With 0 under 1, 1 under 2 and 2 under 1 again, path is 0, 1, 2 and j is 1; mid() drops
        // the 0, which leads into the cycle but is not part of it.
        if (j >= 0 && depth[j] < 0)
            return failCycle(path.mid(path.indexOf(j)));
        // Counts back down from the top. For 2 under 1 under the root 0, starting at 2, path is 2,
        // 1, 0 and below starts at 0, which gives node 0 depth 1, node 1 depth 2 and node 2 depth
        // 3.
        int below = j >= 0 ? depth[j] : 0;
        for (int k = path.size() - 1; k >= 0; --k) {
            depth[path[k]] = ++below;
            // A root counts as 1, so a chain of exactly MaxHierarchyDepth nodes is still accepted.
            if (below > OxNode::MaxHierarchyDepth) {
                const PendingNode& node = m_nodes[size_t(path[k])];
                return fail(node.parentGiven ? member(node.path, QStringLiteral("parent")) : node.path,
                            tr("the node %1 lies deeper than %2 levels, the deepest a hierarchy may be")
                                .arg(quoted(node.id))
                                .arg(OxNode::MaxHierarchyDepth));
            }
        }
    }
    // Parents are set only after the whole file is known to have no cycle and no chain that is too
    // deep. A node that already has the right parent is passed over, so a false from setNodeParent
    // is taken as a refusal.
    for (int i = 0; i < n; ++i) {
        OxNode* parent = parentOf[i] >= 0 ? m_nodes[size_t(parentOf[i])].node : nullptr;
        if (m_nodes[size_t(i)].node->getNodeParent() != parent && !m_nodes[size_t(i)].node->setNodeParent(parent))
            return fail(member(m_nodes[size_t(i)].path, QStringLiteral("parent")), tr("the parent was refused"));
    }
    return true;
}

// Named at the node of the cycle that comes first in the file, as the chain from it.
bool OxSceneFileReader::failCycle(const QVector<int>& cycle)
{
    // This is a position within cycle, not a node index. Starting at the smallest index makes the
    // message independent of where the walk entered the cycle.
    const int first = int(std::min_element(cycle.begin(), cycle.end()) - cycle.begin());
    QStringList chain;
    // Long cycles are cut to eight names to keep the message short. For the cycle 5, 2, 7 first is
    // 1, and the modulo gives 2, 7, 5; the line after the count adds 2 again to close the chain.
    const int shown = qMin(cycle.size(), 8);
    for (int k = 0; k < shown; ++k)
        chain << readable(m_nodes[size_t(cycle[(first + k) % cycle.size()])].id);
    if (shown < cycle.size())
        chain << tr("(%1 nodes in all)").arg(cycle.size());
    chain << readable(m_nodes[size_t(cycle[first])].id);
    const PendingNode& node = m_nodes[size_t(cycle[first])];
    return fail(node.parentGiven ? member(node.path, QStringLiteral("parent")) : node.path,
                tr("the parents form a cycle: %1").arg(chain.join(QStringLiteral(" -> "))));
}

OxSceneFileReader::PendingProperty* OxSceneFileReader::resolveRef(const QString& ref, const QString& path)
{
    const int slash = ref.indexOf(QLatin1Char('/'));
    // Refuses a reference with no slash (-1), with nothing before it (0) or with nothing after it,
    // such as "arm/".
    if (slash <= 0 || slash == ref.size() - 1) {
        fail(path, tr("%1 must be \"nodeId/propertyName\"").arg(quoted(ref)));
        return nullptr;
    }
    const QString nodeId = ref.left(slash);
    const QString name = ref.mid(slash + 1);
    const int node = findNode(nodeId);
    if (node < 0) {
        fail(path, tr("there is no node %1").arg(quoted(nodeId)));
        return nullptr;
    }
    const int prop = m_nodes[size_t(node)].properties.value(name, -1);
    if (prop < 0) {
        fail(path, tr("the node %1 has no property %2").arg(quoted(nodeId), quoted(name)));
        return nullptr;
    }
    // Points into m_props, which no longer grows: references are resolved only after all nodes and
    // their properties have been read.
    return &m_props[size_t(prop)];
}

// Aliases once every plain property exists, then everything joins its node in file order,
// then the property links.
bool OxSceneFileReader::resolveProperties()
{
    // addProperties uses the property object of each entry, and aliases get theirs only in
    // resolveAliases. The links come last, when describe can name the node a property is on.
    if (!resolveAliases() || !addProperties())
        return false;
    for (PendingProperty& p : m_props) {
        if (!p.linkedTo.isEmpty() && !resolvePropertyLink(p))
            return false;
    }
    return true;
}

bool OxSceneFileReader::resolveAliases()
{
    for (PendingProperty& p : m_props) {
        if (p.aliasOf.isEmpty())
            continue;
        const QString where = member(p.path, QStringLiteral("aliasOf"));
        PendingProperty* target = resolveRef(p.aliasOf, where);
        if (!target)
            return false;
        // Compares the entries themselves, which works before the alias has any property object.
        if (target == &p)
            return fail(where, tr("a property cannot alias itself"));
        // With aliases of aliases refused, a target is always a plain property, made when it was
        // read. So the order of the aliases in the file does not matter.
        if (!target->aliasOf.isEmpty())
            return fail(where, tr("%1 is itself an alias; alias its target %2")
                                   .arg(quoted(p.aliasOf), quoted(target->aliasOf)));
        if (p.typeGiven && p.type != target->type)
            return fail(member(p.path, QStringLiteral("type")),
                        tr("the alias is of type %1 like its target, not %2")
                            .arg(quoted(propTypeToName(target->type)), quoted(propTypeToName(p.type))));
        // The target may decline and return null, which is reported below. The new alias is held
        // by owned just like a plain property.
        p.owned.reset(target->prop->createAlias());
        p.prop = p.owned.get();
        if (!p.prop)
            return fail(where, tr("%1 cannot have aliases").arg(quoted(p.aliasOf)));
        // Takes the target's type even where the file left it out, so the entry no longer carries
        // its initial value.
        p.type = target->type;
        p.prop->setName(p.name);
    }
    return true;
}

bool OxSceneFileReader::addProperties()
{
    for (PendingProperty& p : m_props) {
        OxProperty* prop = p.prop;
        prop->setLabel(p.label);
        prop->setPath(p.groupPath);
        prop->setRigProperty(p.rig);
        prop->setMorph(p.morph);
        prop->setHidden(p.hidden);
        // findNode cannot fail here or two lines down, since optNodeRef accepted both ids when the
        // fields were read.
        if (!p.displayNode.isEmpty())
            prop->setDisplayNodeOverride(m_nodes[size_t(findNode(p.displayNode))].node);
        if (p.hasNodeValue && !p.nodeValue.isEmpty())
            static_cast<OxNumericNodeProperty*>(prop)->setNodeValue(m_nodes[size_t(findNode(p.nodeValue))].node);
        OxNode* node = m_nodes[size_t(p.node)].node;
        const int refused = p.isPrivate ? node->addPrivateProperty(prop) : node->addProperty(prop);
        // Any result but 0 is a refusal. The property then still belongs to owned, which frees it;
        // only a node that has accepted it takes it over.
        if (refused != 0)
            return fail(p.path, tr("the node refused the property"));
        p.owned.release();  // the node owns it now
    }
    return true;
}

bool OxSceneFileReader::resolvePropertyLink(PendingProperty& p)
{
    const QString where = member(p.path, QStringLiteral("linkedTo"));
    PendingProperty* other = resolveRef(p.linkedTo, where);
    if (!other)
        return false;
    if (other == &p)
        return fail(where, tr("a property cannot be linked to itself"));
    // Needs no null test: linkedTo is refused for strings and for aliases, so an entry that gets
    // here has a numeric property of its own.
    auto* self = qobject_cast<OxNumericProperty*>(p.prop);
    auto* partner = qobject_cast<OxNumericProperty*>(other->prop);
    if (!partner)
        return fail(where, tr("%1 is not a numeric property").arg(quoted(p.linkedTo)));
    if (partner->isAlias())
        return fail(where, tr("%1 is an alias; link its target").arg(quoted(p.linkedTo)));
    // Where A names B and B names A, the join made for A is found again when B's turn comes. This
    // must precede the next test, which would take the pair for a conflict.
    if (self->getLinkedProperty() == partner)
        return true;  // both sides name each other
    // A property is linked to one partner at most; this catches a second one on this side, the
    // next test one on the other side.
    if (self->getLinkedProperty())
        return fail(where, tr("the property is already linked to %1").arg(describe(self->getLinkedProperty())));
    if (partner->getLinkedProperty())
        return fail(where, tr("%1 is already linked to %2")
                               .arg(quoted(p.linkedTo), describe(partner->getLinkedProperty())));
    // Both sides are stated in the file: joining them must change neither, so a pair that
    // could not have been saved by a linked pair is refused rather than mended.
    if (!linkedSidesAgree(self, partner, where))
        return false;
    if (!self->joinProperty(partner))
        return fail(where, tr("the link was refused"));
    return true;
}

// What a linked pair can hold: one side's value, written into the other, gives what the
// other holds (each side bounds and rounds it its own way). Keys, when both sides have
// them, are alike frame for frame; a side without keys keeps a value of its own.
bool OxSceneFileReader::linkedSidesAgree(const OxNumericProperty* self, const OxNumericProperty* partner,
                                         const QString& where)
{
    auto fits = &OxPropertyHelper::heldRawValue;
    // One direction is enough. A float of 2.6 and an int of 3 agree if the int side makes 3 of
    // 2.6, even though writing 3 into the float gives 3 and not 2.6.
    auto agree = [&](double a, double b) { return fits(partner, a) == b || fits(self, b) == a; };
    // Keys are kept beyond the limits: only an integer side's rounding tells them apart.
    auto rounded = [](const OxNumericProperty* p, double x) {
        // Enum and bool properties are int properties too, so their keys are rounded as well. Keys
        // of 2.6 on a float and 3 on an int agree; 2.4 and 3 do not, as 2.4 rounds to 2 and 3
        // stays 3.
        return qobject_cast<const OxIntProperty*>(p) ? std::round(x) : x;
    };
    auto keysAgree = [&](double a, double b) { return rounded(partner, a) == b || rounded(self, b) == a; };
    const int keys = self->getNumAnimKeys();
    // Values are compared only when neither side has keys. With keys on one side alone nothing is
    // compared and the pair is accepted.
    if (keys == 0 || partner->getNumAnimKeys() == 0) {
        if (keys == 0 && partner->getNumAnimKeys() == 0
            && !agree(self->getStoredRawValue(), partner->getStoredRawValue()))
            return fail(where, tr("the linked properties share one value, but this one has %1 and %2 has %3")
                                   .arg(self->getStoredRawValue())
                                   .arg(describe(partner))
                                   .arg(partner->getStoredRawValue()));
        return true;
    }
    // Equal counts also let the loop below use one index for both sides.
    if (keys != partner->getNumAnimKeys())
        return fail(where, tr("the linked properties share their keys, but this one has %1 and %2 has %3")
                               .arg(keys)
                               .arg(describe(partner))
                               .arg(partner->getNumAnimKeys()));
    for (int i = 0; i < keys; ++i) {
        if (self->getAnimKeyFrame(i) != partner->getAnimKeyFrame(i)
            || !keysAgree(self->getAnimKeyValue(i), partner->getAnimKeyValue(i)))
            return fail(where, tr("the linked properties share their keys, but key %1 is [%2, %3] here and "
                                  "[%4, %5] on %6")
                                   .arg(i)
                                   .arg(self->getAnimKeyFrame(i))
                                   .arg(self->getAnimKeyValue(i))
                                   .arg(partner->getAnimKeyFrame(i))
                                   .arg(partner->getAnimKeyValue(i))
                                   .arg(describe(partner)));
    }
    return true;
}

// The host lets an alias drive a link (through its target) but never be driven.
OxNumericProperty* OxSceneFileReader::resolveLinkable(const QString& ref, const QString& path,
                                                      bool asController)
{
    PendingProperty* p = resolveRef(ref, path);
    if (!p)
        return nullptr;
    // A string property fails this cast.
    auto* num = qobject_cast<OxNumericProperty*>(p->prop);
    if (!num) {
        fail(path, tr("%1 is not a numeric property").arg(quoted(ref)));
        return nullptr;
    }
    // The message names the target straight from aliasOf, so the file can be changed to the
    // reference that works.
    if (num->isAlias() && !asController) {
        fail(path, tr("%1 is an alias; link its target %2").arg(quoted(ref), quoted(p->aliasOf)));
        return nullptr;
    }
    return num;
}

// ---------------------------------------------------------------------------------------
// ERC links and the selection

bool OxSceneFileReader::readLinks(const QJsonArray& links, const QString& path)
{
    // Links are made in file order and each is tested against those before it, so of two that
    // conflict the later one is reported.
    for (int i = 0; i < links.size(); ++i) {
        if (!readLink(links.at(i), element(path, i)))
            return false;
    }
    return true;
}

bool OxSceneFileReader::readLink(const QJsonValue& v, const QString& path)
{
    if (!v.isObject())
        return wrongType(path, v, tr("an object"));
    const QJsonObject o = v.toObject();
    if (!checkKeys(o, path, kLinkFields))
        return false;

    QString controllerRef, controlledRef;
    OxNumericProperty* controller = nullptr;
    OxNumericProperty* controlled = nullptr;
    LinkSettings s;
    // Both ends and all settings are read before anything is created, except the link's keys,
    // whose contents are checked once the link exists.
    if (!readLinkEnds(o, path, controllerRef, controlledRef, controller, controlled)
        || !readLinkSettings(o, path, s))
        return false;

    if (controller == controlled)
        return fail(path, tr("%1 cannot drive itself").arg(quoted(controllerRef)));
    // One property may drive another through one link only.
    if (OxPropertyHelper::getErcController(controlled, controller))
        return fail(path, tr("%1 already drives %2 through an earlier link").arg(quoted(controllerRef), quoted(controlledRef)));
    // Tested before the link is made, with all earlier ones in place. After links from a to b and
    // b to c, one from c to a is refused.
    if (OxERCLink::testCircularLink(controller, controlled))
        return fail(path, tr("a link from %1 to %2 would close a cycle").arg(quoted(controllerRef), quoted(controlledRef)));

    // The cast from the file's number holds because readLinkSettings has let through only whole
    // numbers from the first to the last link type.
    OxERCLink* link = OxERCLink::createErcLinkOfType(controller, controlled, OxERCLink::ERCType(int(s.type)), -1);
    if (!link)
        return fail(path, tr("the link from %1 to %2 was refused").arg(quoted(controllerRef), quoted(controlledRef)));
    link->setScalar(s.scalar);
    link->setKeyInterpolation(OxERCLink::KeyInterpolation(s.interpolation));
    link->setSaveWithOutput(s.saveWithOutput);
    // The link already exists if a key turns out wrong. The whole read then fails, and nothing of
    // it reaches the caller's contents.
    return readLinkKeys(s.keys, member(path, QStringLiteral("keys")), link);
}

bool OxSceneFileReader::readLinkEnds(const QJsonObject& o, const QString& path, QString& controllerRef,
                                     QString& controlledRef, OxNumericProperty*& controller,
                                     OxNumericProperty*& controlled)
{
    bool hasController = false, hasControlled = false;
    if (!optString(o, path, "controller", controllerRef, &hasController)
        || !optString(o, path, "controlled", controlledRef, &hasControlled))
        return false;
    // Tests for presence only. An empty string counts as given and is refused by resolveRef as no
    // proper reference.
    if (!hasController)
        return fail(path, tr("a link needs a \"controller\""));
    if (!hasControlled)
        return fail(path, tr("a link needs a \"controlled\" property"));
    // The controller is resolved first, so it is the one reported when both references are wrong.
    // The last argument lets it be an alias, which the controlled side may not be.
    controller = resolveLinkable(controllerRef, member(path, QStringLiteral("controller")), true);
    if (!controller)
        return false;
    controlled = resolveLinkable(controlledRef, member(path, QStringLiteral("controlled")), false);
    return controlled != nullptr;
}

bool OxSceneFileReader::readLinkSettings(const QJsonObject& o, const QString& path, LinkSettings& s)
{
    // The defaults stand here because the reads below leave a setting alone when its field is
    // absent.
    s.type = OxERCLink::ERCDeltaAdd;
    QString interpolation = QLatin1String(kInterpolations[0]);
    if (!optNumber(o, path, "type", s.type, true) || !optNumber(o, path, "scalar", s.scalar, false)
        || !optString(o, path, "interpolation", interpolation) || !optArray(o, path, "keys", s.keys)
        || !optBool(o, path, "saveWithOutput", s.saveWithOutput))
        return false;
    // The type is still a double here and known to be whole, so two comparisons cover all the link
    // types.
    if (s.type < OxERCLink::ERCDeltaAdd || s.type > OxERCLink::ERCKeyed)
        return fail(member(path, QStringLiteral("type")), tr("the link type %1 is not one of 0 to 6").arg(s.type));
    // The position in kInterpolations becomes the enumerator in readLink, "Linear" 0 and "TCB" 2,
    // so the table has to keep the order of OxERCLink::KeyInterpolation. -1 marks a name that
    // matched none.
    s.interpolation = -1;
    for (int i = 0; i < kInterpolationCount; ++i) {
        if (interpolation == QLatin1String(kInterpolations[i]))
            s.interpolation = i;
    }
    if (s.interpolation < 0)
        return fail(member(path, QStringLiteral("interpolation")),
                    tr("unknown interpolation %1 (expected \"Linear\", \"Constant\" or \"TCB\")").arg(quoted(interpolation)));
    return true;
}

bool OxSceneFileReader::readLinkKeys(const QJsonArray& keys, const QString& path, OxERCLink* link)
{
    QVector<double> seen;
    for (int i = 0; i < keys.size(); ++i) {
        const QString where = element(path, i);
        const QJsonArray key = keys.at(i).toArray();
        // Tension, continuity and bias come all together or not at all: three or four elements are
        // refused. The loop ends at the first element that is not a number.
        bool numbers = keys.at(i).isArray() && (key.size() == 2 || key.size() == 5);
        for (int j = 0; numbers && j < key.size(); ++j)
            numbers = key.at(j).isDouble();
        if (!numbers)
            return fail(where, tr("a key must be [key, value] or [key, value, tension, continuity, bias]"));
        const double at = key.at(0).toDouble();
        // Compared exactly, so 0.5 and 0.50 are the same key, while two keys a hair apart are both
        // kept.
        if (seen.contains(at))
            return fail(element(where, 0), tr("the key %1 is given twice").arg(at));
        seen << at;
    }
    for (const QJsonValue& v : keys) {
        const QJsonArray key = v.toArray();
        link->addKeyValue(key.at(0).toDouble(), key.at(1).toDouble(), key.at(2).toDouble(0),
                          key.at(3).toDouble(0), key.at(4).toDouble(0));
    }
    return true;
}

bool OxSceneFileReader::readSelection(const QJsonArray& selection, const QString& path, QList<OxNode*>& out)
{
    for (int i = 0; i < selection.size(); ++i) {
        const QString where = element(path, i);
        if (!selection.at(i).isString())
            return wrongType(where, selection.at(i), tr("a node id"));
        const int node = findNode(selection.at(i).toString());
        if (node < 0)
            return fail(where, tr("there is no node %1").arg(quoted(selection.at(i).toString())));
        // Compares the nodes already taken, so an id listed twice is refused and not dropped in
        // silence.
        if (out.contains(m_nodes[size_t(node)].node))
            return fail(where, tr("%1 is selected twice").arg(quoted(selection.at(i).toString())));
        // Nodes are selected in the order of the file.
        out << m_nodes[size_t(node)].node;
    }
    return true;
}

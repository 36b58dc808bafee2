#include "oxscenefile.h"

#include "oxcontroller.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxscene.h"

#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QSaveFile>
#include <QSet>
#include <QVector>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <vector>

namespace {

const char* const kFormat = "oxscene";
const int kVersion = 1;

QString tr(const char* text)
{
    return QCoreApplication::translate("OxSceneFile", text);
}

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString member(const QString& path, const QString& key)
{
    return path.isEmpty() ? key : path + QLatin1Char('.') + key;
}

QString element(const QString& path, int i)
{
    return path + QLatin1Char('[') + QString::number(i) + QLatin1Char(']');
}

QString typeName(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::Null: return tr("null");
    case QJsonValue::Bool: return tr("a boolean");
    case QJsonValue::Double: return tr("a number");
    case QJsonValue::String: return tr("a string");
    case QJsonValue::Array: return tr("an array");
    case QJsonValue::Object: return tr("an object");
    default: return tr("nothing");
    }
}

bool isIntegral(double d)
{
    return std::isfinite(d) && std::floor(d) == d && d >= std::numeric_limits<int>::min()
           && d <= std::numeric_limits<int>::max();
}

enum class PropType { Float, Int, Enum, Bool, Color, Node, String };

struct PropTypeName {
    PropType type;
    const char* name;
};

const PropTypeName kPropTypes[] = {
    {PropType::Float, "float"}, {PropType::Int, "int"},   {PropType::Enum, "enum"},
    {PropType::Bool, "bool"},   {PropType::Color, "color"}, {PropType::Node, "node"},
    {PropType::String, "string"},
};

bool propTypeFromName(const QString& name, PropType& type)
{
    for (const PropTypeName& t : kPropTypes) {
        if (name == QLatin1String(t.name)) {
            type = t.type;
            return true;
        }
    }
    return false;
}

QString propTypeToName(PropType type)
{
    for (const PropTypeName& t : kPropTypes) {
        if (t.type == type)
            return QLatin1String(t.name);
    }
    return QString();
}

// Most derived first: enum and bool are int properties.
bool propTypeOf(const OxProperty* prop, PropType& type)
{
    if (qobject_cast<const OxEnumProperty*>(prop))
        type = PropType::Enum;
    else if (qobject_cast<const OxBoolProperty*>(prop))
        type = PropType::Bool;
    else if (qobject_cast<const OxIntProperty*>(prop))
        type = PropType::Int;
    else if (qobject_cast<const OxFloatProperty*>(prop))
        type = PropType::Float;
    else if (qobject_cast<const OxColorProperty*>(prop))
        type = PropType::Color;
    else if (qobject_cast<const OxNumericNodeProperty*>(prop))
        type = PropType::Node;
    else if (qobject_cast<const OxStringProperty*>(prop))
        type = PropType::String;
    else
        return false;
    return true;
}

bool isIntegerType(PropType type)
{
    return type == PropType::Int || type == PropType::Enum || type == PropType::Bool;
}

// Value and default of these are one number each; a missing one takes the other.
bool valueAndDefaultCoupled(PropType type)
{
    return type == PropType::Float || type == PropType::Int || type == PropType::Enum
           || type == PropType::Bool;
}

OxProperty* createProperty(PropType type, const QString& name, const QStringList& items)
{
    switch (type) {
    case PropType::Float: return new OxFloatProperty(name);
    case PropType::Int: return new OxIntProperty(name);
    case PropType::Enum: return new OxEnumProperty(name, items);
    case PropType::Bool: return new OxBoolProperty(name);
    case PropType::Color: return new OxColorProperty(name);
    case PropType::Node: return new OxNumericNodeProperty(name);
    case PropType::String: return new OxStringProperty(name);
    }
    return nullptr;
}

enum class NodeKind { Node, Figure, LegacyFigure, Bone };

bool nodeKindFromName(const QString& name, NodeKind& kind)
{
    static const struct {
        NodeKind kind;
        const char* name;
    } kinds[] = {{NodeKind::Node, "node"},
                 {NodeKind::Figure, "figure"},
                 {NodeKind::LegacyFigure, "legacyFigure"},
                 {NodeKind::Bone, "bone"}};
    for (const auto& k : kinds) {
        if (name == QLatin1String(k.name)) {
            kind = k.kind;
            return true;
        }
    }
    return false;
}

const char* const kInterpolations[] = {"Linear", "Constant", "TCB"};

// "nodeId/propertyName", quoted, for messages.
QString describe(const OxProperty* prop)
{
    const OxNode* node = OxPropertyHelper::getNode(prop);
    return quoted((node ? node->getName() : QStringLiteral("?")) + QLatin1Char('/') + prop->getName());
}

QString colorText(const QColor& color)
{
    return color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

// ---------------------------------------------------------------------------------------
// Reading

class SceneReader
{
public:
    explicit SceneReader(const QString& source) : m_source(source) {}

    bool read(const QByteArray& json, OxSceneContents& out);
    QString error() const { return m_error; }

private:
    struct PendingProperty {
        QString path;                      // JSON path of the property object
        int node = -1;
        bool isPrivate = false;
        PropType type = PropType::Float;
        bool typeGiven = false;
        std::unique_ptr<OxProperty> owned; // until its node takes it
        OxProperty* prop = nullptr;        // not owned once added
        QString name, label, groupPath;
        bool rig = false, morph = false, hidden = false;
        QString aliasOf, displayNode, linkedTo, nodeValue;
        bool hasNodeValue = false;
    };

    struct PendingNode {
        QString path;
        QString id;
        NodeKind kind = NodeKind::Node;
        OxNode* node = nullptr;  // owned by the contents being built
        bool parentGiven = false;
        QString parent;          // empty with parentGiven: no parent
        QString figure;
        QHash<QString, int> properties;  // name -> index in m_props, both lists
    };

    bool fail(const QString& where, const QString& what)
    {
        if (m_error.isEmpty()) {
            m_error = m_source + QLatin1String(": ");
            if (!where.isEmpty())
                m_error += where + QLatin1String(": ");
            m_error += what;
        }
        return false;
    }

    bool checkKeys(const QJsonObject& o, const QString& path,
                   std::initializer_list<const char*> allowed);
    // Fails on the first of keys that o has, for the reason why.
    bool refuseKeys(const QJsonObject& o, const QString& path,
                    std::initializer_list<const char*> keys, const QString& why);
    bool wrongType(const QString& path, const QJsonValue& v, const QString& wanted)
    {
        return fail(path, tr("must be %1, not %2").arg(wanted, typeName(v)));
    }
    // The member key of o in out; false, with the error, when it is there but not of the
    // kind isKind accepts.
    bool optValue(const QJsonObject& o, const QString& path, const char* key,
                  bool (QJsonValue::*isKind)() const, const QString& wanted, QJsonValue& out,
                  bool* present);
    bool optString(const QJsonObject& o, const QString& path, const char* key, QString& out,
                   bool* present = nullptr);
    bool optBool(const QJsonObject& o, const QString& path, const char* key, bool& out,
                 bool* present = nullptr);
    bool optNumber(const QJsonObject& o, const QString& path, const char* key, double& out,
                   bool integral, bool* present = nullptr);
    bool optArray(const QJsonObject& o, const QString& path, const char* key, QJsonArray& out,
                  bool* present = nullptr);
    bool optNodeRef(const QJsonObject& o, const QString& path, const char* key, QString& out,
                    bool* present);
    // A member that must be there as a non-empty string; missing is the error without it.
    bool requiredName(const QJsonObject& o, const QString& path, const char* key,
                      const QString& missing, QString& out);

    bool readNode(const QJsonValue& v, const QString& path);
    bool readProperty(const QJsonValue& v, const QString& path, int node, bool isPrivate);
    bool readNumericFields(const QJsonObject& o, const QString& path, PendingProperty& p,
                           const QStringList& items);
    bool readAnimKeys(const QJsonArray& keys, const QString& path, OxNumericProperty* prop);
    bool resolveHierarchy();
    bool resolveProperties();
    bool readLinks(const QJsonArray& links, const QString& path);
    bool readLink(const QJsonValue& v, const QString& path);
    bool readLinkKeys(const QJsonArray& keys, const QString& path, OxERCLink* link);
    bool readSelection(const QJsonArray& selection, const QString& path, QList<OxNode*>& out);
    bool readPlayRange(const QJsonArray& range, const QString& path, int& start, int& end);

    int findNode(const QString& id) const { return m_nodeIndex.value(id, -1); }
    // A property reference "nodeId/propertyName".
    PendingProperty* resolveRef(const QString& ref, const QString& path);
    OxNumericProperty* resolveLinkable(const QString& ref, const QString& path);

    QString m_source;
    QString m_error;
    std::vector<PendingNode> m_nodes;
    std::vector<PendingProperty> m_props;
    QHash<QString, int> m_nodeIndex;
    OxSceneContents* m_built = nullptr;
};

bool SceneReader::checkKeys(const QJsonObject& o, const QString& path,
                            std::initializer_list<const char*> allowed)
{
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

bool SceneReader::refuseKeys(const QJsonObject& o, const QString& path,
                             std::initializer_list<const char*> keys, const QString& why)
{
    for (const char* key : keys) {
        if (o.contains(QLatin1String(key)))
            return fail(member(path, QLatin1String(key)), why);
    }
    return true;
}

bool SceneReader::optValue(const QJsonObject& o, const QString& path, const char* key,
                           bool (QJsonValue::*isKind)() const, const QString& wanted,
                           QJsonValue& out, bool* present)
{
    out = o.value(QLatin1String(key));
    if (present)
        *present = !out.isUndefined();
    if (out.isUndefined() || (out.*isKind)())
        return true;
    return wrongType(member(path, QLatin1String(key)), out, wanted);
}

bool SceneReader::optString(const QJsonObject& o, const QString& path, const char* key,
                            QString& out, bool* present)
{
    QJsonValue v;
    const bool ok = optValue(o, path, key, &QJsonValue::isString, tr("a string"), v, present);
    if (ok && v.isString())
        out = v.toString();
    return ok;
}

bool SceneReader::optBool(const QJsonObject& o, const QString& path, const char* key,
                          bool& out, bool* present)
{
    QJsonValue v;
    const bool ok = optValue(o, path, key, &QJsonValue::isBool, tr("true or false"), v, present);
    if (ok && v.isBool())
        out = v.toBool();
    return ok;
}

bool SceneReader::optNumber(const QJsonObject& o, const QString& path, const char* key,
                            double& out, bool integral, bool* present)
{
    QJsonValue v;
    if (!optValue(o, path, key, &QJsonValue::isDouble, tr("a number"), v, present))
        return false;
    if (v.isUndefined())
        return true;
    if (integral && !isIntegral(v.toDouble()))
        return fail(member(path, QLatin1String(key)),
                    tr("must be an integer, not %1").arg(v.toDouble()));
    out = v.toDouble();
    return true;
}

bool SceneReader::optArray(const QJsonObject& o, const QString& path, const char* key,
                           QJsonArray& out, bool* present)
{
    QJsonValue v;
    const bool ok = optValue(o, path, key, &QJsonValue::isArray, tr("an array"), v, present);
    if (ok && v.isArray())
        out = v.toArray();
    return ok;
}

bool SceneReader::requiredName(const QJsonObject& o, const QString& path, const char* key,
                               const QString& missing, QString& out)
{
    const QJsonValue v = o.value(QLatin1String(key));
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
bool SceneReader::optNodeRef(const QJsonObject& o, const QString& path, const char* key,
                             QString& out, bool* present)
{
    const QJsonValue v = o.value(QLatin1String(key));
    *present = !v.isUndefined();
    if (v.isUndefined() || v.isNull()) {
        out.clear();
        return true;
    }
    if (!v.isString())
        return wrongType(member(path, QLatin1String(key)), v, tr("a node id or null"));
    out = v.toString();
    if (findNode(out) < 0)
        return fail(member(path, QLatin1String(key)), tr("there is no node %1").arg(quoted(out)));
    return true;
}

bool SceneReader::read(const QByteArray& json, OxSceneContents& out)
{
    QByteArray data = json;
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);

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
    const QJsonObject root = doc.object();

    const QJsonValue format = root.value(QLatin1String("format"));
    if (format.toString() != QLatin1String(kFormat))
        return fail(QStringLiteral("format"),
                    format.isUndefined()
                        ? tr("missing; this is not a scene file")
                        : tr("must be %1; this is not a scene file").arg(quoted(QLatin1String(kFormat))));
    const QJsonValue version = root.value(QLatin1String("version"));
    if (!version.isDouble())
        return version.isUndefined() ? fail(QStringLiteral("version"), tr("missing"))
                                     : wrongType(QStringLiteral("version"), version, tr("a number"));
    if (version.toDouble() != kVersion)
        return fail(QStringLiteral("version"),
                    tr("version %1 is not supported (this program reads version %2)")
                        .arg(version.toDouble())
                        .arg(kVersion));
    if (!checkKeys(root, QString(), {"format", "version", "playRange", "nodes", "links", "selection"}))
        return false;

    OxSceneContents built;
    m_built = &built;

    QJsonArray range;
    bool hasRange = false;
    if (!optArray(root, QString(), "playRange", range, &hasRange))
        return false;
    if (hasRange && !readPlayRange(range, QStringLiteral("playRange"), built.playStart, built.playEnd))
        return false;

    QJsonArray nodes;
    if (!optArray(root, QString(), "nodes", nodes))
        return false;
    // Ids first: nodes may name nodes that come later in the file.
    for (int i = 0; i < nodes.size(); ++i) {
        const QString path = element(QStringLiteral("nodes"), i);
        if (!nodes.at(i).isObject())
            return wrongType(path, nodes.at(i), tr("an object"));
        QString name;
        if (!requiredName(nodes.at(i).toObject(), path, "id", tr("a node needs an \"id\""), name))
            return false;
        if (name.contains(QLatin1Char('/')))
            return fail(member(path, QStringLiteral("id")),
                        tr("%1 must not contain \"/\", which separates node and property in references")
                            .arg(quoted(name)));
        if (m_nodeIndex.contains(name))
            return fail(member(path, QStringLiteral("id")),
                        tr("%1 is already the id of nodes[%2]").arg(quoted(name)).arg(m_nodeIndex.value(name)));
        m_nodeIndex.insert(name, i);
    }
    for (int i = 0; i < nodes.size(); ++i) {
        if (!readNode(nodes.at(i), element(QStringLiteral("nodes"), i)))
            return false;
    }
    if (!resolveHierarchy() || !resolveProperties())
        return false;

    QJsonArray links;
    if (!optArray(root, QString(), "links", links) || !readLinks(links, QStringLiteral("links")))
        return false;

    QJsonArray selection;
    if (!optArray(root, QString(), "selection", selection)
        || !readSelection(selection, QStringLiteral("selection"), built.selection))
        return false;

    out.nodes += built.nodes;
    built.nodes.clear();
    out.selection = built.selection;
    out.playStart = built.playStart;
    out.playEnd = built.playEnd;
    m_built = nullptr;
    return true;
}

bool SceneReader::readPlayRange(const QJsonArray& range, const QString& path, int& start, int& end)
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

bool SceneReader::readNode(const QJsonValue& v, const QString& path)
{
    const QJsonObject o = v.toObject();
    if (!checkKeys(o, path, {"id", "kind", "label", "parent", "figure", "properties", "privateProperties"}))
        return false;

    PendingNode n;
    n.path = path;
    n.id = o.value(QLatin1String("id")).toString();

    QString kind = QStringLiteral("node");
    if (!optString(o, path, "kind", kind))
        return false;
    if (!nodeKindFromName(kind, n.kind))
        return fail(member(path, QStringLiteral("kind")),
                    tr("unknown kind %1 (expected \"node\", \"figure\", \"legacyFigure\" or \"bone\")")
                        .arg(quoted(kind)));

    QString label = n.id;
    if (!optString(o, path, "label", label))
        return false;
    if (!optNodeRef(o, path, "parent", n.parent, &n.parentGiven))
        return false;
    if (n.parentGiven && n.parent == n.id)
        return fail(member(path, QStringLiteral("parent")), tr("a node cannot be its own parent"));

    bool hasFigure = false;
    if (!optString(o, path, "figure", n.figure, &hasFigure))
        return false;
    if (n.kind == NodeKind::Bone) {
        if (!hasFigure)
            return fail(path, tr("the bone %1 does not name its \"figure\"").arg(quoted(n.id)));
        if (findNode(n.figure) < 0)
            return fail(member(path, QStringLiteral("figure")), tr("there is no node %1").arg(quoted(n.figure)));
    } else if (hasFigure) {
        return fail(member(path, QStringLiteral("figure")), tr("only bones name a figure"));
    }

    switch (n.kind) {
    case NodeKind::Node: n.node = new OxNode(n.id); break;
    case NodeKind::Figure: n.node = new OxSkeleton(n.id); break;
    case NodeKind::LegacyFigure: n.node = new OxLegacyFigure(n.id); break;
    case NodeKind::Bone: n.node = new OxBone(n.id); break;
    }
    m_built->nodes.append(n.node);
    n.node->setLabel(label);
    m_nodes.push_back(std::move(n));
    const int index = int(m_nodes.size()) - 1;

    for (int list = 0; list < 2; ++list) {
        const bool isPrivate = list == 1;
        const char* key = isPrivate ? "privateProperties" : "properties";
        QJsonArray props;
        if (!optArray(o, path, key, props))
            return false;
        const QString listPath = member(path, QLatin1String(key));
        for (int i = 0; i < props.size(); ++i) {
            if (!readProperty(props.at(i), element(listPath, i), index, isPrivate))
                return false;
        }
    }
    return true;
}

bool SceneReader::readProperty(const QJsonValue& v, const QString& path, int node, bool isPrivate)
{
    if (!v.isObject())
        return wrongType(path, v, tr("an object"));
    const QJsonObject o = v.toObject();
    if (!checkKeys(o, path,
                   {"name", "label", "type", "value", "default", "min", "max", "clamped",
                    "sensitivity", "items", "path", "rig", "morph", "hidden", "displayNode",
                    "aliasOf", "linkedTo", "keys"}))
        return false;

    PendingProperty p;
    p.path = path;
    p.node = node;
    p.isPrivate = isPrivate;

    if (!requiredName(o, path, "name", tr("a property needs a \"name\""), p.name))
        return false;
    PendingNode& owner = m_nodes[size_t(node)];
    if (owner.properties.contains(p.name))
        return fail(member(path, QStringLiteral("name")),
                    tr("the node %1 already has a property %2 (%3)")
                        .arg(quoted(owner.id), quoted(p.name), m_props[size_t(owner.properties.value(p.name))].path));

    p.label = p.name;
    QString type;
    bool hasAlias = false;
    if (!optString(o, path, "label", p.label) || !optString(o, path, "type", type, &p.typeGiven)
        || !optString(o, path, "path", p.groupPath) || !optBool(o, path, "rig", p.rig)
        || !optBool(o, path, "morph", p.morph) || !optBool(o, path, "hidden", p.hidden)
        || !optString(o, path, "aliasOf", p.aliasOf, &hasAlias)
        || !optString(o, path, "linkedTo", p.linkedTo))
        return false;
    bool hasDisplayNode = false;
    if (!optNodeRef(o, path, "displayNode", p.displayNode, &hasDisplayNode))
        return false;
    if (p.typeGiven && !propTypeFromName(type, p.type))
        return fail(member(path, QStringLiteral("type")),
                    tr("unknown property type %1 (expected \"float\", \"int\", \"enum\", \"bool\", "
                       "\"color\", \"node\" or \"string\")")
                        .arg(quoted(type)));

    if (hasAlias) {
        // An alias shows its target's value and limits; it has none of its own.
        if (!refuseKeys(o, path, {"value", "default", "min", "max", "clamped", "sensitivity", "items", "keys", "linkedTo"},
                        tr("an alias takes this from the property it aliases")))
            return false;
        if (p.aliasOf.isEmpty())
            return fail(member(path, QStringLiteral("aliasOf")), tr("must not be empty"));
    } else {
        QStringList items;
        QJsonArray itemArray;
        bool hasItems = false;
        if (!optArray(o, path, "items", itemArray, &hasItems))
            return false;
        if (hasItems && p.type != PropType::Enum)
            return fail(member(path, QStringLiteral("items")), tr("only enum properties have items"));
        for (int i = 0; i < itemArray.size(); ++i) {
            if (!itemArray.at(i).isString())
                return wrongType(element(member(path, QStringLiteral("items")), i), itemArray.at(i), tr("a string"));
            items << itemArray.at(i).toString();
        }
        p.owned.reset(createProperty(p.type, p.name, items));
        p.prop = p.owned.get();
        if (!p.prop)
            return fail(path, tr("could not be created"));
        if (p.type == PropType::String) {
            if (!refuseKeys(o, path, {"default", "min", "max", "clamped", "sensitivity", "keys", "linkedTo"},
                            tr("only numeric properties have this")))
                return false;
            QString value;
            if (!optString(o, path, "value", value))
                return false;
            static_cast<OxStringProperty*>(p.prop)->setValue(value);
        } else if (!readNumericFields(o, path, p, items)) {
            return false;
        }
    }

    owner.properties.insert(p.name, int(m_props.size()));
    m_props.push_back(std::move(p));
    return true;
}

bool SceneReader::readNumericFields(const QJsonObject& o, const QString& path, PendingProperty& p,
                                    const QStringList& items)
{
    OxNumericProperty* num = static_cast<OxNumericProperty*>(p.prop);
    const bool integral = isIntegerType(p.type);

    double min = num->getDoubleMin(), max = num->getDoubleMax();
    bool hasMin = false, hasMax = false;
    if (!optNumber(o, path, "min", min, integral, &hasMin) || !optNumber(o, path, "max", max, integral, &hasMax))
        return false;
    if (min > max)
        return fail(hasMax ? member(path, QStringLiteral("max")) : member(path, QStringLiteral("min")),
                    tr("the minimum %1 is greater than the maximum %2").arg(min).arg(max));
    if (hasMin || hasMax)
        num->setDoubleMinMax(min, max);

    bool clamped = num->isClamped();
    bool hasClamped = false;
    if (!optBool(o, path, "clamped", clamped, &hasClamped))
        return false;
    if (hasClamped)
        num->setIsClamped(clamped);

    double sensitivity = 0;
    bool hasSensitivity = false;
    if (!optNumber(o, path, "sensitivity", sensitivity, false, &hasSensitivity))
        return false;
    if (hasSensitivity) {
        if (!(sensitivity > 0))
            return fail(member(path, QStringLiteral("sensitivity")), tr("must be greater than 0"));
        num->setDoubleSensitivity(sensitivity);
    }

    // Value and default: numbers, except a bool's (true/false), a colour's value (a colour
    // name) and a node property's value (a node id, resolved once every node exists).
    const QJsonValue value = o.value(QLatin1String("value"));
    const QJsonValue def = o.value(QLatin1String("default"));
    auto numberOf = [&](const QJsonValue& v, const char* key, double& out) -> bool {
        const QString where = member(path, QLatin1String(key));
        if (p.type == PropType::Bool) {
            if (!v.isBool())
                return wrongType(where, v, tr("true or false"));
            out = v.toBool() ? 1 : 0;
            return true;
        }
        if (!v.isDouble())
            return wrongType(where, v, tr("a number"));
        if (integral && !isIntegral(v.toDouble()))
            return fail(where, tr("must be an integer, not %1").arg(v.toDouble()));
        out = v.toDouble();
        return true;
    };
    // Only what the host itself would not hold: a clamped property keeps its value within
    // its limits (an enum's default limits are its item indexes).
    auto checkLimits = [&](double x, const QString& where) -> bool {
        const double min = num->getDoubleMin(), max = num->getDoubleMax();
        if (!num->isClamped() || (x >= min && x <= max))
            return true;
        if (p.type == PropType::Enum && min == 0 && max == qMax(0, items.size() - 1))
            return fail(where, tr("%1 is not an item index (0 to %2)").arg(x).arg(max));
        return fail(where, tr("%1 is outside the limits %2 to %3 of a clamped property").arg(x).arg(min).arg(max));
    };

    double defValue = num->getDoubleDefaultValue();
    const bool hasDefault = !def.isUndefined();
    if (hasDefault && !numberOf(def, "default", defValue))
        return false;

    if (valueAndDefaultCoupled(p.type)) {
        double x = hasDefault ? defValue : num->getDoubleRawValue();
        if (!value.isUndefined() && !numberOf(value, "value", x))
            return false;
        if (!hasDefault)
            defValue = x;
        if (!checkLimits(x, member(path, value.isUndefined() ? QStringLiteral("default") : QStringLiteral("value"))))
            return false;
        num->setDoubleDefaultValue(defValue);
        num->setDoubleRawValue(x);
    } else {
        num->setDoubleDefaultValue(defValue);
        if (p.type == PropType::Color && !value.isUndefined()) {
            if (!value.isString())
                return wrongType(member(path, QStringLiteral("value")), value, tr("a colour such as \"#ff8000\""));
            const QColor color(value.toString());
            if (!color.isValid())
                return fail(member(path, QStringLiteral("value")), tr("%1 is not a colour").arg(quoted(value.toString())));
            static_cast<OxColorProperty*>(num)->setColorValue(color);
        } else if (p.type == PropType::Node) {
            if (!optNodeRef(o, path, "value", p.nodeValue, &p.hasNodeValue))
                return false;
        }
    }

    QJsonArray keys;
    bool hasKeys = false;
    if (!optArray(o, path, "keys", keys, &hasKeys))
        return false;
    if (hasKeys) {
        const QString keysPath = member(path, QStringLiteral("keys"));
        QSet<int> frames;
        for (int i = 0; i < keys.size(); ++i) {
            const QString where = element(keysPath, i);
            const QJsonArray key = keys.at(i).toArray();
            if (!keys.at(i).isArray() || key.size() != 2 || !key.at(0).isDouble() || !key.at(1).isDouble())
                return fail(where, tr("an animation key must be [frame, value]"));
            if (!isIntegral(key.at(0).toDouble()))
                return fail(element(where, 0), tr("must be a whole frame number"));
            const int frame = key.at(0).toInt();
            if (frames.contains(frame))
                return fail(element(where, 0), tr("frame %1 is keyed twice").arg(frame));
            frames.insert(frame);
            // Keys may lie outside the limits: the host keeps them and clamps what it reads.
            const double x = key.at(1).toDouble();
            if (integral && !isIntegral(x))
                return fail(element(where, 1), tr("must be an integer, not %1").arg(x));
        }
        for (const QJsonValue& key : keys)
            num->setAnimKey(key.toArray().at(0).toInt(), key.toArray().at(1).toDouble());
    }
    return true;
}

bool SceneReader::resolveHierarchy()
{
    const int n = int(m_nodes.size());
    for (PendingNode& node : m_nodes) {
        if (node.kind != NodeKind::Bone)
            continue;
        OxSkeleton* figure = qobject_cast<OxSkeleton*>(m_nodes[size_t(findNode(node.figure))].node);
        if (!figure)
            return fail(member(node.path, QStringLiteral("figure")),
                        tr("%1 is not a figure").arg(quoted(node.figure)));
        static_cast<OxBone*>(node.node)->setSkeleton(figure);
    }

    QVector<int> parentOf(n, -1);
    for (int i = 0; i < n; ++i) {
        const PendingNode& node = m_nodes[size_t(i)];
        if (node.parentGiven)
            parentOf[i] = node.parent.isEmpty() ? -1 : findNode(node.parent);
        else if (node.kind == NodeKind::Bone)
            parentOf[i] = findNode(node.figure);  // a bone hangs from its figure by default
    }
    for (int i = 0; i < n; ++i) {
        QStringList chain(m_nodes[size_t(i)].id);
        for (int j = parentOf[i], steps = 0; j >= 0 && steps <= n; j = parentOf[j], ++steps) {
            chain << m_nodes[size_t(j)].id;
            if (j == i) {
                const PendingNode& node = m_nodes[size_t(i)];
                return fail(node.parentGiven ? member(node.path, QStringLiteral("parent")) : node.path,
                            tr("the parents form a cycle: %1").arg(chain.join(QStringLiteral(" -> "))));
            }
        }
    }
    for (int i = 0; i < n; ++i) {
        OxNode* parent = parentOf[i] >= 0 ? m_nodes[size_t(parentOf[i])].node : nullptr;
        if (m_nodes[size_t(i)].node->getNodeParent() != parent && !m_nodes[size_t(i)].node->setNodeParent(parent))
            return fail(member(m_nodes[size_t(i)].path, QStringLiteral("parent")), tr("the parent was refused"));
    }
    return true;
}

SceneReader::PendingProperty* SceneReader::resolveRef(const QString& ref, const QString& path)
{
    const int slash = ref.indexOf(QLatin1Char('/'));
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
    return &m_props[size_t(prop)];
}

bool SceneReader::resolveProperties()
{
    // Aliases once every plain property exists, then everything joins its node in file order.
    for (PendingProperty& p : m_props) {
        if (p.aliasOf.isEmpty())
            continue;
        const QString where = member(p.path, QStringLiteral("aliasOf"));
        PendingProperty* target = resolveRef(p.aliasOf, where);
        if (!target)
            return false;
        if (target == &p)
            return fail(where, tr("a property cannot alias itself"));
        if (!target->aliasOf.isEmpty())
            return fail(where, tr("%1 is itself an alias; alias its target %2")
                                   .arg(quoted(p.aliasOf), quoted(target->aliasOf)));
        if (!qobject_cast<OxNumericProperty*>(target->prop))
            return fail(where, tr("%1 is not a numeric property").arg(quoted(p.aliasOf)));
        if (p.typeGiven && p.type != target->type)
            return fail(member(p.path, QStringLiteral("type")),
                        tr("the alias is of type %1 like its target, not %2")
                            .arg(quoted(propTypeToName(target->type)), quoted(propTypeToName(p.type))));
        p.owned.reset(target->prop->createAlias());
        p.prop = p.owned.get();
        if (!p.prop)
            return fail(where, tr("%1 cannot have aliases").arg(quoted(p.aliasOf)));
        p.type = target->type;
        p.prop->setName(p.name);
    }

    for (PendingProperty& p : m_props) {
        OxProperty* prop = p.prop;
        prop->setLabel(p.label);
        prop->setPath(p.groupPath);
        prop->setRigProperty(p.rig);
        prop->setMorph(p.morph);
        prop->setHidden(p.hidden);
        if (!p.displayNode.isEmpty())
            prop->setDisplayNodeOverride(m_nodes[size_t(findNode(p.displayNode))].node);
        if (p.hasNodeValue && !p.nodeValue.isEmpty())
            static_cast<OxNumericNodeProperty*>(prop)->setNodeValue(m_nodes[size_t(findNode(p.nodeValue))].node);
        OxNode* node = m_nodes[size_t(p.node)].node;
        const int refused = p.isPrivate ? node->addPrivateProperty(prop) : node->addProperty(prop);
        if (refused != 0)
            return fail(p.path, tr("the node refused the property"));
        p.owned.release();  // the node owns it now
    }

    for (PendingProperty& p : m_props) {
        if (p.linkedTo.isEmpty())
            continue;
        const QString where = member(p.path, QStringLiteral("linkedTo"));
        PendingProperty* other = resolveRef(p.linkedTo, where);
        if (!other)
            return false;
        if (other == &p)
            return fail(where, tr("a property cannot be linked to itself"));
        auto* self = qobject_cast<OxNumericProperty*>(p.prop);
        auto* partner = qobject_cast<OxNumericProperty*>(other->prop);
        if (!partner)
            return fail(where, tr("%1 is not a numeric property").arg(quoted(p.linkedTo)));
        if (partner->isAlias())
            return fail(where, tr("%1 is an alias; link its target").arg(quoted(p.linkedTo)));
        if (self->getLinkedProperty() == partner)
            continue;  // both sides name each other
        if (self->getLinkedProperty())
            return fail(where, tr("the property is already linked to %1").arg(describe(self->getLinkedProperty())));
        if (partner->getLinkedProperty())
            return fail(where, tr("%1 is already linked to %2")
                                   .arg(quoted(p.linkedTo), describe(partner->getLinkedProperty())));
        // The side that joins takes the other's value; a keyed side would take it as a new
        // key, so the keys lead.
        const bool selfLeads = self->getNumAnimKeys() > 0 && partner->getNumAnimKeys() == 0;
        if (!(selfLeads ? partner->linkProperty(self) : self->linkProperty(partner)))
            return fail(where, tr("the link was refused"));
    }
    return true;
}

OxNumericProperty* SceneReader::resolveLinkable(const QString& ref, const QString& path)
{
    PendingProperty* p = resolveRef(ref, path);
    if (!p)
        return nullptr;
    auto* num = qobject_cast<OxNumericProperty*>(p->prop);
    if (!num) {
        fail(path, tr("%1 is not a numeric property").arg(quoted(ref)));
        return nullptr;
    }
    if (num->isAlias()) {
        fail(path, tr("%1 is an alias; link its target %2").arg(quoted(ref), quoted(p->aliasOf)));
        return nullptr;
    }
    return num;
}

bool SceneReader::readLinks(const QJsonArray& links, const QString& path)
{
    for (int i = 0; i < links.size(); ++i) {
        if (!readLink(links.at(i), element(path, i)))
            return false;
    }
    return true;
}

bool SceneReader::readLink(const QJsonValue& v, const QString& path)
{
    if (!v.isObject())
        return wrongType(path, v, tr("an object"));
    const QJsonObject o = v.toObject();
    if (!checkKeys(o, path, {"controller", "controlled", "type", "scalar", "interpolation", "keys", "saveWithOutput"}))
        return false;

    QString controllerRef, controlledRef;
    bool hasController = false, hasControlled = false;
    if (!optString(o, path, "controller", controllerRef, &hasController)
        || !optString(o, path, "controlled", controlledRef, &hasControlled))
        return false;
    if (!hasController)
        return fail(path, tr("a link needs a \"controller\""));
    if (!hasControlled)
        return fail(path, tr("a link needs a \"controlled\" property"));
    OxNumericProperty* controller = resolveLinkable(controllerRef, member(path, QStringLiteral("controller")));
    if (!controller)
        return false;
    OxNumericProperty* controlled = resolveLinkable(controlledRef, member(path, QStringLiteral("controlled")));
    if (!controlled)
        return false;

    double type = OxERCLink::ERCDeltaAdd, scalar = 1.0;
    QString interpolation = QLatin1String(kInterpolations[0]);
    bool saveWithOutput = false;
    QJsonArray keys;
    if (!optNumber(o, path, "type", type, true) || !optNumber(o, path, "scalar", scalar, false)
        || !optString(o, path, "interpolation", interpolation) || !optArray(o, path, "keys", keys)
        || !optBool(o, path, "saveWithOutput", saveWithOutput))
        return false;
    if (type < OxERCLink::ERCDeltaAdd || type > OxERCLink::ERCKeyed)
        return fail(member(path, QStringLiteral("type")), tr("the link type %1 is not one of 0 to 6").arg(type));
    int interpolationIndex = -1;
    for (int i = 0; i < 3; ++i) {
        if (interpolation == QLatin1String(kInterpolations[i]))
            interpolationIndex = i;
    }
    if (interpolationIndex < 0)
        return fail(member(path, QStringLiteral("interpolation")),
                    tr("unknown interpolation %1 (expected \"Linear\", \"Constant\" or \"TCB\")").arg(quoted(interpolation)));

    if (controller == controlled)
        return fail(path, tr("%1 cannot drive itself").arg(quoted(controllerRef)));
    if (OxPropertyHelper::getErcController(controlled, controller))
        return fail(path, tr("%1 already drives %2 through an earlier link").arg(quoted(controllerRef), quoted(controlledRef)));
    if (OxERCLink::testCircularLink(controller, controlled))
        return fail(path, tr("a link from %1 to %2 would close a cycle").arg(quoted(controllerRef), quoted(controlledRef)));

    OxERCLink* link = OxERCLink::createErcLinkOfType(controller, controlled, OxERCLink::ERCType(int(type)), -1);
    if (!link)
        return fail(path, tr("the link from %1 to %2 was refused").arg(quoted(controllerRef), quoted(controlledRef)));
    link->setScalar(scalar);
    link->setKeyInterpolation(OxERCLink::KeyInterpolation(interpolationIndex));
    link->setSaveWithOutput(saveWithOutput);
    return readLinkKeys(keys, member(path, QStringLiteral("keys")), link);
}

bool SceneReader::readLinkKeys(const QJsonArray& keys, const QString& path, OxERCLink* link)
{
    QVector<double> seen;
    for (int i = 0; i < keys.size(); ++i) {
        const QString where = element(path, i);
        const QJsonArray key = keys.at(i).toArray();
        bool numbers = keys.at(i).isArray() && (key.size() == 2 || key.size() == 5);
        for (int j = 0; numbers && j < key.size(); ++j)
            numbers = key.at(j).isDouble();
        if (!numbers)
            return fail(where, tr("a key must be [key, value] or [key, value, tension, continuity, bias]"));
        const double at = key.at(0).toDouble();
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

bool SceneReader::readSelection(const QJsonArray& selection, const QString& path, QList<OxNode*>& out)
{
    for (int i = 0; i < selection.size(); ++i) {
        const QString where = element(path, i);
        if (!selection.at(i).isString())
            return wrongType(where, selection.at(i), tr("a node id"));
        const int node = findNode(selection.at(i).toString());
        if (node < 0)
            return fail(where, tr("there is no node %1").arg(quoted(selection.at(i).toString())));
        if (out.contains(m_nodes[size_t(node)].node))
            return fail(where, tr("%1 is selected twice").arg(quoted(selection.at(i).toString())));
        out << m_nodes[size_t(node)].node;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Writing

class SceneWriter
{
public:
    bool write(const OxScene* scene, QByteArray& out);
    QString error() const { return m_error; }

private:
    bool fail(const QString& what)
    {
        if (m_error.isEmpty())
            m_error = what;
        return false;
    }
    bool ref(const OxProperty* prop, QString& out);
    bool nodeId(const OxNode* node, const QString& context, QString& out);
    bool writeNode(const OxNode* node, QJsonObject& out);
    bool writeProperty(const OxProperty* prop, QJsonObject& out);
    bool writeLinks(const OxNumericProperty* prop, QJsonArray& out);

    QHash<const OxNode*, int> m_nodeOrder;
    QString m_error;
};

bool SceneWriter::nodeId(const OxNode* node, const QString& context, QString& out)
{
    if (!m_nodeOrder.contains(node))
        return fail(tr("%1 refers to the node %2, which is not in the scene").arg(context, quoted(node->getName())));
    out = node->getName();
    return true;
}

// Only properties in a node's own lists can be named in the file.
bool SceneWriter::ref(const OxProperty* prop, QString& out)
{
    const OxNode* node = qobject_cast<const OxNode*>(prop->getOwner());
    if (!node || !m_nodeOrder.contains(node))
        return fail(tr("the property %1 is not on a node of the scene").arg(quoted(prop->getName())));
    out = node->getName() + QLatin1Char('/') + prop->getName();
    return true;
}

bool SceneWriter::write(const OxScene* scene, QByteArray& out)
{
    if (!scene)
        return fail(tr("no scene"));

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
        m_nodeOrder.insert(node, m_nodeOrder.size());
    }

    QJsonArray nodes, links;
    for (OxNodeIterator it = scene->nodeListIterator(); it.hasNext();) {
        const OxNode* node = it.next();
        QJsonObject o;
        if (!writeNode(node, o))
            return false;
        nodes.append(o);
        for (int list = 0; list < 2; ++list) {
            OxPropertyIterator pit = list == 0 ? node->propertyListIterator() : node->privatePropertyListIterator();
            while (pit.hasNext()) {
                const auto* num = qobject_cast<const OxNumericProperty*>(pit.next());
                if (num && !writeLinks(num, links))
                    return false;
            }
        }
    }

    QJsonArray selection;
    OxNode* primary = scene->getPrimarySelection();
    QList<OxNode*> selected;
    if (primary)
        selected << primary;
    for (OxNodeIterator it = scene->selectedNodeListIterator(); it.hasNext();) {
        OxNode* node = it.next();
        if (!selected.contains(node))
            selected << node;
    }
    for (OxNode* node : selected) {
        QString id;
        if (!nodeId(node, tr("the selection"), id))
            return false;
        selection.append(id);
    }

    QJsonObject root;
    root.insert(QStringLiteral("format"), QLatin1String(kFormat));
    root.insert(QStringLiteral("version"), kVersion);
    root.insert(QStringLiteral("playRange"), QJsonArray{scene->getPlayRangeStart(), scene->getPlayRangeEnd()});
    root.insert(QStringLiteral("nodes"), nodes);
    root.insert(QStringLiteral("links"), links);
    root.insert(QStringLiteral("selection"), selection);
    out = QJsonDocument(root).toJson(QJsonDocument::Indented);
    return true;
}

bool SceneWriter::writeNode(const OxNode* node, QJsonObject& o)
{
    const QString kind = OxSceneFile::nodeKindName(node);
    if (kind.isEmpty())
        return fail(tr("the node %1 is of a kind that cannot be saved").arg(quoted(node->getName())));
    o.insert(QStringLiteral("id"), node->getName());
    o.insert(QStringLiteral("kind"), kind);
    if (node->getLabel() != node->getName())
        o.insert(QStringLiteral("label"), node->getLabel());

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
    if (parent != defaultParent) {
        if (!parent) {
            o.insert(QStringLiteral("parent"), QJsonValue::Null);
        } else {
            QString parentId;
            if (!nodeId(parent, tr("the parent of %1").arg(quoted(node->getName())), parentId))
                return false;
            o.insert(QStringLiteral("parent"), parentId);
        }
    }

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

bool SceneWriter::writeProperty(const OxProperty* prop, QJsonObject& o)
{
    PropType type;
    if (!propTypeOf(prop, type))
        return fail(tr("the property %1 is of a type that cannot be saved").arg(describe(prop)));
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

    if (prop->isAlias()) {
        const OxProperty* target = prop->getAliasTarget();
        if (!target)
            return fail(tr("the alias %1 has lost the property it aliases").arg(describe(prop)));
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
    QStringList items;
    if (type == PropType::Enum) {
        items = static_cast<const OxEnumProperty*>(prop)->getItems();
        o.insert(QStringLiteral("items"), QJsonArray::fromStringList(items));
    }
    // Limits and the like are written where they differ from a new property's.
    const std::unique_ptr<OxProperty> fresh(createProperty(type, prop->getName(), items));
    const auto* pristine = static_cast<const OxNumericProperty*>(fresh.get());
    const bool integral = isIntegerType(type);
    auto number = [integral](double x) { return integral ? QJsonValue(qRound(x)) : QJsonValue(x); };
    auto valueOf = [&](double x) { return type == PropType::Bool ? QJsonValue(x != 0) : number(x); };

    if (num->getDoubleMin() != pristine->getDoubleMin())
        o.insert(QStringLiteral("min"), number(num->getDoubleMin()));
    if (num->getDoubleMax() != pristine->getDoubleMax())
        o.insert(QStringLiteral("max"), number(num->getDoubleMax()));
    if (num->isClamped() != pristine->isClamped())
        o.insert(QStringLiteral("clamped"), num->isClamped());
    if (num->getDoubleSensitivity() != pristine->getDoubleSensitivity())
        o.insert(QStringLiteral("sensitivity"), num->getDoubleSensitivity());

    if (valueAndDefaultCoupled(type)) {
        o.insert(QStringLiteral("value"), valueOf(num->getDoubleRawValue()));
        if (num->getDoubleDefaultValue() != num->getDoubleRawValue())
            o.insert(QStringLiteral("default"), valueOf(num->getDoubleDefaultValue()));
    } else {
        if (type == PropType::Color) {
            o.insert(QStringLiteral("value"), colorText(static_cast<const OxColorProperty*>(prop)->getColorValue()));
        } else if (const OxNode* target = static_cast<const OxNumericNodeProperty*>(prop)->getNodeValue()) {
            QString id;
            if (!nodeId(target, tr("the property %1").arg(describe(prop)), id))
                return false;
            o.insert(QStringLiteral("value"), id);
        }
        if (num->getDoubleDefaultValue() != pristine->getDoubleDefaultValue())
            o.insert(QStringLiteral("default"), num->getDoubleDefaultValue());
    }

    if (num->getNumAnimKeys() > 0) {
        QJsonArray keys;
        for (int i = 0; i < num->getNumAnimKeys(); ++i)
            keys.append(QJsonArray{num->getAnimKeyFrame(i), number(num->getAnimKeyValue(i))});
        o.insert(QStringLiteral("keys"), keys);
    }

    // A property link is written once, on the side that comes first in the scene.
    if (const OxNumericProperty* other = num->getLinkedProperty()) {
        QString otherRef;
        if (!ref(other, otherRef))
            return false;
        const auto* otherNode = static_cast<const OxNode*>(other->getOwner());
        const auto* node = static_cast<const OxNode*>(prop->getOwner());
        auto position = [](const OxNode* n, const OxProperty* p) {
            for (int i = 0; i < n->getNumProperties(); ++i) {
                if (n->getProperty(i) == p)
                    return i;
            }
            for (int i = 0; i < n->getNumPrivateProperties(); ++i) {
                if (n->getPrivateProperty(i) == p)
                    return n->getNumProperties() + i;
            }
            return -1;
        };
        const int mine = m_nodeOrder.value(node), theirs = m_nodeOrder.value(otherNode);
        if (mine < theirs || (mine == theirs && position(node, prop) < position(otherNode, other)))
            o.insert(QStringLiteral("linkedTo"), otherRef);
    }
    return true;
}

bool SceneWriter::writeLinks(const OxNumericProperty* prop, QJsonArray& out)
{
    for (OxControllerIterator it = prop->controllerListIterator(); it.hasNext();) {
        const OxController* controller = it.next();
        const auto* link = qobject_cast<const OxERCLink*>(controller);
        if (!link)
            return fail(tr("the property %1 has a controller that cannot be saved").arg(describe(prop)));
        const OxNumericProperty* input = link->getProperty();
        if (!input)
            continue;  // its input is gone; the link does nothing
        QString controllerRef, controlledRef;
        if (!ref(input, controllerRef) || !ref(prop, controlledRef))
            return false;
        QJsonObject o;
        o.insert(QStringLiteral("controller"), controllerRef);
        o.insert(QStringLiteral("controlled"), controlledRef);
        o.insert(QStringLiteral("type"), int(link->getType()));
        if (link->getScalar() != 1.0)
            o.insert(QStringLiteral("scalar"), link->getScalar());
        const int interpolation = int(link->getKeyInterpolation());
        if (interpolation > 0 && interpolation < 3)
            o.insert(QStringLiteral("interpolation"), QLatin1String(kInterpolations[interpolation]));
        if (link->getSaveWithOutput())
            o.insert(QStringLiteral("saveWithOutput"), true);
        if (link->getNumKeyValues() > 0) {
            QJsonArray keys;
            for (int i = 0; i < link->getNumKeyValues(); ++i) {
                QJsonArray key{link->getKey(i), link->getKeyValue(i)};
                const double t = link->getKeyParamT(i), c = link->getKeyParamC(i), b = link->getKeyParamB(i);
                if (t != 0 || c != 0 || b != 0) {
                    key.append(t);
                    key.append(c);
                    key.append(b);
                }
                keys.append(key);
            }
            o.insert(QStringLiteral("keys"), keys);
        }
        out.append(o);
    }
    return true;
}

}  // namespace

bool OxSceneFile::load(const QString& path, OxScene* scene, QString* error)
{
    auto report = [&](const QString& what) {
        if (error)
            *error = what;
        return false;
    };
    if (!scene)
        return report(tr("%1: there is no scene to load into").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return report(tr("%1: cannot open: %2").arg(path, file.errorString()));
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return report(tr("%1: cannot read: %2").arg(path, file.errorString()));

    OxSceneContents contents;
    if (!read(data, path, contents, error))
        return false;
    scene->replaceContents(contents);
    return true;
}

bool OxSceneFile::save(const QString& path, const OxScene* scene, QString* error)
{
    auto report = [&](const QString& what) {
        if (error)
            *error = what;
        return false;
    };
    QString why;
    const QByteArray data = write(scene, &why);
    if (data.isEmpty())
        return report(tr("%1: cannot save the scene: %2").arg(path, why));
    {
        // Never replace a good file by one that would not load again.
        OxSceneContents check;
        if (!read(data, path, check, &why))
            return report(tr("%1: cannot save the scene, it would not load again: %2").arg(path, why));
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return report(tr("%1: cannot write: %2").arg(path, file.errorString()));
    if (file.write(data) != data.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return report(tr("%1: cannot write: %2").arg(path, reason));
    }
    if (!file.commit())
        return report(tr("%1: cannot write: %2").arg(path, file.errorString()));
    return true;
}

bool OxSceneFile::read(const QByteArray& json, const QString& source, OxSceneContents& out,
                       QString* error)
{
    SceneReader reader(source);
    if (reader.read(json, out))
        return true;
    if (error)
        *error = reader.error();
    return false;
}

QByteArray OxSceneFile::write(const OxScene* scene, QString* error)
{
    SceneWriter writer;
    QByteArray out;
    if (writer.write(scene, out))
        return out;
    if (error)
        *error = writer.error();
    return QByteArray();
}

QString OxSceneFile::propertyTypeName(const OxProperty* prop)
{
    PropType type;
    return prop && propTypeOf(prop, type) ? propTypeToName(type) : QString();
}

QString OxSceneFile::nodeKindName(const OxNode* node)
{
    if (qobject_cast<const OxLegacyFigure*>(node))
        return QStringLiteral("legacyFigure");
    if (qobject_cast<const OxSkeleton*>(node))
        return QStringLiteral("figure");
    if (qobject_cast<const OxBone*>(node))
        return QStringLiteral("bone");
    if (node)
        return QStringLiteral("node");
    return QString();
}

// Laying out scene files: OxSceneFileLayout, fields in the format's order, one line per property and link.

#include "oxscenefilelayout_p.h"

#include "oxscenefileformat_p.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

using namespace OxSceneFileFormat;

namespace {

// Turns a scene's JSON into file text by appending to one buffer, so the order of the calls is the
// order of the text. The scene level gives nodes and links lines of their own, node breaks its
// property lists into blocks, and compact puts whatever lies below on one line. Field names and
// single values end in leaf, which leaves their spelling to Qt.
const QByteArray kIndent = "  ";

bool listed(const QString& key, std::initializer_list<const char*> order)
{
    for (const char* name : order) {
        if (key == QLatin1String(name))
            return true;
    }
    return false;
}

}  // namespace

// The layout lives for one call, so its buffer and its cache of field names start empty.
QByteArray OxSceneFileLayout::toJson(const QJsonObject& scene)
{
    OxSceneFileLayout layout;
    layout.scene(scene);
    return layout.m_out;
}

// The format's fields first, in its order; QJsonObject keeps the rest sorted.
OxSceneFileLayout::OrderedFields OxSceneFileLayout::ordered(const QJsonObject& o, Fields order)
{
    // The result holds iterators into o, so o must stay alive and unchanged while they are used.
    OrderedFields fields;
    fields.reserve(o.size());
    for (const char* name : order) {
        const auto it = o.constFind(QLatin1String(name));
        if (it != o.constEnd())
            fields << it;
    }
    // With an empty order nothing was taken above, and this pass yields all fields sorted by key.
    for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
        if (!listed(it.key(), order))
            fields << it;
    }
    return fields;
}

void OxSceneFileLayout::scene(const QJsonObject& o)
{
    m_out += "{\n";
    const OrderedFields fields = ordered(o, kSceneFields);
    for (int i = 0; i < fields.size(); ++i) {
        const QString key = fields.at(i).key();
        const QJsonValue v = fields.at(i).value();
        if (i)
            m_out += ",\n";
        m_out += kIndent;
        field(key);
        // An empty node list falls through to compact and becomes []; links need no such test
        // because lines handles the empty case.
        if (key == QLatin1String("nodes") && v.isArray() && !v.toArray().isEmpty()) {
            m_out += "[\n";
            const QJsonArray nodes = v.toArray();
            for (int n = 0; n < nodes.size(); ++n) {
                if (n)
                    m_out += ",\n";
                m_out += kIndent + kIndent;
                node(nodes.at(n).toObject(), kIndent + kIndent);
            }
            m_out += "\n" + kIndent + "]";
        } else if (key == QLatin1String("links") && v.isArray()) {
            lines(v.toArray(), kLinkFields, kIndent);
        } else {
            compact(v);
        }
    }
    m_out += "\n}\n";
}

// A node's plain fields share its first line; each property list follows as a block.
// A node without lists is one line.
void OxSceneFileLayout::node(const QJsonObject& o, const QByteArray& indent)
{
    const OrderedFields fields = ordered(o, kNodeFields);
    bool hasLists = false;
    // An empty array counts as a list too and gets a line of its own.
    for (const auto& it : fields)
        hasLists = hasLists || it.value().isArray();
    if (!hasLists) {
        compact(o, kNodeFields);
        return;
    }
    const QByteArray inner = indent + kIndent;
    m_out += "{\n" + inner;
    // Tells whether the last field was a plain one that the next can join. With id, kind,
    // properties and then another plain field, id and kind share a line, and the last field starts
    // a new one after the block.
    bool lineOpen = false;
    for (int i = 0; i < fields.size(); ++i) {
        const QJsonValue v = fields.at(i).value();
        if (i && (v.isArray() || !lineOpen))
            m_out += ",\n" + inner;
        else if (i)
            m_out += ", ";
        field(fields.at(i).key());
        if (v.isArray()) {
            lines(v.toArray(), kPropertyFields, inner);
            lineOpen = false;
        } else {
            compact(v);
            lineOpen = true;
        }
    }
    m_out += "\n" + indent + "}";
}

// An array of objects, each compact on a line of its own.
void OxSceneFileLayout::lines(const QJsonArray& objects, Fields order, const QByteArray& indent)
{
    if (objects.isEmpty()) {
        m_out += "[]";
        return;
    }
    m_out += "[\n";
    for (int i = 0; i < objects.size(); ++i) {
        if (i)
            m_out += ",\n";
        m_out += indent + kIndent;
        compact(objects.at(i), order);
    }
    m_out += "\n" + indent + "]";
}

void OxSceneFileLayout::compact(const QJsonValue& v, Fields order)
{
    if (v.isArray()) {
        const QJsonArray a = v.toArray();
        m_out += '[';
        for (int i = 0; i < a.size(); ++i) {
            if (i)
                m_out += ", ";
            // No order is passed down, so objects nested in a property or link come out sorted by
            // key.
            compact(a.at(i));
        }
        m_out += ']';
    } else if (v.isObject()) {
        const QJsonObject o = v.toObject();  // Outlives the iterators into it.
        const OrderedFields fields = ordered(o, order);
        m_out += '{';
        for (int i = 0; i < fields.size(); ++i) {
            if (i)
                m_out += ", ";
            field(fields.at(i).key());
            compact(fields.at(i).value());
        }
        m_out += '}';
    } else {
        leaf(v);
    }
}

void OxSceneFileLayout::field(const QString& key)
{
    auto it = m_fieldTexts.find(key);
    if (it == m_fieldTexts.end()) {
        // leaf can only append to m_out, so the name is written there, copied out with its ": "
        // and cut off again before the cached text is appended.
        const int start = m_out.size();
        leaf(key);
        it = m_fieldTexts.insert(key, m_out.mid(start) + ": ");
        m_out.truncate(start);
    }
    m_out += *it;
}

// Through QJsonDocument, so numbers and escapes read as they always have.
void OxSceneFileLayout::leaf(const QJsonValue& v)
{
    // The value is wrapped in an array because a QJsonDocument holds an array or object; the
    // brackets are then dropped, so 1.5 goes through "[1.5]" and comes out as 1.5.
    const QByteArray text = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    m_out.append(text.constData() + 1, text.size() - 2);
}

// Laying out scene files: OxSceneFileLayout, fields in the format's order, one line per property and link.

#include "oxscenefilelayout_p.h"

#include "oxscenefileformat_p.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QStringList>

using namespace OxSceneFileFormat;

namespace {

const QByteArray kIndent = "  ";

}  // namespace

QByteArray OxSceneFileLayout::toJson(const QJsonObject& scene)
{
    QByteArrayList parts;
    for (const QString& key : orderedKeys(scene, kSceneFields)) {
        const QJsonValue v = scene.value(key);
        QByteArray text;
        if (key == QLatin1String("nodes") && v.isArray()) {
            QByteArrayList nodes;
            for (const QJsonValue& n : v.toArray())
                nodes << kIndent + kIndent + (n.isObject() ? node(n.toObject(), kIndent + kIndent) : compact(n));
            text = nodes.isEmpty() ? QByteArray("[]") : "[\n" + nodes.join(",\n") + "\n" + kIndent + "]";
        } else if (key == QLatin1String("links") && v.isArray()) {
            text = lines(v.toArray(), kLinkFields, kIndent);
        } else {
            text = compact(v);
        }
        parts << kIndent + field(key) + text;
    }
    return "{\n" + parts.join(",\n") + "\n}\n";
}

// The format's fields first, in its order; QJsonObject keeps the rest sorted.
QStringList OxSceneFileLayout::orderedKeys(const QJsonObject& o, Fields order)
{
    QStringList keys;
    for (const char* name : order) {
        if (o.contains(QLatin1String(name)))
            keys << QLatin1String(name);
    }
    for (const QString& key : o.keys()) {
        if (!keys.contains(key))
            keys << key;
    }
    return keys;
}

// Through QJsonDocument, so numbers and escapes read as they always have.
QByteArray OxSceneFileLayout::leaf(const QJsonValue& v)
{
    const QByteArray text = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return text.mid(1, text.size() - 2);
}

QByteArray OxSceneFileLayout::field(const QString& key)
{
    return leaf(key) + ": ";
}

QByteArray OxSceneFileLayout::compact(const QJsonValue& v, Fields order)
{
    QByteArrayList parts;
    if (v.isArray()) {
        for (const QJsonValue& item : v.toArray())
            parts << compact(item);
        return "[" + parts.join(", ") + "]";
    }
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        for (const QString& key : orderedKeys(o, order))
            parts << field(key) + compact(o.value(key));
        return "{" + parts.join(", ") + "}";
    }
    return leaf(v);
}

// An array of objects, each compact on a line of its own.
QByteArray OxSceneFileLayout::lines(const QJsonArray& objects, Fields order, const QByteArray& indent)
{
    if (objects.isEmpty())
        return "[]";
    QByteArrayList items;
    for (const QJsonValue& item : objects)
        items << indent + kIndent + compact(item, order);
    return "[\n" + items.join(",\n") + "\n" + indent + "]";
}

// A node's plain fields share its first line; each property list follows as a block.
// A node without lists is one line.
QByteArray OxSceneFileLayout::node(const QJsonObject& o, const QByteArray& indent)
{
    QByteArrayList plain, rows;
    for (const QString& key : orderedKeys(o, kNodeFields)) {
        const QJsonValue v = o.value(key);
        if (!v.isArray()) {
            plain << field(key) + compact(v);
            continue;
        }
        if (!plain.isEmpty())
            rows << plain.join(", ");
        plain.clear();
        rows << field(key) + lines(v.toArray(), kPropertyFields, indent + kIndent);
    }
    if (!plain.isEmpty())
        rows << plain.join(", ");
    if (rows.size() == 1 && !rows.first().contains('\n'))
        return "{" + rows.first() + "}";
    const QByteArray inner = indent + kIndent;
    return "{\n" + inner + rows.join(",\n" + inner) + "\n" + indent + "}";
}

// Internal to the scene files: OxSceneFileLayout, which turns a scene's JSON into the text of its file.

#pragma once

#include <QByteArray>
#include <QJsonObject>

#include <initializer_list>

class QJsonArray;
class QJsonValue;

// Lays a scene out as scene files are written by hand: each object's fields in the order
// the format lists them (any other after, alphabetically), a node a block whose plain
// fields share one line, each property and each link one line. A file written this way
// and saved unchanged stays the same file, and a change shows as a change of its lines.
// Single values are spelt exactly as QJsonDocument spells them.
class OxSceneFileLayout
{
public:
    static QByteArray toJson(const QJsonObject& scene);

private:
    typedef std::initializer_list<const char*> Fields;

    static QStringList orderedKeys(const QJsonObject& o, Fields order);
    static QByteArray leaf(const QJsonValue& v);
    static QByteArray field(const QString& key);
    static QByteArray compact(const QJsonValue& v, Fields order = {});
    static QByteArray lines(const QJsonArray& objects, Fields order, const QByteArray& indent);
    static QByteArray node(const QJsonObject& o, const QByteArray& indent);
};

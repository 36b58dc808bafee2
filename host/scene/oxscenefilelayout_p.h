// Internal to the scene files: OxSceneFileLayout, which turns a scene's JSON into the text of its file.

#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QVector>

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
    typedef QVector<QJsonObject::const_iterator> OrderedFields;

    static OrderedFields ordered(const QJsonObject& o, Fields order);

    void scene(const QJsonObject& o);
    void node(const QJsonObject& o, const QByteArray& indent);
    void lines(const QJsonArray& objects, Fields order, const QByteArray& indent);
    void compact(const QJsonValue& v, Fields order = {});
    void field(const QString& key);
    void leaf(const QJsonValue& v);

    QByteArray m_out;
    QHash<QString, QByteArray> m_fieldTexts;  // A few names, each written thousands of times.
};

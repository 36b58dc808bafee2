// Internal to the scene files: finding a key given twice in one object of a JSON document.

#pragma once

#include <QByteArray>
#include <QString>

// QJsonDocument keeps the last of two equal keys and drops the first without a word; a
// scene file must lose nothing silently. For a document QJsonDocument has parsed already.
class OxJsonDuplicateKeys
{
public:
    // True when some object of json has a key twice; where is then the JSON path of the
    // second one (nodes[2].properties[0].value), key the key.
    static bool find(const QByteArray& json, QString* where, QString* key);
};

#pragma once

#include "oxcoreglobal.h"

#include <QByteArray>
#include <QString>

class OxScene;
class OxSceneContents;

// Reads and writes JSON scene files ("format": "oxscene", "version": 1).
// Loading builds the new scene aside and swaps it in only when the whole file is valid;
// a failure leaves the scene untouched and reports "<file>: <where>: <what>".
class OXCORE_EXPORT OxSceneFile
{
public:
    static bool load(const QString& path, OxScene* scene, QString* error = nullptr);
    static bool save(const QString& path, const OxScene* scene, QString* error = nullptr);

    // The same on bytes; source names the data in messages.
    static bool read(const QByteArray& json, const QString& source, OxSceneContents& out,
                     QString* error = nullptr);
    static QByteArray write(const OxScene* scene);
};

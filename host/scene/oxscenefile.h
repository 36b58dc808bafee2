#pragma once

#include "oxcoreglobal.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

class OxNode;
class OxProperty;
class OxScene;
class OxSceneContents;

// Reads and writes JSON scene files ("format": "oxscene", "version": 1).
// Loading builds the new scene aside and swaps it in only when the whole file is valid;
// a failure leaves the scene untouched and reports "<file>: <where>: <what>", where is a
// JSON path such as nodes[3].properties[1].type, or the line and column of a syntax error.
class OXCORE_EXPORT OxSceneFile
{
    // Messages read as the scene file's, whichever part writes them.
    Q_DECLARE_TR_FUNCTIONS(OxSceneFile)

public:
    static bool load(const QString& path, OxScene* scene, QString* error = nullptr);
    // Atomic: the file is replaced only by a complete scene that loads again; on failure
    // an existing file is left as it was.
    static bool save(const QString& path, const OxScene* scene, QString* error = nullptr);

    // The same on bytes; source names the data in messages. On success the new nodes are
    // appended to out (which takes them) and its selection and play range are replaced;
    // on failure out is left as it was.
    static bool read(const QByteArray& json, const QString& source, OxSceneContents& out,
                     QString* error = nullptr);
    // The scene as JSON; empty (with the reason in error) when the scene cannot be written
    // so that it loads again, e.g. two nodes of the same name or a link to a property that
    // is not on a node of the scene.
    static QByteArray write(const OxScene* scene, QString* error = nullptr);

    // Canonical text of a property type ("float", "int", "enum", "bool", "color", "node",
    // "string") and of a node kind ("node", "figure", "legacyFigure", "bone"); empty for
    // kinds the format does not know.
    static QString propertyTypeName(const OxProperty* prop);
    static QString nodeKindName(const OxNode* node);

    // The largest file load() takes, in bytes: a sixteenth of the machine's memory, and no
    // more than 2 GiB less 1 MiB (what one QByteArray holds, with room to spare).
    static qint64 maxFileSize();
};

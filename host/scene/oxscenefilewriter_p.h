// Internal to the scene files: OxSceneFileWriter, which turns a scene into a file's JSON.

#pragma once

#include "oxscenefileformat_p.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class OxERCLink;
class OxNode;
class OxNumericProperty;
class OxProperty;
class OxScene;

// Writes one scene. Refuses, with the reason, what would not load again: nameless or
// twice-named nodes and properties, and references to anything outside the scene.
class OxSceneFileWriter
{
    // Messages read as the scene file's, whichever part writes them.
    Q_DECLARE_TR_FUNCTIONS(OxSceneFile)

public:
    bool write(const OxScene* scene, QByteArray& out);
    QString error() const { return m_error; }

private:
    typedef OxSceneFileFormat::PropType PropType;

    bool fail(const QString& what);
    bool ref(const OxProperty* prop, QString& out);
    bool nodeId(const OxNode* node, const QString& context, QString& out);

    bool indexNodes(const OxScene* scene);
    bool writeNodes(const OxScene* scene, QJsonArray& nodes, QJsonArray& links);
    bool writeSelection(const OxScene* scene, QJsonArray& out);
    bool writeNode(const OxNode* node, QJsonObject& out);
    bool writeNodeParent(const OxNode* node, QJsonObject& out);
    bool writeNodeProperties(const OxNode* node, QJsonObject& out);
    bool writeProperty(const OxProperty* prop, QJsonObject& out);
    bool writePropertyFields(const OxProperty* prop, QJsonObject& out);
    bool writeNumericFields(const OxNumericProperty* num, PropType type, QJsonObject& out);
    void writeValueAndDefault(const OxNumericProperty* num, PropType type, QJsonObject& out);
    bool writeUncoupledValue(const OxNumericProperty* num, PropType type, QJsonObject& out);
    bool writeLinkedTo(const OxNumericProperty* num, QJsonObject& out);
    bool writeLinks(const OxNumericProperty* prop, QJsonArray& out);
    bool writeLink(const OxERCLink* link, const OxNumericProperty* prop, QJsonObject& out);

    QHash<const OxNode*, int> m_nodeOrder;
    QString m_error;
};

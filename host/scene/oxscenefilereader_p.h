// Internal to the scene files: OxSceneFileReader, which builds scene contents from a file's JSON.

#pragma once

#include "oxscenefileformat_p.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QVector>

#include <initializer_list>
#include <memory>
#include <vector>

class OxERCLink;
class OxNode;
class OxNumericProperty;
class OxProperty;
class OxSceneContents;

// Reads one document. Nodes and properties are built aside and resolved by name once all of
// them exist; the first fault found is the error, and nothing reaches the output before the
// whole document has been read.
class OxSceneFileReader
{
    // Messages read as the scene file's, whichever part writes them.
    Q_DECLARE_TR_FUNCTIONS(OxSceneFile)

public:
    explicit OxSceneFileReader(const QString& source) : m_source(source) {}

    bool read(const QByteArray& json, OxSceneContents& out);
    QString error() const { return m_error; }

private:
    typedef OxSceneFileFormat::PropType PropType;
    typedef OxSceneFileFormat::NodeKind NodeKind;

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

    struct LinkSettings {
        double type = 0;
        double scalar = 1.0;
        int interpolation = 0;
        bool saveWithOutput = false;
        QJsonArray keys;
    };

    bool fail(const QString& where, const QString& what);
    bool wrongType(const QString& path, const QJsonValue& v, const QString& wanted);

    bool checkKeys(const QJsonObject& o, const QString& path,
                   std::initializer_list<const char*> allowed);
    // Fails on the first of keys that o has, for the reason why.
    bool refuseKeys(const QJsonObject& o, const QString& path,
                    std::initializer_list<const char*> keys, const QString& why);
    // The member key of o in out; false, with the error, when it is there but not of the
    // kind isKind accepts.
    bool optValue(const QJsonObject& o, const QString& path, const char* key,
                  bool (QJsonValue::*isKind)() const, const char* wanted, QJsonValue& out,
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

    bool parseDocument(const QByteArray& json, QJsonObject& root);
    bool checkHeader(const QJsonObject& root);
    bool readContents(const QJsonObject& root, OxSceneContents& built);
    bool readPlayRange(const QJsonArray& range, const QString& path, int& start, int& end);

    bool readNodeIds(const QJsonArray& nodes);
    bool readNode(const QJsonValue& v, const QString& path);
    bool readNodeFigure(const QJsonObject& o, const QString& path, PendingNode& n);
    bool readPropertyLists(const QJsonObject& o, const QString& path, int node);

    bool readProperty(const QJsonValue& v, const QString& path, int node, bool isPrivate);
    bool readPropertyFields(const QJsonObject& o, const QString& path, PendingProperty& p,
                            bool& hasAlias);
    bool readAliasFields(const QJsonObject& o, const QString& path, const PendingProperty& p);
    bool readOwnValue(const QJsonObject& o, const QString& path, PendingProperty& p);
    bool readEnumItems(const QJsonObject& o, const QString& path, PropType type,
                       QStringList& items);
    bool readNumericFields(const QJsonObject& o, const QString& path, PendingProperty& p,
                           const QStringList& items);
    bool readLimits(const QJsonObject& o, const QString& path, OxNumericProperty* num,
                    bool integral);
    bool readValueAndDefault(const QJsonObject& o, const QString& path, PendingProperty& p,
                             const QStringList& items);
    bool readHueSaturationAlpha(const QJsonObject& o, const QString& path, PendingProperty& p);
    bool readUncoupledValue(const QJsonObject& o, const QString& path, PendingProperty& p);
    // A value or default as a number: true/false for a bool, whole for integer types.
    bool readNumberValue(const QJsonValue& v, const QString& where, PropType type, double& out);
    bool checkClamped(const OxNumericProperty* num, PropType type, const QStringList& items,
                      double x, const QString& where);
    bool readAnimKeys(const QJsonArray& keys, const QString& path, OxNumericProperty* prop,
                      bool integral);

    bool resolveHierarchy();
    bool failCycle(const QVector<int>& cycle);
    bool resolveBoneFigures();
    bool resolveProperties();
    bool resolveAliases();
    bool addProperties();
    bool resolvePropertyLink(PendingProperty& p);
    bool linkedSidesAgree(const OxNumericProperty* self, const OxNumericProperty* partner,
                          const QString& where);

    bool readLinks(const QJsonArray& links, const QString& path);
    bool readLink(const QJsonValue& v, const QString& path);
    bool readLinkEnds(const QJsonObject& o, const QString& path, QString& controllerRef,
                      QString& controlledRef, OxNumericProperty*& controller,
                      OxNumericProperty*& controlled);
    bool readLinkSettings(const QJsonObject& o, const QString& path, LinkSettings& s);
    bool readLinkKeys(const QJsonArray& keys, const QString& path, OxERCLink* link);
    bool readSelection(const QJsonArray& selection, const QString& path, QList<OxNode*>& out);

    int findNode(const QString& id) const { return m_nodeIndex.value(id, -1); }
    // A property reference "nodeId/propertyName".
    PendingProperty* resolveRef(const QString& ref, const QString& path);
    // A numeric property that can be a link's end; an alias only where asController.
    OxNumericProperty* resolveLinkable(const QString& ref, const QString& path, bool asController);

    QString m_source;
    QString m_error;
    std::vector<PendingNode> m_nodes;
    std::vector<PendingProperty> m_props;
    QHash<QString, int> m_nodeIndex;
    OxSceneContents* m_built = nullptr;
};

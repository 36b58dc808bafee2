// Internal to the scene files: the format's names, tables and message helpers shared by reading and writing.

#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <initializer_list>

class QColor;
class QJsonValue;
class OxProperty;

namespace OxSceneFileFormat {

const char* const kFormat = "oxscene";
const int kVersion = 1;

// Link interpolations by their index in OxERCLink::KeyInterpolation.
const char* const kInterpolations[] = {"Linear", "Constant", "TCB"};
const int kInterpolationCount = 3;

// Every field a file may hold, per object, in the order files write them.
inline constexpr std::initializer_list<const char*> kSceneFields = {
    "format", "version", "playRange", "nodes", "links", "selection"};
inline constexpr std::initializer_list<const char*> kNodeFields = {
    "id", "kind", "label", "parent", "figure", "properties", "privateProperties"};
inline constexpr std::initializer_list<const char*> kPropertyFields = {
    "name", "label", "type", "value", "default", "min", "max", "clamped", "sensitivity", "items",
    "brightness", "hueSaturationAlpha", "path", "rig", "morph", "hidden", "displayNode", "aliasOf", "linkedTo", "keys"};
inline constexpr std::initializer_list<const char*> kLinkFields = {
    "controller", "controlled", "type", "scalar", "interpolation", "keys", "saveWithOutput"};

// Values from a file reach messages cut to this many characters, control characters
// escaped: a message stays one readable line whatever the file holds.
const int kQuotedLength = 80;
// The size a scene file may have is OxSceneFile::maxFileSize(); the hierarchy depth is OxNode's.

QString readable(const QString& text);
QString quoted(const QString& text);
// JSON paths for messages: member("nodes[1]", "id") is "nodes[1].id".
QString member(const QString& path, const QString& key);
QString element(const QString& path, int i);
QString typeName(const QJsonValue& v);
bool isIntegral(double d);
// "nodeId/propertyName", quoted, for messages.
QString describe(const OxProperty* prop);
QString colorText(const QColor& color);
// The JSON with every U+FEFF written as the escape \ufeff. Qt's parser takes one that
// starts a string for a byte order mark and drops it; the escape it keeps. Only strings
// can hold the character, so nothing else changes.
QByteArray escapeByteOrderMarks(const QByteArray& json);

enum class PropType { Float, Int, Enum, Bool, Color, Node, String };

bool propTypeFromName(const QString& name, PropType& type);
QString propTypeToName(PropType type);
bool propTypeOf(const OxProperty* prop, PropType& type);
bool isIntegerType(PropType type);
// Value and default of these are one number each; a missing one takes the other.
bool valueAndDefaultCoupled(PropType type);
OxProperty* createProperty(PropType type, const QString& name, const QStringList& items);

enum class NodeKind { Node, Figure, LegacyFigure, Bone };

bool nodeKindFromName(const QString& name, NodeKind& kind);

}  // namespace OxSceneFileFormat

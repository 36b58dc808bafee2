// The scene file format's shared tables: property types, node kinds and the helpers of its messages.

#include "oxscenefileformat_p.h"

#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"

#include <QColor>
#include <QJsonValue>

#include <cmath>
#include <limits>

namespace OxSceneFileFormat {

namespace {

// Translates between the words a scene file uses and the host's property and node types, and
// shapes the text that error messages quote. Reading goes from a name to a PropType and on to
// createProperty; for a live property propTypeOf finds the PropType and propTypeToName its word.
// Both directions of a property type search one table, so a name that can be read is also the one
// that is written. Text taken from a file reaches messages through readable, which cuts and
// escapes it.
struct PropTypeName {
    PropType type;
    const char* name;
};

const PropTypeName kPropTypes[] = {
    {PropType::Float, "float"}, {PropType::Int, "int"},   {PropType::Enum, "enum"},
    {PropType::Bool, "bool"},   {PropType::Color, "color"}, {PropType::Node, "node"},
    {PropType::String, "string"},
};

}  // namespace

// The cut counts UTF-16 units of the input: 80 are shown whole, 81 become the first 80 and "...".
// Escapes are added after the cut, so the result can be longer than that.
QString readable(const QString& text)
{
    QString out;
    const int shown = qMin(text.size(), kQuotedLength);
    out.reserve(shown + 8);
    for (int i = 0; i < shown; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\t'))
            out += QLatin1String("\\t");
        else if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
                 || c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    if (text.size() > shown)
        out += QStringLiteral("...");
    return out;
}

QString quoted(const QString& text)
{
    return QLatin1Char('"') + readable(text) + QLatin1Char('"');
}

// An empty path stands for the document itself, so member("", "format") is just "format". The key
// is made readable because an unknown field's name comes from the file.
QString member(const QString& path, const QString& key)
{
    const QString shown = readable(key);
    return path.isEmpty() ? shown : path + QLatin1Char('.') + shown;
}

QString element(const QString& path, int i)
{
    return path + QLatin1Char('[') + QString::number(i) + QLatin1Char(']');
}

// The context is named by hand because free functions have no tr() of their own; it is the one
// OxSceneFile's messages use. An absent value is Undefined and ends as "nothing".
QString typeName(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::Null: return QCoreApplication::translate("OxSceneFile", "null");
    case QJsonValue::Bool: return QCoreApplication::translate("OxSceneFile", "a boolean");
    case QJsonValue::Double: return QCoreApplication::translate("OxSceneFile", "a number");
    case QJsonValue::String: return QCoreApplication::translate("OxSceneFile", "a string");
    case QJsonValue::Array: return QCoreApplication::translate("OxSceneFile", "an array");
    case QJsonValue::Object: return QCoreApplication::translate("OxSceneFile", "an object");
    default: return QCoreApplication::translate("OxSceneFile", "nothing");
    }
}

// The range test makes a later conversion to int exact: 3.0 passes, while 2.5, 2147483648 and
// infinity do not.
bool isIntegral(double d)
{
    return std::isfinite(d) && std::floor(d) == d && d >= std::numeric_limits<int>::min()
           && d <= std::numeric_limits<int>::max();
}

// A property that is on no node shows as "?/name". The property itself must not be null.
QString describe(const OxProperty* prop)
{
    const OxNode* node = OxPropertyHelper::getNode(prop);
    return quoted((node ? node->getName() : QStringLiteral("?")) + QLatin1Char('/') + prop->getName());
}

// Each mark of three bytes becomes six characters of text, so the result can be longer than the
// input.
QByteArray escapeByteOrderMarks(const QByteArray& json)
{
    static const QByteArray mark("\xEF\xBB\xBF");
    if (!json.contains(mark))
        return json;
    QByteArray escaped = json;
    return escaped.replace(mark, "\\ufeff");
}

// Opaque colours take the short form; red with alpha 128 is written #80ff0000, alpha first.
QString colorText(const QColor& color)
{
    return color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

// Names match exactly, case included. On failure type is left as it was.
bool propTypeFromName(const QString& name, PropType& type)
{
    for (const PropTypeName& t : kPropTypes) {
        if (name == QLatin1String(t.name)) {
            type = t.type;
            return true;
        }
    }
    return false;
}

QString propTypeToName(PropType type)
{
    for (const PropTypeName& t : kPropTypes) {
        if (t.type == type)
            return QLatin1String(t.name);
    }
    return QString();
}

// Most derived first: enum and bool are int properties.
bool propTypeOf(const OxProperty* prop, PropType& type)
{
    if (qobject_cast<const OxEnumProperty*>(prop))
        type = PropType::Enum;
    else if (qobject_cast<const OxBoolProperty*>(prop))
        type = PropType::Bool;
    else if (qobject_cast<const OxIntProperty*>(prop))
        type = PropType::Int;
    else if (qobject_cast<const OxFloatProperty*>(prop))
        type = PropType::Float;
    else if (qobject_cast<const OxColorProperty*>(prop))
        type = PropType::Color;
    else if (qobject_cast<const OxNumericNodeProperty*>(prop))
        type = PropType::Node;
    else if (qobject_cast<const OxStringProperty*>(prop))
        type = PropType::String;
    else
        return false;
    // Reached only with type set; where no cast matched, type was not written and must not be
    // read.
    return true;
}

bool isIntegerType(PropType type)
{
    return type == PropType::Int || type == PropType::Enum || type == PropType::Bool;
}

// Colour and node values are no plain numbers, and a string has no default here, so neither side
// could stand in for the other.
bool valueAndDefaultCoupled(PropType type)
{
    return type == PropType::Float || type == PropType::Int || type == PropType::Enum
           || type == PropType::Bool;
}

// The caller owns the new property. Only an enum uses items, which must therefore be known before
// it is created.
OxProperty* createProperty(PropType type, const QString& name, const QStringList& items)
{
    switch (type) {
    case PropType::Float: return new OxFloatProperty(name);
    case PropType::Int: return new OxIntProperty(name);
    case PropType::Enum: return new OxEnumProperty(name, items);
    case PropType::Bool: return new OxBoolProperty(name);
    case PropType::Color: return new OxColorProperty(name);
    case PropType::Node: return new OxNumericNodeProperty(name);
    case PropType::String: return new OxStringProperty(name);
    }
    return nullptr;
}

bool nodeKindFromName(const QString& name, NodeKind& kind)
{
    static const struct {
        NodeKind kind;
        const char* name;
    } kinds[] = {{NodeKind::Node, "node"},
                 {NodeKind::Figure, "figure"},
                 {NodeKind::LegacyFigure, "legacyFigure"},
                 {NodeKind::Bone, "bone"}};
    for (const auto& k : kinds) {
        if (name == QLatin1String(k.name)) {
            kind = k.kind;
            return true;
        }
    }
    return false;
}

}  // namespace OxSceneFileFormat

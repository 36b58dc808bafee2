// OxERCReport: what an ERC tool was asked to change and left alone, with the reasons.

#pragma once

#include "oxcoreglobal.h"

#include <QList>
#include <QString>
#include <QStringList>

class OxERCLink;
class OxNumericProperty;

// One thing an ERC tool left alone, named as text so that it outlives the scene: the
// property, or for a link the property it drives.
struct OxERCLeftAlone
{
    QString node;      // the node's name; empty when the property was gone or on no node
    QString property;  // the property's name
    QString link;      // for a link, its linkText(); else empty
    QString reason;
    bool left = true;  // false: done, but not all of it
};

// Collects one line per thing left alone ("Smile (Hero): the control already drives it
// ...") and tells the user once: all lines in one warning through OxUserWarning.
class OXCORE_EXPORT OxERCReport
{
public:
    explicit OxERCReport(const QString& title);

    // "Label (Node)", or "~deleted~".
    static QString propertyText(const OxNumericProperty* prop);
    // "Input (Node) -> Owner (Node): Type".
    static QString linkText(const OxERCLink* link);

    // left: the thing stayed as it was (false: done, but not all of it).
    void leave(const OxNumericProperty* prop, const QString& reason, bool left = true);
    void leave(const OxERCLink* link, const QString& reason);
    // A run refused as a whole: its message is the warning.
    void refuse(const QString& message);

    int count() const { return m_lines.size(); }
    int leftCount() const;
    bool isEmpty() const { return m_lines.isEmpty() && m_refusal.isEmpty(); }
    // What the warning's lines say, one entry a line.
    QList<OxERCLeftAlone> leftAlone() const { return m_leftAlone; }
    QString refusal() const { return m_refusal; }
    QString text(const QString& header) const;
    // One warning, unless there is nothing to say; header holds a %1 for the lines.
    void warn(const QString& header) const;

private:
    void record(const OxNumericProperty* prop, const QString& link, const QString& reason, bool left);

    QString m_title;
    QString m_refusal;
    QStringList m_lines;
    QList<OxERCLeftAlone> m_leftAlone;  // beside m_lines, in their order
};

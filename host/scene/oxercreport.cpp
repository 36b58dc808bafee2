// OxERCReport: the lines of an ERC tool's warning, shown once through the warning hook.

#include "oxercreport.h"

#include "oxcontroller.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxuserwarning.h"

#include <QCoreApplication>

#include <algorithm>

// Collects what an ERC tool could not do and turns it into a single warning. Each leave() call
// adds a readable line and a matching record, so both lists grow in step, while refuse() sets one
// message for the whole run. Nothing is shown until warn(), which builds its body through text()
// and stays silent when there are neither lines nor a refusal.
OxERCReport::OxERCReport(const QString& title) : m_title(title) {}

QString OxERCReport::propertyText(const OxNumericProperty* prop)
{
    if (!prop)
        return QCoreApplication::translate("OxERCBake", "~deleted~");
    OxNode* node = OxPropertyHelper::getNode(prop);
    if (!node)
        return prop->getLabel();
    return QCoreApplication::translate("OxERCBake", "%1 (%2)").arg(prop->getLabel(), node->getLabel());
}

QString OxERCReport::linkText(const OxERCLink* link)
{
    return QCoreApplication::translate("OxERCBake", "%1 -> %2: %3")
        .arg(propertyText(link->getProperty()),
             propertyText(qobject_cast<const OxNumericProperty*>(link->getOwner())),
             OxERCLink::getERCText(link->getType()));
}

void OxERCReport::leave(const OxNumericProperty* prop, const QString& reason, bool left)
{
    // Both values go into one arg() call, so a label such as "Bend %2" is not itself filled in
    // with the reason.
    m_lines.append(QStringLiteral("%1: %2").arg(propertyText(prop), reason));
    record(prop, QString(), reason, left);
}

void OxERCReport::leave(const OxERCLink* link, const QString& reason)
{
    const QString text = linkText(link);
    m_lines.append(QStringLiteral("%1 (%2)").arg(text, reason));
    // Filed under the driven property; an owner that is not numeric casts to null and leaves both
    // names empty.
    record(qobject_cast<const OxNumericProperty*>(link->getOwner()), text, reason, true);
}

void OxERCReport::record(const OxNumericProperty* prop, const QString& link, const QString& reason, bool left)
{
    OxERCLeftAlone entry;
    // A property on no node also keeps its name empty here, though its line still shows the label.
    if (const OxNode* node = prop ? OxPropertyHelper::getNode(prop) : nullptr) {
        entry.node = node->getName();
        entry.property = prop->getName();
    }
    entry.link = link;
    entry.reason = reason;
    entry.left = left;
    m_leftAlone.append(entry);
}

int OxERCReport::leftCount() const
{
    // With three entries, one of them partly done, this gives 2 while count() gives 3.
    return int(std::count_if(m_leftAlone.cbegin(), m_leftAlone.cend(),
                             [](const OxERCLeftAlone& entry) { return entry.left; }));
}

void OxERCReport::refuse(const QString& message)
{
    m_refusal = message;
}

QString OxERCReport::text(const QString& header) const
{
    // A refusal replaces the lines gathered before it, yet their records stay in leftAlone().
    if (!m_refusal.isEmpty())
        return m_refusal;
    return header.arg(m_lines.join(QLatin1Char('\n')));
}

void OxERCReport::warn(const QString& header) const
{
    if (!isEmpty())
        OxUserWarning::show(m_title, text(header));
}

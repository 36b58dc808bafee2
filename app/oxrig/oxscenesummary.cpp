// OxSceneSummary: a plain-text account of a scene's nodes, properties, links and longest link chain.

#include "oxscenesummary.h"

#include "oxcontroller.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxscene.h"
#include "oxscenefile.h"

#include <QCoreApplication>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringList>

namespace {

// Builds a scene's plain-text summary in two stages: takeCensus walks the nodes once and collects
// counts, numeric properties and links, then the text functions turn that census into lines.
// ChainFinder follows ERC links from driving to driven property to find the longest chain. The
// census and the finder hold plain pointers into the scene, so the scene must stay unchanged until
// the text is done. Node and property order decides which of several equal chains or links is
// shown.
QString number(double v)
{
    // Six significant digits, with an exponent where that is shorter: 1234567 becomes 1.23457e+06.
    return QString::number(v, 'g', 6);
}

QString refOf(const OxProperty* prop)
{
    const OxNode* node = OxPropertyHelper::getNode(prop);
    QString text = (node ? node->getName() : QStringLiteral("?")) + QLatin1Char('/') + prop->getName();
    if (prop->getLabel() != prop->getName())
        text += QStringLiteral(" \"") + prop->getLabel() + QLatin1Char('"');
    return text;
}

QString valueOf(const OxNumericProperty* prop)
{
    return number(prop->getValue());
}

// Nodes by kind, in a fixed order, singular and plural.
struct KindText {
    const char* kind;
    const char* one;
    const char* many;
};
// The first column must match what OxSceneFile::nodeKindName returns, since the census is keyed by
// it. A kind without a row here is counted in the census but not named in the text.
const KindText kKinds[] = {
    {"figure", "figure", "figures"},
    {"legacyFigure", "legacy figure", "legacy figures"},
    {"bone", "bone", "bones"},
    {"node", "node", "nodes"},
};

// Keeps what it has measured, so one finder can serve many starting properties and a tail they
// share is measured once. The results hold only while the links stay as they are.
class ChainFinder
{
public:
    // The longest path of ERC links that starts at prop: prop first, the end last. Where two
    // are as long, the first link in prop's list wins.
    QList<const OxNumericProperty*> longestFrom(const OxNumericProperty* prop)
    {
        measure(prop);
        QList<const OxNumericProperty*> chain;
        QSet<const OxNumericProperty*> seen;
        // Follows the stored next pointers. They can form a ring when the links do: for A to B to
        // A, B stores A and A stores B, so seen ends the walk after A, B.
        for (const OxNumericProperty* p = prop; p && !seen.contains(p); p = m_done.value(p).next) {
            seen.insert(p);
            chain << p;
        }
        return chain;
    }

private:
    struct Best
    {
        int length = 1;  // in properties
        const OxNumericProperty* next = nullptr;
    };
    // One level of the depth-first walk: the property, how far its slave links have been looked
    // at, and the best chain found so far.
    struct Step
    {
        const OxNumericProperty* prop;
        int slave;  // the next one of prop's slave links to look at
        Best best;
    };

    // Null when the link's owner is not a numeric property; such a link adds nothing to a chain.
    static const OxNumericProperty* driven(const OxNumericProperty* prop, int slave)
    {
        return qobject_cast<const OxNumericProperty*>(prop->getSlaveController(slave)->getOwner());
    }

    // Depth first with a stack of its own: a chain as long as a file may hold has room.
    void measure(const OxNumericProperty* root)
    {
        if (m_done.contains(root))
            return;
        QVector<Step> stack{Step{root, 0, Best{}}};
        m_visiting.insert(root);
        while (!stack.isEmpty()) {
            Step& s = stack.last();
            // All slave links are done, so the best chain is final. It is stored before
            // removeLast, which destroys the step that s refers to.
            if (s.slave == s.prop->getNumSlaveControllers()) {
                m_visiting.remove(s.prop);
                m_done.insert(s.prop, s.best);
                stack.removeLast();
                continue;
            }
            const OxNumericProperty* next = driven(s.prop, s.slave);
            // A cycle never exists in a valid scene; never loop: a property on the way
            // counts as a chain of its own.
            if (next && !m_done.contains(next) && !m_visiting.contains(next)) {
                // The slave index is not advanced here. When next has been measured, this step
                // looks at the same link again and finds the length in m_done.
                m_visiting.insert(next);
                // append may move the stack's storage and leave s dangling, so s must not be used
                // after this; the loop takes a new reference.
                stack.append(Step{next, 0, Best{}});
                continue;
            }
            if (next) {
                // Lengths count properties. If two links lead to chains of length 2, the first
                // makes 3 and the second, also 3, is not greater, so the first stays.
                const int length = m_visiting.contains(next) ? 1 : m_done.value(next).length;
                if (length + 1 > s.best.length)
                    s.best = Best{length + 1, next};
            }
            ++s.slave;
        }
    }

    QHash<const OxNumericProperty*, Best> m_done;
    // The properties now on measure's stack. Each is removed as its step ends, so the set is empty
    // again when measure returns.
    QSet<const OxNumericProperty*> m_visiting;
};

// What the scene holds, counted in one walk over the nodes' property lists.
struct Census
{
    QMap<QString, int> kinds;
    int publicProps = 0;
    int privateProps = 0;
    int aliases = 0;
    int propertyLinkEnds = 0;  // each property link has two
    QList<const OxNumericProperty*> numericProps;
    // Indexed by the link's type, so ERCKeyed has to stay the highest value of the enum.
    QList<const OxERCLink*> linksByType[OxERCLink::ERCKeyed + 1];
    int numLinks = 0;
};

void countProperty(const OxProperty* prop, Census& census)
{
    // Counting an alias does not end its handling: a numeric alias is also added to numericProps
    // below.
    if (prop->isAlias())
        ++census.aliases;
    const auto* num = qobject_cast<const OxNumericProperty*>(prop);
    if (!num)
        return;
    census.numericProps << num;
    if (num->getLinkedProperty())
        ++census.propertyLinkEnds;
    // Controllers that are not ERC links are passed over.
    for (OxControllerIterator it = num->controllerListIterator(); it.hasNext();) {
        if (const auto* link = qobject_cast<const OxERCLink*>(it.next())) {
            census.linksByType[link->getType()] << link;
            ++census.numLinks;
        }
    }
}

Census takeCensus(const OxScene* scene)
{
    Census census;
    for (OxNodeIterator it = scene->nodeListIterator(); it.hasNext();) {
        const OxNode* node = it.next();
        ++census.kinds[OxSceneFile::nodeKindName(node)];
        census.publicProps += node->getNumProperties();
        census.privateProps += node->getNumPrivateProperties();
        for (OxPropertyIterator pit = node->propertyListIterator(); pit.hasNext();)
            countProperty(pit.next(), census);
        for (OxPropertyIterator pit = node->privatePropertyListIterator(); pit.hasNext();)
            countProperty(pit.next(), census);
    }
    return census;
}

QString kindsText(const Census& census)
{
    QStringList texts;
    for (const KindText& k : kKinds) {
        const int n = census.kinds.value(QLatin1String(k.kind));
        if (n > 0)
            texts << QString::number(n) + QLatin1Char(' ') + QCoreApplication::translate("OxSceneSummary", n == 1 ? k.one : k.many);
    }
    return texts.join(QStringLiteral(", "));
}

QString linksText(const Census& census)
{
    QStringList texts;
    // Goes through the enum by value, so types appear in enum order and those with no link are
    // left out. Three links of one type and one of another read as 4, with the 3 and the 1 in
    // brackets.
    for (int type = OxERCLink::ERCDeltaAdd; type <= OxERCLink::ERCKeyed; ++type) {
        const int n = census.linksByType[type].size();
        if (n > 0)
            texts << QString::number(n) + QLatin1Char(' ') + OxERCLink::getERCText(OxERCLink::ERCType(type));
    }
    if (texts.isEmpty())
        return QStringLiteral("0");
    return QCoreApplication::translate("OxSceneSummary", "%1 (%2)").arg(census.numLinks).arg(texts.join(QStringLiteral(", ")));
}

QStringList chainLines(const Census& census)
{
    ChainFinder finder;
    QList<const OxNumericProperty*> chain;
    for (const OxNumericProperty* prop : census.numericProps) {
        // Any controller rules a property out as a start, not just an ERC link. A ring of links in
        // which every property is driven therefore has no start and is not shown.
        if (prop->getNumControllers() > 0)
            continue;  // chains start at a property nothing drives
        const QList<const OxNumericProperty*> c = finder.longestFrom(prop);
        // Only a longer chain replaces the one held, so the first in census order wins a tie.
        if (c.size() > chain.size())
            chain = c;
    }
    QStringList out;
    // A single property has no link to show. Three properties in a row are reported as 2 links,
    // hence the size less one below.
    if (chain.size() <= 1)
        return out;
    out << QString() << QCoreApplication::translate("OxSceneSummary", "Longest ERC link chain (%1 links):").arg(chain.size() - 1);
    for (int i = 0; i < chain.size(); ++i) {
        QString step = QStringLiteral("  ") + (i == 0 ? QStringLiteral("   ") : QStringLiteral("-> "))
                       + refOf(chain.at(i)) + QStringLiteral(" = ") + valueOf(chain.at(i));
        if (i > 0) {
            // The driven property goes first, its driver second. If no link comes back, the step
            // is printed without its type.
            if (const OxERCLink* link = OxPropertyHelper::getErcController(chain.at(i), chain.at(i - 1)))
                step += QStringLiteral("  [") + OxERCLink::getERCText(link->getType()) + QLatin1Char(']');
        }
        out << step;
    }
    return out;
}

// The first link of each type, with the value it drives.
QStringList exampleLines(const Census& census)
{
    QStringList examples;
    for (const QList<const OxERCLink*>& links : census.linksByType) {
        for (const OxERCLink* link : links) {
            const auto* controlled = qobject_cast<const OxNumericProperty*>(link->getOwner());
            // A link with no numeric owner or no driving property cannot be shown, so the next
            // link of the same type is tried.
            if (!controlled || !link->getProperty())
                continue;
            // One call with all the strings fills the places in a single pass, so a name or label
            // that holds "%1" is not taken for a place itself. Chained calls would replace it.
            examples << QCoreApplication::translate("OxSceneSummary", "  %1: %2 = %3 drives %4: raw %5, value %6")
                            .arg(OxERCLink::getERCText(link->getType()), refOf(link->getProperty()),
                                 valueOf(link->getProperty()), refOf(controlled),
                                 number(controlled->getDoubleRawValue()), valueOf(controlled));
            break;
        }
    }
    if (examples.isEmpty())
        return examples;
    return QStringList{QString(), QCoreApplication::translate("OxSceneSummary", "One link of each type:")} + examples;
}

}  // namespace

QString OxSceneSummary::summarize(const OxScene* scene)
{
    if (!scene)
        return QString();
    const Census census = takeCensus(scene);

    QStringList out;
    auto line = [&out](const QString& label, const QString& text) {
        // Pads the label to 16 characters, in line with the Scene line that OxRigJob::run puts
        // above. A longer label is not cut.
        out << label.leftJustified(16) + text;
    };
    line(QCoreApplication::translate("OxSceneSummary", "Nodes"), QCoreApplication::translate("OxSceneSummary", "%1 (%2)").arg(scene->getNumNodes()).arg(kindsText(census)));
    line(QCoreApplication::translate("OxSceneSummary", "Properties"), QCoreApplication::translate("OxSceneSummary", "%1 public, %2 private, %3 numeric")
                                 .arg(census.publicProps)
                                 .arg(census.privateProps)
                                 .arg(census.numericProps.size()));
    line(QCoreApplication::translate("OxSceneSummary", "Aliases"), QString::number(census.aliases));
    line(QCoreApplication::translate("OxSceneSummary", "Property links"), QString::number(census.propertyLinkEnds / 2));
    line(QCoreApplication::translate("OxSceneSummary", "ERC links"), linksText(census));

    QStringList selection;
    for (OxNodeIterator it = scene->selectedNodeListIterator(); it.hasNext();) {
        const OxNode* node = it.next();
        selection << (node == scene->getPrimarySelection() ? QCoreApplication::translate("OxSceneSummary", "%1 (primary)").arg(node->getLabel()) : node->getLabel());
    }
    line(QCoreApplication::translate("OxSceneSummary", "Selection"), selection.isEmpty() ? QCoreApplication::translate("OxSceneSummary", "nothing") : selection.join(QStringLiteral(", ")));
    line(QCoreApplication::translate("OxSceneSummary", "Play range"), QCoreApplication::translate("OxSceneSummary", "%1 to %2, frame %3")
                                 .arg(scene->getPlayRangeStart())
                                 .arg(scene->getPlayRangeEnd())
                                 .arg(scene->getFrame()));
    // Each block is either empty or opens with an empty string, which the join turns into the
    // blank line before its heading. A scene without links thus ends at the play range.
    out << chainLines(census) << exampleLines(census);
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

/*
 * Builds the report from one walk over the public and private properties of each node, then
 * formats what it gathered. The walk fills the counters and two lists, numeric properties and ERC
 * links; the per-type counts, the chain search and the closing examples read those lists instead
 * of walking the scene again. ChainFinder searches for the longest chain and keeps its partial
 * results for the length of one call. Output lines collect in a string list that is joined at the
 * end, and the scene is only read.
 */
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

QString tr(const char* text)
{
    return QCoreApplication::translate("OxSceneSummary", text);
}

QString number(double v)
{
    // Six significant digits hide floating-point noise: 0.1 + 0.2 prints as 0.3. Large values
    // switch to exponents, so 1234567 prints as 1.23457e+06.
    return QString::number(v, 'g', 6);
}

// Gives node/property, with the label added only when it differs from the name: "bend" labelled
// "Bend" on node "Hip" becomes Hip/bend "Bend". A property without a node gets "?" in the node's
// place; prop itself must not be null.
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
// The kind strings must equal what OxSceneFile::nodeKindName() returns. A kind without an entry
// here would still count in the node total but be absent from the breakdown.
const KindText kKinds[] = {
    {"figure", "figure", "figures"},
    {"legacyFigure", "legacy figure", "legacy figures"},
    {"bone", "bone", "bones"},
    {"node", "node", "nodes"},
};

// Depth-first search with a cache. The cached paths describe the links as they were when followed,
// so a finder must not be kept across changes to the scene.
class ChainFinder
{
public:
    // The longest path of ERC links that starts at prop: prop first, the end last.
    QList<const OxNumericProperty*> longestFrom(const OxNumericProperty* prop)
    {
        // Without the cache, a property reached along several routes would have its whole subtree
        // searched again for each one.
        if (m_done.contains(prop))
            return m_done.value(prop);
        QList<const OxNumericProperty*> best;
        // A property met again on the current path adds only itself, which ends the recursion.
        if (!m_visiting.contains(prop)) {  // a cycle never exists in a valid scene; never loop
            m_visiting.insert(prop);
            for (OxControllerIterator it = prop->slaveControllerListIterator(); it.hasNext();) {
                const auto* driven = qobject_cast<const OxNumericProperty*>(it.next()->getOwner());
                if (!driven)
                    continue;
                const QList<const OxNumericProperty*> tail = longestFrom(driven);
                // The strict comparison keeps the first of equally long tails, so ties follow the
                // controller order.
                if (tail.size() > best.size())
                    best = tail;
            }
            m_visiting.remove(prop);
        }
        // If A drives B and C, and C drives D, the tails are [B] and [C, D]; the longer one wins
        // and A's result is [A, C, D]. A property that drives nothing numeric yields just itself.
        best.prepend(prop);
        m_done.insert(prop, best);
        return best;
    }

private:
    QHash<const OxNumericProperty*, QList<const OxNumericProperty*>> m_done;
    QSet<const OxNumericProperty*> m_visiting;
};

}  // namespace

QString OxSceneSummary::summarize(const OxScene* scene)
{
    if (!scene)
        return QString();

    QMap<QString, int> kinds;
    int publicProps = 0, privateProps = 0, numeric = 0, aliases = 0, propertyLinks = 0;
    QList<const OxNumericProperty*> numericProps;
    QList<const OxERCLink*> links;
    for (OxNodeIterator it = scene->nodeListIterator(); it.hasNext();) {
        const OxNode* node = it.next();
        ++kinds[OxSceneFile::nodeKindName(node)];
        publicProps += node->getNumProperties();
        privateProps += node->getNumPrivateProperties();
        for (int list = 0; list < 2; ++list) {
            OxPropertyIterator pit = list == 0 ? node->propertyListIterator() : node->privatePropertyListIterator();
            while (pit.hasNext()) {
                const OxProperty* prop = pit.next();
                if (prop->isAlias())
                    ++aliases;
                const auto* num = qobject_cast<const OxNumericProperty*>(prop);
                if (!num)
                    continue;
                ++numeric;
                // The order of this list, nodes first and public before private properties, later
                // settles ties between equally long chains.
                numericProps << num;
                if (num->getLinkedProperty())
                    ++propertyLinks;  // counted from both sides
                for (OxControllerIterator cit = num->controllerListIterator(); cit.hasNext();) {
                    if (const auto* link = qobject_cast<const OxERCLink*>(cit.next()))
                        links << link;
                }
            }
        }
    }

    QStringList out;
    auto line = [&out](const QString& label, const QString& text) {
        // "Nodes" gets 11 spaces, so its text starts in column 17. leftJustified() does not cut,
        // so a label of 16 or more characters pushes its text to the right.
        out << label.leftJustified(16) + text;
    };

    QStringList kindTexts;
    for (const KindText& k : kKinds) {
        const int n = kinds.value(QLatin1String(k.kind));
        if (n > 0)
            kindTexts << QString::number(n) + QLatin1Char(' ') + tr(n == 1 ? k.one : k.many);
    }
    line(tr("Nodes"), tr("%1 (%2)").arg(scene->getNumNodes()).arg(kindTexts.join(QStringLiteral(", "))));
    line(tr("Properties"), tr("%1 public, %2 private, %3 numeric")
                                 .arg(publicProps)
                                 .arg(privateProps)
                                 .arg(numeric));
    line(tr("Aliases"), QString::number(aliases));
    // Three linked pairs leave 6 in the counter and print as 3.
    line(tr("Property links"), QString::number(propertyLinks / 2));

    QStringList typeTexts;
    // This loop and the one for the examples rely on the enumerators from ERCDeltaAdd to ERCKeyed
    // being consecutive.
    for (int type = OxERCLink::ERCDeltaAdd; type <= OxERCLink::ERCKeyed; ++type) {
        int n = 0;
        for (const OxERCLink* link : links)
            n += link->getType() == type ? 1 : 0;
        if (n > 0)
            typeTexts << QString::number(n) + QLatin1Char(' ') + OxERCLink::getERCText(OxERCLink::ERCType(type));
    }
    line(tr("ERC links"), typeTexts.isEmpty() ? QStringLiteral("0")
                                              : tr("%1 (%2)").arg(links.size()).arg(typeTexts.join(QStringLiteral(", "))));

    QStringList selection;
    for (OxNodeIterator it = scene->selectedNodeListIterator(); it.hasNext();) {
        const OxNode* node = it.next();
        selection << (node == scene->getPrimarySelection() ? tr("%1 (primary)").arg(node->getLabel()) : node->getLabel());
    }
    line(tr("Selection"), selection.isEmpty() ? tr("nothing") : selection.join(QStringLiteral(", ")));
    line(tr("Play range"), tr("%1 to %2, frame %3")
                                 .arg(scene->getPlayRangeStart())
                                 .arg(scene->getPlayRangeEnd())
                                 .arg(scene->getFrame()));

    // One finder serves all starting points, so tails shared between chains are worked out once.
    ChainFinder finder;
    QList<const OxNumericProperty*> chain;
    for (const OxNumericProperty* prop : numericProps) {
        if (prop->getNumControllers() > 0)
            continue;  // chains start at a property nothing drives
        const QList<const OxNumericProperty*> c = finder.longestFrom(prop);
        if (c.size() > chain.size())
            chain = c;
    }
    // A lone property is a chain of size 1 with no link, so the section is left out. Four
    // properties in a row are reported as 3 links.
    if (chain.size() > 1) {
        out << QString() << tr("Longest ERC link chain (%1 links):").arg(chain.size() - 1);
        for (int i = 0; i < chain.size(); ++i) {
            QString step = QStringLiteral("  ") + (i == 0 ? QStringLiteral("   ") : QStringLiteral("-> "))
                           + refOf(chain.at(i)) + QStringLiteral(" = ") + valueOf(chain.at(i));
            if (i > 0) {
                // The controlled property comes first, its driver second. The search follows slave
                // controllers of any type, so a step may have no ERC link, and then it prints
                // without a type tag.
                if (const OxERCLink* link = OxPropertyHelper::getErcController(chain.at(i), chain.at(i - 1)))
                    step += QStringLiteral("  [") + OxERCLink::getERCText(link->getType()) + QLatin1Char(']');
            }
            out << step;
        }
    }

    // The first link of each type, with the value it drives.
    QStringList examples;
    for (int type = OxERCLink::ERCDeltaAdd; type <= OxERCLink::ERCKeyed; ++type) {
        for (const OxERCLink* link : links) {
            const auto* controlled = qobject_cast<const OxNumericProperty*>(link->getOwner());
            // A link that lacks a numeric owner or a driving property is passed over and the next
            // of its type is tried, so a type can be counted above yet have no example.
            if (link->getType() != type || !controlled || !link->getProperty())
                continue;
            // The strings go into one arg() call, which replaces all markers at once; with chained
            // calls, a "%2" inside a property name would be taken for a marker.
            examples << tr("  %1: %2 = %3 drives %4: raw %5, value %6")
                            .arg(OxERCLink::getERCText(link->getType()), refOf(link->getProperty()),
                                 valueOf(link->getProperty()), refOf(controlled),
                                 number(controlled->getDoubleRawValue()), valueOf(controlled));
            break;
        }
    }
    if (!examples.isEmpty())
        out << QString() << tr("One link of each type:") << examples;
    // join() puts nothing after the last line, hence the added newline. The empty strings in the
    // list become the blank lines between sections.
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

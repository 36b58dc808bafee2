// The generated production rig: figures, bones, parameters, aliases and links of a given size.
#include "oxbenchrig.h"

#include "oxcontroller.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxscene.h"

#include <QStringList>
#include <QVector>

#include <algorithm>
#include <utility>

namespace {

// Each pick from these name tables costs one draw whatever the table's length. Resizing one
// therefore changes the names a seed gives, but not the draws that follow.
const char* const kRegions[] = {"Head",  "Neck",   "Chest", "Abdomen", "Hip",    "Shoulder", "Arm",
                                "Forearm", "Hand", "Thigh", "Shin",    "Foot",   "Toe",      "Finger",
                                "Thumb", "Brow",   "Eye",   "Lip",     "Jaw",    "Cheek"};
const char* const kActions[] = {"Bend",  "Twist", "Side",  "Raise", "Lower", "Open",  "Close", "Smile",
                                "Frown", "Squint", "Puff", "Curl",  "Flex",  "Spread", "Tense", "Relax"};
const char* const kBoneActions[] = {"Bend", "Twist", "SideSide", "FrontBack", "UpDown",
                                    "Curl", "Spread", "Fold",    "Tilt",      "Roll"};
// Parallel to kBoneActions: the same index must give the name and its label, so edit both
// together. The transform tables below pair up the same way.
const char* const kBoneActionLabels[] = {"Bend", "Twist", "Side-Side", "Front-Back", "Up-Down",
                                         "Curl", "Spread", "Fold",     "Tilt",       "Roll"};
const char* const kTransforms[] = {"xrot",   "yrot",   "zrot",   "xtrans", "ytrans",
                                   "ztrans", "xscale", "yscale", "zscale", "scale"};
const char* const kTransformLabels[] = {"X Rotate",    "Y Rotate",  "Z Rotate",  "X Translate",
                                        "Y Translate", "Z Translate", "X Scale", "Y Scale",
                                        "Z Scale",     "Scale"};

// Takes the array by reference, so the length comes from its type and a plain pointer does not
// compile.
template <class T, int N>
constexpr int count(const T (&)[N])
{
    return N;
}

struct Side
{
    const char* prefix;
    const char* label;
};
// The last entry is a part without a side: it adds nothing to name or label.
const Side kSides[] = {{"l", "Left "}, {"r", "Right "}, {"", ""}};

// A property of one of the numeric kinds, mostly floats as on real figures.
OxNumericProperty* makeNumeric(int i, const QString& name)
{
    // The kind depends on the index alone and uses no draw. Of every nine consecutive indexes, one
    // is an int, one a bool, one an enum and six are floats.
    switch (i % 9) {
    case 0:
        return new OxIntProperty(name, 0, -100, 100);
    case 4:
        return new OxBoolProperty(name);
    case 7:
        return new OxEnumProperty(name, {QStringLiteral("Off"), QStringLiteral("On"), QStringLiteral("Auto")});
    default:
        return new OxFloatProperty(name, 0.0, -1.0, 1.0);
    }
}

}  // namespace

// splitmix64: tiny, and the same sequence on every platform and standard library.
struct OxBenchRig::Random
{
    explicit Random(quint64 seed) : state(seed) {}

    quint64 next()
    {
        // Unsigned arithmetic wraps modulo 2^64 by definition, which the generator relies on.
        quint64 z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 <= result < bound.
    int below(int bound) { return bound > 0 ? int(next() % quint64(bound)) : 0; }
    // The top 53 bits fit a double exactly, so the result runs from 0 up to, but never reaching,
    // 1.
    double unit() { return double(next() >> 11) / double(1ull << 53); }

    quint64 state;
};

OxBenchRigPlan OxBenchRigPlan::big(int scale)
{
    OxBenchRigPlan plan;
    plan.figureName = scale == 1 ? QStringLiteral("Figure") : QStringLiteral("Figure x%1").arg(scale);
    plan.bones = 200 * scale;
    plan.propertiesPerBone = 40;
    plan.parameters = 20000 * scale;
    plan.links = 10000 * scale;
    plan.aliases = 500 * scale;
    plan.propertyLinks = 10;
    plan.props = 50;
    plan.parentedProps = 10;
    return plan;
}

OxBenchRigPlan OxBenchRigPlan::quarter(int scale)
{
    // Starts from the big plan, so the bones keep their full number: at scale 1 that is 200 bones
    // with 5,000 parameters, 2,500 links and 125 aliases.
    OxBenchRigPlan plan = big(scale);
    plan.figureName = QStringLiteral("Quarter Figure");
    plan.parameters /= 4;
    plan.links /= 4;
    plan.aliases /= 4;
    plan.propertyLinks = 0;
    plan.props = 0;
    plan.parentedProps = 0;
    return plan;
}

OxBenchRig::OxBenchRig(const OxBenchRigPlan& plan, quint64 seed, OxScene* scene) : m_plan(plan)
{
    Random random(seed);
    m_figure = new OxSkeleton(plan.figureName);
    m_figure->setLabel(plan.figureName);
    // All steps draw from the one generator, so reordering them changes the rig of a seed. The
    // order also decides what can be picked: aliases come before the props and so target only bone
    // and figure properties, while links come after them and may join any numeric property
    // collected.
    buildBones(random);
    buildParameters(random);
    buildAliases(random);
    buildProps(random);
    buildLinks(random);
    buildPropertyLinks(random);

    // Rigs share a scene, and a scene's node names are unique: a taken one gets the figure's
    // name in front (the rows show labels, which stay).
    auto add = [this, scene](OxNode* node) {
        // Two rigs from one seed can both have a bone "lShin3"; the second becomes, say, "Figure
        // x2 lShin3".
        if (scene->findNode(node->getName()))
            node->setName(m_plan.figureName + QLatin1Char(' ') + node->getName());
        // The call stays outside the assert, because a build without asserts drops the whole
        // expression.
        const bool added = scene->addNode(node);
        Q_ASSERT(added);
        Q_UNUSED(added);
    };
    // Figure, then bones in creation order, then props: each node is added after the parent it was
    // given.
    add(m_figure);
    for (OxNode* bone : qAsConst(m_bones))
        add(bone);
    for (OxNode* prop : qAsConst(m_props))
        add(prop);
}

QList<OxNode*> OxBenchRig::selection() const
{
    QList<OxNode*> nodes;
    nodes.append(m_figure);
    nodes.append(m_props);
    return nodes;
}

int OxBenchRig::parameterCount() const
{
    // buildParameters() adds some parameters as private ones, so both counts are needed to reach
    // the total.
    return m_figure->getNumProperties() + m_figure->getNumPrivateProperties();
}

void OxBenchRig::buildBones(Random& random)
{
    for (int i = 0; i < m_plan.bones; ++i) {
        const Side& side = kSides[random.below(count(kSides))];
        const char* region = kRegions[random.below(count(kRegions))];
        // The index ends the name and no region ends in a digit, so bone names are unique within
        // the rig.
        auto* bone = new OxBone(QStringLiteral("%1%2%3").arg(QLatin1String(side.prefix), QLatin1String(region)).arg(i),
                                m_figure);
        bone->setLabel(QStringLiteral("%1%2 %3").arg(QLatin1String(side.label), QLatin1String(region)).arg(i));
        // A random earlier bone as parent gives a bushy hierarchy of realistic depth.
        bone->setNodeParent(i == 0 ? static_cast<OxNode*>(m_figure) : m_bones.at(random.below(i)));
        // Appended only after the parent is drawn: the list then held exactly the i earlier bones,
        // so a bone cannot become its own parent.
        m_bones.append(bone);

        for (int p = 0; p < m_plan.propertiesPerBone; ++p) {
            // A round of 40 is 10 transforms and then 10 actions in 3 variants. For p = 23, 23 -
            // 10 = 13 gives action 3 and variant 1: "LowerFrontBack", labelled "Lower Front-Back".
            const int k = p % 40;
            QString name;
            QString label;
            if (k < count(kTransforms)) {
                name = QLatin1String(kTransforms[k]);
                label = QLatin1String(kTransformLabels[k]);
            } else {
                static const char* const variants[] = {"", "Lower", "Upper"};
                const int a = (k - count(kTransforms)) % count(kBoneActions);
                const char* variant = variants[(k - count(kTransforms)) / count(kBoneActions)];
                name = QLatin1String(variant) + QLatin1String(kBoneActions[a]);
                label = *variant ? QLatin1String(variant) + QLatin1Char(' ') + QLatin1String(kBoneActionLabels[a])
                                 : QString(QLatin1String(kBoneActionLabels[a]));
            }
            // Later rounds repeat the names, so they get the round's number: p = 45 is "ztrans1".
            // The label stays as it was.
            if (p >= 40)
                name += QString::number(p / 40);
            OxNumericProperty* prop = makeNumeric(p, name);
            prop->setLabel(label);
            bone->addProperty(prop);
            // m_numeric and m_onFigure are read by the same index in buildLinks(), so every append
            // to one needs an append to the other.
            m_numeric.append(prop);
            m_onFigure.append(true);
        }
    }
}

void OxBenchRig::buildParameters(Random& random)
{
    // Leaves room for the aliases, which also land on the figure: 20,000 parameters with 500
    // aliases make 19,500 here. The local name hides the helper, hence ::count below.
    const int count = m_plan.parameters - m_plan.aliases;
    for (int i = 0; i < count; ++i) {
        const Side& side = kSides[random.below(::count(kSides))];
        const char* region = kRegions[random.below(::count(kRegions))];
        const char* action = kActions[random.below(::count(kActions))];
        // Morphs, rig properties, private properties and pose controls, as 14:2:2:2.
        const int kind = i % 20;
        // For example, i = 34 has kind 14 and may become "riglHeadBend00034".
        const char* prefix = kind < 14 ? "PBM" : kind < 16 ? "rig" : kind < 18 ? "priv" : "CTRL";
        const QString name = QStringLiteral("%1%2%3%4%5")
                                 .arg(QLatin1String(prefix), QLatin1String(side.prefix), QLatin1String(region),
                                      QLatin1String(action))
                                 .arg(i, 5, 10, QLatin1Char('0'));
        OxNumericProperty* prop = makeNumeric(i, name);
        prop->setLabel(QStringLiteral("%1%2 %3 %4")
                           .arg(QLatin1String(side.label), QLatin1String(region), QLatin1String(action))
                           .arg(i));
        prop->setPath(QStringLiteral("/%1/%2").arg(QLatin1String(kind < 14 ? "Morphs" : "Pose Controls"),
                                                   QLatin1String(region)));
        prop->setMorph(kind < 14);
        prop->setRigProperty(kind >= 14 && kind < 16);
        // 13 and 20 share no factor, so hidden parameters turn up among all four kinds.
        prop->setHidden(i % 13 == 0);
        if (kind >= 16 && kind < 18)
            m_figure->addPrivateProperty(prop);
        else
            m_figure->addProperty(prop);
        m_numeric.append(prop);
        m_onFigure.append(true);
    }
}

void OxBenchRig::buildAliases(Random& random)
{
    // Aliases are not added to m_numeric, so an alias is never made from another one here, nor
    // picked as an end of a link.
    const int candidates = m_numeric.size();
    for (int i = 0; i < m_plan.aliases && candidates > 0; ++i) {
        OxNumericProperty* target = m_numeric.at(random.below(candidates));
        auto* alias = qobject_cast<OxNumericProperty*>(target->createAlias());
        // The target is already drawn, so skipping an alias does not shift the later draws.
        if (!alias)
            continue;
        alias->setName(QStringLiteral("alias%1%2").arg(i, 4, 10, QLatin1Char('0')).arg(target->getName()));
        alias->setLabel(target->getLabel() + QStringLiteral(" Alias"));
        // The alias goes on the figure even when its target is on a bone, so it counts as a figure
        // parameter. A refused one is still ours to delete.
        if (m_figure->addProperty(alias) != OxElement::PropertyAdded)
            delete alias;
    }
}

void OxBenchRig::buildProps(Random& random)
{
    for (int i = 0; i < m_plan.props; ++i) {
        auto* prop = new OxNode(QStringLiteral("prop%1").arg(i, 2, 10, QLatin1Char('0')));
        prop->setLabel(QStringLiteral("Prop %1").arg(i, 2, 10, QLatin1Char('0')));
        // Only parented props use a draw, so changing their number changes the links made later.
        if (i < m_plan.parentedProps && !m_bones.isEmpty())
            prop->setNodeParent(m_bones.at(random.below(m_bones.size())));
        for (int p = 0; p < m_plan.propertiesPerProp; ++p) {
            const bool transform = p < count(kTransforms);
            // After the ten transforms come numbered actions: p = 10 and 11 give "Puff10" and
            // "Curl11".
            const QString name = transform ? QString(QLatin1String(kTransforms[p]))
                                           : QStringLiteral("%1%2").arg(QLatin1String(kActions[p % count(kActions)])).arg(p);
            OxNumericProperty* numeric = makeNumeric(p, name);
            numeric->setLabel(transform ? QString(QLatin1String(kTransformLabels[p])) : name);
            prop->addProperty(numeric);
            m_numeric.append(numeric);
            m_onFigure.append(false);
        }
        // Not numeric: never a row.
        prop->addProperty(new OxStringProperty(QStringLiteral("notes"), QStringLiteral("generated")));
        m_props.append(prop);
    }
}

void OxBenchRig::buildLinks(Random& random)
{
    // Links only run from a lower to a higher rank of a random order: never a cycle, so
    // no attempt is refused as circular and the generator stays fast.
    const int n = m_numeric.size();
    if (n < 2)
        return;
    QVector<int> rank(n);
    for (int i = 0; i < n; ++i)
        rank[i] = i;
    // A Fisher-Yates shuffle; i + 1 lets an entry stay where it is, so rank remains a permutation
    // without ties.
    for (int i = n - 1; i > 0; --i)
        std::swap(rank[i], rank[random.below(i + 1)]);

    int attempts = 0;
    // Pairs can be skipped or refused, so the attempts are capped and the loop ends even if fewer
    // links than planned exist.
    while (m_linkCount < m_plan.links && attempts < m_plan.links * 20) {
        ++attempts;
        // Two statements fix the order of the draws; as arguments of one call their order would be
        // up to the compiler.
        int a = random.below(n);
        int b = random.below(n);
        if (a == b)
            continue;
        // After the swap a is the controlling end and b the controlled one: ranks 9 and 4 are
        // turned into 4 and 9.
        if (rank[a] > rank[b])
            std::swap(a, b);
        // Counts links made, not attempts, so after a refusal the same type is tried on the next
        // pair.
        const auto type = OxERCLink::ERCType(m_linkCount % 7);
        OxERCLink* link = OxERCLink::createErcLinkOfType(m_numeric.at(a), m_numeric.at(b), type, -1);
        if (!link)
            continue;
        if (type == OxERCLink::ERCDeltaAdd) {
            static const double scalars[] = {0.25, 0.5, 1.0, 1.5, 2.0, -1.0};
            link->setScalar(scalars[random.below(count(scalars))]);
        } else if (type == OxERCLink::ERCKeyed) {
            // Gives 3 to 8 keys, so keys - 1 is never zero. Five keys sit at 0, 0.25, 0.5, 0.75
            // and 1.
            const int keys = 3 + random.below(6);
            for (int k = 0; k < keys; ++k)
                link->addKeyValue(double(k) / (keys - 1), random.unit(), 0.0, 0.0, 0.0);
            link->setKeyInterpolation(OxERCLink::KeyInterpolation(random.below(3)));
        }
        link->setSaveWithOutput(random.below(5) == 0);
        ++m_linkCount;
        // Must use b as it is after the swap. Links controlling a prop's property count in
        // m_linkCount but stay out of this list.
        if (m_onFigure.at(b))
            m_figureLinks.append(link);
    }
}

void OxBenchRig::buildPropertyLinks(Random& random)
{
    const int n = m_numeric.size();
    int made = 0;
    for (int attempts = 0; made < m_plan.propertyLinks && attempts < 1000; ++attempts) {
        OxNumericProperty* a = m_numeric.at(random.below(n));
        OxNumericProperty* b = m_numeric.at(random.below(n));
        // Passes over a property that already has a partner, so an existing pair is not disturbed.
        if (a == b || a->getLinkedProperty() || b->getLinkedProperty())
            continue;
        // Only accepted pairs count; after 1,000 attempts the rig keeps what it has.
        if (a->linkProperty(b))
            ++made;
    }
}

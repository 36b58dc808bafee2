#pragma once

#include <QList>
#include <QString>

class OxERCLink;
class OxNode;
class OxNumericProperty;
class OxScene;
class OxSkeleton;

// How big a generated rig is. Figure parameters include the aliases, so a figure of
// 20,000 parameters shows exactly 20,000 rows under "Parameters".
struct OxBenchRigPlan
{
    QString figureName;
    int bones = 0;
    int propertiesPerBone = 0;
    int parameters = 0;
    int links = 0;
    int aliases = 0;
    int propertyLinks = 0;
    int props = 0;
    int propertiesPerProp = 12;
    // Props parented to a bone; they still get top-level rows of their own.
    int parentedProps = 0;

    // One figure of 200 bones x 40 properties, 20,000 parameters, 10,000 ERC links,
    // 500 aliases, 10 property links and 50 props (10 of them parented to bones); scale
    // multiplies the figure (bones, parameters, links, aliases), not the props, so the
    // selection of every scale has the same top-level rows.
    static OxBenchRigPlan big(int scale = 1);
    // The big figure with a quarter of the parameters (and of the links and aliases),
    // and no props.
    static OxBenchRigPlan quarter(int scale = 1);
};

// A rig generated from a seed and added to a scene: the same seed gives the same rig,
// names and links included, on every machine.
class OxBenchRig
{
public:
    OxBenchRig(const OxBenchRigPlan& plan, quint64 seed, OxScene* scene);

    OxSkeleton* figure() const { return m_figure; }
    // The nodes a user selects to show the whole rig: the figure and every prop.
    QList<OxNode*> selection() const;
    // Links whose controlled property is on the figure or one of its bones.
    const QList<OxERCLink*>& figureLinks() const { return m_figureLinks; }
    int linkCount() const { return m_linkCount; }
    int parameterCount() const;

private:
    struct Random;

    void buildBones(Random& random);
    void buildParameters(Random& random);
    void buildAliases(Random& random);
    void buildProps(Random& random);
    void buildLinks(Random& random);
    void buildPropertyLinks(Random& random);

    OxBenchRigPlan m_plan;
    OxSkeleton* m_figure = nullptr;            // Owned by the scene.
    QList<OxNode*> m_bones;                    // Owned by the scene.
    QList<OxNode*> m_props;                    // Owned by the scene.
    // Every numeric, non-alias property of the rig, in creation order.
    QList<OxNumericProperty*> m_numeric;
    // Where each of them sits in the figure's subtree (bone or figure) or not (prop).
    QList<bool> m_onFigure;
    QList<OxERCLink*> m_figureLinks;           // Owned by their controlled properties.
    int m_linkCount = 0;
};

// OxBoneBinding and OxBulgeBinding: a bone's skin binding inside its figure and its bulge settings.

#include "oxbinding.h"

#include "oxnode.h"

// A binding without an explicit parent lives inside its figure (or its bone binding), so
// that the figure's destruction takes it along.
OxBoneBinding::OxBoneBinding(OxBone* bone, OxSkeleton* figure, QObject* parent)
    : OxElement(bone ? bone->getName() : QString(), parent ? parent : figure),
      m_bone(bone),
      m_figure(figure)
{
}

OxBoneBinding::~OxBoneBinding()
{
    destroyProperties();
}

OxElement* OxBoneBinding::getElementParent() const
{
    return m_figure;
}

OxBone* OxBoneBinding::getBone() const
{
    return m_bone;
}

OxBulgeBinding::OxBulgeBinding(OxBoneBinding* boneBinding, QObject* parent)
    : OxElement(QStringLiteral("Bulge"), parent ? parent : boneBinding),
      m_boneBinding(boneBinding)
{
}

OxBulgeBinding::~OxBulgeBinding()
{
    destroyProperties();
}

OxElement* OxBulgeBinding::getElementParent() const
{
    return m_boneBinding;
}

// OxBoneBinding and OxBulgeBinding: the bindings inside a figure.

#pragma once

#include "oxelement.h"

#include <QPointer>

class OxBone;
class OxSkeleton;

// Skin binding of one bone inside a figure. Its element parent is the figure.
class OXCORE_EXPORT OxBoneBinding : public OxElement
{
    Q_OBJECT
public:
    OxBoneBinding(OxBone* bone, OxSkeleton* figure, QObject* parent = nullptr);
    ~OxBoneBinding() override;

public slots:
    OxElement* getElementParent() const override;
    OxBone* getBone() const;

private:
    QPointer<OxBone> m_bone;
    QPointer<OxSkeleton> m_figure;
};

// Bulge settings of a bone binding; owns the bulge properties.
class OXCORE_EXPORT OxBulgeBinding : public OxElement
{
    Q_OBJECT
public:
    explicit OxBulgeBinding(OxBoneBinding* boneBinding, QObject* parent = nullptr);
    ~OxBulgeBinding() override;

public slots:
    OxElement* getElementParent() const override;

private:
    QPointer<OxBoneBinding> m_boneBinding;
};

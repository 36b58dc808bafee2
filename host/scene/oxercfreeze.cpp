// The host's ERC Freeze engine: a figure's current state frozen into links driven by one control.

#include "oxercfreeze.h"

#include "oxnode.h"
#include "oxproperty.h"
#include "oxscene.h"

#include <QPointer>

struct OxERCFreeze::Private
{
    QPointer<OxNode> controllerNode;
    QPointer<OxNumericProperty> controller;
    int attenuateMode = 0;
    QPointer<OxNumericProperty> attenuate;
    QList<QPointer<OxNumericProperty>> freezeProperties;
    bool keyed = false;
    bool restoreFigure = false;
    bool restoreRigging = false;
    bool applyController = false;
};

OxERCFreeze::OxERCFreeze(QObject* parent) : QObject(parent), d(new Private) {}
OxERCFreeze::~OxERCFreeze() = default;

bool OxERCFreeze::hasKeysInRange(const OxProperty* property)
{
    const auto* numeric = qobject_cast<const OxNumericProperty*>(property);
    if (!numeric || !oxScene)
        return false;
    return numeric->hasAnimKeysInRange(oxScene->getPlayRangeStart(), oxScene->getPlayRangeEnd());
}

void OxERCFreeze::setControllerNode(OxNode* node) { d->controllerNode = node; }
void OxERCFreeze::setControllerProperty(OxNumericProperty* property) { d->controller = property; }
void OxERCFreeze::setAttenuateMode(int mode) { d->attenuateMode = mode; }
void OxERCFreeze::setAttenuateProperty(OxNumericProperty* property) { d->attenuate = property; }

void OxERCFreeze::setFreezeProperties(const QList<OxNumericProperty*>& properties)
{
    d->freezeProperties.clear();
    for (OxNumericProperty* property : properties)
        d->freezeProperties.append(property);
}

void OxERCFreeze::setKeyed(bool keyed) { d->keyed = keyed; }
void OxERCFreeze::setRestoreFigure(bool restore) { d->restoreFigure = restore; }
void OxERCFreeze::setRestoreRigging(bool restore) { d->restoreRigging = restore; }
void OxERCFreeze::setApplyController(bool apply) { d->applyController = apply; }

bool OxERCFreeze::doFreeze()
{
    return false;
}

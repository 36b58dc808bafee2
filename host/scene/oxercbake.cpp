// The host's ERC Bake engine: links driven by one control folded into the driven values.

#include "oxercbake.h"

#include "oxproperty.h"

#include <QPointer>

struct OxERCBake::Private
{
    QPointer<OxNumericProperty> controller;
};

OxERCBake::OxERCBake(QObject* parent) : QObject(parent), d(new Private) {}
OxERCBake::~OxERCBake() = default;

void OxERCBake::setControllerProperty(OxNumericProperty* property) { d->controller = property; }

bool OxERCBake::doBake()
{
    return false;
}

bool OxERCBake::doBakeKeyed(bool warn)
{
    Q_UNUSED(warn);
    return false;
}

// Drops on the rows that take them. The rows accept drops already (the view offers them);
// what a drop creates (aliases, ERC links, the property link) is added with drop linking,
// in this file only. Until then every drop is refused.

#include "model/oxpeercitems.h"
#include "model/oxpenodeitems.h"
#include "model/oxpepropertyitems.h"

bool OxPEBaseNodeItem::dropProperties(const QList<OxProperty*>&) { return false; }
bool OxPEControllersItem::dropProperties(const QList<OxProperty*>&) { return false; }
bool OxPESubComponentsItem::dropProperties(const QList<OxProperty*>&) { return false; }
bool OxPEStageItem::dropProperties(const QList<OxProperty*>&) { return false; }
bool OxPELinkItem::dropProperties(const QList<OxProperty*>&) { return false; }

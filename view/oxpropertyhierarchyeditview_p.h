#pragma once

// What the hierarchy view's command sources share: the row kinds they test and the host's
// action manager.

#include "model/oxpeercitems.h"
#include "model/oxpehierarchyviewitem.h"

#include "oxactionmgr.h"
#include "oxapp.h"
#include "oxmainwindow.h"

namespace OxPEViewCommands {

inline const OxPEERCItem* ercRow(const OxPEHierarchyViewItemPtr& item)
{
    return item && item->type() == OxPEHierarchyViewItem::ERCItem
        ? static_cast<const OxPEERCItem*>(item.get()) : nullptr;
}

inline OxActionMgr* hostActionMgr()
{
    OxMainWindow* window = oxApp ? oxApp->getInterface() : nullptr;
    return window ? window->getActionMgr() : nullptr;
}

} // namespace OxPEViewCommands

// OxPEViewHooks::install: the view's hooks, registered once.

#include "view/oxpeviewhooks.h"

void OxPEViewHooks::install()
{
    static const bool installed = [] {
        installDropHooks();
        installEditorHooks();
        return true;
    }();
    Q_UNUSED(installed)
}

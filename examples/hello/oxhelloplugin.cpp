// The example plug-in's two entry points: the SDK version it was built against and its
// definition, which brings one class factory, for OxHelloAction.

#include "oxhelloaction.h"

#include <oxcore/oxclassfactory.h>
#include <oxcore/oxguid.h>
#include <oxcore/oxplugin.h>
#include <oxcore/oxversion.h>

namespace {

struct Definition
{
    Definition()
        : plugin(QStringLiteral("Hello"), QStringLiteral("Example"),
                 QStringLiteral("A minimal plug-in: one action."), 1, 0, 0, 0),
          action(OxGuid::fromString(QStringLiteral("{5E0C7A43-1B2D-4F6E-8A9B-0C1D2E3F4A5B}")))
    {
        plugin.addClassFactory(&action);
    }

    OxPlugin plugin;
    OxTHostClassFactory<OxHelloAction> action;
};

} // namespace

OX_PLUGIN_EXPORT OxVersion getSDKVersion()
{
    return OxVersion::sdkVersion();
}

OX_PLUGIN_EXPORT OxPlugin* getPluginDefinition()
{
    static Definition definition;
    return &definition.plugin;
}

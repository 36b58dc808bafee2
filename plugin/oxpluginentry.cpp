// The library's entry: the two exported functions and the load sequence that builds the
// plug-in definition before the host's first call.

#include "oxfactories.h"

#include "erc/oxrefreshpropertiesevent.h"

#include "oxguid.h"
#include "oxplugin.h"
#include "oxversion.h"

#include <memory>
#include <vector>

namespace {

typedef OxClassFactory* (*FactoryMaker)(const char* classId, QScriptEngine::ValueOwnership ownership);

template <class Factory>
OxClassFactory* makeFactory(const char* classId, QScriptEngine::ValueOwnership ownership)
{
    Factory::pointerMetaType();
    bool ok = false;
    const OxGuid guid = OxGuid::fromString(QString::fromLatin1(classId), &ok);
    if (!ok)
        qWarning("Property Hierarchy Pane: malformed class identifier %s", classId);
    Factory* factory = new Factory(guid);
    factory->scriptOwnership = ownership;
    Factory::factory = factory;
    return factory;
}

struct FactoryRow
{
    const char* classId;  // parsed as written
    QScriptEngine::ValueOwnership ownership;
    FactoryMaker make;
};

// The host sees the factories in this order.
const FactoryRow factoryRows[] = {
    { "0BF60AD6-7BEA-4402-A614-94CD5FE91775", QScriptEngine::QtOwnership, &makeFactory<OxPropertyHierarchyPaneFactory> },
    { "7DA4F55C-8369-4BDD-AFE9-16CFD348A80D", QScriptEngine::QtOwnership, &makeFactory<OxPropertyHierarchyPaneActionFactory> },
    { "E2BFC02E-16B1-4824-AB06-05E00AD7F715", QScriptEngine::QtOwnership, &makeFactory<OxPropertyHierarchyPaneContextMenuFactory> },
    { "40EF0264-E8FC-47b7-837F-F61B92FC22BD", QScriptEngine::QtOwnership, &makeFactory<OxERCFreezeActionFactory> },
    // Engines a script makes are collected once it lets go of them.
    { "707B5204-9276-4B87-A564-281981DAD2AC", QScriptEngine::AutoOwnership, &makeFactory<OxERCFreezeFactory> },
    { "0569B9CA-4B6B-417D-B585-6906F3DCBD31", QScriptEngine::QtOwnership, &makeFactory<OxERCBakeActionFactory> },
    { "8C1FA663-7121-49E2-9E97-E4091988A34B", QScriptEngine::QtOwnership, &makeFactory<OxERCBakeKeyedActionFactory> },
    { "CAD5D7F4-DD3A-432F-BD53-B039E21A28AA", QScriptEngine::AutoOwnership, &makeFactory<OxERCBakeFactory> },
};

// Built once while the library loads; torn down in reverse at unload.
class OxPluginEntry
{
public:
    OxPluginEntry()
    {
        // Event types first: the ERC Freeze dialog's, then the pane's.
        OxRefreshPropertiesEvent::registeredType();
        OxRefreshPEEvent::registeredType();

        plugin.reset(new OxPlugin(QStringLiteral("Property Hierarchy Pane"), QString(), QString(), 0, 0, 0, 0));
        plugin->setAuthor(QStringLiteral("Ox Software"));
        // The project's version; the fourth part counts the plug-in's own builds.
        plugin->setVersion(OX_VERSION_MAJOR, OX_VERSION_MINOR, OX_VERSION_PATCH, 15);
        plugin->setDescription(QStringLiteral("Property Hierarchy pane."));

        for (const FactoryRow& row : factoryRows) {
            factories.emplace_back(row.make(row.classId, row.ownership));
            plugin->addClassFactory(factories.back().get());
        }
    }

    ~OxPluginEntry()
    {
        while (!factories.empty())
            factories.pop_back();
        plugin.reset();
    }

    std::unique_ptr<OxPlugin> plugin;
    std::vector<std::unique_ptr<OxClassFactory>> factories;

private:
    Q_DISABLE_COPY(OxPluginEntry)
};

const OxPluginEntry pluginEntry;

} // namespace

OX_PLUGIN_EXPORT OxVersion getSDKVersion()
{
    return OxVersion(4, 22, 0, 7);
}

OX_PLUGIN_EXPORT OxPlugin* getPluginDefinition()
{
    return pluginEntry.plugin.get();
}

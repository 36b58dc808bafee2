// OxPluginMgr: plug-in libraries loaded, checked and registered with the application.

#include "oxpluginmgr.h"

#include "oxaction.h"
#include "oxactionmgr.h"
#include "oxapp.h"
#include "oxclassfactory.h"
#include "oxmainwindow.h"
#include "oxpane.h"
#include "oxpanemgr.h"
#include "oxpersistentmenu.h"
#include "oxplugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QPointer>

// Takes a library file through a chain of checks to a registered plug-in. loadPlugin maps the
// file, resolves its two entry points, compares SDK versions, asks for the definition and rejects
// duplicates; each failure goes through refuse. An accepted library gets an entry in the loaded
// list, its factories are registered with the application, and installInterface hands its actions,
// menus and pane classes to the main window. That last step is repeated by installInterfaces when
// the window changes, and each entry remembers the window it was installed in so nothing is
// installed twice.
struct OxPluginMgr::Loaded
{
    QLibrary* library = nullptr;  // Owned; never unloaded, the plug-in's objects live on.
    OxPlugin* plugin = nullptr;   // Not owned: the library's.
    QString path;
    QPointer<OxMainWindow> window;  // where its actions, menus and panes went
};

struct OxPluginMgr::Private
{
    QList<Loaded> loaded;
    QStringList errors;

    // The one exit for a refused library: it keeps the full line for errors(), copies it to the
    // caller if asked, and emits the signal with the raw path and the bare reason. The false it
    // returns is constant; loadPlugin answers null itself.
    bool refuse(OxPluginMgr* mgr, const QString& path, const QString& reason, QString* error)
    {
        const QString line = QDir::toNativeSeparators(path) + QLatin1String(": ") + reason;
        errors.append(line);
        if (error)
            *error = line;
        emit mgr->pluginRefused(path, reason);
        return false;
    }
};

OxPluginMgr::OxPluginMgr(QObject* parent) : QObject(parent), d(new Private)
{
    setObjectName(QStringLiteral("OxPluginMgr"));
    // Plug-ins loaded before the main window existed get their actions and panes when it
    // comes.
    if (OxApp* app = qobject_cast<OxApp*>(parent))
        connect(app, &OxApp::interfaceChanged, this, &OxPluginMgr::installInterfaces);
}

OxPluginMgr::~OxPluginMgr()
{
    // Factories are taken out of the application's registry while the plug-in's definition can
    // still be read. Deleting the QLibrary object afterwards does not unmap the code.
    for (const Loaded& l : qAsConst(d->loaded)) {
        for (OxClassFactoryIterator it = l.plugin->classFactoryListIterator(); it.hasNext();)
            OxApp::unregisterClassFactory(it.next());
        delete l.library;
    }
}

OxVersion OxPluginMgr::hostSDKVersion()
{
    return OxVersion::sdkVersion();
}

int OxPluginMgr::loadPlugins(const QString& folder, QStringList* errors)
{
    QDir dir(folder);
    if (!dir.exists()) {
        const QString line = QDir::toNativeSeparators(folder)
            + QLatin1String(": ") + tr("the plug-ins folder does not exist");
        // This goes into the list directly and not through refuse, since no library was refused
        // and pluginRefused should not be emitted for a folder.
        d->errors.append(line);
        if (errors)
            errors->append(line);
        return 0;
    }
    int accepted = 0;
    QStringList seen;
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& info : entries) {
        // isLibrary judges by the file name's suffix alone; whether the file really is a plug-in
        // is found out in loadPlugin.
        if (!QLibrary::isLibrary(info.fileName()))
            continue;
        // Versioned names and their links are one library.
        const QString canonical = info.canonicalFilePath();
        // Without this, a link such as libfoo.so to libfoo.so.1 would load once and then be
        // reported as an error by loadPlugin's own check. Only the first name in sort order is
        // tried.
        if (seen.contains(canonical))
            continue;
        seen.append(canonical);
        QString error;
        if (loadPlugin(info.filePath(), &error))
            ++accepted;
        else if (errors)
            errors->append(error);
    }
    return accepted;
}

OxPlugin* OxPluginMgr::loadPlugin(const QString& path, QString* error)
{
    // Canonical paths resolve links and relative parts, so two spellings of one file compare
    // equal.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    for (const Loaded& l : qAsConst(d->loaded)) {
        if (QFileInfo(l.path).canonicalFilePath() == canonical) {
            d->refuse(this, path, tr("already loaded"), error);
            return nullptr;
        }
    }

    // A refused library stays mapped: its static initialisers have run and may have left
    // registrations (meta types, event types) that point into it. Deleting the QLibrary
    // object does not unload it.
    QScopedPointer<QLibrary> library(new QLibrary(path));
    // A library with unresolved symbols is refused here rather than failing on its
    // first call.
    library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library->load()) {
        d->refuse(this, path, tr("cannot be loaded: %1").arg(library->errorString()), error);
        return nullptr;
    }

    // resolve gives null for a symbol that is not exported. Both are looked up before judging, so
    // the message can name both at once.
    const auto getSDKVersion = reinterpret_cast<OxGetSDKVersionFunction>(library->resolve("getSDKVersion"));
    const auto getDefinition = reinterpret_cast<OxGetPluginDefinitionFunction>(library->resolve("getPluginDefinition"));
    QStringList missing;
    if (!getSDKVersion)
        missing << QStringLiteral("getSDKVersion");
    if (!getDefinition)
        missing << QStringLiteral("getPluginDefinition");
    if (!missing.isEmpty()) {
        d->refuse(this, path, tr("not a plug-in: it does not export %1").arg(missing.join(QLatin1String(" and "))), error);
        return nullptr;
    }

    OxVersion sdk;
    OxPlugin* plugin = nullptr;
    try {
        sdk = getSDKVersion();
        // The definition is asked for only when the major versions agree: a plug-in built against
        // another major version may lay out its objects differently, so its OxPlugin must not be
        // touched. Minor differences are accepted.
        if (sdk.getMajor() == hostSDKVersion().getMajor())
            plugin = getDefinition();
    } catch (...) {
        // An exception from either entry point ends here and becomes a refusal, so it does not
        // travel on into the host.
        d->refuse(this, path, tr("its entry points failed"), error);
        return nullptr;
    }
    // Tested again outside the try block, because a null plugin can mean either a version mismatch
    // or a definition that was not delivered, and the two need different messages.
    if (sdk.getMajor() != hostSDKVersion().getMajor()) {
        d->refuse(this, path, tr("built against SDK %1, but this host provides SDK %2 (major versions differ)")
                                  .arg(sdk.toString(), hostSDKVersion().toString()), error);
        return nullptr;
    }
    if (!plugin) {
        d->refuse(this, path, tr("getPluginDefinition returned no plug-in"), error);
        return nullptr;
    }
    for (const Loaded& l : qAsConst(d->loaded)) {
        // Names must be unique, as findPlugin looks plug-ins up by name. The pointer test catches
        // a library that hands out a definition already in the list.
        if (l.plugin == plugin || l.plugin->getName() == plugin->getName()) {
            d->refuse(this, path, tr("the plug-in \"%1\" is loaded already from %2")
                                  .arg(plugin->getName(), QDir::toNativeSeparators(l.path)), error);
            return nullptr;
        }
    }

    // Everything after this point belongs to an accepted plug-in; a factory that does not
    // fit is skipped with a warning rather than refusing the rest.
    Loaded entry;
    // Until here each early return lets the scoped pointer delete the QLibrary object; from now on
    // the entry owns it and the destructor deletes it.
    entry.library = library.take();
    entry.plugin = plugin;
    entry.path = path;
    d->loaded.append(entry);

    for (OxClassFactoryIterator it = plugin->classFactoryListIterator(); it.hasNext();) {
        OxClassFactory* factory = it.next();
        if (!factory->metaObject()) {
            qWarning("%s: a class factory without a class was skipped", qPrintable(path));
            continue;
        }
        // Registration has to come before installInterface, which installs only those factories
        // that the application knows under their class name.
        if (!OxApp::registerClassFactory(factory))
            qWarning("%s: the class %s is known already; the plug-in's factory was skipped",
                     qPrintable(path), factory->className());
    }
    // The stored element is passed, not the local copy, because installInterface writes the window
    // into it. Without a main window this does nothing, and installInterfaces does the work later.
    installInterface(d->loaded.last());

    // Sent last, so listeners find the factories registered and, if there is a window, the
    // interface in place.
    emit pluginLoaded(plugin);
    return plugin;
}

void OxPluginMgr::installInterfaces()
{
    for (Loaded& entry : d->loaded)
        installInterface(entry);
}

void OxPluginMgr::installInterface(Loaded& entry)
{
    OxMainWindow* window = oxApp ? oxApp->getInterface() : nullptr;
    // An entry already installed in this window is left alone. When the old window is destroyed
    // its QPointer turns null, so a new window is not mistaken for it even at the same address.
    if (!window || entry.window == window)
        return;
    entry.window = window;
    OxActionMgr* actionMgr = window->getActionMgr();
    OxPaneMgr* paneMgr = window->getPaneMgr();
    const QString& path = entry.path;

    for (OxClassFactoryIterator it = entry.plugin->classFactoryListIterator(); it.hasNext();) {
        OxClassFactory* factory = it.next();
        // If another factory holds this class name, this one lost the registration and must not
        // supply objects under that name.
        if (OxApp::findClassFactory(QString::fromLatin1(factory->className())) != factory)
            continue;  // skipped when the plug-in was loaded
        // Pane classes are only registered here and made when first shown, whereas actions and
        // menus below are created at once.
        if (factory->inherits(&OxPane::staticMetaObject)) {
            if (paneMgr)
                paneMgr->registerPaneClass(factory);
            continue;
        }
        const bool isAction = factory->inherits(&OxAction::staticMetaObject);
        const bool isMenu = factory->inherits(&OxPersistentMenu::staticMetaObject);
        if (!(isAction || isMenu) || !actionMgr)
            continue;
        QObject* object = factory->createInstanceOrNull();
        bool taken = false;
        if (OxAction* action = qobject_cast<OxAction*>(object))
            taken = actionMgr->addAction(action);
        else if (OxPersistentMenu* menu = qobject_cast<OxPersistentMenu*>(object))
            taken = actionMgr->addPersistentMenu(menu);
        // Covers a factory that made nothing, an object of neither kind and one the action manager
        // turned down; in each case the object still belongs to this code and is deleted.
        if (!taken) {
            qWarning("%s: %s could not be created or is present already", qPrintable(path), factory->className());
            delete object;
        }
    }
    // Runs after the loop so that a plug-in's own pane actions are present first, whatever the
    // order of its factories; only classes still without one get a default.
    if (paneMgr)
        paneMgr->createMissingPaneActions();
}

int OxPluginMgr::getNumPlugins() const { return d->loaded.size(); }

OxPlugin* OxPluginMgr::getPlugin(int i) const
{
    // Indexes follow the order of loading; one out of range gives null here and an empty path in
    // getPluginPath.
    return i >= 0 && i < d->loaded.size() ? d->loaded.at(i).plugin : nullptr;
}

QString OxPluginMgr::getPluginPath(int i) const
{
    return i >= 0 && i < d->loaded.size() ? d->loaded.at(i).path : QString();
}

OxPlugin* OxPluginMgr::findPlugin(const QString& name) const
{
    for (const Loaded& l : qAsConst(d->loaded)) {
        if (l.plugin->getName() == name)
            return l.plugin;
    }
    return nullptr;
}

QStringList OxPluginMgr::errors() const { return d->errors; }

// OxPlugin: a plug-in's definition, its maker, version and class factories.

#include "oxplugin.h"

// Plain storage for what a plug-in says about itself, plus the list of class factories it offers.
// The plug-in fills it through the constructor and addClassFactory, and the host reads it back by
// index or iterator in the order the factories were added.
struct OxPlugin::Private
{
    QString name;
    QString author;
    QString description;
    OxVersion version;
    QList<OxClassFactory*> factories;  // Not owned.
};

OxPlugin::OxPlugin(const QString& name, const QString& author, const QString& description,
                   int major, int minor, int revision, int build)
    : d(new Private)
{
    d->name = name;
    d->author = author;
    d->description = description;
    d->version.set(major, minor, revision, build);
}

OxPlugin::~OxPlugin() = default;

void OxPlugin::setAuthor(const QString& author) { d->author = author; }

void OxPlugin::setVersion(int major, int minor, int revision, int build)
{
    d->version.set(major, minor, revision, build);
}

void OxPlugin::setDescription(const QString& description) { d->description = description; }

void OxPlugin::addClassFactory(OxClassFactory* factory)
{
    // Keeping out null and repeats here means readers of the list can use each entry without a
    // null check and meet each factory once.
    if (factory && !d->factories.contains(factory))
        d->factories.append(factory);
}

QString OxPlugin::getName() const { return d->name; }
QString OxPlugin::getAuthor() const { return d->author; }
QString OxPlugin::getDescription() const { return d->description; }
OxVersion OxPlugin::getVersion() const { return d->version; }
int OxPlugin::getNumClassFactories() const { return d->factories.size(); }

OxClassFactory* OxPlugin::getClassFactory(int i) const
{
    // An index out of range, negative ones included, gives null instead of reaching QList::at,
    // which asserts on it.
    return i >= 0 && i < d->factories.size() ? d->factories.at(i) : nullptr;
}

OxClassFactoryIterator OxPlugin::classFactoryListIterator() const
{
    // The Java-style iterator keeps its own implicitly shared copy of the list, so factories added
    // during a loop are not visited by it.
    return OxClassFactoryIterator(d->factories);
}

#pragma once

#include "oxcoreglobal.h"
#include "oxversion.h"

#include <QList>
#include <QListIterator>
#include <QMetaType>
#include <QScopedPointer>
#include <QString>

class OxClassFactory;
class OxPlugin;

typedef QListIterator<OxClassFactory*> OxClassFactoryIterator;

// The two functions every plug-in library exports with C linkage.
typedef OxVersion (*OxGetSDKVersionFunction)();
typedef OxPlugin* (*OxGetPluginDefinitionFunction)();
#define OX_PLUGIN_EXPORT extern "C" Q_DECL_EXPORT
// Declared once for every plug-in. C linkage gives the names without mangling; the
// OxVersion returned by value is a C++ type that C could not call, but the host and its
// plug-ins are C++ of one ABI, so clang's warning about it does not apply.
QT_WARNING_PUSH
QT_WARNING_DISABLE_CLANG("-Wreturn-type-c-linkage")
OX_PLUGIN_EXPORT OxVersion getSDKVersion();
QT_WARNING_POP
OX_PLUGIN_EXPORT OxPlugin* getPluginDefinition();

// A plug-in's definition: who made it, which version it is, and the class factories it
// brings. The factories are not owned: they live as long as the plug-in's library.
class OXCORE_EXPORT OxPlugin
{
public:
    OxPlugin(const QString& name, const QString& author, const QString& description,
             int major, int minor, int revision, int build);
    ~OxPlugin();

    void setAuthor(const QString& author);
    void setVersion(int major, int minor, int revision, int build);
    void setDescription(const QString& description);
    // Appends a factory; null and repeated factories are ignored.
    void addClassFactory(OxClassFactory* factory);

    QString getName() const;
    QString getAuthor() const;
    QString getDescription() const;
    OxVersion getVersion() const;
    int getNumClassFactories() const;
    OxClassFactory* getClassFactory(int i) const;
    OxClassFactoryIterator classFactoryListIterator() const;

private:
    Q_DISABLE_COPY(OxPlugin)
    struct Private;
    QScopedPointer<Private> d;
};

Q_DECLARE_METATYPE(OxPlugin*)

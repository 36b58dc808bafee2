#pragma once

#include "oxcoreglobal.h"
#include "oxversion.h"

#include <QList>
#include <QObject>
#include <QScopedPointer>
#include <QString>
#include <QStringList>

class OxPlugin;

// Loads plug-in libraries. A library must export getSDKVersion and getPluginDefinition
// and be built against this host's SDK major version; its factories are then registered
// with the application, the actions and persistent menus it defines are made and given
// to the action manager, and its pane classes go to the pane manager, which makes each
// pane when it is first shown. A library that fails is reported and left unused; it never
// takes the host down. Accepted libraries stay loaded for the life of the process.
class OXCORE_EXPORT OxPluginMgr : public QObject
{
    Q_OBJECT
public:
    explicit OxPluginMgr(QObject* parent = nullptr);
    ~OxPluginMgr() override;

    // Loads every library of the folder in name order; answers how many were accepted.
    // Problems are appended to errors, one line each ("<file>: <reason>").
    int loadPlugins(const QString& folder, QStringList* errors = nullptr);
    // Loads one library; null with *error set when it is refused.
    OxPlugin* loadPlugin(const QString& path, QString* error = nullptr);

    int getNumPlugins() const;
    OxPlugin* getPlugin(int i) const;
    QString getPluginPath(int i) const;
    OxPlugin* findPlugin(const QString& name) const;
    // Every problem met so far.
    QStringList errors() const;

    static OxVersion hostSDKVersion();

signals:
    void pluginLoaded(OxPlugin* plugin);
    void pluginRefused(const QString& path, const QString& reason);

private slots:
    // Gives the application's main window the actions, persistent menus and pane classes
    // of every plug-in that it does not have yet.
    void installInterfaces();

private:
    struct Private;
    struct Loaded;
    void installInterface(Loaded& entry);
    QScopedPointer<Private> d;
};

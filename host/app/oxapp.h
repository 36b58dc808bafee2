#pragma once

#include "oxcoreglobal.h"

#include <QList>
#include <QObject>
#include <QScopedPointer>
#include <QString>

class OxClassFactory;
class OxMainWindow;
class OxPluginMgr;
class QScriptEngine;
class QStyle;
class QWidget;

// The host application object. The first one made becomes the global oxApp. It knows
// the main window (the interface), the plug-in manager and every class factory, and it
// makes sure the application's style is an OxStyle.
class OXCORE_EXPORT OxApp : public QObject
{
    Q_OBJECT
public:
    explicit OxApp(QObject* parent = nullptr);
    ~OxApp() override;

    void setInterface(OxMainWindow* window);
    void setClosing(bool closing);
    // Whether panes keep their state (column widths, filters) in QSettings between runs.
    // Off unless the program turns it on: a scripted or headless run neither reads nor
    // writes what a person left there.
    bool keepsSettings() const;
    void setKeepsSettings(bool keep);
    // Owned by the application object.
    OxPluginMgr* getPluginMgr() const;

    // Busy cursor over the whole application; calls nest and the cursor returns after
    // the last clear. A clear without a matching set is ignored.
    static void setBusyCursor();
    static void clearBusyCursor();
    static int busyCursorDepth();

    // Factories of the host's own classes and of the loaded plug-ins. Registering takes
    // no ownership and refuses a second factory for a class name already known.
    static bool registerClassFactory(OxClassFactory* factory);
    static void unregisterClassFactory(OxClassFactory* factory);
    static QList<OxClassFactory*> classFactories();
    static OxClassFactory* findClassFactory(const QString& className);
    // registerClass of every factory on the engine.
    static void registerClasses(QScriptEngine* engine);

public slots:
    // The main window, or null where none was made.
    OxMainWindow* getInterface() const;
    // The active modal widget, else the main window, else null.
    QWidget* getDialogParent() const;
    bool isClosing() const;
    // The application's style (an OxStyle once this object exists); null without a
    // widget application.
    QStyle* getStyle() const;
    QString getVersion() const;

signals:
    void interfaceChanged(OxMainWindow* window);

private:
    struct Private;
    QScopedPointer<Private> d;
};

// The application object; null before one is made and after it is gone.
extern OXCORE_EXPORT OxApp* oxApp;

// The busy cursor for as long as it lives (when on), cleared on every way out of the
// scope, an exception included.
class OxBusyCursorScope
{
public:
    explicit OxBusyCursorScope(bool on = true) : m_on(on)
    {
        if (m_on)
            OxApp::setBusyCursor();
    }
    ~OxBusyCursorScope()
    {
        if (m_on)
            OxApp::clearBusyCursor();
    }

private:
    Q_DISABLE_COPY(OxBusyCursorScope)
    bool m_on;
};

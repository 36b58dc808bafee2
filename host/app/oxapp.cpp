// OxApp: the host application object, its plug-in manager, class factories and style.

#include "oxapp.h"

#include "oxclassfactory.h"
#include "oxmainwindow.h"
#include "oxpluginmgr.h"
#include "oxstyle.h"
#include "oxuserstatus.h"
#include "oxuserwarning.h"
#include "oxversion.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStyleFactory>

// Ties the host together around one application object. The first OxApp constructed becomes the
// global pointer and installs the handlers that turn the scene layer's warnings and status texts
// into a message box and a status line. The object also holds the main window, the plug-in manager
// and the closing flag. The class factories and the busy-cursor depth are kept outside it, shared
// by the whole process.
OxApp* oxApp = nullptr;

namespace {

int s_busyDepth = 0;

// A function-local static is built on first use, so factories can register before any OxApp
// exists.
QList<OxClassFactory*>& factoryRegistry()
{
    static QList<OxClassFactory*> factories;  // Not owned.
    return factories;
}

// Null when there is no application object or it is not a widget application; callers test this
// before touching widgets or styles.
QApplication* widgetApp()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance());
}

// The scene layer's warnings, shown over whatever the user is looking at.
void showUserWarning(const QString& title, const QString& text)
{
    if (!oxApp || !widgetApp()) {
        qWarning("%s: %s", qPrintable(title), qPrintable(text));
        return;
    }
    QMessageBox::warning(oxApp->getDialogParent(), title, text);
}

// What a tool of the scene layer did, in the main window's status line.
void showUserStatus(const QString& text)
{
    if (OxMainWindow* window = oxApp ? oxApp->getInterface() : nullptr)
        window->showStatusMessage(text, 10000);
}

} // namespace

struct OxApp::Private
{
    // Guarded, so it reads null once the window has been deleted.
    QPointer<OxMainWindow> window;
    OxPluginMgr* pluginMgr = nullptr;  // Owned through Qt parenting.
    bool closing = false;
    bool keepsSettings = false;
};

OxApp::OxApp(QObject* parent) : QObject(parent), d(new Private)
{
    setObjectName(QStringLiteral("OxApp"));
    // A second instance leaves the global pointer and the handlers alone; the destructor likewise
    // clears them only for the instance that holds them.
    if (!oxApp) {
        oxApp = this;
        OxUserWarning::setHandler(showUserWarning);
        OxUserStatus::setHandler(showUserStatus);
    }
    d->pluginMgr = new OxPluginMgr(this);

    if (QApplication* app = widgetApp()) {
        if (!qobject_cast<OxStyle*>(QApplication::style())) {
            // The proxy takes its base style, so it gets a fresh one of the same kind.
            QStyle* base = QStyleFactory::create(QApplication::style()->objectName());
            // QApplication takes ownership of the style it is given.
            QApplication::setStyle(new OxStyle(base ? base : QStyleFactory::create(QStringLiteral("Fusion"))));
        }
        connect(app, &QCoreApplication::aboutToQuit, this, [this]() { d->closing = true; });
    }
}

OxApp::~OxApp()
{
    d->closing = true;
    if (oxApp == this) {
        oxApp = nullptr;
        OxUserWarning::setHandler(OxUserWarning::Handler());
        OxUserStatus::setHandler(OxUserStatus::Handler());
    }
}

void OxApp::setInterface(OxMainWindow* window)
{
    if (d->window == window)
        return;
    d->window = window;
    // Emitted after the window is stored, so slots that call getInterface() already get the new
    // one.
    emit interfaceChanged(window);
}

void OxApp::setClosing(bool closing) { d->closing = closing; }
bool OxApp::keepsSettings() const { return d->keepsSettings; }
void OxApp::setKeepsSettings(bool keep) { d->keepsSettings = keep; }
OxPluginMgr* OxApp::getPluginMgr() const { return d->pluginMgr; }
OxMainWindow* OxApp::getInterface() const { return d->window; }

// Prefers the active modal widget, so a message opened from within a dialog appears above that
// dialog and not behind it.
QWidget* OxApp::getDialogParent() const
{
    if (widgetApp()) {
        if (QWidget* modal = QApplication::activeModalWidget())
            return modal;
    }
    return d->window;
}

bool OxApp::isClosing() const { return d->closing; }

QStyle* OxApp::getStyle() const
{
    return widgetApp() ? QApplication::style() : nullptr;
}

QString OxApp::getVersion() const
{
    return OxVersion::sdkVersion().toString();
}

// Calls nest: set, set, clear, clear takes the depth through 1, 2, 1, 0, and only the first and
// last steps touch the cursor.
void OxApp::setBusyCursor()
{
    // One override cursor for the outermost call: whatever the calls in between do to
    // the cursor, the last clear restores what was there before the first set.
    if (s_busyDepth++ == 0 && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void OxApp::clearBusyCursor()
{
    // A clear without a matching set is ignored, which keeps the depth from going negative.
    if (s_busyDepth <= 0)
        return;
    if (--s_busyDepth == 0 && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
}

int OxApp::busyCursorDepth() { return s_busyDepth; }

// Refuses null, a factory already registered and a class name already taken, so a lookup by name
// has one answer. The registry does not own the factory, so it must be unregistered before it is
// deleted.
bool OxApp::registerClassFactory(OxClassFactory* factory)
{
    if (!factory || factoryRegistry().contains(factory) || findClassFactory(QString::fromLatin1(factory->className())))
        return false;
    factoryRegistry().append(factory);
    return true;
}

void OxApp::unregisterClassFactory(OxClassFactory* factory)
{
    factoryRegistry().removeAll(factory);
}

QList<OxClassFactory*> OxApp::classFactories()
{
    return factoryRegistry();
}

OxClassFactory* OxApp::findClassFactory(const QString& className)
{
    if (className.isEmpty())
        return nullptr;
    for (OxClassFactory* f : qAsConst(factoryRegistry())) {
        if (QLatin1String(f->className()) == className)
            return f;
    }
    return nullptr;
}

void OxApp::registerClasses(QScriptEngine* engine)
{
    if (!engine)
        return;
    // Works on a copy, so a factory that changes the registry while registering does not disturb
    // the loop.
    const QList<OxClassFactory*> factories = factoryRegistry();
    for (OxClassFactory* f : factories) {
        // Caught for each factory separately, so one that throws does not keep the rest from
        // registering.
        try {
            f->registerClass(engine);
        } catch (...) {
            qWarning("OxApp: registering %s on a script engine failed", f->className());
        }
    }
}

// oxhost [options] [SCENE]: the host program. Loads the plug-ins and a scene and opens the
// main window; with --quit, or without a display, it runs the steps (selection, scripts,
// screenshot, view dumps) and exits. Exit status 0 on success, 1 when a plug-in, the
// scene, a script, the screenshot or a dump failed, 2 for a wrong argument; each failure
// is one line on stderr.

#include "oxapp.h"
#include "oxapplication.h"
#include "oxcommandline.h"
#include "oxhostoptions.h"
#include "oxhostwindow.h"
#include "oxmodalwatcher.h"
#include "oxnode.h"
#include "oxprivateruntimedir.h"
#include "oxscene.h"
#include "oxscripthost.h"
#include "oxtranslations.h"
#include "oxviewdump.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QScopedPointer>
#include <QTextStream>

#include <csignal>

namespace {

// A wrong argument is OxCommandLine::UsageError (2).
enum ExitStatus { Success = 0, Failure = 1 };

// Collects the failures of one run: each goes to stderr and the window at once.
class Failures
{
public:
    explicit Failures(OxHostWindow* window) : m_window(window) {}

    void add(const QString& message)
    {
        QTextStream(stderr) << "oxhost: " << message << '\n';
        m_window->reportError(message);
        m_failed = true;
    }
    bool any() const { return m_failed; }

private:
    OxHostWindow* m_window;
    bool m_failed = false;
};

bool applySelection(const QStringList& ids, Failures& failures)
{
    QList<OxNode*> nodes;
    for (const QString& id : ids) {
        OxNode* node = oxScene->findNode(id);
        if (!node) {
            failures.add(QCoreApplication::translate("oxhost", "--select: the scene has no node \"%1\"").arg(id));
            return false;
        }
        if (!nodes.contains(node))
            nodes.append(node);
    }
    oxScene->setSelection(nodes);
    return true;
}

bool writeScreenshot(QWidget* window, const QString& path, Failures& failures)
{
    const QImage image = window->grab().toImage();
    if (image.isNull() || !image.save(path, "PNG")) {
        failures.add(QCoreApplication::translate("oxhost", "--screenshot: cannot write %1").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    // Where the picture went is status, not a report: stdout stays the dumps' alone.
    QTextStream(stderr) << "oxhost: "
                        << QCoreApplication::translate("oxhost", "screenshot written to %1")
                               .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()))
                        << '\n';
    return true;
}

bool dumpView(const QString& name, int depth, Failures& failures)
{
    QAbstractItemView* view = OxViewDump::findView(name);
    if (!view || !view->model()) {
        failures.add(QCoreApplication::translate("oxhost", "--dump-view: no item view named \"%1\"; the views are: %2")
                         .arg(name, OxViewDump::viewNames().join(QLatin1String(", "))));
        return false;
    }
    QTextStream out(stdout);
    for (const QString& line : OxViewDump::dump(view->model(), depth))
        out << line << '\n';
    return true;
}

bool isHeadlessPlatform()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

QtMessageHandler s_defaultHandler = nullptr;

// Headless platforms report every window call they ignore ("This plugin does not
// support raise()"); those say nothing about the program and would bury its one line.
void headlessMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    s_defaultHandler(type, context, message);
}

// Scene, selection and scripts stop at the first failure, since each builds on the one
// before; the screenshot and the dumps then show what there is.
void runSteps(const OxHostOptions& options, OxHostWindow& window, OxScriptHost& scripts, Failures& failures)
{
    QString error;
    bool ok = window.openScene(options.scenePath, &error);
    if (!ok)
        failures.add(error);
    if (ok && !options.selection.isEmpty())
        ok = applySelection(options.selection, failures);
    for (int i = 0; ok && i < options.scripts.size(); ++i) {
        OxScriptHost::processPendingEvents();
        ok = scripts.runFile(options.scripts.at(i), &error);
        if (!ok)
            failures.add(error);
    }

    OxScriptHost::processPendingEvents();
    if (!options.screenshotPath.isEmpty())
        writeScreenshot(&window, options.screenshotPath, failures);
    for (const QString& name : options.dumpViews)
        dumpView(name, options.depth, failures);
}

// Without a display there is nothing to show a window on; the offscreen platform still
// lays it out, so scripts, screenshots and dumps work the same.
void chooseHeadlessPlatformWithoutDisplay()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace

int main(int argc, char** argv)
{
    // Past the file size limit a write fails with "File too large" and the save says so;
    // the signal's default would end the program and lose what was not saved.
    std::signal(SIGXFSZ, SIG_IGN);
    chooseHeadlessPlatformWithoutDisplay();
    // Static, so that it goes also when Qt itself ends the program (--help-all).
    static OxPrivateRuntimeDir runtimeDir;
    OxApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("oxhost"));
    QApplication::setApplicationVersion(QStringLiteral(OXHOST_VERSION));
    QApplication::setOrganizationName(QStringLiteral("oxpropertyhierarchyeditor"));
    // The desktop entry ties the window to its launcher; the installed theme icon wins,
    // the built-in one (drawn by the svg image plug-in, libqt5svg5) serves a moved tree.
    QGuiApplication::setDesktopFileName(QStringLiteral("oxhost"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("oxhost"), QIcon(QStringLiteral(":/oxhost/oxhost.svg"))));
    OxTranslations::install(&app);

    OxHostOptions options;
    switch (options.parse(QApplication::arguments())) {
    case OxHostOptions::ShowHelp:
        QTextStream(stdout) << options.helpText();
        return Success;
    case OxHostOptions::ShowVersion:
        QTextStream(stdout) << "oxhost " << QApplication::applicationVersion() << '\n';
        return Success;
    case OxHostOptions::Invalid:
        return OxCommandLine::usageError(options.errorText());
    case OxHostOptions::Run:
        break;
    }

    if (isHeadlessPlatform())
        s_defaultHandler = qInstallMessageHandler(headlessMessageHandler);

    OxApp application;
    OxScene scene;
    OxHostWindow window;
    // Nobody can answer a message box or close a window that is not on a screen.
    const bool headless = isHeadlessPlatform();
    window.setInteractive(!options.quit && !headless);
    application.setKeepsSettings(window.isInteractive());
    Failures failures(&window);

    // A folder named on the command line was checked already; a missing default one only
    // means this host runs without plug-ins.
    QStringList refusals;
    for (const QString& dir : qAsConst(options.pluginsDirs)) {
        if (options.pluginsDirGiven || QFileInfo(dir).isDir())
            refusals += window.loadPlugins(dir);
        else
            window.showStatusMessage(QCoreApplication::translate("oxhost", "No plug-ins folder at %1").arg(QDir::toNativeSeparators(dir)));
    }
    OxScriptHost scripts;
    scripts.setTimeLimit(options.scriptTimeLimit);
    if (window.isInteractive())
        scripts.setWindow(&window);
    QScopedPointer<OxModalWatcher> modalWatcher;
    if (!window.isInteractive()) {
        modalWatcher.reset(new OxModalWatcher);
        QObject::connect(modalWatcher.data(), &OxModalWatcher::modalShown, &scripts, &OxScriptHost::handleModal);
    }
    window.restoreLayout();
    window.show();
    for (const QString& refusal : refusals)
        failures.add(refusal);

    runSteps(options, window, scripts, failures);

    // A script may have closed the window already; there is nothing left to run then.
    if (options.quit || headless || !window.isVisible())
        return failures.any() ? Failure : Success;
    const int status = app.exec();
    return failures.any() ? Failure : status;
}

// OxScriptHost: the host's script engine, its globals and the helpers scripts call.

#include "oxscripthost.h"

#include "oxaction.h"
#include "oxactionmgr.h"
#include "oxapp.h"
#include "oxclassfactory.h"
#include "oxcontroller.h"
#include "oxhostwindow.h"
#include "oxmainwindow.h"
#include "oxmenuprobe.h"
#include "oxnode.h"
#include "oxpane.h"
#include "oxparameterspane.h"
#include "oxpanemgr.h"
#include "oxpersistentmenu.h"
#include "oxproperty.h"
#include "oxpropertylistdrag.h"
#include "oxscene.h"
#include "oxscenefile.h"
#include "oxscriptwrapper.h"
#include "oxvalueexplainer.h"
#include "oxviewdump.h"
#include "oxviewrows.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPersistentModelIndex>
#include <QScriptContext>
#include <QMimeData>
#include <QScriptEngine>
#include <QSet>
#include <QStatusBar>
#include <QTextStream>
#include <QUndoStack>

namespace {

// Looked up afresh on each call, since the application or its window may not exist yet when the
// engine is made. Callers have to cope with null.
OxMainWindow* mainWindow()
{
    return oxApp ? oxApp->getInterface() : nullptr;
}

// Script functions receive just the engine, so the host is found again through the global "host"
// that the constructor sets. A script that overwrites that global makes this return null, which is
// why scriptPrint tests the result.
OxScriptHost* hostOf(QScriptEngine* engine)
{
    return qobject_cast<OxScriptHost*>(engine->globalObject().property(QStringLiteral("host")).toQObject());
}

// Arguments are converted to strings and joined with single spaces: print(1, "a") writes "1 a",
// and print() writes an empty line.
QScriptValue scriptPrint(QScriptContext* context, QScriptEngine* engine)
{
    QStringList parts;
    for (int i = 0; i < context->argumentCount(); ++i)
        parts.append(context->argument(i).toString());
    const QString text = parts.join(QLatin1Char(' '));
    QTextStream out(stdout);
    out << text << '\n';
    // Without the flush the text could sit in the stream's buffer while other code writes to the
    // same output.
    out.flush();
    // Listeners get the text without the newline that goes to stdout.
    if (OxScriptHost* host = hostOf(engine))
        emit host->printed(text);
    return engine->undefinedValue();
}

QScriptValue scriptProcessEvents(QScriptContext*, QScriptEngine* engine)
{
    OxScriptHost::processPendingEvents();
    return engine->undefinedValue();
}

// A missing name arrives as undefined, so dumpView() looks for a view called "undefined" and
// normally ends in the ReferenceError. The host's own dumpView returns an empty string instead of
// throwing.
QScriptValue scriptDumpView(QScriptContext* context, QScriptEngine* engine)
{
    const QString name = context->argument(0).toString();
    const int depth = context->argumentCount() > 1 ? context->argument(1).toInt32() : 8;
    QAbstractItemView* view = OxViewDump::findView(name);
    if (!view)
        return context->throwError(QScriptContext::ReferenceError,
                                   QStringLiteral("no item view named \"%1\"").arg(name));
    return QScriptValue(engine, OxViewDump::dump(view->model(), depth).join(QLatin1Char('\n')));
}

// The frame a window manager gives a window whose contents stand at the point: a title
// bar above and a one-pixel border.
int titleHeight(const QWidget* window)
{
    // With a font 16 pixels high the bar is 26 pixels. windowFrame and drawWindow both take the
    // height from here, which keeps the contents aligned with the frame.
    return window->fontMetrics().height() + 10;
}

// Contents of 200 x 150 at (100, 100) with a 26-pixel title give a frame at (99, 73) of 202 x 178:
// one border row, the title, 150 rows of contents and one more border row.
QRect windowFrame(const QWidget* window, const QPoint& at)
{
    const int title = titleHeight(window);
    return QRect(at - QPoint(1, title + 1), window->size() + QSize(2, title + 2));
}

// Expects a frame made by windowFrame for the same window. The whole frame is filled first, and
// the title bar and contents then cover everything but the border.
void drawWindow(QPainter& painter, const QRect& frame, QWidget* window)
{
    const QPalette palette = window->palette();
    painter.fillRect(frame, palette.color(QPalette::Dark));
    const QRect bar(frame.left() + 1, frame.top() + 1, frame.width() - 2, titleHeight(window));
    painter.fillRect(bar, palette.color(QPalette::Highlight));
    painter.setPen(palette.color(QPalette::HighlightedText));
    painter.setFont(window->font());
    painter.drawText(bar.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, window->windowTitle());
    // QRect's bottom is its last row, not the one after it, so one more pixel down is where the
    // contents start. For a bar from 74 to 99 that is row 100.
    painter.drawPixmap(bar.bottomLeft() + QPoint(0, 1), window->grab());
}

} // namespace

struct OxScriptHost::Private
{
    QScriptEngine* engine = nullptr;  // Owned through Qt parenting.
    // Factories already handled, whether or not their registration succeeded. Entries are not
    // taken out again.
    QSet<const OxClassFactory*> registered;
    // Invalid when no handler is set; handleModal tests it with isFunction.
    QScriptValue modalHandler;
    // Cleared at the start of evaluate, which reports it at the end if the script itself did not
    // fail.
    QString handlerError;  // the first failure of the modal handler during a script
    QString currentFile;   // the script being run
    int timeLimit = OxScriptHost::kDefaultTimeLimit;  // seconds, 0 for none
    QTimer* budget = nullptr;  // Owned through Qt parenting.
    // Not owned. The pointer clears itself if the widget is destroyed, which also turns off the
    // Escape and close handling.
    QPointer<QWidget> window;
};

// The engine and timer come first because the rest uses them. The "host" global must be set before
// a script prints, and registerClasses runs last, on an engine that already has its fixed globals.
OxScriptHost::OxScriptHost(QObject* parent) : QObject(parent), d(new Private)
{
    setObjectName(QStringLiteral("OxScriptHost"));
    d->engine = new QScriptEngine(this);
    d->budget = new QTimer(this);
    d->budget->setSingleShot(true);
    // The timeout can arrive during a script only because evaluate makes the engine process
    // events; a single-shot timer reports it once per run.
    connect(d->budget, &QTimer::timeout, this, [this]() {
        stopEvaluation(tr("stopped: the script ran for more than %n second(s)", nullptr, d->timeLimit));
    });
    // The pointer types of the helpers' results; the wrapper routes these and any other.
    qRegisterMetaType<OxScene*>();
    qRegisterMetaType<OxElement*>();
    qRegisterMetaType<OxNode*>();
    qRegisterMetaType<OxSkeleton*>();
    qRegisterMetaType<OxBone*>();
    qRegisterMetaType<OxProperty*>();
    qRegisterMetaType<OxNumericProperty*>();
    qRegisterMetaType<OxController*>();
    qRegisterMetaType<OxERCLink*>();
    qRegisterMetaType<OxApp*>();
    qRegisterMetaType<OxMainWindow*>();
    qRegisterMetaType<OxPaneMgr*>();
    qRegisterMetaType<OxActionMgr*>();
    qRegisterMetaType<OxPane*>();
    qRegisterMetaType<OxAction*>();
    qRegisterMetaType<OxPersistentMenu*>();
    qRegisterMetaType<OxActionMenu*>();
    qRegisterMetaType<QAbstractItemView*>();
    qRegisterMetaType<QWidget*>();

    QScriptValue global = d->engine->globalObject();
    global.setProperty(QStringLiteral("print"), d->engine->newFunction(scriptPrint));
    global.setProperty(QStringLiteral("processEvents"), d->engine->newFunction(scriptProcessEvents, 0));
    // The number given to newFunction becomes the function's length property. It does not limit
    // how many arguments a script may pass, so the functions check the count themselves.
    global.setProperty(QStringLiteral("dumpView"), d->engine->newFunction(scriptDumpView, 2));
    global.setProperty(QStringLiteral("host"), OxScriptWrapper::wrap(d->engine, this));
    // Host classes scripts do not construct but whose enumerations they name, as in
    // host.createLink(a, b, OxERCLink.ERCAdd).
    global.setProperty(QStringLiteral("OxERCLink"), d->engine->newQMetaObject(&OxERCLink::staticMetaObject));
    registerClasses();
}

// The engine and timer are children of this object, so QObject's destructor deletes them after the
// members of this class are gone.
OxScriptHost::~OxScriptHost() = default;

QScriptEngine* OxScriptHost::engine() const { return d->engine; }

// Runs in the constructor and again before each evaluate. Factories that have appeared since are
// registered, ones already seen are skipped, and the globals for scene, app and main window are
// set anew, which also undoes a script's assignment to those names.
void OxScriptHost::registerClasses()
{
    const QList<OxClassFactory*> factories = OxApp::classFactories();
    for (OxClassFactory* factory : factories) {
        if (d->registered.contains(factory))
            continue;
        // Recorded before the attempt, so a factory that throws is warned about once and not tried
        // again on every run.
        d->registered.insert(factory);
        // One failing factory must not keep the remaining ones, or the globals below, from being
        // set up.
        try {
            factory->registerClass(d->engine);
        } catch (...) {
            qWarning("oxhost: registering %s on the script engine failed", factory->className());
        }
    }
    // After the factories: their conversions give way to the one that seals wrappers.
    OxScriptWrapper::install(d->engine);
    // The scene, application and window may have come after the engine.
    QScriptValue global = d->engine->globalObject();
    global.setProperty(QStringLiteral("scene"), OxScriptWrapper::wrap(d->engine, oxScene));
    global.setProperty(QStringLiteral("app"), OxScriptWrapper::wrap(d->engine, oxApp));
    OxMainWindow* window = mainWindow();
    global.setProperty(QStringLiteral("mainWindow"), OxScriptWrapper::wrap(d->engine, window));
}

// The source is read as UTF-8, and the path doubles as the file name in evaluate's messages. A
// file that cannot be opened returns false before the engine is touched.
bool OxScriptHost::runFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (error)
            *error = QDir::toNativeSeparators(path) + QLatin1String(": ") + file.errorString();
        return false;
    }
    return evaluate(QString::fromUtf8(file.readAll()), path, error);
}

namespace {

// The engine leaves the message of some syntax errors blank; the reader still learns
// what is wrong and where.
QString syntaxErrorText(const QScriptSyntaxCheckResult& syntax)
{
    // Line breaks and runs of spaces collapse, so the message fits on one line and a message of
    // blanks counts as empty.
    const QString message = syntax.errorMessage().simplified();
    if (!message.isEmpty())
        return message;
    // Intermediate means the text could still become valid if more followed, as with "if (a) {"
    // and no closing brace.
    return syntax.state() == QScriptSyntaxCheckResult::Intermediate
               ? QCoreApplication::translate("OxScriptHost", "syntax error: the script ends too early")
               : QCoreApplication::translate("OxScriptHost", "syntax error at column %1").arg(syntax.errorColumnNumber());
}

} // namespace

// Returns true only if the syntax is valid, the script ends without an uncaught exception and the
// modal handler did not fail. The time limit and event filter are set up just before the run and
// taken down straight after it, ahead of any return.
bool OxScriptHost::evaluate(const QString& program, const QString& fileName, QString* error)
{
    registerClasses();
    // Checked before running, so no statement of a malformed script takes effect. The message has
    // the form "file:line: text".
    const QScriptSyntaxCheckResult syntax = QScriptEngine::checkSyntax(program);
    if (syntax.state() != QScriptSyntaxCheckResult::Valid) {
        if (error)
            *error = QStringLiteral("%1:%2: %3").arg(QDir::toNativeSeparators(fileName))
                         .arg(syntax.errorLineNumber()).arg(syntaxErrorText(syntax));
        return false;
    }
    // A handler failure left from an earlier run must not fail this one. The file name is kept for
    // handleModal, which has no other way to know it.
    d->handlerError.clear();
    d->currentFile = fileName;
    // The limit is in seconds and the timer in milliseconds: 30 becomes 30000. With 0 the timer is
    // not started.
    if (d->timeLimit > 0)
        d->budget->start(d->timeLimit * 1000);
    // The engine looks at events only this often; the budget's timer is one of them.
    d->engine->setProcessEventsInterval(d->window ? 100 : (d->timeLimit > 0 ? d->timeLimit * 1000 : -1));
    // A filter on the application sees the events of every object in its thread, so it is
    // installed just for the run and eventFilter narrows the events down.
    if (d->window)
        qApp->installEventFilter(this);
    d->engine->evaluate(program, fileName);
    // Done without testing the window, which may have been destroyed during the run. Qt ignores
    // the request if the filter was not installed.
    qApp->removeEventFilter(this);
    d->engine->setProcessEventsInterval(-1);
    d->budget->stop();
    // The script's own exception takes precedence; a stored handler failure is reported only when
    // the script ran to its end.
    if (!d->engine->hasUncaughtException()) {
        if (d->handlerError.isEmpty())
            return true;
        if (error)
            *error = d->handlerError;
        return false;
    }
    // A stopped script has no line: the error came from outside it.
    const int line = d->engine->uncaughtExceptionLineNumber();
    if (error)
        *error = (line > 0 ? QStringLiteral("%1:%2: ").arg(QDir::toNativeSeparators(fileName)).arg(line)
                           : QDir::toNativeSeparators(fileName) + QLatin1String(": "))
                 + d->engine->uncaughtException().toString().simplified();
    // Comes after the line and text are read, since clearing discards them. Left in place, the
    // exception would still be pending for the next user of the engine.
    d->engine->clearExceptions();
    return false;
}

// A negative value counts as 0, no limit. The timer is started in evaluate, so a change during a
// run does not move that run's deadline.
void OxScriptHost::setTimeLimit(int seconds)
{
    d->timeLimit = qMax(0, seconds);
}

// Set it before evaluate: the event filter and the 100 ms event interval are chosen when a run
// starts. Null means a run without Escape or close handling.
void OxScriptHost::setWindow(QWidget* window)
{
    d->window = window;
}

// The reason is thrown as an error in the current context and handed over as the result of the
// aborted evaluation, so evaluate reports it like any other script failure. Does nothing while no
// script is running.
void OxScriptHost::stopEvaluation(const QString& reason)
{
    if (d->engine->isEvaluating())
        d->engine->abortEvaluation(d->engine->currentContext()->throwError(reason));
}

// Active only while a script runs and the window still exists; otherwise events pass through
// untouched.
bool OxScriptHost::eventFilter(QObject* watched, QEvent* event)
{
    if (!d->window || !d->engine->isEvaluating())
        return false;
    // Escape in a dialog the script opened is the dialog's.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
        && !QApplication::activeModalWidget()) {
        // The application filter may see the key first on a native window object, which is no
        // QWidget. It passes then, and is acted on when it reaches a widget inside the window.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == d->window) {
            stopEvaluation(tr("stopped: Escape was pressed"));
            // The key has done its work and goes no further, so Escape does not also act on the
            // focused widget.
            return true;
        }
    } else if (event->type() == QEvent::Close && watched == d->window) {
        // Unlike Escape, the close event is let through to the window after the script is stopped.
        stopEvaluation(tr("stopped: the window was closed"));
    }
    return false;
}

// Widgets and objects waiting on deleteLater can be gone when this returns, so callers should not
// keep raw pointers to them across the call.
void OxScriptHost::processPendingEvents()
{
    // Refreshes post further events and zero timers; a bounded number of rounds keeps a
    // timer that re-arms itself from hanging the caller.
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    for (int round = 0; round < 200; ++round) {
        QCoreApplication::sendPostedEvents();
        // The plain call above leaves deleteLater requests made at the current event loop level
        // waiting. Asking for their type delivers them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Without a dispatcher nothing counts as worked, and the loop ends after its first round.
        const bool worked = dispatcher ? dispatcher->processEvents(QEventLoop::AllEvents) : false;
        // Stops at the first round that handled nothing and leaves nothing pending, usually long
        // before the cap.
        if (!worked && !(dispatcher && dispatcher->hasPendingEvents()))
            break;
    }
}

// Null for an unknown id as well as for no scene; no script error is raised, so scripts can use it
// to test whether a node exists.
OxNode* OxScriptHost::findNode(const QString& id) const
{
    return oxScene ? oxScene->findNode(id) : nullptr;
}

// An unknown node and an unknown property both give null, so the result does not tell them apart.
OxProperty* OxScriptHost::findProperty(const QString& nodeId, const QString& propertyName) const
{
    OxNode* node = findNode(nodeId);
    return node ? node->findProperty(propertyName) : nullptr;
}

// Replaces the scene's selection. Unknown ids are skipped and the count covers those found: with
// ids "a" and "x" where only "a" exists, "a" is selected and 1 returned.
int OxScriptHost::select(const QStringList& ids)
{
    if (!oxScene)
        return 0;
    QList<OxNode*> nodes;
    for (const QString& id : ids) {
        if (OxNode* node = findNode(id))
            nodes.append(node);
    }
    oxScene->setSelection(nodes);
    return nodes.size();
}

OxERCLink* OxScriptHost::createLink(OxNumericProperty* controller, OxNumericProperty* controlled,
                                    int type, int position)
{
    // Scripts pass the type as a plain number. One that belongs to no stage is turned away here
    // with null, before it is used to create a link.
    if (OxERCLink::stageForType(OxERCLink::ERCType(type)) < 0)
        return nullptr;
    return OxERCLink::createErcLinkOfType(controller, controlled, OxERCLink::ERCType(type), position);
}

// The ids, the parent and the kind are checked before a node is built, so those failures leave the
// scene unchanged. Failures raise a script error and return null.
OxNode* OxScriptHost::createNode(const QString& kind, const QString& id, const QString& label,
                                 const QString& parentId)
{
    if (!oxScene) {
        scriptError(QStringLiteral("host.createNode: there is no scene"));
        return nullptr;
    }
    if (!OxScene::isNodeNameUsable(id) || oxScene->findNode(id)) {
        scriptError(QStringLiteral("host.createNode: \"%1\" is not a free node id").arg(id));
        return nullptr;
    }
    OxNode* parent = nullptr;
    // An empty parent id is allowed and means no parent. An id that is given but unknown is an
    // error, not a silent fallback to the top level.
    if (!parentId.isEmpty() && !(parent = oxScene->findNode(parentId))) {
        scriptError(QStringLiteral("host.createNode: there is no node \"%1\"").arg(parentId));
        return nullptr;
    }
    OxNode* node = nullptr;
    if (kind == QLatin1String("node")) {
        node = new OxNode(id);
    } else if (kind == QLatin1String("figure")) {
        node = new OxSkeleton(id);
    } else if (kind == QLatin1String("legacyFigure")) {
        node = new OxLegacyFigure(id);
    } else if (kind == QLatin1String("bone")) {
        // A bone belongs to the figure of its parent.
        OxSkeleton* figure = parent ? parent->getSkeleton() : nullptr;
        // Catches both a missing parent and a parent outside any figure, since the bone's
        // constructor needs the figure.
        if (!figure) {
            scriptError(QStringLiteral("host.createNode: a bone needs a parent in a figure"));
            return nullptr;
        }
        node = new OxBone(id, figure);
    } else {
        scriptError(QStringLiteral("host.createNode: unknown kind \"%1\" (expected \"node\", \"figure\", "
                                   "\"legacyFigure\" or \"bone\")").arg(kind));
        return nullptr;
    }
    node->setLabel(label.isEmpty() ? id : label);
    // Until the scene accepts the node it belongs to this method, so a refused one is deleted
    // here.
    if (!oxScene->addNode(node)) {
        delete node;
        scriptError(QStringLiteral("host.createNode: the scene refused \"%1\"").arg(id));
        return nullptr;
    }
    // The node is already in the scene by now, so a refused parent is undone through removeNode
    // rather than by deleting it here.
    if (parent && !node->setNodeParent(parent)) {
        oxScene->removeNode(node);
        scriptError(QStringLiteral("host.createNode: \"%1\" cannot be the parent of \"%2\"").arg(parentId, id));
        return nullptr;
    }
    return node;
}

// The property is built first and offered to the node second. Failures raise a script error and
// return null.
OxProperty* OxScriptHost::createProperty(const QString& nodeId, const QString& type, const QString& name,
                                         const QString& label)
{
    OxNode* node = findNode(nodeId);
    if (!node) {
        scriptError(QStringLiteral("host.createProperty: there is no node \"%1\"").arg(nodeId));
        return nullptr;
    }
    OxProperty* prop = nullptr;
    if (type == QLatin1String("float"))
        prop = new OxFloatProperty(name);
    else if (type == QLatin1String("int"))
        prop = new OxIntProperty(name);
    else if (type == QLatin1String("enum"))
        prop = new OxEnumProperty(name);
    else if (type == QLatin1String("bool"))
        prop = new OxBoolProperty(name);
    else if (type == QLatin1String("color"))
        prop = new OxColorProperty(name);
    else if (type == QLatin1String("node"))
        prop = new OxNumericNodeProperty(name);
    else if (type == QLatin1String("string"))
        prop = new OxStringProperty(name);
    // Still null only if the type matched none of the names above.
    if (!prop) {
        scriptError(QStringLiteral("host.createProperty: unknown type \"%1\" (expected \"float\", \"int\", "
                                   "\"enum\", \"bool\", \"color\", \"node\" or \"string\")").arg(type));
        return nullptr;
    }
    prop->setLabel(label.isEmpty() ? name : label);
    // addProperty returns 0 on success. An empty name is caught first, so in both failing cases
    // the property was not added and is deleted here.
    if (name.isEmpty() || node->addProperty(prop) != 0) {
        delete prop;
        scriptError(QStringLiteral("host.createProperty: \"%1\" has a property \"%2\" already, or the name is empty")
                        .arg(nodeId, name));
        return nullptr;
    }
    return prop;
}

bool OxScriptHost::saveScene(const QString& path)
{
    // As File > Save As does: the window names the file, and the scene is no longer modified.
    QString error;
    // If the host window exists it alone does the saving, and its failure is not followed by a
    // direct save. The other branch serves a run without that window.
    if (auto* window = qobject_cast<OxHostWindow*>(mainWindow())) {
        if (window->saveScene(path, &error))
            return true;
    } else if (oxScene && OxSceneFile::save(path, oxScene, &error)) {
        // There is no window to do this on this path. Marking the stack clean is what makes the
        // scene count as unmodified.
        oxScene->undoStack()->setClean();
        return true;
    }
    // An empty error text is taken to mean that there was no scene to save.
    scriptError(error.isEmpty() ? QStringLiteral("host.saveScene: there is no scene") : error);
    return false;
}

QObject* OxScriptHost::undoStack() const
{
    return oxScene ? oxScene->undoStack() : nullptr;
}

// The index is the number of steps currently applied. With steps a, b and c and one undo, it is 2
// and c is the step a redo would apply. Without a scene the map is empty, so it has no "steps"
// key.
QVariantMap OxScriptHost::undoHistory() const
{
    QVariantMap history;
    QUndoStack* stack = oxScene ? oxScene->undoStack() : nullptr;
    if (!stack)
        return history;
    QStringList steps;
    for (int i = 0; i < stack->count(); ++i)
        steps << stack->text(i);
    history.insert(QStringLiteral("steps"), steps);
    history.insert(QStringLiteral("index"), stack->index());
    history.insert(QStringLiteral("clean"), stack->isClean());
    return history;
}

QVariantMap OxScriptHost::explainValue(OxProperty* property)
{
    return explain(property, nullptr);
}

// Passes the frame by address so that explain can tell frame 0 from no frame given.
QVariantMap OxScriptHost::explainValue(OxProperty* property, int frame)
{
    return explain(property, &frame);
}

QVariantMap OxScriptHost::explain(OxProperty* property, const int* frame)
{
    // A null argument and a property that is not numeric both end up null here and share one
    // error.
    auto* prop = qobject_cast<OxNumericProperty*>(property);
    if (!prop) {
        scriptError(QStringLiteral("host.explainValue: the first argument is not a numeric property"));
        return QVariantMap();
    }
    return (frame ? OxValueExplainer::explain(prop, *frame) : OxValueExplainer::explain(prop)).toVariantMap();
}

// The link is removed through the property that owns it. A null link or one without a numeric
// owner gives false and no script error.
bool OxScriptHost::removeLink(OxERCLink* link)
{
    OxNumericProperty* owner = link ? qobject_cast<OxNumericProperty*>(link->getOwner()) : nullptr;
    if (!owner)
        return false;
    owner->removeController(link);
    return true;
}

// Null means no window, no pane manager or no such pane. showPane, findAction and
// findPersistentMenu guard against a missing window or manager in the same way.
OxPane* OxScriptHost::findPane(const QString& className) const
{
    OxMainWindow* window = mainWindow();
    return window && window->getPaneMgr() ? window->getPaneMgr()->findPane(className) : nullptr;
}

OxPane* OxScriptHost::showPane(const QString& className)
{
    OxMainWindow* window = mainWindow();
    return window && window->getPaneMgr() ? window->getPaneMgr()->showPane(className) : nullptr;
}

OxAction* OxScriptHost::findAction(const QString& name) const
{
    OxMainWindow* window = mainWindow();
    return window && window->getActionMgr() ? window->getActionMgr()->findAction(name) : nullptr;
}

OxPersistentMenu* OxScriptHost::findPersistentMenu(const QString& name) const
{
    OxMainWindow* window = mainWindow();
    return window && window->getActionMgr() ? window->getActionMgr()->findPersistentMenu(name) : nullptr;
}

QAbstractItemView* OxScriptHost::findView(const QString& objectName) const
{
    return OxViewDump::findView(objectName);
}

// A view that does not exist gives an empty string, where the global dumpView function throws.
QString OxScriptHost::dumpView(const QString& objectName, int depth) const
{
    QAbstractItemView* view = OxViewDump::findView(objectName);
    return view ? OxViewDump::dump(view->model(), depth).join(QLatin1Char('\n')) : QString();
}

bool OxScriptHost::findRow(const QString& viewName, const QStringList& path) const
{
    return OxViewRows::find(OxViewDump::findView(viewName), path).isValid();
}

// Each entry is a path of its own, one text per level: [["Figure", "Hip"], ["Light"]] names two
// rows. A bare string converts to a path of one level.
int OxScriptHost::selectRows(const QString& viewName, const QVariantList& paths)
{
    QList<QStringList> rows;
    for (const QVariant& path : paths)
        rows.append(path.toStringList());
    return OxViewRows::select(OxViewDump::findView(viewName), rows);
}

// The result is in global screen coordinates, where a script could send the mouse.
QVariantMap OxScriptHost::rowRect(const QString& viewName, const QStringList& path, int column)
{
    QAbstractItemView* view = OxViewDump::findView(viewName);
    if (!view) {
        scriptError(QStringLiteral("no item view named \"%1\"").arg(viewName));
        return QVariantMap();
    }
    const QModelIndex row = OxViewRows::find(view, path);
    if (!row.isValid()) {
        scriptError(QStringLiteral("no row \"%1\" in \"%2\"").arg(path.join(QLatin1Char('/')), viewName));
        return QVariantMap();
    }
    // Must come before measuring: a row under a collapsed parent has no rectangle, and scrolling
    // moves the ones that do.
    OxViewRows::reveal(view, row);
    const QRect cell = view->visualRect(row.sibling(row.row(), column));
    // visualRect is relative to the viewport, not the view, so mapping from the view would be off
    // by its frame and header.
    const QPoint topLeft = view->viewport()->mapToGlobal(cell.topLeft());
    return QVariantMap({ { QStringLiteral("x"), topLeft.x() }, { QStringLiteral("y"), topLeft.y() },
                         { QStringLiteral("width"), cell.width() }, { QStringLiteral("height"), cell.height() } });
}

// Throwing does not leave the C++ method, it only marks the script as failed, so callers still
// have to return afterwards. When the call does not come from a script, the message goes to the
// log instead.
void OxScriptHost::scriptError(const QString& message)
{
    if (QScriptContext* script = context())
        script->throwError(message);
    else
        qWarning("oxhost: %s", qPrintable(message));
}

// Shared start of contextMenu and triggerContextMenu: finds the view and row, raises the script
// error if either is missing, and selects the row. On null the caller returns at once, as the
// error is already raised.
QAbstractItemView* OxScriptHost::contextMenuRow(const QString& viewName, const QStringList& path,
                                                QModelIndex* row)
{
    QAbstractItemView* view = OxViewDump::findView(viewName);
    if (!view) {
        scriptError(QStringLiteral("no item view named \"%1\"").arg(viewName));
        return nullptr;
    }
    *row = OxViewRows::find(view, path);
    if (!row->isValid()) {
        scriptError(QStringLiteral("no row \"%1\" in \"%2\"").arg(path.join(QLatin1Char('/')), viewName));
        return nullptr;
    }
    OxViewRows::select(view, QList<QStringList>() << path);
    return view;
}

QVariantList OxScriptHost::contextMenu(const QString& viewName, const QStringList& path)
{
    QModelIndex found;
    QAbstractItemView* view = contextMenuRow(viewName, path, &found);
    if (!view)
        return QVariantList();
    // Opening the menu can run code that changes the model. A persistent index follows its row
    // through that, or turns invalid, where a plain one could point at the wrong row.
    const QPersistentModelIndex row(found);
    QVariantList entries;
    // The probe calls the function that asks for the menu and collects the entries. False means no
    // menu appeared, which is an error here and not an empty list.
    if (!OxMenuProbe::read([view, row]() { OxViewRows::requestContextMenu(view, row); }, &entries))
        scriptError(QStringLiteral("row \"%1\" in \"%2\" opened no context menu")
                        .arg(path.join(QLatin1Char('/')), viewName));
    return entries;
}

// The entry is a path through submenus with slashes between levels: "Create/Bone" is looked up as
// "Create", then "Bone".
bool OxScriptHost::triggerContextMenu(const QString& viewName, const QStringList& path, const QString& entry)
{
    QModelIndex found;
    QAbstractItemView* view = contextMenuRow(viewName, path, &found);
    if (!view)
        return false;
    const QPersistentModelIndex row(found);
    const QString where = path.join(QLatin1Char('/'));
    switch (OxMenuProbe::trigger([view, row]() { OxViewRows::requestContextMenu(view, row); },
                                 entry.split(QLatin1Char('/')))) {
    case OxMenuProbe::Triggered:
        return true;
    // A disabled entry returns false without an error, so a script can tell it from an entry that
    // does not exist, which throws.
    case OxMenuProbe::Disabled:
        return false;
    case OxMenuProbe::NoSuchEntry:
        scriptError(QStringLiteral("the context menu of row \"%1\" in \"%2\" has no entry \"%3\"")
                        .arg(where, viewName, entry));
        return false;
    // Leaves the switch for the error below, which reports that no menu opened.
    case OxMenuProbe::NoMenu:
        break;
    }
    scriptError(QStringLiteral("row \"%1\" in \"%2\" opened no context menu").arg(where, viewName));
    return false;
}

// With an empty property list it drops what a drag of the rows selected in the Parameters pane
// would carry, otherwise the listed properties. Failures here are logged and return false; they do
// not throw in the script.
bool OxScriptHost::dropOnRow(const QString& viewName, const QStringList& path,
                             const QVariantList& properties)
{
    QAbstractItemView* view = OxViewDump::findView(viewName);
    const QModelIndex index = OxViewRows::find(view, path);
    if (!index.isValid()) {
        qWarning("host.dropOnRow: no row \"%s\" in the view \"%s\"",
                 qPrintable(path.join(QLatin1String("\", \""))), qPrintable(viewName));
        return false;
    }
    QScopedPointer<QMimeData> data;
    if (properties.isEmpty()) {
        const auto* parameters = qobject_cast<OxParameterTree*>(OxViewDump::findView(QStringLiteral("ParametersTreeView")));
        if (parameters)
            data.reset(parameters->selectionDragData());
        // Covers both a missing Parameters tree and a tree that has nothing selected to drag.
        if (!data) {
            qWarning("host.dropOnRow: no property row is selected in the Parameters pane");
            return false;
        }
    } else {
        QList<OxProperty*> list;
        for (int i = 0; i < properties.size(); ++i) {
            auto* prop = qobject_cast<OxProperty*>(properties.at(i).value<QObject*>());
            // One entry that is not a property cancels the whole drop, so a list is never dropped
            // in part.
            if (!prop) {
                qWarning("host.dropOnRow: entry %d of the property list is not a property", i);
                return false;
            }
            list.append(prop);
        }
        data.reset(new OxPropertyListDrag(list));
    }
    // The data is only lent to the drop; the scoped pointer deletes it when this method returns.
    return OxViewRows::drop(view, index, data.data());
}

bool OxScriptHost::screenshot(const QString& path)
{
    // Composed from the widgets themselves, so it works alike on a display and offscreen:
    // the main window, then the other windows over it (framed, as a window manager shows
    // them), then open menus; the picture grows to hold windows that stand out.
    QWidget* window = mainWindow();
    QList<QWidget*> windows, popups;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // Popups are kept apart because they are drawn last and without a frame, as open menus lie
        // over the windows.
        if (top != window && top->isVisible())
            (top->windowType() == Qt::Popup ? popups : windows).append(top);
    }
    QPixmap picture;
    if (window) {
        // Positions below are relative to the main window's contents, whose top left corner is (0,
        // 0).
        const QPoint origin = window->mapToGlobal(QPoint(0, 0));
        QRect bounds(QPoint(0, 0), window->size());
        // A main window of 800 x 600 and a dialog frame reaching 20 pixels past its left edge give
        // bounds from x = -20, 820 wide. Popups are not counted, so a menu is cut off where it
        // leaves the bounds.
        for (QWidget* top : qAsConst(windows))
            bounds |= windowFrame(top, top->mapToGlobal(QPoint(0, 0)) - origin);
        picture = QPixmap(bounds.size());
        // A new pixmap's contents are undefined, so the area that no window covers needs a colour.
        picture.fill(QColor(0x6b, 0x73, 0x7c));
        QPainter painter(&picture);
        // Shifts the origin so that negative positions land inside the picture. With bounds from x
        // = -20 the main window is drawn at x = 20.
        painter.translate(-bounds.topLeft());
        painter.drawPixmap(0, 0, window->grab());
        for (QWidget* top : qAsConst(windows))
            drawWindow(painter, windowFrame(top, top->mapToGlobal(QPoint(0, 0)) - origin), top);
        for (QWidget* top : qAsConst(popups))
            painter.drawPixmap(top->mapToGlobal(QPoint(0, 0)) - origin, top->grab());
    }
    // The picture is null when there is no main window. Saving picks the image format from the
    // path's suffix, so an unknown suffix fails here too.
    if (picture.isNull() || !picture.save(path)) {
        scriptError(QStringLiteral("cannot write the screenshot %1").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    return true;
}

void OxScriptHost::processEvents()
{
    processPendingEvents();
}

QString OxScriptHost::statusMessage() const
{
    OxMainWindow* window = mainWindow();
    return window ? window->statusBar()->currentMessage() : QString();
}

// Anything but a function, such as null, removes the current handler.
void OxScriptHost::setModalHandler(const QScriptValue& handler)
{
    d->modalHandler = handler.isFunction() ? handler : QScriptValue();
}

// Calls the script's handler with the wrapped widget. A failure is stored and cleared, so the
// script that opened the dialog carries on, and evaluate returns the failure as its error at the
// end.
void OxScriptHost::handleModal(QWidget* widget)
{
    if (!widget || !d->modalHandler.isFunction())
        return;
    QScriptValue handler = d->modalHandler;  // the handler may replace itself
    // The invalid first argument makes the global object "this" inside the handler.
    handler.call(QScriptValue(), QScriptValueList() << OxScriptWrapper::wrap(d->engine, widget));
    if (!d->engine->hasUncaughtException())
        return;
    // Only the first failure is kept. If the handler throws for two dialogs in one run, evaluate
    // reports the one from the first.
    if (d->handlerError.isEmpty()) {
        d->handlerError = QStringLiteral("%1:%2: %3").arg(QDir::toNativeSeparators(d->currentFile))
                              .arg(d->engine->uncaughtExceptionLineNumber())
                              .arg(d->engine->uncaughtException().toString().simplified());
    }
    d->engine->clearExceptions();
}

// OxHostWindow: oxhost's main window with its panes, File and Window menus, and status bar.

#include "oxhostwindow.h"

#include "oxactionmgr.h"
#include "oxapp.h"
#include "oxlinkpane.h"
#include "oxpane.h"
#include "oxpanemgr.h"
#include "oxparameterspane.h"
#include "oxplugin.h"
#include "oxpluginmgr.h"
#include "oxscene.h"
#include "oxscenefile.h"
#include "oxscenepane.h"
#include "oxsceneundo.h"

#include <QAction>
#include <QCloseEvent>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <QUndoStack>

namespace {

// Builds the host's main window, arranges its docks and carries the scene between file and screen.
// The constructor makes the menus, the panes and the layout entry in that order; loadPlugins()
// then adds panes and restoreLayout() applies the saved arrangement to them. Opening and saving,
// from a menu or from main(), end in openScene() and saveScene(), which on success meet in
// adoptScenePath(). That marks the undo stack clean, and the title and the save question read the
// same clean state. The interactive flag decides whether failures and unsaved changes raise a box
// and whether the layout is stored.
const char* const sceneFilter = QT_TRANSLATE_NOOP("OxHostWindow", "Scenes (*.oxscene);;All files (*)");

// The default layout, left to right: each pane's dock area and its share of the window's
// width in sixteenths. A new pane of the default layout is one more row.
struct DockPlace
{
    const char* paneClass;
    Qt::DockWidgetArea area;
    // The shares of the rows add up to 16: 4, 6 and 6 give 320, 480 and 480 pixels in a window
    // 1280 wide. A new row needs the others cut back to keep that sum.
    int widthSixteenths;
};

// The order matters, because resetLayout() docks the rows one after another, so of two rows in the
// same area the later one lands further right. The link pane has no row; placeInspector() puts it
// under the parameters.
const DockPlace defaultDockPlaces[] = {
    { "OxScenePane", Qt::LeftDockWidgetArea, 4 },
    { "OxPropertyHierarchyPane", Qt::RightDockWidgetArea, 6 },
    { "OxParametersPane", Qt::RightDockWidgetArea, 6 },
};

} // namespace

struct OxHostWindow::Private
{
    OxScenePane* scenePane = nullptr;            // Owned through Qt parenting.
    OxParametersPane* parametersPane = nullptr;  // Owned through Qt parenting.
    OxLinkPane* inspectorPane = nullptr;  // Owned through Qt parenting.
    QLabel* sceneLabel = nullptr;                // Permanent status bar text.
    QAction* layoutSeparator = nullptr;          // Owned by the Window menu.
    QAction* resetLayout = nullptr;              // Owned by the Window menu.
    // Absolute path of the last scene loaded or saved. While it is empty the title says Untitled
    // and Save asks for a file name.
    QString scenePath;
    bool interactive = true;
};

// The scene has to exist before the window does: the Edit menu and the connections that keep the
// title current are made here or not at all.
OxHostWindow::OxHostWindow(QWidget* parent) : OxMainWindow(parent), d(new Private)
{
    setObjectName(QStringLiteral("OxHostWindow"));
    createFileMenu();
    createEditMenu();
    createHostPanes();
    createLayoutMenuEntry();

    QAction* about = getHelpMenu()->addAction(tr("&About oxhost"));
    about->setObjectName(QStringLiteral("AboutAction"));
    connect(about, &QAction::triggered, this, &OxHostWindow::showAbout);

    d->sceneLabel = new QLabel(this);
    d->sceneLabel->setObjectName(QStringLiteral("SceneStatusLbl"));
    statusBar()->addPermanentWidget(d->sceneLabel);
    if (oxScene) {
        // The first two signals change the counts in the status bar, the third the modified mark
        // in the title; updateTitle() refreshes both together.
        connect(oxScene, &OxScene::nodeListChanged, this, &OxHostWindow::updateTitle);
        connect(oxScene, &OxScene::nodeSelectionListChanged, this, &OxHostWindow::updateTitle);
        connect(oxScene->undoStack(), &QUndoStack::cleanChanged, this, &OxHostWindow::updateTitle);
    }
    resize(1280, 800);
    updateTitle();
}

// Defined here, where Private is complete, because the QScopedPointer deletes it.
OxHostWindow::~OxHostWindow() = default;

void OxHostWindow::setInteractive(bool interactive) { d->interactive = interactive; }
bool OxHostWindow::isInteractive() const { return d->interactive; }
OxScenePane* OxHostWindow::scenePane() const { return d->scenePane; }
OxParametersPane* OxHostWindow::parametersPane() const { return d->parametersPane; }
QString OxHostWindow::getScenePath() const { return d->scenePath; }

void OxHostWindow::createFileMenu()
{
    QMenu* file = getFileMenu();
    QAction* open = file->addAction(style()->standardIcon(QStyle::SP_DialogOpenButton), tr("&Open..."));
    open->setObjectName(QStringLiteral("OpenSceneAction"));
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, &OxHostWindow::openSceneFromDialog);

    QAction* save = file->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), tr("&Save"));
    save->setObjectName(QStringLiteral("SaveSceneAction"));
    save->setShortcut(QKeySequence::Save);
    connect(save, &QAction::triggered, this, &OxHostWindow::saveCurrentScene);

    QAction* saveAs = file->addAction(tr("Save &As..."));
    saveAs->setObjectName(QStringLiteral("SaveSceneAsAction"));
    saveAs->setShortcut(QKeySequence::SaveAs);
    connect(saveAs, &QAction::triggered, this, &OxHostWindow::saveSceneFromDialog);

    QToolBar* bar = addToolBar(tr("File"));
    // saveState() and restoreState() recognize tool bars and docks by object name, so a changed
    // name loses the saved place.
    bar->setObjectName(QStringLiteral("FileToolBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addAction(open);
    bar->addAction(save);

    file->addSeparator();
    QAction* quit = file->addAction(tr("&Quit"));
    quit->setObjectName(QStringLiteral("QuitAction"));
    quit->setShortcut(QKeySequence::Quit);
    quit->setMenuRole(QAction::QuitRole);
    // Goes through close(), so that closeEvent() can ask about unsaved changes and store the
    // layout.
    connect(quit, &QAction::triggered, this, &QWidget::close);
}

namespace {

// QUndoStack's own texts put a prefix before the step's name, which leaves a translation
// no form of its own for "nothing to undo"; this one has a text for each case.
void followStepText(QAction* action, QUndoStack* stack, QString (QUndoStack::*text)() const,
                    void (QUndoStack::*changed)(const QString&), const QString& bare,
                    const QString& format)
{
    // Captured by value, since the lambda outlives this call and its reference parameters. With
    // the format "&Undo %1" a step named Move gives "&Undo Move"; an empty step gives the bare
    // "&Undo".
    auto update = [action, bare, format](const QString& step) {
        action->setText(step.isEmpty() ? bare : format.arg(step));
    };
    // The stack's own action also sets its text on this signal. Slots run in the order they were
    // connected, so this connection has to come after createUndoAction() or createRedoAction() for
    // its text to stay. With the action as context, the connection ends when the action is
    // deleted.
    QObject::connect(stack, changed, action, update);
    // The signal tells of later changes only, so the first text is set by hand.
    update((stack->*text)());
}

} // namespace

void OxHostWindow::createEditMenu()
{
    if (!oxScene)
        return;
    QMenu* edit = new QMenu(tr("&Edit"), this);
    edit->setObjectName(QStringLiteral("EditMenu"));
    // Inserted before the Window menu's action, so Edit stands directly to its left.
    menuBar()->insertMenu(getWindowMenu()->menuAction(), edit);
    QUndoStack* stack = oxScene->undoStack();
    QAction* undo = stack->createUndoAction(edit);
    undo->setObjectName(QStringLiteral("UndoAction"));
    undo->setShortcut(QKeySequence::Undo);
    followStepText(undo, stack, &QUndoStack::undoText, &QUndoStack::undoTextChanged, tr("&Undo"), tr("&Undo %1"));
    QAction* redo = stack->createRedoAction(edit);
    redo->setObjectName(QStringLiteral("RedoAction"));
    // Both common keys on every platform; QKeySequence::Redo is only one of them offscreen.
    redo->setShortcuts({ QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y) });
    followStepText(redo, stack, &QUndoStack::redoText, &QUndoStack::redoTextChanged, tr("&Redo"), tr("&Redo %1"));
    edit->addAction(undo);
    edit->addAction(redo);
}

void OxHostWindow::createHostPanes()
{
    // Pane actions first, so the manager ties each one to its dock when the pane comes.
    getActionMgr()->addAction(new OxPaneAction(QStringLiteral("OxScenePane")));
    getActionMgr()->addAction(new OxPaneAction(QStringLiteral("OxParametersPane")));
    getActionMgr()->addAction(new OxPaneAction(QStringLiteral("OxLinkPane")));

    d->scenePane = new OxScenePane;
    getPaneMgr()->addPane(d->scenePane, Qt::LeftDockWidgetArea);
    d->parametersPane = new OxParametersPane;
    getPaneMgr()->addPane(d->parametersPane, Qt::RightDockWidgetArea);
    d->inspectorPane = new OxLinkPane;
    getPaneMgr()->addPane(d->inspectorPane, Qt::RightDockWidgetArea);
    // Needs both docks, so it follows the last addPane().
    placeInspector();
    // Docks fill the window; there is no viewport in this host.
    setCentralWidget(nullptr);
    // This governs docking by hand; a saved layout is checked for tabs in restoreLayout().
    setDockOptions(dockOptions() & ~QMainWindow::AllowTabbedDocks);
}

void OxHostWindow::createLayoutMenuEntry()
{
    d->layoutSeparator = getWindowMenu()->addSeparator();
    d->resetLayout = getWindowMenu()->addAction(tr("Reset Layout"));
    d->resetLayout->setObjectName(QStringLiteral("ResetLayoutAction"));
    connect(d->resetLayout, &QAction::triggered, this, &OxHostWindow::resetLayout);
}

// Does nothing while Reset Layout is still last. Otherwise it moves the separator and the entry to
// the end; removeAction() takes them out of the menu without deleting them, so the same objects
// can be added again.
void OxHostWindow::keepLayoutEntryLast()
{
    QMenu* window = getWindowMenu();
    if (window->actions().endsWith(d->resetLayout))
        return;
    window->removeAction(d->layoutSeparator);
    window->removeAction(d->resetLayout);
    window->addAction(d->layoutSeparator);
    window->addAction(d->resetLayout);
}

void OxHostWindow::resetLayout()
{
    QList<QDockWidget*> docks;
    QList<int> widths;
    for (const DockPlace& place : defaultDockPlaces) {
        QDockWidget* dock = getPaneMgr()->dockOf(getPaneMgr()->findPane(QLatin1String(place.paneClass)));
        // A pane that is not there, such as one whose plug-in was not loaded, is passed over and
        // the others are still placed.
        if (!dock)
            continue;
        // Taken out first, so it leaves any tab group or split it was in; a floating
        // dock stays floating through that, so it lands first.
        removeDockWidget(dock);
        addDockWidget(place.area, dock, Qt::Horizontal);
        dock->setFloating(false);
        // removeDockWidget() hid the dock, and adding it again does not show it.
        dock->show();
        docks.append(dock);
        // Multiplied before dividing, so the integer division rounds once: 6 * 1280 / 16 is 480.
        widths.append(place.widthSixteenths * width() / 16);
    }
    placeInspector();
    // Widths come last, after the docks are in place, because docking and splitting share out the
    // space anew.
    resizeDocks(docks, widths, Qt::Horizontal);
}

// Also shows and docks an inspector that was hidden or floating, so each caller brings it back
// into view. Without both docks it changes nothing.
void OxHostWindow::placeInspector()
{
    QDockWidget* parameters = getPaneMgr()->dockOf(d->parametersPane);
    QDockWidget* inspector = getPaneMgr()->dockOf(d->inspectorPane);
    if (!parameters || !inspector)
        return;
    inspector->setFloating(false);
    splitDockWidget(parameters, inspector, Qt::Vertical);
    inspector->show();
    // The heights act as a proportion of 3 to 7, 240 and 560 for a window 800 high; the dock
    // layout fits them to the room it really has.
    resizeDocks({ parameters, inspector }, { 3 * height() / 10, 7 * height() / 10 }, Qt::Vertical);
}

bool OxHostWindow::hasTabbedDocks() const
{
    for (const QDockWidget* dock : findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // The cast is there because tabifiedDockWidgets() takes a non-const pointer; the dock is
        // only asked about.
        if (!tabifiedDockWidgets(const_cast<QDockWidget*>(dock)).isEmpty())
            return true;
    }
    return false;
}

QStringList OxHostWindow::loadPlugins(const QString& folder)
{
    QStringList errors;
    OxPluginMgr* plugins = oxApp ? oxApp->getPluginMgr() : nullptr;
    if (!plugins)
        return errors;
    // The panes that came with this folder are found by position: with 3 classes before and 5
    // after, those at 3 and 4 are shown. This relies on new classes being appended to the list.
    const int before = getPaneMgr()->registeredPaneClasses().size();
    int accepted = 0;
    {
        // The inner block ends the busy scope as soon as the loading is done, before the panes are
        // shown.
        OxBusyCursorScope busy;
        accepted = plugins->loadPlugins(folder, &errors);
    }
    const QStringList paneClasses = getPaneMgr()->registeredPaneClasses();
    for (int i = before; i < paneClasses.size(); ++i) {
        if (OxPane* pane = getPaneMgr()->showPane(paneClasses.at(i)))
            arrangePluginPane(pane);
    }
    keepLayoutEntryLast();
    showStatusMessage(tr("%n plug-in(s) loaded from %1", nullptr, accepted).arg(QDir::toNativeSeparators(folder)), 5000);
    // Refusals are returned and not reported here; main() gathers them over the folders and
    // reports them once the window is shown.
    return errors;
}

void OxHostWindow::arrangePluginPane(OxPane* pane)
{
    // A plug-in's pane sits between the scene and the parameters, and gets the most room.
    QDockWidget* dock = getPaneMgr()->dockOf(pane);
    QDockWidget* scene = getPaneMgr()->dockOf(d->scenePane);
    QDockWidget* parameters = getPaneMgr()->dockOf(d->parametersPane);
    // Arranges the pane only while it and the parameters are both in the right area; a pane docked
    // elsewhere stays where it is.
    if (!dock || !scene || !parameters || dockWidgetArea(parameters) != Qt::RightDockWidgetArea
        || dockWidgetArea(dock) != Qt::RightDockWidgetArea)
        return;
    // splitDockWidget() moves its second dock beside the first, so it is the parameters that move,
    // to the right of the plug-in's pane.
    splitDockWidget(dock, parameters, Qt::Horizontal);
    // The parameters have just moved, so the inspector is put below them again.
    placeInspector();
    // The same shares as in defaultDockPlaces; a change there belongs here too, or Reset Layout
    // and a fresh start will differ.
    resizeDocks({ scene, dock, parameters }, { 4 * width() / 16, 6 * width() / 16, 6 * width() / 16 },
                Qt::Horizontal);
}

// Has to run after the plug-ins are loaded, since restoreState() can place only docks that exist.
// On a first run the stored values are empty, both restore calls fail, and the layout built so far
// stays.
void OxHostWindow::restoreLayout()
{
    if (!d->interactive)
        return;
    // Stored under the organization and application names that main() sets, with the same keys as
    // in closeEvent().
    QSettings settings;
    restoreGeometry(settings.value(QStringLiteral("window/geometry")).toByteArray());
    restoreState(settings.value(QStringLiteral("window/state")).toByteArray());
    if (hasTabbedDocks())
        resetLayout();
}

void OxHostWindow::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open, with nothing stored, when the user cancels or the
    // save does not go through.
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    if (d->interactive) {
        QSettings settings;
        settings.setValue(QStringLiteral("window/geometry"), saveGeometry());
        settings.setValue(QStringLiteral("window/state"), saveState());
    }
    OxMainWindow::closeEvent(event);
}

bool OxHostWindow::openScene(const QString& path, QString* error)
{
    if (!oxScene) {
        if (error)
            *error = tr("no scene to load into");
        return false;
    }
    QString message;
    bool ok = false;
    {
        OxBusyCursorScope busy;
        ok = OxSceneFile::load(path, oxScene, &message);
    }
    if (!ok) {
        // Folds line breaks into spaces, so the error stays the single line that callers print.
        // Returning here leaves the path, the title and the clean state as they were.
        message = message.simplified();
        if (error)
            *error = message;
        return false;
    }
    // The title and the status bar name the file; where it lies is the user's business.
    adoptScenePath(path, tr("Loaded %1").arg(QFileInfo(path).fileName()));
    return true;
}

bool OxHostWindow::saveScene(const QString& path, QString* error)
{
    QString message;
    bool ok = false;
    {
        OxBusyCursorScope busy;
        // Without a scene the && stops before save(), so message stays empty and the text below
        // names the reason instead.
        ok = oxScene && OxSceneFile::save(path, oxScene, &message);
    }
    if (!ok) {
        message = message.isEmpty() ? tr("%1: no scene to save").arg(path) : message.simplified();
        if (error)
            *error = message;
        return false;
    }
    adoptScenePath(path, tr("Saved %1").arg(QFileInfo(path).fileName()));
    return true;
}

void OxHostWindow::adoptScenePath(const QString& path, const QString& status)
{
    // Made absolute, so a later Save reaches the same file even if the working directory has
    // changed.
    d->scenePath = QFileInfo(path).absoluteFilePath();
    if (oxScene)
        oxScene->undoStack()->setClean();
    // setClean() signals only when the state changes. Loading over an unchanged scene would bring
    // no signal, and the title would keep the old name without this call.
    updateTitle();
    showStatusMessage(status, 5000);
}

void OxHostWindow::reportError(const QString& message)
{
    showStatusMessage(message);
    if (d->interactive)
        QMessageBox::warning(oxApp ? oxApp->getDialogParent() : this, tr("oxhost"), message);
}

bool OxHostWindow::isSceneModified() const
{
    // Every change of the contents is a step of the history; the selection is none.
    return oxScene && !oxScene->undoStack()->isClean();
}

bool OxHostWindow::maybeSave()
{
    // A headless run gets true at once, so it closes without a question and unsaved changes are
    // dropped.
    if (!d->interactive || !isSceneModified())
        return true;
    const QString name = d->scenePath.isEmpty() ? tr("Untitled") : QFileInfo(d->scenePath).fileName();
    const QMessageBox::StandardButton answer = QMessageBox::question(
        this, tr("oxhost"), tr("The scene %1 has changed. Save the changes?").arg(name),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Discard)
        return true;
    saveCurrentScene();
    // Asks the history and not the save itself, so a failed write and a cancelled file dialog both
    // count as not saved and stop the close or the open.
    return !isSceneModified();
}

void OxHostWindow::openSceneFromDialog()
{
    // Asked before the file dialog, so cancelling here leaves the scene and its changes alone.
    if (!maybeSave())
        return;
    const QString dir = d->scenePath.isEmpty() ? QDir::currentPath() : QFileInfo(d->scenePath).path();
    const QString path = QFileDialog::getOpenFileName(this, tr("Open Scene"), dir, tr(sceneFilter));
    QString error;
    // An empty path means that the dialog was cancelled, which is no error.
    if (!path.isEmpty() && !openScene(path, &error))
        reportError(error);
}

void OxHostWindow::saveCurrentScene()
{
    if (d->scenePath.isEmpty()) {
        saveSceneFromDialog();
        return;
    }
    QString error;
    if (!saveScene(d->scenePath, &error))
        reportError(error);
}

void OxHostWindow::saveSceneFromDialog()
{
    // The full path offers the current file name in the dialog; without one it starts in the
    // working directory.
    const QString dir = d->scenePath.isEmpty() ? QDir::currentPath() : d->scenePath;
    QString path = QFileDialog::getSaveFileName(this, tr("Save Scene As"), dir, tr(sceneFilter));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1String(".oxscene");
    QString error;
    if (!saveScene(path, &error))
        reportError(error);
}

void OxHostWindow::showAbout()
{
    QStringList lines;
    lines << tr("<b>oxhost</b> %1, SDK %2").arg(QCoreApplication::applicationVersion(),
                                                 OxPluginMgr::hostSDKVersion().toString());
    if (OxPluginMgr* plugins = oxApp ? oxApp->getPluginMgr() : nullptr) {
        for (int i = 0; i < plugins->getNumPlugins(); ++i) {
            const OxPlugin* plugin = plugins->getPlugin(i);
            // The box shows rich text because of the tags in the lines, so a name containing < has
            // to be escaped to appear as written.
            lines << tr("%1 %2").arg(plugin->getName().toHtmlEscaped(), plugin->getVersion().toString());
        }
    }
    QMessageBox::about(this, tr("About oxhost"), lines.join(QLatin1String("<br>")));
}

void OxHostWindow::updateTitle()
{
    const QString name = d->scenePath.isEmpty() ? tr("Untitled") : QFileInfo(d->scenePath).fileName();
    // Qt replaces [*] with the modified mark when setWindowModified() is true and with nothing
    // otherwise, so the placeholder has to stay in translations.
    setWindowTitle(tr("%1[*] - oxhost").arg(name));
    setWindowModified(isSceneModified());
    if (d->sceneLabel && oxScene)
        d->sceneLabel->setText(tr("%n node(s)", nullptr, oxScene->getNumNodes())
                               + QLatin1String(", ")
                               + tr("%n selected", nullptr, oxScene->getNumSelectedNodes()));
}

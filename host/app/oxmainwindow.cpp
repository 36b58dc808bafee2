// OxMainWindow: the host's main window, its menus, docked panes and status bar.

#include "oxmainwindow.h"

#include "oxactionmgr.h"
#include "oxapp.h"
#include "oxpanemgr.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

struct OxMainWindow::Private
{
    OxActionMgr* actionMgr = nullptr;  // Owned through Qt parenting.
    OxPaneMgr* paneMgr = nullptr;      // Owned through Qt parenting.
    QMenu* fileMenu = nullptr;
    QMenu* windowMenu = nullptr;
    QMenu* helpMenu = nullptr;
};

OxMainWindow::OxMainWindow(QWidget* parent) : QMainWindow(parent), d(new Private)
{
    setObjectName(QStringLiteral("OxMainWindow"));
    setDockNestingEnabled(true);
    setDockOptions(dockOptions() | QMainWindow::AllowTabbedDocks);

    d->fileMenu = menuBar()->addMenu(tr("&File"));
    d->fileMenu->setObjectName(QStringLiteral("FileMenu"));
    d->windowMenu = menuBar()->addMenu(tr("&Window"));
    d->windowMenu->setObjectName(QStringLiteral("WindowMenu"));
    d->helpMenu = menuBar()->addMenu(tr("&Help"));
    d->helpMenu->setObjectName(QStringLiteral("HelpMenu"));

    d->actionMgr = new OxActionMgr(this);
    d->paneMgr = new OxPaneMgr(this);
    statusBar()->showMessage(tr("Ready"));

    if (oxApp && !oxApp->getInterface())
        oxApp->setInterface(this);
}

OxMainWindow::~OxMainWindow()
{
    // Panes and actions of plug-ins may ask the application for the window while they
    // go; answer null from here on.
    if (oxApp && oxApp->getInterface() == this)
        oxApp->setInterface(nullptr);
    // Panes and actions go while the managers they may ask are still whole.
    const QList<QDockWidget*> docks = findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly);
    qDeleteAll(docks);
    delete d->actionMgr;
    d->actionMgr = nullptr;
    delete d->paneMgr;
    d->paneMgr = nullptr;
}

QMenu* OxMainWindow::getFileMenu() const { return d->fileMenu; }
QMenu* OxMainWindow::getWindowMenu() const { return d->windowMenu; }
QMenu* OxMainWindow::getHelpMenu() const { return d->helpMenu; }
OxActionMgr* OxMainWindow::getActionMgr() const { return d->actionMgr; }
OxPaneMgr* OxMainWindow::getPaneMgr() const { return d->paneMgr; }

void OxMainWindow::showStatusMessage(const QString& message, int timeoutMs)
{
    statusBar()->showMessage(message, timeoutMs);
}

void OxMainWindow::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted() && oxApp && oxApp->getInterface() == this)
        oxApp->setClosing(true);
}

void OxMainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange && d->actionMgr)
        d->actionMgr->styleChange();
    QMainWindow::changeEvent(event);
}

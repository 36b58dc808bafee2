// OxPaneMgr: the host's panes docked in the main window, made when first shown.

#include "oxpanemgr.h"

#include "oxactionmgr.h"
#include "oxclassfactory.h"
#include "oxmainwindow.h"
#include "oxpane.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QHash>
#include <QPointer>

// Keeps two records: the pane classes a factory can create, and the panes docked so far. Showing a
// pane by class name looks among the docked panes first; failing that, the factory makes one,
// addPane() wraps it in a dock and links it to its pane action, and paneCreated goes out before
// the dock is shown. Window and panes are held through QPointer, so they read as null once
// destroyed, and the code that walks the pane list has to allow for such entries.
struct OxPaneMgr::Private
{
    struct PaneClass
    {
        // Has to outlive its registration, because showPane() calls through it and no entry is
        // ever taken out.
        OxClassFactory* factory = nullptr;  // Not owned.
        Qt::DockWidgetArea area = Qt::RightDockWidgetArea;
    };

    QPointer<OxMainWindow> window;
    // A destroyed pane leaves a null entry behind, so the list's size can exceed the number of
    // live panes; getNumPanes() counts the live ones.
    QList<QPointer<OxPane>> panes;
    // Keeps the order of registration, which the hash does not; default actions are added in this
    // order.
    QList<QString> classOrder;
    QHash<QString, PaneClass> classes;
};

OxPaneMgr::OxPaneMgr(OxMainWindow* window) : QObject(window), d(new Private)
{
    d->window = window;
    setObjectName(QStringLiteral("OxPaneMgr"));
}

OxPaneMgr::~OxPaneMgr() = default;

bool OxPaneMgr::registerPaneClass(OxClassFactory* factory, Qt::DockWidgetArea area)
{
    if (!factory || !factory->inherits(&OxPane::staticMetaObject))
        return false;
    const QString name = QString::fromLatin1(factory->className());
    if (d->classes.contains(name))
        return false;
    d->classes.insert(name, Private::PaneClass{factory, area});
    d->classOrder.append(name);
    return true;
}

bool OxPaneMgr::isPaneClassRegistered(const QString& className) const
{
    return d->classes.contains(className);
}

QStringList OxPaneMgr::registeredPaneClasses() const
{
    return d->classOrder;
}

bool OxPaneMgr::addPane(OxPane* pane, Qt::DockWidgetArea area)
{
    if (!pane || containsPane(pane) || !d->window)
        return false;
    const QString className = QString::fromLatin1(pane->metaObject()->className());
    if (pane->objectName().isEmpty())
        pane->setObjectName(className);

    QDockWidget* dock = new QDockWidget(pane->getLabel(), d->window);
    dock->setObjectName(className + QLatin1String("Dock"));
    // Makes the dock the pane's parent, which is what dockOf() relies on to find it again.
    dock->setWidget(pane);
    connect(pane, &OxPane::labelChanged, dock, &QDockWidget::setWindowTitle);
    d->window->addDockWidget(area, dock);
    d->panes.append(pane);

    if (OxPaneAction* action = findPaneAction(className)) {
        // The pane's own label, translated; the one made from its class name is English.
        action->setText(pane->getLabel());
        action->setDescription(QCoreApplication::translate("OxPaneAction", "Shows or hides the %1 pane.")
                                   .arg(pane->getLabel()));
        // toggled reports later changes only, so the present state is copied before connecting.
        // From then on the check mark follows the dock however it is opened or closed.
        action->setChecked(!dock->isHidden());
        connect(dock->toggleViewAction(), &QAction::toggled, action, &QAction::setChecked);
    }
    return true;
}

bool OxPaneMgr::containsPane(const OxPane* pane) const
{
    for (const QPointer<OxPane>& p : d->panes) {
        // The entry of a destroyed pane equals a null argument, so a match counts only when the
        // pane asked for is not null.
        if (p == pane)
            return pane != nullptr;
    }
    return false;
}

QDockWidget* OxPaneMgr::dockOf(const OxPane* pane) const
{
    return pane && containsPane(pane) ? qobject_cast<QDockWidget*>(pane->parentWidget()) : nullptr;
}

OxPaneIterator OxPaneMgr::paneListIterator() const
{
    // The iterator walks a copy, so panes docked during the walk do not disturb it.
    QList<OxPane*> panes;
    for (const QPointer<OxPane>& p : d->panes) {
        if (p)
            panes.append(p);
    }
    return OxPaneIterator(panes);
}

void OxPaneMgr::createMissingPaneActions()
{
    OxActionMgr* actions = d->window ? d->window->getActionMgr() : nullptr;
    if (!actions)
        return;
    for (const QString& name : qAsConst(d->classOrder)) {
        if (!findPaneAction(name))
            actions->addAction(new OxPaneAction(name));
    }
}

OxPaneAction* OxPaneMgr::findPaneAction(const QString& className) const
{
    // The main window's destructor deletes its action manager before this object, so null is
    // possible here.
    OxActionMgr* actions = d->window ? d->window->getActionMgr() : nullptr;
    if (!actions)
        return nullptr;
    OxActionIterator it = actions->actionListIterator();
    while (it.hasNext()) {
        OxPaneAction* a = qobject_cast<OxPaneAction*>(it.next());
        if (a && a->getPaneClassName() == className)
            return a;
    }
    return nullptr;
}

OxPane* OxPaneMgr::findPane(const QString& className) const
{
    if (className.isEmpty())
        return nullptr;
    // Class names are tried on all panes before any object name, so a pane of the right class wins
    // even over an earlier one that merely bears that name.
    for (const QPointer<OxPane>& p : d->panes) {
        if (p && QLatin1String(p->metaObject()->className()) == className)
            return p;
    }
    for (const QPointer<OxPane>& p : d->panes) {
        if (p && p->objectName() == className)
            return p;
    }
    return nullptr;
}

OxPane* OxPaneMgr::showPane(const QString& className)
{
    OxPane* pane = findPane(className);
    if (!pane) {
        auto it = d->classes.constFind(className);
        if (it == d->classes.constEnd())
            return nullptr;
        QObject* object = it->factory->createInstanceOrNull();
        pane = qobject_cast<OxPane*>(object);
        if (!pane) {
            // The object may exist but be no pane; it belongs to the caller of the factory, so it
            // is deleted here.
            delete object;
            qWarning("OxPaneMgr: the factory of %s made no pane", qPrintable(className));
            return nullptr;
        }
        if (!addPane(pane, it->area)) {
            delete pane;
            return nullptr;
        }
        // Sent after docking, so receivers can already reach the pane through findPane() and
        // dockOf().
        emit paneCreated(pane);
    }
    showPane(pane);
    return pane;
}

void OxPaneMgr::showPane(OxPane* pane)
{
    if (!pane)
        return;
    if (!containsPane(pane))
        addPane(pane);
    if (QDockWidget* dock = dockOf(pane)) {
        dock->show();
        // In a group of tabbed docks show() alone can leave the pane behind another tab.
        dock->raise();
    } else {
        pane->show();
    }
}

void OxPaneMgr::hidePane(const QString& className)
{
    if (OxPane* pane = findPane(className))
        pane->hidePane();
}

int OxPaneMgr::getNumPanes() const
{
    int n = 0;
    for (const QPointer<OxPane>& p : d->panes)
        n += p ? 1 : 0;
    return n;
}

OxPane* OxPaneMgr::getPane(int i) const
{
    int n = 0;
    for (const QPointer<OxPane>& p : d->panes) {
        // The index counts live panes only: with A, a null entry and B, index 1 gives B, since n
        // does not advance on the null. A negative or too large index falls through to null.
        if (p && n++ == i)
            return p;
    }
    return nullptr;
}

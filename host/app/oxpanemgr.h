#pragma once

#include "oxcoreglobal.h"

#include <QList>
#include <QListIterator>
#include <QObject>
#include <QScopedPointer>
#include <QString>

class OxClassFactory;
class OxMainWindow;
class OxPane;
class OxPaneAction;
class QDockWidget;

typedef QListIterator<OxPane*> OxPaneIterator;

// Docks the host's panes in the main window. Pane classes that plug-ins bring are
// registered by factory and created the first time their pane is shown; every pane class
// has one pane action in the Window menu.
class OXCORE_EXPORT OxPaneMgr : public QObject
{
    Q_OBJECT
public:
    explicit OxPaneMgr(OxMainWindow* window);
    ~OxPaneMgr() override;

    // Registers a pane class (the factory's class must derive from OxPane). The factory
    // is not owned. False for a class that is no pane or is registered already.
    bool registerPaneClass(OxClassFactory* factory, Qt::DockWidgetArea area = Qt::RightDockWidgetArea);
    bool isPaneClassRegistered(const QString& className) const;
    QStringList registeredPaneClasses() const;

    // Docks a pane made elsewhere; the main window takes it. False for null or a pane
    // already docked.
    bool addPane(OxPane* pane, Qt::DockWidgetArea area = Qt::RightDockWidgetArea);
    bool containsPane(const OxPane* pane) const;
    QDockWidget* dockOf(const OxPane* pane) const;
    OxPaneIterator paneListIterator() const;

    // Makes sure every pane class has its pane action: the one a plug-in brought, or a
    // default one made here.
    void createMissingPaneActions();
    OxPaneAction* findPaneAction(const QString& className) const;

public slots:
    // The existing pane of that class name (or, failing that, object name); creates
    // nothing.
    OxPane* findPane(const QString& className) const;
    // Shows the pane, creating it first from its factory if need be. Null when the class
    // is unknown or cannot be created.
    OxPane* showPane(const QString& className);
    void showPane(OxPane* pane);
    void hidePane(const QString& className);
    int getNumPanes() const;
    OxPane* getPane(int i) const;

signals:
    void paneCreated(OxPane* pane);

private:
    struct Private;
    QScopedPointer<Private> d;
};

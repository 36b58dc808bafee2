// OxActionMgr, OxActionMenu and OxActionMenuItem: the host's actions and persistent menus.

#pragma once

#include "oxcoreglobal.h"

#include <QList>
#include <QListIterator>
#include <QObject>
#include <QScopedPointer>
#include <QString>

class OxAction;
class OxActionMenu;
class OxActionMgr;
class OxMainWindow;
class OxPersistentMenu;
class QMenu;
class QToolBar;

// One entry of an action menu: a host action (by object name), a separator, or a
// submenu with items of its own.
class OXCORE_EXPORT OxActionMenuItem
{
public:
    enum Kind { ActionItem, SeparatorItem, SubMenuItem };

    virtual ~OxActionMenuItem();

    Kind getKind() const;
    // The action's object name (action items).
    QString getActionName() const;
    // The submenu's title (submenu items).
    QString getLabel() const;
    // The submenu's items (submenu items), else null. Owned by the item.
    OxActionMenu* getSubMenu() const;

    // Adds the item to the menu: the action the manager finds by name (an action it does
    // not know is left out), a separator, or a submenu filled in turn. False when nothing
    // was added.
    virtual bool doAddToMenu(OxActionMgr* actionMgr, QMenu* menu) const;

private:
    friend class OxActionMenu;
    OxActionMenuItem(Kind kind, const QString& text, OxActionMenu* parentMenu);
    Q_DISABLE_COPY(OxActionMenuItem)
    struct Private;
    QScopedPointer<Private> d;
};

typedef QListIterator<OxActionMenuItem*> OxActionMenuItemIterator;

// An ordered list of menu items, as customised by the user or a script.
class OXCORE_EXPORT OxActionMenu : public QObject
{
    Q_OBJECT
public:
    explicit OxActionMenu(QObject* parent = nullptr);
    ~OxActionMenu() override;

    OxActionMenuItem* getItem(int i) const;
    OxActionMenuItemIterator itemListIterator() const;

public slots:
    int getNumItems() const;
    // Each insertion goes at the index, or appends when the index is out of range.
    void insertAction(const QString& actionName, int at = -1);
    void insertSeparator(int at = -1);
    // The new submenu's items.
    OxActionMenu* insertSubMenu(const QString& label, int at = -1);
    void removeItem(int i);
    void clear();

signals:
    void itemsChanged();

private:
    OxActionMenuItem* insertItem(OxActionMenuItem* item, int at);

    struct Private;
    QScopedPointer<Private> d;
};

typedef QListIterator<OxAction*> OxActionIterator;

// Keeps the host's actions and persistent menus. An added action goes into the menu of
// its action group, or of its default menu path; the manager owns what it is given.
class OXCORE_EXPORT OxActionMgr : public QObject
{
    Q_OBJECT
public:
    explicit OxActionMgr(OxMainWindow* window);
    ~OxActionMgr() override;

    OxActionIterator actionListIterator() const;
    // The main window's menu for a path such as "Tools" or "Tools/Links", made on demand.
    QMenu* getMenu(const QString& path);
    QToolBar* getToolBar(const QString& name);

public slots:
    // Takes the action: false for null, for an action already added, or for one whose
    // object name another action has.
    bool addAction(OxAction* action);
    // Gives the action back to the caller (its parent is cleared) and out of the menus.
    bool removeAction(OxAction* action);
    OxAction* findAction(const QString& name) const;
    int getNumActions() const;
    OxAction* getAction(int i) const;

    // Takes the menu: false for null or for a menu of a class already present.
    bool addPersistentMenu(OxPersistentMenu* menu);
    // By class name, such as "OxPropertyHierarchyPaneContextMenu", or else by menu name.
    OxPersistentMenu* findPersistentMenu(const QString& name) const;
    int getNumPersistentMenus() const;
    OxPersistentMenu* getPersistentMenu(int i) const;

    void setActiveMenu(OxActionMenu* menu);
    void clearActiveMenu();
    OxActionMenu* getActiveMenu() const;

    // Tells every action that the style changed.
    void styleChange();

signals:
    void actionAdded(OxAction* action);
    void activeMenuChanged(OxActionMenu* menu);

private:
    struct Private;
    QScopedPointer<Private> d;
};

// OxActionMgr, OxActionMenu and OxActionMenuItem: the host's actions and persistent menus.

#include "oxactionmgr.h"

#include "oxaction.h"
#include "oxmainwindow.h"
#include "oxpersistentmenu.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

// --- OxActionMenuItem -----------------------------------------------------------------

struct OxActionMenuItem::Private
{
    Kind kind = SeparatorItem;
    QString text;
    OxActionMenu* subMenu = nullptr;  // Owned.
};

OxActionMenuItem::OxActionMenuItem(Kind kind, const QString& text, OxActionMenu* parentMenu)
    : d(new Private)
{
    d->kind = kind;
    // One string serves two kinds, as an action's object name or as a submenu's title; the getters
    // check the kind so that one is not taken for the other.
    d->text = text;
    if (kind == SubMenuItem)
        d->subMenu = new OxActionMenu(parentMenu);
}

OxActionMenuItem::~OxActionMenuItem()
{
    // The submenu also has the enclosing menu as its Qt parent, but it dies only once:
    // ~OxActionMenu deletes its items first, and a deleted submenu has left the parent's child
    // list before QObject clears that list.
    delete d->subMenu;
}

OxActionMenuItem::Kind OxActionMenuItem::getKind() const { return d->kind; }

QString OxActionMenuItem::getActionName() const
{
    return d->kind == ActionItem ? d->text : QString();
}

QString OxActionMenuItem::getLabel() const
{
    return d->kind == SubMenuItem ? d->text : QString();
}

OxActionMenu* OxActionMenuItem::getSubMenu() const { return d->subMenu; }

bool OxActionMenuItem::doAddToMenu(OxActionMgr* actionMgr, QMenu* menu) const
{
    if (!menu)
        return false;
    switch (d->kind) {
    case ActionItem: {
        // Looked up by name each time a menu is filled, so an item may name an action that is
        // added later or has since been removed.
        OxAction* action = actionMgr ? actionMgr->findAction(d->text) : nullptr;
        if (!action)
            return false;
        menu->addAction(action);
        return true;
    }
    case SeparatorItem:
        menu->addSeparator();
        return true;
    case SubMenuItem: {
        QMenu* sub = menu->addMenu(d->text);
        // The results of the nested calls are ignored: a submenu whose two actions are both
        // unknown is still added, empty, and counts as added.
        OxActionMenuItemIterator it = d->subMenu->itemListIterator();
        while (it.hasNext())
            it.next()->doAddToMenu(actionMgr, sub);
        return true;
    }
    }
    return false;
}

// --- OxActionMenu ---------------------------------------------------------------------

struct OxActionMenu::Private
{
    QList<OxActionMenuItem*> items;  // Owned.
};

OxActionMenu::OxActionMenu(QObject* parent) : QObject(parent), d(new Private) {}

OxActionMenu::~OxActionMenu()
{
    qDeleteAll(d->items);
}

int OxActionMenu::getNumItems() const { return d->items.size(); }

OxActionMenuItem* OxActionMenu::getItem(int i) const
{
    return i >= 0 && i < d->items.size() ? d->items.at(i) : nullptr;
}

OxActionMenuItemIterator OxActionMenu::itemListIterator() const
{
    // QListIterator holds its own copy of the list: it does not see later insertions, and its
    // pointers to items deleted meanwhile dangle.
    return OxActionMenuItemIterator(d->items);
}

OxActionMenuItem* OxActionMenu::insertItem(OxActionMenuItem* item, int at)
{
    // With three items, 0 puts the new one first, 3 appends it, and so do -1 and 7.
    d->items.insert(at >= 0 && at <= d->items.size() ? at : d->items.size(), item);
    emit itemsChanged();
    return item;
}

void OxActionMenu::insertAction(const QString& actionName, int at)
{
    // An empty name adds nothing and sends no signal.
    if (!actionName.isEmpty())
        insertItem(new OxActionMenuItem(OxActionMenuItem::ActionItem, actionName, this), at);
}

void OxActionMenu::insertSeparator(int at)
{
    insertItem(new OxActionMenuItem(OxActionMenuItem::SeparatorItem, QString(), this), at);
}

OxActionMenu* OxActionMenu::insertSubMenu(const QString& label, int at)
{
    // Later edits of the returned submenu emit its own itemsChanged, not this menu's.
    return insertItem(new OxActionMenuItem(OxActionMenuItem::SubMenuItem, label, this), at)
        ->getSubMenu();
}

void OxActionMenu::removeItem(int i)
{
    if (i < 0 || i >= d->items.size())
        return;
    // Deleting a submenu item takes its whole subtree along, so pointers from insertSubMenu or
    // getItem into it end here.
    delete d->items.takeAt(i);
    emit itemsChanged();
}

void OxActionMenu::clear()
{
    if (d->items.isEmpty())
        return;
    qDeleteAll(d->items);
    d->items.clear();
    emit itemsChanged();
}

// --- OxActionMgr ----------------------------------------------------------------------

struct OxActionMgr::Private
{
    QPointer<OxMainWindow> window;
    QList<OxAction*> actions;            // Owned through Qt parenting.
    QList<OxPersistentMenu*> menus;      // Owned through Qt parenting.
    QPointer<OxActionMenu> activeMenu;   // Not owned.
};

OxActionMgr::OxActionMgr(OxMainWindow* window) : QObject(window), d(new Private)
{
    d->window = window;
    setObjectName(QStringLiteral("OxActionMgr"));
}

OxActionMgr::~OxActionMgr()
{
    // Children die after this destructor; make sure no list points at them meanwhile.
    const QList<OxAction*> actions = d->actions;
    // Emptied before the deletions: each deleted action emits destroyed, whose handler removes it
    // from this list, and that must not touch the list being walked. The same holds for the menus.
    d->actions.clear();
    qDeleteAll(actions);
    const QList<OxPersistentMenu*> menus = d->menus;
    d->menus.clear();
    qDeleteAll(menus);
}

OxActionIterator OxActionMgr::actionListIterator() const
{
    return OxActionIterator(d->actions);
}

namespace {

QString plainTitle(const QString& title)
{
    // Drops the mnemonic mark and outer blanks, so "&Tools" and "Tools " both become "Tools".
    QString t = title;
    t.remove(QLatin1Char('&'));
    return t.trimmed();
}

QMenu* findSubMenu(const QList<QAction*>& actions, const QString& title)
{
    const QString wanted = plainTitle(title);
    for (QAction* a : actions) {
        // Ignoring case and mnemonics lets a path written as "tools/links" reach existing menus
        // instead of making twins beside them.
        if (a->menu() && plainTitle(a->menu()->title()).compare(wanted, Qt::CaseInsensitive) == 0)
            return a->menu();
    }
    return nullptr;
}

} // namespace

QMenu* OxActionMgr::getMenu(const QString& path)
{
    if (!d->window)
        return nullptr;
    // Empty parts are skipped, so "/Tools//Links" works like "Tools/Links", while "" and "/" give
    // null.
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return nullptr;
    QMenuBar* bar = d->window->menuBar();
    QMenu* menu = findSubMenu(bar->actions(), parts.first());
    if (!menu) {
        menu = new QMenu(parts.first(), bar);
        // Group menus sit between the application's own menus and Window and Help.
        QMenu* window = d->window->getWindowMenu();
        // The Window menu serves as the anchor only if it is really in the bar; with a null anchor
        // insertMenu appends at the end.
        QAction* before = window && bar->actions().contains(window->menuAction())
                              ? window->menuAction() : nullptr;
        bar->insertMenu(before, menu);
    }
    // Each further part is looked up in the menu reached so far and made there if missing:
    // "Tools/Links" finds or makes Tools in the bar, then Links inside it.
    for (int i = 1; i < parts.size(); ++i) {
        QMenu* sub = findSubMenu(menu->actions(), parts.at(i));
        if (!sub)
            sub = menu->addMenu(parts.at(i));
        menu = sub;
    }
    return menu;
}

QToolBar* OxActionMgr::getToolBar(const QString& name)
{
    if (!d->window || name.isEmpty())
        return nullptr;
    // The prefixed object name is the key for finding the bar again: "ERC" is stored as
    // "ToolBar:ERC". QMainWindow's saveState also identifies tool bars by object name, so changing
    // the scheme would lose saved positions.
    const QString objectName = QLatin1String("ToolBar:") + name;
    QToolBar* bar = d->window->findChild<QToolBar*>(objectName, Qt::FindDirectChildrenOnly);
    if (!bar) {
        bar = d->window->addToolBar(name);
        bar->setObjectName(objectName);
    }
    return bar;
}

bool OxActionMgr::addAction(OxAction* action)
{
    if (!action || d->actions.contains(action))
        return false;
    // An unnamed action takes its class name, so a second unnamed action of the same class is
    // refused below. A refused action keeps its parent and stays with the caller, though its name
    // has been filled in by then.
    if (action->objectName().isEmpty())
        action->setObjectName(QString::fromLatin1(action->metaObject()->className()));
    if (findAction(action->objectName()))
        return false;

    action->setParent(this);
    d->actions.append(action);
    // By the address: by the time destroyed() comes, the object is an OxAction no more.
    connect(action, &QObject::destroyed, this, [this, action]() { d->actions.removeAll(action); });

    // The explicit path wins over the group, and the translated Tools menu takes what has neither.
    QString path = action->getDefaultMenuPath();
    if (path.isEmpty())
        path = action->getActionGroup();
    if (path.isEmpty())
        path = QCoreApplication::translate("OxMainWindow", "&Tools");
    if (QMenu* menu = getMenu(path))
        menu->addAction(action);
    if (QToolBar* bar = getToolBar(action->getDefaultToolBar()))
        bar->addAction(action);
    // A shortcut the action already carries wins over its default.
    if (action->shortcut().isEmpty() && !action->getDefaultAccel().isEmpty())
        action->setShortcut(action->getDefaultAccel());
    if (d->window)
        d->window->addAction(action);  // shortcuts work even when the menu is hidden

    // Comes after parenting, placing and the shortcut, so an override of init can build on them;
    // listeners of actionAdded then get an initialised action.
    action->init();
    emit actionAdded(action);
    return true;
}

bool OxActionMgr::removeAction(OxAction* action)
{
    if (!action || !d->actions.removeOne(action))
        return false;
    // Otherwise adding the action again later would stack a second connection on the first.
    disconnect(action, &QObject::destroyed, this, nullptr);
    // These are the menus, tool bars and main window holding the action, including those that
    // others put it in.
    const QList<QWidget*> widgets = action->associatedWidgets();
    for (QWidget* w : widgets)
        w->removeAction(action);
    action->setParent(nullptr);
    return true;
}

OxAction* OxActionMgr::findAction(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (OxAction* a : d->actions) {
        if (a->objectName() == name)
            return a;
    }
    return nullptr;
}

int OxActionMgr::getNumActions() const { return d->actions.size(); }

OxAction* OxActionMgr::getAction(int i) const
{
    return i >= 0 && i < d->actions.size() ? d->actions.at(i) : nullptr;
}

bool OxActionMgr::addPersistentMenu(OxPersistentMenu* menu)
{
    if (!menu || d->menus.contains(menu))
        return false;
    for (OxPersistentMenu* m : d->menus) {
        // A subclass may be present once, whatever its name. Plain OxPersistentMenu objects are
        // told apart by name instead, so "A" and "B" can both be added but a second "A" cannot.
        if (qstrcmp(m->metaObject()->className(), menu->metaObject()->className()) == 0
            && (menu->metaObject() != &OxPersistentMenu::staticMetaObject
                || m->getName() == menu->getName()))
            return false;
    }
    menu->setParent(this);
    d->menus.append(menu);
    connect(menu, &QObject::destroyed, this, [this, menu]() { d->menus.removeAll(menu); });
    return true;
}

OxPersistentMenu* OxActionMgr::findPersistentMenu(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    // Class names get a full pass first, so a menu of the wanted class wins even over an earlier
    // one that merely bears that name.
    for (OxPersistentMenu* m : d->menus) {
        if (QLatin1String(m->metaObject()->className()) == name)
            return m;
    }
    for (OxPersistentMenu* m : d->menus) {
        if (m->getName() == name)
            return m;
    }
    return nullptr;
}

int OxActionMgr::getNumPersistentMenus() const { return d->menus.size(); }

OxPersistentMenu* OxActionMgr::getPersistentMenu(int i) const
{
    return i >= 0 && i < d->menus.size() ? d->menus.at(i) : nullptr;
}

void OxActionMgr::setActiveMenu(OxActionMenu* menu)
{
    if (d->activeMenu == menu)
        return;
    // The pointer is guarded: when the menu is deleted elsewhere, getActiveMenu answers null, but
    // no activeMenuChanged is sent.
    d->activeMenu = menu;
    emit activeMenuChanged(menu);
}

void OxActionMgr::clearActiveMenu()
{
    setActiveMenu(nullptr);
}

OxActionMenu* OxActionMgr::getActiveMenu() const { return d->activeMenu; }

void OxActionMgr::styleChange()
{
    // Works on a copy, so an action whose styleChange adds another does not disturb the loop.
    const QList<OxAction*> actions = d->actions;
    for (OxAction* a : actions)
        a->styleChange();
}

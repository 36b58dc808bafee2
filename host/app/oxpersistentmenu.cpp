// OxPersistentMenu: a customisable menu of host actions that a widget pops up.

#include "oxpersistentmenu.h"

#include "oxactionmgr.h"

#include <QPointer>
#include <QWidget>

// Holds a menu's label, its item container and the widget that currently has it open. Whoever pops
// the menu up sets the active widget first and clears it afterwards; listeners hear of both
// through activeWgtChanged. The widget is held by QPointer, so if it is destroyed meanwhile
// getActiveWgt answers null, though no signal is sent for that.
struct OxPersistentMenu::Private
{
    QString label;
    OxActionMenu* actionMenu = nullptr;  // Owned through Qt parenting.
    QPointer<QWidget> activeWgt;
};

OxPersistentMenu::OxPersistentMenu(const QString& name, QObject* parent)
    : QObject(parent), d(new Private)
{
    setObjectName(name);
    // The label starts as the name; setLabel later changes only the label, so getName stays a
    // stable key.
    d->label = name;
    d->actionMenu = new OxActionMenu(this);
}

OxPersistentMenu::~OxPersistentMenu() = default;

QString OxPersistentMenu::getName() const { return objectName(); }
QString OxPersistentMenu::getLabel() const { return d->label; }
void OxPersistentMenu::setLabel(const QString& label) { d->label = label; }
OxActionMenu* OxPersistentMenu::getActionMenu() const { return d->actionMenu; }

void OxPersistentMenu::setActiveWgt(QWidget* widget)
{
    // Setting the same widget again is silent, so the signal stands for a real change.
    if (d->activeWgt == widget)
        return;
    d->activeWgt = widget;
    emit activeWgtChanged(widget);
}

void OxPersistentMenu::clearActiveWgt()
{
    setActiveWgt(nullptr);
}

QWidget* OxPersistentMenu::getActiveWgt() const { return d->activeWgt; }

// OxPane and OxPaneAction: a dockable host pane and the action that shows it.

#include "oxpane.h"

#include "oxapp.h"
#include "oxmainwindow.h"
#include "oxpanemgr.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QRegularExpression>

namespace {

// The pane manager of the host's main window; null before there is one.
OxPaneMgr* hostPaneMgr()
{
    // Looked up on each call, because a pane can exist before the main window and the window
    // clears itself from oxApp when it is destroyed.
    OxMainWindow* window = oxApp ? oxApp->getInterface() : nullptr;
    return window ? window->getPaneMgr() : nullptr;
}

} // namespace

struct OxPane::Private
{
    QString name;
    QString label;
};

OxPane::OxPane(const QString& name, QWidget* parent) : QWidget(parent), d(new Private)
{
    d->name = name;
    // The label equals the name until setLabel() changes it; the name itself stays fixed.
    d->label = name;
}

OxPane::~OxPane() = default;

QString OxPane::getName() const { return d->name; }
QString OxPane::getLabel() const { return d->label; }

void OxPane::setLabel(const QString& label)
{
    // An unchanged label emits nothing, so a slot that sets the same label again cannot start a
    // loop.
    if (d->label == label)
        return;
    d->label = label;
    emit labelChanged(label);
}

void OxPane::showPane()
{
    // The manager docks a pane it does not know yet.
    if (OxPaneMgr* mgr = hostPaneMgr()) {
        mgr->showPane(this);
        return;
    }
    // Without a manager there is no dock, and the pane behaves as an ordinary widget.
    show();
    raise();
}

void OxPane::hidePane()
{
    // A docked pane is the direct child of its dock. Hiding only the pane would leave an empty
    // dock frame behind.
    if (QDockWidget* dock = qobject_cast<QDockWidget*>(parentWidget()))
        dock->hide();
    else
        hide();
}

bool OxPane::isPaneVisible() const
{
    // isHidden() looks at the dock's own state, so an open pane counts as visible even while the
    // main window is hidden. Without a dock, isVisible() also needs the ancestors to be shown.
    if (QDockWidget* dock = qobject_cast<QDockWidget*>(parentWidget()))
        return !dock->isHidden();
    return isVisible();
}

void OxPane::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
}

struct OxPaneAction::Private
{
    QString paneClassName;
};

OxPaneAction::OxPaneAction(const QString& paneClassName, QObject* parent)
    : OxAction(labelFromClassName(paneClassName),
               QCoreApplication::translate("OxPaneAction", "Shows or hides the %1 pane.")
                   .arg(labelFromClassName(paneClassName)),
               parent),
      d(new Private)
{
    d->paneClassName = paneClassName;
    setObjectName(paneClassName + QLatin1String("Action"));
    setCheckable(true);
}

OxPaneAction::~OxPaneAction() = default;

QString OxPaneAction::getActionGroup() const
{
    // Uses the same context and source text as the title of the main window's Window menu, so both
    // read the same in each translation.
    return QCoreApplication::translate("OxMainWindow", "&Window");
}

void OxPaneAction::executeAction()
{
    OxPaneMgr* mgr = hostPaneMgr();
    if (!mgr) {
        // No pane can open without a main window, so the check mark set by the trigger is taken
        // back.
        setChecked(false);
        return;
    }
    // A trigger from the menu flips the check mark first; a plain trigger of an
    // unchecked-able action always shows.
    if (isCheckable() && !isChecked())
        mgr->hidePane(d->paneClassName);
    else if (!mgr->showPane(d->paneClassName))
        setChecked(false);
}

QString OxPaneAction::getPaneClassName() const { return d->paneClassName; }

QString OxPaneAction::labelFromClassName(const QString& className)
{
    QString base = className;
    // The prefix goes only before a capital, so "Oxide" stays whole. "OxPane" becomes "Pane",
    // which the size test below then keeps, so the label does not end up empty.
    if (base.startsWith(QLatin1String("Ox")) && base.size() > 2 && base.at(2).isUpper())
        base.remove(0, 2);
    if (base.endsWith(QLatin1String("Pane")) && base.size() > 4)
        base.chop(4);
    // The pattern matches a position, not a character, so the split loses no letters. "Pin2Net"
    // gives "Pin2 Net", while "ERCLog" stays in one piece because no small letter or digit
    // precedes the L.
    static const QRegularExpression boundary(QStringLiteral("(?<=[a-z0-9])(?=[A-Z])"));
    return base.split(boundary, Qt::SkipEmptyParts).join(QLatin1Char(' '));
}

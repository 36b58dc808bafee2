// Reads or triggers the popup menu a call opens, for scripts and tests without a screen.

#include "oxmenuprobe.h"

#include "oxapplication.h"
#include "oxscene.h"
#include "oxsceneundo.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>

OxMenuProbe::OxMenuProbe(const std::function<void(QMenu*)>& onMenu) : m_onMenu(onMenu) {}

OxMenuProbe::~OxMenuProbe()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool OxMenuProbe::run(const std::function<void()>& open)
{
    qApp->installEventFilter(this);
    open();
    qApp->removeEventFilter(this);
    return m_caught;
}

bool OxMenuProbe::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && m_onMenu && watched->isWidgetType()) {
        QMenu* menu = qobject_cast<QMenu*>(watched);
        if (menu && menu->isWindow()) {
            // Only the first menu; what its entries open is for others to answer.
            qApp->removeEventFilter(this);
            m_caught = true;
            const std::function<void(QMenu*)> onMenu = m_onMenu;
            QPointer<QMenu> guarded(menu);
            // The menu's modal loop is not running yet; closing it now would leave the
            // loop waiting for ever.
            QTimer::singleShot(0, menu, [onMenu, guarded]() {
                if (guarded && guarded->isVisible())
                    onMenu(guarded);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

bool OxMenuProbe::read(const std::function<void()>& open, QVariantList* entries)
{
    QVariantList read;
    OxMenuProbe probe([&read](QMenu* menu) {
        read = OxMenuProbe::entries(menu);
        menu->close();
    });
    if (!probe.run(open))
        return false;
    if (entries)
        *entries = read;
    return true;
}

OxMenuProbe::Outcome OxMenuProbe::trigger(const std::function<void()>& open, const QStringList& path)
{
    Outcome outcome = NoMenu;
    OxMenuProbe probe([&outcome, path](QMenu* menu) {
        QPointer<QAction> action = findEntry(menu, path);
        outcome = !action || action->menu() ? NoSuchEntry : action->isEnabled() ? Triggered : Disabled;
        // As a click: the menu closes, then the entry runs, still inside the menu's loop,
        // in a step named after the entry.
        menu->close();
        if (outcome == Triggered && action) {
            if (OxSceneUndo* undo = oxScene ? oxScene->undo() : nullptr)
                undo->nameStep(OxApplication::commandName(action));
            action->activate(QAction::Trigger);
        }
    });
    probe.run(open);
    return outcome;
}

QString OxMenuProbe::plainText(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        // "&&" shows one ampersand; a lone one marks the mnemonic.
        if (text.at(i) == QLatin1Char('&') && ++i >= text.size())
            break;
        plain.append(text.at(i));
    }
    return plain;
}

QVariantList OxMenuProbe::entries(const QMenu* menu)
{
    QVariantList list;
    if (!menu)
        return list;
    const QList<QAction*> actions = menu->actions();
    for (const QAction* action : actions) {
        if (!action->isVisible())
            continue;
        QVariantMap entry;
        entry.insert(QStringLiteral("text"), action->isSeparator() ? QString() : plainText(action->text()));
        entry.insert(QStringLiteral("enabled"), action->isEnabled());
        entry.insert(QStringLiteral("separator"), action->isSeparator());
        entry.insert(QStringLiteral("submenu"), entries(action->menu()));
        list.append(entry);
    }
    return list;
}

QAction* OxMenuProbe::findEntry(const QMenu* menu, const QStringList& path)
{
    QAction* found = nullptr;
    for (const QString& step : path) {
        if (!menu)
            return nullptr;
        found = nullptr;
        const QList<QAction*> actions = menu->actions();
        for (QAction* action : actions) {
            if (action->isVisible() && !action->isSeparator() && plainText(action->text()) == step) {
                found = action;
                break;
            }
        }
        if (!found)
            return nullptr;
        menu = found->menu();
    }
    return found;
}

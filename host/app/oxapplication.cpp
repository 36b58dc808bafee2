// OxApplication: user input events delivered inside undo steps named after their commands.

#include "oxapplication.h"

#include "oxscene.h"
#include "oxsceneundo.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

namespace {

bool isUserAction(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::ContextMenu:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

}  // namespace

QString OxApplication::commandName(const QAction* action)
{
    if (!action || action->isSeparator() || action->menu())
        return QString();
    QString text = action->text();
    // "&Save" names the command "Save"; "&&" is a real ampersand.
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    // "ERC Bake..." names the command "ERC Bake": the dots promise a dialog.
    if (text.endsWith(QLatin1String("...")))
        text.chop(3);
    else if (text.endsWith(QChar(0x2026)))
        text.chop(1);
    return text.trimmed();
}

namespace {

// The command the event is about to run, when it runs one.
QString commandOf(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::Shortcut)
        return OxApplication::commandName(qobject_cast<QAction*>(receiver));
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if (auto* menu = qobject_cast<QMenu*>(receiver))
        if (release || event->type() == QEvent::KeyPress)
            return OxApplication::commandName(menu->activeAction());
    if (auto* button = qobject_cast<QToolButton*>(receiver))
        if (release)
            return OxApplication::commandName(button->defaultAction());
    return QString();
}

}  // namespace

OxApplication::OxApplication(int& argc, char** argv) : QApplication(argc, argv) {}

OxApplication::~OxApplication() = default;

bool OxApplication::notify(QObject* receiver, QEvent* event)
{
    OxSceneUndo* undo = oxScene ? oxScene->undo() : nullptr;
    if (!undo || !event || !isUserAction(event->type()))
        return QApplication::notify(receiver, event);

    // One gesture is one step: it opens with the first press and ends with the last release.
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if (press && m_gesture && undo->stepDepth() == 1) {
        // The only button down, yet a gesture is open: its release went where nobody saw.
        const auto button = static_cast<QMouseEvent*>(event)->button();
        if ((QApplication::mouseButtons() & ~button) == Qt::NoButton) {
            m_gesture = false;
            undo->endStep();
        }
    }
    if (press && !m_gesture && undo->stepDepth() == 0) {
        m_gesture = true;
        undo->beginStep();
    }
    const QString command = commandOf(receiver, event);
    undo->beginStep(command);
    undo->nameStep(command);
    const bool result = QApplication::notify(receiver, event);
    undo->endStep();
    // The gesture ends with the last button up, or with a drop: a drag's release goes to
    // the drag, and the buttons the application knows may still say it is down.
    const bool drop = event->type() == QEvent::Drop;
    if (m_gesture && (drop || (release && QApplication::mouseButtons() == Qt::NoButton))) {
        m_gesture = false;
        undo->endStep();
    }
    return result;
}

// The guard that keeps navigation keys and the wheel off an editor the user only passed by.

#include "view/oxpeeditornavigationguard.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>

namespace {

// Only the key code and Alt decide. Shift+Down still counts as navigation, while Tab, Enter and F2
// reach the default case and so count as deliberate.
bool isNavigationKey(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        // Alt+Down opens a drop-down: that is a deliberate act.
        return !(event->modifiers() & Qt::AltModifier);
    default:
        return false;
    }
}

// Modifier keys alone are neither navigation nor a deliberate act.
bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt
           || key == Qt::Key_Meta || key == Qt::Key_AltGr;
}

} // namespace

// Nobody keeps the new guard: the editor owns it as its parent. A null editor or view installs
// nothing.
void OxPEEditorNavigationGuard::install(QWidget* editor, QAbstractItemView* view)
{
    if (editor && view)
        new OxPEEditorNavigationGuard(editor, view);
}

OxPEEditorNavigationGuard::OxPEEditorNavigationGuard(QWidget* editor, QAbstractItemView* view)
    : QObject(editor), m_editor(editor), m_view(view)
{
    editor->installEventFilter(this);
    // findChildren() searches the whole subtree, since keys go to the inner widget with focus and
    // not to the composite editor.
    for (QWidget* child : editor->findChildren<QWidget*>())
        child->installEventFilter(this);
}

// Runs from inside eventFilter(), so the guard must outlive the call: filters come off at once,
// deletion waits for the event loop.
void OxPEEditorNavigationGuard::release()
{
    if (m_editor) {
        m_editor->removeEventFilter(this);
        for (QWidget* child : m_editor->findChildren<QWidget*>())
            child->removeEventFilter(this);
    }
    deleteLater();
}

bool OxPEEditorNavigationGuard::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isModifierKey(key->key()))
            return false;
        // Any other key ends the guard, but only on its KeyPress, as ShortcutOverride merely asks
        // who wants the key. Returning false lets that same press through, so the first typed
        // character is not lost.
        if (!isNavigationKey(key)) {
            if (event->type() == QEvent::KeyPress)
                release();
            return false;
        }
        if (event->type() == QEvent::ShortcutOverride)
            return false;
        // The view moves the current row, which closes this editor (the view commits it
        // first, unchanged) and opens the next row's.
        if (m_view) {
            QKeyEvent forwarded(QEvent::KeyPress, key->key(), key->modifiers(), key->text(),
                                key->isAutoRepeat(), key->count());
            QCoreApplication::sendEvent(m_view, &forwarded);
        }
        return true;
    }
    case QEvent::KeyRelease:
        // The press went to the view, so the editor must not see a release without its press.
        return isNavigationKey(static_cast<QKeyEvent*>(event));
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (m_view && widget) {
            QWidget* viewport = m_view->viewport();
            // The position is relative to the widget under the pointer and must be made relative
            // to the viewport. For a child whose corner lies at (100, 60) in the viewport, (5, 4)
            // becomes (105, 64).
            const QPointF position = viewport->mapFromGlobal(widget->mapToGlobal(wheel->position().toPoint()));
            QWheelEvent forwarded(position, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                                  wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted());
            QCoreApplication::sendEvent(viewport, &forwarded);
        }
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The click itself still reaches the widget, as the filter returns false.
        release();
        return false;
    default:
        return false;
    }
}

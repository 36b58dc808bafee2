#pragma once

// Answers dialogs as they are shown, for the suites whose code under test opens them modally.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>

// An event filter on the application sees each dialog window (message boxes included) as
// it is shown; the handler runs once the dialog's own event loop runs, so dialogs opened by
// exec() and by QMessageBox's static functions are answered too. No polling: a dialog that
// no handler answers stays open, and the test's own time limit ends the run.
class ModalAnswerer : public QObject
{
public:
    // Gets each dialog shown while the answerer lives; returns true once everything it
    // waits for is answered, and later dialogs are left alone.
    using Handler = std::function<bool(QDialog*)>;

    explicit ModalAnswerer(Handler handler) : m_handler(std::move(handler)) { qApp->installEventFilter(this); }
    ~ModalAnswerer() override { qApp->removeEventFilter(this); }
    ModalAnswerer(const ModalAnswerer&) = delete;
    ModalAnswerer& operator=(const ModalAnswerer&) = delete;

    bool done() const { return m_done; }
    // Dialogs offered to the handler so far.
    int seen() const { return m_seen; }

    // Runs answer on the next dialog of class T that is shown; the answerer goes once it has.
    template <class T>
    static void answerNext(std::function<void(T*)> answer)
    {
        auto* answerer = new ModalAnswerer([answer](QDialog* dialog) {
            auto* typed = qobject_cast<T*>(dialog);
            if (typed)
                answer(typed);
            return typed != nullptr;
        });
        answerer->setParent(qApp);  // Owned by the application until it has answered.
        answerer->m_deleteWhenDone = true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = event->type() == QEvent::Show && !m_done ? qobject_cast<QDialog*>(watched) : nullptr;
        if (dialog && dialog->isWindow()) {
            QPointer<QDialog> guarded(dialog);
            // The dialog's own loop runs from here on.
            QTimer::singleShot(0, this, [this, guarded] { offer(guarded); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void offer(QDialog* dialog)
    {
        if (m_done || !dialog || !dialog->isVisible())
            return;
        ++m_seen;
        // A dialog opened while the handler answers another is offered from inside it.
        if (!m_handler(dialog) || m_done)
            return;
        m_done = true;
        if (m_deleteWhenDone)
            deleteLater();
    }

    Handler m_handler;
    int m_seen = 0;
    bool m_done = false;
    bool m_deleteWhenDone = false;
};

// The text of a message box (and its title, when asked), then closes it with OK.
inline QString closeMessageBox(QWidget* modal, QString* title = nullptr)
{
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box)
        return QString();
    if (title)
        *title = box->windowTitle();
    const QString text = box->text();
    box->done(QMessageBox::Ok);
    return text;
}

// Answers the next message box: keeps its text and presses OK.
inline void answerNextWarning(QString* text)
{
    ModalAnswerer::answerNext<QMessageBox>([text](QMessageBox* box) {
        *text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
}

// OxModalWatcher: modal dialogs and popup menus of a headless host offered to scripts, then dismissed.

#include "oxmodalwatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextStream>
#include <QTimer>

namespace {

// Picks the widgets the event filter takes. A menu counts only as a window of its own, not
// embedded in another widget. QDialog::exec() sets the modality before it shows the dialog, so the
// test already holds when the Show event arrives.
bool isModal(const QWidget* widget)
{
    if (qobject_cast<const QMenu*>(widget))
        return widget->isWindow();
    return qobject_cast<const QDialog*>(widget) && widget->isWindow()
        && widget->windowModality() != Qt::NonModal;
}

// A click on the escape button ends a message box with that button as its result, as a user's
// Escape would. A box without one falls through to reject().
void dismiss(QWidget* widget)
{
    if (QMessageBox* box = qobject_cast<QMessageBox*>(widget)) {
        if (QAbstractButton* escape = box->escapeButton()) {
            escape->click();
            return;
        }
    }
    if (QDialog* dialog = qobject_cast<QDialog*>(widget))
        dialog->reject();
    else
        widget->close();
}

} // namespace

struct OxModalWatcher::Private
{
    // Widgets with a queued timer, so a second Show before it fires queues nothing more. The
    // addresses are only compared, never followed.
    QSet<const QWidget*> pending;
};

OxModalWatcher::OxModalWatcher(QObject* parent) : QObject(parent), d(new Private)
{
    setObjectName(QStringLiteral("OxModalWatcher"));
    qApp->installEventFilter(this);
}

OxModalWatcher::~OxModalWatcher()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

QString OxModalWatcher::describe(const QWidget* widget)
{
    if (const QMenu* menu = qobject_cast<const QMenu*>(widget)) {
        QStringList entries;
        for (const QAction* a : menu->actions()) {
            if (!a->isSeparator() && a->isVisible())
                entries << QString(a->text()).remove(QLatin1Char('&'));
        }
        return QLatin1String("menu: ") + entries.join(QLatin1String(" | "));
    }
    QString line = QLatin1String("dialog: ") + widget->windowTitle();
    if (const QMessageBox* box = qobject_cast<const QMessageBox*>(widget)) {
        const QString text = box->text();
        line += QLatin1String(": ")
            + (Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text);
    }
    return line.simplified();
}

bool OxModalWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        QWidget* widget = static_cast<QWidget*>(watched);
        if (isModal(widget) && !d->pending.contains(widget)) {
            // The modal loop runs from here on; the widget is handled from inside it.
            d->pending.insert(widget);
            QPointer<QWidget> guarded(widget);
            QTimer::singleShot(0, this, [this, guarded, widget]() {
                // Removed by address, because guarded is null once the widget has died; a later
                // widget at the same address would otherwise be skipped.
                d->pending.remove(widget);
                // One closed already (by a probe, or by itself) needs no answer.
                if (guarded && guarded->isVisible())
                    handle(guarded);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

void OxModalWatcher::handle(QWidget* widget)
{
    // A listener may close or even delete the widget during the signal, hence the guard and the
    // second look at it.
    QPointer<QWidget> guarded(widget);
    emit modalShown(widget);
    if (!guarded || !guarded->isVisible())
        return;
    QTextStream out(stdout);
    out << describe(guarded) << '\n';
    // Flushed first, so the line is out before the dismissal runs more code.
    out.flush();
    dismiss(guarded);
}

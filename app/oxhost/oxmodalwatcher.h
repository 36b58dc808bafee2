#pragma once

#include <QObject>
#include <QScopedPointer>

class QWidget;

// Keeps a headless host from waiting for ever on a modal dialog or a popup menu that no
// one can see: each one is first offered to whoever listens to modalShown() (a script's
// handler may fill it in and accept it), and if it is still open then, it is dismissed
// the safe way (the escape button, reject, close) and reported on stdout in one line.
class OxModalWatcher : public QObject
{
    Q_OBJECT
public:
    explicit OxModalWatcher(QObject* parent = nullptr);
    ~OxModalWatcher() override;

    // One line naming the widget: "dialog: <title>: <text>" or "menu: <entry> | <entry>".
    static QString describe(const QWidget* widget);

signals:
    void modalShown(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void handle(QWidget* widget);

    struct Private;
    QScopedPointer<Private> d;
};

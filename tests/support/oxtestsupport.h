#pragma once

// Small helpers every suite may share: the host's style, the one scene, a window shown
// active, a combo box's texts, typing as a person types, and a default locale for one test.

#include "oxscene.h"
#include "oxstyle.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QString>
#include <QTest>

// The host's pixel metrics come from its style; widgets measured under another style lie.
inline void ensureHostStyle()
{
    if (!qobject_cast<OxStyle*>(QApplication::style()))
        QApplication::setStyle(new OxStyle);
}

// The global scene, made on first use and owned by the application.
inline OxScene* fixtureScene()
{
    if (!oxScene)
        new OxScene(qApp);
    return oxScene;
}

// The global scene under the host's style.
inline OxScene* testScene()
{
    ensureHostStyle();
    return fixtureScene();
}

// Shows a window and waits until it is active, as the one a person works in.
inline QWidget* showActive(QWidget* widget)
{
    widget->show();
    widget->activateWindow();
    if (!QTest::qWaitForWindowActive(widget))
        qWarning("window did not become active");
    return widget;
}

inline QStringList comboTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Replaces the text of a line edit by keyboard, as a user would.
inline void typeInto(QLineEdit* edit, const QString& text)
{
    QVERIFY(edit);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Types text as a person does: each key goes to whatever has the focus when it is
// pressed, and the event loop runs between keys (queued work of the widget, such as a
// select-all after focus-in, lands between them as it does for a person).
inline void typeKeyByKey(const QString& text)
{
    for (const QChar c : text) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus, "no widget has the focus");
        QTest::keyClick(focus, c.toLatin1());
        QTest::qWait(5);
    }
}

// A key pressed on whatever has the focus, the event loop running afterwards.
inline void pressKeyOnFocus(Qt::Key key)
{
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus, "no widget has the focus");
    QTest::keyClick(focus, key);
    QTest::qWait(5);
}

// The default locale for one test, C again afterwards (the suites run in C).
class ScopedDefaultLocale
{
public:
    explicit ScopedDefaultLocale(const QString& name) { QLocale::setDefault(QLocale(name)); }
    ~ScopedDefaultLocale() { QLocale::setDefault(QLocale::c()); }
    ScopedDefaultLocale(const ScopedDefaultLocale&) = delete;
    ScopedDefaultLocale& operator=(const ScopedDefaultLocale&) = delete;
};

// The host program's script engine on its own: scripts that do not end are stopped, by
// their time limit or, with a window, by Escape or closing it.

#include "oxscripthost.h"

#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <functional>

typedef std::function<void(QWidget*)> StopAction;
Q_DECLARE_METATYPE(StopAction)

class TestScriptHost : public QObject
{
    Q_OBJECT

private slots:
    void endlessScriptIsStopped_data();
    void endlessScriptIsStopped();
    void limitLeavesOtherScriptsAlone();
};

void TestScriptHost::endlessScriptIsStopped_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<StopAction>("stop");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("message");

    const StopAction none = [](QWidget*) {};
    const StopAction escape = [](QWidget* window) { QTest::keyClick(window, Qt::Key_Escape); };
    const StopAction close = [](QWidget* window) { window->close(); };
    QTest::newRow("time limit") << 1 << none << "while (true) {}" << "stopped: the script ran for more than 1 second";
    // try cannot catch the stop.
    QTest::newRow("time limit, caught") << 1 << none << "try { for (;;) {} } catch (e) {} print('after');"
                                        << "stopped: the script ran for more than 1 second";
    QTest::newRow("Escape") << 0 << escape << "var i = 0; while (true) { ++i; }" << "stopped: Escape was pressed";
    QTest::newRow("window closed") << 0 << close << "while (true) {}" << "stopped: the window was closed";
}

void TestScriptHost::endlessScriptIsStopped()
{
    QFETCH(int, limit);
    QFETCH(StopAction, stop);
    QFETCH(QString, program);
    QFETCH(QString, message);

    QWidget window;
    window.show();
    OxScriptHost scripts;
    scripts.setTimeLimit(limit);
    scripts.setWindow(&window);
    QStringList printed;
    connect(&scripts, &OxScriptHost::printed, this, [&printed](const QString& text) { printed << text; });
    QTimer::singleShot(300, &window, [&window, stop]() { stop(&window); });

    QString error;
    QVERIFY(!scripts.evaluate(program, QStringLiteral("endless.js"), &error));
    // The count's plural comes from the translations, which this test does not load.
    QVERIFY2(error.startsWith(QStringLiteral("endless.js: Error: ") + message), qPrintable(error));
    QCOMPARE(printed, QStringList());
    // The engine is usable again.
    QVERIFY2(scripts.evaluate(QStringLiteral("print('again')"), QStringLiteral("next.js"), &error), qPrintable(error));
    QCOMPARE(printed, QStringList({ "again" }));
}

void TestScriptHost::limitLeavesOtherScriptsAlone()
{
    OxScriptHost scripts;
    scripts.setTimeLimit(1);
    QString error;
    // Escape without a window is nobody's; a script that ends is not stopped.
    QWidget other;
    other.show();
    QTimer::singleShot(100, &other, [&other]() { QTest::keyClick(&other, Qt::Key_Escape); });
    QVERIFY2(scripts.evaluate(QStringLiteral("var t = Date.now(); while (Date.now() - t < 400) {} 1"),
                              QStringLiteral("busy.js"), &error), qPrintable(error));
}

QTEST_MAIN(TestScriptHost)
#include "tst_scripthost.moc"

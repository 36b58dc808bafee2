// OX_CHECK: a broken invariant is logged with its condition, file and line, the guard's
// action recovers, and with OX_CHECK_FATAL set the program stops instead.

#include "oxcheck.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

int firstOrMinusOne(const QList<int>& values)
{
    OX_CHECK(!values.isEmpty(), return -1);
    return values.first();
}

// Sums the values, passing over the negative ones that must not be there.
int sumOfNonNegative(const QList<int>& values)
{
    int sum = 0;
    for (int value : values) {
        OX_CHECK(value >= 0, continue);
        sum += value;
    }
    return sum;
}

QRegularExpression failureOf(const char* condition)
{
    return QRegularExpression(
        QStringLiteral("^OX_CHECK failed: \"%1\" in host_scene/tst_softcheck\\.cpp:\\d+$")
            .arg(QRegularExpression::escape(QLatin1String(condition))));
}

}  // namespace

class TestSoftCheck : public QObject
{
    Q_OBJECT
private slots:
    // The suite runs with OX_CHECK_FATAL set; these show the recovery without it.
    void initTestCase() { m_fatal = qgetenv("OX_CHECK_FATAL"); qunsetenv("OX_CHECK_FATAL"); }
    void cleanupTestCase()
    {
        if (!m_fatal.isNull())
            qputenv("OX_CHECK_FATAL", m_fatal);
    }

    void logsAndRecovers()
    {
        QTest::ignoreMessage(QtWarningMsg, failureOf("!values.isEmpty()"));
        QCOMPARE(firstOrMinusOne({}), -1);

        QTest::ignoreMessage(QtWarningMsg, failureOf("value >= 0"));
        QTest::ignoreMessage(QtWarningMsg, failureOf("value >= 0"));
        QCOMPARE(sumOfNonNegative({1, -5, 2, -7, 3}), 6);
    }

    void quietWhileTheConditionHolds()
    {
        static int messages;
        messages = 0;
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) { ++messages; });
        const int first = firstOrMinusOne({4, 5});
        const int sum = sumOfNonNegative({1, 2, 3});
        qInstallMessageHandler(previous);
        QCOMPARE(first, 4);
        QCOMPARE(sum, 6);
        QCOMPARE(messages, 0);
    }

    // Run in a child process by fatalWhenAsked.
    void fatalChild()
    {
        if (!qEnvironmentVariableIsSet("OX_SOFTCHECK_CHILD"))
            QSKIP("runs only as fatalWhenAsked's child");
        qputenv("OX_CHECK_FATAL", "1");
        firstOrMinusOne({});
        QFAIL("OX_CHECK_FATAL did not stop the program");
    }

    void fatalWhenAsked()
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("OX_SOFTCHECK_CHILD"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("fatalChild")});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QVERIFY2(child.readAll().contains("OX_CHECK failed: \"!values.isEmpty()\""),
                 "the fatal message names the condition");
    }

private:
    QByteArray m_fatal;
};

QTEST_GUILESS_MAIN(TestSoftCheck)
#include "tst_softcheck.moc"

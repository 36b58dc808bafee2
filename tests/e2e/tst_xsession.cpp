// The host program in a real X session (Xvfb), driven as a person drives it: real key
// presses and a real drag through the X server (xdotool, by the XTEST extension), the
// scene saved with Ctrl+S and read back by the program. Skipped where Xvfb or xdotool is
// missing.

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString sampleScene = QStringLiteral(OX_SAMPLE_SCENE);

// Where a script of the program put the points to aim at: name -> screen position.
using Points = QMap<QString, QPoint>;

// A point to aim at: the middle of a row's cell, the row named by a JavaScript array of
// its texts from the top.
struct Aim
{
    const char* name;
    const char* view;
    const char* path;
    int column;
};

// A script that selects the figure, reveals every row aimed at (the tree settles first),
// then prints "name x y" for each and "ready".
QString aimingScript(const QList<Aim>& aims)
{
    QString script = QStringLiteral("host.select([\"Hero\"]);\nprocessEvents();\n");
    for (const Aim& aim : aims)
        script += QStringLiteral("host.rowRect(\"%1\", %2, %3);\n").arg(aim.view, aim.path).arg(aim.column);
    script += QStringLiteral("processEvents();\n"
                             "function at(name, r) { print(name, Math.round(r.x + r.width / 2), Math.round(r.y + r.height / 2)); }\n");
    for (const Aim& aim : aims)
        script += QStringLiteral("at(\"%1\", host.rowRect(\"%2\", %3, %4));\n").arg(aim.name, aim.view, aim.path).arg(aim.column);
    return script + QStringLiteral("print(\"ready\");\n");
}

const char* const treeView = "PropertyEditorHierarchyView";
const char* const parametersView = "ParametersTreeView";

} // namespace

class TestXSession : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void typeAndDragThenSave();

private:
    bool startX();
    QProcessEnvironment environment(bool onX) const;
    // Starts the program on the scene with the script, which prints "name x y" lines and
    // then "ready"; answers the points, empty on failure (with *error saying why).
    Points startHost(QProcess& host, const QString& scene, const QString& script, QString* error);
    bool xdo(const QStringList& arguments);
    // Ctrl+S, then Ctrl+Q; true when the file was written and the program ended.
    bool saveAndQuit(QProcess& host, const QString& scene, QString* error);
    QString writeScript(const QString& name, const QString& text);

    QString m_xvfb;
    QString m_xdotool;
    QProcess m_x;
    QString m_display;
    QTemporaryDir m_dir;
};

void TestXSession::initTestCase()
{
    m_xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    m_xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (m_xvfb.isEmpty())
        QSKIP("no Xvfb: the X session tests need a virtual X server (package xvfb)");
    if (m_xdotool.isEmpty())
        QSKIP("no xdotool: the X session tests send real input with it (package xdotool)");
    QVERIFY(m_dir.isValid());
    QVERIFY2(startX(), "Xvfb did not start");
}

void TestXSession::cleanupTestCase()
{
    if (m_x.state() != QProcess::NotRunning) {
        m_x.terminate();
        if (!m_x.waitForFinished(5000))
            m_x.kill();
        m_x.waitForFinished();
    }
}

bool TestXSession::startX()
{
    // -displayfd picks a free display and writes its number: no clash with other runs.
    m_x.start(m_xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("1600x1000x24"), QStringLiteral("-nolisten"),
                       QStringLiteral("tcp")});
    if (!m_x.waitForStarted(5000))
        return false;
    QElapsedTimer clock;
    clock.start();
    QByteArray out;
    while (!out.contains('\n') && clock.elapsed() < 10000 && m_x.state() == QProcess::Running) {
        m_x.waitForReadyRead(200);
        out += m_x.readAllStandardOutput();
    }
    const QByteArray number = out.trimmed();
    if (number.isEmpty())
        return false;
    m_display = QLatin1Char(':') + QString::fromLatin1(number);
    return true;
}

QProcessEnvironment TestXSession::environment(bool onX) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), onX ? QStringLiteral("xcb") : QStringLiteral("offscreen"));
    // The window layout the program keeps between runs stays in the test's folder.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // Under the sanitizers: on X the platform loads system libraries built without frame
    // pointers, where the fast unwinder stops, and a leak inside Qt no longer reads as
    // Qt's to the suppressions. The slow unwinder gives whole stacks.
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    if (onX && !asan.isEmpty())
        env.insert(QStringLiteral("ASAN_OPTIONS"), asan + QStringLiteral(":fast_unwind_on_malloc=0"));
    return env;
}

QString TestXSession::writeScript(const QString& name, const QString& text)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write(text.toUtf8()) < 0)
        return QString();
    return path;
}

Points TestXSession::startHost(QProcess& host, const QString& scene, const QString& script, QString* error)
{
    host.setProcessEnvironment(environment(true));
    host.start(QStringLiteral(OXHOST_FILE),
               {QStringLiteral("--plugins"), QStringLiteral(OX_PLUGINS_DIR), QStringLiteral("--script"), script, scene});
    Points points;
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    while (!out.contains("ready\n") && clock.elapsed() < 30000 && host.state() != QProcess::NotRunning) {
        host.waitForReadyRead(200);
        out += host.readAllStandardOutput();
    }
    if (!out.contains("ready\n")) {
        *error = QStringLiteral("the program never got ready:\n%1\n%2")
                     .arg(QString::fromUtf8(out), QString::fromUtf8(host.readAllStandardError()));
        return points;
    }
    for (const QByteArray& line : out.split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 3)
            points.insert(QString::fromLatin1(parts.at(0)), QPoint(parts.at(1).toInt(), parts.at(2).toInt()));
    }
    // Keyboard focus to the main window, as a click on its title would give it.
    QProcess search;
    search.setProcessEnvironment(environment(true));
    search.start(m_xdotool, {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                             QStringLiteral("--name"), QStringLiteral(" - oxhost$")});
    search.waitForFinished(10000);
    const QByteArray window = search.readAllStandardOutput().split('\n').value(0).trimmed();
    if (window.isEmpty() || !xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::fromLatin1(window)})) {
        *error = QStringLiteral("no main window to give the focus to");
        return Points();
    }
    QTest::qWait(300);
    return points;
}

bool TestXSession::xdo(const QStringList& arguments)
{
    QProcess xdotool;
    xdotool.setProcessEnvironment(environment(true));
    xdotool.start(m_xdotool, arguments);
    return xdotool.waitForFinished(20000) && xdotool.exitStatus() == QProcess::NormalExit
           && xdotool.exitCode() == 0;
}

bool TestXSession::saveAndQuit(QProcess& host, const QString& scene, QString* error)
{
    const QDateTime before = QFileInfo(scene).lastModified();
    const qint64 sizeBefore = QFileInfo(scene).size();
    xdo({QStringLiteral("key"), QStringLiteral("ctrl+s")});
    QElapsedTimer clock;
    clock.start();
    auto written = [&]() {
        const QFileInfo now(scene);
        return now.lastModified() != before || now.size() != sizeBefore;
    };
    while (!written() && clock.elapsed() < 10000)
        QTest::qWait(100);
    xdo({QStringLiteral("key"), QStringLiteral("ctrl+q")});
    if (!host.waitForFinished(10000)) {
        host.kill();
        host.waitForFinished();
        *error = QStringLiteral("the program did not quit (a question left open?)\n%1")
                     .arg(QString::fromUtf8(host.readAllStandardError()));
        return false;
    }
    if (!written()) {
        *error = QStringLiteral("Ctrl+S wrote nothing");
        return false;
    }
    if (host.exitStatus() != QProcess::NormalExit || host.exitCode() != 0) {
        *error = QStringLiteral("the program ended with %1:\n%2")
                     .arg(host.exitCode()).arg(QString::fromUtf8(host.readAllStandardError()));
        return false;
    }
    return true;
}

// Two sittings, as the tree may reshape after each change: first a drag from the
// Parameters pane onto the tree, saved; then, on the saved scene, a link scalar typed in
// the tree and Head Turn typed in the Parameters pane, saved again.
void TestXSession::typeAndDragThenSave()
{
    const QString scene = m_dir.filePath(QStringLiteral("hero.oxscene"));
    QVERIFY(QFile::copy(sampleScene, scene));
    QFile::setPermissions(scene, QFile::ReadOwner | QFile::WriteOwner);
    QString error;

    const QString dragScript = writeScript(QStringLiteral("drag.js"), aimingScript({
        {"fist", parametersView, R"p(["Hero", "Pose Controls", "Hands", "Fist"])p", 0},
        {"target", treeView, R"p(["Hero", "Bones", "Abdomen", "xrot (Bend)", "Controllers"])p", 0}}));
    {
        QProcess host;
        const Points at = startHost(host, scene, dragScript, &error);
        QVERIFY2(at.contains("fist") && at.contains("target"), qPrintable(error));
        const QPoint from = at.value("fist");
        const QPoint to = at.value("target");
        QStringList drag = {"mousemove", QString::number(from.x()), QString::number(from.y()), "sleep", "0.2",
                            "mousedown", "1", "sleep", "0.2"};
        // A hand's path: a few steps, neither a jump nor a pause long enough to open rows.
        for (int step = 1; step <= 12; ++step) {
            const QPoint p = from + (to - from) * step / 12;
            drag << "mousemove" << QString::number(p.x()) << QString::number(p.y()) << "sleep" << "0.04";
        }
        drag << "sleep" << "0.15" << "mouseup" << "1" << "sleep" << "0.5";
        QVERIFY(xdo(drag));
        QVERIFY2(saveAndQuit(host, scene, &error), qPrintable(error));
    }

    const QString typeScript = writeScript(QStringLiteral("type.js"), aimingScript({
        {"scalar", treeView, R"p(["Hero", "Parameters", "CTRLArmBend (Arm Bend)", "Sub-Components",
                               "1st Stage (Add/Subtract)", "Delta Add : yrot (Bend)", "Attributes", "Scalar: 90"])p", 0},
        {"headturn", parametersView, R"p(["Hero", "Pose Controls", "Head", "Head Turn"])p", 1}}));
    {
        QProcess host;
        const Points at = startHost(host, scene, typeScript, &error);
        QVERIFY2(at.contains("scalar") && at.contains("headturn"), qPrintable(error));
        const QPoint scalar = at.value("scalar");
        const QPoint headTurn = at.value("headturn");
        // A double click opens the row's editor; the keys come one by one, as typed.
        QVERIFY(xdo({"mousemove", QString::number(scalar.x()), QString::number(scalar.y()), "sleep", "0.2",
                     "click", "--repeat", "2", "--delay", "80", "1", "sleep", "0.4",
                     "key", "--delay", "150", "2", "period", "5", "Return", "sleep", "0.4"}));
        // One click on a value edits it.
        QVERIFY(xdo({"mousemove", QString::number(headTurn.x()), QString::number(headTurn.y()), "sleep", "0.2",
                     "click", "1", "sleep", "0.4",
                     "key", "--delay", "150", "minus", "2", "0", "Return", "sleep", "0.4"}));
        QVERIFY2(saveAndQuit(host, scene, &error), qPrintable(error));
    }

    // The saved scene, read back by the program.
    const QString checkScript = writeScript(QStringLiteral("check.js"), QString::fromUtf8(R"js(
function linkFrom(prop, controller) {
    for (var i = 0; i < prop.getNumControllers(); ++i) {
        var link = prop.getController(i);
        if (link.getProperty() && link.getProperty().getName() == controller)
            return link;
    }
    return null;
}
var fist = linkFrom(host.findProperty("abdomen", "xrot"), "CTRLFist");
print("fist drives abdomen", fist != null);
print("scalar", linkFrom(host.findProperty("lForearm", "yrot"), "CTRLArmBend").getScalar());
print("head turn", host.findProperty("Hero", "HeadTurn").getValue());
)js"));
    QProcess check;
    check.setProcessEnvironment(environment(false));
    check.start(QStringLiteral(OXHOST_FILE), {QStringLiteral("--plugins"), QStringLiteral(OX_PLUGINS_DIR),
                                              QStringLiteral("--script"), checkScript, QStringLiteral("--quit"), scene});
    QVERIFY(check.waitForFinished(30000));
    const QString out = QString::fromUtf8(check.readAllStandardOutput());
    QCOMPARE(out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             QStringList({"fist drives abdomen true", "scalar 2.5", "head turn -20"}));
    QVERIFY2(check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0,
             qPrintable(QString::fromUtf8(check.readAllStandardError())));
}

QTEST_GUILESS_MAIN(TestXSession)
#include "tst_xsession.moc"

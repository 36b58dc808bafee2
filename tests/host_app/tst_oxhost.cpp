// The host program run as a user or a test runs it: headless, with the test plug-in,
// on the sample scene. Checks what it prints, writes and answers with.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Starts the oxhost program as a child process and compares its exit code, standard output and
// standard error with the expected ones. run() fixes the environment, adds the test plug-ins
// unless told not to, and returns a HostRun; writeFile() puts scripts and broken scenes into the
// temporary folder. Most checks on the program's inner state go through a script that prints what
// it finds, so the order of the printed lines is part of what is tested. initTestCase() has to
// prepare the folders before the first run.
struct HostRun
{
    // On Unix an exit code lies between 0 and 255, so -1 cannot be mistaken for one: it stands for
    // a program that did not start or that crashed.
    int exitCode = -1;
    // Stays false when the program did not start or when the wait for its end ran out, so the
    // tests against hangs look at this first.
    bool finished = false;
    QString out;
    // Standard error without its empty lines, so a size of 1 means one line with text in it.
    QStringList errLines;
};

// The macro has to be a string literal, since the two parts are joined at compile time. Runs that
// name no scene report the same top-level nodes as this one.
const char* const sampleScene = OX_SOURCE_DIR "/scenes/sample.oxscene";

} // namespace

class TestOxHost : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order declared. A function whose name ends in _data()
    // is not a test of its own: it fills the table for the function it is named after, which then
    // runs once for each row.
    void initTestCase();

    void helpAndVersion();
    void dumpViewWalksTheTreeToDepth_data();
    void dumpViewWalksTheTreeToDepth();
    void selectSetsTheSelectionFirstPrimary();
    void selectionAloneIsNoChange();
    void scriptsReachSceneLinksPanesAndActions();
    void hostPanesFollowTheScene();
    void screenshotIsAPng();
    void modalsNeverHangAHeadlessRun();
    void scriptsNeitherDeleteNorSignalHostObjects();
    void scriptSavesAsFileSaveDoes();
    void scriptSoakCallsEveryMethodWithHostileArguments();
    void failuresExitWithOneLine_data();
    void failuresExitWithOneLine();
    void refusedPluginLosesNothingElse();

private:
    // With a file size limit (in the shell's blocks) when one is given.
    HostRun run(const QStringList& arguments, bool withTestPlugins = true, int fileSizeLimit = 0) const;
    QString writeFile(const QString& name, const QByteArray& contents) const;

    // Lives as long as the test object, so a script written by a _data() function is still there
    // when the rows run. The folder is removed with its contents at the end.
    QTemporaryDir m_dir;
    QString m_runtimeDir;
    QString m_refusedOnly;  // a plug-ins folder holding one refused library
};

// Qt Test calls this before the first test and skips the tests when it fails, so they can rely on
// the program and both folders being there.
void TestOxHost::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QFileInfo(QStringLiteral(OX_HOST_PROGRAM)).isExecutable());
    m_runtimeDir = m_dir.filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkpath(m_runtimeDir));
    // The XDG rules want a runtime directory that only its owner can enter. With wider permissions
    // Qt may warn on standard error, and the tests that expect no error lines would fail.
    QFile::setPermissions(m_runtimeDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_refusedOnly = m_dir.filePath(QStringLiteral("refused"));
    QVERIFY(QDir().mkpath(m_refusedOnly));
    const QString source = QStringLiteral(OX_TEST_NOENTRY_PLUGIN);
    // The library keeps its file name, because refusedPluginLosesNothingElse() looks for that name
    // in the error line. QFile::copy() does not write over an existing file, which the fresh
    // folder rules out.
    QVERIFY(QFile::copy(source, m_refusedOnly + QLatin1Char('/') + QFileInfo(source).fileName()));
}

// Puts the test plug-ins option first and the caller's arguments after it, so run({ "--quit" })
// starts the program with --plugins, the folder and --quit. It blocks until the program ends, for
// at most 30 seconds for the start and 120 for the run. If the start fails, the result keeps its
// first values.
HostRun TestOxHost::run(const QStringList& arguments, bool withTestPlugins, int fileSizeLimit) const
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform draws into memory, so the runs need no display and can still take
    // screenshots.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The texts these tests read are the English ones, whatever the machine speaks.
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    // LC_ALL wins over LANG and the other LC_ variables. Its UTF-8 part agrees with the fromUtf8()
    // calls that decode the output below.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDir);
    process.setProcessEnvironment(env);
    QStringList args;
    if (withTestPlugins)
        args << QStringLiteral("--plugins") << QStringLiteral(OX_TEST_GOOD_PLUGINS);
    // ulimit is built into the shell, so the shell sets the limit on itself and exec then turns it
    // into the program, which keeps the limit and reports its own exit status. After -c and the
    // command text, sh takes the next argument as $0, here the program, and the rest as "$@"; the
    // quotes keep arguments with spaces whole. A limit of 4 runs: ulimit -f 4 && exec "$0" "$@".
    if (fileSizeLimit > 0)
        process.start(QStringLiteral("/bin/sh"), QStringList({ "-c", QStringLiteral("ulimit -f %1 && exec \"$0\" \"$@\"")
                                                                        .arg(fileSizeLimit), OX_HOST_PROGRAM })
                                                     + args + arguments);
    else
        process.start(QStringLiteral(OX_HOST_PROGRAM), args + arguments);
    HostRun result;
    if (!process.waitForStarted(30000))
        return result;
    result.finished = process.waitForFinished(120000);
    if (!result.finished)
        process.kill();
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.errLines = QString::fromUtf8(process.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return result;
}

QString TestOxHost::writeFile(const QString& name, const QByteArray& contents) const
{
    // WriteOnly empties an existing file, so a name used twice holds the later contents. The QFile
    // closes as the function returns, so the contents are written out before a program is started
    // on them.
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(contents);
    return path;
}

void TestOxHost::helpAndVersion()
{
    // Run without the plug-ins option, so the help has to come from --help alone.
    const HostRun help = run({ QStringLiteral("--help") }, false);
    QCOMPARE(help.exitCode, 0);
    // Each option is passed as the failure message too, which names the one that is absent from
    // the help.
    for (const char* option : { "--plugins", "--select", "--script", "--script-time-limit", "--screenshot", "--dump-view", "--depth", "--quit", "[SCENE]" })
        QVERIFY2(help.out.contains(QLatin1String(option)), option);
    QCOMPARE(help.errLines, QStringList());

    // Qt's own options as well.
    const HostRun helpAll = run({ QStringLiteral("--help-all") }, false);
    QCOMPARE(helpAll.exitCode, 0);
    QVERIFY2(helpAll.out.contains(QLatin1String("--dump-view")), qPrintable(helpAll.out));
    QVERIFY2(helpAll.out.contains(QLatin1String("-platform")), qPrintable(helpAll.out));
    // The plain help must leave out what --help-all adds; otherwise the two would not differ.
    QVERIFY(!help.out.contains(QLatin1String("-platform")));

    const HostRun version = run({ QStringLiteral("--version") }, false);
    QCOMPARE(version.exitCode, 0);
    // The exact text with its line break. The same version number stands in the dialog line of
    // modalsNeverHangAHeadlessRun(), so the two change together.
    QCOMPARE(version.out, QStringLiteral("oxhost 1.15.0\n"));
}

void TestOxHost::dumpViewWalksTheTreeToDepth_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<QStringList>("expectedStart");
    // Two spaces for each level below the first, so depth n reaches an indent of 2 * (n - 1):
    // depth 3 gives 4. -1 says that no line is printed at all.
    QTest::addColumn<int>("deepestIndent");

    QTest::newRow("depth 0") << 0 << QStringList() << -1;
    QTest::newRow("depth 1") << 1 << QStringList({ "Hero | Hero" }) << 0;
    QTest::newRow("depth 3") << 3 << QStringList({ "Hero | Hero", "  Hip | hip", "    Abdomen | abdomen" }) << 4;
    // A depth of -1 leaves the --depth option out. An indent of 14 then means that the deepest row
    // printed is on the eighth level, as 14 / 2 + 1 = 8.
    QTest::newRow("default depth") << -1 << QStringList({ "Hero | Hero", "  Hip | hip", "    Abdomen | abdomen",
                                                          "      Chest | chest", "        Neck | neck" }) << 14;
}

void TestOxHost::dumpViewWalksTheTreeToDepth()
{
    QFETCH(int, depth);
    QFETCH(QStringList, expectedStart);
    QFETCH(int, deepestIndent);

    QStringList args = { QStringLiteral("--dump-view"), QStringLiteral("SceneTreeView"), QStringLiteral("--quit"),
                         QLatin1String(sampleScene) };
    if (depth >= 0)
        args << QStringLiteral("--depth") << QString::number(depth);
    const HostRun result = run(args);
    QCOMPARE(result.errLines, QStringList());
    QCOMPARE(result.exitCode, 0);

    const QStringList lines = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // mid() returns fewer lines when the output is too short, and the comparison then fails. For
    // depth 0 it compares two empty lists whatever was printed; there the check on the deepest
    // indent shows that nothing was.
    QCOMPARE(lines.mid(0, expectedStart.size()), expectedStart);
    int deepest = -1;
    for (const QString& line : lines) {
        // A line of blanks alone gives -1, and -1 % 2 is -1 in C++, so the parity check refuses it
        // as well.
        const int indent = line.indexOf(QRegularExpression(QStringLiteral("\\S")));
        QVERIFY2(indent % 2 == 0, qPrintable(line));
        QVERIFY2(line.contains(QLatin1String(" | ")), qPrintable(line));
        deepest = qMax(deepest, indent);
    }
    QCOMPARE(deepest, deepestIndent);
    // Depth 0 prints no rows, so there are no top-level nodes to compare.
    if (depth != 0) {
        // Every top-level node of the sample scene, in scene order.
        QStringList top;
        for (const QString& line : lines) {
            if (!line.startsWith(QLatin1Char(' ')))
                top << line;
        }
        QCOMPARE(top, QStringList({ "Hero | Hero", "Key Light | KeyLight", "Classic Mannequin | Mannequin" }));
    }
}

void TestOxHost::selectSetsTheSelectionFirstPrimary()
{
    // The primary selection is printed by itself, while the names are sorted before printing: the
    // order in which the scene lists its selected nodes is left open.
    const QString script = writeFile(QStringLiteral("selection.js"),
        "var names = [];\n"
        "for (var i = 0; i < scene.getNumSelectedNodes(); ++i) names.push(scene.getSelectedNode(i).getName());\n"
        "print('primary', scene.getPrimarySelection().getName(), 'selected', names.sort().join(','));\n");
    // KeyLight is named first though it comes after Hero in the scene, so a primary taken in scene
    // order would show up as Hero.
    const HostRun result = run({ QStringLiteral("--select"), QStringLiteral("KeyLight,Hero"), QStringLiteral("--script"),
                                 script, QStringLiteral("--quit") });
    QCOMPARE(result.errLines, QStringList());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QStringLiteral("primary KeyLight selected Hero,KeyLight\n"));
}

// The selection is saved with a scene, but choosing other nodes is no change to it: the
// program asks for no save. Any change of a value is one, and its undo takes it back.
void TestOxHost::selectionAloneIsNoChange()
{
    const QString script = writeFile(QStringLiteral("modified.js"),
        "print('loaded', mainWindow.isSceneModified());\n"
        "host.select(['KeyLight']);\n"
        "print('selected', mainWindow.isSceneModified());\n"
        "host.findProperty('Hero', 'CTRLSmile').setDoubleRawValue(0.125);\n"
        "print('changed', mainWindow.isSceneModified(), mainWindow.windowModified);\n"
        "host.undoStack().undo();\n"
        "print('undone', mainWindow.isSceneModified(), mainWindow.windowModified);\n");
    // Hero is selected by the option before the script runs, so "loaded false" covers selection
    // from the command line and "selected false" covers host.select(). After the change and after
    // the undo, the window's own modified flag has to agree with isSceneModified().
    const HostRun result = run({ QStringLiteral("--select"), QStringLiteral("Hero"), QStringLiteral("--script"),
                                 script, QStringLiteral("--quit") });
    QCOMPARE(result.errLines, QStringList());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QStringLiteral("loaded false\nselected false\nchanged true true\nundone false false\n"));
}

void TestOxHost::scriptsReachSceneLinksPanesAndActions()
{
    // The link adds to the value CTRLEyesWide has of its own, 0.10. With CTRLFist at 0.4 and a
    // scalar of 2 that makes 0.10 + 0.4 * 2 = 0.90; the 0.60 printed before it comes from a
    // CTRLFist of 0.25. A second link for the same pair and one in the opposite direction, which
    // would close a loop, both return null.
    const QString first = writeFile(QStringLiteral("first.js"),
        "var fist = host.findProperty('Hero', 'CTRLFist');\n"
        "var eyes = host.findProperty('Hero', 'CTRLEyesWide');\n"
        "var link = host.createLink(fist, eyes, 0);\n"
        "link.setScalar(2);\n"
        "print('linked', eyes.getNumControllers(), eyes.getValue().toFixed(2));\n"
        "fist.setValue(0.4);\n"
        "print('follows', eyes.getValue().toFixed(2));\n"
        "print('again', host.createLink(fist, eyes, 0), host.createLink(eyes, fist, 0));\n");
    // Uses link and eyes from the first script: scripts of one run share their global variables
    // and run in the order given. With the link removed, CTRLEyesWide falls back to its own 0.10.
    const QString second = writeFile(QStringLiteral("second.js"),
        "print('removed', host.removeLink(link), eyes.getNumControllers(), eyes.getValue().toFixed(2));\n"
        "var tool = host.findAction('OxTestToolAction');\n"
        "tool.trigger();\n"
        "print('tool', tool.getNumRuns(), OxTestToolAction.Thorough);\n"
        "var pane = host.findPane('OxTestPane');\n"
        "print('pane', pane.getLabel(), app.getInterface() === mainWindow, mainWindow.objectName);\n"
        "print('menu', host.findPersistentMenu('OxTestContextMenu').getLabel());\n"
        "print('view', dumpView('TestPaneList'));\n");
    const HostRun result = run({ QStringLiteral("--script"), first, QStringLiteral("--script"), second,
                                 QStringLiteral("--quit") });
    QCOMPARE(result.errLines, QStringList());
    QCOMPARE(result.exitCode, 0);
    // "tool 1 2" is one run of the action, then the value of its Thorough constant. dumpView()
    // returns both rows as one text with a line break inside, so "view" stands before the first
    // row only.
    QCOMPARE(result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), QStringList({
        "linked 1 0.60", "follows 0.90", "again null null",
        "removed true 0 0.10",
        "tool 1 2",
        "pane Test Pane true OxHostWindow",
        "menu Test Context",
        "view alpha | ",
        "beta | " }));
}

void TestOxHost::hostPanesFollowTheScene()
{
    // Goes both ways between panes and scene: rows chosen in the tree change the selection, then
    // changed selections and values have to appear in the parameters pane. processEvents() lets
    // waiting updates run before each dump. slice(0, 6) keeps the first six rows of Hero and
    // slice(-3) the last three of KeyLight, so rows in between can change without breaking the
    // test.
    const QString script = writeFile(QStringLiteral("panes.js"),
        // Rows chosen in the scene pane become the selection, the current row primary.
        "var view = host.findView('SceneTreeView');\n"
        "view.selectAll();\n"
        "print('all', scene.getNumSelectedNodes(), scene.getPrimarySelection().getName());\n"
        "view.clearSelection();\n"
        "print('none', scene.getNumSelectedNodes(), scene.getPrimarySelection());\n"
        // The parameters pane shows evaluated values, links included, as they change.
        "host.select(['Hero']);\n"
        "var bend = host.findProperty('Hero', 'CTRLBend');\n"
        "bend.setValue(0.25);\n"
        "processEvents();\n"
        "print(dumpView('ParametersTreeView', 4).split('\\n').slice(0, 6).join('\\n'));\n"
        "var pane = host.findPane('OxParametersPane');\n"
        "print('jump', pane.canJumpToProperty(bend), pane.canJumpToProperty(host.findProperty('KeyLight', 'ShadowType')),\n"
        "      pane.canJumpToProperty(null));\n"
        "pane.jumpToProperty(bend);\n"
        // Choices and switches read as their texts; a keyed link follows the choice.
        "host.select(['KeyLight']);\n"
        "host.findProperty('KeyLight', 'ShadowType').setValue(1);\n"
        "host.findProperty('KeyLight', 'CastShadows').setValue(0);\n"
        "processEvents();\n"
        "print(dumpView('ParametersTreeView', 4).split('\\n').slice(-3).join('\\n'));\n");
    const HostRun result = run({ QStringLiteral("--select"), QStringLiteral("Hero"), QStringLiteral("--script"), script,
                                 QStringLiteral("--quit") });
    QCOMPARE(result.errLines, QStringList());
    // In the jump line, only the property of the selected Hero can be reached: that of KeyLight,
    // not selected at that moment, gives false, and so does null. A ShadowType of 1 has to read as
    // Hard and a CastShadows of 0 as Off.
    QCOMPARE(result.exitCode, 0);
    // Hero and Mannequin are open, each showing its hip: five rows in view.
    QCOMPARE(result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), QStringList({
        "all 5 Hero", "none 0 null",
        "Hero | ", "  Pose Controls | ", "    Arms | ", "      Bend | 0.25", "      Arm Bend | 0.38",
        "      Left Forearm Bend | 34",
        "jump true false false",
        "      Shadow Type | Hard", "      Cast Shadows | Off", "      Shadow Samples | 16" }));
}

void TestOxHost::screenshotIsAPng()
{
    const QString path = m_dir.filePath(QStringLiteral("shot.png"));
    const HostRun result = run({ QStringLiteral("--select"), QStringLiteral("Hero"), QStringLiteral("--screenshot"),
                                 path, QStringLiteral("--quit") });
    QCOMPARE(result.exitCode, 0);
    // Where it went is status on stderr; stdout stays free for reports.
    QCOMPARE(result.errLines, QStringList(QStringLiteral("oxhost: screenshot written to ")
                                          + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
    QCOMPARE(result.out, QString());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A lower bound only, as the exact size depends on fonts and style; it catches an empty or
    // nearly empty file.
    QVERIFY(file.size() > 1000);
    // These eight bytes open every PNG file, so the format is proved by the contents and not by
    // the .png in the name.
    QCOMPARE(file.read(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    file.close();
    // Goes further than the signature: an image that cannot be decoded is null.
    const QImage image(path);
    QVERIFY(!image.isNull());
    QVERIFY(image.width() >= 800 && image.height() >= 500);
}

void TestOxHost::modalsNeverHangAHeadlessRun()
{
    // Triggers the same dialog three times. With no handler its text is printed and it is
    // dismissed; with a handler that accepts it, only the script's own line appears; with a
    // handler that throws, the text is printed again and the script goes on to its last line.
    const QString script = writeFile(QStringLiteral("modal.js"),
        "var about = mainWindow.findChild('AboutAction');\n"
        "about.trigger();\n"
        "print('dismissed');\n"
        "var seen = [];\n"
        "host.setModalHandler(function(dialog) { seen.push(dialog.windowTitle); dialog.accept(); });\n"
        "about.trigger();\n"
        "print('handled', seen.join(','));\n"
        "host.setModalHandler(function(dialog) { throw new Error('handler broke'); });\n"
        "about.trigger();\n"
        "print('went on');\n");
    const HostRun result = run({ QStringLiteral("--script"), script, QStringLiteral("--quit") });
    // Checked before the output, since a dialog that waits for a user would show up here.
    QVERIFY(result.finished);
    // Holds the versions of the program and the SDK and the name and version of the test plug-in,
    // so a change to one of them has to be repeated here.
    const QString dialogLine = QStringLiteral("dialog: About oxhost: oxhost 1.15.0, SDK 4.22.0.7 Test Plug-in 2.3.4.5");
    QCOMPARE(result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), QStringList({
        dialogLine, "dismissed", "handled About oxhost", dialogLine, "went on" }));
    // A handler that throws fails the script once it has run.
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.errLines, QStringList({ QLatin1String("oxhost: ") + QDir::toNativeSeparators(script)
                                            + QLatin1String(":8: Error: handler broke") }));
}

// Every object a script reaches, however it got there: deleteLater() freed the undo
// history, the engine or the panes; destroyed(0) crashed inside the engine.
void TestOxHost::scriptsNeitherDeleteNorSignalHostObjects()
{
    // Gathers objects by each road a script has: globals, finders, child searches, nodes,
    // properties, controllers and the open dialog. It then tries deleteLater and signal calls on
    // each. An object whose objectName is undefined or throws is passed over, as the dialog's are
    // once it has closed. The test alive > 300 keeps the zeros from meaning that hardly any object
    // was looked at. Objects found twice are counted twice, which does no harm, because connected
    // is compared with alive from the same loop.
    const QString script = writeFile(QStringLiteral("seal.js"),
        "var seen = [scene, app, mainWindow, host, host.undoStack(), host.findPane('OxTestPane'),\n"
        "            host.findView('SceneTreeView'), mainWindow.findChild('AboutAction')];\n"
        "[mainWindow, app, host].forEach(function(o) { seen = seen.concat(o.findChildren(), o.findChildren(/./)); });\n"
        "for (var n = 0; n < scene.getNumNodes(); ++n) {\n"
        "    var node = scene.getNode(n);\n"
        "    seen.push(node);\n"
        "    for (var p = 0; p < node.getNumProperties(); ++p) {\n"
        "        var prop = node.getProperty(p);\n"
        "        seen.push(prop, prop.getOwner());\n"
        "        for (var c = 0; prop.getNumControllers && c < prop.getNumControllers(); ++c)\n"
        "            seen.push(prop.getController(c), prop.getController(c).getProperty());\n"
        "    }\n"
        "}\n"
        "host.setModalHandler(function(dialog) { seen.push(dialog); seen = seen.concat(dialog.findChildren()); });\n"
        "mainWindow.findChild('AboutAction').trigger();\n"
        "var deletable = 0, emitted = 0, connected = 0, alive = 0;\n"
        "seen.forEach(function(o) {\n"
        "    try { if (!o || o.objectName === undefined) return; } catch (gone) { return; }  // the dialog's, closed\n"
        "    if (typeof o.deleteLater == 'function' || typeof o['deleteLater()'] == 'function') ++deletable;\n"
        "    for (var name in { 'destroyed': 0, 'destroyed()': 0, 'destroyed(QObject*)': 0, 'objectNameChanged': 0 })\n"
        "        try { o[name](0); ++emitted; } catch (e) {}\n"
        "    ++alive;\n"
        "    if (typeof o.objectNameChanged.connect == 'function') ++connected;\n"
        "});\n"
        "print('objects', alive > 300, 'deletable', deletable, 'emitted', emitted, 'connectable', connected == alive);\n"
        // Signals still connect; a sealed one that is deleted comes back sealed.
        "var bend = host.findProperty('Hero', 'CTRLBend');\n"
        "var changes = 0;\n"
        "bend.valueChanged.connect(function() { ++changes; });\n"
        "bend.setValue(0.125);\n"
        "delete bend.valueChanged;\n"
        "print('changes', changes, typeof host.findProperty('Hero', 'CTRLBend').valueChanged);\n"
        "processEvents();\n"
        "print('alive');\n");
    const HostRun result = run({ QStringLiteral("--select"), QStringLiteral("Hero"), QStringLiteral("--script"), script,
                                 QStringLiteral("--quit") });
    QVERIFY(result.finished);
    QVERIFY2(result.errLines.isEmpty(), qPrintable(result.errLines.join(QLatin1Char('\n'))));
    QCOMPARE(result.exitCode, 0);
    const QStringList lines = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // All the results are in one line: no object offers deleteLater, no signal could be called
    // from the script, and each object visited still lets a script connect to its signal.
    QVERIFY2(lines.contains(QStringLiteral("objects true deletable 0 emitted 0 connectable true")), qPrintable(result.out));
    // One change was counted before the delete. The last word is typeof for the signal looked up
    // afresh: "object" and not "function", so it still cannot be called.
    QVERIFY2(lines.contains(QStringLiteral("changes 1 object")), qPrintable(result.out));
    // Printed after a last processEvents(), so a deletion left waiting in the event queue would
    // have had its chance to do harm before this line.
    QVERIFY2(lines.contains(QStringLiteral("alive")), qPrintable(result.out));
}

// host.saveScene left the scene marked modified; past the file size limit the program
// died of SIGXFSZ, losing what was not saved.
void TestOxHost::scriptSavesAsFileSaveDoes()
{
    const QString saved = m_dir.filePath(QStringLiteral("saved.oxscene"));
    // One script serves both runs: a save that works prints from the try block, a refused one
    // throws and prints from the catch block. Besides the clean history, the window title must
    // name the new file.
    const QString script = writeFile(QStringLiteral("save.js"),
        QStringLiteral("host.findProperty('Hero', 'CTRLBend').setValue(0.125);\n"
                       "processEvents();\n"
                       "print('modified', !host.undoHistory().clean);\n"
                       "try {\n"
                       "    host.saveScene('%1');\n"
                       "    print('saved', host.undoHistory().clean, mainWindow.windowTitle.indexOf('saved.oxscene') >= 0);\n"
                       "} catch (e) {\n"
                       "    print('refused', e.message.indexOf('saved.oxscene: cannot write: File too large') >= 0);\n"
                       "    print('still modified', !host.undoHistory().clean);\n"
                       "}\n").arg(saved).toUtf8());
    const HostRun unlimited = run({ QStringLiteral("--script"), script, QStringLiteral("--quit") });
    QCOMPARE(unlimited.errLines, QStringList());
    QCOMPARE(unlimited.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             QStringList({ "modified true", "saved true true" }));

    // The shell's blocks are of 512 or 1024 bytes; the sample scene has many more.
    QFile::remove(saved);
    // Four blocks are 2048 or 4096 bytes. The limit holds for regular files and not for pipes, so
    // the script's output still arrives whole.
    const HostRun limited = run({ QStringLiteral("--script"), script, QStringLiteral("--quit") }, true, 4);
    QVERIFY(limited.finished);
    // The script catches the error itself, so a refused save does not count as a failed script.
    QCOMPARE(limited.exitCode, 0);
    QCOMPARE(limited.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             QStringList({ "modified true", "refused true", "still modified true" }));
    // The file of the first run was removed above, so this shows that the refused save left
    // nothing behind, not even a part of the scene.
    QVERIFY(!QFileInfo::exists(saved));
}

// Every method a script reaches on any object, called with numbers no property holds,
// NaN, infinities, wrong types, other objects: nothing crashes or hangs, nothing is
// undefined behaviour (CI runs this under the sanitizers). OX_SCRIPT_SOAK_SEED and
// OX_SCRIPT_SOAK_CALLS replay or lengthen a run.
void TestOxHost::scriptSoakCallsEveryMethodWithHostileArguments()
{
    // Without the variable the seed comes from the clock and lies between 0 and 999999, so runs
    // differ. The script brings its own random() because Math.random() takes no seed. A seed of 1
    // gives 1103515245 + 12345 = 1103527590, which divided by 2147483648 is about 0.514. Later
    // products pass 2^53 and are rounded, but in the same way each time, so a seed still repeats
    // its run.
    const uint seed = qEnvironmentVariableIsSet("OX_SCRIPT_SOAK_SEED")
                          ? qEnvironmentVariableIntValue("OX_SCRIPT_SOAK_SEED")
                          : uint(QDateTime::currentMSecsSinceEpoch() % 1000000);
    // A value that is not a number reads as 0, which makes no calls.
    const int calls = qEnvironmentVariableIsSet("OX_SCRIPT_SOAK_CALLS") ? qEnvironmentVariableIntValue("OX_SCRIPT_SOAK_CALLS")
                                                                        : 1000;
    // The program's own file would be saved over by File > Save.
    const QString scene = m_dir.filePath(QStringLiteral("soak.oxscene"));
    // QFile::copy() fails when the target exists, so a file from an earlier pass has to go first.
    QFile::remove(scene);
    QVERIFY(QFile::copy(QLatin1String(sampleScene), scene));
    // Method names with a bracket are full signatures, so overloads are picked one by one, and the
    // commas give the arity: "()" takes 0 arguments, "(int,int)" takes 2. skip leaves out calls
    // that would end the run, write files or replace the dialog handling. Objects are collected
    // anew every 50 rounds and tested by alive() before use, as calls may destroy them;
    // scene.clear() is mostly passed over so that nodes remain. arg() fills %1 to %3, so the
    // remainder operators need their space: %50 would be read as a placeholder.
    const QString script = writeFile(QStringLiteral("soak.js"), QStringLiteral(R"js(var seed = %1, calls = %2;
function random() { seed = (seed * 1103515245 + 12345) % 2147483648; return seed / 2147483648; }
function pick(list) { return list[Math.floor(random() * list.length)]; }
function alive(o) { try { return o !== null && o !== undefined && o.objectName !== undefined; } catch (e) { return false; } }
var hostile = [undefined, null, true, 0, -1, 1, 0.5, 1e308, -1e308, 5e-324, NaN, Infinity, -Infinity,
               2147483648, -2147483649, 4294967296, 1e20, "", "x", "Hero", "/", "\uFEFF", "Hero/CTRLBend",
               {}, [], [[]], ["Hero"], [["Hero", "Parameters"]], function() {}];
var skip = /^(quit|exit|closeAllWindows|saveScene|screenshot|deleteLater|setModalHandler)\(/;
function methodsOf(o) {
    var names = [];
    for (var k in o) if (k.indexOf("(") > 0 && !skip.test(k)) names.push(k);
    return names;
}
function collect() {
    var list = [scene, app, mainWindow, host, host.undoStack()].concat(mainWindow.findChildren());
    for (var n = 0; n < scene.getNumNodes(); ++n) {
        var node = scene.getNode(n);
        list.push(node);
        for (var p = 0; p < node.getNumProperties(); ++p) {
            var prop = node.getProperty(p);
            list.push(prop);
            for (var c = 0; prop.getNumControllers && c < prop.getNumControllers(); ++c)
                list.push(prop.getController(c));
        }
    }
    return list.filter(function(o) { return alive(o) && !/Quit|Exit/.test(o.objectName); });
}
var objects = [], made = 0, refused = 0;
for (var i = 0; i < calls; ++i) {
    if (i % 50 == 0) { processEvents(); objects = collect(); }
    var target = pick(objects);
    if (!alive(target)) continue;
    var methods = methodsOf(target);
    if (!methods.length) continue;
    var method = pick(methods);
    if (target === scene && /^clear\(/.test(method) && random() < 0.95) continue;
    var arity = method.indexOf("()") > 0 ? 0 : method.split(",").length;
    var args = [];
    for (var a = 0; a < arity; ++a) args.push(random() < 0.3 ? pick(objects) : pick(hostile));
    try { target[method].apply(target, args); ++made; } catch (e) { ++refused; }
}
processEvents();
print("calls", made + refused);
// Whatever the calls did, the scene can be saved.
try { host.saveScene("%3"); } catch (e) { print("unsaveable:", e.message); }
print("done");
)js")
                                         .arg(seed).arg(calls).arg(m_dir.filePath(QStringLiteral("soaked.oxscene")))
                                         .toUtf8());
    const HostRun result = run({ QStringLiteral("--script"), script, QStringLiteral("--quit"), scene });
    // arg(seed) fills both places marked %1, so the message carries the settings that replay the
    // run.
    const QString seedText = QStringLiteral("seed %1 (OX_SCRIPT_SOAK_SEED=%1 OX_SCRIPT_SOAK_CALLS=%2)\n").arg(seed).arg(calls);
    QVERIFY2(result.finished, qPrintable(seedText));
    // The line breaks on both sides ask for "done" as a line of its own. Standard error is shown
    // but not compared, since the calls may cause warnings. Only the last 2000 characters are
    // kept, the part nearest to where a run broke off.
    QVERIFY2(result.exitCode == 0 && result.out.contains(QLatin1String("\ndone\n")),
             qPrintable(seedText + result.out.right(2000) + result.errLines.join(QLatin1Char('\n')).right(2000)));
    // A separate check, because the script catches a failed save and still reaches "done".
    QVERIFY2(!result.out.contains(QLatin1String("\nunsaveable:")), qPrintable(seedText + result.out.right(2000)));
}

void TestOxHost::failuresExitWithOneLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    // In these rows 2 stands for a command line that cannot be accepted, such as a bad number, an
    // unknown option or a missing plug-ins folder, and 1 for a run that failed on its script,
    // scene, node, view or output file.
    QTest::addColumn<int>("exitCode");
    // A part of the line, not the whole of it. Messages that end in a colon leave open the reason
    // that follows, which may come from the system.
    QTest::addColumn<QString>("message");

    const QString syntax = writeFile(QStringLiteral("syntax.js"), "print('ok');\nvar = ;\n");
    // The engine has no message of its own for this one.
    const QString blankSyntax = writeFile(QStringLiteral("blanksyntax.js"), "var x = ;\n");
    const QString throwing = writeFile(QStringLiteral("throwing.js"), "print('before');\n\nthrow new Error('boom');\n");
    const QString endless = writeFile(QStringLiteral("endless.js"), "print('before');\nwhile (true) {}\n");
    // JSON that breaks off after the first entry, so the file can be read but not parsed.
    const QString badScene = writeFile(QStringLiteral("bad.oxscene"), "{ \"format\": \"oxscene\", ");
    const QString missing = m_dir.filePath(QStringLiteral("missing.js"));
    const QString quit = QStringLiteral("--quit");

    QTest::newRow("script syntax") << QStringList({ "--script", syntax, quit }) << 1
                                   << QDir::toNativeSeparators(syntax) + QLatin1String(":2: Expected `identifier'");
    // Columns count from 1: in "var x = ;" the semicolon is the ninth character.
    QTest::newRow("script syntax, engine silent") << QStringList({ "--script", blankSyntax, quit }) << 1
                                   << QDir::toNativeSeparators(blankSyntax) + QLatin1String(":1: syntax error at column 9");
    QTest::newRow("script throws") << QStringList({ "--script", throwing, quit }) << 1
                                   << QDir::toNativeSeparators(throwing) + QLatin1String(":3: Error: boom");
    // A limit of one second keeps the row short. The message names the script without a line
    // number, and "second" is in the singular.
    QTest::newRow("script runs too long") << QStringList({ "--script-time-limit", "1", "--script", endless, quit }) << 1
                                          << QDir::toNativeSeparators(endless)
                                                 + QLatin1String(": Error: stopped: the script ran for more than 1 second");
    // The -5 has to be taken as the value of the option before it and refused as a number, not
    // read as an option of its own. The row with a depth of -1 does the same.
    QTest::newRow("time limit not a number") << QStringList({ "--script-time-limit", "-5", quit }) << 2
                                             << QStringLiteral("--script-time-limit: \"-5\"");
    QTest::newRow("script missing") << QStringList({ "--script", missing, quit }) << 1
                                    << QDir::toNativeSeparators(missing) + QLatin1String(": ");
    QTest::newRow("scene missing") << QStringList({ m_dir.filePath(QStringLiteral("none.oxscene")), quit }) << 1
                                   << QStringLiteral("none.oxscene");
    QTest::newRow("scene invalid") << QStringList({ badScene, quit }) << 1 << QStringLiteral("bad.oxscene:");
    // Hero exists, so one unknown name is enough to fail the whole selection, and the message
    // names that one.
    QTest::newRow("unknown node") << QStringList({ "--select", "Hero,Nobody", quit }) << 1
                                  << QStringLiteral("--select: the scene has no node \"Nobody\"");
    // The list is in alphabetical order and includes TestPaneList from the test plug-in. A view
    // added to the host has to be added here.
    QTest::newRow("unknown view") << QStringList({ "--dump-view", "NoSuchView", quit }) << 1
                                  << QStringLiteral("--dump-view: no item view named \"NoSuchView\"; the views are: "
                                                    "LinkInspectorDrivenBy, LinkInspectorDrives, LinkInspectorTerms, "
                                                    "ParametersTreeView, SceneTreeView, TestPaneList");
    // The folders on the way do not exist, so the file cannot be created whoever runs the test.
    QTest::newRow("unwritable screenshot") << QStringList({ "--screenshot", m_dir.filePath("no/such/dir/x.png"), quit }) << 1
                                           << QStringLiteral("--screenshot: cannot write");
    QTest::newRow("unknown option") << QStringList({ "--bogus", quit }) << 2
                                    << QStringLiteral("Unknown option 'bogus'. (see oxhost --help)");
    QTest::newRow("depth not a number") << QStringList({ "--depth", "deep", quit }) << 2 << QStringLiteral("--depth: \"deep\"");
    QTest::newRow("negative depth") << QStringList({ "--depth", "-1", quit }) << 2 << QStringLiteral("--depth: \"-1\"");
    QTest::newRow("two scenes") << QStringList({ sampleScene, sampleScene, quit }) << 2 << QStringLiteral("one scene file at most");
    // Splitting at the commas gives three names, the middle one empty; it is refused and not
    // passed over.
    QTest::newRow("empty node id") << QStringList({ "--select", "Hero,,KeyLight", quit }) << 2 << QStringLiteral("--select: empty node id");
    // Comes after the good folder that run() adds, so that one does not make up for the missing
    // one.
    QTest::newRow("plug-ins folder missing") << QStringList({ "--plugins", m_dir.filePath("nowhere"), quit }) << 2
                                             << QStringLiteral("--plugins: ");
    // No --quit here: --script would take it as its value and the option would no longer be
    // without one.
    QTest::newRow("option without value") << QStringList({ "--script" }) << 2 << QStringLiteral("script");
}

void TestOxHost::failuresExitWithOneLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    // Each row runs with the test plug-ins, which the row on unknown views depends on.
    const HostRun result = run(arguments);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, exitCode);
    // QCOMPARE leaves the function when it fails, so first() below is never called on an empty
    // list.
    QCOMPARE(result.errLines.size(), 1);
    QVERIFY2(result.errLines.first().startsWith(QLatin1String("oxhost: ")), qPrintable(result.errLines.first()));
    QVERIFY2(result.errLines.first().contains(message), qPrintable(result.errLines.first()));
}

void TestOxHost::refusedPluginLosesNothingElse()
{
    // The last argument leaves out the good plug-ins, so the folder with the refused library is
    // the only one given.
    const HostRun result = run({ QStringLiteral("--plugins"), m_refusedOnly, QStringLiteral("--dump-view"),
                                 QStringLiteral("SceneTreeView"), QStringLiteral("--depth"), QStringLiteral("1"),
                                 QStringLiteral("--quit") }, false);
    // The refused library alone makes the exit code 1, although the rest of the run succeeds.
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.errLines.size(), 1);
    QVERIFY2(result.errLines.first().contains(QLatin1String("liboxtestplugin_noentry.so: not a plug-in")),
             qPrintable(result.errLines.first()));
    // The scene loaded and the rest ran all the same.
    QCOMPARE(result.out, QStringLiteral("Hero | Hero\nKey Light | KeyLight\nClassic Mannequin | Mannequin\n"));
}

// The class is declared in a .cpp file, so the code moc generates for its Q_OBJECT macro is
// included here, below the class it refers to.
QTEST_MAIN(TestOxHost)
#include "tst_oxhost.moc"

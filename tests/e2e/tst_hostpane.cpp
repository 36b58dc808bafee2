// The pane as the host program shows it: oxhost loads the built plug-in from its folder,
// opens the sample scene, docks the pane, and prints the pane's tree view. Nothing here
// links the plug-in or the host library; everything goes through the program.

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const char* const viewName = "PropertyEditorHierarchyView";

// One printed row: its depth (two blanks per level) and its two columns.
struct Row
{
    int depth = 0;
    QString text;
    QString node;
};

struct HostRun
{
    int exitCode = -1;
    QStringList lines;
    QString errors;
};

HostRun runHost(const QStringList& arguments, const QString& scene = QStringLiteral(OX_SAMPLE_SCENE))
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The texts these tests read are the English ones, whatever the machine speaks.
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(OXHOST_FILE),
                  QStringList({ "--plugins", OX_PLUGINS_DIR, scene }) + arguments);
    HostRun run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        run.errors = QStringLiteral("oxhost did not finish");
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Writes a script for --script into dir; empty when the file cannot be written.
QString writeScript(const QTemporaryDir& dir, const QString& name, const char* text)
{
    const QString path = dir.filePath(name);
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly | QIODevice::Text) || script.write(text) < 0)
        return QString();
    return path;
}

// The dump's rows from the given line on, up to the first line that is no row.
QList<Row> parseRows(const QStringList& lines, int from = 0)
{
    QList<Row> rows;
    for (int i = from; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        const int bar = line.indexOf(QLatin1String(" | "));
        if (bar < 0)
            break;
        Row row;
        while (line.midRef(row.depth * 2, 2) == QLatin1String("  "))
            ++row.depth;
        row.text = line.mid(row.depth * 2, bar - row.depth * 2);
        row.node = line.mid(bar + 3);
        rows.append(row);
    }
    return rows;
}

// The row reached from the top by a path of row texts, one per level, each matched
// against the start of a direct child's text; -2 when a step finds no such child.
int findPath(const QList<Row>& rows, const QStringList& path)
{
    int parent = -1;
    for (const QString& step : path) {
        const int depth = parent < 0 ? 0 : rows.at(parent).depth + 1;
        int found = -1;
        for (int i = parent + 1; i < rows.size() && rows.at(i).depth >= depth; ++i) {
            if (rows.at(i).depth == depth && rows.at(i).text.startsWith(step)) {
                found = i;
                break;
            }
        }
        if (found < 0)
            return -2;
        parent = found;
    }
    return parent;
}

// The texts of the direct children of rows[parent]; parent -1 gives the top-level rows,
// a parent that was not found (another negative number) none.
QStringList childTexts(const QList<Row>& rows, int parent)
{
    QStringList texts;
    if (parent < -1)
        return texts;
    const int depth = parent < 0 ? -1 : rows.at(parent).depth;
    for (int i = parent + 1; i < rows.size() && rows.at(i).depth > depth; ++i) {
        if (rows.at(i).depth == depth + 1)
            texts << rows.at(i).text;
    }
    return texts;
}

QString describe(const HostRun& run)
{
    return QStringLiteral("exit %1\n%2\n%3").arg(run.exitCode).arg(run.lines.join('\n'), run.errors);
}

} // namespace

class TestHostPane : public QObject
{
    Q_OBJECT

private slots:
    void dumpShowsTheFigureDownToKeys();
    void filterExamplesKeepSampleRows_data();
    void filterExamplesKeepSampleRows();
    void scriptChangesReachTheNextDump();
    void paneActionAndMenuAreRegistered();
    void contextMenuReadAndRun();
    void dropFromTheParametersPaneMakesALink();
    void dropAndMenuCommandAreOneStepEach();
    void freezeThenBakeKeepEveryValue();
    void freezeAndBakeKeepEveryFrame();
    void scriptsCannotDeleteHostObjects_data();
    void scriptsCannotDeleteHostObjects();
    void scriptsCreateNodesAndPropertiesAndSave();
    void linkInspectorFollowsTheRowAndExplains();
};

void TestHostPane::scriptsCannotDeleteHostObjects_data()
{
    QTest::addColumn<QString>("target");  // a script expression
    const QString child = QStringLiteral(
        "(function (parent, cls) { var all = parent.findChildren(); for (var i = 0; i < all.length; ++i)"
        " if (String(all[i]).indexOf(cls + \"(\") == 0) return all[i]; throw new Error(\"no \" + cls); })");
    const QString view = QStringLiteral("host.findView(\"PropertyEditorHierarchyView\")");
    QTest::newRow("view") << view;
    QTest::newRow("model") << child + "(" + view + ", \"OxPropertyHierarchyEditViewModel\")";
    QTest::newRow("filter model") << child + "(" + view + ", \"OxPropertyHierarchyEditViewFilterModel\")";
    QTest::newRow("edit view widget") << child + "(host.findPane(\"OxPropertyHierarchyPane\"), "
                                                 "\"OxPropertyHierarchyEditViewWgt\")";
    QTest::newRow("scene") << "scene";
    QTest::newRow("app") << "app";
    QTest::newRow("main window") << "mainWindow";
    QTest::newRow("host") << "host";
}

// deleteLater() from a script freed objects on the stack, or ones the pane went on using
// at its next refresh. No object a script reaches offers deleteLater(), however it was
// reached; were one to, the pane would have to survive it.
void TestHostPane::scriptsCannotDeleteHostObjects()
{
    QFETCH(QString, target);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray text = QStringLiteral(R"(
var target = %1;
print(typeof target.deleteLater == "function" ? "deletable" : "sealed");
if (typeof target.deleteLater == "function")
    target.deleteLater();
processEvents();
host.select(["Hero"]);
host.findProperty("Hero", "CTRLFist").setLabel("Clench");
host.findProperty("Hero", "CTRLArmBend").getController(0).setScalar(2.5);
processEvents();
host.select([]);
processEvents();
print("alive");
)").arg(target).toUtf8();
    const QString scriptPath = writeScript(dir, QStringLiteral("delete.js"), text.constData());
    QVERIFY(!scriptPath.isEmpty());
    const HostRun run = runHost({ "--select", "Hero", "--script", scriptPath, "--quit" });
    QVERIFY2(run.exitCode == 0 && run.lines.contains(QStringLiteral("alive")), qPrintable(describe(run)));
    QVERIFY2(run.lines.contains(QStringLiteral("sealed")), qPrintable(describe(run)));
}

void TestHostPane::scriptsCreateNodesAndPropertiesAndSave()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString saved = dir.filePath(QStringLiteral("made.oxscene"));
    const QByteArray text = QStringLiteral(R"(
var rig = host.createNode("figure", "Rig", "My Rig");
var bone = host.createNode("bone", "root", "", "Rig");
var prop = host.createNode("node", "Lamp", "", "root");
host.createProperty("Rig", "float", "Dial", "The Dial");
host.createProperty("Lamp", "int", "Count");
host.createProperty("Lamp", "color", "Tint");
host.createLink(host.findProperty("Rig", "Dial"), host.findProperty("Lamp", "Count"), 5);
print("bone of " + bone.getSkeleton().getName());
try { host.createNode("joint", "J"); } catch (e) { print("refused: " + e.message); }
try { host.createProperty("Lamp", "int", "Count"); } catch (e) { print("refused: " + e.message); }
host.saveScene("%1");
try { host.saveScene("%2"); } catch (e) { print("refused: " + e.message); }
)").arg(saved, dir.filePath(QStringLiteral("no/such/folder/x.oxscene"))).toUtf8();
    const QString scriptPath = writeScript(dir, QStringLiteral("make.js"), text.constData());
    const HostRun run = runHost({ "--script", scriptPath, "--quit" });
    QVERIFY2(run.exitCode == 0, qPrintable(describe(run)));
    QVERIFY2(run.lines.contains(QStringLiteral("bone of Rig")), qPrintable(describe(run)));
    QVERIFY2(run.lines.contains(QStringLiteral("refused: host.createNode: unknown kind \"joint\" (expected \"node\", "
                                               "\"figure\", \"legacyFigure\" or \"bone\")")),
             qPrintable(describe(run)));
    QVERIFY2(run.lines.filter(QStringLiteral("refused: host.createProperty: \"Lamp\" has a property \"Count\"")).size() == 1,
             qPrintable(describe(run)));
    QVERIFY2(run.lines.filter(QRegularExpression("^refused: .*x\\.oxscene: cannot write")).size() == 1,
             qPrintable(describe(run)));
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray json = file.readAll();
    QVERIFY(json.contains("\"My Rig\""));
    QVERIFY(json.contains("\"controller\": \"Rig/Dial\""));
    QVERIFY(json.contains("\"type\": \"color\""));
}

// The inspector follows a row the script selects in the Property Hierarchy: an ERC row
// shows its link's curve, a property row its breakdown, which --dump-view and
// host.explainValue both read.
void TestHostPane::linkInspectorFollowsTheRowAndExplains()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const char* text = R"js(
var view = "PropertyEditorHierarchyView";
var mouth = host.findProperty("Hero", "PHMMouthSmile");
host.createLink(host.findProperty("Hero", "CTRLEyesWide"), mouth, 0, 1).setScalar(0.5);
processEvents();
host.selectRows(view, [["Hero", "Parameters", "CTRLSmile (Smile)", "Sub-Components", "1st Stage (Add/Subtract)",
                        "Keyed : PHMCheeksRaise (Cheeks Raise)"]]);
processEvents();
var all = host.findPane("OxLinkPane").findChildren();
for (var i = 0; i < all.length; ++i)
    if (all[i].objectName == "LinkInspectorCurveLbl")
        print("curve: " + all[i].text);
print(dumpView("LinkInspectorTerms"));
host.selectRows(view, [["Hero", "Parameters", "PHMMouthSmile (Mouth Smile)"]]);
processEvents();
var e = host.explainValue(mouth);
print("explained " + e.property + " at " + e.frame + ": " + e.raw + " -> " + e.value + (e.clamped ? " clamped" : ""));
for (var t = 0; t < e.terms.length; ++t)
    print("term " + e.terms[t].type + " " + e.terms[t].controller + " " + e.terms[t].input + " " +
          e.terms[t].before + " " + e.terms[t].after);
print("at 30: " + host.explainValue(mouth, 30).frame);
try { host.explainValue(host.findProperty("Hero", "Notes")); } catch (err) { print("refused: " + err.message); }
)js";
    const QString scriptPath = writeScript(dir, QStringLiteral("inspect.js"), text);
    const HostRun run = runHost({ "--select", "Hero", "--script", scriptPath, "--dump-view", "LinkInspectorTerms", "--quit" });
    QVERIFY2(run.exitCode == 0, qPrintable(describe(run)));
    const QStringList expected{
        "curve: Keyed: Smile (Hero) drives Cheeks Raise (Hero)",
        "Raw value | ", "Keyed | Smile (Hero)", "Value | ",
        // Smile 0.6 adds, Eyes Wide 0.1 x 0.5 adds, Expression Strength 1 multiplies.
        "explained Hero/PHMMouthSmile at 0: 0 -> 0.65",
        "term Add Hero/CTRLSmile 0.6 0 0.6",
        "term Delta Add Hero/CTRLEyesWide 0.1 0.6 0.65",
        "term Multiply Hero/CTRLExpressionStrength 1 0.65 0.65",
        "at 30: 30",
        "refused: host.explainValue: the first argument is not a numeric property",
        "Raw value | ", "Add | Smile (Hero)", "Delta Add | Eyes Wide (Hero)", "Multiply | Expression Strength (Hero)",
        "Value | " };
    QCOMPARE(run.lines, expected);
}

void TestHostPane::dumpShowsTheFigureDownToKeys()
{
    const HostRun run = runHost({ "--select", "Hero", "--dump-view", viewName, "--quit" });
    QVERIFY2(run.exitCode == 0, qPrintable(describe(run)));
    const QList<Row> rows = parseRows(run.lines);
    QVERIFY2(!rows.isEmpty(), qPrintable(describe(run)));

    // Only the figure is selected; the sword it holds (parented to its right hand) gets a
    // row of its own after it, its bones stay inside the figure's group.
    QCOMPARE(childTexts(rows, -1), QStringList({ "Hero", "Sword" }));
    QCOMPARE(childTexts(rows, 0), QStringList({ "Bones", "Parameters" }));
    QVERIFY(childTexts(rows, findPath(rows, { "Hero", "Bones" })).contains(QStringLiteral("Hip")));

    // Cheeks Raise is driven by Smile through a keyed (TCB) link.
    const int link = findPath(rows, { "Hero", "Parameters", "PHMCheeksRaise (Cheeks Raise)", "Controllers",
                                      "1st Stage", "Keyed : CTRLSmile (Smile)" });
    QVERIFY2(link > 0, qPrintable(describe(run)));
    const int attributes = findPath(rows, { "Hero", "Parameters", "PHMCheeksRaise (Cheeks Raise)", "Controllers",
                                            "1st Stage", "Keyed : CTRLSmile (Smile)", "Attributes" });
    QCOMPARE(childTexts(rows, attributes),
             QStringList({ "Save With: PHMCheeksRaise (Cheeks Raise)", "Type: Keyed", "Key Type: TCB", "Keys" }));
}

// The filter examples of the README and of the filter bar's tooltip, on the sample scene:
// a pattern matches the whole row text, label in parentheses included.
void TestHostPane::filterExamplesKeepSampleRows_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QStringList>("hidden");

    QTest::newRow("contains") << "bend" << QStringList({ "CTRLArmBend (Arm Bend)", "LeftForearmBend (Left Forearm Bend)", "xrot (Bend)" })
                              << QStringList({ "CTRLSmile (Smile)", "xrot (Twist)" });
    QTest::newRow("wildcard label") << "wc::*(Bend)" << QStringList({ "xrot (Bend)", "yrot (Bend)", "CTRLBend (Bend)" })
                                    << QStringList({ "CTRLArmBend (Arm Bend)", "xrot (Twist)" });
    QTest::newRow("wildcard name") << "wc::xrot*" << QStringList({ "xrot (Bend)", "xrot (Twist)", "xrot (Up-Down)" })
                                   << QStringList({ "yrot (Bend)", "CTRLBend (Bend)" });
    QTest::newRow("expression") << "rx::CTRL.*Bend.*" << QStringList({ "CTRLArmBend (Arm Bend)", "CTRLBend (Bend)" })
                                << QStringList({ "xrot (Bend)", "LeftForearmBend (Left Forearm Bend)" });
    QTest::newRow("expression, any case") << "rx::ci::.*bend\\)" << QStringList({ "xrot (Bend)", "CTRLArmBend (Arm Bend)" })
                                          << QStringList({ "xrot (Twist)", "GripBend (Grip)" });
    // The whole text must match: nothing on the sample ends in "Bend" itself.
    QTest::newRow("whole text") << "wc::*Bend" << QStringList()
                                << QStringList({ "xrot (Bend)", "CTRLBend (Bend)", "GripBend (Grip)" });
}

void TestHostPane::filterExamplesKeepSampleRows()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, kept);
    QFETCH(QStringList, hidden);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString script = QStringLiteral(R"(
var children = host.findPane("OxPropertyHierarchyPane").findChildren();
for (var i = 0; i < children.length; ++i)
    if (String(children[i]).indexOf("OxFilterNavigationBar") == 0)
        children[i].setFilterText("PATTERN");
processEvents();
print(dumpView("PropertyEditorHierarchyView", 4));
)");
    script.replace(QLatin1String("PATTERN"), QString(pattern).replace(QLatin1String("\\"), QLatin1String("\\\\")));
    const QString path = writeScript(dir, QStringLiteral("filter.js"), script.toUtf8().constData());
    const HostRun run = runHost({ "--select", "Hero", "--script", path, "--quit" });
    QVERIFY2(run.exitCode == 0, qPrintable(describe(run)));

    // Property rows carry their node in the second column; their link and alias rows
    // below them say what they are before a colon.
    QSet<QString> shown;
    for (const Row& row : parseRows(run.lines)) {
        if (!row.node.isEmpty() && !row.text.contains(QLatin1Char(':')))
            shown.insert(row.text);
    }
    for (const QString& text : kept)
        QVERIFY2(shown.contains(text), qPrintable(text + QLatin1String(" hidden\n") + describe(run)));
    for (const QString& text : hidden)
        QVERIFY2(!shown.contains(text), qPrintable(text + QLatin1String(" shown")));
    if (kept.isEmpty())
        QVERIFY2(shown.isEmpty(), qPrintable(QStringList(shown.values()).join(QLatin1String(", "))));
}

// A script changes a link's scalar and a property's label, lets the events run, and the
// tree shown afterwards has the new texts, in the rows the pane already had.
void TestHostPane::scriptChangesReachTheNextDump()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString scriptPath = writeScript(dir, QStringLiteral("change.js"), R"(
var armBend = host.findProperty("Hero", "CTRLArmBend");
print("before");
print(dumpView("PropertyEditorHierarchyView", 10));
armBend.getController(0).setScalar(2.75);
host.findProperty("Hero", "CTRLFist").setLabel("Clench");
processEvents();
print("after");
)");
    QVERIFY(!scriptPath.isEmpty());

    const HostRun run = runHost({ "--select", "Hero", "--script", scriptPath, "--dump-view", viewName,
                                  "--depth", "10", "--quit" });
    QVERIFY2(run.exitCode == 0, qPrintable(describe(run)));
    const int before = run.lines.indexOf(QStringLiteral("before"));
    const int after = run.lines.indexOf(QStringLiteral("after"));
    QVERIFY2(before >= 0 && after > before, qPrintable(describe(run)));
    const QList<Row> oldRows = parseRows(run.lines, before + 1);
    const QList<Row> newRows = parseRows(run.lines, after + 1);
    QVERIFY(!oldRows.isEmpty());
    QCOMPARE(newRows.size(), oldRows.size());

    const QStringList fist({ "Hero", "Parameters", "CTRLFist" });
    QCOMPARE(oldRows.value(findPath(oldRows, fist)).text, QStringLiteral("CTRLFist (Fist)"));
    QCOMPARE(newRows.value(findPath(newRows, fist)).text, QStringLiteral("CTRLFist (Clench)"));

    // Bend drives Arm Bend; the link's attributes show the new scalar.
    const QStringList attributes({ "Hero", "Parameters", "CTRLArmBend (Arm Bend)", "Controllers", "1st Stage",
                                   "Delta Add : CTRLBend (Bend)", "Attributes" });
    QVERIFY(childTexts(oldRows, findPath(oldRows, attributes)).contains(QStringLiteral("Scalar: 1.5")));
    QVERIFY2(childTexts(newRows, findPath(newRows, attributes)).contains(QStringLiteral("Scalar: 2.75")),
             qPrintable(childTexts(newRows, findPath(newRows, attributes)).join('\n')));
}

// The plug-in's objects where the host and its scripts look for them.
void TestHostPane::paneActionAndMenuAreRegistered()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString scriptPath = writeScript(dir, QStringLiteral("look.js"), R"(
var pane = host.findPane("OxPropertyHierarchyPane");
print("pane: " + (pane ? pane.getName() + " visible=" + pane.isPaneVisible() : "none"));
var menu = host.findPersistentMenu("OxPropertyHierarchyPaneContextMenu");
print("menu: " + (menu ? menu.getName() + " / " + menu.getLabel() : "none"));
print("found by menu: " + (menu && menu.getPane() ? menu.getPane().getName() : "none"));
var action = host.findAction("OxPropertyHierarchyPaneAction");
print("action: " + (action ? String(action).split("(")[0] + " checked=" + action.checked : "none"));
)");
    QVERIFY(!scriptPath.isEmpty());

    const HostRun run = runHost({ "--script", scriptPath, "--quit" });
    QVERIFY2(run.exitCode == 0, qPrintable(describe(run)));
    QVERIFY2(run.lines.contains(QStringLiteral("pane: Property Hierarchy visible=true")), qPrintable(describe(run)));
    QVERIFY2(run.lines.contains(QStringLiteral("menu: PropertyHierarchyContextMenu / Property Hierarchy Context")),
             qPrintable(describe(run)));
    QVERIFY2(run.lines.contains(QStringLiteral("found by menu: Property Hierarchy")), qPrintable(describe(run)));
    QVERIFY2(run.lines.contains(QStringLiteral("action: OxPropertyHierarchyPaneAction checked=true")),
             qPrintable(describe(run)));
}

// A script reads the context menu of a property row as a right click opens it, runs "Set/
// Limits To Extents" from it, and reads the new limits; dialogs an entry opens go to the
// modal handler, and a row that is not there is a script error naming it.
void TestHostPane::contextMenuReadAndRun()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString scriptPath = writeScript(dir, QStringLiteral("menu.js"), R"js(
var view = "PropertyEditorHierarchyView";
var row = ["Hero", "Parameters", "CTRLArmBend (Arm Bend)"];
function lines(entries, prefix) {
    var out = [];
    for (var i = 0; i < entries.length; ++i) {
        var e = entries[i];
        out.push(prefix + (e.separator ? "--" : (e.enabled ? "+" : "-") + e.text));
        out = out.concat(lines(e.submenu, prefix + e.text + "/"));
    }
    return out;
}
var menu = lines(host.contextMenu(view, row), "");
for (var i = 0; i < menu.length; ++i)
    print("entry " + menu[i]);
var armBend = host.findProperty("Hero", "CTRLArmBend");
print("before " + armBend.getDoubleMin() + " " + armBend.getDoubleMax());
print("ran " + host.triggerContextMenu(view, row, "Set/Limits To Extents"));
print("after " + armBend.getDoubleMin() + " " + armBend.getDoubleMax());
print("disabled ran " + host.triggerContextMenu(view, row, "Set/Scalars..."));
host.setModalHandler(function(dialog) { print("asked " + dialog.objectName + ": " + dialog.windowTitle); dialog.reject(); });
var link = row.concat(["Controllers", "1st Stage (Add/Subtract)", "Delta Add : CTRLBend (Bend)"]);
print("scalars ran " + host.triggerContextMenu(view, link, "Set/Scalars..."));
try {
    host.contextMenu(view, ["Hero", "Parameters", "Nothing"]);
} catch (e) {
    print("error " + e.message);
}
)js");
    QVERIFY(!scriptPath.isEmpty());

    const HostRun run = runHost({ "--select", "Hero", "--script", scriptPath, "--quit" });
    QVERIFY2(run.exitCode == 0, qPrintable(describe(run)));
    QStringList entries;
    for (const QString& line : run.lines) {
        if (line.startsWith(QLatin1String("entry ")))
            entries << line.mid(6);
    }
    QCOMPARE(entries.first(), QStringLiteral("+Remove Selected"));
    const int set = entries.indexOf(QStringLiteral("+Set"));
    QVERIFY2(set > 0, qPrintable(entries.join('\n')));
    QCOMPARE(entries.mid(set, 6), QStringList({ "+Set", "Set/+Limits To Extents", "Set/+Limits To Extents Recursive",
                                                "Set/--", "Set/-Scalars...", "Set/-Save With..." }));
    QVERIFY2(entries.contains(QStringLiteral("+Parameter Settings...")), qPrintable(entries.join('\n')));
    QVERIFY2(entries.contains(QStringLiteral("+Show in Parameters")), qPrintable(entries.join('\n')));

    const int before = run.lines.indexOf(QStringLiteral("before -2 2"));
    QVERIFY2(before >= 0, qPrintable(describe(run)));
    // Arm Bend drives four bone rotations; its range now covers theirs.
    QCOMPARE(run.lines.mid(before + 1, 6), QStringList({
        "ran true", "after -180 180", "disabled ran false",
        "asked SetScalarsDlg: Set Scalar", "scalars ran true",
        "error no row \"Hero/Parameters/Nothing\" in \"PropertyEditorHierarchyView\"" }));
}

// A script selects Fist in the Parameters pane and drops it on Smile's "Controllers" row:
// the next dump shows the new link under both ends. Dropping it again is refused in a
// message the script's modal handler answers. The saved scene loads again with the link,
// and with the one an alias dropped on a "Controllers" row makes.
void TestHostPane::dropFromTheParametersPaneMakesALink()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString saved = dir.filePath(QStringLiteral("dropped.oxscene"));
    const QByteArray script = QString::fromUtf8(R"js(
var view = "PropertyEditorHierarchyView";
var controllers = ["Hero", "Parameters", "CTRLSmile (Smile)", "Controllers"];
host.setModalHandler(function(box) {
    print("modal: " + JSON.stringify(box.text));
    var buttons = box.findChildren();
    for (var i = 0; i < buttons.length; ++i)
        if (buttons[i].text == "&OK" || buttons[i].text == "OK") { buttons[i].click(); print("answered"); }
});
print("selected: " + host.selectRows("ParametersTreeView", [["Hero", "Pose Controls", "Hands", "Fist"]]));
print("dropped: " + host.dropOnRow(view, controllers, []));
processEvents();
print("again: " + host.dropOnRow(view, controllers, [host.findProperty("Hero", "CTRLFist")]));
print("unknown row: " + host.dropOnRow(view, ["Hero", "Nowhere"], []));
print("alias dropped: " + host.dropOnRow(view, ["Hero", "Parameters", "CTRLHeadSize (Head Size)", "Controllers"],
                                         [host.findProperty("Hero", "HeadTurn")]));
print("saved: " + mainWindow.saveScene("%1"));
)js").arg(saved).toUtf8();
    const QString scriptPath = writeScript(dir, QStringLiteral("drop.js"), script.constData());
    QVERIFY(!scriptPath.isEmpty());

    const HostRun run = runHost({ "--select", "Hero", "--script", scriptPath, "--dump-view", viewName,
                                  "--depth", "10", "--quit" });
    QVERIFY2(run.exitCode == 0, qPrintable(describe(run)));
    for (const char* line : { "selected: 1", "dropped: true", "again: true", "unknown row: false", "alias dropped: true", "saved: true",
                              "answered" })
        QVERIFY2(run.lines.contains(QLatin1String(line)), qPrintable(line + QLatin1Char('\n') + describe(run)));
    const QString message = QString::fromUtf8(
        R"x(modal: "Some properties could not be linked for the following reasons:\n\n)x"
        R"x(Link Already Exists:\n\tCTRLFist (Hero)")x");
    QVERIFY2(run.lines.contains(message), qPrintable(describe(run)));
    // Answered by the handler: nothing is left for the host to dismiss.
    QVERIFY2(!run.lines.join('\n').contains(QLatin1String("dialog: ")), qPrintable(describe(run)));

    const QStringList driven({ "Hero", "Parameters", "CTRLSmile (Smile)", "Controllers", "1st Stage",
                               "Delta Add : CTRLFist (Fist)" });
    const QStringList driving({ "Hero", "Parameters", "CTRLFist (Fist)", "Sub-Components", "1st Stage",
                                "Delta Add : CTRLSmile (Smile)" });
    const QList<Row> rows = parseRows(run.lines, run.lines.indexOf(QStringLiteral("saved: true")) + 1);
    QVERIFY2(findPath(rows, driven) >= 0, qPrintable(describe(run)));
    QVERIFY2(findPath(rows, driving) >= 0, qPrintable(describe(run)));

    QProcess reload;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    reload.setProcessEnvironment(environment);
    reload.start(QStringLiteral(OXHOST_FILE), { "--plugins", OX_PLUGINS_DIR, saved, "--select", "Hero",
                                                "--dump-view", viewName, "--depth", "10", "--quit" });
    QVERIFY(reload.waitForFinished(120000));
    QCOMPARE(reload.exitCode(), 0);
    const QList<Row> loaded = parseRows(QString::fromUtf8(reload.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts));
    QVERIFY(findPath(loaded, driven) >= 0);
    QVERIFY(findPath(loaded, driving) >= 0);
    // A link driven by an alias is saved too.
    QVERIFY(findPath(loaded, { "Hero", "Parameters", "CTRLHeadSize (Head Size)", "Controllers", "1st Stage",
                               "Delta Add : HeadTurn (Head Turn)" }) >= 0);
}

// A drop through the real view and a context menu command are one step each, named after
// what they did; undone, the scene is as loaded again and the title says so; redone, the
// link and the limits are back. Choosing rows and nodes adds no step.
void TestHostPane::dropAndMenuCommandAreOneStepEach()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString loaded = dir.filePath(QStringLiteral("loaded.oxscene"));
    const QString undone = dir.filePath(QStringLiteral("undone.oxscene"));
    const QByteArray script = QString::fromUtf8(R"js(
var view = "PropertyEditorHierarchyView";
var smile = host.findProperty("Hero", "CTRLSmile");
var arm = host.findProperty("Hero", "CTRLArmBend");
var stack = host.undoStack();
function history() {
    var h = host.undoHistory();
    return h.steps.join("|") + " @" + h.index + (h.clean ? " clean" : "") + " " + mainWindow.isSceneModified();
}
host.select(["KeyLight", "Hero"]);
host.selectRows("ParametersTreeView", [["Hero", "Pose Controls", "Hands", "Fist"]]);
print("chosen: " + history());
mainWindow.saveScene("%1");
host.dropOnRow(view, ["Hero", "Parameters", "CTRLSmile (Smile)", "Controllers"], []);
processEvents();
print("dropped: " + history() + " " + smile.getNumControllers());
host.triggerContextMenu(view, ["Hero", "Parameters", "CTRLArmBend (Arm Bend)"], "Set/Limits To Extents");
processEvents();
print("limits: " + history() + " " + arm.getDoubleMin());
stack.undo();
stack.undo();
print("undone: " + history() + " " + smile.getNumControllers() + " " + arm.getDoubleMin());
mainWindow.saveScene("%2");
stack.redo();
stack.redo();
print("redone: " + history() + " " + smile.getNumControllers() + " " + arm.getDoubleMin());
)js").arg(loaded, undone).toUtf8();
    const QString scriptPath = writeScript(dir, QStringLiteral("undo.js"), script.constData());
    QVERIFY(!scriptPath.isEmpty());
    const HostRun run = runHost({ "--select", "Hero", "--script", scriptPath, "--quit" });
    QVERIFY2(run.exitCode == 0, qPrintable(describe(run)));
    for (const char* line : { "chosen:  @0 clean false", "dropped: Add Link @1 true 1",
                              "limits: Add Link|Limits To Extents @2 true -180",
                              "undone: Add Link|Limits To Extents @0 clean false 0 -2",
                              "redone: Add Link|Limits To Extents @2 true 1 -180" })
        QVERIFY2(run.lines.contains(QLatin1String(line)), qPrintable(line + QLatin1Char('\n') + describe(run)));

    // Undone to the start, the scene saves as it was saved after loading.
    QFile a(loaded), b(undone);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(b.readAll(), a.readAll());
}

// ERC Freeze run from the host's menu, with Nose Width (which drives nothing) chosen as the
// control in its dialog, freezes the figure's pose into links under Nose Width's
// Sub-Components without changing any value but Nose Width's own (the control is
// applied); ERC Bake from Nose Width's context menu folds the links back into the values
// they drive. The saved scene loads again as it was left.
void TestHostPane::freezeThenBakeKeepEveryValue()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString saved = dir.filePath(QStringLiteral("baked.oxscene"));
    // Every numeric property's value, as "node.property=value" in scene order.
    const QString valuesFunction = QString::fromUtf8(R"js(
function values() {
    var out = [];
    for (var n = 0; n < scene.getNumNodes(); ++n) {
        var node = scene.getNode(n);
        for (var i = 0; i < node.getNumProperties(); ++i) {
            var p = node.getProperty(i);
            if (p.getNumSlaveControllers)
                out.push(node.getName() + "." + p.getName() + "=" + p.getValue().toFixed(6));
        }
    }
    return out;
}
)js");
    const QByteArray script = (valuesFunction + QString::fromUtf8(R"js(
var view = "PropertyEditorHierarchyView";
var control = ["Hero", "Parameters", "PHMNoseWide (Nose Width)"];
function changes(before, after) {
    var diff = [];
    for (var i = 0; i < before.length; ++i)
        if (before[i] != after[i])
            diff.push(before[i] + " -> " + after[i].split("=")[1]);
    return diff.length ? diff.join(", ") : "none";
}
var start = values();
// The user picks Hero's Nose Width as the control in the dialog, as the menu opens it
// without a preset.
host.setModalHandler(function(dialog) {
    print("dialog: " + dialog.objectName);
    var chooser = dialog.findChild("ERCFreezeDlgControlPropSelectionWgt");
    var nodes = chooser.findChild("PropertySelectionNodeCmb");
    print("preset: " + (nodes.getSelectedNode() ? nodes.getSelectedNode().getName() : "none"));
    nodes.setSelectedNode(scene.findNode("Hero"));
    chooser.findChild("PropertySelectionPropertyCmb").setSelectedProperty(host.findProperty("Hero", "PHMNoseWide"));
    processEvents();   // the dialog fills its list from a posted event
    dialog.accept();
});
var freeze = host.findAction("OxERCFreezeAction");
print("menu entry: " + freeze.text + (freeze.enabled ? "" : " (disabled)"));
freeze.trigger();
print("freeze: done");
processEvents();
print("after freeze: " + changes(start, values()));
print("links: " + host.findProperty("Hero", "PHMNoseWide").getNumSlaveControllers());
print("dump:");
print(host.dumpView(view, 8));
print("end of dump");
host.setModalHandler(function(dialog) { print("unexpected: " + dialog.objectName); dialog.reject(); });
print("bake: " + host.triggerContextMenu(view, control, "ERC Bake (Delta Add, Add, Subtract)"));
processEvents();
print("after bake: " + changes(start, values()));
print("links: " + host.findProperty("Hero", "PHMNoseWide").getNumSlaveControllers());
print("saved: " + mainWindow.saveScene("%1"));
print("values: " + values().join(" "));
)js").arg(saved)).toUtf8();
    const QString scriptPath = writeScript(dir, QStringLiteral("freeze.js"), script.constData());
    QVERIFY(!scriptPath.isEmpty());

    const HostRun run = runHost({ "--select", "Hero", "--script", scriptPath, "--quit" });
    QVERIFY2(run.exitCode == 0, qPrintable(describe(run)));
    const QString applied = QStringLiteral("Hero.PHMNoseWide=0.000000 -> 1.000000");
    const QStringList expected({ "menu entry: ERC Freeze...", "dialog: ERCFreezeDlg", "preset: none", "freeze: done",
                                 "after freeze: " + applied, "links: 9",
                                 "bake: true", "after bake: " + applied, "links: 0", "saved: true" });
    for (const QString& line : expected)
        QVERIFY2(run.lines.contains(line), qPrintable(line + QLatin1Char('\n') + describe(run)));
    QVERIFY2(!run.lines.join('\n').contains(QLatin1String("unexpected")), qPrintable(describe(run)));

    // The dump between the two runs shows the new links at both ends.
    const int dump = run.lines.indexOf(QStringLiteral("dump:"));
    const QList<Row> rows = parseRows(run.lines, dump + 1);
    const QStringList stage({ "Hero", "Parameters", "PHMNoseWide (Nose Width)", "Sub-Components", "1st Stage" });
    QVERIFY2(findPath(rows, stage + QStringList({ "Delta Add : CTRLSmile (Smile)" })) >= 0, qPrintable(describe(run)));
    QVERIFY2(findPath(rows, stage + QStringList({ "Delta Add : yrot (Twist)" })) >= 0, qPrintable(describe(run)));
    QVERIFY2(findPath(rows, { "Hero", "Parameters", "CTRLSmile (Smile)", "Controllers", "1st Stage",
                              "Delta Add : PHMNoseWide (Nose Width)" }) >= 0, qPrintable(describe(run)));

    // Loaded again, the scene holds the baked values and no link of Nose Width's.
    const QString script2 = valuesFunction + QStringLiteral(R"js(
print("values: " + values().join(" "));
print("links: " + host.findProperty("Hero", "PHMNoseWide").getNumSlaveControllers());
)js");
    const QString readBack = writeScript(dir, QStringLiteral("read.js"), script2.toUtf8().constData());
    const HostRun reload = runHost({ "--script", readBack, "--quit" }, saved);
    QVERIFY2(reload.exitCode == 0, qPrintable(describe(reload)));
    QStringList savedValues, loadedValues;
    for (const QString& line : run.lines)
        if (line.startsWith(QLatin1String("values: ")))
            savedValues << line;
    for (const QString& line : reload.lines)
        if (line.startsWith(QLatin1String("values: ")))
            loadedValues << line;
    QCOMPARE(loadedValues, savedValues);
    QVERIFY(reload.lines.contains(QStringLiteral("links: 0")));
}

// A pose with the eyes turned (they share their value through a property link), frozen
// into Nose Width from its context menu and baked back from it: at every frame of the play
// range and beside it, nothing but Nose Width moves, the eyes are named in the one warning
// the handler reads, and the status line says what was done.
void TestHostPane::freezeAndBakeKeepEveryFrame()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const char* script = R"js(
var view = "PropertyEditorHierarchyView";
var control = ["Hero", "Parameters", "PHMNoseWide (Nose Width)"];
// Every numeric property's value at every frame of the play range and beside it.
function values() {
    var out = [];
    var was = scene.getFrame();
    for (var f = scene.getPlayRangeStart() - 1; f <= scene.getPlayRangeEnd() + 1; ++f) {
        scene.setFrame(f);
        for (var n = 0; n < scene.getNumNodes(); ++n) {
            var node = scene.getNode(n);
            for (var i = 0; i < node.getNumProperties(); ++i) {
                var p = node.getProperty(i);
                if (p.getNumSlaveControllers)
                    out.push(f + ":" + node.getName() + "." + p.getName() + "=" + p.getValue().toFixed(6));
            }
        }
    }
    scene.setFrame(was);
    return out;
}
// What moved, Nose Width left out: the control is turned on.
function moved(before, after) {
    var diff = [];
    for (var i = 0; i < before.length; ++i)
        if (before[i] != after[i] && before[i].indexOf("Hero.PHMNoseWide=") < 0)
            diff.push(before[i] + " -> " + after[i].split("=")[1]);
    return diff.length ? diff.join(", ") : "none";
}
host.findProperty("rEye", "xrot").setValue(10);
var start = values();
var keys = host.findProperty("head", "yrot").getNumAnimKeys();
host.setModalHandler(function(dialog) {
    if (dialog.objectName == "ERCFreezeDlg") {
        print("dialog: " + dialog.objectName);
        processEvents();   // the dialog fills its list from a posted event
        dialog.accept();
        return;
    }
    print("warning: " + dialog.windowTitle + ": " + dialog.text.split("\n").join(" | "));
    var buttons = dialog.findChildren();
    for (var i = 0; i < buttons.length; ++i)
        if (buttons[i].text == "&OK" || buttons[i].text == "OK")
            buttons[i].click();
});
print("freeze: " + host.triggerContextMenu(view, control, "ERC Freeze..."));
processEvents();
print("status: " + host.statusMessage());
print("after freeze: " + moved(start, values()));
print("Twist keys: " + host.findProperty("head", "yrot").getNumAnimKeys() + " of " + keys);
print("links: " + host.findProperty("Hero", "PHMNoseWide").getNumSlaveControllers());
print("bake: " + host.triggerContextMenu(view, control, "ERC Bake (Delta Add, Add, Subtract)"));
processEvents();
print("status: " + host.statusMessage());
print("after bake: " + moved(start, values()));
print("links: " + host.findProperty("Hero", "PHMNoseWide").getNumSlaveControllers());
)js";
    const QString scriptPath = writeScript(dir, QStringLiteral("frames.js"), script);
    QVERIFY(!scriptPath.isEmpty());
    const HostRun run = runHost({ "--select", "Hero", "--script", scriptPath, "--quit" });
    QVERIFY2(run.exitCode == 0, qPrintable(describe(run)));
    const QStringList expected({
        "dialog: ERCFreezeDlg",
        "warning: ERC Freeze: These properties were not frozen as asked: |  | "
        "Up-Down (Left Eye): it shares its value with Up-Down (Right Eye) through a property link | "
        "Up-Down (Right Eye): it shares its value with Up-Down (Left Eye) through a property link",
        "freeze: true", "status: Froze 9 properties into Nose Width (Hero); 2 left as they were",
        "after freeze: none", "Twist keys: 3 of 3", "links: 9",
        "bake: true", "status: Baked 9 links of Nose Width (Hero)", "after bake: none", "links: 0" });
    for (const QString& line : expected)
        QVERIFY2(run.lines.contains(line), qPrintable(line + QLatin1Char('\n') + describe(run)));
    QCOMPARE(run.lines.filter(QStringLiteral("warning: ")).size(), 1);
    QVERIFY2(run.lines.filter(QStringLiteral("dialog: ")).size() == 1, qPrintable(describe(run)));  // the warning was answered
}

QTEST_GUILESS_MAIN(TestHostPane)
#include "tst_hostpane.moc"

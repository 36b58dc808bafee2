// The pane as the host program shows it: oxhost loads the built plug-in from its folder,
// opens the sample scene, docks the pane, and prints the pane's tree view. Nothing here
// links the plug-in or the host library; everything goes through the program.

#include <QProcess>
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

HostRun runHost(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The texts these tests read are the English ones, whatever the machine speaks.
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(OXHOST_FILE),
                  QStringList({ "--plugins", OX_PLUGINS_DIR, OX_SAMPLE_SCENE }) + arguments);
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
    void scriptChangesReachTheNextDump();
    void paneActionAndMenuAreRegistered();
};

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

QTEST_GUILESS_MAIN(TestHostPane)
#include "tst_hostpane.moc"

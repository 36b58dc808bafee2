// oxrig: findings by code, exit codes, JSON lines, bake and freeze against the engines run
// here, -j against one at a time, writes that fail, and runs over many files.

#include "oxrigcheck.h"

#include "host_engines/rigfixture.h"
#include "oxercbake.h"
#include "oxercfreeze.h"
#include "oxscenefile.h"
#include "oxtestfiles.h"
#include "oxuserwarning.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The result of one oxrig process: its exit code and both of its output channels as text, filled
// by runRig() and printed by describe() when a case fails.
struct Run
{
    // Stays -1 when the program did not start, crashed or ran out of time. The cases here expect
    // 0, 1, 2 or 64, so -1 matches none of them and the failure shows.
    int code = -1;
    QString out;
    QString err;
};

// Starts the program at OX_RIG, waits for its end and collects what it printed, read as UTF-8. The
// environment can be replaced, which runsWithoutADisplay() uses; the other callers pass on that of
// the test.
Run runRig(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(OX_RIG), args);
    Run run;
    // waitForFinished() is also false for a program that could not be started. In either case the
    // default Run goes back, with empty text beside the -1.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.code = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Text for failure messages: a bare mismatch of exit codes says little without what the program
// printed.
QString describe(const Run& run)
{
    // Both outputs go in through one arg() call, which fills %2 and %3 in a single pass. Chained
    // calls would take a "%3" inside the program's own output for a placeholder.
    return QStringLiteral("exit %1\n--- stdout\n%2--- stderr\n%3").arg(run.code).arg(run.out, run.err);
}

QString sampleScenePath()
{
    return QStringLiteral(OX_SOURCE_DIR "/scenes/sample.oxscene");
}

// A figure with a bone, a prop parented under the bone, and a lamp on its own; the
// properties and links of a case come on top.
QByteArray scene(const QString& extraProps, const QString& links, const QString& lampProps = QString())
{
    // The extra properties are spliced in behind the last one of their node, so they must begin
    // with a comma; links is the bare content of the array, with commas only between links. The
    // base values count in later cases: CTRL at 0.5 and bend at 10 make a Delta Add link of scalar
    // 4 read 10 + 0.5 * 4 = 12.
    return QStringLiteral(R"({"format": "oxscene", "version": 1, "playRange": [0, 10],
  "nodes": [
    {"id": "Hero", "kind": "figure", "properties": [
      {"name": "CTRL", "value": 0.5, "default": 0, "min": 0, "max": 1, "clamped": true},
      {"name": "Smile", "value": 0, "default": 0}%1]},
    {"id": "arm", "kind": "bone", "figure": "Hero", "properties": [
      {"name": "bend", "value": 10, "default": 0}, {"name": "twist", "value": 0, "default": 0}]},
    {"id": "Sword", "parent": "arm", "properties": [{"name": "glow", "value": 0, "default": 0}]},
    {"id": "Lamp", "properties": [{"name": "dim", "value": 0, "default": 0}%3]}],
  "links": [%2]})")
        .arg(extraProps, links, lampProps)
        .toUtf8();
}

// "where code" of each finding line of a text report.
QStringList placesAndCodes(const QString& report)
{
    // A report line reads "file: where: code: message", so parts 1 and 2 are wanted. A message
    // with a ": " of its own only adds parts at the end. A line with fewer than four is kept as
    // "unparsed", so that the comparison fails and shows it.
    QStringList out;
    for (const QString& line : report.split('\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(QStringLiteral(": "));
        out << (parts.size() >= 4 ? QString(parts.at(1) + ' ' + parts.at(2)) : QString("unparsed: " + line));
    }
    return out;
}

// "where code severity: message" of each line of a JSON report.
QStringList jsonFindings(const QString& report)
{
    // Parses each line as a document of its own. A line that is no JSON object, or lacks a field,
    // gives empty strings in its entry, which then differs from what the case expects.
    QStringList out;
    for (const QString& line : report.split('\n', Qt::SkipEmptyParts)) {
        const QJsonObject o = QJsonDocument::fromJson(line.toUtf8()).object();
        out << QStringLiteral("%1 %2 %3: %4")
                   .arg(o.value("where").toString(), o.value("code").toString(), o.value("severity").toString(),
                        o.value("message").toString());
    }
    return out;
}

// Every numeric property's value at every frame of the play range, by NODE/PROP.
QMap<QString, QVector<double>> valuesOverRange(OxScene* s)
{
    // Steps the scene itself through the range, both ends included: a range of 0 to 10 gives 11
    // values for each property. The scene is left at the last frame, so a caller that needs
    // another frame must set it again.
    QMap<QString, QVector<double>> all;
    for (int f = s->getPlayRangeStart(); f <= s->getPlayRangeEnd(); ++f) {
        // The frame must be set before the values are read: keys and the links that follow them
        // are evaluated for the current frame.
        s->setFrame(f);
        for (OxNodeIterator it = s->nodeListIterator(); it.hasNext();) {
            const OxNode* node = it.next();
            for (OxPropertyIterator pit = node->propertyListIterator(); pit.hasNext();)
                if (const auto* p = qobject_cast<const OxNumericProperty*>(pit.next()))
                    all[node->getName() + '/' + p->getName()].append(p->getValue());
        }
    }
    return all;
}

// Names the first property and frame at which two results of valuesOverRange() part, or returns an
// empty string. The order of the arguments matters for the message: a is the engine's scene here,
// b is the one oxrig wrote.
QString firstDifference(const QMap<QString, QVector<double>>& a, const QMap<QString, QVector<double>>& b)
{
    // The keys of a QMap come sorted, so this compares which properties exist and not the order of
    // nodes in the scene.
    if (a.keys() != b.keys())
        return QStringLiteral("other properties");
    for (auto it = a.cbegin(); it != a.cend(); ++it)
        for (int f = 0; f < it.value().size(); ++f)
            if (!nearlyEqual(it.value().at(f), b.value(it.key()).value(f)))
                return QStringLiteral("%1 at frame %2: %3 here, %4 from oxrig")
                    .arg(it.key()).arg(f).arg(it.value().at(f)).arg(b.value(it.key()).value(f));
    return QString();
}

// Runs an engine here with its warnings kept from the log, as oxrig keeps them.
template <class Engine>
void runQuietly(Engine engine)
{
    // The handler belongs to the class and not to one engine, so it is replaced just for the
    // duration of the call. Afterwards an empty handler is set, not the one that was there before.
    OxUserWarning::setHandler([](const QString&, const QString&) {});
    engine();
    OxUserWarning::setHandler(OxUserWarning::Handler());
}

// What oxrig wrote against what the engine made here: values at every frame, then the
// whole scene. Empty when they agree.
QString differenceFrom(OxScene* here, const QString& written)
{
    // A file that does not load is reported as a difference too, with the loader's error as the
    // text, so callers have one string to test. Both scenes are stepped through their play range
    // on the way, the one passed in included.
    OxScene result;
    QString error;
    if (!OxSceneFile::load(written, &result, &error))
        return error;
    // The values come first because their message names a property and a frame, while the
    // comparison of the texts below can only say that something differs.
    const QString difference = firstDifference(valuesOverRange(here), valuesOverRange(&result));
    if (!difference.isEmpty())
        return difference;
    // Both scenes go through the same writer, and the texts must match exactly. This catches what
    // equal values hide, such as a link that should be gone but adds nothing.
    return OxSceneFile::write(&result) == OxSceneFile::write(here) ? QString() : QStringLiteral("the files differ");
}

}  // namespace

// Drives the oxrig program from outside, mostly through runRig(), and compares its output and
// files with expected text or with the engines run in this process. Each _data() slot fills the
// rows for the slot of the same name. The cases share one temporary directory, and rows overwrite
// each other's files by name, so a check that a file does not exist needs a name that no earlier
// row has written.
class TestOxRig : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each of its rows; when it fails, Qt Test does not run the
    // row.
    void init() { QVERIFY(m_dir.isValid()); }

    void checkFindings_data();
    void checkFindings();
    void checkFindsUnsaveableScenes();
    void jsonLinesCarryEveryField();
    void exitCodes_data();
    void exitCodes();
    void bakeMatchesTheEngine_data();
    void bakeMatchesTheEngine();
    void freezeMatchesTheEngine_data();
    void freezeMatchesTheEngine();
    void matchesTheToolsInTheHost_data();
    void matchesTheToolsInTheHost();
    void leftAloneIsAFinding();
    void freezeLeftAloneFindings_data();
    void freezeLeftAloneFindings();
    void freezeRefusalIsAnError_data();
    void freezeRefusalIsAnError();
    void failedWriteLeavesTheOldFile();
    void parallelJobsReportInOrder();
    void twoProcessesAtOnce();
    void runOverManyFiles();
    void runsWithoutADisplay();
    void summary_data();
    void summary();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Writes a file into the shared directory, over one of the same name, and returns its full
    // path for the command line. The path is empty when the write failed, so that oxrig is not run
    // on an older file by mistake.
    QString put(const QString& name, const QByteArray& data)
    {
        const QString p = path(name);
        return writeFile(p, data) ? p : QString();
    }

    // Removed with its content when the test object goes, so files live on from one case to the
    // next within a run.
    QTemporaryDir m_dir;
};

// Each row is a scene and the "where code" pairs expected for it, in order; an empty list means
// that the scene is clean. The place is the driven property of a link, not its controller.
void TestOxRig::checkFindings_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("found");

    // Filled in steps: the two names first, then each further arg() takes the lowest placeholder
    // left, so the order of the calls in the lambda decides what lands where. The last one, %5, is
    // an optional tail that has to begin with a comma.
    const QString link = R"({"controller": "%1", "controlled": "%2", "type": %3, "scalar": %4%5})";
    auto l = [&](const char* from, const char* to, int type, double scalar = 1, const char* keys = "") {
        return link.arg(from, to).arg(type).arg(scalar).arg(QLatin1String(keys));
    };
    // The second link is keyed, with two keys that are not both 0, so this row also shows what a
    // keyed link needs to pass.
    QTest::newRow("clean") << scene("", l("Hero/CTRL", "arm/bend", 0) + ", " + l("arm/bend", "Sword/glow", 6, 1, R"(, "keys": [[0, 0], [1, 2]])"))
                           << QStringList();
    QTest::newRow("scalar 0") << scene("", l("Hero/CTRL", "arm/bend", 0, 0)) << QStringList{"arm/bend link-scalar-zero"};
    QTest::newRow("scalar 0 of another type counts not")
        << scene("", l("Hero/CTRL", "arm/bend", 3, 0)) << QStringList();
    // Type 6 is the keyed type, which is judged by its keys. One key is too few whatever its
    // value, and no key at all gives the same single finding, not an "all zero" one besides.
    QTest::newRow("keyed, one key") << scene("", l("Hero/CTRL", "arm/bend", 6, 1, R"(, "keys": [[0, 1]])"))
                                    << QStringList{"arm/bend keyed-link-too-few-keys"};
    QTest::newRow("keyed, no key") << scene("", l("Hero/CTRL", "arm/bend", 6))
                                   << QStringList{"arm/bend keyed-link-too-few-keys"};
    // Two keys are enough in number, but with the value 0 at both the link can never add anything.
    QTest::newRow("keyed, all 0") << scene("", l("Hero/CTRL", "arm/bend", 6, 1, R"(, "keys": [[0, 0], [1, 0]])"))
                                  << QStringList{"arm/bend keyed-link-all-zero"};
    // Lamp has no tie to Hero. This row and the next cross the border in either direction, and
    // both are reported at the driven side.
    QTest::newRow("controller outside the figure")
        << scene("", l("Lamp/dim", "Hero/Smile", 5)) << QStringList{"Hero/Smile controller-outside-figure"};
    QTest::newRow("driving outside the figure")
        << scene("", l("Hero/Smile", "Lamp/dim", 5)) << QStringList{"Lamp/dim controller-outside-figure"};
    // Sword names no figure itself; its parent is arm, a bone of Hero, and that is enough to count
    // as inside.
    QTest::newRow("a prop held by a bone is inside") << scene("", l("Sword/glow", "Hero/Smile", 5)) << QStringList();
    // The value 0.5 lies within 0 to 1, and only the default of 2 is outside. The finding needs
    // the limits to be enforced: the next row is the same property without "clamped".
    QTest::newRow("default outside limits")
        << scene(R"(, {"name": "Jaw", "value": 0.5, "default": 2, "min": 0, "max": 1, "clamped": true})", "")
        << QStringList{"Hero/Jaw default-outside-limits"};
    QTest::newRow("unclamped default outside limits is fine")
        << scene(R"(, {"name": "Jaw", "value": 0.5, "default": 2, "min": 0, "max": 1})", "") << QStringList();
    // Smile reads 0 and is the divisor of a type 2 link, so the finding rests on the controller's
    // current value.
    QTest::newRow("divide by 0") << scene("", l("Hero/Smile", "arm/bend", 2)) << QStringList{"arm/bend divide-by-zero"};
    // The links are listed with twist first, yet Hero/Smile is expected first because Hero comes
    // before arm among the nodes. The twist link earns two findings: its scalar is 0, and Lamp is
    // outside the figure.
    QTest::newRow("several, in scene order")
        << scene("", l("Lamp/dim", "arm/twist", 0, 0) + ", " + l("Hero/CTRL", "Hero/Smile", 6))
        << QStringList{"Hero/Smile keyed-link-too-few-keys", "arm/twist link-scalar-zero",
                       "arm/twist controller-outside-figure"};
}

void TestOxRig::checkFindings()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, found);
    const QString scenePath = put("case.oxscene", file);
    const Run run = runRig({"check", scenePath});
    // One finding is enough for exit code 1, whatever its severity.
    QCOMPARE(run.code, found.isEmpty() ? 0 : 1);
    // Findings belong on standard output. Anything on the error channel would mean that the file
    // itself could not be handled.
    QVERIFY2(run.err.isEmpty(), qPrintable(describe(run)));
    // Compares the full list, so an additional finding fails the row just as a missing one or a
    // changed order does.
    QCOMPARE(placesAndCodes(run.out), found);
    for (const QString& line : run.out.split('\n', Qt::SkipEmptyParts))
        QVERIFY2(line.startsWith(scenePath + ": "), qPrintable(line));
}

void TestOxRig::checkFindsUnsaveableScenes()
{
    // No file holds such a scene: it is made here, as a script or a plug-in could.
    OxScene s;
    auto* node = new OxNode(QStringLiteral("Left/Right"));
    // Contents built aside: addNode() refuses the name.
    OxSceneContents contents;
    contents.nodes << node;
    s.replaceContents(contents);
    // Makes sure the scene took the node. Without it the check below would look at an empty scene,
    // and its failure would point at the wrong place.
    QCOMPARE(s.getNumNodes(), 1);
    node->addProperty(new OxFloatProperty(QStringLiteral("x"), 1.0));
    const OxRigFindings findings = OxRigCheck::check(&s);
    QCOMPARE(findings.size(), 1);
    QCOMPARE(findings.first().code, QStringLiteral("unsaveable"));
    QCOMPARE(findings.first().severity, QStringLiteral("error"));
    QVERIFY2(findings.first().message.contains("Left/Right"), qPrintable(findings.first().message));

    // With the node gone the same scene has no findings, which ties the error to that node and not
    // to the scene around it.
    s.removeNode(node);
    QVERIFY(OxRigCheck::check(&s).isEmpty());
}

void TestOxRig::jsonLinesCarryEveryField()
{
    // Built for three findings: Jaw's default of 2 is over its maximum of 1, and the one link has
    // both a scalar of 0 and a controller outside the figure.
    const QString file = put("json.oxscene", scene(R"(, {"name": "Jaw", "value": 0.5, "default": 2, "min": 0, "max": 1, "clamped": true})",
                                                  R"({"controller": "Lamp/dim", "controlled": "arm/bend", "scalar": 0})"));
    const Run text = runRig({"check", file});
    const Run json = runRig({"check", "--json", file});
    QCOMPARE(json.code, 1);
    const QStringList textLines = text.out.split('\n', Qt::SkipEmptyParts);
    const QStringList jsonLines = json.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(jsonLines.size(), 3);
    QCOMPARE(jsonLines.size(), textLines.size());
    // In alphabetical order, because QJsonObject::keys() returns them sorted. The comparison below
    // is exact, so a new field in the JSON output has to be added here.
    const QStringList fields{"code", "file", "message", "severity", "where"};
    for (int i = 0; i < jsonLines.size(); ++i) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(jsonLines.at(i).toUtf8(), &error);
        QVERIFY2(doc.isObject(), qPrintable(error.errorString() + ": " + jsonLines.at(i)));
        const QJsonObject o = doc.object();
        QCOMPARE(o.keys(), fields);
        for (const QString& field : fields)
            QVERIFY2(o.value(field).isString() && !o.value(field).toString().isEmpty(), qPrintable(field));
        QVERIFY(QStringList({"error", "warning", "info"}).contains(o.value("severity").toString()));
        // Puts the JSON fields together as a text line would have them. The two reports must agree
        // line by line, in the same order; the severity is the one field that the text form leaves
        // out.
        const QString asText = QStringList{o.value("file").toString(), o.value("where").toString(),
                                           o.value("code").toString(), o.value("message").toString()}
                                   .join(QStringLiteral(": "));
        QCOMPARE(asText, textLines.at(i));
    }
}

// The codes: 0 for nothing to report, 1 for findings, 2 for a file that could not be read or
// written, 64 for a wrong command line. The third column is a part of the expected error text, and
// an empty one demands an empty error channel. Words such as "clean" and "faulty" stand for files
// that exitCodes() creates.
void TestOxRig::exitCodes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("err");

    QTest::newRow("clean") << QStringList{"check", "clean"} << 0 << QString();
    QTest::newRow("findings") << QStringList{"check", "faulty"} << 1 << QString();
    QTest::newRow("clean and findings") << QStringList{"check", "clean", "faulty"} << 1 << QString();
    QTest::newRow("unreadable") << QStringList{"check", "missing"} << 2 << "missing.oxscene: cannot open";
    // One file is unreadable and the other has a finding: the 2 wins over the 1.
    QTest::newRow("not a scene") << QStringList{"check", "broken", "faulty"} << 2 << "broken.oxscene: nodes[0].kind";
    // The directory nodir is never created, so the command line is valid and the failure comes
    // from the write.
    QTest::newRow("unwritable") << QStringList{"bake", "clean", "--control", "Hero/CTRL", "-o", "nodir/out.oxscene"} << 2
                                << "out.oxscene: cannot write";
    QTest::newRow("help") << QStringList{"--help"} << 0 << QString();
    QTest::newRow("version") << QStringList{"--version"} << 0 << QString();
    QTest::newRow("no command") << QStringList{} << 64 << "no command";
    QTest::newRow("unknown command") << QStringList{"lint", "clean"} << 64 << "unknown command lint";
    QTest::newRow("unknown option") << QStringList{"check", "--fast", "clean"} << 64 << "fast";
    QTest::newRow("no file") << QStringList{"check"} << 64 << "no file";
    QTest::newRow("bake without control") << QStringList{"bake", "clean", "--in-place"} << 64 << "--control";
    // Giving no target and giving both are the same mistake to the program, with one message that
    // names the two options.
    QTest::newRow("bake without a target") << QStringList{"bake", "clean", "--control", "Hero/CTRL"} << 64
                                           << "-o OUT and --in-place";
    QTest::newRow("both targets") << QStringList{"bake", "clean", "--control", "Hero/CTRL", "-o", "x", "--in-place"}
                                  << 64 << "-o OUT and --in-place";
    // Writing over the input has to be asked for by its own option, so -o with the input's path is
    // refused and the message points to --in-place.
    QTest::newRow("-o over the input") << QStringList{"bake", "clean", "--control", "Hero/CTRL", "-o", "clean"} << 64
                                       << "--in-place";
    QTest::newRow("-o with two inputs")
        << QStringList{"bake", "clean", "faulty", "--control", "Hero/CTRL", "-o", "x"} << 64 << "one input file";
    QTest::newRow("freeze option on bake")
        << QStringList{"bake", "clean", "--control", "Hero/CTRL", "--no-apply", "--in-place"} << 64 << "--no-apply";
    QTest::newRow("bad attenuate mode")
        << QStringList{"freeze", "clean", "--control", "Hero/CTRL", "--attenuate", "Hero/Smile", "--attenuate-mode",
                       "both", "--in-place"}
        << 64 << "sub-components or controller";
    QTest::newRow("-j 0") << QStringList{"check", "-j", "0", "clean"} << 64 << "-j";
    // The command line is well formed here, and only the scene shows that the control is missing.
    // So it is 1 with a quiet error channel, not 64.
    QTest::newRow("control not in the file")
        << QStringList{"bake", "clean", "--control", "Hero/Nope", "-o", "out"} << 1 << QString();
}

void TestOxRig::exitCodes()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, err);
    // The files are written anew for every row, so a row does not depend on what an earlier one
    // did to them.
    put("clean.oxscene", scene("", ""));
    put("faulty.oxscene", scene("", R"({"controller": "Hero/CTRL", "controlled": "arm/bend", "scalar": 0})"));
    put("broken.oxscene", R"({"format": "oxscene", "version": 1, "nodes": [{"id": "R2", "kind": "robot"}]})");
    // Only complete words are replaced, so options and places such as Hero/CTRL pass through
    // unchanged. "missing" becomes a path that nothing writes, and the nodir path keeps its own
    // file name.
    for (QString& arg : args)
        if (QStringList{"clean", "faulty", "broken", "missing", "out", "x"}.contains(arg) || arg.startsWith("nodir/"))
            arg = path(arg.contains('/') ? arg : arg + ".oxscene");

    const Run run = runRig(args);
    QVERIFY2(run.code == code, qPrintable(describe(run)));
    if (err.isEmpty())
        QVERIFY2(run.err.isEmpty(), qPrintable(describe(run)));
    else
        QVERIFY2(run.err.contains(err), qPrintable(describe(run)));
    // A wrong command line gives exactly one line of error text and nothing on standard output.
    if (code == 64)
        QVERIFY2(run.out.isEmpty() && run.err.count('\n') == 1, qPrintable(describe(run)));
    // The code has to be tested before args.first(): the "no command" row has an empty list, on
    // which first() must not be called.
    if (code == 1 && args.first() == "bake")  // a command that could not run writes nothing
        QVERIFY(!QFile::exists(path("out.oxscene")));
}

void TestOxRig::bakeMatchesTheEngine_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("keyed");
    // Every third seed, that is 3, 6, 9 and 12, makes a rig with keyed links only and bakes it
    // with --keyed; the other eight mix the link types.
    for (quint32 seed = 1; seed <= 12; ++seed)
        QTest::addRow("seed %u%s", seed, seed % 3 ? "" : ", keyed") << seed << (seed % 3 == 0);
}

// Builds a random rig from the seed, saves it, lets oxrig bake the file, then loads the same file
// and bakes it with the engine here. Both sides start from the saved file and not from the rig in
// memory, so that anything saving changes is the same for both.
void TestOxRig::bakeMatchesTheEngine()
{
    QFETCH(quint32, seed);
    QFETCH(bool, keyed);
    QString source;
    {
        RandomRig rig(seed, RandomRig::Options());
        auto* c = new OxFloatProperty(QStringLiteral("CTRL"), 0.5, -1, 1);
        rig.figure->addProperty(c);
        // Each property gets a link with a chance of one in two. Rows repeat because all draws
        // come from the rig's own seeded generator: another draw added or moved here changes the
        // rigs of all seeds.
        for (OxNumericProperty* p : qAsConst(rig.props))
            if (rig.rng.bounded(2))
                rig.addLink(c, p, keyed ? OxERCLink::ERCKeyed : OxERCLink::ERCType(rig.rng.bounded(7)));
        source = path("rig.oxscene");
        QString error;
        // Some random rigs may be ones the file format refuses. That says nothing about baking, so
        // the row is skipped with the reason.
        if (!OxSceneFile::save(source, rig.scene.data(), &error))
            QSKIP(qPrintable("this rig does not save: " + error));
    }
    QStringList args{"bake", source, "--control", "Figure/CTRL", "-o", path("baked.oxscene")};
    if (keyed)
        args << "--keyed";
    const Run run = runRig(args);
    // A random rig may hold links that the engine leaves alone, and these give code 1. The output
    // is written all the same and is compared below.
    QVERIFY2(run.code == 0 || run.code == 1, qPrintable(describe(run)));

    OxScene here;
    QVERIFY(OxSceneFile::load(source, &here));
    OxERCBake engine;
    engine.setControllerProperty(qobject_cast<OxNumericProperty*>(here.findNode("Figure")->findProperty("CTRL")));
    runQuietly([&engine, keyed]() { keyed ? engine.doBakeKeyed(true) : engine.doBake(); });
    const QString difference = differenceFrom(&here, path("baked.oxscene"));
    QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("seed %1: %2\n").arg(seed).arg(difference) + describe(run)));
}

// The six settings go round twice in twelve seeds: 6 and 12 take no option, 1 and 7 take
// --no-restore, and so on. Seeds 4, 8 and 12 also name their properties; the others leave the
// choice to oxrig.
void TestOxRig::freezeMatchesTheEngine_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("listed");
    const QList<QStringList> settings{{},
                                      {"--no-restore"},
                                      {"--no-apply"},
                                      {"--keyed"},
                                      {"--attenuate", "Figure/ATT"},
                                      {"--attenuate", "Figure/ATT", "--attenuate-mode", "controller"}};
    for (quint32 seed = 1; seed <= 12; ++seed) {
        const QStringList options = settings.at(seed % settings.size());
        QTest::addRow("seed %u %s%s", seed, qPrintable(options.join(' ')), seed % 4 ? ", every candidate" : ", listed")
            << seed << options << (seed % 4 == 0);
    }
}

// Works as bakeMatchesTheEngine() does, but the engine needs more setup: the options of the row
// have to be turned into the same settings that oxrig derives from its command line.
void TestOxRig::freezeMatchesTheEngine()
{
    QFETCH(quint32, seed);
    QFETCH(QStringList, options);
    QFETCH(bool, listed);
    QString source;
    QStringList places;
    {
        RandomRig rig(seed, RandomRig::Options());
        // Control and attenuator get fixed values, not random ones. The attenuator must not read
        // 0, since oxrig would then report that it froze without attenuation.
        auto* c = new OxFloatProperty(QStringLiteral("CTRL"), 0.0, 0, 1);
        c->setIsClamped(true);
        rig.figure->addProperty(c);
        rig.figure->addProperty(new OxFloatProperty(QStringLiteral("ATT"), 1.0));
        // Picks about two in three properties. They are kept as "node/property" text because the
        // rig is destroyed at the end of this block, and the pointers with it. The list is drawn
        // for every seed and used only when the row is a listed one.
        for (OxNumericProperty* p : qAsConst(rig.props))
            if (rig.rng.bounded(3))
                places << OxPropertyHelper::getNode(p)->getName() + '/' + p->getName();
        source = path("rig.oxscene");
        QString error;
        if (!OxSceneFile::save(source, rig.scene.data(), &error))
            QSKIP(qPrintable("this rig does not save: " + error));
    }
    QStringList args = QStringList{"freeze", source, "--control", "Figure/CTRL", "-o", path("frozen.oxscene")} + options;
    if (listed)
        args << "--properties" << places.join(',');
    const Run run = runRig(args);
    QVERIFY2(run.code == 0 || run.code == 1, qPrintable(describe(run)));

    // The engine here, given what the Freeze dialog would list and check.
    OxScene here;
    QVERIFY(OxSceneFile::load(source, &here));
    // Turns a place into the property of the scene loaded here. It expects the node and the
    // property to exist and does not test for null, which holds for places taken from the rig that
    // was saved.
    auto find = [&here](const QString& place) {
        const QStringList parts = place.split('/');
        return qobject_cast<OxNumericProperty*>(here.findNode(parts.at(0))->findProperty(parts.at(1)));
    };
    const bool keyed = options.contains("--keyed");
    const bool restore = !options.contains("--no-restore");
    OxNumericProperty* control = find("Figure/CTRL");
    OxNumericProperty* attenuate = options.contains("--attenuate") ? find("Figure/ATT") : nullptr;
    // The engine gets the properties in the order oxrig does: that of the list when one was given,
    // else that of the scene.
    QList<OxNumericProperty*> frozen;
    if (listed) {
        for (const QString& place : qAsConst(places))
            frozen << find(place);
    } else {
        for (OxNodeIterator it = here.nodeListIterator(); it.hasNext();)
            for (OxPropertyIterator pit = it.next()->propertyListIterator(); pit.hasNext();) {
                auto* p = qobject_cast<OxNumericProperty*>(pit.next());
                // The candidates when none are named: no aliases, neither the control nor the
                // attenuator, and only properties with something to freeze. For a keyed freeze
                // that means keys within the play range, else a value away from the default. A
                // change to oxrig's own choice has to be repeated here.
                if (p && !p->isAlias() && p != control && p != attenuate
                    && (keyed ? OxERCFreeze::hasKeysInRange(p) : !OxPropertyHelper::isAtDefaultValue(p)))
                    frozen << p;
            }
    }
    OxERCFreeze engine;
    engine.setControllerNode(OxPropertyHelper::getNode(control));
    engine.setControllerProperty(control);
    // contains() compares complete list elements, so this finds the argument after
    // --attenuate-mode and nothing else.
    engine.setAttenuateMode(options.contains("controller") ? 1 : 0);
    engine.setAttenuateProperty(attenuate);
    engine.setFreezeProperties(frozen);
    engine.setKeyed(keyed);
    // --no-restore switches off three settings: the figure, the rigging, and applying the control.
    // --no-apply switches off the last one alone and still restores.
    engine.setRestoreFigure(restore);
    engine.setRestoreRigging(restore);
    engine.setApplyController(restore && !options.contains("--no-apply"));
    runQuietly([&engine]() { engine.doFreeze(); });
    const QString difference = differenceFrom(&here, path("frozen.oxscene"));
    QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("seed %1: %2\n").arg(seed).arg(difference) + describe(run)));
}

// Each row describes one action twice, as clicks in the host program and as oxrig arguments. The
// two must ask for the same thing: unchecking both restore boxes, for example, pairs with
// --no-restore.
void TestOxRig::matchesTheToolsInTheHost_data()
{
    QTest::addColumn<QString>("row");       // the control's row under Hero's Parameters
    QTest::addColumn<QString>("entry");     // in its context menu
    QTest::addColumn<QString>("dialog");    // what the user does in the dialog, as script
    QTest::addColumn<QStringList>("args");  // the same for oxrig

    const QString freeze = QStringLiteral("ERC Freeze...");
    QTest::newRow("freeze") << "PHMNoseWide (Nose Width)" << freeze << QString()
                            << QStringList{"freeze", "--control", "Hero/PHMNoseWide"};
    // A keyed freeze wants a clamped control that drives nothing yet: the test's copy of the
    // sample has one, Pose.
    QTest::newRow("freeze keyed") << "CTRLPose (Pose)" << freeze << "check('KeyedCbx', true);"
                                  << QStringList{"freeze", "--control", "Hero/CTRLPose", "--keyed"};
    QTest::newRow("freeze, not restored") << "PHMNoseWide (Nose Width)" << freeze
                                          << "check('RestoreFigureCbx', false); check('RestoreFigureRigCbx', false);"
                                          << QStringList{"freeze", "--control", "Hero/PHMNoseWide", "--no-restore"};
    QTest::newRow("freeze, not applied") << "PHMNoseWide (Nose Width)" << freeze << "check('ApplyControlPropCbx', false);"
                                         << QStringList{"freeze", "--control", "Hero/PHMNoseWide", "--no-apply"};
    // The bake rows change no checkbox, so their script part is empty; the menu entry alone
    // decides between plain and keyed.
    QTest::newRow("bake") << "CTRLArmBend (Arm Bend)" << "ERC Bake (Delta Add, Add, Subtract)" << QString()
                          << QStringList{"bake", "--control", "Hero/CTRLArmBend"};
    QTest::newRow("bake keyed") << "CTRLFist (Fist)" << "ERC Bake to Play Range (Keyed)" << QString()
                                << QStringList{"bake", "--control", "Hero/CTRLFist", "--keyed"};
}

void TestOxRig::matchesTheToolsInTheHost()
{
#ifndef OXHOST_FILE
    QSKIP("the host program is not built");
#else
    QFETCH(QString, row);
    QFETCH(QString, entry);
    QFETCH(QString, dialog);
    QFETCH(QStringList, args);

    QByteArray sample = readFile(sampleScenePath());
    const QByteArray before = R"({"name": "CTRLBend",)";
    // replace() does nothing when the text is not found, and the keyed row would then fail for
    // want of its control. This names the real cause if the sample changes.
    QVERIFY(sample.contains(before));
    sample.replace(before, R"({"name": "CTRLPose", "label": "Pose", "value": 0, "default": 0, "min": 0, "max": 1, "clamped": true},
        )" + before);
    const QString input = put("input.oxscene", sample);
    const QString byHost = path("host.oxscene");
    // Installs the handler before the menu entry is triggered, because a modal dialog would
    // otherwise wait for a user. The scene is saved last, after the pending events have been
    // handled.
    const QString script = QStringLiteral(R"js(
host.setModalHandler(function(dialog) {
    function check(name, on) { dialog.findChild("ERCFreezeDlg" + name).checked = on; }
    processEvents();   // the dialog fills its list from a posted event
    %1
    processEvents();
    dialog.accept();
});
print("ran: " + host.triggerContextMenu("PropertyEditorHierarchyView", ["Hero", "Parameters", "%2"], "%3"));
processEvents();
host.saveScene("%4");
)js").arg(dialog, row, entry, byHost);
    const QString scriptPath = put("tool.js", script.toUtf8());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The host program has an interface but must run without a screen. The language is fixed since
    // the rows find menu entries and labels by their English text.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("LANGUAGE", "en");
    QProcess host;
    host.setProcessEnvironment(env);
    host.start(OXHOST_FILE, {"--plugins", OX_PLUGINS_DIR, input, "--script", scriptPath, "--quit"});
    QVERIFY(host.waitForFinished(120000));
    const QString hostOut = QString::fromUtf8(host.readAllStandardOutput() + host.readAllStandardError());
    // Both conditions are needed: the script prints the result of the menu call and goes on, so an
    // entry that was not found does not have to change the exit code.
    QVERIFY2(host.exitCode() == 0 && hostOut.contains("ran: true"), qPrintable(hostOut));

    const QString byRig = path("rig.oxscene");
    // Puts the input behind the command and the target at the end: "freeze", input, "--control",
    // "Hero/PHMNoseWide", "-o", output.
    const Run run = runRig(QStringList{args.first(), input} + args.mid(1) + QStringList{"-o", byRig});
    // Only 0 will do here, unlike with the random rigs: on the sample none of these actions should
    // leave anything to report.
    QVERIFY2(run.code == 0, qPrintable(describe(run)));
    OxScene here;
    QVERIFY(OxSceneFile::load(byHost, &here));
    // The host program's run changed the scene: else the comparison shows nothing.
    QVERIFY(readFile(byHost) != sample);
    const QString difference = differenceFrom(&here, byRig);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
#endif
}

void TestOxRig::leftAloneIsAFinding()
{
    // Brow shares its raw value with Lamp's dim: folding the link into it would move the dim,
    // so the engine leaves the link.
    const QString file = put("left.oxscene", scene(R"(, {"name": "Brow", "value": 0, "default": 0, "linkedTo": "Lamp/dim"})",
                                                  R"({"controller": "Hero/CTRL", "controlled": "Hero/Brow", "scalar": 2},
                                                     {"controller": "Hero/CTRL", "controlled": "arm/bend", "scalar": 4})"));
    // Bakes over its own input, so the checks further down read the result from the same file.
    const Run run = runRig({"bake", file, "--control", "Hero/CTRL", "--json", "--in-place"});
    QVERIFY2(run.code == 1 && run.err.isEmpty(), qPrintable(describe(run)));
    // At the property the link drives, with the reason and the link.
    QCOMPARE(jsonFindings(run.out),
             QStringList{"Hero/Brow bake-left-alone warning: it shares its raw value with dim (Lamp) through a property "
                         "link (link CTRL (Hero) -> Brow (Hero): Delta Add)"});

    // The rest was baked and written in place: the bend keeps its value without its link.
    OxScene s;
    QVERIFY(OxSceneFile::load(file, &s));
    const auto* bend = qobject_cast<OxNumericProperty*>(s.findNode("arm")->findProperty("bend"));
    QCOMPARE(bend->getNumControllers(), 0);
    // Before the bake this was 10 plus 0.5 * 4 from the link. With the link gone the same 12 has
    // to be the property's own value.
    QCOMPARE(bend->getValue(), 12.0);
    // The link that was reported is still in the file; the finding does not stand for a link
    // dropped without a word.
    QCOMPARE(qobject_cast<OxNumericProperty*>(s.findNode("Hero")->findProperty("Brow"))->getNumControllers(), 1);

    // Nothing left to bake is said so.
    const Run again = runRig({"bake", file, "--control", "Hero/Smile", "--in-place"});
    QVERIFY2(again.code == 1 && again.out.contains(": nothing-changed: "), qPrintable(describe(again)));
}

// Besides the property that is refused, each row names at least one that can be frozen, mostly
// arm/bend with its value of 10. The test can then require that the remaining work was done.
void TestOxRig::freezeLeftAloneFindings_data()
{
    QTest::addColumn<QString>("props");  // on Hero, beside CTRL and Smile
    QTest::addColumn<QString>("links");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("found");

    const QString brow = R"(, {"name": "Lid", "value": 5, "default": 0}, {"name": "Brow", "value": 5, "default": 0, "linkedTo": "Hero/Lid"})";
    const QString jaw = R"(, {"name": "Jaw", "value": 3, "default": 0})";
    QTest::newRow("property-linked pair")
        << brow << QString() << QStringList{"--properties", "Hero/Brow,arm/bend"}
        << QStringList{"Hero/Brow freeze-left-alone warning: it shares its value with Lid (Hero) through a property link"};
    // Nothing is restored, so the partner keeps its value.
    QTest::newRow("property-linked pair, not restored")
        << brow << QString() << QStringList{"--properties", "Hero/Brow,arm/bend", "--no-restore"} << QStringList();
    // Smile is 0 in the base scene, so as the attenuator it would cancel everything. The bend is
    // frozen without it, and the third finding says so; here the property was not left out.
    QTest::newRow("the control, the attenuator, and an attenuator at 0")
        << QString() << QString() << QStringList{"--properties", "Hero/CTRL,Hero/Smile,arm/bend", "--attenuate", "Hero/Smile"}
        << QStringList{"Hero/CTRL freeze-left-alone warning: it is the control",
                       "Hero/Smile freeze-left-alone warning: it is the attenuator",
                       "arm/bend freeze-left-alone warning: frozen without attenuation: the attenuator reads 0"};
    QTest::newRow("driven by the control through another type")
        << jaw << R"({"controller": "Hero/CTRL", "controlled": "Hero/Jaw", "type": 5})"
        << QStringList{"--properties", "Hero/Jaw,arm/bend"}
        << QStringList{"Hero/Jaw freeze-left-alone warning: the control already drives it through a Add link"};
    // The scalar of 0 keeps CTRL at 0.5 in spite of the link. The link still counts for the cycle,
    // because what matters is that it exists and not what it adds at the moment.
    QTest::newRow("driving the control")
        << jaw << R"({"controller": "arm/bend", "controlled": "Hero/CTRL", "scalar": 0})"
        << QStringList{"--properties", "arm/bend,Hero/Jaw"}
        << QStringList{"arm/bend freeze-left-alone warning: it drives the control, so a link from the control would close a cycle"};
    // Jaw has keys at 0 and 10, the two ends of the play range, and is frozen. The bend has a
    // value but no keys, which is not enough when --keyed is given.
    QTest::newRow("keyed, no keys in the play range")
        << R"(, {"name": "Jaw", "value": 0, "default": 0, "keys": [[0, 0], [10, 4]]})" << QString()
        << QStringList{"--properties", "Hero/Jaw,arm/bend", "--keyed"}
        << QStringList{"arm/bend freeze-left-alone warning: it has no keys in the play range"};
}

void TestOxRig::freezeLeftAloneFindings()
{
    QFETCH(QString, props);
    QFETCH(QString, links);
    QFETCH(QStringList, args);
    QFETCH(QStringList, found);
    const QString file = put("freeze.oxscene", scene(props, links));
    const QString out = path("frozen.oxscene");
    const Run run = runRig(QStringList{"freeze", file, "--control", "Hero/CTRL", "--json", "-o", out} + args);
    QVERIFY2(run.code == (found.isEmpty() ? 0 : 1) && run.err.isEmpty(), qPrintable(describe(run)));
    QCOMPARE(jsonFindings(run.out), found);
    // What was left is reported; the rest was frozen and written.
    auto linksOfControl = [](const QString& scenePath) {
        OxScene s;
        if (!OxSceneFile::load(scenePath, &s))
            return -1;
        return qobject_cast<OxNumericProperty*>(s.findNode("Hero")->findProperty("CTRL"))->getNumSlaveControllers();
    };
    // Compares with the input and not with 0, since a row may start with links of its own: with
    // Jaw already driven there is one before, and the frozen bend has to make it two.
    QVERIFY2(linksOfControl(out) > linksOfControl(file), qPrintable(describe(run)));
}

void TestOxRig::freezeRefusalIsAnError_data()
{
    QTest::addColumn<QString>("control");  // CTRL's fields beside its name
    QTest::addColumn<QString>("links");
    QTest::addColumn<QString>("message");

    const QString plain = R"("value": 0, "default": 0, "min": 0, "max": 1, "clamped": true)";
    QTest::newRow("a control that drives properties")
        << plain << R"({"controller": "Hero/KEY", "controlled": "arm/twist"})"
        << "Keying KEY (Hero) would move the properties it already drives.";
    QTest::newRow("a control with keys of its own")
        << plain + R"(, "keys": [[0, 0], [4, 1]])" << QString()
        << "KEY (Hero) has animation keys of its own, which a keyed freeze would replace.";
}

// Some states of the control stop a keyed freeze as a whole, unlike the single properties of the
// case before. The test wants one finding of severity error, no output file, and an input that has
// not changed.
void TestOxRig::freezeRefusalIsAnError()
{
    QFETCH(QString, control);
    QFETCH(QString, links);
    QFETCH(QString, message);
    // Jaw has keys in the play range, so there would be work to do, and the refusal can only come
    // from the control. Its fields are pasted in behind the name, which is why they begin without
    // a comma.
    const QString props = R"(, {"name": "KEY", )" + control
                          + R"(}, {"name": "Jaw", "value": 0, "default": 0, "keys": [[0, 0], [10, 4]]})";
    const QString file = put("refused.oxscene", scene(props, links));
    const QByteArray before = readFile(file);
    const QString out = path("refused.out.oxscene");
    for (const QStringList& target : {QStringList{"-o", out}, QStringList{"--in-place"}}) {
        const Run run = runRig(QStringList{"freeze", file, "--control", "Hero/KEY", "--keyed", "--properties",
                                           "Hero/Jaw", "--json"} + target);
        // A refusal is a finding, with code 1 and a quiet error channel; 2 is kept for files that
        // could not be read or written.
        QVERIFY2(run.code == 1 && run.err.isEmpty(), qPrintable(describe(run)));
        QCOMPARE(jsonFindings(run.out), QStringList{"Hero/KEY freeze-left-alone error: " + message});
        QVERIFY(!QFile::exists(out));
        // Compares the bytes, so writing the same scene again in another layout would fail as
        // well. For --in-place this is the proof that nothing was written.
        QCOMPARE(readFile(file), before);
    }
}

void TestOxRig::failedWriteLeavesTheOldFile()
{
    // Bigger than the limit below.
    QString padding;
    // Adds up to 2,540 bytes: 32 for each entry with a two-digit number, 30 for the ten others.
    // arg() fills both places of %1 with the same number.
    for (int i = 0; i < 80; ++i)
        padding += QStringLiteral(R"(, {"name": "pad%1", "value": %1})").arg(i);
    const QString file = put("old.oxscene", scene("", R"({"controller": "Hero/CTRL", "controlled": "arm/bend"})", padding));
    QVERIFY(QFileInfo(file).size() > 2048);
    const QByteArray before = readFile(file);
    // A file size limit makes the write fail part way, whoever runs the test (root too).
    const QString command = QStringLiteral("trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\"");
    for (const QStringList& target : {QStringList{"--in-place"}, QStringList{"-o", file + ".out"}}) {
        const QString out = target.size() > 1 ? target.at(1) : file;
        // An old file has to be there for -o as well, else there would be nothing that the failed
        // write could damage.
        if (out != file)
            QVERIFY(writeFile(out, before));
        QProcess process;
        process.start("bash", QStringList{"-c", command, OX_RIG, "bake", file, "--control", "Hero/CTRL"} + target);
        QVERIFY(process.waitForFinished(60000));
        const QString err = QString::fromUtf8(process.readAllStandardError());
        QCOMPARE(process.exitCode(), 2);
        QVERIFY2(err.contains("cannot write"), qPrintable(err));
        QCOMPARE(readFile(out), before);
        // Counts the files whose names contain that of the scene: the scene alone at first, then
        // the scene and its .out. A temporary file left beside the target under such a name would
        // raise the count.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files).filter("old.oxscene").size(), out == file ? 1 : 2);
    }
}

void TestOxRig::parallelJobsReportInOrder()
{
    // Findings, clean files and unreadable ones mixed, and slow files before quick ones.
    QStringList files;
    for (int i = 0; i < 12; ++i) {
        const QString name = QStringLiteral("job%1.oxscene").arg(i, 2, 10, QLatin1Char('0'));
        // Takes out files 3 and 8, whose paths are passed to oxrig without being written.
        if (i % 5 == 3) {
            files << path(name);  // missing
            continue;
        }
        QString links;
        for (int k = 0; k < (i % 3 == 0 ? 40 : 1); ++k)
            links += QStringLiteral(R"(%1{"controller": "Hero/CTRL", "controlled": "arm/bend", "scalar": %2})")
                         .arg(k ? ", " : "").arg(i % 2 ? 0 : 1);
        // Files 0, 6 and 9 have no links. Of the others, the odd ones 1, 5, 7 and 11 carry a
        // scalar of 0 and give one finding each; 2, 4 and 10 are clean with a scalar of 1.
        files << put(name, scene("", i % 3 == 0 ? QString() : links));
    }
    for (const QStringList& mode : {QStringList{"check"}, QStringList{"check", "--json"}}) {
        const Run one = runRig(mode + QStringList{"-j", "1"} + files);
        const Run four = runRig(mode + QStringList{"-j", "4"} + files);
        QCOMPARE(one.code, 2);
        // Makes sure there is an order to compare: files 1, 5, 7 and 11 give at least four lines
        // in either report form.
        QVERIFY(one.out.count('\n') >= 4);
        QCOMPARE(four.code, one.code);
        // Equal text, not just equal sets of lines: with four jobs the reports must still come in
        // the order of the arguments.
        QCOMPARE(four.out, one.out);
        QCOMPARE(four.err, one.err);
    }
    // Bake in place, four at a time, as one at a time does.
    QStringList copies;
    // File 1 takes the place of 0, 3 and 6, because 0 and 6 have no link to bake and 3 does not
    // exist. All eight copies therefore hold one link driven by CTRL.
    for (int i = 0; i < 8; ++i)
        copies << put(QStringLiteral("bake%1.oxscene").arg(i), readFile(files.at(i % 3 == 0 ? 1 : i)));
    QStringList again;
    // The second set has to be copied before the first run, since that run changes its files in
    // place.
    for (const QString& copy : qAsConst(copies))
        again << put(QFileInfo(copy).fileName() + ".again", readFile(copy));
    const Run one = runRig(QStringList{"bake", "--control", "Hero/CTRL", "--in-place"} + copies);
    const Run four = runRig(QStringList{"bake", "--control", "Hero/CTRL", "--in-place", "-j", "4"} + again);
    QCOMPARE(four.code, one.code);
    // The two sets differ in their file names alone, so the reports match once the suffix is taken
    // out. The copy is needed because replace() changes the string it is called on.
    QCOMPARE(QString(four.out).replace(".again", ""), one.out);
    for (int i = 0; i < copies.size(); ++i)
        QCOMPARE(readFile(again.at(i)), readFile(copies.at(i)));
}

// Both processes are started before either is waited for, so they can overlap. Each has its own
// input and output in the same directory, and the results are checked for being mixed up.
void TestOxRig::twoProcessesAtOnce()
{
    const QString a = put("a.oxscene", scene("", R"({"controller": "Hero/CTRL", "controlled": "arm/bend", "scalar": 2})"));
    const QString b = put("b.oxscene", scene("", R"({"controller": "Hero/CTRL", "controlled": "Sword/glow", "scalar": 3})"));
    QProcess first, second;
    first.start(OX_RIG, {"bake", a, "--control", "Hero/CTRL", "-o", a + ".out"});
    second.start(OX_RIG, {"bake", b, "--control", "Hero/CTRL", "-o", b + ".out"});
    QVERIFY(first.waitForFinished(60000) && second.waitForFinished(60000));
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitCode(), 0);
    OxScene s;
    QVERIFY(OxSceneFile::load(a + ".out", &s));
    // CTRL is 0.5, so this is 10 + 0.5 * 2 = 11, and the glow of the other scene is 0 + 0.5 * 3 =
    // 1.5.
    QCOMPARE(qobject_cast<OxNumericProperty*>(s.findNode("arm")->findProperty("bend"))->getValue(), 11.0);
    QVERIFY(OxSceneFile::load(b + ".out", &s));
    QCOMPARE(qobject_cast<OxNumericProperty*>(s.findNode("Sword")->findProperty("glow"))->getValue(), 1.5);
    // The second scene does not drive the bend, so it keeps its 10; an 11 here would have come
    // from the first process.
    QCOMPARE(qobject_cast<OxNumericProperty*>(s.findNode("arm")->findProperty("bend"))->getValue(), 10.0);
}

void TestOxRig::runOverManyFiles()
{
    // A new seed for every run, so the mix of files changes. The failure messages print it, and
    // putting that number here brings a failed run back.
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator rng(seed);
    QStringList files, expected;
    for (int i = 0; i < 200; ++i) {
        const QString file = path(QStringLiteral("many%1.oxscene").arg(i, 3, 10, QLatin1Char('0')));
        QString links;
        // Four equally likely cases: three kinds of fault with one finding each, and a clean file.
        // The expected lines are gathered in file order, which the run with four jobs has to keep.
        switch (rng.bounded(4)) {
        case 0:
            links = R"({"controller": "Hero/CTRL", "controlled": "arm/bend", "scalar": 0})";
            expected << file + " arm/bend link-scalar-zero";
            break;
        case 1:
            links = R"({"controller": "Lamp/dim", "controlled": "Sword/glow", "type": 5})";
            expected << file + " Sword/glow controller-outside-figure";
            break;
        case 2:
            links = R"({"controller": "Hero/CTRL", "controlled": "arm/twist", "type": 6, "keys": [[0, 1]]})";
            expected << file + " arm/twist keyed-link-too-few-keys";
            break;
        default:
            break;
        }
        QVERIFY(writeFile(file, scene("", links)));
        files << file;
    }
    const Run run = runRig(QStringList{"check", "-j", "4"} + files);
    QVERIFY2(run.err.isEmpty(), qPrintable(QStringLiteral("seed %1\n").arg(seed) + describe(run)));
    QCOMPARE(run.code, expected.isEmpty() ? 0 : 1);
    QStringList found;
    for (const QString& line : run.out.split('\n', Qt::SkipEmptyParts)) {
        // value() gives an empty string for a part that is not there, so a malformed line makes
        // the comparison fail instead of stopping the test with an assertion.
        const QStringList parts = line.split(QStringLiteral(": "));
        found << parts.value(0) + ' ' + parts.value(1) + ' ' + parts.value(2);
    }
    QVERIFY2(found == expected, qPrintable(QStringLiteral("seed %1").arg(seed)));
}

void TestOxRig::runsWithoutADisplay()
{
    // No platform named, no display to find: a program that made a GUI application would abort.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Takes out what Qt on Linux uses to choose a platform and find a display, since the machine
    // that runs the test may have them set.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(name);
    // Makes Qt log its search for plugins on the error channel. A GUI application would look in
    // the "platforms" directory, so that word must not turn up there, even if the program did
    // start.
    env.insert("QT_DEBUG_PLUGINS", "1");
    const Run run = runRig({"check", sampleScenePath()}, env);
    // Whether the sample has findings is of no interest here, only that the program ran to its
    // end.
    QVERIFY2(run.code == 0 || run.code == 1, qPrintable(describe(run)));
    QVERIFY2(!run.err.contains("platforms"), qPrintable(run.err));
}

void TestOxRig::summary_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("out");
    QTest::addColumn<QString>("err");

    // Lines that must appear in the output, which may hold more. They follow the sample scene, so
    // editing it means editing these: the counts by type, 7 + 1 + 1 + 2 + 1 + 2 + 4, must add up
    // to the 18.
    const QStringList sampleLines = {
        "Scene           " + sampleScenePath(),
        "ERC links       18 (7 Delta Add, 1 Divide Into, 1 Divide By, 2 Multiply, 1 Subtract, 2 Add, 4 Keyed)",
        "Selection       Hero (primary), Key Light",
        "Longest ERC link chain (3 links):",
        "-> Hero/CTRLArmBend \"Arm Bend\" = 0.75  [Delta Add]",
        "-> lForearm/yrot \"Bend\" = 67.5  [Delta Add]",
    };
    QTest::newRow("sample") << QStringList(sampleScenePath()) << 0 << sampleLines << QString();
    // The program's own copy of the sample, found beside it.
    QTest::newRow("default is the sample") << QStringList() << 0 << QStringList(sampleLines.mid(1)) << QString();
    QTest::newRow("broken file") << QStringList("broken") << 2 << QStringList()
                                 << "broken.oxscene: nodes[0].kind: unknown kind \"robot\"";
    QTest::newRow("missing file") << QStringList("missing") << 2 << QStringList() << "missing.oxscene: cannot open";
    // Found by recursion once: 60,000 links overflowed the stack.
    QTest::newRow("80,000-link chain") << QStringList("chain") << 0
                                       << QStringList{"Longest ERC link chain (80000 links):",
                                                      "-> N/p80000 = 80001  [Delta Add]"}
                                       << QString();
    QTest::newRow("two files") << QStringList{"broken", "missing"} << 64 << QStringList() << "one scene file at most";
}

void TestOxRig::summary()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QStringList, out);
    QFETCH(QString, err);

    put("broken.oxscene", R"({"format": "oxscene", "version": 1, "nodes": [{"id": "R2", "kind": "robot"}]})");
    // Only the broken scene is written for every row. "missing" becomes a path without a file, and
    // the large chain is built just for the row that asks for it.
    for (QString& arg : args) {
        if (arg == "broken" || arg == "missing")
            arg = path(arg + ".oxscene");
        else if (arg == "chain")
            arg = put("chain.oxscene", linkChainScene(80000, true));
    }
    const Run run = runRig(QStringList("summary") + args);
    QCOMPARE(run.code, exitCode);
    // Looks for each line anywhere in the output, so their order and what stands between them are
    // not tested.
    for (const QString& line : out)
        QVERIFY2(run.out.contains(line), qPrintable(line + "\n---\n" + run.out));
    if (err.isEmpty()) {
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    } else {
        QVERIFY2(run.err.contains(err), qPrintable(run.err));
        // A failure gives one line of error text and no partial summary.
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY(run.out.isEmpty());
    }
}

// The test itself runs on a QCoreApplication, so it needs no display either; the host program gets
// its platform through its own environment.
QTEST_GUILESS_MAIN(TestOxRig)
#include "tst_oxrig.moc"

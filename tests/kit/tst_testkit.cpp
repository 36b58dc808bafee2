// The test kit itself: scenes built from text (and the lines it refuses), the model signal
// log, the modal answerer and the fresh-model oracle.

#include "model/modelfixture.h"

#include "modalanswerer.h"
#include "scenebuilder.h"
#include "signallog.h"

#include "oxcontroller.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxscene.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QTest>

namespace {

// Writes one property as a line, adding optional parts just where they apply, so that expected
// texts stay short. A float b with label "B b", raw value 0.25, range -1 to 1 and clamping reads:
// b "B b" 0.25 [-1 1] clamped.
QString describe(OxProperty* p)
{
    QString text = p->getName();
    if (p->getLabel() != p->getName())
        text += QStringLiteral(" \"%1\"").arg(p->getLabel());
    if (auto* n = qobject_cast<OxNumericProperty*>(p)) {
        // This is the raw value, so what a link adds does not show here; links are written out on
        // their own below.
        text += QStringLiteral(" %1 [%2 %3]").arg(n->getDoubleRawValue()).arg(n->getDoubleMin()).arg(n->getDoubleMax());
        if (n->isClamped())
            text += QStringLiteral(" clamped");
        if (n->getNumAnimKeys())
            text += QStringLiteral(" keys %1").arg(n->getNumAnimKeys());
        for (int i = 0; i < n->getNumControllers(); ++i) {
            // Controllers that are not ERC links are passed over and leave no trace in the line.
            auto* link = qobject_cast<OxERCLink*>(n->getController(i));
            if (!link)
                continue;
            text += QStringLiteral(" <- %1 type %2 scalar %3")
                        .arg(link->getProperty()->getName())
                        .arg(int(link->getType()))
                        .arg(link->getScalar());
            // The three parameters are written even if the scene text gave none: "key 20 2" comes
            // back as "key 20 2 (0 0 0)".
            for (int k = 0; k < link->getNumKeyValues(); ++k)
                text += QStringLiteral(" key %1 %2 (%3 %4 %5)").arg(link->getKey(k)).arg(link->getKeyValue(k))
                            .arg(link->getKeyParamT(k)).arg(link->getKeyParamC(k)).arg(link->getKeyParamB(k));
            if (link->getSaveWithOutput())
                text += QStringLiteral(" savewith");
        }
    } else {
        text += QStringLiteral(" text");
    }
    if (p->isPrivateProperty())
        text += QStringLiteral(" private");
    if (!p->getPath().isEmpty())
        text += QStringLiteral(" at ") + p->getPath();
    return text;
}

// One line a node: its class, name and parent, then one line a property.
QStringList describeScene()
{
    // Gathered first, so that selection becomes a mark on the node's own line. The lines keep the
    // scene's node order, and the order of selection does not show.
    QList<OxNode*> selected;
    for (int i = 0; i < oxScene->getNumSelectedNodes(); ++i)
        selected << oxScene->getSelectedNode(i);
    QStringList lines;
    for (int i = 0; i < oxScene->getNumNodes(); ++i) {
        OxNode* node = oxScene->getNode(i);
        // The class comes from the meta object, which tells a bone or a legacy figure from a plain
        // node though the list holds OxNode pointers. The strings go in with one arg() call, so a
        // percent sign in a name is not taken for a placeholder.
        lines << QStringLiteral("%1 %2%3%4")
                     .arg(QLatin1String(node->metaObject()->className()), node->getName(),
                          node->getNodeParent() ? QStringLiteral(" below ") + node->getNodeParent()->getName() : QString(),
                          selected.contains(node) ? QStringLiteral(" selected") : QString());
        // Public properties come before private ones, whatever order they were made in. In the
        // "numbers and options" row the private c is written before Note in the text but described
        // after it.
        for (int p = 0; p < node->getNumProperties(); ++p)
            lines << QStringLiteral("  ") + describe(node->getProperty(p));
        for (int p = 0; p < node->getNumPrivateProperties(); ++p)
            lines << QStringLiteral("  ") + describe(node->getPrivateProperty(p));
    }
    return lines;
}

}  // namespace

class TestTestKit : public QObject
{
    Q_OBJECT

private slots:
    // The scene is shared by all tests, so it is emptied on both sides: a test that stops at a
    // failed check still leaves nothing behind.
    void init() { resetScene(); }
    void cleanup() { resetScene(); }
    void sceneText_data();
    void sceneText();
    void sceneTextRefuses_data();
    void sceneTextRefuses();
    void modelSignalLog();
    void answersDialogsAsTheyShow();
    void oracleSeesAMissedChange();
};

void TestTestKit::sceneText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("scene");

    // Depth alone decides the parent: Thigh and Hat, four spaces in, both go below Hip, and Chest,
    // back at two, goes below Fig.
    QTest::newRow("figure, bones, node below a bone")
        << "figure Fig\n  bone Hip\n    bone Thigh\n    node Hat\n  bone Chest"
        << QStringList{"OxSkeleton Fig", "OxBone Hip below Fig", "OxBone Thigh below Hip", "OxNode Hat below Hip",
                       "OxBone Chest below Fig"};
    // Covers what is left out as well as what is given: a bare float gets 0 and the range -10000
    // to 10000, raw 0.25 wins over the default 0.5, and the key of value 2 makes k read 2.
    QTest::newRow("numbers and options")
        << "node Prop\n  float a\n  float b 0.5 -1 1 clamped label \"B b\" raw 0.25\n  float k key 5 2\n"
           "  int c 3 0 10 private\n  string Note path /Pose"
        << QStringList{"OxNode Prop", "  a 0 [-10000 10000]", "  b \"B b\" 0.25 [-1 1] clamped",
                       "  k 2 [-10000 10000] keys 1", "  Note text at /Pose", "  c 3 [0 10] private"};
    // An alias without a name of its own takes that of its target, so Arm gets a b. A link is
    // described on the property left of the arrow, and Old:Arm.c reaches a bone's property through
    // its figure.
    QTest::newRow("aliases, links and the selection")
        << "node Prop\n  float a\n  float b\n  alias Prop.a Alias label a\nlegacy Old\n  bone Arm\n    alias Prop.b\n"
           "    float c\nlink Prop.b <- Prop.a multiply 0.5\nlink Prop.a <- Old:Arm.c keyed key 10 1 0.25 0.5 0.75 key 20 2 savewith\n"
           "select Old"
        << QStringList{"OxNode Prop", "  a 0 [-10000 10000] <- c type 6 scalar 1 key 10 1 (0.25 0.5 0.75) key 20 2 (0 0 0) savewith",
                       "  b 0 [-10000 10000] <- a type 3 scalar 0.5",
                       "  Alias \"a\" 0 [-10000 10000]", "OxLegacyFigure Old selected", "OxBone Arm below Old",
                       "  b 0 [-10000 10000]", "  c 0 [-10000 10000]"};
}

// Each line builds what it says, in the order of the lines.
void TestTestKit::sceneText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, scene);
    const SceneText built(text);
    QVERIFY2(built.ok(), qPrintable(built.error()));
    QCOMPARE(describeScene(), scene);
}

// The error column holds a part of the message, enough to pin the line number, the quoted line and
// the start of the reason.
void TestTestKit::sceneTextRefuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("odd indent") << "node A\n   float x" << "line 2 \"float x\": indent by two spaces a level";
    QTest::newRow("indented below nothing") << "  node A" << "line 1 \"node A\": indented below nothing";
    QTest::newRow("bone without figure") << "node A\n  bone B" << "line 2 \"bone B\": a bone lies below its figure";
    QTest::newRow("unknown word") << "nodes A" << "line 1 \"nodes A\": unknown line";
    QTest::newRow("property on nothing") << "float x" << "line 1 \"float x\": a property lies below its node";
    QTest::newRow("two numbers") << "node A\n  float x 1 2" << "line 2 \"float x 1 2\": numbers: the default";
    // Names are shared by all kinds of property on a node, so an int x collides with a float x.
    QTest::newRow("name taken") << "node A\n  float x\n  int x" << "line 3 \"int x\": \"A\" refused the property";
    QTest::newRow("unclosed quote") << "node A\n  float x label \"X" << "line 2 \"float x label \"X\": a quote is not closed";
    QTest::newRow("bad option") << "node A\n  float x raw high" << "line 2 \"float x raw high\": cannot read \"raw\"";
    QTest::newRow("option for numbers on a string") << "node A\n  string s clamped" << "cannot read \"clamped\"";
    QTest::newRow("link to nothing") << "node A\n  float x\nlink A.x <- A.y" << "line 3 \"link A.x <- A.y\": a link reads";
    // A key reads with two numbers, or with five when its parameters are given; three fit neither
    // form.
    QTest::newRow("key of three numbers") << "node A\n  float x\n  float y\nlink A.x <- A.y keyed key 1 2 3"
                                          << "line 4 \"link A.x <- A.y keyed key 1 2 3\": cannot read \"key\"";
    QTest::newRow("alias of nothing") << "node A\n  alias B.x" << "line 2 \"alias B.x\": no alias made";
    QTest::newRow("select nothing") << "select A" << "line 1 \"select A\": no node \"A\"";
}

// A line it cannot read is named with what is wrong; nothing after it is built.
void TestTestKit::sceneTextRefuses()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    // Every text gets one more, valid line, so the search for After below shows whether building
    // went on past the error.
    const SceneText built(text + QStringLiteral("\nnode After"), SceneText::OnError::Keep);
    QVERIFY(!built.ok());
    QVERIFY2(built.error().contains(error), qPrintable(built.error()));
    QVERIFY(built.error().startsWith(QStringLiteral("scene text, line ")));
    QVERIFY(!oxScene->findNode(QStringLiteral("After")));
}

void TestTestKit::modelSignalLog()
{
    QStandardItemModel model;
    auto* fig = new QStandardItem(QStringLiteral("Fig"));
    model.appendRow(fig);
    // Attached after Fig is in the model, so that the insertion of Fig is not in the log.
    ModelSignalLog log(&model);
    fig->appendRow(new QStandardItem(QStringLiteral("Hip")));
    // Both rows go in with one call, which gives one signal for rows 0 to 1 and not two.
    fig->child(0)->appendRows({new QStandardItem(QStringLiteral("a")), new QStandardItem(QStringLiteral("b"))});
    fig->child(0)->child(1)->setText(QStringLiteral("bb"));
    // Takes Hip with a and bb below it, yet the one removal reported is that of row 0 under Fig.
    fig->removeRow(0);
    // Naming signals filters the log and leaves out the "about to" ones; the unfiltered list below
    // starts with one of them. Places read as a path of texts, cells as row:column.
    QCOMPARE(log.lines({"rowsInserted", "rowsRemoved", "dataChanged"}),
             QStringList({"rowsInserted(Fig, 0, 0)", "rowsInserted(Fig/Hip, 0, 1)", "dataChanged(Fig/Hip, 1:0, 1:0)",
                          "rowsRemoved(Fig, 0, 0)"}));
    QCOMPARE(log.lines().first(), QStringLiteral("rowsAboutToBeInserted(Fig, 0, 0)"));
    log.clear();
    // Clearing a standard item model is a reset, so Fig goes without a rowsRemoved.
    model.clear();
    QCOMPARE(log.lines(), QStringList({"modelAboutToBeReset", "modelReset"}));
}

// A dialog is answered once its own loop runs, a message box from a static function too,
// and a dialog opened while another is answered is offered from inside that answer.
void TestTestKit::answersDialogsAsTheyShow()
{
    QStringList seen;
    // Called with seen holding 1, 2 and 3 titles in turn. The true returned at the third ends the
    // answering; the answer to "outer" returns false, as seen holds two titles by then.
    ModalAnswerer answerer([&seen](QDialog* dialog) {
        seen << dialog->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            // The question offers Yes, the warning just Ok, so the button is looked up before it
            // is clicked.
            box->button(box->button(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok)->click();
        } else {
            // This blocks in a loop of its own until the answerer, entered again from here, clicks
            // Ok. Only then is the outer dialog accepted, which is why "inner" comes second in
            // seen.
            QMessageBox::warning(dialog, QStringLiteral("inner"), QStringLiteral("Inside."));
            dialog->accept();
        }
        return seen.size() == 3;
    });
    QDialog outer;
    outer.setWindowTitle(QStringLiteral("outer"));
    QCOMPARE(outer.exec(), int(QDialog::Accepted));
    QCOMPARE(QMessageBox::question(nullptr, QStringLiteral("question"), QStringLiteral("Yes?")), QMessageBox::Yes);
    QCOMPARE(seen, QStringList({"outer", "inner", "question"}));
    QVERIFY(answerer.done());
    QCOMPARE(answerer.seen(), 3);

    // The next dialog of a class is answered; others are left to whoever answers them.
    QString text;
    // The text is written through this pointer later, so the string has to outlive the warning.
    answerNextWarning(&text);
    QDialog plain;
    // Nobody answers a plain QDialog here, so it rejects itself once its loop runs; otherwise
    // exec() would not return.
    QTimer::singleShot(0, &plain, [&plain] { plain.reject(); });
    QCOMPARE(plain.exec(), int(QDialog::Rejected));
    // Still empty: the plain dialog did not use up the answer meant for the warning.
    QVERIFY(text.isEmpty());
    QCOMPARE(QMessageBox::warning(nullptr, QStringLiteral("warning"), QStringLiteral("Taken.")), QMessageBox::Ok);
    QCOMPARE(text, QStringLiteral("Taken."));
}

// A model that missed a change differs from a fresh one, and says where; refreshed, it does not.
void TestTestKit::oracleSeesAMissedChange()
{
    const SceneText text(QStringLiteral("node Prop\n  float a\n  float b\nselect Prop"));
    // Declared after the scene text and so destroyed first; its destructor refreshes the model and
    // compares it once more while the nodes are still in the scene.
    ModelRig rig;
    rig.rebuild();
    // Two models without rows would agree too, so the comparison needs something to compare.
    QVERIFY(rig.model->rowCount(rig.at({"Prop"})) > 0);
    QCOMPARE(oracle::differenceFromFresh(rig.model.get()), QString());
    // Nothing calls refresh() or rebuild() after this, so the model keeps its two rows a and b
    // while a fresh one has three.
    addFloat(text.node("Prop"), QStringLiteral("c"));
    const QString missed = oracle::differenceFromFresh(rig.model.get());
    // The message gives the place, then the rows of the model under test, then those of the fresh
    // one.
    QVERIFY2(missed.startsWith(QStringLiteral(" / Prop: 2 rows a | b, afresh 3: a | b | c")), qPrintable(missed));
    rig.rebuild();
    QCOMPARE(oracle::differenceFromFresh(rig.model.get()), QString());
}

QTEST_MAIN(TestTestKit)
#include "tst_testkit.moc"

// Texts extractable in the contexts the program looks them up in, and the German and
// English catalogues as the pane and oxhost use them.

#include "view/viewfixture.h"

#include "pane/oxpropertyhierarchyeditviewwgt.h"
#include "pane/oxpropertyhierarchypane.h"
#include "oxapp.h"
#include "oxfilternavigationbar.h"

#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

using TextSet = QSet<QPair<QString, QString>>;  // (context, source)

// Runs lupdate over every top-level source folder there is, as update_translations does.
bool extract(const QString& tsPath, TextSet& texts, QString& warnings)
{
    // Folders that do not exist are left out, so lupdate is not handed a path it cannot read.
    QStringList folders;
    for (const char* folder : { "host", "model", "view", "pane", "erc", "plugin", "app" }) {
        if (QFileInfo(QStringLiteral(OX_SOURCE_DIR "/") + QLatin1String(folder)).isDir())
            folders << QLatin1String(folder);
    }
    QProcess lupdate;
    lupdate.setWorkingDirectory(QStringLiteral(OX_SOURCE_DIR));
    // The folders and the -I entries are relative to the working directory set above. The include
    // paths let lupdate find the class declarations, from which it takes the context of a tr()
    // call in a .cpp file.
    lupdate.start(QStringLiteral(OX_LUPDATE),
                  QStringList{ "-locations", "none", "-extensions", "cpp,h", "-I", ".", "-I", "host/scene",
                               "-I", "host/app", "-I", "host/widgets" }
                      + folders + QStringList{ "-ts", tsPath });
    // waitForFinished() also returns false when the process could not be started, so a missing
    // lupdate ends here too, as does a run longer than two minutes.
    if (!lupdate.waitForFinished(120000) || lupdate.exitCode() != 0)
        return false;
    warnings = QString::fromLocal8Bit(lupdate.readAllStandardError());

    QFile file(tsPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A context's name comes before its messages in a .ts file, so the last name read applies to
    // each source text that follows it. Clearing the element at every end tag keeps the white
    // space between tags from being taken for a name or a source.
    QXmlStreamReader xml(&file);
    QString context, element;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement())
            element = xml.name().toString();
        else if (xml.isEndElement())
            element.clear();
        else if (xml.isCharacters() && element == QLatin1String("name"))
            context = xml.text().toString();
        else if (xml.isCharacters() && element == QLatin1String("source"))
            texts.insert({ context, xml.text().toString() });
    }
    // atEnd() also becomes true on a parse error, so only this check tells a broken file from one
    // read to its end.
    if (xml.hasError())
        return false;
    return true;
}

} // namespace

// Three kinds of test share this class. Two read the texts and warnings that initTestCase()
// extracted once from the sources; two install a compiled catalogue from OX_QM_DIR in this
// process; the last starts oxhost as a process of its own and reads its output.
class TestTranslations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void lupdateFindsTextsInTheirContexts_data();
    void lupdateFindsTextsInTheirContexts();
    void noTextWithoutItsContext();
    void germanPane();
    void englishPluralForms_data();
    void englishPluralForms();
    void oxhostLoadsTheLocalesCatalogue_data();
    void oxhostLoadsTheLocalesCatalogue();

private:
    // Holds the extracted all.ts and also serves oxhost as its runtime directory; it is deleted
    // with the test object.
    QTemporaryDir m_dir;
    TextSet m_texts;
    QString m_warnings;
};

void TestTranslations::initTestCase()
{
    new OxApp(qApp);
    QVERIFY(m_dir.isValid());
    // When initTestCase() fails, Qt Test runs none of the test functions, so none of them works on
    // a half-filled set.
    QVERIFY(extract(m_dir.filePath(QStringLiteral("all.ts")), m_texts, m_warnings));
}

void TestTranslations::lupdateFindsTextsInTheirContexts_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    const QString model = QStringLiteral("OxPropertyHierarchyEditViewModel");
    // The source text doubles as the name of its test row, so a failure names the text that was
    // not found.
    for (const char* text : { "Scalar: %1", "Key %1: %2", "Type: %1", "Key Type: %1", "Save With: %1",
                              "1st Stage (Add/Subtract)", "2nd Stage (Multiply/Divide)", "Controllers",
                              "Sub-Components", "Aliases", "Attributes", "Keys", "Bones", "Parameters",
                              "Link: %1", "Alias Of: %1", "Scalar:", "Key Type:", "Linear", "TCB" })
        QTest::newRow(text) << model << text;
    QTest::newRow("key editor") << "OxPEKeyValueEditor" << "k:";
    QTest::newRow("keys editor") << "OxKeyAddWgt" << "Keys";
    QTest::newRow("context menu") << "OxPropertyHierarchyPaneContextMenu" << "Property Hierarchy Context";
    QTest::newRow("pane title") << "OxPropertyHierarchyPane" << "Property Hierarchy";
    QTest::newRow("filter error") << "OxPropertyHierarchyEditViewWgt" << "The filter does not compile: %1";
    QTest::newRow("scene reader") << "OxSceneFile" << "a number";
    QTest::newRow("scene file") << "OxSceneFile" << "%1: cannot open: %2";
    QTest::newRow("oxhost") << "oxhost" << "--select: the scene has no node \"%1\"";
    QTest::newRow("oxhost options") << "OxHostOptions" << "--screenshot: no file name";
}

void TestTranslations::lupdateFindsTextsInTheirContexts()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    // Context and source have to match as a pair: "Keys" found under the view model does not
    // answer for "Keys" under OxKeyAddWgt.
    QVERIFY2(m_texts.contains({ context, source }), qPrintable(context + " / " + source));
}

void TestTranslations::noTextWithoutItsContext()
{
    // A free tr() has no context, and tr() in a class that declares none files its texts
    // under the class name, which the program never asks for.
    for (const QString& line : m_warnings.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Both strings are parts of lupdate's own warnings, and the whole warning is printed on a
        // match. Without warnings the loop has no lines and the test passes.
        QVERIFY2(!line.contains(QLatin1String("without context")), qPrintable(line));
        QVERIFY2(!line.contains(QLatin1String("lacks Q_OBJECT")), qPrintable(line));
    }
}

void TestTranslations::germanPane()
{
    QTranslator german;
    QVERIFY(german.load(QStringLiteral("oxpropertyhierarchyeditor_de"), QStringLiteral(OX_QM_DIR)));
    // Installed before the fixture is built, so whatever the fixture looks up while it is being
    // set up is already German.
    QCoreApplication::installTranslator(&german);

    ViewFixture f;
    f.view->expandAll();
    QCOMPARE(f.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Knoten/Eigenschaft"));
    const QStringList underTwist = f.childTexts(f.row({ QStringLiteral("Prop"), QStringLiteral("Twist") }));
    QVERIFY2(underTwist.contains(QStringLiteral("Steuerungen")), qPrintable(underTwist.join(", ")));
    QVERIFY(underTwist.contains(QStringLiteral("Unterkomponenten")));
    const QModelIndex stage = f.row({ QStringLiteral("Prop"), QStringLiteral("Twist"),
                                      QStringLiteral("Steuerungen"), QStringLiteral("1. Stufe") });
    // The path above gave only the start of this row's text; here the whole text is compared.
    QCOMPARE(stage.data().toString(), QStringLiteral("1. Stufe (Addieren/Subtrahieren)"));
    const QStringList attributes = f.childTexts(f.row({ QStringLiteral("Prop"), QStringLiteral("Twist"),
                                                        QStringLiteral("Steuerungen"), QStringLiteral("1. Stufe"),
                                                        QStringLiteral("*"), QStringLiteral("Attribute") }));
    // Label and value are translated separately: "Type: %1" gives "Typ: %1", and the value put
    // into it is German as well.
    QVERIFY2(attributes.contains(QStringLiteral("Typ: Mit Schlüsseln")), qPrintable(attributes.join(", ")));
    QVERIFY(attributes.contains(QStringLiteral("Schlüssel")));
    // The numbers keep the rows' own format.
    const QStringList scalar = f.childTexts(f.row({ QStringLiteral("Prop"), QStringLiteral("LArmBend"),
                                                    QStringLiteral("Steuerungen"), QStringLiteral("1. Stufe"),
                                                    QStringLiteral("*"), QStringLiteral("Attribute") }));
    QVERIFY2(scalar.contains(QStringLiteral("Skalar: 0.5")), qPrintable(scalar.join(", ")));

    // Editors and the filter bar, each in its own context.
    QCOMPARE(QCoreApplication::translate("OxPEKeyValueEditor", "k:"), QStringLiteral("S:"));
    QCOMPARE(QCoreApplication::translate("OxKeyAddWgt", "Keys"), QStringLiteral("Schlüssel"));
    OxPropertyHierarchyEditViewWgt body;
    // The parenthesis is never closed, so the filter cannot compile. The text is typed into the
    // line edit, as a user enters it, and only the start of the message is compared because the
    // reason follows in place of %1.
    QTest::keyClicks(body.getFilterBar()->lineEdit(), QStringLiteral("rx::("));
    QVERIFY2(body.getFilterBar()->getFilterError().startsWith(QStringLiteral("Der Filter ist ungültig")),
             qPrintable(body.getFilterBar()->getFilterError()));
    // The pane's title; its name stays the host's key.
    OxPropertyHierarchyPane pane;
    QCOMPARE(pane.getLabel(), QStringLiteral("Eigenschaftshierarchie"));
    QCOMPARE(pane.getName(), QStringLiteral("Property Hierarchy"));
    // Removed while the fixture and the panes still exist. If a check above returns early, the
    // destructor of QTranslator uninstalls it, so the next test does not start in German.
    QCoreApplication::removeTranslator(&german);
}

void TestTranslations::englishPluralForms_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("nodes");
    QTest::newRow("one") << 1 << "1 node";
    QTest::newRow("two") << 2 << "2 nodes";
    // Zero takes the plural in English, so only 1 may give "node".
    QTest::newRow("none") << 0 << "0 nodes";
}

void TestTranslations::englishPluralForms()
{
    QFETCH(int, n);
    QFETCH(QString, nodes);
    QTranslator english;
    QVERIFY(english.load(QStringLiteral("oxpropertyhierarchyeditor_en"), QStringLiteral(OX_QM_DIR)));
    QCoreApplication::installTranslator(&english);
    // n picks the singular or plural entry and replaces %n. Without the catalogue the source text
    // itself would come back, as "1 node(s)" for 1.
    QCOMPARE(QCoreApplication::translate("OxHostWindow", "%n node(s)", nullptr, n), nodes);
    QCoreApplication::removeTranslator(&english);
}

void TestTranslations::oxhostLoadsTheLocalesCatalogue_data()
{
    QTest::addColumn<QString>("language");
    // One complete line of the dumped view, with its indentation and the bar at the end.
    QTest::addColumn<QString>("row");
    QTest::newRow("German") << "de" << "  Parameter | ";
    QTest::newRow("German of Austria") << "de_AT" << "  Parameter | ";
    QTest::newRow("English") << "en" << "  Parameters | ";
    QTest::newRow("no catalogue: English") << "fr" << "  Parameters | ";
}

void TestTranslations::oxhostLoadsTheLocalesCatalogue()
{
    QFETCH(QString, language);
    QFETCH(QString, row);
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets oxhost open its window on a machine without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // LANGUAGE is the one variable that differs between the test rows. LC_ALL overrides LANG and
    // the other LC_ variables inherited from the caller, so the locale of the machine does not
    // decide the result.
    env.insert(QStringLiteral("LANGUAGE"), language);
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(OXHOST_FILE), { "--select", "Hero", "--dump-view", "PropertyEditorHierarchyView",
                                              "--depth", "2", "--quit" });
    QVERIFY(host.waitForFinished(120000));
    QCOMPARE(host.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(host.readAllStandardOutput()).split(QLatin1Char('\n'));
    // contains() compares whole lines, so the English "Parameters" cannot pass for the German
    // "Parameter" although it begins with it.
    QVERIFY2(lines.contains(row), qPrintable(lines.join('\n')));
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"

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

// The texts of a .ts file; `finished` gets those with a finished, non-empty translation.
bool readTs(const QString& tsPath, TextSet& texts, TextSet* finished = nullptr)
{
    // On false, both sets may already hold part of the file, so callers must check the result
    // before they use them.
    QFile file(tsPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    QString context, source;
    // Steps over the prolog and document type to the TS root. A file that ends or breaks off
    // before such an element is rejected here, so other XML isn't taken for an empty catalogue.
    while (!xml.readNextStartElement() || xml.name() != QLatin1String("TS")) {
        if (xml.atEnd())
            return false;
    }
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // A context's name comes ahead of its messages in a .ts file, so the value read here holds
        // for each source that follows until the next name.
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
            texts.insert({ context, source });
        } else if (xml.name() == QLatin1String("translation") && finished) {
            // The attribute has to be read before readElementText(), which moves the reader on to
            // the closing tag.
            const bool unfinished = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            // A plural translation holds its forms in child elements. The default mode of
            // readElementText() raises an error on a child, which would end the whole read.
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (!unfinished && !text.isEmpty())
                finished->insert({ context, source });
        }
    }
    // atEnd() is also true after a parse error, so the loop alone can't tell a complete file from
    // a truncated one.
    return !xml.hasError();
}

// Runs lupdate over every top-level source folder there is, as update_translations does.
bool extract(const QString& tsPath, TextSet& texts, QString& warnings)
{
    QStringList folders;
    // Folders that don't exist are left out of the command line. The names stay relative, which
    // works because lupdate is started in the source directory below.
    for (const char* folder : { "host", "model", "view", "pane", "erc", "plugin", "app" }) {
        if (QFileInfo(QStringLiteral(OX_SOURCE_DIR "/") + QLatin1String(folder)).isDir())
            folders << QLatin1String(folder);
    }
    QProcess lupdate;
    lupdate.setWorkingDirectory(QStringLiteral(OX_SOURCE_DIR));
    lupdate.start(QStringLiteral(OX_LUPDATE),
                  QStringList{ "-locations", "none", "-extensions", "cpp,h", "-I", ".", "-I", "host/scene",
                               "-I", "host/app", "-I", "host/widgets" }
                      + folders + QStringList{ "-ts", tsPath });
    // Allows two minutes. waitForFinished() also returns false when lupdate could not be started,
    // so a wrong path fails here too.
    if (!lupdate.waitForFinished(120000) || lupdate.exitCode() != 0)
        return false;
    // lupdate can succeed and still complain about single texts. Its messages are handed back for
    // noTextWithoutItsContext() to judge.
    warnings = QString::fromLocal8Bit(lupdate.readAllStandardError());
    return readTs(tsPath, texts);
}

// The result of one oxhost run. An exitCode of -1 means it did not start, did not finish in time
// or crashed; out then holds whatever was printed until then.
struct HostRun
{
    int exitCode = -1;
    QString out;
};

// oxhost headless in the language, as a user of that locale starts it.
HostRun runOxhost(const QString& language, const QStringList& arguments)
{
    QProcess host;
    // Starts from the test's own environment, so paths the host needs are kept, and overrides just
    // the three variables that matter here. It must be set before start() to have an effect.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LANGUAGE"), language);
    // LC_ALL outranks LANG and the single LC_ variables, so the machine's own locale doesn't leak
    // in. The UTF-8 character set matches the decoding of the output below.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(OXHOST_FILE), arguments);
    HostRun run;
    // After a timeout the process is still running; QProcess kills it when host goes out of scope.
    if (host.waitForFinished(120000) && host.exitStatus() == QProcess::NormalExit)
        run.exitCode = host.exitCode();
    run.out = QString::fromUtf8(host.readAllStandardOutput());
    return run;
}

} // namespace

// Qt Test runs the private slots in the order declared, with initTestCase() first and each _data
// slot feeding the test of the same name. The sources are extracted once, in initTestCase(), and
// the later tests only read the result. The tests that need a translator install it in their own
// process, while those on oxhost start it as a separate process per language.
class TestTranslations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void lupdateFindsTextsInTheirContexts_data();
    void lupdateFindsTextsInTheirContexts();
    void noTextWithoutItsContext();
    void germanPane();
    void germanCatalogueIsComplete();
    void newLanguageStartsFromTheSources();
    void oxhostSpeaksGermanWithQtsOwnTexts();
    void englishPluralForms_data();
    void englishPluralForms();
    void oxhostLoadsTheLocalesCatalogue_data();
    void oxhostLoadsTheLocalesCatalogue();

private:
    // Holds all.ts, the new language's folder and the script for oxhost; deleted along with the
    // test object.
    QTemporaryDir m_dir;
    // Every (context, source) pair lupdate found. It is the reference for both the German
    // catalogue and the newly created one.
    TextSet m_texts;
    QString m_warnings;
};

void TestTranslations::initTestCase()
{
    new OxApp(qApp);
    QVERIFY(m_dir.isValid());
    // A failure in initTestCase() makes Qt Test skip the other tests, so none of them runs against
    // an empty m_texts.
    QVERIFY(extract(m_dir.filePath(QStringLiteral("all.ts")), m_texts, m_warnings));
}

void TestTranslations::lupdateFindsTextsInTheirContexts_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    const QString model = QStringLiteral("OxPropertyHierarchyEditViewModel");
    // Each text serves as row name and as source. Placeholders such as %1 are part of the source
    // and are compared literally.
    for (const char* text : { "Scalar: %1", "Key %1: %2", "Type: %1", "Key Type: %1", "Save With: %1",
                              "1st Stage (Add/Subtract)", "2nd Stage (Multiply/Divide)", "Controllers",
                              "Sub-Components", "Aliases", "Attributes", "Keys", "Bones", "Parameters",
                              "Link: %1", "Alias Of: %1", "Scalar:", "Key Type:", "Linear", "TCB" })
        QTest::newRow(text) << model << text;
    QTest::newRow("key editor") << "OxPEKeyValueEditor" << "k:";
    // "Keys" is also among the model's rows above. The pairs differ by context, so each must be
    // found by itself.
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
    QVERIFY2(m_texts.contains({ context, source }), qPrintable(context + " / " + source));
}

void TestTranslations::noTextWithoutItsContext()
{
    // A free tr() has no context, and tr() in a class that declares none files its texts
    // under the class name, which the program never asks for.
    for (const QString& line : m_warnings.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QVERIFY2(!line.contains(QLatin1String("without context")), qPrintable(line));
        QVERIFY2(!line.contains(QLatin1String("lacks Q_OBJECT")), qPrintable(line));
    }
}

void TestTranslations::germanPane()
{
    QTranslator german;
    QVERIFY(german.load(QStringLiteral("oxpropertyhierarchyeditor_de"), QStringLiteral(OX_QM_DIR)));
    // Installed before the fixture is built, since the rows take their texts when they are made.
    QCoreApplication::installTranslator(&german);
    // Gone only after the fixture, whose rows were made in German.
    const auto uninstall = qScopeGuard([&german] { QCoreApplication::removeTranslator(&german); });

    ViewFixture f;
    f.view->expandAll();
    QCOMPARE(f.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Knoten/Eigenschaft"));
    const QStringList underTwist = f.childTexts(f.row({ QStringLiteral("Prop"), QStringLiteral("Twist") }));
    QVERIFY2(underTwist.contains(QStringLiteral("Steuerungen")), qPrintable(underTwist.join(", ")));
    QVERIFY(underTwist.contains(QStringLiteral("Unterkomponenten")));
    // The step "1. Stufe" is only the start of the row's text; the next check compares it in full.
    const QModelIndex stage = f.row({ QStringLiteral("Prop"), QStringLiteral("Twist"),
                                      QStringLiteral("Steuerungen"), QStringLiteral("1. Stufe") });
    QCOMPARE(stage.data().toString(), QStringLiteral("1. Stufe (Addieren/Subtrahieren)"));
    const QStringList attributes = f.childTexts(f.row({ QStringLiteral("Prop"), QStringLiteral("Twist"),
                                                        QStringLiteral("Steuerungen"), QStringLiteral("1. Stufe"),
                                                        QStringLiteral("*"), QStringLiteral("Attribute") }));
    QVERIFY2(attributes.contains(QStringLiteral("Typ: Mit Schlüsseln")), qPrintable(attributes.join(", ")));
    // contains() compares whole entries, so "Typ: Mit Schlüsseln" can't satisfy this check.
    QVERIFY(attributes.contains(QStringLiteral("Schlüssel")));
    // The numbers keep the rows' own format.
    const QStringList scalar = f.childTexts(f.row({ QStringLiteral("Prop"), QStringLiteral("LArmBend"),
                                                    QStringLiteral("Steuerungen"), QStringLiteral("1. Stufe"),
                                                    QStringLiteral("*"), QStringLiteral("Attribute") }));
    // A number formatted for German would read 0,5.
    QVERIFY2(scalar.contains(QStringLiteral("Skalar: 0.5")), qPrintable(scalar.join(", ")));

    // Editors and the filter bar, each in its own context.
    QCOMPARE(QCoreApplication::translate("OxPEKeyValueEditor", "k:"), QStringLiteral("S:"));
    QCOMPARE(QCoreApplication::translate("OxKeyAddWgt", "Keys"), QStringLiteral("Schlüssel"));
    OxPropertyHierarchyEditViewWgt body;
    // The open parenthesis is never closed, so the filter can't compile and the bar has an error
    // to report.
    QTest::keyClicks(body.getFilterBar()->lineEdit(), QStringLiteral("rx::("));
    QVERIFY2(body.getFilterBar()->getFilterError().startsWith(QStringLiteral("Der Filter ist ungültig")),
             qPrintable(body.getFilterBar()->getFilterError()));
    // The pane's title; its name stays the host's key.
    OxPropertyHierarchyPane pane;
    QCOMPARE(pane.getLabel(), QStringLiteral("Eigenschaftshierarchie"));
    QCOMPARE(pane.getName(), QStringLiteral("Property Hierarchy"));
    // The filter's key stays; its hint is German.
    OxFilterNavigationBar* paneFilter = pane.getEditViewWgt()->getFilterBar();
    QCOMPARE(paneFilter->getRelativeFilterPath(), QStringLiteral("Properties"));
    QCOMPARE(paneFilter->lineEdit()->placeholderText(), QStringLiteral("Eigenschaften filtern"));
}

void TestTranslations::germanCatalogueIsComplete()
{
    // readTs() needs a set for all texts, but only finished counts here: a text that is present
    // yet unfinished or empty is reported as missing.
    TextSet german, finished;
    QVERIFY(readTs(QStringLiteral(OX_SOURCE_DIR "/translations/oxpropertyhierarchyeditor_de.ts"), german, &finished));
    QStringList missing;
    // The check goes one way. Catalogue entries that the sources no longer contain don't fail it.
    for (const auto& text : qAsConst(m_texts)) {
        if (!finished.contains(text))
            missing << text.first + QLatin1String(" / ") + text.second;
    }
    // QSet has no fixed order; sorting keeps the failure message the same from run to run.
    missing.sort();
    QVERIFY2(missing.isEmpty(), qPrintable(QLatin1String("not translated: ") + missing.join(QLatin1String("; "))));
}

void TestTranslations::newLanguageStartsFromTheSources()
{
    const QString dir = m_dir.filePath(QStringLiteral("new"));
    QVERIFY(QDir().mkpath(dir));
    // CMake takes -D definitions for a script only when they stand before -P.
    const QStringList args{ "-DLUPDATE=" OX_LUPDATE, "-DSOURCE_DIR=" OX_SOURCE_DIR, "-DTS_DIR=" + dir,
                            "-DNEW_LANGUAGE=fr", "-P", OX_SOURCE_DIR "/translations/update.cmake" };
    const auto create = [&args]() {
        QProcess cmake;
        cmake.setStandardOutputFile(QProcess::nullDevice());
        cmake.setStandardErrorFile(QProcess::nullDevice());
        cmake.start(QStringLiteral(OX_CMAKE_COMMAND), args);
        // Gives cmake's exit code, or -1 if it didn't finish normally, so the failure expected
        // from the second call can't be confused with a crash or timeout.
        return cmake.waitForFinished(120000) && cmake.exitStatus() == QProcess::NormalExit ? cmake.exitCode() : -1;
    };
    QCOMPARE(create(), 0);
    TextSet french;
    const QString ts = dir + QStringLiteral("/oxpropertyhierarchyeditor_fr.ts");
    QVERIFY(readTs(ts, french));
    // Equality of the sets rules out both lost and surplus texts.
    QCOMPARE(french, m_texts);
    QFile file(ts);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // readTs() doesn't report the root's language attribute, so the raw bytes are searched for it.
    QVERIFY(file.readAll().contains("language=\"fr\""));
    // A language that is there already is refreshed by update_translations, not replaced.
    QCOMPARE(create(), 1);
}

void TestTranslations::oxhostSpeaksGermanWithQtsOwnTexts()
{
    QFile script(m_dir.filePath(QStringLiteral("undo.js")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("print(mainWindow.findChild('UndoAction').text);\n"
                 "host.createNode('node', 'Probe');\n"
                 "processEvents();\n"
                 "print(mainWindow.findChild('UndoAction').text);\n"
                 "print(mainWindow.findChild('OxParametersPaneAction').toolTip);\n");
    // Flushes the script to disk before oxhost opens it.
    script.close();
    const HostRun run = runOxhost(QStringLiteral("de"), { "--script", script.fileName(), "--quit" });
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Three print calls give three lines, so any further output fails the test. It also guards the
    // at() calls below, which must not go out of range.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0), QStringLiteral("&Rückgängig"));
    // Once a node has been created there is something to undo, and its name follows the colon.
    // Only the German part before it is checked.
    QVERIFY2(lines.at(1).startsWith(QStringLiteral("&Rückgängig: ")), qPrintable(lines.at(1)));
    // A pane's action names it by its translated label.
    QCOMPARE(lines.at(2), QStringLiteral("Zeigt oder verbirgt den Bereich Parameter."));

    // Qt's own texts come from its catalogue (qttranslations5-l10n).
    const QString help = runOxhost(QStringLiteral("de"), { "--help" }).out;
    QVERIFY2(help.contains(QStringLiteral("Zeigt Versionsinformation an.")), qPrintable(help));
}

void TestTranslations::englishPluralForms_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("nodes");
    QTest::newRow("one") << 1 << "1 node";
    QTest::newRow("two") << 2 << "2 nodes";
    // English uses the plural for zero.
    QTest::newRow("none") << 0 << "0 nodes";
}

void TestTranslations::englishPluralForms()
{
    QFETCH(int, n);
    QFETCH(QString, nodes);
    QTranslator english;
    QVERIFY(english.load(QStringLiteral("oxpropertyhierarchyeditor_en"), QStringLiteral(OX_QM_DIR)));
    QCoreApplication::installTranslator(&english);
    // The count chooses the plural form and replaces %n. Without the catalogue the source text
    // would remain, giving "1 node(s)" for 1.
    QCOMPARE(QCoreApplication::translate("OxHostWindow", "%n node(s)", nullptr, n), nodes);
    // A failed QCOMPARE returns before this line; the translator's destructor then removes it.
    QCoreApplication::removeTranslator(&english);
}

void TestTranslations::oxhostLoadsTheLocalesCatalogue_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("row");
    QTest::newRow("German") << "de" << "  Parameter | ";
    // There is no row text of its own for Austria: de_AT must end up with the same German as de.
    QTest::newRow("German of Austria") << "de_AT" << "  Parameter | ";
    QTest::newRow("English") << "en" << "  Parameters | ";
    QTest::newRow("no catalogue: English") << "fr" << "  Parameters | ";
}

void TestTranslations::oxhostLoadsTheLocalesCatalogue()
{
    QFETCH(QString, language);
    QFETCH(QString, row);
    const HostRun run = runOxhost(language, { "--select", "Hero", "--dump-view", "PropertyEditorHierarchyView",
                                              "--depth", "2", "--quit" });
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.out.split(QLatin1Char('\n'));
    // Compares whole lines, indentation and empty second column included, so "  Parameters | "
    // doesn't pass for "  Parameter | ".
    QVERIFY2(lines.contains(row), qPrintable(lines.join('\n')));
}

// Creates the application object before the test object, so qApp is set when initTestCase() uses
// it.
QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"

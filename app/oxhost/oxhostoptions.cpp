// OxHostOptions: the oxhost command line, parsed, with its defaults.

#include "oxhostoptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// Turns the program's argument list into the public fields of OxHostOptions and works out the
// default scene and plug-ins paths from the executable's folder. parse() declares the options,
// answers help and version, then checks the values one group after another. The first bad value
// sets m_error and ends the parse with Invalid, so fields read after it keep what they held
// before. The default paths need an existing QCoreApplication, so main() creates the application
// before it parses.
QString OxHostOptions::defaultScenePath()
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    return QDir::cleanPath(exeDir + QStringLiteral("/" OX_DATA_FROM_BIN "/scenes/sample.oxscene"));
}

QString OxHostOptions::defaultPluginsDir()
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    return QDir::cleanPath(exeDir + QStringLiteral("/" OX_PLUGINS_FROM_BIN));
}

OxHostOptions::Outcome OxHostOptions::parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("Loads the plug-ins and a scene and opens the main window; can also run headless "
           "for scripts, screenshots and view dumps."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption plugins(QStringLiteral("plugins"),
        tr("Loads the plug-ins of DIR (default: the build tree's or the installation's plug-ins folder); may be repeated."),
        QStringLiteral("DIR"));
    const QCommandLineOption select(QStringLiteral("select"),
        tr("Selects the nodes with these ids, the first one primary."), QStringLiteral("ID[,ID...]"));
    const QCommandLineOption script(QStringLiteral("script"),
        tr("Runs the script after the scene is loaded; may be repeated."), QStringLiteral("FILE"));
    // The default is the field's value before parsing, handed to the parser as text, so reading
    // the option back below yields the same number when it is absent.
    const QCommandLineOption timeLimit(QStringLiteral("script-time-limit"),
        tr("Stops a script that runs for longer than SECONDS with an error (default: %1; 0: no limit).")
            .arg(scriptTimeLimit),
        QStringLiteral("SECONDS"), QString::number(scriptTimeLimit));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
        tr("Writes the main window as a PNG image once every pending refresh has run."),
        QStringLiteral("FILE.png"));
    const QCommandLineOption dumpView(QStringLiteral("dump-view"),
        tr("Prints the rows of the item view with this object name; may be repeated."),
        QStringLiteral("NAME"));
    // The default stands in three places that must agree: the help text, the parser's value here
    // and the initializer of the depth field.
    const QCommandLineOption depthOption(QStringLiteral("depth"),
        tr("How many levels of rows --dump-view prints (default: 8)."), QStringLiteral("N"),
        QStringLiteral("8"));
    const QCommandLineOption quitOption(QStringLiteral("quit"),
        tr("Exits after loading, scripts, screenshot and dump (always so without a display)."));
    parser.addOptions({ plugins, select, script, timeLimit, screenshot, dumpView, depthOption, quitOption });
    parser.addPositionalArgument(QStringLiteral("scene"),
        tr("The scene file to open (default: the sample scene)."), QStringLiteral("[SCENE]"));

    m_help = parser.helpText();
    // parse() hands a wrong option back as an error text, where process() would print it and end
    // the program.
    if (!parser.parse(arguments)) {
        m_error = parser.errorText();
        return Invalid;
    }
    // Qt's own options too; Qt prints them and ends the program.
    if (parser.isSet(QStringLiteral("help-all")))
        parser.process(arguments);
    // Answered before the values are checked, so --help with --depth x still shows the help; an
    // unknown option has already ended in Invalid above.
    if (parser.isSet(help))
        return ShowHelp;
    if (parser.isSet(version))
        return ShowVersion;

    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        m_error = tr("one scene file at most, got %1").arg(positional.size());
        return Invalid;
    }
    scenePath = positional.isEmpty() ? defaultScenePath() : positional.first();

    pluginsDirGiven = parser.isSet(plugins);
    pluginsDirs = pluginsDirGiven ? parser.values(plugins) : QStringList{ defaultPluginsDir() };
    for (const QString& dir : qAsConst(pluginsDirs)) {
        if (pluginsDirGiven && !QFileInfo(dir).isDir()) {
            m_error = tr("--plugins: %1 is not a folder").arg(QDir::toNativeSeparators(dir));
            return Invalid;
        }
    }

    for (const QString& value : parser.values(select)) {
        // split() keeps empty parts, so "a,,b" and "a," are refused, while "a, b" is trimmed to a
        // and b. A repeated --select adds to the list: "a,b" and then "c" give a, b, c with a as
        // the primary.
        for (const QString& id : value.split(QLatin1Char(','))) {
            if (id.trimmed().isEmpty()) {
                m_error = tr("--select: empty node id in \"%1\"").arg(value);
                return Invalid;
            }
            selection.append(id.trimmed());
        }
    }

    scripts = parser.values(script);
    screenshotPath = parser.value(screenshot);
    // value() is empty both for an absent option and for an empty name; isSet() tells the two
    // apart.
    if (parser.isSet(screenshot) && screenshotPath.isEmpty()) {
        m_error = tr("--screenshot: no file name");
        return Invalid;
    }
    dumpViews = parser.values(dumpView);
    for (const QString& name : qAsConst(dumpViews)) {
        if (name.isEmpty()) {
            m_error = tr("--dump-view: no view name");
            return Invalid;
        }
    }

    bool ok = false;
    depth = parser.value(depthOption).toInt(&ok);
    // toInt() answers 0 for text it cannot read, and 0 is a valid depth, so ok has to decide: "0"
    // passes, "3x" and "-1" do not.
    if (!ok || depth < 0) {
        m_error = tr("--depth: \"%1\" is not a number of levels (0 or more)").arg(parser.value(depthOption));
        return Invalid;
    }
    scriptTimeLimit = parser.value(timeLimit).toInt(&ok);
    if (!ok || scriptTimeLimit < 0) {
        m_error = tr("--script-time-limit: \"%1\" is not a number of seconds (0 or more)").arg(parser.value(timeLimit));
        return Invalid;
    }
    quit = parser.isSet(quitOption);
    return Run;
}

// OxRigOptions: oxrig's command line read and checked.

#include "oxrigoptions.h"

#include "oxercfreeze.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Turns oxrig's argument list into options that are ready to run, or into a help, version or error
// text. parse goes in stages: syntax, help and version, the command, options that do not fit it,
// the files, the values, and last where the result is written. The first failure returns at once
// through badUsage, so later stages can rely on the earlier ones. A new option needs an entry in
// optionList and, unless every command takes it, one in kOptionUses. No scene is opened here;
// sameFileError only compares paths.
struct CommandName {
    const char* name;
    OxRigOptions::Command command;
};
const CommandName kCommands[] = {
    {"check", OxRigOptions::Check},
    {"bake", OxRigOptions::Bake},
    {"freeze", OxRigOptions::Freeze},
    {"summary", OxRigOptions::Summary},
};

// Options that take a value, with the commands they belong to ("" for every command).
struct OptionUse {
    const char* name;
    const char* commands;
};
// Names must match those in optionList, because they are looked up in the parser. An option that
// is not listed, such as -j, passes with any command.
const OptionUse kOptionUses[] = {
    {"control", "bake freeze"},     {"keyed", "bake freeze"},     {"o", "bake freeze"},
    {"in-place", "bake freeze"},    {"properties", "freeze"},     {"no-restore", "freeze"},
    {"no-apply", "freeze"},         {"attenuate", "freeze"},      {"attenuate-mode", "freeze"},
    {"json", "check bake freeze"},
};

QList<QCommandLineOption> optionList()
{
    // An entry with a value name takes a value; one without is a plain switch. The "1" given to j
    // is its default, so parse reads a valid number even when -j is absent.
    return {
        {QStringLiteral("j"), OxRigOptions::tr("Works on N files at once (default 1)."), QStringLiteral("N"), QStringLiteral("1")},
        {QStringLiteral("json"), OxRigOptions::tr("Findings as one JSON object a line.")},
        {QStringLiteral("control"), OxRigOptions::tr("The control property, as NODE/PROP."), QStringLiteral("NODE/PROP")},
        {QStringLiteral("keyed"), OxRigOptions::tr("Bake Keyed links, or freeze the play range's animation.")},
        {QStringLiteral("properties"), OxRigOptions::tr("The properties to freeze (default: every one that is not at its default)."),
         QStringLiteral("NODE/PROP,...")},
        {QStringLiteral("no-restore"), OxRigOptions::tr("Leaves the frozen properties at their values.")},
        {QStringLiteral("no-apply"), OxRigOptions::tr("Leaves the control at its value.")},
        {QStringLiteral("attenuate"), OxRigOptions::tr("An attenuating property, as NODE/PROP."), QStringLiteral("NODE/PROP")},
        {QStringLiteral("attenuate-mode"), OxRigOptions::tr("What the attenuating property multiplies: sub-components (default) or controller."),
         QStringLiteral("MODE")},
        {QStringLiteral("o"), OxRigOptions::tr("Writes the result to OUT."), QStringLiteral("OUT")},
        {QStringLiteral("in-place"), OxRigOptions::tr("Writes the result over FILE.")},
    };
}

// Starts from fresh options, so nothing read before the failure comes back with the message.
OxRigOptions badUsage(const QString& message)
{
    OxRigOptions options;
    options.outcome = OxRigOptions::BadUsage;
    options.message = message;
    return options;
}

QString helpText(QCommandLineParser& parser)
{
    // Qt prints the positional argument's own name in the usage line. The replacement makes it a
    // placeholder in capitals, like FILE; a usage line worded otherwise passes unchanged.
    QString text = parser.helpText();
    text.replace(QLatin1String("[options] command"), QLatin1String("[options] COMMAND"));
    return text + OxRigOptions::tr("\nCommands:\n"
                     "  check FILE...     reports what is likely wrong in each rig\n"
                     "  bake FILE...      bakes the links the control drives (--control, -o or --in-place)\n"
                     "  freeze FILE...    freezes the pose into links from the control (--control, -o or --in-place)\n"
                     "  summary [FILE]    prints what a scene holds\n"
                     "\nExit status: 0 nothing to report, 1 findings, 2 a file could not be read or written,\n"
                     "64 bad usage.\n");
}

QString usedOptionError(const QCommandLineParser& parser, const QString& command)
{
    for (const OptionUse& use : kOptionUses) {
        // Split into whole words before the match. With --json and summary the list is check,
        // bake, freeze; summary is not in it, so the option is refused. The first misfit in table
        // order is the one reported.
        const QStringList commands = QString::fromLatin1(use.commands).split(QLatin1Char(' '));
        if (parser.isSet(QLatin1String(use.name)) && !commands.contains(command))
            return OxRigOptions::tr("oxrig %1: the option %2 does not apply")
                .arg(command, (qstrlen(use.name) == 1 ? QStringLiteral("-") : QStringLiteral("--"))
                                  + QLatin1String(use.name));
    }
    return QString();
}

QString sameFileError(const OxRigOptions& options)
{
    if (options.output.isEmpty())
        return QString();
    const QFileInfo out(options.output);
    for (const QString& file : options.files) {
        const QFileInfo in(file);
        // The canonical path follows symbolic links, so an OUT that links to the input is caught.
        // It is empty for a file that does not exist, and two empty paths would compare equal, so
        // unless both exist the absolute paths are compared instead.
        if (in.exists() && out.exists() ? in.canonicalFilePath() == out.canonicalFilePath()
                                        : in.absoluteFilePath() == out.absoluteFilePath())
            return OxRigOptions::tr("oxrig: %1 would be written in place: use --in-place").arg(options.output);
    }
    return QString();
}

QString writeTargetError(const OxRigOptions& options)
{
    if (options.command != OxRigOptions::Bake && options.command != OxRigOptions::Freeze)
        return QString();
    if (options.control.isEmpty())
        return OxRigOptions::tr("oxrig: --control NODE/PROP is needed");
    // True when both are given (true == true) and when neither is (false == false); exactly one
    // passes. An empty OUT counts as not given.
    if (options.inPlace == !options.output.isEmpty())
        return OxRigOptions::tr("oxrig: give one of -o OUT and --in-place");
    // Each input is saved to the same OUT, so a second file would overwrite the first one's
    // result.
    if (!options.output.isEmpty() && options.files.size() > 1)
        return OxRigOptions::tr("oxrig: -o takes one input file; use --in-place for several");
    return sameFileError(options);
}

}  // namespace

OxRigOptions OxRigOptions::parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(OxRigOptions::tr("The rig tools without a window."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addOptions(optionList());
    parser.addPositionalArgument(QStringLiteral("command"), OxRigOptions::tr("check, bake, freeze or summary"));
    parser.addPositionalArgument(QStringLiteral("files"), OxRigOptions::tr("The scene files."), QStringLiteral("FILE..."));

    // parse, unlike process, neither prints nor exits on an error, help or version. That leaves
    // each outcome to be handled here and returned to the caller.
    if (!parser.parse(arguments))
        return badUsage(QStringLiteral("oxrig: ") + parser.errorText());
    OxRigOptions options;
    // help-all is a separate option that addHelpOption registers as well, so testing help alone
    // would miss it. Both come before the command checks, so --help works with no command at all.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        options.outcome = Help;
        options.message = helpText(parser);
        return options;
    }
    if (parser.isSet(version)) {
        options.outcome = Version;
        options.message = QCoreApplication::applicationName() + QLatin1Char(' ')
                          + QCoreApplication::applicationVersion() + QLatin1Char('\n');
        return options;
    }

    QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return badUsage(OxRigOptions::tr("oxrig: no command given (check, bake, freeze or summary); see --help"));
    const QString command = positional.takeFirst();
    bool known = false;
    for (const CommandName& c : kCommands) {
        if (command == QLatin1String(c.name)) {
            options.command = c.command;
            known = true;
        }
    }
    if (!known)
        return badUsage(OxRigOptions::tr("oxrig: unknown command %1; see --help").arg(command));
    const QString misplaced = usedOptionError(parser, command);
    if (!misplaced.isEmpty())
        return badUsage(misplaced);

    options.files = positional;
    // Only a summary can leave here with files empty, so code that takes the first file must allow
    // for that.
    if (options.files.isEmpty() && options.command != Summary)
        return badUsage(OxRigOptions::tr("oxrig %1: no file given").arg(command));
    if (options.files.size() > 1 && options.command == Summary)
        return badUsage(OxRigOptions::tr("oxrig summary: one scene file at most"));

    bool ok = false;
    options.jobs = parser.value(QStringLiteral("j")).toInt(&ok);
    // Refuses 0 and negative numbers, text that is no number, and a number too large for an int.
    if (!ok || options.jobs < 1)
        return badUsage(OxRigOptions::tr("oxrig: -j takes a number of 1 or more, not %1").arg(parser.value(QStringLiteral("j"))));
    options.json = parser.isSet(QStringLiteral("json"));
    options.output = parser.value(QStringLiteral("o"));
    options.inPlace = parser.isSet(QStringLiteral("in-place"));
    options.control = parser.value(QStringLiteral("control"));
    options.keyed = parser.isSet(QStringLiteral("keyed"));
    options.restore = !parser.isSet(QStringLiteral("no-restore"));
    options.apply = !parser.isSet(QStringLiteral("no-apply"));
    options.attenuate = parser.value(QStringLiteral("attenuate"));
    // Empty parts are dropped, so "A/x,,B/y," gives two places. Without the option the list stays
    // empty, which freeze takes as every candidate.
    if (parser.isSet(QStringLiteral("properties")))
        options.properties = parser.value(QStringLiteral("properties")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QString mode = parser.value(QStringLiteral("attenuate-mode"));
    if (mode == QLatin1String("controller"))
        options.attenuateMode = OxERCFreeze::AttenuateControl;
    else if (!mode.isEmpty() && mode != QLatin1String("sub-components"))
        return badUsage(OxRigOptions::tr("oxrig: --attenuate-mode is sub-components or controller, not %1").arg(mode));
    // The mode says what the attenuating property multiplies, so it means nothing without one.
    // sub-components, like no mode at all, leaves attenuateMode at 0.
    if (parser.isSet(QStringLiteral("attenuate-mode")) && options.attenuate.isEmpty())
        return badUsage(OxRigOptions::tr("oxrig: --attenuate-mode needs --attenuate NODE/PROP"));
    const QString target = writeTargetError(options);
    if (!target.isEmpty())
        return badUsage(target);

    // A child gets the command and its options back, then one file after "--".
    options.perFileArguments << command;
    // optionNames lists a repeated option once for each time it was given, while value reads only
    // the last. Passing the last value each time keeps the meaning: "-o a -o b" goes on as "-o b
    // -o b". As an example, "-j 4 --json check a b" becomes "check --json".
    for (const QString& name : parser.optionNames()) {
        // Left out so that a child falls back to the default of one job for its one file.
        if (name == QLatin1String("j"))
            continue;
        const QString dash = name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--");
        const QStringList values = parser.values(name);
        if (values.isEmpty())
            options.perFileArguments << dash + name;
        else
            options.perFileArguments << dash + name << values.last();
    }
    return options;
}

// OxCommandLine: --help, --version and usage errors, the same in every program.

#include "oxcommandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace OxCommandLine {

// Neither function ends the process: each prints its text and hands back a status for the caller
// to act on. parse() looks for a malformed command line first, then for help, then for the
// version, so an unknown option beside --help yields the usage error and not the help text.
int parse(QCommandLineParser& parser)
{
    if (QCoreApplication::applicationVersion().isEmpty())
        QCoreApplication::setApplicationVersion(QStringLiteral(OX_VERSION));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // QCommandLineParser::process() would print and exit by itself; parse() only reports, which
    // leaves the status to the caller.
    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(parser.errorText());
    if (parser.isSet(help)) {
        QTextStream(stdout) << parser.helpText();
        return Success;
    }
    if (parser.isSet(version)) {
        QTextStream(stdout) << QCoreApplication::applicationName() << ' '
                            << QCoreApplication::applicationVersion() << '\n';
        return Success;
    }
    return Continue;
}

int usageError(const QString& message)
{
    const QString program = QCoreApplication::applicationName();
    // simplified() folds line breaks and runs of spaces into single spaces, which keeps the report
    // on one line.
    QTextStream(stderr) << program << ": " << message.simplified() << ' '
                        << QCoreApplication::translate("OxCommandLine", "(see %1 --help)").arg(program) << '\n';
    return UsageError;
}

} // namespace OxCommandLine

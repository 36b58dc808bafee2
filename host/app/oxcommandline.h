#pragma once

#include "oxcoreglobal.h"

#include <QString>

class QCommandLineParser;

// The command-line conventions every program here keeps: --help and --version print on
// stdout and end with status 0; a wrong argument is named on stderr, one line, and ends
// with status 2 (1 stays for a failure of the work itself).
namespace OxCommandLine {

enum Status { Continue = -1, Success = 0, Failure = 1, UsageError = 2 };

// Adds --help and --version to the parser and parses the application's arguments.
// Answers Continue when the program should go on, else the status to exit with, once
// the help, the version ("<program> <version>") or the error has been printed. Without
// an application version, the project's is used.
OXCORE_EXPORT int parse(QCommandLineParser& parser);

// Prints "<program>: <message> (see <program> --help)" on stderr; answers UsageError.
OXCORE_EXPORT int usageError(const QString& message);

} // namespace OxCommandLine

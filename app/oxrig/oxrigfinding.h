#pragma once

#include <QList>
#include <QString>

// One thing a command has to report about a file: where in the scene, a code a script can
// match, and a message for a person.
struct OxRigFinding
{
    QString file;
    QString code;
    QString severity;  // "error", "warning" or "info"
    QString where;     // NODE/PROP, or "scene"
    QString message;

    // A finding of no file yet: the job that reads the file fills it in.
    static OxRigFinding about(const char* code, const char* severity, const QString& where, const QString& message);

    // FILE: PLACE: CODE: message
    QString toText() const;
    // {"file", "code", "severity", "where", "message"} on one line.
    QString toJson() const;
};

typedef QList<OxRigFinding> OxRigFindings;

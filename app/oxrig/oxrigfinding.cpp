// OxRigFinding: a finding, as a line of text or of JSON.

#include "oxrigfinding.h"

#include <QJsonDocument>
#include <QJsonObject>

OxRigFinding OxRigFinding::about(const char* code, const char* severity, const QString& where, const QString& message)
{
    return OxRigFinding{QString(), QLatin1String(code), QLatin1String(severity), where, message};
}

QString OxRigFinding::toText() const
{
    return file + QStringLiteral(": ") + where + QStringLiteral(": ") + code + QStringLiteral(": ") + message;
}

QString OxRigFinding::toJson() const
{
    // A message may hold line breaks; the JSON line never does.
    const QJsonObject object{{QStringLiteral("file"), file},
                             {QStringLiteral("code"), code},
                             {QStringLiteral("severity"), severity},
                             {QStringLiteral("where"), where},
                             {QStringLiteral("message"), message}};
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

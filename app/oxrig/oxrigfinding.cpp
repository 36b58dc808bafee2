// OxRigFinding: a finding, as a line of text or of JSON.

#include "oxrigfinding.h"

#include <QJsonDocument>
#include <QJsonObject>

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

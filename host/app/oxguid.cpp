// OxGuid: class identifiers, read in exactly one written form.

#include "oxguid.h"

#include <QRegularExpression>

OxGuid OxGuid::fromString(const QString& text, bool* ok)
{
    // QUuid alone is lenient about what surrounds the digits; the host's identifiers are
    // written in exactly one form, so that form is checked first.
    static const QRegularExpression form(QStringLiteral(
        "^(\\{)?[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}(?(1)\\}|)$"));
    const QRegularExpressionMatch match = form.match(text);
    const bool valid = match.hasMatch();
    if (ok)
        *ok = valid;
    if (!valid)
        return OxGuid();
    return OxGuid(QUuid(text));
}

QString OxGuid::toString() const
{
    return m_uuid.toString(QUuid::WithoutBraces).toUpper();
}

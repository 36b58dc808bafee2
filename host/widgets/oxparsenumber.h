// oxParseNumber: numbers as users type them.

#pragma once

#include <QLocale>
#include <QString>

#include <cmath>

// Reads a number a user typed: in the user's locale, else in C notation (a script or a
// pasted value). Only finite numbers count.
inline bool oxParseNumber(const QString& text, double& value)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    double parsed = QLocale().toDouble(trimmed, &ok);
    if (!ok)
        parsed = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

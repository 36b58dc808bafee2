// OxPEFilterMatcher: the filter expression, with a substring search for plain wildcards.

#include "oxpefiltermatcher.h"

#include <algorithm>

namespace {

bool isAscii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

}  // namespace

OxPEFilterMatcher::OxPEFilterMatcher(const QRegExp& rx) : m_rx(rx)
{
    // The first match compiles it; every later row then finds it ready.
    m_rx.exactMatch(QString());
    const QString pattern = rx.pattern();
    // Outside ASCII, case folding and QRegExp's lower-casing part ways (the long s, the
    // Kelvin sign); '?', sets and the backslash (which escapes) need the expression.
    static const QString special = QStringLiteral("?[]\\");
    m_glob = rx.patternSyntax() == QRegExp::Wildcard && rx.caseSensitivity() == Qt::CaseInsensitive
             && rx.isValid() && isAscii(pattern)
             && std::none_of(pattern.begin(), pattern.end(), [](QChar c) { return special.contains(c); });
    if (m_glob)
        m_parts = pattern.split(QLatin1Char('*'));
}

bool OxPEFilterMatcher::matches(const QString& text) const
{
    if (m_glob && isAscii(text))
        return globMatches(text);
    return m_rx.exactMatch(text);
}

bool OxPEFilterMatcher::globMatches(const QString& text) const
{
    const QString& first = m_parts.first();
    if (m_parts.size() == 1)
        return text.compare(first, Qt::CaseInsensitive) == 0;
    const QString& last = m_parts.last();
    if (text.size() < first.size() + last.size() || !text.startsWith(first, Qt::CaseInsensitive)
        || !text.endsWith(last, Qt::CaseInsensitive))
        return false;
    // Each middle run at its first place after the one before: the leftmost place leaves
    // the most room for the rest.
    int from = first.size();
    const int end = text.size() - last.size();
    for (int i = 1; i < m_parts.size() - 1; ++i) {
        const QString& part = m_parts.at(i);
        if (part.isEmpty())
            continue;
        const int at = text.indexOf(part, from, Qt::CaseInsensitive);
        if (at < 0 || at + part.size() > end)
            return false;
        from = at + part.size();
    }
    return true;
}

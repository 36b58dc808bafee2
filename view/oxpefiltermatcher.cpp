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

inline ushort lowerAscii(ushort c)
{
    return ushort(c - 'A') < 26u ? ushort(c + ('a' - 'A')) : c;
}

// Whether the ASCII text holds the lower-case ASCII part at at, in any case.
bool foldedAt(const QChar* text, int at, const QString& part)
{
    const QChar* p = part.constData();
    for (int k = 0; k < part.size(); ++k)
        if (lowerAscii(text[at + k].unicode()) != p[k].unicode())
            return false;
    return true;
}

// The first place at or after from where the ASCII text holds the part, in any case; -1
// for none. Qt's case-insensitive search folds through Unicode tables for every character.
int indexOfFolded(const QString& text, const QString& part, int from, int end)
{
    const QChar* t = text.constData();
    const ushort first = part.at(0).unicode();
    for (int i = from; i + part.size() <= end; ++i)
        if (lowerAscii(t[i].unicode()) == first && foldedAt(t, i, part))
            return i;
    return -1;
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
        m_parts = pattern.toLower().split(QLatin1Char('*'));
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
    const QString& last = m_parts.last();
    const int size = text.size();
    if (m_parts.size() == 1)
        return size == first.size() && foldedAt(text.constData(), 0, first);
    if (size < first.size() + last.size() || !foldedAt(text.constData(), 0, first)
        || !foldedAt(text.constData(), size - last.size(), last))
        return false;
    // Each middle run at its first place after the one before: the leftmost place leaves
    // the most room for the rest.
    int from = first.size();
    const int end = size - last.size();
    for (int i = 1; i < m_parts.size() - 1; ++i) {
        const QString& part = m_parts.at(i);
        if (part.isEmpty())
            continue;
        const int at = indexOfFolded(text, part, from, end);
        if (at < 0)
            return false;
        from = at + part.size();
    }
    return true;
}

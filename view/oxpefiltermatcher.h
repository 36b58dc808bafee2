#pragma once

#include <QRegExp>
#include <QString>
#include <QStringList>

// The filter model's expression, ready to test a row's text against: the answer is always
// QRegExp::exactMatch's. A case-insensitive wildcard made of literal text and stars (the
// default "*text*" among them) is matched as substrings; for ASCII texts that answers
// exactly as the expression does, at the speed of a substring search. Anything else goes to
// the expression itself, compiled once when the matcher is made.
class OxPEFilterMatcher
{
public:
    OxPEFilterMatcher() = default;
    explicit OxPEFilterMatcher(const QRegExp& rx);

    const QRegExp& expression() const { return m_rx; }
    bool isEmpty() const { return m_rx.isEmpty(); }
    bool matches(const QString& text) const;

private:
    bool globMatches(const QString& text) const;

    QRegExp m_rx;
    // The literal runs between the stars; set only when the wildcard is a glob of them.
    QStringList m_parts;
    bool m_glob = false;
};

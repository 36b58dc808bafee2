#pragma once

#include "oxcoreglobal.h"

#include <QString>
#include <QUuid>

// A class identifier: 128 bits written as "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX".
class OXCORE_EXPORT OxGuid
{
public:
    OxGuid() = default;
    explicit OxGuid(const QUuid& uuid) : m_uuid(uuid) {}

    // Parses the 36-character form, hexadecimal digits in either case, optionally inside
    // braces. Anything else gives a null identifier and *ok false.
    static OxGuid fromString(const QString& text, bool* ok = nullptr);

    // Upper case, without braces.
    QString toString() const;
    bool isNull() const { return m_uuid.isNull(); }
    QUuid toUuid() const { return m_uuid; }

    bool operator==(const OxGuid& other) const { return m_uuid == other.m_uuid; }
    bool operator!=(const OxGuid& other) const { return m_uuid != other.m_uuid; }
    bool operator<(const OxGuid& other) const { return m_uuid < other.m_uuid; }

private:
    QUuid m_uuid;
};

inline uint qHash(const OxGuid& guid, uint seed = 0) { return qHash(guid.toUuid(), seed); }

#pragma once

#include "oxcoreglobal.h"

#include <QString>

// The SDK version this host provides. A plug-in built against another major version is
// refused.
#define OX_SDK_VERSION_MAJOR 4
#define OX_SDK_VERSION_MINOR 22
#define OX_SDK_VERSION_REVISION 0
#define OX_SDK_VERSION_BUILD 7

// A four-part version number: major.minor.revision.build. Kept a plain value of four
// integers, since plug-ins return it by value from a C entry point.
class OxVersion
{
public:
    constexpr OxVersion() = default;
    constexpr OxVersion(int major, int minor, int revision, int build)
        : m_major(major), m_minor(minor), m_revision(revision), m_build(build) {}

    constexpr int getMajor() const { return m_major; }
    constexpr int getMinor() const { return m_minor; }
    constexpr int getRevision() const { return m_revision; }
    constexpr int getBuild() const { return m_build; }

    void set(int major, int minor, int revision, int build)
    {
        m_major = major;
        m_minor = minor;
        m_revision = revision;
        m_build = build;
    }

    // -1, 0 or 1, comparing the four parts in order.
    constexpr int compare(const OxVersion& other) const
    {
        return m_major != other.m_major ? (m_major < other.m_major ? -1 : 1)
             : m_minor != other.m_minor ? (m_minor < other.m_minor ? -1 : 1)
             : m_revision != other.m_revision ? (m_revision < other.m_revision ? -1 : 1)
             : m_build != other.m_build ? (m_build < other.m_build ? -1 : 1)
             : 0;
    }

    QString toString() const
    {
        return QStringLiteral("%1.%2.%3.%4").arg(m_major).arg(m_minor).arg(m_revision).arg(m_build);
    }

    // The version of the SDK this host was built with.
    static constexpr OxVersion sdkVersion()
    {
        return OxVersion(OX_SDK_VERSION_MAJOR, OX_SDK_VERSION_MINOR, OX_SDK_VERSION_REVISION,
                         OX_SDK_VERSION_BUILD);
    }

private:
    int m_major = 0;
    int m_minor = 0;
    int m_revision = 0;
    int m_build = 0;
};

constexpr bool operator==(const OxVersion& a, const OxVersion& b) { return a.compare(b) == 0; }
constexpr bool operator!=(const OxVersion& a, const OxVersion& b) { return a.compare(b) != 0; }
constexpr bool operator<(const OxVersion& a, const OxVersion& b) { return a.compare(b) < 0; }
constexpr bool operator<=(const OxVersion& a, const OxVersion& b) { return a.compare(b) <= 0; }
constexpr bool operator>(const OxVersion& a, const OxVersion& b) { return a.compare(b) > 0; }
constexpr bool operator>=(const OxVersion& a, const OxVersion& b) { return a.compare(b) >= 0; }

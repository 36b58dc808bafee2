// oxCheckFailed and the "ox.check" category behind OX_CHECK.

#include "oxcheck.h"

#include <QLoggingCategory>

#include <cstring>

namespace {

Q_LOGGING_CATEGORY(oxCheckLog, "ox.check")

// The folder and the file name: enough to find the line, and no build machine's path.
const char* shortPath(const char* file)
{
    const char* last = std::strrchr(file, '/');
    if (!last)
        return file;
    for (const char* p = last - 1; p >= file; --p) {
        if (*p == '/')
            return p + 1;
    }
    return file;
}

}  // namespace

void oxCheckFailed(const char* condition, const char* file, int line)
{
    if (qEnvironmentVariableIsSet("OX_CHECK_FATAL"))
        qFatal("OX_CHECK failed: \"%s\" in %s:%d", condition, shortPath(file), line);
    qCWarning(oxCheckLog, "OX_CHECK failed: \"%s\" in %s:%d", condition, shortPath(file), line);
}

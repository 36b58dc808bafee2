// OxPrivateRuntimeDir: XDG_RUNTIME_DIR for a run that has none.

#include "oxprivateruntimedir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Points XDG_RUNTIME_DIR at a fresh temporary folder, but only when the variable is unset or
// empty. A null or invalid dir tells the destructor that nothing was set here, so it leaves the
// variable alone.
struct OxPrivateRuntimeDir::Private
{
    QScopedPointer<QTemporaryDir> dir;
};

OxPrivateRuntimeDir::OxPrivateRuntimeDir() : d(new Private)
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    d->dir.reset(new QTemporaryDir(QDir::tempPath() + QStringLiteral("/ox-runtime-XXXXXX")));
    if (d->dir->isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(d->dir->path()));
}

OxPrivateRuntimeDir::~OxPrivateRuntimeDir()
{
    if (d->dir && d->dir->isValid())
        qunsetenv("XDG_RUNTIME_DIR");
}

#pragma once

#include "oxcoreglobal.h"

#include <QScopedPointer>

// A runtime folder of the program's own when XDG_RUNTIME_DIR is not set, as in
// containers, CI and ssh sessions, where Qt would warn on every start. Made before the
// application object; the folder (mode 0700) goes with this object.
class OXCORE_EXPORT OxPrivateRuntimeDir
{
public:
    OxPrivateRuntimeDir();
    ~OxPrivateRuntimeDir();

private:
    Q_DISABLE_COPY(OxPrivateRuntimeDir)
    struct Private;
    QScopedPointer<Private> d;
};

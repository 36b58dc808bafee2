// The export macro of the oxcore library.

#pragma once

#include <QtGlobal>

#if defined(OXCORE_LIBRARY)
#define OXCORE_EXPORT Q_DECL_EXPORT
#else
#define OXCORE_EXPORT Q_DECL_IMPORT
#endif

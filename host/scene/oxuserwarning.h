#pragma once

#include "oxcoreglobal.h"

#include <QString>

#include <functional>

// The scene layer's road to the user for warnings. The application installs a handler that
// shows them; without one they go to the Qt warning log.
class OXCORE_EXPORT OxUserWarning
{
public:
    typedef std::function<void(const QString& title, const QString& text)> Handler;

    // Replaces the handler; an empty one sends warnings to the log again.
    static void setHandler(const Handler& handler);
    static bool hasHandler();
    // Hands the warning to the handler, which may run a modal loop before it returns.
    static void show(const QString& title, const QString& text);
};

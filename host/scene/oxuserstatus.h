// OxUserStatus: the scene layer's one-line reports of what a tool did.

#pragma once

#include "oxcoreglobal.h"

#include <QString>

#include <functional>

// The scene layer's road to the status line. The application installs a handler that
// shows the text; without one it goes nowhere.
class OXCORE_EXPORT OxUserStatus
{
public:
    typedef std::function<void(const QString& text)> Handler;

    // Replaces the handler; an empty one drops the texts again.
    static void setHandler(const Handler& handler);
    static void show(const QString& text);
};

// Where the scene layer's status texts go: the installed handler, or nowhere.

#include "oxuserstatus.h"

namespace {

OxUserStatus::Handler& handlerSlot()
{
    static OxUserStatus::Handler handler;
    return handler;
}

}  // namespace

void OxUserStatus::setHandler(const Handler& handler)
{
    handlerSlot() = handler;
}

void OxUserStatus::show(const QString& text)
{
    const Handler handler = handlerSlot();
    if (handler)
        handler(text);
}

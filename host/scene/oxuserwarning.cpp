// Where the scene layer's user-facing warnings go: the installed handler or the log.

#include "oxuserwarning.h"

#include <QtGlobal>

namespace {

OxUserWarning::Handler& handlerSlot()
{
    static OxUserWarning::Handler handler;
    return handler;
}

}  // namespace

void OxUserWarning::setHandler(const Handler& handler)
{
    handlerSlot() = handler;
}

bool OxUserWarning::hasHandler()
{
    return bool(handlerSlot());
}

void OxUserWarning::show(const QString& title, const QString& text)
{
    // A copy: the handler may install another one while its dialog runs.
    const Handler handler = handlerSlot();
    if (handler)
        handler(title, text);
    else
        qWarning("%s: %s", qPrintable(title), qPrintable(text));
}

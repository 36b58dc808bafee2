// The event through which the ERC Freeze dialog coalesces its list rebuilds.
#include "oxrefreshpropertiesevent.h"

OxRefreshPropertiesEvent::OxRefreshPropertiesEvent()
    : QEvent(registeredType())
{
}

QEvent::Type OxRefreshPropertiesEvent::registeredType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

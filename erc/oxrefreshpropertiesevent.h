// The event through which the ERC Freeze dialog coalesces its list rebuilds.
#pragma once

#include <QEvent>

class OxRefreshPropertiesEvent : public QEvent
{
public:
    OxRefreshPropertiesEvent();

    // Registered once (while the library loads, or on first use where the library is
    // linked statically) and the same number for the life of the process.
    static QEvent::Type registeredType();
};

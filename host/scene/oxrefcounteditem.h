#pragma once

#include "oxcoreglobal.h"

// An intrusively counted object. A new item starts at 0; unref() destroys it through
// the virtual destructor when the count comes back to 0.
class OXCORE_EXPORT OxRefCountedItem
{
public:
    OxRefCountedItem() = default;
    virtual ~OxRefCountedItem();

    void ref() { ++m_refCount; }
    void unref();
    int getRefCount() const { return m_refCount; }

private:
    Q_DISABLE_COPY(OxRefCountedItem)
    int m_refCount = 0;
};

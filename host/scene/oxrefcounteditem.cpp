// OxRefCountedItem: an intrusively counted object.

#include "oxrefcounteditem.h"

OxRefCountedItem::~OxRefCountedItem() = default;

void OxRefCountedItem::unref()
{
    // An unref without a matching ref still destroys the item rather than leaving it
    // with a negative count that no later unref could bring back to 0.
    if (m_refCount > 0)
        --m_refCount;
    if (m_refCount == 0)
        delete this;
}

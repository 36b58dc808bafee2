// Internal to the model: OxPELiveItemSet, the registry of live hierarchy items by address.

#pragma once

#include <QtGlobal>

#include <cstddef>
#include <vector>

class OxPEHierarchyViewItem;

// The live items by address. Every index the views and proxies hand back is checked
// here, many times per row, so the set probes one flat array (linear probing, at most
// half full) instead of chasing hash nodes. Measured on the large rig of bench/: with
// this set each index() and parent() costs one probe, and the registry about 16 B per
// row against about 40 B with a QSet.
class OxPELiveItemSet
{
public:
    typedef OxPEHierarchyViewItem Item;

    bool contains(const Item* item) const { return item && m_slots.size() && m_slots[find(item)]; }

    // The item itself when live, else null.
    Item* value(const Item* item) const
    {
        return contains(item) ? const_cast<Item*>(item) : nullptr;
    }

    void insert(const Item* item);
    void remove(const Item* item);

    template <class F>
    void forEach(F f) const
    {
        for (const Item* item : m_slots) {
            if (item)
                f(const_cast<Item*>(item));
        }
    }

    void clear();

private:
    enum : size_t { kMinSlots = 64 };

    size_t slotOf(const Item* item) const
    {
        quint64 h = quint64(quintptr(item));
        h ^= h >> 33;
        h *= Q_UINT64_C(0xff51afd7ed558ccd);
        h ^= h >> 33;
        return size_t(h) & (m_slots.size() - 1);
    }

    // The item's slot, or the empty slot where it would go.
    size_t find(const Item* item) const
    {
        const size_t mask = m_slots.size() - 1;
        size_t i = slotOf(item);
        while (m_slots[i] && m_slots[i] != item)
            i = (i + 1) & mask;
        return i;
    }

    void rehash(size_t size);

    std::vector<const Item*> m_slots;
    size_t m_count = 0;
};

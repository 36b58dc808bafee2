// OxPELiveItemSet: insertion, removal and resizing of the model's live-item registry.

#include "model/oxpeliveitemset_p.h"

#include <algorithm>

// Keeps item addresses in an array whose size stays a power of two, so a mask can wrap each
// search. A search walks from an item's hash slot to the item or the first empty slot. Insert
// therefore makes room before it searches, and remove closes the gap it leaves. Both resize
// through rehash, which places every member anew.
void OxPELiveItemSet::insert(const Item* item)
{
    if (!item)
        return;
    if (2 * (m_count + 1) > m_slots.size())
        rehash(std::max<size_t>(kMinSlots, 2 * m_slots.size()));
    const Item*& slot = m_slots[find(item)];
    if (!slot) {
        slot = item;
        ++m_count;
    }
}

void OxPELiveItemSet::remove(const Item* item)
{
    if (!item || m_slots.empty())
        return;
    size_t hole = find(item);
    if (!m_slots[hole])
        return;
    // Shifts later members of the probe run back so that no search stops early.
    const size_t mask = m_slots.size() - 1;
    for (size_t next = (hole + 1) & mask; m_slots[next]; next = (next + 1) & mask) {
        const size_t home = slotOf(m_slots[next]);
        // A member stays if its home lies cyclically after the hole, up to next. With hole 62 and
        // next 1 of 64, home 0 stays and home 61 moves.
        const bool stays = hole <= next ? (hole < home && home <= next)
                                        : (hole < home || home <= next);
        if (!stays) {
            m_slots[hole] = m_slots[next];
            hole = next;
        }
    }
    m_slots[hole] = nullptr;
    --m_count;
    // Shrinks only below one eighth full: 128 slots halve at 15 members, not at 16.
    if (m_slots.size() > kMinSlots && 8 * m_count < m_slots.size())
        rehash(m_slots.size() / 2);
}

void OxPELiveItemSet::clear()
{
    std::vector<const Item*>().swap(m_slots);
    m_count = 0;
}

void OxPELiveItemSet::rehash(size_t size)
{
    std::vector<const Item*> old(size, nullptr);
    old.swap(m_slots);
    for (const Item* item : old) {
        if (item)
            m_slots[find(item)] = item;
    }
}

// Internal to the model: OxPEWatchTable, the items that watch each host object.

#pragma once

#include "model/oxpropertyhierarchyeditviewmodel.h"  // GuardedObjectKey

#include <QList>
#include <QVarLengthArray>
#include <QVector>

#include <algorithm>
#include <memory>
#include <tuple>
#include <unordered_map>

class OxPEHierarchyViewItem;

// The items that watch each object, one entry per registration in registration order.
// Most objects have one or two watchers, so an object costs a table node and a short
// inline list. Unwatching a short list scans it. A long one (a figure node watched by
// every parameter row) gets an index from item to its entries on the first unwatch;
// unwatched entries become holes, and the list closes up once holes outnumber entries,
// so rebuilding N rows that watch one object stays O(N). The table is never copied.
template <class T>
class OxPEWatchTable
{
public:
    typedef OxPEHierarchyViewItem Item;

    // True when the object got a new entry, so the model still has to observe it.
    bool watch(T* object, Item* item)
    {
        const GuardedObjectKey<T> key(object);
        auto it = m_entries.find(key);
        // A dead entry at this address belongs to a destroyed object; the new one is
        // another object and must not inherit its items or its (gone) observer.
        if (it != m_entries.end() && !it->first.isAlive()) {
            m_entries.erase(it);
            it = m_entries.end();
        }
        bool fresh = false;
        if (it == m_entries.end()) {
            it = m_entries.emplace(std::piecewise_construct, std::forward_as_tuple(key),
                                   std::forward_as_tuple()).first;
            fresh = true;
        }
        it->second.add(item);
        return fresh;
    }

    // Drops every entry of the item for the object.
    void unwatch(T* object, Item* item)
    {
        auto it = m_entries.find(GuardedObjectKey<T>::lookup(object));
        if (it != m_entries.end())
            it->second.remove(item);
    }

    QVector<Item*> watchers(T* object) const
    {
        QVector<Item*> result;
        auto it = m_entries.find(GuardedObjectKey<T>::lookup(object));
        if (it == m_entries.end() || !it->first.isAlive())
            return result;
        const Entry& entry = it->second;
        result.reserve(entry.items.size() - entry.holes);
        for (Item* item : entry.items) {
            if (item)
                result.append(item);
        }
        return result;
    }

    void remove(T* object) { m_entries.erase(GuardedObjectKey<T>::lookup(object)); }

    QList<T*> liveObjects() const
    {
        QList<T*> result;
        for (const auto& entry : m_entries) {
            if (T* object = entry.first.object())
                result.append(object);
        }
        return result;
    }

    void clear() { m_entries.clear(); }

private:
    struct KeyHash
    {
        size_t operator()(const GuardedObjectKey<T>& key) const { return qHash(key); }
    };

    class Entry
    {
    public:
        void add(Item* item)
        {
            if (index)
                index->emplace(item, items.size());
            items.append(item);
        }

        void remove(Item* item)
        {
            if (!index && items.size() <= kScanLimit) {
                items.resize(int(std::remove(items.begin(), items.end(), item) - items.begin()));
                return;
            }
            if (!index)
                buildIndex();
            const auto range = index->equal_range(item);
            if (range.first == range.second)
                return;
            for (auto it = range.first; it != range.second; ++it) {
                items[it->second] = nullptr;
                ++holes;
            }
            index->erase(range.first, range.second);
            if (2 * holes > items.size())
                closeHoles();
        }

        // Several entries per item are rare, so one index node per entry.
        typedef std::unordered_multimap<Item*, int> Index;
        enum { kScanLimit = 16 };

        QVarLengthArray<Item*, 2> items;
        // Null entries of items; only a list with an index has any.
        int holes = 0;
        std::unique_ptr<Index> index;

    private:
        void buildIndex()
        {
            index.reset(new Index);
            index->reserve(size_t(items.size() - holes));
            for (int i = 0; i < items.size(); ++i) {
                if (items.at(i))
                    index->emplace(items.at(i), i);
            }
        }

        // Positions move, so the index goes; the next unwatch builds it again if needed.
        void closeHoles()
        {
            Item** end = std::remove(items.begin(), items.end(), nullptr);
            items.resize(int(end - items.begin()));
            holes = 0;
            index.reset();
        }
    };
    std::unordered_map<GuardedObjectKey<T>, Entry, KeyHash> m_entries;
};

// Internal to the model: OxPEWatchTable, the items that watch each host object and what it changed.

#pragma once

#include "model/oxpropertyhierarchyeditviewmodel.h"  // GuardedObjectKey
#include "oxchangeobserver.h"

#include <QVarLengthArray>
#include <QVector>

#include <algorithm>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <utility>

class OxPEHierarchyViewItem;

// What a watched object changed since the model last delivered its changes.
struct OxPEPendingChanges
{
    int flags = 0;
    bool queued = false;
};

// Hears the changes of every object of a watch table, each with the object's pending
// changes, so that a change costs no look-up.
class OxPEChangeListener
{
public:
    virtual void objectChanged(QObject* object, OxChangeObserver::Change change,
                               OxPEPendingChanges& pending) = 0;

protected:
    ~OxPEChangeListener() = default;
};

// The items that watch each object, one entry per registration in registration order.
// Most objects have one or two watchers, so an object costs a table node and a short
// list with a small-buffer optimisation (two watchers fit in the entry). Unwatching a
// short list scans it. A long one (a figure node watched by every parameter row) gets an
// index from item to its entries on the first unwatch; unwatched entries become
// tombstones (null), and the list is compacted once they outnumber the live entries, so
// rebuilding N rows that watch one object stays O(N).
//
// Each entry is the observer of its object (the caller adds it to the object), and keeps
// the object's pending changes: a burst of changes finds them without a look-up, and
// the queue lists the objects in the order they first changed. The table is never copied.
template <class T>
class OxPEWatchTable
{
public:
    typedef OxPEHierarchyViewItem Item;

    explicit OxPEWatchTable(OxPEChangeListener* listener = nullptr) : m_listener(listener) {}
    OxPEWatchTable(const OxPEWatchTable&) = delete;
    OxPEWatchTable& operator=(const OxPEWatchTable&) = delete;

    // The observer of the object's new entry, which the caller still has to add to the
    // object; null when the object had an entry already.
    OxChangeObserver* watch(T* object, Item* item)
    {
        const GuardedObjectKey<T> key(object);
        auto it = m_entries.find(key);
        // A dead entry at this address belongs to a destroyed object; the new one is
        // another object and must not inherit its items or its (gone) observer.
        if (it != m_entries.end() && !it->first.isAlive()) {
            m_entries.erase(it);
            it = m_entries.end();
        }
        OxChangeObserver* fresh = nullptr;
        if (it == m_entries.end()) {
            it = m_entries.emplace(std::piecewise_construct, std::forward_as_tuple(key),
                                   std::forward_as_tuple(m_listener)).first;
            fresh = &it->second;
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

    // Puts the item's entries for the object last, as one, like unwatch then watch; false
    // when the object has no live entry, which watch has to make.
    bool moveToEnd(T* object, Item* item)
    {
        Entry* entry = liveEntry(object);
        if (!entry)
            return false;
        entry->remove(item);
        entry->add(item);
        return true;
    }

    QVector<Item*> watchers(T* object) const
    {
        auto it = m_entries.find(GuardedObjectKey<T>::lookup(object));
        if (it == m_entries.end() || !it->first.isAlive())
            return QVector<Item*>();
        return it->second.watchers();
    }

    // The observer of a live object's entry, or null.
    OxChangeObserver* observerOf(T* object) { return liveEntry(object); }

    // The pending changes of a live object's entry, or null.
    OxPEPendingChanges* pendingOf(T* object) { return liveEntry(object); }

    // Adds flags to an entry's pending changes, queueing the object on its first change.
    void addPending(T* object, OxPEPendingChanges& pending, int flags)
    {
        pending.flags |= flags;
        if (!pending.queued) {
            pending.queued = true;
            m_queue.append(object);
        }
    }

    // Empties the queue, handing deliver(object, flags, watchers) each queued object that
    // is still alive and watched, in the order they first changed. Changes made while it
    // runs are queued for the next time. The queue keeps bare addresses and they are
    // only compared: an entry dropped since (its object dead, or removed) is skipped,
    // and a new object at the same address has an entry of its own.
    template <class F>
    void deliverQueued(F deliver)
    {
        const QVector<T*> queue = std::exchange(m_queue, QVector<T*>());
        for (T* address : queue) {
            auto it = m_entries.find(GuardedObjectKey<T>::lookup(address));
            if (it == m_entries.end() || !it->second.queued)
                continue;
            Entry& entry = it->second;
            const int flags = std::exchange(entry.flags, 0);
            entry.queued = false;
            if (T* object = it->first.object())
                deliver(object, flags, entry.watchers());
        }
    }

    // Calls f(object, observer) for each live object's entry.
    template <class F>
    void forEachLive(F f)
    {
        for (auto& entry : m_entries) {
            if (T* object = entry.first.object())
                f(object, static_cast<OxChangeObserver*>(&entry.second));
        }
    }

    void remove(T* object) { m_entries.erase(GuardedObjectKey<T>::lookup(object)); }

    void clear()
    {
        m_entries.clear();
        m_queue.clear();
    }

private:
    struct KeyHash
    {
        size_t operator()(const GuardedObjectKey<T>& key) const { return qHash(key); }
    };

    class Entry : public OxChangeObserver, public OxPEPendingChanges
    {
    public:
        explicit Entry(OxPEChangeListener* listener) : m_listener(listener) {}

        void objectChanged(QObject* object, Change change) override
        {
            if (m_listener)
                m_listener->objectChanged(object, change, *this);
        }

        QVector<Item*> watchers() const
        {
            QVector<Item*> result;
            result.reserve(items.size() - holes);
            for (Item* item : items) {
                if (item)
                    result.append(item);
            }
            return result;
        }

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
        // Tombstones (null entries) in items; only a list with an index has any.
        int holes = 0;
        std::unique_ptr<Index> index;

    private:
        OxPEChangeListener* m_listener;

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
    Entry* liveEntry(T* object)
    {
        auto it = m_entries.find(GuardedObjectKey<T>::lookup(object));
        return it != m_entries.end() && it->first.isAlive() ? &it->second : nullptr;
    }

    OxPEChangeListener* m_listener;
    // Entries are nodes of their own, so an observer's address stays while it is added.
    std::unordered_map<GuardedObjectKey<T>, Entry, KeyHash> m_entries;
    QVector<T*> m_queue;
};

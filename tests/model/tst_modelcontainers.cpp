// The model's containers on their own: the live-item set against std::unordered_set and the
// watch table (watchers and pending changes) against plain lists, over seeded random series.

#include "model/oxpeliveitemset_p.h"
#include "model/oxpewatchtable_p.h"

#include <QObject>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <map>
#include <new>
#include <set>
#include <unordered_set>
#include <vector>

namespace {

typedef OxPEHierarchyViewItem Item;

// Neither container dereferences an item, so items are addresses 16 bytes apart (as heap
// objects are), from a pool small enough that addresses come back after their removal.
Item* fakeItem(int i)
{
    return reinterpret_cast<Item*>(quintptr(0x100000) + quintptr(16 * (i + 1)));
}

QString itemText(const Item* item)
{
    return QString::number(qulonglong(quintptr(item)), 16);
}

std::set<const Item*> contents(const OxPELiveItemSet& set)
{
    std::set<const Item*> result;
    set.forEach([&result](Item* item) { result.insert(item); });
    return result;
}

// Objects that die and come back at the same address, as the allocator does with a node
// deleted and a new one created: the table must tell the new object from the old.
class ReusedObjects
{
public:
    explicit ReusedObjects(int count) : m_storage(size_t(count)), m_alive(size_t(count), false)
    {
        for (int i = 0; i < count; ++i)
            revive(i);
    }
    ~ReusedObjects()
    {
        for (int i = 0; i < count(); ++i)
            kill(i);
    }

    int count() const { return int(m_storage.size()); }
    QObject* at(int i) { return reinterpret_cast<QObject*>(&m_storage[size_t(i)]); }
    int indexOf(const QObject* object)
    {
        for (int i = 0; i < count(); ++i) {
            if (at(i) == object)
                return i;
        }
        return -1;
    }
    bool isAlive(int i) const { return m_alive[size_t(i)]; }

    void kill(int i)
    {
        if (m_alive[size_t(i)])
            at(i)->~QObject();
        m_alive[size_t(i)] = false;
    }
    void revive(int i)
    {
        kill(i);
        new (&m_storage[size_t(i)]) QObject;
        m_alive[size_t(i)] = true;
    }

private:
    struct alignas(QObject) Slot { unsigned char bytes[sizeof(QObject)]; };
    std::vector<Slot> m_storage;
    std::vector<bool> m_alive;
};

// What the watch table promises, written plainly: per live object its watchers in
// registration order; an object that died has none, and one born at its address starts
// afresh. Changes of a watched object pile up until the next delivery, which hands out
// the objects in the order they first changed; an object's changes go with its entry.
struct WatchReference
{
    struct Entry {
        bool alive = true;
        std::vector<Item*> items;
        int flags = 0;
        bool queued = false;
    };
    std::map<int, Entry> entries;
    std::vector<int> queue;

    void change(int object, int flags)
    {
        auto it = entries.find(object);
        if (it == entries.end() || !it->second.alive)
            return;
        it->second.flags |= flags;
        if (!it->second.queued) {
            it->second.queued = true;
            queue.push_back(object);
        }
    }
    // Calls f(object, flags, watchers) as the table's delivery does.
    template <class F>
    void deliver(F f)
    {
        std::vector<int> delivering;
        delivering.swap(queue);
        for (int object : delivering) {
            auto it = entries.find(object);
            if (it == entries.end() || !it->second.queued)
                continue;
            const int flags = it->second.flags;
            it->second.flags = 0;
            it->second.queued = false;
            if (it->second.alive)
                f(object, flags, watchers(object));
        }
    }

    bool watch(int object, Item* item)
    {
        auto it = entries.find(object);
        const bool fresh = it == entries.end() || !it->second.alive;
        if (fresh)
            it = entries.insert_or_assign(object, Entry()).first;
        it->second.items.push_back(item);
        return fresh;
    }
    void unwatch(int object, Item* item)
    {
        auto it = entries.find(object);
        if (it != entries.end()) {
            auto& items = it->second.items;
            items.erase(std::remove(items.begin(), items.end(), item), items.end());
        }
    }
    QVector<Item*> watchers(int object) const
    {
        auto it = entries.find(object);
        if (it == entries.end() || !it->second.alive)
            return QVector<Item*>();
        return QVector<Item*>(it->second.items.begin(), it->second.items.end());
    }
    void died(int object)
    {
        auto it = entries.find(object);
        if (it != entries.end())
            it->second.alive = false;
    }
};

}  // namespace

class TestModelContainers : public QObject
{
    Q_OBJECT

private slots:
    void liveItemSetMatchesUnorderedSet_data();
    void liveItemSetMatchesUnorderedSet();
    void watchTableMatchesReference_data();
    void watchTableMatchesReference();
};

void TestModelContainers::liveItemSetMatchesUnorderedSet_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("pool");
    // Pools below, around and far above the smallest table (64 slots, at most half full),
    // so that series grow, shrink, and wrap their probe runs around the end of the table.
    const int pools[] = {20, 40, 90, 700};
    for (int pool : pools) {
        for (quint32 seed = 1; seed <= 25; ++seed)
            QTest::newRow(qPrintable(QStringLiteral("pool %1 seed %2").arg(pool).arg(seed))) << seed << pool;
    }
}

void TestModelContainers::liveItemSetMatchesUnorderedSet()
{
    QFETCH(quint32, seed);
    QFETCH(int, pool);

    QRandomGenerator rng(seed);
    OxPELiveItemSet set;
    std::unordered_set<const Item*> reference;
    for (int step = 0; step < 6000; ++step) {
        // Phases of mostly inserting and mostly removing make the table grow and shrink.
        const bool growing = (step / 750) % 2 == 0;
        const int insertPercent = growing ? 70 : 25;
        const Item* item = fakeItem(int(rng.bounded(quint32(pool))));
        const int op = int(rng.bounded(100u));
        if (op < insertPercent) {
            set.insert(item);
            reference.insert(item);
        } else if (op < 90) {
            set.remove(item);
            reference.erase(item);
        } else if (op < 99) {
            // A look-up only: removed (stale) addresses must read as not live.
        } else if (rng.bounded(20u) == 0) {
            set.clear();
            reference.clear();
        }
        const bool live = reference.count(item) > 0;
        QVERIFY2(set.contains(item) == live,
                 qPrintable(QStringLiteral("step %1: %2 should be %3").arg(step)
                                .arg(itemText(item), live ? "live" : "gone")));
        QCOMPARE(set.value(item), live ? const_cast<Item*>(item) : nullptr);
        if (step % 97 == 0) {
            const std::set<const Item*> expected(reference.begin(), reference.end());
            QVERIFY2(contents(set) == expected, qPrintable(QStringLiteral("step %1: contents differ").arg(step)));
            for (int i = 0; i < pool; ++i)
                QCOMPARE(set.contains(fakeItem(i)), reference.count(fakeItem(i)) > 0);
        }
    }
    QVERIFY(!set.contains(nullptr));
    set.insert(nullptr);
    QVERIFY(!set.contains(nullptr));
}

void TestModelContainers::watchTableMatchesReference_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("items");
    // Few items: short lists scanned in place. Many: lists beyond the scan limit, with an
    // index, holes and closing up.
    for (int items : {6, 80}) {
        for (quint32 seed = 1; seed <= 40; ++seed)
            QTest::newRow(qPrintable(QStringLiteral("%1 items seed %2").arg(items).arg(seed))) << seed << items;
    }
}

void TestModelContainers::watchTableMatchesReference()
{
    QFETCH(quint32, seed);
    QFETCH(int, items);

    QRandomGenerator rng(seed);
    ReusedObjects objects(5);
    OxPEWatchTable<QObject> table;
    WatchReference reference;
    QStringList history;
    for (int step = 0; step < 3000; ++step) {
        const int object = int(rng.bounded(quint32(objects.count())));
        Item* item = fakeItem(int(rng.bounded(quint32(items))));
        const int op = int(rng.bounded(1000u));
        if (!objects.isAlive(object)) {
            history << QStringLiteral("%1: new object %2").arg(step).arg(object);
            objects.revive(object);
        } else if (op < 520) {
            const bool fresh = table.watch(objects.at(object), item);
            QCOMPARE(fresh, reference.watch(object, item));
        } else if (op < 800) {
            table.unwatch(objects.at(object), item);
            reference.unwatch(object, item);
        } else if (op < 900) {
            const int flag = 1 << int(rng.bounded(8u));
            if (OxPEPendingChanges* pending = table.pendingOf(objects.at(object)))
                table.addPending(objects.at(object), *pending, flag);
            reference.change(object, flag);
        } else if (op < 930) {
            // Each delivered object changes the next one: the change joins this delivery
            // when that one still waits in it, else the next delivery.
            QStringList delivered;
            QStringList expected;
            const auto next = [&objects](int i) { return (i + 1) % objects.count(); };
            table.deliverQueued([&](QObject* address, int flags, const QVector<Item*>& watchers) {
                const int i = objects.indexOf(address);
                delivered << QStringLiteral("%1:%2:%3").arg(i).arg(flags).arg(watchers.size());
                if (OxPEPendingChanges* pending = table.pendingOf(objects.at(next(i))))
                    table.addPending(objects.at(next(i)), *pending, 256);
            });
            reference.deliver([&](int i, int flags, const QVector<Item*>& watchers) {
                expected << QStringLiteral("%1:%2:%3").arg(i).arg(flags).arg(watchers.size());
                reference.change(next(i), 256);
            });
            QVERIFY2(delivered == expected,
                     qPrintable(QStringLiteral("step %1: delivered %2, expected %3\n%4")
                                    .arg(step).arg(delivered.join(' '), expected.join(' '),
                                                   history.join("\n"))));
        } else if (op < 960) {
            history << QStringLiteral("%1: object %2 dies").arg(step).arg(object);
            objects.kill(object);
            reference.died(object);
        } else if (op < 995) {
            table.remove(objects.at(object));
            reference.entries.erase(object);
        } else {
            table.clear();
            reference.entries.clear();
            reference.queue.clear();
        }

        QSet<QObject*> expectedLive;
        for (const auto& entry : reference.entries) {
            if (entry.second.alive)
                expectedLive.insert(objects.at(entry.first));
        }
        QList<QObject*> live;
        table.forEachLive([&live](QObject* object, OxChangeObserver*) { live.append(object); });
        QCOMPARE(QSet<QObject*>(live.begin(), live.end()), expectedLive);
        for (int i = 0; i < objects.count(); ++i) {
            if (!objects.isAlive(i))
                continue;
            QVERIFY2(table.watchers(objects.at(i)) == reference.watchers(i),
                     qPrintable(QStringLiteral("step %1, object %2: %3 watchers, expected %4\n%5")
                                    .arg(step).arg(i).arg(table.watchers(objects.at(i)).size())
                                    .arg(reference.watchers(i).size()).arg(history.join("\n"))));
        }
    }
}

QTEST_MAIN(TestModelContainers)
#include "tst_modelcontainers.moc"

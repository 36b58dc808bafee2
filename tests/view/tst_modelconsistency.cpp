// What the unit tables miss: after random series of host changes and one refresh as the
// pane runs it, every row the model has built shows what a model built afresh shows, and
// a filter model that followed every change shows what a fresh one over a fresh model shows.

#include "model/modelfixture.h"

#include "view/oxpropertyhierarchyeditviewfiltermodel.h"

#include "oxpropertyhelper.h"

#include <QRandomGenerator>

#include <memory>

namespace {

// A small scene changed at random. Names and labels stay unique ignoring case, so every
// sort order has one answer and two models of the same scene agree row by row.
class RandomScene
{
public:
    explicit RandomScene(quint32 seed) : m_rng(seed)
    {
        OxSkeleton* figure = addFigure(unique("Fig"));
        OxBone* hip = addBone(figure, unique("hip"));
        addBone(figure, unique("thigh"), hip);
        addBone(figure, unique("hand"), hip);
        for (int i = 0; i < 3; ++i)
            addNode(unique("Node"));
        for (OxNode* node : nodes()) {
            const int count = 1 + bounded(3);
            for (int i = 0; i < count; ++i)
                addFloat(node, unique("p"), QString(), bounded(4) == 0);
        }
        for (int i = 0; i < 4; ++i)
            addRandomLink();
        addRandomAlias();
        selectRandomly();
        log.clear();
    }

    // One random host change; the log tells what it was.
    void change()
    {
        switch (bounded(18)) {
        case 0: if (auto* p = anyProperty()) note("label", p), p->setLabel(unique("Label")); break;
        case 1: if (auto* p = anyProperty()) note("name", p), p->setName(unique("q")); break;
        case 2: if (auto* n = anyNode()) note("node label", n), n->setLabel(unique("N")); break;
        case 3: if (auto* n = anyNode()) note("add property", n), addFloat(n, unique("p"), QString(), bounded(3) == 0); break;
        case 4: removeProperty(); break;
        case 5: addRandomLink(); break;
        case 6: if (auto* l = anyLink()) note("remove link", l), static_cast<OxNumericProperty*>(l->getOwner())->removeController(l); break;
        case 7: if (auto* l = anyLink()) note("type", l), l->setType(OxERCLink::ERCType(bounded(7))); break;
        case 8: if (auto* l = anyLink()) note("scalar", l), l->setScalar(bounded(9) * 0.25); break;
        case 9: if (auto* l = anyLink()) note("add key", l), l->addKeyValue(bounded(5), bounded(4)); break;
        case 10: changeKey(); break;
        case 11: if (auto* l = anyLink()) note("interpolation/save", l), l->setKeyInterpolation(OxERCLink::KeyInterpolation(bounded(3))), l->setSaveWithOutput(bounded(2)); break;
        case 12: addRandomAlias(); break;
        case 13: linkOrUnlink(); break;
        case 14: removeNode(); break;
        case 15: selectRandomly(); break;
        case 16: reparent(); break;
        case 17: note("add node", addNode(unique("Node"))); break;
        }
    }

    QStringList log;

private:
    int bounded(int n) { return int(m_rng.bounded(quint32(n))); }

    QString unique(const char* prefix) { return QString::fromLatin1(prefix) + QString::number(++m_counter); }

    void note(const char* what, QObject* object)
    {
        QString name = object ? object->objectName() : QString();
        if (auto* p = qobject_cast<OxProperty*>(object))
            name = p->getName();
        else if (auto* n = qobject_cast<OxNode*>(object))
            name = n->getName();
        else if (auto* l = qobject_cast<OxERCLink*>(object))
            name = l->getProperty()->getName() + QStringLiteral("->") + l->getOwner()->getName();
        log << QStringLiteral("%1 %2").arg(QLatin1String(what), name);
    }

    QList<OxNode*> nodes() const
    {
        QList<OxNode*> list;
        OxNodeIterator it = testScene()->nodeListIterator();
        while (it.hasNext())
            list << it.next();
        return list;
    }

    QList<OxNumericProperty*> properties() const
    {
        QList<OxNumericProperty*> list;
        for (OxNode* node : nodes()) {
            for (OxPropertyIterator it : {node->propertyListIterator(), node->privatePropertyListIterator()}) {
                while (it.hasNext()) {
                    if (auto* p = qobject_cast<OxNumericProperty*>(it.next()))
                        list << p;
                }
            }
        }
        return list;
    }

    QList<OxERCLink*> links() const
    {
        QList<OxERCLink*> list;
        for (OxNumericProperty* p : properties()) {
            OxControllerIterator it = p->controllerListIterator();
            while (it.hasNext()) {
                if (auto* l = qobject_cast<OxERCLink*>(it.next()))
                    list << l;
            }
        }
        return list;
    }

    template <class T>
    T* pick(const QList<T*>& list) { return list.isEmpty() ? nullptr : list.at(bounded(list.size())); }

    OxNode* anyNode() { return pick(nodes()); }
    OxNumericProperty* anyProperty() { return pick(properties()); }
    OxERCLink* anyLink() { return pick(links()); }

    void addRandomLink()
    {
        // Keeps the tree of links (and with it the expanded tree) small.
        if (links().size() >= 7)
            return;
        OxNumericProperty* from = anyProperty();
        OxNumericProperty* to = anyProperty();
        if (from && to && from != to) {
            if (OxERCLink* link = addLink(from, to, OxERCLink::ERCType(bounded(7))))
                note("add link", link);
        }
    }

    void addRandomAlias()
    {
        OxNumericProperty* target = anyProperty();
        OxNode* node = anyNode();
        if (target && node && !target->isAlias()) {
            note("add alias of", target);
            addAlias(target, node, unique("alias"));
        }
    }

    void removeProperty()
    {
        OxNumericProperty* p = anyProperty();
        if (p && properties().size() > 4) {
            note("remove property", p);
            OxPropertyHelper::helperRemoveProperty(p);
        }
    }

    void changeKey()
    {
        OxERCLink* l = anyLink();
        if (!l || l->getNumKeyValues() == 0)
            return;
        note("key", l);
        const int i = bounded(l->getNumKeyValues());
        if (bounded(2))
            l->removeKeyValue(i);
        else
            l->setKeyValue(i, bounded(7) - 3);
    }

    void linkOrUnlink()
    {
        OxNumericProperty* p = anyProperty();
        if (!p)
            return;
        if (p->getLinkedProperty()) {
            note("unlink", p);
            p->unlink();
        } else if (OxNumericProperty* other = anyProperty()) {
            note("link", p);
            p->linkProperty(other);
        }
    }

    void removeNode()
    {
        const QList<OxNode*> all = nodes();
        OxNode* node = pick(all);
        if (node && all.size() > 4 && !qobject_cast<OxSkeleton*>(node)) {
            note("remove node", node);
            testScene()->removeNode(node);
        }
    }

    void selectRandomly()
    {
        QList<OxNode*> selection;
        for (OxNode* node : nodes()) {
            if (bounded(3) == 0)
                selection << node;
        }
        log << QStringLiteral("select %1 nodes").arg(selection.size());
        testScene()->setSelection(selection);
    }

    static OxNode* topmost(OxNode* node)
    {
        while (node && node->getNodeParent())
            node = node->getNodeParent();
        return node;
    }

    // Moves a node that has a row below another node, or to the top. (Only shown nodes
    // are watched: a node that has no row tells nobody when it moves into a shown tree.)
    void reparent()
    {
        OxNode* node = anyNode();
        if (!node || qobject_cast<OxBone*>(node) || qobject_cast<OxSkeleton*>(node))
            return;
        bool shown = false;
        OxNodeIterator it = testScene()->selectedNodeListIterator();
        while (it.hasNext() && !shown)
            shown = topmost(it.next()) == topmost(node);
        if (!shown)
            return;
        OxNode* parent = bounded(3) == 0 ? nullptr : anyNode();
        note("reparent", node);
        node->setNodeParent(parent);
    }

    QRandomGenerator m_rng;
    int m_counter = 0;
};

// Builds rows below index, depth first, within a budget of rows.
void expand(QAbstractItemModel* model, const QModelIndex& index, int depth, int& budget)
{
    if (depth == 0 || budget <= 0)
        return;
    const int rows = model->rowCount(index);
    budget -= rows;
    for (int row = 0; row < rows && budget > 0; ++row)
        expand(model, model->index(row, 0, index), depth - 1, budget);
}

// Compares every built row under oldParent with the row at the same place in fresh.
bool sameRows(ModelRig& old, const QModelIndex& oldParent, ModelRig& fresh,
              const QModelIndex& freshParent, const QString& path, QString* why)
{
    OxPEHierarchyViewItem* item = oldParent.isValid() ? old.item(oldParent) : old.model->rootItem();
    if (!item || !item->childrenBuilt())
        return true;
    const int rows = old.model->rowCount(oldParent);
    if (fresh.model->rowCount(freshParent) != rows) {
        *why = QStringLiteral("%1: %2 rows %3, afresh %4: %5")
                   .arg(path).arg(rows).arg(old.childTexts(oldParent).join(" | "))
                   .arg(fresh.model->rowCount(freshParent)).arg(fresh.childTexts(freshParent).join(" | "));
        return false;
    }
    for (int row = 0; row < rows; ++row) {
        const QModelIndex o = old.model->index(row, 0, oldParent);
        const QModelIndex f = fresh.model->index(row, 0, freshParent);
        const QString here = path + QStringLiteral(" / ") + old.text(o);
        for (int column = 0; column < 2; ++column) {
            if (old.text(o, column) != fresh.text(f, column)) {
                *why = QStringLiteral("%1: column %2 reads \"%3\", afresh \"%4\"")
                           .arg(here).arg(column).arg(old.text(o, column), fresh.text(f, column));
                return false;
            }
        }
        if (old.model->hasChildren(o) != fresh.model->hasChildren(f)) {
            *why = QStringLiteral("%1: expander %2, afresh %3").arg(here)
                       .arg(old.model->hasChildren(o)).arg(fresh.model->hasChildren(f));
            return false;
        }
        if (!sameRows(old, o, fresh, f, here, why))
            return false;
    }
    return true;
}

// The view's filter model over a rig's model, with Qt's model tester attached.
class FilterRig
{
public:
    FilterRig(OxPropertyHierarchyEditViewModel* source, const QString& filter)
        : source(source), proxy(new OxPropertyHierarchyEditViewFilterModel(source))
    {
        proxy->setFilterString(filter);
        tester.reset(new QAbstractItemModelTester(proxy.get(),
                                                  QAbstractItemModelTester::FailureReportingMode::QtTest));
    }
    ~FilterRig()
    {
        tester.reset();
        proxy.reset();
    }

    // Whether the source row behind index has built its children.
    bool built(const QModelIndex& index) const
    {
        const OxPEHierarchyViewItem* item =
            index.isValid() ? source->itemFromIndex(proxy->mapToSource(index)) : source->rootItem();
        return item && item->childrenBuilt();
    }

    QString text(const QModelIndex& index, int column = 0) const
    {
        return proxy->data(index.sibling(index.row(), column), Qt::DisplayRole).toString();
    }

    QStringList childTexts(const QModelIndex& parent) const
    {
        QStringList texts;
        for (int row = 0; row < proxy->rowCount(parent); ++row)
            texts << text(proxy->index(row, 0, parent));
        return texts;
    }

    OxPropertyHierarchyEditViewModel* source;
    std::unique_ptr<OxPropertyHierarchyEditViewFilterModel> proxy;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// Compares the rows the old proxy shows under every built row with the rows at the same
// place in fresh. Expanders are compared once both sides have built the same rows: an
// unbuilt row answers for itself, a built one from the rows the filter lets through.
bool sameRows(FilterRig& old, const QModelIndex& oldParent, FilterRig& fresh,
              const QModelIndex& freshParent, const QString& path, QString* why)
{
    if (!old.built(oldParent))
        return true;
    const int rows = old.proxy->rowCount(oldParent);
    if (fresh.proxy->rowCount(freshParent) != rows) {
        *why = QStringLiteral("%1: %2 rows %3, afresh %4: %5")
                   .arg(path).arg(rows).arg(old.childTexts(oldParent).join(" | "))
                   .arg(fresh.proxy->rowCount(freshParent)).arg(fresh.childTexts(freshParent).join(" | "));
        return false;
    }
    for (int row = 0; row < rows; ++row) {
        const QModelIndex o = old.proxy->index(row, 0, oldParent);
        const QModelIndex f = fresh.proxy->index(row, 0, freshParent);
        const QString here = path + QStringLiteral(" / ") + old.text(o);
        for (int column = 0; column < 2; ++column) {
            if (old.text(o, column) != fresh.text(f, column)) {
                *why = QStringLiteral("%1: column %2 reads \"%3\", afresh \"%4\"")
                           .arg(here).arg(column).arg(old.text(o, column), fresh.text(f, column));
                return false;
            }
        }
        if (!sameRows(old, o, fresh, f, here, why))
            return false;
        if (old.proxy->hasChildren(o) != fresh.proxy->hasChildren(f)) {
            *why = QStringLiteral("%1: expander %2, afresh %3").arg(here)
                       .arg(old.proxy->hasChildren(o)).arg(fresh.proxy->hasChildren(f));
            return false;
        }
    }
    return true;
}

}  // namespace

class TestModelConsistency : public QObject
{
    Q_OBJECT

private slots:
    void init() { testScene(); resetScene(); }
    void cleanup() { resetScene(); }

    void renamesKeepRowsSorted();
    void randomSeries_data();
    void randomSeries();
    void filterFollowsChanges_data();
    void filterFollowsChanges();
    void soak();
};

void TestModelConsistency::renamesKeepRowsSorted()
{
    OxSkeleton* figure = addFigure(QStringLiteral("Figure"));
    OxBone* arm = addBone(figure, QStringLiteral("arm"));
    addBone(figure, QStringLiteral("leg"));
    OxNode* prop = addNode(QStringLiteral("Prop"));
    OxNumericProperty* a = addFloat(prop, QStringLiteral("a"));
    addFloat(prop, QStringLiteral("b"));
    OxNode* apple = addNode(QStringLiteral("apple"));
    OxNode* melon = addNode(QStringLiteral("melon"));
    OxNumericProperty* x = addFloat(prop, QStringLiteral("x"), QString(), true);
    x->setDisplayNodeOverride(apple);
    addFloat(prop, QStringLiteral("y"), QString(), true)->setDisplayNodeOverride(melon);
    testScene()->setSelection({figure, prop});
    ModelRig rig;
    rig.rebuild();
    QCOMPARE(rig.childTexts(rig.at({"Prop"})), QStringList({"a", "b", "x", "y"}));

    // A label that keeps the order only refreshes texts.
    QSignalSpy removed(rig.model.get(), &QAbstractItemModel::rowsRemoved);
    a->setLabel(QStringLiteral("Alpha"));
    rig.refresh();
    QCOMPARE(removed.count(), 0);
    // A new name that sorts elsewhere puts the rows back in order.
    a->setName(QStringLiteral("c"));
    rig.refresh();
    QCOMPARE(rig.childTexts(rig.at({"Prop"})), QStringList({"b", "c (Alpha)", "x", "y"}));
    QCOMPARE(removed.count(), 1);
    // Private rows follow the labels of their display nodes.
    apple->setLabel(QStringLiteral("zucchini"));
    rig.refresh();
    QCOMPARE(rig.childTexts(rig.at({"Prop"})), QStringList({"b", "c (Alpha)", "y", "x"}));
    // Bones follow their labels.
    arm->setLabel(QStringLiteral("wrist"));
    rig.refresh();
    QCOMPARE(rig.childTexts(rig.at({"Figure", "Bones"})), QStringList({"leg", "wrist"}));
}

void TestModelConsistency::randomSeries_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 300; ++seed)
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TestModelConsistency::randomSeries()
{
    QFETCH(quint32, seed);

    RandomScene scene(seed);
    ModelRig rig;
    rig.rebuild();
    QRandomGenerator rounds(seed ^ 0x5eed);
    QStringList history;
    for (int round = 0; round < 4; ++round) {
        int budget = 1500;
        expand(rig.model.get(), QModelIndex(), 9, budget);

        const int changes = 1 + int(rounds.bounded(5u));
        for (int i = 0; i < changes; ++i)
            scene.change();
        history << QStringLiteral("round %1: %2").arg(round).arg(scene.log.join(", "));
        scene.log.clear();
        rig.refresh();

        ModelRig fresh;
        fresh.rebuild();
        QString why;
        QVERIFY2(sameRows(rig, QModelIndex(), fresh, QModelIndex(), QString(), &why),
                 qPrintable(why + QStringLiteral("\n") + history.join("\n")));
    }
}

void TestModelConsistency::filterFollowsChanges_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<quint32>("seed");
    // Property rows read "name (label)"; the series names rows p1, q2, alias3 and labels
    // them Label4. Each filter gains rows and loses rows as names and labels change.
    const struct {
        const char* name;
        const char* filter;
    } filters[] = {
        // No filter: rows without children answer without a mapping, and rows that
        // arrive below them later must still show.
        {"none", ""},
        {"plain", "label"},
        {"wildcard", "wc::q*"},
        {"regexp", "rx::p\\d+ \\(Label\\d+\\)"},
        {"regexp ci", "rx::ci::(P|ALIAS)\\d+"},
        {"invalid regexp", "rx::(p"},
    };
    for (const auto& f : filters) {
        for (quint32 seed = 1; seed <= 100; ++seed)
            QTest::newRow(qPrintable(QStringLiteral("%1 seed %2").arg(QLatin1String(f.name)).arg(seed)))
                << QString::fromLatin1(f.filter) << seed;
    }
}

// The filter model follows the model through the same series as randomSeries, expanded
// through the proxy as the view does it.
void TestModelConsistency::filterFollowsChanges()
{
    QFETCH(QString, filter);
    QFETCH(quint32, seed);

    RandomScene scene(seed);
    ModelRig rig;
    rig.rebuild();
    FilterRig filtered(rig.model.get(), filter);
    QRandomGenerator rounds(seed ^ 0x5eed);
    QStringList history;
    for (int round = 0; round < 4; ++round) {
        int budget = 1500;
        expand(filtered.proxy.get(), QModelIndex(), 9, budget);

        const int changes = 1 + int(rounds.bounded(5u));
        for (int i = 0; i < changes; ++i)
            scene.change();
        history << QStringLiteral("round %1: %2").arg(round).arg(scene.log.join(", "));
        scene.log.clear();
        rig.refresh();

        ModelRig fresh;
        fresh.rebuild();
        FilterRig freshFiltered(fresh.model.get(), filter);
        QString why;
        QVERIFY2(sameRows(filtered, QModelIndex(), freshFiltered, QModelIndex(), QString(), &why),
                 qPrintable(why + QStringLiteral("\n") + history.join("\n")));
    }
}

// The soak: one long seeded series of host changes, filter changes and refreshes, the model
// and the filter model compared with fresh ones after every refresh. CI runs it short;
// scripts/soak.sh runs seed after seed for as long as it is given. OX_SOAK_SEED and
// OX_SOAK_ROUNDS choose the series; a failure names its seed so that it can be replayed.
void TestModelConsistency::soak()
{
    const quint32 seed = qEnvironmentVariableIsSet("OX_SOAK_SEED") ? quint32(qEnvironmentVariableIntValue("OX_SOAK_SEED")) : 1;
    const int roundCount = qEnvironmentVariableIsSet("OX_SOAK_ROUNDS") ? qEnvironmentVariableIntValue("OX_SOAK_ROUNDS") : 60;
    const QStringList filters = {QString(), "label", "wc::q*", "rx::p\\d+ \\(Label\\d+\\)", "rx::ci::(P|ALIAS)\\d+", "rx::(p"};

    RandomScene scene(seed);
    ModelRig rig;
    rig.rebuild();
    QRandomGenerator rounds(seed ^ 0x50a4);
    QString filter;
    std::unique_ptr<FilterRig> filtered(new FilterRig(rig.model.get(), filter));
    QStringList history;
    for (int round = 0; round < roundCount; ++round) {
        int budget = 1500;
        expand(filtered->proxy.get(), QModelIndex(), 9, budget);
        if (rounds.bounded(6u) == 0) {
            filter = filters.at(int(rounds.bounded(quint32(filters.size()))));
            filtered->proxy->setFilterString(filter);
            history << QStringLiteral("round %1: filter \"%2\"").arg(round).arg(filter);
        }
        const int changes = 1 + int(rounds.bounded(6u));
        for (int i = 0; i < changes; ++i)
            scene.change();
        // Now and then a full rebuild, as a node's removal asks of the pane.
        const bool full = rounds.bounded(10u) == 0;
        history << QStringLiteral("round %1: %2%3").arg(round).arg(scene.log.join(", "), full ? ", full rebuild" : "");
        scene.log.clear();
        if (full)
            rig.model->rebuild(true, false);
        else
            rig.refresh();

        ModelRig fresh;
        fresh.rebuild();
        FilterRig freshFiltered(fresh.model.get(), filter);
        QString why;
        const QString replay = QStringLiteral("\nsoak seed %1 failed in round %2 (replay: OX_SOAK_SEED=%1 OX_SOAK_ROUNDS=%3)\n")
                                   .arg(seed).arg(round).arg(roundCount);
        QVERIFY2(sameRows(rig, QModelIndex(), fresh, QModelIndex(), QString(), &why),
                 qPrintable(why + replay + history.mid(qMax(0, history.size() - 12)).join("\n")));
        QVERIFY2(sameRows(*filtered, QModelIndex(), freshFiltered, QModelIndex(), QString(), &why),
                 qPrintable(why + replay + history.mid(qMax(0, history.size() - 12)).join("\n")));
    }
}

QTEST_MAIN(TestModelConsistency)
#include "tst_modelconsistency.moc"

// The property hierarchy pane on a production-sized rig, side by side with what Qt's
// eager models do with the same rows. Prints one line per figure:
//   <name> ours <value> <unit> baseline <value> <unit> ratio <ours/baseline>
// each value the median of the runs, ours and the baseline measured alternately.
// Progress and consistency checks go to standard error.

#include "oxbenchbaseline.h"
#include "oxbencheagerpane.h"
#include "oxbenchmeasure.h"
#include "oxbenchrig.h"

#include "model/oxpeercitems.h"
#include "model/oxpehierarchyviewitem.h"
#include "model/oxpropertyhierarchyeditviewmodel.h"
#include "pane/oxpropertyhierarchyeditviewwgt.h"
#include "pane/oxpropertyhierarchypane.h"
#include "view/oxpropertyhierarchyeditview.h"
#include "view/oxpropertyhierarchyeditviewfiltermodel.h"

#include "oxapp.h"
#include "oxcommandline.h"
#include "oxcontroller.h"
#include "oxnode.h"
#include "oxprivateruntimedir.h"
#include "oxproperty.h"
#include "oxscene.h"
#include "oxscenefile.h"
#include "oxsceneundo.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegExp>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const int kDepth = 4;
const QSize kViewSize(480, 900);

bool g_quiet = false;

void note(const QString& text)
{
    if (g_quiet)
        return;
    std::fprintf(stderr, "# %s\n", qPrintable(text));
    std::fflush(stderr);
}

// A plain tree view that expands the way ours does: layout held back, the subtree
// expanded, one layout at the end.
class OxBenchBaselineTree : public QTreeView
{
public:
    void expandRecursivelyOnce(const QModelIndex& index)
    {
        scheduleDelayedItemsLayout();
        expandRecursively(index);
        executeDelayedItemsLayout();
    }
};

// A plain proxy that applies the pane's filter rule when asked: structure rows pass,
// property rows pass on their text. Off, it is Qt's own proxy, row for row.
class OxBenchRuleProxy : public QSortFilterProxyModel
{
public:
    bool applyRule = false;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override
    {
        if (applyRule
            && !sourceModel()->index(sourceRow, 0, sourceParent).data(OxBenchBaseline::PropertyRowRole).toBool())
            return true;
        return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
    }
};

// The baseline's widgets: a plain proxy in a plain tree view, over a model it swaps.
class OxBenchBaselineView
{
public:
    OxBenchBaselineView()
    {
        view.setModel(&proxy);
        view.resize(kViewSize);
        view.setUniformRowHeights(true);
        view.show();
        settle();
    }
    ~OxBenchBaselineView() { setModel(nullptr); }

    // Takes ownership.
    void setModel(QStandardItemModel* next)
    {
        proxy.setSourceModel(next);
        model.reset(next);
    }

    // Back to the state of a model just shown: nothing expanded and no proxy mapping
    // below the top level, as ours is after each rebuild.
    void reshow()
    {
        proxy.setSourceModel(nullptr);
        proxy.setSourceModel(model.get());
    }

    std::unique_ptr<QStandardItemModel> model;
    OxBenchRuleProxy proxy;
    OxBenchBaselineTree view;
};

// The pane, shown and idle, with nothing selected.
std::unique_ptr<OxPropertyHierarchyPane> shownPane()
{
    std::unique_ptr<OxPropertyHierarchyPane> pane(new OxPropertyHierarchyPane);
    pane->resize(kViewSize);
    pane->show();
    settle();
    return pane;
}

OxPropertyHierarchyEditView* viewOf(const OxPropertyHierarchyPane* pane)
{
    return pane->getEditViewWgt()->getView();
}

// A hierarchy view of its own, rebuilt on demand (no pane, no selection watching).
std::unique_ptr<OxPropertyHierarchyEditView> shownView()
{
    std::unique_ptr<OxPropertyHierarchyEditView> view(new OxPropertyHierarchyEditView);
    view->resize(kViewSize);
    view->show();
    settle();
    return view;
}

// Delivers the refresh the pane has posted to itself (and nothing else: layout and
// painting are the same for ours and the baseline, and happen outside the timings).
void deliverRefresh(OxPropertyHierarchyPane* pane)
{
    QCoreApplication::sendPostedEvents(pane, OxRefreshPEEvent::registeredType());
}

// The pane a storm reaches. Watched: the selection shown with every row read (ERC rows of
// links into figure parameters sit at depth 6, into bone properties at 7; their attribute
// rows one and two below). Unwatched: nothing shown, so a change reaches no pane at all.
class OxBenchStormPane
{
public:
    explicit OxBenchStormPane(const QList<OxNode*>& selection) : m_pane(shownPane()), m_selection(selection) {}

    OxPropertyHierarchyEditView* view() const { return viewOf(m_pane.get()); }
    void refresh() { deliverRefresh(m_pane.get()); }
    void watch(bool on)
    {
        if (on == m_watched)
            return;
        m_watched = on;
        oxScene->setSelection(on ? m_selection : QList<OxNode*>());
        refresh();
        if (on)
            readRows(view()->model(), QModelIndex(), 9);
        settle();
    }

private:
    std::unique_ptr<OxPropertyHierarchyPane> m_pane;
    QList<OxNode*> m_selection;
    bool m_watched = false;
};

// Round-robin, as a script or a tool that touches many links sends them, with the
// save-with flag: the one attribute whose setter does nothing but store and signal. An
// even number of rounds leaves every flag as it was.
void stormRounds(const QList<OxERCLink*>& links, int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        for (OxERCLink* link : links)
            link->setSaveWithOutput(!link->getSaveWithOutput());
    }
}

void readTopLevel(const QAbstractItemModel* model)
{
    readRows(model, QModelIndex(), 1);
}

// Rows of the two source models that differ in either column, down to depth.
int countMismatches(const QAbstractItemModel* ours, const QModelIndex& oursParent,
                    const QAbstractItemModel* baseline, const QModelIndex& baselineParent, int depth)
{
    if (depth <= 0)
        return 0;
    const int oursRows = ours->rowCount(oursParent);
    const int baselineRows = baseline->rowCount(baselineParent);
    int mismatches = qAbs(oursRows - baselineRows);
    for (int r = 0; r < qMin(oursRows, baselineRows); ++r) {
        const QModelIndex a = ours->index(r, 0, oursParent);
        const QModelIndex b = baseline->index(r, 0, baselineParent);
        if (a.data().toString() != b.data().toString()
            || ours->index(r, 1, oursParent).data().toString() != baseline->index(r, 1, baselineParent).data().toString()) {
            if (mismatches == 0)
                note(QStringLiteral("first mismatch: '%1' | '%2' against '%3' | '%4'")
                         .arg(a.data().toString(), ours->index(r, 1, oursParent).data().toString(),
                              b.data().toString(), baseline->index(r, 1, baselineParent).data().toString()));
            ++mismatches;
        }
        mismatches += countMismatches(ours, a, baseline, b, depth - 1);
    }
    return mismatches;
}

// The "Keys" rows (their items) of links, found among the rows already read down to depth.
void keysRowsOf(const QAbstractItemModel* model, const QModelIndex& parent, int depth,
                const QSet<OxERCLink*>& links, QList<OxPEHierarchyViewItemPtr>& found)
{
    if (depth <= 0)
        return;
    const int count = model->rowCount(parent);
    for (int r = 0; r < count; ++r) {
        const QModelIndex index = model->index(r, 0, parent);
        const OxPEHierarchyViewItemPtr row = OxPEHierarchyViewItemPtr::fromVariant(
            index.data(OxPropertyHierarchyEditViewModel::ItemPointerRole));
        if (row && row->type() == OxPEHierarchyViewItem::ERCKeysItem
            && links.contains(static_cast<OxPEERCChildItem*>(row.get())->link()))
            found.append(row);
        keysRowsOf(model, index, depth - 1, links, found);
    }
}

class OxBenchHierarchy
{
public:
    OxBenchHierarchy(int runs, int stormLinks, int scale)
        : m_runs(runs), m_stormLinks(stormLinks), m_scale(scale) {}

    // Makes the rigs the figures named need (all of them when empty).
    void generate(bool big4, bool quarter);
    void firstShow();
    void buildDepth4();
    void expandFromSelected();
    void filterBend();
    void firstPaint();
    void stormOverhead();
    void stormVsEagerPane();
    void paramRebuildScaling();
    void bytesPerRow();
    // bytes_per_row_cold: each sample from a fresh process running coldSample().
    void bytesPerRowCold(const QStringList& forwardedArguments);
    // The first build of this process, ours or the baseline's; bytes per row.
    double coldSample(bool ours);

private:
    // Selection set, the pane's refresh done, the top-level rows read.
    double paneFirstShow(OxPropertyHierarchyPane* pane, const QList<OxNode*>& selection);
    double baselineFirstShow(OxBenchBaselineView& baseline, const QList<OxNode*>& selection);

    int m_runs;
    int m_stormLinks;
    int m_scale;
    std::unique_ptr<OxBenchRig> m_big;
    std::unique_ptr<OxBenchRig> m_big4;
    std::unique_ptr<OxBenchRig> m_quarter;
};

void OxBenchHierarchy::generate(bool big4, bool quarter)
{
    auto make = [](const OxBenchRigPlan& plan, quint64 seed, const char* name) {
        QElapsedTimer timer;
        timer.start();
        // Generating a rig is no user's change: nothing for the history to keep.
        oxScene->undo()->setEnabled(false);
        auto* rig = new OxBenchRig(plan, seed, oxScene);
        oxScene->undo()->setEnabled(true);
        note(QStringLiteral("rig %1: %2 bones, %3 parameters, %4 links; generated in %5 ms")
                 .arg(QLatin1String(name)).arg(plan.bones).arg(rig->parameterCount()).arg(rig->linkCount())
                 .arg(formatValue(double(timer.elapsed()))));
        return rig;
    };
    m_big.reset(make(OxBenchRigPlan::big(m_scale), 20231, "big"));
    if (big4)
        m_big4.reset(make(OxBenchRigPlan::big(4 * m_scale), 20234, "big x4"));
    if (quarter)
        m_quarter.reset(make(OxBenchRigPlan::quarter(m_scale), 20233, "quarter"));
    note(QStringLiteral("%1 nodes in the scene").arg(oxScene->getNumNodes()));
}

double OxBenchHierarchy::paneFirstShow(OxPropertyHierarchyPane* pane, const QList<OxNode*>& selection)
{
    OxBenchTimer timer;
    oxScene->setSelection(selection);
    deliverRefresh(pane);
    readTopLevel(viewOf(pane)->model());
    const double ms = timer.elapsedMs();
    settle();
    oxScene->clearSelection();
    settle();
    return ms;
}

double OxBenchHierarchy::baselineFirstShow(OxBenchBaselineView& baseline, const QList<OxNode*>& selection)
{
    OxBenchTimer timer;
    auto* model = new OxBenchLazyModel(OxBenchBaseline::topLevelNodes(selection));
    baseline.setModel(model);
    readTopLevel(&baseline.proxy);
    const double ms = timer.elapsedMs();
    settle();
    baseline.setModel(nullptr);
    settle();
    return ms;
}

void OxBenchHierarchy::firstShow()
{
    std::unique_ptr<OxPropertyHierarchyPane> pane = shownPane();
    OxBenchBaselineView baseline;
    const QList<OxNode*> big = m_big->selection();

    OxBenchFigure show(QStringLiteral("first_show"), QStringLiteral("ms"));
    show.alternate(m_runs, [&] { return paneFirstShow(pane.get(), big); },
                   [&] { return baselineFirstShow(baseline, big); });
    show.print();
    if (!m_big4)
        return;

    // The same 51 top-level rows on a figure four times the size: the growth with the rig.
    const QList<OxNode*> big4 = m_big4->selection();
    OxBenchFigure size(QStringLiteral("first_show_size"), QStringLiteral("ms"));
    size.alternate(m_runs, [&] { return paneFirstShow(pane.get(), big4); },
                   [&] { return paneFirstShow(pane.get(), big); });
    size.print();

    // The same with only the figure selected: its ten props parented to bones still get
    // rows of their own, the forty free props do not.
    OxBenchFigure figureOnly(QStringLiteral("first_show_size (figure alone selected)"), QStringLiteral("ms"));
    const QList<OxNode*> bigFigure{m_big->figure()};
    const QList<OxNode*> big4Figure{m_big4->figure()};
    figureOnly.alternate(m_runs, [&] { return paneFirstShow(pane.get(), big4Figure); },
                         [&] { return paneFirstShow(pane.get(), bigFigure); });
    note(figureOnly.line());
}

void OxBenchHierarchy::buildDepth4()
{
    std::unique_ptr<OxPropertyHierarchyEditView> view = shownView();
    OxPropertyHierarchyEditViewModel* model = view->hierarchyModel();
    OxBenchBaselineView baseline;
    const QList<OxNode*> selection = m_big->selection();
    int oursRows = 0;
    int baselineRows = 0;

    auto ours = [&] {
        oxScene->clearSelection();
        model->rebuild(true, false);
        settle();
        oxScene->setSelection(selection);
        OxBenchTimer timer;
        model->rebuild(true, false);
        oursRows = readRows(view->model(), QModelIndex(), kDepth);
        return timer.elapsedMs();
    };
    auto base = [&] {
        // The previous sample's model goes outside the timer, as ours keeps its rows.
        baseline.setModel(nullptr);
        settle();
        OxBenchTimer timer;
        auto* built = new QStandardItemModel;
        OxBenchBaseline::build(built, OxBenchBaseline::topLevelNodes(selection), kDepth);
        baseline.setModel(built);
        baselineRows = readRows(&baseline.proxy, QModelIndex(), kDepth);
        const double ms = timer.elapsedMs();
        if (baselineRows != oursRows || baselineRows == 0)
            note(QStringLiteral("build_depth4: %1 rows ours, %2 rows baseline").arg(oursRows).arg(baselineRows));
        return ms;
    };
    OxBenchFigure figure(QStringLiteral("build_depth4"), QStringLiteral("ms"));
    figure.alternate(m_runs, ours, base);

    note(QStringLiteral("build_depth4: %1 rows, %2 rows differ from the baseline")
             .arg(oursRows)
             .arg(countMismatches(model, QModelIndex(), baseline.model.get(), QModelIndex(), kDepth)));
    figure.print();
    oxScene->clearSelection();
}

void OxBenchHierarchy::expandFromSelected()
{
    std::unique_ptr<OxPropertyHierarchyEditView> view = shownView();
    OxPropertyHierarchyEditViewModel* model = view->hierarchyModel();
    OxBenchBaselineView baseline;
    const QList<OxNode*> selection{m_big->figure()};

    auto ours = [&] {
        oxScene->clearSelection();
        model->rebuild(true, false);
        settle();
        oxScene->setSelection(selection);
        model->rebuild(true, false);
        view->selectionModel()->select(view->model()->index(0, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        settle();
        OxBenchTimer timer;
        view->expandFromSelected();
        const double ms = timer.elapsedMs();
        settle();
        if (!baseline.model) {
            // The same top level: the figure row with everything ours built below it, the
            // rows of the props parented to bones as an eager model holds them.
            auto* copy = new QStandardItemModel;
            int rows = OxBenchBaseline::copySubtree(model, model->index(0, 0), copy);
            const int expanded = rows;
            for (int r = 1; r < model->rowCount(); ++r)
                rows += OxBenchBaseline::copySubtree(model, model->index(r, 0), copy, kDepth);
            baseline.setModel(copy);
            note(QStringLiteral("expand_from_selected: %1 rows built below and with the figure row, %2 rows "
                                "in the baseline's %3 top-level rows")
                     .arg(expanded).arg(rows).arg(copy->rowCount()));
        }
        return ms;
    };
    auto base = [&] {
        baseline.reshow();
        baseline.view.selectionModel()->select(baseline.proxy.index(0, 0),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        settle();
        OxBenchTimer timer;
        baseline.view.expandRecursivelyOnce(baseline.proxy.index(0, 0));
        const double ms = timer.elapsedMs();
        settle();
        return ms;
    };
    OxBenchFigure figure(QStringLiteral("expand_from_selected"), QStringLiteral("ms"));
    figure.alternate(m_runs, ours, base);
    figure.print();
    oxScene->clearSelection();
}

void OxBenchHierarchy::filterBend()
{
    std::unique_ptr<OxPropertyHierarchyEditView> view = shownView();
    OxPropertyHierarchyEditViewModel* model = view->hierarchyModel();
    OxBenchBaselineView baseline;
    const QList<OxNode*> selection = m_big->selection();

    oxScene->setSelection(selection);
    model->rebuild(true, false);
    auto* built = new QStandardItemModel;
    OxBenchBaseline::build(built, OxBenchBaseline::topLevelNodes(selection), kDepth, true);
    baseline.setModel(built);
    // Our rule, in the fastest form plain Qt has for it: a case-insensitive fixed string.
    baseline.proxy.applyRule = true;
    baseline.proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    baseline.proxy.setFilterKeyColumn(0);
    int oursVisible = 0;
    int baselineVisible = 0;

    auto ours = [&] {
        view->setFilterString(QString());
        readRows(view->model(), QModelIndex(), kDepth);
        settle();
        OxBenchTimer timer;
        view->setFilterString(QStringLiteral("bend"));
        const double ms = timer.elapsedMs();
        settle();
        oursVisible = readRows(view->model(), QModelIndex(), kDepth);
        return ms;
    };
    auto base = [&] {
        baseline.proxy.setFilterFixedString(QString());
        readRows(&baseline.proxy, QModelIndex(), kDepth);
        settle();
        OxBenchTimer timer;
        baseline.proxy.setFilterFixedString(QStringLiteral("bend"));
        const double ms = timer.elapsedMs();
        settle();
        baselineVisible = readRows(&baseline.proxy, QModelIndex(), kDepth);
        return ms;
    };
    // What clearing must leave costs ours a pass the peer never pays: the key column goes
    // back from -1 to 0 with the first letter, and Qt 5.15 filters every mapped row for
    // it. Measured on the peer's proxy over the same mapped rows, after its own sample.
    QVector<double> keyColumnPasses;
    auto baseAndKeyColumnPass = [&] {
        const double ms = base();
        baseline.proxy.setFilterFixedString(QString());
        baseline.proxy.setFilterKeyColumn(-1);
        readRows(&baseline.proxy, QModelIndex(), kDepth);
        settle();
        {
            // Ours asks Qt's own rule then, its expression not yet set.
            baseline.proxy.applyRule = false;
            OxBenchTimer timer;
            baseline.proxy.setFilterKeyColumn(0);
            keyColumnPasses.append(timer.elapsedMs());
            baseline.proxy.applyRule = true;
        }
        settle();
        return ms;
    };
    OxBenchFigure figure(QStringLiteral("filter_bend"), QStringLiteral("ms"));
    figure.alternate(m_runs, ours, baseAndKeyColumnPass);
    note(QStringLiteral("filter_bend: %1 rows to depth 4 pass ours, %2 pass the baseline%3")
             .arg(oursVisible)
             .arg(baselineVisible)
             .arg(oursVisible == baselineVisible ? QString() : QStringLiteral(" (they differ)")));
    figure.print();
    std::sort(keyColumnPasses.begin(), keyColumnPasses.end());
    const double pass = keyColumnPasses.isEmpty() ? 0.0 : keyColumnPasses.at(keyColumnPasses.size() / 2);
    const double withoutPass = figure.oursMedian() - pass;
    std::printf("filter_bend_less_key_column_pass ours %s ms baseline %s ms ratio %s\n",
                qPrintable(formatValue(withoutPass)), qPrintable(formatValue(figure.baselineMedian())),
                qPrintable(formatValue(withoutPass / qMax(1e-9, figure.baselineMedian()))));
    std::fflush(stdout);
    note(QStringLiteral("filter_bend: Qt's pass for the key column, -1 to 0, over the same rows: %1 ms")
             .arg(formatValue(pass)));
    baseline.proxy.applyRule = false;
    view->setFilterString(QString());
    oxScene->clearSelection();
}

void OxBenchHierarchy::stormOverhead()
{
    OxBenchStormPane pane(m_big->selection());
    auto perChange = [](const QList<OxERCLink*>& links) {
        OxBenchTimer timer;
        stormRounds(links, 100);
        return timer.elapsedMs() * 1e6 / (100.0 * links.size());
    };
    const QList<OxERCLink*>& all = m_big->figureLinks();
    const QList<QPair<QString, QList<OxERCLink*>>> cases{
        {QStringLiteral("storm_overhead"), all.mid(0, m_stormLinks)},
        {QStringLiteral("storm_overhead_all_links"), all}};
    for (const auto& c : cases) {
        const QList<OxERCLink*>& links = c.second;
        double setterNs = 0;
        double hopsNs = 0;
        auto ours = [&] {
            pane.watch(true);
            const double ns = perChange(links);
            pane.refresh();
            settle();
            return ns;
        };
        // The floor every change must pay: the host setter with nobody listening, and Qt's
        // three forwarding signals (model, view, edit view widget) to one slot.
        auto floor = [&] {
            pane.watch(false);
            setterNs = perChange(links);
            hopsNs = qtRelayChainNs(100 * links.size());
            return setterNs + hopsNs;
        };
        OxBenchFigure figure(c.first, QStringLiteral("ns"));
        figure.alternate(m_runs, ours, floor);
        note(QStringLiteral("%1: %2 links; the last floor sample: host setter %3 ns, Qt's forwarding signals %4 ns")
                 .arg(c.first)
                 .arg(links.size())
                 .arg(setterNs, 0, 'f', 1)
                 .arg(hopsNs, 0, 'f', 1));
        figure.print();
    }
    pane.watch(false);
}

void OxBenchHierarchy::firstPaint()
{
    std::unique_ptr<OxPropertyHierarchyPane> pane = shownPane();
    OxPropertyHierarchyEditView* view = viewOf(pane.get());
    const QList<OxNode*> selection = m_big->selection();
    // The peer: a plain tree view of our view's size over a model that answers only the
    // rows asked for, the top-level nodes' labels and icons.
    OxBenchBareModel* bare = nullptr;
    QTreeView plain;
    plain.setUniformRowHeights(true);
    plain.resize(view->size());
    plain.show();
    settle();
    auto ours = [&] {
        OxBenchTimer timer;
        oxScene->setSelection(selection);
        deliverRefresh(pane.get());
        view->viewport()->repaint();
        const double ms = timer.elapsedMs();
        settle();
        oxScene->clearSelection();
        settle();
        return ms;
    };
    auto base = [&] {
        OxBenchTimer timer;
        bare = new OxBenchBareModel(OxBenchBaseline::topLevelNodes(selection));
        plain.setModel(bare);
        plain.viewport()->repaint();
        const double ms = timer.elapsedMs();
        settle();
        plain.setModel(nullptr);
        delete bare;
        settle();
        return ms;
    };
    OxBenchFigure figure(QStringLiteral("first_paint"), QStringLiteral("ms"));
    figure.alternate(m_runs, ours, base);
    figure.print();
}

void OxBenchHierarchy::stormVsEagerPane()
{
    OxBenchStormPane pane(m_big->selection());
    pane.watch(true);
    // The plain pane holds every row ours has read, all of it made before the storm.
    OxBenchEagerPane eager(pane.view()->model(), 9, pane.view()->size());
    settle();
    note(QStringLiteral("storm_vs_eager_pane: the plain pane follows %1 \"Save With\" rows").arg(eager.followedRows()));

    const QList<OxERCLink*> links = m_big->figureLinks().mid(0, m_stormLinks);
    for (int rounds : {100, 1}) {
        // Ours: the changes, then the refresh that shows them.
        auto ours = [&] {
            pane.watch(true);
            OxBenchTimer timer;
            stormRounds(links, rounds);
            pane.refresh();
            const double ms = timer.elapsedMs();
            settle();
            return ms;
        };
        auto base = [&] {
            pane.watch(false);
            eager.listen(true);
            OxBenchTimer timer;
            stormRounds(links, rounds);
            const double ms = timer.elapsedMs();
            eager.listen(false);
            settle();
            return ms;
        };
        OxBenchFigure figure(rounds == 1 ? QStringLiteral("storm_vs_eager_pane_one_round")
                                         : QStringLiteral("storm_vs_eager_pane"),
                             QStringLiteral("ms"));
        figure.alternate(m_runs, ours, base);
        figure.print();
        if (rounds != 1)
            continue;
        // The floor of ours: any change that reaches a "Keys" group makes its key rows
        // anew. The same rebuilds, of the keyed links among these, in the same run.
        pane.watch(true);
        QList<OxPEHierarchyViewItemPtr> keysRows;
        keysRowsOf(pane.view()->model(), QModelIndex(), 9, QSet<OxERCLink*>(links.cbegin(), links.cend()), keysRows);
        QVector<double> rebuilds;
        for (int i = 0; i < m_runs; ++i) {
            OxBenchTimer timer;
            for (const OxPEHierarchyViewItemPtr& row : qAsConst(keysRows))
                row->rebuildChildren();
            rebuilds.append(timer.elapsedMs());
            settle();
        }
        std::sort(rebuilds.begin(), rebuilds.end());
        const double floor = rebuilds.at(rebuilds.size() / 2);
        note(QStringLiteral("storm_vs_eager_pane_one_round: %1 \"Keys\" rows of these links rebuilt: %2 ms")
                 .arg(keysRows.size())
                 .arg(formatValue(floor)));
        const double less = figure.oursMedian() - floor;
        std::printf("storm_vs_eager_pane_one_round_less_keys_rebuild ours %s ms baseline %s ms ratio %s\n",
                    qPrintable(formatValue(less)), qPrintable(formatValue(figure.baselineMedian())),
                    qPrintable(formatValue(less / qMax(1e-9, figure.baselineMedian()))));
        std::fflush(stdout);
    }
    pane.watch(false);
}

void OxBenchHierarchy::paramRebuildScaling()
{
    // Each figure in a model of its own, "Parameters" expanded with every parameter row
    // built. Nothing else shows, so each refresh reads only the figure it is about.
    struct Shown
    {
        OxSkeleton* figure;
        std::unique_ptr<OxPropertyHierarchyEditView> view;
        QPersistentModelIndex parameters;
    };
    auto show = [](OxSkeleton* figure) {
        Shown shown{figure, shownView(), QPersistentModelIndex()};
        oxScene->setSelection({figure});
        shown.view->hierarchyModel()->rebuild(true, false);
        const QModelIndex figureRow = shown.view->model()->index(0, 0);
        const QModelIndex parametersRow = shown.view->model()->index(1, 0, figureRow);
        shown.view->expand(figureRow);
        shown.view->expand(parametersRow);
        readRows(shown.view->model(), parametersRow, 1);
        shown.parameters = parametersRow;
        oxScene->clearSelection();
        settle();
        return shown;
    };
    Shown big = show(m_big->figure());
    Shown quarter = show(m_quarter->figure());

    int added = 0;
    // Microseconds per parameter of the figure. The refresh is what the pane does for a
    // needProcessUpdate() alone.
    auto addOne = [&](Shown& shown) {
        OxSkeleton* figure = shown.figure;
        const int parameters = figure->getNumProperties() + figure->getNumPrivateProperties();
        auto* prop = new OxFloatProperty(QStringLiteral("benchAdded%1").arg(++added));
        OxBenchTimer timer;
        figure->addProperty(prop);
        shown.view->hierarchyModel()->processUpdate();
        const double ms = timer.elapsedMs();
        settle();
        const int rows = shown.view->model()->rowCount(shown.parameters);
        if (rows != parameters + 1)
            note(QStringLiteral("param_rebuild_scaling: %1 rows shown for %2 parameters").arg(rows).arg(parameters + 1));
        figure->removeProperty(prop);
        delete prop;
        shown.view->hierarchyModel()->processUpdate();
        settle();
        return 1000.0 * ms / (parameters + 1);
    };
    OxBenchFigure figure(QStringLiteral("param_rebuild_scaling"), QStringLiteral("us"));
    figure.alternate(m_runs, [&] { return addOne(big); }, [&] { return addOne(quarter); });
    figure.print();
    settle();
}

void OxBenchHierarchy::bytesPerRow()
{
    const QList<OxNode*> selection = m_big->selection();
    std::unique_ptr<OxPropertyHierarchyEditViewModel> model(new OxPropertyHierarchyEditViewModel);

    auto ours = [&] {
        oxScene->clearSelection();
        model->rebuild(true, false);
        oxScene->setSelection(selection);
        const double before = heapBytes();
        model->rebuild(true, false);
        const int rows = readRows(model.get(), QModelIndex(), kDepth);
        return (heapBytes() - before) / rows;
    };
    auto base = [&] {
        const double before = heapBytes();
        std::unique_ptr<QStandardItemModel> built(new QStandardItemModel);
        const int rows = OxBenchBaseline::build(built.get(), OxBenchBaseline::topLevelNodes(selection), kDepth);
        return (heapBytes() - before) / rows;
    };
    OxBenchFigure figure(QStringLiteral("bytes_per_row"), QStringLiteral("B"));
    figure.alternate(m_runs, ours, base);
    figure.print();
    oxScene->clearSelection();
    model->rebuild(true, false);
}

double OxBenchHierarchy::coldSample(bool ours)
{
    oxScene->setSelection(m_big->selection());
    settle();
    const double before = heapBytes();
    int rows = 0;
    if (ours) {
        auto* model = new OxPropertyHierarchyEditViewModel;
        model->rebuild(true, false);
        rows = readRows(model, QModelIndex(), kDepth);
    } else {
        auto* built = new QStandardItemModel;
        rows = OxBenchBaseline::build(built, OxBenchBaseline::topLevelNodes(m_big->selection()), kDepth);
    }
    // The models stay: the process ends right after.
    return rows > 0 ? (heapBytes() - before) / rows : 0.0;
}

void OxBenchHierarchy::bytesPerRowCold(const QStringList& forwardedArguments)
{
    auto sample = [&forwardedArguments](const char* side) {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationFilePath(),
                      QStringList(forwardedArguments) << QStringLiteral("--cold-sample") << QLatin1String(side));
        if (!process.waitForFinished(-1) || process.exitCode() != 0) {
            note(QStringLiteral("bytes_per_row_cold: the %1 process failed").arg(QLatin1String(side)));
            return 0.0;
        }
        return QString::fromLatin1(process.readAllStandardOutput()).trimmed().toDouble();
    };
    OxBenchFigure figure(QStringLiteral("bytes_per_row_cold"), QStringLiteral("B"));
    figure.alternate(m_runs, [&] { return sample("ours"); }, [&] { return sample("baseline"); });
    figure.print();
}

}  // namespace

namespace {

// A scene file of one node whose n + 1 properties each drive the next.
QByteArray chainScene(int links)
{
    QByteArray props, chain;
    for (int i = 0; i <= links; ++i) {
        props += (i ? ", " : "") + QStringLiteral(R"({"name": "p%1"})").arg(i).toUtf8();
        if (i > 0)
            chain += (i > 1 ? ", " : "")
                     + QStringLiteral(R"({"controller": "C/p%1", "controlled": "C/p%2", "type": 5})").arg(i - 1).arg(i).toUtf8();
    }
    return R"({"format": "oxscene", "version": 1, "nodes": [{"id": "C", "properties": [)" + props
           + R"(]}], "links": [)" + chain + "]}";
}

// Microseconds per link: the file read, swapped into a scene of its own, the end of the
// chain evaluated.
double loadChainPerLink(const QByteArray& json, int links)
{
    OxScene scene;
    OxBenchTimer timer;
    OxSceneContents contents;
    if (!OxSceneFile::read(json, QStringLiteral("chain"), contents))
        return 0.0;
    scene.replaceContents(contents);
    auto* last = qobject_cast<OxNumericProperty*>(scene.getNode(0)->getProperty(links));
    volatile double value = last ? last->getValue() : 0.0;
    Q_UNUSED(value)
    return timer.elapsedMs() * 1000.0 / links;
}

// Loading must stay linear in the links: ours loads 10,000, the baseline 1,000.
void loadChainScaling(int runs)
{
    const QByteArray big = chainScene(10000), small = chainScene(1000);
    OxBenchFigure figure(QStringLiteral("load_chain_scaling"), QStringLiteral("us/link"));
    figure.alternate(runs, [&big]() { return loadChainPerLink(big, 10000); },
                     [&small]() { return loadChainPerLink(small, 1000); });
    figure.print();
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static OxPrivateRuntimeDir runtimeDir;
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Property hierarchy benchmarks against Qt's eager models."));
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Runs per figure (at least 5)."),
                                        QStringLiteral("n"), QStringLiteral("7"));
    const QCommandLineOption onlyOption(QStringLiteral("only"), QStringLiteral("Only the figures named (comma separated)."),
                                        QStringLiteral("names"));
    const QCommandLineOption stormOption(QStringLiteral("storm-links"),
                                         QStringLiteral("Links that signal in storm_overhead (default 1000)."),
                                         QStringLiteral("n"), QStringLiteral("1000"));
    const QCommandLineOption scaleOption(QStringLiteral("scale"),
                                         QStringLiteral("Multiplies the figures of every rig (default 1)."),
                                         QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption coldOption(QStringLiteral("cold-sample"),
                                        QStringLiteral("Internal: one sample of bytes_per_row_cold (ours or baseline)."),
                                        QStringLiteral("side"));
    const QCommandLineOption noPinOption(QStringLiteral("no-pin"),
                                         QStringLiteral("Lets the system move the process between processors."));
    parser.addOption(runsOption);
    parser.addOption(noPinOption);
    parser.addOption(stormOption);
    parser.addOption(scaleOption);
    parser.addOption(onlyOption);
    parser.addOption(coldOption);
    const int status = OxCommandLine::parse(parser);
    if (status != OxCommandLine::Continue)
        return status;
    const int runs = qMax(5, parser.value(runsOption).toInt());
    const int scale = qMax(1, parser.value(scaleOption).toInt());
    const QStringList only = parser.value(onlyOption).split(QLatin1Char(','), Qt::SkipEmptyParts);
    auto wanted = [&only](const char* name) { return only.isEmpty() || only.contains(QLatin1String(name)); };

    if (!parser.isSet(noPinOption) && !parser.isSet(coldOption)) {
        const int cpu = pinToCurrentCpu();
        note(cpu < 0 ? QStringLiteral("not pinned to a processor")
                     : QStringLiteral("pinned to processor %1").arg(cpu));
    }
    OxApp app;
    OxScene scene;
    OxBenchHierarchy bench(runs, qMax(1, parser.value(stormOption).toInt()), scale);
    if (parser.isSet(coldOption)) {
        g_quiet = true;
        bench.generate(false, false);
        std::printf("%.3f\n", bench.coldSample(parser.value(coldOption) == QLatin1String("ours")));
        std::fflush(stdout);
        // Tearing the rig down is no part of the sample.
        std::_Exit(0);
    }
    // bytes_per_row_cold runs before any model exists here, so its processes start while
    // this one is small.
    if (wanted("bytes_per_row_cold")) {
        bench.bytesPerRowCold({QStringLiteral("--scale"), QString::number(scale)});
    }
    bench.generate(wanted("first_show_size"), wanted("param_rebuild_scaling"));
    if (wanted("first_show") || wanted("first_show_size"))
        bench.firstShow();
    if (wanted("build_depth4"))
        bench.buildDepth4();
    if (wanted("expand_from_selected"))
        bench.expandFromSelected();
    if (wanted("filter_bend"))
        bench.filterBend();
    if (wanted("first_paint"))
        bench.firstPaint();
    if (wanted("storm_overhead") || wanted("storm_overhead_all_links"))
        bench.stormOverhead();
    if (wanted("storm_vs_eager_pane") || wanted("storm_vs_eager_pane_one_round"))
        bench.stormVsEagerPane();
    if (wanted("param_rebuild_scaling"))
        bench.paramRebuildScaling();
    if (wanted("bytes_per_row"))
        bench.bytesPerRow();
    if (wanted("load_chain_scaling"))
        loadChainScaling(runs);
    return 0;
}

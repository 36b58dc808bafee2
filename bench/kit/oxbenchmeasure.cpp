// Timers, memory and instruction counts for the benchmarks, and the figures they print.
#include "oxbenchmeasure.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QVariant>

#include <malloc.h>
#include <sched.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
// Times stretches of code, collects their samples into figures and compares the medians, and
// offers probes for signal cost, heap use and model reading. OxBenchFigure::alternate names the
// side before each call through a process-wide flag; a timer reads that flag once, at
// construction, to decide whether its stretch is profiled. Timers therefore belong inside the
// sampled functions. The flag has no lock, so figures are meant for one thread.
#define OX_BENCH_CALLGRIND 1
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Takes a copy because sorting reorders it. An even count averages the middle two: 1, 2, 4, 9
// gives 3.
double median(QVector<double> samples)
{
    if (samples.isEmpty())
        return 0.0;
    std::sort(samples.begin(), samples.end());
    const int n = samples.size();
    return n % 2 ? samples.at(n / 2) : 0.5 * (samples.at(n / 2 - 1) + samples.at(n / 2));
}

bool g_oursSide = true;

bool profilingThisSide()
{
    // Read once per process; later changes to the variable have no effect.
    static const QByteArray side = qgetenv("OXBENCH_PROFILE");
    if (side.isEmpty())
        return false;
    return side == (g_oursSide ? "ours" : "baseline");
}

}  // namespace

OxBenchTimer::OxBenchTimer() : m_profiling(profilingThisSide())
{
#ifdef OX_BENCH_CALLGRIND
    // Started before the clock, so that switching instrumentation on is not in the measured time.
    if (m_profiling)
        CALLGRIND_START_INSTRUMENTATION;
#endif
    m_timer.start();
}

OxBenchTimer::~OxBenchTimer()
{
    // Ends the profiled stretch when nobody asked for the time.
    elapsedMs();
}

double OxBenchTimer::elapsedMs()
{
    // The clock is read before instrumentation stops. A further call returns the longer time since
    // construction but, with m_profiling cleared, stops nothing again.
    const double ms = double(m_timer.nsecsElapsed()) / 1.0e6;
#ifdef OX_BENCH_CALLGRIND
    if (m_profiling)
        CALLGRIND_STOP_INSTRUMENTATION;
#endif
    m_profiling = false;
    return ms;
}

void OxBenchTimer::setProfiledSide(bool ours)
{
    g_oursSide = ours;
}

OxBenchFigure::OxBenchFigure(const QString& name, const QString& unit) : m_name(name), m_unit(unit) {}

void OxBenchFigure::alternate(int runs, const std::function<double()>& ours,
                              const std::function<double()>& baseline)
{
    // Taking turns spreads a slow drift of the machine over both sides instead of one.
    for (int i = 0; i < runs; ++i) {
        OxBenchTimer::setProfiledSide(true);
        m_ours.append(ours());
        OxBenchTimer::setProfiledSide(false);
        m_baseline.append(baseline());
    }
}

double OxBenchFigure::oursMedian() const { return median(m_ours); }
double OxBenchFigure::baselineMedian() const { return median(m_baseline); }

QString OxBenchFigure::line() const
{
    const double ours = oursMedian();
    const double baseline = baselineMedian();
    // A baseline of zero, which is also the median of no samples, cannot be divided by.
    const QString ratio = baseline > 0.0 ? formatValue(ours / baseline) : QStringLiteral("inf");
    return QStringLiteral("%1 ours %2 %3 baseline %4 %3 ratio %5")
        .arg(m_name, formatValue(ours), m_unit, formatValue(baseline), ratio);
}

void OxBenchFigure::print() const
{
    std::fprintf(stdout, "%s\n", qPrintable(line()));
    std::fflush(stdout);
}

int pinToCurrentCpu()
{
    const int cpu = sched_getcpu();
    if (cpu < 0)
        return -1;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    return sched_setaffinity(0, sizeof(set), &set) == 0 ? cpu : -1;
}

namespace {

// The three forwarding signals of a change (model, view, edit view widget) to one slot.
struct RelayChain
{
    RelayChain()
    {
        QObject::connect(&model, &OxBenchRelay::relay, &view, &OxBenchRelay::relay);
        QObject::connect(&view, &OxBenchRelay::relay, &widget, &OxBenchRelay::relay);
        QObject::connect(&widget, &OxBenchRelay::relay, &widget, [this] { ++heard; });
    }
    OxBenchRelay model;
    OxBenchRelay view;
    OxBenchRelay widget;
    int heard = 0;
};

}  // namespace

double qtForwardingFloorNs(int count, int rounds)
{
    std::vector<std::unique_ptr<OxBenchRelay>> objects;
    for (int i = 0; i < count; ++i)
        objects.emplace_back(new OxBenchRelay);
    RelayChain chain;
    QElapsedTimer timer;
    timer.start();
    for (int r = 0; r < rounds; ++r) {
        for (const auto& object : objects) {
            emit object->relay();
            emit chain.model.relay();
        }
    }
    const double ns = double(timer.nsecsElapsed()) / (double(count) * rounds);
    // A time counts only if every change reached the slot: 100 objects over 10 rounds must be
    // heard 1000 times. Both arguments must be positive, as their product divides the time.
    return chain.heard == count * rounds ? ns : -1.0;
}

double qtRelayChainNs(int signalCount)
{
    RelayChain chain;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < signalCount; ++i)
        emit chain.model.relay();
    const double ns = double(timer.nsecsElapsed()) / signalCount;
    return chain.heard == signalCount ? ns : -1.0;
}

double heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks) + double(info.hblkhd);
}

void settle()
{
    // Handling one event may post another, such as a paint after a layout, so a later round picks
    // it up.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

int readRows(const QAbstractItemModel* model, const QModelIndex& parent, int depth)
{
    if (depth <= 0)
        return 0;
    int rows = 0;
    const int count = model->rowCount(parent);
    for (int r = 0; r < count; ++r) {
        const QModelIndex index = model->index(r, 0, parent);
        // The text is thrown away; asking for it is the work wanted.
        index.data();
        model->index(r, 1, parent).data();
        rows += 1 + readRows(model, index, depth - 1);
    }
    return rows;
}

QString formatValue(double value)
{
    // The sign plays no part in the choice of decimals: 0.0456 prints as 0.0456, 12.3456 as 12.35
    // and 1234.56 as 1234.6.
    const double magnitude = std::fabs(value);
    int decimals = 1;
    if (magnitude < 0.001)
        decimals = 6;
    else if (magnitude < 0.01)
        decimals = 5;
    else if (magnitude < 0.1)
        decimals = 4;
    else if (magnitude < 1.0)
        decimals = 3;
    else if (magnitude < 100.0)
        decimals = 2;
    return QString::number(value, 'f', decimals);
}

#pragma once

#include <QElapsedTimer>
#include <QModelIndex>
#include <QObject>
#include <QString>
#include <QVector>

#include <functional>

class QAbstractItemModel;

// One figure: samples of ours and of the baseline, taken alternately in one process.
class OxBenchFigure
{
public:
    OxBenchFigure(const QString& name, const QString& unit);

    // Runs ours then the baseline, runs times; each function returns one sample.
    void alternate(int runs, const std::function<double()>& ours, const std::function<double()>& baseline);

    double oursMedian() const;
    double baselineMedian() const;
    // "<name> ours <v> <unit> baseline <v> <unit> ratio <ours/baseline>"
    QString line() const;
    // Writes line() to standard output at once.
    void print() const;

private:
    QString m_name;
    QString m_unit;
    QVector<double> m_ours;
    QVector<double> m_baseline;
};

// The stopwatch of a measured stretch. Under callgrind (--instr-atstart=no), with
// OXBENCH_PROFILE=ours or baseline, it also switches instrumentation on for exactly the
// stretches of that side, so a profile shows nothing but what the figure measures.
class OxBenchTimer
{
public:
    OxBenchTimer();
    ~OxBenchTimer();
    // Milliseconds since construction; ends the profiled stretch.
    double elapsedMs();

    // Which side the stretches being timed belong to (set by OxBenchFigure).
    static void setProfiledSide(bool ours);

private:
    QElapsedTimer m_timer;
    bool m_profiling;
};

// Keeps the process (and the processes it starts) on the processor it runs on, so that
// no sample pays for a move to a processor whose caches hold nothing of it. -1 when the
// system would not; else the processor's number.
int pinToCurrentCpu();

// A plain QObject with one signal, to measure what Qt itself costs for a chain of
// forwarding signals.
class OxBenchRelay : public QObject
{
    Q_OBJECT
signals:
    void relay();
};

// Nanoseconds per change, round-robin over count objects, of what Qt alone costs for what
// the pane's design asks of every change: the object's own signal, heard by nobody, then
// three forwarding signals (model, view, edit view widget) to one slot.
double qtForwardingFloorNs(int count, int rounds);
// Nanoseconds a signal takes through the three forwarding signals to one slot, on its own.
double qtRelayChainNs(int signalCount);

// Bytes the heap has handed out and not taken back (mallinfo2: arena and mmap blocks).
double heapBytes();

// Delivers posted events (the pane's refresh, layout and paint requests) until idle.
void settle();

// Reads both columns' display texts of every row down to depth levels below parent
// (asking for rows builds them). Returns the number of rows read.
int readRows(const QAbstractItemModel* model, const QModelIndex& parent, int depth);

// A value with about four significant digits and no exponent.
QString formatValue(double value);

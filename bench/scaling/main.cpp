// The host's operations on the big rig at growing sizes; prints, per operation, the fitted
// log-log slope of its time over the size:
//   scaling_<op> ours <slope> baseline 1 ratio <slope>
// A slope of 1 is linear growth, the baseline every operation should keep to. The times
// at each size go to standard error: processor time of the operation itself, except for
// the host program, whose run is timed by the wall clock.

#include "oxbenchmeasure.h"
#include "oxbenchrig.h"

#include "model/oxpropertyhierarchyeditviewmodel.h"
#include "pane/oxpropertyhierarchyeditviewwgt.h"
#include "pane/oxpropertyhierarchypane.h"
#include "view/oxpropertyhierarchyeditview.h"

#include "oxapp.h"
#include "oxcontroller.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxscene.h"
#include "oxscenefile.h"
#include "oxsceneundo.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QUndoStack>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

void note(const QString& text)
{
    std::fprintf(stderr, "# %s\n", qPrintable(text));
    std::fflush(stderr);
}

// Least-squares slope of log(time) over log(size).
double logLogSlope(const QVector<QPair<int, double>>& points)
{
    const int n = points.size();
    if (n < 2)
        return 0.0;
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto& p : points) {
        const double x = std::log(double(p.first));
        const double y = std::log(std::max(p.second, 1e-6));
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

double median(QVector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const int n = samples.size();
    return n % 2 ? samples.at(n / 2) : 0.5 * (samples.at(n / 2 - 1) + samples.at(n / 2));
}

// Milliseconds of processor time this thread spent: under load from other processes a
// wall clock counts their turns too.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The operation profiled under callgrind (--profile): OxBenchTimer switches the
// instrumentation on for its stretches alone.
QString g_profiledOp;

// Appends the processor time of one run of stretch to the samples of op.
void timed(QMap<QString, QVector<double>>& samples, const QString& op, const std::function<void()>& stretch)
{
    std::unique_ptr<OxBenchTimer> profiled(op == g_profiledOp ? new OxBenchTimer : nullptr);
    const double start = threadCpuMs();
    stretch();
    samples[op].append(threadCpuMs() - start);
}

// The host program opening the file (its figure selected), showing the window for a
// screenshot, and quitting: wall-clock milliseconds, and its peak memory in bytes.
QPair<double, double> runHostProgram(const QString& scenePath, const QString& dir)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/oxhost");
    QProcess host;
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer wall;
    wall.start();
    host.start(program, {QStringLiteral("--screenshot"), dir + QStringLiteral("/shot.png"),
                         QStringLiteral("--quit"), scenePath});
    if (!host.waitForFinished(-1) || host.exitCode() != 0)
        note(QStringLiteral("oxhost failed on %1").arg(scenePath));
    const double ms = double(wall.nsecsElapsed()) / 1e6;
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return {ms, double(usage.ru_maxrss) * 1024.0};
}

// Deep enough for the attribute rows of links into bone properties.
const int kDeepRead = 9;

// Delivers the refresh the pane posted to itself, and nothing else.
void deliverRefresh(OxPropertyHierarchyPane* pane)
{
    QCoreApplication::sendPostedEvents(pane, OxRefreshPEEvent::registeredType());
}

// The operations of one size, each a stretch timed on its own; what a stretch needs is set
// up, and what it leaves torn down, outside its timer.
class SizeRun
{
public:
    SizeRun(int scale, const QString& dir) : m_scale(scale), m_dir(dir) {}

    void measure(QMap<QString, QVector<double>>& samples, bool withHost, bool withPane)
    {
        QString error;
        const QString path = m_dir + QStringLiteral("/rig-%1.oxscene").arg(m_scale);
        {
            auto* scene = buildScene();
            timed(samples, QStringLiteral("save"), [&]() {
                if (!OxSceneFile::save(path, scene, &error))
                    note(error);
            });
            OxNode* figure = scene->findNode(m_figureName);
            timed(samples, QStringLiteral("remove_figure"), [&]() {
                OxUndoStep step(QStringLiteral("Delete"), scene);
                scene->removeNode(figure);
            });
            settle();
            timed(samples, QStringLiteral("undo_remove"), [&]() { scene->undoStack()->undo(); });
            timed(samples, QStringLiteral("quit"), [&]() { delete scene; });
        }
        auto* scene = new OxScene;
        const double heapBefore = heapBytes();
        timed(samples, QStringLiteral("load"), [&]() {
            if (!OxSceneFile::load(path, scene, &error))
                note(error);
        });
        m_fileBytes = QFileInfo(path).size();
        m_sceneBytes = heapBytes() - heapBefore;
        delete scene;
        if (withHost) {
            const QPair<double, double> host = runHostProgram(path, m_dir);
            samples[QStringLiteral("open_selected_quit")].append(host.first);
            m_hostPeakBytes = host.second;
        }
        QFile::remove(path);
        if (withPane)
            measurePane(samples);
    }

    // What a person meets in the pane on the whole figure: a keystroke in the filter, a
    // parameter added after every row was read, one change to every link of the figure.
    void measurePane(QMap<QString, QVector<double>>& samples)
    {
        auto* scene = new OxScene;
        scene->undo()->setEnabled(false);
        OxBenchRig rig(OxBenchRigPlan::big(m_scale), 20231, scene);
        scene->undo()->setEnabled(true);
        {
            OxPropertyHierarchyEditView view;
            view.resize(480, 900);
            view.show();
            scene->setSelection(rig.selection());
            view.hierarchyModel()->rebuild(true, false);
            readRows(view.model(), QModelIndex(), 4);
            view.setFilterString(QStringLiteral("ben"));
            settle();
            timed(samples, QStringLiteral("filter_keystroke"), [&]() {
                view.setFilterString(QStringLiteral("bend"));
                settle();
            });
            view.setFilterString(QString());
            settle();

            scene->setSelection({rig.figure()});
            view.hierarchyModel()->rebuild(true, false);
            readRows(view.model(), QModelIndex(), kDeepRead);
            settle();
            auto* added = new OxFloatProperty(QStringLiteral("scalingAdded"));
            timed(samples, QStringLiteral("param_add_deep"), [&]() {
                rig.figure()->addProperty(added);
                view.hierarchyModel()->processUpdate();
                settle();
            });
            if (view.model()->rowCount(view.model()->index(1, 0, view.model()->index(0, 0))) != rig.parameterCount())
                note(QStringLiteral("param_add_deep: the new parameter has no row"));
            scene->setSelection({});
            view.hierarchyModel()->rebuild(true, false);
            settle();
        }
        {
            OxPropertyHierarchyPane pane;
            pane.resize(480, 900);
            pane.show();
            scene->setSelection({rig.figure()});
            deliverRefresh(&pane);
            readRows(pane.getEditViewWgt()->getView()->model(), QModelIndex(), kDeepRead);
            settle();
            const QList<OxERCLink*>& links = rig.figureLinks();
            timed(samples, QStringLiteral("storm_all_links"), [&]() {
                for (OxERCLink* link : links)
                    link->setSaveWithOutput(!link->getSaveWithOutput());
                deliverRefresh(&pane);
            });
            scene->setSelection({});
            deliverRefresh(&pane);
            settle();
        }
        delete scene;
    }

    // What a loaded scene and the host program hold for each byte of the file.
    QString memoryNote() const
    {
        return QStringLiteral("file at %1x: %2 MB; loaded scene %3 bytes a file byte; oxhost peak %4 bytes a file byte")
            .arg(m_scale)
            .arg(formatValue(m_fileBytes / 1e6))
            .arg(formatValue(m_sceneBytes / qMax(1.0, m_fileBytes)))
            .arg(formatValue(m_hostPeakBytes / qMax(1.0, m_fileBytes)));
    }

private:
    OxScene* buildScene()
    {
        auto* scene = new OxScene;
        scene->undo()->setEnabled(false);
        OxBenchRig rig(OxBenchRigPlan::big(m_scale), 20231, scene);
        scene->undo()->setEnabled(true);
        m_figureName = rig.figure()->getName();
        scene->setSelection({rig.figure()});
        return scene;
    }

    int m_scale;
    QString m_dir;
    QString m_figureName;
    double m_fileBytes = 0;
    double m_sceneBytes = 0;
    double m_hostPeakBytes = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption sizesOption(QStringLiteral("sizes"), QStringLiteral("Multiples of the big rig (comma-separated)."),
                                   QStringLiteral("list"), QStringLiteral("1,2,4,8,16"));
    QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Samples per size (median taken)."),
                                  QStringLiteral("n"), QStringLiteral("3"));
    QCommandLineOption noPinOption(QStringLiteral("no-pin"),
                                   QStringLiteral("Lets the system move the process between processors."));
    parser.addOption(sizesOption);
    parser.addOption(runsOption);
    QCommandLineOption noHostOption(QStringLiteral("no-host"),
                                    QStringLiteral("Leaves out the host program's open, screenshot and quit."));
    parser.addOption(noPinOption);
    parser.addOption(noHostOption);
    QCommandLineOption noPaneOption(QStringLiteral("no-pane"),
                                    QStringLiteral("Leaves out the pane's filter keystroke, parameter added and storm."));
    parser.addOption(noPaneOption);
    QCommandLineOption profileOption(QStringLiteral("profile"),
                                     QStringLiteral("Under callgrind (--instr-atstart=no, OXBENCH_PROFILE=ours): "
                                                    "instruments only the operation named."),
                                     QStringLiteral("op"));
    parser.addOption(profileOption);
    parser.process(app);
    if (!parser.isSet(noPinOption)) {
        const int cpu = pinToCurrentCpu();
        note(cpu < 0 ? QStringLiteral("not pinned to a processor") : QStringLiteral("pinned to processor %1").arg(cpu));
    }
    g_profiledOp = parser.value(profileOption);
    const int runs = qMax(1, parser.value(runsOption).toInt());
    QList<int> sizes;
    for (const QString& s : parser.value(sizesOption).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (s.toInt() > 0)
            sizes.append(s.toInt());

    OxApp host;
    QTemporaryDir dir;
    QMap<QString, QVector<QPair<int, double>>> points;
    for (int scale : qAsConst(sizes)) {
        QMap<QString, QVector<double>> samples;
        SizeRun size(scale, dir.path());
        for (int i = 0; i < runs; ++i)
            size.measure(samples, !parser.isSet(noHostOption), !parser.isSet(noPaneOption));
        for (auto it = samples.cbegin(); it != samples.cend(); ++it) {
            points[it.key()].append({scale, median(it.value())});
            note(QStringLiteral("%1 at %2x: %3 ms").arg(it.key()).arg(scale).arg(formatValue(median(it.value()))));
        }
        note(size.memoryNote());
    }
    for (auto it = points.cbegin(); it != points.cend(); ++it) {
        const double slope = logLogSlope(it.value());
        std::printf("scaling_%s ours %s baseline 1 ratio %s\n", qPrintable(it.key()), qPrintable(formatValue(slope)),
                    qPrintable(formatValue(slope)));
    }
    std::fflush(stdout);
    return 0;
}

// The host's Parameters pane and Link Inspector on a production rig, side by side with
// plain Qt. Prints one line per figure:
//   <name> ours <value> <unit> baseline <value> <unit> ratio <ours/baseline>
// each value the median of the runs, ours and the baseline measured alternately.
// Notes go to standard error.

#include "oxbenchmeasure.h"
#include "oxbenchrig.h"
#include "oxlinkcurvewgt.h"
#include "oxlinkpane.h"
#include "oxparameterspane.h"

#include "oxapp.h"
#include "oxcommandline.h"
#include "oxcontroller.h"
#include "oxformatnumber.h"
#include "oxnode.h"
#include "oxprivateruntimedir.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxscene.h"
#include "oxscenefile.h"
#include "oxsceneundo.h"

#include <QApplication>
#include <QTextStream>
#include <QCommandLineParser>
#include <QDockWidget>
#include <QFile>
#include <QHash>
#include <QMainWindow>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>

#include <cstdio>

namespace {

// Measures loading and closing of link-heavy files, opening a saved rig, following a property in
// the inspector and showing a figure in the parameters pane. The link files are timed first,
// before any pane exists. Then the rig is built once, saved with and without a selection, and
// cleared; the later figures reload it from those files. Timed functions end their stretch before
// they undo their work, so cleanup costs nothing in the results. Notes go to standard error, which
// leaves standard output to the figures alone.
void note(const QString& text)
{
    std::fprintf(stderr, "# %s\n", qPrintable(text));
    std::fflush(stderr);
}

// The host window's shape: the pane docked and shown beside an empty centre.
struct HostSetup
{
    // The dock takes the pane and the window takes the dock, so destroying the window deletes
    // both. The final settle() lets the first layout and paint finish before anything is timed.
    HostSetup()
    {
        pane = new OxParametersPane;
        auto* dock = new QDockWidget(QStringLiteral("Parameters"));
        dock->setWidget(pane);
        window.addDockWidget(Qt::RightDockWidgetArea, dock);
        window.resize(1200, 900);
        window.show();
        settle();
    }
    QMainWindow window;
    OxParametersPane* pane = nullptr;  // Owned through Qt parenting.
};

// The pane's rows as a plain model, built eagerly: node rows, group rows by path, one row
// of label and value text per numeric property.
QStandardItemModel* eagerModel(const QList<OxNode*>& nodes)
{
    auto* model = new QStandardItemModel(0, 2);
    for (OxNode* node : nodes) {
        auto* nodeItem = new QStandardItem(node->getLabel());
        QList<OxProperty*> properties;
        OxPropertyHelper::getPropertiesOnNode(node, properties, false);
        // Made anew for each node and keyed by the whole path so far, not by the part's name. For
        // the path "A/B" the keys are "/A" and "/A/B", so a "B" below another group gets a row of
        // its own.
        QHash<QString, QStandardItem*> groups;
        for (OxProperty* p : qAsConst(properties)) {
            auto* prop = qobject_cast<OxNumericProperty*>(p);
            // Other kinds of property get no row, and no group row is made for their path.
            if (!prop)
                continue;
            QStandardItem* parent = nodeItem;
            QString sofar;
            for (const QString& part : prop->getPath().split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
                sofar += QLatin1Char('/') + part;
                QStandardItem* group = groups.value(sofar);
                if (!group) {
                    group = new QStandardItem(part);
                    parent->appendRow({group, new QStandardItem});
                    groups.insert(sofar, group);
                }
                // The next part, or the property row itself, goes below this group. A property
                // with an empty path skips the loop and lands directly under the node.
                parent = group;
            }
            parent->appendRow({new QStandardItem(prop->getLabel()),
                               new QStandardItem(oxFormatNumber(prop->getValue(), prop->getDoubleSensitivity()))});
        }
        model->appendRow({nodeItem, new QStandardItem});
    }
    return model;
}

// A property of the rig's figure driven by 20 links from 20 of the figure's properties,
// the first keyed (five TCB keys), the others of every other type.
OxNumericProperty* twentyLinks(OxNode* figure)
{
    auto* prop = new OxFloatProperty(QStringLiteral("BenchInspected"), 0.0, -1000.0, 1000.0);
    if (figure->addProperty(prop) != 0) {
        // A property the node refuses still belongs to this function.
        delete prop;
        return nullptr;
    }
    const OxERCLink::ERCType types[] = { OxERCLink::ERCDeltaAdd, OxERCLink::ERCAdd, OxERCLink::ERCSubtract,
                                         OxERCLink::ERCMultiply, OxERCLink::ERCDivideBy, OxERCLink::ERCDivideInto };
    int made = 0;
    for (int i = 0; i < figure->getNumProperties() && made < 20; ++i) {
        auto* input = qobject_cast<OxNumericProperty*>(figure->getProperty(i));
        // The new property must not drive itself. Aliases are passed over too, and so are inputs
        // whose link cannot be made; neither counts towards the 20.
        if (!input || input == prop || input->isAlias())
            continue;
        // The first link is keyed, the rest cycle through the table by the count of links made:
        // the second takes types[1], Add, and the seventh types[0], Delta Add.
        const OxERCLink::ERCType type = made == 0 ? OxERCLink::ERCKeyed : types[made % 6];
        OxERCLink* link = OxERCLink::createErcLinkOfType(input, prop, type, -1);
        if (!link)
            continue;
        if (type == OxERCLink::ERCKeyed) {
            link->setKeyInterpolation(OxERCLink::TCB);
            // Spreads the keys evenly over the input's range with values of alternating sign. For
            // an input from 0 to 8 they sit at 0, 2, 4, 6 and 8 with the values 0, 1, -2, 3 and
            // -4, so the curve swings and has a shape to sample.
            for (int k = 0; k < 5; ++k)
                link->addKeyValue(input->getDoubleMin() + k * (input->getDoubleMax() - input->getDoubleMin()) / 4,
                                  (k % 2 ? 1.0 : -1.0) * k);
        }
        ++made;
    }
    // Fewer than 20 links would measure something else under the same name, so the caller gets
    // null and skips the figure.
    return made == 20 ? prop : nullptr;
}

// Following a row: the inspector explains the property, fills the breakdown and the
// lists, samples the first link's curve and paints. The baseline paints a plain
// QPainterPath of the same samples on a widget's worth of pixels.
void benchInspector(OxNode* figure, int runs)
{
    OxNumericProperty* prop = twentyLinks(figure);
    if (!prop) {
        note(QStringLiteral("inspector_follow_row: no property with 20 links"));
        return;
    }
    QMainWindow window;
    auto* pane = new OxLinkPane;
    auto* dock = new QDockWidget(QStringLiteral("Link Inspector"));
    dock->setWidget(pane);
    window.addDockWidget(Qt::RightDockWidgetArea, dock);
    window.resize(480, 560);
    window.show();
    settle();

    auto follow = [&]() {
        OxBenchTimer timer;
        pane->showProperty(prop);
        // Paints at once, inside the timed stretch, instead of leaving the paint to a later event.
        pane->repaint();
        const double ms = timer.elapsedMs();
        // Letting go of the property is untimed and makes the next run follow it afresh.
        pane->showProperty(nullptr);
        settle();
        return ms;
    };
    // Shows the property once before the runs, because the baseline needs the curve's samples and
    // its size in pixels.
    pane->showProperty(prop);
    settle();
    const QVector<QPointF> samples = pane->curve()->samples();
    const QSize size = pane->curve()->size();
    note(QStringLiteral("inspector_follow_row: %1 links, %2 samples on a %3x%4 curve")
             .arg(prop->getNumControllers()).arg(samples.size()).arg(size.width()).arg(size.height()));
    QPixmap canvas(size);
    auto baseline = [&]() {
        OxBenchTimer timer;
        QRectF bounds;
        // A rectangle with no width and no height is null, and QRectF leaves null rectangles out
        // of a union. The tiny size makes each point count.
        for (const QPointF& p : samples)
            bounds |= QRectF(p, QSizeF(1e-9, 1e-9));
        QPainterPath path;
        for (int i = 0; i < samples.size(); ++i) {
            // Scales the samples to pixels and turns y over, since widget coordinates grow
            // downwards. With bounds from 0 to 4 on a curve 200 pixels wide, x = 1 lands at 50,
            // and the lowest sample lands on the bottom edge.
            const QPointF p((samples.at(i).x() - bounds.left()) / bounds.width() * size.width(),
                            size.height() - (samples.at(i).y() - bounds.top()) / bounds.height() * size.height());
            if (i == 0)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
        QPainter painter(&canvas);
        painter.fillRect(canvas.rect(), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::blue, 2));
        painter.drawPath(path);
        // Ended before the clock is read, so that finishing the painting is part of the sample.
        painter.end();
        return timer.elapsedMs();
    };
    OxBenchFigure figureLine(QStringLiteral("inspector_follow_row"), QStringLiteral("ms"));
    figureLine.alternate(runs, follow, baseline);
    figureLine.print();
}

} // namespace

// A file of one node with the properties p0 .. p<count - 1> and a Delta Add link for each
// (controller, controlled) pair, in the order given.
QByteArray linkScene(int count, const QVector<QPair<int, int>>& links)
{
    // The pair (0, 1) becomes a link with controller "N/p0" and controlled "N/p1", so every index
    // in links must be below count for the file to name existing properties.
    QByteArrayList props, items;
    for (int i = 0; i < count; ++i)
        props << R"({"name": "p)" + QByteArray::number(i) + R"(", "value": 1})";
    for (const auto& link : links)
        items << R"({"controller": "N/p)" + QByteArray::number(link.first) + R"(", "controlled": "N/p)"
                     + QByteArray::number(link.second) + "\"}";
    return R"({"format": "oxscene", "version": 1, "nodes": [{"id": "N", "properties": [)" + props.join(", ")
           + R"(]}], "links": [)" + items.join(", ") + "]}";
}

// Loading links listed downstream first against upstream first (a 20,000-link chain), and
// 100,000 links on one property against 100,000 spread over as many pairs: a cycle test or
// a duplicate lookup that walks too far makes ours quadratic.
void benchLinkLoading(const QString& dir, int runs, const std::function<bool(const QString&)>& wanted)
{
    auto save = [&dir](const QString& name, const QVector<QPair<int, int>>& links, int count) {
        const QString path = dir + QLatin1Char('/') + name;
        QFile file(path);
        // A failed write is only noted. The path is returned all the same, and loading it then
        // reports its own error.
        if (!file.open(QIODevice::WriteOnly) || file.write(linkScene(count, links)) < 0)
            note(QStringLiteral("cannot write %1").arg(path));
        return path;
    };
    auto load = [](const QString& path) {
        OxScene scene;
        QString error;
        OxBenchTimer timer;
        if (!OxSceneFile::load(path, &scene, &error))
            note(error);
        // Read while the scene still exists: its destruction on return is the business of the
        // closing figure, not of this one.
        const double ms = timer.elapsedMs();
        return ms;
    };
    if (wanted(QStringLiteral("load_chain_downstream_first"))) {
        const int n = 20000;
        QVector<QPair<int, int>> forward, reversed;
        // Both files hold the same links and differ only in their order. For n = 3, forward lists
        // (0, 1), (1, 2), (2, 3) and reversed lists (2, 3), (1, 2), (0, 1). The chain has one
        // property more than links, hence n + 1 below.
        for (int i = 0; i < n; ++i) {
            forward.append({i, i + 1});
            reversed.append({n - 1 - i, n - i});
        }
        const QString ours = save(QStringLiteral("chain-reversed.oxscene"), reversed, n + 1);
        const QString baseline = save(QStringLiteral("chain-forward.oxscene"), forward, n + 1);
        OxBenchFigure figure(QStringLiteral("load_chain_downstream_first"), QStringLiteral("ms"));
        figure.alternate(runs, [&]() { return load(ours); }, [&]() { return load(baseline); });
        figure.print();
    }
    const bool loading = wanted(QStringLiteral("load_links_on_one_property"));
    const bool closing = wanted(QStringLiteral("close_links_on_one_property"));
    // The loading and closing figures share one pair of files, written when either is wanted.
    if (loading || closing) {
        const int n = 100000;
        QVector<QPair<int, int>> onOne, spread;
        // In the first file p1 to p100000 all drive p0. In the second, p0 drives p1, p2 drives p3
        // and so on, so no property has more than one link. That takes 2 * n properties against n
        // + 1, so the baseline file lists nearly twice as many.
        for (int i = 0; i < n; ++i) {
            onOne.append({i + 1, 0});
            spread.append({2 * i, 2 * i + 1});
        }
        const QString ours = save(QStringLiteral("links-on-one.oxscene"), onOne, n + 1);
        const QString baseline = save(QStringLiteral("links-spread.oxscene"), spread, 2 * n);
        if (loading) {
            OxBenchFigure figure(QStringLiteral("load_links_on_one_property"), QStringLiteral("ms"));
            figure.alternate(runs, [&]() { return load(ours); }, [&]() { return load(baseline); });
            figure.print();
        }
        if (!closing)
            return;
        // Closing: the links leave their owner's children one by one unless released first.
        auto close = [](const QString& path) {
            // On the heap, so that the delete can be timed on its own after an untimed load.
            auto* scene = new OxScene;
            QString error;
            if (!OxSceneFile::load(path, scene, &error))
                note(error);
            OxBenchTimer timer;
            delete scene;
            return timer.elapsedMs();
        };
        OxBenchFigure figure(QStringLiteral("close_links_on_one_property"), QStringLiteral("ms"));
        figure.alternate(runs, [&]() { return close(ours); }, [&]() { return close(baseline); });
        figure.print();
    }
}

int main(int argc, char** argv)
{
    // QApplication picks its platform plugin when constructed, so the default has to be set before
    // it. A platform already named in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Being static, it is destroyed after main returns, later than the application and main's
    // other locals.
    static OxPrivateRuntimeDir runtimeDir;
    QApplication app(argc, argv);
    QCommandLineParser parser;
    QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Samples per figure (at least 5)."),
                                  QStringLiteral("n"), QStringLiteral("7"));
    QCommandLineOption onlyOption(QStringLiteral("only"), QStringLiteral("Only these figures (comma-separated)."),
                                  QStringLiteral("names"));
    QCommandLineOption saveOption(QStringLiteral("save-rig"),
                                  QStringLiteral("Only save the big rig, its figure selected, to the file."),
                                  QStringLiteral("file"));
    QCommandLineOption noPinOption(QStringLiteral("no-pin"),
                                   QStringLiteral("Lets the system move the process between processors."));
    parser.addOption(runsOption);
    parser.addOption(onlyOption);
    parser.addOption(saveOption);
    parser.addOption(noPinOption);
    const int status = OxCommandLine::parse(parser);
    // Anything but Continue is the exit status of a run that ends here.
    if (status != OxCommandLine::Continue)
        return status;
    // Saving the rig measures nothing, so it needs no pinning.
    if (!parser.isSet(noPinOption) && !parser.isSet(saveOption)) {
        const int cpu = pinToCurrentCpu();
        note(cpu < 0 ? QStringLiteral("not pinned to a processor")
                     : QStringLiteral("pinned to processor %1").arg(cpu));
    }
    // Text that is no number converts to 0, so it gives 5 runs, as does any number below 5.
    const int runs = qMax(5, parser.value(runsOption).toInt());
    const QStringList only = parser.value(onlyOption).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // An empty list asks for every figure.
    auto wanted = [&only](const QString& name) { return only.isEmpty() || only.contains(name); };

    OxApp host;
    {
        // The block removes the link files, which are large, before the rig is built.
        QTemporaryDir linkDir;
        benchLinkLoading(linkDir.path(), runs, wanted);
    }
    OxScene scene;
    // Declared after the scene, so the window and its pane are destroyed before it.
    HostSetup setup;

    const OxBenchRigPlan plan = OxBenchRigPlan::big();
    // Building the rig is no user's change: nothing for the history to keep.
    scene.undo()->setEnabled(false);
    QScopedPointer<OxBenchRig> rig(new OxBenchRig(plan, 20231, &scene));
    scene.undo()->setEnabled(true);
    note(QStringLiteral("rig: %1 parameters, %2 links").arg(rig->parameterCount()).arg(rig->linkCount()));
    OxNode* figure = rig->figure();
    // The figure is found again by this name once the scene has been cleared and reloaded; the
    // pointer belongs to the scene built here.
    const QString figureName = figure->getName();
    if (parser.isSet(saveOption)) {
        QString error;
        scene.setSelection({figure});
        if (!OxSceneFile::save(parser.value(saveOption), &scene, &error)) {
            QTextStream(stderr) << error << '\n';
            return 1;
        }
        return 0;
    }

    // The same rig saved twice: with the figure selected and with nothing selected.
    QTemporaryDir dir;
    const QString selectedPath = dir.filePath(QStringLiteral("rig-selected.oxscene"));
    const QString plainPath = dir.filePath(QStringLiteral("rig-plain.oxscene"));
    QString error;
    scene.setSelection({figure});
    if (!OxSceneFile::save(selectedPath, &scene, &error))
        note(error);
    scene.clearSelection();
    if (!OxSceneFile::save(plainPath, &scene, &error))
        note(error);
    rig.reset();
    scene.clear();
    // Works off what the clearing posted, so that the first timed opening does not pay for it.
    settle();

    auto open = [&](const QString& path) {
        OxBenchTimer timer;
        if (!OxSceneFile::load(path, &scene, &error))
            note(error);
        // Inside the timed stretch, because loading leaves the pane's refresh and paint to posted
        // events. The clearing below is untimed.
        settle();
        const double ms = timer.elapsedMs();
        scene.clear();
        settle();
        return ms;
    };
    if (wanted(QStringLiteral("open_selected_rig"))) {
        OxBenchFigure openFigure(QStringLiteral("open_selected_rig"), QStringLiteral("ms"));
        // Both sides run the same code here: the ratio is what a selected figure adds to opening
        // the same rig.
        openFigure.alternate(runs, [&]() { return open(selectedPath); }, [&]() { return open(plainPath); });
        openFigure.print();
    }
    if (wanted(QStringLiteral("inspector_follow_row"))) {
        OxSceneFile::load(plainPath, &scene, &error);
        settle();
        benchInspector(scene.findNode(figureName), runs);
        // Emptied again, so that the next figure loads into an empty scene.
        scene.clear();
        settle();
    }
    if (!wanted(QStringLiteral("parameters_show_figure")))
        return 0;

    OxSceneFile::load(plainPath, &scene, &error);
    settle();
    OxNode* loaded = nullptr;
    // The walk does not stop at a match: if names repeat, the last node wins.
    for (OxNodeIterator it = scene.nodeListIterator(); it.hasNext();) {
        OxNode* node = it.next();
        if (node->getName() == figureName)
            loaded = node;
    }
    // The count so far is taken off at the end, so the note covers only this figure's runs.
    const int before = setup.pane->rebuildCount();
    QTreeView baselineView;
    baselineView.setUniformRowHeights(true);
    baselineView.resize(480, 900);
    baselineView.show();
    settle();

    auto showFigure = [&]() {
        OxBenchTimer timer;
        scene.setSelection({loaded});
        // The pane rebuilds and paints from posted events, so the selection alone would time
        // little of the work.
        settle();
        const double ms = timer.elapsedMs();
        scene.clearSelection();
        settle();
        return ms;
    };
    auto baseline = [&]() {
        OxBenchTimer timer;
        QStandardItemModel* model = eagerModel({loaded});
        baselineView.setModel(model);
        baselineView.expandAll();
        settle();
        const double ms = timer.elapsedMs();
        // The view does not own its model, so it lets go of it before the delete. Both steps are
        // outside the sample.
        baselineView.setModel(nullptr);
        delete model;
        settle();
        return ms;
    };
    OxBenchFigure showFigureFigure(QStringLiteral("parameters_show_figure"), QStringLiteral("ms"));
    showFigureFigure.alternate(runs, showFigure, baseline);
    showFigureFigure.print();
    // Each run makes one selection and one clear, so 7 runs make 14 changes to set against the
    // rebuilds.
    note(QStringLiteral("%1 pane rebuilds for %2 selections and clears").arg(setup.pane->rebuildCount() - before).arg(2 * runs));
    return 0;
}

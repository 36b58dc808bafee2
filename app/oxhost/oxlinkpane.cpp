// OxLinkPane: the breakdown of the current row's value, its link lists and one link's curve.

#include "oxlinkpane.h"

#include "oxcontroller.h"
#include "oxelidingitemdelegate.h"
#include "oxlinkbreakdown.h"
#include "oxlinkcurvewgt.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxrowfollower.h"
#include "oxscene.h"
#include "oxstyle.h"
#include "oxvalueexplainer.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// How long a jump waits for the Property Hierarchy to show a node it just selected: the
// tree refreshes after the selection's signals, on a later turn of the event loop.
const int kJumpRetries = 10;
// With ten retries this gives the tree about 200 ms before the jump is given up.
const int kJumpRetryMs = 20;

// A property's text as a title may measure it.
QString shownText(const OxNumericProperty* prop)
{
    return oxShownText(OxLinkBreakdown::propertyText(prop));
}

QListWidget* makeList(const QString& name, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    // A view doesn't take ownership of its delegate, so the list is made its parent.
    list->setItemDelegate(new OxElidingItemDelegate(list));
    list->setUniformItemSizes(true);
    return list;
}

QWidget* titled(const QString& title, const QString& name, QWidget* content, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* label = new QLabel(title, box);
    label->setObjectName(name);
    layout->addWidget(label);
    layout->addWidget(content);
    return box;
}

// Jumps at once if the tree can show the property, otherwise selects its node and tries again
// later. Both pointers are guarded because either object may be deleted between two tries.
void jumpInHierarchy(QPointer<QAbstractItemView> view, QPointer<OxProperty> prop, int retries)
{
    if (!view || !prop)
        return;
    bool can = false;
    // Called by name, since the view is known here only as an item view. If the call fails, can
    // stays false and the retries run out.
    QMetaObject::invokeMethod(view, "canJumpToProperty", Q_RETURN_ARG(bool, can), Q_ARG(OxProperty*, prop));
    if (can) {
        QMetaObject::invokeMethod(view, "jumpToProperty", Q_ARG(OxProperty*, prop));
        view->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The tree shows the selected nodes: the property's node joins them, and the jump
    // follows once the tree has its rows.
    OxNode* node = OxPropertyHelper::getDisplayNode(prop);
    // Ends the chain when the tries are used up or there is no node to select.
    if (retries <= 0 || !node || !oxScene)
        return;
    // Needed on the first try as a rule; later ones find the node selected and just wait for the
    // tree.
    if (!node->isSelected())
        oxScene->selectNode(node, true);
    // With the view as context, Qt drops the call if the view is deleted first. Each round has one
    // retry less, which bounds the recursion.
    QTimer::singleShot(kJumpRetryMs, view, [view, prop, retries]() { jumpInHierarchy(view, prop, retries - 1); });
}

}  // namespace

// prop and link are the whole choice; everything shown is derived from them by refresh().
// showProperty and chooseLink set them, refresh() drops or replaces what no longer holds, then
// fills the breakdown, the lists and the curve.
struct OxLinkPane::Private
{
    QPointer<OxNumericProperty> prop;  // Not owned.
    QPointer<OxERCLink> link;          // Not owned.
    QList<QMetaObject::Connection> connections;
    // The follower, the model and the widgets: owned through Qt parenting.
    OxRowFollower* follower = nullptr;
    OxLinkBreakdown* breakdown = nullptr;
    QLabel* title = nullptr;
    QTreeView* terms = nullptr;
    QListWidget* drivenBy = nullptr;
    QListWidget* drives = nullptr;
    QVector<QPointer<OxERCLink>> drivenByLinks;  // by row; not owned
    QVector<QPointer<OxERCLink>> drivesLinks;    // by row; not owned
    QLabel* curveTitle = nullptr;
    OxLinkCurveWgt* curve = nullptr;
    QTimer refreshTimer;
    // True while refresh() fills the views. The selection changes it causes there would otherwise
    // come back as choices of the user.
    bool filling = false;
};

OxLinkPane::OxLinkPane(QWidget* parent)
    : OxPane(QStringLiteral("Link Inspector"), parent), d(new Private)
{
    setObjectName(QStringLiteral("LinkInspectorPane"));
    setLabel(tr("Link Inspector"));

    d->follower = new OxRowFollower(this);
    // A row of no property (a node, a group) leaves the last one shown.
    connect(d->follower, &OxRowFollower::rowChosen, this, [this](OxNumericProperty* prop, OxERCLink* link) {
        if (prop)
            showProperty(prop, link);
    });

    d->title = new QLabel(this);
    d->title->setObjectName(QStringLiteral("LinkInspectorPropertyLbl"));
    d->title->setWordWrap(true);
    // A long label must not widen the window; the text is cut where the pane ends.
    d->title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    d->breakdown = new OxLinkBreakdown(this);
    d->terms = new QTreeView(this);
    d->terms->setObjectName(QStringLiteral("LinkInspectorTerms"));
    d->terms->setModel(d->breakdown);
    d->terms->setItemDelegate(new OxElidingItemDelegate(d->terms));
    d->terms->setRootIsDecorated(false);
    d->terms->setUniformRowHeights(true);
    d->terms->setSelectionBehavior(QAbstractItemView::SelectRows);
    d->terms->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every text whole; a narrow pane scrolls sideways rather than cut a name short.
    d->terms->header()->setStretchLastSection(false);
    d->terms->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Connected after setModel, because that call gives the view a new selection model and a
    // connection to the earlier one would stay silent.
    connect(d->terms->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &OxLinkPane::termChosen);

    d->drivenBy = makeList(QStringLiteral("LinkInspectorDrivenBy"), this);
    d->drives = makeList(QStringLiteral("LinkInspectorDrives"), this);
    // Both lists share the slots, which tell them apart by the item's list widget.
    for (QListWidget* list : { d->drivenBy, d->drives }) {
        connect(list, &QListWidget::currentItemChanged, this, &OxLinkPane::listRowChosen);
        connect(list, &QListWidget::itemDoubleClicked, this, &OxLinkPane::jumpTo);
    }
    auto* lists = new QSplitter(Qt::Horizontal, this);
    lists->setChildrenCollapsible(false);
    lists->addWidget(titled(tr("Driven by"), QStringLiteral("LinkInspectorDrivenByLbl"), d->drivenBy, lists));
    lists->addWidget(titled(tr("Drives"), QStringLiteral("LinkInspectorDrivesLbl"), d->drives, lists));

    d->curveTitle = new QLabel(this);
    d->curveTitle->setObjectName(QStringLiteral("LinkInspectorCurveLbl"));
    d->curveTitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    d->curve = new OxLinkCurveWgt(this);

    auto* curveBox = new QWidget(this);
    auto* curveLayout = new QVBoxLayout(curveBox);
    curveLayout->setContentsMargins(0, 0, 0, 0);
    curveLayout->setSpacing(2);
    curveLayout->addWidget(d->curveTitle);
    curveLayout->addWidget(d->curve, 1);

    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("LinkInspectorSplitter"));
    split->setChildrenCollapsible(false);
    split->addWidget(d->terms);
    split->addWidget(lists);
    split->addWidget(curveBox);
    split->setStretchFactor(0, 4);
    split->setStretchFactor(1, 1);
    split->setStretchFactor(2, 4);

    auto* layout = new QVBoxLayout(this);
    // A style that doesn't know this metric may answer zero or less; 4 pixels are used then.
    const int metric = style()->pixelMetric(OxStyle::PM_LayoutSpacing);
    const int m = metric > 0 ? metric : 4;
    layout->setContentsMargins(m, m, m, m);
    layout->setSpacing(m);
    layout->addWidget(d->title);
    layout->addWidget(split, 1);

    // Changes come in bursts (a drag, a load): the pane is filled once after them.
    d->refreshTimer.setSingleShot(true);
    // An interval of 0 fires when control is back in the event loop, after the signals of the
    // current burst.
    d->refreshTimer.setInterval(0);
    connect(&d->refreshTimer, &QTimer::timeout, this, &OxLinkPane::refresh);
    if (oxScene) {
        connect(oxScene, &OxScene::frameChanged, this, &OxLinkPane::requestRefresh);
        // A new selection makes the follower attach again; the pane itself is refilled when a row
        // is chosen.
        connect(oxScene, &OxScene::nodeSelectionListChanged, this, &OxLinkPane::followViews);
        connect(oxScene, &OxScene::sceneLoaded, this, &OxLinkPane::requestRefresh);
        connect(oxScene, &OxScene::nodeListChanged, this, &OxLinkPane::requestRefresh);
    }
    // Fills the title with its hint, since no property is chosen yet.
    refresh();
}

OxLinkPane::~OxLinkPane() = default;

OxNumericProperty* OxLinkPane::property() const { return d->prop; }
OxERCLink* OxLinkPane::link() const { return d->link; }
OxLinkBreakdown* OxLinkPane::breakdown() const { return d->breakdown; }
QTreeView* OxLinkPane::termsView() const { return d->terms; }
OxLinkCurveWgt* OxLinkPane::curve() const { return d->curve; }
QListWidget* OxLinkPane::drivenByList() const { return d->drivenBy; }
QListWidget* OxLinkPane::drivesList() const { return d->drives; }

void OxLinkPane::showEvent(QShowEvent* event)
{
    OxPane::showEvent(event);
    // Attaches again each time the pane is shown, so it follows the views there are at that
    // moment.
    followViews();
}

void OxLinkPane::followViews()
{
    d->follower->attach();
}

// A given link with an owner overrides prop. A new property forgets the old link, and refresh()
// then picks one if none was given; the same property keeps its link and its connections.
void OxLinkPane::showProperty(OxNumericProperty* prop, OxERCLink* link)
{
    // An ERC row explains the property its link drives: that is what the curve shows.
    if (link && link->getOwner())
        prop = qobject_cast<OxNumericProperty*>(link->getOwner());
    if (prop != d->prop) {
        d->prop = prop;
        d->link = nullptr;
        connectProperty();
    }
    if (link)
        d->link = link;
    // Filled at once rather than through the timer, so the accessors and the views agree with the
    // choice on return.
    refresh();
}

// Replaces the connections to the previous property by those to d->prop. With a null property it
// just disconnects, which refresh() uses after dropping one.
void OxLinkPane::connectProperty()
{
    for (const QMetaObject::Connection& c : qAsConst(d->connections))
        disconnect(c);
    d->connections.clear();
    OxNumericProperty* prop = d->prop;
    if (!prop)
        return;
    // An alias is watched together with its source: the title shows the alias's own label, while
    // links and values are read from the source.
    QList<OxNumericProperty*> faces{ prop };
    if (oxAliasSource(prop) != prop)
        faces << oxAliasSource(prop);
    for (OxNumericProperty* p : faces) {
        // By the time the delayed refresh runs, d->prop is null if the property itself was
        // deleted, and the pane shows its hint.
        d->connections << connect(p, &QObject::destroyed, this, &OxLinkPane::requestRefresh)
                       << connect(p, &OxNumericProperty::valueChanged, this, &OxLinkPane::requestRefresh)
                       << connect(p, &OxNumericProperty::attributesChanged, this, &OxLinkPane::requestRefresh)
                       << connect(p, &OxNumericProperty::controllerListChanged, this,
                                  &OxLinkPane::requestRefresh)
                       << connect(p, &OxNumericProperty::slaveControllerListChanged, this,
                                  &OxLinkPane::requestRefresh)
                       << connect(p, &OxProperty::labelChanged, this, &OxLinkPane::requestRefresh);
    }
}

void OxLinkPane::requestRefresh()
{
    // Starting a running single-shot timer restarts it, so twenty signals in one turn still lead
    // to one refresh.
    d->refreshTimer.start();
}

// Works in a fixed order: check the property, settle the link, fill the views, then write the
// titles. The later steps read what the earlier ones settled.
void OxLinkPane::refresh()
{
    // A refresh still waiting would only repeat this one.
    d->refreshTimer.stop();
    // A property whose node left the scene is gone for the user, whoever still holds it.
    const OxNode* node = OxPropertyHelper::getNode(d->prop);
    if (d->prop && (!node || !node->getScene()))
        d->prop = nullptr;
    OxNumericProperty* prop = d->prop;
    // The property has gone but its connections are still listed, so they are dropped.
    if (!prop && !d->connections.isEmpty())
        connectProperty();
    // The link must still touch the property: one end or the other.
    OxERCLink* link = d->link;
    const OxNumericProperty* source = oxAliasSource(prop);
    // The controller end is compared through its alias source, so a link made to an alias still
    // counts as touching the source.
    if (link && (!source || (link->getOwner() != source && oxAliasSource(link->getProperty()) != source)))
        link = nullptr;
    if (!link && source) {
        // Without a link, the first ERC link that drives the property is taken, otherwise the
        // first one it drives. Controllers of other kinds cast to null and are passed over.
        for (int i = 0; i < source->getNumControllers() && !link; ++i)
            link = qobject_cast<OxERCLink*>(source->getController(i));
        for (int i = 0; i < source->getNumSlaveControllers() && !link; ++i)
            link = qobject_cast<OxERCLink*>(source->getSlaveController(i));
    }
    // Stored before the lists are filled, as fillLists marks the row of d->link as current.
    d->link = link;

    d->filling = true;
    const OxValueExplanation e = OxValueExplainer::explain(prop);
    d->breakdown->showExplanation(prop, e);
    fillLists();
    // A link the property drives is no step of its value, so it has no row here and nothing is
    // selected in the breakdown.
    const int row = d->breakdown->rowOfLink(link);
    if (row >= 0)
        d->terms->selectionModel()->setCurrentIndex(d->breakdown->index(row, 0),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    d->filling = false;

    QString title;
    if (!prop) {
        title = tr("Choose a property in the Property Hierarchy or the Parameters pane.");
    } else {
        // Column 4 of the last row is the final value. If the explanation gave no rows, the index
        // is invalid and the text after the equals sign is empty.
        title = tr("%1 = %2").arg(shownText(prop),
                                  d->breakdown->index(d->breakdown->rowCount() - 1, 4).data().toString());
        if (source != prop)
            title += QLatin1String("  ") + tr("(alias of %1)").arg(shownText(source));
        if (OxNumericProperty* partner = source->getLinkedProperty())
            title += QLatin1String("  ")
                     + tr("(linked with %1: both hold this raw value)").arg(shownText(partner));
    }
    d->title->setText(title);
    d->title->setToolTip(oxCutTextToolTip(OxLinkBreakdown::propertyText(prop)));
    // An unchanged link returns early there, so a refresh during a drag of a key doesn't interrupt
    // it or reset the zoom.
    d->curve->setLink(link);
    d->curveTitle->setText(
        link ? tr("%1: %2 drives %3")
                   .arg(OxERCLink::getERCText(link->getType()), shownText(link->getProperty()),
                        shownText(qobject_cast<OxNumericProperty*>(link->getOwner())))
             : QString());
}

// Rebuilds both lists along with the vectors that map their rows to links. It runs inside
// refresh(), whose filling flag keeps the current-row signals from choosing a link.
void OxLinkPane::fillLists()
{
    const OxNumericProperty* source = oxAliasSource(d->prop.data());
    d->drivenBy->clear();
    d->drives->clear();
    d->drivenByLinks.clear();
    d->drivesLinks.clear();
    if (!source)
        return;
    // The item's constructor appends it to the list, and the link goes to the end of the vector in
    // the same call, so row r of the list is entry r of links.
    auto add = [this](QListWidget* list, QVector<QPointer<OxERCLink>>& links, OxERCLink* link,
                      const OxNumericProperty* other) {
        auto* item = new QListWidgetItem(
            tr("%1 : %2").arg(OxERCLink::getERCText(link->getType()), OxLinkBreakdown::propertyText(other)), list);
        links.append(link);
        if (link == d->link)
            list->setCurrentItem(item);
    };
    // The row is not i: controllers that are no ERC links are skipped, so with such a one at index
    // 1 the link at index 2 sits in row 1.
    for (int i = 0; i < source->getNumControllers(); ++i)
        if (auto* link = qobject_cast<OxERCLink*>(source->getController(i)))
            add(d->drivenBy, d->drivenByLinks, link, link->getProperty());
    for (int i = 0; i < source->getNumSlaveControllers(); ++i)
        if (auto* link = qobject_cast<OxERCLink*>(source->getSlaveController(i)))
            add(d->drives, d->drivesLinks, link, qobject_cast<OxNumericProperty*>(link->getOwner()));
}

void OxLinkPane::chooseLink(OxERCLink* link)
{
    // Choosing the current link again stops here, so it causes no further refresh.
    if (d->filling || !link || link == d->link)
        return;
    d->link = link;
    // Refreshed later: the lists that told of the choice are still handing it out.
    requestRefresh();
}

void OxLinkPane::termChosen()
{
    // Rows without a link, and the -1 of no current row, give null, which chooseLink ignores.
    chooseLink(d->breakdown->linkOfRow(d->terms->currentIndex().row()));
}

void OxLinkPane::listRowChosen(QListWidgetItem* item)
{
    // The signal carries null when the list loses its current item, for example on being cleared.
    if (!item)
        return;
    const QListWidget* list = item->listWidget();
    const QVector<QPointer<OxERCLink>>& links = list == d->drivenBy ? d->drivenByLinks : d->drivesLinks;
    chooseLink(links.value(list->row(item)));
}

void OxLinkPane::jumpTo(QListWidgetItem* item)
{
    if (!item)
        return;
    const QListWidget* list = item->listWidget();
    // The jump goes to the far end of the link: from "Driven by" to the controlling property, from
    // "Drives" to the owner.
    const bool drivenBy = list == d->drivenBy;
    OxERCLink* link = (drivenBy ? d->drivenByLinks : d->drivesLinks).value(list->row(item));
    if (!link)
        return;
    // The cast gives both branches a common type; the target needs no numeric interface for the
    // jump.
    OxProperty* target = drivenBy ? static_cast<OxProperty*>(link->getProperty()) : link->getOwner();
    // Attached first, so that the hierarchy view asked for next is the current one.
    d->follower->attach();
    jumpInHierarchy(d->follower->hierarchyView(), target, kJumpRetries);
}

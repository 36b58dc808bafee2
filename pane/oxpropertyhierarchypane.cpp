// OxPropertyHierarchyPane: the Property Hierarchy pane and its deferred refresh.

#include "oxpropertyhierarchypane.h"

#include "oxpropertyhierarchyeditviewwgt.h"

#include "oxapp.h"
#include "oxfilternavigationbar.h"
#include "oxscene.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QPointer>
#include <QSettings>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const char kSettingsGroup[] = "PropertyHierarchyPane";

} // namespace

OxRefreshPEEvent::OxRefreshPEEvent()
    : QEvent(registeredType())
{
}

QEvent::Type OxRefreshPEEvent::registeredType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

struct OxPropertyHierarchyPane::Private
{
    QPointer<OxPropertyHierarchyEditViewWgt> editViewWgt;  // Owned through Qt parenting.
    QVBoxLayout* layout = nullptr;  // Owned by the pane.
    QAtomicInt refreshBlockCount = 0;
    bool refreshPosted = false;
    bool fullUpdatePending = false;
    bool selectionUpdatePending = true;   // the first show builds the tree
    bool processUpdatePending = false;
};

OxPropertyHierarchyPane::OxPropertyHierarchyPane()
    : OxPane(QStringLiteral("Property Hierarchy"))
    , d(new Private)
{
    // The name stays the host's key; the label is what people read.
    setLabel(tr("Property Hierarchy"));
    if (oxScene) {
        connect(oxScene, SIGNAL(nodeSelectionListChanged()), this, SLOT(selectionUpdate()));
        connect(oxScene, SIGNAL(sceneLoadStarting()), this, SLOT(blockRefresh()));
        connect(oxScene, SIGNAL(sceneLoaded()), this, SLOT(unblockRefresh()));
        // A node that comes into the scene (a script's, an undone removal's) or moves (an
        // undone reparent) may belong below a shown one, and a bone to a shown figure:
        // nobody shown tells of either.
        auto nodeCame = [this](OxNode* node) {
            if (qobject_cast<OxBone*>(node))
                fullSelectionUpdate();
            else
                selectionUpdate();
        };
        connect(oxScene, &OxScene::nodeAdded, this, nodeCame);
        // Moved below a shown node, a node nobody watched appears there.
        connect(oxScene, &OxScene::nodeParentChanged, this, nodeCame);
    }

    d->layout = new QVBoxLayout;
    setLayout(d->layout);

    d->editViewWgt = new OxPropertyHierarchyEditViewWgt(nullptr);
    if (OxFilterNavigationBar* filterBar = d->editViewWgt->getFilterBar())
        filterBar->setRelativeFilterPath(
            QString::fromLatin1(QT_TRANSLATE_NOOP("OxFilterNavigationBar", "Properties")));

    connect(d->editViewWgt, &OxPropertyHierarchyEditViewWgt::needFullRebuild, this,
            &OxPropertyHierarchyPane::fullSelectionUpdate);
    connect(d->editViewWgt, &OxPropertyHierarchyEditViewWgt::needRebuild, this,
            &OxPropertyHierarchyPane::selectionUpdate);
    connect(d->editViewWgt, &OxPropertyHierarchyEditViewWgt::needProcessUpdate, this,
            &OxPropertyHierarchyPane::processUpdate);

    d->layout->addWidget(d->editViewWgt, 0);
    applyMargins();

    if (oxApp && oxApp->keepsSettings()) {
        QSettings settings;
        settings.beginGroup(QLatin1String(kSettingsGroup));
        d->editViewWgt->restoreSettings(settings);
    }
}

OxPropertyHierarchyPane::~OxPropertyHierarchyPane()
{
    if (oxApp && oxApp->keepsSettings()) {
        QSettings settings;
        settings.beginGroup(QLatin1String(kSettingsGroup));
        d->editViewWgt->saveSettings(settings);
    }
    // The body goes first, while the record its last requests reach still exists.
    delete d->editViewWgt;
    delete d;
}

OxPropertyHierarchyEditViewWgt* OxPropertyHierarchyPane::getEditViewWgt() const
{
    return d->editViewWgt;
}

void OxPropertyHierarchyPane::jumpToProperty(OxProperty* prop)
{
    if (d->editViewWgt)
        d->editViewWgt->jumpToProperty(prop);
}

bool OxPropertyHierarchyPane::canJumpToProperty(OxProperty* prop)
{
    return d->editViewWgt && d->editViewWgt->canJumpToProperty(prop);
}

void OxPropertyHierarchyPane::expandAll()
{
    if (d->editViewWgt)
        d->editViewWgt->expandAll();
}

void OxPropertyHierarchyPane::expandSelected(bool recurse)
{
    if (d->editViewWgt)
        d->editViewWgt->expandSelected(recurse);
}

void OxPropertyHierarchyPane::expandSelected()
{
    expandSelected(true);
}

void OxPropertyHierarchyPane::closeAll()
{
    if (d->editViewWgt)
        d->editViewWgt->closeAll();
}

void OxPropertyHierarchyPane::closeSelected(bool recurse)
{
    if (d->editViewWgt)
        d->editViewWgt->closeSelected(recurse);
}

void OxPropertyHierarchyPane::closeSelected()
{
    closeSelected(true);
}

void OxPropertyHierarchyPane::blockRefresh()
{
    d->refreshBlockCount.ref();
}

void OxPropertyHierarchyPane::unblockRefresh()
{
    // Only the decrement that ends the outermost load may post; an unmatched
    // sceneLoaded() must not drive the count below zero and block the pane for good.
    int count = d->refreshBlockCount.loadRelaxed();
    while (count > 0 && !d->refreshBlockCount.testAndSetOrdered(count, count - 1))
        count = d->refreshBlockCount.loadRelaxed();
    if (count == 1)
        needRefresh();
}

void OxPropertyHierarchyPane::needRefresh()
{
    if (!isVisible() || d->refreshBlockCount.loadRelaxed() >= 1 || d->refreshPosted)
        return;
    if (!oxApp || oxApp->isClosing())
        return;
    d->refreshPosted = true;
    QCoreApplication::postEvent(this, new OxRefreshPEEvent, Qt::NormalEventPriority);
}

void OxPropertyHierarchyPane::selectionUpdate()
{
    d->selectionUpdatePending = true;
    needRefresh();
}

void OxPropertyHierarchyPane::fullSelectionUpdate()
{
    d->fullUpdatePending = true;
    needRefresh();
}

void OxPropertyHierarchyPane::processUpdate()
{
    d->processUpdatePending = true;
    needRefresh();
}

bool OxPropertyHierarchyPane::event(QEvent* e)
{
    if (e->type() == OxRefreshPEEvent::registeredType()) {
        // Cleared first: a request made while the refresh runs must post the next one.
        d->refreshPosted = false;
        handleRefresh();
        return true;
    }
    return OxPane::event(e);
}

void OxPropertyHierarchyPane::handleRefresh()
{
    // Flags are cleared before the call, so that requests raised during it survive.
    if (d->fullUpdatePending) {
        d->fullUpdatePending = false;
        d->selectionUpdatePending = false;
        d->processUpdatePending = false;
        if (d->editViewWgt)
            d->editViewWgt->rebuild(true, false);
    } else if (d->selectionUpdatePending) {
        const bool process = d->processUpdatePending;
        d->selectionUpdatePending = false;
        d->processUpdatePending = false;
        if (d->editViewWgt)
            d->editViewWgt->rebuild(false, process);
    } else if (d->processUpdatePending) {
        d->processUpdatePending = false;
        if (d->editViewWgt)
            d->editViewWgt->processUpdate();
    }
}

void OxPropertyHierarchyPane::showEvent(QShowEvent* e)
{
    if (d->refreshPosted || d->fullUpdatePending || d->selectionUpdatePending || d->processUpdatePending) {
        d->refreshPosted = false;
        needRefresh();
    }
    OxPane::showEvent(e);
}

void OxPropertyHierarchyPane::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::StyleChange)
        applyMargins();
    OxPane::changeEvent(e);
}

void OxPropertyHierarchyPane::applyMargins()
{
    const int margin = style()->pixelMetric(QStyle::PM_CustomBase, nullptr, nullptr);
    d->layout->setContentsMargins(margin, margin, margin, margin);
}

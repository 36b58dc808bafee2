// The options dialog of ERC Freeze.
#include "oxercfreezedlg.h"

#include "erc/oxercfreezeitem.h"
#include "erc/oxinhierarchyfilter.h"
#include "erc/oxpropertyselectionwgt.h"
#include "erc/oxrefreshpropertiesevent.h"

#include "oxapp.h"
#include "oxercfreeze.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

// Collects the options of an ERC freeze and shows which properties it would take before the user
// confirms. The constructor builds the widgets into a private record and wires their signals. A
// change of the control property, the attenuate property or the keyed state posts one event, whose
// handler refills the tree from the whole hierarchy around the control node. A rebuild makes new
// rows, so check marks the user changed by hand do not survive it. The getters read the widgets
// directly, so their answers follow the current state of the dialog.
const QString childPrefix = QStringLiteral("ERCFreezeDlg");

} // namespace

// The slots and getters share this record. It is deleted before QWidget deletes the child widgets
// it points to, which is why the destructor has to cut their connections first.
struct OxERCFreezeDlg::Private
{
    // Owned through Qt parenting.
    OxPropertySelectionWgt* controlSelection = nullptr;
    QTreeWidget* propertyTree = nullptr;
    QCheckBox* restoreFigure = nullptr;
    QCheckBox* applyControl = nullptr;
    QCheckBox* restoreRigging = nullptr;
    QCheckBox* keyed = nullptr;
    QGroupBox* attenuateGroup = nullptr;
    OxPropertySelectionWgt* attenuateSelection = nullptr;
    QComboBox* attenuateMode = nullptr;
    QMenu* contextMenu = nullptr;
    // True from the posting of a refresh event until its rebuild has ended, so three changes made
    // before the event is delivered cost one rebuild.
    bool refreshPending = false;
    // Every layout that takes the spacing unit.
    QList<QBoxLayout*> layouts;
};

OxERCFreezeDlg::OxERCFreezeDlg(QWidget* parent, const QString& name)
    : OxBasicDialog(parent, name)
    , d(new Private)
{
    setWindowTitle(tr("ERC Freeze Options"));

    auto* controlGroup = new QGroupBox(tr("Control Property Selection"), this);
    controlGroup->setObjectName(childPrefix + QStringLiteral("ControlPropSelectionGB"));
    auto* controlLayout = new QVBoxLayout(controlGroup);
    // Each layout is recorded as it is made, because applyStyleMetrics() reaches only the layouts
    // in this list.
    d->layouts.append(controlLayout);
    d->controlSelection = new OxPropertySelectionWgt(controlGroup, QString(), false);
    d->controlSelection->setObjectName(childPrefix + QStringLiteral("ControlPropSelectionWgt"));
    d->controlSelection->setCreateVisible(true);
    controlLayout->addWidget(d->controlSelection);
    addWidget(controlGroup, 0, Qt::Alignment());

    d->attenuateGroup = new QGroupBox(tr("Attenuate : "), this);
    d->attenuateGroup->setObjectName(childPrefix + QStringLiteral("AttenuateGB"));
    d->attenuateGroup->setCheckable(true);
    d->attenuateGroup->setChecked(false);
    auto* attenuateLayout = new QVBoxLayout(d->attenuateGroup);
    d->layouts.append(attenuateLayout);
    auto* modeRow = new QHBoxLayout;
    d->layouts.append(modeRow);
    attenuateLayout->addLayout(modeRow);
    auto* modeLbl = new QLabel(tr("Mode :"), d->attenuateGroup);
    modeLbl->setObjectName(childPrefix + QStringLiteral("AttenuateModeLbl"));
    modeLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    modeRow->addWidget(modeLbl, 0);
    d->attenuateMode = new QComboBox(d->attenuateGroup);
    d->attenuateMode->setObjectName(childPrefix + QStringLiteral("AttenuateModeCmb"));
    // The item data carries the enumerator that getAttenuateMode() reads back, so the result
    // depends neither on the order of the entries nor on their translation.
    d->attenuateMode->addItem(tr("Sub-Component(s)"), OxERCFreeze::AttenuateFrozen);
    d->attenuateMode->addItem(tr("Controller"), OxERCFreeze::AttenuateControl);
    modeRow->addWidget(d->attenuateMode, 0);
    // Created without a parent; adding it to the group's layout below makes it a child of the
    // group.
    d->attenuateSelection = new OxPropertySelectionWgt(nullptr, QString(), false);
    d->attenuateSelection->setObjectName(childPrefix + QStringLiteral("AttenuateSelectionWgt"));
    // With no reference node the filter offers every node; updateAttentuateNodes() replaces it
    // once a control node is chosen.
    d->attenuateSelection->setNodeFilter(new OxInHierarchyFilter(nullptr));
    attenuateLayout->addWidget(d->attenuateSelection);
    addWidget(d->attenuateGroup);

    d->keyed = new QCheckBox(tr("Keyed (Extract from Play Range)"), this);
    d->keyed->setObjectName(childPrefix + QStringLiteral("KeyedCbx"));
    d->keyed->setChecked(false);
    // Stays disabled until validateAttenuateProperty() meets a clamped numeric control property.
    d->keyed->setEnabled(false);
    connect(d->keyed, &QCheckBox::stateChanged, this, &OxERCFreezeDlg::refreshFreezeList);
    addWidget(d->keyed);

    auto* freezeGroup = new QGroupBox(tr("Freeze Properties"), this);
    freezeGroup->setObjectName(childPrefix + QStringLiteral("FreezePropsGB"));
    auto* freezeLayout = new QVBoxLayout(freezeGroup);
    d->layouts.append(freezeLayout);
    addWidget(freezeGroup);
    d->propertyTree = new QTreeWidget(freezeGroup);
    d->propertyTree->setObjectName(childPrefix + QStringLiteral("FreezePropertyTreeWgt"));
    d->propertyTree->setColumnCount(5);
    d->propertyTree->setHeaderLabels({ tr("Property"), tr("Node"), tr("Object"), tr("Raw Value"),
                                       tr("Default Value"), QString() });
    d->propertyTree->setSortingEnabled(true);
    d->propertyTree->setAllColumnsShowFocus(true);
    d->propertyTree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The list is what the user checks before confirming: room for a dozen rows and the
    // five columns, since the dialog opens at its minimum size.
    d->propertyTree->setMinimumSize(760, 12 * d->propertyTree->fontMetrics().height() + d->propertyTree->header()->sizeHint().height());
    freezeLayout->addWidget(d->propertyTree);

    auto* optionsGroup = new QGroupBox(tr("Additional Options"), this);
    optionsGroup->setObjectName(childPrefix + QStringLiteral("AdditionalOptionsGB"));
    auto* optionsLayout = new QVBoxLayout(optionsGroup);
    d->layouts.append(optionsLayout);
    addWidget(optionsGroup);
    d->restoreFigure = new QCheckBox(tr("Restore Figure"), optionsGroup);
    d->restoreFigure->setObjectName(childPrefix + QStringLiteral("RestoreFigureCbx"));
    d->applyControl = new QCheckBox(tr("Apply Control Property"), optionsGroup);
    d->applyControl->setObjectName(childPrefix + QStringLiteral("ApplyControlPropCbx"));
    d->restoreRigging = new QCheckBox(tr("Restore Figure Rigging"), optionsGroup);
    d->restoreRigging->setObjectName(childPrefix + QStringLiteral("RestoreFigureRigCbx"));
    for (QCheckBox* box : { d->restoreFigure, d->applyControl, d->restoreRigging }) {
        box->setChecked(true);
        optionsLayout->addWidget(box);
    }

    // Has to follow the last append to the layout list, or the layouts added later would keep the
    // default spacing.
    applyStyleMetrics();

    // These connections come after the initial states are set, so building the dialog does not run
    // the slots through the check boxes.
    connect(d->restoreFigure, &QCheckBox::stateChanged, this, &OxERCFreezeDlg::enableApplyControl);
    connect(d->attenuateGroup, &QGroupBox::clicked, this, &OxERCFreezeDlg::refreshFreezeList);
    // Slots run in the order they were connected: the exclusion and the Keyed box are brought up
    // to date first, then the rebuild is requested.
    connect(d->controlSelection, &OxPropertySelectionWgt::propertySelectionChanged,
            this, &OxERCFreezeDlg::validateAttenuateProperty);
    connect(d->controlSelection, &OxPropertySelectionWgt::propertySelectionChanged,
            this, &OxERCFreezeDlg::refreshFreezeList);
    connect(d->attenuateSelection, &OxPropertySelectionWgt::propertySelectionChanged,
            this, &OxERCFreezeDlg::refreshFreezeList);
    connect(d->controlSelection, &OxPropertySelectionWgt::nodeSelected,
            this, &OxERCFreezeDlg::updateAttentuateNodes);

    d->contextMenu = new QMenu(this);
    d->contextMenu->setObjectName(childPrefix + QStringLiteral("ContextMenu"));
    d->contextMenu->addAction(tr("Toggle Selected"), this, &OxERCFreezeDlg::toggleSelectedItems);
    // Makes the tree emit customContextMenuRequested instead of handling the menu event itself.
    d->propertyTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(d->propertyTree, &QWidget::customContextMenuRequested, this, &OxERCFreezeDlg::showMenu);

    // Widening the labels changes the layout's minimum, so the size hint is taken only afterwards.
    alignLabelWidths(this);
    resize(minimumSizeHint());
}

OxERCFreezeDlg::~OxERCFreezeDlg()
{
    // The children die after the private record; their last signals must not reach it.
    const QList<QObject*> children = findChildren<QObject*>();
    for (QObject* child : children)
        disconnect(child, nullptr, this, nullptr);
}

// Works in two passes: the first collects the labels that count and finds the largest size hint,
// the second fixes that width on each of them. Hints of 40, 65 and 52 give three labels 65 wide,
// which lines up the fields beside them. A null dialog is ignored.
void OxERCFreezeDlg::alignLabelWidths(QWidget* dialog)
{
    if (!dialog)
        return;
    QList<QLabel*> labels;
    int width = 0;
    const QList<QLabel*> all = dialog->findChildren<QLabel*>();
    for (QLabel* label : all) {
        // Widgets count as hidden until their window is first shown; only an explicit
        // hide leaves a label out. Labels of other windows (the chooser's create dialog)
        // have layouts of their own.
        QWidget* parent = label->parentWidget();
        if (label->window() != dialog
            || (parent && parent->testAttribute(Qt::WA_WState_ExplicitShowHide) && parent->isHidden()))
            continue;
        labels.append(label);
        width = qMax(width, label->sizeHint().width());
    }
    for (QLabel* label : qAsConst(labels))
        label->setFixedWidth(width);
}

OxPropertySelectionWgt* OxERCFreezeDlg::getControlSelectionWgt() const
{
    return d->controlSelection;
}

OxPropertySelectionWgt* OxERCFreezeDlg::getAttenuateSelectionWgt() const
{
    return d->attenuateSelection;
}

bool OxERCFreezeDlg::isAttenuateChecked() const
{
    return d->attenuateGroup->isChecked();
}

int OxERCFreezeDlg::getAttenuateMode() const
{
    return d->attenuateMode->currentData(Qt::UserRole).toInt();
}

// Walks the tree from top to bottom, so the user's sorting decides the order of the result. The
// type test has to come before the static_cast, which checks nothing itself.
QList<OxNumericProperty*> OxERCFreezeDlg::getFreezeProperties() const
{
    QList<OxNumericProperty*> list;
    for (QTreeWidgetItemIterator it(d->propertyTree); *it; ++it) {
        if ((*it)->type() != OxERCFreezeItem::Type || (*it)->checkState(0) != Qt::Checked)
            continue;
        if (OxNumericProperty* prop = static_cast<OxERCFreezeItem*>(*it)->getProperty())
            list.append(prop);
    }
    return list;
}

// Disabling a check box leaves its check mark in place, so both states are tested; otherwise an
// earlier tick would still count after a switch to an unclamped control property.
bool OxERCFreezeDlg::isKeyed() const
{
    return d->keyed->isEnabled() && d->keyed->isChecked();
}

bool OxERCFreezeDlg::isRestoreFigure() const
{
    return d->restoreFigure->isChecked();
}

bool OxERCFreezeDlg::isRestoreRigging() const
{
    return d->restoreRigging->isChecked();
}

// The box is disabled while Restore Figure is off, and its remaining tick must not count then.
bool OxERCFreezeDlg::isApplyController() const
{
    return d->applyControl->isEnabled() && d->applyControl->isChecked();
}

// Returning without calling the base class keeps the dialog open, so the user can complete the
// choice. The node is tested first because a property can only be chosen on a node.
void OxERCFreezeDlg::accept()
{
    QWidget* parent = oxApp && oxApp->getDialogParent() ? oxApp->getDialogParent() : this;
    if (!d->controlSelection->getSelectedNode()) {
        QMessageBox::warning(parent, tr("ERC Freeze"), tr("You must select a node."), QMessageBox::Ok,
                             QMessageBox::NoButton);
        return;
    }
    if (!d->controlSelection->getSelectedProperty()) {
        QMessageBox::warning(parent, tr("ERC Freeze"), tr("You must select a property."), QMessageBox::Ok,
                             QMessageBox::NoButton);
        return;
    }
    OxBasicDialog::accept();
}

// Keeps the control property from being offered as its own attenuator, and allows a keyed freeze
// only for a clamped numeric control property. A null or non-numeric selection turns Keyed off.
void OxERCFreezeDlg::validateAttenuateProperty()
{
    OxProperty* prop = d->controlSelection->getSelectedProperty();
    d->attenuateSelection->setExcludedProperty(prop);
    auto* numeric = qobject_cast<OxNumericProperty*>(prop);
    const bool keyedWanted = numeric && numeric->isClamped();
    if (d->keyed->isEnabled() != keyedWanted) {
        d->keyed->setEnabled(keyedWanted);
        // Enabling or disabling a box emits no stateChanged, yet it can change what isKeyed()
        // answers, so the rebuild is requested here.
        refreshFreezeList();
    }
}

void OxERCFreezeDlg::updateAttentuateNodes()
{
    // A fresh filter is made for each chosen node, and the drop-down takes it over.
    d->attenuateSelection->setNodeFilter(new OxInHierarchyFilter(d->controlSelection->getSelectedNode()));
}

void OxERCFreezeDlg::enableApplyControl()
{
    d->applyControl->setEnabled(d->restoreFigure->isChecked());
}

// Only posts a request, so the rebuild runs after the current signal has reached all its slots and
// sees the widgets in their final state. Nothing is posted while the application is closing.
void OxERCFreezeDlg::refreshFreezeList()
{
    if (d->refreshPending || (oxApp && oxApp->isClosing()))
        return;
    d->refreshPending = true;
    // The event queue takes ownership of the event, which therefore has to be allocated on the
    // heap.
    QCoreApplication::postEvent(this, new OxRefreshPropertiesEvent, Qt::NormalEventPriority);
}

// Flips each selected row by itself: with one checked and one unchecked row selected, the two swap
// states rather than becoming equal.
void OxERCFreezeDlg::toggleSelectedItems()
{
    for (QTreeWidgetItemIterator it(d->propertyTree, QTreeWidgetItemIterator::Selected); *it; ++it)
        (*it)->setCheckState(0, (*it)->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void OxERCFreezeDlg::showMenu(QPoint pos)
{
    // For a scrolling view the signal's position is in viewport coordinates, so the viewport does
    // the mapping, not the tree.
    d->contextMenu->exec(d->propertyTree->viewport()->mapToGlobal(pos));
}

// The refresh type is registered at run time and is no compile-time constant, so it is compared
// with if rather than in a switch.
bool OxERCFreezeDlg::event(QEvent* e)
{
    if (e->type() == OxRefreshPropertiesEvent::registeredType()) {
        rebuildFreezeList();
        // Cleared only after the rebuild, so a request raised by the rebuild itself is dropped
        // instead of causing another round.
        d->refreshPending = false;
        return true;
    }
    if (e->type() == QEvent::StyleChange)
        applyStyleMetrics();
    return OxBasicDialog::event(e);
}

// Empties the tree first, so a missing node or control property leaves an empty list. Otherwise it
// climbs to the top-most ancestor and offers that node's properties, then those of its
// descendants, to addNodeProperties().
void OxERCFreezeDlg::rebuildFreezeList()
{
    d->propertyTree->clear();
    OxNode* top = d->controlSelection->getSelectedNode();
    if (!top)
        return;
    while (OxNode* parent = top->getNodeParent())
        top = parent;
    OxProperty* control = d->controlSelection->getSelectedProperty();
    if (!control)
        return;
    // Counts only while the group is checked; with the group off, the property chosen there stays
    // a candidate for freezing.
    OxProperty* attenuate = d->attenuateGroup->isChecked() ? d->attenuateSelection->getSelectedProperty() : nullptr;

    const bool sorting = d->propertyTree->isSortingEnabled();
    // A sorted tree would reorder itself with each row inserted; switching sorting back on
    // afterwards sorts once.
    if (sorting)
        d->propertyTree->setSortingEnabled(false);
    QSet<const OxProperty*> listed;
    addNodeProperties(top, control, attenuate, listed);
    QList<OxNode*> children;
    top->getNodeChildren(children, true);
    for (OxNode* child : qAsConst(children))
        addNodeProperties(child, control, attenuate, listed);
    if (sorting)
        d->propertyTree->setSortingEnabled(true);
    for (int column = 0; column < 5; ++column)
        d->propertyTree->resizeColumnToContents(column);
}

// Adds a row for each property of the node that passes all the tests below. The set is shared by
// the calls of one rebuild, so a property met on two nodes gets a single row.
void OxERCFreezeDlg::addNodeProperties(OxNode* node, OxProperty* control, OxProperty* attenuate,
                                       QSet<const OxProperty*>& listed)
{
    if (!node)
        return;
    QList<OxProperty*> list;
    OxPropertyHelper::getPropertiesOnNode(node, list, true);
    const bool legacy = qobject_cast<OxLegacyFigure*>(node->getSkeleton()) != nullptr;
    if (!legacy)
        OxPropertyHelper::getPrivatePropertiesOnNode(node, list);
    const bool keyed = isKeyed();

    for (OxProperty* prop : qAsConst(list)) {
        if (legacy) {
            // On a legacy figure an alias is followed to its target; elsewhere aliases are
            // skipped.
            if (prop->getNumAliases() > 0)
                prop = prop->getAlias(0);
            if (!prop)
                continue;
        } else if (prop->isAlias()) {
            continue;
        }
        // Compared after the alias has been resolved, so the control property is also kept out
        // when a legacy alias leads to it.
        if (prop == control)
            continue;
        if (qobject_cast<OxNumericNodeProperty*>(prop) || qobject_cast<OxColorProperty*>(prop))
            continue;
        if (attenuate && prop == attenuate)
            continue;
        auto* numeric = qobject_cast<OxNumericProperty*>(prop);
        if (!numeric)
            continue;
        // A property with default 0 and raw value 0.3 is listed for a plain freeze, since it is
        // not at its default. For a keyed freeze the value does not matter: without keys in the
        // range the same property is skipped.
        if (keyed ? !OxERCFreeze::hasKeysInRange(numeric) : OxPropertyHelper::isAtDefaultValue(numeric))
            continue;
        // On a legacy figure an alias is met through its target and on its own node; a
        // property listed twice would be frozen twice.
        if (listed.contains(numeric))
            continue;
        listed.insert(numeric);
        new OxERCFreezeItem(d->propertyTree, numeric, keyed);
        // The same property is connected again at each rebuild; UniqueConnection keeps that to one
        // call of the slot.
        connect(numeric, &QObject::destroyed, this, &OxERCFreezeDlg::dropDeadRows, Qt::UniqueConnection);
    }
}

// Runs on the destroyed signal of a listed property. QObject clears its guarded pointers before
// emitting it, so the row already answers null here.
void OxERCFreezeDlg::dropDeadRows()
{
    QList<QTreeWidgetItem*> dead;
    for (QTreeWidgetItemIterator it(d->propertyTree); *it; ++it) {
        if ((*it)->type() == OxERCFreezeItem::Type && !static_cast<OxERCFreezeItem*>(*it)->getProperty())
            dead.append(*it);
    }
    // Deleting an item also takes it out of the tree; this waits until the iterator is finished
    // with the rows.
    qDeleteAll(dead);
}

// Runs once at construction and again on each style change, and gives all recorded layouts the
// same value for margins and spacing.
void OxERCFreezeDlg::applyStyleMetrics()
{
    const int m = style()->pixelMetric(QStyle::PM_CustomBase, nullptr, this);
    for (QBoxLayout* layout : qAsConst(d->layouts)) {
        layout->setContentsMargins(m, m, m, m);
        layout->setSpacing(m);
    }
}

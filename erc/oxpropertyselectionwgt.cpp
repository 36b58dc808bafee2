// The node-and-numeric-property chooser of the ERC dialogs.
#include "oxpropertyselectionwgt.h"

#include "erc/oxallnodeselectionfitler.h"

#include "oxapp.h"
#include "oxcreatepropertydlg.h"
#include "oxnode.h"
#include "oxnodeselectiondropdown.h"
#include "oxproperty.h"
#include "oxpropertyselectiondropdown.h"
#include "oxscene.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Ties a node drop-down to a property drop-down, so that the second lists the properties of the
// node chosen in the first. A node choice, a change of the scene's node list and setSelectedNode
// each end in setNode on the property drop-down, fed by getSelectedNode, which turns a node
// outside the scene into null. The create button runs a dialog on the chosen node and selects the
// last property made. The constructor fills both lists before it connects the node drop-down, so
// the first fill does not run the node slots.
const QString childPrefix = QStringLiteral("PropertySelection");

int spacingUnit(const QWidget* widget)
{
    // Without an application object, or when it has no style to give, the widget's own style
    // answers.
    QStyle* style = oxApp ? oxApp->getStyle() : nullptr;
    if (!style)
        style = widget->style();
    // PM_CustomBase opens the range Qt leaves to custom styles, so the number means something only
    // with a style that defines it.
    return style->pixelMetric(QStyle::PM_CustomBase, nullptr, widget);
}

} // namespace

struct OxPropertySelectionWgt::Private
{
    // Owned through Qt parenting.
    QVBoxLayout* layout = nullptr;
    QHBoxLayout* nodeRow = nullptr;
    QHBoxLayout* propertyRow = nullptr;
    OxNodeSelectionDropDown* nodeCmb = nullptr;
    OxPropertySelectionDropDown* propertyCmb = nullptr;
    QPushButton* createBtn = nullptr;
    OxCreatePropertyDlg* createDlg = nullptr;
    QPointer<OxProperty> excluded;
};

OxPropertySelectionWgt::OxPropertySelectionWgt(QWidget* parent, const QString& name, bool showCreate)
    : QWidget(parent)
    , d(new Private)
{
    setObjectName(name.isEmpty() ? childPrefix + QStringLiteral("Wgt") : name);

    d->layout = new QVBoxLayout(this);
    d->nodeRow = new QHBoxLayout;
    d->propertyRow = new QHBoxLayout;
    // The rows join the outer layout before they get widgets, so each addWidget below can make
    // this widget the Qt parent of what it adds.
    d->layout->addLayout(d->nodeRow);
    d->layout->addLayout(d->propertyRow);

    auto* nodeLbl = new QLabel(tr("Node :"), this);
    nodeLbl->setObjectName(childPrefix + QStringLiteral("NodeLbl"));
    nodeLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    d->nodeRow->addWidget(nodeLbl, 0);

    d->nodeCmb = new OxNodeSelectionDropDown(new OxAllNodeSelectionFitler, QStringLiteral("OxNode"), false, nullptr);
    d->nodeCmb->setObjectName(childPrefix + QStringLiteral("NodeCmb"));
    d->nodeCmb->setMinimumWidth(250);
    d->nodeRow->addWidget(d->nodeCmb, 1);

    auto* propertyLbl = new QLabel(tr("Property :"), this);
    propertyLbl->setObjectName(childPrefix + QStringLiteral("PropertyLbl"));
    propertyLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    d->propertyRow->addWidget(propertyLbl, 0);

    d->propertyCmb = new OxPropertySelectionDropDown(this);
    d->propertyCmb->setObjectName(childPrefix + QStringLiteral("PropertyCmb"));
    d->propertyCmb->setNumericOnly(true);
    d->propertyCmb->setShowHidden(true);
    // Signal to signal: a change in the drop-down is passed on as this widget's own.
    connect(d->propertyCmb, &OxPropertySelectionDropDown::propertySelectionChanged,
            this, &OxPropertySelectionWgt::propertySelectionChanged);
    d->propertyRow->addWidget(d->propertyCmb, 0);

    d->createBtn = new QPushButton(tr("Create New..."), this);
    d->createBtn->setObjectName(childPrefix + QStringLiteral("CreateNewBtn"));
    // 90 unless the translated text needs more: a clipped label reads as a fault.
    d->createBtn->setFixedWidth(qMax(90, d->createBtn->sizeHint().width()));
    d->createBtn->setVisible(showCreate);
    d->propertyRow->addWidget(d->createBtn, 0);

    applyStyleMetrics();

    d->nodeCmb->updateFilter();
    d->propertyCmb->setNode(d->nodeCmb->getSelectedNode());

    if (oxScene)
        connect(oxScene, &OxScene::nodeListChanged, this, &OxPropertySelectionWgt::updateNodeList);
    connect(d->nodeCmb, &OxNodeSelectionDropDown::nodeSelectionChanged,
            this, &OxPropertySelectionWgt::updatePropertyList);
    // Connected after updatePropertyList on purpose: Qt calls slots in the order of connection, so
    // the property list has been given the new node by the time nodeSelected goes out.
    connect(d->nodeCmb, &OxNodeSelectionDropDown::nodeSelectionChanged,
            this, &OxPropertySelectionWgt::nodeSelected);

    d->createDlg = new OxCreatePropertyDlg(this, QString(), false, 0, true, false);
    // Taken out once, here, because the same dialog object serves every later showCreateDlg call.
    for (int type : { 3, 5, 6, 7, 8, 9 })
        d->createDlg->removeType(type);

    connect(d->createBtn, &QPushButton::clicked, this, &OxPropertySelectionWgt::showCreateDlg);
}

OxPropertySelectionWgt::~OxPropertySelectionWgt()
{
    // The children die after the private record; their last signals must not reach it.
    if (oxScene)
        disconnect(oxScene, nullptr, this, nullptr);
    d->nodeCmb->disconnect(this);
    d->propertyCmb->disconnect(this);
}

OxNode* OxPropertySelectionWgt::getSelectedNode() const
{
    OxNode* node = d->nodeCmb->getSelectedNode();
    return node && node->isInScene() ? node : nullptr;
}

OxProperty* OxPropertySelectionWgt::getSelectedProperty() const
{
    return d->propertyCmb->getSelectedProperty();
}

void OxPropertySelectionWgt::setSelectedNode(OxNode* node)
{
    d->nodeCmb->setSelectedNode(node);
    // Reads the node back instead of using the argument, so a node outside the scene gives an
    // empty choice here too. The property list is set directly and does not depend on the
    // drop-down sending a signal.
    d->propertyCmb->setNode(getSelectedNode());
}

void OxPropertySelectionWgt::setSelectedProperty(OxProperty* prop)
{
    d->propertyCmb->setSelectedProperty(prop);
}

void OxPropertySelectionWgt::setNodeFilter(OxNodeSelectionFilter* filter)
{
    d->nodeCmb->setFilter(filter);
}

void OxPropertySelectionWgt::setCreateVisible(bool visible)
{
    d->createBtn->setVisible(visible);
}

void OxPropertySelectionWgt::setExcludedProperty(OxProperty* prop)
{
    d->excluded = prop;
    // Read before the exclude list is set, since that may move the selection. With A chosen,
    // excluding B selects A again if the choice was lost; excluding A leaves whatever the
    // drop-down now shows.
    OxProperty* previous = d->propertyCmb->getSelectedProperty();
    QList<OxProperty*> exclude;
    if (prop)
        exclude.append(prop);
    d->propertyCmb->setExcludeList(exclude);
    if (previous && previous != prop && d->propertyCmb->getSelectedProperty() != previous)
        d->propertyCmb->setSelectedProperty(previous);
}

OxNodeSelectionDropDown* OxPropertySelectionWgt::nodeDropDown() const
{
    return d->nodeCmb;
}

OxPropertySelectionDropDown* OxPropertySelectionWgt::propertyDropDown() const
{
    return d->propertyCmb;
}

void OxPropertySelectionWgt::updateNodeList()
{
    d->nodeCmb->updateFilter();
    // Has to follow updateFilter, which may change the chosen node, for instance when that node
    // was deleted.
    d->propertyCmb->setNode(getSelectedNode());
}

void OxPropertySelectionWgt::updatePropertyList()
{
    d->propertyCmb->setNode(getSelectedNode());
}

void OxPropertySelectionWgt::showCreateDlg()
{
    OxNode* node = getSelectedNode();
    if (!node)
        return;
    d->createDlg->setCreationNode(node);
    d->createDlg->setPathDefaults();
    if (d->createDlg->exec() != QDialog::Accepted)
        return;
    OxPropertyIterator it = d->createDlg->createdPropertiesIterator();
    // Walks from the back to get the newest property: after A, B and C it is C that gets selected.
    // A dialog accepted without a new property changes nothing and sends no signal.
    it.toBack();
    if (!it.hasPrevious())
        return;
    d->propertyCmb->setSelectedProperty(it.previous());
    // Sent after the selection, so that a listener can ask for the selected property.
    emit propertyCreated();
}

void OxPropertySelectionWgt::changeEvent(QEvent* event)
{
    // Another style may give another unit, so the spacing is computed again.
    if (event->type() == QEvent::StyleChange)
        applyStyleMetrics();
    QWidget::changeEvent(event);
}

void OxPropertySelectionWgt::applyStyleMetrics()
{
    const int m = spacingUnit(this);
    d->layout->setContentsMargins(m, m, m, m);
    d->layout->setSpacing(m);
    // The rows get no margins of their own, or they would add to the outer ones: with a unit of 5
    // the contents would start at 10 instead of 5.
    for (QHBoxLayout* row : { d->nodeRow, d->propertyRow }) {
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(m);
    }
}

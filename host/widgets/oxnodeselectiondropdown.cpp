// OxNodeSelectionDropDown: a drop-down of the scene's nodes of one class.

#include "oxnodeselectiondropdown.h"

#include "oxnode.h"
#include "oxnodelistfilter.h"
#include "oxscene.h"

#include <QEvent>
#include <QHash>
#include <QPointer>

// Fills a combo box with the scene's nodes that pass a class test and a filter, and reports when
// the chosen node really changes. d->nodes runs parallel to the combo rows, shifted by one when a
// "None" row leads, so code that adds or removes a row has to change both. updateFilter() rebuilds
// them and restores the choice through setSelectedNode(), while nodeDestroyed() trims them in
// place. Both raise filling so that index moves in between stay silent, and end in
// reportSelection(), which compares with the node last reported.
struct OxNodeSelectionDropDown::Private
{
    OxNodeSelectionFilter* filter = nullptr;  // Owned.
    QString className;
    QByteArray classNameLatin1;
    bool allowNone = false;
    QPointer<OxScene> scene;
    QList<QPointer<OxNode>> nodes;  // the rows after "None"
    bool filling = false;
    // The selection last reported, to tell real changes apart.
    QPointer<OxNode> reported;
    // Tells "no node was reported" from "the reported node was deleted since": in both cases
    // reported is null.
    bool reportedSet = false;
};

// The list is filled here, so the filter has to be ready to judge nodes when it is passed in.
OxNodeSelectionDropDown::OxNodeSelectionDropDown(OxNodeSelectionFilter* filter,
                                                 const QString& nodeClassName, bool allowNone,
                                                 QWidget* parent)
    : QComboBox(parent), d(new Private)
{
    d->filter = filter;
    d->className = nodeClassName;
    d->classNameLatin1 = nodeClassName.toLatin1();
    d->allowNone = allowNone;

    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(16);
    setPlaceholderText(tr("Select a node"));

    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &OxNodeSelectionDropDown::indexChanged);
    connectScene();
    updateFilter();
}

OxNodeSelectionDropDown::~OxNodeSelectionDropDown()
{
    delete d->filter;
    delete d;
}

void OxNodeSelectionDropDown::setFilter(OxNodeSelectionFilter* filter)
{
    if (filter != d->filter) {
        delete d->filter;
        d->filter = filter;
    }
    updateFilter();
}

OxNodeSelectionFilter* OxNodeSelectionDropDown::getFilter() const
{
    return d->filter;
}

OxNode* OxNodeSelectionDropDown::getSelectedNode() const
{
    // With "None" in front, index 3 is nodes[2], and index 0 gives -1, hence null. An empty
    // choice, index -1, ends below zero as well.
    const int row = currentIndex() - (d->allowNone ? 1 : 0);
    return row >= 0 && row < d->nodes.size() ? d->nodes.at(row).data() : nullptr;
}

bool OxNodeSelectionDropDown::setSelectedNode(OxNode* node)
{
    int row = -1;
    // A null node skips the search; otherwise it would match an entry whose node was deleted.
    for (int i = 0; node && i < d->nodes.size(); ++i) {
        if (d->nodes.at(i) == node) {
            row = i + (d->allowNone ? 1 : 0);
            break;
        }
    }
    if (row < 0)
        row = d->allowNone ? 0 : -1;
    selectRow(row);
    return node && getSelectedNode() == node;
}

void OxNodeSelectionDropDown::updateFilter()
{
    connectScene();
    OxNode* keep = getSelectedNode();

    d->filling = true;
    // Nodes stay alive across a refill, so the old connections are cut first; otherwise they would
    // pile up and one label change would run the slot several times.
    for (const QPointer<OxNode>& node : qAsConst(d->nodes)) {
        if (node)
            disconnect(node, nullptr, this, nullptr);
    }
    d->nodes.clear();
    clear();
    if (d->allowNone)
        addItem(tr("None"));

    QList<OxNode*> accepted;
    if (d->scene) {
        if (d->filter)
            d->filter->nodeAddStarting();
        OxNodeIterator it = d->scene->nodeListIterator();
        while (it.hasNext()) {
            OxNode* node = it.next();
            if (!node || (!d->className.isEmpty() && !node->inherits(d->classNameLatin1.constData())))
                continue;
            if (d->filter && !d->filter->acceptNode(node))
                continue;
            accepted.append(node);
        }
        if (d->filter)
            d->filter->nodeAddEnded();
    }

    // Labels are counted before a row is added, because the first of two equal labels needs its
    // mark as much as the second.
    QHash<QString, int> labelCount;
    for (OxNode* node : qAsConst(accepted))
        ++labelCount[node->getLabel()];
    for (OxNode* node : qAsConst(accepted)) {
        addItem(node->getIcon(), entryText(node, labelCount.value(node->getLabel()) > 1));
        setItemData(count() - 1, node->getName(), Qt::ToolTipRole);
        d->nodes.append(node);
        connect(node, &OxElement::labelChanged, this, &OxNodeSelectionDropDown::nodeLabelChanged);
        connect(node, &QObject::destroyed, this, &OxNodeSelectionDropDown::nodeDestroyed);
    }
    d->filling = false;

    // Keeps the selection when it is still offered; setSelectedNode reports any change.
    setSelectedNode(keep);
}

QString OxNodeSelectionDropDown::getNodeClassName() const
{
    return d->className;
}

bool OxNodeSelectionDropDown::getAllowNone() const
{
    return d->allowNone;
}

int OxNodeSelectionDropDown::getNumNodes() const
{
    return d->nodes.size();
}

OxNode* OxNodeSelectionDropDown::getNode(int i) const
{
    return i >= 0 && i < d->nodes.size() ? d->nodes.at(i).data() : nullptr;
}

void OxNodeSelectionDropDown::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        setPlaceholderText(tr("Select a node"));
        if (d->allowNone)
            setItemText(0, tr("None"));
    }
    QComboBox::changeEvent(event);
}

// updateFilter() calls this on every refill, so a scene that was created or replaced since gets
// connected. An unchanged scene returns early, which keeps its connections single.
void OxNodeSelectionDropDown::connectScene()
{
    if (d->scene == oxScene)
        return;
    if (d->scene)
        disconnect(d->scene, nullptr, this, nullptr);
    d->scene = oxScene;
    if (!d->scene)
        return;
    connect(d->scene, &OxScene::nodeListChanged, this, &OxNodeSelectionDropDown::updateFilter);
    connect(d->scene, &OxScene::sceneLoaded, this, &OxNodeSelectionDropDown::updateFilter);
}

void OxNodeSelectionDropDown::indexChanged()
{
    if (!d->filling)
        reportSelection();
}

void OxNodeSelectionDropDown::nodeLabelChanged()
{
    // Labels decide the duplicate marks of other entries too.
    if (!d->filling)
        updateFilter();
}

// QObject clears QPointers before it emits destroyed(), so the dead node is recognised by its null
// entry. With "None", nodes A, B, C and B chosen, the index is 2 and current is 1; row 2 is
// removed and the choice falls to row 0.
void OxNodeSelectionDropDown::nodeDestroyed()
{
    // The node is half gone: drop its row without asking the scene anything.
    d->filling = true;
    const int offset = d->allowNone ? 1 : 0;
    const int current = currentIndex() - offset;
    const bool currentGone = current >= 0 && current < d->nodes.size() && d->nodes.at(current).isNull();
    for (int i = d->nodes.size() - 1; i >= 0; --i) {
        if (d->nodes.at(i).isNull()) {
            d->nodes.removeAt(i);
            removeItem(i + offset);
        }
    }
    // Removing the current row would move the choice to a neighbour.
    if (currentGone || currentIndex() < 0)
        setCurrentIndex(d->allowNone ? 0 : -1);
    d->filling = false;
    reportSelection();
}

// Reports even when the index stays the same, as a refill can put another node in that row.
void OxNodeSelectionDropDown::selectRow(int row)
{
    d->filling = true;
    setCurrentIndex(row);
    d->filling = false;
    reportSelection();
}

void OxNodeSelectionDropDown::reportSelection()
{
    OxNode* now = getSelectedNode();
    // The second test catches a deleted node: reported has become null and equals now, yet the
    // selection was lost.
    const bool changed = now != d->reported.data() || (d->reportedSet && d->reported.isNull());
    // Stored before the signal, so a slot that changes the selection again compares with the
    // current state.
    d->reported = now;
    d->reportedSet = now != nullptr;
    if (changed)
        emit nodeSelectionChanged();
}

QString OxNodeSelectionDropDown::entryText(OxNode* node, bool duplicate) const
{
    const QString label = node->getLabel().isEmpty() ? node->getName() : node->getLabel();
    if (!duplicate)
        return label;
    // Tell equal labels apart: a bone by its figure, anything else by its name.
    OxSkeleton* figure = node->getSkeleton();
    // A node that is its own skeleton would just repeat its label, so it takes its name instead.
    if (figure && figure != node)
        return tr("%1 (%2)").arg(label, figure->getLabel());
    return tr("%1 (%2)").arg(label, node->getName());
}

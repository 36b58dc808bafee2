// Plain Qt peers of the pane: an eager QStandardItemModel of its rows, and a bare model of the shown ones.
#include "oxbenchbaseline.h"

#include "model/oxpehierarchyviewitem.h"

#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxscene.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QStandardItemModel>

#include <algorithm>

namespace {

// Shared by build and addPropertyRow so that the flag need not pass through every function in
// between. build sets it before making rows and clears it at the end, so a nested build would
// switch marking off for the rest of the outer one.
bool s_markProperties = false;

// The same translation context as the pane's own rows.
QString tr(const char* text)
{
    return QCoreApplication::translate("OxPropertyHierarchyEditViewModel", text);
}

// Appends a two-column row, which parent then owns, and adds one to the caller's running total.
// The column-0 item is returned because child rows hang from that column.
QStandardItem* addRow(QStandardItem* parent, const QString& text, const QString& node, int& rows)
{
    auto* item = new QStandardItem(text);
    parent->appendRow(QList<QStandardItem*>{item, new QStandardItem(node)});
    ++rows;
    return item;
}

void addStageRows(QStandardItem* group, int& rows)
{
    addRow(group, tr("1st Stage (Add/Subtract)"), QString(), rows);
    addRow(group, tr("2nd Stage (Multiply/Divide)"), QString(), rows);
}

QString targetNodeText(const OxProperty* target)
{
    return target ? nodeDisplayName(OxPropertyHelper::getDisplayNode(target)) : QString();
}

// A property row with node as its column-1 node, and depth - 1 levels below it.
void addPropertyRow(QStandardItem* parent, OxNumericProperty* prop, OxNode* node, int depth, int& rows)
{
    QStandardItem* row = addRow(parent, propertyDisplayName(prop),
                                nodeDisplayName(node ? node : OxPropertyHelper::getDisplayNode(prop)), rows);
    if (s_markProperties)
        row->setData(true, OxBenchBaseline::PropertyRowRole);
    // Depth counts the property row itself: 1 stops here, 2 adds the group rows, and 3 or more
    // fills them.
    if (depth <= 1)
        return;
    // An alias gets its target and an unlinked set of sub-components, without the Aliases and
    // Controllers groups of an ordinary property.
    if (prop->isAlias()) {
        // A missing or non-numeric target gives null here; the row is still added, with an empty
        // name and node text, so the row count stays the same.
        auto* target = qobject_cast<OxNumericProperty*>(prop->getAliasTarget());
        addRow(row, tr("Alias Of: %1").arg(target ? propertyDisplayName(target) : QString()),
               targetNodeText(target), rows);
        QStandardItem* sub = addRow(row, tr("Sub-Components"), QString(), rows);
        if (depth > 2)
            addStageRows(sub, rows);
        return;
    }
    OxNumericProperty* linked = prop->getLinkedProperty();
    addRow(row, tr("Link: %1").arg(linked ? propertyDisplayName(linked) : QString()), targetNodeText(linked), rows);
    QStandardItem* aliases = addRow(row, tr("Aliases"), QString(), rows);
    QStandardItem* sub = addRow(row, tr("Sub-Components"), QString(), rows);
    QStandardItem* controllers = addRow(row, tr("Controllers"), QString(), rows);
    if (depth <= 2)
        return;
    OxPropertyIterator it = prop->aliasesIterator();
    while (it.hasNext()) {
        if (OxProperty* alias = qobject_cast<OxNumericProperty*>(it.next()))
            addRow(aliases, propertyDisplayName(alias), targetNodeText(alias), rows);
    }
    addStageRows(sub, rows);
    addStageRows(controllers, rows);
}

// Public properties come first and private ones after, each list sorted by its own rule. Callers
// must check that depth leaves room for a property level, since property rows are added here
// whatever the depth.
void addPropertyRows(QStandardItem* parent, OxNode* node, int depth, int& rows)
{
    QList<OxProperty*> publicList;
    OxPropertyHelper::getPropertiesOnNode(node, publicList, true);
    std::sort(publicList.begin(), publicList.end(), propertyLessThan);
    for (OxProperty* prop : qAsConst(publicList)) {
        if (auto* numeric = qobject_cast<OxNumericProperty*>(prop))
            addPropertyRow(parent, numeric, node, depth, rows);
    }
    QList<OxProperty*> privateList;
    if (qobject_cast<OxLegacyFigure*>(node)) {
        OxPropertyIterator it = node->privatePropertyListIterator();
        while (it.hasNext())
            privateList.append(it.next());
    } else {
        OxPropertyHelper::getPrivatePropertiesOnNode(node, privateList);
    }
    std::sort(privateList.begin(), privateList.end(), privatePropertyLessThan);
    for (OxProperty* prop : qAsConst(privateList)) {
        // Passing null makes addPropertyRow ask getDisplayNode for the node text, whereas the
        // public rows above show the node being listed.
        if (auto* numeric = qobject_cast<OxNumericProperty*>(prop))
            addPropertyRow(parent, numeric, nullptr, depth, rows);
    }
}

// Returns the number of rows copied, including this one. A depth of 3 goes down as 3, 2, 1 and
// stops; a depth of 0 stays 0 at each level and copies down to the leaves. Children are taken as
// rowCount reports them, with no fetchMore call on the source.
int copyRows(const QAbstractItemModel* source, const QModelIndex& index, QStandardItem* parent, int depth)
{
    auto* item = new QStandardItem(index.data().toString());
    parent->appendRow(QList<QStandardItem*>{item, new QStandardItem(index.sibling(index.row(), 1).data().toString())});
    int rows = 1;
    if (depth == 1)
        return rows;
    const int count = source->rowCount(index);
    for (int r = 0; r < count; ++r)
        rows += copyRows(source, source->index(r, 0, index), item, depth > 0 ? depth - 1 : 0);
    return rows;
}

}  // namespace

QList<OxNode*> OxBenchBaseline::topLevelNodes(const QList<OxNode*>& selected)
{
    QList<OxNode*> result;
    QSet<OxNode*> seen;
    for (OxNode* node : selected) {
        while (node->getNodeParent())
            node = node->getNodeParent();
        // Two selected nodes under one root both climb to the same pointer, so the second is
        // skipped and the tree is not listed twice.
        if (seen.contains(node))
            continue;
        seen.insert(node);
        result.append(node);
        QList<OxNode*> below;
        node->getNodeChildren(below, true);
        for (OxNode* child : qAsConst(below)) {
            if (!qobject_cast<OxBone*>(child))
                result.append(child);
        }
    }
    // Indexes are looked up once per node here, not in each comparison of the sort.
    QHash<const OxNode*, int> order;
    for (OxNode* node : qAsConst(result))
        order.insert(node, oxScene->findNodeIndex(node));
    // Skeletons go first, then scene index decides. Skeletons at 7 and 4 with a prop at 2 come out
    // as 4, 7, 2.
    std::stable_sort(result.begin(), result.end(), [&order](const OxNode* a, const OxNode* b) {
        const bool figureA = qobject_cast<const OxSkeleton*>(a);
        const bool figureB = qobject_cast<const OxSkeleton*>(b);
        if (figureA != figureB)
            return figureA;
        return order.value(a) < order.value(b);
    });
    return result;
}

int OxBenchBaseline::build(QStandardItemModel* model, const QList<OxNode*>& nodes, int depth,
                           bool markProperties)
{
    s_markProperties = markProperties;
    model->setColumnCount(2);
    int rows = 0;
    // Each node's rows are made before they join the model, as an eager pane would.
    QList<QList<QStandardItem*>> top;
    for (OxNode* node : nodes) {
        // addNodeRows needs a parent item, so a temporary one stands in. takeRow detaches the row
        // without deleting it, which lets the holder be deleted while the row waits in top for the
        // model to take ownership.
        auto* holder = new QStandardItem;
        rows += addNodeRows(holder, node, depth);
        top.append(holder->takeRow(0));
        delete holder;
    }
    for (const QList<QStandardItem*>& row : qAsConst(top))
        model->appendRow(row);
    s_markProperties = false;
    return rows;
}

int OxBenchBaseline::copySubtree(const QAbstractItemModel* source, const QModelIndex& index,
                                 QStandardItemModel* target, int depth)
{
    target->setColumnCount(2);
    auto* holder = new QStandardItem;
    const int rows = copyRows(source, index, holder, depth);
    target->appendRow(holder->takeRow(0));
    delete holder;
    return rows;
}

// Depth counts the node row as level 1. At depth 4 a skeleton reaches node, Bones, bone and
// property, while its Parameters branch reaches the groups under each property. Both branches end
// on level 4, hence the different amounts subtracted below.
int OxBenchBaseline::addNodeRows(QStandardItem* parent, OxNode* node, int depth)
{
    int rows = 0;
    QStandardItem* row = addRow(parent, node->getLabel(), QString(), rows);
    if (depth <= 1)
        return rows;
    auto* figure = qobject_cast<OxSkeleton*>(node);
    if (!figure) {
        addPropertyRows(row, node, depth - 1, rows);
        return rows;
    }
    QStandardItem* bonesRow = addRow(row, tr("Bones"), QString(), rows);
    QStandardItem* parameters = addRow(row, tr("Parameters"), QString(), rows);
    if (depth <= 2)
        return rows;
    QList<OxBone*> bones;
    figure->getAllBones(bones);
    std::sort(bones.begin(), bones.end(), labelLessThan);
    // Bones are listed flat in label order, directly under the Bones row, whatever their
    // parenting.
    for (OxBone* bone : qAsConst(bones)) {
        QStandardItem* boneRow = addRow(bonesRow, bone->getLabel(), QString(), rows);
        if (depth > 3)
            addPropertyRows(boneRow, bone, depth - 3, rows);
    }
    addPropertyRows(parameters, figure, depth - 2, rows);
    return rows;
}

// Makes just the top rows. An entry in m_unfetched, keyed by the column-0 item, means that the
// rows below it are still to be built.
OxBenchLazyModel::OxBenchLazyModel(const QList<OxNode*>& nodes)
{
    setColumnCount(2);
    for (OxNode* node : nodes) {
        auto* item = new QStandardItem(node->getLabel());
        appendRow(QList<QStandardItem*>{item, new QStandardItem});
        m_unfetched.insert(item, node);
    }
}

// An unfetched item has no child rows yet, so the base class would answer false and a view would
// offer no expander.
bool OxBenchLazyModel::hasChildren(const QModelIndex& parent) const
{
    if (m_unfetched.contains(itemFromIndex(parent)))
        return true;
    return QStandardItemModel::hasChildren(parent);
}

bool OxBenchLazyModel::canFetchMore(const QModelIndex& parent) const
{
    return m_unfetched.contains(itemFromIndex(parent));
}

void OxBenchLazyModel::fetchMore(const QModelIndex& parent)
{
    QStandardItem* item = itemFromIndex(parent);
    // Taking the entry out before any row is inserted means that model queries during the
    // insertion see the item as fetched. A repeated call gets null and returns.
    OxNode* node = m_unfetched.take(item);
    if (!node)
        return;
    QStandardItemModel built;
    // Depth 4 includes the node row, so three levels are moved under the existing item. The
    // duplicate node row is destroyed with the local model.
    OxBenchBaseline::build(&built, {node}, 4);
    QStandardItem* source = built.item(0);
    // Taken from the back: from the front, each take moves every row after it.
    QList<QList<QStandardItem*>> rows;
    while (source->rowCount() > 0)
        rows.append(source->takeRow(source->rowCount() - 1));
    // The list is in reverse: children A, B, C were stored as C, B, A, and walking it backwards
    // restores their order.
    for (int i = rows.size() - 1; i >= 0; --i)
        item->appendRow(rows.at(i));
}

// The model is flat, so any valid parent is refused. The row number alone is enough for data to
// find the node.
QModelIndex OxBenchBareModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || row >= m_nodes.size() || column < 0 || column > 1)
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex OxBenchBareModel::parent(const QModelIndex&) const { return QModelIndex(); }
// Node rows report no children here even though hasChildren says yes for them, so expanding one
// shows nothing.
int OxBenchBareModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_nodes.size(); }
int OxBenchBareModel::columnCount(const QModelIndex&) const { return 2; }
// Every node row offers an expander, as ours does.
bool OxBenchBareModel::hasChildren(const QModelIndex& parent) const { return !parent.isValid() || parent.column() == 0; }

// Label and icon are read from the node on each call, so the nodes must outlive their use by the
// model. Column 1 exists but stays empty.
QVariant OxBenchBareModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() != 0)
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_nodes.at(index.row())->getLabel();
    if (role == Qt::DecorationRole)
        return m_nodes.at(index.row())->getIcon();
    return QVariant();
}

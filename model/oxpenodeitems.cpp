// The node rows of the hierarchy: the root, nodes, figures, and their Bones and Parameters groups.

#include "model/oxpenodeitems.h"

#include "model/oxpepropertyitems.h"
#include "model/oxpeitemhooks.h"
#include "model/oxpropertyhierarchyeditviewmodel.h"

#include "oxcheck.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxstyle.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

// ---------------------------------------------------------------------------------------
// OxPEModelRootItem

OxPEModelRootItem::OxPEModelRootItem(OxPropertyHierarchyEditViewModel* model)
    : OxPEHierarchyViewItem(model, nullptr, RootRow)
{
    // The root counts as built while still empty, so nothing tries to create its children on
    // demand; rows are put in from outside.
    m_childrenBuilt = true;
}

int OxPEModelRootItem::type() const { return ModelRootItem; }
QVariant OxPEModelRootItem::displayData(int) { return QStringLiteral("~ModelRoot~"); }
QVariant OxPEModelRootItem::decorationData(int) { return QVariant(); }
bool OxPEModelRootItem::hasChildren() { return !m_children.isEmpty(); }
QVariant OxPEModelRootItem::identityKey() const { return 1; }
void OxPEModelRootItem::registerWatches() {}

void OxPEModelRootItem::insertChild(int row, const OxPEHierarchyViewItemPtr& item)
{
    OX_CHECK(row >= 0 && row <= m_children.size(), return);
    // Qt wants the range announced before the list changes. A row equal to the size appends. Only
    // the row number is set below, so the item must already have this root as its parent.
    m_model->beginInsertRows(QModelIndex(), row, row);
    m_children.insert(row, item);
    renumberFrom(row);
    m_model->endInsertRows();
}

void OxPEModelRootItem::removeChild(int row)
{
    OX_CHECK(row >= 0 && row < m_children.size(), return);
    m_model->beginRemoveRows(QModelIndex(), row, row);
    // The local pointer keeps the item alive after it leaves the list, so its parent can still be
    // cleared. An item held elsewhere lives on with a null parent instead of a dangling one.
    OxPEHierarchyViewItemPtr item = m_children.takeAt(row);
    if (item)
        detachFromParent(item.get());
    renumberFrom(row);
    // Let go before endRemoveRows, so an item nobody else holds is destroyed while the removal is
    // still under way.
    item.reset();
    m_model->endRemoveRows();
}

void OxPEModelRootItem::appendChildren(const OxPEHierarchyViewItemList& items)
{
    // An empty list would announce a range that ends before it starts, which Qt does not accept.
    if (items.isEmpty())
        return;
    const int first = m_children.size();
    // Both ends are inclusive: three items added to five rows announce 5 to 7. One notification
    // covers the whole batch.
    m_model->beginInsertRows(QModelIndex(), first, first + items.size() - 1);
    m_children.append(items);
    renumberFrom(first);
    m_model->endInsertRows();
}

void OxPEModelRootItem::removeAllChildren()
{
    if (m_children.isEmpty())
        return;
    m_model->beginRemoveRows(QModelIndex(), 0, m_children.size() - 1);
    releaseChildren();
    m_model->endRemoveRows();
}

// Each item stores its own row, so every change of the list must renumber from the first row that
// moved; the rows before it keep their numbers.
void OxPEModelRootItem::renumberFrom(int row)
{
    for (int i = row; i < m_children.size(); ++i) {
        OX_CHECK(m_children.at(i), continue);
        m_children.at(i)->setRow(i);
    }
}

namespace {

// Appends the numeric properties of list to rows, sorted by keys of up to three
// case-folded texts and a rank before them; keyOf(property, rank, texts) fills in a key,
// or answers false when the property has none, and then lessThan orders them all. Each
// key is made once: a sort compares each about log2(n) times, and folding the case in
// every comparison kept a figure's 20,000 parameters busy for most of their rebuild. The
// texts sit side by side in one buffer rather than in a string each, and each property
// is read in one pass: on a large figure, a sort reading strings spread over the heap,
// and every further pass over the properties, miss the caches.
template <class KeyOf, class LessThan>
void appendSortedNumeric(const QList<OxProperty*>& list, QList<OxNumericProperty*>& rows,
                         KeyOf keyOf, LessThan lessThan)
{
    // Places in the buffer are kept as offsets, since a pointer would dangle when the growing
    // buffer reallocates.
    struct Keyed
    {
        int rank;
        int start;  // of the first text in the buffer; the others follow it
        int lengths[3];
        OxNumericProperty* property;
    };
    QString buffer;
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(list.size()));
    bool everyKey = true;
    for (OxProperty* prop : list) {
        auto* numeric = qobject_cast<OxNumericProperty*>(prop);
        if (!numeric)
            continue;
        Keyed key{0, int(buffer.size()), {0, 0, 0}, numeric};
        QString texts[3];
        // After the first property without a key, keyOf is no longer called. The loop then just
        // collects the remaining numeric properties for the fallback sort.
        everyKey = everyKey && keyOf(numeric, key.rank, texts);
        // With 10 characters in the buffer, the texts "", "Ab" and "C" give start 10, lengths 0,
        // 2, 1, and add "abc".
        for (int i = 0; everyKey && i < 3; ++i) {
            const QString folded = texts[i].toCaseFolded();
            key.lengths[i] = int(folded.size());
            buffer += folded;
        }
        keyed.push_back(key);
    }
    if (!everyKey) {
        // One missing key puts the whole list under lessThan, because mixing two orders in one
        // sort would break the consistent ordering std::sort needs.
        std::sort(keyed.begin(), keyed.end(), [&lessThan](const Keyed& a, const Keyed& b) {
            return lessThan(a.property, b.property);
        });
    } else {
        // The buffer no longer grows, so this pointer stays valid through the sort.
        const QChar* text = buffer.constData();
        std::sort(keyed.begin(), keyed.end(), [text](const Keyed& a, const Keyed& b) {
            if (a.rank != b.rank)
                return a.rank < b.rank;
            int atA = a.start;
            int atB = b.start;
            // The texts are compared one by one, not as a joined run: "ab", "c" and "a", "bc" join
            // to the same "abc", but here "a" sorts before "ab" at the first text. Each side
            // advances by its own lengths.
            for (int i = 0; i < 3; ++i) {
                const int byText = QStringView(text + atA, a.lengths[i])
                                       .compare(QStringView(text + atB, b.lengths[i]));
                if (byText != 0)
                    return byText < 0;
                atA += a.lengths[i];
                atB += b.lengths[i];
            }
            // Equal keys must answer false both ways, as std::sort requires; their order among
            // themselves is unspecified.
            return false;
        });
    }
    // Appends without clearing, so a second call puts its sorted part after the first.
    for (const Keyed& key : keyed)
        rows.append(key.property);
}

// The order of propertyLessThan.
bool publicKey(const OxProperty* prop, int&, QString* texts)
{
    // The first text stays empty and the rank 0, so both tie and the internal name decides first.
    texts[1] = OxPropertyHelper::getInternalName(prop);
    texts[2] = prop->getLabel();
    return true;
}

// The order of privatePropertyLessThan. Its display node part holds only between
// properties that both have one; a list with a property without one is sorted by the
// comparison itself.
bool privateKey(const OxProperty* prop, int& rank, QString* texts)
{
    const OxNode* node = OxPropertyHelper::getDisplayNode(prop);
    if (!node)
        return false;
    // The rank is compared before any text, so properties displayed on a figure come first
    // whatever the labels are.
    rank = qobject_cast<const OxSkeleton*>(node) ? 0 : 1;
    texts[0] = node->getLabel();
    texts[1] = OxPropertyHelper::getInternalName(prop);
    texts[2] = prop->getLabel();
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// OxPEBaseNodeItem

OxPEBaseNodeItem::OxPEBaseNodeItem(OxNode* node, OxPropertyHierarchyEditViewModel* model,
                                   OxPEHierarchyViewItem* parent, int row)
    : OxPEHierarchyViewItem(model, parent, row), m_node(node)
{
    if (node) {
        // The icon is read once and kept, so decorationData need not ask the node again.
        m_icon = QVariant(node->getIcon());
        watchNode(node);
    }
}

OxPEBaseNodeItem::~OxPEBaseNodeItem()
{
    // The guarded pointer is null once the node is destroyed, so a node that is gone is not
    // touched here.
    if (m_node)
        unwatchNode(m_node);
}

int OxPEBaseNodeItem::type() const { return BaseNodeItem; }

QVariant OxPEBaseNodeItem::displayData(int column)
{
    if (!m_node)
        return QStringLiteral("~deleted~");
    if (column == 0)
        return m_node->getLabel();
    return QVariant();
}

QVariant OxPEBaseNodeItem::decorationData(int column)
{
    return column == 0 ? m_icon : QVariant();
}

// Answers without building the rows, which would defeat building them on first use. A node without
// properties therefore also reports children.
bool OxPEBaseNodeItem::hasChildren() { return true; }

QVariant OxPEBaseNodeItem::identityKey() const
{
    // The key follows the node, not the row object, so a rebuilt row for the same node has the
    // same key. It is 0 once the node is gone.
    return QVariant::fromValue(quint64(quintptr(m_node.data())));
}

bool OxPEBaseNodeItem::acceptsDrops() const { return true; }

bool OxPEBaseNodeItem::dropProperties(const QList<OxProperty*>& properties)
{
    // Passes the fixed kind, not type(), so a figure row, which inherits this, reaches the same
    // hook.
    return OxPEItemHooks::dropProperties(BaseNodeItem, this, properties);
}

void OxPEBaseNodeItem::nodeChanged(OxNode*, int changes)
{
    // The changes are flags: 3 means both label and property list, and both branches run. In a
    // figure row the virtual call rebuilds the Parameters group.
    if (changes & NodePropertyListChanged)
        rebuildChildren();
    // A bone row's label is its place among the figure's bones.
    if ((changes & NodeLabelChanged) && m_model && m_parent && m_parent->type() == SkelBonesItem)
        m_model->reviewChildOrder(m_parent);
}

void OxPEBaseNodeItem::createChildren(OxPEHierarchyViewItemList& children)
{
    createPropertyRows(m_node, m_model, this, children);
}

void OxPEBaseNodeItem::registerWatches()
{
    if (m_node)
        watchNode(m_node);
}

// A plain node holds its property rows itself; a figure overrides this to return its Parameters
// group.
OxPEHierarchyViewItem* OxPEBaseNodeItem::propertiesItem() { return this; }

OxPEHierarchyViewItem* OxPEBaseNodeItem::findNodeItem(OxNode* node)
{
    // The null test keeps a search for null from matching a row whose node has been destroyed.
    return (node && m_node == node) ? this : nullptr;
}

void OxPEBaseNodeItem::createPropertyRows(OxNode* node, OxPropertyHierarchyEditViewModel* model,
                                          OxPEHierarchyViewItem* parent,
                                          OxPEHierarchyViewItemList& children)
{
    QList<OxNumericProperty*> rows;
    const int publicRows = propertyRowOrder(node, rows);
    // Private rows show their own display node, which need not be this node.
    for (int i = 0; i < rows.size(); ++i) {
        // With 3 public rows of 5, rows 0 to 2 get the node and rows 3 and 4 get null.
        OxNode* rowNode = i < publicRows ? node : nullptr;
        OxNumericProperty* property = rows.at(i);
        // Former rows are offered in order and not offered again once passed, so the requests must
        // follow the final row order. A first build has none to take, and creates each row.
        OxPEHierarchyViewItemPtr row =
            parent->takeFormerChild([&](const OxPEHierarchyViewItem* former) {
                return OxPENumericPropertyItem::showsAsFreshRow(former, rowNode, property);
            });
        // The cast relies on showsAsFreshRow accepting nothing but numeric property rows. The list
        // size before the append is the row's new number.
        if (row)
            static_cast<OxPENumericPropertyItem*>(row.get())->takeBack(parent, children.size());
        children.append(row ? row : OxPEHierarchyViewItemPtr(new OxPENumericPropertyItem(
                                        rowNode, property, model, parent, children.size())));
    }
}

int OxPEBaseNodeItem::propertyRowOrder(OxNode* node, QList<OxNumericProperty*>& rows)
{
    if (!node)
        return 0;

    QList<OxProperty*> publicList;
    OxPropertyHelper::getPropertiesOnNode(node, publicList, true);
    appendSortedNumeric(publicList, rows, publicKey, propertyLessThan);
    // This size is returned as the public count, so rows must be empty on entry.
    const int publicRows = rows.size();

    QList<OxProperty*> privateList;
    if (qobject_cast<OxLegacyFigure*>(node)) {
        OxPropertyIterator it = node->privatePropertyListIterator();
        while (it.hasNext())
            privateList.append(it.next());
    } else {
        OxPropertyHelper::getPrivatePropertiesOnNode(node, privateList);
    }
    // Sorted by itself and appended behind the public part; the two are never merged, so the
    // returned count stays a clean boundary.
    appendSortedNumeric(privateList, rows, privateKey, privatePropertyLessThan);
    return publicRows;
}

bool OxPEBaseNodeItem::propertyRowsInOrder(OxNode* node, const OxPEHierarchyViewItemList& rows)
{
    if (!node)
        return true;
    QList<OxProperty*> publicList;
    OxPropertyHelper::getPropertiesOnNode(node, publicList, true);
    int publicRows = 0;
    // Counts with the same numeric filter that built the rows, so the boundary fits as long as the
    // rows reflect the node's present list.
    for (OxProperty* prop : qAsConst(publicList)) {
        if (qobject_cast<OxNumericProperty*>(prop))
            ++publicRows;
    }
    for (int i = 1; i < rows.size(); ++i) {
        // With 3 public rows the pair of rows 2 and 3 is skipped.
        if (i == publicRows)
            continue;  // First private row: the two parts are sorted apart.
        const OxProperty* before = static_cast<OxPENumericPropertyItem*>(rows.at(i - 1).get())->property();
        const OxProperty* after = static_cast<OxPENumericPropertyItem*>(rows.at(i).get())->property();
        // A row whose property is gone has nothing to compare by.
        if (!before || !after)
            continue;
        // Asks whether the later row belongs before the earlier one, so equal neighbours count as
        // in order.
        const bool outOfOrder = i < publicRows ? propertyLessThan(after, before)
                                               : privatePropertyLessThan(after, before);
        if (outOfOrder)
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// OxPESkeletonItem

OxPESkeletonItem::OxPESkeletonItem(OxSkeleton* skeleton, OxPropertyHierarchyEditViewModel* model,
                                   OxPEHierarchyViewItem* parent, int row)
    : OxPEBaseNodeItem(skeleton, model, parent, row)
{
    // Bones at 0 and Parameters at 1 are fixed places that the methods below index directly; keep
    // the order. Both groups fill themselves on first use, so making them here is cheap.
    m_children.append(OxPEHierarchyViewItemPtr(new OxPESkelBonesItem(skeleton, model, this, 0)));
    m_children.append(
        OxPEHierarchyViewItemPtr(new OxPESkelParametersItem(skeleton, model, this, 1)));
    m_childrenBuilt = true;
}

int OxPESkeletonItem::type() const { return SkeletonItem; }

void OxPESkeletonItem::createChildren(OxPEHierarchyViewItemList&) {}

void OxPESkeletonItem::rebuildChildren()
{
    OX_CHECK(m_children.size() == 2 && m_children.at(1), return);
    // Only the Parameters group depends on the property list; the bone rows stay as they are.
    m_children.at(1)->rebuildChildren();
}

OxPEHierarchyViewItem* OxPESkeletonItem::propertiesItem()
{
    OX_CHECK(m_children.size() == 2, return nullptr);
    return m_children.at(1).get();
}

OxPEHierarchyViewItem* OxPESkeletonItem::findNodeItem(OxNode* node)
{
    if (!node)
        return nullptr;
    if (m_node == node)
        return this;
    OX_CHECK(!m_children.isEmpty() && m_children.first(), return nullptr);
    // Builds the bone rows if needed, so a search can find a bone before the group was ever
    // opened. The copied list holds a reference to each row during the loop.
    const OxPEHierarchyViewItemList bones = m_children.first()->children();
    for (const OxPEHierarchyViewItemPtr& bone : bones) {
        // The cast below is valid for node rows alone.
        OX_CHECK(bone && bone->isNodeItem(), continue);
        if (OxPEHierarchyViewItem* found = static_cast<OxPEBaseNodeItem*>(bone.get())->findNodeItem(node))
            return found;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// OxPESkelGroupItem

OxPESkelGroupItem::OxPESkelGroupItem(OxSkeleton* skeleton, OxPropertyHierarchyEditViewModel* model,
                                     OxPEHierarchyViewItem* parent, int row, const char* text,
                                     QStyle::StandardPixmap icon)
    : OxPEHierarchyViewItem(model, parent, row),
      m_skeleton(skeleton),
      m_icon(QVariant(OxStyle::icon(icon))),
      m_text(text)
{
}

QVariant OxPESkelGroupItem::displayData(int column)
{
    if (column != 0)
        return QVariant();
    // Translated on each call, so a language change shows without rebuilding. The context must
    // match the one in QT_TRANSLATE_NOOP, or the lookup finds nothing.
    return QCoreApplication::translate("OxPropertyHierarchyEditViewModel", m_text);
}

QVariant OxPESkelGroupItem::decorationData(int column)
{
    return column == 0 ? m_icon : QVariant();
}

bool OxPESkelGroupItem::hasChildren() { return true; }
// A figure has one group of each type, so 6 for Bones and 5 for Parameters tell the siblings
// apart.
QVariant OxPESkelGroupItem::identityKey() const { return type(); }
// Nothing to watch here: the figure row above watches the node and forwards the rebuild.
void OxPESkelGroupItem::registerWatches() {}

// ---------------------------------------------------------------------------------------
// OxPESkelParametersItem

OxPESkelParametersItem::OxPESkelParametersItem(OxSkeleton* skeleton,
                                               OxPropertyHierarchyEditViewModel* model,
                                               OxPEHierarchyViewItem* parent, int row)
    : OxPESkelGroupItem(skeleton, model, parent, row,
                        QT_TRANSLATE_NOOP("OxPropertyHierarchyEditViewModel", "Parameters"),
                        OxStyle::SP_Parameters)
{
}

int OxPESkelParametersItem::type() const { return SkelParametersItem; }

void OxPESkelParametersItem::createChildren(OxPEHierarchyViewItemList& children)
{
    // Passing this group as parent makes the rows its children and lets a rebuild take back its
    // own former rows. A null skeleton gives no rows.
    OxPEBaseNodeItem::createPropertyRows(m_skeleton, m_model, this, children);
}

// ---------------------------------------------------------------------------------------
// OxPESkelBonesItem

OxPESkelBonesItem::OxPESkelBonesItem(OxSkeleton* skeleton, OxPropertyHierarchyEditViewModel* model,
                                     OxPEHierarchyViewItem* parent, int row)
    : OxPESkelGroupItem(skeleton, model, parent, row,
                        QT_TRANSLATE_NOOP("OxPropertyHierarchyEditViewModel", "Bones"),
                        OxStyle::SP_Bones)
{
}

int OxPESkelBonesItem::type() const { return SkelBonesItem; }

void OxPESkelBonesItem::createChildren(OxPEHierarchyViewItemList& children)
{
    // All bones become direct children in one flat, sorted list, whatever their nesting in the
    // figure.
    for (OxBone* bone : boneRowOrder())
        children.append(OxPEHierarchyViewItemPtr(new OxPEBaseNodeItem(bone, m_model, this, children.size())));
}

QList<OxBone*> OxPESkelBonesItem::boneRowOrder() const
{
    QList<OxBone*> bones;
    if (!m_skeleton)
        return bones;
    m_skeleton->getAllBones(bones);
    // Nulls go before the sort, so no row is made for one and each comparison has two real bones.
    bones.removeAll(nullptr);
    std::sort(bones.begin(), bones.end(), labelLessThan);
    return bones;
}

bool OxPESkelBonesItem::boneRowsInOrder() const
{
    // Looks at the rows built so far without building any; none or one is in order.
    for (int i = 1; i < m_children.size(); ++i) {
        const OxNode* before = static_cast<OxPEBaseNodeItem*>(m_children.at(i - 1).get())->node();
        const OxNode* after = static_cast<OxPEBaseNodeItem*>(m_children.at(i).get())->node();
        // Equal labels pass, since the sort leaves their order open.
        if (before && after && labelLessThan(after, before))
            return false;
    }
    return true;
}

// OxPEHierarchyViewItem: the base of every hierarchy row, its children, texts and editor hooks.

#include "model/oxpehierarchyviewitem.h"

#include "model/oxpropertyhierarchyeditviewmodel.h"

#include "oxcheck.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"

#include <climits>

// ---------------------------------------------------------------------------------------
// OxPEHierarchyViewItemPtr

OxPEHierarchyViewItemPtr::OxPEHierarchyViewItemPtr(OxPEHierarchyViewItem* item) : m_item(item)
{
    // Each non-null handle stands for one reference, which the destructor gives back. The count
    // lives in the item, so separate handles made from the same raw pointer share it.
    if (m_item)
        m_item->ref();
}

OxPEHierarchyViewItemPtr::OxPEHierarchyViewItemPtr(const OxPEHierarchyViewItemPtr& other)
    : m_item(other.m_item)
{
    if (m_item)
        m_item->ref();
}

OxPEHierarchyViewItemPtr::OxPEHierarchyViewItemPtr(OxPEHierarchyViewItemPtr&& other) noexcept
    : m_item(other.m_item)
{
    // The reference moves along with the pointer, so the count stays the same and the emptied
    // source has nothing to give back.
    other.m_item = nullptr;
}

OxPEHierarchyViewItemPtr::~OxPEHierarchyViewItemPtr()
{
    if (m_item)
        m_item->unref();
}

OxPEHierarchyViewItemPtr& OxPEHierarchyViewItemPtr::operator=(const OxPEHierarchyViewItemPtr& other)
{
    // Taking the new reference before dropping the old one makes self-assignment work: a count of
    // 1 goes to 2 and back to 1, and never touches 0.
    if (other.m_item)
        other.m_item->ref();
    OxPEHierarchyViewItem* old = m_item;
    m_item = other.m_item;
    // Released last, when m_item already holds the new item, because letting go of the old one may
    // run code that reads this handle.
    if (old)
        old->unref();
    return *this;
}

OxPEHierarchyViewItemPtr& OxPEHierarchyViewItemPtr::operator=(OxPEHierarchyViewItemPtr&& other) noexcept
{
    // Without this test, moving a handle onto itself would set m_item to null and lose the item.
    if (this != &other) {
        OxPEHierarchyViewItem* old = m_item;
        m_item = other.m_item;
        other.m_item = nullptr;
        if (old)
            old->unref();
    }
    return *this;
}

int OxPEHierarchyViewItemPtr::metaTypeId()
{
    // Registered once, on first use. toVariant and fromVariant both take the id from here, so they
    // agree on the type.
    static const int id = qRegisterMetaType<OxPEHierarchyViewItemPtr>("OxPEHierarchyViewItemPtr");
    return id;
}

QVariant OxPEHierarchyViewItemPtr::toVariant() const
{
    // The QVariant copies the handle it is pointed to and so holds a reference of its own, which
    // keeps the item alive as long as the variant.
    return QVariant(metaTypeId(), this);
}

OxPEHierarchyViewItemPtr OxPEHierarchyViewItemPtr::fromVariant(const QVariant& variant)
{
    // constData is an untyped pointer, so the type has to be known before the cast. Any other
    // variant gives an empty handle.
    if (variant.userType() != metaTypeId())
        return OxPEHierarchyViewItemPtr();
    return *static_cast<const OxPEHierarchyViewItemPtr*>(variant.constData());
}

// ---------------------------------------------------------------------------------------
// OxPEHierarchyViewItem

const int OxPEHierarchyViewItem::RootRow = INT_MIN;

OxPEHierarchyViewItem::OxPEHierarchyViewItem(OxPropertyHierarchyEditViewModel* model,
                                             OxPEHierarchyViewItem* parent, int row)
    : m_childrenBuilt(false), m_row(row), m_model(model), m_parent(parent)
{
    // The derived class is not constructed yet at this point. A virtual call on the item from
    // within registerItem, such as type(), would reach this class's version and give BaseItem.
    if (m_model)
        m_model->registerItem(this);
}

OxPEHierarchyViewItem::~OxPEHierarchyViewItem()
{
    // Children held elsewhere can outlive this item, so their m_parent is cleared before it goes.
    releaseChildren();
    if (m_model)
        m_model->unregisterItem(this);
}

int OxPEHierarchyViewItem::type() const { return BaseItem; }
bool OxPEHierarchyViewItem::isEditable() const { return false; }
QVariant OxPEHierarchyViewItem::editData(int column) { return displayData(column); }
void OxPEHierarchyViewItem::setData(const QVariant&) {}
bool OxPEHierarchyViewItem::acceptsDrops() const { return false; }
bool OxPEHierarchyViewItem::dropProperties(const QList<OxProperty*>&) { return false; }
void OxPEHierarchyViewItem::linkChanged(OxERCLink*, int) {}
void OxPEHierarchyViewItem::propertyChanged(OxNumericProperty*, int) {}
void OxPEHierarchyViewItem::nodeChanged(OxNode*, int) {}
bool OxPEHierarchyViewItem::canRemove() const { return false; }
void OxPEHierarchyViewItem::remove() {}
QWidget* OxPEHierarchyViewItem::createEditor(QWidget*) { return nullptr; }
void OxPEHierarchyViewItem::setEditorData(QWidget*) {}
void OxPEHierarchyViewItem::setModelData(QWidget*) {}
void OxPEHierarchyViewItem::createChildren(OxPEHierarchyViewItemList&) {}

void OxPEHierarchyViewItem::registerWatchesRecursive()
{
    registerWatches();
    // The copy holds a reference to each child, so the loop is unaffected if m_children changes
    // during a call. Only rows already built are visited; none are made for this.
    const OxPEHierarchyViewItemList snapshot = m_children;
    for (const OxPEHierarchyViewItemPtr& child : snapshot) {
        OX_CHECK(child, continue);
        child->registerWatchesRecursive();
    }
}

namespace {

// The rows a rebuild took out, offered to the createChildren it runs. A rebuild after one
// property came or went makes the same rows again but one; taking them back saves making
// and dropping thousands of items, which on a large figure was most of the refresh and
// grew faster than the figure, all of it memory the caches no longer held.
struct FormerChildren
{
    const OxPEHierarchyViewItem* parent;
    OxPEHierarchyViewItemList rows;
    int next = 0;
    FormerChildren* outer;

    // The offer of the rebuild running now (items live on the GUI thread alone); a
    // rebuild started inside another's createChildren offers its own rows meanwhile.
    static FormerChildren* current;

    explicit FormerChildren(const OxPEHierarchyViewItem* p) : parent(p), outer(current)
    {
        current = this;
    }
    // Members are destroyed after this body, so the outer offer is current again by the time the
    // rows nobody took are released.
    ~FormerChildren() { current = outer; }
};

FormerChildren* FormerChildren::current = nullptr;

const int kFormerRowsAhead = 8;

}  // namespace

OxPEHierarchyViewItemPtr OxPEHierarchyViewItem::takeFormerChild(
    const std::function<bool(const OxPEHierarchyViewItem*)>& matches)
{
    FormerChildren* former = FormerChildren::current;
    // Items made during the rebuild may build children of their own; the parent test keeps them
    // from taking rows that belong to another item.
    if (!former || former->parent != this)
        return OxPEHierarchyViewItemPtr();
    // A few rows further on, for rows that went; rows passed over are no longer offered.
    const int last = qMin(former->rows.size(), former->next + kFormerRowsAhead) - 1;
    // With 10 former rows, next at 0 tries rows 0 to 7, and next at 5 tries rows 5 to 9. A miss
    // leaves next where it is, so a newly added row does not use up the offer for the rows after
    // it.
    for (int k = former->next; k <= last; ++k) {
        OxPEHierarchyViewItemPtr& row = former->rows[k];
        // Held by the offer alone: nothing outside could tell it from a fresh row.
        if (!row || row->getRefCount() != 1 || !matches(row.get()))
            continue;
        former->next = k + 1;
        OxPEHierarchyViewItemPtr taken;
        // Swapping moves the reference out and leaves an empty slot. The row comes back with a
        // null m_parent and its old row number, so the caller has to see to both.
        std::swap(taken, row);
        return taken;
    }
    return OxPEHierarchyViewItemPtr();
}

void OxPEHierarchyViewItem::rebuildChildren()
{
    if (!m_model)
        return;
    // Changes can be announced only for a row the model can locate; for any other, the children
    // stay as they are.
    const QModelIndex index = indexInModel();
    if (!index.isValid())
        return;
    // Held so that a reaction further down cannot drop this item mid-way.
    OxPEHierarchyViewItemPtr self(this);
    // The previous rebuilding row is kept and put back at the end, because one rebuild can start
    // inside another.
    const OxPEHierarchyViewItem* outer = m_model->setRebuildingRow(this);
    // Filled apart from m_children, which has to stay empty until beginInsertRows has announced
    // the new rows.
    OxPEHierarchyViewItemList fresh;
    {
        FormerChildren former(this);
        // With no children the range would run from 0 to -1, which beginRemoveRows does not
        // accept. Otherwise the rows leave m_children between the begin and end calls, as Qt's
        // models require.
        if (!m_children.isEmpty()) {
            m_model->beginRemoveRows(index, 0, m_children.size() - 1);
            former.rows.swap(m_children);
            for (const OxPEHierarchyViewItemPtr& child : qAsConst(former.rows)) {
                // Detached rows may still be held elsewhere. With no parent, their hasAncestor
                // walk ends at once, so lookups such as OxPEERCChildItem::ercItem give null.
                if (child)
                    child->m_parent = nullptr;
            }
            m_model->endRemoveRows();
        }
        m_childrenBuilt = false;
        createChildren(fresh);
        // The rows not taken back go here.
    }
    m_childrenBuilt = true;
    if (!fresh.isEmpty()) {
        m_model->beginInsertRows(index, 0, fresh.size() - 1);
        m_children = fresh;
        m_model->endInsertRows();
    }
    // The model may have gone while the rows were made (a view's reaction).
    if (m_model)
        m_model->setRebuildingRow(outer);
}

void OxPEHierarchyViewItem::moveChild(int from, int to)
{
    // The move is announced as a removal followed by an insertion, and to is the final position.
    // Moving 0 to 2 in A, B, C first leaves B, C as rows 0 and 1, then puts A at row 2. A valid
    // index also implies that m_model is set.
    const QModelIndex index = indexInModel();
    OX_CHECK(index.isValid(), return);
    OX_CHECK(from >= 0 && from < m_children.size() && to >= 0 && to < m_children.size(), return);
    m_model->beginRemoveRows(index, from, from);
    // This handle keeps the child alive while it is in no list.
    const OxPEHierarchyViewItemPtr child = m_children.takeAt(from);
    for (int i = from; i < m_children.size(); ++i)
        m_children.at(i)->setRow(i);
    m_model->endRemoveRows();
    m_model->beginInsertRows(index, to, to);
    m_children.insert(to, child);
    for (int i = to; i < m_children.size(); ++i)
        m_children.at(i)->setRow(i);
    m_model->endInsertRows();
}

OxPEHierarchyViewItemList OxPEHierarchyViewItem::children()
{
    // Asking for children, their count or one of them builds the rows on first use; code that must
    // not cause this reads m_children.
    ensureChildren();
    return m_children;
}

int OxPEHierarchyViewItem::childCount()
{
    ensureChildren();
    return m_children.size();
}

OxPEHierarchyViewItemPtr OxPEHierarchyViewItem::child(int row)
{
    ensureChildren();
    if (row < 0 || row >= m_children.size())
        return OxPEHierarchyViewItemPtr();
    return m_children.at(row);
}

bool OxPEHierarchyViewItem::isPropertyLike() const
{
    const int t = type();
    return t == NumericPropertyItem || t == ERCItem || t == AliasItem;
}

bool OxPEHierarchyViewItem::isNodeItem() const
{
    const int t = type();
    return t == BaseNodeItem || t == SkeletonItem;
}

bool OxPEHierarchyViewItem::hasAncestor(const OxPEHierarchyViewItem* item) const
{
    if (!item)
        return false;
    // The walk starts at this item, so an item counts as its own ancestor. item is compared but
    // never dereferenced, so the pointer of a row already gone may be passed.
    for (const OxPEHierarchyViewItem* p = this; p; p = p->m_parent) {
        if (p == item)
            return true;
    }
    return false;
}

void OxPEHierarchyViewItem::ensureChildren()
{
    if (m_childrenBuilt)
        return;
    // Marked first: a child constructor asking its parent must not build twice.
    m_childrenBuilt = true;
    // Rows are collected apart, so a call that comes back here during createChildren sees an empty
    // list and not a half-filled one.
    OxPEHierarchyViewItemList fresh;
    createChildren(fresh);
    m_children = fresh;
}

void OxPEHierarchyViewItem::releaseChildren()
{
    if (m_children.isEmpty())
        return;
    OxPEHierarchyViewItemList old;
    // The list is emptied before any child is let go, so nothing run by a child's destruction
    // finds it here. m_childrenBuilt is left alone, so the rows are not made again on the next
    // request.
    old.swap(m_children);
    for (const OxPEHierarchyViewItemPtr& child : qAsConst(old)) {
        OX_CHECK(child, continue);
        child->m_parent = nullptr;
    }
    old.clear();
}

QModelIndex OxPEHierarchyViewItem::indexInModel() const
{
    return m_model ? m_model->indexFromItem(this, 0) : QModelIndex();
}

void OxPEHierarchyViewItem::forwardPropertyChange(OxNumericProperty* property, int changes)
{
    // Reaches the direct children already built; passing the change further down is up to their
    // own propertyChanged. The copy keeps them alive if one of them causes a rebuild.
    const OxPEHierarchyViewItemList snapshot = m_children;
    for (const OxPEHierarchyViewItemPtr& child : snapshot) {
        OX_CHECK(child, continue);
        child->propertyChanged(property, changes);
    }
}

void OxPEHierarchyViewItem::forwardLinkChange(OxERCLink* link, int changes)
{
    const OxPEHierarchyViewItemList snapshot = m_children;
    for (const OxPEHierarchyViewItemPtr& child : snapshot) {
        OX_CHECK(child, continue);
        child->linkChanged(link, changes);
    }
}

void OxPEHierarchyViewItem::watchNode(OxNode* node)
{
    // Without a model the watch calls do nothing, so destructors may unwatch after the model has
    // gone.
    if (m_model)
        m_model->watchNode(node, this);
}

void OxPEHierarchyViewItem::watchProperty(OxNumericProperty* property)
{
    if (m_model)
        m_model->watchProperty(property, this);
}

void OxPEHierarchyViewItem::watchLink(OxERCLink* link)
{
    if (m_model)
        m_model->watchLink(link, this);
}

void OxPEHierarchyViewItem::unwatchNode(OxNode* node)
{
    if (m_model)
        m_model->unwatchNode(node, this);
}

void OxPEHierarchyViewItem::unwatchProperty(OxNumericProperty* property)
{
    if (m_model)
        m_model->unwatchProperty(property, this);
}

void OxPEHierarchyViewItem::rewatchProperty(OxNumericProperty* property)
{
    if (m_model)
        m_model->rewatchProperty(property, this);
}

void OxPEHierarchyViewItem::unwatchLink(OxERCLink* link)
{
    if (m_model)
        m_model->unwatchLink(link, this);
}

// ---------------------------------------------------------------------------------------
// Display helpers and sort orders

QString propertyDisplayName(const OxProperty* property)
{
    const QString name = OxPropertyHelper::getInternalName(property);
    // A null property gets a placeholder label, so a row whose property was deleted still has a
    // text.
    const QString label = property ? property->getLabel() : QStringLiteral("~deleted~");
    if (name == label)
        return name;
    // Both parts are shown only where they differ: name "Bend" with label "Bend" gives "Bend",
    // with label "Curl" it gives "Bend (Curl)".
    return QStringLiteral("%1 (%2)").arg(name, label);
}

QString nodeDisplayName(const OxNode* node)
{
    if (!node)
        return QString();
    if (qobject_cast<const OxBone*>(node)) {
        // Bones of different figures often share a label, so the skeleton's label is added, as in
        // "Hand <Figure>". A bone without a skeleton falls through to its plain label.
        if (const OxSkeleton* skeleton = node->getSkeleton())
            return QStringLiteral("%1 <%2>").arg(node->getLabel(), skeleton->getLabel());
    }
    return node->getLabel();
}

bool propertyLessThan(const OxProperty* a, const OxProperty* b)
{
    // Case is ignored, so "bend" and "Bend" tie and the labels decide. If those tie too, the
    // result is false both ways round, as sorting needs for equal elements.
    const int byName = QString::compare(OxPropertyHelper::getInternalName(a),
                                        OxPropertyHelper::getInternalName(b), Qt::CaseInsensitive);
    if (byName != 0)
        return byName < 0;
    const QString labelA = a ? a->getLabel() : QString();
    const QString labelB = b ? b->getLabel() : QString();
    return QString::compare(labelA, labelB, Qt::CaseInsensitive) < 0;
}

bool privatePropertyLessThan(const OxProperty* a, const OxProperty* b)
{
    const OxNode* da = OxPropertyHelper::getDisplayNode(a);
    const OxNode* db = OxPropertyHelper::getDisplayNode(b);
    if (da && db && da != db) {
        const bool skelA = qobject_cast<const OxSkeleton*>(da) != nullptr;
        const bool skelB = qobject_cast<const OxSkeleton*>(db) != nullptr;
        // Exactly one of the two is a skeleton here, and it goes first whatever the labels: a
        // skeleton "Zed" comes before another node "Arm".
        if (skelA != skelB)
            return skelA;
        const int byNode = QString::compare(da->getLabel(), db->getLabel(), Qt::CaseInsensitive);
        // Different nodes with the same label are not kept apart; their properties are sorted
        // together by propertyLessThan.
        if (byNode != 0)
            return byNode < 0;
    }
    return propertyLessThan(a, b);
}

bool labelLessThan(const OxNode* a, const OxNode* b)
{
    // A null node counts as an empty label and so sorts before any node that has one.
    const QString labelA = a ? a->getLabel() : QString();
    const QString labelB = b ? b->getLabel() : QString();
    return QString::compare(labelA, labelB, Qt::CaseInsensitive) < 0;
}

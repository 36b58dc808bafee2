// The property rows of the hierarchy: numeric properties, aliases, links and their groups.

#include "model/oxpepropertyitems.h"

#include "model/oxpeercitems.h"
#include "model/oxpeitemhooks.h"
#include "model/oxpropertyhierarchyeditviewmodel.h"

#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxstyle.h"

#include <QCoreApplication>

namespace {

// The figure of a bone, which the bone's display name includes.
OxNode* figureOfBone(OxNode* node)
{
    // Null and non-bone nodes give null, which the rows store as "no figure to watch" and test
    // before each watch call.
    if (node && qobject_cast<OxBone*>(node))
        return node->getSkeleton();
    return nullptr;
}

QVariant nodeIcon(OxNode* node)
{
    return node ? QVariant(node->getIcon()) : QVariant();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// OxPENumericPropertyItem

OxPENumericPropertyItem::OxPENumericPropertyItem(OxNode* node, OxNumericProperty* property,
                                                 OxPropertyHierarchyEditViewModel* model,
                                                 OxPEHierarchyViewItem* parent, int row)
    : OxPEHierarchyViewItem(model, parent, row),
      m_property(property),
      m_node(node ? node : OxPropertyHelper::getDisplayNode(property)),
      m_nodeFigure(figureOfBone(m_node))
{
    // The members in the initialiser list are set in the order the class declares them, so m_node
    // is ready when figureOfBone reads it. Declaring m_nodeFigure before m_node would break that.
    m_nodeIcon = nodeIcon(m_node);
    // A virtual call made in a constructor does not reach a derived override; the qualified name
    // makes that plain.
    OxPENumericPropertyItem::registerWatches();
}

// Undoes registerWatches. The QPointers turn null when their object is destroyed, so a property or
// node that went first is skipped instead of being unwatched through a dead pointer.
OxPENumericPropertyItem::~OxPENumericPropertyItem()
{
    if (m_property)
        unwatchProperty(m_property);
    if (m_node)
        unwatchNode(m_node);
    if (m_nodeFigure)
        unwatchNode(m_nodeFigure);
}

int OxPENumericPropertyItem::type() const { return NumericPropertyItem; }

bool OxPENumericPropertyItem::showsAsFreshRow(const OxPEHierarchyViewItem* item, OxNode* node,
                                              OxNumericProperty* property)
{
    // The test is on the exact type() value, so an alias row, which derives from this class but
    // answers AliasItem, is refused. It also makes the cast below valid.
    if (!item || item->type() != NumericPropertyItem)
        return false;
    const auto* row = static_cast<const OxPENumericPropertyItem*>(item);
    // Without the null test, a row whose property has been destroyed would match a null argument,
    // since both sides would compare as null.
    if (!property || row->m_property != property)
        return false;
    // Uses the same fallback as the constructor. The figure is compared as well, because a bone
    // may answer a different skeleton now than when the row was made, and the row would then be
    // watching the old one.
    OxNode* shown = node ? node : OxPropertyHelper::getDisplayNode(property);
    return row->m_node == shown && row->m_nodeFigure == figureOfBone(shown);
}

// Does not check that the row still fits; showsAsFreshRow is the test for that. Cached texts,
// icons and node watches are kept, while the child rows are dropped and marked as not built, so
// that they can be made anew.
void OxPENumericPropertyItem::takeBack(OxPEHierarchyViewItem* parent, int row)
{
    m_parent = parent;
    m_row = row;
    releaseChildren();
    m_childrenBuilt = false;
    // Changes reach a property's rows in the order they were made.
    if (m_property)
        rewatchProperty(m_property);
}

QVariant OxPENumericPropertyItem::displayData(int column)
{
    // Texts are made on first display and kept until clearLabels empties them, so a label change
    // costs nothing for a row that is not shown again.
    if (column == 0) {
        updateLabel();
        return m_labelCache;
    }
    if (column == 1) {
        updateNodeLabel();
        return m_nodeLabelCache;
    }
    return QVariant();
}

QVariant OxPENumericPropertyItem::decorationData(int column)
{
    if (column == 0) {
        updateIcon();
        return m_iconCache;
    }
    if (column == 1)
        return m_nodeIcon;
    return QVariant();
}

// Answered without building anything: createChildren gives two rows for an alias and four for
// other properties, so the list is empty just when the property is gone.
bool OxPENumericPropertyItem::hasChildren() { return true; }

// The key is the property's address as a number, so rows of the same property under different
// parents share it. It turns to 0 once the property is destroyed.
QVariant OxPENumericPropertyItem::identityKey() const
{
    return QVariant::fromValue(quint64(quintptr(m_property.data())));
}

void OxPENumericPropertyItem::propertyChanged(OxNumericProperty* property, int changes)
{
    // The stale texts are dropped before the order is reviewed, because the parent's order depends
    // on them. The change is then forwarded whatever its flags: the group rows below register no
    // watches of their own and rely on it.
    if (changes & PropLabelChanged) {
        clearLabels();
        reviewParentOrder();
    }
    forwardPropertyChange(property, changes);
}

// The sender is not looked at, since it may be the shown node or the bone's figure, and a new
// label on either one alters the column 1 text.
void OxPENumericPropertyItem::nodeChanged(OxNode*, int changes)
{
    if (changes & NodeLabelChanged) {
        clearLabels();
        reviewParentOrder();
    }
}

void OxPENumericPropertyItem::reviewParentOrder()
{
    if (!m_model || !m_parent)
        return;
    // Rows in an "Aliases" group also run this code, but they stand in the order of the owner's
    // alias list, so a new label must not trigger a review there.
    const int parentType = m_parent->type();
    if (parentType == BaseNodeItem || parentType == SkelParametersItem)
        m_model->reviewChildOrder(m_parent);
}

bool OxPENumericPropertyItem::canRemove() const
{
    return m_property && OxPropertyHelper::helperCanRemove(m_property);
}

void OxPENumericPropertyItem::remove()
{
    if (m_property)
        OxPropertyHelper::helperRemoveProperty(m_property);
}

void OxPENumericPropertyItem::createChildren(OxPEHierarchyViewItemList& children)
{
    if (!m_property)
        return;
    // An alias shows what it stands for in place of a link, and gets no "Aliases" or "Controllers"
    // group. The last argument of each row is its index in the list, so adding or moving a row
    // here means renumbering those after it.
    if (m_property->isAlias()) {
        children.append(OxPEHierarchyViewItemPtr(new OxPEAliasTargetItem(m_model, this, 0)));
        children.append(OxPEHierarchyViewItemPtr(new OxPESubComponentsItem(m_model, this, 1)));
        return;
    }
    children.append(OxPEHierarchyViewItemPtr(new OxPELinkItem(m_model, this, 0)));
    children.append(OxPEHierarchyViewItemPtr(new OxPEAliasesItem(m_model, this, 1)));
    children.append(OxPEHierarchyViewItemPtr(new OxPESubComponentsItem(m_model, this, 2)));
    children.append(OxPEHierarchyViewItemPtr(new OxPEControllersItem(m_model, this, 3)));
}

void OxPENumericPropertyItem::registerWatches()
{
    if (m_property)
        watchProperty(m_property);
    if (m_node)
        watchNode(m_node);
    if (m_nodeFigure)
        watchNode(m_nodeFigure);
}

void OxPENumericPropertyItem::updateLabel()
{
    // An invalid QVariant means "not made yet". An empty string is still a valid QVariant, so an
    // empty name is cached too and not looked up on each call.
    if (!m_labelCache.isValid())
        m_labelCache = propertyDisplayName(m_property);
}

void OxPENumericPropertyItem::updateNodeLabel()
{
    if (!m_nodeLabelCache.isValid())
        m_nodeLabelCache = nodeDisplayName(m_node);
}

void OxPENumericPropertyItem::updateIcon()
{
    // With the property gone, an icon already cached stays in use, and a row that never had one
    // returns an invalid value.
    if (m_iconCache.isValid() || !m_property)
        return;
    m_iconCache = QVariant(OxStyle::propertyIcon(m_property));
}

// The icon cache is left alone, as it does not depend on the labels.
void OxPENumericPropertyItem::clearLabels()
{
    m_labelCache = QVariant();
    m_nodeLabelCache = QVariant();
}

// ---------------------------------------------------------------------------------------
// OxPEAliasItem

OxPEAliasItem::OxPEAliasItem(OxNode* node, OxNumericProperty* alias,
                             OxPropertyHierarchyEditViewModel* model, OxPEHierarchyViewItem* parent,
                             int row)
    : OxPENumericPropertyItem(node, alias, model, parent, row)
{
}

int OxPEAliasItem::type() const { return AliasItem; }

void OxPEAliasItem::createChildren(OxPEHierarchyViewItemList& children)
{
    // Replaces the base list entirely. The "Alias Of" row is left out here, so this group is row
    // 0, not row 1 as under an alias that has a plain property row.
    children.append(OxPEHierarchyViewItemPtr(new OxPESubComponentsItem(m_model, this, 0)));
}

// ---------------------------------------------------------------------------------------
// OxPEOwnedItem

OxPEOwnedItem::OxPEOwnedItem(OxPENumericPropertyItem* owner,
                             OxPropertyHierarchyEditViewModel* model,
                             OxPEHierarchyViewItem* parent, int row)
    : OxPEHierarchyViewItem(model, parent, row), m_ownerItem(owner)
{
}

QVariant OxPEOwnedItem::identityKey() const { return type(); }

// Callers must expect null: once the row no longer hangs below its owner, the stored raw pointer
// is not handed out.
OxPENumericPropertyItem* OxPEOwnedItem::ownerItem() const
{
    return hasAncestor(m_ownerItem) ? m_ownerItem : nullptr;
}

OxNumericProperty* OxPEOwnedItem::ownerProperty() const
{
    OxPENumericPropertyItem* owner = ownerItem();
    return owner ? owner->property() : nullptr;
}

// ---------------------------------------------------------------------------------------
// OxPETargetItemBase

OxPETargetItemBase::OxPETargetItemBase(OxPropertyHierarchyEditViewModel* model,
                                       OxPENumericPropertyItem* owner, int row)
    : OxPEOwnedItem(owner, model, owner, row)
{
    // These rows never have children, so the list counts as built from the start. The target is
    // not read here because readTarget asks type(), which does not reach the derived class until
    // this constructor has finished.
    m_childrenBuilt = true;
}

OxPETargetItemBase::~OxPETargetItemBase() { releaseTarget(); }

QVariant OxPETargetItemBase::displayData(int column)
{
    // A destroyed target leaves m_target null while the cached texts still name it, so the target
    // is read again before anything is shown. If there is none, refreshTarget sets m_hadTarget to
    // false, and later calls skip this step.
    if (m_hadTarget && !m_target)
        refreshTarget();
    if (column == 0) {
        if (!m_labelCache.isValid()) {
            const QString name = m_target ? propertyDisplayName(m_target) : QString();
            // A target displayed as "Bend" gives "Link: Bend" or "Alias Of: Bend"; without a
            // target the part after the colon is empty.
            m_labelCache = (type() == LinkItem
                                ? QCoreApplication::translate("OxPropertyHierarchyEditViewModel", "Link: %1")
                                : QCoreApplication::translate("OxPropertyHierarchyEditViewModel", "Alias Of: %1"))
                               .arg(name);
        }
        return m_labelCache;
    }
    if (column == 1) {
        if (!m_nodeLabelCache.isValid())
            m_nodeLabelCache = nodeDisplayName(m_targetNode);
        return m_nodeLabelCache;
    }
    return QVariant();
}

QVariant OxPETargetItemBase::decorationData(int column)
{
    return column == 1 ? m_nodeIcon : QVariant();
}

bool OxPETargetItemBase::hasChildren() { return false; }

void OxPETargetItemBase::nodeChanged(OxNode*, int changes)
{
    // Clearing the texts is enough: the row has a fixed place under its owner, so unlike a
    // property row it has no order to review.
    if (changes & NodeLabelChanged)
        clearCaches();
}

void OxPETargetItemBase::registerWatches()
{
    if (m_target)
        watchProperty(m_target);
    if (m_targetNode)
        watchNode(m_targetNode);
    if (m_targetFigure)
        watchNode(m_targetFigure);
}

OxNumericProperty* OxPETargetItemBase::readTarget() const
{
    OxNumericProperty* owner = ownerProperty();
    if (!owner)
        return nullptr;
    if (type() == LinkItem)
        return owner->getLinkedProperty();
    // An alias may stand for a property that is not numeric; the cast then gives null and the row
    // is treated as having no target.
    return qobject_cast<OxNumericProperty*>(owner->getAliasTarget());
}

// The pointers are cleared after unwatching, so a second call, such as the one from the
// destructor, does not unwatch the same objects twice.
void OxPETargetItemBase::releaseTarget()
{
    if (m_targetNode)
        unwatchNode(m_targetNode);
    if (m_targetFigure)
        unwatchNode(m_targetFigure);
    if (m_target)
        unwatchProperty(m_target);
    m_targetNode.clear();
    m_targetFigure.clear();
    m_target.clear();
}

void OxPETargetItemBase::refreshTarget()
{
    // Must come first, while the members still point to the old target, node and figure; once they
    // are overwritten, those watches could no longer be removed. The node is derived from the
    // target and the figure from the node, so the steps below depend on their order too.
    releaseTarget();
    m_target = readTarget();
    m_hadTarget = !m_target.isNull();
    m_targetNode = m_target ? OxPropertyHelper::getDisplayNode(m_target) : nullptr;
    m_targetFigure = figureOfBone(m_targetNode);
    m_nodeIcon = nodeIcon(m_targetNode);
    OxPETargetItemBase::registerWatches();
    clearCaches();
}

void OxPETargetItemBase::clearCaches()
{
    m_labelCache = QVariant();
    m_nodeLabelCache = QVariant();
}

// ---------------------------------------------------------------------------------------
// OxPELinkItem

OxPELinkItem::OxPELinkItem(OxPropertyHierarchyEditViewModel* model, OxPENumericPropertyItem* owner,
                           int row)
    : OxPETargetItemBase(model, owner, row)
{
    // Called here and not in the base constructor, since type() answers LinkItem from this point
    // on and readTarget chooses the linked property by it.
    refreshTarget();
}

int OxPELinkItem::type() const { return LinkItem; }
bool OxPELinkItem::acceptsDrops() const { return true; }

bool OxPELinkItem::dropProperties(const QList<OxProperty*>& properties)
{
    return OxPEItemHooks::dropProperties(LinkItem, this, properties);
}

void OxPELinkItem::propertyChanged(OxNumericProperty* property, int changes)
{
    // The owner's own label does not appear in this row, so label changes of other properties are
    // ignored. The null test keeps an unnamed sender from matching an empty target.
    if ((changes & PropLabelChanged) && property && property == m_target)
        clearCaches();
    // Changes are flags, so one call may carry both a label and a link change. The link is read
    // again whichever property reports it, as the target on either side may be new.
    if (changes & PropLinkChanged)
        refreshTarget();
}

bool OxPELinkItem::canRemove() const { return !m_target.isNull(); }

void OxPELinkItem::remove()
{
    if (m_target)
        m_target->unlink();
}

// ---------------------------------------------------------------------------------------
// OxPEAliasTargetItem

OxPEAliasTargetItem::OxPEAliasTargetItem(OxPropertyHierarchyEditViewModel* model,
                                         OxPENumericPropertyItem* owner, int row)
    : OxPETargetItemBase(model, owner, row)
{
    // As for the link row, the target can be read only now that type() answers for the derived
    // class; here it leads readTarget to the alias target.
    refreshTarget();
}

int OxPEAliasTargetItem::type() const { return AliasTargetItem; }

void OxPEAliasTargetItem::propertyChanged(OxNumericProperty* property, int changes)
{
    // The row also watches its target, whose own alias list can change. The isAlias test below
    // leaves out such a report from a plain property, and the comparison avoids a refresh when the
    // target is still the same.
    if ((changes & PropLabelChanged) && property && property == m_target)
        clearCaches();
    // An alias given a property again (an undone removal built it anew) says so with its
    // alias list.
    if ((changes & PropAliasListChanged) && property && property->isAlias()
        && property->getAliasTarget() != m_target)
        refreshTarget();
}

// ---------------------------------------------------------------------------------------
// Groups

OxPEPropertyGroupItem::OxPEPropertyGroupItem(OxPropertyHierarchyEditViewModel* model,
                                             OxPENumericPropertyItem* owner, int row,
                                             const char* text)
    : OxPEOwnedItem(owner, model, owner, row), m_text(text)
{
}

QVariant OxPEPropertyGroupItem::displayData(int column)
{
    if (column != 0)
        return QVariant();
    // Translated on each call, so nothing is cached. The pointer is stored without a copy, so the
    // text must outlive the row, as the string literals passed by the derived classes do.
    return QCoreApplication::translate("OxPropertyHierarchyEditViewModel", m_text);
}

QVariant OxPEPropertyGroupItem::decorationData(int) { return QVariant(); }
// Holds for the two groups with fixed stage rows; "Aliases" overrides it, since its list may be
// empty.
bool OxPEPropertyGroupItem::hasChildren() { return true; }
void OxPEPropertyGroupItem::registerWatches() {}

void OxPEPropertyGroupItem::createStageRows(bool slaveControllers,
                                            OxPEHierarchyViewItemList& children)
{
    OxPENumericPropertyItem* owner = ownerItem();
    // Without a live owner property the group stays empty instead of getting stage rows that have
    // nothing to show.
    if (!owner || !owner->property())
        return;
    // The second argument is the stage and the last is the row index; they are equal here, 0 and
    // then 1, but mean different things.
    children.append(OxPEHierarchyViewItemPtr(
        new OxPEStageItem(owner, 0, slaveControllers, m_model, this, 0)));
    children.append(OxPEHierarchyViewItemPtr(
        new OxPEStageItem(owner, 1, slaveControllers, m_model, this, 1)));
}

OxPEControllersItem::OxPEControllersItem(OxPropertyHierarchyEditViewModel* model,
                                         OxPENumericPropertyItem* owner, int row)
    : OxPEPropertyGroupItem(model, owner, row,
                            QT_TRANSLATE_NOOP("OxPropertyHierarchyEditViewModel", "Controllers"))
{
}

int OxPEControllersItem::type() const { return ControllersItem; }

bool OxPEControllersItem::acceptsDrops() const { return true; }

bool OxPEControllersItem::dropProperties(const QList<OxProperty*>& properties)
{
    return OxPEItemHooks::dropProperties(ControllersItem, this, properties);
}

void OxPEControllersItem::propertyChanged(OxNumericProperty* property, int changes)
{
    // The two stage rows are fixed, so the group itself is not rebuilt; the change is passed on
    // for the rows below to act on.
    if (changes & PropControllerListChanged)
        forwardPropertyChange(property, changes);
}

void OxPEControllersItem::createChildren(OxPEHierarchyViewItemList& children)
{
    createStageRows(false, children);
}

OxPESubComponentsItem::OxPESubComponentsItem(OxPropertyHierarchyEditViewModel* model,
                                             OxPENumericPropertyItem* owner, int row)
    : OxPEPropertyGroupItem(model, owner, row,
                            QT_TRANSLATE_NOOP("OxPropertyHierarchyEditViewModel", "Sub-Components"))
{
}

int OxPESubComponentsItem::type() const { return SubComponentsItem; }

bool OxPESubComponentsItem::acceptsDrops() const { return true; }

bool OxPESubComponentsItem::dropProperties(const QList<OxProperty*>& properties)
{
    return OxPEItemHooks::dropProperties(SubComponentsItem, this, properties);
}

void OxPESubComponentsItem::propertyChanged(OxNumericProperty* property, int changes)
{
    // The mirror of "Controllers": it reacts to the list of links the owner drives, so a change
    // that carries just PropControllerListChanged stops here.
    if (changes & PropSlaveControllerListChanged)
        forwardPropertyChange(property, changes);
}

void OxPESubComponentsItem::createChildren(OxPEHierarchyViewItemList& children)
{
    createStageRows(true, children);
}

OxPEAliasesItem::OxPEAliasesItem(OxPropertyHierarchyEditViewModel* model,
                                 OxPENumericPropertyItem* owner, int row)
    : OxPEPropertyGroupItem(model, owner, row,
                            QT_TRANSLATE_NOOP("OxPropertyHierarchyEditViewModel", "Aliases"))
{
}

int OxPEAliasesItem::type() const { return AliasesItem; }

// Asks the property for its count, so the answer is right even before any alias row has been
// built.
bool OxPEAliasesItem::hasChildren()
{
    OxNumericProperty* owner = ownerProperty();
    return owner && owner->getNumAliases() > 0;
}

void OxPEAliasesItem::propertyChanged(OxNumericProperty*, int changes)
{
    // Here the rows themselves stand for the list entries, so they are rebuilt, whereas the stage
    // groups pass their change on.
    if (changes & PropAliasListChanged)
        rebuildChildren();
}

void OxPEAliasesItem::createChildren(OxPEHierarchyViewItemList& children)
{
    OxNumericProperty* owner = ownerProperty();
    if (!owner)
        return;
    OxPropertyIterator it = owner->aliasesIterator();
    while (it.hasNext()) {
        // The row number is the list size before the append, so a skipped non-numeric alias leaves
        // no gap: numeric, other, numeric gives rows 0 and 1. The null node makes each row show
        // its alias's display node.
        if (OxNumericProperty* alias = qobject_cast<OxNumericProperty*>(it.next()))
            children.append(OxPEHierarchyViewItemPtr(
                new OxPEAliasItem(nullptr, alias, m_model, this, children.size())));
    }
}

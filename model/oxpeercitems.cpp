// The ERC rows of the hierarchy: stages, links, and the attributes below a link.

#include "model/oxpeercitems.h"

#include "model/oxpeitemhooks.h"
#include "model/oxpropertyhierarchyeditviewmodel.h"

#include "oxcontroller.h"
#include "oxproperty.h"

#include <QCoreApplication>
#include <QtMath>

#include <algorithm>

namespace {

// An edit value for a row that picks one of the choices 0 to last.
bool choiceFrom(const QVariant& value, int last, int& choice)
{
    // One comparison checks both limits, because a negative choice wraps to a huge unsigned
    // number: with last 2, the values 0 to 2 pass, 3 fails, and -1 becomes 4294967295 and fails as
    // well. choice is written even on failure, so callers may use it only after a true result.
    bool ok = false;
    choice = value.toInt(&ok);
    return ok && unsigned(choice) <= unsigned(last);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// OxPEStageItem

OxPEStageItem::OxPEStageItem(OxPENumericPropertyItem* owner, int stage, bool slaveControllers,
                             OxPropertyHierarchyEditViewModel* model,
                             OxPEHierarchyViewItem* parent, int row)
    : OxPEOwnedItem(owner, model, parent, row),
      m_stage(stage),
      m_hasLinks(-1),
      m_slaveControllers(slaveControllers ? 1 : 0)
{
    // The watches start with the row and not with its children, so a link that changes stage is
    // noticed even while only m_hasLinks has been worked out.
    watchLinks();
}

// The watches name this row, so they have to be taken off before it goes.
OxPEStageItem::~OxPEStageItem() { unwatchLinks(); }

int OxPEStageItem::type() const { return StageItem; }

QVariant OxPEStageItem::displayData(int column)
{
    if (column != 0)
        return QVariant();
    // Stage 0 is the first stage; any other number shows as the second.
    return m_stage == 0 ? QCoreApplication::translate("OxPropertyHierarchyEditViewModel", "1st Stage (Add/Subtract)")
                        : QCoreApplication::translate("OxPropertyHierarchyEditViewModel", "2nd Stage (Multiply/Divide)");
}

QVariant OxPEStageItem::decorationData(int) { return QVariant(); }

bool OxPEStageItem::hasChildren()
{
    // m_hasLinks is -1 while unknown, 0 for no and 1 for yes. Without an owner the last known
    // answer stands, and unknown counts as no.
    if (!ownerProperty() || m_hasLinks >= 0)
        return m_hasLinks == 1;
    // Set before the search, so that a list with no link of this stage is remembered as 0 and not
    // searched again until linkChanged or propertyChanged puts back -1.
    m_hasLinks = 0;
    const QList<OxERCLink*> links = linkList();
    m_watchedLinks.reserve(m_watchedLinks.size() + links.size());
    for (OxERCLink* link : links) {
        if (OxERCLink::stageForType(link->getType()) == m_stage) {
            m_hasLinks = 1;
            break;
        }
    }
    return m_hasLinks == 1;
}

QVariant OxPEStageItem::identityKey() const { return m_stage; }
bool OxPEStageItem::acceptsDrops() const { return true; }

bool OxPEStageItem::dropProperties(const QList<OxProperty*>& properties)
{
    return OxPEItemHooks::dropProperties(StageItem, this, properties);
}

void OxPEStageItem::linkChanged(OxERCLink* link, int changes)
{
    // Only a stage change can alter which links belong here. Each ERC row watches its own link for
    // the rest.
    if (!(changes & LinkStageChanged))
        return;
    // Reset even when no child rows were built, since hasChildren may have been asked and cached
    // before.
    m_hasLinks = -1;
    if (!m_childrenBuilt)
        return;
    // A link that moves from stage 0 to stage 1 is still listed by the first row but no longer
    // belongs there, while it belongs to the second row but is not yet listed. Either mismatch
    // calls for a rebuild; where both flags agree, the rows are kept.
    const bool listed = std::any_of(m_children.cbegin(), m_children.cend(),
                                    [link](const OxPEHierarchyViewItemPtr& child) {
        // The type test has to come first, because the static_cast is valid only for an ERC row.
        return child && child->type() == ERCItem
               && static_cast<OxPEERCItem*>(child.get())->link() == link;
    });
    const bool belongs = link && OxERCLink::stageForType(link->getType()) == m_stage;
    if (listed != belongs)
        rebuildChildren();
}

void OxPEStageItem::propertyChanged(OxNumericProperty*, int changes)
{
    // The owner's two lists have a change flag each, and only the list that linkList reads matters
    // to this row.
    const int flag = m_slaveControllers ? PropSlaveControllerListChanged : PropControllerListChanged;
    if (!(changes & flag))
        return;
    m_hasLinks = -1;
    // The owner's list changed: the links to watch are other ones now.
    OxPEStageItem::registerWatches();
    // Unlike linkChanged, this does not compare first: the flag tells that the list changed, but
    // not which link came or went.
    rebuildChildren();
}

void OxPEStageItem::createChildren(OxPEHierarchyViewItemList& children)
{
    if (!ownerProperty())
        return;
    const QList<OxERCLink*> links = linkList();
    m_watchedLinks.reserve(m_watchedLinks.size() + links.size());
    // Rows keep the order of the owner's list. The row number is the count of rows made so far, so
    // skipped links leave no gap: for links of stages 1, 0, 0, the first stage gets rows 0 and 1.
    for (OxERCLink* link : links) {
        if (OxERCLink::stageForType(link->getType()) != m_stage)
            continue;
        // Under "Sub-Components" the row shows the link's owner, and OxPEERCItem::remove needs it
        // too. Both cast it to OxNumericProperty, so a link with another kind of owner gets no
        // row.
        if (!qobject_cast<OxNumericProperty*>(link->getOwner()))
            continue;
        children.append(OxPEHierarchyViewItemPtr(
            new OxPEERCItem(m_slaveControllers, link, m_model, this, children.size())));
    }
}

void OxPEStageItem::registerWatches()
{
    // The old watches go first, because watchLinks only appends to m_watchedLinks. Without this,
    // each link still in the list would be recorded twice.
    unwatchLinks();
    watchLinks();
}

QList<OxERCLink*> OxPEStageItem::linkList() const
{
    QList<OxERCLink*> links;
    OxNumericProperty* owner = ownerProperty();
    if (!owner)
        return links;
    OxControllerIterator it = m_slaveControllers ? owner->slaveControllerListIterator()
                                                 : owner->controllerListIterator();
    while (it.hasNext()) {
        // The list may hold controllers that are not ERC links; the cast passes over them.
        if (OxERCLink* link = qobject_cast<OxERCLink*>(it.next()))
            links.append(link);
    }
    return links;
}

void OxPEStageItem::watchLinks()
{
    const QList<OxERCLink*> links = linkList();
    m_watchedLinks.reserve(m_watchedLinks.size() + links.size());
    for (OxERCLink* link : links) {
        watchLink(link);
        // Recorded here because the owner's list may be a different one by the time unwatchLinks
        // runs.
        m_watchedLinks.append(link);
    }
}

void OxPEStageItem::unwatchLinks()
{
    // The QPointer of a link deleted in the meantime is null, and there is nothing left to
    // unwatch.
    for (const QPointer<OxERCLink>& link : qAsConst(m_watchedLinks)) {
        if (link)
            unwatchLink(link);
    }
    m_watchedLinks.clear();
}

// ---------------------------------------------------------------------------------------
// OxPEERCItem

OxPEERCItem::OxPEERCItem(int slaveController, OxERCLink* link,
                         OxPropertyHierarchyEditViewModel* model, OxPEHierarchyViewItem* parent,
                         int row)
    : OxPENumericPropertyItem(nullptr, shownProperty(link, slaveController), model, parent, row),
      m_slaveController(slaveController),
      m_link(link)
{
    // The link is watched besides the shown property, because its type is part of the label and
    // decides which attribute rows exist.
    if (m_link)
        watchLink(m_link);
}

OxPEERCItem::~OxPEERCItem()
{
    if (m_link)
        unwatchLink(m_link);
}

int OxPEERCItem::type() const { return ERCItem; }

QVariant OxPEERCItem::identityKey() const
{
    // The link's address tells this row from its siblings even when two links show the same
    // property. It serves for comparing only: it becomes 0 once the link is gone, and must not be
    // turned back into a pointer.
    return QVariant::fromValue(quint64(quintptr(m_link.data())));
}

void OxPEERCItem::linkChanged(OxERCLink* link, int changes)
{
    // The label begins with the text of the link's type, so updateLabel has to make it anew.
    if (changes & LinkTypeChanged)
        clearLabels();
    // createChildren puts the "Attributes" row first, and this relies on it: with another row at
    // 0, link changes would no longer reach the attributes. Reading m_children directly avoids
    // building rows just to notify them.
    if (!m_children.isEmpty()) {
        // A handle of its own keeps the row alive while the call may rebuild what is below it.
        const OxPEHierarchyViewItemPtr attributes = m_children.first();
        if (attributes)
            attributes->linkChanged(link, changes);
    }
}

bool OxPEERCItem::canRemove() const { return !m_link.isNull(); }

void OxPEERCItem::remove()
{
    if (!m_link)
        return;
    // The link is taken out of its owner's list in both cases, also when this row shows the input
    // property and not the owner.
    if (OxNumericProperty* owner = qobject_cast<OxNumericProperty*>(m_link->getOwner()))
        owner->removeController(m_link);
}

void OxPEERCItem::createChildren(OxPEHierarchyViewItemList& children)
{
    if (!m_property)
        return;
    // The last argument is the row number and must match the position in the list, so a row
    // inserted here means renumbering those after it.
    children.append(OxPEHierarchyViewItemPtr(new OxPEERCAttributesItem(this, m_model, this, 0)));
    // An alias gets just two rows, the attributes and its target; the branches below are for
    // properties that are no alias.
    if (m_property->isAlias()) {
        children.append(OxPEHierarchyViewItemPtr(new OxPEAliasTargetItem(m_model, this, 1)));
        return;
    }
    children.append(OxPEHierarchyViewItemPtr(new OxPELinkItem(m_model, this, 1)));
    // The tree goes on in the direction it came from: a row under "Sub-Components" lists the
    // aliases and sub-components of the property it shows, a row under "Controllers" lists that
    // property's controllers.
    if (m_slaveController) {
        children.append(OxPEHierarchyViewItemPtr(new OxPEAliasesItem(m_model, this, 2)));
        children.append(OxPEHierarchyViewItemPtr(new OxPESubComponentsItem(m_model, this, 3)));
    } else {
        children.append(OxPEHierarchyViewItemPtr(new OxPEControllersItem(m_model, this, 2)));
    }
}

void OxPEERCItem::registerWatches()
{
    // The link's watch comes on top of what the base class registers and does not replace it.
    OxPENumericPropertyItem::registerWatches();
    if (m_link)
        watchLink(m_link);
}

void OxPEERCItem::updateLabel()
{
    if (m_labelCache.isValid())
        return;
    if (!m_link) {
        // A QVariant holding an empty string is still valid, so the test above stops a row without
        // a link from being worked out again on every call.
        m_labelCache = QString();
        return;
    }
    // Both texts go in with a single arg call, so a "%1" inside a property's label is not taken
    // for a place marker.
    m_labelCache = QStringLiteral("%1 : %2").arg(OxERCLink::getERCText(m_link->getType()),
                                                propertyDisplayName(m_property));
}

OxNumericProperty* OxPEERCItem::shownProperty(OxERCLink* link, int slaveController)
{
    if (!link)
        return nullptr;
    // A link joins an input property to its owner. Under "Sub-Components" the row above stands for
    // the input, so this row shows the owner; under "Controllers" it is the other way round. An
    // owner that is not numeric gives null.
    if (slaveController)
        return qobject_cast<OxNumericProperty*>(link->getOwner());
    return link->getProperty();
}

// ---------------------------------------------------------------------------------------
// OxPEERCChildItem

OxPEERCChildItem::OxPEERCChildItem(OxPEERCItem* ercItem, OxPropertyHierarchyEditViewModel* model,
                                   OxPEHierarchyViewItem* parent, int row)
    : OxPEHierarchyViewItem(model, parent, row), m_ercItem(ercItem)
{
}

QVariant OxPEERCChildItem::decorationData(int) { return QVariant(); }
bool OxPEERCChildItem::hasChildren() { return false; }
// The rows below one parent are of different types, so the type is enough to tell them apart. Key
// rows share one type and override this with their key.
QVariant OxPEERCChildItem::identityKey() const { return type(); }

QWidget* OxPEERCChildItem::createEditor(QWidget* parent)
{
    // type() is virtual, so the hook is given the type of the row's actual class although the call
    // is written only once, here.
    return OxPEItemHooks::createEditor(type(), this, parent);
}

void OxPEERCChildItem::setEditorData(QWidget* editor)
{
    OxPEItemHooks::setEditorData(type(), this, editor);
}

void OxPEERCChildItem::setModelData(QWidget* editor)
{
    OxPEItemHooks::setModelData(type(), this, editor);
}

// Nothing is registered, because link changes come down from the ERC row, which watches the link.
void OxPEERCChildItem::registerWatches() {}

OxPEERCItem* OxPEERCChildItem::ercItem() const
{
    // m_ercItem is a plain pointer and does not notice when its row goes. hasAncestor merely
    // compares it with the parents still linked, so a row taken out of the tree gets null and not
    // a stale pointer.
    return hasAncestor(m_ercItem) ? m_ercItem : nullptr;
}

OxERCLink* OxPEERCChildItem::link() const
{
    // Looked up again on each call, so callers must expect null as soon as the row is detached or
    // the link is deleted.
    OxPEERCItem* erc = ercItem();
    return erc ? erc->link() : nullptr;
}

// ---------------------------------------------------------------------------------------
// OxPEERCAttributesItem

OxPEERCAttributesItem::OxPEERCAttributesItem(OxPEERCItem* ercItem,
                                             OxPropertyHierarchyEditViewModel* model,
                                             OxPEHierarchyViewItem* parent, int row)
    : OxPEERCChildItem(ercItem, model, parent, row)
{
}

int OxPEERCAttributesItem::type() const { return ERCAttributesItem; }

QVariant OxPEERCAttributesItem::displayData(int column)
{
    if (column != 0)
        return QVariant();
    return QCoreApplication::translate("OxPropertyHierarchyEditViewModel", "Attributes");
}

bool OxPEERCAttributesItem::hasChildren() { return true; }

void OxPEERCAttributesItem::linkChanged(OxERCLink* link, int changes)
{
    // The type decides which rows follow "Save With" and "Type", so a new type needs new rows.
    // These read the link when asked, and need no forwarded change.
    if (changes & LinkTypeChanged)
        rebuildChildren();
    else
        forwardLinkChange(link, changes);
}

void OxPEERCAttributesItem::createChildren(OxPEHierarchyViewItemList& children)
{
    OxERCLink* erc = link();
    if (!erc)
        return;
    // The first two rows are there for any type. ERCDeltaAdd adds a third for the scalar, ERCKeyed
    // adds two and so has four; the remaining types stop at two.
    children.append(OxPEHierarchyViewItemPtr(new OxPEERCSaveWithOutputItem(m_ercItem, m_model, this, 0)));
    children.append(OxPEHierarchyViewItemPtr(new OxPEERCTypeItem(m_ercItem, m_model, this, 1)));
    if (erc->getType() == OxERCLink::ERCDeltaAdd) {
        children.append(OxPEHierarchyViewItemPtr(new OxPEERCScalarItem(m_ercItem, m_model, this, 2)));
    } else if (erc->getType() == OxERCLink::ERCKeyed) {
        children.append(OxPEHierarchyViewItemPtr(new OxPEERCKeyInterpItem(m_ercItem, m_model, this, 2)));
        children.append(OxPEHierarchyViewItemPtr(new OxPEERCKeysItem(m_ercItem, m_model, this, 3)));
    }
}

// ---------------------------------------------------------------------------------------
// Attribute rows

OxPEERCSaveWithOutputItem::OxPEERCSaveWithOutputItem(OxPEERCItem* ercItem,
                                                     OxPropertyHierarchyEditViewModel* model,
                                                     OxPEHierarchyViewItem* parent, int row)
    : OxPEERCChildItem(ercItem, model, parent, row)
{
    // Marks a row without children as built, so that ensureChildren returns at once. The other
    // leaf rows below do the same.
    m_childrenBuilt = true;
}

int OxPEERCSaveWithOutputItem::type() const { return ERCSaveWithOutputItem; }

QVariant OxPEERCSaveWithOutputItem::displayData(int column)
{
    OxERCLink* erc = link();
    if (column != 0 || !erc)
        return QVariant();
    // When the flag is set the link is saved with its owner, otherwise with its input. The cast
    // gives both branches a common type.
    const OxProperty* shown = erc->getSaveWithOutput() ? erc->getOwner()
                                                       : static_cast<OxProperty*>(erc->getProperty());
    return QCoreApplication::translate("OxPropertyHierarchyEditViewModel", "Save With: %1").arg(propertyDisplayName(shown));
}

bool OxPEERCSaveWithOutputItem::isEditable() const { return true; }

QVariant OxPEERCSaveWithOutputItem::editData(int column)
{
    OxERCLink* erc = link();
    if (column != 0 || !erc)
        return QVariant();
    return erc->getSaveWithOutput();
}

void OxPEERCSaveWithOutputItem::setData(const QVariant& value)
{
    OxERCLink* erc = link();
    if (!erc)
        return;
    // Any number counts as a flag, 0 for the input and everything else for the owner. A value that
    // does not convert leaves the link as it was.
    bool ok = false;
    const int v = value.toInt(&ok);
    if (ok)
        erc->setSaveWithOutput(v != 0);
}

OxPEERCTypeItem::OxPEERCTypeItem(OxPEERCItem* ercItem, OxPropertyHierarchyEditViewModel* model,
                                 OxPEHierarchyViewItem* parent, int row)
    : OxPEERCChildItem(ercItem, model, parent, row)
{
    m_childrenBuilt = true;
}

int OxPEERCTypeItem::type() const { return ERCTypeItem; }

QVariant OxPEERCTypeItem::displayData(int column)
{
    OxERCLink* erc = link();
    if (column != 0 || !erc)
        return QVariant();
    return QCoreApplication::translate("OxPropertyHierarchyEditViewModel", "Type: %1")
        .arg(OxERCLink::getERCText(erc->getType()));
}

bool OxPEERCTypeItem::isEditable() const { return true; }

QVariant OxPEERCTypeItem::editData(int column)
{
    OxERCLink* erc = link();
    if (column != 0 || !erc)
        return QVariant();
    return int(erc->getType());
}

void OxPEERCTypeItem::setData(const QVariant& value)
{
    OxERCLink* erc = link();
    if (!erc)
        return;
    // The accepted range ends at ERCKeyed, so that has to stay the highest type; one numbered
    // above it would be refused here.
    int v = 0;
    // A type change can come back through linkChanged and make the "Attributes" row replace its
    // children, this row among them. For that reason nothing follows the call.
    if (choiceFrom(value, OxERCLink::ERCKeyed, v))
        erc->setType(OxERCLink::ERCType(v));
}

OxPEERCScalarItem::OxPEERCScalarItem(OxPEERCItem* ercItem, OxPropertyHierarchyEditViewModel* model,
                                     OxPEHierarchyViewItem* parent, int row)
    : OxPEERCChildItem(ercItem, model, parent, row)
{
    m_childrenBuilt = true;
}

int OxPEERCScalarItem::type() const { return ERCScalarItem; }

QVariant OxPEERCScalarItem::displayData(int column)
{
    OxERCLink* erc = link();
    if (column != 0 || !erc)
        return QVariant();
    return QCoreApplication::translate("OxPropertyHierarchyEditViewModel", "Scalar: %1").arg(erc->getScalar());
}

bool OxPEERCScalarItem::isEditable() const { return true; }

QVariant OxPEERCScalarItem::editData(int column)
{
    OxERCLink* erc = link();
    if (column != 0 || !erc)
        return QVariant();
    return erc->getScalar();
}

void OxPEERCScalarItem::setData(const QVariant& value)
{
    OxERCLink* erc = link();
    if (!erc)
        return;
    bool ok = false;
    const double v = value.toDouble(&ok);
    // A NaN or infinite scalar would poison every value the link drives.
    if (ok && qIsFinite(v))
        erc->setScalar(v);
}

OxPEERCKeyInterpItem::OxPEERCKeyInterpItem(OxPEERCItem* ercItem,
                                           OxPropertyHierarchyEditViewModel* model,
                                           OxPEHierarchyViewItem* parent, int row)
    : OxPEERCChildItem(ercItem, model, parent, row)
{
    m_childrenBuilt = true;
}

int OxPEERCKeyInterpItem::type() const { return ERCKeyInterpItem; }

QVariant OxPEERCKeyInterpItem::displayData(int column)
{
    OxERCLink* erc = link();
    if (column != 0 || !erc)
        return QVariant();
    return QCoreApplication::translate("OxPropertyHierarchyEditViewModel", "Key Type: %1")
        .arg(interpolationName(erc->getKeyInterpolation()));
}

bool OxPEERCKeyInterpItem::isEditable() const { return true; }

QVariant OxPEERCKeyInterpItem::editData(int column)
{
    OxERCLink* erc = link();
    if (column != 0 || !erc)
        return QVariant();
    return int(erc->getKeyInterpolation());
}

void OxPEERCKeyInterpItem::setData(const QVariant& value)
{
    OxERCLink* erc = link();
    if (!erc)
        return;
    // TCB is the upper limit, so it has to stay the last interpolation for the range check to
    // hold.
    int v = 0;
    if (choiceFrom(value, OxERCLink::TCB, v))
        erc->setKeyInterpolation(OxERCLink::KeyInterpolation(v));
}

QString OxPEERCKeyInterpItem::interpolationName(int interpolation)
{
    // The numbers are those of OxERCLink::KeyInterpolation, which displayData passes in, so the
    // cases have to follow any change to that enum. For example, 2 gives "TCB" and 3 gives an
    // empty text.
    switch (interpolation) {
    case 0:
        return QCoreApplication::translate("OxPropertyHierarchyEditViewModel", "Linear");
    case 1:
        return QCoreApplication::translate("OxPropertyHierarchyEditViewModel", "Constant");
    case 2:
        return QCoreApplication::translate("OxPropertyHierarchyEditViewModel", "TCB");
    default:
        return QString();
    }
}

// ---------------------------------------------------------------------------------------
// Keys

OxPEERCKeysItem::OxPEERCKeysItem(OxPEERCItem* ercItem, OxPropertyHierarchyEditViewModel* model,
                                 OxPEHierarchyViewItem* parent, int row)
    : OxPEERCChildItem(ercItem, model, parent, row)
{
}

int OxPEERCKeysItem::type() const { return ERCKeysItem; }

QVariant OxPEERCKeysItem::displayData(int column)
{
    if (column != 0)
        return QVariant();
    return QCoreApplication::translate("OxPropertyHierarchyEditViewModel", "Keys");
}

bool OxPEERCKeysItem::hasChildren()
{
    // Asks the link and not m_children, so the answer is right before any key row has been built.
    OxERCLink* erc = link();
    return erc && erc->getNumKeyValues() > 0;
}

// Editing goes through the createEditor and setModelData hooks. This class does not override
// setData, so a value set directly is ignored by the base version.
bool OxPEERCKeysItem::isEditable() const { return true; }

void OxPEERCKeysItem::linkChanged(OxERCLink*, int changes)
{
    // Any change flag replaces all the key rows, even if no key was touched; there is no attempt
    // to match old rows to keys.
    if (changes)
        rebuildChildren();
}

void OxPEERCKeysItem::createChildren(OxPEHierarchyViewItemList& children)
{
    OxERCLink* erc = link();
    if (!erc)
        return;
    const int count = erc->getNumKeyValues();
    // Each row is given the key itself and not i, because indexes shift as keys come and go.
    // keyIndex finds the current one when it is needed.
    for (int i = 0; i < count; ++i) {
        children.append(OxPEHierarchyViewItemPtr(
            new OxPEERCKeyItem(m_ercItem, erc->getKey(i), m_model, this, children.size())));
    }
}

OxPEERCKeyItem::OxPEERCKeyItem(OxPEERCItem* ercItem, double key,
                               OxPropertyHierarchyEditViewModel* model,
                               OxPEHierarchyViewItem* parent, int row)
    : OxPEERCChildItem(ercItem, model, parent, row), m_key(key)
{
    m_childrenBuilt = true;
}

int OxPEERCKeyItem::type() const { return ERCKeyItem; }

QVariant OxPEERCKeyItem::displayData(int column)
{
    OxERCLink* erc = link();
    const int i = keyIndex();
    if (column != 0 || !erc || i < 0)
        return QVariant();
    return QCoreApplication::translate("OxPropertyHierarchyEditViewModel", "Key %1: %2").arg(m_key).arg(erc->getKeyValue(i));
}

QVariant OxPEERCKeyItem::identityKey() const { return m_key; }
bool OxPEERCKeyItem::isEditable() const { return true; }

QVariant OxPEERCKeyItem::editData(int column)
{
    OxERCLink* erc = link();
    if (column != 0 || !erc)
        return QVariant();
    const int i = keyIndex();
    // An empty list, not an invalid value, tells that the link is there but the key is gone.
    // setData refuses it, as it wants exactly two entries.
    if (i < 0)
        return QVariantList();
    return QVariantList{m_key, erc->getKeyValue(i)};
}

void OxPEERCKeyItem::setData(const QVariant& value)
{
    OxERCLink* erc = link();
    if (!erc)
        return;
    // Expects the shape that editData returns: the key first, then its value.
    const QVariantList pair = value.toList();
    if (pair.size() != 2)
        return;
    bool keyOk = false;
    bool valueOk = false;
    const double newKey = pair.at(0).toDouble(&keyOk);
    const double newValue = pair.at(1).toDouble(&valueOk);
    if (!keyOk || !valueOk || !qIsFinite(newKey) || !qIsFinite(newValue))
        return;
    const int i = keyIndex();
    if (i < 0)
        return;
    // Moving onto another key would silently overwrite that key; refuse instead.
    if (newKey != m_key && erc->findKeyIndex(newKey) >= 0)
        return;
    // Read before the removal below, because i names this key only while it is still in the link.
    // They are passed on so that an edit leaves them as they were.
    const double t = erc->getKeyParamT(i);
    const double c = erc->getKeyParamC(i);
    const double b = erc->getKeyParamB(i);
    // An unchanged key is simply written over by addKeyValue. A moved one has to come out first,
    // or the link would hold both: moving 0.5 to 0.7 removes 0.5 and then adds 0.7.
    if (newKey != m_key)
        erc->removeKeyValue(i);
    erc->addKeyValue(newKey, newValue, t, c, b);
    m_key = newKey;
}

bool OxPEERCKeyItem::canRemove() const { return true; }

void OxPEERCKeyItem::remove()
{
    OxERCLink* erc = link();
    const int i = keyIndex();
    // The key may have gone since the row was made. keyIndex is then -1 and nothing is removed,
    // although canRemove still says yes.
    if (erc && i >= 0)
        erc->removeKeyValue(i);
}

int OxPEERCKeyItem::keyIndex() const
{
    OxERCLink* erc = link();
    return erc ? erc->findKeyIndex(m_key) : -1;
}

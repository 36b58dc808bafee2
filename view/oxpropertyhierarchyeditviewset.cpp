// The hierarchy view's Set commands: limits to extents, scalars and save-with of ERC links.

#include "oxpropertyhierarchyeditview.h"
#include "view/oxpropertyhierarchyeditview_p.h"

#include "oxgetfloatdlg.h"

#include "model/oxpeercitems.h"
#include "model/oxpehierarchyviewitem.h"
#include "model/oxpepropertyitems.h"

#include "oxcontroller.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxslider.h"

#include <QHash>
#include <QInputDialog>
#include <QPointer>
#include <QSet>

#include <cmath>

namespace {

using OxPEViewCommands::ercRow;

struct Extents
{
    float min = 0.0f;
    float max = 0.0f;
};

Extents ownLimits(const OxNumericProperty* prop)
{
    Extents limits;
    OxPropertyHelper::getMin(prop, limits.min);
    OxPropertyHelper::getMax(prop, limits.max);
    return limits;
}

// The properties that prop drives, in the order of its slave controllers.
QList<OxNumericProperty*> drivenProperties(const OxNumericProperty* prop)
{
    QList<OxNumericProperty*> driven;
    OxControllerIterator it = prop->slaveControllerListIterator();
    while (it.hasNext()) {
        if (auto* owner = qobject_cast<OxNumericProperty*>(it.next()->getOwner()))
            driven.append(owner);
    }
    return driven;
}

// A choice or a switch has the range of its entries: extents would rewrite it and clamp
// its value.
bool hasFixedRange(const OxNumericProperty* prop)
{
    return qobject_cast<const OxEnumProperty*>(prop) || qobject_cast<const OxBoolProperty*>(prop);
}

// An integer property rounds its limits to the nearest whole number, which could leave
// part of the extents outside; rounded outward they cover them.
Extents limitsFor(const OxNumericProperty* prop, Extents extents)
{
    if (qobject_cast<const OxIntProperty*>(prop)) {
        extents.min = std::floor(extents.min);
        extents.max = std::ceil(extents.max);
    }
    return extents;
}

// A Delta Add link with a negative scalar moves the driven property against its parent.
bool mirrors(const OxNumericProperty* driven, const OxNumericProperty* parent)
{
    const OxERCLink* link = OxPropertyHelper::getErcController(driven, parent);
    return link && link->getType() == OxERCLink::ERCDeltaAdd && link->getScalar() < 0.0;
}

// One Limits To Extents command. A property reached twice (a diamond of links, or two
// selected rows) is computed once; one met again on its own path counts with its current
// limits instead of being entered again.
class ExtentsRun
{
public:
    explicit ExtentsRun(bool recurse) : m_recurse(recurse) {}

    // Sets prop's limits to the extents of what it drives and answers them; false when
    // prop keeps its limits (it drives nothing, its first driven property through a
    // controller that is no ERC link, or it is a choice or a switch).
    bool apply(OxNumericProperty* prop, Extents* extents)
    {
        if (m_done.contains(prop)) {
            *extents = m_done.value(prop);
            return true;
        }
        if (hasFixedRange(prop))
            return false;
        const QList<OxNumericProperty*> driven = drivenProperties(prop);
        if (driven.isEmpty() || !OxPropertyHelper::getErcController(driven.first(), prop))
            return false;

        m_active.insert(prop);
        Extents running = contribution(driven.first(), prop);
        for (int i = 1; i < driven.size(); ++i) {
            const Extents next = contribution(driven.at(i), prop);
            running.min = qMin(running.min, next.min);
            running.max = qMax(running.max, next.max);
        }
        m_active.remove(prop);

        running = limitsFor(prop, running);
        OxPropertyHelper::setMinMax(prop, running.min, running.max);
        m_done.insert(prop, running);
        *extents = running;
        return true;
    }

private:
    // The range of a driven property as its parent sees it. Recursing, the driven
    // property first gets its own (unmirrored) extents as limits.
    Extents contribution(OxNumericProperty* driven, const OxNumericProperty* parent)
    {
        Extents range;
        if (!m_recurse || m_active.contains(driven) || !apply(driven, &range))
            range = ownLimits(driven);
        if (mirrors(driven, parent))
            range = Extents{-range.max, -range.min};
        return range;
    }

    const bool m_recurse;
    QHash<const OxNumericProperty*, Extents> m_done;
    QSet<const OxNumericProperty*> m_active;
};

} // namespace

void OxPropertyHierarchyEditView::setLimitsToExtents()
{
    applyLimitsToExtents(false);
}

void OxPropertyHierarchyEditView::setLimitsToExtentsRecurse()
{
    applyLimitsToExtents(true);
}

void OxPropertyHierarchyEditView::applyLimitsToExtents(bool recurse)
{
    ExtentsRun run(recurse);
    const OxPEHierarchyViewItemList items = selectedItems();
    for (const OxPEHierarchyViewItemPtr& item : items) {
        if (!item->isPropertyLike())
            continue;
        // Held: writing limits signals the host, and the tree may let rows go meanwhile.
        QPointer<OxNumericProperty> prop = static_cast<OxPENumericPropertyItem*>(item.get())->property();
        Extents extents;
        if (prop)
            run.apply(prop, &extents);
    }
}

void OxPropertyHierarchyEditView::setScalars()
{
    // The dialog shows single-precision values, so that is the precision compared in:
    // two scalars that show alike are not "differing".
    QList<QPointer<OxERCLink>> links;
    float start = 0.0f;
    bool differ = false;
    const OxPEHierarchyViewItemList items = selectedItems();
    for (const OxPEHierarchyViewItemPtr& item : items) {
        const OxPEERCItem* erc = ercRow(item);
        OxERCLink* link = erc ? erc->link() : nullptr;
        if (!link || link->getType() != OxERCLink::ERCDeltaAdd)
            continue;
        const float scalar = float(link->getScalar());
        if (links.isEmpty())
            start = scalar;
        else if (scalar != start)
            differ = true;
        links.append(link);
    }
    if (links.isEmpty())
        return;

    // Guarded: the view may go while the dialog runs, taking its child along.
    QPointer<OxGetFloatDlg> dialog = new OxGetFloatDlg(this, QStringLiteral("SetScalarsDlg"), tr("Scalar :"));
    dialog->setWindowTitle(tr("Set Scalar"));
    dialog->slider()->setValue(start);
    dialog->slider()->setIndeterminate(differ, QString());
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return;
    const bool determinate = !dialog->slider()->getIndeterminate();
    const float value = dialog->slider()->getValue();
    delete dialog.data();
    if (!accepted || !determinate)
        return;

    for (const QPointer<OxERCLink>& link : links) {
        // A link that already shows the value keeps its exact scalar.
        if (link && float(link->getScalar()) != value)
            link->setScalar(double(value));
    }
}

void OxPropertyHierarchyEditView::setERCSaveWith()
{
    QList<QPointer<OxERCLink>> links;
    bool start = false;
    bool mixed = false;
    const OxPEHierarchyViewItemList items = selectedItems();
    for (const OxPEHierarchyViewItemPtr& item : items) {
        const OxPEERCItem* erc = ercRow(item);
        OxERCLink* link = erc ? erc->link() : nullptr;
        if (!link)
            continue;
        if (links.isEmpty())
            start = link->getSaveWithOutput();
        else if (link->getSaveWithOutput() != start)
            mixed = true;
        links.append(link);
    }
    if (links.isEmpty())
        return;

    const QString unknown = QStringLiteral("<?>");
    const QString subComponent = tr("Sub-Component");
    QStringList choices;
    if (mixed)
        choices << unknown;
    choices << tr("Controller") << subComponent;
    const int current = start && !mixed ? 1 : 0;

    bool ok = false;
    const QString chosen = QInputDialog::getItem(this, tr("Save With"), tr("Save With :"), choices,
                                                 current, false, &ok);
    if (!ok || (mixed && chosen == unknown))
        return;
    const bool saveWithOutput = chosen == subComponent;
    for (const QPointer<OxERCLink>& link : links) {
        if (link)
            link->setSaveWithOutput(saveWithOutput);
    }
}

// One row of the ERC Freeze dialog's property list.
#include "oxercfreezeitem.h"

#include "oxbinding.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"

#include <QCoreApplication>

namespace {

// Builds one row of a property list: the constructor fills its five columns once, from the
// property and the keyed flag, and nothing here refreshes them later. Values go through valueText,
// which picks accessor and format by the property's concrete type, and the node columns through
// shownNode. The row keeps only a guarded pointer, so callers of getProperty must be ready for
// null.
QString valueText(const OxNumericProperty* prop, bool defaultValue)
{
    // Six significant digits: 0.12345678 is shown as 0.123457 and 1234567 as 1.23457e+06.
    if (auto* f = qobject_cast<const OxFloatProperty*>(prop))
        return QString::number(defaultValue ? f->getDefaultValue() : f->getRawValue(), 'g', 6);
    // An enumeration is an integer too: it goes first.
    if (auto* e = qobject_cast<const OxEnumProperty*>(prop))
        return e->getItemText(defaultValue ? e->getDefaultValue() : e->getRawValue());
    if (auto* i = qobject_cast<const OxIntProperty*>(prop))
        return QString::number(defaultValue ? i->getDefaultValue() : i->getRawValue());
    return QCoreApplication::translate("OxERCFreezeDlg", "???");
}

// The node a row names: a bulge binding's properties belong to the binding's bone.
OxNode* shownNode(const OxNumericProperty* prop)
{
    if (auto* bulge = qobject_cast<OxBulgeBinding*>(prop->getOwner())) {
        if (auto* binding = qobject_cast<OxBoneBinding*>(bulge->getElementParent()))
            return binding->getBone();
    }
    return OxPropertyHelper::getNode(prop);
}

} // namespace

OxERCFreezeItem::OxERCFreezeItem(QTreeWidget* tree, OxNumericProperty* prop, bool keyed)
    : QTreeWidgetItem(tree, Type)
    , m_property(prop)
{
    // A null property leaves a blank row without a check box, since setCheckState is what makes
    // one appear.
    if (!prop)
        return;
    setText(0, OxPropertyHelper::getInternalName(prop) + QStringLiteral(" (") + prop->getLabel() + QStringLiteral(")"));
    setCheckState(0, Qt::Checked);
    if (OxNode* node = shownNode(prop)) {
        setText(1, node->getLabel());
        // Only a bone looks for a figure; any other node, or a bone without one, repeats its own
        // label in the object column.
        OxSkeleton* figure = qobject_cast<OxBone*>(node) ? node->getSkeleton() : nullptr;
        setText(2, figure ? figure->getLabel() : node->getLabel());
    }
    if (keyed) {
        setText(3, QCoreApplication::translate("OxERCFreezeDlg", "keys"));
        setText(4, QCoreApplication::translate("OxERCFreezeDlg", "-"));
    } else {
        setText(3, valueText(prop, false));
        setText(4, valueText(prop, true));
    }
}

OxERCFreezeItem::~OxERCFreezeItem() = default;

OxNumericProperty* OxERCFreezeItem::getProperty() const
{
    return m_property;
}

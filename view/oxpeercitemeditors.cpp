// In-place editors of the attribute and key rows of an ERC link. The rows fill the
// editor widgets from the host link and write the edited value back through the model,
// whose setData hands it to the row's own setData. Each is an editor hook of its row class.

#include "model/oxpeercitems.h"

#include "model/oxpeitemhooks.h"
#include "model/oxpropertyhierarchyeditviewmodel.h"
#include "view/oxpeeditor.h"
#include "view/oxpeviewhooks.h"

#include "oxcontroller.h"
#include "oxproperty.h"
#include "oxslider.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QIcon>

namespace {

// Writes an edited value to the item through the model; nothing when the model no
// longer knows the item (its row was rebuilt while the editor was open).
void commitValue(OxPEHierarchyViewItem* item, const QVariant& value)
{
    OxPropertyHierarchyEditViewModel* model = item->model();
    if (!model)
        return;
    const QModelIndex index = model->indexFromItem(item, 0);
    if (!index.isValid())
        return;
    model->setData(index, value, Qt::EditRole);
}

QComboBox* comboOf(QWidget* editor)
{
    auto* combo = qobject_cast<OxLabeledCombo*>(editor);
    return combo ? combo->comboBox() : nullptr;
}

// The entry that the combo box's current item carries, for the rows' setData.
void commitCurrentEntry(OxPEHierarchyViewItem* item, QWidget* editor)
{
    if (QComboBox* box = comboOf(editor))
        commitValue(item, box->currentData());
}

// ---------------------------------------------------------------------------------------
// OxPEERCSaveWithOutputItem

QWidget* createEditor(OxPEERCSaveWithOutputItem* item, QWidget* parent)
{
    OxERCLink* erc = item->link();
    if (!erc)
        return nullptr;
    auto* editor = new OxLabeledCombo(QCoreApplication::translate("OxPropertyHierarchyEditViewModel", "Save With:"), parent);
    editor->comboBox()->addItem(propertyDisplayName(erc->getProperty()), 0);
    editor->comboBox()->addItem(propertyDisplayName(erc->getOwner()), 1);
    return editor;
}

void setEditorData(OxPEERCSaveWithOutputItem* item, QWidget* editor)
{
    QComboBox* box = comboOf(editor);
    OxERCLink* erc = item->link();
    if (box && erc)
        box->setCurrentIndex(erc->getSaveWithOutput() ? 1 : 0);
}

void setModelData(OxPEERCSaveWithOutputItem* item, QWidget* editor)
{
    if (item->link())
        commitCurrentEntry(item, editor);
}

// ---------------------------------------------------------------------------------------
// OxPEERCTypeItem

QWidget* createEditor(OxPEERCTypeItem* item, QWidget* parent)
{
    OxERCLink* erc = item->link();
    if (!erc)
        return nullptr;
    // Only the types of the link's own stage: a link does not change stage here.
    auto* editor = new OxLabeledCombo(QCoreApplication::translate("OxPropertyHierarchyEditViewModel", "Type:"), parent);
    const int stage = OxERCLink::stageForType(erc->getType());
    for (int t = OxERCLink::ERCDeltaAdd; t <= OxERCLink::ERCKeyed; ++t) {
        const auto type = OxERCLink::ERCType(t);
        if (OxERCLink::stageForType(type) == stage)
            editor->comboBox()->addItem(QIcon(), OxERCLink::getERCText(type), t);
    }
    return editor;
}

void setEditorData(OxPEERCTypeItem* item, QWidget* editor)
{
    QComboBox* box = comboOf(editor);
    OxERCLink* erc = item->link();
    if (!box || !erc)
        return;
    const int entry = box->findData(int(erc->getType()));
    if (entry >= 0)
        box->setCurrentIndex(entry);
}

void setModelData(OxPEERCTypeItem* item, QWidget* editor)
{
    if (item->link())
        commitCurrentEntry(item, editor);
}

// ---------------------------------------------------------------------------------------
// OxPEERCScalarItem

QWidget* createEditor(OxPEERCScalarItem* item, QWidget* parent)
{
    if (!item->link())
        return nullptr;
    return new OxLabeledSlider(QCoreApplication::translate("OxPropertyHierarchyEditViewModel", "Scalar:"), parent);
}

void setEditorData(OxPEERCScalarItem* item, QWidget* editor)
{
    auto* sliderEditor = qobject_cast<OxLabeledSlider*>(editor);
    OxERCLink* erc = item->link();
    if (sliderEditor && erc)
        sliderEditor->slider()->setValue(float(erc->getScalar()));
}

void setModelData(OxPEERCScalarItem* item, QWidget* editor)
{
    auto* sliderEditor = qobject_cast<OxLabeledSlider*>(editor);
    if (sliderEditor && item->link())
        commitValue(item, double(sliderEditor->slider()->getValue()));
}

// ---------------------------------------------------------------------------------------
// OxPEERCKeyInterpItem

QWidget* createEditor(OxPEERCKeyInterpItem* item, QWidget* parent)
{
    if (!item->link())
        return nullptr;
    auto* editor = new OxLabeledCombo(QCoreApplication::translate("OxPropertyHierarchyEditViewModel", "Key Type:"), parent);
    editor->comboBox()->addItem(QCoreApplication::translate("OxPropertyHierarchyEditViewModel", "Linear"), 0);
    editor->comboBox()->addItem(QCoreApplication::translate("OxPropertyHierarchyEditViewModel", "Constant"), 1);
    editor->comboBox()->addItem(QCoreApplication::translate("OxPropertyHierarchyEditViewModel", "TCB"), 2);
    return editor;
}

void setEditorData(OxPEERCKeyInterpItem* item, QWidget* editor)
{
    QComboBox* box = comboOf(editor);
    OxERCLink* erc = item->link();
    if (box && erc)
        box->setCurrentIndex(int(erc->getKeyInterpolation()));
}

void setModelData(OxPEERCKeyInterpItem* item, QWidget* editor)
{
    if (item->link())
        commitCurrentEntry(item, editor);
}

// ---------------------------------------------------------------------------------------
// OxPEERCKeysItem

QWidget* createEditor(OxPEERCKeysItem* item, QWidget* parent)
{
    OxERCLink* erc = item->link();
    return erc ? new OxKeyAddWgt(erc, parent) : nullptr;
}

// ---------------------------------------------------------------------------------------
// OxPEERCKeyItem

QWidget* createEditor(OxPEERCKeyItem* item, QWidget* parent)
{
    OxERCLink* erc = item->link();
    if (!erc)
        return nullptr;
    return new OxPEKeyValueEditor(erc->getProperty(), erc->getOwner(), parent);
}

void setEditorData(OxPEERCKeyItem* item, QWidget* editor)
{
    auto* keyEditor = qobject_cast<OxPEKeyValueEditor*>(editor);
    const int i = item->keyIndex();
    if (!keyEditor || i < 0)
        return;
    keyEditor->keySpinBox()->setValue(item->key());
    keyEditor->valueSlider()->setValue(float(item->link()->getKeyValue(i)));
}

void setModelData(OxPEERCKeyItem* item, QWidget* editor)
{
    auto* keyEditor = qobject_cast<OxPEKeyValueEditor*>(editor);
    if (!keyEditor || !item->link())
        return;
    // The spin box shows the key rounded to its decimals and bounded to its range. While
    // it still shows what it was given, the user has not moved the key, and committing
    // must not move it by that rounding (the view commits on every change of row).
    const QDoubleSpinBox* spin = keyEditor->keySpinBox();
    const double shownKey = qBound(spin->minimum(),
                                   QString::number(item->key(), 'f', spin->decimals()).toDouble(),
                                   spin->maximum());
    const double key = spin->value() == shownKey ? item->key() : spin->value();
    commitValue(item, QVariantList{key, keyEditor->valueSlider()->getValue()});
}

} // namespace

template <class Item>
OxPEItemHooks::Editor OxPEViewHooks::editorOf()
{
    return {&create<Item, &createEditor>, &step<Item, &setEditorData>, &step<Item, &setModelData>};
}

void OxPEViewHooks::installEditorHooks()
{
    using Item = OxPEHierarchyViewItem;
    OxPEItemHooks::setEditor(Item::ERCSaveWithOutputItem, editorOf<OxPEERCSaveWithOutputItem>());
    OxPEItemHooks::setEditor(Item::ERCTypeItem, editorOf<OxPEERCTypeItem>());
    OxPEItemHooks::setEditor(Item::ERCScalarItem, editorOf<OxPEERCScalarItem>());
    OxPEItemHooks::setEditor(Item::ERCKeyInterpItem, editorOf<OxPEERCKeyInterpItem>());
    // "Keys" has an editor (the "+" that adds a key) and nothing to fill or commit.
    OxPEItemHooks::setEditor(Item::ERCKeysItem, {&create<OxPEERCKeysItem, &createEditor>, nullptr, nullptr});
    OxPEItemHooks::setEditor(Item::ERCKeyItem, editorOf<OxPEERCKeyItem>());
}

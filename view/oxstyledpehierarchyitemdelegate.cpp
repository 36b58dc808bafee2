// OxStyledPEHierarchyItemDelegate: the hierarchy view's delegate, which hands editing to the rows.

#include "oxstyledpehierarchyitemdelegate.h"

#include "oxpeeditor.h"
#include "view/oxpeviewhooks.h"

#include "model/oxpehierarchyviewitem.h"
#include "model/oxpropertyhierarchyeditviewmodel.h"

#include "oxstyle.h"

#include <QApplication>
#include <QPersistentModelIndex>
#include <QStyleOptionViewItemV4>

namespace {

// The row's item, held for the duration of one delegate call.
OxPEHierarchyViewItemPtr itemOf(const QModelIndex& index)
{
    if (!index.isValid())
        return OxPEHierarchyViewItemPtr();
    // Callers test the result for null and then fall back to QStyledItemDelegate.
    return OxPEHierarchyViewItemPtr::fromVariant(
        index.data(OxPropertyHierarchyEditViewModel::ItemPointerRole));
}

// Name of the dynamic property that setEditorData writes on an editor and refreshEditors compares
// with the model.
const char* const kFilledValue = "oxFilledValue";

} // namespace

OxStyledPEHierarchyItemDelegate::OxStyledPEHierarchyItemDelegate(QObject* parent)
    : OxElidingItemDelegate(parent)
{
    OxPEViewHooks::install();
}

OxStyledPEHierarchyItemDelegate::~OxStyledPEHierarchyItemDelegate() = default;

// The call below names QStyledItemDelegate, so a paint override in OxElidingItemDelegate would not
// run; an initStyleOption override would, since Qt's paint calls it virtually.
void OxStyledPEHierarchyItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    // The Qt 4 name of the option is kept on purpose; in Qt 5 it is the same class.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    const QStyleOptionViewItemV4 opt(option);
    QT_WARNING_POP
    QStyledItemDelegate::paint(painter, opt, index);
}

QSize OxStyledPEHierarchyItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                                const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Only the width depends on the row's content; the height is replaced even where the model
    // supplies its own size hint.
    size.setHeight(QApplication::style()->pixelMetric(OxStyle::PM_RowHeight, nullptr, nullptr));
    return size;
}

QWidget* OxStyledPEHierarchyItemDelegate::createEditor(QWidget* parent,
                                                       const QStyleOptionViewItem& option,
                                                       const QModelIndex& index) const
{
    const OxPEHierarchyViewItemPtr item = itemOf(index);
    if (!item)
        return QStyledItemDelegate::createEditor(parent, option, index);

    QWidget* editor = item->createEditor(parent);
    if (!editor)
        return QStyledItemDelegate::createEditor(parent, option, index);

    if (auto* peEditor = qobject_cast<OxPEEditor*>(editor)) {
        // Signal to signal: the view listens to the delegate, so an editor's request to commit
        // comes back as a call to setModelData.
        connect(peEditor, &OxPEEditor::commitData, this, &QAbstractItemDelegate::commitData);
        connect(peEditor, &OxPEEditor::closeEditor, this, &QAbstractItemDelegate::closeEditor);
    }
    // The persistent index follows its row when others are inserted or removed, and turns invalid
    // when the row goes. Editors from the two fallbacks above are not recorded, so refreshEditors
    // leaves them alone.
    m_editors.insert(editor, QPersistentModelIndex(index));
    // By the time destroyed arrives the widget part is already gone: the pointer serves as a key
    // only and must not be dereferenced.
    connect(editor, &QObject::destroyed, this, [this, editor] { m_editors.remove(editor); });
    if (auto* keys = qobject_cast<OxKeyAddWgt*>(editor)) {
        // createEditor is const, but emitting rowsMadeUnder needs a non-const delegate.
        auto* self = const_cast<OxStyledPEHierarchyItemDelegate*>(this);
        const QPersistentModelIndex row(index);
        connect(keys, &OxKeyAddWgt::keyAdded, self, [self, row] {
            if (row.isValid())
                emit self->rowsMadeUnder(row);
        });
    }
    return editor;
}

void OxStyledPEHierarchyItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const OxPEHierarchyViewItemPtr item = itemOf(index);
    // What the editor was filled with, for refreshEditors.
    editor->setProperty(kFilledValue, index.data(Qt::EditRole));
    if (item)
        item->setEditorData(editor);
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void OxStyledPEHierarchyItemDelegate::refreshEditors()
{
    // Filling an editor can run code that destroys editors and so changes m_editors. The loop
    // walks a copy, and the contains test skips a widget that went meanwhile before its pointer is
    // used.
    const QHash<QWidget*, QPersistentModelIndex> editors = m_editors;
    for (auto it = editors.cbegin(); it != editors.cend(); ++it) {
        const QModelIndex index = it.value();
        if (!index.isValid() || !m_editors.contains(it.key()))
            continue;
        // Filled at 2 and the model now at 3: the editor is refilled and 3 recorded. Filled at 2,
        // 5 typed, the model still at 2: the values agree and the 5 stays.
        if (it.key()->property(kFilledValue) != index.data(Qt::EditRole))
            setEditorData(it.key(), index);
    }
}

void OxStyledPEHierarchyItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                                   const QModelIndex& index) const
{
    const OxPEHierarchyViewItemPtr item = itemOf(index);
    // The item writes the value itself; model and index serve only the fallback.
    if (item)
        item->setModelData(editor);
    else
        QStyledItemDelegate::setModelData(editor, model, index);
}

void OxStyledPEHierarchyItemDelegate::updateEditorGeometry(QWidget* editor,
                                                           const QStyleOptionViewItem& option,
                                                           const QModelIndex& index) const
{
    // An item's editor covers the whole cell, where Qt's version would fit it to the text area the
    // style reports.
    if (itemOf(index))
        editor->setGeometry(option.rect);
    else
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
}

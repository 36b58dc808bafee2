#pragma once

#include "oxelidingitemdelegate.h"

// The hierarchy view's item delegate. It owns no editing logic: every editing step goes
// to the editor hooks of the row's hierarchy item; rows without an item, and items that
// offer no editor, fall back to the styled delegate. Every row is as high as the host
// style's row metric, and a long text is drawn and measured cut short.
class OxStyledPEHierarchyItemDelegate : public OxElidingItemDelegate
{
    Q_OBJECT
public:
    explicit OxStyledPEHierarchyItemDelegate(QObject* parent = nullptr);
    ~OxStyledPEHierarchyItemDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
};

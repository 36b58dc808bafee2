#pragma once

#include <QStyledItemDelegate>

// The hierarchy view's item delegate. It owns no editing logic: every editing step goes
// to the editor hooks of the row's hierarchy item; rows without an item, and items that
// offer no editor, fall back to the styled delegate. Every row is as high as the host
// style's row metric.
class OxStyledPEHierarchyItemDelegate : public QStyledItemDelegate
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

signals:
    // The user made rows below index with an editor there (a key with the "+" of "Keys").
    void rowsMadeUnder(const QModelIndex& index);
};

#pragma once

#include "oxelidingitemdelegate.h"

#include <QHash>
#include <QPersistentModelIndex>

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

    // Fills again every open editor whose row's value changed since it was filled: the
    // model tells its changes once over its top-level rows, which Qt takes for those rows'
    // editors only. An editor left showing an old value writes it back when the user
    // moves on. An editor the user is changing keeps what they typed, as the host
    // value under it stays.
    void refreshEditors();

signals:
    // The user made rows below index with an editor there (a key with the "+" of "Keys").
    void rowsMadeUnder(const QModelIndex& index);

private:
    // The open editors and their rows; each is dropped when its editor goes.
    mutable QHash<QWidget*, QPersistentModelIndex> m_editors;
};

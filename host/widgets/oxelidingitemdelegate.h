#pragma once

#include "oxcoreglobal.h"

#include <QStyledItemDelegate>

// A label may be megabytes long, and a view that measures it stalls: a 10 MB label froze
// the window for half a minute. Views lay out at most this many characters of a text.
constexpr int kOxShownTextLength = 300;
// A tooltip is measured too; it holds this much of a cut text.
constexpr int kOxToolTipTextLength = 4000;

// text as a view may measure it: cut to kOxShownTextLength characters with an ellipsis.
OXCORE_EXPORT QString oxShownText(const QString& text);
// What a tooltip shows of a text cut for a view; empty for a text shown whole.
OXCORE_EXPORT QString oxCutTextToolTip(const QString& text);

// A styled delegate that draws and measures at most oxShownText() of a cell's text, and
// shows more of a cut text in its tooltip (unless the model gives a tooltip of its own).
// The model's text stays as it is.
class OXCORE_EXPORT OxElidingItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit OxElidingItemDelegate(QObject* parent = nullptr);
    ~OxElidingItemDelegate() override;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

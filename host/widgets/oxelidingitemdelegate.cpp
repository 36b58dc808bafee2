// OxElidingItemDelegate and the cut texts views measure: long labels shown short, in full-ish tooltips.

#include "oxelidingitemdelegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

namespace {

// The result, ellipsis included, is never longer than length: "abcdefg" cut to 5 becomes "abcd"
// and the ellipsis. length must be at least 1, since left() with a negative count returns the
// whole text.
QString cut(const QString& text, int length)
{
    if (text.size() <= length)
        return text;
    // Never between the halves of a surrogate pair.
    int at = length - 1;
    // Stepping back drops the whole pair, leaving the result one unit shorter.
    if (at > 0 && text.at(at - 1).isHighSurrogate())
        --at;
    return text.left(at) + QChar(0x2026);
}

}  // namespace

QString oxShownText(const QString& text)
{
    return cut(text, kOxShownTextLength);
}

QString oxCutTextToolTip(const QString& text)
{
    // Empty when the view already shows the whole text; a very long tip is itself cut.
    return text.size() <= kOxShownTextLength ? QString() : cut(text, kOxToolTipTextLength);
}

OxElidingItemDelegate::OxElidingItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

OxElidingItemDelegate::~OxElidingItemDelegate() = default;

void OxElidingItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Must follow the base call, which fills in the text. Painting and size hints both start from
    // this option; the model keeps the full text.
    option->text = oxShownText(option->text);
}

bool OxElidingItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                      const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // A tooltip the model supplies itself wins and goes to the base class.
    if (event && event->type() == QEvent::ToolTip && index.isValid()
        && !index.data(Qt::ToolTipRole).isValid()) {
        const QString tip = oxCutTextToolTip(index.data(Qt::DisplayRole).toString());
        if (!tip.isEmpty()) {
            QToolTip::showText(event->globalPos(), tip, view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

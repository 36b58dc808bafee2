// OxStyle: the host's proxy style with its metrics, pixmaps and glyph icons.

#include "oxstyle.h"

#include "oxproperty.h"
#include "oxpropertyhelper.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Pixel values that pixelMetric() answers for the three custom metrics, whatever the option or
// widget.
const int kLayoutSpacing = 4;
const int kTreeIndentation = 16;
const int kRowHeight = 22;

// Decides which pixmaps are painted here instead of by the base style. A value listed here also
// needs a case in glyphColor() and in paintGlyph(); without them its icon would come out gray or
// blank.
bool isCustomPixmap(QStyle::StandardPixmap pixmap)
{
    // The custom values are not enumerators of QStyle::StandardPixmap, so the switch runs on int,
    // as in the other switches of this kind below.
    switch (int(pixmap)) {
    case int(OxStyle::SP_Bones):
    case int(OxStyle::SP_Parameters):
    case int(OxStyle::SP_Property):
    case int(OxStyle::SP_MorphProperty):
    case int(OxStyle::SP_RigProperty):
    case int(OxStyle::SP_AliasProperty):
        return true;
    default:
        return false;
    }
}

// The property glyphs share one shape (a value bar with a knob) and differ in colour
// and a small badge, so they stay recognisable as a family at 16 pixels.
void drawPropertyBase(QPainter& p, const QColor& color)
{
    p.setPen(QPen(color.darker(150), 1.0));
    p.setBrush(color.lighter(170));
    p.drawRoundedRect(QRectF(1.5, 5.5, 13, 5), 2, 2);
    // The filled part covers 7 of the bar's 13 units and ends at x = 1.5 + 7 = 8.5, which is where
    // the knob is centred.
    p.setBrush(color);
    p.drawRect(QRectF(1.5, 5.5, 7, 5));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8.5, 8.0), 2.6, 2.6);
}

void drawBones(QPainter& p, const QColor& color)
{
    QPainterPath path;
    path.addEllipse(QPointF(3.2, 3.2), 1.9, 1.9);
    path.addEllipse(QPointF(5.0, 2.2), 1.6, 1.6);
    path.addEllipse(QPointF(2.2, 5.0), 1.6, 1.6);
    // The far end is the near one mirrored through the grid's centre (8, 8): 16 - 3.2 = 12.8, 16 -
    // 5.0 = 11.0, 16 - 2.2 = 13.8.
    path.addEllipse(QPointF(12.8, 12.8), 1.9, 1.9);
    path.addEllipse(QPointF(11.0, 13.8), 1.6, 1.6);
    path.addEllipse(QPointF(13.8, 11.0), 1.6, 1.6);
    QPainterPath shaft;
    shaft.moveTo(3.0, 4.6);
    shaft.lineTo(4.6, 3.0);
    shaft.lineTo(13.0, 11.4);
    shaft.lineTo(11.4, 13.0);
    shaft.closeSubpath();
    // Merged into one outline, so that the pen does not draw the shaft's short edges across the
    // bone's ends.
    path = path.united(shaft);
    p.setPen(QPen(color.darker(170), 1.0));
    p.setBrush(color);
    p.drawPath(path);
}

void drawParameters(QPainter& p, const QColor& color)
{
    const qreal rows[] = {3.5, 8.0, 12.5};
    // Knob centres along x, one for each row. The first knob spans x 8.7 to 12.3 and y 1.3 to 5.7.
    const qreal knobs[] = {10.5, 5.0, 8.5};
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(color.darker(140), 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(1.5, rows[i]), QPointF(14.5, rows[i]));
        p.setPen(QPen(color.darker(170), 1.0));
        p.setBrush(color.lighter(150));
        p.drawRoundedRect(QRectF(knobs[i] - 1.8, rows[i] - 2.2, 3.6, 4.4), 1, 1);
    }
}

void drawMorphBadge(QPainter& p, const QColor& color)
{
    QPainterPath wave;
    wave.moveTo(2.0, 14.0);
    wave.cubicTo(4.5, 11.0, 6.5, 15.5, 9.0, 12.5);
    wave.cubicTo(10.5, 11.0, 12.5, 11.5, 14.0, 13.0);
    p.setPen(QPen(color.darker(140), 1.6, Qt::SolidLine, Qt::RoundCap));
    // drawPropertyBase() leaves a white brush behind, which would fill the area under the open
    // curve.
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
}

void drawRigBadge(QPainter& p, const QColor& color)
{
    p.setPen(QPen(color.darker(160), 1.0));
    p.setBrush(color);
    p.drawEllipse(QPointF(12.0, 12.5), 2.6, 2.6);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12.0, 12.5), 0.9, 0.9);
    p.setPen(QPen(color.darker(160), 1.4, Qt::SolidLine, Qt::RoundCap));
    // The line stops at x = 9.2, and its round cap (radius 0.7) bridges the gap to the circle,
    // whose edge is at 12.0 - 2.6 = 9.4.
    p.drawLine(QPointF(3.0, 13.5), QPointF(9.2, 12.7));
}

void drawAliasBadge(QPainter& p, const QColor& color)
{
    // A bent arrow: this property stands for another one.
    QPainterPath arrow;
    arrow.moveTo(3.0, 15.0);
    arrow.cubicTo(3.0, 12.0, 5.5, 12.0, 11.0, 12.0);
    p.setPen(QPen(color.darker(140), 1.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arrow);
    QPolygonF head;
    head << QPointF(10.0, 9.5) << QPointF(14.0, 12.0) << QPointF(10.0, 14.5);
    // Without a pen the head keeps its exact size; the shaft ends at x = 11, hidden inside the
    // head that starts at x = 10.
    p.setPen(Qt::NoPen);
    p.setBrush(color.darker(140));
    p.drawPolygon(head);
}

// The property glyph, raised to leave the badge room below it.
void drawBadgedProperty(QPainter& p, const QColor& color,
                        void (*drawBadge)(QPainter&, const QColor&))
{
    // Raised by 2.5, the bar spans y 3 to 8 instead of 5.5 to 10.5. The opposite translation
    // afterwards puts the badge back on the unshifted grid, where the badges keep to the lower
    // part.
    p.translate(0, -2.5);
    drawPropertyBase(p, color);
    p.translate(0, 2.5);
    drawBadge(p, color);
}

QColor glyphColor(QStyle::StandardPixmap pixmap)
{
    switch (int(pixmap)) {
    case int(OxStyle::SP_Bones): return QColor(0xe8, 0xdc, 0xc0);
    case int(OxStyle::SP_Parameters): return QColor(0x5b, 0x8d, 0xc9);
    case int(OxStyle::SP_Property): return QColor(0x3f, 0x7f, 0xd0);
    case int(OxStyle::SP_MorphProperty): return QColor(0x3f, 0xa0, 0x5a);
    case int(OxStyle::SP_RigProperty): return QColor(0xd2, 0x7a, 0x2a);
    case int(OxStyle::SP_AliasProperty): return QColor(0x8a, 0x5c, 0xc4);
    default: return Qt::gray;
    }
}

// Paints one custom glyph into a 16 x 16 design grid scaled to the rectangle.
void paintGlyph(QPainter& p, const QRect& rect, QStyle::StandardPixmap pixmap, QIcon::Mode mode)
{
    QColor color = glyphColor(pixmap);
    if (mode == QIcon::Disabled) {
        // Weighted brightness rather than a plain mean: the SP_Property blue (63, 127, 208) gives
        // (63*11 + 127*16 + 208*5) / 32 = 117.
        const int grey = qGray(color.rgb());
        color = QColor(grey, grey, grey);
        p.setOpacity(0.6);
    } else if (mode == QIcon::Selected) {
        color = color.lighter(115);
    }

    // The glyph stays square and centred in the rectangle. For 20 x 30 at the origin, side is 20,
    // the offset is (0, 5) and the scale 1.25. The translation comes before the scale because the
    // offset is in the rectangle's units, not the grid's.
    const qreal side = qMin(rect.width(), rect.height());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0);
    p.scale(side / 16.0, side / 16.0);

    switch (int(pixmap)) {
    case int(OxStyle::SP_Bones):
        drawBones(p, color);
        break;
    case int(OxStyle::SP_Parameters):
        drawParameters(p, color);
        break;
    case int(OxStyle::SP_Property):
        drawPropertyBase(p, color);
        break;
    case int(OxStyle::SP_MorphProperty):
        drawBadgedProperty(p, color, drawMorphBadge);
        break;
    case int(OxStyle::SP_RigProperty):
        drawBadgedProperty(p, color, drawRigBadge);
        break;
    case int(OxStyle::SP_AliasProperty):
        drawBadgedProperty(p, color, drawAliasBadge);
        break;
    default:
        break;
    }
    p.restore();
}

// Draws the glyph at whatever size is asked, so icons stay sharp on any screen.
class OxGlyphIconEngine : public QIconEngine
{
public:
    explicit OxGlyphIconEngine(QStyle::StandardPixmap pixmap) : m_pixmap(pixmap) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        paintGlyph(*painter, rect, m_pixmap, mode);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // The mode takes the low 8 bits, the height the bits from 8 and the width those from 32,
        // so heights below 2^24 cannot run into the width. The state is left out because paint()
        // ignores it; if paint() came to use it, the key would have to hold it too.
        const quint64 key = (quint64(size.width()) << 32) | (quint64(size.height()) << 8) | quint64(mode);
        auto it = m_cache.constFind(key);
        if (it != m_cache.constEnd())
            return *it;
        QPixmap pm(size);
        // A new QPixmap has undefined contents, and the glyph covers only part of it.
        pm.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the pixmap is copied into the cache and
            // returned.
            QPainter p(&pm);
            paint(&p, QRect(QPoint(0, 0), size), mode, state);
        }
        m_cache.insert(key, pm);
        return pm;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // Matches the centred square that paintGlyph() fills: a request for 24 x 16 answers 16 x
        // 16.
        const int side = qMin(size.width(), size.height());
        return QSize(side, side);
    }

    // The copy starts with an empty cache and renders its pixmaps again when asked.
    QIconEngine* clone() const override { return new OxGlyphIconEngine(m_pixmap); }

    QString key() const override { return QStringLiteral("OxGlyphIconEngine"); }

private:
    QStyle::StandardPixmap m_pixmap;
    // Rendered pixmaps by size and mode; entries stay as long as the engine does.
    QHash<quint64, QPixmap> m_cache;
};

// The QIcon owns the engine. Each call makes a new one with its own cache, so rendered pixmaps are
// reused only by callers that keep the icon or a copy of it.
QIcon customIcon(QStyle::StandardPixmap pixmap)
{
    return QIcon(new OxGlyphIconEngine(pixmap));
}

} // namespace

// QProxyStyle takes ownership of base; with null it falls back to the platform's native style.
OxStyle::OxStyle(QStyle* base) : QProxyStyle(base) {}

OxStyle::~OxStyle() = default;

// Null answers the plain property icon.
QIcon OxStyle::propertyIcon(const OxProperty* prop)
{
    QStyle::StandardPixmap pixmap = SP_Property;
    if (!prop)
        return icon(pixmap);
    // The first match wins, so an alias that is also a rig or morph property shows as an alias,
    // and a rig property that is also a morph shows as rig.
    if (prop->isAlias())
        pixmap = SP_AliasProperty;
    else if (prop->isRigProperty())
        pixmap = SP_RigProperty;
    else if (OxPropertyHelper::isMorphProperty(prop))
        pixmap = SP_MorphProperty;
    return icon(pixmap);
}

QIcon OxStyle::icon(QStyle::StandardPixmap pixmap)
{
    // Pixmaps need a GUI application; without one an empty icon is the honest answer.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QIcon();
    // Custom glyphs are made directly, without asking the application's style, so they work even
    // when that style is not an OxStyle or when there is only a QGuiApplication.
    if (isCustomPixmap(pixmap))
        return customIcon(pixmap);
    // Standard pixmaps come from the widget style, which exists only with a full QApplication.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return QIcon();
    QStyle* style = QApplication::style();
    return style ? style->standardIcon(pixmap) : QIcon();
}

int OxStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (int(metric)) {
    case int(PM_LayoutSpacing):
        return kLayoutSpacing;
    case int(PM_TreeIndentation):
        return kTreeIndentation;
    case int(PM_RowHeight):
        return kRowHeight;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

// The base style does not know the custom values, so they are caught before the call reaches it;
// option and widget have no effect on them.
QIcon OxStyle::standardIcon(StandardPixmap pixmap, const QStyleOption* option,
                            const QWidget* widget) const
{
    if (isCustomPixmap(pixmap))
        return customIcon(pixmap);
    return QProxyStyle::standardIcon(pixmap, option, widget);
}

QPixmap OxStyle::standardPixmap(StandardPixmap pixmap, const QStyleOption* option,
                                const QWidget* widget) const
{
    if (isCustomPixmap(pixmap)) {
        // The base style's small icon size sets the side, with 16, the size of the design grid,
        // when it gives none. A size of 24 yields a 24 x 24 pixmap drawn at scale 1.5.
        const int side = QProxyStyle::pixelMetric(PM_SmallIconSize, option, widget);
        return customIcon(pixmap).pixmap(side > 0 ? side : 16);
    }
    return QProxyStyle::standardPixmap(pixmap, option, widget);
}

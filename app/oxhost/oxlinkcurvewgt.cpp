// OxLinkCurveWgt: an ERC link's curve sampled from the host's evaluation, drawn with QPainter, keys edited on it.

#include "oxlinkcurvewgt.h"

#include "oxcontroller.h"
#include "oxproperty.h"
#include "oxscene.h"
#include "oxsceneundo.h"
#include "oxvalueexplainer.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The hit radius is larger than the drawn handle, so a press slightly beside a key still grabs it.
const int kHandleRadius = 4;
const int kHitRadius = 7;
const int kPixelsPerXTick = 80;
const int kPixelsPerYTick = 32;

// Steps of 1, 2 or 5 times a power of ten, about count of them across span.
double tickStep(double span, int count)
{
    // Written as a negation so that a NaN span takes the fallback as well.
    if (!(span > 0.0) || count < 1)
        return 1.0;
    // A span of 7 with 4 ticks gives raw 1.75 and power 1; the first multiple not below raw is 2.
    // A raw step of 7 passes 1, 2 and 5 and gets 10 from the last line.
    const double raw = span / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (raw <= m * power)
            return m * power;
    return 10.0 * power;
}

// Steps of the ticks along an axis of that many pixels.
double axisStep(double span, double pixels, int pixelsPerTick)
{
    // 400 pixels at 80 per tick ask for 5 steps; a tiny axis still asks for 2.
    return tickStep(span, qMax(2, int(pixels / pixelsPerTick)));
}

// Decimals that show every tick of the step apart.
int tickDecimals(double step)
{
    // A step of 0.05 gives 1.3, rounded up to 2 decimals; steps of 1 and more give 0. The 1e-9
    // keeps a rounding error in the logarithm of 0.1 from asking for a second decimal.
    return qBound(0, int(std::ceil(-std::log10(step) - 1e-9)), 6);
}

// A range of plot units that has room: a point becomes a unit around it.
void widen(double& lo, double& hi)
{
    // A point at 5 becomes 4.5 to 5.5, one at 200 becomes 180 to 220. Reversed ends land here too
    // and are replaced by a range around their middle, so hi is above lo afterwards.
    if (hi - lo < 1e-9) {
        const double mid = 0.5 * (lo + hi);
        const double half = qMax(0.5, std::abs(mid) * 0.1);
        lo = mid - half;
        hi = mid + half;
    }
}

}  // namespace

// The samples are a cache filled on demand: changes set dirty, and the next paint or samples()
// call evaluates again. The cache and its two flags are mutable because const methods fill it.
struct OxLinkCurveWgt::Private
{
    // Host objects, not owned.
    QPointer<OxERCLink> link;
    QPointer<OxNumericProperty> driven;      // the link's owner
    QPointer<OxNumericProperty> controller;  // the property that holds the input's value
    QList<QMetaObject::Connection> connections;
    int sampleCount = 200;
    mutable QVector<QPointF> samples;
    mutable bool dirty = true;
    mutable bool fitPending = true;
    QRectF view{0.0, 0.0, 1.0, 1.0};  // plot units; top() is the low end of y
    int selected = -1;
    enum Drag { None, Pan, Key } drag = None;
    int dragKey = -1;
    QPointF pressPixel;
    QRectF pressView;
    // How much the handle's height moves per unit of key value: 1 unless a later link
    // scales it; learnt from each move of a drag.
    double gain = 1.0;
};

OxLinkCurveWgt::OxLinkCurveWgt(QWidget* parent) : QWidget(parent), d(new Private)
{
    setObjectName(QStringLiteral("LinkInspectorCurve"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAutoFillBackground(false);
}

OxLinkCurveWgt::~OxLinkCurveWgt() = default;

void OxLinkCurveWgt::setLink(OxERCLink* link)
{
    // The owner may hand in the same link on each of its refreshes. Returning here keeps the view,
    // the selected key and a drag in progress.
    if (link == d->link && !d->connections.isEmpty())
        return;
    d->link = link;
    d->selected = -1;
    d->drag = Private::None;
    connectLink();
    d->dirty = true;
    d->fitPending = true;
    update();
}

OxERCLink* OxLinkCurveWgt::link() const
{
    return d->link;
}

// Drops the old connections and derives driven and controller from the current link, so it must
// run whenever d->link changes. With a null link it leaves everything disconnected.
void OxLinkCurveWgt::connectLink()
{
    for (const QMetaObject::Connection& c : qAsConst(d->connections))
        disconnect(c);
    d->connections.clear();
    OxERCLink* link = d->link;
    d->driven = link ? qobject_cast<OxNumericProperty*>(link->getOwner()) : nullptr;
    // The alias is resolved because limits and current value are read from the property that holds
    // them.
    d->controller = link ? oxAliasSource(link->getProperty()) : nullptr;
    if (!link)
        return;
    auto& c = d->connections;
    // Qt clears guarded pointers before it emits destroyed, so linkChanged already sees null for
    // the object that is going away.
    c << connect(link, &QObject::destroyed, this, &OxLinkCurveWgt::linkChanged)
      << connect(link, &OxERCLink::keysListChanged, this, &OxLinkCurveWgt::linkChanged)
      << connect(link, &OxERCLink::keyChanged, this, &OxLinkCurveWgt::linkChanged)
      << connect(link, &OxERCLink::typeChanged, this, &OxLinkCurveWgt::linkChanged)
      << connect(link, &OxERCLink::scalarChanged, this, &OxLinkCurveWgt::linkChanged)
      << connect(link, &OxERCLink::keyInterpolationChanged, this, &OxLinkCurveWgt::linkChanged);
    // A change at either end can move the curve or the current point without the link itself
    // changing.
    for (OxNumericProperty* prop : {d->driven.data(), d->controller.data()}) {
        if (!prop)
            continue;
        c << connect(prop, &OxNumericProperty::valueChanged, this, &OxLinkCurveWgt::linkChanged)
          << connect(prop, &OxNumericProperty::attributesChanged, this, &OxLinkCurveWgt::linkChanged)
          << connect(prop, &OxNumericProperty::controllerListChanged, this, &OxLinkCurveWgt::linkChanged)
          << connect(prop, &QObject::destroyed, this, &OxLinkCurveWgt::linkChanged);
    }
}

void OxLinkCurveWgt::linkChanged()
{
    // The link may have been taken from its owner: a link that drives nothing has no curve.
    if (!d->link || !d->driven || d->link->getOwner() != d->driven) {
        // Once the link is forgotten and the connections are gone, further calls skip this.
        // connectLink also clears driven and controller, because the link is null by then.
        if (d->link || d->driven || !d->connections.isEmpty()) {
            d->link = nullptr;
            connectLink();
        }
        d->selected = -1;
        d->drag = Private::None;
    }
    // Keys can vanish through other views or undo, which would leave the selection past the end.
    // The view rectangle is left alone, so edits don't make the plot jump.
    if (d->link && d->selected >= d->link->getNumKeyValues())
        d->selected = -1;
    d->dirty = true;
    update();
}

void OxLinkCurveWgt::setSampleCount(int count)
{
    // Two at least: the spacing of the samples divides by count - 1.
    d->sampleCount = qMax(2, count);
    d->dirty = true;
    update();
}

int OxLinkCurveWgt::sampleCount() const
{
    return d->sampleCount;
}

QVector<QPointF> OxLinkCurveWgt::samples() const
{
    ensureSamples();
    return d->samples;
}

// Refills the cache if something changed since the last call. Without a link, a driven property or
// a controller the samples stay empty, which paintEvent takes as the cue for its hint text.
void OxLinkCurveWgt::ensureSamples() const
{
    if (!d->dirty)
        return;
    // Cleared before the work, because fit() at the end calls back into this method and must
    // return at once there.
    d->dirty = false;
    d->samples.clear();
    OxERCLink* link = d->link;
    if (!link || !d->driven || !d->controller)
        return;
    double lo = d->controller->getDoubleMin();
    double hi = d->controller->getDoubleMax();
    widen(lo, hi);
    QVector<double> xs;
    // Room for the even samples and up to two more per key.
    xs.reserve(d->sampleCount + 2 * link->getNumKeyValues());
    for (int i = 0; i < d->sampleCount; ++i)
        xs.append(lo + (hi - lo) * i / (d->sampleCount - 1));
    // At each key, and for a step just before it, so that the curve turns where the
    // evaluation does.
    const bool steps = link->getKeyInterpolation() == OxERCLink::Constant;
    // Keys outside the controller's limits are added as well, so the samples can reach past lo and
    // hi.
    for (int i = 0; i < link->getNumKeyValues(); ++i) {
        xs.append(link->getKey(i));
        // The largest double below the key still has the previous key's height, so the path rises
        // almost vertically at the key instead of sloping from the last even sample.
        if (steps)
            xs.append(std::nextafter(link->getKey(i), -std::numeric_limits<double>::infinity()));
    }
    std::sort(xs.begin(), xs.end());
    // unique only drops neighbours, hence the sort first. A key that falls on an even sample would
    // otherwise be evaluated twice.
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    d->samples.reserve(xs.size());
    for (double x : qAsConst(xs))
        d->samples.append(QPointF(x, OxValueExplainer::valueWithInput(d->driven, link, x)));
    // Only the first sampling after a new link fits the view; later ones keep what the user zoomed
    // or panned to. The cast is needed because painting and samples() arrive here through const
    // methods.
    if (d->fitPending)
        const_cast<OxLinkCurveWgt*>(this)->fit();
}

QRectF OxLinkCurveWgt::viewRect() const
{
    return d->view;
}

void OxLinkCurveWgt::setViewRect(const QRectF& rect)
{
    // A rectangle given with negative width or height is turned round. The negated tests below
    // also refuse NaN, so the divisions by the view's size in toPixel have a usable divisor.
    QRectF r = rect.normalized();
    if (!(r.width() > 1e-12) || !(r.height() > 1e-12) || !std::isfinite(r.width())
        || !std::isfinite(r.height()))
        return;
    // A view set by hand wins over a fit that is still waiting.
    d->fitPending = false;
    d->view = r;
    update();
}

void OxLinkCurveWgt::fit()
{
    // Cleared before ensureSamples, which would otherwise call fit() again from its end.
    d->fitPending = false;
    ensureSamples();
    if (d->samples.isEmpty())
        return;
    // The samples ascend in x, so first and last bound it; y has to be searched.
    double x0 = d->samples.first().x(), x1 = d->samples.last().x();
    double y0 = d->samples.first().y(), y1 = y0;
    for (const QPointF& p : qAsConst(d->samples)) {
        y0 = qMin(y0, p.y());
        y1 = qMax(y1, p.y());
    }
    // The current point can lie beyond the samples, for example when the controller's value is
    // outside its limits.
    if (d->controller && d->driven) {
        const double cx = d->controller->getValue();
        const double cy = d->driven->getValue();
        x0 = qMin(x0, cx);
        x1 = qMax(x1, cx);
        y0 = qMin(y0, cy);
        y1 = qMax(y1, cy);
    }
    widen(x0, x1);
    widen(y0, y1);
    // A margin of 4 percent on each side in x and 8 in y: 0 to 100 becomes -4 to 104 in x.
    // Widening comes first, so the margins are above zero.
    const double px = 0.04 * (x1 - x0), py = 0.08 * (y1 - y0);
    d->view = QRectF(QPointF(x0 - px, y0 - py), QPointF(x1 + px, y1 + py));
    update();
}

// Computed anew at each call from the font, the widget's size and the view's height, so a change
// of any of them needs no more than a repaint.
QRectF OxLinkCurveWgt::plotArea() const
{
    // As wide on the left as the longest value label, which depends on the heights shown
    // only, not on the area itself.
    const QFontMetrics fm(font());
    const int bottom = fm.height() + 8;
    // The lower bounds of 10 pixels here and for the width keep the area from collapsing in a very
    // small widget, as toPlot divides by both.
    const double areaHeight = qMax(10, height() - bottom - 6);
    const double step = axisStep(d->view.height(), areaHeight, kPixelsPerYTick);
    const int decimals = tickDecimals(step);
    int labels = 0;
    // Measures the tick at or above each end of the view, with the decimals the axis will use, so
    // that a minus sign or extra digits get their room.
    for (double y : {d->view.top(), d->view.bottom()})
        labels = qMax(labels, fm.horizontalAdvance(locale().toString(std::ceil(y / step) * step, 'f', decimals)));
    const int left = labels + 10;
    return QRectF(left, 6, qMax(10, width() - left - 10), areaHeight);
}

// Pixels grow downwards and values upwards, so y is measured from the area's bottom: the view's
// top(), its low end, lands on area.bottom().
QPointF OxLinkCurveWgt::toPixel(const QPointF& plot) const
{
    const QRectF area = plotArea();
    const QRectF& v = d->view;
    return QPointF(area.left() + (plot.x() - v.left()) / v.width() * area.width(),
                   area.bottom() - (plot.y() - v.top()) / v.height() * area.height());
}

// Inverts toPixel as long as neither the view nor the area changes in between.
QPointF OxLinkCurveWgt::toPlot(const QPointF& pixel) const
{
    const QRectF area = plotArea();
    const QRectF& v = d->view;
    return QPointF(v.left() + (pixel.x() - area.left()) / area.width() * v.width(),
                   v.top() + (area.bottom() - pixel.y()) / area.height() * v.height());
}

// The height is the driven property's evaluated value, not the key's own, since other links and
// limits act on it too. A bad index gives the origin, so callers check the range first.
QPointF OxLinkCurveWgt::keyPoint(int i) const
{
    OxERCLink* link = d->link;
    if (!link || !d->driven || i < 0 || i >= link->getNumKeyValues())
        return QPointF();
    const double x = link->getKey(i);
    return QPointF(x, OxValueExplainer::valueWithInput(d->driven, link, x));
}

int OxLinkCurveWgt::selectedKey() const
{
    return d->selected;
}

void OxLinkCurveWgt::setSelectedKey(int i)
{
    const int count = d->link ? d->link->getNumKeyValues() : 0;
    // Any index without a key clears the selection, which is how a press on the background
    // deselects.
    d->selected = i >= 0 && i < count ? i : -1;
    update();
}

QSize OxLinkCurveWgt::sizeHint() const
{
    return QSize(360, 220);
}

QSize OxLinkCurveWgt::minimumSizeHint() const
{
    return QSize(160, 100);
}

int OxLinkCurveWgt::keyAt(const QPointF& pixel) const
{
    OxERCLink* link = d->link;
    if (!link || link->getType() != OxERCLink::ERCKeyed)
        return -1;
    // Picks the nearest handle within the hit radius. At equal distance the later key wins, which
    // is also the one painted on top.
    int best = -1;
    double bestDistance = kHitRadius;
    for (int i = 0; i < link->getNumKeyValues(); ++i) {
        const QPointF p = toPixel(keyPoint(i));
        const double distance = std::hypot(p.x() - pixel.x(), p.y() - pixel.y());
        if (distance <= bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// Keys stay in their order, so the key dragged is the same key from press to release.
void OxLinkCurveWgt::moveKey(int i, const QPointF& target)
{
    OxERCLink* link = d->link;
    if (!link || !d->driven || i < 0 || i >= link->getNumKeyValues())
        return;
    // The position is held to the next double after the left neighbour and the last one before the
    // right. That keeps the order, so index i still means the same key after it is removed and
    // added again.
    const double inf = std::numeric_limits<double>::infinity();
    double x = target.x();
    if (i > 0)
        x = qMax(x, std::nextafter(link->getKey(i - 1), inf));
    if (i + 1 < link->getNumKeyValues())
        x = qMin(x, std::nextafter(link->getKey(i + 1), -inf));
    // Tested before anything is changed, so a bad target leaves the key whole.
    if (!std::isfinite(x) || !std::isfinite(target.y()))
        return;
    const double oldValue = link->getKeyValue(i);
    const double oldHeight = keyPoint(i).y();
    // Turns a height in the plot into a key value. If a later link doubles the result, a first
    // move of 10 raises the handle by 20 and gain becomes 2; the next move then divides by 2 and
    // meets the pointer.
    const double value = oldValue + (target.y() - oldHeight) / d->gain;
    if (OxSceneUndo* undo = oxScene ? oxScene->undo() : nullptr)
        undo->nameStep(tr("Move Key"));
    if (x != link->getKey(i)) {
        // A new position means removing and adding the key, so its three parameters are read
        // first, while the index still refers to it.
        const double t = link->getKeyParamT(i), c = link->getKeyParamC(i), b = link->getKeyParamB(i);
        link->removeKeyValue(i);
        link->addKeyValue(x, value, t, c, b);
    } else {
        // The position is unchanged, so only the value is set and the key keeps its place and
        // parameters.
        link->setKeyValue(i, value);
    }
    const double newHeight = keyPoint(i).y();
    // A handle that did not follow (limits) teaches nothing.
    if (std::abs(value - oldValue) > 1e-12 && std::abs(newHeight - oldHeight) > 1e-12)
        d->gain = qBound(-1e6, (newHeight - oldHeight) / (value - oldValue), 1e6);
}

void OxLinkCurveWgt::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // Pixel and view at the press are kept so that panning works from that fixed start and small
    // errors don't add up from move to move.
    d->pressPixel = event->localPos();
    d->pressView = d->view;
    d->dragKey = keyAt(event->localPos());
    d->drag = d->dragKey >= 0 ? Private::Key : Private::Pan;
    // The ratio was learnt for another drag, perhaps of another link, so each press begins at 1
    // again.
    d->gain = 1.0;
    setSelectedKey(d->dragKey);
    event->accept();
}

void OxLinkCurveWgt::mouseMoveEvent(QMouseEvent* event)
{
    // Mouse tracking also delivers moves without a button; those just choose the cursor.
    if (!(event->buttons() & Qt::LeftButton) || d->drag == Private::None) {
        setCursor(keyAt(event->localPos()) >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        return;
    }
    if (d->drag == Private::Key) {
        moveKey(d->dragKey, toPlot(event->localPos()));
    } else {
        const QRectF area = plotArea();
        const QPointF delta = event->localPos() - d->pressPixel;
        const QRectF& v = d->pressView;
        // The view moves against the pointer so that the plot follows it: 50 pixels to the right
        // in an area of 500, with a view 10 wide, shift the view by -1. In y the sign is opposite
        // because pixels grow downwards.
        setViewRect(v.translated(-delta.x() / area.width() * v.width(),
                                 delta.y() / area.height() * v.height()));
    }
    event->accept();
}

void OxLinkCurveWgt::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        d->drag = Private::None;
    event->accept();
}

void OxLinkCurveWgt::mouseDoubleClickEvent(QMouseEvent* event)
{
    OxERCLink* link = d->link;
    // A double-click on an existing handle adds nothing, so no second key is made within its hit
    // radius.
    if (event->button() != Qt::LeftButton || !link || link->getType() != OxERCLink::ERCKeyed
        || keyAt(event->localPos()) >= 0) {
        event->accept();
        return;
    }
    // Only the x of the click is used. The value comes from the link's own keys, not from the
    // plotted height, which other links may have shifted.
    const double x = toPlot(event->localPos()).x();
    if (OxSceneUndo* undo = oxScene ? oxScene->undo() : nullptr)
        undo->nameStep(tr("Add Key"));
    // On the curve: the keys give the same value there before and after.
    setSelectedKey(link->addKeyValue(x, link->interpolate(x)));
    d->drag = Private::None;
    event->accept();
}

void OxLinkCurveWgt::wheelEvent(QWheelEvent* event)
{
    // Qt counts 120 units for one notch of an ordinary wheel; finer devices give fractions. A
    // purely horizontal scroll is ignored here and so passed on to the parent.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0.0) {
        event->ignore();
        return;
    }
    // One notch up shrinks the view to 0.8 of its size, one notch down enlarges it to 1.25.
    const double factor = std::pow(0.8, steps);
    const QPointF at = toPlot(event->position());
    const QRectF& v = d->view;
    // Both corners are scaled about the pointer's plot position, which therefore stays under the
    // pointer: with the pointer at 2, a view of 0 to 10 becomes 0.4 to 8.4 after one notch.
    // setViewRect refuses a zoom that gets too small.
    setViewRect(QRectF(at + (v.topLeft() - at) * factor, at + (v.bottomRight() - at) * factor));
    event->accept();
}

void OxLinkCurveWgt::keyPressEvent(QKeyEvent* event)
{
    OxERCLink* link = d->link;
    if (event->key() == Qt::Key_F && event->modifiers() == Qt::NoModifier) {
        fit();
    } else if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && link
               && d->selected >= 0) {
        if (OxSceneUndo* undo = oxScene ? oxScene->undo() : nullptr)
            undo->nameStep(tr("Remove Key"));
        // The index is copied and the selection cleared before the removal, as the same index
        // would refer to the next key afterwards.
        const int i = d->selected;
        d->selected = -1;
        link->removeKeyValue(i);
    } else {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void OxLinkCurveWgt::changeEvent(QEvent* event)
{
    // Label widths and the plot area are worked out while painting, so a repaint is enough.
    if (event->type() == QEvent::LocaleChange || event->type() == QEvent::FontChange)
        update();
    QWidget::changeEvent(event);
}

void OxLinkCurveWgt::drawAxes(QPainter& painter) const
{
    const QRectF area = plotArea();
    const QRectF& v = d->view;
    const QFontMetrics fm(font());
    const QColor grid = palette().color(QPalette::Mid);
    const QColor text = palette().color(QPalette::Text);
    painter.setPen(QPen(grid, 0, Qt::DotLine));
    const double xStep = axisStep(v.width(), area.width(), kPixelsPerXTick);
    const double yStep = axisStep(v.height(), area.height(), kPixelsPerYTick);
    // Starts at the first multiple of the step inside the view. The tolerance lets the tick at the
    // right edge through although repeated addition may overshoot it slightly.
    for (double x = std::ceil(v.left() / xStep) * xStep; x <= v.right() + xStep * 1e-9; x += xStep) {
        const double px = toPixel(QPointF(x, 0)).x();
        painter.setPen(QPen(grid, 0, Qt::DotLine));
        painter.drawLine(QPointF(px, area.top()), QPointF(px, area.bottom()));
        painter.setPen(text);
        // Adding steps across zero can leave a tiny remainder, which would print as "-0" when
        // negative.
        const QString label = locale().toString(std::abs(x) < xStep * 1e-9 ? 0.0 : x, 'f', tickDecimals(xStep));
        painter.drawText(QRectF(px - 40, area.bottom() + 2, 80, fm.height()), Qt::AlignHCenter, label);
    }
    // The view's top() is its low end, so the ticks run upwards on screen.
    for (double y = std::ceil(v.top() / yStep) * yStep; y <= v.bottom() + yStep * 1e-9; y += yStep) {
        const double py = toPixel(QPointF(0, y)).y();
        painter.setPen(QPen(grid, 0, Qt::DotLine));
        painter.drawLine(QPointF(area.left(), py), QPointF(area.right(), py));
        painter.setPen(text);
        const QString label = locale().toString(std::abs(y) < yStep * 1e-9 ? 0.0 : y, 'f', tickDecimals(yStep));
        painter.drawText(QRectF(0, py - fm.height() / 2.0, area.left() - 4, fm.height()),
                         Qt::AlignRight | Qt::AlignVCenter, label);
    }
    painter.setPen(QPen(text, 0));
    painter.drawRect(area);
}

void OxLinkCurveWgt::paintEvent(QPaintEvent*)
{
    // Must come before anything that maps to pixels: a waiting fit changes the view here, and the
    // plot area depends on the view.
    ensureSamples();
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    if (d->samples.isEmpty()) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
                         tr("Choose an ERC link to see its curve."));
        return;
    }
    drawAxes(painter);
    const QRectF area = plotArea();
    // The clip reaches past the area by the size of a handle, so a key exactly on the edge is
    // drawn whole.
    painter.setClipRect(area.adjusted(-kHandleRadius - 1, -kHandleRadius - 1, kHandleRadius + 1,
                                      kHandleRadius + 1));
    painter.setRenderHint(QPainter::Antialiasing);

    const QColor accent = palette().color(QPalette::Highlight);
    if (d->controller && d->driven) {
        // Only x is taken from the result, so the 0 for y is arbitrary.
        const double cx = toPixel(QPointF(d->controller->getValue(), 0)).x();
        painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DashLine));
        painter.drawLine(QPointF(cx, area.top()), QPointF(cx, area.bottom()));
    }

    // The curve is drawn before the handles and the current point, which therefore stay visible on
    // top of it.
    QPainterPath path(toPixel(d->samples.first()));
    for (int i = 1; i < d->samples.size(); ++i)
        path.lineTo(toPixel(d->samples.at(i)));
    painter.setPen(QPen(accent, 2));
    painter.drawPath(path);

    OxERCLink* link = d->link;
    // The same condition as in keyAt, so the handles shown are those that can be grabbed.
    if (link && link->getType() == OxERCLink::ERCKeyed) {
        for (int i = 0; i < link->getNumKeyValues(); ++i) {
            const QPointF p = toPixel(keyPoint(i));
            painter.setPen(QPen(palette().color(QPalette::Text), 1));
            painter.setBrush(i == d->selected ? accent : palette().color(QPalette::Base));
            painter.drawRect(QRectF(p.x() - kHandleRadius, p.y() - kHandleRadius, 2 * kHandleRadius,
                                    2 * kHandleRadius));
        }
    }
    if (d->controller && d->driven) {
        const QPointF now = toPixel(QPointF(d->controller->getValue(), d->driven->getValue()));
        painter.setPen(QPen(palette().color(QPalette::Text), 1));
        painter.setBrush(accent);
        painter.drawEllipse(now, kHandleRadius + 1, kHandleRadius + 1);
    }
}

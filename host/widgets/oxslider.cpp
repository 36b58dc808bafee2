// OxSlider, OxFloatSlider and OxIntSlider: the host's value sliders, their track and typed values.

#include "oxslider.h"

#include "oxformatnumber.h"
#include "oxparsenumber.h"
#include "oxstyle.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>
#include <limits>

namespace {

const int kTrackResolution = 1000;

// The user's own locale minus the grouping, so 12345 shows as plain digits that stay easy to edit.
// OxIntSlider formats its text with it.
QLocale numberLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

} // namespace

// The draggable part: a native-looking slider groove and handle that shows where the value
// lies in [min, max]. Dragging is relative (sensitivity per pixel), so unclamped values can
// go past either end.
class OxSliderTrack : public QWidget
{
public:
    explicit OxSliderTrack(OxSlider* slider)
        : QWidget(slider), m_slider(slider)
    {
        setObjectName(QStringLiteral("OxSliderTrack"));
        setCursor(Qt::SizeHorCursor);
        // The track takes no focus itself: a press hands it to the slider, whose key and wheel
        // handling depends on it.
        setFocusPolicy(Qt::NoFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }

    // Set by the mouse handlers below, from the left press to the left release. The next two
    // fields are written by OxSlider::updateText(), which keeps the fraction within 0 to 1.
    bool m_dragging = false;
    bool m_showHandle = true;
    double m_fraction = 0.0;

    QSize sizeHint() const override
    {
        return QSize(100, style()->pixelMetric(QStyle::PM_SliderThickness, nullptr, this));
    }
    QSize minimumSizeHint() const override
    {
        return QSize(24, style()->pixelMetric(QStyle::PM_SliderThickness, nullptr, this));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStyleOptionSlider opt;
        opt.initFrom(this);
        opt.orientation = Qt::Horizontal;
        opt.minimum = 0;
        opt.maximum = kTrackResolution;
        // Without a handle the groove stays empty too: styles fill it up to the value.
        const double fraction = m_showHandle ? m_fraction : 0.0;
        // With the range -10000 to 10000 and the value 0, the fraction is 0.5 and the handle is
        // drawn at position 500.
        opt.sliderPosition = opt.sliderValue = qRound(fraction * kTrackResolution);
        opt.subControls = QStyle::SC_SliderGroove;
        if (m_showHandle)
            opt.subControls |= QStyle::SC_SliderHandle;
        if (m_dragging) {
            opt.activeSubControls = QStyle::SC_SliderHandle;
            opt.state |= QStyle::State_Sunken;
        }
        // initFrom() looks at the track, which takes no focus, so the focus look has to come from
        // the slider.
        if (m_slider->hasFocus())
            opt.state |= QStyle::State_HasFocus;
        QPainter painter(this);
        style()->drawComplexControl(QStyle::CC_Slider, &opt, &painter, this);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton) {
            QWidget::mousePressEvent(event);
            return;
        }
        m_pressX = event->x();
        m_dragging = true;
        // The focus must move before trackPressed(). If a text edit is open, losing the focus
        // commits the typed number, and the drag then starts from that number instead of the old
        // value.
        m_slider->setFocus(Qt::MouseFocusReason);
        m_slider->trackPressed();
        update();
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!m_dragging)
            return;
        // The offset counts from the press point, not from the previous move, so bringing the
        // pointer back there restores the starting value. Shift scales the whole offset.
        m_slider->trackDragged(event->x() - m_pressX, event->modifiers() & Qt::ShiftModifier);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Releasing another button during a drag does not end it.
        if (!m_dragging || event->button() != Qt::LeftButton)
            return;
        m_dragging = false;
        m_slider->trackReleased();
        update();
    }

private:
    OxSlider* m_slider;  // Not owned: our parent.
    int m_pressX = 0;
};

struct OxSlider::Private
{
    QHBoxLayout* layout = nullptr;
    QLabel* label = nullptr;
    OxSliderTrack* track = nullptr;
    QLineEdit* edit = nullptr;

    bool showLabel = true;
    bool textEditable = true;
    bool fullLength = false;
    bool clamped = false;
    bool indeterminate = false;
    QString placeholder;

    // The value and both limits have passed through roundValue() whenever they were set, and min
    // never exceeds max. Unless clamped is true, the value may lie outside them.
    double value = 0.0;
    double min = -10000.0;
    double max = 10000.0;
    double sensitivity = 0.01;

    // True from beginTextEdit() to finishTextEdit(). Both test it, so the focus events they cause
    // themselves do not start or end an edit twice.
    bool editing = false;
    // The value when the track was pressed; every move of that drag is computed from it.
    double dragStart = 0.0;
};

OxSlider::OxSlider(const QString& label, QWidget* parent)
    : QWidget(parent), d(new Private)
{
    d->placeholder = defaultPlaceholderText();

    d->layout = new QHBoxLayout(this);
    d->layout->setContentsMargins(0, 0, 0, 0);

    d->label = new QLabel(label, this);
    d->label->setObjectName(QStringLiteral("OxSliderLbl"));
    d->track = new OxSliderTrack(this);
    d->edit = new QLineEdit(this);
    d->edit->setObjectName(QStringLiteral("OxSliderEdit"));
    d->edit->setAlignment(Qt::AlignCenter);
    // The slider sees the text's focus and key events in eventFilter(), which is where typing
    // starts, commits and cancels.
    d->edit->installEventFilter(this);

    d->layout->addWidget(d->label, 0);
    d->layout->addWidget(d->track, 1);
    d->layout->addWidget(d->edit, 0);

    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // Nothing called from this constructor may reach updateText(): formatValue() is still pure
    // virtual here. The typed constructors show the first text through refreshText(). The metrics
    // come first because updateLayout() reads the minimum width they set.
    applyStyleMetrics();
    updateLayout();
}

OxSlider::~OxSlider()
{
    // The widgets and the layout named in it are children of the slider and are deleted by Qt, not
    // here.
    delete d;
}

QString OxSlider::defaultPlaceholderText()
{
    return QStringLiteral("<?>");
}

QSize OxSlider::sizeHint() const
{
    // A layout can report a negative spacing, which must not shrink the hint. isVisibleTo()
    // answers for a slider not yet shown, so the hint counts the label before the first show.
    const int spacing = qMax(0, d->layout->spacing());
    const int label = d->label->isVisibleTo(this) ? d->label->sizeHint().width() + spacing : 0;
    const int width = label + d->track->sizeHint().width() + spacing + d->edit->minimumWidth();
    return QSize(width, minimumHeight());
}

QSize OxSlider::minimumSizeHint() const
{
    return QSize(d->edit->minimumWidth() + d->track->minimumSizeHint().width(), minimumHeight());
}

QString OxSlider::getLabel() const
{
    return d->label->text();
}

void OxSlider::setLabel(const QString& label)
{
    d->label->setText(label);
    updateLayout();
}

bool OxSlider::getShowLabel() const
{
    return d->showLabel;
}

void OxSlider::setShowLabel(bool show)
{
    d->showLabel = show;
    updateLayout();
}

bool OxSlider::getTextEditable() const
{
    return d->textEditable;
}

void OxSlider::setTextEditable(bool editable)
{
    // An open edit is cancelled while the text is still editable, and what was typed is dropped.
    // Otherwise the edit would stay open on a read-only text.
    if (!editable && d->editing)
        finishTextEdit(false);
    d->textEditable = editable;
    updateLayout();
}

bool OxSlider::getFullLengthTextEdit() const
{
    return d->fullLength;
}

void OxSlider::setFullLengthTextEdit(bool fullLength)
{
    d->fullLength = fullLength;
    updateLayout();
}

bool OxSlider::isClamped() const
{
    return d->clamped;
}

void OxSlider::setClamped(bool clamped)
{
    d->clamped = clamped;
    // Counts as a programmatic change, so an indeterminate slider stays indeterminate. Switching
    // clamping off leaves the value where it is.
    if (clamped)
        setDoubleValue(d->value, false);
}

bool OxSlider::getIndeterminate() const
{
    return d->indeterminate;
}

void OxSlider::setIndeterminate(bool indeterminate, const QString& placeholderText)
{
    // The edit has to end first, since updateText() leaves a half-typed text alone and the
    // placeholder would not appear. The stored value is kept and no signal is sent.
    if (indeterminate && d->editing)
        finishTextEdit(false);
    d->indeterminate = indeterminate;
    d->placeholder = placeholderText.isEmpty() ? defaultPlaceholderText() : placeholderText;
    updateText();
}

bool OxSlider::isEditing() const
{
    return d->editing;
}

void OxSlider::startTextEdit()
{
    if (!d->textEditable || !isEnabled())
        return;
    // Gaining the focus normally begins the edit through eventFilter(), and the next call then
    // does nothing. It matters when the focus event does not arrive at once, as in an inactive
    // window.
    d->edit->setFocus(Qt::OtherFocusReason);
    beginTextEdit();
    d->edit->selectAll();
}

void OxSlider::beginTextEdit()
{
    if (!d->textEditable || d->editing)
        return;
    d->editing = true;
    if (d->indeterminate)
        d->edit->clear();
    updateLayout();
}

void OxSlider::refreshText()
{
    updateText();
}

double OxSlider::doubleValue() const
{
    return d->value;
}

// Every change of the value passes through here: typing, dragging, stepping, clamping and the
// typed setters. Rounding comes before clamping, and the limits are rounded too, so the result
// stays a valid typed value. In a clamped integer slider from 0 to 10, 10.6 rounds to 11 and is
// stored as 10.
bool OxSlider::setDoubleValue(double value, bool byUser)
{
    if (!std::isfinite(value))
        return false;
    value = roundValue(value);
    if (d->clamped)
        value = qBound(d->min, value, d->max);
    // A user entering the value already stored still settles "values differ": the hook runs with
    // changed false, and the method returns false.
    const bool endsIndeterminate = byUser && d->indeterminate;
    const bool changed = value != d->value;
    if (!changed && !endsIndeterminate)
        return false;
    d->value = value;
    if (endsIndeterminate)
        d->indeterminate = false;
    // Text and track are brought up to date before the hook sends signals, so a connected slot
    // reads the new state.
    updateText();
    valueChangedHook(value, changed, byUser);
    return changed;
}

double OxSlider::doubleMin() const
{
    return d->min;
}

double OxSlider::doubleMax() const
{
    return d->max;
}

void OxSlider::setDoubleMin(double min)
{
    // With the range 0 to 100, a new minimum of 150 moves the maximum along and gives 150 to 150.
    // setDoubleMax() mirrors this.
    setDoubleRange(min, qMax(min, doubleMax()));
}

void OxSlider::setDoubleMax(double max)
{
    setDoubleRange(qMin(max, doubleMin()), max);
}

void OxSlider::setDoubleRange(double min, double max)
{
    // One bad end refuses the whole call and leaves the old range in place.
    if (!std::isfinite(min) || !std::isfinite(max))
        return;
    if (min > max)
        std::swap(min, max);
    d->min = roundValue(min);
    d->max = roundValue(max);
    if (d->clamped)
        setDoubleValue(d->value, false);
    // Needed even when the value did not move, because the handle's place depends on the range.
    updateText();
}

double OxSlider::doubleSensitivity() const
{
    return d->sensitivity;
}

bool OxSlider::setDoubleSensitivity(double sensitivity)
{
    if (!std::isfinite(sensitivity) || sensitivity <= 0.0)
        return false;
    d->sensitivity = sensitivity;
    // The step can change how the value is written: OxFloatSlider passes it to its number format.
    updateText();
    return true;
}

double OxSlider::roundValue(double value) const
{
    return value;
}

bool OxSlider::parseValue(const QString& text, double& value) const
{
    return oxParseNumber(text, value);
}

void OxSlider::keyPressEvent(QKeyEvent* event)
{
    const double fine = (event->modifiers() & Qt::ShiftModifier) ? 0.1 : 1.0;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        stepBy(-fine);
        return;
    case Qt::Key_Right:
    case Qt::Key_Up:
        stepBy(fine);
        return;
    case Qt::Key_PageDown:
        stepBy(-10.0);
        return;
    case Qt::Key_PageUp:
        stepBy(10.0);
        return;
    case Qt::Key_Home:
        // Home and End go to the ends of the range even when unclamped, so they also bring back a
        // value that lies outside it.
        setDoubleValue(d->min, true);
        return;
    case Qt::Key_End:
        setDoubleValue(d->max, true);
        return;
    case Qt::Key_F2:
        if (d->textEditable) {
            startTextEdit();
            return;
        }
        break;
    default: {
        // Typing a number over the focused slider starts the text edit with it.
        const QString text = event->text();
        if (d->textEditable && text.size() == 1
            && (text.at(0).isDigit() || QStringLiteral("-+.,").contains(text.at(0)))) {
            startTextEdit();
            // setText() replaces the selected old value and marks the text as unmodified. Without
            // setModified(true), commitText() would take the digit for an untouched text and drop
            // it, and the queued selectAll() would let the next key replace it.
            d->edit->setText(text);
            d->edit->setModified(true);
            return;
        }
        break;
    }
    }
    QWidget::keyPressEvent(event);
}

void OxSlider::wheelEvent(QWheelEvent* event)
{
    // Only a slider the user is working with takes the wheel; over any other the wheel
    // scrolls whatever list the slider sits in.
    const int steps = event->angleDelta().y() / 120;
    // Angle deltas count 120 to a step, so 240 gives two steps and anything smaller than 120 gives
    // none and is passed on. Focus in the text counts as focus in the slider.
    const bool focused = hasFocus() || d->edit->hasFocus();
    if (steps == 0 || !isEnabled() || !focused) {
        event->ignore();
        return;
    }
    stepBy(steps * ((event->modifiers() & Qt::ShiftModifier) ? 0.1 : 1.0));
    event->accept();
}

void OxSlider::changeEvent(QEvent* event)
{
    // The text's minimum width is measured in the current font, and the spacing and row height
    // come from the style.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        applyStyleMetrics();
    QWidget::changeEvent(event);
}

bool OxSlider::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != d->edit)
        return QWidget::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::FocusIn:
        if (d->textEditable && !d->editing) {
            beginTextEdit();
            // Queued so that it follows the click that gave the focus; skipped once keys
            // arrived first, so it never selects (and lets the next key replace) them.
            QLineEdit* edit = d->edit;
            // The text field is the timer's context object, so the call is dropped if the slider
            // is deleted first.
            QTimer::singleShot(0, edit, [edit]() {
                if (!edit->isModified())
                    edit->selectAll();
            });
        }
        break;
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Opening a popup, such as the text's context menu, or switching windows keeps the edit
        // open. Losing the focus in another way commits it.
        if (d->editing && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            finishTextEdit(true);
        break;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!d->editing)
            break;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            double value = 0.0;
            // Judged before finishTextEdit(), which overwrites a refused text with the stored
            // value. An empty text is acceptable while indeterminate, as it leaves that state
            // unchanged.
            const bool empty = d->edit->text().trimmed().isEmpty();
            const bool valid = (empty && d->indeterminate) || parseValue(d->edit->text(), value);
            finishTextEdit(true);
            // A refused text keeps the key, so a dialog does not close on it.
            return !valid;
        }
        if (key->key() == Qt::Key_Escape) {
            finishTextEdit(false);
            // Left to travel on, so the editor or dialog around closes on the same press.
            return false;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void OxSlider::trackPressed()
{
    d->dragStart = d->value;
    emit sliderPressed();
}

void OxSlider::trackDragged(double pixels, bool fine)
{
    // From 2.0 at sensitivity 0.01, 50 pixels to the right give 2.5, or 2.05 with Shift. Starting
    // from dragStart keeps rounding from eating small moves in an integer slider. Once a clamped
    // value is at its end, the pointer must come back the same distance before the value moves
    // again.
    setDoubleValue(d->dragStart + pixels * d->sensitivity * (fine ? 0.1 : 1.0), true);
}

void OxSlider::trackReleased()
{
    emit sliderReleased();
}

void OxSlider::stepBy(double steps)
{
    if (!isEnabled())
        return;
    // Steps add to the current value, unlike a drag: ten steps at sensitivity 0.01 add 0.1.
    setDoubleValue(d->value + steps * d->sensitivity, true);
}

void OxSlider::commitText()
{
    const QString text = d->edit->text();
    double value = 0.0;
    if (text.trimmed().isEmpty() && d->indeterminate)
        return;  // nothing typed: still "values differ"
    // The text shows the value rounded to the step; untouched, it must not become it.
    if (!d->edit->isModified() && !d->indeterminate) {
        // If 1.23456 is shown as 1.23, merely clicking into the text and leaving it keeps 1.23456.
        updateText();
        return;
    }
    if (!parseValue(text, value)) {
        updateText();  // refused: show the old value again
        return;
    }
    // Counts as the user's change, so typing a number ends the indeterminate state even if it
    // equals the stored value.
    setDoubleValue(value, true);
    updateText();  // a clamped or rounded value shows as stored
}

void OxSlider::finishTextEdit(bool commit)
{
    if (!d->editing)
        return;
    // Cleared first, for two reasons: updateText() would otherwise keep the typed text, and moving
    // the focus below raises a FocusOut that would commit again.
    d->editing = false;
    if (commit)
        commitText();
    else
        updateText();
    d->edit->deselect();
    updateLayout();
    // After Enter or Escape the text still has the focus; passing it to the slider lets the arrow
    // keys step the value. If the user has moved elsewhere, the focus stays there.
    if (d->edit->hasFocus())
        setFocus(Qt::OtherFocusReason);
}

// Brings the text and the track in line with the stored state. While the user is typing, both are
// left as they are; finishTextEdit() calls here again once the edit is over.
void OxSlider::updateText()
{
    if (d->editing && d->edit->hasFocus() && d->edit->isModified())
        return;  // never overwrite what the user is typing
    d->edit->setPlaceholderText(d->indeterminate ? d->placeholder : QString());
    d->edit->setText(d->indeterminate ? QString() : formatValue(d->value));
    d->edit->setModified(false);
    // A text too long for the field then shows its sign and leading digits.
    d->edit->setCursorPosition(0);

    const double span = d->max - d->min;
    // In the range -10000 to 10000, 5000 gives 15000 / 20000 = 0.75, and 15000 is held at 1.0. A
    // range with equal ends gives 0 instead of a division by zero.
    d->track->m_fraction = span > 0.0 ? qBound(0.0, (d->value - d->min) / span, 1.0) : 0.0;
    d->track->m_showHandle = !d->indeterminate;
    d->track->update();
}

void OxSlider::updateLayout()
{
    // Label, track and text width are derived afresh from the flags on each call, so it must run
    // after any of them changes.
    const bool full = d->editing && d->fullLength;
    d->label->setVisible(d->showLabel && !d->label->text().isEmpty() && !full);
    d->track->setVisible(!full);
    d->edit->setReadOnly(!d->textEditable);
    d->edit->setFocusPolicy(d->textEditable ? Qt::ClickFocus : Qt::NoFocus);
    d->edit->setFrame(d->editing);
    if (full) {
        d->edit->setMaximumWidth(QWIDGETSIZE_MAX);
        d->layout->setStretchFactor(d->edit, 1);
    } else {
        // Equal minimum and maximum fix the text's width, and the track gets the remaining space.
        // A full-length edit lifts that limit and takes the stretch instead.
        d->edit->setMaximumWidth(d->edit->minimumWidth());
        d->layout->setStretchFactor(d->edit, 0);
    }
    updateGeometry();
}

void OxSlider::applyStyleMetrics()
{
    const int spacing = style()->pixelMetric(OxStyle::PM_LayoutSpacing, nullptr, nullptr);
    // A style that supplies no positive spacing gets 4 pixels; the row height below falls back to
    // the text field's own hint in the same way.
    d->layout->setSpacing(spacing > 0 ? spacing : 4);

    // A sample of ten characters sets the width, so the field does not resize as the value
    // changes.
    const int textWidth = d->edit->fontMetrics().horizontalAdvance(QStringLiteral("-00000.000"));
    d->edit->setMinimumWidth(textWidth + 12);

    int rowHeight = style()->pixelMetric(OxStyle::PM_RowHeight, nullptr, nullptr);
    if (rowHeight <= 0)
        rowHeight = d->edit->sizeHint().height();
    // sizeHint() returns this height, and the vertical size policy is Fixed, so layouts give the
    // slider exactly one row.
    setMinimumHeight(rowHeight);
    // The text's maximum width is copied from its minimum, which has just changed.
    updateLayout();
}

// ---------------------------------------------------------------------------------------

OxFloatSlider::OxFloatSlider(QWidget* parent, const QString& label)
    : OxSlider(label, parent)
{
    // From here on virtual calls reach this class's formatValue(), so the first text can be shown.
    refreshText();
}

OxFloatSlider::OxFloatSlider(const QString& label, QWidget* parent)
    : OxSlider(label, parent)
{
    refreshText();
}

OxFloatSlider::~OxFloatSlider() = default;

float OxFloatSlider::getValue() const
{
    // The stored double has been through roundValue(), so the conversion back loses nothing.
    return float(doubleValue());
}

void OxFloatSlider::setValue(float value)
{
    // Not a user change: valueChanged is sent if the value differs, valueEdited is not.
    setDoubleValue(value, false);
}

float OxFloatSlider::getMin() const
{
    return float(doubleMin());
}

void OxFloatSlider::setMin(float min)
{
    setDoubleMin(min);
}

float OxFloatSlider::getMax() const
{
    return float(doubleMax());
}

void OxFloatSlider::setMax(float max)
{
    setDoubleMax(max);
}

void OxFloatSlider::setRange(float min, float max)
{
    setDoubleRange(min, max);
}

float OxFloatSlider::getSensitivity() const
{
    return float(doubleSensitivity());
}

void OxFloatSlider::setSensitivity(float sensitivity)
{
    setDoubleSensitivity(sensitivity);
}

double OxFloatSlider::roundValue(double value) const
{
    const double limit = std::numeric_limits<float>::max();
    // Bounded before the cast because a double can exceed the float range. Storing the nearest
    // float means that setting 0.1f again compares equal and sends no signal.
    return double(float(qBound(-limit, value, limit)));
}

QString OxFloatSlider::formatValue(double value) const
{
    return oxFormatNumber(value, doubleSensitivity(), true);
}

void OxFloatSlider::valueChangedHook(double value, bool changed, bool byUser)
{
    // A user's change sends both signals, valueChanged first. Confirming the same value while
    // indeterminate sends valueEdited alone.
    if (changed)
        emit valueChanged(float(value));
    if (byUser)
        emit valueEdited(float(value));
}

// ---------------------------------------------------------------------------------------

OxIntSlider::OxIntSlider(QWidget* parent, const QString& label)
    : OxSlider(label, parent)
{
    // At the base class's 0.01, a drag would need about 50 pixels before rounding reached the next
    // integer.
    setDoubleSensitivity(1.0);
    refreshText();
}

OxIntSlider::OxIntSlider(const QString& label, QWidget* parent)
    : OxSlider(label, parent)
{
    setDoubleSensitivity(1.0);
    refreshText();
}

OxIntSlider::~OxIntSlider() = default;

int OxIntSlider::getValue() const
{
    return int(doubleValue());
}

void OxIntSlider::setValue(int value)
{
    setDoubleValue(value, false);
}

int OxIntSlider::getMin() const
{
    return int(doubleMin());
}

void OxIntSlider::setMin(int min)
{
    setDoubleMin(min);
}

int OxIntSlider::getMax() const
{
    return int(doubleMax());
}

void OxIntSlider::setMax(int max)
{
    setDoubleMax(max);
}

void OxIntSlider::setRange(int min, int max)
{
    setDoubleRange(min, max);
}

int OxIntSlider::getSensitivity() const
{
    // Never reports less than 1, even if the stored step is a fraction that the cast would cut to
    // 0.
    return qMax(1, int(doubleSensitivity()));
}

void OxIntSlider::setSensitivity(int sensitivity)
{
    // Zero and negative steps are refused silently, and the previous step stays.
    setDoubleSensitivity(sensitivity);
}

double OxIntSlider::roundValue(double value) const
{
    // Bounding to the int range first makes the later casts to int exact. Halves round away from
    // zero: 2.5 becomes 3 and -2.5 becomes -3.
    return std::round(qBound(double(std::numeric_limits<int>::min()), value,
                             double(std::numeric_limits<int>::max())));
}

QString OxIntSlider::formatValue(double value) const
{
    return numberLocale().toString(qint64(value));
}

void OxIntSlider::valueChangedHook(double value, bool changed, bool byUser)
{
    // The order and conditions match OxFloatSlider's: a real change first, then the user's edit.
    if (changed)
        emit valueChanged(int(value));
    if (byUser)
        emit valueEdited(int(value));
}

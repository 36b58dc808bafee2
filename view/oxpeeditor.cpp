// OxPEEditor and the hierarchy's in-place editors: labelled combo, labelled slider, key editors.

#include "oxpeeditor.h"

#include "oxcontroller.h"
#include "oxproperty.h"
#include "oxslider.h"
#include "oxstyle.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

int styleMetric(const QWidget* widget, QStyle::PixelMetric metric)
{
    // The option and widget are passed as null, so the answer depends on the metric and the style
    // alone, not on the state of the widget asking.
    return widget->style()->pixelMetric(metric, nullptr, nullptr);
}

// The step of a key or value: a float or integer property's sensitivity, else the given
// fallback.
bool propertySensitivity(const OxProperty* property, float& step)
{
    // A null property or one of another type fails both casts; step is then left untouched, so
    // callers put their fallback into it beforehand and may ignore the result.
    if (const auto* floatProp = qobject_cast<const OxFloatProperty*>(property)) {
        step = float(floatProp->getSensitivity());
        return true;
    }
    if (const auto* intProp = qobject_cast<const OxIntProperty*>(property)) {
        step = float(intProp->getSensitivity());
        return true;
    }
    return false;
}

// The slider of the attribute editors: typed into over its whole length, no own label.
OxFloatSlider* newAttributeSlider(QWidget* parent)
{
    auto* slider = new OxFloatSlider(parent, QString());
    slider->setObjectName(QStringLiteral("LinkAttributesScalerSldr"));
    slider->setShowLabel(false);
    slider->setTextEditable(true);
    slider->setFullLengthTextEdit(true);
    return slider;
}

} // namespace

// ---------------------------------------------------------------------------------------
// OxPEEditor

OxPEEditor::OxPEEditor(QWidget* parent) : QWidget(parent)
{
    // Constructing the layout on this widget installs it as the editor's layout. frameLayout()
    // relies on that for its unchecked cast, and derived constructors add their widgets to it from
    // left to right.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Only the spacing is set here, because the children of a derived editor do not exist yet.
    // Editors with metrics of their own call applyStyleMetrics() at the end of their constructors.
    layout->setSpacing(styleMetric(this, OxStyle::PM_LayoutSpacing));
    // The editor lies over its row in the view; without a filled background the row's painted text
    // would show through.
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);

    // The signal covers the whole application, so each open editor hears every focus change and
    // focusMoved() picks out those that leave it.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        connect(app, &QApplication::focusChanged, this, &OxPEEditor::focusMoved);
}

OxPEEditor::~OxPEEditor()
{
    // QWidget's destructor moves the focus away, after this part of the editor is gone.
    if (QCoreApplication* app = QCoreApplication::instance())
        disconnect(app, nullptr, this, nullptr);
}

QHBoxLayout* OxPEEditor::frameLayout() const
{
    return static_cast<QHBoxLayout*>(layout());
}

void OxPEEditor::applyStyleMetrics()
{
    if (QHBoxLayout* frame = frameLayout())
        frame->setSpacing(styleMetric(this, OxStyle::PM_LayoutSpacing));
}

void OxPEEditor::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        applyStyleMetrics();
    QWidget::changeEvent(event);
}

// The editor counts as containing itself, and null is contained in nothing.
bool OxPEEditor::contains(const QWidget* widget) const
{
    // Walks past window boundaries on purpose: a combo box's popup list belongs to it.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w == this)
            return true;
    }
    return false;
}

void OxPEEditor::focusMoved(QWidget* old, QWidget* now)
{
    // Focus on the editor itself is the delegate's business; a null target is the
    // application losing focus, which must not end the edit.
    if (!old || old == this || !now || !contains(old) || contains(now))
        return;
    // Reached only when focus goes from a child of the editor to a widget outside it. Tabbing from
    // the key box to the value slider of OxPEKeyValueEditor has both ends inside and keeps the
    // edit open. The commit must precede the close, while the editor still holds the values to
    // read.
    emit commitData(this);
    emit closeEditor(this, QAbstractItemDelegate::NoHint);
}

// ---------------------------------------------------------------------------------------
// OxLabeledCombo

struct OxLabeledCombo::Private
{
    QComboBox* comboBox = nullptr;
    int ownMinimumHeight = 0;  // the combo box's minimum before the row metric raised it
};

OxLabeledCombo::OxLabeledCombo(const QString& label, QWidget* parent)
    : OxPEEditor(parent), d(new Private)
{
    auto* labelWgt = new QLabel(label, this);
    labelWgt->setObjectName(QStringLiteral("OxLabeledComboLbl"));
    d->comboBox = new QComboBox(this);
    d->comboBox->setObjectName(QStringLiteral("OxLabeledComboCmb"));
    // Must be read before applyStyleMetrics() raises the minimum below; afterwards the box's own
    // value could no longer be told apart.
    d->ownMinimumHeight = d->comboBox->minimumSize().height();
    frameLayout()->addWidget(labelWgt, 0);
    frameLayout()->addWidget(d->comboBox, 1);
    // Focus given to the editor lands in the combo box, so arrow keys change the choice at once.
    setFocusProxy(d->comboBox);
    applyStyleMetrics();

    // activated() fires only for the user's picks, so filling the box from code commits
    // nothing.
    connect(d->comboBox, QOverload<int>::of(&QComboBox::activated), this,
            &OxLabeledCombo::userEdited);
}

OxLabeledCombo::~OxLabeledCombo()
{
    // Frees the struct only; the widgets it points to are children of the editor and go with it.
    delete d;
}

QComboBox* OxLabeledCombo::comboBox() const
{
    return d->comboBox;
}

void OxLabeledCombo::applyStyleMetrics()
{
    OxPEEditor::applyStyleMetrics();
    // Compares with the stored minimum, not the current one, so that a style change can also
    // shrink the box. With an own minimum of 0, a row height of 24 gives 24 and a later 18 gives
    // 18; comparing with the current minimum would stay at 24.
    d->comboBox->setMinimumHeight(
        qMax(styleMetric(this, OxStyle::PM_RowHeight), d->ownMinimumHeight));
}

// Picking the entry that is already current also arrives here, since activated() does not require
// a change.
void OxLabeledCombo::userEdited()
{
    emit commitData(this);
    emit closeEditor(this, QAbstractItemDelegate::NoHint);
}

// ---------------------------------------------------------------------------------------
// OxLabeledSlider

struct OxLabeledSlider::Private
{
    OxFloatSlider* slider = nullptr;
};

OxLabeledSlider::OxLabeledSlider(const QString& label, QWidget* parent)
    : OxPEEditor(parent), d(new Private)
{
    auto* labelWgt = new QLabel(label, this);
    labelWgt->setObjectName(QStringLiteral("OxLabeledSliderLbl"));
    // No signal of the slider is connected to a commit here; within this class an edit ends
    // through the base's focusMoved().
    d->slider = newAttributeSlider(this);
    frameLayout()->addWidget(labelWgt, 0);
    frameLayout()->addWidget(d->slider, 1);
    setFocusProxy(d->slider);
}

OxLabeledSlider::~OxLabeledSlider()
{
    delete d;
}

OxFloatSlider* OxLabeledSlider::slider() const
{
    return d->slider;
}

// ---------------------------------------------------------------------------------------
// OxPEKeyValueEditor

struct OxPEKeyValueEditor::Private
{
    OxFloatSlider* valueSlider = nullptr;
    QDoubleSpinBox* keySpinBox = nullptr;
};

OxPEKeyValueEditor::OxPEKeyValueEditor(OxProperty* input, OxProperty* output, QWidget* parent)
    : OxPEEditor(parent), d(new Private)
{
    auto* keyLabel = new QLabel(tr("k:"), this);
    keyLabel->setObjectName(QStringLiteral("OxLabeledSliderLbl"));
    frameLayout()->addWidget(keyLabel, 0);

    d->keySpinBox = new QDoubleSpinBox(this);
    // This range stays in force when the input is null, unclamped or neither float nor integer.
    // Clamped limits replace it, minimum first: for 20000 to 30000, setMinimum() pushes the
    // maximum up to 20000 and setMaximum() then sets 30000.
    d->keySpinBox->setRange(-10000.0, 10000.0);

    // Keys are values of the input property: its limits bound them, its step moves them.
    if (const auto* floatProp = qobject_cast<const OxFloatProperty*>(input)) {
        if (floatProp->isClamped()) {
            d->keySpinBox->setMinimum(floatProp->getMin());
            d->keySpinBox->setMaximum(floatProp->getMax());
        }
    } else if (const auto* intProp = qobject_cast<const OxIntProperty*>(input)) {
        if (intProp->isClamped()) {
            d->keySpinBox->setMinimum(intProp->getMin());
            d->keySpinBox->setMaximum(intProp->getMax());
        }
    }
    float step = 0.01f;
    propertySensitivity(input, step);
    d->keySpinBox->setSingleStep(step);
    d->keySpinBox->setDecimals(2);
    frameLayout()->addWidget(d->keySpinBox, 0);

    // The value's fallback is the key's step, not 0.01: with an input sensitivity of 0.05 and no
    // usable output property, both move by 0.05.
    float sensitivity = step;
    propertySensitivity(output, sensitivity);

    auto* valueLabel = new QLabel(tr("v:"), this);
    valueLabel->setObjectName(QStringLiteral("OxLabeledSliderLbl"));
    frameLayout()->addWidget(valueLabel, 0);

    d->valueSlider = newAttributeSlider(this);
    d->valueSlider->setSensitivity(sensitivity);
    frameLayout()->addWidget(d->valueSlider, 1);

    setFocusProxy(d->keySpinBox);
}

OxPEKeyValueEditor::~OxPEKeyValueEditor()
{
    delete d;
}

QDoubleSpinBox* OxPEKeyValueEditor::keySpinBox() const
{
    return d->keySpinBox;
}

OxFloatSlider* OxPEKeyValueEditor::valueSlider() const
{
    return d->valueSlider;
}

// ---------------------------------------------------------------------------------------
// OxKeyAddWgt

struct OxKeyAddWgt::Private
{
    // Becomes null when the link is deleted while the widget is still on show; addKey() then does
    // nothing.
    QPointer<OxERCLink> link;  // Not owned.
    QPushButton* addButton = nullptr;
};

OxKeyAddWgt::OxKeyAddWgt(OxERCLink* link, QWidget* parent) : OxPEEditor(parent), d(new Private)
{
    d->link = link;

    auto* labelWgt = new QLabel(tr("Keys"), this);
    labelWgt->setObjectName(QStringLiteral("OxKeyAddWgtLbl"));
    d->addButton = new QPushButton(QStringLiteral("+"), this);
    frameLayout()->addWidget(labelWgt, 0);
    frameLayout()->addWidget(d->addButton, 0);
    frameLayout()->addStretch(1);
    setFocusProxy(d->addButton);
    // Needs the button to exist, as the override sizes it.
    applyStyleMetrics();

    connect(d->addButton, &QPushButton::clicked, this, &OxKeyAddWgt::addKey);
}

OxKeyAddWgt::~OxKeyAddWgt()
{
    delete d;
}

void OxKeyAddWgt::applyStyleMetrics()
{
    OxPEEditor::applyStyleMetrics();
    const int side = styleMetric(this, OxStyle::PM_RowHeight);
    d->addButton->setFixedSize(side, side);
}

void OxKeyAddWgt::addKey()
{
    OxERCLink* link = d->link.data();
    if (!link)
        return;
    const int n = link->getNumKeyValues();
    if (n < 1) {
        // With no key to continue from, the first one is placed at 0 with value 0.
        link->addKeyValue(0.0, 0.0);
    } else {
        float step = 0.01f;
        propertySensitivity(link->getProperty(), step);
        // The step enters widened from single precision, as the slider keeps it.
        link->addKeyValue(link->getKey(n - 1) + double(step), link->getKeyValue(n - 1));
    }
    // Sent once the link holds the new key, so a slot can read the full set. The editor is neither
    // committed nor closed, and further clicks append further keys.
    emit keyAdded();
}

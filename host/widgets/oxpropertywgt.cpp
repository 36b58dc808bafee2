// OxPropertyWgt: the editor of one property, a label and a slider, with its settings dialog.

#include "oxpropertywgt.h"

#include "oxapp.h"
#include "oxbasicdialog.h"
#include "oxclassfactory.h"
#include "oxparsenumber.h"
#include "oxproperty.h"
#include "oxslider.h"
#include "oxstyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>

#include <cmath>

namespace {

// Text for a settings field. The integral form cuts off a fraction; the other keeps 10 significant
// digits, so 1/3 shows as 0.3333333333 and the text alone cannot restore the value.
QString numberText(double value, bool integral)
{
    return integral ? QString::number(qint64(value)) : QString::number(value, 'g', 10);
}

// The settings of one numeric property, checked on OK. Nothing is written here: the
// caller writes the values once the dialog was accepted.
class OxPropertySettingsDlg : public OxBasicDialog
{
public:
    // Used twice: for the numeric settings the property had when the dialog opened, and for what
    // was read from the fields. A property that is not numeric uses only the label.
    struct Values
    {
        QString label;
        double min = 0.0;
        double max = 0.0;
        double sensitivity = 0.0;
        double def = 0.0;
        bool clamped = false;
    };

    // The numeric rows are made only for an OxNumericProperty. For other properties their edit
    // pointers stay null, which is why read() tests m_isNumeric before it touches them.
    OxPropertySettingsDlg(QWidget* parent, OxProperty* prop)
        : OxBasicDialog(parent, QStringLiteral("PropertySettingsDlg")), m_prop(prop)
    {
        setWindowTitle(OxPropertyWgt::tr("Parameter Settings"));
        auto* numeric = qobject_cast<OxNumericProperty*>(prop);
        m_isNumeric = numeric != nullptr;
        m_integral = qobject_cast<OxIntProperty*>(prop) != nullptr;

        auto* host = new QWidget(this);
        auto* form = new QFormLayout(host);
        form->setContentsMargins(0, 0, 0, 0);
        auto* name = new QLabel(prop->getName(), host);
        name->setObjectName(QStringLiteral("PropertySettingsNameLbl"));
        name->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(OxPropertyWgt::tr("Name :"), name);
        m_label = addEdit(form, host, "PropertySettingsLabelEdit", OxPropertyWgt::tr("Label :"),
                          prop->getLabel());
        if (numeric) {
            // The exact values are kept beside their shortened texts; number() hands them back for
            // fields left alone.
            m_initial.min = numeric->getDoubleMin();
            m_initial.max = numeric->getDoubleMax();
            m_initial.sensitivity = numeric->getDoubleSensitivity();
            m_initial.def = numeric->getDoubleDefaultValue();
            m_initial.clamped = numeric->isClamped();
            m_min = addEdit(form, host, "PropertySettingsMinEdit", OxPropertyWgt::tr("Minimum :"),
                            numberText(m_initial.min, m_integral));
            m_max = addEdit(form, host, "PropertySettingsMaxEdit", OxPropertyWgt::tr("Maximum :"),
                            numberText(m_initial.max, m_integral));
            m_clamped = new QCheckBox(OxPropertyWgt::tr("Clamped"), host);
            m_clamped->setObjectName(QStringLiteral("PropertySettingsClampedCbx"));
            m_clamped->setChecked(m_initial.clamped);
            form->addRow(QString(), m_clamped);
            m_sensitivity = addEdit(form, host, "PropertySettingsSensitivityEdit",
                                    OxPropertyWgt::tr("Sensitivity :"),
                                    numberText(m_initial.sensitivity, m_integral));
            m_def = addEdit(form, host, "PropertySettingsDefaultEdit", OxPropertyWgt::tr("Default :"),
                            numberText(m_initial.def, m_integral));
        }
        addWidget(host, 1);
        setMinimumWidth(300);
    }

    // Holds the defaults until read() has succeeded, so it is of use only after the dialog was
    // accepted.
    const Values& values() const { return m_values; }

    // Checks the fields on OK. A problem is reported and the dialog stays open with the text as
    // typed, unless the property is gone.
    void accept() override
    {
        QString problem;
        if (!m_prop)
            problem = OxPropertyWgt::tr("The property no longer exists.");
        else
            problem = read();
        if (!problem.isEmpty()) {
            QMessageBox::warning(this, windowTitle(), problem, QMessageBox::Ok);
            // Tested again because the message box runs its own event loop, in which the property
            // may have been deleted. Nothing is left to edit then, so the dialog closes as
            // rejected.
            if (!m_prop)
                reject();
            return;
        }
        OxBasicDialog::accept();
    }

private:
    static QLineEdit* addEdit(QFormLayout* form, QWidget* host, const char* objectName,
                              const QString& label, const QString& text)
    {
        auto* edit = new QLineEdit(text, host);
        edit->setObjectName(QLatin1String(objectName));
        // Kept on the edit itself, so number() can tell whether the text changed without one more
        // member per field.
        edit->setProperty("initialText", text);
        form->addRow(label, edit);
        return edit;
    }

    // An untouched field keeps the exact value it showed.
    QString number(QLineEdit* edit, double initial, const QString& what, double& value) const
    {
        // Text typed back to what it was counts as untouched. Parsing it instead would turn a
        // default of 1/3 into 0.3333333333 on a plain OK.
        if (edit->text() == edit->property("initialText").toString()) {
            value = initial;
            return QString();
        }
        if (!oxParseNumber(edit->text(), value))
            return OxPropertyWgt::tr("The %1 \"%2\" is not a number.").arg(what, edit->text());
        // For an integer property 3.0 passes and 2.5 fails, as does a magnitude above 2147483647,
        // so -2147483648 is refused too. An untouched field has returned above and is not tested.
        if (m_integral && (value != std::floor(value) || std::fabs(value) > 2147483647.0))
            return OxPropertyWgt::tr("The %1 of an integer property must be a whole number.").arg(what);
        return QString();
    }

    // Collects the fields in a local copy and stores it in m_values only when every check has
    // passed. Returns the first problem found, or an empty text for success.
    QString read()
    {
        Values v;
        v.label = m_label->text().trimmed();
        if (v.label.isEmpty())
            return OxPropertyWgt::tr("Please enter a label.");
        if (m_isNumeric) {
            QString problem = number(m_min, m_initial.min, OxPropertyWgt::tr("minimum"), v.min);
            // Each further field is read only while there is no problem, so the user gets one
            // message at a time, in the order of the fields.
            if (problem.isEmpty())
                problem = number(m_max, m_initial.max, OxPropertyWgt::tr("maximum"), v.max);
            if (problem.isEmpty())
                problem = number(m_sensitivity, m_initial.sensitivity,
                                 OxPropertyWgt::tr("sensitivity"), v.sensitivity);
            if (problem.isEmpty())
                problem = number(m_def, m_initial.def, OxPropertyWgt::tr("default value"), v.def);
            if (!problem.isEmpty())
                return problem;
            // Equal limits pass; the default must then have that same value.
            if (v.min > v.max)
                return OxPropertyWgt::tr("The minimum must not be greater than the maximum.");
            // Written as a negation so that NaN fails as well. Typed text cannot yield one, but an
            // untouched field passes on the property's own value.
            if (!(v.sensitivity > 0.0))
                return OxPropertyWgt::tr("The sensitivity must be greater than 0.");
            // Both ends count as inside: with 0 to 10, a default of 10 passes and 12 fails. The
            // rule applies whether or not the clamped box is checked.
            if (v.def < v.min || v.def > v.max)
                return OxPropertyWgt::tr("The default value must lie between the minimum and the maximum.");
            v.clamped = m_clamped->isChecked();
        }
        m_values = v;
        return QString();
    }

    // Turns null if the property is deleted while the dialog is open, which accept() tests for.
    QPointer<OxProperty> m_prop;
    bool m_isNumeric = false;
    bool m_integral = false;
    Values m_initial;
    Values m_values;
    QLineEdit* m_label = nullptr;
    QLineEdit* m_min = nullptr;
    QLineEdit* m_max = nullptr;
    QCheckBox* m_clamped = nullptr;
    QLineEdit* m_sensitivity = nullptr;
    QLineEdit* m_def = nullptr;
};

// Numeric properties name "OxPropertyWgt" as their settings widget; the factory that
// makes it is known to the application as soon as the library is loaded.
class OxPropertyWgtFactoryRegistration
{
public:
    OxPropertyWgtFactoryRegistration()
        : m_factory(OxGuid::fromString(QStringLiteral("5BF851F9-9228-413A-870D-E9D97ED8D994")))
    {
        // Registers the address of a member, so this object must stay where it is while
        // registered. The destructor's body unregisters it before the member is destroyed.
        OxApp::registerClassFactory(&m_factory);
    }
    ~OxPropertyWgtFactoryRegistration() { OxApp::unregisterClassFactory(&m_factory); }

private:
    OxTHostClassFactory<OxPropertyWgt> m_factory;
};

const OxPropertyWgtFactoryRegistration s_factoryRegistration;

} // namespace

struct OxPropertyWgt::Private
{
    QPointer<OxProperty> prop;
    // Tells a deleted property from none at all. Both leave prop null, but after a deletion this
    // is still true, and refresh() shows "~deleted~".
    bool attached = false;
    QHBoxLayout* layout = nullptr;
    QLabel* label = nullptr;
    OxSlider* slider = nullptr;  // Owned through parenting; rebuilt per property kind.
    // True while refresh() writes to the slider, so that sliderEdited() does not send those
    // changes back to the property.
    bool refreshing = false;
};

OxPropertyWgt::OxPropertyWgt(QWidget* parent)
    : QWidget(parent), d(new Private)
{
    d->layout = new QHBoxLayout(this);
    d->layout->setContentsMargins(0, 0, 0, 0);
    applyStyleMetrics();
    d->label = new QLabel(this);
    d->label->setObjectName(QStringLiteral("PropertyWgtLbl"));
    d->layout->addWidget(d->label, 0);
    // Without a property this makes no slider and leaves the label empty.
    rebuild();
}

OxPropertyWgt::~OxPropertyWgt()
{
    delete d;
}

void OxPropertyWgt::attachProperty(OxProperty* prop)
{
    // Drops every connection from the old property to this widget, so its later changes have no
    // effect here, and attaching the same property again does not connect it twice.
    if (d->prop)
        disconnect(d->prop, nullptr, this, nullptr);
    d->prop = prop;
    d->attached = prop != nullptr;
    if (prop) {
        connect(prop, &OxProperty::labelChanged, this, &OxPropertyWgt::refresh);
        connect(prop, &OxProperty::attributesChanged, this, &OxPropertyWgt::refresh);
        // Qt clears QPointers before it emits destroyed(), so rebuild() finds d->prop null,
        // removes the slider and marks the label as deleted.
        connect(prop, &QObject::destroyed, this, &OxPropertyWgt::rebuild);
        if (auto* numeric = qobject_cast<OxNumericProperty*>(prop))
            connect(numeric, &OxNumericProperty::valueChanged, this, &OxPropertyWgt::refresh);
    }
    rebuild();
}

OxProperty* OxPropertyWgt::getProperty() const
{
    return d->prop;
}

// Runs the dialog modally and writes its values after OK. Returns true once they are written, even
// if nothing was changed; false without a property, on cancel, or if the property was deleted in
// the meantime.
bool OxPropertyWgt::showSettingsDialog()
{
    if (!d->prop)
        return false;
    // A hidden window is passed over as parent in favour of the application's dialog parent, then
    // the active window; the result may still be null.
    QWidget* parent = window()->isVisible() ? window() : nullptr;
    if (!parent && oxApp)
        parent = oxApp->getDialogParent();
    if (!parent)
        parent = QApplication::activeWindow();
    OxPropertySettingsDlg dlg(parent, d->prop);
    if (dlg.exec() != QDialog::Accepted || !d->prop)
        return false;

    // Refers into dlg, which lives until this function returns.
    const OxPropertySettingsDlg::Values& v = dlg.values();
    if (auto* numeric = qobject_cast<OxNumericProperty*>(d->prop.data())) {
        // The range goes in before the default value, which read() checked against this range and
        // not against the old one.
        numeric->setDoubleMinMax(v.min, v.max);
        numeric->setDoubleSensitivity(v.sensitivity);
        numeric->setDoubleDefaultValue(v.def);
        numeric->setIsClamped(v.clamped);
    }
    if (d->prop)
        d->prop->setLabel(v.label);
    return true;
}

void OxPropertyWgt::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        applyStyleMetrics();
    QWidget::changeEvent(event);
}

void OxPropertyWgt::applyStyleMetrics()
{
    const int m = style()->pixelMetric(OxStyle::PM_LayoutSpacing, nullptr, nullptr);
    // Without a positive metric the layout keeps the spacing it has.
    if (m > 0)
        d->layout->setSpacing(m);
}

// Replaces the slider by the kind that fits the property: whole numbers, floats, or none if it is
// not numeric or null. Needed only when the property itself changes; for changed attributes or
// values refresh() is enough.
void OxPropertyWgt::rebuild()
{
    delete d->slider;
    d->slider = nullptr;
    auto* numeric = qobject_cast<OxNumericProperty*>(d->prop.data());
    if (numeric) {
        if (qobject_cast<OxIntProperty*>(numeric)) {
            auto* slider = new OxIntSlider(this);
            // Both kinds of slider report through sliderEdited(), whose double holds every int and
            // float exactly.
            connect(slider, &OxIntSlider::valueEdited, this,
                    [this](int value) { sliderEdited(value); });
            d->slider = slider;
        } else {
            auto* slider = new OxFloatSlider(this);
            connect(slider, &OxFloatSlider::valueEdited, this,
                    [this](float value) { sliderEdited(value); });
            d->slider = slider;
        }
        d->slider->setObjectName(QStringLiteral("PropertyWgtSldr"));
        // The label stands in this widget's own QLabel, which is there even without a slider.
        d->slider->setShowLabel(false);
        d->layout->addWidget(d->slider, 1);
    }
    refresh();
}

// Copies the property's state into the widgets and writes nothing back. When the property answers
// an edit with valueChanged, this runs again and sets the slider to the value the property really
// holds.
void OxPropertyWgt::refresh()
{
    if (!d->prop) {
        d->label->setText(d->attached ? tr("~deleted~") : QString());
        return;
    }
    d->label->setText(d->prop->getLabel().isEmpty() ? d->prop->getName() : d->prop->getLabel());
    auto* numeric = qobject_cast<OxNumericProperty*>(d->prop.data());
    if (!numeric || !d->slider)
        return;
    // No return may come between here and the reset below, or the user's later edits would be
    // ignored.
    d->refreshing = true;
    d->slider->setClamped(false);  // let the range change before the value is pulled in
    if (auto* floatSlider = qobject_cast<OxFloatSlider*>(d->slider)) {
        floatSlider->setRange(float(numeric->getDoubleMin()), float(numeric->getDoubleMax()));
        floatSlider->setSensitivity(float(numeric->getDoubleSensitivity()));
        floatSlider->setValue(float(numeric->getValue()));
    } else if (auto* intSlider = qobject_cast<OxIntSlider*>(d->slider)) {
        intSlider->setRange(int(numeric->getDoubleMin()), int(numeric->getDoubleMax()));
        // A step of 0.5 is cut to 0 and raised to 1; 2.9 becomes 2.
        intSlider->setSensitivity(qMax(1, int(numeric->getDoubleSensitivity())));
        // Rounded and not cut, so 2.6 shows as 3.
        intSlider->setValue(int(std::lround(numeric->getValue())));
    }
    // Comes last, when range and value both match the property again.
    d->slider->setClamped(numeric->isClamped());
    d->refreshing = false;
}

void OxPropertyWgt::sliderEdited(double value)
{
    if (d->refreshing)
        return;
    // Looked up at each edit, so nothing is written once the property is gone.
    if (auto* numeric = qobject_cast<OxNumericProperty*>(d->prop.data()))
        numeric->setValue(value);
}

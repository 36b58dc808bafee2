// OxGetFloatDlg: a small dialog that asks for one float.

#include "oxgetfloatdlg.h"

#include "oxslider.h"
#include "oxstyle.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>

// Lays out one row, the label beside a slider that takes the spare width, and hands the slider to
// the caller, who sets it up and reads the result from it. Any valueChanged signal ends the
// slider's indeterminate state, whatever caused it, so a caller marks it indeterminate last, after
// the starting value is in place.
struct OxGetFloatDlg::Private
{
    OxFloatSlider* slider = nullptr;
    QLabel* label = nullptr;
    QGridLayout* layout = nullptr;
};

OxGetFloatDlg::OxGetFloatDlg(QWidget* parent, const QString& name, const QString& labelText)
    : OxBasicDialog(parent, name), d(new Private)
{
    d->layout = new QGridLayout;
    d->layout->setSpacing(style()->pixelMetric(OxStyle::PM_LayoutSpacing, nullptr, nullptr));
    d->layout->setContentsMargins(0, 0, 0, 0);
    addLayout(d->layout, 0);

    d->label = new QLabel(labelText, this);
    d->slider = new OxFloatSlider(this, QString());
    d->slider->setTextEditable(true);
    d->slider->setFullLengthTextEdit(true);
    d->layout->addWidget(d->label, 0, 0);
    d->layout->addWidget(d->slider, 0, 1);
    d->layout->setColumnStretch(1, 1);

    connect(d->slider, &OxFloatSlider::valueChanged, this, &OxGetFloatDlg::clearIndeterminate);

    // Taken once both widgets are in the layout, so the hint counts them. The width stays free for
    // the slider.
    setFixedHeight(minimumSizeHint().height());
}

OxGetFloatDlg::~OxGetFloatDlg()
{
    delete d;
}

OxFloatSlider* OxGetFloatDlg::slider() const
{
    return d->slider;
}

void OxGetFloatDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        d->layout->setSpacing(style()->pixelMetric(OxStyle::PM_LayoutSpacing, nullptr, nullptr));
    OxBasicDialog::changeEvent(event);
}

void OxGetFloatDlg::clearIndeterminate()
{
    d->slider->setIndeterminate(false, QString());
}

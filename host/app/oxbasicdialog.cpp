// OxBasicDialog: the host's dialog frame, a content area above OK and Cancel.

#include "oxbasicdialog.h"

#include "oxstyle.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

// Nests two vertical layouts, an inner one for what the caller adds and an outer one that also
// holds the button box. Confirming goes through the virtual accept(), while cancelling goes
// straight to QDialog::reject(). Margins and spacing come from the style, at the end of
// construction and again on each style change, so both layouts must exist before
// applyStyleMetrics() runs.
struct OxBasicDialog::Private
{
    QVBoxLayout* mainLayout = nullptr;
    QVBoxLayout* content = nullptr;
    QDialogButtonBox* buttons = nullptr;
};

OxBasicDialog::OxBasicDialog(QWidget* parent, const QString& name)
    : QDialog(parent), d(new Private)
{
    setObjectName(name);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const QString prefix = name.isEmpty() ? QStringLiteral("OxBasicDialog") : name;

    d->mainLayout = new QVBoxLayout(this);
    d->content = new QVBoxLayout;
    // The outer layout alone sets the distance to the dialog's edge; margins here would add to it.
    d->content->setContentsMargins(0, 0, 0, 0);
    d->mainLayout->addLayout(d->content, 1);

    d->buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    d->buttons->setObjectName(prefix + QStringLiteral("ButtonBox"));
    // acceptButton() and cancelButton() look the button up in d->buttons, so the box has to be
    // made first.
    acceptButton()->setObjectName(prefix + QStringLiteral("AcceptBtn"));
    cancelButton()->setObjectName(prefix + QStringLiteral("CancelBtn"));
    d->mainLayout->addWidget(d->buttons, 0);

    // OK reaches the virtual accept(), so a subclass's validation always runs.
    connect(d->buttons, &QDialogButtonBox::accepted, this, [this] { accept(); });
    connect(d->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    applyStyleMetrics();
}

OxBasicDialog::~OxBasicDialog()
{
    // Frees only the record of pointers: the layouts and the button box are children of the dialog
    // and go with it.
    delete d;
}

void OxBasicDialog::addWidget(QWidget* widget, int stretch, Qt::Alignment alignment)
{
    if (widget)
        d->content->addWidget(widget, stretch, alignment);
}

void OxBasicDialog::addLayout(QLayout* layout, int stretch)
{
    if (layout)
        d->content->addLayout(layout, stretch);
}

QVBoxLayout* OxBasicDialog::contentLayout() const
{
    return d->content;
}

QPushButton* OxBasicDialog::acceptButton() const
{
    return d->buttons->button(QDialogButtonBox::Ok);
}

QPushButton* OxBasicDialog::cancelButton() const
{
    return d->buttons->button(QDialogButtonBox::Cancel);
}

void OxBasicDialog::accept()
{
    QDialog::accept();
}

bool OxBasicDialog::event(QEvent* event)
{
    return QDialog::event(event);
}

void OxBasicDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        applyStyleMetrics();
    QDialog::changeEvent(event);
}

void OxBasicDialog::applyStyleMetrics()
{
    const int m = style()->pixelMetric(OxStyle::PM_LayoutSpacing, nullptr, nullptr);
    // A style that gives no positive spacing leaves the layouts as they are. With 6, the edge
    // margins and the gaps in both layouts all become 6 pixels.
    if (m > 0) {
        d->mainLayout->setContentsMargins(m, m, m, m);
        d->mainLayout->setSpacing(m);
        d->content->setSpacing(m);
    }
}

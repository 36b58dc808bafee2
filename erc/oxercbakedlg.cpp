// The options dialog of ERC Bake and ERC Bake Keyed.
#include "oxercbakedlg.h"

#include "erc/oxercfreezedlg.h"
#include "erc/oxpropertyselectionwgt.h"

#include "oxapp.h"

#include <QEvent>
#include <QGroupBox>
#include <QMessageBox>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Wraps one property chooser in a titled group and lets OK through only when it holds both a node
// and a property. Callers preset and read that chooser through getControlSelectionWgt(), so they
// must do both while the dialog exists. Margins and spacing come from the style, at construction
// and again after a style change.
const QString childPrefix = QStringLiteral("ERCBakeDlg");

} // namespace

struct OxERCBakeDlg::Private
{
    OxPropertySelectionWgt* controlSelection = nullptr;  // Owned through Qt parenting.
    QVBoxLayout* groupLayout = nullptr;
};

OxERCBakeDlg::OxERCBakeDlg(QWidget* parent, const QString& name)
    : OxBasicDialog(parent, name)
    , d(new Private)
{
    setWindowTitle(tr("ERC Bake Options"));

    auto* group = new QGroupBox(tr("Control Property Selection"), this);
    group->setObjectName(childPrefix + QStringLiteral("ControlPropSelectionGB"));
    d->groupLayout = new QVBoxLayout(group);
    // Has to follow the creation of groupLayout, which it uses without a null test.
    applyStyleMetrics();

    d->controlSelection = new OxPropertySelectionWgt(group, QString(), false);
    d->controlSelection->setObjectName(childPrefix + QStringLiteral("ControlPropSelectionWgt"));
    d->groupLayout->addWidget(d->controlSelection, 0);
    addWidget(group, 0, Qt::Alignment());

    // Measures the labels that exist now, so the chooser must be in place; the minimum size read
    // next includes the widened labels.
    OxERCFreezeDlg::alignLabelWidths(this);
    resize(minimumSizeHint());
}

OxERCBakeDlg::~OxERCBakeDlg() = default;

OxPropertySelectionWgt* OxERCBakeDlg::getControlSelectionWgt() const
{
    return d->controlSelection;
}

void OxERCBakeDlg::accept()
{
    QWidget* parent = oxApp && oxApp->getDialogParent() ? oxApp->getDialogParent() : this;
    // Returning without the base accept() keeps the dialog open, so the user can complete the
    // choice.
    if (!d->controlSelection->getSelectedNode()) {
        QMessageBox::warning(parent, tr("ERC Bake"), tr("You must select a node."), QMessageBox::Ok,
                             QMessageBox::NoButton);
        return;
    }
    if (!d->controlSelection->getSelectedProperty()) {
        QMessageBox::warning(parent, tr("ERC Bake"), tr("You must select a property."), QMessageBox::Ok,
                             QMessageBox::NoButton);
        return;
    }
    OxBasicDialog::accept();
}

bool OxERCBakeDlg::event(QEvent* e)
{
    if (e->type() == QEvent::StyleChange)
        applyStyleMetrics();
    return OxBasicDialog::event(e);
}

void OxERCBakeDlg::applyStyleMetrics()
{
    // PM_CustomBase starts Qt's range for style-defined metrics, so the value is whatever the
    // installed style returns for it.
    const int m = style()->pixelMetric(QStyle::PM_CustomBase, nullptr, this);
    d->groupLayout->setContentsMargins(m, m, m, m);
    d->groupLayout->setSpacing(m);
}

// The "ERC Freeze..." action.
#include "oxercfreezeaction.h"

#include "erc/oxercfreezedlg.h"
#include "erc/oxpropertyselectionwgt.h"

#include "oxapp.h"
#include "oxercfreeze.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"

#include <QPointer>

// Shows the freeze dialog, copies its choices into an engine and runs that through runEngine(). A
// property in the action's data merely presets the chooser, so the user still has to confirm. The
// engine's settings are read from the dialog's widgets, which is why the dialog is deleted only
// after the run.
OxERCFreezeAction::OxERCFreezeAction()
    : OxERCAction(QStringLiteral("ERC Freeze..."),
                  tr("'Freezes' the current state of numeric properties on the figure, with values that are not "
                     "their respective defaults, to a single controlling property via an ERC link."))
{
    setObjectName(QStringLiteral("OxERCFreezeAction"));
}

void OxERCFreezeAction::executeAction()
{
    OxProperty* hint = qobject_cast<OxProperty*>(dataObject());

    // Guarded: closing the parent window during exec() takes the dialog with it.
    QPointer<OxERCFreezeDlg> dlg = new OxERCFreezeDlg(dialogParent(), QStringLiteral("ERCFreezeDlg"));
    if (hint) {
        // A property without a node presets nothing, and the dialog opens as if no data had been
        // given.
        if (OxNode* node = OxPropertyHelper::getNode(hint)) {
            dlg->getControlSelectionWgt()->setSelectedNode(node);
            dlg->getControlSelectionWgt()->setSelectedProperty(hint);
        }
    }
    // If the dialog died during exec(), dlg is null and the delete below does nothing.
    if (dlg->exec() != QDialog::Accepted || !dlg) {
        delete dlg.data();
        return;
    }

    {
        // The inner block ends the engine's life before the dialog is deleted.
        OxERCFreeze engine;
        OxPropertySelectionWgt* control = dlg->getControlSelectionWgt();
        engine.setControllerNode(control->getSelectedNode());
        engine.setControllerProperty(qobject_cast<OxNumericProperty*>(control->getSelectedProperty()));
        engine.setAttenuateMode(dlg->getAttenuateMode());
        // An unticked group means null, even if its chooser still holds a property.
        engine.setAttenuateProperty(dlg->isAttenuateChecked()
                                        ? qobject_cast<OxNumericProperty*>(dlg->getAttenuateSelectionWgt()->getSelectedProperty())
                                        : nullptr);
        engine.setFreezeProperties(dlg->getFreezeProperties());
        engine.setKeyed(dlg->isKeyed());
        engine.setRestoreFigure(dlg->isRestoreFigure());
        engine.setRestoreRigging(dlg->isRestoreRigging());
        engine.setApplyController(dlg->isApplyController());

        runEngine(engine, [&engine]() { engine.doFreeze(); }, "freeze");
    }
    delete dlg.data();
}

// OxHelloAction: the example plug-in's action.

#include "oxhelloaction.h"

#include <oxcore/oxapp.h>

#include <QMessageBox>

// Supplies the example plug-in's action: the constructor sets its text and description, and
// executing it shows a message box until the user closes it.
OxHelloAction::OxHelloAction(QObject* parent)
    : OxAction(tr("Say Hello"), tr("Greets you from the example plug-in."), parent)
{
}

void OxHelloAction::executeAction()
{
    QMessageBox::information(oxApp ? oxApp->getDialogParent() : nullptr, tr("Hello"),
                             tr("Hello from the example plug-in."));
}

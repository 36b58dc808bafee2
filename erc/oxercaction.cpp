// The base of the three ERC tool actions.
#include "oxercaction.h"

#include "erc/oxercbakedlg.h"
#include "erc/oxpropertyselectionwgt.h"

#include "oxapp.h"
#include "oxercbake.h"
#include "oxmainwindow.h"
#include "oxproperty.h"
#include "oxscene.h"

#include <QApplication>
#include <QPointer>
#include <QVariant>

// Ties the action's availability to the scene's primary selection and holds the path that both
// bakes share. bakeControlProperty() takes the property from the action's data or asks for it in a
// dialog, and runBake() passes the result to an engine through runEngine(). The constructor sets
// the enabled state itself, because the connected signal reports only later selection changes.
OxERCAction::OxERCAction(const QString& text, const QString& description)
    : OxAction(text, description)
{
    // Virtual calls inside a base constructor stop at this class, so the name is OxERCAction until
    // a derived constructor sets its own.
    setObjectName(QString::fromLatin1(metaObject()->className()));
    if (!oxScene || !oxScene->getPrimarySelection())
        setEnabled(false);
    if (oxScene)
        connect(oxScene, &OxScene::nodeSelectionListChanged, this, &OxERCAction::handleNodeSelectionChanged);
}

OxERCAction::~OxERCAction() = default;

QString OxERCAction::getActionGroup() const
{
    return tr("WPX Property Editor");
}

QWidget* OxERCAction::dialogParent()
{
    // The application's dialog parent is the active modal window, else the main window;
    // a dialog over it never opens without a parent.
    return oxApp ? oxApp->getDialogParent() : QApplication::activeModalWidget();
}

QObject* OxERCAction::dataObject(bool* given) const
{
    const QVariant value = data();
    const bool isObject = value.isValid() && value.canConvert<QObject*>();
    if (given)
        *given = isObject;
    return isObject ? value.value<QObject*>() : nullptr;
}

OxNumericProperty* OxERCAction::bakeControlProperty()
{
    bool given = false;
    QObject* object = dataObject(&given);
    // A QObject pointer in the data settles the matter: a null or non-numeric one gives null here,
    // and no dialog opens as a fallback.
    if (given)
        return qobject_cast<OxNumericProperty*>(object);

    // Guarded: closing the parent window during exec() takes the dialog with it.
    QPointer<OxERCBakeDlg> dlg = new OxERCBakeDlg(dialogParent(), QStringLiteral("ERCBakeDlg"));
    if (OxNode* primary = oxScene ? oxScene->getPrimarySelection() : nullptr)
        dlg->getControlSelectionWgt()->setSelectedNode(primary);
    // Held weakly, so a property destroyed before the return comes back as null.
    QPointer<OxNumericProperty> chosen;
    if (dlg->exec() == QDialog::Accepted && dlg)
        chosen = qobject_cast<OxNumericProperty*>(dlg->getControlSelectionWgt()->getSelectedProperty());
    delete dlg.data();
    return chosen;
}

void OxERCAction::runBake(OxNumericProperty* property, bool keyed)
{
    // Null is the normal result of a cancelled dialog.
    if (!property)
        return;
    OxERCBake engine;
    engine.setControllerProperty(property);
    runEngine(engine, [&engine, keyed]() {
        if (keyed)
            engine.doBakeKeyed(true);
        else
            engine.doBake();
    }, "bake");
}

void OxERCAction::handleNodeSelectionChanged()
{
    setEnabled(oxScene && oxScene->getPrimarySelection());
}


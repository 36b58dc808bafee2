// The options dialog of ERC Freeze.
#pragma once

#include "oxbasicdialog.h"

#include <QList>
#include <QPoint>
#include <QScopedPointer>
#include <QSet>

class OxNode;
class OxNumericProperty;
class OxProperty;
class OxPropertySelectionWgt;

// Chooses the control property, an optional attenuate property and mode, whether the
// freeze is keyed, and which properties of the control node's hierarchy are frozen: every
// candidate is listed and starts checked. Requests to rebuild the list are coalesced into
// one posted OxRefreshPropertiesEvent. OK insists on a node and a property.
class OxERCFreezeDlg : public OxBasicDialog
{
    Q_OBJECT
public:
    OxERCFreezeDlg(QWidget* parent, const QString& name);
    ~OxERCFreezeDlg() override;

    // Gives every visible label among the dialog's descendants the width of the widest.
    static void alignLabelWidths(QWidget* dialog);

    // What the widgets hold, as the freeze action reads it.
    OxPropertySelectionWgt* getControlSelectionWgt() const;
    OxPropertySelectionWgt* getAttenuateSelectionWgt() const;
    bool isAttenuateChecked() const;
    int getAttenuateMode() const;
    // The properties of the checked rows, in the order shown; rows whose property is
    // gone are left out.
    QList<OxNumericProperty*> getFreezeProperties() const;
    // Only an enabled box counts.
    bool isKeyed() const;
    bool isRestoreFigure() const;
    bool isRestoreRigging() const;
    bool isApplyController() const;

public slots:
    void accept() override;

protected slots:
    void validateAttenuateProperty();
    void updateAttentuateNodes();
    void enableApplyControl();
    void refreshFreezeList();
    void toggleSelectedItems();
    void showMenu(QPoint pos);

protected:
    bool event(QEvent* e) override;

private:
    void rebuildFreezeList();
    void addNodeProperties(OxNode* node, OxProperty* control, OxProperty* attenuate,
                           QSet<const OxProperty*>& listed);
    void dropDeadRows();
    void applyStyleMetrics();

    struct Private;
    QScopedPointer<Private> d;
};

// The options dialog of ERC Bake and ERC Bake Keyed.
#pragma once

#include "oxbasicdialog.h"

#include <QScopedPointer>

class OxPropertySelectionWgt;

// Chooses the control property whose links are baked. OK insists on a node and a
// property.
class OxERCBakeDlg : public OxBasicDialog
{
    Q_OBJECT
public:
    OxERCBakeDlg(QWidget* parent, const QString& name);
    ~OxERCBakeDlg() override;

    OxPropertySelectionWgt* getControlSelectionWgt() const;

public slots:
    void accept() override;

protected:
    bool event(QEvent* e) override;

private:
    void applyStyleMetrics();

    struct Private;
    QScopedPointer<Private> d;
};

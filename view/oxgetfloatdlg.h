#pragma once

#include "oxbasicdialog.h"

class QLabel;
class OxFloatSlider;

// A small modal dialog that asks for one float with the host's slider. A caller whose
// values differ sets the slider indeterminate; any change of the value ends that state.
class OxGetFloatDlg : public OxBasicDialog
{
    Q_OBJECT
public:
    OxGetFloatDlg(QWidget* parent, const QString& name, const QString& labelText);
    ~OxGetFloatDlg() override;

    OxFloatSlider* slider() const;

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void clearIndeterminate();

private:
    struct Private;
    Private* d;  // Owned.
};

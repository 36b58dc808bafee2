#pragma once

#include "oxcoreglobal.h"

#include <QWidget>

class OxProperty;

// The host's editor of one property: its label and a slider over its value (integer
// properties get an integer slider). The slider shows the evaluated value and follows
// the property; the user's changes set the value. showSettingsDialog() edits the
// property's label, limits, clamping, sensitivity and default value.
class OXCORE_EXPORT OxPropertyWgt : public QWidget
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit OxPropertyWgt(QWidget* parent = nullptr);
    ~OxPropertyWgt() override;

public slots:
    // Shows and edits the property (null detaches). Not owned.
    void attachProperty(OxProperty* prop);
    OxProperty* getProperty() const;

    // A modal settings dialog ("PropertySettingsDlg") for the attached property. It
    // writes nothing until OK, and OK writes only once every field is valid. Returns
    // when the dialog is closed: true when the settings were written.
    bool showSettingsDialog();

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyStyleMetrics();
    void rebuild();
    void refresh();
    void sliderEdited(double value);

    struct Private;
    Private* d;  // Owned.
};

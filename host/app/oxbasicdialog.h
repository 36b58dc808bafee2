#pragma once

#include "oxcoreglobal.h"

#include <QDialog>

class QDialogButtonBox;
class QLayout;
class QPushButton;
class QVBoxLayout;

// The host's dialog frame: a content area (a vertical layout) above a row with OK and
// Cancel. OK calls accept(), which a subclass overrides to validate before it calls
// OxBasicDialog::accept(); Cancel (and Escape) rejects.
//
// The buttons are named after the dialog: "<name>AcceptBtn" and "<name>CancelBtn"
// ("OxBasicDialog..." for an unnamed dialog).
class OXCORE_EXPORT OxBasicDialog : public QDialog
{
    Q_OBJECT
public:
    explicit OxBasicDialog(QWidget* parent = nullptr, const QString& name = QString());
    ~OxBasicDialog() override;

    // Adds to the content area, below what is there; the dialog adopts the widget.
    void addWidget(QWidget* widget, int stretch = 0, Qt::Alignment alignment = Qt::Alignment());
    void addLayout(QLayout* layout, int stretch = 0);

    QVBoxLayout* contentLayout() const;
    QPushButton* acceptButton() const;
    QPushButton* cancelButton() const;

public slots:
    void accept() override;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyStyleMetrics();

    struct Private;
    Private* d;  // Owned.
};

#pragma once

#include "oxcoreglobal.h"

#include <QComboBox>
#include <QList>

class OxNode;
class OxProperty;

// A drop-down of one node's properties, public and private, sorted by label. When they
// lie under more than one path, each path heads its group (a header that cannot be
// chosen). setNumericOnly() keeps to numeric properties, setShowHidden() adds hidden
// ones, setExcludeList() keeps given properties out.
//
// The list follows the node's property list, labels and attributes, and empties when
// the node is deleted. The selected property stays selected while it is still offered;
// otherwise nothing is selected, as at first and after setNode() with another node.
//
// propertySelectionChanged() follows every change of getSelectedProperty(): by the user,
// by setSelectedProperty(), and by a refill that drops the selected property.
class OXCORE_EXPORT OxPropertySelectionDropDown : public QComboBox
{
    Q_OBJECT
public:
    explicit OxPropertySelectionDropDown(QWidget* parent = nullptr);
    ~OxPropertySelectionDropDown() override;

    void setExcludeList(const QList<OxProperty*>& exclude);
    QList<OxProperty*> getExcludeList() const;
    // The properties offered, in list order.
    QList<OxProperty*> getProperties() const;

public slots:
    OxNode* getNode() const;
    void setNode(OxNode* node);
    bool isNumericOnly() const;
    void setNumericOnly(bool numericOnly);
    bool getShowHidden() const;
    void setShowHidden(bool showHidden);

    OxProperty* getSelectedProperty() const;
    // Selects the property if it is offered, otherwise nothing. Returns whether it is
    // now selected.
    bool setSelectedProperty(OxProperty* prop);
    // Refills from the node.
    void updateList();

signals:
    void propertySelectionChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    bool offers(OxProperty* prop) const;
    void indexChanged();
    void propertyDestroyed();
    void selectRow(int row);
    void reportSelection();

    struct Private;
    Private* d;  // Owned.
};

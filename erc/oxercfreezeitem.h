// One row of the ERC Freeze dialog's property list.
#pragma once

#include <QPointer>
#include <QTreeWidgetItem>

class OxNumericProperty;

// Shows a candidate property: name and label, node, object, raw and default value
// ("keys" and "-" for a keyed freeze). The property is guarded: once it is deleted the
// row answers null, and the dialog drops such rows.
class OxERCFreezeItem : public QTreeWidgetItem
{
public:
    enum { Type = QTreeWidgetItem::UserType + 1455 };

    OxERCFreezeItem(QTreeWidget* tree, OxNumericProperty* prop, bool keyed);
    ~OxERCFreezeItem() override;

    OxNumericProperty* getProperty() const;

private:
    QPointer<OxNumericProperty> m_property;
};

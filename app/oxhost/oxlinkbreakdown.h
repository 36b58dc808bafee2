// OxLinkBreakdown: the rows that explain a property's value, one per step of its evaluation.

#pragma once

#include <QScopedPointer>
#include <QStandardItemModel>

class OxERCLink;
class OxNumericProperty;
struct OxValueExplanation;

// Columns Step, Controller, Operation, Change, Value. Rows: the raw value, one per link
// in the order the host applies them ("Delta Add | Dial (Fig) | 1 x 30 | +30 | 30"), the
// limits when they acted, whole steps when they acted, and the value.
class OxLinkBreakdown : public QStandardItemModel
{
    Q_OBJECT
public:
    explicit OxLinkBreakdown(QObject* parent = nullptr);
    ~OxLinkBreakdown() override;

    // Fills the rows from the explanation of prop (none for null).
    void showExplanation(const OxNumericProperty* prop, const OxValueExplanation& explanation);
    // The link of a term row; null for the other rows.
    OxERCLink* linkOfRow(int row) const;
    // The term row of the link; -1 when it has none.
    int rowOfLink(const OxERCLink* link) const;

    // "Label (Node label)", as the breakdown and the link lists name a property.
    static QString propertyText(const OxNumericProperty* prop);

private:
    void appendRow(const QStringList& texts, OxERCLink* link = nullptr);

    struct Private;
    QScopedPointer<Private> d;
};

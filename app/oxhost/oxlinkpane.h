// OxLinkPane: why the current row's property reads what it does, and the curve of one of its links.

#pragma once

#include "oxpane.h"

#include <QScopedPointer>

class OxERCLink;
class OxLinkBreakdown;
class OxLinkCurveWgt;
class OxNumericProperty;
class OxProperty;
class QListWidget;
class QListWidgetItem;
class QTreeView;

// "Link Inspector": follows the current row of the Property Hierarchy and of the
// Parameters pane. Shows the property's value term by term (LinkInspectorTerms), the
// links that drive it ("Driven by") and those it drives ("Drives"), and the curve of one
// link: the ERC row's own, else the one picked in the breakdown or the lists (the first
// that drives the property until then). Double-clicking a list row jumps to that
// property in the Property Hierarchy.
class OxLinkPane : public OxPane
{
    Q_OBJECT
public:
    explicit OxLinkPane(QWidget* parent = nullptr);
    ~OxLinkPane() override;

    OxNumericProperty* property() const;
    OxERCLink* link() const;
    OxLinkBreakdown* breakdown() const;
    QTreeView* termsView() const;
    OxLinkCurveWgt* curve() const;
    QListWidget* drivenByList() const;
    QListWidget* drivesList() const;

public slots:
    // Shows the property (null: nothing) with the link's curve; a link that neither
    // drives the property nor is driven by it is left for the property's first.
    void showProperty(OxNumericProperty* prop, OxERCLink* link = nullptr);
    // Follows the views again (a plug-in's view that came after this pane).
    void followViews();

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void requestRefresh();
    void refresh();
    void termChosen();
    void listRowChosen(QListWidgetItem* item);
    void jumpTo(QListWidgetItem* item);

private:
    void connectProperty();
    void fillLists();
    void chooseLink(OxERCLink* link);

    struct Private;
    QScopedPointer<Private> d;
};

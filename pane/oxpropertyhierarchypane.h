// OxPropertyHierarchyPane, the Property Hierarchy pane, and its refresh event.

#pragma once

#include "oxpane.h"

#include <QEvent>

class OxProperty;
class OxPropertyHierarchyEditViewWgt;

// Posted by the pane to itself: the one deferred refresh that stands for every request
// made since the last one.
class OxRefreshPEEvent : public QEvent
{
public:
    OxRefreshPEEvent();

    // Registered once (while the library loads, or on first use where the library is
    // linked statically) and the same number for the life of the process.
    static QEvent::Type registeredType();
};

// The dockable "Property Hierarchy" pane. Every rebuild request, from the scene or from
// the hierarchy model, becomes a flag and at most one queued OxRefreshPEEvent; the work
// runs when that event arrives, by priority: full rebuild, rebuild from the selection
// (processing collected changes first), or processing collected changes alone. While the
// pane is hidden, a scene loads or the application closes, requests are only remembered.
class OxPropertyHierarchyPane : public OxPane
{
    Q_OBJECT
public:
    OxPropertyHierarchyPane();
    ~OxPropertyHierarchyPane() override;

    OxPropertyHierarchyEditViewWgt* getEditViewWgt() const;

public slots:
    void jumpToProperty(OxProperty* prop);
    bool canJumpToProperty(OxProperty* prop);
    void expandAll();
    void expandSelected(bool recurse);
    void expandSelected();
    void closeAll();
    void closeSelected(bool recurse);
    void closeSelected();

private slots:
    void blockRefresh();
    void unblockRefresh();
    void needRefresh();
    void selectionUpdate();
    void fullSelectionUpdate();
    void processUpdate();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void applyMargins();
    void handleRefresh();

    struct Private;
    Private* d;  // Owned.
};

#pragma once

#include "oxpersistentmenu.h"

class OxPropertyHierarchyPane;

// The host's persistent menu that the hierarchy view pops up after its own entries.
class OxPropertyHierarchyPaneContextMenu : public OxPersistentMenu
{
    Q_OBJECT
public:
    explicit OxPropertyHierarchyPaneContextMenu(const QString& name);

public slots:
    // The pane found last, shared by every instance; looked up again once it is gone.
    OxPropertyHierarchyPane* getPane();
};

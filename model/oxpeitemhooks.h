// OxPEItemHooks: the drop and editor hooks that the view registers for the model's rows.

#pragma once

#include <QList>

class OxPEHierarchyViewItem;
class OxProperty;
class QWidget;

// What a row does with dropped properties, and its in-place editor, ask questions and
// build widgets: work of the view, above the model. The rows that offer them forward to
// the hook registered for their kind, which the view installs at start-up
// (OxPEViewHooks::install). Without hooks a row takes no drop and offers no editor, so
// the model links and runs alone.
//
// A kind is the ItemType of the class that forwards (a subclass that does not override
// shares its base's hook), or for the rows below an ERC row, each of a class of its own,
// the row's type(). An item reaches a hook only through its own class's kind, so a hook
// may cast it to that class.
class OxPEItemHooks
{
public:
    using Drop = bool (*)(OxPEHierarchyViewItem* item, const QList<OxProperty*>& properties);
    using CreateEditor = QWidget* (*)(OxPEHierarchyViewItem* item, QWidget* parent);
    using EditorStep = void (*)(OxPEHierarchyViewItem* item, QWidget* editor);
    struct Editor
    {
        CreateEditor create = nullptr;
        EditorStep setEditorData = nullptr;
        EditorStep setModelData = nullptr;
    };

    // A kind outside the ItemType range is ignored.
    static void setDrop(int kind, Drop drop);
    static void setEditor(int kind, const Editor& editor);

    // What the item's hook answers: false, null or nothing when its kind has none.
    static bool dropProperties(int kind, OxPEHierarchyViewItem* item,
                               const QList<OxProperty*>& properties);
    static QWidget* createEditor(int kind, OxPEHierarchyViewItem* item, QWidget* parent);
    static void setEditorData(int kind, OxPEHierarchyViewItem* item, QWidget* editor);
    static void setModelData(int kind, OxPEHierarchyViewItem* item, QWidget* editor);
};

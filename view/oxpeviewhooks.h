// OxPEViewHooks: the view's drop and editor hooks for the model's rows, and their installation.

#pragma once

#include "model/oxpeitemhooks.h"

#include <QList>

class OxPEHierarchyViewItem;
class OxProperty;
class QWidget;

// The rows' drops (questions, links made through the host) and in-place editors
// (widgets) live here in the view; OxPEItemHooks in the model calls them. The view and
// its delegate install them when they are made, before any row can be dropped on or
// edited.
class OxPEViewHooks
{
public:
    // Registers every hook; again is harmless.
    static void install();

private:
    static void installDropHooks();    // oxpedropproperties.cpp
    static void installEditorHooks();  // oxpeercitemeditors.cpp
    // The three editor hooks of a row class that has all three (oxpeercitemeditors.cpp).
    template <class Item>
    static OxPEItemHooks::Editor editorOf();

    // Adapters from the model's untyped hooks to functions of one row class: a row
    // reaches a hook only through its own class's kind.
    template <class Item, bool (*Fn)(Item*, const QList<OxProperty*>&)>
    static bool drop(OxPEHierarchyViewItem* item, const QList<OxProperty*>& properties)
    {
        return Fn(static_cast<Item*>(item), properties);
    }
    template <class Item, QWidget* (*Fn)(Item*, QWidget*)>
    static QWidget* create(OxPEHierarchyViewItem* item, QWidget* parent)
    {
        return Fn(static_cast<Item*>(item), parent);
    }
    template <class Item, void (*Fn)(Item*, QWidget*)>
    static void step(OxPEHierarchyViewItem* item, QWidget* editor)
    {
        Fn(static_cast<Item*>(item), editor);
    }
};

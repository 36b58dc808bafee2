// OxPEItemHooks: one table of drop and editor hooks by row kind.

#include "model/oxpeitemhooks.h"

#include "model/oxpehierarchyviewitem.h"

#include <array>

namespace {

// Registration writes function pointers into the slot of a row kind, and the dispatch functions
// look up the same slot and call through it with the item. A slot that was not filled, or a kind
// outside the table, ends in false, null or no action, so callers need no check of their own.
struct Hooks
{
    OxPEItemHooks::Drop drop = nullptr;
    OxPEItemHooks::Editor editor;
};

// AliasItem has the highest ItemType value, 21, which gives 22 slots. A kind added after it must
// move this bound, or its hooks are ignored.
constexpr int kKinds = OxPEHierarchyViewItem::AliasItem + 1;

std::array<Hooks, kKinds>& table()
{
    // Built on the first call, so registration works even during static initialization.
    static std::array<Hooks, kKinds> hooks;
    return hooks;
}

// The kind's hooks; null for a kind outside the table.
Hooks* hooksOf(int kind)
{
    return kind >= 0 && kind < kKinds ? &table()[size_t(kind)] : nullptr;
}

} // namespace

void OxPEItemHooks::setDrop(int kind, Drop drop)
{
    if (Hooks* hooks = hooksOf(kind))
        hooks->drop = drop;
}

void OxPEItemHooks::setEditor(int kind, const Editor& editor)
{
    if (Hooks* hooks = hooksOf(kind))
        hooks->editor = editor;
}

bool OxPEItemHooks::dropProperties(int kind, OxPEHierarchyViewItem* item,
                                   const QList<OxProperty*>& properties)
{
    const Hooks* hooks = hooksOf(kind);
    return hooks && hooks->drop ? hooks->drop(item, properties) : false;
}

QWidget* OxPEItemHooks::createEditor(int kind, OxPEHierarchyViewItem* item, QWidget* parent)
{
    const Hooks* hooks = hooksOf(kind);
    return hooks && hooks->editor.create ? hooks->editor.create(item, parent) : nullptr;
}

void OxPEItemHooks::setEditorData(int kind, OxPEHierarchyViewItem* item, QWidget* editor)
{
    const Hooks* hooks = hooksOf(kind);
    if (hooks && hooks->editor.setEditorData)
        hooks->editor.setEditorData(item, editor);
}

void OxPEItemHooks::setModelData(int kind, OxPEHierarchyViewItem* item, QWidget* editor)
{
    const Hooks* hooks = hooksOf(kind);
    if (hooks && hooks->editor.setModelData)
        hooks->editor.setModelData(item, editor);
}

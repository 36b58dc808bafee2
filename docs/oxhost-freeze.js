// Makes the pictures docs/erc-freeze-over-hero.png and docs/erc-freeze-after.png: ERC Freeze
// run from the context menu of Hero's Nose Width, the dialog over the window, then the
// tree with the links the freeze made under Nose Width's Sub-Components.
var view = "PropertyEditorHierarchyView";
var control = ["Hero", "Parameters", "PHMNoseWide (Nose Width)"];
host.setModalHandler(function(dialog) {
    processEvents();   // lets the dialog fill its list
    host.screenshot("docs/erc-freeze-over-hero.png");
    dialog.accept();
});
host.triggerContextMenu(view, control, "ERC Freeze...");
processEvents();
var stage = control.concat(["Sub-Components", "1st Stage (Add/Subtract)"]);
host.selectRows(view, [stage]);
host.findView(view).expandSelected();
host.selectRows(view, [control]);
// The tree column as wide as its rows, as a user would drag it.
host.findView(view).resizeColumnToContents(0);
processEvents();

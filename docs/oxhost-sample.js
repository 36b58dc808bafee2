// Makes the picture of docs/oxhost-sample.png: the Property Hierarchy pane filtered to
// "Cheeks", with Cheeks Raise expanded down to the keys of the keyed link Smile drives it
// through.
var pane = host.findPane("OxPropertyHierarchyPane");
var children = pane.findChildren();
for (var i = 0; i < children.length; ++i) {
    if (String(children[i]).indexOf("OxFilterNavigationBar") == 0)
        children[i].setFilterText("Cheeks");
}
processEvents();

var view = host.findView("PropertyEditorHierarchyView");
view.jumpToProperty(host.findProperty("Hero", "PHMCheeksRaise"));
view.expandFromSelected();
// The tree column as wide as its deepest rows, as a user would drag it; the tree then
// scrolls sideways.
view.resizeColumnToContents(0);
processEvents();

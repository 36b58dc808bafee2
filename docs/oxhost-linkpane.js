// Makes the pictures docs/link-pane.png (LANGUAGE=en) and docs/link-pane-de.png
// (LANGUAGE=de): the Link Inspector on Hero's Cheeks Raise, driven by Smile through its
// keyed (TCB) link, by Eyes Wide through a Delta Add and scaled by Expression Strength,
// so the breakdown has three terms and the curve is the keyed link's. Rows are reached
// through the view's slots, not their texts, so the script speaks every language.
var cheeks = host.findProperty("Hero", "PHMCheeksRaise");
var eyes = host.findProperty("Hero", "CTRLEyesWide");
var strength = host.findProperty("Hero", "CTRLExpressionStrength");
host.createLink(eyes, cheeks, 0, -1).setScalar(0.5);
host.createLink(strength, cheeks, 3, -1);
strength.setValue(0.8);
// The Scene pane closed and the tree narrower, for the inspector's room, as a user would
// drag the docks' edges.
host.findPane("OxScenePane").hidePane();
var tree = host.findPane("OxPropertyHierarchyPane");
tree.maximumWidth = 500;
processEvents();
tree.maximumWidth = 16777215;
processEvents();
var view = host.findView("PropertyEditorHierarchyView");
view.jumpToProperty(cheeks);
processEvents();

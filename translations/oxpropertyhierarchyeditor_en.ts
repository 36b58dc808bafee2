<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>OxCommandLine</name>
    <message>
        <source>(see %1 --help)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxCreatePropertyDlg</name>
    <message>
        <source>Float</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Integer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boolean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enumeration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Morph</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>String</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Node</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no node to create the property on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a name for the property.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; must not contain &quot;/&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The node &quot;%1&quot; already has a property named &quot;%2&quot;. Please choose another name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose a property type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The minimum &quot;%1&quot; is not a number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The maximum &quot;%1&quot; is not a number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The default value &quot;%1&quot; is not a number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The limits and the default value of this type must be whole numbers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The minimum must not be greater than the maximum.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The default value must lie between the minimum and the maximum.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The default value of a boolean property must be 0 or 1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter the items of the enumeration, separated by commas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The default value must be the number of an item, from 0 to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The node &quot;%1&quot; refused the property &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Items :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off, On, ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clamped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Same as the name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxERCAction</name>
    <message>
        <source>WPX Property Editor</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxERCBake</name>
    <message>
        <source>~deleted~</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 -&gt; %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERC Bake</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These links were left in place: baking them would have changed the values they drive.

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its value cannot be written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it shares its raw value with %1 through a property link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its control does not read one value at every frame, so no one value keeps them all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its limits would cut the baked values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>whole numbers would round the baked values otherwise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it would not read as before at every frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Baked %n links of %1</source>
        <translation>
            <numerusform>Baked %n link of %1</numerusform>
            <numerusform>Baked %n links of %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; %n left in place</source>
        <translation>
            <numerusform>; %n left in place</numerusform>
            <numerusform>; %n left in place</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OxERCBakeAction</name>
    <message>
        <source>&apos;Bakes&apos; a single controlling property down to the numeric properties it controls via an ERC link of the Delta Add, Add, and/or Subtract types.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxERCBakeDlg</name>
    <message>
        <source>ERC Bake Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Control Property Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERC Bake</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must select a node.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must select a property.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxERCBakeKeyedAction</name>
    <message>
        <source>&apos;Bakes&apos; a single controlling property down to the numeric properties it controls via an ERC link of the Keyed type.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxERCFrames</name>
    <message>
        <source>The control is in no scene.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The play range from %1 to %2 is longer than %3 frames, the most the ERC tools check frame by frame.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxERCFreeze</name>
    <message>
        <source>it is the control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is the attenuator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it has no pose to freeze</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it has no keys in the play range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a rig property, and Restore Figure Rigging is off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it shares its value with %1 through a property link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the control already drives it through a %1 link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it drives the control, so a link from the control would close a cycle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not attenuated: the attenuator already drives it, or it drives the attenuator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not attenuated: that would move what it already drives</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>frozen without attenuation: it would scale the value it rests at too</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>frozen without attenuation: the attenuator does not read one value at every frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>frozen without attenuation: the attenuator reads 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>frozen without attenuation: the attenuator already drives it, or it drives the attenuator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>moving its animation by the offset would round it otherwise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has animation keys of its own, which a keyed freeze would replace.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keying %1 would move the properties it already drives.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot give each frame of the play range a value of its own: a keyed freeze needs a finer control or a shorter play range.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>frozen without attenuation: it would scale its animation outside the play range too</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it would not read as before at every frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERC Freeze</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These properties were not frozen as asked:

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A freeze needs a numeric control property.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The limits of %1 leave it no value but 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A keyed freeze needs a clamped control with a range and a play range of more than one frame.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the control does not read one value at every frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the control reads 0 and cannot be turned on without moving what it already drives</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Froze %n properties into %1</source>
        <translation>
            <numerusform>Froze %n property into %1</numerusform>
            <numerusform>Froze %n properties into %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; %n left as they were</source>
        <translation>
            <numerusform>; %n left as it was</numerusform>
            <numerusform>; %n left as they were</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OxERCFreezeAction</name>
    <message>
        <source>&apos;Freezes&apos; the current state of numeric properties on the figure, with values that are not their respective defaults, to a single controlling property via an ERC link.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxERCFreezeDlg</name>
    <message>
        <source>ERC Freeze Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Control Property Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attenuate : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sub-Component(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keyed (Extract from Play Range)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Freeze Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Node</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Raw Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Figure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply Control Property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Figure Rigging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERC Freeze</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must select a node.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must select a property.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>???</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxERCLink</name>
    <message>
        <source>Delta Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Divide Into</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Divide By</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keyed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxFilterNavigationBar</name>
    <message>
        <source>Page %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entries per Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Properties</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxHostOptions</name>
    <message>
        <source>Loads the plug-ins and a scene and opens the main window; can also run headless for scripts, screenshots and view dumps.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selects the nodes with these ids, the first one primary.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Runs the script after the scene is loaded; may be repeated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writes the main window as a PNG image once every pending refresh has run.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prints the rows of the item view with this object name; may be repeated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How many levels of rows --dump-view prints (default: 8).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exits after loading, scripts, screenshot and dump (always so without a display).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The scene file to open (default: the sample scene).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>one scene file at most, got %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--plugins: %1 is not a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--select: empty node id in &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--screenshot: no file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--dump-view: no view name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--depth: &quot;%1&quot; is not a number of levels (0 or more)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loads the plug-ins of DIR (default: the build tree&apos;s or the installation&apos;s plug-ins folder); may be repeated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stops a script that runs for longer than SECONDS with an error (default: %1; 0: no limit).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--script-time-limit: &quot;%1&quot; is not a number of seconds (0 or more)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxHostWindow</name>
    <message>
        <source>Scenes (*.oxscene);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About oxhost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n plug-in(s) loaded from %1</source>
        <translation>
            <numerusform>%n plug-in loaded from %1</numerusform>
            <numerusform>%n plug-ins loaded from %1</numerusform>
        </translation>
    </message>
    <message>
        <source>no scene to load into</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loaded %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: no scene to save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>oxhost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The scene %1 has changed. Save the changes?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Scene As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;oxhost&lt;/b&gt; %1, SDK %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About oxhost</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n node(s)</source>
        <translation>
            <numerusform>%n node</numerusform>
            <numerusform>%n nodes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n selected</source>
        <translation>
            <numerusform>%n selected</numerusform>
            <numerusform>%n selected</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1[*] - oxhost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Layout</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxKeyAddWgt</name>
    <message>
        <source>Keys</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxLinkBreakdown</name>
    <message>
        <source>Step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Animated at frame %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Raw value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 x %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+ %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keys at %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>x %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>/ %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 / value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clamped to limits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rounded to a whole number</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxLinkCurveWgt</name>
    <message>
        <source>Move Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose an ERC link to see its curve.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxLinkPane</name>
    <message>
        <source>Link Inspector</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Driven by</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drives</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a property in the Property Hierarchy or the Parameters pane.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 = %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(alias of %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(linked with %1: both hold this raw value)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 drives %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxMainWindow</name>
    <message>
        <source>&amp;Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxNodeSelectionDropDown</name>
    <message>
        <source>Select a node</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxPEKeyValueEditor</name>
    <message>
        <source>k:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>v:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxPaneAction</name>
    <message>
        <source>Shows or hides the %1 pane.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxParameterTree</name>
    <message>
        <source>Property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxParametersPane</name>
    <message>
        <source>Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows the properties whose label contains the text, in any case.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxPluginMgr</name>
    <message>
        <source>the plug-ins folder does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>already loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be loaded: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a plug-in: it does not export %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its entry points failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>built against SDK %1, but this host provides SDK %2 (major versions differ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>getPluginDefinition returned no plug-in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the plug-in &quot;%1&quot; is loaded already from %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxPropertyHierarchyEditView</name>
    <message>
        <source>Some properties could not be linked for the following reasons:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

Circular Links:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

Link Already Exists:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

Non-Numeric Property:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Property Hierarchy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would you like to create an alias for &quot;%1&quot; on &quot;%2&quot;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would you like to create aliases for %1 properties on &quot;%2&quot;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limits To Extents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limits To Extents Recursive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scalars...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save With...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jump To Selected Property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERC Bake (Delta Add, Add, Subtract)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERC Bake to Play Range (Keyed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameter Settings...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scalar :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Scalar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sub-Component</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save With</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save With :</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxPropertyHierarchyEditViewModel</name>
    <message>
        <source>1st Stage (Add/Subtract)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2nd Stage (Multiply/Divide)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save With: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scalar: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key Type: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Linear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Constant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TCB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controllers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sub-Components</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aliases</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Node/Property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Node &lt;Figure&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save With:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scalar:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alias Of: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxPropertyHierarchyEditViewWgt</name>
    <message>
        <source>The filter does not compile: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows the property rows whose text contains what is typed, in any case.
A row&apos;s text is the property&apos;s name, then its label in parentheses when the two differ: xrot (Bend).
wc::PATTERN  the whole row text matches a wildcard pattern (* any text, ? one character): wc::*(Bend)
rx::EXPR  the whole row text matches a regular expression, case-sensitive: rx::CTRL.*Bend.*
rx::ci::EXPR  the same, in any case: rx::ci::.*bend\)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxPropertyHierarchyPane</name>
    <message>
        <source>Property Hierarchy</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxPropertyHierarchyPaneContextMenu</name>
    <message>
        <source>Property Hierarchy Context</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxPropertySelectionDropDown</name>
    <message>
        <source>Select a property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(No Group)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxPropertySelectionWgt</name>
    <message>
        <source>Node :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Property :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create New...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxPropertyWgt</name>
    <message>
        <source>Parameter Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clamped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensitivity :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The property no longer exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 &quot;%2&quot; is not a number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 of an integer property must be a whole number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a label.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>minimum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sensitivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>default value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The minimum must not be greater than the maximum.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sensitivity must be greater than 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The default value must lie between the minimum and the maximum.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>~deleted~</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxRigBatch</name>
    <message>
        <source>%1: the worker failed: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxRigCheck</name>
    <message>
        <source>the %1 link from %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has the scalar 0 and drives nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 has %n key(s); it needs two to follow its controller</source>
        <translation>
            <numerusform>%1 has %n key; it needs two to follow its controller</numerusform>
            <numerusform>%1 has %n keys; it needs two to follow its controller</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 adds 0 at every key and drives nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 divides by 0 now: it does nothing, and jumps as the divisor leaves 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 reads a property of %2, outside %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the default %1 lies outside the limits %2 to %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the scene would not save: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxRigEngines</name>
    <message>
        <source>the bake failed with an exception</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the control drives no Keyed link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the control drives no Delta Add, Add or Subtract link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a keyed freeze needs a clamped control property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the freeze failed with an exception</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is nothing to freeze</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no property was frozen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (link %2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxRigJob</name>
    <message>
        <source>Scene           %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxRigOptions</name>
    <message>
        <source>Works on N files at once (default 1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Findings as one JSON object a line.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The control property, as NODE/PROP.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bake Keyed links, or freeze the play range&apos;s animation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The properties to freeze (default: every one that is not at its default).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leaves the frozen properties at their values.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leaves the control at its value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An attenuating property, as NODE/PROP.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What the attenuating property multiplies: sub-components (default) or controller.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writes the result to OUT.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writes the result over FILE.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Commands:
  check FILE...     reports what is likely wrong in each rig
  bake FILE...      bakes the links the control drives (--control, -o or --in-place)
  freeze FILE...    freezes the pose into links from the control (--control, -o or --in-place)
  summary [FILE]    prints what a scene holds

Exit status: 0 nothing to report, 1 findings, 2 a file could not be read or written,
64 bad usage.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>oxrig %1: the option %2 does not apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>oxrig: %1 would be written in place: use --in-place</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>oxrig: --control NODE/PROP is needed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>oxrig: give one of -o OUT and --in-place</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>oxrig: -o takes one input file; use --in-place for several</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The rig tools without a window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>check, bake, freeze or summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The scene files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>oxrig: no command given (check, bake, freeze or summary); see --help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>oxrig: unknown command %1; see --help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>oxrig %1: no file given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>oxrig summary: one scene file at most</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>oxrig: -j takes a number of 1 or more, not %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>oxrig: --attenuate-mode is sub-components or controller, not %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>oxrig: --attenuate-mode needs --attenuate NODE/PROP</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxRigPlace</name>
    <message>
        <source>%1 is not of the form NODE/PROP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no node %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the node %1 has no property %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not numeric</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxSceneFile</name>
    <message>
        <source>%1: there is no scene to load into</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: cannot open: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: cannot read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: cannot save the scene: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: cannot save the scene, it would not load again: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: cannot write: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>null</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a boolean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a string</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an array</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>must be %1, not %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>true or false</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>must be an integer, not %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>must not be empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a node id or null</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no node %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1, column %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not valid JSON: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the document must be a JSON object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>missing; this is not a scene file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>must be %1; this is not a scene file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>version %1 is not supported (this program reads version %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>must be [start, end]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>must be a whole frame number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the start %1 is after the end %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a node needs an &quot;id&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 must not contain &quot;/&quot;, which separates node and property in references</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is already the id of nodes[%2]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown kind %1 (expected &quot;node&quot;, &quot;figure&quot;, &quot;legacyFigure&quot; or &quot;bone&quot;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a node cannot be its own parent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the bone %1 does not name its &quot;figure&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>only bones name a figure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a property needs a &quot;name&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the node %1 already has a property %2 (%3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown property type %1 (expected &quot;float&quot;, &quot;int&quot;, &quot;enum&quot;, &quot;bool&quot;, &quot;color&quot;, &quot;node&quot; or &quot;string&quot;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an alias takes this from the property it aliases</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>could not be created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>only numeric properties have this</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>only enum properties have items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the minimum %1 is greater than the maximum %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>must be greater than 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a colour such as &quot;#ff8000&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not an item index (0 to %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is outside the limits %2 to %3 of a clamped property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an animation key must be [frame, value]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>frame %1 is keyed twice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a figure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the parents form a cycle: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the parent was refused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 must be &quot;nodeId/propertyName&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the node %1 has no property %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a property cannot alias itself</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is itself an alias; alias its target %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a numeric property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the alias is of type %1 like its target, not %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot have aliases</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the node refused the property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a property cannot be linked to itself</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is an alias; link its target</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the property is already linked to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is already linked to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the link was refused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is an alias; link its target %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot drive itself</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already drives %2 through an earlier link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a link from %1 to %2 would close a cycle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the link from %1 to %2 was refused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a link needs a &quot;controller&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a link needs a &quot;controlled&quot; property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the link type %1 is not one of 0 to 6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown interpolation %1 (expected &quot;Linear&quot;, &quot;Constant&quot; or &quot;TCB&quot;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a key must be [key, value] or [key, value, tension, continuity, bias]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the key %1 is given twice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a node id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is selected twice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 refers to the node %2, which is not in the scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the property %1 is not on a node of the scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a node has no name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the node name %1 contains &quot;/&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>two nodes are named %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the node %1 is of a kind that cannot be saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the bone %1 belongs to no figure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the bone %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the parent of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a property of %1 has no name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the node %1 has two properties named %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the property %1 is of a type that cannot be saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the property %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the property %1 has a controller that cannot be saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: cannot open: not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: cannot open: the file has %2 bytes, more than the %3 a scene file may have</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: cannot open: the file has more than the %2 bytes a scene file may have</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the key %1 is given twice in one object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the node %1 lies deeper than %2 levels, the deepest a hierarchy may be</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(%1 nodes in all)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the linked properties share one value, but this one has %1 and %2 has %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the linked properties share their keys, but this one has %1 and %2 has %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the linked properties share their keys, but key %1 is [%2, %3] here and [%4, %5] on %6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: cannot save: not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>only colour properties have a brightness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>must lie between 0 and 1, not %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>true, false or a whole number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>only colour properties have a hue, saturation and alpha</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>three numbers</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxScenePane</name>
    <message>
        <source>Scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Node</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Id</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxSceneSummary</name>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Longest ERC link chain (%1 links):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  %1: %2 = %3 drives %4: raw %5, value %6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One link of each type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nodes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 public, %2 private, %3 numeric</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aliases</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Property links</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERC links</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (primary)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 to %2, frame %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxSceneUndo</name>
    <message>
        <source>Change %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Play Range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlink Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Parent of %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OxScriptHost</name>
    <message>
        <source>syntax error: the script ends too early</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>syntax error at column %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>stopped: the script ran for more than %n second(s)</source>
        <translation>
            <numerusform>stopped: the script ran for more than %n second</numerusform>
            <numerusform>stopped: the script ran for more than %n seconds</numerusform>
        </translation>
    </message>
    <message>
        <source>stopped: Escape was pressed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stopped: the window was closed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>oxhost</name>
    <message>
        <source>--select: the scene has no node &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--screenshot: cannot write %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No plug-ins folder at %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--dump-view: no item view named &quot;%1&quot;; the views are: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>screenshot written to %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>OxCommandLine</name>
    <message>
        <source>(see %1 --help)</source>
        <translation>(siehe %1 --help)</translation>
    </message>
</context>
<context>
    <name>OxCreatePropertyDlg</name>
    <message>
        <source>Float</source>
        <translation>Gleitkomma</translation>
    </message>
    <message>
        <source>Integer</source>
        <translation>Ganzzahl</translation>
    </message>
    <message>
        <source>Boolean</source>
        <translation>Boolesch</translation>
    </message>
    <message>
        <source>Enumeration</source>
        <translation>Aufzählung</translation>
    </message>
    <message>
        <source>Morph</source>
        <translation>Morph</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>String</source>
        <translation>Zeichenkette</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>Knoten</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>There is no node to create the property on.</source>
        <translation>Es gibt keinen Knoten, an dem die Eigenschaft erstellt werden kann.</translation>
    </message>
    <message>
        <source>Please enter a name for the property.</source>
        <translation>Bitte geben Sie einen Namen für die Eigenschaft ein.</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; must not contain &quot;/&quot;.</source>
        <translation>Der Name „%1“ darf kein „/“ enthalten.</translation>
    </message>
    <message>
        <source>The node &quot;%1&quot; already has a property named &quot;%2&quot;. Please choose another name.</source>
        <translation>Der Knoten „%1“ hat bereits eine Eigenschaft namens „%2“. Bitte wählen Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>Please choose a property type.</source>
        <translation>Bitte wählen Sie einen Eigenschaftstyp.</translation>
    </message>
    <message>
        <source>The minimum &quot;%1&quot; is not a number.</source>
        <translation>Das Minimum „%1“ ist keine Zahl.</translation>
    </message>
    <message>
        <source>The maximum &quot;%1&quot; is not a number.</source>
        <translation>Das Maximum „%1“ ist keine Zahl.</translation>
    </message>
    <message>
        <source>The default value &quot;%1&quot; is not a number.</source>
        <translation>Der Standardwert „%1“ ist keine Zahl.</translation>
    </message>
    <message>
        <source>The limits and the default value of this type must be whole numbers.</source>
        <translation>Die Grenzen und der Standardwert dieses Typs müssen ganze Zahlen sein.</translation>
    </message>
    <message>
        <source>The minimum must not be greater than the maximum.</source>
        <translation>Das Minimum darf nicht größer als das Maximum sein.</translation>
    </message>
    <message>
        <source>The default value must lie between the minimum and the maximum.</source>
        <translation>Der Standardwert muss zwischen Minimum und Maximum liegen.</translation>
    </message>
    <message>
        <source>The default value of a boolean property must be 0 or 1.</source>
        <translation>Der Standardwert einer booleschen Eigenschaft muss 0 oder 1 sein.</translation>
    </message>
    <message>
        <source>Please enter the items of the enumeration, separated by commas.</source>
        <translation>Bitte geben Sie die Einträge der Aufzählung durch Kommas getrennt ein.</translation>
    </message>
    <message>
        <source>The default value must be the number of an item, from 0 to %1.</source>
        <translation>Der Standardwert muss die Nummer eines Eintrags sein, von 0 bis %1.</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>The node &quot;%1&quot; refused the property &quot;%2&quot;.</source>
        <translation>Der Knoten „%1“ hat die Eigenschaft „%2“ abgelehnt.</translation>
    </message>
    <message>
        <source>Create Property</source>
        <translation>Eigenschaft erstellen</translation>
    </message>
    <message>
        <source>Name :</source>
        <translation>Name :</translation>
    </message>
    <message>
        <source>Label :</source>
        <translation>Bezeichnung :</translation>
    </message>
    <message>
        <source>Type :</source>
        <translation>Typ :</translation>
    </message>
    <message>
        <source>Minimum :</source>
        <translation>Minimum :</translation>
    </message>
    <message>
        <source>Maximum :</source>
        <translation>Maximum :</translation>
    </message>
    <message>
        <source>Default :</source>
        <translation>Standardwert :</translation>
    </message>
    <message>
        <source>Items :</source>
        <translation>Einträge :</translation>
    </message>
    <message>
        <source>Off, On, ...</source>
        <translation>Aus, Ein, ...</translation>
    </message>
    <message>
        <source>Clamped</source>
        <translation>Begrenzt</translation>
    </message>
    <message>
        <source>Path :</source>
        <translation>Pfad :</translation>
    </message>
    <message>
        <source>Count :</source>
        <translation>Anzahl :</translation>
    </message>
    <message>
        <source>Same as the name</source>
        <translation>Wie der Name</translation>
    </message>
</context>
<context>
    <name>OxERCAction</name>
    <message>
        <source>WPX Property Editor</source>
        <translation>WPX-Eigenschaftseditor</translation>
    </message>
</context>
<context>
    <name>OxERCBake</name>
    <message>
        <source>~deleted~</source>
        <translation>~gelöscht~</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 -&gt; %2: %3</source>
        <translation>%1 -&gt; %2: %3</translation>
    </message>
    <message>
        <source>ERC Bake</source>
        <translation>ERC-Backen</translation>
    </message>
    <message>
        <source>These links were left in place: baking them would have changed the values they drive.

%1</source>
        <translation>Diese Verknüpfungen wurden beibehalten: Das Backen hätte die Werte verändert, die sie steuern.

%1</translation>
    </message>
    <message>
        <source>its value cannot be written</source>
        <translation>ihr Wert lässt sich nicht schreiben</translation>
    </message>
    <message>
        <source>it shares its raw value with %1 through a property link</source>
        <translation>sie teilt ihren Rohwert über eine Eigenschaftsverknüpfung mit %1</translation>
    </message>
    <message>
        <source>its control does not read one value at every frame, so no one value keeps them all</source>
        <translation>ihre Steuerung hat nicht in jedem Bild denselben Wert, also erhält kein einzelner Wert alle Bilder</translation>
    </message>
    <message>
        <source>its limits would cut the baked values</source>
        <translation>ihre Grenzen würden die eingebackenen Werte abschneiden</translation>
    </message>
    <message>
        <source>whole numbers would round the baked values otherwise</source>
        <translation>ganze Zahlen würden die eingebackenen Werte anders runden</translation>
    </message>
    <message>
        <source>it would not read as before at every frame</source>
        <translation>sie hätte nicht in jedem Bild den Wert wie zuvor</translation>
    </message>
    <message numerus="yes">
        <source>Baked %n links of %1</source>
        <translation>
            <numerusform>%n Verknüpfung von %1 eingebacken</numerusform>
            <numerusform>%n Verknüpfungen von %1 eingebacken</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; %n left in place</source>
        <translation>
            <numerusform>; %n belassen</numerusform>
            <numerusform>; %n belassen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OxERCBakeAction</name>
    <message>
        <source>&apos;Bakes&apos; a single controlling property down to the numeric properties it controls via an ERC link of the Delta Add, Add, and/or Subtract types.</source>
        <translation>„Backt“ eine einzelne steuernde Eigenschaft in die numerischen Eigenschaften ein, die sie über eine ERC-Verknüpfung vom Typ „Delta addieren“, „Addieren“ und/oder „Subtrahieren“ steuert.</translation>
    </message>
</context>
<context>
    <name>OxERCBakeDlg</name>
    <message>
        <source>ERC Bake Options</source>
        <translation>Optionen für ERC-Backen</translation>
    </message>
    <message>
        <source>Control Property Selection</source>
        <translation>Auswahl der Steuereigenschaft</translation>
    </message>
    <message>
        <source>ERC Bake</source>
        <translation>ERC-Backen</translation>
    </message>
    <message>
        <source>You must select a node.</source>
        <translation>Sie müssen einen Knoten auswählen.</translation>
    </message>
    <message>
        <source>You must select a property.</source>
        <translation>Sie müssen eine Eigenschaft auswählen.</translation>
    </message>
</context>
<context>
    <name>OxERCBakeKeyedAction</name>
    <message>
        <source>&apos;Bakes&apos; a single controlling property down to the numeric properties it controls via an ERC link of the Keyed type.</source>
        <translation>„Backt“ eine einzelne steuernde Eigenschaft in die numerischen Eigenschaften ein, die sie über eine ERC-Verknüpfung vom Typ „Mit Schlüsseln“ steuert.</translation>
    </message>
</context>
<context>
    <name>OxERCFrames</name>
    <message>
        <source>The control is in no scene.</source>
        <translation>Die Steuerung gehört zu keiner Szene.</translation>
    </message>
    <message>
        <source>The play range from %1 to %2 is longer than %3 frames, the most the ERC tools check frame by frame.</source>
        <translation>Der Abspielbereich von %1 bis %2 ist länger als %3 Bilder, so viele prüfen die ERC-Werkzeuge höchstens Bild für Bild.</translation>
    </message>
</context>
<context>
    <name>OxERCFreeze</name>
    <message>
        <source>it is the control</source>
        <translation>sie ist die Steuerung</translation>
    </message>
    <message>
        <source>it is the attenuator</source>
        <translation>sie ist die Abschwächung</translation>
    </message>
    <message>
        <source>it has no pose to freeze</source>
        <translation>sie hat keine Pose zum Einfrieren</translation>
    </message>
    <message>
        <source>it has no keys in the play range</source>
        <translation>sie hat keine Schlüssel im Abspielbereich</translation>
    </message>
    <message>
        <source>it is a rig property, and Restore Figure Rigging is off</source>
        <translation>sie ist eine Rig-Eigenschaft, und „Rigging der Figur wiederherstellen“ ist aus</translation>
    </message>
    <message>
        <source>it shares its value with %1 through a property link</source>
        <translation>sie teilt ihren Wert über eine Eigenschaftsverknüpfung mit %1</translation>
    </message>
    <message>
        <source>the control already drives it through a %1 link</source>
        <translation>die Steuerung steuert sie schon über eine Verknüpfung vom Typ „%1“</translation>
    </message>
    <message>
        <source>it drives the control, so a link from the control would close a cycle</source>
        <translation>sie steuert die Steuerung, eine Verknüpfung von der Steuerung schlösse also einen Kreis</translation>
    </message>
    <message>
        <source>not attenuated: the attenuator already drives it, or it drives the attenuator</source>
        <translation>nicht abgeschwächt: die Abschwächung steuert sie schon, oder sie steuert die Abschwächung</translation>
    </message>
    <message>
        <source>not attenuated: that would move what it already drives</source>
        <translation>nicht abgeschwächt: das bewegte, was sie schon steuert</translation>
    </message>
    <message>
        <source>frozen without attenuation: it would scale the value it rests at too</source>
        <translation>ohne Abschwächung eingefroren: sie würde auch ihren Ruhewert skalieren</translation>
    </message>
    <message>
        <source>frozen without attenuation: the attenuator does not read one value at every frame</source>
        <translation>ohne Abschwächung eingefroren: die Abschwächung hat nicht in jedem Bild denselben Wert</translation>
    </message>
    <message>
        <source>frozen without attenuation: the attenuator reads 0</source>
        <translation>ohne Abschwächung eingefroren: die Abschwächung steht auf 0</translation>
    </message>
    <message>
        <source>frozen without attenuation: the attenuator already drives it, or it drives the attenuator</source>
        <translation>ohne Abschwächung eingefroren: die Abschwächung steuert sie schon, oder sie steuert die Abschwächung</translation>
    </message>
    <message>
        <source>moving its animation by the offset would round it otherwise</source>
        <translation>ihre Animation um den Versatz zu verschieben, würde sie anders runden</translation>
    </message>
    <message>
        <source>%1 has animation keys of its own, which a keyed freeze would replace.</source>
        <translation>%1 hat eigene Animationsschlüssel, die ein Einfrieren mit Schlüsseln ersetzen würde.</translation>
    </message>
    <message>
        <source>Keying %1 would move the properties it already drives.</source>
        <translation>Schlüssel auf %1 würden die Eigenschaften bewegen, die sie schon steuert.</translation>
    </message>
    <message>
        <source>%1 cannot give each frame of the play range a value of its own: a keyed freeze needs a finer control or a shorter play range.</source>
        <translation>%1 kann nicht jedem Bild des Abspielbereichs einen eigenen Wert geben: Einfrieren mit Schlüsseln braucht eine feinere Steuerung oder einen kürzeren Abspielbereich.</translation>
    </message>
    <message>
        <source>frozen without attenuation: it would scale its animation outside the play range too</source>
        <translation>ohne Abschwächung eingefroren: sie würde auch ihre Animation außerhalb des Abspielbereichs skalieren</translation>
    </message>
    <message>
        <source>it would not read as before at every frame</source>
        <translation>sie hätte nicht in jedem Bild den Wert wie zuvor</translation>
    </message>
    <message>
        <source>ERC Freeze</source>
        <translation>ERC-Einfrieren</translation>
    </message>
    <message>
        <source>These properties were not frozen as asked:

%1</source>
        <translation>Diese Eigenschaften wurden nicht wie gewünscht eingefroren:

%1</translation>
    </message>
    <message>
        <source>A freeze needs a numeric control property.</source>
        <translation>Einfrieren braucht eine numerische Steuerungseigenschaft.</translation>
    </message>
    <message>
        <source>The limits of %1 leave it no value but 0.</source>
        <translation>Die Grenzen von %1 lassen ihr keinen Wert außer 0.</translation>
    </message>
    <message>
        <source>A keyed freeze needs a clamped control with a range and a play range of more than one frame.</source>
        <translation>Einfrieren mit Schlüsseln braucht eine begrenzte Steuerung mit einem Bereich und einen Abspielbereich von mehr als einem Bild.</translation>
    </message>
    <message>
        <source>the control does not read one value at every frame</source>
        <translation>die Steuerung hat nicht in jedem Bild denselben Wert</translation>
    </message>
    <message>
        <source>the control reads 0 and cannot be turned on without moving what it already drives</source>
        <translation>die Steuerung steht auf 0 und lässt sich nicht einschalten, ohne zu bewegen, was sie schon steuert</translation>
    </message>
    <message numerus="yes">
        <source>Froze %n properties into %1</source>
        <translation>
            <numerusform>%n Eigenschaft in %1 eingefroren</numerusform>
            <numerusform>%n Eigenschaften in %1 eingefroren</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; %n left as they were</source>
        <translation>
            <numerusform>; %n unverändert gelassen</numerusform>
            <numerusform>; %n unverändert gelassen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OxERCFreezeAction</name>
    <message>
        <source>&apos;Freezes&apos; the current state of numeric properties on the figure, with values that are not their respective defaults, to a single controlling property via an ERC link.</source>
        <translation>„Friert“ den aktuellen Zustand der numerischen Eigenschaften der Figur, deren Werte von ihren jeweiligen Standardwerten abweichen, über eine ERC-Verknüpfung in eine einzelne steuernde Eigenschaft ein.</translation>
    </message>
</context>
<context>
    <name>OxERCFreezeDlg</name>
    <message>
        <source>ERC Freeze Options</source>
        <translation>Optionen für ERC-Einfrieren</translation>
    </message>
    <message>
        <source>Control Property Selection</source>
        <translation>Auswahl der Steuereigenschaft</translation>
    </message>
    <message>
        <source>Attenuate : </source>
        <translation>Abschwächen : </translation>
    </message>
    <message>
        <source>Mode :</source>
        <translation>Modus :</translation>
    </message>
    <message>
        <source>Sub-Component(s)</source>
        <translation>Unterkomponente(n)</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Steuerung</translation>
    </message>
    <message>
        <source>Keyed (Extract from Play Range)</source>
        <translation>Mit Schlüsseln (aus Abspielbereich extrahieren)</translation>
    </message>
    <message>
        <source>Freeze Properties</source>
        <translation>Einzufrierende Eigenschaften</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Eigenschaft</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>Knoten</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Objekt</translation>
    </message>
    <message>
        <source>Raw Value</source>
        <translation>Rohwert</translation>
    </message>
    <message>
        <source>Default Value</source>
        <translation>Standardwert</translation>
    </message>
    <message>
        <source>Additional Options</source>
        <translation>Weitere Optionen</translation>
    </message>
    <message>
        <source>Restore Figure</source>
        <translation>Figur wiederherstellen</translation>
    </message>
    <message>
        <source>Apply Control Property</source>
        <translation>Steuereigenschaft anwenden</translation>
    </message>
    <message>
        <source>Restore Figure Rigging</source>
        <translation>Rigging der Figur wiederherstellen</translation>
    </message>
    <message>
        <source>Toggle Selected</source>
        <translation>Ausgewählte umschalten</translation>
    </message>
    <message>
        <source>ERC Freeze</source>
        <translation>ERC-Einfrieren</translation>
    </message>
    <message>
        <source>You must select a node.</source>
        <translation>Sie müssen einen Knoten auswählen.</translation>
    </message>
    <message>
        <source>You must select a property.</source>
        <translation>Sie müssen eine Eigenschaft auswählen.</translation>
    </message>
    <message>
        <source>???</source>
        <translation>???</translation>
    </message>
    <message>
        <source>keys</source>
        <translation>Schlüssel</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
</context>
<context>
    <name>OxERCLink</name>
    <message>
        <source>Delta Add</source>
        <translation>Delta addieren</translation>
    </message>
    <message>
        <source>Divide Into</source>
        <translation>Teilen in</translation>
    </message>
    <message>
        <source>Divide By</source>
        <translation>Teilen durch</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>Multiplizieren</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>Subtrahieren</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Addieren</translation>
    </message>
    <message>
        <source>Keyed</source>
        <translation>Mit Schlüsseln</translation>
    </message>
</context>
<context>
    <name>OxFilterNavigationBar</name>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>Previous Page</source>
        <translation>Vorige Seite</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <source>Entries per Page</source>
        <translation>Einträge je Seite</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Switch View</source>
        <translation>Ansicht wechseln</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtern</translation>
    </message>
    <message>
        <source>Filter %1</source>
        <translation>%1 filtern</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
</context>
<context>
    <name>OxHostOptions</name>
    <message>
        <source>Loads the plug-ins and a scene and opens the main window; can also run headless for scripts, screenshots and view dumps.</source>
        <translation>Lädt die Plug-ins und eine Szene und öffnet das Hauptfenster; läuft für Skripte, Bildschirmfotos und Ansichtsausgaben auch ohne Oberfläche.</translation>
    </message>
    <message>
        <source>Selects the nodes with these ids, the first one primary.</source>
        <translation>Wählt die Knoten mit diesen Kennungen aus, den ersten als primären.</translation>
    </message>
    <message>
        <source>Runs the script after the scene is loaded; may be repeated.</source>
        <translation>Führt das Skript aus, nachdem die Szene geladen ist; mehrfach angebbar.</translation>
    </message>
    <message>
        <source>Writes the main window as a PNG image once every pending refresh has run.</source>
        <translation>Speichert das Hauptfenster als PNG-Bild, sobald alle ausstehenden Aktualisierungen gelaufen sind.</translation>
    </message>
    <message>
        <source>Prints the rows of the item view with this object name; may be repeated.</source>
        <translation>Gibt die Zeilen der Elementansicht mit diesem Objektnamen aus; mehrfach angebbar.</translation>
    </message>
    <message>
        <source>How many levels of rows --dump-view prints (default: 8).</source>
        <translation>Wie viele Zeilenebenen --dump-view ausgibt (Standard: 8).</translation>
    </message>
    <message>
        <source>Exits after loading, scripts, screenshot and dump (always so without a display).</source>
        <translation>Beendet sich nach Laden, Skripten, Bildschirmfoto und Ausgabe (ohne Anzeige immer).</translation>
    </message>
    <message>
        <source>The scene file to open (default: the sample scene).</source>
        <translation>Die zu öffnende Szenendatei (Standard: die Beispielszene).</translation>
    </message>
    <message>
        <source>one scene file at most, got %1</source>
        <translation>höchstens eine Szenendatei, erhalten: %1</translation>
    </message>
    <message>
        <source>--plugins: %1 is not a folder</source>
        <translation>--plugins: %1 ist kein Ordner</translation>
    </message>
    <message>
        <source>--select: empty node id in &quot;%1&quot;</source>
        <translation>--select: leere Knotenkennung in „%1“</translation>
    </message>
    <message>
        <source>--screenshot: no file name</source>
        <translation>--screenshot: kein Dateiname</translation>
    </message>
    <message>
        <source>--dump-view: no view name</source>
        <translation>--dump-view: kein Ansichtsname</translation>
    </message>
    <message>
        <source>--depth: &quot;%1&quot; is not a number of levels (0 or more)</source>
        <translation>--depth: „%1“ ist keine Anzahl von Ebenen (0 oder mehr)</translation>
    </message>
    <message>
        <source>Loads the plug-ins of DIR (default: the build tree&apos;s or the installation&apos;s plug-ins folder); may be repeated.</source>
        <translation>Lädt die Plug-ins aus DIR (Standard: der Plug-in-Ordner des Build-Verzeichnisses bzw. der Installation); mehrfach möglich.</translation>
    </message>
    <message>
        <source>Stops a script that runs for longer than SECONDS with an error (default: %1; 0: no limit).</source>
        <translation>Bricht ein Skript, das länger als SECONDS läuft, mit einem Fehler ab (Vorgabe: %1; 0: ohne Grenze).</translation>
    </message>
    <message>
        <source>--script-time-limit: &quot;%1&quot; is not a number of seconds (0 or more)</source>
        <translation>--script-time-limit: „%1“ ist keine Anzahl von Sekunden (0 oder mehr)</translation>
    </message>
</context>
<context>
    <name>OxHostWindow</name>
    <message>
        <source>Scenes (*.oxscene);;All files (*)</source>
        <translation>Szenen (*.oxscene);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>&amp;About oxhost</source>
        <translation>&amp;Über oxhost</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message numerus="yes">
        <source>%n plug-in(s) loaded from %1</source>
        <translation>
            <numerusform>%n Plug-in aus %1 geladen</numerusform>
            <numerusform>%n Plug-ins aus %1 geladen</numerusform>
        </translation>
    </message>
    <message>
        <source>no scene to load into</source>
        <translation>keine Szene, in die geladen werden kann</translation>
    </message>
    <message>
        <source>Loaded %1</source>
        <translation>%1 geladen</translation>
    </message>
    <message>
        <source>%1: no scene to save</source>
        <translation>%1: keine Szene zum Speichern</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>%1 gespeichert</translation>
    </message>
    <message>
        <source>oxhost</source>
        <translation>oxhost</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>The scene %1 has changed. Save the changes?</source>
        <translation>Die Szene %1 wurde geändert. Änderungen speichern?</translation>
    </message>
    <message>
        <source>Open Scene</source>
        <translation>Szene öffnen</translation>
    </message>
    <message>
        <source>Save Scene As</source>
        <translation>Szene speichern unter</translation>
    </message>
    <message>
        <source>&lt;b&gt;oxhost&lt;/b&gt; %1, SDK %2</source>
        <translation>&lt;b&gt;oxhost&lt;/b&gt; %1, SDK %2</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>About oxhost</source>
        <translation>Über oxhost</translation>
    </message>
    <message numerus="yes">
        <source>%n node(s)</source>
        <translation>
            <numerusform>%n Knoten</numerusform>
            <numerusform>%n Knoten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n selected</source>
        <translation>
            <numerusform>%n ausgewählt</numerusform>
            <numerusform>%n ausgewählt</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>%1[*] - oxhost</source>
        <translation>%1[*] - oxhost</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederholen: %1</translation>
    </message>
    <message>
        <source>Reset Layout</source>
        <translation>Layout zurücksetzen</translation>
    </message>
</context>
<context>
    <name>OxKeyAddWgt</name>
    <message>
        <source>Keys</source>
        <translation>Schlüssel</translation>
    </message>
</context>
<context>
    <name>OxLinkBreakdown</name>
    <message>
        <source>Step</source>
        <translation>Schritt</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Steuerung</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Rechnung</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Änderung</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Animated at frame %1</source>
        <translation>Animiert bei Bild %1</translation>
    </message>
    <message>
        <source>Raw value</source>
        <translation>Rohwert</translation>
    </message>
    <message>
        <source>%1 x %2</source>
        <translation>%1 x %2</translation>
    </message>
    <message>
        <source>+ %1</source>
        <translation>+ %1</translation>
    </message>
    <message>
        <source>- %1</source>
        <translation>- %1</translation>
    </message>
    <message>
        <source>keys at %1</source>
        <translation>Schlüssel bei %1</translation>
    </message>
    <message>
        <source>x %1</source>
        <translation>x %1</translation>
    </message>
    <message>
        <source>/ %1</source>
        <translation>/ %1</translation>
    </message>
    <message>
        <source>%1 / value</source>
        <translation>%1 / Wert</translation>
    </message>
    <message>
        <source>Clamped to limits</source>
        <translation>Auf Grenzen beschränkt</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>Rounded to a whole number</source>
        <translation>Auf ganze Zahl gerundet</translation>
    </message>
</context>
<context>
    <name>OxLinkCurveWgt</name>
    <message>
        <source>Move Key</source>
        <translation>Schlüssel verschieben</translation>
    </message>
    <message>
        <source>Add Key</source>
        <translation>Schlüssel hinzufügen</translation>
    </message>
    <message>
        <source>Remove Key</source>
        <translation>Schlüssel entfernen</translation>
    </message>
    <message>
        <source>Choose an ERC link to see its curve.</source>
        <translation>Wählen Sie eine ERC-Verknüpfung, um ihre Kurve zu sehen.</translation>
    </message>
</context>
<context>
    <name>OxLinkPane</name>
    <message>
        <source>Link Inspector</source>
        <translation>Verknüpfungsinspektor</translation>
    </message>
    <message>
        <source>Driven by</source>
        <translation>Gesteuert von</translation>
    </message>
    <message>
        <source>Drives</source>
        <translation>Steuert</translation>
    </message>
    <message>
        <source>Choose a property in the Property Hierarchy or the Parameters pane.</source>
        <translation>Wählen Sie eine Eigenschaft in der Eigenschaftshierarchie oder im Parameterbereich.</translation>
    </message>
    <message>
        <source>%1 = %2</source>
        <translation>%1 = %2</translation>
    </message>
    <message>
        <source>(alias of %1)</source>
        <translation>(Alias von %1)</translation>
    </message>
    <message>
        <source>(linked with %1: both hold this raw value)</source>
        <translation>(verbunden mit %1: beide haben diesen Rohwert)</translation>
    </message>
    <message>
        <source>%1: %2 drives %3</source>
        <translation>%1: %2 steuert %3</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1 : %2</translation>
    </message>
</context>
<context>
    <name>OxMainWindow</name>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Werkzeuge</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
</context>
<context>
    <name>OxNodeSelectionDropDown</name>
    <message>
        <source>Select a node</source>
        <translation>Knoten auswählen</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>OxPEKeyValueEditor</name>
    <message>
        <source>k:</source>
        <translation>S:</translation>
    </message>
    <message>
        <source>v:</source>
        <translation>W:</translation>
    </message>
</context>
<context>
    <name>OxPaneAction</name>
    <message>
        <source>Shows or hides the %1 pane.</source>
        <translation>Zeigt oder verbirgt den Bereich %1.</translation>
    </message>
</context>
<context>
    <name>OxParameterTree</name>
    <message>
        <source>Property</source>
        <translation>Eigenschaft</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
</context>
<context>
    <name>OxParametersPane</name>
    <message>
        <source>Parameters</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Shows the properties whose label contains the text, in any case.</source>
        <translation>Zeigt die Eigenschaften, deren Bezeichnung den Text enthält, ohne Rücksicht auf Groß- und Kleinschreibung.</translation>
    </message>
</context>
<context>
    <name>OxPluginMgr</name>
    <message>
        <source>the plug-ins folder does not exist</source>
        <translation>der Plug-in-Ordner existiert nicht</translation>
    </message>
    <message>
        <source>already loaded</source>
        <translation>bereits geladen</translation>
    </message>
    <message>
        <source>cannot be loaded: %1</source>
        <translation>kann nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>not a plug-in: it does not export %1</source>
        <translation>kein Plug-in: %1 wird nicht exportiert</translation>
    </message>
    <message>
        <source>its entry points failed</source>
        <translation>seine Einstiegspunkte sind fehlgeschlagen</translation>
    </message>
    <message>
        <source>built against SDK %1, but this host provides SDK %2 (major versions differ)</source>
        <translation>mit SDK %1 erstellt, dieser Host bietet aber SDK %2 (die Hauptversionen unterscheiden sich)</translation>
    </message>
    <message>
        <source>getPluginDefinition returned no plug-in</source>
        <translation>getPluginDefinition hat kein Plug-in geliefert</translation>
    </message>
    <message>
        <source>the plug-in &quot;%1&quot; is loaded already from %2</source>
        <translation>das Plug-in „%1“ ist bereits aus %2 geladen</translation>
    </message>
</context>
<context>
    <name>OxPropertyHierarchyEditView</name>
    <message>
        <source>Some properties could not be linked for the following reasons:</source>
        <translation>Einige Eigenschaften konnten aus folgenden Gründen nicht verknüpft werden:</translation>
    </message>
    <message>
        <source>

Circular Links:</source>
        <translation>

Zirkuläre Verknüpfungen:</translation>
    </message>
    <message>
        <source>

Link Already Exists:</source>
        <translation>

Verknüpfung besteht bereits:</translation>
    </message>
    <message>
        <source>

Non-Numeric Property:</source>
        <translation>

Nicht numerische Eigenschaft:</translation>
    </message>
    <message>
        <source>Property Hierarchy</source>
        <translation>Eigenschaftshierarchie</translation>
    </message>
    <message>
        <source>Would you like to create an alias for &quot;%1&quot; on &quot;%2&quot;?</source>
        <translation>Möchten Sie auf „%2“ einen Alias für „%1“ erstellen?</translation>
    </message>
    <message>
        <source>Would you like to create aliases for %1 properties on &quot;%2&quot;?</source>
        <translation>Möchten Sie auf „%2“ Aliase für %1 Eigenschaften erstellen?</translation>
    </message>
    <message>
        <source>Remove Selected</source>
        <translation>Ausgewählte entfernen</translation>
    </message>
    <message>
        <source>Expand</source>
        <translation>Aufklappen</translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation>Zuklappen</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Festlegen</translation>
    </message>
    <message>
        <source>Limits To Extents</source>
        <translation>Grenzen auf Wertebereich</translation>
    </message>
    <message>
        <source>Limits To Extents Recursive</source>
        <translation>Grenzen auf Wertebereich (rekursiv)</translation>
    </message>
    <message>
        <source>Scalars...</source>
        <translation>Skalare...</translation>
    </message>
    <message>
        <source>Save With...</source>
        <translation>Speichern mit...</translation>
    </message>
    <message>
        <source>Jump To Selected Property</source>
        <translation>Zur ausgewählten Eigenschaft springen</translation>
    </message>
    <message>
        <source>ERC Bake (Delta Add, Add, Subtract)</source>
        <translation>ERC-Backen (Delta addieren, Addieren, Subtrahieren)</translation>
    </message>
    <message>
        <source>ERC Bake to Play Range (Keyed)</source>
        <translation>ERC-Backen über Abspielbereich (Mit Schlüsseln)</translation>
    </message>
    <message>
        <source>Parameter Settings...</source>
        <translation>Parametereinstellungen...</translation>
    </message>
    <message>
        <source>Show in %1</source>
        <translation>In %1 anzeigen</translation>
    </message>
    <message>
        <source>Scalar :</source>
        <translation>Skalar :</translation>
    </message>
    <message>
        <source>Set Scalar</source>
        <translation>Skalar festlegen</translation>
    </message>
    <message>
        <source>Sub-Component</source>
        <translation>Unterkomponente</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Steuerung</translation>
    </message>
    <message>
        <source>Save With</source>
        <translation>Speichern mit</translation>
    </message>
    <message>
        <source>Save With :</source>
        <translation>Speichern mit :</translation>
    </message>
</context>
<context>
    <name>OxPropertyHierarchyEditViewModel</name>
    <message>
        <source>1st Stage (Add/Subtract)</source>
        <translation>1. Stufe (Addieren/Subtrahieren)</translation>
    </message>
    <message>
        <source>2nd Stage (Multiply/Divide)</source>
        <translation>2. Stufe (Multiplizieren/Teilen)</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Attribute</translation>
    </message>
    <message>
        <source>Save With: %1</source>
        <translation>Speichern mit: %1</translation>
    </message>
    <message>
        <source>Type: %1</source>
        <translation>Typ: %1</translation>
    </message>
    <message>
        <source>Scalar: %1</source>
        <translation>Skalar: %1</translation>
    </message>
    <message>
        <source>Key Type: %1</source>
        <translation>Schlüsseltyp: %1</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>Constant</source>
        <translation>Konstant</translation>
    </message>
    <message>
        <source>TCB</source>
        <translation>TCB</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Schlüssel</translation>
    </message>
    <message>
        <source>Key %1: %2</source>
        <translation>Schlüssel %1: %2</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Bones</source>
        <translation>Knochen</translation>
    </message>
    <message>
        <source>Controllers</source>
        <translation>Steuerungen</translation>
    </message>
    <message>
        <source>Sub-Components</source>
        <translation>Unterkomponenten</translation>
    </message>
    <message>
        <source>Aliases</source>
        <translation>Aliase</translation>
    </message>
    <message>
        <source>Node/Property</source>
        <translation>Knoten/Eigenschaft</translation>
    </message>
    <message>
        <source>Node &lt;Figure&gt;</source>
        <translation>Knoten &lt;Figur&gt;</translation>
    </message>
    <message>
        <source>Save With:</source>
        <translation>Speichern mit:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Typ:</translation>
    </message>
    <message>
        <source>Scalar:</source>
        <translation>Skalar:</translation>
    </message>
    <message>
        <source>Key Type:</source>
        <translation>Schlüsseltyp:</translation>
    </message>
    <message>
        <source>Link: %1</source>
        <translation>Verknüpft mit: %1</translation>
    </message>
    <message>
        <source>Alias Of: %1</source>
        <translation>Alias von: %1</translation>
    </message>
</context>
<context>
    <name>OxPropertyHierarchyEditViewWgt</name>
    <message>
        <source>The filter does not compile: %1</source>
        <translation>Der Filter ist ungültig: %1</translation>
    </message>
    <message>
        <source>Shows the property rows whose text contains what is typed, in any case.
A row&apos;s text is the property&apos;s name, then its label in parentheses when the two differ: xrot (Bend).
wc::PATTERN  the whole row text matches a wildcard pattern (* any text, ? one character): wc::*(Bend)
rx::EXPR  the whole row text matches a regular expression, case-sensitive: rx::CTRL.*Bend.*
rx::ci::EXPR  the same, in any case: rx::ci::.*bend\)</source>
        <translation>Zeigt die Eigenschaftszeilen, deren Text das Eingegebene enthält, ohne Rücksicht auf Groß- und Kleinschreibung.
Der Text einer Zeile ist der Name der Eigenschaft, dahinter ihre Bezeichnung in Klammern, wenn beide verschieden sind: xrot (Bend).
wc::MUSTER  der ganze Zeilentext passt auf ein Platzhaltermuster (* beliebiger Text, ? ein Zeichen): wc::*(Bend)
rx::AUSDRUCK  der ganze Zeilentext passt auf einen regulären Ausdruck, Groß- und Kleinschreibung zählt: rx::CTRL.*Bend.*
rx::ci::AUSDRUCK  ebenso, ohne Rücksicht auf Groß- und Kleinschreibung: rx::ci::.*bend\)</translation>
    </message>
</context>
<context>
    <name>OxPropertyHierarchyPane</name>
    <message>
        <source>Property Hierarchy</source>
        <translation>Eigenschaftshierarchie</translation>
    </message>
</context>
<context>
    <name>OxPropertyHierarchyPaneContextMenu</name>
    <message>
        <source>Property Hierarchy Context</source>
        <translation>Kontext der Eigenschaftshierarchie</translation>
    </message>
</context>
<context>
    <name>OxPropertySelectionDropDown</name>
    <message>
        <source>Select a property</source>
        <translation>Eigenschaft auswählen</translation>
    </message>
    <message>
        <source>(No Group)</source>
        <translation>(Keine Gruppe)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>OxPropertySelectionWgt</name>
    <message>
        <source>Node :</source>
        <translation>Knoten :</translation>
    </message>
    <message>
        <source>Property :</source>
        <translation>Eigenschaft :</translation>
    </message>
    <message>
        <source>Create New...</source>
        <translation>Neu erstellen...</translation>
    </message>
</context>
<context>
    <name>OxPropertyWgt</name>
    <message>
        <source>Parameter Settings</source>
        <translation>Parametereinstellungen</translation>
    </message>
    <message>
        <source>Name :</source>
        <translation>Name :</translation>
    </message>
    <message>
        <source>Label :</source>
        <translation>Bezeichnung :</translation>
    </message>
    <message>
        <source>Minimum :</source>
        <translation>Minimum :</translation>
    </message>
    <message>
        <source>Maximum :</source>
        <translation>Maximum :</translation>
    </message>
    <message>
        <source>Clamped</source>
        <translation>Begrenzt</translation>
    </message>
    <message>
        <source>Sensitivity :</source>
        <translation>Empfindlichkeit :</translation>
    </message>
    <message>
        <source>Default :</source>
        <translation>Standardwert :</translation>
    </message>
    <message>
        <source>The property no longer exists.</source>
        <translation>Die Eigenschaft existiert nicht mehr.</translation>
    </message>
    <message>
        <source>The %1 &quot;%2&quot; is not a number.</source>
        <translation>%1 „%2“ ist keine Zahl.</translation>
    </message>
    <message>
        <source>The %1 of an integer property must be a whole number.</source>
        <translation>%1 einer Ganzzahl-Eigenschaft muss eine ganze Zahl sein.</translation>
    </message>
    <message>
        <source>Please enter a label.</source>
        <translation>Bitte geben Sie eine Bezeichnung ein.</translation>
    </message>
    <message>
        <source>minimum</source>
        <translation>Das Minimum</translation>
    </message>
    <message>
        <source>maximum</source>
        <translation>Das Maximum</translation>
    </message>
    <message>
        <source>sensitivity</source>
        <translation>Die Empfindlichkeit</translation>
    </message>
    <message>
        <source>default value</source>
        <translation>Der Standardwert</translation>
    </message>
    <message>
        <source>The minimum must not be greater than the maximum.</source>
        <translation>Das Minimum darf nicht größer als das Maximum sein.</translation>
    </message>
    <message>
        <source>The sensitivity must be greater than 0.</source>
        <translation>Die Empfindlichkeit muss größer als 0 sein.</translation>
    </message>
    <message>
        <source>The default value must lie between the minimum and the maximum.</source>
        <translation>Der Standardwert muss zwischen Minimum und Maximum liegen.</translation>
    </message>
    <message>
        <source>~deleted~</source>
        <translation>~gelöscht~</translation>
    </message>
</context>
<context>
    <name>OxRigBatch</name>
    <message>
        <source>%1: the worker failed: %2</source>
        <translation>%1: der Arbeitsprozess ist gescheitert: %2</translation>
    </message>
</context>
<context>
    <name>OxRigCheck</name>
    <message>
        <source>the %1 link from %2</source>
        <translation>die %1-Verknüpfung von %2</translation>
    </message>
    <message>
        <source>%1 has the scalar 0 and drives nothing</source>
        <translation>%1 hat den Faktor 0 und steuert nichts</translation>
    </message>
    <message numerus="yes">
        <source>%1 has %n key(s); it needs two to follow its controller</source>
        <translation>
            <numerusform>%1 hat %n Schlüssel; sie braucht zwei, um ihrer Steuereigenschaft zu folgen</numerusform>
            <numerusform>%1 hat %n Schlüssel; sie braucht zwei, um ihrer Steuereigenschaft zu folgen</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 adds 0 at every key and drives nothing</source>
        <translation>%1 addiert an jedem Schlüssel 0 und steuert nichts</translation>
    </message>
    <message>
        <source>%1 divides by 0 now: it does nothing, and jumps as the divisor leaves 0</source>
        <translation>%1 teilt jetzt durch 0: sie bewirkt nichts und springt, sobald der Teiler 0 verlässt</translation>
    </message>
    <message>
        <source>%1 reads a property of %2, outside %3</source>
        <translation>%1 liest eine Eigenschaft von %2, außerhalb von %3</translation>
    </message>
    <message>
        <source>the default %1 lies outside the limits %2 to %3</source>
        <translation>der Standardwert %1 liegt außerhalb der Grenzen %2 bis %3</translation>
    </message>
    <message>
        <source>the scene would not save: %1</source>
        <translation>die Szene ließe sich nicht speichern: %1</translation>
    </message>
</context>
<context>
    <name>OxRigEngines</name>
    <message>
        <source>the bake failed with an exception</source>
        <translation>das Backen ist mit einer Ausnahme gescheitert</translation>
    </message>
    <message>
        <source>the control drives no Keyed link</source>
        <translation>die Steuereigenschaft steuert keine Keyed-Verknüpfung</translation>
    </message>
    <message>
        <source>the control drives no Delta Add, Add or Subtract link</source>
        <translation>die Steuereigenschaft steuert keine Verknüpfung vom Typ Delta Add, Add oder Subtract</translation>
    </message>
    <message>
        <source>a keyed freeze needs a clamped control property</source>
        <translation>ein Einfrieren mit Schlüsseln braucht eine begrenzte Steuereigenschaft</translation>
    </message>
    <message>
        <source>the freeze failed with an exception</source>
        <translation>das Einfrieren ist mit einer Ausnahme gescheitert</translation>
    </message>
    <message>
        <source>there is nothing to freeze</source>
        <translation>es gibt nichts einzufrieren</translation>
    </message>
    <message>
        <source>no property was frozen</source>
        <translation>keine Eigenschaft wurde eingefroren</translation>
    </message>
    <message>
        <source>%1 (link %2)</source>
        <translation>%1 (Verknüpfung %2)</translation>
    </message>
</context>
<context>
    <name>OxRigJob</name>
    <message>
        <source>Scene           %1</source>
        <translation>Szene           %1</translation>
    </message>
</context>
<context>
    <name>OxRigOptions</name>
    <message>
        <source>Works on N files at once (default 1).</source>
        <translation>Bearbeitet N Dateien zugleich (Standard 1).</translation>
    </message>
    <message>
        <source>Findings as one JSON object a line.</source>
        <translation>Befunde als ein JSON-Objekt je Zeile.</translation>
    </message>
    <message>
        <source>The control property, as NODE/PROP.</source>
        <translation>Die Steuereigenschaft, als NODE/PROP.</translation>
    </message>
    <message>
        <source>Bake Keyed links, or freeze the play range&apos;s animation.</source>
        <translation>Backt Keyed-Verknüpfungen oder friert die Animation des Abspielbereichs ein.</translation>
    </message>
    <message>
        <source>The properties to freeze (default: every one that is not at its default).</source>
        <translation>Die einzufrierenden Eigenschaften (Standard: jede, die nicht auf ihrem Standardwert steht).</translation>
    </message>
    <message>
        <source>Leaves the frozen properties at their values.</source>
        <translation>Lässt die eingefrorenen Eigenschaften auf ihren Werten.</translation>
    </message>
    <message>
        <source>Leaves the control at its value.</source>
        <translation>Lässt die Steuereigenschaft auf ihrem Wert.</translation>
    </message>
    <message>
        <source>An attenuating property, as NODE/PROP.</source>
        <translation>Eine abschwächende Eigenschaft, als NODE/PROP.</translation>
    </message>
    <message>
        <source>What the attenuating property multiplies: sub-components (default) or controller.</source>
        <translation>Was die abschwächende Eigenschaft multipliziert: sub-components (Standard) oder controller.</translation>
    </message>
    <message>
        <source>Writes the result to OUT.</source>
        <translation>Schreibt das Ergebnis nach OUT.</translation>
    </message>
    <message>
        <source>Writes the result over FILE.</source>
        <translation>Schreibt das Ergebnis über FILE.</translation>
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
        <translation>
Befehle:
  check FILE...     meldet, was in jedem Rig wahrscheinlich falsch ist
  bake FILE...      backt die Verknüpfungen, die die Steuereigenschaft steuert (--control, -o oder --in-place)
  freeze FILE...    friert die Pose in Verknüpfungen der Steuereigenschaft ein (--control, -o oder --in-place)
  summary [FILE]    gibt aus, was eine Szene enthält

Exit-Status: 0 nichts zu melden, 1 Befunde, 2 eine Datei ließ sich nicht lesen oder schreiben,
64 falscher Aufruf.
</translation>
    </message>
    <message>
        <source>oxrig %1: the option %2 does not apply</source>
        <translation>oxrig %1: die Option %2 gilt hier nicht</translation>
    </message>
    <message>
        <source>oxrig: %1 would be written in place: use --in-place</source>
        <translation>oxrig: %1 würde an Ort und Stelle geschrieben: --in-place verwenden</translation>
    </message>
    <message>
        <source>oxrig: --control NODE/PROP is needed</source>
        <translation>oxrig: --control NODE/PROP wird gebraucht</translation>
    </message>
    <message>
        <source>oxrig: give one of -o OUT and --in-place</source>
        <translation>oxrig: genau eines von -o OUT und --in-place angeben</translation>
    </message>
    <message>
        <source>oxrig: -o takes one input file; use --in-place for several</source>
        <translation>oxrig: -o nimmt eine Eingabedatei; für mehrere --in-place verwenden</translation>
    </message>
    <message>
        <source>The rig tools without a window.</source>
        <translation>Die Rig-Werkzeuge ohne Fenster.</translation>
    </message>
    <message>
        <source>check, bake, freeze or summary</source>
        <translation>check, bake, freeze oder summary</translation>
    </message>
    <message>
        <source>The scene files.</source>
        <translation>Die Szenendateien.</translation>
    </message>
    <message>
        <source>oxrig: no command given (check, bake, freeze or summary); see --help</source>
        <translation>oxrig: kein Befehl angegeben (check, bake, freeze oder summary); siehe --help</translation>
    </message>
    <message>
        <source>oxrig: unknown command %1; see --help</source>
        <translation>oxrig: unbekannter Befehl %1; siehe --help</translation>
    </message>
    <message>
        <source>oxrig %1: no file given</source>
        <translation>oxrig %1: keine Datei angegeben</translation>
    </message>
    <message>
        <source>oxrig summary: one scene file at most</source>
        <translation>oxrig summary: höchstens eine Szenendatei</translation>
    </message>
    <message>
        <source>oxrig: -j takes a number of 1 or more, not %1</source>
        <translation>oxrig: -j nimmt eine Zahl ab 1, nicht %1</translation>
    </message>
    <message>
        <source>oxrig: --attenuate-mode is sub-components or controller, not %1</source>
        <translation>oxrig: --attenuate-mode ist sub-components oder controller, nicht %1</translation>
    </message>
    <message>
        <source>oxrig: --attenuate-mode needs --attenuate NODE/PROP</source>
        <translation>oxrig: --attenuate-mode braucht --attenuate NODE/PROP</translation>
    </message>
</context>
<context>
    <name>OxRigPlace</name>
    <message>
        <source>%1 is not of the form NODE/PROP</source>
        <translation>%1 hat nicht die Form NODE/PROP</translation>
    </message>
    <message>
        <source>there is no node %1</source>
        <translation>es gibt keinen Knoten %1</translation>
    </message>
    <message>
        <source>the node %1 has no property %2</source>
        <translation>der Knoten %1 hat keine Eigenschaft %2</translation>
    </message>
    <message>
        <source>%1 is not numeric</source>
        <translation>%1 ist nicht numerisch</translation>
    </message>
</context>
<context>
    <name>OxSceneFile</name>
    <message>
        <source>%1: there is no scene to load into</source>
        <translation>%1: es gibt keine Szene, in die geladen werden kann</translation>
    </message>
    <message>
        <source>%1: cannot open: %2</source>
        <translation>%1: kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>%1: cannot read: %2</source>
        <translation>%1: kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1: cannot save the scene: %2</source>
        <translation>%1: die Szene kann nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>%1: cannot save the scene, it would not load again: %2</source>
        <translation>%1: die Szene kann nicht gespeichert werden, sie ließe sich nicht wieder laden: %2</translation>
    </message>
    <message>
        <source>%1: cannot write: %2</source>
        <translation>%1: kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>null</source>
        <translation>null</translation>
    </message>
    <message>
        <source>a boolean</source>
        <translation>ein Wahrheitswert</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>eine Zahl</translation>
    </message>
    <message>
        <source>a string</source>
        <translation>eine Zeichenkette</translation>
    </message>
    <message>
        <source>an array</source>
        <translation>ein Array</translation>
    </message>
    <message>
        <source>an object</source>
        <translation>ein Objekt</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>nichts</translation>
    </message>
    <message>
        <source>must be %1, not %2</source>
        <translation>muss %1 sein, nicht %2</translation>
    </message>
    <message>
        <source>unknown field</source>
        <translation>unbekanntes Feld</translation>
    </message>
    <message>
        <source>true or false</source>
        <translation>true oder false</translation>
    </message>
    <message>
        <source>must be an integer, not %1</source>
        <translation>muss eine ganze Zahl sein, nicht %1</translation>
    </message>
    <message>
        <source>must not be empty</source>
        <translation>darf nicht leer sein</translation>
    </message>
    <message>
        <source>a node id or null</source>
        <translation>eine Knotenkennung oder null</translation>
    </message>
    <message>
        <source>there is no node %1</source>
        <translation>es gibt keinen Knoten %1</translation>
    </message>
    <message>
        <source>line %1, column %2</source>
        <translation>Zeile %1, Spalte %2</translation>
    </message>
    <message>
        <source>not valid JSON: %1</source>
        <translation>kein gültiges JSON: %1</translation>
    </message>
    <message>
        <source>the document must be a JSON object</source>
        <translation>das Dokument muss ein JSON-Objekt sein</translation>
    </message>
    <message>
        <source>missing; this is not a scene file</source>
        <translation>fehlt; dies ist keine Szenendatei</translation>
    </message>
    <message>
        <source>must be %1; this is not a scene file</source>
        <translation>muss %1 sein; dies ist keine Szenendatei</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>fehlt</translation>
    </message>
    <message>
        <source>version %1 is not supported (this program reads version %2)</source>
        <translation>Version %1 wird nicht unterstützt (dieses Programm liest Version %2)</translation>
    </message>
    <message>
        <source>must be [start, end]</source>
        <translation>muss [Anfang, Ende] sein</translation>
    </message>
    <message>
        <source>must be a whole frame number</source>
        <translation>muss eine ganzzahlige Framenummer sein</translation>
    </message>
    <message>
        <source>the start %1 is after the end %2</source>
        <translation>der Anfang %1 liegt nach dem Ende %2</translation>
    </message>
    <message>
        <source>a node needs an &quot;id&quot;</source>
        <translation>ein Knoten braucht ein Feld &quot;id&quot;</translation>
    </message>
    <message>
        <source>%1 must not contain &quot;/&quot;, which separates node and property in references</source>
        <translation>%1 darf kein &quot;/&quot; enthalten, das in Verweisen Knoten und Eigenschaft trennt</translation>
    </message>
    <message>
        <source>%1 is already the id of nodes[%2]</source>
        <translation>%1 ist bereits die Kennung von nodes[%2]</translation>
    </message>
    <message>
        <source>unknown kind %1 (expected &quot;node&quot;, &quot;figure&quot;, &quot;legacyFigure&quot; or &quot;bone&quot;)</source>
        <translation>unbekannte Art %1 (erwartet: &quot;node&quot;, &quot;figure&quot;, &quot;legacyFigure&quot; oder &quot;bone&quot;)</translation>
    </message>
    <message>
        <source>a node cannot be its own parent</source>
        <translation>ein Knoten kann nicht sein eigener Elternknoten sein</translation>
    </message>
    <message>
        <source>the bone %1 does not name its &quot;figure&quot;</source>
        <translation>der Knochen %1 gibt im Feld &quot;figure&quot; keine Figur an</translation>
    </message>
    <message>
        <source>only bones name a figure</source>
        <translation>nur Knochen nennen eine Figur</translation>
    </message>
    <message>
        <source>a property needs a &quot;name&quot;</source>
        <translation>eine Eigenschaft braucht ein Feld &quot;name&quot;</translation>
    </message>
    <message>
        <source>the node %1 already has a property %2 (%3)</source>
        <translation>der Knoten %1 hat bereits eine Eigenschaft %2 (%3)</translation>
    </message>
    <message>
        <source>unknown property type %1 (expected &quot;float&quot;, &quot;int&quot;, &quot;enum&quot;, &quot;bool&quot;, &quot;color&quot;, &quot;node&quot; or &quot;string&quot;)</source>
        <translation>unbekannter Eigenschaftstyp %1 (erwartet: &quot;float&quot;, &quot;int&quot;, &quot;enum&quot;, &quot;bool&quot;, &quot;color&quot;, &quot;node&quot; oder &quot;string&quot;)</translation>
    </message>
    <message>
        <source>an alias takes this from the property it aliases</source>
        <translation>ein Alias übernimmt dies von der Eigenschaft, für die er steht</translation>
    </message>
    <message>
        <source>could not be created</source>
        <translation>konnte nicht erstellt werden</translation>
    </message>
    <message>
        <source>only numeric properties have this</source>
        <translation>nur numerische Eigenschaften haben dies</translation>
    </message>
    <message>
        <source>only enum properties have items</source>
        <translation>nur Aufzählungseigenschaften haben Einträge</translation>
    </message>
    <message>
        <source>the minimum %1 is greater than the maximum %2</source>
        <translation>das Minimum %1 ist größer als das Maximum %2</translation>
    </message>
    <message>
        <source>must be greater than 0</source>
        <translation>muss größer als 0 sein</translation>
    </message>
    <message>
        <source>a colour such as &quot;#ff8000&quot;</source>
        <translation>eine Farbe wie &quot;#ff8000&quot;</translation>
    </message>
    <message>
        <source>%1 is not a colour</source>
        <translation>%1 ist keine Farbe</translation>
    </message>
    <message>
        <source>%1 is not an item index (0 to %2)</source>
        <translation>%1 ist kein Eintragsindex (0 bis %2)</translation>
    </message>
    <message>
        <source>%1 is outside the limits %2 to %3 of a clamped property</source>
        <translation>%1 liegt außerhalb der Grenzen %2 bis %3 einer begrenzten Eigenschaft</translation>
    </message>
    <message>
        <source>an animation key must be [frame, value]</source>
        <translation>ein Animationsschlüssel muss [Frame, Wert] sein</translation>
    </message>
    <message>
        <source>frame %1 is keyed twice</source>
        <translation>Frame %1 hat zwei Schlüssel</translation>
    </message>
    <message>
        <source>%1 is not a figure</source>
        <translation>%1 ist keine Figur</translation>
    </message>
    <message>
        <source>the parents form a cycle: %1</source>
        <translation>die Elternknoten bilden einen Zyklus: %1</translation>
    </message>
    <message>
        <source>the parent was refused</source>
        <translation>der Elternknoten wurde abgelehnt</translation>
    </message>
    <message>
        <source>%1 must be &quot;nodeId/propertyName&quot;</source>
        <translation>%1 muss &quot;nodeId/propertyName&quot; sein</translation>
    </message>
    <message>
        <source>the node %1 has no property %2</source>
        <translation>der Knoten %1 hat keine Eigenschaft %2</translation>
    </message>
    <message>
        <source>a property cannot alias itself</source>
        <translation>eine Eigenschaft kann kein Alias ihrer selbst sein</translation>
    </message>
    <message>
        <source>%1 is itself an alias; alias its target %2</source>
        <translation>%1 ist selbst ein Alias; stattdessen dessen Ziel %2 als Alias angeben</translation>
    </message>
    <message>
        <source>%1 is not a numeric property</source>
        <translation>%1 ist keine numerische Eigenschaft</translation>
    </message>
    <message>
        <source>the alias is of type %1 like its target, not %2</source>
        <translation>der Alias hat wie sein Ziel den Typ %1, nicht %2</translation>
    </message>
    <message>
        <source>%1 cannot have aliases</source>
        <translation>%1 kann keine Aliase haben</translation>
    </message>
    <message>
        <source>the node refused the property</source>
        <translation>der Knoten hat die Eigenschaft abgelehnt</translation>
    </message>
    <message>
        <source>a property cannot be linked to itself</source>
        <translation>eine Eigenschaft kann nicht mit sich selbst verknüpft werden</translation>
    </message>
    <message>
        <source>%1 is an alias; link its target</source>
        <translation>%1 ist ein Alias; stattdessen dessen Ziel verknüpfen</translation>
    </message>
    <message>
        <source>the property is already linked to %1</source>
        <translation>die Eigenschaft ist bereits mit %1 verknüpft</translation>
    </message>
    <message>
        <source>%1 is already linked to %2</source>
        <translation>%1 ist bereits mit %2 verknüpft</translation>
    </message>
    <message>
        <source>the link was refused</source>
        <translation>die Verknüpfung wurde abgelehnt</translation>
    </message>
    <message>
        <source>%1 is an alias; link its target %2</source>
        <translation>%1 ist ein Alias; stattdessen dessen Ziel %2 verknüpfen</translation>
    </message>
    <message>
        <source>%1 cannot drive itself</source>
        <translation>%1 kann sich nicht selbst steuern</translation>
    </message>
    <message>
        <source>%1 already drives %2 through an earlier link</source>
        <translation>%1 steuert %2 bereits über eine frühere Verknüpfung</translation>
    </message>
    <message>
        <source>a link from %1 to %2 would close a cycle</source>
        <translation>eine Verknüpfung von %1 nach %2 würde einen Zyklus schließen</translation>
    </message>
    <message>
        <source>the link from %1 to %2 was refused</source>
        <translation>die Verknüpfung von %1 nach %2 wurde abgelehnt</translation>
    </message>
    <message>
        <source>a link needs a &quot;controller&quot;</source>
        <translation>eine Verknüpfung braucht ein Feld &quot;controller&quot;</translation>
    </message>
    <message>
        <source>a link needs a &quot;controlled&quot; property</source>
        <translation>eine Verknüpfung braucht eine gesteuerte Eigenschaft im Feld &quot;controlled&quot;</translation>
    </message>
    <message>
        <source>the link type %1 is not one of 0 to 6</source>
        <translation>der Verknüpfungstyp %1 liegt nicht zwischen 0 und 6</translation>
    </message>
    <message>
        <source>unknown interpolation %1 (expected &quot;Linear&quot;, &quot;Constant&quot; or &quot;TCB&quot;)</source>
        <translation>unbekannte Interpolation %1 (erwartet: &quot;Linear&quot;, &quot;Constant&quot; oder &quot;TCB&quot;)</translation>
    </message>
    <message>
        <source>a key must be [key, value] or [key, value, tension, continuity, bias]</source>
        <translation>ein Schlüssel muss [Schlüssel, Wert] oder [Schlüssel, Wert, Spannung, Kontinuität, Neigung] sein</translation>
    </message>
    <message>
        <source>the key %1 is given twice</source>
        <translation>der Schlüssel %1 ist doppelt angegeben</translation>
    </message>
    <message>
        <source>a node id</source>
        <translation>eine Knotenkennung</translation>
    </message>
    <message>
        <source>%1 is selected twice</source>
        <translation>%1 ist doppelt ausgewählt</translation>
    </message>
    <message>
        <source>%1 refers to the node %2, which is not in the scene</source>
        <translation>%1 verweist auf den Knoten %2, der nicht in der Szene ist</translation>
    </message>
    <message>
        <source>the property %1 is not on a node of the scene</source>
        <translation>die Eigenschaft %1 gehört zu keinem Knoten der Szene</translation>
    </message>
    <message>
        <source>no scene</source>
        <translation>keine Szene</translation>
    </message>
    <message>
        <source>a node has no name</source>
        <translation>ein Knoten hat keinen Namen</translation>
    </message>
    <message>
        <source>the node name %1 contains &quot;/&quot;</source>
        <translation>der Knotenname %1 enthält &quot;/&quot;</translation>
    </message>
    <message>
        <source>two nodes are named %1</source>
        <translation>zwei Knoten heißen %1</translation>
    </message>
    <message>
        <source>the selection</source>
        <translation>die Auswahl</translation>
    </message>
    <message>
        <source>the node %1 is of a kind that cannot be saved</source>
        <translation>der Knoten %1 ist von einer Art, die nicht gespeichert werden kann</translation>
    </message>
    <message>
        <source>the bone %1 belongs to no figure</source>
        <translation>der Knochen %1 gehört zu keiner Figur</translation>
    </message>
    <message>
        <source>the bone %1</source>
        <translation>der Knochen %1</translation>
    </message>
    <message>
        <source>the parent of %1</source>
        <translation>der Elternknoten von %1</translation>
    </message>
    <message>
        <source>a property of %1 has no name</source>
        <translation>eine Eigenschaft von %1 hat keinen Namen</translation>
    </message>
    <message>
        <source>the node %1 has two properties named %2</source>
        <translation>der Knoten %1 hat zwei Eigenschaften namens %2</translation>
    </message>
    <message>
        <source>the property %1 is of a type that cannot be saved</source>
        <translation>die Eigenschaft %1 hat einen Typ, der nicht gespeichert werden kann</translation>
    </message>
    <message>
        <source>the property %1</source>
        <translation>die Eigenschaft %1</translation>
    </message>
    <message>
        <source>the property %1 has a controller that cannot be saved</source>
        <translation>die Eigenschaft %1 hat eine Steuerung, die nicht gespeichert werden kann</translation>
    </message>
    <message>
        <source>%1: cannot open: not a regular file</source>
        <translation>%1: kann nicht geöffnet werden: keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>%1: cannot open: the file has %2 bytes, more than the %3 a scene file may have</source>
        <translation>%1: kann nicht geöffnet werden: die Datei hat %2 Bytes, mehr als die %3, die eine Szenendatei haben darf</translation>
    </message>
    <message>
        <source>%1: cannot open: the file has more than the %2 bytes a scene file may have</source>
        <translation>%1: kann nicht geöffnet werden: die Datei hat mehr als die %2 Bytes, die eine Szenendatei haben darf</translation>
    </message>
    <message>
        <source>the key %1 is given twice in one object</source>
        <translation>der Schlüssel %1 ist in einem Objekt doppelt angegeben</translation>
    </message>
    <message>
        <source>the node %1 lies deeper than %2 levels, the deepest a hierarchy may be</source>
        <translation>der Knoten %1 liegt tiefer als %2 Ebenen, die größte Tiefe einer Hierarchie</translation>
    </message>
    <message>
        <source>(%1 nodes in all)</source>
        <translation>(%1 Knoten insgesamt)</translation>
    </message>
    <message>
        <source>the linked properties share one value, but this one has %1 and %2 has %3</source>
        <translation>die verbundenen Eigenschaften teilen einen Wert, aber diese hat %1 und %2 hat %3</translation>
    </message>
    <message>
        <source>the linked properties share their keys, but this one has %1 and %2 has %3</source>
        <translation>die verbundenen Eigenschaften teilen ihre Schlüssel, aber diese hat %1 und %2 hat %3</translation>
    </message>
    <message>
        <source>the linked properties share their keys, but key %1 is [%2, %3] here and [%4, %5] on %6</source>
        <translation>die verbundenen Eigenschaften teilen ihre Schlüssel, aber Schlüssel %1 ist hier [%2, %3] und auf %6 [%4, %5]</translation>
    </message>
    <message>
        <source>%1: cannot save: not a regular file</source>
        <translation>%1: kann nicht gespeichert werden: keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>only colour properties have a brightness</source>
        <translation>nur Farbeigenschaften haben eine Helligkeit</translation>
    </message>
    <message>
        <source>only colour properties have a hue, saturation and alpha</source>
        <translation>nur Farbeigenschaften haben Farbton, Sättigung und Deckkraft</translation>
    </message>
    <message>
        <source>three numbers</source>
        <translation>drei Zahlen</translation>
    </message>
    <message>
        <source>must lie between 0 and 1, not %1</source>
        <translation>muss zwischen 0 und 1 liegen, nicht %1</translation>
    </message>
    <message>
        <source>true, false or a whole number</source>
        <translation>true, false oder eine ganze Zahl</translation>
    </message>
</context>
<context>
    <name>OxScenePane</name>
    <message>
        <source>Scene</source>
        <translation>Szene</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>Knoten</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Kennung</translation>
    </message>
</context>
<context>
    <name>OxSceneSummary</name>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Longest ERC link chain (%1 links):</source>
        <translation>Längste ERC-Verknüpfungskette (%1 Verknüpfungen):</translation>
    </message>
    <message>
        <source>  %1: %2 = %3 drives %4: raw %5, value %6</source>
        <translation>  %1: %2 = %3 steuert %4: Rohwert %5, Wert %6</translation>
    </message>
    <message>
        <source>One link of each type:</source>
        <translation>Eine Verknüpfung je Typ:</translation>
    </message>
    <message>
        <source>Nodes</source>
        <translation>Knoten</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>%1 public, %2 private, %3 numeric</source>
        <translation>%1 öffentlich, %2 privat, %3 numerisch</translation>
    </message>
    <message>
        <source>Aliases</source>
        <translation>Aliase</translation>
    </message>
    <message>
        <source>Property links</source>
        <translation>Verknüpfungen</translation>
    </message>
    <message>
        <source>ERC links</source>
        <translation>ERC-Links</translation>
    </message>
    <message>
        <source>%1 (primary)</source>
        <translation>%1 (primär)</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Auswahl</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>nichts</translation>
    </message>
    <message>
        <source>Play range</source>
        <translation>Abspielbereich</translation>
    </message>
    <message>
        <source>%1 to %2, frame %3</source>
        <translation>%1 bis %2, Frame %3</translation>
    </message>
</context>
<context>
    <name>OxSceneUndo</name>
    <message>
        <source>Change %1</source>
        <translation>%1 ändern</translation>
    </message>
    <message>
        <source>Change Link</source>
        <translation>Verknüpfung ändern</translation>
    </message>
    <message>
        <source>Change Play Range</source>
        <translation>Abspielbereich ändern</translation>
    </message>
    <message>
        <source>Add Link</source>
        <translation>Verknüpfung hinzufügen</translation>
    </message>
    <message>
        <source>Remove Link</source>
        <translation>Verknüpfung entfernen</translation>
    </message>
    <message>
        <source>Link Properties</source>
        <translation>Eigenschaften verbinden</translation>
    </message>
    <message>
        <source>Unlink Properties</source>
        <translation>Eigenschaften trennen</translation>
    </message>
    <message>
        <source>Add %1</source>
        <translation>%1 hinzufügen</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>%1 entfernen</translation>
    </message>
    <message>
        <source>Change Parent of %1</source>
        <translation>Übergeordneten Knoten von %1 ändern</translation>
    </message>
</context>
<context>
    <name>OxScriptHost</name>
    <message>
        <source>syntax error: the script ends too early</source>
        <translation>Syntaxfehler: das Skript endet zu früh</translation>
    </message>
    <message>
        <source>syntax error at column %1</source>
        <translation>Syntaxfehler in Spalte %1</translation>
    </message>
    <message numerus="yes">
        <source>stopped: the script ran for more than %n second(s)</source>
        <translation>
            <numerusform>abgebrochen: das Skript lief länger als %n Sekunde</numerusform>
            <numerusform>abgebrochen: das Skript lief länger als %n Sekunden</numerusform>
        </translation>
    </message>
    <message>
        <source>stopped: Escape was pressed</source>
        <translation>abgebrochen: Escape wurde gedrückt</translation>
    </message>
    <message>
        <source>stopped: the window was closed</source>
        <translation>abgebrochen: das Fenster wurde geschlossen</translation>
    </message>
</context>
<context>
    <name>oxhost</name>
    <message>
        <source>--select: the scene has no node &quot;%1&quot;</source>
        <translation>--select: die Szene hat keinen Knoten „%1“</translation>
    </message>
    <message>
        <source>--screenshot: cannot write %1</source>
        <translation>--screenshot: %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>No plug-ins folder at %1</source>
        <translation>Kein Plug-in-Ordner unter %1</translation>
    </message>
    <message>
        <source>--dump-view: no item view named &quot;%1&quot;; the views are: %2</source>
        <translation>--dump-view: keine Elementansicht namens „%1“; vorhandene Ansichten: %2</translation>
    </message>
    <message>
        <source>screenshot written to %1</source>
        <translation>Bildschirmfoto geschrieben nach %1</translation>
    </message>
</context>
</TS>

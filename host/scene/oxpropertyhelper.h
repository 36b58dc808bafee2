#pragma once

#include "oxcoreglobal.h"

#include <QList>
#include <QSet>
#include <QString>

class OxElement;
class OxERCLink;
class OxNode;
class OxScene;
class OxNumericProperty;
class OxProperty;

// Questions about properties that need more than the property itself.
class OXCORE_EXPORT OxPropertyHelper
{
public:
    // The node a property belongs to: its owner, or the node above a binding that owns it.
    static OxNode* getNode(const OxProperty* prop);
    // The node the property is shown with: its display node if set, else getNode().
    static OxNode* getDisplayNode(const OxProperty* prop);
    // The scene of the property's node, else the global scene.
    static OxScene* getScene(const OxProperty* prop);
    // The property's internal name; empty for null.
    static QString getInternalName(const OxProperty* prop);

    // Appends the element's public properties; includeHidden takes hidden ones too.
    static void getPropertiesOnNode(const OxElement* element, QList<OxProperty*>& list,
                                    bool includeHidden);
    // Appends the element's private properties; a figure adds those of its bindings.
    static void getPrivatePropertiesOnNode(const OxElement* element, QList<OxProperty*>& list);

    // Appends the elements inside a node that are not nodes themselves (a figure's bone
    // bindings and their bulge bindings), depth first. Only elements are walked, not the
    // properties and links below them.
    static void getInnerElements(const OxElement* element, QList<OxElement*>& list);

    // Raw value equals the default value.
    static bool isAtDefaultValue(const OxProperty* prop);
    // The property itself when it is a morph, null otherwise.
    static OxNumericProperty* isMorphProperty(const OxProperty* prop);

    // The ERC link owned by controlled whose input is controller, or null.
    static OxERCLink* getErcController(const OxNumericProperty* controlled,
                                       const OxNumericProperty* controller);

    // x as the property's raw value reads after being given x: within its limits when it
    // is clamped, whole for an integer property.
    static double heldRawValue(const OxNumericProperty* prop, double x);
    static bool getMin(const OxProperty* prop, float& min);
    static bool getMax(const OxProperty* prop, float& max);
    static bool setMinMax(OxProperty* prop, float min, float max);

    // Rig properties hold a figure together and cannot be removed; others can once owned.
    static bool helperCanRemove(const OxProperty* prop);
    // Removes the property from its owner and deletes it, and its aliases with it.
    static bool helperRemoveProperty(OxProperty* prop);
    // Removes and deletes the property's aliases, as the property goes: an alias of
    // nothing cannot be saved, and once the step that removed the property leaves the
    // history nothing would bring it back. Part of the caller's undo step.
    // Aliases on nodes in goingToo are left to go with their nodes.
    static void removeAliases(OxProperty* prop, const QSet<OxNode*>& goingToo = QSet<OxNode*>());
    static void setPropertyPath(OxProperty* prop, const QString& path);
};

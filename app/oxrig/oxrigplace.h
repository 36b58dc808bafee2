#pragma once

#include <QString>

class OxNode;
class OxNumericProperty;
class OxProperty;
class OxScene;

// Properties named as NODE/PROP (node and property by their internal names), both ways.
class OxRigPlace
{
public:
    static QString of(const OxProperty* prop);
    // The numeric property named by place; null with the reason in error.
    static OxNumericProperty* find(const OxScene* scene, const QString& place, QString* error);
    // The top of the node hierarchy that holds node: a bone counts as part of its figure.
    static const OxNode* hierarchyTop(const OxNode* node);
};

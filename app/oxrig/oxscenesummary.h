#pragma once

#include <QString>

class OxScene;

// A plain-text account of a scene: nodes by kind, properties, aliases, links, the
// selection, and evaluated values along the longest ERC link chain.
class OxSceneSummary
{
public:
    static QString summarize(const OxScene* scene);
};

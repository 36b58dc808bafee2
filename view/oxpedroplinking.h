// The linking routine behind drops on "Controllers", "Sub-Components" and stage rows.
#pragma once

#include "oxcontroller.h"

#include <QList>

class OxNumericProperty;
class OxProperty;

// Creates the ERC links of one drop and reports the pairs it could not link in one
// message. Keeps no state.
class OxPEDropLinking
{
public:
    enum LinkResult { LinkCreated = 0, LinkExists = 1, LinkCircular = 2, LinkFailed = 3 };

    // Links target with each dropped numeric property: target drives them when
    // targetIsController, else they drive target. With replaceOtherStage an existing link
    // of the pair in the other stage is removed first. False when target is null, and
    // when the drop neither changed nor reported anything.
    static bool linkProperties(OxNumericProperty* target, bool targetIsController,
                               const QList<OxProperty*>& properties, OxERCLink::ERCType type,
                               int stageArgument, bool replaceOtherStage);
    static LinkResult tryLink(OxNumericProperty* controller, OxNumericProperty* controlled,
                              OxERCLink::ERCType type, int stageArgument);
};

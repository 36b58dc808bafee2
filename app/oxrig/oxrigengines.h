#pragma once

#include "oxrigfinding.h"

#include <QCoreApplication>
#include <QStringList>

class OxScene;

// The host's Freeze and Bake engines run as the ERC tools run them, without dialogs: what
// an engine left alone or refused, as it records it, comes back as findings (file empty).
class OxRigEngines
{
    Q_DECLARE_TR_FUNCTIONS(OxRigEngines)

public:
    struct FreezeSettings
    {
        QString control;        // NODE/PROP
        QStringList properties; // empty: every candidate, as the Freeze dialog lists them
        QString attenuate;
        int attenuateMode = 0;  // an OxERCFreeze::AttenuateMode
        bool keyed = false;
        bool restore = true;
        bool apply = true;
    };

    // False when the command cannot run on this scene or the engine refused it (the
    // reason is a finding); true when the engine ran, whatever it changed.
    static bool bake(OxScene* scene, const QString& control, bool keyed, OxRigFindings& out);
    static bool freeze(OxScene* scene, const FreezeSettings& settings, OxRigFindings& out);
};

#pragma once

#include "oxcoreglobal.h"

#include <QList>
#include <QObject>
#include <QScopedPointer>

class OxNode;
class OxNumericProperty;
class OxProperty;

// Freezes the current state of a figure's properties into ERC links driven by one control
// property, so that turning the control on brings the state back.
class OXCORE_EXPORT OxERCFreeze : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit OxERCFreeze(QObject* parent = nullptr);
    ~OxERCFreeze() override;

    // True when the property has at least one animation key whose frame lies in the
    // scene's play range, both ends included.
    static bool hasKeysInRange(const OxProperty* property);

public slots:
    void setControllerNode(OxNode* node);
    void setControllerProperty(OxNumericProperty* property);
    // 0: the attenuate property multiplies each frozen property; 1: it multiplies the
    // control property.
    void setAttenuateMode(int mode);
    void setAttenuateProperty(OxNumericProperty* property);
    void setFreezeProperties(const QList<OxNumericProperty*>& properties);
    void setKeyed(bool keyed);
    void setRestoreFigure(bool restore);
    void setRestoreRigging(bool restore);
    void setApplyController(bool apply);

    // Links each frozen property to the control so that the control at its "on" value (1,
    // or the limit farthest from 0 when 1 lies outside its limits) adds what the property
    // holds beyond its default: a Delta Add link, or with keyed a Keyed link mapping the
    // play range onto the control's limits. Properties the control already drives through
    // another link, that drive the control, or that share their raw value with another
    // while they would be restored are left alone. Restoring sets raw values back to the
    // defaults (rig properties only with restore rigging); applying sets the control on.
    // True when at least one link was created or changed.
    bool doFreeze();

signals:
    // Once per link created, changed or removed.
    void ERCChanged();

private:
    struct Private;
    QScopedPointer<Private> d;
};

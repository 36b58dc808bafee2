#pragma once

#include "oxcoreglobal.h"
#include "oxercreport.h"

#include <QList>
#include <QObject>
#include <QScopedPointer>
#include <QString>

class OxNode;
class OxNumericProperty;
class OxProperty;

// Freezes the current state of a figure's properties into ERC links driven by one control
// property, so that turning the control on brings the state back.
class OXCORE_EXPORT OxERCFreeze : public QObject
{
    Q_OBJECT
public:
    // What the attenuate property multiplies: each frozen property, or the control.
    enum AttenuateMode { AttenuateFrozen = 0, AttenuateControl = 1 };
    Q_ENUM(AttenuateMode)

    Q_INVOKABLE explicit OxERCFreeze(QObject* parent = nullptr);
    ~OxERCFreeze() override;

    // True when the property has at least one animation key whose frame lies in the
    // scene's play range, both ends included.
    static bool hasKeysInRange(const OxProperty* property);

    // The last doFreeze()'s warning as a record: what it left alone, one entry a line,
    // or the message it refused the whole freeze with.
    QList<OxERCLeftAlone> leftAlone() const;
    QString refusal() const;

public slots:
    void setControllerNode(OxNode* node);
    void setControllerProperty(OxNumericProperty* property);
    // An AttenuateMode.
    void setAttenuateMode(int mode);
    void setAttenuateProperty(OxNumericProperty* property);
    void setFreezeProperties(const QList<OxNumericProperty*>& properties);
    void setKeyed(bool keyed);
    void setRestoreFigure(bool restore);
    void setRestoreRigging(bool restore);
    void setApplyController(bool apply);

    // Links each frozen property to the control so that the control at its value after
    // the freeze adds what the property holds beyond its default: a Delta Add link (an
    // animated property keeps its whole curve, less that offset), or with keyed a Keyed
    // link that gives each frame of the play range its value while the control sweeps
    // its range, one value a frame, and nothing outside the range. Restoring sets raw
    // values back to the defaults (rig properties only with restore rigging); applying
    // sets the control on where that moves nothing it already drives. With applying, no
    // other property reads otherwise at any frame of the play range or any key outside
    // it: a property that would is left as it was. What was asked and not done is told
    // in one warning (OxUserWarning), what was done in one status line (OxUserStatus).
    // True when at least one property was frozen.
    bool doFreeze();

signals:
    // Once per link created, changed or removed.
    void ERCChanged();

private:
    bool run(OxERCReport& report);

    struct Private;
    QScopedPointer<Private> d;
};

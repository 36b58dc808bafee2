#pragma once

#include "oxcoreglobal.h"
#include "oxercreport.h"

#include <QList>
#include <QObject>
#include <QScopedPointer>
#include <QString>

class OxNumericProperty;

// Bakes the links a control property drives into the driven properties' own values.
class OXCORE_EXPORT OxERCBake : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit OxERCBake(QObject* parent = nullptr);
    ~OxERCBake() override;

    // The last bake's warning as a record, whether it warned or not: the links it left in
    // place, one entry a line, or the message it refused the whole bake with.
    QList<OxERCLeftAlone> leftAlone() const;
    QString refusal() const;

public slots:
    void setControllerProperty(OxNumericProperty* property);
    // Folds the Delta Add, Add and Subtract links the control drives (through it or its
    // aliases), at its current value, into the driven raw values and animation keys as
    // the properties hold them, and removes them. A fold stays only if the property and
    // what reads it read as before at every frame of the play range, beside it and at
    // every key outside it; else the link stays (a control that changes between frames,
    // limits or whole numbers that would cut or round otherwise, a property sharing its
    // raw value). False when a link stayed or there is no control; with warn, one warning
    // names the links that stayed with their reasons, and one status line (OxUserStatus)
    // says how many went. doBake() warns.
    bool doBake();
    bool doBake(bool warn);
    // Bakes the Keyed links the control drives over the play range: the driven property
    // gets keys where its curve bends, at most one a frame, and beside the range and at
    // its keys outside it what the link added there; the link goes. Links stay and are
    // reported as for doBake(). A play range too long to walk is refused with a warning.
    bool doBakeKeyed(bool warn);

signals:
    // Once per link created, changed or removed.
    void ERCChanged();

private:
    struct Private;
    QScopedPointer<Private> d;
};

#pragma once

#include "oxcoreglobal.h"

#include <QObject>
#include <QScopedPointer>

class OxNumericProperty;

// Bakes the links a control property drives into the driven properties' own values.
class OXCORE_EXPORT OxERCBake : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit OxERCBake(QObject* parent = nullptr);
    ~OxERCBake() override;

public slots:
    void setControllerProperty(OxNumericProperty* property);
    // Folds the Delta Add, Add and Subtract links the control drives (through it or its
    // aliases), at its current value, into the driven raw values and animation keys, and
    // removes them. A link whose folding would change a value (a clamped property leaving
    // its limits, an integer one being rounded, a property sharing its raw value) stays.
    // False when a link stayed or there is no control; with warn, one warning names the
    // links that stayed. doBake() warns.
    bool doBake();
    bool doBake(bool warn);
    // Bakes the Keyed links the control drives over the play range: the driven property
    // gets a key at every frame that keeps its value, and the link goes. Links stay and
    // are reported as for doBake().
    bool doBakeKeyed(bool warn);

signals:
    // Once per link created, changed or removed.
    void ERCChanged();

private:
    struct Private;
    QScopedPointer<Private> d;
};

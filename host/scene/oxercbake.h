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
    // Folds the Delta Add, Add and Subtract links the control drives, at its current
    // value. False when a link had to stay (its value could not be kept).
    bool doBake();
    // Bakes the Keyed links the control drives over the play range. With warn, links
    // that had to stay are named in one warning.
    bool doBakeKeyed(bool warn);

signals:
    // Once per link created, changed or removed.
    void ERCChanged();

private:
    struct Private;
    QScopedPointer<Private> d;
};

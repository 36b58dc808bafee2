#pragma once

#include "oxcoreglobal.h"

#include <QList>
#include <QMimeData>

class OxProperty;

// Drag data of a list of properties. The bytes name each property by its node and name
// together with a token of this process; decode() resolves them against the live scene,
// so data from another process, a stale drag or random bytes decode to nothing.
class OXCORE_EXPORT OxPropertyListDrag : public QMimeData
{
    Q_OBJECT
public:
    static const char* const s_mimeType;

    explicit OxPropertyListDrag(const QList<OxProperty*>& properties);
    ~OxPropertyListDrag() override;

    QList<OxProperty*> properties() const;

    // Appends the resolvable properties of the data; false when the data is not ours.
    static bool decode(const QMimeData* data, QList<OxProperty*>& properties);
};

#pragma once

#include "oxcoreglobal.h"

#include <QList>
#include <QMimeData>

class OxProperty;

// Drag data of a list of properties. The bytes carry a token of this process and, per
// property, the number it was given at construction (never an address); decode() looks
// the numbers up among the properties alive in the scene, so data from another process,
// a stale drag, damaged or random bytes decode to nothing.
class OXCORE_EXPORT OxPropertyListDrag : public QMimeData
{
    Q_OBJECT
public:
    static const char* const s_mimeType;

    explicit OxPropertyListDrag(const QList<OxProperty*>& properties);
    ~OxPropertyListDrag() override;

    QList<OxProperty*> properties() const;

    // Appends the properties of the data that are still in the scene, in the order they
    // were given; false (nothing appended) when the data is not ours or is damaged.
    static bool decode(const QMimeData* data, QList<OxProperty*>& properties);
};

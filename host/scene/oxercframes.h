// OxERCFrames: the frames at which the ERC tools keep every value, and the values read there.

#pragma once

#include "oxcoreglobal.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVector>

class OxNumericProperty;
class OxScene;

// A property's own raw value and animation keys, to put back as they were.
struct OXCORE_EXPORT OxERCRawState
{
    struct Key
    {
        int frame;
        double value;
    };

    static OxERCRawState of(const OxNumericProperty* prop);
    bool operator==(const OxERCRawState& other) const;
    // Writes only what differs: a property link shares the raw value, and a write that
    // changes nothing here would still key the partner at the current frame.
    void restore(OxNumericProperty* prop) const;

    double raw = 0.0;
    QVector<Key> keys;
};

// Every frame of the play range, the frames just beside it, and every animation key frame
// outside it. Outside the range values run straight between keys, so these frames pin
// every value down.
class OXCORE_EXPORT OxERCFrames
{
public:
    // A longer play range is refused: the tools walk it frame by frame.
    static constexpr qint64 maxFrames = 100000;

    typedef QHash<const OxNumericProperty*, QVector<double>> Values;

    struct Point
    {
        double x;
        double y;
    };

    // False, with the user's message in error, when there is no scene or its play range is
    // longer than maxFrames.
    bool collect(OxScene* scene, QString* error);

    OxScene* scene() const { return m_scene; }
    int start() const { return m_start; }
    int end() const { return m_end; }
    // Sorted, each once.
    const QVector<int>& frames() const { return m_frames; }
    // The play range's own frames.
    QVector<int> rangeFrames() const;

    // Every numeric property of the scene's nodes and the elements inside them; aliases
    // read their targets and are left out.
    static QList<OxNumericProperty*> sceneProperties(const OxScene* scene);

    // The property and everything that reads it: its aliases and what they drive, on and
    // on, each once.
    static QList<OxNumericProperty*> readers(OxNumericProperty* prop);

    // What each property reads at each of the frames (these, or the ones given), in frame
    // order. The current frame is put back.
    Values read(const QList<OxNumericProperty*>& props) const;
    Values read(const QList<OxNumericProperty*>& props, const QVector<int>& frames) const;
    // The properties that read otherwise than before at some frame, in the order given.
    QList<OxNumericProperty*> changed(const Values& before, const QList<OxNumericProperty*>& props) const;

    // The points that straight lines between them need to give every point back: the first,
    // the last, and those where the line bends. Sorted by x.
    static QVector<Point> bends(const QVector<Point>& points);

    static bool sameValue(double a, double b);

private:
    QPointer<OxScene> m_scene;
    QVector<int> m_frames;
    int m_start = 0;
    int m_end = 0;
};

// OxERCFrames: the play range and the keys outside it, and what properties read there.

#include "oxercframes.h"

#include "oxcontroller.h"
#include "oxelement.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxscene.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>
#include <climits>
#include <cmath>

OxERCRawState OxERCRawState::of(const OxNumericProperty* prop)
{
    // Keys are copied in index order, the order in which operator== compares them. The property
    // must not be null; restore() tests for that before it calls here.
    OxERCRawState state;
    state.raw = prop->getStoredRawValue();
    for (int i = 0; i < prop->getNumAnimKeys(); ++i)
        state.keys.append(Key{prop->getAnimKeyFrame(i), prop->getAnimKeyValue(i)});
    return state;
}

bool OxERCRawState::operator==(const OxERCRawState& other) const
{
    // Compared exactly, not with sameValue(): a raw value off by a rounding error still counts as
    // different, so restore() puts back the very number saved.
    if (raw != other.raw || keys.size() != other.keys.size())
        return false;
    for (int i = 0; i < keys.size(); ++i)
        if (keys.at(i).frame != other.keys.at(i).frame || keys.at(i).value != other.keys.at(i).value)
            return false;
    return true;
}

void OxERCRawState::restore(OxNumericProperty* prop) const
{
    if (!prop || of(prop) == *this)
        return;
    // The keys go first: writing the raw value of a property that has keys would set a key at the
    // current frame instead.
    prop->clearAnimKeys();
    prop->setDoubleRawValue(raw);
    for (const Key& key : keys)
        prop->setAnimKey(key.frame, key.value);
}

bool OxERCFrames::collect(OxScene* scene, QString* error)
{
    // The frames are emptied before any check, so a refused collect() leaves none from an earlier
    // run.
    m_scene = scene;
    m_frames.clear();
    if (!scene) {
        if (error)
            *error = QCoreApplication::translate("OxERCFrames", "The control is in no scene.");
        return false;
    }
    m_start = scene->getPlayRangeStart();
    m_end = scene->getPlayRangeEnd();
    // Counted in 64 bits, since the difference of two ints can overflow an int. A range from 0 to
    // 99999 holds 100000 frames and passes; 0 to 100000 holds one more and is refused.
    if (qint64(m_end) - qint64(m_start) + 1 > maxFrames) {
        if (error)
            *error = QCoreApplication::translate("OxERCFrames",
                                                 "The play range from %1 to %2 is longer than %3 frames, "
                                                 "the most the ERC tools check frame by frame.")
                         .arg(m_start)
                         .arg(m_end)
                         .arg(maxFrames);
        return false;
    }
    m_frames = rangeFrames();
    // The frames beside the range too: the tools key them to hold what lies beyond.
    QSet<int> outside;
    if (m_start > INT_MIN)
        outside.insert(m_start - 1);
    if (m_end < INT_MAX)
        outside.insert(m_end + 1);
    // Every numeric property of the scene counts, not just the driven ones. With a range of 0 to
    // 30 and keys at -10, 12, 31 and 50, the set becomes -10, -1, 31 and 50: 12 is in the range
    // already, and 31 is also the frame beside it.
    for (const OxNumericProperty* prop : sceneProperties(scene))
        for (int i = 0; i < prop->getNumAnimKeys(); ++i) {
            const int frame = prop->getAnimKeyFrame(i);
            if (frame < m_start || frame > m_end)
                outside.insert(frame);
        }
    m_frames.reserve(m_frames.size() + outside.size());
    for (int frame : qAsConst(outside))
        m_frames.append(frame);
    // A QSet iterates in no particular order, and frames() promises a sorted list.
    std::sort(m_frames.begin(), m_frames.end());
    return true;
}

QVector<int> OxERCFrames::rangeFrames() const
{
    // Call this only after collect() returned true: a range refused for its length stays in
    // m_start and m_end, and would be walked whole here.
    QVector<int> frames;
    frames.reserve(int(qint64(m_end) - qint64(m_start) + 1));
    // In 64 bits: a range ending at the largest int must end.
    for (qint64 frame = m_start; frame <= m_end; ++frame)
        frames.append(int(frame));
    return frames;
}

QList<OxNumericProperty*> OxERCFrames::sceneProperties(const OxScene* scene)
{
    QList<OxNumericProperty*> props;
    if (!scene)
        return props;
    auto take = [&props](OxProperty* prop) {
        auto* numeric = qobject_cast<OxNumericProperty*>(prop);
        if (numeric && !numeric->isAlias())
            props.append(numeric);
    };
    for (int n = 0; n < scene->getNumNodes(); ++n) {
        QList<OxElement*> elements{scene->getNode(n)};
        OxPropertyHelper::getInnerElements(scene->getNode(n), elements);
        for (const OxElement* element : qAsConst(elements)) {
            for (int i = 0; i < element->getNumProperties(); ++i)
                take(element->getProperty(i));
            for (int i = 0; i < element->getNumPrivateProperties(); ++i)
                take(element->getPrivateProperty(i));
        }
    }
    return props;
}

QList<OxNumericProperty*> OxERCFrames::readers(OxNumericProperty* prop)
{
    QList<OxNumericProperty*> out;
    QSet<const OxNumericProperty*> seen;
    // An alias is replaced by its source, so the result holds sources only. The seen set ends the
    // walk on a cycle, and owners that are not numeric arrive as null and are skipped.
    auto visit = [&out, &seen](OxNumericProperty* p) {
        p = oxAliasSource(p);
        if (p && !seen.contains(p)) {
            seen.insert(p);
            out.append(p);
        }
    };
    visit(prop);
    // The result doubles as the queue: visit() appends while the loop runs, so the size is read
    // afresh each time. If C drives A through an alias and A drives B, the list grows from C to C,
    // A and then C, A, B.
    for (int next = 0; next < out.size(); ++next) {
        OxNumericProperty* p = out.at(next);
        QList<OxNumericProperty*> faces{p};
        for (int i = 0; i < p->getNumAliases(); ++i)
            if (auto* alias = qobject_cast<OxNumericProperty*>(p->getAlias(i)))
                faces.append(alias);
        for (OxNumericProperty* face : qAsConst(faces))
            for (int i = 0; i < face->getNumSlaveControllers(); ++i)
                visit(qobject_cast<OxNumericProperty*>(face->getSlaveController(i)->getOwner()));
    }
    return out;
}

OxERCFrames::Values OxERCFrames::read(const QList<OxNumericProperty*>& props) const
{
    return read(props, m_frames);
}

OxERCFrames::Values OxERCFrames::read(const QList<OxNumericProperty*>& props, const QVector<int>& frames) const
{
    Values values;
    if (!m_scene)
        return values;
    // Guarded: whoever hears a frame change may delete a property.
    QList<QPointer<OxNumericProperty>> guarded;
    for (OxNumericProperty* prop : props)
        if (prop && !values.contains(prop)) {
            // Each property gets its entry before the walk. One deleted midway keeps a shorter
            // list, which changed() then reports as a difference.
            guarded.append(prop);
            values.insert(prop, QVector<double>());
        }
    const int frameBefore = m_scene->getFrame();
    // Frames are the outer loop because moving the scene is shared by all properties: ten
    // properties over 300 frames take 300 moves, not 3000.
    for (int frame : frames) {
        m_scene->setFrame(frame);
        for (const QPointer<OxNumericProperty>& prop : qAsConst(guarded))
            if (prop)
                values[prop.data()].append(prop->getValue());
    }
    if (m_scene)
        m_scene->setFrame(frameBefore);
    return values;
}

QList<OxNumericProperty*> OxERCFrames::changed(const Values& before, const QList<OxNumericProperty*>& props) const
{
    // Reads at the same m_frames as before, so values are paired by position; collect() must not
    // run between the two reads. A property missing from before has an empty list there and counts
    // as changed once it reads anything.
    const Values after = read(props);
    QList<OxNumericProperty*> out;
    for (OxNumericProperty* prop : props) {
        const QVector<double> a = before.value(prop);
        const QVector<double> b = after.value(prop);
        bool same = a.size() == b.size();
        for (int i = 0; same && i < a.size(); ++i)
            same = sameValue(a.at(i), b.at(i));
        if (!same && !out.contains(prop))
            out.append(prop);
    }
    return out;
}

QVector<OxERCFrames::Point> OxERCFrames::bends(const QVector<Point>& points)
{
    if (points.size() <= 2)
        return points;
    QVector<Point> kept{points.first()};
    for (int i = 1; i + 1 < points.size(); ++i) {
        // The x values must strictly increase, as the step below divides by b.x - a.x. For (0,0),
        // (1,2), (2,4), (3,4), the point at 1 lies on its line and goes; at 2 the line from (0,0)
        // to (3,4) gives about 2.67, not 4, so that point stays.
        const Point& a = kept.last();
        const Point& m = points.at(i);
        const Point& b = points.at(i + 1);
        // m lies on the line from the last point kept to the next one: a chain of such points
        // lies on one line, so leaving them out changes nothing.
        const double onLine = a.y + (b.y - a.y) * ((m.x - a.x) / (b.x - a.x));
        if (!sameValue(onLine, m.y))
            kept.append(m);
    }
    kept.append(points.last());
    return kept;
}

bool OxERCFrames::sameValue(double a, double b)
{
    // The tolerance is absolute up to magnitude 1 and relative above it: 1e-9 near 0, 1e-6 near
    // 1000. NaN matches nothing, not even itself, so a property that reads NaN counts as changed.
    return a == b || std::abs(a - b) <= 1e-9 * qMax(1.0, qMax(std::abs(a), std::abs(b)));
}

// The ERC engines' promises over seeded random figures: no value of the scene moves at any
// frame of the play range or at any key outside it, and what is left alone is said.

#include "oxercbake.h"
#include "oxercframes.h"
#include "oxercfreeze.h"
#include "oxercreport.h"
#include "oxuserstatus.h"
#include "oxuserwarning.h"
#include "rigfixture.h"

#include <QtTest>

#include <functional>

namespace {

// The two lists hold what the engines say to the user, one entry a message, while the handlers set
// in init() are in place. A message may hold many lines, so tests that count refusals look inside
// the text as well as at the size.
QStringList s_warnings;
QStringList s_status;

// OX_ERC_SEEDS=<n> runs n seeds a test (a few hundred by default); OX_ERC_SEED=<s> one.
QList<quint32> seeds()
{
    // A single seed wins over a seed count when both variables are set. The failure text prints
    // this setting, so a failing figure can be run again alone.
    if (qEnvironmentVariableIsSet("OX_ERC_SEED"))
        return {quint32(qEnvironmentVariableIntValue("OX_ERC_SEED"))};
    const int n = qEnvironmentVariableIsSet("OX_ERC_SEEDS") ? qEnvironmentVariableIntValue("OX_ERC_SEEDS") : 300;
    QList<quint32> out;
    for (int i = 1; i <= n; ++i)
        out.append(quint32(i));
    return out;
}

// A random figure with what riggers' scenes hold: enum properties besides the others,
// a control that may be driven, keyed, clamped, integer or away from 0, and an
// attenuator away from 1 now and then.
struct Scene
{
    // Every choice is drawn from the rig's own generator, so a seed names one figure. Adding,
    // removing or reordering a draw changes the figures of all seeds, and a seed noted from an
    // earlier failure then builds something else.
    Scene(quint32 seed, bool keyed) : rig(seed, RandomRig::Options())
    {
        QRandomGenerator& rng = rig.rng;
        for (int i = 0; i < 2; ++i) {
            auto* e = new OxEnumProperty(QStringLiteral("e%1").arg(i), {"a", "b", "c"}, rng.bounded(3));
            rig.nodes.at(rng.bounded(rig.nodes.size()))->addProperty(e);
            e->setDoubleDefaultValue(rng.bounded(3));
            // One enum in three gets a key, at a frame from -10 to 40.
            if (rng.bounded(3) == 0)
                e->setAnimKey(rng.bounded(-10, 41), rng.bounded(3));
            // The bake test walks rig.props when it adds links, so the enums must be in that list
            // to be driven there as well.
            rig.props.append(e);
        }
        // A keyed freeze needs a control value for each frame. One keyed figure in four therefore
        // tries an integer control, from 0 to either 40 or 100.
        if (keyed && rng.bounded(4) == 0) {
            c = new OxIntProperty(QStringLiteral("CTRL"), 0, 0, 40 + rng.bounded(2) * 60);
        } else {
            // Each range holds 0, the value the plain test sets the control to later. The last one
            // has 0 as its maximum, so its travel is all negative, and -2 to 0.5 is uneven about
            // 0.
            static const double limits[][2] = {{0, 1}, {-1, 1}, {0, 10}, {-2, 0.5}, {-3, 0}};
            const int kind = rng.bounded(5);
            c = new OxFloatProperty(QStringLiteral("CTRL"), 0.0, limits[kind][0], limits[kind][1]);
            if (!keyed && rng.bounded(6) == 0)
                c = new OxIntProperty(QStringLiteral("CTRL"), 0, -5, 5);
        }
        // The control is clamped in every keyed figure and in two of three plain ones.
        c->setIsClamped(keyed || rng.bounded(3) != 0);
        rig.figure->addProperty(c);
        // Two of the six draws, 4 and 5, fall to the default and leave the control at rest,
        // undriven and without keys.
        switch (rng.bounded(6)) {
        case 0:  // away from 0
            c->setDoubleRawValue(rig.step(c->getDoubleMin(), c->getDoubleMax(), 0.5));
            break;
        case 1:  // driven by another property
            OxERCLink::createErcLinkOfType(rig.pick(), c, OxERCLink::ERCAdd, -1);
            break;
        case 2:  // keyed
            c->setAnimKey(0, 0.0);
            c->setAnimKey(30, c->getDoubleMax());
            break;
        case 3:  // already driving something
            // This link is there before the freeze, which is why the plain test notes old scalars:
            // finding a link from the control is no proof that the freeze made it.
            OxERCLink::createErcLinkOfType(c, rig.pick(), OxERCLink::ERCDeltaAdd, -1);
            break;
        default:
            break;
        }
        // Half the figures have no attenuator; a then stays null and mode stays 0. The value 0 is
        // in the table because a change multiplied by it would be lost.
        if (rng.bounded(2)) {
            static const double values[] = {1.0, 0.5, 0.0, 2.0};
            a = new OxFloatProperty(QStringLiteral("ATTEN"), values[rng.bounded(4)]);
            rig.figure->addProperty(a);
            if (rng.bounded(4) == 0)
                a->setAnimKey(10, 0.25);
            mode = rng.bounded(2);
        }
        for (OxNumericProperty* p : rig.everything())
            if (rng.bounded(10) < 7)
                list.append(p);
        // The control may be in its own freeze list. If it has a pose, asked() counts it, and the
        // test then expects it to be named like any other property left alone.
        if (rng.bounded(4) == 0)
            list.append(c);
        // Both lists are gathered last, once the control, attenuator and enums are on the figure
        // and have their keys. A property added after this would not be compared.
        frames = checkFrames();
        all = OxERCFrames::sceneProperties(rig.scene.data());
    }

    // The play range, the frames beside it, and every key frame of the scene, however far out.
    QVector<int> checkFrames() const
    {
        // A set, since play range frames and the keys of many properties often fall on the same
        // frame. One frame on each side of the range shows what happens just beyond its ends.
        QSet<int> set{rig.scene->getPlayRangeStart() - 1, rig.scene->getPlayRangeEnd() + 1};
        for (int f = rig.scene->getPlayRangeStart(); f <= rig.scene->getPlayRangeEnd(); ++f)
            set.insert(f);
        // This asks the scene for its properties instead of reading all, which is still empty when
        // the constructor calls here.
        for (OxNumericProperty* p : OxERCFrames::sceneProperties(rig.scene.data()))
            for (int i = 0; i < p->getNumAnimKeys(); ++i)
                set.insert(p->getAnimKeyFrame(i));
        QVector<int> out(set.begin(), set.end());
        // A set has no order. Sorting makes the frame named in a failure the earliest at which
        // that property moved.
        std::sort(out.begin(), out.end());
        return out;
    }

    // Reads each property at each given frame, in the order of the frames, so entry i of a vector
    // belongs to at[i]. The scene's frame is moved for this and put back, because a plain freeze
    // works on the pose of the current frame.
    QHash<OxNumericProperty*, QVector<double>> valuesAt(const QVector<int>& at) const
    {
        QHash<OxNumericProperty*, QVector<double>> out;
        const int frame = rig.scene->getFrame();
        for (int f : at) {
            rig.scene->setFrame(f);
            for (OxNumericProperty* p : all)
                out[p].append(p->getValue());
        }
        rig.scene->setFrame(frame);
        return out;
    }

    // The first property other than those left out that reads otherwise at some frame.
    QString moved(const QHash<OxNumericProperty*, QVector<double>>& was, const QVector<int>& at,
                  const QList<OxNumericProperty*>& leftOut) const
    {
        // The frames must be the same vector that was read with, as old and new values are matched
        // by index. An empty result means that nothing moved.
        const auto now = valuesAt(at);
        for (OxNumericProperty* p : all) {
            // Freeze tests leave out the control, which applying the freeze is meant to move.
            if (leftOut.contains(p))
                continue;
            for (int i = 0; i < at.size(); ++i)
                if (!nearlyEqual(was.value(p).value(i), now.value(p).value(i)))
                    return QStringLiteral("%1 at frame %2: %3 -> %4")
                        .arg(OxERCReport::propertyText(p))
                        .arg(at.at(i))
                        .arg(was.value(p).value(i))
                        .arg(now.value(p).value(i));
        }
        return QString();
    }

    void configure(OxERCFreeze& freeze, bool keyed, bool restore, bool rigging, bool apply) const
    {
        freeze.setControllerNode(rig.figure);
        freeze.setControllerProperty(c);
        freeze.setAttenuateMode(mode);
        freeze.setAttenuateProperty(a);
        freeze.setFreezeProperties(list);
        freeze.setKeyed(keyed);
        freeze.setRestoreFigure(restore);
        freeze.setRestoreRigging(rigging);
        freeze.setApplyController(apply);
    }

    // True when there is one warning and it has an entry for this property. The colon tells an
    // entry from a mention: in "Pair (Figure): it shares its value with Partner (Figure) through a
    // property link" Pair is named, Partner is not.
    bool named(const OxNumericProperty* p) const
    {
        return s_warnings.size() == 1 && s_warnings.first().contains(OxERCReport::propertyText(p) + ": ");
    }

    RandomRig rig;
    // Set in the constructor body and handed to the figure there; Scene keeps plain pointers and
    // deletes neither. The control is set in each figure, the attenuator only in some.
    OxNumericProperty* c = nullptr;
    OxNumericProperty* a = nullptr;
    int mode = 0;
    QList<OxNumericProperty*> list;
    QVector<int> frames;
    QList<OxNumericProperty*> all;
};

QString seedText(quint32 seed, const QString& what)
{
    // The first arg() fills both places of %1. The other two texts go in with one call, so a
    // percent sign in a warning is not taken for a placeholder.
    return QStringLiteral("seed %1 (OX_ERC_SEED=%1): %2\n%3").arg(seed).arg(what, s_warnings.join('\n'));
}

// The listed properties a freeze is asked to change: numeric, with a pose or keys to freeze.
QList<OxNumericProperty*> asked(const Scene& s, bool keyed)
{
    // Call this before the freeze, which sets poses back to rest and so removes what is looked for
    // here. Aliases are followed to their source, and two rows that lead to one property count
    // once.
    QList<OxNumericProperty*> out;
    for (OxNumericProperty* listed : s.list) {
        OxNumericProperty* p = oxAliasSource(listed);
        if (out.contains(p))
            continue;
        // A plain freeze needs a raw value away from rest. The default goes through heldRawValue()
        // first, as in the later check for restored properties, so both compare with the same rest
        // value.
        const bool has = keyed ? OxERCFreeze::hasKeysInRange(p)
                               : p->getDoubleRawValue() != OxPropertyHelper::heldRawValue(p, p->getDoubleDefaultValue());
        if (has)
            out.append(p);
    }
    return out;
}

// A figure for the small cases: a control, a bend, and whatever a case adds.
struct Figure
{
    // Starts from a play range of 0 to 30, a control clamped to 0 to 1 and a bend at rest, so the
    // expected numbers in the cases can be worked out by hand.
    Figure()
    {
        scene.reset(new OxScene);
        scene->setPlayRange(0, 30);
        figure = new OxSkeleton(QStringLiteral("Figure"));
        scene->addNode(figure);
        c = add(new OxFloatProperty(QStringLiteral("CTRL"), 0.0, 0.0, 1.0));
        c->setIsClamped(true);
        bend = add(new OxFloatProperty(QStringLiteral("Bend"), 0.0));
    }
    // Returns the pointer in its own type, so a case can create a property, add it and go on using
    // it in one statement.
    template <class P>
    P* add(P* prop)
    {
        figure->addProperty(prop);
        return prop;
    }
    // Puts the frame back after reading, so a case may look at other frames between its steps
    // without changing the pose that a later freeze takes.
    double at(OxNumericProperty* p, int frame)
    {
        const int was = scene->getFrame();
        scene->setFrame(frame);
        const double v = p->getValue();
        scene->setFrame(was);
        return v;
    }
    QVector<double> over(OxNumericProperty* p, const QVector<int>& frames)
    {
        QVector<double> out;
        for (int f : frames)
            out.append(at(p, f));
        return out;
    }
    // Restores the figure and applies the control in every case. With the control at 0.5 and a
    // bend of 30 the bend still reads 30 afterwards, and 15 once the dial is set to 0.5, so the
    // freeze had moved the dial to 1.
    bool freeze(const QList<OxNumericProperty*>& list, bool keyed = false, OxNumericProperty* a = nullptr,
                int mode = 0, bool rigging = true)
    {
        OxERCFreeze engine;
        engine.setControllerProperty(c);
        engine.setAttenuateMode(mode);
        engine.setAttenuateProperty(a);
        engine.setFreezeProperties(list);
        engine.setKeyed(keyed);
        engine.setRestoreFigure(true);
        engine.setRestoreRigging(rigging);
        engine.setApplyController(true);
        return engine.doFreeze();
    }
    bool bake(bool keyed)
    {
        OxERCBake engine;
        engine.setControllerProperty(c);
        return keyed ? engine.doBakeKeyed(true) : engine.doBake(true);
    }

    QScopedPointer<OxScene> scene;
    OxSkeleton* figure;
    // freeze() and bake() both take their control from here. A case with another control sets up
    // the engines itself.
    OxFloatProperty* c;
    OxFloatProperty* bend;
};

// A data row carries its whole test as a function. Checks that fail inside it return from that
// function only, which is enough as casesRiggersMeet() does nothing after the call.
typedef std::function<void(Figure&)> Case;

// Equal within rounding, frame by frame.
bool same(const QVector<double>& a, const QVector<double>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (!nearlyEqual(a.at(i), b.at(i)))
            return false;
    return true;
}

}  // namespace

// Lets QTest store a Case in a data column and QFETCH take it out. The macro has to stand outside
// any namespace, hence its place after the closing brace.
Q_DECLARE_METATYPE(Case)

class TestErcInvariants : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void plainFreezeMovesNothing();
    void keyedFreezeMovesNothingAndBakesBack();
    void bakeMovesNothing();
    void casesRiggersMeet_data();
    void casesRiggersMeet();
};

// QTest calls this before each test function and each data row. The seed loops call it again by
// hand, since hundreds of figures run inside one function and each has to start with no messages.
void TestErcInvariants::init()
{
    s_warnings.clear();
    s_status.clear();
    OxUserWarning::setHandler([](const QString&, const QString& text) { s_warnings.append(text); });
    OxUserStatus::setHandler([](const QString& text) { s_status.append(text); });
}

// Takes the recording handlers off again, so messages sent between tests do not end up in the
// lists.
void TestErcInvariants::cleanup()
{
    OxUserWarning::setHandler(OxUserWarning::Handler());
    OxUserStatus::setHandler(OxUserStatus::Handler());
}

// With the control applied nothing but the control moves, at any
// frame; with the control at 0 the frozen properties read what they were restored to; no
// key goes; every property asked for and left alone is named once; attenuation never
// scales a rest value.
void TestErcInvariants::plainFreezeMovesNothing()
{
    int frozenTotal = 0, leftTotal = 0;
    for (quint32 seed : seeds()) {
        init();
        Scene s(seed, false);
        // Rigging is not restored in one run of three, so rig properties may be left alone, and
        // then have to be named.
        const bool rigging = s.rig.rng.bounded(3) != 0;
        const QList<OxNumericProperty*> wanted = asked(s, false);
        // The reference for both later comparisons: after the freeze, and after the control has
        // gone to 0 and back.
        const auto was = s.valuesAt(s.frames);
        QHash<OxNumericProperty*, QList<int>> keyFrames;
        for (OxNumericProperty* p : s.all)
            for (int i = 0; i < p->getNumAnimKeys(); ++i)
                keyFrames[p].append(p->getAnimKeyFrame(i));
        // If the control drove a property before the freeze, only a changed scalar shows that the
        // freeze reached it. A property without an entry here counts as frozen as soon as it has a
        // link.
        QHash<OxNumericProperty*, double> oldScalars;
        for (OxNumericProperty* p : s.all)
            if (OxERCLink* link = OxPropertyHelper::getErcController(p, s.c))
                oldScalars.insert(p, link->getScalar());

        OxERCFreeze freeze;
        s.configure(freeze, false, true, rigging, true);
        const bool result = freeze.doFreeze();

        const QString moved = s.moved(was, s.frames, {s.c});
        QVERIFY2(moved.isEmpty(), qPrintable(seedText(seed, moved)));
        QVERIFY2(s_warnings.size() <= 1, qPrintable(seedText(seed, "more than one warning")));

        QList<OxNumericProperty*> frozen;
        for (OxNumericProperty* p : wanted) {
            OxERCLink* link = OxPropertyHelper::getErcController(p, s.c);
            const bool done = link && (!oldScalars.contains(p) || oldScalars.value(p) != link->getScalar());
            if (done)
                frozen.append(p);
            // A property not frozen needs its own entry, or else the one warning must be a single
            // line, which is taken as a refusal of the whole freeze.
            QVERIFY2(done || s.named(p) || (s_warnings.size() == 1 && !s_warnings.first().contains('\n')),
                     qPrintable(seedText(seed, OxERCReport::propertyText(p) + " neither frozen nor named")));
        }
        // One property frozen is enough for success, even if others were left. Success sends one
        // status message; failure sends none.
        QVERIFY2(result == !frozen.isEmpty(), qPrintable(seedText(seed, "result")));
        QVERIFY2(s_status.size() == (result ? 1 : 0), qPrintable(seedText(seed, "status")));
        frozenTotal += frozen.size();
        leftTotal += wanted.size() - frozen.size();

        // No key is lost: every property keeps its key frames.
        for (OxNumericProperty* p : s.all) {
            QList<int> now;
            for (int i = 0; i < p->getNumAnimKeys(); ++i)
                now.append(p->getAnimKeyFrame(i));
            // Only the old key frames are looked for, so a freeze may add keys but not drop any.
            // Key values may change, as the comparison above covers what the properties read.
            for (int f : keyFrames.value(p))
                QVERIFY2(now.contains(f), qPrintable(seedText(seed, OxERCReport::propertyText(p) + " lost a key")));
        }

        // Attenuation scales only what the freeze added: at the control's 0 the
        // attenuator does not reach a frozen value.
        const double controlRaw = s.c->getStoredRawValue();
        // setValue() aims at the value read, not the raw one: a control driven by +0.5 needs a raw
        // -0.5 to read 0. Limits or keys can prevent that, and the figure then skips the remaining
        // checks, with the control not put back.
        s.c->setValue(0.0);
        if (s.c->getValue() != 0.0 || s.c->getNumAnimKeys() > 0)
            continue;
        for (OxNumericProperty* p : qAsConst(frozen)) {
            QVERIFY2(nearlyEqual(p->getDoubleRawValue(), OxPropertyHelper::heldRawValue(p, p->getDoubleDefaultValue())),
                     qPrintable(seedText(seed, OxERCReport::propertyText(p) + " not restored")));
            OxERCLink* link = OxPropertyHelper::getErcController(p, s.c);
            // Compared exactly, without rounding: at 0 the link must add nothing at all, or
            // restored properties would be a little off their rest value.
            QVERIFY2(link->apply(0.0) == 0.0, qPrintable(seedText(seed, OxERCReport::propertyText(p) + " still moved")));
            // Moves the attenuator by 0.5 and expects no change. If it multiplied the whole
            // property, a rest value of 1 would read 0.5 with the attenuator at 0.5 and 1 with it
            // at 1. A keyed attenuator is passed over, as this sets a single raw value.
            if (s.a && s.a->getNumAnimKeys() == 0 && OxPropertyHelper::getErcController(p, s.a)) {
                const double value = p->getValue();
                const double atten = s.a->getStoredRawValue();
                s.a->setDoubleRawValue(atten + 0.5);
                QVERIFY2(nearlyEqual(p->getValue(), value),
                         qPrintable(seedText(seed, OxERCReport::propertyText(p) + " rest value attenuated")));
                s.a->setDoubleRawValue(atten);
            }
        }
        // With the raw value back, the full pose must return at every frame, so taking the dial to
        // 0 and back loses nothing.
        s.c->setDoubleRawValue(controlRaw);
        const QString back = s.moved(was, s.frames, {s.c});
        QVERIFY2(back.isEmpty(), qPrintable(seedText(seed, "after the control went back: " + back)));
    }
    // No check rests on these totals. They show whether the figures gave the engine enough to
    // freeze and enough to leave.
    qInfo("plain freeze: %d properties frozen, %d left and named", frozenTotal, leftTotal);
}

// A keyed freeze keeps every frame and every key outside the range, or refuses
// the control with a message; Bake Keyed afterwards gives the animation back.
void TestErcInvariants::keyedFreezeMovesNothingAndBakesBack()
{
    int frozenTotal = 0, refused = 0;
    for (quint32 seed : seeds()) {
        init();
        Scene s(seed, true);
        const QList<OxNumericProperty*> wanted = asked(s, true);
        const auto was = s.valuesAt(s.frames);

        OxERCFreeze freeze;
        s.configure(freeze, true, true, true, true);
        const bool result = freeze.doFreeze();
        QString moved = s.moved(was, s.frames, {s.c});
        QVERIFY2(moved.isEmpty(), qPrintable(seedText(seed, moved)));
        int frozen = 0;
        for (OxNumericProperty* p : wanted) {
            OxERCLink* link = OxPropertyHelper::getErcController(p, s.c);
            // The type alone is proof here: the constructor gives the control no keyed link, so
            // one found now comes from the freeze.
            if (link && link->getType() == OxERCLink::ERCKeyed)
                ++frozen;
            else
                QVERIFY2(s.named(p) || (s_warnings.size() == 1 && !s_warnings.first().contains('\n')),
                         qPrintable(seedText(seed, OxERCReport::propertyText(p) + " neither frozen nor named")));
        }
        QCOMPARE(result, frozen > 0);
        frozenTotal += frozen;
        // Counts runs that had something to freeze but froze nothing. Figures with nothing to
        // freeze also return false and are not counted.
        if (!result && !wanted.isEmpty())
            ++refused;

        // Drops what the freeze said, so a warning counted below can only come from the bake.
        s_warnings.clear();
        OxERCBake bake;
        bake.setControllerProperty(s.c);
        bake.doBakeKeyed(true);
        // Compared with the values from before the freeze, not after it, so errors of the two
        // steps cannot hide by adding up unseen.
        moved = s.moved(was, s.frames, {s.c});
        QVERIFY2(moved.isEmpty(), qPrintable(seedText(seed, "after Bake Keyed: " + moved)));
        for (OxNumericProperty* p : wanted) {
            OxERCLink* link = OxPropertyHelper::getErcController(p, s.c);
            QVERIFY2(!link || link->getType() != OxERCLink::ERCKeyed || s_warnings.size() == 1,
                     qPrintable(seedText(seed, OxERCReport::propertyText(p) + " kept its link unsaid")));
        }
    }
    qInfo("keyed freeze: %d properties frozen and baked back, %d runs refused", frozenTotal, refused);
}

// Bake and Bake Keyed, of a control that drives links of every kind after a
// freeze or not, move nothing at any frame, and name every link they leave.
void TestErcInvariants::bakeMovesNothing()
{
    int baked = 0, left = 0;
    for (quint32 seed : seeds()) {
        init();
        Scene s(seed, false);
        // Half the runs bake links made by a freeze as well as the random ones below.
        if (s.rig.rng.bounded(2)) {
            OxERCFreeze freeze;
            s.configure(freeze, false, true, true, true);
            freeze.doFreeze();
        }
        // About a third of the properties get a link from the control, of a type numbered 0 to 6,
        // so some are of kinds that the chosen bake does not take.
        for (OxNumericProperty* p : s.rig.props)
            if (s.rig.rng.bounded(3) == 0)
                s.rig.addLink(s.c, p, OxERCLink::ERCType(s.rig.rng.bounded(7)));
        // The constructor's frame list is older than the freeze and the new links, so the key
        // frames are gathered again.
        s.frames = s.checkFrames();
        const bool keyed = s.rig.rng.bounded(2);
        // The link types each bake is answerable for. Links of other types stay and are not
        // counted, so they need no mention in the warning.
        const QList<OxERCLink::ERCType> types = keyed ? QList<OxERCLink::ERCType>{OxERCLink::ERCKeyed}
                                                      : QList<OxERCLink::ERCType>{OxERCLink::ERCDeltaAdd, OxERCLink::ERCAdd,
                                                                                  OxERCLink::ERCSubtract};
        auto count = [&s, &types]() {
            int n = 0;
            for (int i = 0; i < s.c->getNumSlaveControllers(); ++i)
                if (auto* link = qobject_cast<OxERCLink*>(s.c->getSlaveController(i)))
                    n += types.contains(link->getType());
            return n;
        };
        const int linksBefore = count();
        // Read only now, because the freeze and the new links may themselves have moved values.
        // The bake is judged on its own.
        const auto was = s.valuesAt(s.frames);
        s_warnings.clear();
        s_status.clear();

        OxERCBake bake;
        bake.setControllerProperty(s.c);
        const bool result = keyed ? bake.doBakeKeyed(true) : bake.doBake(true);
        // Nothing is left out here, unlike in the freeze tests: a bake must not move the control
        // either.
        const QString moved = s.moved(was, s.frames, {});
        QVERIFY2(moved.isEmpty(), qPrintable(seedText(seed, moved)));
        const int linksAfter = count();
        // Example: 5 links before and 2 after give a false result, one warning with two arrows,
        // and one status message for the 3 baked. With no links to begin with the result is true
        // and nothing is said.
        QCOMPARE(result, linksAfter == 0);
        QVERIFY2(s_warnings.size() == (linksAfter > 0 ? 1 : 0), qPrintable(seedText(seed, "warning count")));
        if (linksAfter > 0)
            QCOMPARE(s_warnings.first().count(QStringLiteral(" -> ")), linksAfter);
        QCOMPARE(s_status.size(), linksBefore > linksAfter ? 1 : 0);
        baked += linksBefore - linksAfter;
        left += linksAfter;
    }
    qInfo("bake: %d links baked, %d left and named", baked, left);
}

void TestErcInvariants::casesRiggersMeet_data()
{
    QTest::addColumn<Case>("run");
    // Copied into the lambda that uses it, because the rows run after this function has returned.
    // Frames 5 and 20 lie between the keys.
    const QVector<int> frames{0, 5, 10, 20, 30};

    // Halfway from 0 to 30 is 15, and halfway from 30 to -10 is 10. At frame 10 the raw value
    // drops from 30 to 0 while the bend still reads 30, so the control supplies all of the pose.
    QTest::newRow("plain freeze of a keyed bend keeps its curve") << Case([frames](Figure& f) {
        f.bend->setAnimKey(0, 0.0);
        f.bend->setAnimKey(10, 30.0);
        f.bend->setAnimKey(30, -10.0);
        f.scene->setFrame(10);
        QVERIFY(f.freeze({f.bend}));
        QCOMPARE(f.over(f.bend, frames), (QVector<double>{0, 15, 30, 10, -10}));
        QCOMPARE(f.bend->getDoubleRawValue(), 0.0);
    });
    // The control runs from 0 to 10 and the bend follows it. Folding the link at frame 5 would add
    // 5 at every frame, so it has to stay and be named. The range is widened first, or the clamp
    // would hold the control at 1.
    QTest::newRow("plain bake of a keyed control keeps every frame") << Case([](Figure& f) {
        f.c->setDoubleMinMax(0.0, 10.0);
        f.c->setAnimKey(0, 0.0);
        f.c->setAnimKey(10, 10.0);
        OxERCLink::createErcLinkOfType(f.c, f.bend, OxERCLink::ERCAdd, -1);
        f.scene->setFrame(5);
        QVERIFY(!f.bake(false));
        QCOMPARE(f.over(f.bend, {0, 5, 10}), (QVector<double>{0, 5, 10}));
        QCOMPARE(s_warnings.size(), 1);
        QVERIFY2(s_warnings.first().contains("CTRL (Figure) -> Bend (Figure): Add (its control does not read one value"),
                 qPrintable(s_warnings.first()));
    });
    QTest::newRow("freeze into a driven control") << Case([](Figure& f) {
        auto* driver = f.add(new OxFloatProperty(QStringLiteral("Driver"), 0.5));
        OxERCLink::createErcLinkOfType(driver, f.c, OxERCLink::ERCAdd, -1);
        // The driver adds 0.5, so the control can read 0 only with a raw -0.5, which is below its
        // minimum.
        f.c->setIsClamped(false);
        f.bend->setDoubleRawValue(30.0);
        QVERIFY(f.freeze({f.bend}));
        QCOMPARE(f.bend->getValue(), 30.0);
        f.c->setValue(0.0);
        QCOMPARE(f.bend->getValue(), 0.0);
    });
    // The first freeze gives the bend 30 for a full turn of the dial, so 15 at half. The second
    // must leave the dial at 0.5, or the bend would move, and so has to fit the whole -20 of the
    // twist into half a turn.
    QTest::newRow("two freezes into a control at 0.5") << Case([](Figure& f) {
        f.c->setDoubleRawValue(0.5);
        f.bend->setDoubleRawValue(30.0);
        QVERIFY(f.freeze({f.bend}));
        QCOMPARE(f.bend->getValue(), 30.0);
        // The dial half way, a second pose frozen into it: the first stays where the dial put it.
        f.c->setDoubleRawValue(0.5);
        QCOMPARE(f.bend->getValue(), 15.0);
        auto* twist = f.add(new OxFloatProperty(QStringLiteral("Twist"), 0.0));
        twist->setDoubleRawValue(-20.0);
        QVERIFY(f.freeze({twist}));
        QCOMPARE(f.bend->getValue(), 15.0);
        QCOMPARE(twist->getValue(), -20.0);
        f.c->setDoubleRawValue(0.0);
        QCOMPARE(twist->getValue(), 0.0);
    });
    // An attenuator at 0 would turn the bend's 30 into 0, and the scale rests at 1, which
    // attenuation would scale too. Both are still frozen, just without it, each with its own
    // reason.
    QTest::newRow("attenuator at 0, rest at 1") << Case([](Figure& f) {
        auto* a = f.add(new OxFloatProperty(QStringLiteral("ATTEN"), 0.0));
        auto* scale = f.add(new OxFloatProperty(QStringLiteral("Scale"), 1.0, 0.5, 2.0));
        scale->setIsClamped(true);
        scale->setDoubleRawValue(1.5);
        f.bend->setDoubleRawValue(30.0);
        QVERIFY(f.freeze({f.bend, scale}, false, a, 0));
        QCOMPARE(f.bend->getValue(), 30.0);
        QCOMPARE(scale->getValue(), 1.5);
        QVERIFY(s_warnings.first().contains("Scale (Figure): frozen without attenuation: it would scale the value it rests at too"));
        QVERIFY(s_warnings.first().contains("Bend (Figure): frozen without attenuation: the attenuator reads 0"));
    });
    // Five properties are listed and each of four runs into a different reason to be left: a
    // shared value, rigging switched off, driving the control, and a Multiply link. Each has a
    // pose, since one at rest would not be asked for. The bend alone is frozen.
    QTest::newRow("checked rows are left and named") << Case([](Figure& f) {
        auto* pair = f.add(new OxFloatProperty(QStringLiteral("Pair"), 0.0));
        auto* partner = f.add(new OxFloatProperty(QStringLiteral("Partner"), 0.0));
        QVERIFY(pair->linkProperty(partner));
        pair->setDoubleRawValue(1.0);
        auto* rig = f.add(new OxFloatProperty(QStringLiteral("Rig"), 0.0));
        rig->setRigProperty(true);
        rig->setDoubleRawValue(2.0);
        auto* driver = f.add(new OxFloatProperty(QStringLiteral("Driver"), 0.0));
        OxERCLink::createErcLinkOfType(driver, f.c, OxERCLink::ERCAdd, -1);
        driver->setDoubleRawValue(0.25);
        auto* other = f.add(new OxFloatProperty(QStringLiteral("Other"), 0.0));
        OxERCLink::createErcLinkOfType(f.c, other, OxERCLink::ERCMultiply, -1);
        other->setDoubleRawValue(3.0);
        f.c->setIsClamped(false);
        f.bend->setDoubleRawValue(30.0);
        QVERIFY(f.freeze({f.bend, pair, rig, driver, other}, false, nullptr, 0, false));
        QCOMPARE(s_warnings.size(), 1);
        for (const char* line : {"Pair (Figure): it shares its value with Partner (Figure) through a property link",
                                 "Rig (Figure): it is a rig property, and Restore Figure Rigging is off",
                                 "Driver (Figure): it drives the control",
                                 "Other (Figure): the control already drives it through a Multiply link"})
            QVERIFY2(s_warnings.first().contains(QLatin1String(line)), qPrintable(s_warnings.first()));
        // Plural forms come with the English catalogue, which a unit test does not load.
        QCOMPARE(s_status.size(), 1);
        QVERIFY(s_status.first().startsWith(QLatin1String("Froze 1 propert")));
        QVERIFY(s_status.first().endsWith(QLatin1String(" into CTRL (Figure); 4 left as they were")));
    });
    // No key sits on either end of the range: the curve crosses frame 0 on its way from -10 to 5,
    // and frame 30 on its way from 20 to 35. Both stretches must keep their shape.
    QTest::newRow("keyed freeze and bake keep keys outside the range") << Case([](Figure& f) {
        for (auto key : {qMakePair(-10, 4.0), qMakePair(5, 1.0), qMakePair(20, -2.0), qMakePair(35, 6.0), qMakePair(40, 0.0)})
            f.bend->setAnimKey(key.first, key.second);
        const QVector<int> frames{-10, 0, 5, 12, 20, 30, 35, 40};
        const QVector<double> was = f.over(f.bend, frames);
        QVERIFY(f.freeze({f.bend}, true));
        QVERIFY(same(f.over(f.bend, frames), was));
        QVERIFY(f.bake(true));
        QVERIFY(same(f.over(f.bend, frames), was));
    });
    QTest::newRow("keyed freeze onto an integer control, integer property back through Bake Keyed") << Case([](Figure& f) {
        auto* control = f.add(new OxIntProperty(QStringLiteral("Steps"), 0, 0, 100));
        control->setIsClamped(true);
        // The integer control takes the place of the usual one, so the helpers that read c cannot
        // be used from here on, and the engines are set up by hand.
        f.c = nullptr;
        auto* n = f.add(new OxIntProperty(QStringLiteral("N"), 0));
        n->setAnimKey(0, 0);
        n->setAnimKey(30, 7);
        f.bend->setAnimKey(3, 1.0);
        f.bend->setAnimKey(29, 2.0);
        QVector<int> range;
        for (int i = 0; i <= 30; ++i)
            range.append(i);
        const QVector<double> wasN = f.over(n, range), wasBend = f.over(f.bend, range);
        OxERCFreeze engine;
        engine.setControllerProperty(control);
        engine.setFreezeProperties({n, f.bend});
        engine.setKeyed(true);
        engine.setRestoreFigure(true);
        engine.setApplyController(true);
        QVERIFY(engine.doFreeze());
        QVERIFY(same(f.over(n, range), wasN));
        QVERIFY(same(f.over(f.bend, range), wasBend));
        OxERCBake bake;
        bake.setControllerProperty(control);
        QVERIFY(bake.doBakeKeyed(true));
        QVERIFY(same(f.over(n, range), wasN));
        QVERIFY(same(f.over(f.bend, range), wasBend));
    });
    // The range has 31 frames and the control only 11 values, so some frames would have to share
    // one. The refusal comes before any link is made. With 0 to 100, as in the case above, there
    // are values enough.
    QTest::newRow("keyed freeze refuses a control too coarse for the range") << Case([](Figure& f) {
        auto* control = f.add(new OxIntProperty(QStringLiteral("Steps"), 0, 0, 10));
        control->setIsClamped(true);
        f.bend->setAnimKey(3, 1.0);
        OxERCFreeze engine;
        engine.setControllerProperty(control);
        engine.setFreezeProperties({f.bend});
        engine.setKeyed(true);
        QVERIFY(!engine.doFreeze());
        QCOMPARE(s_warnings, QStringList{"Steps (Figure) cannot give each frame of the play range a value of its own: "
                                         "a keyed freeze needs a finer control or a shorter play range."});
        QCOMPARE(f.bend->getNumControllers(), 0);
    });
    // The integer reads 2 for 2.25, and the clamp holds 1.25 at 1. Both links can be folded
    // without a visible change, so they count as baked and no warning is due.
    QTest::newRow("bake of folds that keep the value") << Case([](Figure& f) {
        auto* n = f.add(new OxIntProperty(QStringLiteral("N"), 2));
        auto* top = f.add(new OxFloatProperty(QStringLiteral("Top"), 1.0, 0.0, 1.0));
        top->setIsClamped(true);
        f.c->setDoubleRawValue(0.25);
        OxERCLink::createErcLinkOfType(f.c, n, OxERCLink::ERCAdd, -1);
        OxERCLink::createErcLinkOfType(f.c, top, OxERCLink::ERCAdd, -1);
        QVERIFY(f.bake(false));
        QCOMPARE(n->getValue(), 2.0);
        QCOMPARE(top->getValue(), 1.0);
        QVERIFY(s_warnings.isEmpty());
        QCOMPARE(s_status, QStringList{"Baked 2 links of CTRL (Figure)"});
    });
    // Two keys lie inside the range and one at 33 beyond it. Every frame from -1 to 33 is
    // compared, since rounding between keys could show at any of them.
    QTest::newRow("keyed freeze and Bake Keyed round-trip an integer") << Case([](Figure& f) {
        auto* n = f.add(new OxIntProperty(QStringLiteral("N"), 0, -10, 10));
        n->setIsClamped(true);
        n->setAnimKey(2, 3);
        n->setAnimKey(17, -4);
        n->setAnimKey(33, 1);
        QVector<int> frames;
        for (int i = -1; i <= 33; ++i)
            frames.append(i);
        const QVector<double> was = f.over(n, frames);
        QVERIFY(f.freeze({n}, true));
        QVERIFY(same(f.over(n, frames), was));
        QVERIFY(f.bake(true));
        QVERIFY(same(f.over(n, frames), was));
    });
    // Keys at both ends of int: stepping to the frame after the last one, or before the first,
    // would overflow. The bake adds the control's 0.5 to the key of 3, which gives 3.5.
    QTest::newRow("a key at the last frame there is") << Case([](Figure& f) {
        f.bend->setAnimKey(INT_MAX, 3.0);
        f.bend->setAnimKey(INT_MIN, -3.0);
        OxERCLink::createErcLinkOfType(f.c, f.bend, OxERCLink::ERCAdd, -1);
        f.c->setDoubleRawValue(0.5);
        QVERIFY(f.bake(false));
        QCOMPARE(f.at(f.bend, INT_MAX), 3.5);
        f.bend->setDoubleRawValue(1.0);
        QVERIFY(f.freeze({f.bend}));
    });
    // This range has more frames than an int can count. Both keyed engines have to refuse it
    // instead of walking it; the warnings are not cleared in between, so the second refusal brings
    // the count to 2.
    QTest::newRow("a play range too long to walk") << Case([](Figure& f) {
        f.scene->setPlayRange(INT_MIN, INT_MAX);
        OxERCLink::createErcLinkOfType(f.c, f.bend, OxERCLink::ERCKeyed, -1)->addKeyValue(0.0, 1.0);
        QVERIFY(!f.bake(true));
        QCOMPARE(s_warnings.size(), 1);
        QVERIFY2(s_warnings.first().startsWith("The play range from -2147483648 to 2147483647 is longer than"),
                 qPrintable(s_warnings.first()));
        f.bend->setAnimKey(0, 1.0);
        QVERIFY(!f.freeze({f.bend}, true));
        QCOMPARE(s_warnings.size(), 2);
    });
}

void TestErcInvariants::casesRiggersMeet()
{
    QFETCH(Case, run);
    // Each row gets a figure of its own, so no case sees the links or keys of another.
    Figure f;
    run(f);
}

// Runs without a GUI application, so the tests need no display.
QTEST_GUILESS_MAIN(TestErcInvariants)
#include "tst_ercinvariants.moc"

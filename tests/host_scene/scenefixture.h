/*
 * Builds a small scene of nodes, bones and float properties for tests, and records the signals an
 * object emits. SceneFixture makes everything in its constructor and offers plain pointers to the
 * parts; its destructor deletes the scene, so the pointers must not be used after that. SignalLog
 * is independent of it: it attaches one spy per signal when constructed and is then asked by
 * signal name, so it has to exist before the change under test.
 */
#pragma once

#include "oxbinding.h"
#include "oxcontroller.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxscene.h"

#include <QList>
#include <QMetaMethod>
#include <QSharedPointer>
#include <QSignalSpy>
#include <QStringList>
#include <QtTest>

// A small scene:
//
//   Figure (figure)          CTRLBend, private PrivScale
//     hip (bone)             xrot
//       lThigh (bone)        xrot
//   Prop (node), parent hip  scale
//   Plain (node)             a, b
//
// oxScene is the scene while the fixture lives.
struct SceneFixture
{
    SceneFixture()
    {
        scene = new OxScene;
        figure = new OxSkeleton(QStringLiteral("Figure"));
        hip = new OxBone(QStringLiteral("hip"), figure);
        thigh = new OxBone(QStringLiteral("lThigh"), figure);
        prop = new OxNode(QStringLiteral("Prop"));
        plain = new OxNode(QStringLiteral("Plain"));
        // The casts give all entries the type OxNode*, without which the braced list has no single
        // type to deduce.
        for (OxNode* node : {static_cast<OxNode*>(figure), static_cast<OxNode*>(hip),
                             static_cast<OxNode*>(thigh), prop, plain})
            scene->addNode(node);
        hip->setNodeParent(figure);
        thigh->setNodeParent(hip);
        prop->setNodeParent(hip);

        bend = addFloat(figure, "CTRLBend", 0.0);
        privScale = new OxFloatProperty(QStringLiteral("PrivScale"), 1.0);
        figure->addPrivateProperty(privScale);
        hipX = addFloat(hip, "xrot", 0.0);
        thighX = addFloat(thigh, "xrot", 0.0);
        scale = addFloat(prop, "scale", 1.0);
        a = addFloat(plain, "a", 0.0);
        b = addFloat(plain, "b", 0.0);
    }

    ~SceneFixture() { delete scene; }

    // Returns null, with the property deleted, if the owner refuses it by a nonzero result. With a
    // null owner the property is returned unattached and belongs to the caller.
    static OxFloatProperty* addFloat(OxElement* owner, const char* name, double value,
                                     double min = -1000.0, double max = 1000.0)
    {
        auto* p = new OxFloatProperty(QString::fromLatin1(name), value, min, max);
        if (owner && owner->addProperty(p) != 0) {
            delete p;
            return nullptr;
        }
        return p;
    }

    OxScene* scene;
    OxSkeleton* figure;
    OxBone* hip;
    OxBone* thigh;
    OxNode* prop;
    OxNode* plain;
    OxFloatProperty* bend;
    OxFloatProperty* privScale;
    OxFloatProperty* hipX;
    OxFloatProperty* thighX;
    OxFloatProperty* scale;
    OxFloatProperty* a;
    OxFloatProperty* b;
};

// Records every signal an object declares beyond QObject's, by name.
class SignalLog : public QObject
{
public:
    explicit SignalLog(QObject* watched, const QString& prefix = QString())
    {
        const QMetaObject* mo = watched->metaObject();
        // Starting past QObject's own methods leaves out destroyed() and objectNameChanged().
        for (int i = QObject::staticMetaObject.methodCount(); i < mo->methodCount(); ++i) {
            const QMetaMethod m = mo->method(i);
            if (m.methodType() != QMetaMethod::Signal)
                continue;
            // The leading "2" is what the SIGNAL() macro puts before a signature, and QSignalSpy
            // expects it. Spies cannot be copied, so the list holds shared pointers.
            auto spy = QSharedPointer<QSignalSpy>::create(watched, QByteArray(QByteArray("2") + m.methodSignature()).constData());
            m_spies.append({prefix + QString::fromLatin1(m.name()), spy});
        }
    }

    // The names of the signals that fired, once per emission, in declaration order.
    QStringList fired() const
    {
        // Order in time is lost: with x declared before y, emitting y, x, y gives x, y, y.
        QStringList names;
        for (const auto& entry : m_spies)
            for (int i = 0; i < entry.second->count(); ++i)
                names << entry.first;
        return names;
    }

    int count(const QString& name) const
    {
        for (const auto& entry : m_spies)
            if (entry.first == name)
                return entry.second->count();
        // Tells an unknown name from a signal that never fired, which gives 0. The name must
        // include the prefix.
        return -1;
    }

    void clear()
    {
        for (const auto& entry : m_spies)
            entry.second->clear();
    }

private:
    QList<QPair<QString, QSharedPointer<QSignalSpy>>> m_spies;
};

#pragma once

// A small rigged figure for the ERC tool tests, and a helper that answers modal windows.

#include "oxtestsupport.h"

#include "oxnode.h"
#include "oxproperty.h"
#include "oxscene.h"
#include "oxstyle.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

template <class N>
N* addNode(N* node, OxNode* parent = nullptr)
{
    node->setLabel(node->getName());
    if (parent)
        node->setNodeParent(parent);
    oxScene->addNode(node);
    return node;
}

// Figure "Body" (bones Hip, and Thigh under Hip) with a clamped and an unclamped control,
// posed bones, keys inside and outside the play range 0..30, a colour and a node property,
// a private property; a legacy figure "Old" whose aliased property is listed through its
// alias on bone "Arm"; a prop "Box" in a hierarchy of its own.
struct ErcFixture
{
    ErcFixture()
    {
        ensureHostStyle();
        OxScene* scene = fixtureScene();
        scene->clear();
        scene->setPlayRange(0, 30);

        body = addNode(new OxSkeleton(QStringLiteral("Body")));
        hip = addNode(new OxBone(QStringLiteral("Hip"), body), body);
        thigh = addNode(new OxBone(QStringLiteral("Thigh"), body), hip);
        old = addNode(new OxLegacyFigure(QStringLiteral("Old")));
        arm = addNode(new OxBone(QStringLiteral("Arm"), old), old);
        box = addNode(new OxNode(QStringLiteral("Box")));

        smile = addProp(body, new OxFloatProperty(QStringLiteral("CTRLSmile"), 0.0, 0.0, 1.0), QStringLiteral("Smile"));
        smile->setIsClamped(true);
        dial = addProp(body, new OxFloatProperty(QStringLiteral("CTRLDial"), 0.0), QStringLiteral("Dial"));
        tint = addProp(body, new OxColorProperty(QStringLiteral("Tint"), Qt::white), QStringLiteral("Tint"));
        tint->setDoubleRawValue(0.5);
        target = addProp(body, new OxNumericNodeProperty(QStringLiteral("Target")), QStringLiteral("Target"));
        target->setNodeValue(box);
        scale = addProp(body, new OxFloatProperty(QStringLiteral("Scale"), 1.0), QStringLiteral("Scale"), true);
        scale->setDoubleRawValue(2.0);

        xRotate = addProp(hip, new OxFloatProperty(QStringLiteral("xRotate"), 0.0), QStringLiteral("Bend"));
        xRotate->setDoubleRawValue(30.0);
        yRotate = addProp(hip, new OxFloatProperty(QStringLiteral("yRotate"), 0.0), QStringLiteral("Twist"));
        side = addProp(hip, new OxEnumProperty(QStringLiteral("Side"), { QStringLiteral("Left"), QStringLiteral("Right") }),
                       QStringLiteral("Side"));
        side->setDoubleRawValue(1);
        count = addProp(hip, new OxIntProperty(QStringLiteral("Count"), 0), QStringLiteral("Count"));
        count->setDoubleRawValue(3);

        bend = addProp(thigh, new OxFloatProperty(QStringLiteral("Bend"), 0.0), QStringLiteral("Bend"));
        bend->setDoubleRawValue(12.5);
        bend->setAnimKey(5, 10.0);
        late = addProp(thigh, new OxFloatProperty(QStringLiteral("Late"), 0.0), QStringLiteral("Late"));
        late->setDoubleRawValue(1.0);  // before the key: on an animated property it would key frame 0
        late->setAnimKey(50, 1.0);

        oldBend = addProp(old, new OxFloatProperty(QStringLiteral("OldBend"), 0.0), QStringLiteral("Old Bend"));
        oldBend->setDoubleRawValue(4.0);
        oldAlias = qobject_cast<OxNumericProperty*>(oldBend->createAlias());
        arm->addProperty(oldAlias);

        boxSize = addProp(box, new OxFloatProperty(QStringLiteral("Size"), 1.0), QStringLiteral("Size"));
        boxSize->setDoubleRawValue(3.0);
    }

    ~ErcFixture()
    {
        if (oxScene)
            oxScene->clear();
    }

    QPointer<OxSkeleton> body;
    QPointer<OxBone> hip, thigh, arm;
    QPointer<OxLegacyFigure> old;
    QPointer<OxNode> box;
    QPointer<OxFloatProperty> smile, dial, scale, xRotate, yRotate, bend, late, oldBend, boxSize;
    QPointer<OxColorProperty> tint;
    QPointer<OxNumericNodeProperty> target;
    QPointer<OxEnumProperty> side;
    QPointer<OxIntProperty> count;
    QPointer<OxNumericProperty> oldAlias;
};

// Answers modal windows as they open (polled from the event loop, so it reaches those
// opened by exec() and QMessageBox::warning()). The handler gets each new active modal
// widget and answers true once it is done; a modal window still open when the time is up
// is rejected, so a test never hangs.
class ModalAnswerer
{
public:
    explicit ModalAnswerer(std::function<bool(QWidget*)> handler, int timeoutMs = 5000)
        : m_state(std::make_shared<State>())
    {
        m_state->handler = std::move(handler);
        auto state = m_state;
        auto* timer = new QTimer;
        m_state->timer = timer;
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [state, timer, timeoutMs] {
            state->elapsed += 5;
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != state->last) {
                state->last = modal;
                ++state->seen;
                if (state->handler(modal)) {
                    state->done = true;
                    timer->stop();
                    timer->deleteLater();
                }
            } else if (state->elapsed > timeoutMs) {
                state->timedOut = true;
                timer->stop();
                timer->deleteLater();
                for (int i = 0; i < 10; ++i) {
                    if (auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                        dlg->done(QDialog::Rejected);
                }
            }
        });
        timer->start();
    }

    ~ModalAnswerer()
    {
        if (m_state->timer)
            m_state->timer->deleteLater();
    }

    bool done() const { return m_state->done; }
    bool timedOut() const { return m_state->timedOut; }
    int seen() const { return m_state->seen; }

private:
    struct State
    {
        std::function<bool(QWidget*)> handler;
        QPointer<QTimer> timer;
        QPointer<QWidget> last;
        int elapsed = 0;
        int seen = 0;
        bool done = false;
        bool timedOut = false;
    };
    std::shared_ptr<State> m_state;
};

// The text of a message box, then closes it with OK.
inline QString answerMessage(QWidget* modal, QString* title = nullptr)
{
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box)
        return QString();
    if (title)
        *title = box->windowTitle();
    const QString text = box->text();
    box->done(QMessageBox::Ok);
    return text;
}

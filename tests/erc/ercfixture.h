#pragma once

// A small rigged figure for the ERC tool tests.

#include "modalanswerer.h"
#include "scenebuilder.h"

#include "oxnode.h"
#include "oxproperty.h"
#include "oxscene.h"
#include "oxstyle.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>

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

        const SceneText text(QStringLiteral(R"(
figure Body
  float CTRLSmile 0 0 1 label Smile clamped
  float CTRLDial label Dial
  float Scale 1 label Scale private raw 2
  bone Hip
    float xRotate label Bend raw 30
    float yRotate label Twist
    bone Thigh
      float Bend label Bend raw 12.5 key 5 10
      # Raw before the key: on an animated property it would key frame 0.
      float Late label Late raw 1 key 50 1
legacy Old
  float OldBend label "Old Bend" raw 4
  bone Arm
    alias Old.OldBend
node Box
  float Size 1 label Size raw 3
)"));
        body = text.node<OxSkeleton>("Body");
        hip = text.node<OxBone>("Body:Hip");
        thigh = text.node<OxBone>("Body:Thigh");
        old = text.node<OxLegacyFigure>("Old");
        arm = text.node<OxBone>("Old:Arm");
        box = text.node("Box");
        smile = text.prop<OxFloatProperty>("Body.CTRLSmile");
        dial = text.prop<OxFloatProperty>("Body.CTRLDial");
        scale = text.prop<OxFloatProperty>("Body.Scale");
        xRotate = text.prop<OxFloatProperty>("Body:Hip.xRotate");
        yRotate = text.prop<OxFloatProperty>("Body:Hip.yRotate");
        bend = text.prop<OxFloatProperty>("Body:Thigh.Bend");
        late = text.prop<OxFloatProperty>("Body:Thigh.Late");
        oldBend = text.prop<OxFloatProperty>("Old.OldBend");
        oldAlias = text.prop("Old:Arm.OldBend");
        boxSize = text.prop<OxFloatProperty>("Box.Size");

        tint = addProp(body, new OxColorProperty(QStringLiteral("Tint"), Qt::white), QStringLiteral("Tint"));
        tint->setDoubleRawValue(0.5);
        target = addProp(body, new OxNumericNodeProperty(QStringLiteral("Target")), QStringLiteral("Target"));
        target->setNodeValue(box);
        side = addProp(hip, new OxEnumProperty(QStringLiteral("Side"), { QStringLiteral("Left"), QStringLiteral("Right") }),
                       QStringLiteral("Side"));
        side->setDoubleRawValue(1);
        count = addProp(hip, new OxIntProperty(QStringLiteral("Count"), 0), QStringLiteral("Count"));
        count->setDoubleRawValue(3);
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

/*
 * Builds a small scene from an indented text and looks up typed pointers to its nodes and
 * properties, giving a test known starting values: 1 for scale and PrivScale, 0 for the other
 * floats. The scene is created before the text is read, and the lookups come last because they
 * need the finished nodes.
 */
#pragma once

#include "scenebuilder.h"
#include "signallog.h"

#include "oxbinding.h"
#include "oxcontroller.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxscene.h"

#include <QtTest>

// A small scene, as its text reads (Prop lies below hip); oxScene is the scene while the
// fixture lives.
struct SceneFixture
{
    SceneFixture()
    {
        scene = new OxScene;
        const SceneText text(QStringLiteral(R"(
figure Figure
  float CTRLBend 0 -1000 1000
  float PrivScale 1 private
  bone hip
    float xrot 0 -1000 1000
    bone lThigh
      float xrot 0 -1000 1000
    node Prop
      float scale 1 -1000 1000
node Plain
  float a 0 -1000 1000
  float b 0 -1000 1000
)"));
        figure = text.node<OxSkeleton>("Figure");
        hip = text.node<OxBone>("Figure:hip");
        thigh = text.node<OxBone>("Figure:lThigh");
        prop = text.node("Prop");
        plain = text.node("Plain");
        bend = text.prop<OxFloatProperty>("Figure.CTRLBend");
        privScale = text.prop<OxFloatProperty>("Figure.PrivScale");
        hipX = text.prop<OxFloatProperty>("Figure:hip.xrot");
        thighX = text.prop<OxFloatProperty>("Figure:lThigh.xrot");
        scale = text.prop<OxFloatProperty>("Prop.scale");
        a = text.prop<OxFloatProperty>("Plain.a");
        b = text.prop<OxFloatProperty>("Plain.b");
    }

    // Only the scene is deleted; the other members are plain pointers that must not be used once
    // the fixture is gone.
    ~SceneFixture() { delete scene; }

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

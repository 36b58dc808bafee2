#pragma once

// What the host's widget tests share: the host application and its scene, and numbers
// compared as a slider shows them.

#include "modalanswerer.h"
#include "oxtestsupport.h"
#include "scenebuilder.h"

#include "oxapp.h"
#include "oxscene.h"
#include "oxstyle.h"

#include <QApplication>
#include <QLocale>

// The host application, its scene and its style, once per program; false when the style
// is not the host's.
inline bool startHostWidgets()
{
    QLocale::setDefault(QLocale::c());
    new OxApp(qApp);
    new OxScene(qApp);
    return qobject_cast<OxStyle*>(QApplication::style()) != nullptr;
}

inline bool near(double a, double b)
{
    return qAbs(a - b) < 1e-6;
}

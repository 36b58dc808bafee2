#pragma once

// Small helpers the widget, view and ERC suites share: the host's style, the one scene,
// and a property added to an element with its label.

#include "oxelement.h"
#include "oxscene.h"
#include "oxstyle.h"

#include <QApplication>
#include <QString>

// The host's pixel metrics come from its style; widgets measured under another style lie.
inline void ensureHostStyle()
{
    if (!qobject_cast<OxStyle*>(QApplication::style()))
        QApplication::setStyle(new OxStyle);
}

// The global scene, made on first use and owned by the application.
inline OxScene* fixtureScene()
{
    if (!oxScene)
        new OxScene(qApp);
    return oxScene;
}

template <class P>
P* addProp(OxElement* owner, P* prop, const QString& label, bool isPrivate = false)
{
    prop->setLabel(label);
    if (isPrivate)
        owner->addPrivateProperty(prop);
    else
        owner->addProperty(prop);
    return prop;
}

#pragma once

// Small builders for scenes made in code, and a helper that answers modal dialogs.

#include "oxtestsupport.h"

#include "oxnode.h"
#include "oxproperty.h"
#include "oxscene.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

inline OxNode* addNode(OxScene& scene, const QString& name, OxNode* parent = nullptr)
{
    auto* node = new OxNode(name);
    node->setLabel(name);
    if (parent)
        node->setNodeParent(parent);
    scene.addNode(node);
    return node;
}

// A figure with its bones, each bone a child of the figure.
inline OxSkeleton* addFigure(OxScene& scene, const QString& name, const QStringList& bones)
{
    auto* figure = new OxSkeleton(name);
    figure->setLabel(name);
    scene.addNode(figure);
    for (const QString& boneName : bones) {
        // Names are unique in a scene, labels need not be.
        const QString free = scene.findNode(boneName) ? name + QLatin1Char('_') + boneName : boneName;
        auto* bone = new OxBone(free, figure);
        bone->setLabel(boneName);
        bone->setNodeParent(figure);
        scene.addNode(bone);
    }
    return figure;
}

// Runs `answer` on the next modal widget of class T that opens (polled from the event
// loop, so it also reaches dialogs opened by exec() or QMessageBox::warning()).
template <class T>
void whenModal(std::function<void(T*)> answer, int timeoutMs = 5000)
{
    auto* timer = new QTimer;
    auto elapsed = std::make_shared<int>(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer, elapsed, timeoutMs] {
        *elapsed += 10;
        if (auto* modal = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
        } else if (*elapsed > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

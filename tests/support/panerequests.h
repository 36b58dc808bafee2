#pragma once

// A stand-in for the pane's refresh: the requests of the hierarchy model (or of the view
// that passes them on) and of the scene, served as the pane serves them.

#include "model/oxpropertyhierarchyeditviewmodel.h"

#include "oxnode.h"
#include "oxscene.h"

#include <QObject>

class PaneRequests
{
public:
    // Source is the model or the view: both ask with the same three signals. Without a
    // scene, only the source's requests count.
    template <class Source>
    void watch(Source* source, OxScene* scene)
    {
        QObject::connect(source, &Source::needFullRebuild, [this] { fullPending = true; });
        QObject::connect(source, &Source::needRebuild, [this] { selectionPending = true; });
        QObject::connect(source, &Source::needProcessUpdate, [this] { processPending = true; });
        if (!scene)
            return;
        QObject::connect(scene, &OxScene::nodeSelectionListChanged, source, [this] { selectionPending = true; });
        // As the pane: a node new in the scene may belong below a shown one.
        auto nodeCame = [this](OxNode* node) { (qobject_cast<OxBone*>(node) ? fullPending : selectionPending) = true; };
        QObject::connect(scene, &OxScene::nodeAdded, source, nodeCame);
        QObject::connect(scene, &OxScene::nodeParentChanged, source, nodeCame);
    }

    // The strongest pending request wins.
    void refresh(OxPropertyHierarchyEditViewModel* model)
    {
        if (fullPending) {
            fullPending = selectionPending = processPending = false;
            model->rebuild(true, false);
        } else if (selectionPending) {
            const bool process = processPending;
            selectionPending = processPending = false;
            model->rebuild(false, process);
        } else if (processPending) {
            processPending = false;
            model->processUpdate();
        }
    }

    bool fullPending = false;
    bool selectionPending = false;
    bool processPending = false;
};

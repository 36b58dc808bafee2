#pragma once

#include "oxpane.h"

#include <QScopedPointer>

class OxNode;
class QTreeView;

// The scene's node tree. Choosing rows selects their nodes, the current row's node
// being primary; a selection made elsewhere shows here.
class OxScenePane : public OxPane
{
    Q_OBJECT
public:
    explicit OxScenePane(QWidget* parent = nullptr);
    ~OxScenePane() override;

    QTreeView* view() const;

public slots:
    void rebuild();

private slots:
    void requestRebuild();
    void pullSelection();
    void pushSelection();
    void nodeAdded(OxNode* node);

private:
    struct Private;
    QScopedPointer<Private> d;
};

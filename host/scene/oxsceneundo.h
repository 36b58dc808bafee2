// OxSceneUndo and OxUndoStep: the scene's undo history, and one user action's step in it.

#pragma once

#include "oxcoreglobal.h"

#include <QObject>
#include <QPointer>
#include <QScopedPointer>
#include <QString>

class OxScene;
class QUndoStack;

// Records every change the scene's objects make (values, limits, names and labels, links
// and their attributes and keys, aliases, property links, added and removed properties and
// nodes, the play range) at the host layer, so that whoever writes the host directly is
// undoable without an undo call of its own. Selection and the current frame are not
// changes of the scene's contents and are not recorded.
//
// Changes made between beginStep() and the matching endStep() (nested pairs join the
// outermost) form one step of the stack, named after the outermost pair or, unnamed, after
// what changed. A change outside any step opens one that ends when control returns to the
// event loop. Loading a scene empties the history.
class OXCORE_EXPORT OxSceneUndo : public QObject
{
    Q_OBJECT
public:
    explicit OxSceneUndo(OxScene* scene);
    ~OxSceneUndo() override;

    QUndoStack* stack() const;

    void beginStep(const QString& name = QString());
    void endStep();
    // Gives the open step a name, unless it has one already.
    void nameStep(const QString& name);
    int stepDepth() const;

    // False while a step is undone or redone, or while recording is switched off: changes
    // then go unrecorded.
    bool isRecording() const;
    void setEnabled(bool enabled);
    bool isEnabled() const;

    // Forgets every step; the stack is clean.
    void clear();

private:
    friend class OxUndoHooks;
    friend class OxUndoStepCommand;
    struct Private;
    QScopedPointer<Private> d;
};

// One step for the changes made while it lives (in the global scene unless given one).
class OXCORE_EXPORT OxUndoStep
{
public:
    explicit OxUndoStep(const QString& name = QString(), OxScene* scene = nullptr);
    ~OxUndoStep();

private:
    Q_DISABLE_COPY(OxUndoStep)
    QPointer<OxSceneUndo> m_undo;
};

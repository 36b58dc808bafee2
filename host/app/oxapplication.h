// OxApplication: the host's QApplication, which makes each user action one undo step.

#pragma once

#include "oxcoreglobal.h"

#include <QApplication>

class QAction;

// Every change the scene's objects make while one user action runs forms one step of the
// scene's undo history: one key press, one wheel turn, one drop, one context menu, one
// shortcut, and one mouse gesture from press to release (a slider drag is one step). An
// action opened inside another (a menu command's dialog) joins it. A step is named after
// the command when a menu entry, a tool button or a shortcut runs one; otherwise after
// what changed.
class OXCORE_EXPORT OxApplication : public QApplication
{
    Q_OBJECT
public:
    OxApplication(int& argc, char** argv);
    ~OxApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // What a step the action runs is called: its text without mnemonic marks or the dots
    // that promise a dialog ("ERC &Bake..." is "ERC Bake").
    static QString commandName(const QAction* action);

private:
    bool m_gesture = false;  // a mouse button is down: the step lasts until it is up
};

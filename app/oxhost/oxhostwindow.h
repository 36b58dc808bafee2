#pragma once

#include "oxmainwindow.h"

#include <QScopedPointer>
#include <QStringList>

class OxPane;
class OxParametersPane;
class OxScenePane;

// The main window of oxhost: the Scene, Parameters and Link Inspector panes, the plug-ins'
// panes, the File menu (Open, Save, Save As, Quit), the Edit menu (Undo, Redo), the Window
// menu with every pane action and Reset Layout, and the status bar. Panes dock beside each
// other, never as tabs: a tab hides its pane, and a drag from one pane cannot reach the
// other. The title marks a scene changed since it was loaded or
// saved. Failures go to the status bar and, when the window is interactive, to a message
// box; they never throw away what is already loaded.
class OxHostWindow : public OxMainWindow
{
    Q_OBJECT
public:
    explicit OxHostWindow(QWidget* parent = nullptr);
    ~OxHostWindow() override;

    // Without interaction no message box is shown (headless runs).
    void setInteractive(bool interactive);
    bool isInteractive() const;

    OxScenePane* scenePane() const;
    OxParametersPane* parametersPane() const;

    // Loads the plug-ins of the folder and shows their panes. Answers the refusals, one
    // line each ("<file>: <reason>").
    QStringList loadPlugins(const QString& folder);
    // The window's size and docks as the user left them last time (interactive runs
    // only; headless runs always look the same). A saved layout with a pane tabbed behind
    // another gives way to the default one.
    void restoreLayout();

public slots:
    // Replaces the scene by the file's; on failure the scene stays as it was and *error
    // (when given) says why in one line.
    bool openScene(const QString& path, QString* error = nullptr);
    bool saveScene(const QString& path, QString* error = nullptr);
    QString getScenePath() const;
    // True when the scene's history has moved from where it was when the scene was last
    // loaded or saved. The selection is saved with a scene but is no change to it:
    // choosing other nodes asks for no save.
    bool isSceneModified() const;
    // Status bar, and a warning box when interactive.
    void reportError(const QString& message);
    // Window > Reset Layout: every pane of the default layout docked and shown in its
    // default place, none floating, none tabbed; other panes keep their places.
    void resetLayout();

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void openSceneFromDialog();
    void saveCurrentScene();
    void saveSceneFromDialog();
    void showAbout();
    void updateTitle();

private:
    // Asks whether to save a scene that changed since it was loaded or saved; false when
    // the user cancels (or the save fails).
    bool maybeSave();
    void createFileMenu();
    // Undo and Redo of the scene's history.
    void createEditMenu();
    void createHostPanes();
    void createLayoutMenuEntry();
    // The layout entry stays the Window menu's last, after pane actions that come later.
    void keepLayoutEntryLast();
    bool hasTabbedDocks() const;
    void arrangePluginPane(OxPane* pane);
    // The Link Inspector below the Parameters, whose rows it follows as well as the
    // Property Hierarchy's.
    void placeInspector();
    // After a load or save: the scene is the one at path, and unchanged since.
    void adoptScenePath(const QString& path, const QString& status);

    struct Private;
    QScopedPointer<Private> d;
};

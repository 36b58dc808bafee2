#pragma once

#include "oxcoreglobal.h"

#include <QMainWindow>
#include <QScopedPointer>

class OxActionMgr;
class OxPaneMgr;
class QMenu;

// The host's main window: the menus (File, the action groups' menus, Window, Help), the
// docked panes and the status bar. The first main window made becomes the application's
// interface (OxApp::getInterface).
class OXCORE_EXPORT OxMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit OxMainWindow(QWidget* parent = nullptr);
    ~OxMainWindow() override;

    QMenu* getFileMenu() const;
    QMenu* getWindowMenu() const;
    QMenu* getHelpMenu() const;

public slots:
    OxActionMgr* getActionMgr() const;
    OxPaneMgr* getPaneMgr() const;
    // Shows a message in the status bar; 0 keeps it until the next one.
    void showStatusMessage(const QString& message, int timeoutMs = 0);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Private;
    QScopedPointer<Private> d;
};

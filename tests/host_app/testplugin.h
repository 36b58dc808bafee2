#pragma once

#include "oxaction.h"
#include "oxpane.h"
#include "oxpersistentmenu.h"

class QListWidget;

// The classes of the plug-in built for the tests: a pane with one list view, the action
// of a tool group and a persistent menu.
class OxTestPane : public OxPane
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit OxTestPane(QWidget* parent = nullptr);

    static int instances;

public slots:
    int getNumShows() const { return m_shows; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QListWidget* m_list = nullptr;
    int m_shows = 0;
};

class OxTestToolAction : public OxAction
{
    Q_OBJECT
public:
    enum Mode { Quick = 1, Thorough = 2 };
    Q_ENUM(Mode)

    explicit OxTestToolAction(QObject* parent = nullptr);

    QString getActionGroup() const override;
    void executeAction() override;

public slots:
    int getNumRuns() const { return m_runs; }

private:
    int m_runs = 0;
};

class OxTestContextMenu : public OxPersistentMenu
{
    Q_OBJECT
public:
    explicit OxTestContextMenu(QObject* parent = nullptr);
};

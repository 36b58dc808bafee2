#pragma once

#include "oxcoreglobal.h"

#include <QAction>
#include <QKeySequence>
#include <QScopedPointer>
#include <QString>

// A host action. The action manager places it in the main window's menu of its action
// group (or of its default menu path), in its default tool bar, and gives it its default
// shortcut. Triggering it runs executeAction(); toggling a checkable one also runs
// toggleAction().
class OXCORE_EXPORT OxAction : public QAction
{
    Q_OBJECT
public:
    OxAction(const QString& text, const QString& description, QObject* parent = nullptr);
    ~OxAction() override;

    // The group the action belongs to; the main window shows one menu per group. Empty
    // means the host's "Tools" menu.
    virtual QString getActionGroup() const;
    // Menu path such as "Tools/Links"; empty means the action group's menu.
    virtual QString getDefaultMenuPath() const;
    // Name of the tool bar the action appears in; empty means none.
    virtual QString getDefaultToolBar() const;
    virtual QKeySequence getDefaultAccel() const;
    // Called once the action manager has taken the action.
    virtual void init();
    // Called when the application's style changed.
    virtual void styleChange();
    // Refreshes the status tip and tool tip from the description.
    virtual void updateInlineHelp();

public slots:
    virtual void executeAction();
    virtual void toggleAction(bool onOff);

public:
    QString getDescription() const;
    void setDescription(const QString& description);

private slots:
    void onTriggered();

private:
    struct Private;
    QScopedPointer<Private> d;
};

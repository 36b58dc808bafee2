// OxPane and OxPaneAction: a dockable host pane and the action that shows it.

#pragma once

#include "oxaction.h"
#include "oxcoreglobal.h"

#include <QScopedPointer>
#include <QString>
#include <QWidget>

// A dockable host pane. The pane manager puts each pane in a dock of the main window;
// the pane's name is the dock's title.
class OXCORE_EXPORT OxPane : public QWidget
{
    Q_OBJECT
public:
    explicit OxPane(const QString& name, QWidget* parent = nullptr);
    ~OxPane() override;

public slots:
    QString getName() const;
    QString getLabel() const;
    void setLabel(const QString& label);
    // Shows the pane's dock and brings it to the front, docking the pane first if the
    // pane manager does not know it yet.
    void showPane();
    void hidePane();
    bool isPaneVisible() const;

signals:
    void labelChanged(const QString& label);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Private;
    QScopedPointer<Private> d;
};

// The action that shows a pane class; the pane is created the first time it is shown.
// Checked while the pane is open.
class OXCORE_EXPORT OxPaneAction : public OxAction
{
    Q_OBJECT
public:
    explicit OxPaneAction(const QString& paneClassName, QObject* parent = nullptr);
    ~OxPaneAction() override;

    QString getActionGroup() const override;
    void executeAction() override;

    QString getPaneClassName() const;

    // "OxPropertyHierarchyPane" -> "Property Hierarchy": the text shown before the pane
    // exists and can tell its own label.
    static QString labelFromClassName(const QString& className);

private:
    struct Private;
    QScopedPointer<Private> d;
};

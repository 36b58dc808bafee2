#pragma once

#include "oxcoreglobal.h"

#include <QObject>
#include <QScopedPointer>
#include <QString>

class OxActionMenu;
class QWidget;

// A customisable menu that a widget pops up below its own entries. Its items name host
// actions; while it is open the widget that opened it is its active widget, so actions
// can tell where they were called from.
class OXCORE_EXPORT OxPersistentMenu : public QObject
{
    Q_OBJECT
public:
    explicit OxPersistentMenu(const QString& name, QObject* parent = nullptr);
    ~OxPersistentMenu() override;

public slots:
    QString getName() const;
    QString getLabel() const;
    void setLabel(const QString& label);
    // The menu's items; owned by the menu, never null.
    OxActionMenu* getActionMenu() const;
    void setActiveWgt(QWidget* widget);
    void clearActiveWgt();
    QWidget* getActiveWgt() const;

signals:
    void activeWgtChanged(QWidget* widget);

private:
    struct Private;
    QScopedPointer<Private> d;
};

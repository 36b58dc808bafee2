// The base of the three ERC tool actions.
#pragma once

#include "oxaction.h"

class OxNumericProperty;
class QWidget;

// An ERC tool in the "WPX Property Editor" group, enabled while the scene has a primary
// selection. A caller may pass a property as a QObject pointer in the action's data.
// ERCChanged() relays the engine's own signal while the engine runs.
class OxERCAction : public OxAction
{
    Q_OBJECT
public:
    OxERCAction(const QString& text, const QString& description);
    ~OxERCAction() override;

    QString getActionGroup() const override;

signals:
    void ERCChanged();

protected:
    // The active modal widget, else the application's dialog parent, else the main window.
    static QWidget* dialogParent();
    // The object the action's data holds, if it holds a QObject pointer.
    QObject* dataObject(bool* given = nullptr) const;

    // The two bake actions: the control property from the action's data (no dialog), else
    // from the bake dialog preset with the primary selection; null when there is none.
    OxNumericProperty* bakeControlProperty();
    // Runs the bake engine on the property under the busy cursor, relaying ERCChanged().
    void runBake(OxNumericProperty* property, bool keyed);

private slots:
    void handleNodeSelectionChanged();
};


// The base of the three ERC tool actions.
#pragma once

#include "oxaction.h"
#include "oxapp.h"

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
    // The application's dialog parent: the active modal widget, else the main window.
    static QWidget* dialogParent();
    // The object the action's data holds, if it holds a QObject pointer.
    QObject* dataObject(bool* given = nullptr) const;

    // The two bake actions: the control property from the action's data (no dialog), else
    // from the bake dialog preset with the primary selection; null when there is none.
    OxNumericProperty* bakeControlProperty();
    // Runs the bake engine on the property under the busy cursor, relaying ERCChanged().
    void runBake(OxNumericProperty* property, bool keyed);
    // Runs an engine under the busy cursor, relaying its ERCChanged() only while it runs;
    // the cursor and the relay go on every way out.
    template <class Engine, class Run>
    void runEngine(Engine& engine, Run run, const char* what)
    {
        OxBusyCursorScope busy;
        const QMetaObject::Connection relay =
            connect(&engine, &Engine::ERCChanged, this, &OxERCAction::ERCChanged);
        try {
            run();
        } catch (...) {
            qWarning("%s: the %s failed with an exception", qPrintable(objectName()), what);
        }
        disconnect(relay);
    }

private slots:
    void handleNodeSelectionChanged();
};


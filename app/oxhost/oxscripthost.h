#pragma once

#include <QObject>
#include <QScopedPointer>
#include <QScriptable>
#include <QScriptValue>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

class OxAction;
class OxERCLink;
class OxNode;
class OxNumericProperty;
class OxPane;
class OxPersistentMenu;
class OxProperty;
class QAbstractItemView;
class QModelIndex;
class QScriptEngine;
class QWidget;

// The host's script engine. Every class factory is registered on it; the globals are
// scene, app, mainWindow and host (this object), with print(), processEvents() and
// dumpView() as plain functions.
class OxScriptHost : public QObject, protected QScriptable
{
    Q_OBJECT
public:
    explicit OxScriptHost(QObject* parent = nullptr);
    ~OxScriptHost() override;

    QScriptEngine* engine() const;
    // Registers the classes of factories that came since the last call (plug-ins loaded
    // later), and refreshes the globals.
    void registerClasses();

    // Runs the file; false with "<file>:<line>: <message>" in *error when it cannot be
    // read or throws.
    bool runFile(const QString& path, QString* error);
    bool evaluate(const QString& program, const QString& fileName, QString* error);

    // Lets every posted event and zero timer run until nothing is pending (bounded).
    static void processPendingEvents();

    // How long one evaluation may run before it is stopped with a script error; 0 for no
    // limit. A minute by default: the longest scripts of the suite take a few seconds even
    // under the sanitizers, while a headless run that hangs would wait for nobody.
    void setTimeLimit(int seconds);
    static const int kDefaultTimeLimit = 60;
    // With a window, Escape on it or closing it stops a running script; the engine then
    // lets events through every tenth of a second. Without one it does so only when the
    // time is up, so a headless script's changes group as they always did.
    void setWindow(QWidget* window);

public slots:
    OxNode* findNode(const QString& id) const;
    OxProperty* findProperty(const QString& nodeId, const QString& propertyName) const;
    // Replaces the selection; the first node is primary. Answers how many were found.
    int select(const QStringList& ids);
    // A new ERC link of the type (OxERCLink::ERCType) making controller drive controlled,
    // at the position in controlled's controller list (-1 appends); null when refused.
    OxERCLink* createLink(OxNumericProperty* controller, OxNumericProperty* controlled,
                          int type = 0, int position = -1);
    // A new node of the kind ("node", "figure", "legacyFigure", "bone") in the scene, under
    // the parent when one is named (a bone's parent must be in a figure, whose bone it
    // becomes); a script error saying why when refused.
    OxNode* createNode(const QString& kind, const QString& id, const QString& label = QString(),
                       const QString& parentId = QString());
    // A new plain property of the type ("float", "int", "enum", "bool", "color", "node",
    // "string") on the node; a script error saying why when refused.
    OxProperty* createProperty(const QString& nodeId, const QString& type, const QString& name,
                               const QString& label = QString());
    // Saves the scene to the file as File > Save As does (the scene is no longer marked
    // modified); a failure is a script error with the reason.
    bool saveScene(const QString& path);
    // The scene's undo stack (a QUndoStack: undo(), redo(), count, index, canUndo,
    // undoText, clean, ...). Each user action a script sends (a drop, a context menu
    // command) is one step; the script's own changes between them are one step each time
    // it returns to the event loop.
    QObject* undoStack() const;
    // What the stack holds, as scripts cannot ask it: {steps: [text, ...], index, clean}.
    QVariantMap undoHistory() const;
    // Why the numeric property reads what it does, as the host evaluated it:
    // {frame, raw, value, clamped, rounded, property, source, linkedWith, terms: [{type,
    // controller, input, before, after}, ...]}, at the current frame or the one given.
    // Anything but a numeric property is a script error.
    QVariantMap explainValue(OxProperty* property);
    QVariantMap explainValue(OxProperty* property, int frame);
    // Removes the link from the property it drives; false when it drives none.
    bool removeLink(OxERCLink* link);
    OxPane* findPane(const QString& className) const;
    // Shows the pane, creating it from its factory on first use.
    OxPane* showPane(const QString& className);
    OxAction* findAction(const QString& name) const;
    OxPersistentMenu* findPersistentMenu(const QString& name) const;
    QAbstractItemView* findView(const QString& objectName) const;
    QString dumpView(const QString& objectName, int depth = 8) const;
    // Rows named by the path of their column-0 texts from the top, e.g.
    // ["Hero", "Parameters", "CTRLSmile (Smile)", "Controllers"]; rows are built as needed.
    bool findRow(const QString& viewName, const QStringList& path) const;
    // Replaces the view's selection by the rows at the paths, the first one current;
    // answers how many were found.
    int selectRows(const QString& viewName, const QVariantList& paths);
    // Where the row's cell in the column lies on the screen, {x, y, width, height} in
    // global coordinates, after its parents were expanded and it was scrolled into view:
    // for tools outside the program that move the real pointer. A missing view or row is
    // a script error that names it.
    QVariantMap rowRect(const QString& viewName, const QStringList& path, int column = 0);
    // Selects the row and opens its context menu as a right click would, then answers the
    // menu's entries, {text, enabled, separator, submenu: [...]} each, without running any.
    QVariantList contextMenu(const QString& viewName, const QStringList& path);
    // Selects the row, opens its context menu and clicks the entry at the path of entry
    // texts ("Set/Scalars..."); the dialogs it opens go to the modal handler. False for a
    // disabled entry, which runs nothing.
    bool triggerContextMenu(const QString& viewName, const QStringList& path, const QString& entry);
    // Drops the properties on the row as a drag from the Parameters pane carries them
    // (an empty list: the rows selected there), with the drag and drop events a real drop
    // sends to the row's place. Answers whether the view accepted the drop; false without
    // dropping when the row is missing or an entry is not a property.
    bool dropOnRow(const QString& viewName, const QStringList& path, const QVariantList& properties);
    void processEvents();
    // What the main window's status line reads now; empty when it reads nothing.
    QString statusMessage() const;
    // Writes a picture of the screen as a person sees it (the main window with any dialog
    // or menu over it) to the file; false, with a script error, when it cannot be written.
    bool screenshot(const QString& path);
    // A function called with every modal dialog or popup menu a headless run meets,
    // before it is dismissed; it may fill the dialog in and accept it. Anything that is
    // not a function removes the handler.
    void setModalHandler(const QScriptValue& handler);
    // Offers the widget to the handler; a handler that throws fails the running script.
    void handleModal(QWidget* widget);

signals:
    // Text the scripts print, one call per print().
    void printed(const QString& text);

private:
    // The view and the selected row for a context menu; throws a script error naming what
    // is missing.
    QAbstractItemView* contextMenuRow(const QString& viewName, const QStringList& path, QModelIndex* row);
    // explainValue at the frame, or at the current one for null.
    QVariantMap explain(OxProperty* property, const int* frame);
    // A script error for the running script; a warning when called from elsewhere.
    void scriptError(const QString& message);
    // Ends the running evaluation with a script error.
    void stopEvaluation(const QString& reason);
    bool eventFilter(QObject* watched, QEvent* event) override;

    struct Private;
    QScopedPointer<Private> d;
};

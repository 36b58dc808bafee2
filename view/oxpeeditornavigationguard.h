#pragma once

#include <QObject>
#include <QPointer>

class QAbstractItemView;
class QWidget;

// Keeps an editor that opened only because the current row moved onto its row from
// taking the keys and wheel turns that walk the tree: they go on moving through the view,
// and the value changes only after a deliberate act on the editor (a click, typing,
// Enter, F2, opening a drop-down). Installed on the editor and its child widgets; it
// removes itself at the first deliberate act and dies with the editor.
class OxPEEditorNavigationGuard : public QObject
{
    Q_OBJECT
public:
    static void install(QWidget* editor, QAbstractItemView* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OxPEEditorNavigationGuard(QWidget* editor, QAbstractItemView* view);
    void release();

    QPointer<QWidget> m_editor;          // Parent; the guard dies with it.
    QPointer<QAbstractItemView> m_view;  // Not owned.
};

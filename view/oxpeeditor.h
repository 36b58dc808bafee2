// OxPEEditor and the hierarchy's in-place editors.

#pragma once

#include <QAbstractItemDelegate>
#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class QHBoxLayout;
class OxERCLink;
class OxFloatSlider;
class OxProperty;

// Base of the in-place editors of the hierarchy tree. The two signals let an editor ask
// the item delegate to commit its value and to close it.
//
// Editors are composites: the keyboard goes to an inner widget, so the delegate's own
// focus-out handling (which watches the editor widget only) never sees focus leave.
// OxPEEditor therefore commits and closes itself when focus moves from one of its
// children to a widget outside the editor.
class OxPEEditor : public QWidget
{
    Q_OBJECT
public:
    explicit OxPEEditor(QWidget* parent = nullptr);
    ~OxPEEditor() override;

signals:
    void commitData(QWidget* editor);
    void closeEditor(QWidget* editor,
                     QAbstractItemDelegate::EndEditHint hint = QAbstractItemDelegate::NoHint);

protected:
    // The shared frame: a horizontal layout without margins, spaced by the host style.
    QHBoxLayout* frameLayout() const;
    // Re-reads the host style's metrics; subclasses add their own and call this first.
    virtual void applyStyleMetrics();
    void changeEvent(QEvent* event) override;

private:
    void focusMoved(QWidget* old, QWidget* now);
    bool contains(const QWidget* widget) const;
};

// A label and a combo box; picking an entry commits and closes at once.
class OxLabeledCombo : public OxPEEditor
{
    Q_OBJECT
public:
    OxLabeledCombo(const QString& label, QWidget* parent = nullptr);
    ~OxLabeledCombo() override;

    QComboBox* comboBox() const;

protected:
    void applyStyleMetrics() override;

private slots:
    void userEdited();

private:
    struct Private;
    Private* d;  // Owned.
};

// A label and a float slider; the value is committed when the view ends the edit.
class OxLabeledSlider : public OxPEEditor
{
    Q_OBJECT
public:
    OxLabeledSlider(const QString& label, QWidget* parent = nullptr);
    ~OxLabeledSlider() override;

    OxFloatSlider* slider() const;

private:
    struct Private;
    Private* d;  // Owned.
};

// A key spin box and a value slider for one key of a keyed link. The link's input
// property gives the key's bounds and step, its output property the value's step.
class OxPEKeyValueEditor : public OxPEEditor
{
    Q_OBJECT
public:
    OxPEKeyValueEditor(OxProperty* input, OxProperty* output, QWidget* parent = nullptr);
    ~OxPEKeyValueEditor() override;

    QDoubleSpinBox* keySpinBox() const;
    OxFloatSlider* valueSlider() const;

private:
    struct Private;
    Private* d;  // Owned.
};

// The "Keys" row with a "+" button that appends a key to the link.
class OxKeyAddWgt : public OxPEEditor
{
    Q_OBJECT
public:
    OxKeyAddWgt(OxERCLink* link, QWidget* parent = nullptr);
    ~OxKeyAddWgt() override;

public slots:
    void addKey();

signals:
    void keyAdded();

protected:
    void applyStyleMetrics() override;

private:
    struct Private;
    Private* d;  // Owned.
};

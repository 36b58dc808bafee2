// OxSlider, OxFloatSlider and OxIntSlider: the host's value sliders.

#pragma once

#include "oxcoreglobal.h"

#include <QWidget>

// The host's value slider: an optional label, a track the user drags, and the value as
// text that can be typed into. Dragging moves the value by the sensitivity per pixel
// (Shift: a tenth of it); the arrow keys and the wheel (while the slider has the focus)
// move it one step of the sensitivity, Page Up/Down ten steps. Unclamped, typing and
// dragging may leave the [min, max] range (the track then pins its handle at the end);
// clamped, they cannot.
//
// Typing a number and Enter (or leaving the text) sets the value; Escape and an
// unparsable text restore the old one. Escape also goes on to the widgets around, so the
// item view editor or dialog that holds the slider closes on the same press. The first
// key typed over the focused slider starts the edit and replaces the text.
//
// While indeterminate ("values differ") the text shows a placeholder instead of the
// value; any change by the user ends that state, programmatic setValue() does not.
//
// OxSlider holds the value in double precision; OxFloatSlider and OxIntSlider give it its
// typed face, its text format and its typed signals.
class OXCORE_EXPORT OxSlider : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString label READ getLabel WRITE setLabel)
    Q_PROPERTY(bool showLabel READ getShowLabel WRITE setShowLabel)
    Q_PROPERTY(bool textEditable READ getTextEditable WRITE setTextEditable)
    Q_PROPERTY(bool fullLengthTextEdit READ getFullLengthTextEdit WRITE setFullLengthTextEdit)
    Q_PROPERTY(bool clamped READ isClamped WRITE setClamped)
public:
    ~OxSlider() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The placeholder shown while indeterminate when none is given.
    static QString defaultPlaceholderText();

public slots:
    QString getLabel() const;
    void setLabel(const QString& label);
    bool getShowLabel() const;
    void setShowLabel(bool show);

    bool getTextEditable() const;
    void setTextEditable(bool editable);
    // While the text is edited it spans the whole widget, hiding label and track.
    bool getFullLengthTextEdit() const;
    void setFullLengthTextEdit(bool fullLength);

    bool isClamped() const;
    // Clamping pulls the current value into the range (valueChanged if it moves).
    void setClamped(bool clamped);

    bool getIndeterminate() const;
    // An empty placeholder means defaultPlaceholderText().
    void setIndeterminate(bool indeterminate, const QString& placeholderText = QString());

    // True while the value text has the keyboard and is being edited.
    bool isEditing() const;
    // Starts editing the text (if editable), all of it selected.
    void startTextEdit();

signals:
    void sliderPressed();
    void sliderReleased();

protected:
    OxSlider(const QString& label, QWidget* parent);

    // The double face of the value for the typed subclasses.
    double doubleValue() const;
    // Stores a value (rounded and clamped as the subclass and the clamping say); a
    // change by the user also ends the indeterminate state. Refuses non-finite values.
    // Returns true when the value changed.
    bool setDoubleValue(double value, bool byUser);
    double doubleMin() const;
    double doubleMax() const;
    // Sets both ends; a min above the max is swapped.
    void setDoubleRange(double min, double max);
    // Sets one end; the other follows when it would be passed.
    void setDoubleMin(double min);
    void setDoubleMax(double max);
    double doubleSensitivity() const;
    // Refuses zero, negative and non-finite steps.
    bool setDoubleSensitivity(double sensitivity);

    // Shows the value as text; the typed subclasses call it once they are constructed,
    // since the text comes from their formatValue().
    void refreshText();

    // The typed subclasses' hooks.
    virtual double roundValue(double value) const;
    virtual QString formatValue(double value) const = 0;
    virtual bool parseValue(const QString& text, double& value) const;
    // After every real change of the value (changed), and after every change by the
    // user (byUser), even one that keeps the value but ends the indeterminate state.
    virtual void valueChangedHook(double value, bool changed, bool byUser) = 0;

    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class OxSliderTrack;
    void trackPressed();
    void trackDragged(double pixels, bool fine);
    void trackReleased();
    void stepBy(double steps);
    void beginTextEdit();
    void commitText();
    void finishTextEdit(bool commit);
    void updateText();
    void updateLayout();
    void applyStyleMetrics();

    struct Private;
    Private* d;  // Owned.
};

// A slider over single-precision values. Defaults: range -10000 to 10000, unclamped,
// sensitivity 0.01.
class OXCORE_EXPORT OxFloatSlider : public OxSlider
{
    Q_OBJECT
    Q_PROPERTY(float value READ getValue WRITE setValue NOTIFY valueChanged)
public:
    explicit OxFloatSlider(QWidget* parent = nullptr, const QString& label = QString());
    explicit OxFloatSlider(const QString& label, QWidget* parent = nullptr);
    ~OxFloatSlider() override;

public slots:
    float getValue() const;
    void setValue(float value);
    float getMin() const;
    void setMin(float min);
    float getMax() const;
    void setMax(float max);
    void setRange(float min, float max);
    float getSensitivity() const;
    void setSensitivity(float sensitivity);

signals:
    // Every real change of the value: the user's and setValue()'s (not a set to the same
    // value).
    void valueChanged(float value);
    // The user's changes only: dragging, keys, wheel, typing (also typing the value it
    // already had, which ends the indeterminate state).
    void valueEdited(float value);

protected:
    double roundValue(double value) const override;
    QString formatValue(double value) const override;
    void valueChangedHook(double value, bool changed, bool byUser) override;
};

// A slider over integer values. Defaults: range -10000 to 10000, unclamped, sensitivity 1.
class OXCORE_EXPORT OxIntSlider : public OxSlider
{
    Q_OBJECT
    Q_PROPERTY(int value READ getValue WRITE setValue NOTIFY valueChanged)
public:
    explicit OxIntSlider(QWidget* parent = nullptr, const QString& label = QString());
    explicit OxIntSlider(const QString& label, QWidget* parent = nullptr);
    ~OxIntSlider() override;

public slots:
    int getValue() const;
    void setValue(int value);
    int getMin() const;
    void setMin(int min);
    int getMax() const;
    void setMax(int max);
    void setRange(int min, int max);
    int getSensitivity() const;
    void setSensitivity(int sensitivity);

signals:
    // As OxFloatSlider's.
    void valueChanged(int value);
    void valueEdited(int value);

protected:
    double roundValue(double value) const override;
    QString formatValue(double value) const override;
    void valueChangedHook(double value, bool changed, bool byUser) override;
};

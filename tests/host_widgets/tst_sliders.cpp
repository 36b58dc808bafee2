// The float slider driven as a user drives it: keys, the pointer, typed and edited text, its
// text and its indeterminate state.

#include "hostwidgets.h"

#include "oxformatnumber.h"
#include "oxslider.h"

#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <functional>

// Sends key, pointer and wheel events to float and integer sliders and compares the value, the
// text in the child edit and the signals sent. Table rows give the settings, the input and the
// result expected, and the test function of the same name plays one row at a time. Spies are
// attached after the slider is set up, so their counts leave the setup out. Track and edit are
// found by object name, so renaming "OxSliderTrack" or "OxSliderEdit" breaks these tests. Values
// reached by steps are compared with near(), because float steps such as 0.01 are not exact.
class TestSliders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(startHostWidgets()); }
    void init() { oxScene->clear(); }
    void sliderKeys_data();
    void sliderKeys();
    void sliderDrag_data();
    void sliderDrag();
    void sliderClampedLater();
    void sliderWheel_data();
    void sliderWheel();
    void sliderTextEdit_data();
    void sliderTextEdit();
    void sliderTypedKeyByKey_data();
    void sliderTypedKeyByKey();
    void sliderEscapeGoesOn();
    void sliderText_data();
    void sliderText();
    void sliderUneditedTextKeepsValue();
    void sliderIndeterminate();
};

void TestSliders::sliderKeys_data()
{
    QTest::addColumn<bool>("clamped");
    QTest::addColumn<float>("max");
    QTest::addColumn<float>("sensitivity");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<double>("expected");

    // Row data must match the column type exactly, so enum values are turned into int here and
    // back into Qt types in the test.
    const int none = Qt::NoModifier;
    QTest::newRow("right: one step") << false << 10.f << 0.01f << int(Qt::Key_Right) << none << 0.51;
    QTest::newRow("up: one step") << false << 10.f << 0.01f << int(Qt::Key_Up) << none << 0.51;
    QTest::newRow("left: one step back") << false << 10.f << 0.01f << int(Qt::Key_Left) << none << 0.49;
    // The step shrinks to 0.01 / 10 = 0.001, which takes the start value 0.5 to 0.501.
    QTest::newRow("shift+right: a tenth") << false << 10.f << 0.01f << int(Qt::Key_Right)
                                          << int(Qt::ShiftModifier) << 0.501;
    QTest::newRow("page up: ten steps") << false << 10.f << 0.01f << int(Qt::Key_PageUp) << none << 0.6;
    QTest::newRow("page down: ten steps") << false << 10.f << 0.01f << int(Qt::Key_PageDown) << none << 0.4;
    QTest::newRow("home: minimum") << false << 10.f << 0.01f << int(Qt::Key_Home) << none << -1.0;
    QTest::newRow("end: maximum") << false << 10.f << 0.01f << int(Qt::Key_End) << none << 10.0;
    QTest::newRow("step of 0.5") << false << 10.f << 0.5f << int(Qt::Key_Right) << none << 1.0;
    // Ten steps would lead to 0.6. Clamped, the value ends on the maximum 0.55 and still counts as
    // one change; the next row makes the same move unclamped and gets the full 0.6.
    QTest::newRow("clamped stops at max") << true << 0.55f << 0.01f << int(Qt::Key_PageUp) << none << 0.55;
    QTest::newRow("unclamped passes max") << false << 0.55f << 0.01f << int(Qt::Key_PageUp) << none << 0.6;
}

void TestSliders::sliderKeys()
{
    QFETCH(bool, clamped);
    QFETCH(float, max);
    QFETCH(float, sensitivity);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(double, expected);

    OxFloatSlider slider(nullptr, QString());
    slider.setRange(-1.f, max);
    slider.setSensitivity(sensitivity);
    slider.setClamped(clamped);
    slider.setValue(0.5f);
    QSignalSpy changed(&slider, SIGNAL(valueChanged(float)));
    // The signal is named by a string, which the compiler does not check. A wrong signature would
    // leave the spy empty, so its validity is tested first.
    QVERIFY(changed.isValid());

    QTest::keyClick(&slider, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY2(near(slider.getValue(), expected), qPrintable(QString::number(slider.getValue(), 'g', 9)));
    // One key press gives one signal, and its argument is the value the slider ends up with, after
    // any clamping.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toFloat(), slider.getValue());
}

void TestSliders::sliderDrag_data()
{
    QTest::addColumn<bool>("clamped");
    QTest::addColumn<float>("start");
    // Moves are absolute positions on the track, while the press is made at x 10; a move to 60 is
    // thus a drag of 50 pixels.
    QTest::addColumn<QList<int>>("moves");  // x positions the pointer moves to from x 10
    QTest::addColumn<int>("shiftFrom");     // the first move made with Shift held; -1 for none
    QTest::addColumn<QList<double>>("values");

    // Dragging is relative: the sensitivity per pixel, a tenth of it with Shift.
    QTest::newRow("right, then fine") << false << 0.2f << QList<int>{60, 60} << 1 << QList<double>{0.7, 0.25};
    // Unclamped the value may leave the range; clamped it stays at the end.
    QTest::newRow("unclamped past the end") << false << 0.25f << QList<int>{210} << -1 << QList<double>{2.25};
    // 200 pixels to the left would give 1 - 2 = -1, which clamping holds at the minimum 0.
    QTest::newRow("clamped at the start") << true << 1.f << QList<int>{-190} << -1 << QList<double>{0.0};
}

void TestSliders::sliderDrag()
{
    QFETCH(bool, clamped);
    QFETCH(float, start);
    QFETCH(QList<int>, moves);
    QFETCH(int, shiftFrom);
    QFETCH(QList<double>, values);

    OxFloatSlider slider(nullptr, QStringLiteral("Bend"));
    slider.setRange(0.f, 1.f);
    slider.setClamped(clamped);
    slider.setValue(start);
    slider.resize(300, slider.sizeHint().height());
    showActive(&slider);
    QWidget* track = slider.findChild<QWidget*>(QStringLiteral("OxSliderTrack"));
    QVERIFY(track);
    QSignalSpy changed(&slider, SIGNAL(valueChanged(float)));
    QSignalSpy released(&slider, &OxSlider::sliderReleased);

    QTest::mousePress(track, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
    for (int i = 0; i < moves.size(); ++i) {
        const Qt::KeyboardModifiers modifiers = shiftFrom >= 0 && i >= shiftFrom ? Qt::ShiftModifier : Qt::NoModifier;
        // The event is built by hand because QTest::mouseMove() takes no modifiers. A move has no
        // button of its own, so the left one appears just among the buttons held.
        QMouseEvent move(QEvent::MouseMove, QPointF(moves.at(i), 5), Qt::NoButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(track, &move);
        QVERIFY2(near(slider.getValue(), values.at(i)), qPrintable(QString::number(slider.getValue())));
    }
    QTest::mouseRelease(track, Qt::LeftButton, Qt::NoModifier, QPoint(moves.last(), 5));
    QCOMPARE(released.count(), 1);
    // One change for each move means that press and release leave the value alone. The release
    // comes without Shift, so a slider that worked out the value again there would jump from 0.25
    // back to 0.7 in the first row.
    QCOMPARE(changed.count(), moves.size());
}

// Leaving the range unclamped, the value comes back to its end once clamped.
void TestSliders::sliderClampedLater()
{
    OxFloatSlider slider(nullptr, QStringLiteral("Bend"));
    slider.setRange(0.f, 1.f);
    slider.setValue(2.25f);
    // The value is set first, while the slider is still unclamped; switching clamping on must
    // itself pull 2.25 back to 1.
    slider.setClamped(true);
    QCOMPARE(slider.getValue(), 1.f);
}

void TestSliders::sliderWheel_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<int>("delta");
    QTest::addColumn<float>("expected");
    // The wheel steps a focused slider only; over another it is left to the list around.
    QTest::newRow("not focused") << false << 120 << 0.5f;
    // A wheel notch is 120 units of angle, so 240 makes two steps of 0.01 and 0.5 becomes 0.52.
    QTest::newRow("focused, two notches") << true << 240 << 0.52f;
}

void TestSliders::sliderWheel()
{
    QFETCH(bool, focused);
    QFETCH(int, delta);
    QFETCH(float, expected);

    OxFloatSlider slider(nullptr, QStringLiteral("Bend"));
    slider.setRange(0.f, 1.f);
    slider.resize(300, slider.sizeHint().height());
    showActive(&slider);
    QWidget* track = slider.findChild<QWidget*>(QStringLiteral("OxSliderTrack"));
    QVERIFY(track);
    slider.setValue(0.5f);
    if (focused) {
        slider.setFocus();
        // Focus needs an active window, which is why the slider is shown first. Without this check
        // a missing focus would look like a wheel that does nothing.
        QVERIFY(slider.hasFocus());
    } else {
        // Showing the window may have given the slider the focus already, so it is taken away
        // explicitly.
        slider.clearFocus();
    }
    QWheelEvent event(QPointF(20, 5), QPointF(track->mapToGlobal(QPoint(20, 5))), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&slider, &event);
    QVERIFY(near(slider.getValue(), expected));
}

void TestSliders::sliderTextEdit_data()
{
    QTest::addColumn<bool>("clamped");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("finishKey");
    QTest::addColumn<double>("expected");
    // The text expected once the edit has ended: "1e3" comes back as "1000", and a refused or
    // clamped entry is replaced by the value that holds.
    QTest::addColumn<QString>("text");

    const int enter = Qt::Key_Return;
    QTest::newRow("number") << false << "2.5" << enter << 2.5 << "2.5";
    QTest::newRow("negative") << false << "-3" << enter << -3.0 << "-3";
    QTest::newRow("exponent") << false << "1e3" << enter << 1000.0 << "1000";
    QTest::newRow("beyond max, unclamped") << false << "50" << enter << 50.0 << "50";
    // The range is -10 to 10. Clamped, 50 becomes 10 in both value and text, where the row before
    // keeps 50.
    QTest::newRow("beyond max, clamped") << true << "50" << enter << 10.0 << "10";
    QTest::newRow("not a number: refused") << false << "abc" << enter << 0.5 << "0.5";
    QTest::newRow("nothing: refused") << false << "" << enter << 0.5 << "0.5";
    QTest::newRow("escape: restored") << false << "7" << int(Qt::Key_Escape) << 0.5 << "0.5";
    // Tab commits by moving the focus away, so the window needs a second widget that can take it.
    QTest::newRow("tab away: committed") << false << "4" << int(Qt::Key_Tab) << 4.0 << "4";
}

void TestSliders::sliderTextEdit()
{
    QFETCH(bool, clamped);
    QFETCH(QString, typed);
    QFETCH(int, finishKey);
    QFETCH(double, expected);
    QFETCH(QString, text);

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* slider = new OxFloatSlider(&window, QString());
    slider->setShowLabel(false);
    slider->setTextEditable(true);
    slider->setFullLengthTextEdit(true);
    slider->setRange(-10.f, 10.f);
    slider->setClamped(clamped);
    slider->setValue(0.5f);
    layout->addWidget(slider);
    layout->addWidget(new QLineEdit(&window));  // somewhere for Tab to go
    showActive(&window);

    QLineEdit* edit = slider->findChild<QLineEdit*>(QStringLiteral("OxSliderEdit"));
    QVERIFY(edit);
    QCOMPARE(edit->text(), QStringLiteral("0.5"));
    QWidget* track = slider->findChild<QWidget*>(QStringLiteral("OxSliderTrack"));
    QSignalSpy changed(slider, SIGNAL(valueChanged(float)));

    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(slider->isEditing());
    QVERIFY(!track->isVisible());  // the text spans the whole slider while edited
    typeInto(edit, typed);
    // The finishing key goes to whichever widget has the focus, as a real key press would, instead
    // of straight to the edit.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(finishKey));

    QVERIFY(!slider->isEditing());
    QVERIFY(track->isVisible());
    QVERIFY2(near(slider->getValue(), expected), qPrintable(QString::number(slider->getValue())));
    QCOMPARE(edit->text(), text);
    // Rows that are refused or escaped expect the start value 0.5 and so no signal; a committed
    // number must be reported once, not again when the edit loses the focus.
    QCOMPARE(changed.count(), near(expected, 0.5) ? 0 : 1);
}

void TestSliders::sliderTypedKeyByKey_data()
{
    QTest::addColumn<QString>("start");  // "over": typed over the focused slider
    QTest::addColumn<bool>("integer");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("expected");

    QTest::newRow("over: decimal") << "over" << false << "C" << "2.5" << 2.5;
    QTest::newRow("over: 1.25") << "over" << false << "C" << "1.25" << 1.25;
    QTest::newRow("over: negative") << "over" << false << "C" << "-20" << -20.0;
    // On the way to "1e-3" the text passes through "1e" and "1e-", which are not numbers yet. Such
    // half-typed forms must survive until Return, as must a lone "-" in the rows with negative
    // numbers.
    QTest::newRow("over: exponent") << "over" << false << "C" << "1e-3" << 0.001;
    QTest::newRow("over: German comma") << "over" << false << "de_DE" << "2,5" << 2.5;
    QTest::newRow("over: integer") << "over" << true << "C" << "-20" << -20.0;
    QTest::newRow("over: German integer") << "over" << true << "de_DE" << "37" << 37.0;
    QTest::newRow("F2: decimal") << "F2" << false << "C" << "2.5" << 2.5;
    QTest::newRow("click: negative") << "click" << false << "C" << "-20" << -20.0;
    QTest::newRow("click: German comma") << "click" << false << "de_DE" << "-0,75" << -0.75;
}

void TestSliders::sliderTypedKeyByKey()
{
    QFETCH(QString, start);
    QFETCH(bool, integer);
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(double, expected);

    // Set before the slider is created, and declared before the window, so the locale outlasts the
    // widgets that format and read numbers by it.
    const ScopedDefaultLocale scopedLocale(locale);

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    OxSlider* slider = nullptr;
    // getValue() returns int or float depending on the slider, so a closure turns either into
    // double and the rest of the test needs no cases.
    std::function<double()> value;
    if (integer) {
        auto* s = new OxIntSlider(&window, QString());
        // No row expects 1, so an edit that failed to commit cannot pass unnoticed.
        s->setValue(1);
        value = [s]() { return double(s->getValue()); };
        slider = s;
    } else {
        auto* s = new OxFloatSlider(&window, QString());
        s->setValue(1.f);
        value = [s]() { return double(s->getValue()); };
        slider = s;
    }
    layout->addWidget(slider);
    showActive(&window);
    QLineEdit* edit = slider->findChild<QLineEdit*>(QStringLiteral("OxSliderEdit"));

    if (start == QLatin1String("click")) {
        QTest::mouseClick(edit, Qt::LeftButton);
    } else {
        // For "over" the slider just gets the focus, and the first character typed has to open the
        // edit and be kept in it. "F2" opens the edit before any character arrives.
        slider->setFocus();
        if (start == QLatin1String("F2"))
            pressKeyOnFocus(Qt::Key_F2);
    }
    // Lets events queued by the focus change, the click or F2 run before the first character is
    // typed.
    QTest::qWait(5);
    typeKeyByKey(typed);
    // Checked before Return, while the text is still the user's. A first character lost when the
    // edit opens, or a late selection that later keys overwrite, would show here.
    QCOMPARE(edit->text(), typed);
    pressKeyOnFocus(Qt::Key_Return);
    QVERIFY(!slider->isEditing());
    QVERIFY2(near(value(), expected), qPrintable(QString::number(value(), 'g', 9)));
}

void TestSliders::sliderEscapeGoesOn()
{
    // Escape restores the value and ends the edit at one press, and the widget around
    // hears it too: a dialog closes.
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* slider = new OxFloatSlider(&dialog, QString());
    slider->setValue(0.5f);
    layout->addWidget(slider);
    showActive(&dialog);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    slider->setFocus();
    // Typing over the focused slider opens the edit, so Escape finds an edit in progress with "7"
    // not yet committed.
    typeKeyByKey(QStringLiteral("7"));
    QVERIFY(slider->isEditing());
    pressKeyOnFocus(Qt::Key_Escape);
    QVERIFY(!slider->isEditing());
    QCOMPARE(slider->getValue(), 0.5f);
    // A key event that a widget does not accept passes on to its parent, and QDialog rejects on
    // Escape. The edit therefore must not swallow the key, and the dialog must hear it once.
    QCOMPARE(rejected.count(), 1);
}

void TestSliders::sliderText_data()
{
    QTest::addColumn<bool>("integer");
    QTest::addColumn<double>("sensitivity");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");

    // One form everywhere: the fewest decimals that read back, at most the step's.
    QTest::newRow("half, step 0.01") << false << 0.01 << 1.5 << "C" << "1.5";
    QTest::newRow("more digits than the step") << false << 0.01 << 0.2921296 << "C" << "0.29";
    QTest::newRow("whole number") << false << 0.01 << 2.0 << "C" << "2";
    // Negative zero compares equal to zero but would print with a minus sign, which must not show.
    QTest::newRow("negative zero") << false << 0.01 << -0.0 << "C" << "0";
    // As a double this is about 0.1000000015. Three decimals would give "0.100", and dropping the
    // trailing zeros leaves "0.1".
    QTest::newRow("single-precision tenth, step 0.001") << false << 0.001 << double(0.1f) << "C" << "0.1";
    QTest::newRow("step 0.001 cuts") << false << 0.001 << 0.123456 << "C" << "0.123";
    QTest::newRow("step 1") << false << 1.0 << 100.0 << "C" << "100";
    // Two decimals would show 0.001 as "0", so a value smaller than the step keeps its own digits.
    QTest::newRow("below the step: own digits") << false << 0.01 << 0.001 << "C" << "0.001";
    QTest::newRow("large, no group separator") << false << 0.01 << 12345.5 << "C" << "12345.5";
    QTest::newRow("German decimal comma") << false << 0.01 << 0.2921296 << "de_DE" << "0,29";
    QTest::newRow("German, no group separator") << false << 0.01 << 1234.5 << "de_DE" << "1234,5";
    QTest::newRow("integer") << true << 1.0 << -5.0 << "C" << "-5";
    QTest::newRow("German integer") << true << 1.0 << 12345.0 << "de_DE" << "12345";
}

void TestSliders::sliderText()
{
    QFETCH(bool, integer);
    QFETCH(double, sensitivity);
    QFETCH(double, value);
    QFETCH(QString, locale);
    QFETCH(QString, text);

    const ScopedDefaultLocale scopedLocale(locale);

    QScopedPointer<OxSlider> slider;
    if (integer) {
        auto* s = new OxIntSlider(nullptr, QString());
        // The sensitivity comes before the value, as it sets how many decimals the text may have.
        s->setSensitivity(int(sensitivity));
        s->setValue(int(value));
        slider.reset(s);
    } else {
        auto* s = new OxFloatSlider(nullptr, QString());
        s->setSensitivity(float(sensitivity));
        s->setValue(float(value));
        slider.reset(s);
    }
    QLineEdit* edit = slider->findChild<QLineEdit*>(QStringLiteral("OxSliderEdit"));
    QVERIFY(edit);
    QCOMPARE(edit->text(), text);
    // The host's value columns use the same form.
    QCOMPARE(oxFormatNumber(integer ? double(int(value)) : double(float(value)), sensitivity), text);
}

void TestSliders::sliderUneditedTextKeepsValue()
{
    // The text rounds to the step; entering and leaving it untouched must keep the value.
    OxFloatSlider slider(nullptr, QString());
    slider.setTextEditable(true);
    slider.setValue(0.2921296f);
    slider.resize(250, slider.sizeHint().height());
    showActive(&slider);
    QLineEdit* edit = slider.findChild<QLineEdit*>(QStringLiteral("OxSliderEdit"));
    QCOMPARE(edit->text(), QStringLiteral("0.29"));
    QSignalSpy changed(&slider, SIGNAL(valueChanged(float)));

    slider.startTextEdit();
    QVERIFY(slider.isEditing());
    // Reading "0.29" back would change 0.2921296 by about 0.002. Since nothing was typed, Return
    // must end the edit without writing or signalling.
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(!slider.isEditing());
    QCOMPARE(slider.getValue(), 0.2921296f);
    QCOMPARE(changed.count(), 0);

    // Typed, the same text is the user's value.
    slider.startTextEdit();
    // The text is the same as before, but now it replaces the value. What decides is that the user
    // typed it, not that it differs from what was shown.
    typeInto(edit, QStringLiteral("0.29"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(slider.getValue(), 0.29f);
}

void TestSliders::sliderIndeterminate()
{
    // The stages below share one slider and build on each other: the value goes from 0.5 to 0.7 to
    // 0.71, and the spy counts keep adding up, so moving a stage changes what later ones must
    // expect.
    OxFloatSlider slider(nullptr, QString());
    slider.setTextEditable(true);
    slider.setValue(0.5f);
    slider.resize(250, slider.sizeHint().height());
    showActive(&slider);
    QLineEdit* edit = slider.findChild<QLineEdit*>(QStringLiteral("OxSliderEdit"));
    QSignalSpy changed(&slider, SIGNAL(valueChanged(float)));
    QSignalSpy edited(&slider, SIGNAL(valueEdited(float)));

    // A placeholder stands in for the value; the value is kept underneath.
    slider.setIndeterminate(true, QStringLiteral("values differ"));
    QVERIFY(slider.getIndeterminate());
    QVERIFY(edit->text().isEmpty());
    QCOMPARE(edit->placeholderText(), QStringLiteral("values differ"));
    slider.setIndeterminate(true, QString());
    QCOMPARE(edit->placeholderText(), OxSlider::defaultPlaceholderText());

    // Setting the value from code keeps the state; the caller decides.
    slider.setValue(0.7f);
    QVERIFY(slider.getIndeterminate());
    QVERIFY(edit->text().isEmpty());
    QCOMPARE(changed.count(), 1);

    // Confirming an empty text keeps "values differ".
    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(slider.isEditing());
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(slider.getIndeterminate());
    QCOMPARE(slider.getValue(), 0.7f);
    // An empty text is not an entry here: the value underneath stays 0.7 and no edit is reported.
    QCOMPARE(edited.count(), 0);

    // Typing the value it already had still ends the state.
    QTest::mouseClick(edit, Qt::LeftButton);
    typeInto(edit, QStringLiteral("0.7"));
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(!slider.getIndeterminate());
    QCOMPARE(edit->text(), QStringLiteral("0.7"));
    // The two signals part here. The number was 0.7 already, so valueChanged stays at the one call
    // from setValue(), while valueEdited reports that the user confirmed it.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(edited.count(), 1);

    // A key step ends it too, and shows the new value.
    slider.setIndeterminate(true, QString());
    // The step starts from the value kept underneath, 0.7 + 0.01 = 0.71, although the edit showed
    // no number.
    QTest::keyClick(&slider, Qt::Key_Right);
    QVERIFY(!slider.getIndeterminate());
    QVERIFY(near(slider.getValue(), 0.71));
    QCOMPARE(edit->text(), QStringLiteral("0.71"));

    // Becoming indeterminate while the user types drops the typing.
    QTest::mouseClick(edit, Qt::LeftButton);
    typeInto(edit, QStringLiteral("3"));
    slider.setIndeterminate(true, QString());
    QVERIFY(!slider.isEditing());
    QVERIFY(edit->text().isEmpty());
    // The uncommitted "3" must not reach the value, which stays at 0.71.
    QVERIFY(near(slider.getValue(), 0.71));
    // Leaving the state without a new value brings back the text of the value that was kept.
    slider.setIndeterminate(false, QString());
    QCOMPARE(edit->text(), QStringLiteral("0.71"));

    // Nor does the track give the value away: without a handle it looks the same at any
    // value.
    QWidget* track = slider.findChild<QWidget*>(QStringLiteral("OxSliderTrack"));
    // With a range of 0 to 1, the values 0.1 and 0.9 would put a handle at clearly different
    // places, so equal images mean that none is drawn.
    slider.setRange(0.f, 1.f);
    slider.setIndeterminate(true, QString());
    slider.setValue(0.1f);
    const QImage low = track->grab().toImage();
    slider.setValue(0.9f);
    QCOMPARE(track->grab().toImage(), low);
    slider.setIndeterminate(false, QString());
    // The counterpart to the comparison above: with the state ended, the same 0.9 has to look
    // different. Without it, a track that paints nothing at all would pass.
    QVERIFY(track->grab().toImage() != low);
}

QTEST_MAIN(TestSliders)
#include "tst_sliders.moc"

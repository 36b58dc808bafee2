// The host's widgets driven as a user drives them: sliders, the filter bar, the node and
// property drop-downs, the property creation dialog, the property widget with its
// settings dialog, and the basic dialog frame.

#include "modalanswerer.h"
#include "scenebuilder.h"

#include "oxapp.h"
#include "oxbasicdialog.h"
#include "oxclassfactory.h"
#include "oxcreatepropertydlg.h"
#include "oxelidingitemdelegate.h"
#include "oxfilternavigationbar.h"
#include "oxformatnumber.h"
#include "oxnodelistfilter.h"
#include "oxnodeselectiondropdown.h"
#include "oxpropertyhelper.h"
#include "oxpropertyselectiondropdown.h"
#include "oxpropertywgt.h"
#include "oxslider.h"
#include "oxstyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <functional>

namespace {

// Rows come back in display order, including a "None" row or group headings, so one comparison
// checks content, order and indentation together.
QStringList comboTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Keeps the order of the given list, so that a drop-down's property list can be compared with its
// visible entries.
QStringList labels(const QList<OxProperty*>& props)
{
    QStringList texts;
    for (OxProperty* prop : props)
        texts << prop->getLabel();
    return texts;
}

// Replaces the text of a line edit by keyboard, as a user would.
void typeInto(QLineEdit* edit, const QString& text)
{
    // QVERIFY returns from this helper only: a missing field is recorded as a failure, while the
    // calling test carries on with its next statement.
    QVERIFY(edit);
    edit->setFocus();
    // Selecting all and deleting comes first, so an empty text leaves an empty field, and typing
    // what already stood there still counts as an edit by the user. sliderUneditedTextKeepsValue()
    // depends on the second point.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Slider values are single precision and the expected ones double: 0.7f differs from 0.7 by about
// 1e-8, which an exact comparison would reject. The margin of 1e-6 is absolute and far smaller
// than the steps used in the tests.
bool near(double a, double b)
{
    return qAbs(a - b) < 1e-6;
}

// Answers the next warning box: remembers its text and presses OK.
void answerWarning(QString* text)
{
    // Has to be called before the click that raises the warning, because that click does not
    // return while the box is open. The string is written when the box appears, so it must still
    // exist then.
    ModalAnswerer::answerNext<QMessageBox>([text](QMessageBox* box) {
        *text = box->text();
        // Closing the box ends its modal loop, which lets the click that raised it return to the
        // test.
        box->button(QMessageBox::Ok)->click();
    });
}

// Offers the nodes under one top-most ancestor; counts the refill brackets.
class TopAncestorFilter : public OxNodeSelectionFilter
{
public:
    // The optional flag lets a test see when the drop-down deletes the filter it was given. It
    // belongs to the caller and has to outlive the filter.
    explicit TopAncestorFilter(OxNode* top, bool* destroyed = nullptr) : m_top(top), m_destroyed(destroyed) {}
    ~TopAncestorFilter() override
    {
        if (m_destroyed)
            *m_destroyed = true;
    }

    void nodeAddStarting() override { ++starts; }
    bool acceptNode(OxNode* node) override
    {
        // Climbs to the node without a parent and compares that one, so depth does not matter:
        // "Hand" below "Chest" ends at "Anna". A top-most node is its own result, which is why
        // "Anna" itself is offered.
        while (node && node->getNodeParent())
            node = node->getNodeParent();
        // The test for null matters once the top node is gone: m_top is then null, and a null node
        // would otherwise compare equal to it and be accepted.
        return node && node == m_top;
    }
    void nodeAddEnded() override { ++ends; }

    // A refill is bracketed by nodeAddStarting() and nodeAddEnded(). Equal counts mean that each
    // refill begun was also finished.
    int starts = 0;
    int ends = 0;

private:
    // Becomes null by itself when the node is deleted, so acceptNode() does not compare with a
    // dangling pointer.
    QPointer<OxNode> m_top;
    bool* m_destroyed;
};

// Answers distinct numbers for the host's layout and row metrics.
class WideStyle : public OxStyle
{
public:
    // Both numbers have to differ from the application style's own, or a widget that ignored the
    // new style would still pass; widgetsTakeHostMetrics() checks this before it relies on them.
    // Other metrics go to OxStyle unchanged.
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override
    {
        if (metric == PM_LayoutSpacing)
            return 9;
        if (metric == PM_RowHeight)
            return 37;
        return OxStyle::pixelMetric(metric, option, widget);
    }
};

// Refuses OK until told otherwise and counts how often OK reached it.
class ValidatingDlg : public OxBasicDialog
{
public:
    using OxBasicDialog::OxBasicDialog;

    // Counts before deciding, so refused attempts are included. Leaving out the base call is what
    // keeps the dialog open, as it is OxBasicDialog::accept() that ends it.
    void accept() override
    {
        ++acceptCalls;
        if (allow)
            OxBasicDialog::accept();
    }

    bool allow = false;
    int acceptCalls = 0;
};

} // namespace

// Qt Test runs the private slots in the order declared; a slot ending in _data fills the table for
// the test of the same name, which then runs once for each row. Tests that need focus put their
// widget on screen with shown(). A modal dialog blocks its caller, so those tests hand
// ModalAnswerer a function first, and it works on the dialog from inside the blocking call. The
// scene is shared by the tests and emptied before each one.
class TestHostWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void sliderKeys_data();
    void sliderKeys();
    void sliderPointerInput();
    void sliderTextEdit_data();
    void sliderTextEdit();
    void sliderTypedKeyByKey_data();
    void sliderTypedKeyByKey();
    void sliderEscapeGoesOn();
    void sliderText_data();
    void sliderText();
    void sliderUneditedTextKeepsValue();
    void sliderIndeterminate();

    void filterBarSignals();
    void filterBarParts();
    void widgetsTakeHostMetrics();
    void longTextsAreMeasuredCut_data();
    void longTextsAreMeasuredCut();

    void nodeDropDownEntries_data();
    void nodeDropDownEntries();
    void nodeDropDownFollowsScene();
    void propertyDropDownEntries_data();
    void propertyDropDownEntries();
    void propertyDropDownFollowsNode();

    void createPropertyDialogCreates_data();
    void createPropertyDialogCreates();
    void createPropertyDialogRefuses_data();
    void createPropertyDialogRefuses();
    void createPropertyDialogTypesAndPaths();
    void createPropertyDialogAllOrNothing();

    void propertyWgtFollowsProperty();
    void settingsDialog_data();
    void settingsDialog();
    void settingsDialogOnVanishedProperty();

    void basicDialogValidatesOnAccept();

private:
    // Hands its argument back, for use inside an expression; ownership stays with the caller.
    QWidget* shown(QWidget* widget);
};

void TestHostWidgets::initTestCase()
{
    // Expected texts such as "0.5" need a decimal point whatever the machine's settings are. Tests
    // of other number forms switch the default for a single row with ScopedDefaultLocale.
    QLocale::setDefault(QLocale::c());
    // Both host objects have the application as their parent and so live until it ends. The tests
    // reach the scene through oxScene.
    new OxApp(qApp);
    new OxScene(qApp);
    // widgetsTakeHostMetrics() asks the application style for metrics that OxStyle defines, which
    // another style could not answer meaningfully.
    QVERIFY(qobject_cast<OxStyle*>(QApplication::style()));
}

void TestHostWidgets::init()
{
    // Runs before each row of a table as well. Tests build nodes with the same labels again and
    // again, and leftovers would appear in the drop-downs and change the expected entries.
    oxScene->clear();
}

QWidget* TestHostWidgets::shown(QWidget* widget)
{
    widget->show();
    widget->activateWindow();
    // Keys and focus depend on an active window. Not getting one is merely reported here, so tests
    // that can do without focus still give a result.
    if (!QTest::qWaitForWindowActive(widget))
        qWarning("window did not become active");
    return widget;
}

// --- sliders ---------------------------------------------------------------------------

void TestHostWidgets::sliderKeys_data()
{
    QTest::addColumn<bool>("clamped");
    QTest::addColumn<float>("max");
    QTest::addColumn<float>("sensitivity");
    // Keys and modifiers travel as plain int, a type the table can store without registration, and
    // are cast back to their Qt types in sliderKeys().
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<double>("expected");

    const int none = Qt::NoModifier;
    // The start value is 0.5, set in sliderKeys(), so one step of 0.01 gives 0.51.
    QTest::newRow("right: one step") << false << 10.f << 0.01f << int(Qt::Key_Right) << none << 0.51;
    QTest::newRow("up: one step") << false << 10.f << 0.01f << int(Qt::Key_Up) << none << 0.51;
    QTest::newRow("left: one step back") << false << 10.f << 0.01f << int(Qt::Key_Left) << none << 0.49;
    // Shift divides the step by ten: 0.5 + 0.001 = 0.501.
    QTest::newRow("shift+right: a tenth") << false << 10.f << 0.01f << int(Qt::Key_Right)
                                          << int(Qt::ShiftModifier) << 0.501;
    QTest::newRow("page up: ten steps") << false << 10.f << 0.01f << int(Qt::Key_PageUp) << none << 0.6;
    QTest::newRow("page down: ten steps") << false << 10.f << 0.01f << int(Qt::Key_PageDown) << none << 0.4;
    QTest::newRow("home: minimum") << false << 10.f << 0.01f << int(Qt::Key_Home) << none << -1.0;
    QTest::newRow("end: maximum") << false << 10.f << 0.01f << int(Qt::Key_End) << none << 10.0;
    // The step follows the sensitivity: 0.5 + 0.5 = 1.0.
    QTest::newRow("step of 0.5") << false << 10.f << 0.5f << int(Qt::Key_Right) << none << 1.0;
    // Ten steps from 0.5 lead to 0.6, past a maximum of 0.55. Clamped, the value ends at 0.55; the
    // next row makes the same move unclamped and keeps 0.6.
    QTest::newRow("clamped stops at max") << true << 0.55f << 0.01f << int(Qt::Key_PageUp) << none << 0.55;
    QTest::newRow("unclamped passes max") << false << 0.55f << 0.01f << int(Qt::Key_PageUp) << none << 0.6;
}

void TestHostWidgets::sliderKeys()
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
    // The start value is set before the spy exists, so the count below covers the key press alone.
    slider.setValue(0.5f);
    QSignalSpy changed(&slider, SIGNAL(valueChanged(float)));
    QVERIFY(changed.isValid());

    QTest::keyClick(&slider, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY2(near(slider.getValue(), expected), qPrintable(QString::number(slider.getValue(), 'g', 9)));
    QCOMPARE(changed.count(), 1);
    // The signal has to carry the value finally stored, after any clamping, and not the one the
    // step first arrived at.
    QCOMPARE(changed.at(0).at(0).toFloat(), slider.getValue());
}

void TestHostWidgets::sliderPointerInput()
{
    OxFloatSlider slider(nullptr, QStringLiteral("Bend"));
    slider.setRange(0.f, 1.f);
    slider.setValue(0.2f);
    // The slider has no layout around it here, so it gets a width by hand, wide enough for a
    // usable track.
    slider.resize(300, slider.sizeHint().height());
    shown(&slider);
    QWidget* track = slider.findChild<QWidget*>(QStringLiteral("OxSliderTrack"));
    QVERIFY(track);
    QSignalSpy changed(&slider, SIGNAL(valueChanged(float)));
    QSignalSpy released(&slider, &OxSlider::sliderReleased);

    // Dragging is relative: the sensitivity per pixel, a tenth of it with Shift.
    QTest::mousePress(track, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
    // The move is built by hand because QTest::mouseMove() has no parameter for held buttons, and
    // a drag is recognised by the left button being down. sendEvent() delivers at once, so an
    // event on the stack is enough.
    QMouseEvent move(QEvent::MouseMove, QPointF(60, 5), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(track, &move);
    // From x = 10 to x = 60 is 50 pixels; at 0.01 a pixel that adds 0.5 to the 0.2 held at the
    // press.
    QVERIFY(near(slider.getValue(), 0.7));
    QMouseEvent fine(QEvent::MouseMove, QPointF(60, 5), Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(track, &fine);
    // The drag is measured from the press, not from the last move: the pointer stays at 60, and
    // Shift turns the same 50 pixels into 0.05, so 0.2 becomes 0.25 and not 0.75.
    QVERIFY(near(slider.getValue(), 0.25));
    QTest::mouseRelease(track, Qt::LeftButton, Qt::NoModifier, QPoint(60, 5));
    QCOMPARE(released.count(), 1);
    // One change for each of the two moves; letting go reports sliderReleased() but no further
    // change.
    QCOMPARE(changed.count(), 2);

    // Unclamped the value may leave the range; clamped it stays at the end.
    QTest::mousePress(track, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
    QMouseEvent far(QEvent::MouseMove, QPointF(210, 5), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(track, &far);
    // 200 pixels add 2.0 to the 0.25 left by the first drag, well past the maximum of 1.
    QVERIFY(near(slider.getValue(), 2.25));
    QTest::mouseRelease(track, Qt::LeftButton, Qt::NoModifier, QPoint(210, 5));
    slider.setClamped(true);
    // Switching clamping on pulls a value already outside the range back at once, here from 2.25
    // to 1, without waiting for the next input.
    QCOMPARE(slider.getValue(), 1.f);
    QTest::mousePress(track, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
    // The pointer ends 200 pixels to the left of the press, which would take 1 down to -1;
    // clamping stops it at 0. The point lies outside the track, but the event is sent to it
    // directly.
    QMouseEvent back(QEvent::MouseMove, QPointF(-190, 5), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(track, &back);
    QCOMPARE(slider.getValue(), 0.f);
    QTest::mouseRelease(track, Qt::LeftButton, Qt::NoModifier, QPoint(-190, 5));

    // The wheel steps a focused slider only; over another it is left to the list around.
    auto wheel = [&](int delta) {
        // A delta of 120 is one notch of an ordinary wheel. The event goes to the slider itself,
        // while its global position is worked out from the track.
        QWheelEvent event(QPointF(20, 5), QPointF(track->mapToGlobal(QPoint(20, 5))), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&slider, &event);
    };
    slider.setValue(0.5f);
    // The presses above may have left the focus on the slider, and the first wheel call needs it
    // gone.
    slider.clearFocus();
    wheel(120);
    QCOMPARE(slider.getValue(), 0.5f);
    slider.setFocus();
    QVERIFY(slider.hasFocus());
    wheel(240);
    // 240 is two notches, and a notch is one step: 0.5 + 2 × 0.01 = 0.52.
    QVERIFY(near(slider.getValue(), 0.52));
}

void TestHostWidgets::sliderTextEdit_data()
{
    QTest::addColumn<bool>("clamped");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("finishKey");
    QTest::addColumn<double>("expected");
    QTest::addColumn<QString>("text");

    const int enter = Qt::Key_Return;
    QTest::newRow("number") << false << "2.5" << enter << 2.5 << "2.5";
    QTest::newRow("negative") << false << "-3" << enter << -3.0 << "-3";
    // The text afterwards is the slider's own form of the number and not what was typed: "1e3"
    // comes back as "1000".
    QTest::newRow("exponent") << false << "1e3" << enter << 1000.0 << "1000";
    QTest::newRow("beyond max, unclamped") << false << "50" << enter << 50.0 << "50";
    // The range in sliderTextEdit() is -10 to 10, so 50 is cut to 10 and the text has to show the
    // cut value too.
    QTest::newRow("beyond max, clamped") << true << "50" << enter << 10.0 << "10";
    QTest::newRow("not a number: refused") << false << "abc" << enter << 0.5 << "0.5";
    // An empty text is refused like a word: value and text both go back to 0.5.
    QTest::newRow("nothing: refused") << false << "" << enter << 0.5 << "0.5";
    QTest::newRow("escape: restored") << false << "7" << int(Qt::Key_Escape) << 0.5 << "0.5";
    // Leaving the field by Tab commits as Return does; Escape is the one key in this table that
    // discards a valid number.
    QTest::newRow("tab away: committed") << false << "4" << int(Qt::Key_Tab) << 4.0 << "4";
}

void TestHostWidgets::sliderTextEdit()
{
    QFETCH(bool, clamped);
    QFETCH(QString, typed);
    QFETCH(int, finishKey);
    QFETCH(double, expected);
    QFETCH(QString, text);

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* slider = new OxFloatSlider(&window, QString());
    // Without a label, and with the full-length edit switched on, the text can cover the whole
    // slider while it is edited. The track's visibility is checked below for that reason.
    slider->setShowLabel(false);
    slider->setTextEditable(true);
    slider->setFullLengthTextEdit(true);
    slider->setRange(-10.f, 10.f);
    slider->setClamped(clamped);
    slider->setValue(0.5f);
    layout->addWidget(slider);
    layout->addWidget(new QLineEdit(&window));  // somewhere for Tab to go
    shown(&window);

    QLineEdit* edit = slider->findChild<QLineEdit*>(QStringLiteral("OxSliderEdit"));
    QVERIFY(edit);
    QCOMPARE(edit->text(), QStringLiteral("0.5"));
    QWidget* track = slider->findChild<QWidget*>(QStringLiteral("OxSliderTrack"));
    // Made after the start value was set, so that this first change is not counted.
    QSignalSpy changed(slider, SIGNAL(valueChanged(float)));

    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(slider->isEditing());
    QVERIFY(!track->isVisible());  // the text spans the whole slider while edited
    typeInto(edit, typed);
    // The key goes to whichever widget holds the focus, as a user's would, rather than to the edit
    // by name.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(finishKey));

    QVERIFY(!slider->isEditing());
    QVERIFY(track->isVisible());
    QVERIFY2(near(slider->getValue(), expected), qPrintable(QString::number(slider->getValue())));
    QCOMPARE(edit->text(), text);
    // Rows that refuse or discard the input expect 0.5, the start value, and must stay silent. The
    // other rows report one change for the whole edit, not one for each character typed.
    QCOMPARE(changed.count(), near(expected, 0.5) ? 0 : 1);
}

void TestHostWidgets::sliderTypedKeyByKey_data()
{
    // "over" types straight onto the focused slider, "F2" opens the text by that key first, and
    // "click" opens it with the mouse. The first needs the opening character to start the edit and
    // also to be kept.
    QTest::addColumn<QString>("start");  // "over": typed over the focused slider
    QTest::addColumn<bool>("integer");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("expected");

    QTest::newRow("over: decimal") << "over" << false << "C" << "2.5" << 2.5;
    QTest::newRow("over: 1.25") << "over" << false << "C" << "1.25" << 1.25;
    // The minus sign comes alone at first and is not yet a number, so the half-typed text has to
    // be accepted on the way to "-20".
    QTest::newRow("over: negative") << "over" << false << "C" << "-20" << -20.0;
    QTest::newRow("over: exponent") << "over" << false << "C" << "1e-3" << 0.001;
    // In German the comma is the decimal sign, so "2,5" has to be read as 2.5.
    QTest::newRow("over: German comma") << "over" << false << "de_DE" << "2,5" << 2.5;
    QTest::newRow("over: integer") << "over" << true << "C" << "-20" << -20.0;
    QTest::newRow("over: German integer") << "over" << true << "de_DE" << "37" << 37.0;
    QTest::newRow("F2: decimal") << "F2" << false << "C" << "2.5" << 2.5;
    QTest::newRow("click: negative") << "click" << false << "C" << "-20" << -20.0;
    QTest::newRow("click: German comma") << "click" << false << "de_DE" << "-0,75" << -0.75;
}

void TestHostWidgets::sliderTypedKeyByKey()
{
    QFETCH(QString, start);
    QFETCH(bool, integer);
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(double, expected);

    // Named so that it lasts to the end of the test; an unnamed temporary would put the old locale
    // back at once. It stands before the sliders are made, so they start out under the row's
    // locale.
    const ScopedDefaultLocale scopedLocale(locale);

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    OxSlider* slider = nullptr;
    // Float and integer sliders return different types from getValue(). The closure gives both as
    // double, so that the steps below need not know which one was made.
    std::function<double()> value;
    if (integer) {
        auto* s = new OxIntSlider(&window, QString());
        // Both kinds start at 1, a value that no row expects, so an edit that changed nothing
        // cannot pass.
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
    shown(&window);
    QLineEdit* edit = slider->findChild<QLineEdit*>(QStringLiteral("OxSliderEdit"));

    if (start == QLatin1String("click")) {
        QTest::mouseClick(edit, Qt::LeftButton);
    } else {
        slider->setFocus();
        if (start == QLatin1String("F2"))
            pressKeyOnFocus(Qt::Key_F2);
    }
    // Runs the event loop for a moment, so that events queued by the click or the focus change are
    // handled before the first key arrives.
    QTest::qWait(5);
    typeKeyByKey(typed);
    // Compared before Return, while the text is still the user's own. A lost first character or a
    // number reformatted during typing shows here, where the final value might hide it.
    QCOMPARE(edit->text(), typed);
    pressKeyOnFocus(Qt::Key_Return);
    QVERIFY(!slider->isEditing());
    QVERIFY2(near(value(), expected), qPrintable(QString::number(value(), 'g', 9)));
}

void TestHostWidgets::sliderEscapeGoesOn()
{
    // Escape restores the value and ends the edit at one press, and the widget around
    // hears it too: a dialog closes.
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* slider = new OxFloatSlider(&dialog, QString());
    slider->setValue(0.5f);
    layout->addWidget(slider);
    shown(&dialog);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    slider->setFocus();
    // Typing on the focused slider opens the edit, without F2 or a click.
    typeKeyByKey(QStringLiteral("7"));
    QVERIFY(slider->isEditing());
    pressKeyOnFocus(Qt::Key_Escape);
    QVERIFY(!slider->isEditing());
    QCOMPARE(slider->getValue(), 0.5f);
    // Were the key used up by the edit, the count would be 0 and a user would have to press Escape
    // twice to leave the dialog.
    QCOMPARE(rejected.count(), 1);
}

void TestHostWidgets::sliderText_data()
{
    QTest::addColumn<bool>("integer");
    QTest::addColumn<double>("sensitivity");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");

    // One form everywhere: the fewest decimals that read back, at most the step's.
    QTest::newRow("half, step 0.01") << false << 0.01 << 1.5 << "C" << "1.5";
    // A step of 0.01 allows two decimals, so 0.2921296 shows as 0.29. Fewer are used where they
    // suffice: 1.5 in the row above is not padded to 1.50.
    QTest::newRow("more digits than the step") << false << 0.01 << 0.2921296 << "C" << "0.29";
    QTest::newRow("whole number") << false << 0.01 << 2.0 << "C" << "2";
    // Negative zero keeps its sign in floating point, but the text must not show it.
    QTest::newRow("negative zero") << false << 0.01 << -0.0 << "C" << "0";
    // As a double the single-precision tenth is 0.10000000149; the digits beyond its real
    // precision must not reach the text.
    QTest::newRow("single-precision tenth, step 0.001") << false << 0.001 << double(0.1f) << "C" << "0.1";
    QTest::newRow("step 0.001 cuts") << false << 0.001 << 0.123456 << "C" << "0.123";
    QTest::newRow("step 1") << false << 1.0 << 100.0 << "C" << "100";
    // With two decimals 0.001 would read as 0, as if there were no value. Below the step a number
    // therefore shows its own digits.
    QTest::newRow("below the step: own digits") << false << 0.01 << 0.001 << "C" << "0.001";
    QTest::newRow("large, no group separator") << false << 0.01 << 12345.5 << "C" << "12345.5";
    QTest::newRow("German decimal comma") << false << 0.01 << 0.2921296 << "de_DE" << "0,29";
    QTest::newRow("German, no group separator") << false << 0.01 << 1234.5 << "de_DE" << "1234,5";
    QTest::newRow("integer") << true << 1.0 << -5.0 << "C" << "-5";
    // German notation would group this as 12.345, which could be taken for a fraction, so the
    // separator has to be left out.
    QTest::newRow("German integer") << true << 1.0 << 12345.0 << "de_DE" << "12345";
}

void TestHostWidgets::sliderText()
{
    QFETCH(bool, integer);
    QFETCH(double, sensitivity);
    QFETCH(double, value);
    QFETCH(QString, locale);
    QFETCH(QString, text);

    const ScopedDefaultLocale scopedLocale(locale);

    // The slider has no parent and its type depends on the row, so the scoped pointer deletes it
    // through the common base class.
    QScopedPointer<OxSlider> slider;
    if (integer) {
        auto* s = new OxIntSlider(nullptr, QString());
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

void TestHostWidgets::sliderUneditedTextKeepsValue()
{
    // The text rounds to the step; entering and leaving it untouched must keep the value.
    OxFloatSlider slider(nullptr, QString());
    slider.setTextEditable(true);
    // The value has more digits than the step shows, so that reading back the displayed 0.29 would
    // be noticed.
    slider.setValue(0.2921296f);
    slider.resize(250, slider.sizeHint().height());
    shown(&slider);
    QLineEdit* edit = slider.findChild<QLineEdit*>(QStringLiteral("OxSliderEdit"));
    QCOMPARE(edit->text(), QStringLiteral("0.29"));
    QSignalSpy changed(&slider, SIGNAL(valueChanged(float)));

    slider.startTextEdit();
    QVERIFY(slider.isEditing());
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(!slider.isEditing());
    // Compared in full: had Return parsed the untouched text, the value would have become 0.29 and
    // the spy would have counted a change.
    QCOMPARE(slider.getValue(), 0.2921296f);
    QCOMPARE(changed.count(), 0);

    // Typed, the same text is the user's value.
    slider.startTextEdit();
    typeInto(edit, QStringLiteral("0.29"));
    QTest::keyClick(edit, Qt::Key_Return);
    // This time the text was typed, though it reads the same as before. What decides is that the
    // user edited it, not that it differs from the text displayed.
    QCOMPARE(slider.getValue(), 0.29f);
}

void TestHostWidgets::sliderIndeterminate()
{
    OxFloatSlider slider(nullptr, QString());
    slider.setTextEditable(true);
    slider.setValue(0.5f);
    slider.resize(250, slider.sizeHint().height());
    shown(&slider);
    QLineEdit* edit = slider.findChild<QLineEdit*>(QStringLiteral("OxSliderEdit"));
    // Two signals are watched because they answer different questions: whether the value changed,
    // and whether the user entered one. While the state is indeterminate they can part company, as
    // shown below.
    QSignalSpy changed(&slider, SIGNAL(valueChanged(float)));
    QSignalSpy edited(&slider, SIGNAL(valueEdited(float)));

    // A placeholder stands in for the value; the value is kept underneath.
    slider.setIndeterminate(true, QStringLiteral("values differ"));
    QVERIFY(slider.getIndeterminate());
    QVERIFY(edit->text().isEmpty());
    QCOMPARE(edit->placeholderText(), QStringLiteral("values differ"));
    slider.setIndeterminate(true, QString());
    // Without a text of its own the state falls back on the slider's default placeholder.
    QCOMPARE(edit->placeholderText(), OxSlider::defaultPlaceholderText());

    // Setting the value from code keeps the state; the caller decides.
    slider.setValue(0.7f);
    QVERIFY(slider.getIndeterminate());
    QVERIFY(edit->text().isEmpty());
    // The value did change underneath, so the signal is sent even though the display stays blank.
    QCOMPARE(changed.count(), 1);

    // Confirming an empty text keeps "values differ".
    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(slider.isEditing());
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(slider.getIndeterminate());
    QCOMPARE(slider.getValue(), 0.7f);
    // Nothing was typed, so nothing counts as entered; a listener must not take this Return as the
    // user settling on 0.7.
    QCOMPARE(edited.count(), 0);

    // Typing the value it already had still ends the state.
    QTest::mouseClick(edit, Qt::LeftButton);
    typeInto(edit, QStringLiteral("0.7"));
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(!slider.getIndeterminate());
    QCOMPARE(edit->text(), QStringLiteral("0.7"));
    // The number was 0.7 before and after, so valueChanged() stays at 1. valueEdited() is the
    // signal that tells a listener the user has now chosen this value.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(edited.count(), 1);

    // A key step ends it too, and shows the new value.
    slider.setIndeterminate(true, QString());
    QTest::keyClick(&slider, Qt::Key_Right);
    QVERIFY(!slider.getIndeterminate());
    // The step starts from the value kept underneath: 0.7 + 0.01 = 0.71.
    QVERIFY(near(slider.getValue(), 0.71));
    QCOMPARE(edit->text(), QStringLiteral("0.71"));

    // Becoming indeterminate while the user types drops the typing.
    QTest::mouseClick(edit, Qt::LeftButton);
    typeInto(edit, QStringLiteral("3"));
    slider.setIndeterminate(true, QString());
    QVERIFY(!slider.isEditing());
    QVERIFY(edit->text().isEmpty());
    // The unfinished "3" is thrown away, not committed, so 0.71 survives and reappears when the
    // state ends.
    QVERIFY(near(slider.getValue(), 0.71));
    slider.setIndeterminate(false, QString());
    QCOMPARE(edit->text(), QStringLiteral("0.71"));

    // Nor does the track give the value away: without a handle it looks the same at any
    // value.
    QWidget* track = slider.findChild<QWidget*>(QStringLiteral("OxSliderTrack"));
    // A range of 0 to 1 puts 0.1 and 0.9 near opposite ends, where handles would be clearly apart
    // in the pictures.
    slider.setRange(0.f, 1.f);
    slider.setIndeterminate(true, QString());
    slider.setValue(0.1f);
    const QImage low = track->grab().toImage();
    slider.setValue(0.9f);
    QCOMPARE(track->grab().toImage(), low);
    slider.setIndeterminate(false, QString());
    // The counter-check: with the state off, the same value must look different. Otherwise a track
    // that drew nothing would have passed the comparison above.
    QVERIFY(track->grab().toImage() != low);
}

// --- filter bar ------------------------------------------------------------------------

void TestHostWidgets::filterBarSignals()
{
    OxFilterNavigationBar bar(nullptr);
    shown(&bar);
    QLineEdit* edit = bar.lineEdit();
    QSignalSpy changed(&bar, SIGNAL(filterChanged(const QString&)));
    QSignalSpy cleared(&bar, SIGNAL(filterCleared()));
    // SIGNAL() strings are matched at run time, and a spy on a wrong signature stays at zero;
    // checking here keeps such a slip from looking like a missing signal.
    QVERIFY(changed.isValid() && cleared.isValid());
    QVERIFY(edit->isClearButtonEnabled());

    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("ab"));
    // The filter is reported after each key, without waiting for Return: "a", then "ab".
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().at(0).toString(), QStringLiteral("ab"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    // The first Backspace reports "a". The second empties the field, which goes out as
    // filterCleared() and not as a change to an empty text.
    QCOMPARE(changed.last().at(0).toString(), QStringLiteral("a"));
    QCOMPARE(cleared.count(), 1);

    // The line edit's clear button.
    QTest::keyClicks(edit, QStringLiteral("leg"));
    QToolButton* clearButton = edit->findChild<QToolButton*>();
    QVERIFY(clearButton);
    QTest::mouseClick(clearButton, Qt::LeftButton);
    QVERIFY(bar.getFilterText().isEmpty());
    QCOMPARE(cleared.count(), 2);

    // Escape clears a filled field, and clearing an empty one says nothing.
    QTest::keyClicks(edit, QStringLiteral("arm"));
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(bar.getFilterText().isEmpty());
    // Backspace, the clear button and Escape have each added one to the count, so no way of
    // emptying the field reports twice.
    QCOMPARE(cleared.count(), 3);
    bar.clearFilter();
    QCOMPARE(cleared.count(), 3);

    // Forgets the typed changes, so that the count of 1 below belongs to the text set from code,
    // which arrives whole.
    changed.clear();
    bar.setFilterText(QStringLiteral("rx::^L"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("rx::^L"));
}

void TestHostWidgets::filterBarParts()
{
    OxFilterNavigationBar bar(nullptr);
    // The order matters, as the lines below use the positions: 0 is the page label, 1 the previous
    // button, 2 the page size and 3 the view button.
    const QList<QWidget*> parts = {
        bar.findChild<QWidget*>(QStringLiteral("FilterNavigationBarPageLbl")),
        bar.findChild<QWidget*>(QStringLiteral("FilterNavigationBarPrevBtn")),
        bar.findChild<QWidget*>(QStringLiteral("FilterNavigationBarPageSizeCmb")),
        bar.findChild<QWidget*>(QStringLiteral("FilterNavigationBarViewBtn")),
    };
    for (QWidget* part : parts) {
        QVERIFY(part);
        // Asks whether the part would show along with the bar, since the bar itself is not put on
        // screen in this test.
        QVERIFY(part->isVisibleTo(&bar));
    }
    bar.setPageLabelVisible(false);
    QVERIFY(!parts[0]->isVisibleTo(&bar));
    bar.setPageNavigationVisible(false);
    QVERIFY(!parts[1]->isVisibleTo(&bar));
    // One setting governs both navigation buttons. The next button is not in the list above and is
    // looked up here.
    QVERIFY(!bar.findChild<QWidget*>(QStringLiteral("FilterNavigationBarNextBtn"))->isVisibleTo(&bar));
    bar.setPageSizeVisible(false);
    QVERIFY(!parts[2]->isVisibleTo(&bar));
    bar.setPageViewVisible(false);
    QVERIFY(!parts[3]->isVisibleTo(&bar));
    QVERIFY(bar.lineEdit()->isVisibleTo(&bar));

    // Confirmed filters are offered again while completion is active.
    bar.setRelativeFilterPath(QStringLiteral("Properties"));
    QCOMPARE(bar.getRelativeFilterPath(), QStringLiteral("Properties"));
    QCOMPARE(bar.lineEdit()->placeholderText(), QStringLiteral("Filter Properties"));
    bar.setFilterText(QStringLiteral("Bend"));
    QTest::keyClick(bar.lineEdit(), Qt::Key_Return);
    bar.setFilterText(QStringLiteral("Twist"));
    QTest::keyClick(bar.lineEdit(), Qt::Key_Return);
    // Newest first: "Bend" was confirmed before "Twist".
    QCOMPARE(bar.getRecentFilters(), QStringList({"Twist", "Bend"}));
    QVERIFY(bar.lineEdit()->completer());
    bar.setAutoCompleteActive(false);
    QVERIFY(!bar.isAutoCompleteActive());
    // Switching completion off takes the completer away from the line edit; the checks below
    // expect it back when completion is switched on again.
    QVERIFY(!bar.lineEdit()->completer());
    bar.setAutoCompleteActive(true);
    QVERIFY(bar.lineEdit()->completer());

    // Another bar over the same kind of list finds the same recent filters.
    OxFilterNavigationBar other(nullptr);
    other.setRelativeFilterPath(QStringLiteral("Properties"));
    QCOMPARE(other.getRecentFilters(), QStringList({"Twist", "Bend"}));
    OxFilterNavigationBar unrelated(nullptr);
    // The path decides which filters are shared, so a bar for "Nodes" starts empty although two
    // other bars hold entries at this moment.
    unrelated.setRelativeFilterPath(QStringLiteral("Nodes"));
    QVERIFY(unrelated.getRecentFilters().isEmpty());
}

void TestHostWidgets::widgetsTakeHostMetrics()
{
    const int spacing = QApplication::style()->pixelMetric(OxStyle::PM_LayoutSpacing);
    const int rowHeight = QApplication::style()->pixelMetric(OxStyle::PM_RowHeight);
    // The second half of both checks keeps the test honest: if the normal metrics were already 9
    // and 37, the comparisons after setStyle() would hold without anything having changed.
    QVERIFY(spacing > 0 && spacing != 9);
    QVERIFY(rowHeight > 0 && rowHeight != 37);
    // setStyle() does not take ownership. Declared before the widgets, the style is destroyed
    // after them, as locals go in reverse order.
    WideStyle wide;

    OxFloatSlider slider(nullptr, QStringLiteral("Bend"));
    QCOMPARE(slider.minimumHeight(), rowHeight);
    QCOMPARE(slider.layout()->spacing(), spacing);
    // A widget learns of a new style through a change event. One that read the metrics only while
    // being built would keep its old height and spacing here.
    slider.setStyle(&wide);
    QCOMPARE(slider.minimumHeight(), 37);
    QCOMPARE(slider.layout()->spacing(), 9);

    OxFilterNavigationBar bar(nullptr);
    QCOMPARE(bar.lineEdit()->minimumHeight(), rowHeight);
    bar.setStyle(&wide);
    QCOMPARE(bar.lineEdit()->minimumHeight(), 37);
    QCOMPARE(bar.layout()->spacing(), 9);

    OxBasicDialog dialog(nullptr, QStringLiteral("MetricsDlg"));
    QCOMPARE(dialog.layout()->contentsMargins(), QMargins(spacing, spacing, spacing, spacing));
    dialog.setStyle(&wide);
    QCOMPARE(dialog.layout()->contentsMargins(), QMargins(9, 9, 9, 9));
    QCOMPARE(dialog.contentLayout()->spacing(), 9);

    OxCreatePropertyDlg create(nullptr, QString(), false, 0, true, false);
    // The form is a layout inside the dialog and has its own spacing, so it has to be updated
    // along with the frame tested above.
    auto* form = create.findChild<QFormLayout*>();
    QVERIFY(form);
    QCOMPARE(form->spacing(), spacing);
    create.setStyle(&wide);
    QCOMPARE(form->spacing(), 9);

    OxPropertyWgt wgt;
    QCOMPARE(wgt.layout()->spacing(), spacing);
    wgt.setStyle(&wide);
    QCOMPARE(wgt.layout()->spacing(), 9);
}

// --- node drop-down --------------------------------------------------------------------

void TestHostWidgets::nodeDropDownEntries_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("allowNone");
    QTest::addColumn<QStringList>("entries");

    // Two figures with a bone of the same label, and a plain prop.
    const QStringList all = {"Anna", "Hip (Anna)", "Chest", "Ben", "Hip (Ben)", "Lamp"};
    // "Hip" occurs twice and therefore gets its figure's name in brackets, while "Chest" occurs
    // once and stays bare. The order is the one in which nodeDropDownEntries() creates them, a
    // figure followed by its bones.
    QTest::newRow("every node") << "OxNode" << false << all;
    QTest::newRow("no class name: every node") << "" << false << all;
    // "None" goes in front and is a choice, not a node: getNumNodes() leaves it out, so seven
    // entries give six nodes.
    QTest::newRow("with None") << "OxNode" << true << (QStringList("None") + all);
    // Filtering by class keeps the bracketed names: the two bones share a label, although the
    // figures are no longer in the list.
    QTest::newRow("bones") << "OxBone" << false << QStringList({"Hip (Anna)", "Chest", "Hip (Ben)"});
    QTest::newRow("figures, with None") << "OxSkeleton" << true << QStringList({"None", "Anna", "Ben"});
}

void TestHostWidgets::nodeDropDownEntries()
{
    QFETCH(QString, className);
    QFETCH(bool, allowNone);
    QFETCH(QStringList, entries);

    addFigure(QStringLiteral("Anna"), {"Hip", "Chest"});
    addFigure(QStringLiteral("Ben"), {"Hip"});
    addNode(QStringLiteral("Lamp"));

    OxNodeSelectionDropDown dropDown(nullptr, className, allowNone);
    QCOMPARE(comboTexts(&dropDown), entries);
    QCOMPARE(dropDown.getNumNodes(), entries.size() - (allowNone ? 1 : 0));
    // Nothing is chosen until someone chooses.
    QVERIFY(!dropDown.getSelectedNode());
    // Without a "None" row no row is current at all, hence -1; with it, the first row stands for
    // the empty choice.
    QCOMPARE(dropDown.currentIndex(), allowNone ? 0 : -1);
}

void TestHostWidgets::nodeDropDownFollowsScene()
{
    OxSkeleton* anna = addFigure(QStringLiteral("Anna"), {"Hip", "Chest"});
    OxNode* lamp = addNode(QStringLiteral("Lamp"));
    OxNode* hip = anna->findBone(QStringLiteral("Hip"));
    OxNode* chest = anna->findBone(QStringLiteral("Chest"));

    // Declared before the drop-down, so it still exists whenever the filter is deleted.
    bool firstFilterGone = false;
    auto* filter = new TopAncestorFilter(anna, &firstFilterGone);
    // The drop-down takes over the filter and deletes it. The test keeps the pointer just to read
    // the counters, and may do so until setFilter() replaces it.
    OxNodeSelectionDropDown dropDown(filter, QStringLiteral("OxNode"), false);
    shown(&dropDown);
    // Only one "Hip" is offered here, so it needs no figure's name in brackets.
    QCOMPARE(comboTexts(&dropDown), QStringList({"Anna", "Hip", "Chest"}));
    QCOMPARE(filter->starts, 1);
    QCOMPARE(filter->ends, 1);
    QSignalSpy changed(&dropDown, SIGNAL(nodeSelectionChanged()));

    // A refused node cannot be chosen; an offered one can, by code and by keyboard.
    QVERIFY(!dropDown.setSelectedNode(lamp));
    QVERIFY(!dropDown.getSelectedNode());
    QCOMPARE(changed.count(), 0);
    QVERIFY(dropDown.setSelectedNode(hip));
    // A choice made by code is signalled just like one made by keyboard.
    QCOMPARE(changed.count(), 1);
    QTest::keyClick(&dropDown, Qt::Key_Down);
    QCOMPARE(dropDown.getSelectedNode(), chest);
    QCOMPARE(changed.count(), 2);
    QTest::keyClick(&dropDown, Qt::Key_Up);
    QCOMPARE(dropDown.getSelectedNode(), hip);
    QCOMPARE(changed.count(), 3);

    // New nodes inside the hierarchy join, others do not; the choice stays.
    // Each below its parent before it joins the scene.
    auto* hand = new OxNode(QStringLiteral("Hand"));
    // The filter judges a node by its top-most ancestor. Added first and placed later, "Hand"
    // would be its own top when it joined the scene and would be refused.
    hand->setNodeParent(chest);
    oxScene->addNode(hand);
    auto* bulb = new OxNode(QStringLiteral("Bulb"));
    bulb->setNodeParent(lamp);
    oxScene->addNode(bulb);
    QCOMPARE(comboTexts(&dropDown), QStringList({"Anna", "Hip", "Chest", "Hand"}));
    // How often the list was refilled is left open; what counts is that each refill was closed
    // again.
    QCOMPARE(filter->starts, filter->ends);
    // The list was rebuilt around the choice, which has to stay on the same node without a signal,
    // since for the user nothing has changed.
    QCOMPARE(dropDown.getSelectedNode(), hip);
    QCOMPARE(changed.count(), 3);

    // Labels follow.
    chest->setLabel(QStringLiteral("Torso"));
    QCOMPARE(comboTexts(&dropDown), QStringList({"Anna", "Hip", "Torso", "Hand"}));

    // Removing the chosen node leaves nothing chosen, and says so once.
    oxScene->removeNode(hip);
    QCOMPARE(comboTexts(&dropDown), QStringList({"Anna", "Torso", "Hand"}));
    QVERIFY(!dropDown.getSelectedNode());
    // One more than the three before: losing the chosen node is a change of selection and is
    // signalled once, however many steps the refill takes.
    QCOMPARE(changed.count(), 4);

    // Deleting a node outright (not through the scene) is followed too.
    QVERIFY(dropDown.setSelectedNode(hand));
    changed.clear();
    // Deleting bypasses removeNode(), so the drop-down has to notice the end of the object itself.
    // The pointer is not used after this line.
    delete hand;
    QCOMPARE(comboTexts(&dropDown), QStringList({"Anna", "Torso"}));
    QVERIFY(!dropDown.getSelectedNode());
    QCOMPARE(changed.count(), 1);

    // A new filter replaces (and deletes) the old one; a refused choice is dropped.
    QVERIFY(dropDown.setSelectedNode(anna));
    // This filter is given no flag, so firstFilterGone can only have been set by the deletion of
    // the first one.
    dropDown.setFilter(new TopAncestorFilter(lamp));
    QVERIFY(firstFilterGone);
    QCOMPARE(comboTexts(&dropDown), QStringList({"Lamp", "Bulb"}));
    QVERIFY(!dropDown.getSelectedNode());

    // No filter: every node.
    dropDown.setFilter(nullptr);
    QCOMPARE(comboTexts(&dropDown), QStringList({"Anna", "Torso", "Lamp", "Bulb"}));

    // A new scene replaces every entry.
    oxScene->clear();
    QVERIFY(comboTexts(&dropDown).isEmpty());
    OxNode* lamp2 = addNode(QStringLiteral("Lamp"));
    QCOMPARE(comboTexts(&dropDown), QStringList({"Lamp"}));
    // The label is the same as before clear(), but choosing works by node: the entry must belong
    // to the new "Lamp".
    QVERIFY(dropDown.setSelectedNode(lamp2));
}

// --- property drop-down ----------------------------------------------------------------

void TestHostWidgets::propertyDropDownEntries_data()
{
    QTest::addColumn<bool>("numericOnly");
    QTest::addColumn<bool>("showHidden");
    QTest::addColumn<QStringList>("entries");

    // Entries are sorted by label; the properties are created in another order, beginning with
    // "Title". "Rig" is private and still offered, while "Secret" is hidden and appears just in
    // the rows that ask for it.
    QTest::newRow("everything shown") << false << false << QStringList({"Bend", "Count", "Rig", "Title"});
    QTest::newRow("numeric") << true << false << QStringList({"Bend", "Count", "Rig"});
    QTest::newRow("numeric and hidden") << true << true << QStringList({"Bend", "Count", "Rig", "Secret"});
    QTest::newRow("hidden") << false << true << QStringList({"Bend", "Count", "Rig", "Secret", "Title"});
}

void TestHostWidgets::propertyDropDownEntries()
{
    QFETCH(bool, numericOnly);
    QFETCH(bool, showHidden);
    QFETCH(QStringList, entries);

    OxNode* box = addNode(QStringLiteral("Box"));
    addProp(box, new OxStringProperty(QStringLiteral("title")), QStringLiteral("Title"));
    addProp(box, new OxIntProperty(QStringLiteral("count")), QStringLiteral("Count"));
    addProp(box, new OxFloatProperty(QStringLiteral("bend")), QStringLiteral("Bend"));
    // The last argument makes the property private, which is a different thing from hidden as set
    // on the next line.
    addProp(box, new OxFloatProperty(QStringLiteral("rig")), QStringLiteral("Rig"), true);
    addProp(box, new OxFloatProperty(QStringLiteral("secret")), QStringLiteral("Secret"))->setHidden(true);

    OxPropertySelectionDropDown dropDown(nullptr);
    dropDown.setNumericOnly(numericOnly);
    dropDown.setShowHidden(showHidden);
    dropDown.setNode(box);
    QCOMPARE(comboTexts(&dropDown), entries);
    // The properties behind the entries have to come in the same order as the texts.
    QCOMPARE(labels(dropDown.getProperties()), entries);
    QVERIFY(!dropDown.getSelectedProperty());
}

void TestHostWidgets::propertyDropDownFollowsNode()
{
    OxNode* box = addNode(QStringLiteral("Box"));
    OxNode* ball = addNode(QStringLiteral("Ball"));
    auto* bend = addProp(box, new OxFloatProperty(QStringLiteral("bend")), QStringLiteral("Bend"));
    auto* twist = addProp(box, new OxFloatProperty(QStringLiteral("twist")), QStringLiteral("Twist"));
    auto* count = addProp(box, new OxIntProperty(QStringLiteral("count")), QStringLiteral("Count"));
    addProp(ball, new OxFloatProperty(QStringLiteral("spin")), QStringLiteral("Spin"));

    OxPropertySelectionDropDown dropDown(nullptr);
    // Strings cannot appear from here on. The properties added below are numeric, so this does not
    // shorten the lists.
    dropDown.setNumericOnly(true);
    dropDown.setNode(box);
    shown(&dropDown);
    QSignalSpy changed(&dropDown, SIGNAL(propertySelectionChanged()));
    QVERIFY(dropDown.setSelectedProperty(count));
    QCOMPARE(changed.count(), 1);
    QTest::keyClick(&dropDown, Qt::Key_Up);
    // The sorted list is Bend, Count, Twist, so one press of Up leads from "Count" to "Bend".
    QCOMPARE(dropDown.getSelectedProperty(), bend);
    QCOMPARE(changed.count(), 2);

    // Added, relabelled and removed properties show at once; the choice stays.
    auto* arm = addProp(box, new OxFloatProperty(QStringLiteral("arm")), QStringLiteral("Arm"));
    QCOMPARE(comboTexts(&dropDown), QStringList({"Arm", "Bend", "Count", "Twist"}));
    twist->setLabel(QStringLiteral("Curl"));
    // The new label also moves the entry to its place in the order: "Curl" sorts after "Count", as
    // "Twist" did.
    QCOMPARE(comboTexts(&dropDown), QStringList({"Arm", "Bend", "Count", "Curl"}));
    QVERIFY(OxPropertyHelper::helperRemoveProperty(arm));
    QCOMPARE(comboTexts(&dropDown), QStringList({"Bend", "Count", "Curl"}));
    // "Arm" pushed "Bend" from the first row to the second and back again. The choice follows the
    // property and not the row number, and no signal is sent for the shift.
    QCOMPARE(dropDown.getSelectedProperty(), bend);
    QCOMPARE(changed.count(), 2);

    // Losing the chosen property leaves nothing chosen, said once.
    QVERIFY(OxPropertyHelper::helperRemoveProperty(bend));
    QVERIFY(!dropDown.getSelectedProperty());
    QCOMPARE(changed.count(), 3);

    // Excluded properties are not offered; an empty list brings them back.
    QVERIFY(dropDown.setSelectedProperty(count));
    dropDown.setExcludeList({twist});
    QCOMPARE(comboTexts(&dropDown), QStringList({"Count"}));
    // "Count" is still offered, so excluding another property leaves it chosen.
    QCOMPARE(dropDown.getSelectedProperty(), count);
    QVERIFY(!dropDown.setSelectedProperty(twist));
    // A refused request also drops the choice there was: "Count" had been selected, and afterwards
    // nothing is. A caller who wants to keep it has to set it again.
    QVERIFY(!dropDown.getSelectedProperty());
    dropDown.setExcludeList({});
    QCOMPARE(comboTexts(&dropDown), QStringList({"Count", "Curl"}));

    // Several groups: each path heads its entries and cannot be chosen.
    count->setPath(QStringLiteral("/Shape"));
    twist->setPath(QStringLiteral("/Pose"));
    // With more than one path the list is grouped: the paths are sorted, and the entries below
    // them are indented by two spaces. Before, with a single path, no heading was shown.
    QCOMPARE(comboTexts(&dropDown), QStringList({"/Pose", "  Curl", "/Shape", "  Count"}));
    auto* model = qobject_cast<QStandardItemModel*>(dropDown.model());
    QVERIFY(model);
    // A disabled item cannot be chosen by mouse or keyboard, and QComboBox skips it when stepping
    // with the arrow keys.
    QVERIFY(!(model->item(0)->flags() & Qt::ItemIsEnabled));
    QVERIFY(dropDown.setSelectedProperty(twist));
    QTest::keyClick(&dropDown, Qt::Key_Down);
    QCOMPARE(dropDown.getSelectedProperty(), count);  // over the "/Shape" heading

    // Another node: its own list and nothing chosen; its deletion empties the list.
    changed.clear();
    dropDown.setNode(ball);
    QCOMPARE(comboTexts(&dropDown), QStringList({"Spin"}));
    QVERIFY(!dropDown.getSelectedProperty());
    // The chosen "Count" belongs to the old node, so changing nodes loses it, signalled once.
    QCOMPARE(changed.count(), 1);
    QVERIFY(dropDown.setSelectedProperty(ball->findProperty(QStringLiteral("spin"))));
    oxScene->removeNode(ball);
    // The drop-down has to let go of the node by itself; no one calls setNode() for the removal.
    QVERIFY(!dropDown.getNode());
    QCOMPARE(dropDown.count(), 0);
    QVERIFY(!dropDown.getSelectedProperty());
}

// --- property creation -----------------------------------------------------------------

namespace {

// The node the creation tests work on: properties under two paths, one of them private.
OxNode* creationNode()
{
    // Two properties under "/Pose" against one under "/Other" make "/Pose" the most used path.
    // "Arm_2" waits to collide with numbered names, and "Rig" shows that private names are taken
    // as well.
    OxNode* box = addNode(QStringLiteral("Box"));
    addProp(box, new OxFloatProperty(QStringLiteral("Bend")), QStringLiteral("Bend"))->setPath("/Pose");
    addProp(box, new OxFloatProperty(QStringLiteral("Twist")), QStringLiteral("Twist"))->setPath("/Pose");
    addProp(box, new OxFloatProperty(QStringLiteral("Arm_2")), QStringLiteral("Arm 2"))->setPath("/Other");
    addProp(box, new OxFloatProperty(QStringLiteral("Rig")), QStringLiteral("Rig"), true);
    return box;
}

// Finds the dialog's fields by object name at each call and stores nothing but the dialog's
// address, so the dialog has to outlive it. A renamed field comes back as null.
struct CreationFields
{
    OxCreatePropertyDlg* dlg;
    QLineEdit* edit(const char* name) const { return dlg->findChild<QLineEdit*>(QLatin1String(name)); }
    QLineEdit* name() const { return edit("CreatePropertyNameEdit"); }
    QLineEdit* label() const { return edit("CreatePropertyLabelEdit"); }
    QLineEdit* min() const { return edit("CreatePropertyMinEdit"); }
    QLineEdit* max() const { return edit("CreatePropertyMaxEdit"); }
    QLineEdit* def() const { return edit("CreatePropertyDefaultEdit"); }
    QComboBox* type() const { return dlg->findChild<QComboBox*>(QStringLiteral("CreatePropertyTypeCmb")); }
    QComboBox* path() const { return dlg->findChild<QComboBox*>(QStringLiteral("CreatePropertyPathCmb")); }
    QCheckBox* clamped() const { return dlg->findChild<QCheckBox*>(QStringLiteral("CreatePropertyClampedCbx")); }
    QSpinBox* count() const { return dlg->findChild<QSpinBox*>(QStringLiteral("CreatePropertyCountSpn")); }
    QPushButton* ok() const { return dlg->acceptButton(); }
};

// The dialog as the property chooser sets it up: numeric kinds only.
void removeChooserTypes(OxCreatePropertyDlg& dlg)
{
    // The numbers are the dialog's own type values, as in removeType(FloatType) further down, and
    // not rows of the type box. Float, Integer, Boolean and Morph remain.
    for (int type : {3, 5, 6, 7, 8, 9})
        dlg.removeType(type);
}

QList<OxProperty*> created(const OxCreatePropertyDlg& dlg)
{
    // Collects the result of the last run into a plain list, which the tests can count and index.
    QList<OxProperty*> list;
    OxPropertyIterator it = dlg.createdPropertiesIterator();
    while (it.hasNext())
        list << it.next();
    return list;
}

} // namespace

void TestHostWidgets::createPropertyDialogCreates_data()
{
    // The remaining types begin with Float and Integer, so 0 presses keep Float and 1 press
    // reaches Integer.
    QTest::addColumn<int>("typeSteps");  // Down presses from "Float"
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("def");
    QTest::addColumn<bool>("clamped");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("labels");

    // A single property keeps the name as typed, without a number.
    QTest::newRow("float") << 0 << "Lift" << "Lift Up" << "-1" << "2.5" << "0.5" << true << 1
                           << QStringList("Lift") << QStringList("Lift Up");
    QTest::newRow("three integers, label from the name")
        << 1 << "Step" << "" << "0" << "10" << "3" << false << 3
        << QStringList({"Step_1", "Step_2", "Step_3"}) << QStringList({"Step 1", "Step 2", "Step 3"});
}

void TestHostWidgets::createPropertyDialogCreates()
{
    QFETCH(int, typeSteps);
    QFETCH(QString, name);
    QFETCH(QString, label);
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, def);
    QFETCH(bool, clamped);
    QFETCH(int, count);
    QFETCH(QStringList, names);
    QFETCH(QStringList, labels);

    OxNode* box = creationNode();
    const int before = box->getNumProperties();
    OxCreatePropertyDlg dlg(nullptr, QString(), false, 0, true, false);
    removeChooserTypes(dlg);
    // The order counts: setPathDefaults() chooses from the paths of the creation node, and without
    // one it offers "/General".
    dlg.setCreationNode(box);
    dlg.setPathDefaults();
    CreationFields f{&dlg};

    // Handed over before exec(), which blocks until the dialog closes. The function runs during
    // that call, so it may use the test's locals by reference.
    ModalAnswerer::answerNext<OxCreatePropertyDlg>([&](OxCreatePropertyDlg*) {
        f.type()->setFocus();
        for (int i = 0; i < typeSteps; ++i)
            QTest::keyClick(f.type(), Qt::Key_Down);
        typeInto(f.name(), name);
        typeInto(f.label(), label);
        typeInto(f.min(), min);
        typeInto(f.max(), max);
        typeInto(f.def(), def);
        // A click toggles, so it is made only where the box differs from the row. The point near
        // the left edge lies on the indicator, whereas the middle of a wide check box may lie
        // beyond its text.
        if (f.clamped()->isChecked() != clamped)
            QTest::mouseClick(f.clamped(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        f.count()->setFocus();
        // Starts at 1 because the field does: a count of 3 needs two presses.
        for (int i = 1; i < count; ++i)
            QTest::keyClick(f.count(), Qt::Key_Up);
        QTest::mouseClick(f.ok(), Qt::LeftButton);
    });
    QCOMPARE(dlg.exec(), int(QDialog::Accepted));

    const QList<OxProperty*> props = created(dlg);
    QCOMPARE(props.size(), names.size());
    // The number on the node is compared too, so a property that was added without being reported
    // would be noticed.
    QCOMPARE(box->getNumProperties(), before + names.size());
    for (int i = 0; i < props.size(); ++i) {
        OxProperty* prop = props.at(i);
        QCOMPARE(prop->getName(), names.at(i));
        QCOMPARE(prop->getLabel(), labels.at(i));
        QCOMPARE(prop->getOwner(), box);
        QVERIFY(!prop->isPrivateProperty());
        QCOMPARE(prop->getPath(), QStringLiteral("/Pose"));  // the node's most used path
        auto* numeric = qobject_cast<OxNumericProperty*>(prop);
        QVERIFY(numeric);
        // Checks the kind in both directions: Integer rows must give an integer property, and
        // Float rows must not.
        QCOMPARE(qobject_cast<OxIntProperty*>(prop) != nullptr, typeSteps == 1);
        QCOMPARE(numeric->getDoubleMin(), min.toDouble());
        QCOMPARE(numeric->getDoubleMax(), max.toDouble());
        QCOMPARE(numeric->getDoubleDefaultValue(), def.toDouble());
        // A new property starts out at its default value.
        QCOMPARE(numeric->getDoubleRawValue(), def.toDouble());
        QCOMPARE(numeric->isClamped(), clamped);
    }

    // The chooser selects the last one it was given.
    OxPropertyIterator it = dlg.createdPropertiesIterator();
    // The iterator stands between elements: moved to the back, previous() returns the last
    // property, here "Step_3" or the single "Lift".
    it.toBack();
    QVERIFY(it.hasPrevious());
    QCOMPARE(it.previous()->getName(), names.last());

    // The next run starts afresh; cancelled, it reports nothing created.
    ModalAnswerer::answerNext<OxCreatePropertyDlg>([&](OxCreatePropertyDlg*) {
        QVERIFY(f.name()->text().isEmpty());
        // Cancelling closes the dialog, which lets the second exec() return.
        QTest::mouseClick(dlg.cancelButton(), Qt::LeftButton);
    });
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    // The list of created properties covers the latest run alone. Those of the first run are still
    // on the node, as the next line confirms.
    QVERIFY(created(dlg).isEmpty());
    QCOMPARE(box->getNumProperties(), before + names.size());
}

void TestHostWidgets::createPropertyDialogRefuses_data()
{
    QTest::addColumn<int>("typeSteps");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("def");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("deleteNode");  // the node goes while the dialog is open
    QTest::addColumn<QString>("message");

    // The %1 is filled in for each row with the name that collides, which need not be the name
    // typed.
    const QString taken = "The node \"Box\" already has a property named \"%1\". Please choose another name.";
    QTest::newRow("public name taken") << 0 << "Bend" << "0" << "1" << "0" << 1 << false << taken.arg("Bend");
    QTest::newRow("private name taken") << 0 << "Rig" << "0" << "1" << "0" << 1 << false << taken.arg("Rig");
    // Three properties named "Arm" would become Arm_1, Arm_2 and Arm_3. "Arm" itself is free, but
    // the node already has "Arm_2", and the message has to name that one.
    QTest::newRow("numbered name taken") << 0 << "Arm" << "0" << "1" << "0" << 3 << false << taken.arg("Arm_2");
    // A name of blanks counts as no name.
    QTest::newRow("no name") << 0 << " " << "0" << "1" << "0" << 1 << false << "Please enter a name for the property.";
    QTest::newRow("slash in the name") << 0 << "a/b" << "0" << "1" << "0" << 1 << false
                                       << "The name \"a/b\" must not contain \"/\".";
    QTest::newRow("min above max") << 0 << "Lift" << "2" << "1" << "1" << 1 << false
                                   << "The minimum must not be greater than the maximum.";
    QTest::newRow("default outside") << 0 << "Lift" << "0" << "1" << "3" << 1 << false
                                     << "The default value must lie between the minimum and the maximum.";
    QTest::newRow("not a number") << 0 << "Lift" << "zero" << "1" << "0" << 1 << false
                                  << "The minimum \"zero\" is not a number.";
    // One step down selects Integer, for which 1.5 is refused although it lies between 0 and 10.
    QTest::newRow("integer with a fraction") << 1 << "Lift" << "0" << "10" << "1.5" << 1 << false
                                             << "The limits and the default value of this type must be whole numbers.";
    QTest::newRow("node deleted") << 0 << "Lift" << "0" << "1" << "0" << 1 << true
                                  << "There is no node to create the property on.";
}

void TestHostWidgets::createPropertyDialogRefuses()
{
    QFETCH(int, typeSteps);
    QFETCH(QString, name);
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, def);
    QFETCH(int, count);
    QFETCH(bool, deleteNode);
    QFETCH(QString, message);

    OxNode* box = creationNode();
    const int before = box->getNumProperties();
    // Private properties have a count of their own, so both are noted to show that the node stayed
    // untouched.
    const int privateBefore = box->getNumPrivateProperties();
    OxCreatePropertyDlg dlg(nullptr, QString(), false, 0, true, false);
    removeChooserTypes(dlg);
    dlg.setCreationNode(box);
    CreationFields f{&dlg};
    // Shown without exec(), so that the test can go on looking at the open dialog after the
    // refusal.
    shown(&dlg);

    f.type()->setFocus();
    for (int i = 0; i < typeSteps; ++i)
        QTest::keyClick(f.type(), Qt::Key_Down);
    typeInto(f.name(), name);
    typeInto(f.min(), min);
    typeInto(f.max(), max);
    typeInto(f.def(), def);
    f.count()->setValue(count);
    if (deleteNode) {
        oxScene->removeNode(box);
        // The dialog has to forget a removed node by itself, or the click on OK would work on one
        // that is gone.
        QVERIFY(!dlg.getCreationNode());
    }

    QString warning;
    // Prepared before the click, as the click returns only after the warning has been closed.
    answerWarning(&warning);
    QTest::mouseClick(f.ok(), Qt::LeftButton);
    QCOMPARE(warning, message);

    // Nothing happened: the dialog waits with the user's input, the node is untouched.
    QVERIFY(dlg.isVisible());
    // The name is compared as typed, even the single blank, so the dialog must not tidy the field
    // when it refuses.
    QCOMPARE(f.name()->text(), name);
    // The box was taken out of the scene above, so the checks that read it are left out for this
    // row.
    if (deleteNode)
        return;
    QCOMPARE(box->getNumProperties(), before);
    QCOMPARE(box->getNumPrivateProperties(), privateBefore);
    QVERIFY(created(dlg).isEmpty());

    QTest::mouseClick(dlg.cancelButton(), Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(box->getNumProperties(), before);
}

void TestHostWidgets::createPropertyDialogTypesAndPaths()
{
    OxCreatePropertyDlg dlg(nullptr, QString(), false, 0, true, false);
    CreationFields f{&dlg};
    // Before anything is removed, the box offers one entry for each type the dialog knows.
    QCOMPARE(comboTexts(f.type()).size(), int(OxCreatePropertyDlg::NumPropertyTypes));
    removeChooserTypes(dlg);
    QCOMPARE(comboTexts(f.type()), QStringList({"Float", "Integer", "Boolean", "Morph"}));
    QCOMPARE(dlg.getPropertyType(), int(OxCreatePropertyDlg::FloatType));
    // A removed type can no longer be set; the call answers false.
    QVERIFY(!dlg.setPropertyType(OxCreatePropertyDlg::StringType));

    // Removing the current type moves to the first one left, with its usual limits.
    dlg.removeType(OxCreatePropertyDlg::FloatType);
    QCOMPARE(dlg.getPropertyType(), int(OxCreatePropertyDlg::IntType));
    // The limits belong to the type: moving from Float to Integer fills in the integer's usual
    // ones, here a maximum of 100.
    QCOMPARE(f.max()->text(), QStringLiteral("100"));
    QVERIFY(f.type()->isEnabled());

    // Paths: the node's own, the most used one first chosen; "/General" without any.
    dlg.setPathDefaults();
    // There is no creation node yet, so there are no paths to choose from.
    QCOMPARE(f.path()->currentText(), QStringLiteral("/General"));
    dlg.setCreationNode(creationNode());
    dlg.setPathDefaults();
    QCOMPARE(f.path()->currentText(), QStringLiteral("/Pose"));
    QVERIFY(comboTexts(f.path()).contains(QStringLiteral("/Other")));

    // Without type change the type box is fixed.
    OxCreatePropertyDlg fixed(nullptr, QStringLiteral("FixedDlg"), true, 1, false, true);
    CreationFields g{&fixed};
    QVERIFY(!g.type()->isEnabled());
    QCOMPARE(fixed.getPropertyType(), int(OxCreatePropertyDlg::IntType));

    // The flags: private and hidden properties.
    OxNode* box = addNode(QStringLiteral("Crate"));
    fixed.setCreationNode(box);
    shown(&fixed);
    typeInto(g.name(), QStringLiteral("Lock"));
    QTest::mouseClick(fixed.acceptButton(), Qt::LeftButton);
    // Set by the click although the dialog was shown without exec(): accept() stores the result
    // either way.
    QCOMPARE(fixed.result(), int(QDialog::Accepted));
    OxProperty* lock = box->findProperty(QStringLiteral("Lock"));
    // findProperty() returns private and hidden properties too, so the new one can be fetched by
    // name.
    QVERIFY(lock && lock->isPrivateProperty() && lock->isHidden());
    QVERIFY(qobject_cast<OxIntProperty*>(lock));
}

void TestHostWidgets::createPropertyDialogAllOrNothing()
{
    // Something reacting to each new property takes the next name while a run creates
    // several: the run fails as a whole and leaves only what the other party made.
    OxNode* box = addNode(QStringLiteral("Box"));
    // The function runs while "Lift_1" is being added, before the dialog gets to the next name.
    // Its own addProperty() sends the signal again, this time for "Lift_2", which the check on the
    // name lets pass, so it does not go round in circles.
    QObject::connect(box, &OxElement::propertyAdded, box, [box](OxProperty* prop) {
        if (prop->getName() == QLatin1String("Lift_1"))
            box->addProperty(new OxFloatProperty(QStringLiteral("Lift_2")));
    });
    OxCreatePropertyDlg dlg(nullptr, QString(), false, 0, true, false);
    dlg.setCreationNode(box);
    CreationFields f{&dlg};
    shown(&dlg);
    typeInto(f.name(), QStringLiteral("Lift"));
    // Three properties mean Lift_1, Lift_2 and Lift_3. None of them exists when OK is pressed, so
    // the clash comes up in the middle of the run.
    f.count()->setValue(3);

    QString warning;
    answerWarning(&warning);
    QTest::mouseClick(f.ok(), Qt::LeftButton);
    QCOMPARE(warning, QStringLiteral("The node \"Box\" refused the property \"Lift_2\"."));
    QVERIFY(dlg.isVisible());
    // What is left is the "Lift_2" made by the handler. "Lift_1" had already been added and has to
    // be taken back.
    QCOMPARE(box->getNumProperties(), 1);
    QVERIFY(box->findProperty(QStringLiteral("Lift_2")));
    QVERIFY(!box->findProperty(QStringLiteral("Lift_1")));
    QVERIFY(created(dlg).isEmpty());
}

// --- property widget and its settings --------------------------------------------------

void TestHostWidgets::propertyWgtFollowsProperty()
{
    OxNode* box = addNode(QStringLiteral("Box"));
    // The numbers are the value, the minimum and the maximum, in that order.
    auto* bend = addProp(box, new OxFloatProperty(QStringLiteral("bend"), 0.25, -1.0, 1.0),
                         QStringLiteral("Bend"));
    auto* steps = addProp(box, new OxIntProperty(QStringLiteral("steps"), 3, 0, 10),
                          QStringLiteral("Steps"));

    // The class a property names for its settings is one the application can make.
    OxClassFactory* factory = OxApp::findClassFactory(bend->getWidgetClassName(true));
    QVERIFY(factory);
    // Owns the new widget for the length of the test, as it has no parent; wgt is the same object
    // seen by its real type.
    QScopedPointer<QObject> object(factory->createInstance());
    auto* wgt = qobject_cast<OxPropertyWgt*>(object.data());
    QVERIFY(wgt);

    wgt->attachProperty(bend);
    shown(wgt);
    QLabel* label = wgt->findChild<QLabel*>(QStringLiteral("PropertyWgtLbl"));
    auto* slider = wgt->findChild<OxFloatSlider*>(QStringLiteral("PropertyWgtSldr"));
    QVERIFY(label && slider);
    QCOMPARE(label->text(), QStringLiteral("Bend"));
    QCOMPARE(slider->getValue(), 0.25f);
    QCOMPARE(slider->getMin(), -1.f);

    // Both ways: the property's changes show, the user's changes are written.
    bend->setValue(0.5);
    QCOMPARE(slider->getValue(), 0.5f);
    bend->setLabel(QStringLiteral("Bend More"));
    QCOMPARE(label->text(), QStringLiteral("Bend More"));
    QTest::keyClick(slider, Qt::Key_PageUp);
    // Ten steps of 0.01 on top of 0.5. The value is read from the property, to show that the key
    // reached it through the slider.
    QVERIFY(near(bend->getValue(), 0.6));
    bend->setIsClamped(true);
    QTest::keyClick(slider, Qt::Key_End);
    QCOMPARE(bend->getValue(), 1.0);

    // Integer properties get whole steps.
    wgt->attachProperty(steps);
    // The slider is replaced to suit the property but keeps its object name, so the type tells the
    // two apart. The float slider found earlier must not be used from here on.
    auto* intSlider = wgt->findChild<OxIntSlider*>(QStringLiteral("PropertyWgtSldr"));
    QVERIFY(intSlider);
    QVERIFY(!wgt->findChild<OxFloatSlider*>());
    QTest::keyClick(intSlider, Qt::Key_Right);
    // One press is one whole step: 3 becomes 4.
    QCOMPARE(steps->getRawValue(), 4);

    // A vanished property leaves "~deleted~" and refuses its settings.
    QVERIFY(OxPropertyHelper::helperRemoveProperty(steps));
    QVERIFY(!wgt->getProperty());
    QCOMPARE(label->text(), QStringLiteral("~deleted~"));
    // With no property left there is nothing to set, so the slider goes and the label alone
    // remains.
    QVERIFY(!wgt->findChild<OxSlider*>());
    QVERIFY(!wgt->showSettingsDialog());
}

void TestHostWidgets::settingsDialog_data()
{
    QTest::addColumn<bool>("integral");
    // A key such as "Min" is the middle part of the object name "PropertySettingsMinEdit". Fields
    // that are not listed stay as the dialog filled them.
    QTest::addColumn<QVariantMap>("typed");      // field object name suffix -> text
    QTest::addColumn<bool>("toggleClamp");
    QTest::addColumn<QString>("message");       // empty: accepted
    QTest::addColumn<QString>("label");
    QTest::addColumn<QVariantList>("limits");    // min, max, default, sensitivity
    QTest::addColumn<bool>("clamped");

    // These are the values the float property is made with. 0.1, 0.7 and 0.3 have no exact binary
    // form, so a detour through single precision would show in the comparison.
    const QVariantList untouchedFloat = {0.1, 0.7, 0.3, 0.01};
    QTest::newRow("float: every field")
        << false
        << QVariantMap({{"Label", "Arm Lift"}, {"Min", "-2"}, {"Max", "3"}, {"Default", "1"}, {"Sensitivity", "0.5"}})
        << true << QString() << "Arm Lift" << QVariantList({-2.0, 3.0, 1.0, 0.5}) << true;
    QTest::newRow("float: untouched fields keep exact values")
        << false << QVariantMap() << false << QString() << "Lift" << untouchedFloat << false;
    QTest::newRow("integer")
        << true << QVariantMap({{"Min", "-5"}, {"Max", "5"}, {"Default", "2"}})
        << false << QString() << "Lift" << QVariantList({-5.0, 5.0, 2.0, 1.0}) << false;
    QTest::newRow("min above max")
        << false << QVariantMap({{"Min", "4"}, {"Max", "3"}}) << false
        << "The minimum must not be greater than the maximum." << "Lift" << untouchedFloat << false;
    // The clamp box is toggled as well, yet the property is expected to stay unclamped: a refused
    // dialog writes nothing, not even the fields that were in order.
    QTest::newRow("default outside the limits")
        << false << QVariantMap({{"Default", "9"}}) << true
        << "The default value must lie between the minimum and the maximum." << "Lift" << untouchedFloat << false;
    QTest::newRow("not a number")
        << false << QVariantMap({{"Max", "lots"}}) << false
        << "The maximum \"lots\" is not a number." << "Lift" << untouchedFloat << false;
    QTest::newRow("zero sensitivity")
        << false << QVariantMap({{"Sensitivity", "0"}}) << false
        << "The sensitivity must be greater than 0." << "Lift" << untouchedFloat << false;
    QTest::newRow("integer with a fraction")
        << true << QVariantMap({{"Default", "1.5"}}) << false
        << "The default value of an integer property must be a whole number." << "Lift"
        << QVariantList({0.0, 10.0, 3.0, 1.0}) << false;
    // The minimum of -2 is valid but must not be written when the label is refused.
    QTest::newRow("empty label")
        << false << QVariantMap({{"Label", ""}, {"Min", "-2"}}) << false
        << "Please enter a label." << "Lift" << untouchedFloat << false;
}

void TestHostWidgets::settingsDialog()
{
    QFETCH(bool, integral);
    QFETCH(QVariantMap, typed);
    QFETCH(bool, toggleClamp);
    QFETCH(QString, message);
    QFETCH(QString, label);
    QFETCH(QVariantList, limits);
    QFETCH(bool, clamped);

    OxNode* box = addNode(QStringLiteral("Box"));
    OxNumericProperty* prop = nullptr;
    if (integral)
        prop = new OxIntProperty(QStringLiteral("lift"), 3, 0, 10);
    else
        prop = new OxFloatProperty(QStringLiteral("lift"), 0.3, 0.1, 0.7);
    // Starts unclamped in each row, so one click on the box means switching clamping on.
    prop->setIsClamped(false);
    addProp(box, prop, QStringLiteral("Lift"));

    OxPropertyWgt wgt;
    wgt.attachProperty(prop);
    QString warning;
    bool stayedOpen = false;
    ModalAnswerer::answerNext<OxBasicDialog>([&](OxBasicDialog* dlg) {
        // The answer accepts any OxBasicDialog, so the name makes sure it is the settings dialog
        // that opened.
        QCOMPARE(dlg->objectName(), QStringLiteral("PropertySettingsDlg"));
        // QVariantMap runs through its keys in alphabetical order, so the fields are filled as
        // Default, Label, Max, Min, Sensitivity, however the row lists them. The dialog checks
        // them at OK, where that order has no effect.
        for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
            auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("PropertySettings%1Edit").arg(it.key()));
            typeInto(edit, it.value().toString());
        }
        if (toggleClamp) {
            // In this block box is the check box and hides the node of the same name.
            auto* box = dlg->findChild<QCheckBox*>(QStringLiteral("PropertySettingsClampedCbx"));
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        }
        if (!message.isEmpty())
            answerWarning(&warning);
        QTest::mouseClick(dlg->acceptButton(), Qt::LeftButton);
        if (!message.isEmpty()) {
            // Noted right after the refusal. The Cancel that follows is needed to end the dialog,
            // or showSettingsDialog() would not return.
            stayedOpen = dlg->isVisible();
            QTest::mouseClick(dlg->cancelButton(), Qt::LeftButton);
        }
    });
    const bool written = wgt.showSettingsDialog();

    // The return value says whether the settings were written, which has to agree with whether a
    // message was expected.
    QCOMPARE(written, message.isEmpty());
    QCOMPARE(warning, message);
    QCOMPARE(stayedOpen, !message.isEmpty());
    QCOMPARE(prop->getLabel(), label);
    QCOMPARE(prop->getDoubleMin(), limits.at(0).toDouble());
    QCOMPARE(prop->getDoubleMax(), limits.at(1).toDouble());
    QCOMPARE(prop->getDoubleDefaultValue(), limits.at(2).toDouble());
    QCOMPARE(prop->getDoubleSensitivity(), limits.at(3).toDouble());
    QCOMPARE(prop->isClamped(), clamped);
}

void TestHostWidgets::settingsDialogOnVanishedProperty()
{
    OxNode* box = addNode(QStringLiteral("Box"));
    auto* lift = addProp(box, new OxFloatProperty(QStringLiteral("lift")), QStringLiteral("Lift"));
    OxPropertyWgt wgt;
    wgt.attachProperty(lift);
    QString warning;
    ModalAnswerer::answerNext<OxBasicDialog>([&](OxBasicDialog* dlg) {
        typeInto(dlg->findChild<QLineEdit*>(QStringLiteral("PropertySettingsLabelEdit")), QStringLiteral("Up"));
        // The property goes while its settings are open and a label has already been typed.
        QVERIFY(OxPropertyHelper::helperRemoveProperty(lift));
        answerWarning(&warning);
        QTest::mouseClick(dlg->acceptButton(), Qt::LeftButton);
    });
    // The function above does not press Cancel, so after the warning the dialog has to close by
    // itself for this call to return.
    QVERIFY(!wgt.showSettingsDialog());
    QCOMPARE(warning, QStringLiteral("The property no longer exists."));
    QCOMPARE(box->getNumProperties(), 0);
}

// --- basic dialog ----------------------------------------------------------------------

void TestHostWidgets::basicDialogValidatesOnAccept()
{
    // The name given here is also the prefix of the two button names checked below.
    ValidatingDlg dlg(nullptr, QStringLiteral("CheckDlg"));
    auto* edit = new QLineEdit;
    auto* row = new QHBoxLayout;
    auto* rowLabel = new QLabel(QStringLiteral("Below"));
    row->addWidget(rowLabel);
    dlg.addWidget(edit, 0);
    dlg.addLayout(row, 0);
    // The edit was made without a parent. Adding it makes the dialog its parent, which will also
    // delete it.
    QCOMPARE(edit->parentWidget(), &dlg);
    QCOMPARE(dlg.contentLayout()->indexOf(edit), 0);
    QCOMPARE(dlg.acceptButton()->objectName(), QStringLiteral("CheckDlgAcceptBtn"));
    QCOMPARE(dlg.cancelButton()->objectName(), QStringLiteral("CheckDlgCancelBtn"));
    shown(&dlg);
    // The content lies above the buttons, in the order added.
    QVERIFY(edit->geometry().bottom() <= rowLabel->geometry().top());
    // The label and the button may sit in different widgets or layouts, so both positions are
    // converted to the dialog's coordinates before they are compared.
    QVERIFY(rowLabel->mapTo(&dlg, QPoint(0, rowLabel->height())).y()
            <= dlg.acceptButton()->mapTo(&dlg, QPoint()).y());

    // OK and Enter reach the subclass's accept(); a refusal keeps the dialog open.
    QTest::mouseClick(dlg.acceptButton(), Qt::LeftButton);
    QCOMPARE(dlg.acceptCalls, 1);
    QVERIFY(dlg.isVisible());
    edit->setFocus();
    // Return in a line edit goes on to the dialog, which presses its default button. The edit must
    // not swallow it.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(dlg.acceptCalls, 2);
    QVERIFY(dlg.isVisible());

    // Once it agrees, exec() ends accepted.
    dlg.hide();
    // The dialog was hidden first because exec() is to open it afresh as a modal one.
    dlg.allow = true;
    ModalAnswerer::answerNext<OxBasicDialog>([](OxBasicDialog* modal) { QTest::mouseClick(modal->acceptButton(), Qt::LeftButton); });
    QCOMPARE(dlg.exec(), int(QDialog::Accepted));
    // Two refused attempts and this successful one. The count is checked again at the end, where
    // Cancel and Escape must not have raised it.
    QCOMPARE(dlg.acceptCalls, 3);

    // Cancel and Escape reject without asking accept().
    ModalAnswerer::answerNext<OxBasicDialog>([](OxBasicDialog* modal) { QTest::mouseClick(modal->cancelButton(), Qt::LeftButton); });
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    ModalAnswerer::answerNext<OxBasicDialog>([](OxBasicDialog* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    QCOMPARE(dlg.acceptCalls, 3);
}

namespace {

// The text the delegate lays out, as its paint and size hint see it.
class ElidingProbe : public OxElidingItemDelegate
{
public:
    // initStyleOption() is protected in Qt's delegates; deriving from the class makes it callable.
    // It fills in the text that painting and measuring then use.
    QString shown(const QModelIndex& index) const
    {
        QStyleOptionViewItem option;
        initStyleOption(&option, index);
        return option.text;
    }
};

}  // namespace

// A long text is cut so that with the ellipsis it has the length limit. In the last row a cut
// after limit - 1 units would keep just the first half of the emoji, which takes two units. The
// text therefore ends one unit earlier, after limit - 2 letters.
void TestHostWidgets::longTextsAreMeasuredCut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    const QString ellipsis(QChar(0x2026));
    QTest::newRow("short") << QString("Bend") << QString("Bend");
    // A text of just the limit's length still fits and gets no ellipsis.
    QTest::newRow("at the limit") << QString(kOxShownTextLength, 'a') << QString(kOxShownTextLength, 'a');
    // 10 << 20 is 10,485,760 characters. The ellipsis takes one of the places allowed, so one
    // letter fewer than the limit is kept.
    QTest::newRow("10 MB label") << QString(10 << 20, 'x') << QString(kOxShownTextLength - 1, 'x') + ellipsis;
    // Never half a character: the cut would fall between the halves of the emoji.
    QTest::newRow("cut in a surrogate pair")
        << QString(kOxShownTextLength - 2, 'a') + QString::fromUtf8("\xF0\x9F\x98\x80") + "bbb"
        << QString(kOxShownTextLength - 2, 'a') + ellipsis;
}

// A 10 MB label froze the window for half a minute while the views measured it.
void TestHostWidgets::longTextsAreMeasuredCut()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QStandardItemModel model;
    model.appendRow(new QStandardItem(text));
    const QModelIndex index = model.index(0, 0);
    ElidingProbe delegate;
    QCOMPARE(delegate.shown(index), shown);
    QCOMPARE(index.data().toString().size(), text.size());  // the model's text stays whole

    QStyleOptionViewItem option;
    const QFontMetrics metrics(option.font);
    // The width has to follow the shortened text; the 50 pixels leave room for margins. Measured
    // in full, the long label would be wider by far.
    QVERIFY(delegate.sizeHint(option, index).width() < metrics.horizontalAdvance(shown) + 50);

    const QString tip = oxCutTextToolTip(text);
    if (shown == text) {
        // A text shown whole needs no tool tip, so none is offered.
        QVERIFY(tip.isEmpty());
    } else {
        QVERIFY(tip.size() <= kOxToolTipTextLength);
        // Without its ellipsis, the shown text has to be the beginning of the tool tip.
        QVERIFY(tip.startsWith(shown.chopped(1)));
        // The tool tip has to offer more than the view does. A text below the tool tip's own limit
        // is exempt: the emoji row has only a few characters more than are shown.
        QVERIFY(tip.size() > shown.size() || text.size() < kOxToolTipTextLength);
    }
}

QTEST_MAIN(TestHostWidgets)
#include "tst_hostwidgets.moc"

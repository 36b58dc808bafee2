// The in-place editor widgets and the float dialog on their own, without a view.

#include "view/oxgetfloatdlg.h"
#include "view/oxpeeditor.h"
#include "view/oxstyledpehierarchyitemdelegate.h"

#include "viewfixture.h"

#include "oxslider.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>

namespace {

// A host style with other custom metrics, to see the editors follow a style change.
class WideStyle : public QProxyStyle
{
public:
    // Answers just two of the custom metrics with its own numbers and hands every other query to
    // the wrapped style, so ordinary widgets still draw and size themselves as usual.
    // frameFollowsStyle() expects exactly these 9 and 40.
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        if (metric == OxStyle::PM_LayoutSpacing)
            return 9;
        if (metric == OxStyle::PM_RowHeight)
            return 40;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// Looks at direct children only, so a label nested inside a combo box, slider or spin box does not
// count. The names come back in child order, duplicates included.
QStringList labelNames(const QWidget* editor)
{
    QStringList names;
    for (const QLabel* label : editor->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        names << label->objectName();
    return names;
}

// Asks the application's current style when called, so the expected sizes follow whatever style is
// installed instead of being written into the tests. No option or widget is passed, so the style
// has to answer without them.
int hostMetric(QStyle::PixelMetric metric)
{
    return QApplication::style()->pixelMetric(metric, nullptr, nullptr);
}

} // namespace

// Lets a QVariant hold the hint, which comboCommitsOnUserPickOnly() needs to read it back with
// value<>(). The macro specializes a Qt template and so has to stand outside any namespace.
Q_DECLARE_METATYPE(QAbstractItemDelegate::EndEditHint)

class TestViewEditors : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void frameAndNames();
    void frameFollowsStyle();
    void comboCommitsOnUserPickOnly();
    void keyValueBounds_data();
    void keyValueBounds();
    void addKeySteps();
    void addKeyOnDeletedLink();
    void floatDialogClearsIndeterminate();
    void floatDialogTypedKeyByKey_data();
    void floatDialogTypedKeyByKey();
    void delegateWithoutItem();
};

void TestViewEditors::initTestCase()
{
    // Comes before any editor is built, since the tests compare editor sizes with metrics of the
    // application style.
    ensureHostStyle();
    fixtureScene();
    // QSignalSpy looks up the argument types of a signal when it is constructed, so the hint type
    // is registered here, ahead of the first spy on closeEditor.
    qRegisterMetaType<QAbstractItemDelegate::EndEditHint>();
}

void TestViewEditors::frameAndNames()
{
    OxFloatProperty input(QStringLiteral("in"));
    OxFloatProperty output(QStringLiteral("out"));
    OxERCLink link(&input);

    OxLabeledCombo combo(QStringLiteral("Type:"));
    OxLabeledSlider slider(QStringLiteral("Scalar:"));
    OxPEKeyValueEditor keyValue(&input, &output);
    OxKeyAddWgt keyAdd(&link);

    // The four editors are checked through their common base, so the frame rules below hold for
    // each of them: a horizontal layout with the style's spacing, no margins, a filled background
    // and strong focus. A new editor type joins these checks by being added to this list.
    const QList<OxPEEditor*> editors = {&combo, &slider, &keyValue, &keyAdd};
    for (OxPEEditor* editor : editors) {
        auto* layout = qobject_cast<QHBoxLayout*>(editor->layout());
        QVERIFY(layout);
        QCOMPARE(layout->spacing(), hostMetric(OxStyle::PM_LayoutSpacing));
        QCOMPARE(layout->contentsMargins(), QMargins(0, 0, 0, 0));
        // An in-place editor lies over the row it edits; without a filled background the row's own
        // text could show through it.
        QVERIFY(editor->autoFillBackground());
        QCOMPARE(editor->focusPolicy(), Qt::StrongFocus);
    }

    QCOMPARE(labelNames(&combo), QStringList{QStringLiteral("OxLabeledComboLbl")});
    QCOMPARE(combo.comboBox()->objectName(), QStringLiteral("OxLabeledComboCmb"));
    QCOMPARE(combo.findChild<QLabel*>()->text(), QStringLiteral("Type:"));
    QCOMPARE(combo.comboBox()->minimumHeight(), hostMetric(OxStyle::PM_RowHeight));
    // Position 1 in the layout, so exactly one item, the label, stands before the combo box.
    QCOMPARE(combo.layout()->itemAt(1)->widget(), combo.comboBox());

    QCOMPARE(labelNames(&slider), QStringList{QStringLiteral("OxLabeledSliderLbl")});
    QCOMPARE(slider.slider()->objectName(), QStringLiteral("LinkAttributesScalerSldr"));
    QVERIFY(!slider.slider()->getShowLabel());
    QVERIFY(slider.slider()->getTextEditable());
    QVERIFY(slider.slider()->getFullLengthTextEdit());

    // k:, spin box, v:, slider from left to right; only the slider stretches.
    QHBoxLayout* kvLayout = static_cast<QHBoxLayout*>(keyValue.layout());
    // A failed QCOMPARE leaves the function, so this count also guards the itemAt() calls below,
    // which return null past the end.
    QCOMPARE(kvLayout->count(), 4);
    QCOMPARE(static_cast<QLabel*>(kvLayout->itemAt(0)->widget())->text(), QStringLiteral("k:"));
    QCOMPARE(kvLayout->itemAt(1)->widget(), keyValue.keySpinBox());
    QCOMPARE(static_cast<QLabel*>(kvLayout->itemAt(2)->widget())->text(), QStringLiteral("v:"));
    QCOMPARE(kvLayout->itemAt(3)->widget(), keyValue.valueSlider());
    QCOMPARE(kvLayout->stretch(3), 1);
    QCOMPARE(kvLayout->stretch(1), 0);
    // Both labels carry the same object name, so a lookup by name cannot tell k: from v:. That is
    // why their texts are checked by layout position above.
    QCOMPARE(labelNames(&keyValue),
             QStringList({QStringLiteral("OxLabeledSliderLbl"), QStringLiteral("OxLabeledSliderLbl")}));
    QCOMPARE(keyValue.valueSlider()->objectName(), QStringLiteral("LinkAttributesScalerSldr"));
    QVERIFY(keyValue.keySpinBox()->objectName().isEmpty());

    QCOMPARE(labelNames(&keyAdd), QStringList{QStringLiteral("OxKeyAddWgtLbl")});
    QCOMPARE(keyAdd.findChild<QLabel*>()->text(), QStringLiteral("Keys"));
    auto* plus = keyAdd.findChild<QPushButton*>();
    QVERIFY(plus);
    QCOMPARE(plus->text(), QStringLiteral("+"));
    // The button is a square whose side is the row height, so it changes with the style in both
    // directions.
    QCOMPARE(plus->size(), QSize(hostMetric(OxStyle::PM_RowHeight), hostMetric(OxStyle::PM_RowHeight)));
}

void TestViewEditors::frameFollowsStyle()
{
    OxFloatProperty input(QStringLiteral("in"));
    OxERCLink link(&input);
    OxLabeledCombo combo(QStringLiteral("Type:"));
    OxKeyAddWgt keyAdd(&link);

    WideStyle style;
    // Qt does not pass a style set on a widget down to its children. The combo box inside can
    // reach the new height only if the editor reads the metric from its own style and applies it
    // to the child.
    combo.setStyle(&style);
    keyAdd.setStyle(&style);

    // Checked straight after setStyle(), with no event loop in between: the editors have to update
    // while the style change is being delivered.
    QCOMPARE(combo.layout()->spacing(), 9);
    QCOMPARE(combo.comboBox()->minimumHeight(), 40);
    QCOMPARE(keyAdd.layout()->spacing(), 9);
    QCOMPARE(keyAdd.findChild<QPushButton*>()->size(), QSize(40, 40));
}

void TestViewEditors::comboCommitsOnUserPickOnly()
{
    OxLabeledCombo editor(QStringLiteral("Key Type:"));
    QComboBox* box = editor.comboBox();
    box->addItem(QStringLiteral("Linear"), 0);
    box->addItem(QStringLiteral("Constant"), 1);
    box->addItem(QStringLiteral("TCB"), 2);

    QSignalSpy commits(&editor, &OxPEEditor::commitData);
    QSignalSpy closes(&editor, &OxPEEditor::closeEditor);

    // A change made by code, as when an editor is loaded from the model, must not count as an
    // edit; otherwise opening the editor would write the value back and close it.
    box->setCurrentIndex(2);
    QCOMPARE(commits.count(), 0);
    QCOMPARE(closes.count(), 0);

    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // A key press is a user's pick: Up moves from index 2 to 1, and this one step both commits and
    // closes.
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->currentIndex(), 1);
    QCOMPARE(commits.count(), 1);
    // The signal carries the editor itself, not the combo box inside it, because a view identifies
    // its open editor by that pointer.
    QCOMPARE(commits.at(0).at(0).value<QWidget*>(), static_cast<QWidget*>(&editor));
    QCOMPARE(closes.count(), 1);
    QCOMPARE(closes.at(0).at(1).value<QAbstractItemDelegate::EndEditHint>(),
             QAbstractItemDelegate::NoHint);
}

void TestViewEditors::keyValueBounds_data()
{
    QTest::addColumn<QString>("inputKind");
    QTest::addColumn<bool>("clamped");
    QTest::addColumn<QString>("outputKind");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("step");
    // A float column, as QCOMPARE and QFETCH need the same type on both sides and the slider's
    // sensitivity is compared as a float.
    QTest::addColumn<float>("sensitivity");

    // Float input [0, 1] with sensitivity 0.5, int input [-3, 7] with sensitivity 2; the
    // float output has sensitivity 0.25, the int output 3.
    QTest::newRow("clamped float") << "float" << true << "float" << 0.0 << 1.0 << 0.5 << 0.25f;
    // Without clamping the property's own limits of 0 and 1 are ignored and the wide range
    // applies, while the step of 0.5 still comes from the input.
    QTest::newRow("unclamped float") << "float" << false << "int" << -10000.0 << 10000.0 << 0.5 << 3.0f;
    QTest::newRow("clamped int") << "int" << true << "float" << -3.0 << 7.0 << 2.0 << 0.25f;
    QTest::newRow("unclamped int") << "int" << false << "int" << -10000.0 << 10000.0 << 2.0 << 3.0f;
    // With no input the clamped flag has nothing to act on. The step is a float 0.01 widened to
    // double, about 0.00999999978; a plain 0.01 differs by some 2e-8 of its size, more than
    // QCOMPARE's tolerance for doubles.
    QTest::newRow("no input") << "none" << true << "none" << -10000.0 << 10000.0
                              << double(0.01f) << 0.01f;
    // With no output to ask, the slider takes the key's step as its sensitivity, here the 2 of the
    // int input.
    QTest::newRow("no output takes the step") << "int" << false << "none" << -10000.0 << 10000.0
                                              << 2.0 << 2.0f;
}

void TestViewEditors::keyValueBounds()
{
    QFETCH(QString, inputKind);
    QFETCH(bool, clamped);
    QFETCH(QString, outputKind);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, step);
    QFETCH(float, sensitivity);

    OxFloatProperty floatIn(QStringLiteral("fin"), 0.5, 0.0, 1.0);
    floatIn.setDoubleSensitivity(0.5);
    floatIn.setIsClamped(clamped);
    OxIntProperty intIn(QStringLiteral("iin"), 0, -3, 7);
    intIn.setDoubleSensitivity(2);
    intIn.setIsClamped(clamped);
    OxFloatProperty floatOut(QStringLiteral("fout"));
    floatOut.setDoubleSensitivity(0.25);
    OxIntProperty intOut(QStringLiteral("iout"));
    intOut.setDoubleSensitivity(3);

    // All four properties exist in each row; the row only picks which pointers the editor gets,
    // and "none" becomes null for either side.
    OxProperty* input = inputKind == "float" ? static_cast<OxProperty*>(&floatIn)
                        : inputKind == "int" ? static_cast<OxProperty*>(&intIn)
                                             : nullptr;
    OxProperty* output = outputKind == "float" ? static_cast<OxProperty*>(&floatOut)
                         : outputKind == "int" ? static_cast<OxProperty*>(&intOut)
                                               : nullptr;

    OxPEKeyValueEditor editor(input, output);
    QCOMPARE(editor.keySpinBox()->minimum(), minimum);
    QCOMPARE(editor.keySpinBox()->maximum(), maximum);
    QCOMPARE(editor.keySpinBox()->singleStep(), step);
    // The same two decimals are expected in every row, whatever the step or the type of the input.
    QCOMPARE(editor.keySpinBox()->decimals(), 2);
    QCOMPARE(editor.valueSlider()->getSensitivity(), sensitivity);
}

void TestViewEditors::addKeySteps()
{
    OxFloatProperty floatIn(QStringLiteral("fin"));
    floatIn.setDoubleSensitivity(0.01);
    OxFloatProperty out(QStringLiteral("out"));
    OxERCLink* link = OxERCLink::createErcLinkOfType(&floatIn, &out, OxERCLink::ERCKeyed, -1);
    QVERIFY(link);

    OxKeyAddWgt editor(link);
    QSignalSpy commits(&editor, &OxPEEditor::commitData);
    QSignalSpy closes(&editor, &OxPEEditor::closeEditor);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    auto* plus = editor.findChild<QPushButton*>();

    // The first click meets a link without keys and gives it the key 0 with the value 0.
    QTest::mouseClick(plus, Qt::LeftButton);
    QCOMPARE(link->getNumKeyValues(), 1);
    QCOMPARE(link->getKey(0), 0.0);
    QCOMPARE(link->getKeyValue(0), 0.0);

    // Moves the value away from 0, so that the next click shows whether the new key copies the
    // last key's value or starts again from 0.
    link->setKeyValue(0, 4.0);
    QTest::mouseClick(plus, Qt::LeftButton);
    QCOMPARE(link->getNumKeyValues(), 2);
    // The single-precision step, widened: 0.009999999776482582.
    QCOMPARE(link->getKey(1), 0.009999999776482582);
    QCOMPARE(link->getKeyValue(1), 4.0);

    // An integer input steps by its integer sensitivity.
    OxIntProperty intIn(QStringLiteral("iin"));
    intIn.setDoubleSensitivity(2);
    OxFloatProperty out2(QStringLiteral("out2"));
    OxERCLink* intLink = OxERCLink::createErcLinkOfType(&intIn, &out2, OxERCLink::ERCKeyed, -1);
    intLink->addKeyValue(5.0, 1.5);
    OxKeyAddWgt intEditor(intLink);
    // Calls the slot directly, without showing the editor. The last key 5 plus the sensitivity 2
    // gives 7, and the value 1.5 is carried over.
    intEditor.addKey();
    QCOMPARE(intLink->getKey(1), 7.0);
    QCOMPARE(intLink->getKeyValue(1), 1.5);

    // Adding keys changes the link at once and leaves the editor open, so the button can be
    // clicked several times in a row. The spies watch the first editor, which took two clicks.
    QCOMPARE(commits.count(), 0);
    QCOMPARE(closes.count(), 0);
}

void TestViewEditors::addKeyOnDeletedLink()
{
    OxFloatProperty in(QStringLiteral("in"));
    auto* link = new OxERCLink(&in);
    OxKeyAddWgt editor(link);
    // The editor still holds the link at this point and has to notice that it is gone before
    // addKey() uses it.
    delete link;
    editor.addKey();  // must neither crash nor touch anything
    QCOMPARE(in.getNumSlaveControllers(), 0);
}

void TestViewEditors::floatDialogClearsIndeterminate()
{
    OxGetFloatDlg dialog(nullptr, QStringLiteral("SetScalarsDlg"), QStringLiteral("Scalar :"));
    QCOMPARE(dialog.objectName(), QStringLiteral("SetScalarsDlg"));
    QCOMPARE(dialog.findChild<QLabel*>()->text(), QStringLiteral("Scalar :"));
    QCOMPARE(dialog.height(), dialog.minimumSizeHint().height());
    // Equal minimum and maximum fix the height, so the user can resize the dialog only in width.
    QCOMPARE(dialog.minimumHeight(), dialog.maximumHeight());

    OxFloatSlider* slider = dialog.slider();
    QVERIFY(slider->getTextEditable());
    // The value goes in before the indeterminate state, because in this dialog setting a value
    // clears that state, as the end of this test shows.
    slider->setValue(0.5f);
    slider->setIndeterminate(true, QString());
    QVERIFY(slider->getIndeterminate());

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    QVERIFY(!slider->getIndeterminate());
    // The key has to move the value as well as clear the state, so the step starts from the 0.5
    // held underneath.
    QVERIFY(slider->getValue() > 0.5f);

    // A value set from code after the caller made it indeterminate clears it as well.
    slider->setIndeterminate(true, QString());
    slider->setValue(2.0f);
    QVERIFY(!slider->getIndeterminate());
}

void TestViewEditors::floatDialogTypedKeyByKey_data()
{
    QTest::addColumn<bool>("indeterminate");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("finish");
    QTest::addColumn<int>("result");
    QTest::addColumn<double>("expected");

    // Plain ints, because a value streamed into a row must have exactly the type of its column,
    // and the Qt enums would not match.
    const int enter = Qt::Key_Return;
    const int accepted = QDialog::Accepted;
    QTest::newRow("2.5") << false << "C" << "2.5" << enter << accepted << 2.5;
    QTest::newRow("-20") << false << "C" << "-20" << enter << accepted << -20.0;
    // Checks that the half-typed forms "1e" and "1e-" survive on the way to the full number. The
    // slider holds a float, so the expected value is 0.001f widened.
    QTest::newRow("1e-3") << false << "C" << "1e-3" << enter << accepted << double(0.001f);
    QTest::newRow("German comma") << false << "de_DE" << "2,5" << enter << accepted << 2.5;
    // Typing over differing values must produce the typed number alone, with nothing of the
    // earlier display mixed in.
    QTest::newRow("values differ") << true << "C" << "-20" << enter << accepted << -20.0;
    // Escape restores the value and closes the dialog at one press.
    QTest::newRow("escape") << false << "C" << "-20" << int(Qt::Key_Escape) << int(QDialog::Rejected) << 0.5;
}

void TestViewEditors::floatDialogTypedKeyByKey()
{
    QFETCH(bool, indeterminate);
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(int, finish);
    QFETCH(int, result);
    QFETCH(double, expected);

    // Declared ahead of the dialog, so the locale is in place when the widgets are created, and
    // the object is destroyed only after them.
    const ScopedDefaultLocale scopedLocale(locale);
    OxGetFloatDlg dialog(nullptr, QStringLiteral("SetScalarsDlg"), QStringLiteral("Scalar :"));
    OxFloatSlider* slider = dialog.slider();
    slider->setValue(0.5f);
    slider->setIndeterminate(indeterminate, QString());
    QSignalSpy finished(&dialog, &QDialog::finished);
    // Unlike exec(), open() returns at once, which lets the test go on to type into the dialog.
    dialog.open();
    dialog.activateWindow();
    // The keys go to whichever widget has the focus, and a widget gets it only in an active
    // window, so waiting for exposure would not be enough.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    slider->setFocus();

    typeKeyByKey(typed);
    pressKeyOnFocus(Qt::Key(finish));
    // A single press of the finishing key has to do both jobs, settle the text and close the
    // dialog, and finish it once only.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), result);
    QCOMPARE(double(slider->getValue()), expected);
    // Accepting settles on one value and ends the indeterminate state; rejecting would keep it.
    // With the present rows the result is false each time: the only indeterminate row is accepted,
    // and the Escape row starts determinate.
    QCOMPARE(slider->getIndeterminate(), indeterminate && result == QDialog::Rejected);
}

// Indexes that carry no hierarchy item get the styled delegate's own editing.
void TestViewEditors::delegateWithoutItem()
{
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), QStringLiteral("text"));
    const QModelIndex index = model.index(0, 0);
    OxStyledPEHierarchyItemDelegate delegate;
    QWidget parent;
    QStyleOptionViewItem option;
    option.rect = QRect(10, 10, 200, 30);

    // The editor becomes a child of the parent widget, which deletes it at the end of the test.
    // For a string value Qt's default delegate supplies a line edit, which the cast below relies
    // on.
    QWidget* editor = delegate.createEditor(&parent, option, index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    QVERIFY(line);
    delegate.setEditorData(editor, index);
    QCOMPARE(line->text(), QStringLiteral("text"));
    line->setText(QStringLiteral("changed"));
    delegate.setModelData(editor, &model, index);
    QCOMPARE(model.data(index).toString(), QStringLiteral("changed"));
    // Even without a hierarchy item the delegate keeps the style's row height, so such rows line
    // up with the others.
    QCOMPARE(delegate.sizeHint(option, index).height(), hostMetric(OxStyle::PM_RowHeight));
}

// Supplies main() with a QApplication, which widgets need, and runs initTestCase() before the
// other slots.
QTEST_MAIN(TestViewEditors)
#include "tst_vieweditors.moc"

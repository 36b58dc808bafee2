// Editing link attributes and keys in place, through the view, as a user does it.

#include "view/oxpeeditor.h"

#include "viewfixture.h"

#include "oxslider.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <functional>

namespace {

// The focus widget is looked up again for each character, so the text follows the focus if a key
// moves it. A widget must have focus, and the text is limited to Latin-1.
void typeIntoFocus(const QString& text)
{
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

void pressIntoFocus(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
}

// A double click as the window system delivers it: press and release, then the second
// press as a double click and its release.
void doubleClick(QAbstractItemView* view, const QPoint& pos)
{
    // Positions are in viewport coordinates, which is what visualRect() returns, so callers can
    // pass the centre of a row as it is.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
}

// A deliberate act on an editor the current row opened: a click on its label. Until
// then the arrow keys walk the tree instead of changing the value.
void engage(QWidget* editor)
{
    QTest::mouseClick(editor->findChild<QLabel*>(), Qt::LeftButton);
}

// Lets queued commits and deferred deletes of closed editors run.
void settle()
{
    // The order matters. The first pass runs queued commits, which may close an editor with a
    // deferred delete; processEvents() does not deliver such deletes when no event loop is
    // running, so they are sent explicitly. The last pass handles whatever the destruction posted.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QStringList keyRowPath()
{
    // The row's full text is "Key 10: 1", so the last path step matches by its beginning. Callers
    // can name a key without knowing its value.
    QStringList path = ViewFixture::keyedAttributesPath();
    path << QStringLiteral("Keys") << QStringLiteral("Key 10");
    return path;
}

// Collects the number stored with each item, in display order. That number is the value written to
// the link and need not equal the item's position: the first-stage types give 0, 4, 5, 6.
QList<int> comboData(const QComboBox* box)
{
    QList<int> data;
    for (int i = 0; i < box->count(); ++i)
        data << box->itemData(i).toInt();
    return data;
}

} // namespace

// Which editor of the fixture's rows a table row types into.
enum class NumberEditor { Scalar, KeySpinBox, KeyValueSlider };
// Needed for use as a test data column. The macro specialises a Qt template and must stand at
// global scope, which is why the enum is outside the unnamed namespace.
Q_DECLARE_METATYPE(NumberEditor)
// Checks that a table row's number reached the link.
using Committed = std::function<void(ViewFixture&, double)>;
// Lets a table row carry its own check, so that one test body can serve the scalar, the key and
// the key value.
Q_DECLARE_METATYPE(Committed)

class TestViewEditing : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void scalarTypedAndCommitted();
    void scalarCommittedWhenFocusLeaves();
    void scalarUnchangedCommitWritesSliderValue();
    void escapeCancels();
    void numbersTypedKeyByKey_data();
    void numbersTypedKeyByKey();
    void escapeAfterTypingClosesAtOnce_data();
    void escapeAfterTypingClosesAtOnce();
    void typeComboOffersOneStage();
    void keyTypePickedWithMouse();
    void saveWithSelectsOutput();
    void keyMovedKeepsParameters();
    void untouchedKeyEditorKeepsKey();
    void keysPlusAddsKey();
    void linkDeletedBeforeEdit();
    void linkDeletedDuringEdit();
    void rowRebuiltDuringEdit();
    void rowsWithoutEditor_data();
    void rowsWithoutEditor();
    void passingByNeverEdits_data();
    void passingByNeverEdits();

private:
    // Of these helpers, showRow() returns an invalid index for a missing row, and the open
    // functions return null when the row is missing or has no editor. Callers must check before
    // using the result.
    QModelIndex showRow(const QStringList& path);
    QWidget* openByCurrent(const QStringList& path);
    QWidget* openAt(const QModelIndex& index);
    QWidget* openByDoubleClick(NumberEditor kind);
    QString linkState() const;

    // A new rig and view for each test function and data row. Links, indexes and editors taken
    // from it are gone after cleanup().
    std::unique_ptr<ViewFixture> f;
};

void TestViewEditing::initTestCase()
{
    // Runs once, before the first fixture makes a widget.
    ensureHostStyle();
}

void TestViewEditing::init()
{
    f.reset(new ViewFixture);
    f->view->show();
    f->view->activateWindow();
    // Typed keys go to the application's focus widget, which exists only while a window is active.
    // Without this wait the key helpers could be left with no target.
    QVERIFY(QTest::qWaitForWindowActive(f->view.get()));
}

void TestViewEditing::cleanup()
{
    f.reset();
    // Destroying the fixture can leave deferred deletes and posted events behind. Running them
    // here keeps them out of the next test.
    settle();
}

QModelIndex TestViewEditing::showRow(const QStringList& path)
{
    // Scrolling brings the row into the viewport, so that its visualRect() can be clicked. An
    // invalid index is passed on for the caller to test.
    const QModelIndex index = f->row(path);
    if (index.isValid())
        f->view->scrollTo(index);
    return index;
}

// Moving the current row onto an editable row opens its editor.
QWidget* TestViewEditing::openByCurrent(const QStringList& path)
{
    return openAt(showRow(path));
}

QWidget* TestViewEditing::openAt(const QModelIndex& index)
{
    // This also covers openByCurrent() with a path that has no row.
    if (!index.isValid())
        return nullptr;
    // Only a change of the current row opens an editor: step off first if needed.
    if (f->view->currentIndex() == index)
        f->view->setCurrentIndex(index.parent());
    f->view->setCurrentIndex(index);
    // The editor is installed as the row's index widget, so null here means that the row opened
    // none.
    return f->view->indexWidget(index);
}

void TestViewEditing::scalarTypedAndCommitted()
{
    const QModelIndex index = showRow(ViewFixture::scalarPath());
    QVERIFY(index.isValid());
    // 0.5 is the fixture's starting scalar; other tests compare with it to show that nothing was
    // written.
    QCOMPARE(index.data().toString(), QStringLiteral("Scalar: 0.5"));

    // Moving the current row onto it opens the editor; after Escape, with the row still
    // current, a double click opens it again.
    QVERIFY(qobject_cast<OxLabeledSlider*>(openAt(index)));
    pressIntoFocus(Qt::Key_Escape);
    settle();
    QVERIFY(!f->view->indexWidget(index));
    // The row must still be current here. Otherwise the double click would open the editor through
    // a change of the current row, which was already shown above.
    QCOMPARE(f->view->currentIndex(), index);
    const QPoint centre = f->view->visualRect(index).center();
    // Makes sure that the click below hits this row and not a neighbour.
    QCOMPARE(f->view->indexAt(centre), index);
    doubleClick(f->view.get(), centre);
    auto* editor = qobject_cast<OxLabeledSlider*>(f->view->indexWidget(index));
    QVERIFY(editor);
    QCOMPARE(editor->findChild<QLabel*>()->text(), QStringLiteral("Scalar:"));
    QCOMPARE(editor->slider()->getValue(), 0.5f);
    // The editor covers its row exactly, so it hides the row's text while open.
    QCOMPARE(editor->geometry(), f->view->visualRect(index));

    editor->slider()->setFocus();
    typeIntoFocus(QStringLiteral("0.75"));
    pressIntoFocus(Qt::Key_Return);
    settle();

    // 0.75 has an exact single-precision form, so it passes through the slider unchanged and can
    // be compared directly.
    QCOMPARE(f->scalarLink->getScalar(), 0.75);
    QVERIFY(!f->view->indexWidget(index));
    // The link changes at the commit, but the row's text follows only when the model processes its
    // pending update.
    f->model()->processUpdate();
    QCOMPARE(f->row(ViewFixture::scalarPath()).data().toString(), QStringLiteral("Scalar: 0.75"));
}

void TestViewEditing::scalarCommittedWhenFocusLeaves()
{
    auto* editor = qobject_cast<OxLabeledSlider*>(openByCurrent(ViewFixture::scalarPath()));
    QVERIFY(editor);
    // The editor takes the focus when it opens, so typed keys reach it without a click.
    QVERIFY(editor->isAncestorOf(QApplication::focusWidget()));
    engage(editor);
    pressIntoFocus(Qt::Key_Right);
    // The value is read before the focus moves, because the editor may be destroyed once the
    // commit has run.
    const float moved = editor->slider()->getValue();
    QVERIFY(moved > 0.5f);

    // Focus moving elsewhere (here the tree itself, the current row unchanged) ends the
    // edit and keeps the value.
    f->view->setFocus(Qt::MouseFocusReason);
    settle();
    QCOMPARE(f->scalarLink->getScalar(), double(moved));
    QVERIFY(ViewStateReader::idle(f->view.get()));

    // Clicking another row does the same.
    editor = qobject_cast<OxLabeledSlider*>(openByCurrent(ViewFixture::scalarPath()));
    // The row was still current after the first half, so the helper stepped to its parent and back
    // to open a new editor.
    QVERIFY(editor);
    engage(editor);
    pressIntoFocus(Qt::Key_Right);
    const float movedAgain = editor->slider()->getValue();
    // The clicked row is the parent of the scalar row, so this click changes the current row as
    // well as the focus.
    const QModelIndex attributes = f->row(ViewFixture::scalarAttributesPath());
    QTest::mouseClick(f->view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      f->view->visualRect(attributes).center());
    settle();
    QCOMPARE(f->scalarLink->getScalar(), double(movedAgain));
    QVERIFY(ViewStateReader::idle(f->view.get()));
}

void TestViewEditing::scalarUnchangedCommitWritesSliderValue()
{
    // 0.1 has no exact binary form, and its single- and double-precision values differ, which
    // makes the conversion visible.
    f->scalarLink->setScalar(0.1);
    f->model()->processUpdate();
    auto* editor = qobject_cast<OxLabeledSlider*>(openByCurrent(ViewFixture::scalarPath()));
    QVERIFY(editor);
    // Nothing was typed, yet the commit writes: the link goes from 0.1 to about 0.1000000015, the
    // single-precision neighbour.
    pressIntoFocus(Qt::Key_Return);
    settle();
    // The slider holds single precision; the commit writes its value widened.
    QCOMPARE(f->scalarLink->getScalar(), double(0.1f));
}

void TestViewEditing::escapeCancels()
{
    const QModelIndex index = showRow(ViewFixture::scalarPath());
    auto* editor = qobject_cast<OxLabeledSlider*>(openByCurrent(ViewFixture::scalarPath()));
    QVERIFY(editor);
    engage(editor);
    pressIntoFocus(Qt::Key_Right);
    pressIntoFocus(Qt::Key_Right);
    // Shows that the arrow keys really changed the slider. Without this, an unchanged link after
    // Escape would prove nothing.
    QVERIFY(editor->slider()->getValue() > 0.5f);
    pressIntoFocus(Qt::Key_Escape);
    settle();
    QCOMPARE(f->scalarLink->getScalar(), 0.5);
    QVERIFY(!f->view->indexWidget(index));
    QVERIFY(ViewStateReader::idle(f->view.get()));

    // The same for a combo box: Escape closes its editor without a pick.
    QStringList typePath = ViewFixture::scalarAttributesPath();
    typePath << QStringLiteral("Type:");
    auto* combo = qobject_cast<OxLabeledCombo*>(openByCurrent(typePath));
    QVERIFY(combo);
    pressIntoFocus(Qt::Key_Escape);
    settle();
    // The fixture's link starts as ERCDeltaAdd, so this is the type from before the editor opened.
    QCOMPARE(f->scalarLink->getType(), OxERCLink::ERCDeltaAdd);
    QVERIFY(ViewStateReader::idle(f->view.get()));
}

// The editor opened as a person opens it: a double click on the row, then (for the key's
// value) Tab from the key to the value.
QWidget* TestViewEditing::openByDoubleClick(NumberEditor kind)
{
    const QModelIndex index = showRow(kind == NumberEditor::Scalar ? ViewFixture::scalarPath() : keyRowPath());
    if (!index.isValid())
        return nullptr;
    // Starting on the parent makes the first press of the double click change the current row, as
    // it would for a person arriving from elsewhere. The second press then lands on a row whose
    // editor may already be open.
    f->view->setCurrentIndex(index.parent());
    doubleClick(f->view.get(), f->view->visualRect(index).center());
    QTest::qWait(5);
    QWidget* editor = f->view->indexWidget(index);
    // The key's editor opens with the focus in the key's spin box, so one Tab reaches the value
    // slider.
    if (editor && kind == NumberEditor::KeyValueSlider)
        pressKeyOnFocus(Qt::Key_Tab);
    return editor;
}

void TestViewEditing::numbersTypedKeyByKey_data()
{
    QTest::addColumn<NumberEditor>("kind");
    QTest::addColumn<Committed>("committed");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("expected");

    const auto scalar = NumberEditor::Scalar;
    const auto key = NumberEditor::KeySpinBox;
    const auto value = NumberEditor::KeyValueSlider;
    // A failing QCOMPARE returns from the lambda alone, but it still marks the running table row
    // as failed. The test calls the check as its last step, so nothing runs on after a failure.
    const Committed toScalar = [](ViewFixture& rig, double expected) { QCOMPARE(rig.scalarLink->getScalar(), expected); };
    // Moving a key must neither add a second one nor touch its value, which stays at the fixture's
    // 1.0.
    const Committed toKey = [](ViewFixture& rig, double expected) {
        QCOMPARE(rig.keyedLink->getNumKeyValues(), 1);
        QCOMPARE(rig.keyedLink->getKey(0), expected);
        QCOMPARE(rig.keyedLink->getKeyValue(0), 1.0);
    };
    // The reverse of the check above: the value changes and the key stays at 10.
    const Committed toKeyValue = [](ViewFixture& rig, double expected) {
        QCOMPARE(rig.keyedLink->getKey(0), 10.0);
        QCOMPARE(rig.keyedLink->getKeyValue(0), expected);
    };
    QTest::newRow("scalar 2.5") << scalar << toScalar << "C" << "2.5" << 2.5;
    QTest::newRow("scalar 1.25") << scalar << toScalar << "C" << "1.25" << 1.25;
    QTest::newRow("scalar -20") << scalar << toScalar << "C" << "-20" << -20.0;
    // The slider holds single precision, so 0.001 comes back as the widened 0.001f. The other
    // numbers in the table, 2.5, 1.25 and -20, are exact in both precisions.
    QTest::newRow("scalar 1e-3") << scalar << toScalar << "C" << "1e-3" << double(0.001f);
    // The German locale uses a comma as its decimal sign, so "2,5" must be read as 2.5.
    QTest::newRow("scalar, German comma") << scalar << toScalar << "de_DE" << "2,5" << 2.5;
    QTest::newRow("key 2.5") << key << toKey << "C" << "2.5" << 2.5;
    QTest::newRow("key -20") << key << toKey << "C" << "-20" << -20.0;
    QTest::newRow("key, German comma") << key << toKey << "de_DE" << "2,5" << 2.5;
    QTest::newRow("key value 2.5") << value << toKeyValue << "C" << "2.5" << 2.5;
    QTest::newRow("key value -20") << value << toKeyValue << "C" << "-20" << -20.0;
    QTest::newRow("key value 1e-3") << value << toKeyValue << "C" << "1e-3" << double(0.001f);
    QTest::newRow("key value, German comma") << value << toKeyValue << "de_DE" << "2,5" << 2.5;
}

void TestViewEditing::numbersTypedKeyByKey()
{
    QFETCH(NumberEditor, kind);
    QFETCH(Committed, committed);
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(double, expected);

    const ScopedDefaultLocale scopedLocale(locale);
    // The editors take the locale when they are made.
    f.reset();
    // The framework has already called init() for this row under the previous locale. That fixture
    // is dropped and a new one made, now that the row's locale is set.
    init();

    QVERIFY(openByDoubleClick(kind));
    // The typed text must replace the number shown. With a scalar of 0.5, typing "2.5" has to give
    // 2.5 and not a mix of both.
    typeKeyByKey(typed);
    pressKeyOnFocus(Qt::Key_Return);
    settle();

    // Checked before the value, so that an editor left open after Return is reported as such.
    QVERIFY(ViewStateReader::idle(f->view.get()));
    committed(*f, expected);
}

void TestViewEditing::escapeAfterTypingClosesAtOnce_data()
{
    QTest::addColumn<NumberEditor>("kind");
    QTest::newRow("scalar") << NumberEditor::Scalar;
    QTest::newRow("key") << NumberEditor::KeySpinBox;
    QTest::newRow("key value") << NumberEditor::KeyValueSlider;
}

void TestViewEditing::escapeAfterTypingClosesAtOnce()
{
    QFETCH(NumberEditor, kind);
    QVERIFY(openByDoubleClick(kind));
    // A single digit is enough to leave the editor with a pending change that Escape has to drop.
    typeKeyByKey(QStringLiteral("7"));
    pressKeyOnFocus(Qt::Key_Escape);
    settle();

    QVERIFY(ViewStateReader::idle(f->view.get()));
    // The focus returns to the tree, so the keyboard can go on walking rows after a cancelled
    // edit.
    QVERIFY(f->view->hasFocus());
    // All three numbers are checked whichever editor was open, so a write to the wrong link or
    // field is caught too.
    QCOMPARE(f->scalarLink->getScalar(), 0.5);
    QCOMPARE(f->keyedLink->getKey(0), 10.0);
    QCOMPARE(f->keyedLink->getKeyValue(0), 1.0);
}

void TestViewEditing::typeComboOffersOneStage()
{
    QStringList typePath = ViewFixture::scalarAttributesPath();
    typePath << QStringLiteral("Type:");
    auto* editor = qobject_cast<OxLabeledCombo*>(openByCurrent(typePath));
    QVERIFY(editor);
    QCOMPARE(editor->findChild<QLabel*>()->text(), QStringLiteral("Type:"));
    QComboBox* box = editor->comboBox();
    // The gap between 0 and 4 holds the second-stage types 1, 2 and 3, which the other combo below
    // offers.
    QCOMPARE(comboData(box), QList<int>({0, 4, 5, 6}));
    QCOMPARE(comboTexts(box),
             QStringList({OxERCLink::getERCText(OxERCLink::ERCDeltaAdd),
                          OxERCLink::getERCText(OxERCLink::ERCSubtract),
                          OxERCLink::getERCText(OxERCLink::ERCAdd),
                          OxERCLink::getERCText(OxERCLink::ERCKeyed)}));
    QCOMPARE(box->currentIndex(), 0);

    // Picking with the keyboard commits and closes at once.
    engage(editor);
    // One step down from the first item reaches ERCSubtract. Without the engaging click this key
    // would move to the next tree row.
    pressIntoFocus(Qt::Key_Down);
    settle();
    QCOMPARE(f->scalarLink->getType(), OxERCLink::ERCSubtract);
    QVERIFY(ViewStateReader::idle(f->view.get()));

    // After the refresh the attributes follow the type: no scalar row any more.
    f->model()->processUpdate();
    QCOMPARE(f->childTexts(f->row(ViewFixture::scalarAttributesPath())),
             QStringList({QStringLiteral("Save With: CTRLSmile"),
                          QStringLiteral("Type: %1").arg(OxERCLink::getERCText(OxERCLink::ERCSubtract))}));

    // A second-stage link offers the second-stage types only.
    QStringList mulType = ViewFixture::mulAttributesPath();
    mulType << QStringLiteral("Type:");
    auto* mulEditor = qobject_cast<OxLabeledCombo*>(openByCurrent(mulType));
    QVERIFY(mulEditor);
    QCOMPARE(comboData(mulEditor->comboBox()), QList<int>({1, 2, 3}));
    // The current item is found by its stored number: this link is a Multiply link with type 3,
    // the last of the three items.
    QCOMPARE(mulEditor->comboBox()->currentData().toInt(), 3);
}

void TestViewEditing::keyTypePickedWithMouse()
{
    QStringList path = ViewFixture::keyedAttributesPath();
    path << QStringLiteral("Key Type:");
    auto* editor = qobject_cast<OxLabeledCombo*>(openByCurrent(path));
    QVERIFY(editor);
    QComboBox* box = editor->comboBox();
    // Text and data are compared in the same order, which ties row 2 to TCB. The mouse pick below
    // relies on that position.
    QCOMPARE(comboTexts(box), QStringList({QStringLiteral("Linear"), QStringLiteral("Constant"),
                                           QStringLiteral("TCB")}));
    QCOMPARE(comboData(box), QList<int>({0, 1, 2}));
    QCOMPARE(box->currentIndex(), 0);

    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* list = box->view();
    // The popup may appear with a delay, so its visibility is polled before any item position is
    // read.
    QTRY_VERIFY(list->isVisible());
    // A release right after the popup opened is taken as the end of the opening click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QRect tcb = list->visualRect(list->model()->index(2, 0));
    // The pointer is moved onto the item first, as a real pick would do, and then clicked.
    QTest::mouseMove(list->viewport(), tcb.center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, tcb.center());
    settle();

    QCOMPARE(f->keyedLink->getKeyInterpolation(), OxERCLink::TCB);
    QVERIFY(ViewStateReader::idle(f->view.get()));
    f->model()->processUpdate();
    QCOMPARE(f->row(path).data().toString(), QStringLiteral("Key Type: TCB"));
}

void TestViewEditing::saveWithSelectsOutput()
{
    QStringList path = ViewFixture::mulAttributesPath();
    path << QStringLiteral("Save With:");
    QCOMPARE(f->row(path).data().toString(), QStringLiteral("Save With: Bend"));
    auto* editor = qobject_cast<OxLabeledCombo*>(openByCurrent(path));
    QVERIFY(editor);
    QComboBox* box = editor->comboBox();
    QCOMPARE(comboTexts(box), QStringList({QStringLiteral("CTRLSmile"), QStringLiteral("Bend")}));
    // The stored numbers are the two states of the link's save-with-output flag: 0 for CTRLSmile,
    // 1 for Bend. Picking the upper item therefore clears the flag.
    QCOMPARE(comboData(box), QList<int>({0, 1}));
    QCOMPARE(box->currentIndex(), 1);

    engage(editor);
    pressIntoFocus(Qt::Key_Up);
    settle();
    QVERIFY(!f->mulLink->getSaveWithOutput());
    f->model()->processUpdate();
    QCOMPARE(f->row(path).data().toString(), QStringLiteral("Save With: CTRLSmile"));
}

void TestViewEditing::keyMovedKeepsParameters()
{
    QStringList path = ViewFixture::keyedAttributesPath();
    path << QStringLiteral("Keys") << QStringLiteral("Key 10");
    QCOMPARE(f->row(path).data().toString(), QStringLiteral("Key 10: 1"));
    auto* editor = qobject_cast<OxPEKeyValueEditor*>(openByCurrent(path));
    QVERIFY(editor);
    QCOMPARE(editor->keySpinBox()->value(), 10.0);
    QCOMPARE(editor->valueSlider()->getValue(), 1.0f);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor->keySpinBox()));

    // Selecting the whole text first makes "12" replace the old number instead of being inserted
    // into it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    typeIntoFocus(QStringLiteral("12"));
    pressIntoFocus(Qt::Key_Return);
    settle();

    // The count stays at 1 and the old position is gone, so the key was moved and not copied.
    QCOMPARE(f->keyedLink->getNumKeyValues(), 1);
    QCOMPARE(f->keyedLink->findKeyIndex(10.0), -1);
    const int moved = f->keyedLink->findKeyIndex(12.0);
    QVERIFY(moved >= 0);
    QCOMPARE(f->keyedLink->getKeyValue(moved), 1.0);
    // The fixture gives the three parameters different values, so losing one or swapping two of
    // them shows up here.
    QCOMPARE(f->keyedLink->getKeyParamT(moved), 0.25);
    QCOMPARE(f->keyedLink->getKeyParamC(moved), 0.5);
    QCOMPARE(f->keyedLink->getKeyParamB(moved), 0.75);

    f->model()->processUpdate();
    // "Key 10" no longer matches a row. The link has one key, so the shorter beginning "Key" is
    // enough to find it at its new place.
    path.last() = QStringLiteral("Key");
    QCOMPARE(f->row(path).data().toString(), QStringLiteral("Key 12: 1"));
}

// The key spin box shows two decimals. Passing over a key row (which opens its editor and
// commits it when the current row moves on) must not round the key.
void TestViewEditing::untouchedKeyEditorKeepsKey()
{
    // This is the single-precision 0.01 widened to double. Written back through a two-decimal spin
    // box it would become 0.01, a different number.
    const double fineKey = 0.009999999776482582;
    f->keyedLink->addKeyValue(fineKey, 2.0);
    f->model()->processUpdate();

    QStringList path = ViewFixture::keyedAttributesPath();
    // arg() formats a double with six significant digits by default, so this step reads "Key
    // 0.01", like the row it has to match.
    path << QStringLiteral("Keys") << QStringLiteral("Key %1").arg(fineKey);
    auto* editor = qobject_cast<OxPEKeyValueEditor*>(openByCurrent(path));
    QVERIFY(editor);
    QCOMPARE(editor->keySpinBox()->value(), 0.01);
    // Clicking the next row, "Key 10: 1", commits the untouched editor.
    const QModelIndex keyRow = f->view->currentIndex();
    // Key rows are sorted by key, so the row after 0.01 is the one for 10.
    QTest::mouseClick(f->view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      f->view->visualRect(keyRow.sibling(keyRow.row() + 1, 0)).center());
    settle();
    QCOMPARE(f->view->currentIndex().data().toString(), QStringLiteral("Key 10: 1"));

    QCOMPARE(f->keyedLink->getNumKeyValues(), 2);
    // Exact comparison is intended: a key rounded to 0.01 would fail here although it looks the
    // same on screen.
    QCOMPARE(f->keyedLink->getKey(0), fineKey);
    QCOMPARE(f->keyedLink->getKeyValue(0), 2.0);
    QCOMPARE(f->keyedLink->getKey(1), 10.0);

    // Typing into it still moves it, to what was typed.
    f->model()->processUpdate();
    path.last() = QStringLiteral("Key 10");
    editor = qobject_cast<OxPEKeyValueEditor*>(openByCurrent(path));
    QVERIFY(editor);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    typeIntoFocus(QStringLiteral("10.5"));
    pressIntoFocus(Qt::Key_Return);
    settle();
    QCOMPARE(f->keyedLink->getKey(1), 10.5);
    // Moving the second key must leave the first one at its full precision.
    QCOMPARE(f->keyedLink->getKey(0), fineKey);
}

void TestViewEditing::keysPlusAddsKey()
{
    QStringList path = ViewFixture::keyedAttributesPath();
    path << QStringLiteral("Keys");
    // Kept from before the click to tell later whether the same editor still sits on the row.
    const QModelIndex keys = showRow(path);
    auto* editor = qobject_cast<OxKeyAddWgt*>(openByCurrent(path));
    QVERIFY(editor);
    auto* plus = editor->findChild<QPushButton*>();
    QTest::mouseClick(plus, Qt::LeftButton);

    // The sensitivity goes through single precision on its way to the new key. The test repeats
    // that conversion, because the sums below are compared exactly.
    const double step = double(float(f->smile->getSensitivity()));
    QCOMPARE(f->keyedLink->getNumKeyValues(), 2);
    // The new key lies one step after the last one, at 10 + step, and takes over its value of 1.
    QCOMPARE(f->keyedLink->getKey(1), 10.0 + step);
    QCOMPARE(f->keyedLink->getKeyValue(1), 1.0);

    // The key rows follow after the refresh; the "+" stays usable while they rebuild.
    f->model()->processUpdate();
    QCOMPARE(f->childTexts(f->row(path)),
             QStringList({QStringLiteral("Key 10: 1"), QStringLiteral("Key %1: 1").arg(10.0 + step)}));
    // The refresh may have replaced the editor, and then the button pointer would be stale. The
    // second click is made only if the same editor is still on the row.
    if (f->view->indexWidget(keys) == editor) {
        QTest::mouseClick(plus, Qt::LeftButton);
        QCOMPARE(f->keyedLink->getNumKeyValues(), 3);
    }
}

void TestViewEditing::linkDeletedBeforeEdit()
{
    const QStringList path = ViewFixture::scalarPath();
    // Looked up while the link still exists. Removing the link does not remove the row until the
    // model updates.
    const QModelIndex index = showRow(path);
    QVERIFY(index.isValid());
    f->armBend->removeController(f->scalarLink);

    // The row is still there until the refresh; its item offers no editor of its own.
    QWidget* editor = openAt(index);
    QVERIFY(!qobject_cast<OxPEEditor*>(editor));
    // The view may still open some general editor for this text row. Whatever is typed there must
    // not reach the links that remain, which the checks below confirm.
    if (editor) {
        typeIntoFocus(QStringLiteral("7"));
        pressIntoFocus(Qt::Key_Return);
        settle();
    }
    QCOMPARE(f->armBend->getNumControllers(), 0);
    QCOMPARE(f->keyedLink->getScalar(), 1.0);
    QCOMPARE(f->mulLink->getScalar(), 1.0);

    f->model()->processUpdate();
    QVERIFY(!f->row(path).isValid());
}

void TestViewEditing::linkDeletedDuringEdit()
{
    // A slider edit whose link goes before the commit.
    auto* slider = qobject_cast<OxLabeledSlider*>(openByCurrent(ViewFixture::scalarPath()));
    QVERIFY(slider);
    // The text is typed but not committed, so the slider still holds a pending value when its link
    // disappears.
    typeIntoFocus(QStringLiteral("7"));
    f->armBend->removeController(f->scalarLink);
    // The commit now has no link to write to. It must end the edit quietly and leave no editor
    // behind.
    pressIntoFocus(Qt::Key_Return);
    settle();
    QVERIFY(ViewStateReader::idle(f->view.get()));

    // A combo edit whose link goes before the pick.
    QStringList keyTypePath = ViewFixture::keyedAttributesPath();
    keyTypePath << QStringLiteral("Key Type:");
    auto* combo = qobject_cast<OxLabeledCombo*>(openByCurrent(keyTypePath));
    QVERIFY(combo);
    f->twist->removeController(f->keyedLink);
    // Without this click the Down key would walk to another row and the combo would never make its
    // pick.
    engage(combo);
    pressIntoFocus(Qt::Key_Down);
    settle();
    QVERIFY(ViewStateReader::idle(f->view.get()));

    f->model()->processUpdate();
    QVERIFY(!f->row(ViewFixture::scalarAttributesPath()).isValid());
    QVERIFY(!f->row(ViewFixture::keyedAttributesPath()).isValid());
    // The one remaining link keeps its scalar and type, and smile is left with a single driven
    // link, so neither late commit landed on it.
    QCOMPARE(f->mulLink->getScalar(), 1.0);
    QCOMPARE(f->mulLink->getType(), OxERCLink::ERCMultiply);
    QCOMPARE(f->smile->getNumSlaveControllers(), 1);
}

// The host changes the link's type while its scalar is edited: the refresh replaces the
// attribute rows, the editor goes with its row and what was typed is not written.
void TestViewEditing::rowRebuiltDuringEdit()
{
    auto* editor = qobject_cast<OxLabeledSlider*>(openByCurrent(ViewFixture::scalarPath()));
    QVERIFY(editor);
    // The editor is destroyed by the refresh, not by the test, so a guarded pointer is needed to
    // observe it.
    QPointer<OxLabeledSlider> guard(editor);
    typeIntoFocus(QStringLiteral("7"));
    // A Subtract link has no scalar row, so the row under the open editor vanishes with the
    // update.
    f->scalarLink->setType(OxERCLink::ERCSubtract);
    f->model()->processUpdate();
    settle();
    QVERIFY(!guard);
    // The focus may be anywhere, or nowhere, after the editor is gone. Return is sent to whatever
    // has it, to show that the 7 typed before cannot be committed late.
    if (QWidget* focus = QApplication::focusWidget())
        QTest::keyClick(focus, Qt::Key_Return);
    settle();
    QCOMPARE(f->scalarLink->getScalar(), 0.5);
    QVERIFY(!f->row(ViewFixture::scalarPath()).isValid());
    QVERIFY(ViewStateReader::idle(f->view.get()));
}

void TestViewEditing::rowsWithoutEditor_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::newRow("node") << QStringList{"Prop"};
    QTest::newRow("property") << QStringList{"Prop", "LArmBend"};
    QTest::newRow("group") << QStringList{"Prop", "LArmBend", "Controllers"};
    QTest::newRow("stage") << QStringList{"Prop", "LArmBend", "Controllers", "1st Stage"};
    QTest::newRow("ERC row") << QStringList{"Prop", "LArmBend", "Controllers", "1st Stage", "*"};
    QTest::newRow("attributes") << ViewFixture::scalarAttributesPath();
}

void TestViewEditing::rowsWithoutEditor()
{
    QFETCH(QStringList, path);
    const QModelIndex index = showRow(path);
    QVERIFY(index.isValid());
    // Both ways of opening an editor are tried on the row: making it current and double-clicking
    // it.
    f->view->setCurrentIndex(index);
    doubleClick(f->view.get(), f->view->visualRect(index).center());
    QVERIFY(!f->view->indexWidget(index));
    QVERIFY(ViewStateReader::idle(f->view.get()));
}

// Every attribute the editors can change, of every link of the fixture.
QString TestViewEditing::linkState() const
{
    QStringList parts;
    // Seventeen significant digits tell any two doubles apart, so even a rounding in the last
    // place changes the text.
    for (const OxERCLink* link : {f->scalarLink, f->keyedLink, f->mulLink}) {
        QString keys;
        for (int i = 0; i < link->getNumKeyValues(); ++i)
            keys += QStringLiteral(" %1:%2").arg(link->getKey(i), 0, 'g', 17).arg(link->getKeyValue(i), 0, 'g', 17);
        // The key list brings its own leading spaces, so "%4%5" needs none, and a link without
        // keys ends after its interpolation.
        parts << QStringLiteral("%1 %2 %3 %4%5").arg(link->getType()).arg(link->getScalar(), 0, 'g', 17)
                     .arg(link->getSaveWithOutput()).arg(link->getKeyInterpolation()).arg(keys);
    }
    return parts.join(QLatin1String(" | "));
}

void TestViewEditing::passingByNeverEdits_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<int>("key");  // 0: a wheel turn up, 1: down
    QStringList scalar = ViewFixture::scalarPath();
    QStringList type = ViewFixture::scalarAttributesPath() << QStringLiteral("Type:");
    QStringList saveWith = ViewFixture::mulAttributesPath() << QStringLiteral("Save With:");
    QStringList keyType = ViewFixture::keyedAttributesPath() << QStringLiteral("Key Type:");
    QStringList key = ViewFixture::keyedAttributesPath() << QStringLiteral("Keys") << QStringLiteral("Key 10");
    const QList<QPair<const char*, QStringList>> editors = {
        {"scalar", scalar}, {"type", type}, {"save with", saveWith}, {"key type", keyType}, {"key", key}};
    const QList<QPair<const char*, int>> inputs = {
        {"Up", Qt::Key_Up}, {"Down", Qt::Key_Down}, {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right},
        {"PageUp", Qt::Key_PageUp}, {"PageDown", Qt::Key_PageDown}, {"Home", Qt::Key_Home},
        {"End", Qt::Key_End}, {"wheel up", 0}, {"wheel down", 1}};
    // Five editors times ten inputs give fifty rows, named like "scalar, Up".
    for (const auto& editor : editors) {
        for (const auto& input : inputs)
            QTest::addRow("%s, %s", editor.first, input.first) << editor.second << input.second;
    }
}

// Walking the tree over editable rows opens their editors on the way; neither the keys
// that walk nor the wheel may change what those editors show.
void TestViewEditing::passingByNeverEdits()
{
    QFETCH(QStringList, path);
    QFETCH(int, key);
    // The state is taken before the editor opens, so a change made by opening alone is caught as
    // well.
    const QString before = linkState();
    QWidget* editor = openByCurrent(path);
    QVERIFY(editor);
    const QPersistentModelIndex opened = f->view->currentIndex();
    QWidget* focus = QApplication::focusWidget();
    // The input below goes straight to the focus widget, so it must lie inside the editor for the
    // test to mean anything.
    QVERIFY(focus && editor->isAncestorOf(focus));
    // Qt's key codes are far above 1, so 0 and 1 are free to stand for the wheel directions.
    if (key <= 1) {
        const QPoint at = focus->rect().center();
        // 120 units of angle delta are one notch of a common mouse wheel, and a positive value
        // turns it up.
        QWheelEvent wheel(at, focus->mapToGlobal(at), QPoint(), QPoint(0, key == 0 ? 120 : -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(focus, &wheel);
    } else {
        QTest::keyClick(focus, Qt::Key(key));
    }
    settle();
    // Whatever editor is open now commits when focus leaves it.
    f->view->setFocus(Qt::MouseFocusReason);
    settle();
    QCOMPARE(linkState(), before);
    // These four keys must also move the current row. For the others it is enough that no link
    // changed.
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown)
        QVERIFY(f->view->currentIndex() != QModelIndex(opened));

    // After a deliberate act the same key goes to the editor: the current row stays.
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        const QModelIndex row = f->row(path);
        editor = openAt(row);
        QVERIFY(editor);
        // This click is the one difference from the first half: the same key now changes the
        // editor's value and no longer walks the tree.
        engage(editor);
        pressIntoFocus(Qt::Key(key));
        settle();
        // The link's value is not compared here, since the key may rightly change it now. What
        // matters is that the row stays current.
        QCOMPARE(f->view->currentIndex(), row);
    }
}

QTEST_MAIN(TestViewEditing)
#include "tst_viewediting.moc"

// In-place edits through the real view, as a user makes them, are one undo step each.

#include "view/oxpeeditor.h"

#include "viewfixture.h"

#include "oxapplication.h"
#include "oxpropertyhelper.h"
#include "oxscenefile.h"
#include "oxsceneundo.h"
#include "oxslider.h"

#include <QLabel>
#include <QUndoStack>

namespace {

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace

class TestViewUndo : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void typedScalarIsOneStep();
    void saveWithPickIsOneStep();
    void undoneRemovalGivesTheAliasItsProperty();

private:
    std::unique_ptr<ViewFixture> f;
};

void TestViewUndo::init()
{
    f.reset(new ViewFixture);
    f->view->show();
    f->view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f->view.get()));
    settle();
    // What the fixture built is not the user's.
    oxScene->undo()->clear();
}

void TestViewUndo::cleanup()
{
    f.reset();
    settle();
}

// A double click opens the scalar's editor; typing and Return commit one value.
void TestViewUndo::typedScalarIsOneStep()
{
    const QModelIndex index = f->row(ViewFixture::scalarPath());
    QVERIFY(index.isValid());
    f->view->scrollTo(index);
    f->view->setCurrentIndex(index);
    const QPoint centre = f->view->visualRect(index).center();
    QTest::mouseClick(f->view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(f->view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    auto* editor = qobject_cast<OxLabeledSlider*>(f->view->indexWidget(index));
    QVERIFY(editor);
    editor->slider()->setFocus();
    for (const char c : QByteArray("0.75"))
        QTest::keyClick(QApplication::focusWidget(), c);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();

    QUndoStack* stack = oxScene->undoStack();
    QCOMPARE(f->scalarLink->getScalar(), 0.75);
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->undoText(), QStringLiteral("Change Link"));
    stack->undo();
    QCOMPARE(f->scalarLink->getScalar(), 0.5);
    f->model()->processUpdate();
    QCOMPARE(f->row(ViewFixture::scalarPath()).data().toString(), QStringLiteral("Scalar: 0.5"));
    stack->redo();
    QCOMPARE(f->scalarLink->getScalar(), 0.75);
}

// Save With is chosen in its combo: a click on the editor, then an arrow key, one step.
void TestViewUndo::saveWithPickIsOneStep()
{
    QStringList path = ViewFixture::mulAttributesPath();
    path << QStringLiteral("Save With:");
    const QModelIndex index = f->row(path);
    QVERIFY2(index.isValid(), qPrintable(path.join('/')));
    f->view->scrollTo(index);
    f->view->setCurrentIndex(index.parent());
    f->view->setCurrentIndex(index);
    auto* editor = qobject_cast<OxLabeledCombo*>(f->view->indexWidget(index));
    QVERIFY(editor);
    QVERIFY(f->mulLink->getSaveWithOutput());
    QTest::mouseClick(editor->findChild<QLabel*>(), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    settle();
    QVERIFY(!f->mulLink->getSaveWithOutput());

    QUndoStack* stack = oxScene->undoStack();
    QCOMPARE(stack->count(), 1);
    stack->undo();
    QVERIFY(f->mulLink->getSaveWithOutput());
    f->model()->processUpdate();
    QCOMPARE(f->row(path).data().toString(), QStringLiteral("Save With: Bend"));
}

// The alias (on another node, and driving a link) keeps standing for nothing while its
// property is gone; an undo builds the property again, and every row of the alias names
// it once more.
void TestViewUndo::undoneRemovalGivesTheAliasItsProperty()
{
    auto* other = new OxNode(QStringLiteral("Other"));
    oxScene->addNode(other);
    oxScene->selectNode(other);
    OxProperty* alias = f->abc->createAlias();
    alias->setName(QStringLiteral("AbcAlias"));
    other->addProperty(alias);
    // And as the input of a link, under the property it drives.
    QVERIFY(OxERCLink::createErcLinkOfType(qobject_cast<OxNumericProperty*>(alias), f->bend,
                                           OxERCLink::ERCAdd, -1));
    f->model()->rebuild(true, false);
    const QList<QStringList> paths{
        {QStringLiteral("Other"), QStringLiteral("AbcAlias"), QStringLiteral("Alias Of:")},
        {QStringLiteral("Prop"), QStringLiteral("Bend"), QStringLiteral("Controllers"),
         QStringLiteral("1st Stage"), QStringLiteral("Add"), QStringLiteral("Alias Of:")}};
    for (const QStringList& path : paths) {
        QVERIFY2(f->row(path).isValid(), qPrintable(path.join('/')));
        QCOMPARE(f->row(path).data().toString(), QStringLiteral("Alias Of: abc"));
    }

    // The alias goes with its property, in the same step: an alias of nothing cannot be saved.
    oxScene->undo()->clear();
    QVERIFY(OxPropertyHelper::helperRemoveProperty(f->abc));
    f->model()->processUpdate();
    for (const QStringList& path : paths)
        QVERIFY2(!f->row(path).isValid(), qPrintable(path.join('/')));
    QString error;
    QVERIFY2(!OxSceneFile::write(oxScene, &error).isEmpty(), qPrintable(error));
    settle();
    QCOMPARE(oxScene->undoStack()->count(), 1);
    oxScene->undoStack()->undo();
    f->model()->processUpdate();
    for (const QStringList& path : paths)
        QCOMPARE(f->row(path).data().toString(), QStringLiteral("Alias Of: abc"));
}

int main(int argc, char** argv)
{
    OxApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestViewUndo test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_viewundo.moc"

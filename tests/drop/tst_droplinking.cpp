// Drops of property lists on the rows of the hierarchy view: effects, question, failure message, foreign data.

#include "view/oxpropertyhierarchyeditview.h"
#include "view/oxpropertyhierarchyeditviewfiltermodel.h"

#include "model/oxpehierarchyviewitem.h"
#include "model/oxpropertyhierarchyeditviewmodel.h"

#include "modalanswerer.h"
#include "scenebuilder.h"

#include "oxapp.h"
#include "oxcontroller.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxpropertylistdrag.h"
#include "oxscene.h"
#include "oxstyle.h"
#include "oxviewrows.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDataStream>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// The stage texts serve twice: as steps of row paths and inside expected paths of new rows. They
// must match the tree's row texts, and kHeader the opening of the warning, or lookups and text
// comparisons fail.
const QString kStage1 = QStringLiteral("1st Stage (Add/Subtract)");
const QString kStage2 = QStringLiteral("2nd Stage (Multiply/Divide)");
const QString kHeader = QStringLiteral("Some properties could not be linked for the following reasons:");

// Answers every message box as it opens, from a queue of buttons (escape when the queue is
// empty), and keeps "question: <text>" or "warning: <text>" for each.
struct BoxAnswers
{
    // In the initializer the inner "answers" is the parameter, moved into the member of the same
    // name. The lambda keeps this object's address, so an instance has to stay where it was built
    // for as long as answerer lives.
    explicit BoxAnswers(QList<QMessageBox::StandardButton> answers)
        : answers(std::move(answers)), answerer([this](QDialog* dialog) { return answer(dialog); })
    {
    }

    // Dialogs that are no message box are left alone. For a message box the click or reject() has
    // already ended it when this returns.
    bool answer(QDialog* dialog)
    {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        if (!box)
            return false;
        // The text is kept before a button is pressed, while the box is still open. Whatever does
        // not carry the question icon is recorded as a warning.
        seen << (box->icon() == QMessageBox::Question ? QStringLiteral("question: ") : QStringLiteral("warning: "))
                    + box->text();
        // Each box uses up one answer: with {No} queued, the first box gets No and a second one
        // gets its escape button. NoButton stands here for an empty queue.
        const QMessageBox::StandardButton next = answers.isEmpty() ? QMessageBox::NoButton : answers.takeFirst();
        // Either lookup can give null, for instance when the queued button is not on this box; the
        // box is then rejected so that the test does not hang in a modal loop.
        QAbstractButton* button = next == QMessageBox::NoButton ? box->escapeButton() : box->button(next);
        if (button)
            button->click();
        else
            box->reject();
        return false;
    }

    // The declaration order matters: both lists are constructed before answerer, whose callback
    // uses them, and are destroyed after it.
    QList<QMessageBox::StandardButton> answers;
    QStringList seen;
    ModalAnswerer answerer;
};

// Prop: Bend, Twist (under /Pose), Smile, Lift and the string Note; Smile drives Bend and
// Bend drives Lift. Hero, a figure: Cheeks, and BendAlias standing for Prop's Bend.
class DropScene
{
public:
    DropScene()
    {
        ensureHostStyle();
        // The scene is shared by the whole program, so it is emptied before the fixture text is
        // read; leftovers of another case would show up in state().
        fixtureScene()->clear();
        const SceneText text(QStringLiteral(R"(
node Prop
  float Bend
  float Twist path /Pose
  float Smile
  float Lift
  string Note
figure Hero
  float Cheeks
  alias Prop.Bend BendAlias label Bend
link Prop.Bend <- Prop.Smile
link Prop.Lift <- Prop.Bend
select Prop
select Hero
)"));
        prop = text.node("Prop");
        hero = text.node<OxSkeleton>("Hero");
    }
    ~DropScene()
    {
        // Leaves the shared scene empty for the next case; the check covers a destructor that runs
        // when there is no scene.
        if (oxScene)
            oxScene->clear();
    }

    // "Node/name".
    static OxProperty* property(const QString& path)
    {
        // value() gives an empty string where at() would assert, so a path without a slash looks
        // for a property with an empty name. A missing node gives null; callers that use the
        // result directly must name a property that exists.
        const QStringList parts = path.split(QLatin1Char('/'));
        OxNode* node = oxScene->findNode(parts.value(0));
        return node ? node->findProperty(parts.value(1)) : nullptr;
    }
    static OxNumericProperty* numeric(const char* path)
    {
        return qobject_cast<OxNumericProperty*>(property(QLatin1String(path)));
    }

    // Every link, property link and alias of the scene, one line each, in scene order
    // (links in the order of the controlled property's list).
    static QStringList state()
    {
        QStringList lines;
        // Walks nodes, then properties, in the scene's own order, so expected lists are
        // order-sensitive: Prop's lines come before Hero's, and links into Bend before those into
        // Lift.
        for (OxNodeIterator nodes = oxScene->nodeListIterator(); nodes.hasNext();) {
            const OxNode* node = nodes.next();
            for (int i = 0; i < node->getNumProperties(); ++i) {
                OxProperty* prop = node->getProperty(i);
                const QString name = node->getName() + QLatin1Char('/') + prop->getName();
                // An alias gets its own line and then still passes through the numeric part below,
                // so links on the alias itself would be listed as well.
                if (prop->isAlias()) {
                    const OxProperty* target = prop->getAliasTarget();
                    // An empty path leaves two blanks before "of", as in: alias Hero/BendAlias
                    // "Bend"  of Prop/Bend. Expected strings have to keep both. With a path it
                    // reads "Twist" /Pose of Prop/Twist.
                    lines << QStringLiteral("alias %1 \"%2\" %3 of %4/%5")
                                 .arg(name, prop->getLabel(), prop->getPath(),
                                      OxPropertyHelper::getNode(target)->getName(), target->getName());
                }
                // A property such as the string Note has no controllers or property link to list,
                // so it ends here.
                auto* numericProp = qobject_cast<OxNumericProperty*>(prop);
                if (!numericProp)
                    continue;
                for (OxControllerIterator it = numericProp->controllerListIterator(); it.hasNext();) {
                    // Requires the scene's controllers to be ERC links, as those made by the
                    // fixture text and the drops are; the cast is used without a null check.
                    auto* link = qobject_cast<OxERCLink*>(it.next());
                    // Written as driver>driven, without node names, then the link type as a
                    // number. In the expected data 0 goes with rows shown as "Delta Add" and 3
                    // with "Multiply".
                    lines << QStringLiteral("link %1>%2 %3")
                                 .arg(link->getProperty()->getName(), prop->getName())
                                 .arg(int(link->getType()));
                }
                OxNumericProperty* linked = numericProp->getLinkedProperty();
                // Both ends of a property link name each other, so comparing the names writes the
                // pair once: Bend linked to Twist is written at Bend, since "Bend" < "Twist", and
                // skipped at Twist. Two ends of the same name would give no line.
                if (linked && prop->getName() < linked->getName())
                    lines << QStringLiteral("linked %1=%2").arg(prop->getName(), linked->getName());
            }
        }
        return lines;
    }

    // Borrowed from the scene, not owned: they are good until the destructor clears it.
    OxNode* prop = nullptr;
    OxSkeleton* hero = nullptr;
};

QStringList baseState()
{
    // Test data picks these lines by position, at(0) and at(1) for the links and at(2) for the
    // alias, so inserting or reordering lines here changes the expectations built from them.
    return {"link Smile>Bend 0", "link Bend>Lift 0", "alias Hero/BendAlias \"Bend\"  of Prop/Bend"};
}

// The view under test with Qt's model tester on both of its models.
class ViewRig
{
public:
    ViewRig()
    {
        view.reset(new OxPropertyHierarchyEditView);
        // Positions for drops come from visualRect(), which is of use only for rows inside the
        // viewport; the tall window leaves room for the opened rows.
        view->resize(700, 1400);
        // Of the 700 pixels the first column takes 460, so the second one is still visible for the
        // case that drops on it.
        view->setColumnWidth(0, 460);
        // The testers are attached before rebuild(), so the signals of the first fill are checked
        // too. In QtTest mode a broken model rule counts as a test failure.
        sourceTester.reset(new QAbstractItemModelTester(view->hierarchyModel(),
                                                        QAbstractItemModelTester::FailureReportingMode::QtTest));
        proxyTester.reset(new QAbstractItemModelTester(view->filterModel(),
                                                       QAbstractItemModelTester::FailureReportingMode::QtTest));
        view->hierarchyModel()->rebuild(true, false);
        view->show();
        // In a constructor QVERIFY returns from the constructor alone: the failure is recorded,
        // and the calling test carries on with its next statement.
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }
    ~ViewRig()
    {
        // The testers watch models reached through the view, so they go first; otherwise they
        // would see those models being torn down.
        proxyTester.reset();
        sourceTester.reset();
        view.reset();
    }

    // The index belongs to the filter model that the view shows. It has to go through
    // mapToSource() before the hierarchy model can use it.
    QModelIndex row(const QStringList& path) const { return OxViewRows::find(view.get(), path); }

    // The row at path, with every row above it opened and laid out.
    QModelIndex openTo(const QStringList& path)
    {
        // Stops short of the row itself: for Prop / Bend / Controllers it opens Prop and then
        // Bend, and leaves Controllers as it was. Each step looks its row up anew, after the rows
        // above it were opened.
        for (int i = 1; i < path.size(); ++i)
            view->expand(row(path.mid(0, i)));
        QCoreApplication::processEvents();
        return row(path);
    }

    // Through the view's drop events, or straight into the model as the view would call it.
    bool drop(const QString& route, const QStringList& path, const QMimeData* data)
    {
        // A row that is not found gives false, just like a refused drop. Tests that expect a
        // refusal therefore check first that the row exists.
        const QModelIndex index = row(path);
        if (!index.isValid())
            return false;
        if (route == QLatin1String("view"))
            return OxViewRows::drop(view.get(), index, data);
        // Row and column -1 with a valid parent are Qt's way of saying "on this item", not between
        // its children. This route leaves out the view's own event handling and the filter model.
        return view->hierarchyModel()->dropMimeData(data, Qt::CopyAction, -1, -1,
                                                    view->filterModel()->mapToSource(index));
    }

    std::unique_ptr<OxPropertyHierarchyEditView> view;
    std::unique_ptr<QAbstractItemModelTester> sourceTester;
    std::unique_ptr<QAbstractItemModelTester> proxyTester;
};

QList<OxProperty*> properties(const QStringList& paths)
{
    // Order and repeats are kept, so naming Prop/Twist twice puts the same pointer in the list
    // twice. An unknown path would add a null.
    QList<OxProperty*> list;
    for (const QString& path : paths)
        list << DropScene::property(path);
    return list;
}

// Whether the view is back at rest (no drag or other interaction under way).
class ViewStateIdle : public QAbstractItemView
{
public:
    static bool idle(const QAbstractItemView* view)
    {
        // state() is protected in QAbstractItemView. Named through a derived class, it yields a
        // pointer to the base's member, which can then be called on any item view; no object of
        // this class is ever made.
        const auto stateOf = &ViewStateIdle::state;
        return (view->*stateOf)() == NoState;
    }
};

QStringList bendControllers() { return {"Prop", "Bend", "Controllers"}; }

// A drag from elsewhere entering the view and moving to pos, as the platform sends it, with
// the pointer there too; whether the view took the move (else: the forbidden cursor).
bool dragTo(QAbstractItemView* view, const QPoint& pos, const QMimeData* data)
{
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    // Qt's own auto-expand reads the pointer there. A platform's drag takes the mouse
    // moves, so the move the pointer makes is over before the drag comes in.
    QCursor::setPos(view->viewport()->mapToGlobal(pos));
    QCoreApplication::processEvents();
    // The enter has to come before the move, since it puts the view into its dragging state, which
    // Qt's auto-expand asks for.
    QDragEnterEvent enter(pos, actions, data, Qt::LeftButton, Qt::NoModifier);
    // Drag events go to the viewport, whose coordinates pos is in. sendEvent() returns after the
    // event was handled, so events on the stack are enough.
    QApplication::sendEvent(view->viewport(), &enter);
    QDragMoveEvent move(pos, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    // Drag and drop events start out ignored, so true means that the view accepted this one.
    return move.isAccepted();
}

bool dropAt(QAbstractItemView* view, const QPoint& pos, const QMimeData* data)
{
    // Sends the drop alone. A caller that wants a whole drag calls dragTo() first with the same
    // position and data.
    QDropEvent drop(pos, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    return drop.isAccepted();
}

}  // namespace

// Lets this list type be a test data column and be read by QFETCH. The macro has to stand outside
// any namespace and before the first use of the type.
Q_DECLARE_METATYPE(QList<QMessageBox::StandardButton>)

class TestDropLinking : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name: initTestCase() runs once before the tests, and a slot
    // ending in _data fills the table of its namesake, so the two must be renamed together.
    void initTestCase();
    void drops_data();
    void drops();
    void dragFromTheTreeItself();
    void foreignOrStaleDataChangesNothing_data();
    void foreignOrStaleDataChangesNothing();
    void hoveringOnlyExpands_data();
    void hoveringOnlyExpands();
    void dropGoesToTheRowUnderThePointer_data();
    void dropGoesToTheRowUnderThePointer();
    void madeLinkIsShown();
};

void TestDropLinking::initTestCase()
{
    // Warnings are shown only where the application object exists.
    new OxApp(qApp);
}

void TestDropLinking::drops_data()
{
    // The values streamed into a row must follow the order and the exact types of these columns.
    QTest::addColumn<QString>("route");
    QTest::addColumn<QStringList>("target");
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QList<QMessageBox::StandardButton>>("answers");
    // What the drop returns, which is not the same as a change: dropping a link that already
    // exists and answering No to the alias question both count as accepted, with the scene left as
    // it was.
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("state");    // the scene afterwards
    QTest::addColumn<QStringList>("modals");   // every box shown, whole texts
    QTest::addColumn<QStringList>("newRow");   // a row the tree shows after its refresh

    const QList<QMessageBox::StandardButton> none;
    const QList<QMessageBox::StandardButton> yes{QMessageBox::Yes};
    const QStringList base = baseState();
    const QString aliasLine = base.at(2);

    // Runs the twelve cases below through both routes, 24 rows in all, with the same expectations
    // for each route. The route at the front of the name keeps row names unique, as in "view:
    // duplicate in one drag".
    for (const QString& route : {QStringLiteral("model"), QStringLiteral("view")}) {
        // Returns the address of the new row because a lambda's deduced return type would drop the
        // reference; hence the star before each call. The temporary name is fine, as newRow()
        // copies it.
        auto add = [&route](const char* name) {
            return &QTest::newRow(qPrintable(route + QLatin1String(": ") + QLatin1String(name)));
        };
        *add("duplicate in one drag") << route << bendControllers() << QStringList{"Prop/Twist", "Prop/Twist"}
            << none << true
            << QStringList{"link Twist>Bend 0", "link Smile>Bend 0", "link Bend>Lift 0", aliasLine}
            << QStringList() << (bendControllers() << kStage1 << "Delta Add : Twist");
        *add("second stage replaces a first-stage link") << route << (bendControllers() << kStage2)
            << QStringList{"Prop/Smile"} << none << true
            << QStringList{"link Smile>Bend 3", "link Bend>Lift 0", aliasLine}
            << QStringList() << (bendControllers() << kStage2 << "Multiply : Smile");
        *add("first stage reports the existing link") << route << (bendControllers() << kStage1)
            << QStringList{"Prop/Smile"} << none << true << base
            << QStringList{"warning: " + kHeader + "\n\nLink Already Exists:\n\tSmile (Prop)"} << QStringList();
        *add("circular, existing and non-numeric together") << route << bendControllers()
            << QStringList{"Prop/Note", "Prop/Lift", "Prop/Smile", "Prop/Bend", "Prop/Twist"} << none << true
            << QStringList{"link Twist>Bend 0", "link Smile>Bend 0", "link Bend>Lift 0", aliasLine}
            << QStringList{"warning: " + kHeader + "\n\nCircular Links:\n\tLift (Prop)\n\tBend (Prop)"
                           "\n\nLink Already Exists:\n\tSmile (Prop)\n\nNon-Numeric Property:\n\tNote (Prop)"}
            << QStringList();
        *add("non-numeric with numeric on sub-components") << route
            << QStringList{"Prop", "Smile", "Sub-Components"} << QStringList{"Prop/Note", "Prop/Twist"} << none
            << true << QStringList{"link Smile>Bend 0", "link Smile>Twist 0", "link Bend>Lift 0", aliasLine}
            << QStringList{"warning: " + kHeader + "\n\nNon-Numeric Property:\n\tNote (Prop)"}
            << QStringList{"Prop", "Smile", "Sub-Components", kStage1, "Delta Add : Twist"};
        *add("sub-components of an alias: the alias drives") << route
            << QStringList{"Hero", "Parameters", "BendAlias (Bend)", "Sub-Components"}
            << QStringList{"Hero/Cheeks"} << none << true
            << QStringList{"link Smile>Bend 0", "link Bend>Lift 0", "link BendAlias>Cheeks 0", aliasLine}
            << QStringList()
            << QStringList{"Hero", "Parameters", "BendAlias (Bend)", "Sub-Components", kStage1, "Delta Add : Cheeks"};
        *add("an alias to be driven: refused by the host, not accepted") << route
            << QStringList{"Hero", "Parameters", "Cheeks", "Sub-Components"}
            << QStringList{"Hero/BendAlias"} << none << false << base << QStringList() << QStringList();
        *add("plural question answered No") << route << QStringList{"Hero"}
            << QStringList{"Prop/Bend", "Prop/Twist", "Prop/Smile"} << QList<QMessageBox::StandardButton>{QMessageBox::No}
            << true << base << QStringList{"question: Would you like to create aliases for 3 properties on \"Hero\"?"}
            << QStringList();
        *add("alias on its own node is labelled as one") << route << QStringList{"Prop"}
            << QStringList{"Prop/Twist"} << yes << true << QStringList{base.at(0), base.at(1), "alias Prop/Twist_1 \"Twist (Alias)\" /Pose of Prop/Twist", aliasLine}
            << QStringList{"question: Would you like to create an alias for \"Twist\" on \"Prop\"?"}
            << QStringList{"Prop", "Twist", "Aliases", "Twist_1 (Twist (Alias))"};
        *add("aliases on another node keep the label, non-numeric too") << route << QStringList{"Hero"}
            << QStringList{"Prop/Twist", "Prop/Note"} << yes << true
            << (QStringList(base) << "alias Hero/Twist \"Twist\" /Pose of Prop/Twist" << "alias Hero/Note \"Note\"  of Prop/Note")
            << QStringList{"question: Would you like to create aliases for 2 properties on \"Hero\"?"}
            << QStringList{"Hero", "Parameters", "Twist"};
        *add("link row takes the first numeric only") << route << QStringList{"Prop", "Bend", "Link: "}
            << QStringList{"Prop/Note", "Prop/Twist", "Prop/Lift"} << none << true
            << QStringList{base.at(0), "linked Bend=Twist", base.at(1), aliasLine} << QStringList()
            << QStringList{"Prop", "Bend", "Link: Twist"};
        *add("link row refuses the property itself") << route << QStringList{"Prop", "Bend", "Link: "}
            << QStringList{"Prop/Bend"} << none << false << base << QStringList() << QStringList();
    }
}

void TestDropLinking::drops()
{
    QFETCH(QString, route);
    QFETCH(QStringList, target);
    QFETCH(QStringList, dropped);
    QFETCH(QList<QMessageBox::StandardButton>, answers);
    QFETCH(bool, accepted);
    QFETCH(QStringList, state);
    QFETCH(QStringList, modals);
    QFETCH(QStringList, newRow);

    DropScene scene;
    // Checks the fixture before anything is dropped, so that a wrong start is not mistaken for an
    // effect of the drop.
    QCOMPARE(DropScene::state(), baseState());
    ViewRig rig;
    QVERIFY2(rig.row(target).isValid(), qPrintable(target.join(" / ")));
    // The new row must be absent beforehand, or finding it at the end would prove nothing.
    if (!newRow.isEmpty())
        QVERIFY(!rig.row(newRow).isValid());

    // Has to exist before the drop: a message box blocks inside the drop call, and nothing later
    // in this function could answer it.
    BoxAnswers answerer(answers);
    const OxPropertyListDrag data(properties(dropped));
    QCOMPARE(rig.drop(route, target, &data), accepted);
    QCOMPARE(answerer.seen, modals);
    QCOMPARE(DropScene::state(), state);
    QVERIFY(ViewStateIdle::idle(rig.view.get()));

    // The pane's refresh shows what the drop made.
    rig.view->hierarchyModel()->processUpdate();
    // Looked up by path again after the refresh, rather than through an index kept from before it.
    if (!newRow.isEmpty())
        QVERIFY2(rig.row(newRow).isValid(), qPrintable(newRow.join(" / ")));
}

// Property rows dragged from the tree itself, by the model's own drag data.
void TestDropLinking::dragFromTheTreeItself()
{
    DropScene scene;
    ViewRig rig;
    const QModelIndexList rows{rig.row({"Prop", "Twist"}), rig.row({"Prop", "Lift"})};
    QVERIFY(rows.at(0).isValid() && rows.at(1).isValid());
    // mimeData() hands a new object to its caller, so it is owned here. It goes through the filter
    // model because the rows are that model's indexes.
    std::unique_ptr<QMimeData> data(rig.view->filterModel()->mimeData(rows));
    QVERIFY(data);

    BoxAnswers answerer({QMessageBox::Yes});
    QVERIFY(rig.drop(QStringLiteral("view"), {"Hero"}, data.get()));
    QCOMPARE(answerer.seen, QStringList{"question: Would you like to create aliases for 2 properties on \"Hero\"?"});
    // The aliases land on Hero after its existing properties, in the order of the dragged rows:
    // Twist, then Lift.
    QCOMPARE(DropScene::state(), QStringList(baseState()) << "alias Hero/Twist \"Twist\" /Pose of Prop/Twist"
                                                          << "alias Hero/Lift \"Lift\"  of Prop/Lift");
}

void TestDropLinking::foreignOrStaleDataChangesNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("target");

    // Six rows that take property drops in other tests, each combined with four kinds of data: 24
    // cases.
    const QList<QStringList> targets{{"Prop"}, {"Hero"}, bendControllers(), bendControllers() << kStage2,
                                     {"Prop", "Smile", "Sub-Components", kStage1}, {"Prop", "Bend", "Link: "}};
    // The test handles "stale" in its final else, so a new kind added here needs a branch of its
    // own there.
    for (const char* kind : {"text", "damaged", "other process", "stale"})
        for (const QStringList& target : targets)
            QTest::newRow(qPrintable(QStringLiteral("%1 on %2").arg(QLatin1String(kind), target.join(" / "))))
                << QString::fromLatin1(kind) << target;
}

void TestDropLinking::foreignOrStaleDataChangesNothing()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, target);

    DropScene scene;
    ViewRig rig;
    QVERIFY2(rig.row(target).isValid(), qPrintable(target.join(" / ")));
    const QString format = QString::fromLatin1(OxPropertyListDrag::s_mimeType);
    std::unique_ptr<QMimeData> data(new QMimeData);
    if (kind == QLatin1String("text")) {
        // Names a live property, but as plain text without the drag format.
        data->setText(QStringLiteral("Prop/Twist"));
    } else if (kind == QLatin1String("damaged")) {
        // Starts with the same four bytes that the stream below writes for its first number, so
        // the data is broken only after a correct beginning.
        data->setData(format, QByteArray("\x4f\x58\x50\x4c garbage"));
    } else if (kind == QLatin1String("other process")) {
        // Our layout, with a token that is not this process's, naming live properties.
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Fixes the encoding, so the bytes do not vary with the Qt in use. The result is 44 bytes:
        // 4 for the number, 4 + 16 for the token with its length, 4 for the count and 8 for each
        // of the two ids.
        out.setVersion(QDataStream::Qt_5_15);
        out << quint32(0x4f58504c) << QByteArray(16, 'x') << qint32(2)
            << quint64(DropScene::property("Prop/Twist")->getUniqueId())
            << quint64(DropScene::property("Prop/Lift")->getUniqueId());
        data->setData(format, bytes);
    } else {
        auto* gone = new OxFloatProperty(QStringLiteral("Gone"));
        scene.prop->addProperty(gone);
        // The order is the point: the drag is made while the property is alive and the property is
        // deleted before the drop, so the data names something that no longer exists.
        data.reset(new OxPropertyListDrag({gone}));
        delete gone;
    }

    // Yes is queued on purpose: if a question did appear, it would be recorded and the alias it
    // makes would show in state(). With No the scene would stay the same either way.
    BoxAnswers answerer({QMessageBox::Yes, QMessageBox::Yes});
    const bool accepted = rig.drop(QStringLiteral("view"), target, data.get());
    // Only plain text must be refused outright. The other kinds carry the drag's format, so their
    // return value is left open and only the effects are checked.
    if (kind == QLatin1String("text"))
        QVERIFY(!accepted);
    QCOMPARE(answerer.seen, QStringList());
    QCOMPARE(DropScene::state(), baseState());
    QVERIFY(ViewStateIdle::idle(rig.view.get()));
}

void TestDropLinking::hoveringOnlyExpands_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<QStringList>("modals");
    QTest::addColumn<QStringList>("state");

    const QStringList base = baseState();
    QTest::newRow("open node row") << QStringList{"Prop"} << true
        << QStringList{"question: Would you like to create an alias for \"Twist\" on \"Prop\"?"} << base;
    QTest::newRow("closed property row") << QStringList{"Prop", "Bend"} << false << QStringList() << base;
    QTest::newRow("open Controllers row") << bendControllers() << true << QStringList()
        << QStringList{"link Twist>Bend 0", "link Smile>Bend 0", "link Bend>Lift 0", base.at(2)};
    // The second-stage link comes after Smile's with type 3, while the Controllers case above puts
    // a type 0 link in front. The expected state thus tells which row got the drop.
    QTest::newRow("closed stage row") << (bendControllers() << kStage2) << false << QStringList()
        << QStringList{"link Smile>Bend 0", "link Twist>Bend 3", "link Bend>Lift 0", base.at(2)};
}

// A drag resting on a row, open or closed, past the view's expand delay, and resting there
// again: the row is open, and stays open; the drop then lands on that row.
void TestDropLinking::hoveringOnlyExpands()
{
    QFETCH(QStringList, path);
    QFETCH(bool, expanded);
    QFETCH(QStringList, modals);
    QFETCH(QStringList, state);

    DropScene scene;
    ViewRig rig;
    OxPropertyHierarchyEditView* view = rig.view.get();
    const QModelIndex index = rig.openTo(path);
    QVERIFY(index.isValid());
    // openTo() opens only the rows above, so the row's own starting state is set here. The events
    // are then run to settle the layout before a position is taken.
    view->setExpanded(index, expanded);
    QCoreApplication::processEvents();
    const QPoint pos = view->visualRect(index).center();
    // Makes sure that the position really hits the row under test; otherwise the hover would open
    // some other row.
    QCOMPARE(view->indexAt(pos), index);

    const OxPropertyListDrag data(properties({"Prop/Twist"}));
    dragTo(view, pos, &data);
    // Two rests are needed because Qt's tree view toggles the row when its timer fires: a second
    // rest could close what the first one opened.
    for (int rest = 0; rest < 2; ++rest) {
        // Waits 200 ms beyond the view's own delay, so the timer has had time to fire.
        QTest::qWait(view->autoExpandDelay() + 200);
        QVERIFY2(view->isExpanded(index), qPrintable(QStringLiteral("after rest %1").arg(rest + 1)));
        QDragMoveEvent move(pos, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
    }
    // Opening the row must not have scrolled or shifted it, since the drop below uses the same
    // position.
    QCOMPARE(view->indexAt(pos), index);

    BoxAnswers answerer({QMessageBox::No});
    dropAt(view, pos, &data);
    QCOMPARE(answerer.seen, modals);
    QCOMPARE(DropScene::state(), state);
    QVERIFY(ViewStateIdle::idle(view));
}

void TestDropLinking::dropGoesToTheRowUnderThePointer_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("state");

    const QStringList base = baseState();
    const QStringList secondStage{"link Smile>Bend 0", "link Twist>Bend 3", "link Bend>Lift 0", base.at(2)};
    const QStringList stage2 = bendControllers() << kStage2;
    // Qt gives an edge of a row to the row's parent, here Controllers, which would make a
    // first-stage link.
    QTest::newRow("stage row, middle") << stage2 << "middle" << true << secondStage;
    // A drop passed on to Controllers would give "link Twist>Bend 0" ahead of Smile's link, so it
    // cannot be confused with secondStage.
    QTest::newRow("stage row, top edge") << stage2 << "top" << true << secondStage;
    QTest::newRow("stage row, bottom edge") << stage2 << "bottom" << true << secondStage;
    QTest::newRow("stage row, second column") << stage2 << "column 1" << true << secondStage;
    // Qt gives a row that takes no drop to its parent, here the first stage row.
    QTest::newRow("link row under a stage") << (bendControllers() << kStage1 << "Delta Add : Smile")
                                            << "middle" << false << base;
    QTest::newRow("link's attributes") << (bendControllers() << kStage1 << "Delta Add : Smile" << "Attributes")
                                       << "top" << false << base;
    // The parent here is the Prop node row, which does take drops, so the refusal shows that
    // nothing is passed up to it.
    QTest::newRow("property row") << QStringList{"Prop", "Bend"} << "bottom" << false << base;
}

// The move over a row tells whether that row takes the drop, and the drop goes to that
// row alone.
void TestDropLinking::dropGoesToTheRowUnderThePointer()
{
    QFETCH(QStringList, path);
    QFETCH(QString, where);
    QFETCH(bool, accepted);
    QFETCH(QStringList, state);

    DropScene scene;
    ViewRig rig;
    OxPropertyHierarchyEditView* view = rig.view.get();
    const QModelIndex index = rig.openTo(path);
    QVERIFY(index.isValid());
    const QRect rect = view->visualRect(index);
    // The edge cases go one pixel inside the row: still this row for indexAt(), but within the
    // band that Qt treats as its edge.
    QPoint pos = rect.center();
    if (where == QLatin1String("top"))
        pos.setY(rect.top() + 1);
    else if (where == QLatin1String("bottom"))
        pos.setY(rect.bottom() - 1);
    else if (where == QLatin1String("column 1"))
        pos = view->visualRect(index.sibling(index.row(), 1)).center();
    // Compares row numbers only, because the second-column case hits another column of the same
    // row.
    QCOMPARE(view->indexAt(pos).row(), index.row());

    const OxPropertyListDrag data(properties({"Prop/Twist"}));
    // The answer to the move and the result of the drop have to agree, so the cursor never
    // promises something the drop then refuses.
    QCOMPARE(dragTo(view, pos, &data), accepted);
    QCOMPARE(dropAt(view, pos, &data), accepted);
    QCOMPARE(DropScene::state(), state);
    QVERIFY(ViewStateIdle::idle(view));
}

// A link dropped on a group never opened, whose stage rows were never made: after the
// refresh the new link's row is opened to and in view; the rows that were there stay
// closed. Qt's model testers walk the whole tree and so make every row, which a person's
// tree never has; this view goes without them.
void TestDropLinking::madeLinkIsShown()
{
    DropScene scene;
    OxPropertyHierarchyEditView view;
    // Kept low on purpose: at 160 pixels the new row does not come into view by itself, so the
    // last checks depend on scrolling.
    view.resize(700, 160);
    view.setColumnWidth(0, 460);
    view.hierarchyModel()->rebuild(true, false);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QStringList controllers{"Prop", "Lift", "Controllers"};
    view.expand(OxViewRows::find(&view, {"Prop"}));
    view.expand(OxViewRows::find(&view, {"Prop", "Lift"}));
    QCoreApplication::processEvents();
    const QModelIndex group = OxViewRows::find(&view, controllers);
    // With the group at the bottom edge, rows that open beneath it start out below the visible
    // part.
    view.scrollTo(group, QAbstractItemView::PositionAtBottom);
    const OxPEHierarchyViewItem* groupItem =
        view.hierarchyModel()->itemFromIndex(view.filterModel()->mapToSource(group));
    // Confirms the starting point: the group's children have not been made yet. Anything that
    // walks the tree before this line would spoil the test.
    QVERIFY(groupItem && !groupItem->childrenBuilt());

    const OxPropertyListDrag data(properties({"Prop/Twist"}));
    QVERIFY(OxViewRows::drop(&view, group, &data));
    view.hierarchyModel()->processUpdate();
    QCoreApplication::processEvents();

    const QModelIndex made = OxViewRows::find(&view, controllers + QStringList{kStage1, "Delta Add : Twist"});
    QVERIFY(made.isValid());
    // The new row's parent is the stage row and the next one up is Controllers; both were closed
    // or not yet made before the drop.
    QVERIFY(view.isExpanded(made.parent()));
    QVERIFY(view.isExpanded(made.parent().parent()));
    QVERIFY(view.viewport()->rect().contains(view.visualRect(made)));
    // Lift was already driven by Bend, so this link's row stands beside the new one and must not
    // have been opened along with it.
    QVERIFY(!view.isExpanded(OxViewRows::find(&view, controllers + QStringList{kStage1, "Delta Add : Bend"})));
}

// Creates a QApplication, which the widgets here need, and runs the slots. The generated moc file
// is included because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestDropLinking)
#include "tst_droplinking.moc"

// The node-and-property chooser of the ERC dialogs and its two node filters.

#include "erc/oxallnodeselectionfitler.h"
#include "erc/oxinhierarchyfilter.h"
#include "erc/oxpropertyselectionwgt.h"

#include "ercfixture.h"

#include "oxcreatepropertydlg.h"
#include "oxnodeselectiondropdown.h"
#include "oxpropertyhelper.h"
#include "oxpropertyselectiondropdown.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

namespace {

// Names come in row order, so comparing the result with a list checks the order of the nodes as
// well as which ones pass the filter.
QStringList offeredNodes(const OxPropertySelectionWgt& wgt)
{
    QStringList names;
    for (int i = 0; i < wgt.nodeDropDown()->getNumNodes(); ++i)
        names << wgt.nodeDropDown()->getNode(i)->getName();
    return names;
}

} // namespace

// Qt Test runs the private slots in declaration order and pairs a slot with its _data() slot by
// name, calling it once per row. Several tests add or remove nodes and properties, so none may
// rely on what another left behind.
class TestErcChooser : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void objectNames_data();
    void objectNames();
    void propertyListFollowsBeforeNodeSelected();
    void sceneChangesRefilter();
    void excludedProperty_data();
    void excludedProperty();
    void createNewSelectsTheLastCreated();
    void createNewWithoutNodeDoesNothing();
    void inHierarchyFilter_data();
    void inHierarchyFilter();

private:
    // Owns the scene content for one test. Its members are read with data() and go null once their
    // object is destroyed, as the check on f->box after removeNode() shows.
    std::unique_ptr<ErcFixture> f;
};

// Runs before each test function and each data row. reset() gets the new fixture before it deletes
// an old one, so cleanup() has to leave f empty, or two fixtures would overlap on oxScene.
void TestErcChooser::init()
{
    f.reset(new ErcFixture);
}

// Qt Test calls this after a failed check too. The widgets are locals of the test functions, so
// they are already destroyed when the nodes go.
void TestErcChooser::cleanup()
{
    f.reset();
}

void TestErcChooser::objectNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("showCreate");
    // A null name falls back to the default object name. The two rows also differ in showCreate,
    // so both starting states of the button are run.
    QTest::newRow("unnamed") << QString() << QStringLiteral("PropertySelectionWgt") << false;
    QTest::newRow("named") << QStringLiteral("ControlWgt") << QStringLiteral("ControlWgt") << true;
}

// Children are named after the widget kind, whatever the widget's own name.
void TestErcChooser::objectNames()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QFETCH(bool, showCreate);

    OxPropertySelectionWgt wgt(nullptr, name, showCreate);
    QCOMPARE(wgt.objectName(), expected);
    auto* nodeLbl = wgt.findChild<QLabel*>(QStringLiteral("PropertySelectionNodeLbl"));
    auto* propertyLbl = wgt.findChild<QLabel*>(QStringLiteral("PropertySelectionPropertyLbl"));
    QVERIFY(nodeLbl && propertyLbl);
    QCOMPARE(nodeLbl->text(), QStringLiteral("Node :"));
    QCOMPARE(propertyLbl->text(), QStringLiteral("Property :"));
    // Comparing pointers proves that the accessor returns the very child that carries the name,
    // not merely one of the same type.
    QCOMPARE(wgt.findChild<OxNodeSelectionDropDown*>(QStringLiteral("PropertySelectionNodeCmb")), wgt.nodeDropDown());
    QCOMPARE(wgt.findChild<OxPropertySelectionDropDown*>(QStringLiteral("PropertySelectionPropertyCmb")),
             wgt.propertyDropDown());
    auto* create = wgt.findChild<QPushButton*>(QStringLiteral("PropertySelectionCreateNewBtn"));
    QVERIFY(create);
    QCOMPARE(create->text(), QStringLiteral("Create New..."));
    // isHidden() is used because the widget is never shown: isVisible() would be false in both
    // rows and prove nothing.
    QCOMPARE(create->isHidden(), !showCreate);
    wgt.setCreateVisible(!showCreate);
    QCOMPARE(create->isHidden(), showCreate);

    QVERIFY(wgt.propertyDropDown()->isNumericOnly());
    QVERIFY(wgt.propertyDropDown()->getShowHidden());
    QVERIFY(!wgt.getSelectedNode());
    QVERIFY(!wgt.getSelectedProperty());
}

// Whoever listens to nodeSelected() finds the property list already on the new node,
// whether the user or the code chose it.
void TestErcChooser::propertyListFollowsBeforeNodeSelected()
{
    OxPropertySelectionWgt wgt(nullptr, QString(), false);
    QList<OxNode*> seen;
    // The lambda runs directly inside the emission, so it records the node the property list holds
    // at that moment. A list updated after the signal would put the previous node into seen.
    connect(&wgt, &OxPropertySelectionWgt::nodeSelected, this,
            [&] { seen << wgt.propertyDropDown()->getNode(); });

    wgt.setSelectedNode(f->hip);
    QCOMPARE(seen, QList<OxNode*>() << f->hip);
    QCOMPARE(wgt.getSelectedNode(), f->hip.data());

    const int bodyRow = wgt.nodeDropDown()->findText(QStringLiteral("Body"));
    QVERIFY(bodyRow >= 0);
    // Goes through the drop-down's row instead of setSelectedNode(), so the second entry in seen
    // shows that the chooser reacts to the drop-down itself.
    wgt.nodeDropDown()->setCurrentIndex(bodyRow);  // as the user does
    QCOMPARE(seen, QList<OxNode*>() << f->hip << f->body);
    QVERIFY(wgt.propertyDropDown()->getProperties().contains(f->smile));
    QVERIFY2(!wgt.propertyDropDown()->getProperties().contains(f->xRotate), "only the chosen node's properties");
}

void TestErcChooser::sceneChangesRefilter()
{
    OxPropertySelectionWgt wgt(nullptr, QString(), false);
    // The node is set before the property because the property list follows the chosen node.
    wgt.setSelectedNode(f->box);
    wgt.setSelectedProperty(f->boxSize);
    QCOMPARE(wgt.getSelectedProperty(), f->boxSize.data());

    // No refresh is called here: the chooser has to notice the scene change by itself, without
    // losing the node and property already chosen.
    auto* lamp = addNode(QStringLiteral("Lamp"));
    QVERIFY(offeredNodes(wgt).contains(QStringLiteral("Lamp")));
    QCOMPARE(wgt.getSelectedNode(), f->box.data());
    QCOMPARE(wgt.getSelectedProperty(), f->boxSize.data());

    oxScene->removeNode(lamp);
    QVERIFY(!offeredNodes(wgt).contains(QStringLiteral("Lamp")));
    QCOMPARE(wgt.getSelectedNode(), f->box.data());

    // The chosen node goes: the chooser answers no node and no property.
    QSignalSpy nodeSelected(&wgt, &OxPropertySelectionWgt::nodeSelected);
    oxScene->removeNode(f->box);
    QVERIFY(!f->box);
    QVERIFY(!offeredNodes(wgt).contains(QStringLiteral("Box")));
    QVERIFY(!wgt.getSelectedNode());
    QVERIFY(!wgt.getSelectedProperty());
    QVERIFY(!wgt.propertyDropDown()->getNode());
    // Only a lower bound is checked. The number of emissions during a removal is not part of the
    // contract, so a listener has to cope with repeats.
    QVERIFY(nodeSelected.count() >= 1);
}

void TestErcChooser::excludedProperty_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("excluded");
    QTest::addColumn<QString>("expected");  // selection afterwards
    // Excluding the selected property clears the selection. In the next row yRotate is selected
    // and xRotate excluded, so yRotate stays.
    QTest::newRow("the selected one") << "xRotate" << "xRotate" << "";
    QTest::newRow("another one") << "yRotate" << "xRotate" << "yRotate";
    QTest::newRow("none") << "xRotate" << "" << "xRotate";
    QTest::newRow("nothing selected") << "" << "xRotate" << "";
}

void TestErcChooser::excludedProperty()
{
    QFETCH(QString, selected);
    QFETCH(QString, excluded);
    QFETCH(QString, expected);

    OxPropertySelectionWgt wgt(nullptr, QString(), false);
    wgt.setSelectedNode(f->hip);
    wgt.setSelectedProperty(f->hip->findProperty(selected));
    OxProperty* excludedProp = f->hip->findProperty(excluded);
    wgt.setExcludedProperty(excludedProp);

    QCOMPARE(OxPropertyHelper::getInternalName(wgt.getSelectedProperty()), expected);
    // With no property to exclude, setExcludedProperty() was given null, which excludes nothing,
    // so there is no absence to check.
    if (excludedProp)
        QVERIFY(!wgt.propertyDropDown()->getProperties().contains(excludedProp));

    // Clearing the exclusion offers the property again and keeps the choice.
    wgt.setExcludedProperty(nullptr);
    QVERIFY(wgt.propertyDropDown()->getProperties().contains(f->xRotate));
    // In the first row the selection stays empty here: xRotate is offered again but not chosen
    // again.
    QCOMPARE(OxPropertyHelper::getInternalName(wgt.getSelectedProperty()), expected);
}

// The click returns only when the modal dialog has closed, so the answerer that fills it in must
// exist before the click. What the lambda sees is stored in locals and compared afterwards, since
// QVERIFY and QCOMPARE return without a value and cannot be used in a lambda that returns bool.
void TestErcChooser::createNewSelectsTheLastCreated()
{
    OxPropertySelectionWgt wgt(nullptr, QString(), true);
    wgt.setSelectedNode(f->box);
    QSignalSpy created(&wgt, &OxPropertySelectionWgt::propertyCreated);

    QStringList types;
    OxNode* creationNode = nullptr;
    ModalAnswerer answer([&](QWidget* modal) {
        auto* dlg = qobject_cast<OxCreatePropertyDlg*>(modal);
        if (!dlg)
            return false;
        // Every type number is tried, not just the expected ones, so a type offered by mistake
        // would show up too. The comparison below expects 0, 1, 2 and 4, which means that 3 is
        // held back.
        for (int type = 0; type < OxCreatePropertyDlg::NumPropertyTypes; ++type) {
            if (dlg->hasType(type))
                types << QString::number(type);
        }
        creationNode = dlg->getCreationNode();
        dlg->findChild<QLineEdit*>(QStringLiteral("CreatePropertyNameEdit"))->setText(QStringLiteral("Dial"));
        dlg->findChild<QLineEdit*>(QStringLiteral("CreatePropertyLabelEdit"))->setText(QStringLiteral("Dial"));
        // A count of 3 with the name Dial creates Dial_1, Dial_2 and Dial_3, and the last one
        // becomes the selection.
        dlg->findChild<QSpinBox*>(QStringLiteral("CreatePropertyCountSpn"))->setValue(3);
        dlg->accept();
        return true;
    });
    wgt.findChild<QPushButton*>(QStringLiteral("PropertySelectionCreateNewBtn"))->click();
    QVERIFY(answer.done());

    QCOMPARE(creationNode, f->box.data());
    QCOMPARE(types, QStringList({ "0", "1", "2", "4" }));
    QVERIFY(f->box->findProperty(QStringLiteral("Dial_1")));
    QVERIFY(f->box->findProperty(QStringLiteral("Dial_2")));
    QCOMPARE(wgt.getSelectedProperty(), f->box->findProperty(QStringLiteral("Dial_3")));
    // One signal covers the whole run, not one for each of the three properties.
    QCOMPARE(created.count(), 1);

    // A cancelled run changes nothing.
    ModalAnswerer cancel([](QWidget* modal) {
        auto* dlg = qobject_cast<OxCreatePropertyDlg*>(modal);
        if (dlg)
            dlg->reject();
        return dlg != nullptr;
    });
    wgt.findChild<QPushButton*>(QStringLiteral("PropertySelectionCreateNewBtn"))->click();
    QVERIFY(cancel.done());
    QCOMPARE(created.count(), 1);
    QCOMPARE(wgt.getSelectedProperty(), f->box->findProperty(QStringLiteral("Dial_3")));
}

void TestErcChooser::createNewWithoutNodeDoesNothing()
{
    OxPropertySelectionWgt wgt(nullptr, QString(), true);
    QSignalSpy created(&wgt, &OxPropertySelectionWgt::propertyCreated);
    ModalAnswerer none([](QWidget*) { return true; });
    wgt.findChild<QPushButton*>(QStringLiteral("PropertySelectionCreateNewBtn"))->click();
    // Gives a dialog that opens late, from the event loop, time to appear before the count of
    // modals is read.
    QTest::qWait(50);
    QCOMPARE(none.seen(), 0);
    QCOMPARE(created.count(), 0);
}

void TestErcChooser::inHierarchyFilter_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QStringList>("expected");
    // The order matters, since the test compares whole lists: this is the order in which the
    // unfiltered chooser offers the nodes.
    const QStringList all = { "Body", "Hip", "Thigh", "Old", "Arm", "Box" };
    // Thigh leads up to Body as well as to itself, so a bone gives the same three nodes as its
    // figure does in the next row.
    QTest::newRow("bone") << "Thigh" << QStringList({ "Body", "Hip", "Thigh" });
    QTest::newRow("figure") << "Body" << QStringList({ "Body", "Hip", "Thigh" });
    QTest::newRow("lone node") << "Box" << QStringList({ "Box" });
    QTest::newRow("null") << "" << all;
}

void TestErcChooser::inHierarchyFilter()
{
    QFETCH(QString, reference);
    QFETCH(QStringList, expected);

    OxPropertySelectionWgt wgt(nullptr, QString(), false);
    QCOMPARE(offeredNodes(wgt), QStringList({ "Body", "Hip", "Thigh", "Old", "Arm", "Box" }));
    wgt.setNodeFilter(new OxInHierarchyFilter(oxScene->findNode(reference)));
    QCOMPARE(offeredNodes(wgt), expected);

    // A node joining the hierarchy later is offered on the next refill.
    if (!reference.isEmpty()) {
        // Below its parent before it joins the scene.
        auto* extra = new OxNode(QStringLiteral("Extra"));
        // addNode() brings about the refill, and the filter judges the node at that moment. A node
        // parented only afterwards would have been refused.
        extra->setNodeParent(oxScene->findNode(reference));
        oxScene->addNode(extra);
        QCOMPARE(offeredNodes(wgt), expected << QStringLiteral("Extra"));
    }

    // A filter refuses nothing once its node is gone.
    OxInHierarchyFilter gone(f->box);
    oxScene->removeNode(f->box);
    // Tells the filter that a refill begins. It is called by hand because no drop-down drives this
    // filter.
    gone.nodeAddStarting();
    // Hip was never in Box's hierarchy, so accepting it shows that the restriction itself has
    // gone.
    QVERIFY(gone.acceptNode(f->hip));

    OxAllNodeSelectionFitler every;
    QVERIFY(every.acceptNode(f->hip));
    QVERIFY(every.acceptNode(nullptr));
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestErcChooser)
#include "tst_ercchooser.moc"

// The basic dialog frame: its content above the buttons, and OK, Enter, Cancel and Escape.

#include "hostwidgets.h"

#include "oxbasicdialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// Refuses OK until told otherwise and counts how often OK reached it.
class ValidatingDlg : public OxBasicDialog
{
public:
    using OxBasicDialog::OxBasicDialog;

    void accept() override
    {
        ++acceptCalls;
        if (allow)
            OxBasicDialog::accept();
    }

    bool allow = false;
    int acceptCalls = 0;
};

// How a table row answers the dialog.
using DialogAnswer = std::function<void(OxBasicDialog*)>;

} // namespace

Q_DECLARE_METATYPE(DialogAnswer)

class TestBasicDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(startHostWidgets()); }
    void init() { oxScene->clear(); }
    void basicDialogValidatesOnAccept();
    void basicDialogEnds_data();
    void basicDialogEnds();
};

void TestBasicDialog::basicDialogValidatesOnAccept()
{
    ValidatingDlg dlg(nullptr, QStringLiteral("CheckDlg"));
    auto* edit = new QLineEdit;
    auto* row = new QHBoxLayout;
    auto* rowLabel = new QLabel(QStringLiteral("Below"));
    row->addWidget(rowLabel);
    dlg.addWidget(edit, 0);
    dlg.addLayout(row, 0);
    QCOMPARE(edit->parentWidget(), &dlg);
    QCOMPARE(dlg.contentLayout()->indexOf(edit), 0);
    QCOMPARE(dlg.acceptButton()->objectName(), QStringLiteral("CheckDlgAcceptBtn"));
    QCOMPARE(dlg.cancelButton()->objectName(), QStringLiteral("CheckDlgCancelBtn"));
    showActive(&dlg);
    // The content lies above the buttons, in the order added.
    QVERIFY(edit->geometry().bottom() <= rowLabel->geometry().top());
    QVERIFY(rowLabel->mapTo(&dlg, QPoint(0, rowLabel->height())).y()
            <= dlg.acceptButton()->mapTo(&dlg, QPoint()).y());

    // OK and Enter reach the subclass's accept(); a refusal keeps the dialog open.
    QTest::mouseClick(dlg.acceptButton(), Qt::LeftButton);
    QCOMPARE(dlg.acceptCalls, 1);
    QVERIFY(dlg.isVisible());
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(dlg.acceptCalls, 2);
    QVERIFY(dlg.isVisible());
}

void TestBasicDialog::basicDialogEnds_data()
{
    QTest::addColumn<DialogAnswer>("answer");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("acceptCalls");
    // Once it agrees, exec() ends accepted; Cancel and Escape reject without asking accept().
    QTest::newRow("OK") << DialogAnswer([](OxBasicDialog* dlg) { QTest::mouseClick(dlg->acceptButton(), Qt::LeftButton); })
                        << int(QDialog::Accepted) << 1;
    QTest::newRow("Cancel")
        << DialogAnswer([](OxBasicDialog* dlg) { QTest::mouseClick(dlg->cancelButton(), Qt::LeftButton); })
        << int(QDialog::Rejected) << 0;
    QTest::newRow("Escape") << DialogAnswer([](OxBasicDialog* dlg) { QTest::keyClick(dlg, Qt::Key_Escape); })
                            << int(QDialog::Rejected) << 0;
}

void TestBasicDialog::basicDialogEnds()
{
    QFETCH(DialogAnswer, answer);
    QFETCH(int, result);
    QFETCH(int, acceptCalls);
    ValidatingDlg dlg(nullptr, QStringLiteral("CheckDlg"));
    dlg.allow = true;
    ModalAnswerer::answerNext<OxBasicDialog>(answer);
    QCOMPARE(dlg.exec(), result);
    QCOMPARE(dlg.acceptCalls, acceptCalls);
}

QTEST_MAIN(TestBasicDialog)
#include "tst_basicdialog.moc"

// The basic dialog frame: its content above the buttons, and OK, Enter, Cancel and Escape.

#include "hostwidgets.h"

#include "oxbasicdialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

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

} // namespace

class TestBasicDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(startHostWidgets()); }
    void init() { oxScene->clear(); }
    void basicDialogValidatesOnAccept();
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

    // Once it agrees, exec() ends accepted.
    dlg.hide();
    dlg.allow = true;
    ModalAnswerer::answerNext<OxBasicDialog>([](OxBasicDialog* modal) { QTest::mouseClick(modal->acceptButton(), Qt::LeftButton); });
    QCOMPARE(dlg.exec(), int(QDialog::Accepted));
    QCOMPARE(dlg.acceptCalls, 3);

    // Cancel and Escape reject without asking accept().
    ModalAnswerer::answerNext<OxBasicDialog>([](OxBasicDialog* modal) { QTest::mouseClick(modal->cancelButton(), Qt::LeftButton); });
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    ModalAnswerer::answerNext<OxBasicDialog>([](OxBasicDialog* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    QCOMPARE(dlg.acceptCalls, 3);
}

QTEST_MAIN(TestBasicDialog)
#include "tst_basicdialog.moc"

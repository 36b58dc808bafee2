// placeholder
#include <QtTest>
class TestErcActions : public QObject { Q_OBJECT };
QTEST_MAIN(TestErcActions)
#include "tst_ercactions.moc"

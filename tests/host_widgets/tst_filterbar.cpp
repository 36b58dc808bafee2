// The filter bar: its signals as the user types and chooses, its parts and its recent filters.

#include "hostwidgets.h"

#include "oxfilternavigationbar.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <QToolButton>

namespace {

// A setting a table row makes on the bar.
using BarSetting = std::function<void(OxFilterNavigationBar&)>;

} // namespace

// addColumn() and QFETCH pass table values through Qt's meta-type system, which has to know the
// type; without this line the BarSetting column would not compile. The macro specialises a Qt
// template in the global namespace, so it has to stand outside the anonymous one.
Q_DECLARE_METATYPE(BarSetting)

class TestFilterBar : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the tests. A false answer from startHostWidgets() fails the
    // setup, and the test functions are then not run at all.
    void initTestCase() { QVERIFY(startHostWidgets()); }
    void init() { oxScene->clear(); }
    void filterBarSignals();
    void filterBarParts_data();
    void filterBarParts();
    void filterBarRecentFilters();
};

void TestFilterBar::filterBarSignals()
{
    OxFilterNavigationBar bar(nullptr);
    showActive(&bar);
    QLineEdit* edit = bar.lineEdit();
    // The string form of SIGNAL is matched at run time, so a misspelt signature still compiles and
    // gives a spy that counts nothing. The isValid() check below turns that into a failure.
    QSignalSpy changed(&bar, SIGNAL(filterChanged(const QString&)));
    QSignalSpy cleared(&bar, SIGNAL(filterCleared()));
    QVERIFY(changed.isValid() && cleared.isValid());
    QVERIFY(edit->isClearButtonEnabled());

    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("ab"));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().at(0).toString(), QStringLiteral("ab"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Emptying the field reports filterCleared() in place of filterChanged(). From "ab" the first
    // Backspace sends "a"; the second sends no change, so "a" is still the last one, and the
    // cleared count becomes 1.
    QCOMPARE(changed.last().at(0).toString(), QStringLiteral("a"));
    QCOMPARE(cleared.count(), 1);

    // The line edit's clear button.
    QTest::keyClicks(edit, QStringLiteral("leg"));
    // QLineEdit creates the button itself once the clear button is enabled, so it is searched for
    // by type among the edit's children.
    QToolButton* clearButton = edit->findChild<QToolButton*>();
    QVERIFY(clearButton);
    QTest::mouseClick(clearButton, Qt::LeftButton);
    QVERIFY(bar.getFilterText().isEmpty());
    QCOMPARE(cleared.count(), 2);

    // Escape clears a filled field, and clearing an empty one says nothing.
    QTest::keyClicks(edit, QStringLiteral("arm"));
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(bar.getFilterText().isEmpty());
    QCOMPARE(cleared.count(), 3);
    bar.clearFilter();
    QCOMPARE(cleared.count(), 3);

    // Dropping the typed changes lets the next count stand for setFilterText() alone: a text set
    // from code arrives whole in one signal, where typing "ab" above took two.
    changed.clear();
    bar.setFilterText(QStringLiteral("rx::^L"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("rx::^L"));
}

void TestFilterBar::filterBarParts_data()
{
    QTest::addColumn<BarSetting>("hide");
    QTest::addColumn<QStringList>("hidden");
    QTest::newRow("page label") << BarSetting([](OxFilterNavigationBar& bar) { bar.setPageLabelVisible(false); })
                                << QStringList{"FilterNavigationBarPageLbl"};
    QTest::newRow("page navigation")
        << BarSetting([](OxFilterNavigationBar& bar) { bar.setPageNavigationVisible(false); })
        << QStringList{"FilterNavigationBarPrevBtn", "FilterNavigationBarNextBtn"};
    QTest::newRow("page size") << BarSetting([](OxFilterNavigationBar& bar) { bar.setPageSizeVisible(false); })
                               << QStringList{"FilterNavigationBarPageSizeCmb"};
    QTest::newRow("page view") << BarSetting([](OxFilterNavigationBar& bar) { bar.setPageViewVisible(false); })
                               << QStringList{"FilterNavigationBarViewBtn"};
}

// Each part shows until its setting hides it; the field always shows.
void TestFilterBar::filterBarParts()
{
    // A row pairs one setter with the object names it must hide. Page navigation lists two names
    // because that one setting governs both buttons.
    QFETCH(BarSetting, hide);
    QFETCH(QStringList, hidden);
    OxFilterNavigationBar bar(nullptr);
    for (const char* name : {"FilterNavigationBarPageLbl", "FilterNavigationBarPrevBtn",
                             "FilterNavigationBarPageSizeCmb", "FilterNavigationBarViewBtn"}) {
        // isVisibleTo() tells whether the part would show if the bar were shown, so the test works
        // on a bar that stays off screen.
        auto* part = bar.findChild<QWidget*>(QLatin1String(name));
        QVERIFY2(part && part->isVisibleTo(&bar), name);
    }
    hide(bar);
    for (const QString& name : hidden) {
        auto* part = bar.findChild<QWidget*>(name);
        QVERIFY2(part && !part->isVisibleTo(&bar), qPrintable(name));
    }
    QVERIFY(bar.lineEdit()->isVisibleTo(&bar));
}

// Confirmed filters are offered again while completion is active, by every bar over the
// same kind of list.
void TestFilterBar::filterBarRecentFilters()
{
    OxFilterNavigationBar bar(nullptr);
    bar.setRelativeFilterPath(QStringLiteral("Properties"));
    QCOMPARE(bar.getRelativeFilterPath(), QStringLiteral("Properties"));
    QCOMPARE(bar.lineEdit()->placeholderText(), QStringLiteral("Filter Properties"));
    bar.setFilterText(QStringLiteral("Bend"));
    QTest::keyClick(bar.lineEdit(), Qt::Key_Return);
    bar.setFilterText(QStringLiteral("Twist"));
    QTest::keyClick(bar.lineEdit(), Qt::Key_Return);
    // The newest confirmed filter comes first: "Bend" and then "Twist" were confirmed with Return,
    // so the list reads Twist, Bend.
    QCOMPARE(bar.getRecentFilters(), QStringList({"Twist", "Bend"}));
    QVERIFY(bar.lineEdit()->completer());
    bar.setAutoCompleteActive(false);
    QVERIFY(!bar.isAutoCompleteActive());
    QVERIFY(!bar.lineEdit()->completer());
    bar.setAutoCompleteActive(true);
    QVERIFY(bar.lineEdit()->completer());

    // Another bar over the same kind of list finds the same recent filters.
    OxFilterNavigationBar other(nullptr);
    other.setRelativeFilterPath(QStringLiteral("Properties"));
    QCOMPARE(other.getRecentFilters(), QStringList({"Twist", "Bend"}));
    OxFilterNavigationBar unrelated(nullptr);
    // Recent filters are kept by relative path. "Nodes" had none confirmed, so the entries made
    // under "Properties" must not turn up here.
    unrelated.setRelativeFilterPath(QStringLiteral("Nodes"));
    QVERIFY(unrelated.getRecentFilters().isEmpty());
}

QTEST_MAIN(TestFilterBar)
#include "tst_filterbar.moc"

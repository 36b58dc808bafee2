// The host's look in its widgets: layout and row metrics from the style, and long texts cut
// before they are measured.

#include "hostwidgets.h"

#include "oxbasicdialog.h"
#include "oxcreatepropertydlg.h"
#include "oxelidingitemdelegate.h"
#include "oxfilternavigationbar.h"
#include "oxpropertywgt.h"
#include "oxslider.h"
#include "oxstyle.h"

#include <QFormLayout>
#include <QStandardItemModel>
#include <QTest>

namespace {

// Answers distinct numbers for the host's layout and row metrics.
class WideStyle : public OxStyle
{
public:
    // Just these two metrics are replaced; the rest go on to OxStyle, so a widget given this style
    // differs from the host's look in nothing else.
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

} // namespace

class TestWidgetMetrics : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(startHostWidgets()); }
    // Runs before each data row as well as each test, so no row sees nodes left by another.
    void init() { oxScene->clear(); }
    void widgetsTakeHostMetrics();
    void longTextsAreMeasuredCut_data();
    void longTextsAreMeasuredCut();
};

// At least one metric of each widget is checked twice: as built, against the application's style,
// then right after setStyle(&wide). No event loop runs in between, so a widget that reads its
// metrics once in its constructor, or puts the update off, fails the second check.
void TestWidgetMetrics::widgetsTakeHostMetrics()
{
    const int spacing = QApplication::style()->pixelMetric(OxStyle::PM_LayoutSpacing);
    const int rowHeight = QApplication::style()->pixelMetric(OxStyle::PM_RowHeight);
    // If the host's style itself answered 9 or 37, the checks after setStyle() would pass for a
    // widget that never updated.
    QVERIFY(spacing > 0 && spacing != 9);
    QVERIFY(rowHeight > 0 && rowHeight != 37);
    // QWidget::setStyle() takes no ownership. Declared before the widgets, the style is destroyed
    // after them.
    WideStyle wide;

    OxFloatSlider slider(nullptr, QStringLiteral("Bend"));
    QCOMPARE(slider.minimumHeight(), rowHeight);
    QCOMPARE(slider.layout()->spacing(), spacing);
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

namespace {

// The text the delegate lays out, as its paint and size hint see it.
class ElidingProbe : public OxElidingItemDelegate
{
public:
    // Goes through initStyleOption(), which fills option.text from the index, so the cut is seen
    // without painting anything.
    QString shown(const QModelIndex& index) const
    {
        QStyleOptionViewItem option;
        initStyleOption(&option, index);
        return option.text;
    }
};

}  // namespace

void TestWidgetMetrics::longTextsAreMeasuredCut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // The ellipsis is one QChar, so the limit less one character plus the ellipsis comes to
    // exactly kOxShownTextLength.
    const QString ellipsis(QChar(0x2026));
    QTest::newRow("short") << QString("Bend") << QString("Bend");
    // A text of exactly the limit stays whole; a cut that begins one character early fails here.
    QTest::newRow("at the limit") << QString(kOxShownTextLength, 'a') << QString(kOxShownTextLength, 'a');
    // 10 << 20 is 10,485,760 characters.
    QTest::newRow("10 MB label") << QString(10 << 20, 'x') << QString(kOxShownTextLength - 1, 'x') + ellipsis;
    // Never half a character: the cut would fall between the halves of the emoji.
    QTest::newRow("cut in a surrogate pair")
        << QString(kOxShownTextLength - 2, 'a') + QString::fromUtf8("\xF0\x9F\x98\x80") + "bbb"
        << QString(kOxShownTextLength - 2, 'a') + ellipsis;
}

// A 10 MB label froze the window for half a minute while the views measured it.
void TestWidgetMetrics::longTextsAreMeasuredCut()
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
    // The bound grows from the cut text, with 50 pixels to spare for margins, so a size hint
    // measured from the 10 MB text lands far beyond it.
    QVERIFY(delegate.sizeHint(option, index).width() < metrics.horizontalAdvance(shown) + 50);

    const QString tip = oxCutTextToolTip(text);
    // A text shown whole needs no tooltip, and gets an empty string.
    if (shown == text) {
        QVERIFY(tip.isEmpty());
    } else {
        QVERIFY(tip.size() <= kOxToolTipTextLength);
        // chopped(1) drops the ellipsis, which the tooltip need not have at that place.
        QVERIFY(tip.startsWith(shown.chopped(1)));
        // A tooltip must tell more than the cell unless the text is itself shorter than the
        // tooltip's limit. The surrogate row is just 3 characters over the shown limit: limit - 2,
        // plus 2 for the emoji, plus 3.
        QVERIFY(tip.size() > shown.size() || text.size() < kOxToolTipTextLength);
    }
}

QTEST_MAIN(TestWidgetMetrics)
#include "tst_widgetmetrics.moc"

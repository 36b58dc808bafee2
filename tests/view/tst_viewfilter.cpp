// The filter bar's text syntax and how the filter model narrows the tree.

#include "viewfixture.h"

#include <QRegExp>

namespace {

// The node's property rows in the model's order (by internal name, ignoring case).
const QStringList kAllProperties = {
    QStringLiteral("abc"),   QStringLiteral("Bend"),  QStringLiteral("CTRLSmile"),
    QStringLiteral("LArmBend (Left Arm Bend)"),       QStringLiteral("lBend"),
    QStringLiteral("Twist"), QStringLiteral("Unbend")};

// The property rows under the node, in row order.
QStringList propertyRows(const ViewFixture& f)
{
    return f.childTexts(f.row({QStringLiteral("Prop")}));
}

} // namespace

class TestViewFilter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void syntax_data();
    void syntax();
    void clearingShowsEverything();
    void onlyPropertyRowsAreHidden();
    void rowsInsertedWhileFiltered();
    void renamedRowsAreFilteredAgain();
    void rowsBelowAHiddenRowAreNotShown_data();
    void rowsBelowAHiddenRowAreNotShown();
    void builtRowsHaveChildrenWhenTheyShowRows_data();
    void builtRowsHaveChildrenWhenTheyShowRows();
    void unbuiltRowsWithEveryChildFilteredHaveNoExpander_data();
    void unbuiltRowsWithEveryChildFilteredHaveNoExpander();
    void filterErrorNamesWhyNothingMatches_data();
    void filterErrorNamesWhyNothingMatches();
    void showsWhatTheExpressionMatches_data();
    void showsWhatTheExpressionMatches();

private:
    std::unique_ptr<ViewFixture> f;
};

void TestViewFilter::initTestCase()
{
    ensureHostStyle();
}

void TestViewFilter::init()
{
    f.reset(new ViewFixture);
    // Every property row built and mapped before the filter changes.
    f->view->expandAll();
}

void TestViewFilter::cleanup()
{
    f.reset();
}

void TestViewFilter::syntax_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("syntax");
    QTest::addColumn<int>("caseSensitivity");
    QTest::addColumn<QStringList>("shown");

    const int wildcard = QRegExp::Wildcard;
    const int regExp2 = QRegExp::RegExp2;
    const int insensitive = Qt::CaseInsensitive;
    const int sensitive = Qt::CaseSensitive;
    const QStringList endsInBendAnyCase = {QStringLiteral("Bend"), QStringLiteral("lBend"),
                                           QStringLiteral("Unbend")};
    const QStringList endsInBend = {QStringLiteral("Bend"), QStringLiteral("lBend")};

    QTest::newRow("plain text, any case, anywhere")
        << "bend" << "*bend*" << wildcard << insensitive
        << QStringList({QStringLiteral("Bend"), QStringLiteral("LArmBend (Left Arm Bend)"),
                        QStringLiteral("lBend"), QStringLiteral("Unbend")});
    QTest::newRow("plain text matches the label part")
        << "left arm" << "*left arm*" << wildcard << insensitive
        << QStringList{QStringLiteral("LArmBend (Left Arm Bend)")};
    QTest::newRow("wildcard, whole text")
        << "wc::*Bend" << "*Bend" << wildcard << insensitive << endsInBendAnyCase;
    QTest::newRow("wildcard, upper-case prefix")
        << "Wc::*bend" << "*bend" << wildcard << insensitive << endsInBendAnyCase;
    QTest::newRow("wildcard without stars")
        << "wc::Bend" << "Bend" << wildcard << insensitive << QStringList{QStringLiteral("Bend")};
    QTest::newRow("regular expression, case sensitive")
        << "rx::.*Bend" << ".*Bend" << regExp2 << sensitive << endsInBend;
    QTest::newRow("regular expression, upper-case prefix")
        << "RX::.*Bend" << ".*Bend" << regExp2 << sensitive << endsInBend;
    QTest::newRow("regular expression, case insensitive")
        << "rx::ci::.*bend" << ".*bend" << regExp2 << insensitive << endsInBendAnyCase;
    QTest::newRow("regular expression, upper-case prefixes")
        << "Rx::CI::.*bend" << ".*bend" << regExp2 << insensitive << endsInBendAnyCase;
    QTest::newRow("ci:: alone is plain text")
        << "ci::abc" << "*ci::abc*" << wildcard << insensitive << QStringList();
    QTest::newRow("prefix not at the start is plain text")
        << " wc::abc" << "* wc::abc*" << wildcard << insensitive << QStringList();
    QTest::newRow("empty regular expression") << "rx::" << "" << regExp2 << sensitive
                                              << kAllProperties;
    QTest::newRow("empty wildcard") << "wc::" << "" << wildcard << insensitive << kAllProperties;
    QTest::newRow("regular expression that does not compile")
        << "rx::(" << "(" << regExp2 << sensitive << QStringList();
    QTest::newRow("percent signs are plain text")
        << "%1" << "*%1*" << wildcard << insensitive << QStringList();
}

void TestViewFilter::syntax()
{
    QFETCH(QString, pattern);
    QFETCH(QString, expression);
    QFETCH(int, syntax);
    QFETCH(int, caseSensitivity);
    QFETCH(QStringList, shown);

    f->view->setFilterString(pattern);

    const QRegExp rx = f->proxy()->filterRegExp();
    QCOMPARE(rx.pattern(), expression);
    QCOMPARE(int(rx.patternSyntax()), syntax);
    QCOMPARE(int(rx.caseSensitivity()), caseSensitivity);
    QCOMPARE(f->proxy()->filterKeyColumn(), 0);
    QVERIFY(f->proxy()->dynamicSortFilter());

    QCOMPARE(propertyRows(*f), shown);
    // Filtering never reorders: the visible rows keep the source order.
    QStringList inSourceOrder = kAllProperties;
    inSourceOrder.erase(std::remove_if(inSourceOrder.begin(), inSourceOrder.end(),
                                       [&](const QString& t) { return !shown.contains(t); }),
                        inSourceOrder.end());
    QCOMPARE(shown, inSourceOrder);
}

void TestViewFilter::clearingShowsEverything()
{
    f->view->setFilterString(QStringLiteral("twist"));
    QCOMPARE(propertyRows(*f), QStringList{QStringLiteral("Twist")});

    f->view->setFilterString(QString());
    QCOMPARE(propertyRows(*f), kAllProperties);
    QVERIFY(f->proxy()->filterRegExp().isEmpty());
    QCOMPARE(f->proxy()->filterRegExp().patternSyntax(), QRegExp::RegExp);
    QCOMPARE(f->proxy()->filterKeyColumn(), -1);
    QVERIFY(!f->proxy()->dynamicSortFilter());
}

void TestViewFilter::onlyPropertyRowsAreHidden()
{
    // Nothing matches: the node row stays, without property rows.
    f->view->setFilterString(QStringLiteral("rx::("));
    QCOMPARE(f->childTexts(QModelIndex()), QStringList{QStringLiteral("Prop")});
    QCOMPARE(propertyRows(*f), QStringList());

    // A kept property keeps every row below it, whatever their texts: groups, stages, ERC
    // rows (which read "type : controller") and their attributes.
    f->view->setFilterString(QStringLiteral("twist"));
    const QModelIndex stage = f->row({QStringLiteral("Prop"), QStringLiteral("Twist"),
                                      QStringLiteral("Controllers"), QStringLiteral("1st Stage")});
    QVERIFY(stage.isValid());
    QCOMPARE(f->childTexts(stage),
             QStringList{QStringLiteral("%1 : CTRLSmile").arg(OxERCLink::getERCText(OxERCLink::ERCKeyed))});
    QCOMPARE(f->childTexts(f->row(ViewFixture::keyedAttributesPath())).size(), 4);

    // ERC rows are kept even where their own text does not match and a property row with
    // that text would go.
    f->view->setFilterString(QStringLiteral("wc::Twist"));
    const QModelIndex ercRow = f->row({QStringLiteral("Prop"), QStringLiteral("Twist"),
                                       QStringLiteral("Controllers"), QStringLiteral("1st Stage"),
                                       QStringLiteral("*")});
    QVERIFY(ercRow.isValid());
    QCOMPARE(f->childTexts(ercRow).first(), QStringLiteral("Attributes"));
}

void TestViewFilter::rowsInsertedWhileFiltered()
{
    f->view->setFilterString(QStringLiteral("bend"));

    // The node's property list changes: its level is rebuilt after the refresh and the
    // new rows are filtered as they arrive.
    auto* newBend = new OxFloatProperty(QStringLiteral("NewBend"));
    auto* other = new OxFloatProperty(QStringLiteral("Other"));
    f->node->addProperty(newBend);
    f->node->addProperty(other);
    f->model()->processUpdate();
    QStringList rows = propertyRows(*f);
    QVERIFY(rows.contains(QStringLiteral("NewBend")));
    QVERIFY(!rows.contains(QStringLiteral("Other")));
    QVERIFY(!rows.contains(QStringLiteral("Twist")));

    // A second node selected: its row is inserted at the top level and its property rows,
    // built when the view first asks for them, are filtered too.
    auto* second = new OxNode(QStringLiteral("Second"));
    auto* xBend = new OxFloatProperty(QStringLiteral("XBend"));
    second->addProperty(xBend);
    second->addProperty(new OxFloatProperty(QStringLiteral("Y")));
    oxScene->addNode(second);
    oxScene->selectNode(second);
    f->model()->rebuild(false, true);
    QCOMPARE(f->childTexts(QModelIndex()),
             QStringList({QStringLiteral("Prop"), QStringLiteral("Second")}));
    QCOMPARE(f->childTexts(f->row({QStringLiteral("Second")})), QStringList{QStringLiteral("XBend")});
}

void TestViewFilter::renamedRowsAreFilteredAgain()
{
    f->view->setFilterString(QStringLiteral("bend"));
    auto* wrist = new OxFloatProperty(QStringLiteral("Wrist"));
    wrist->setLabel(QStringLiteral("Wrist Bend"));
    f->node->addProperty(wrist);
    f->model()->processUpdate();
    QVERIFY(propertyRows(*f).contains(QStringLiteral("Wrist (Wrist Bend)")));

    // Labels only, so the rows keep their order and nothing is rebuilt: one row comes to
    // match, the other stops matching, and the refresh reports both at once.
    OxProperty* twist = f->node->findProperty(QStringLiteral("Twist"));
    QVERIFY(twist);
    twist->setLabel(QStringLiteral("Bend It"));
    wrist->setLabel(QStringLiteral("Wrist Roll"));
    f->model()->processUpdate();
    const QStringList rows = propertyRows(*f);
    QVERIFY(rows.contains(QStringLiteral("Twist (Bend It)")));
    QVERIFY(!rows.contains(QStringLiteral("Wrist (Wrist Roll)")));
}

void TestViewFilter::rowsBelowAHiddenRowAreNotShown_data()
{
    QTest::addColumn<QString>("row");   // "/"-joined prefixes from the top
    QTest::addColumn<bool>("shown");

    QTest::newRow("hidden property") << "Prop/LArmBend" << false;
    QTest::newRow("its group") << "Prop/LArmBend/Controllers" << false;
    QTest::newRow("its link's attribute") << "Prop/LArmBend/Controllers/1st Stage/*/Attributes/Scalar" << false;
    QTest::newRow("kept property's group") << "Prop/Twist/Controllers" << true;
    QTest::newRow("kept property's key") << "Prop/Twist/Controllers/1st Stage/*/Attributes/Keys/*" << true;
}

// A row below one the filter hides has no place in the view: Qt's proxy would answer an
// index for it, below a row it does not show, and the view's open rows and selection there
// were taken for top-level rows when rows went, and left pointing into freed mappings.
void TestViewFilter::rowsBelowAHiddenRowAreNotShown()
{
    QFETCH(QString, row);
    QFETCH(bool, shown);

    f->view->setFilterString(QStringLiteral("twist"));
    const QModelIndex source = ViewFixture::rowByTexts(f->model(), row.split(QLatin1Char('/')));
    QVERIFY2(source.isValid(), qPrintable(row));
    const QModelIndex index = f->proxy()->mapFromSource(source);
    QCOMPARE(index.isValid(), shown);
    if (!shown)
        return;
    QCOMPARE(f->proxy()->mapToSource(index), source);
    for (QModelIndex above = index.parent(); above.isValid(); above = above.parent())
        QVERIFY(f->proxy()->mapToSource(above).isValid());
}

void TestViewFilter::builtRowsHaveChildrenWhenTheyShowRows_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::newRow("no filter") << QString();
    QTest::newRow("filtered") << QStringLiteral("bend");
    QTest::newRow("nothing matches") << QStringLiteral("nomatch");
}

void TestViewFilter::builtRowsHaveChildrenWhenTheyShowRows()
{
    // Once a row's children are built, its expander follows the rows the filter shows,
    // empty groups ("Aliases" of a property without aliases) included.
    QFETCH(QString, pattern);
    f->view->setFilterString(pattern);
    OxPropertyHierarchyEditViewFilterModel* proxy = f->proxy();
    QVector<QModelIndex> pending{QModelIndex()};
    int checked = 0;
    while (!pending.isEmpty()) {
        const QModelIndex parent = pending.takeLast();
        const int count = proxy->rowCount(parent);
        if (parent.isValid()) {
            QVERIFY2(proxy->hasChildren(parent) == (count > 0),
                     qPrintable(parent.data().toString()));
            ++checked;
        }
        for (int r = 0; r < count; ++r)
            pending.append(proxy->index(r, 0, parent));
    }
    QVERIFY(checked > 0);
}

void TestViewFilter::unbuiltRowsWithEveryChildFilteredHaveNoExpander_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("expander");
    QTest::addColumn<bool>("built");
    // Without a filter the answer costs no rows; with one only the rows can tell.
    QTest::newRow("no filter") << QString() << true << false;
    QTest::newRow("a child matches") << QStringLiteral("xbe") << true << true;
    QTest::newRow("no child matches") << QStringLiteral("nomatch") << false << true;
    QTest::newRow("does not compile") << QStringLiteral("rx::(") << false << true;
}

void TestViewFilter::unbuiltRowsWithEveryChildFilteredHaveNoExpander()
{
    QFETCH(QString, pattern);
    QFETCH(bool, expander);
    QFETCH(bool, built);

    // The model testers walk every row they hear of, which builds what this test needs
    // unbuilt; the other tests run with them.
    f->proxyTester.reset();
    f->sourceTester.reset();
    auto* second = new OxNode(QStringLiteral("Second"));
    second->addProperty(new OxFloatProperty(QStringLiteral("XBend")));
    second->addProperty(new OxFloatProperty(QStringLiteral("Y")));
    oxScene->addNode(second);
    oxScene->selectNode(second);
    f->model()->rebuild(false, true);
    f->view->setFilterString(pattern);

    const QModelIndex row = f->row({QStringLiteral("Second")});
    QVERIFY(row.isValid());
    const OxPEHierarchyViewItem* item = f->model()->itemFromIndex(f->proxy()->mapToSource(row));
    QVERIFY(item && !item->childrenBuilt());
    QCOMPARE(f->proxy()->hasChildren(row), expander);
    QCOMPARE(item->childrenBuilt(), built);
    QCOMPARE(f->proxy()->rowCount(row) > 0, expander);
}

void TestViewFilter::filterErrorNamesWhyNothingMatches_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("error");
    QTest::newRow("plain") << QStringLiteral("bend") << false;
    QTest::newRow("regular expression") << QStringLiteral("rx::.*Bend") << false;
    QTest::newRow("open group") << QStringLiteral("rx::(") << true;
    QTest::newRow("open group, any case") << QStringLiteral("rx::ci::a(b") << true;
    QTest::newRow("open bracket in a wildcard") << QStringLiteral("wc::[ab") << true;
    QTest::newRow("cleared") << QString() << false;
}

void TestViewFilter::filterErrorNamesWhyNothingMatches()
{
    QFETCH(QString, pattern);
    QFETCH(bool, error);
    f->view->setFilterString(QStringLiteral("rx::("));
    f->view->setFilterString(pattern);
    QCOMPARE(!f->proxy()->filterError().isEmpty(), error);
}

// Texts where a substring search and the expression could part ways: letters whose case
// folding and lower case differ, line breaks, characters a wildcard or a regular
// expression gives a meaning.
const QStringList kTrickyLabels = {
    QStringLiteral("\u017Fpin"),     QStringLiteral("\u212Aelvin"),   QStringLiteral("Stra\u00DFe"),
    QStringLiteral("\u0130ris"),     QStringLiteral("Two\nLines"),    QStringLiteral("Back\\Slash"),
    QStringLiteral("a.b+c(d)$^|{}"), QStringLiteral("Star*Star?"),    QStringLiteral("[Set]"),
    QStringLiteral("BendBend"),      QStringLiteral("endb"),          QStringLiteral("")};

void TestViewFilter::showsWhatTheExpressionMatches_data()
{
    QTest::addColumn<QString>("pattern");
    for (const char* pattern :
         {"bend", "BEND", "end (", "nd", "spin", "s", "k", "kelvin", "strasse", "\u00DF", "i", "iris",
          "\u0130", "lines", "two\nlines", "back\\slash", "a.b", "(d)$", "*", "star*star", "bendbend",
          "wc::*bend", "wc::l*d", "wc::*", "wc::**", "wc::b*b*d", "wc::*end*end", "wc::*d*b", "wc::endb*",
          "wc::?end", "wc::[bl]end", "wc::*\\*", "wc::[set]", "wc::", "rx::ci::.*bend", "rx::.*Bend|abc"})
        QTest::newRow(pattern) << QString::fromUtf8(pattern);
}

void TestViewFilter::showsWhatTheExpressionMatches()
{
    QFETCH(QString, pattern);
    for (int i = 0; i < kTrickyLabels.size(); ++i)
        addProp(f->node, new OxFloatProperty(QStringLiteral("t%1").arg(i)), kTrickyLabels.at(i));
    f->model()->processUpdate();
    f->view->expandAll();
    // The filter comes from another one, as it does while a person types.
    f->view->setFilterString(QStringLiteral("twist"));
    f->view->setFilterString(pattern);

    // Every property row whose text the expression matches as a whole, and no other.
    const QRegExp rx = f->proxy()->filterRegExp();
    const QModelIndex node = f->model()->index(0, 0);
    QStringList expected;
    for (int r = 0; r < f->model()->rowCount(node); ++r) {
        const QString text = f->model()->index(r, 0, node).data().toString();
        if (rx.isEmpty() || rx.exactMatch(text))
            expected << text;
    }
    QCOMPARE(propertyRows(*f), expected);

    // A filter model made for this pattern alone shows the same tree.
    OxPropertyHierarchyEditViewFilterModel fresh(f->model());
    QAbstractItemModelTester tester(&fresh, QAbstractItemModelTester::FailureReportingMode::QtTest);
    fresh.setFilterString(pattern);
    std::function<QStringList(const QAbstractItemModel*, const QModelIndex&, int)> tree =
        [&tree](const QAbstractItemModel* model, const QModelIndex& parent, int depth) {
            QStringList rows;
            for (int r = 0; r < model->rowCount(parent); ++r) {
                const QModelIndex row = model->index(r, 0, parent);
                rows << QString(depth, QLatin1Char(' ')) + row.data().toString()
                     << tree(model, row, depth + 1);
            }
            return rows;
        };
    QCOMPARE(tree(f->proxy(), QModelIndex(), 0), tree(&fresh, QModelIndex(), 0));
}

QTEST_MAIN(TestViewFilter)
#include "tst_viewfilter.moc"

// Every row the view shows repaints with what changed: after each kind of host change, and
// its undo and redo, the shown rows read what a fresh model shows, and each row whose text
// changed was told to the view, by a dataChanged or by rows inserted, before any mouse
// movement could have asked again.

#include "viewfixture.h"

#include "oxpropertyhelper.h"
#include "oxsceneundo.h"
#include "oxslider.h"
#include "view/oxpeeditor.h"

#include <QPersistentModelIndex>
#include <QUndoStack>

#include <functional>

namespace {

typedef std::function<void(ViewFixture&)> Change;

// What the view heard from its model during one refresh.
class HeardChanges
{
public:
    explicit HeardChanges(QAbstractItemModel* model)
    {
        m_connections << QObject::connect(model, &QAbstractItemModel::dataChanged,
                                          [this](const QModelIndex& from, const QModelIndex& to) {
                                              m_changed << qMakePair(QPersistentModelIndex(from),
                                                                     QPersistentModelIndex(to));
                                          });
        m_connections << QObject::connect(model, &QAbstractItemModel::rowsInserted,
                                          [this, model](const QModelIndex& parent, int first, int last) {
                                              for (int r = first; r <= last; ++r)
                                                  m_inserted << QPersistentModelIndex(model->index(r, 0, parent));
                                          });
    }
    ~HeardChanges()
    {
        for (const QMetaObject::Connection& c : qAsConst(m_connections))
            QObject::disconnect(c);
    }

    // Whether the view was told to paint index again. A tree view repaints its whole
    // viewport for any range wider than one cell (the model tells its label changes so,
    // once, over its top-level rows); a single cell it repaints alone. Rows inserted
    // above it give it a new row to paint.
    bool repaints(const QModelIndex& index) const
    {
        for (const auto& range : m_changed) {
            if (range.first != range.second)
                return true;
            if (range.first == index.sibling(index.row(), range.first.column()))
                return true;
        }
        for (QModelIndex row = index.sibling(index.row(), 0); row.isValid(); row = row.parent()) {
            if (m_inserted.contains(QPersistentModelIndex(row)))
                return true;
        }
        return false;
    }

private:
    QList<QPair<QPersistentModelIndex, QPersistentModelIndex>> m_changed;
    QList<QPersistentModelIndex> m_inserted;
    QList<QMetaObject::Connection> m_connections;
};

// The rows the view shows, by their place (row numbers from the top), with both columns.
void shownRows(const QTreeView* view, const QModelIndex& parent, const QString& place,
               QMap<QString, QPair<QPersistentModelIndex, QString>>& rows)
{
    const QAbstractItemModel* model = view->model();
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex index = model->index(r, 0, parent);
        const QString here = place + QLatin1Char('/') + QString::number(r);
        rows.insert(here, qMakePair(QPersistentModelIndex(index),
                                    index.data().toString() + QLatin1String(" | ")
                                        + index.sibling(r, 1).data().toString()));
        if (view->isExpanded(index))
            shownRows(view, index, here, rows);
    }
}

QModelIndex atPlace(const QAbstractItemModel* model, const QString& place)
{
    QModelIndex index;
    for (const QString& row : place.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        index = model->index(row.toInt(), 0, index);
    return index;
}

void undo() { oxScene->undoStack()->undo(); }
void redo() { oxScene->undoStack()->redo(); }

}  // namespace

Q_DECLARE_METATYPE(Change)

class TestViewRepaint : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void changedRowsRepaint_data();
    void changedRowsRepaint();
    void openEditorFollowsTheHost();

private:
    // The pane's refresh of the view's requests: the strongest pending request wins.
    void refresh() { requests.refresh(f->model()); }

    std::unique_ptr<ViewFixture> f;
    OxNode* other = nullptr;
    OxNumericProperty* alias = nullptr;
    PaneRequests requests;
};

void TestViewRepaint::init()
{
    f.reset(new ViewFixture);
    // Another node with an alias of abc, and Bend linked to lBend: rows whose text comes
    // from another property.
    other = new OxNode(QStringLiteral("Other"));
    oxScene->addNode(other);
    oxScene->selectNode(other);
    alias = qobject_cast<OxNumericProperty*>(f->abc->createAlias());
    alias->setName(QStringLiteral("AbcAlias"));
    other->addProperty(alias);
    f->bend->linkProperty(f->lBend);
    requests = PaneRequests();
    OxPropertyHierarchyEditView* view = f->view.get();
    requests.watch(view, nullptr);
    f->model()->rebuild(true, false);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    view->expandAll();
    QCoreApplication::processEvents();
    oxScene->undo()->clear();
}

void TestViewRepaint::cleanup()
{
    f.reset();
}

void TestViewRepaint::changedRowsRepaint_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QList<Change>>("steps");

    const QList<QPair<const char*, Change>> changes{
        {"value", [](ViewFixture& rig) { rig.unbend->setValue(0.25); }},
        {"scalar", [](ViewFixture& rig) { rig.scalarLink->setScalar(2.0); }},
        {"link type", [](ViewFixture& rig) { rig.scalarLink->setType(OxERCLink::ERCAdd); }},
        {"key interpolation", [](ViewFixture& rig) { rig.keyedLink->setKeyInterpolation(OxERCLink::TCB); }},
        {"save with", [](ViewFixture& rig) { rig.mulLink->setSaveWithOutput(false); }},
        {"add key", [](ViewFixture& rig) { rig.keyedLink->addKeyValue(20.0, 2.0); }},
        {"key value", [](ViewFixture& rig) { rig.keyedLink->setKeyValue(0, 3.0); }},
        {"remove key", [](ViewFixture& rig) { rig.keyedLink->removeKeyValue(0); }},
        {"add link", [](ViewFixture& rig) {
             OxERCLink::createErcLinkOfType(rig.unbend, rig.twist, OxERCLink::ERCDeltaAdd, -1);
         }},
        {"remove link", [](ViewFixture& rig) { rig.armBend->removeController(rig.scalarLink); }},
        {"property link", [](ViewFixture& rig) { rig.twist->linkProperty(rig.unbend); }},
        {"property unlink", [](ViewFixture& rig) { rig.lBend->unlink(); }},
        {"add alias", [](ViewFixture& rig) {
             OxProperty* made = rig.twist->createAlias();
             made->setName(QStringLiteral("TwistAlias"));
             rig.node->addProperty(made);
         }},
        {"remove aliased property", [](ViewFixture& rig) { OxPropertyHelper::helperRemoveProperty(rig.abc); }},
        {"label", [](ViewFixture& rig) { rig.armBend->setLabel(QStringLiteral("Arm")); }},
        {"name", [](ViewFixture& rig) { rig.smile->setName(QStringLiteral("CTRLGrin")); }},
        {"name the filter no longer takes", [](ViewFixture& rig) { rig.unbend->setName(QStringLiteral("Unfold")); }},
        {"label of a linked property", [](ViewFixture& rig) { rig.lBend->setLabel(QStringLiteral("Low")); }},
        {"label of an aliased property", [](ViewFixture& rig) { rig.abc->setLabel(QStringLiteral("ABC")); }},
        {"node label", [](ViewFixture& rig) { rig.node->setLabel(QStringLiteral("Thing")); }},
    };
    // The filter hides Twist, CTRLSmile and their rows, and follows renames.
    for (const QString& filter : {QString(), QStringLiteral("b")}) {
        const QString filtered = filter.isEmpty() ? QString() : QStringLiteral(", filtered");
        for (const auto& change : changes) {
            const QString name = QString::fromLatin1(change.first) + filtered;
            QTest::newRow(qPrintable(name)) << filter << QList<Change>{change.second};
            QTest::newRow(qPrintable(name + QLatin1String(", undone")))
                << filter << QList<Change>{change.second, [](ViewFixture&) { undo(); }};
            QTest::newRow(qPrintable(name + QLatin1String(", redone")))
                << filter << QList<Change>{change.second, [](ViewFixture&) { undo(); },
                                           [](ViewFixture&) { redo(); }};
        }
    }
}

// Each step is a user action and its refresh; the last one is watched.
void TestViewRepaint::changedRowsRepaint()
{
    QFETCH(QString, filter);
    QFETCH(QList<Change>, steps);
    OxPropertyHierarchyEditView* view = f->view.get();
    view->setFilterString(filter);
    view->expandAll();
    for (int i = 0; i < steps.size(); ++i) {
        QMap<QString, QPair<QPersistentModelIndex, QString>> before;
        shownRows(view, QModelIndex(), QString(), before);
        HeardChanges heard(view->model());
        {
            OxUndoStep step;
            steps.at(i)(*f);
        }
        refresh();
        if (i + 1 < steps.size())
            continue;
        QVERIFY(oxScene->undoStack()->count() > 0);

        OxPropertyHierarchyEditViewModel fresh;
        OxPropertyHierarchyEditViewFilterModel freshFilter(&fresh);
        freshFilter.setFilterString(filter);
        fresh.rebuild(true, false);
        QMap<QString, QPair<QPersistentModelIndex, QString>> after;
        shownRows(view, QModelIndex(), QString(), after);
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            const QModelIndex freshRow = atPlace(&freshFilter, it.key());
            const QString freshText = freshRow.data().toString() + QLatin1String(" | ")
                                      + freshRow.sibling(freshRow.row(), 1).data().toString();
            QCOMPARE(it.value().second, freshText);
            const auto was = before.constFind(it.key());
            if (was != before.cend() && was.value().second == it.value().second)
                continue;
            QVERIFY2(heard.repaints(it.value().first),
                     qPrintable(QStringLiteral("%1 \"%2\", was \"%3\": not repainted")
                                    .arg(it.key(), it.value().second,
                                         was == before.cend() ? QString() : was.value().second)));
        }
    }
}

// An editor open on a row shows what the host holds after a change made elsewhere (an
// undo, the Parameters pane); leaving the row then writes nothing old back.
void TestViewRepaint::openEditorFollowsTheHost()
{
    OxPropertyHierarchyEditView* view = f->view.get();
    const QModelIndex index = f->row(ViewFixture::scalarPath());
    QVERIFY(index.isValid());
    view->scrollTo(index);
    view->setCurrentIndex(index);
    auto* editor = qobject_cast<OxLabeledSlider*>(view->indexWidget(index));
    QVERIFY(editor);
    QCOMPARE(editor->slider()->getValue(), 0.5f);
    {
        OxUndoStep step;
        f->scalarLink->setScalar(2.0);
    }
    refresh();
    QCOMPARE(editor->slider()->getValue(), 2.0f);
    undo();
    refresh();
    QCOMPARE(editor->slider()->getValue(), 0.5f);
    redo();
    refresh();
    view->setCurrentIndex(index.parent());
    QCoreApplication::processEvents();
    QCOMPARE(f->scalarLink->getScalar(), 2.0);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestViewRepaint test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_viewrepaint.moc"

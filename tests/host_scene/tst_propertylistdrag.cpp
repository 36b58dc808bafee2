// The property-list drag data: what goes in comes out, as long as it is still in the scene;
// bytes from anywhere else come out as nothing.

#include "scenefixture.h"

#include "oxpropertylistdrag.h"

#include <QRandomGenerator>
#include <QUuid>
#include <QtEndian>

namespace {

const QString mimeType = QString::fromLatin1(OxPropertyListDrag::s_mimeType);

// Where the fields of our own data sit: magic (4 bytes), token (4-byte length, 16 bytes),
// count (4 bytes), then 8 bytes per property.
const int TokenAt = 8;
const int CountAt = 24;
const int FirstIdAt = 28;

QMimeData* mimeWith(const QByteArray& bytes)
{
    auto* data = new QMimeData;
    data->setData(mimeType, bytes);
    return data;
}

}  // namespace

class TestPropertyListDrag : public QObject
{
    Q_OBJECT

private slots:
    void init() { f = new SceneFixture; }
    void cleanup()
    {
        delete f;
        f = nullptr;
    }

    void roundTrip();
    void refusesDamagedOrForeignData_data();
    void refusesDamagedOrForeignData();
    void randomBytesNeverResolveToTheDead();
    void staleDrags();

private:
    SceneFixture* f = nullptr;
};

void TestPropertyListDrag::roundTrip()
{
    auto* binding = new OxBoneBinding(f->hip, f->figure);
    OxFloatProperty* bindingProp = addFloat(binding, "Scale", 1.0);
    OxProperty* alias = f->bend->createAlias();
    QCOMPARE(f->plain->addProperty(alias), 0);
    auto* text = new OxStringProperty(QStringLiteral("note"));
    QCOMPARE(f->prop->addProperty(text), 0);

    // Order and repeats are kept; every kind of property travels.
    const QList<OxProperty*> sent{f->hipX, f->privScale, bindingProp, alias, text, f->a, f->hipX};
    OxPropertyListDrag drag(sent);
    QVERIFY(drag.hasFormat(mimeType));
    QCOMPARE(drag.properties(), sent);

    // Through a plain QMimeData, as a drop hands it over.
    QScopedPointer<QMimeData> copy(mimeWith(drag.data(mimeType)));
    QList<OxProperty*> received{f->b};
    QVERIFY(OxPropertyListDrag::decode(copy.data(), received));
    QCOMPARE(received, QList<OxProperty*>{f->b} + sent);

    // An empty list is valid data with nothing in it.
    OxPropertyListDrag empty{QList<OxProperty*>()};
    received.clear();
    QVERIFY(OxPropertyListDrag::decode(&empty, received));
    QVERIFY(received.isEmpty());
}

void TestPropertyListDrag::refusesDamagedOrForeignData_data()
{
    QTest::addColumn<QString>("damage");

    QTest::newRow("no data") << "null";
    QTest::newRow("another format only") << "text";
    QTest::newRow("empty") << "empty";
    QTest::newRow("another process's token") << "token";
    QTest::newRow("another magic") << "magic";
    QTest::newRow("cut in the last entry") << "cut 1";
    QTest::newRow("cut to the header") << "cut 16";
    QTest::newRow("cut in the header") << "cut 24";
    QTest::newRow("a byte too many") << "extra";
    QTest::newRow("count larger than the entries") << "count +1";
    QTest::newRow("count smaller than the entries") << "count -1";
    QTest::newRow("negative count") << "count neg";
    QTest::newRow("huge count") << "count huge";
    QTest::newRow("plain text in our format") << "words";
}

void TestPropertyListDrag::refusesDamagedOrForeignData()
{
    QFETCH(QString, damage);

    const OxPropertyListDrag drag({f->a, f->hipX});
    QByteArray bytes = drag.data(mimeType);
    QCOMPARE(bytes.size(), FirstIdAt + 2 * 8);
    QScopedPointer<QMimeData> data;
    const QStringList words = damage.split(QLatin1Char(' '));
    const QString what = words.at(0);
    if (what == QLatin1String("text")) {
        data.reset(new QMimeData);
        data->setText(QStringLiteral("Plain/a"));
    } else if (what != QLatin1String("null")) {
        if (what == QLatin1String("empty")) {
            bytes.clear();
        } else if (what == QLatin1String("token")) {
            bytes.replace(TokenAt, 16, QUuid::createUuid().toRfc4122());
        } else if (what == QLatin1String("magic")) {
            bytes[0] = char(bytes.at(0) ^ 0x20);
        } else if (what == QLatin1String("cut")) {
            bytes.chop(words.at(1).toInt());
        } else if (what == QLatin1String("extra")) {
            bytes.append('\0');
        } else if (what == QLatin1String("count")) {
            const qint32 count = qFromBigEndian<qint32>(bytes.constData() + CountAt);
            const QString how = words.at(1);
            const qint32 changed = how == QLatin1String("+1") ? count + 1
                                   : how == QLatin1String("-1") ? count - 1
                                   : how == QLatin1String("neg") ? -1
                                                                 : 0x7fffffff;
            qToBigEndian<qint32>(changed, bytes.data() + CountAt);
        } else if (what == QLatin1String("words")) {
            bytes = QByteArrayLiteral("Plain/a\nhip/xrot\n");
        }
        data.reset(mimeWith(bytes));
    }

    QList<OxProperty*> list{f->b};
    QVERIFY(!OxPropertyListDrag::decode(data.data(), list));
    // Nothing added, nothing lost.
    QCOMPARE(list, QList<OxProperty*>{f->b});
}

void TestPropertyListDrag::randomBytesNeverResolveToTheDead()
{
    // Random bytes, alone and behind a valid header; whatever comes out must be a live
    // property of the scene, and nearly always nothing does.
    QList<OxProperty*> alive;
    for (OxNodeIterator it = f->scene->nodeListIterator(); it.hasNext();) {
        OxNode* node = it.next();
        for (OxPropertyIterator p = node->propertyListIterator(); p.hasNext();)
            alive << p.next();
        for (OxPropertyIterator p = node->privatePropertyListIterator(); p.hasNext();)
            alive << p.next();
    }
    const QByteArray header = OxPropertyListDrag({f->a}).data(mimeType).left(CountAt);
    QRandomGenerator random(20261222);
    int decoded = 0;
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes(int(random.bounded(80)), Qt::Uninitialized);
        for (char& c : bytes)
            c = char(random.bounded(256));
        if (round % 2) {
            // A plausible count for the random ids that follow.
            const int n = int(random.bounded(6));
            QByteArray count(4, '\0');
            qToBigEndian<qint32>(n, count.data());
            bytes = header + count + bytes.left(8 * n);
            if (bytes.size() != FirstIdAt + 8 * n)
                continue;
        }
        QScopedPointer<QMimeData> data(mimeWith(bytes));
        QList<OxProperty*> list;
        OxPropertyListDrag::decode(data.data(), list);
        for (OxProperty* prop : qAsConst(list))
            QVERIFY(alive.contains(prop));
        decoded += list.size();
    }
    QCOMPARE(decoded, 0);
}

void TestPropertyListDrag::staleDrags()
{
    const OxPropertyListDrag drag({f->a, f->hipX, f->b, f->scale});

    // A property deleted after the drag was made drops out; the others stay.
    delete f->hipX;
    f->hipX = nullptr;
    QCOMPARE(drag.properties(), (QList<OxProperty*>{f->a, f->b, f->scale}));

    // So does one that left the scene with its node...
    f->scene->removeNode(f->prop);
    QCOMPARE(drag.properties(), (QList<OxProperty*>{f->a, f->b}));

    // ...or that is alive but no longer in any scene.
    OxProperty* b = f->b;
    QVERIFY(f->plain->removeProperty(b));
    QCOMPARE(drag.properties(), QList<OxProperty*>{f->a});
    delete b;

    // A property that was never in the scene does not travel at all.
    OxFloatProperty loose(QStringLiteral("loose"));
    QCOMPARE(OxPropertyListDrag({&loose}).properties(), QList<OxProperty*>());

    // Loading another scene makes every older drag stale.
    OxSceneContents contents;
    auto* node = new OxNode(QStringLiteral("Plain"));
    addFloat(node, "a", 0.0);
    contents.nodes = {node};
    f->scene->replaceContents(contents);
    QList<OxProperty*> list;
    QVERIFY(OxPropertyListDrag::decode(&drag, list));
    QVERIFY(list.isEmpty());
}

QTEST_MAIN(TestPropertyListDrag)
#include "tst_propertylistdrag.moc"

// OxPropertyListDrag: drag data of a list of properties, encoded without addresses.

#include "oxpropertylistdrag.h"

#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxscene.h"

#include <QDataStream>
#include <QHash>
#include <QSet>
#include <QUuid>
#include <QVector>

const char* const OxPropertyListDrag::s_mimeType = "application/x-ox-property-list";

namespace {

// Identifies this process; data that carries another token is not ours to resolve.
const QByteArray& processToken()
{
    static const QByteArray token = QUuid::createUuid().toRfc4122();
    return token;
}

const quint32 Magic = 0x4f58504c;  // "OXPL"
const int MaxEntries = 1 << 20;

QByteArray encode(const QList<OxProperty*>& properties)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_15);
    out << Magic << processToken() << qint32(properties.size());
    for (const OxProperty* prop : properties)
        out << quint64(prop ? prop->getUniqueId() : 0);
    return bytes;
}

// Only what is alive in the scene right now can come out of a decode: the properties of
// every node and of the elements inside nodes (a figure's bindings). The walk stops once
// every id is found.
QHash<quint64, OxProperty*> findLive(const QVector<quint64>& ids)
{
    QHash<quint64, OxProperty*> found;
    QSet<quint64> wanted(ids.cbegin(), ids.cend());
    wanted.remove(0);
    if (!oxScene || wanted.isEmpty())
        return found;
    auto take = [&](OxProperty* prop) {
        if (wanted.contains(prop->getUniqueId()))
            found.insert(prop->getUniqueId(), prop);
    };
    auto search = [&](const OxElement* element) {
        for (int i = 0; i < element->getNumProperties(); ++i)
            take(element->getProperty(i));
        for (int i = 0; i < element->getNumPrivateProperties(); ++i)
            take(element->getPrivateProperty(i));
        return found.size() == wanted.size();
    };
    for (OxNodeIterator nodes = oxScene->nodeListIterator(); nodes.hasNext();) {
        const OxNode* node = nodes.next();
        if (search(node))
            return found;
        QList<OxElement*> inner;
        OxPropertyHelper::getInnerElements(node, inner);
        for (const OxElement* element : qAsConst(inner))
            if (search(element))
                return found;
    }
    return found;
}

}  // namespace

OxPropertyListDrag::OxPropertyListDrag(const QList<OxProperty*>& properties)
{
    setData(QString::fromLatin1(s_mimeType), encode(properties));
}

OxPropertyListDrag::~OxPropertyListDrag() = default;

QList<OxProperty*> OxPropertyListDrag::properties() const
{
    QList<OxProperty*> list;
    decode(this, list);
    return list;
}

bool OxPropertyListDrag::decode(const QMimeData* data, QList<OxProperty*>& properties)
{
    if (!data || !data->hasFormat(QString::fromLatin1(s_mimeType)))
        return false;
    QDataStream in(data->data(QString::fromLatin1(s_mimeType)));
    in.setVersion(QDataStream::Qt_5_15);
    quint32 magic = 0;
    QByteArray token;
    qint32 count = 0;
    in >> magic >> token >> count;
    if (in.status() != QDataStream::Ok || magic != Magic || token != processToken()
        || count < 0 || count > MaxEntries)
        return false;
    // All or nothing: data cut short or with bytes past its end is not what we wrote.
    if (in.device()->bytesAvailable() != qint64(count) * qint64(sizeof(quint64)))
        return false;
    QVector<quint64> ids(count);
    for (quint64& id : ids)
        in >> id;
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return false;

    const QHash<quint64, OxProperty*> live = findLive(ids);
    for (quint64 id : qAsConst(ids))
        if (OxProperty* prop = live.value(id))
            properties.append(prop);
    return true;
}

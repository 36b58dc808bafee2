/*
 * Packs a list of properties into drag data as ids and turns such data back into property
 * pointers. The constructor encodes; decode() looks up each id in a table built from the scene at
 * that moment, so no pointer travels in the bytes. Magic number, process token and count come
 * first, and data that fails on them is rejected before the scene is walked.
 */
#include "oxpropertylistdrag.h"

#include "oxnode.h"
#include "oxproperty.h"
#include "oxscene.h"

#include <QDataStream>
#include <QHash>
#include <QUuid>

const char* const OxPropertyListDrag::s_mimeType = "application/x-ox-property-list";

namespace {

// Identifies this process; data that carries another token is not ours to resolve.
const QByteArray& processToken()
{
    // Created on first use and then constant for the life of the process, so encode and decode
    // compare the same token.
    static const QByteArray token = QUuid::createUuid().toRfc4122();
    return token;
}

const quint32 Magic = 0x4f58504c;  // "OXPL"
const int MaxEntries = 1 << 20;

QByteArray encode(const QList<OxProperty*>& properties)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // decode() must set the same stream version, or the two sides could disagree on the layout.
    out.setVersion(QDataStream::Qt_5_15);
    out << Magic << processToken() << qint32(properties.size());
    // A null entry is written as id 0, so that the count still matches the ids that follow.
    for (const OxProperty* prop : properties)
        out << quint64(prop ? prop->getUniqueId() : 0);
    return bytes;
}

void collect(const OxPropertyIterator& list, QHash<quint64, OxProperty*>& byId)
{
    OxPropertyIterator it(list);
    while (it.hasNext()) {
        OxProperty* prop = it.next();
        byId.insert(prop->getUniqueId(), prop);
    }
}

// Only what is alive in the scene right now can come out of a decode.
QHash<quint64, OxProperty*> livePropertiesById()
{
    QHash<quint64, OxProperty*> byId;
    // Without a scene the table is empty, and a well-formed drag then decodes to nothing but still
    // succeeds.
    if (!oxScene)
        return byId;
    OxNodeIterator nodes = oxScene->nodeListIterator();
    while (nodes.hasNext()) {
        const OxNode* node = nodes.next();
        collect(node->propertyListIterator(), byId);
        collect(node->privatePropertyListIterator(), byId);
    }
    return byId;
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
    // The result can be ignored: on failure the list simply stays empty.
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

    const QHash<quint64, OxProperty*> live = livePropertiesById();
    for (qint32 i = 0; i < count; ++i) {
        quint64 id = 0;
        in >> id;
        // Truncated data keeps what was resolved so far and still counts as a success.
        if (in.status() != QDataStream::Ok)
            break;
        // Ids no longer alive are skipped; the others keep the order of the drag.
        if (OxProperty* prop = live.value(id))
            properties.append(prop);
    }
    return true;
}

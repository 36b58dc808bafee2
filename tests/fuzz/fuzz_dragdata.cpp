// Fuzz target of the property-list drag decoder: any bytes decode to nothing or to properties
// alive in the scene, never to anything else.

#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertylistdrag.h"
#include "oxscene.h"

#include <QCoreApplication>
#include <QSet>

#include <cstdio>
#include <cstdlib>

namespace {

QSet<OxProperty*> s_live;
QByteArray s_header;  // what this process's own drags start with: magic and token

void buildScene()
{
    auto* scene = new OxScene;
    for (int n = 0; n < 3; ++n) {
        auto* node = new OxNode(QStringLiteral("n%1").arg(n));
        scene->addNode(node);
        for (int p = 0; p < 4; ++p) {
            auto* prop = new OxFloatProperty(QStringLiteral("p%1").arg(p));
            node->addProperty(prop);
            s_live.insert(prop);
        }
    }
    OxPropertyListDrag drag(QList<OxProperty*>{*s_live.begin()});
    const QByteArray bytes = drag.data(QString::fromLatin1(OxPropertyListDrag::s_mimeType));
    // magic (4), token length (4) and token (16); the count and ids follow.
    s_header = bytes.left(24);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    buildScene();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses: raw bytes, or this process's header before them, so that the
    // fuzzer reaches the ids as well as the header checks.
    QByteArray bytes(reinterpret_cast<const char*>(data) + 1, int(size) - 1);
    if (data[0] & 1)
        bytes.prepend(s_header);
    QMimeData mime;
    mime.setData(QString::fromLatin1(OxPropertyListDrag::s_mimeType), bytes);
    QList<OxProperty*> out;
    const bool ok = OxPropertyListDrag::decode(&mime, out);
    if (!ok && !out.isEmpty()) {
        fprintf(stderr, "fuzz_dragdata: a refused decode gave properties\n");
        abort();
    }
    for (OxProperty* prop : qAsConst(out))
        if (!s_live.contains(prop)) {
            fprintf(stderr, "fuzz_dragdata: decoded something that is not a live property\n");
            abort();
        }
    return 0;
}

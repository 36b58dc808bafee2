// Fuzz target of the scene loader: any bytes load or are refused, and what loads saves to a
// file that loads again to the same bytes, at another frame too.

#include "oxscene.h"
#include "oxscenefile.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

// Feeds arbitrary bytes to the scene reader, puts accepted contents into one scene, saves it,
// reads the save into a second scene and compares the two saves byte for byte. Both scenes are
// made once in LLVMFuzzerInitialize and reused from input to input, so a run that gets through
// ends by emptying them. A broken rule goes to broken(), whose abort() the fuzzer records as a
// crash.
OxScene* s_first = nullptr;
OxScene* s_second = nullptr;

[[noreturn]] void broken(const char* what, const QString& detail, const QByteArray& a = QByteArray(),
                         const QByteArray& b = QByteArray())
{
    fprintf(stderr, "fuzz_sceneloader: %s: %s\n", what, qPrintable(detail));
    if (!a.isEmpty())
        fprintf(stderr, "--- first save\n%s\n", a.constData());
    if (!b.isEmpty())
        fprintf(stderr, "--- second save\n%s\n", b.constData());
    abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    s_first = new OxScene;
    s_second = new OxScene;
    // The first scene keeps its starting frame, so a save that depended on the current frame would
    // differ between the two.
    s_second->setFrame(7);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    OxSceneContents contents;
    QString error;
    if (!OxSceneFile::read(bytes, QStringLiteral("fuzz"), contents, &error)) {
        // A refusal is a normal outcome, but it must carry a reason that fits on one line.
        if (error.isEmpty())
            broken("refused without a reason", QString());
        if (error.contains(QLatin1Char('\n')))
            broken("a message of more than one line", error);
        return 0;
    }
    s_first->replaceContents(contents);
    const QByteArray saved = OxSceneFile::write(s_first, &error);
    if (saved.isEmpty())
        broken("a loaded scene cannot be saved", error);

    OxSceneContents again;
    if (!OxSceneFile::read(saved, QStringLiteral("saved"), again, &error))
        broken("a saved scene does not load again", error, saved);
    s_second->replaceContents(again);
    const QByteArray resaved = OxSceneFile::write(s_second, &error);
    if (resaved != saved)
        broken("load, save, load, save is not byte-stable", error, saved, resaved);

    // Nothing of this input stays for the next one.
    OxSceneContents none;
    s_first->replaceContents(none);
    OxSceneContents none2;
    s_second->replaceContents(none2);
    // No event loop runs here, so objects handed to deleteLater() would pile up without this call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

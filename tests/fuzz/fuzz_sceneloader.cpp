// Fuzz target of the scene loader: any bytes load or are refused, and what loads saves to a
// file that loads again to the same scene, by meaning, and to the same bytes, at another
// frame too.

#include "oxcontroller.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxscene.h"
#include "oxscenefile.h"

#include <QColor>
#include <QStringList>

#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

// Loads arbitrary bytes into one scene, saves it, loads the save into a second scene and compares
// the two, first as lines of text and then as saved bytes. Both scenes are made once by
// LLVMFuzzerInitialize and serve every input, so an input that loads must empty them before it
// ends. A failed check goes to broken(), which aborts, and that is how the fuzzer learns of it.
OxScene* s_first = nullptr;
OxScene* s_second = nullptr;

// Never returns, so a caller may go on as if its check had held. A save that is empty is not
// printed.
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

// Seventeen significant digits tell any two different finite doubles apart: 0.1 + 0.2 gives
// 0.30000000000000004 where 0.3 gives 0.29999999999999999. As text, a NaN also equals another NaN,
// which comparing the doubles would deny.
QString exact(double x)
{
    return QString::number(x, 'g', 17);
}

QString nameOf(const QObject* element)
{
    if (const auto* node = qobject_cast<const OxNode*>(element))
        return node->getName();
    return QStringLiteral("-");
}

QString refOf(const OxProperty* prop)
{
    return prop ? nameOf(prop->getOwner()) + QLatin1Char('/') + prop->getName() : QStringLiteral("-");
}

// Keys and links are written in the order the property gives them, so a save that only reorders
// them counts as a change.
QString numericText(const OxNumericProperty* num)
{
    QStringList parts{exact(num->getStoredRawValue()), exact(num->getDoubleDefaultValue()), exact(num->getDoubleMin()),
                      exact(num->getDoubleMax()), QString::number(num->isClamped()),
                      exact(num->getDoubleSensitivity()), refOf(num->getLinkedProperty())};
    for (int i = 0; i < num->getNumAnimKeys(); ++i)
        parts << QString::number(num->getAnimKeyFrame(i)) + QLatin1Char(':') + exact(num->getAnimKeyValue(i));
    if (const auto* e = qobject_cast<const OxEnumProperty*>(num))
        parts << e->getItems().join(QLatin1Char('|'));
    if (const auto* c = qobject_cast<const OxColorProperty*>(num)) {
        const QColor color = c->getColorValue();
        // At the host's sixteen bits, not a name's eight.
        parts << exact(color.hsvHueF()) << exact(color.hsvSaturationF()) << exact(color.alphaF());
    }
    if (const auto* n = qobject_cast<const OxNumericNodeProperty*>(num))
        parts << nameOf(n->getNodeValue());
    for (OxControllerIterator it = num->controllerListIterator(); it.hasNext();) {
        const auto* link = qobject_cast<const OxERCLink*>(it.next());
        if (!link || !link->getProperty())
            continue;
        parts << QStringLiteral("link %1 %2 %3 %4 %5").arg(refOf(link->getProperty())).arg(int(link->getType()))
                     .arg(exact(link->getScalar())).arg(int(link->getKeyInterpolation())).arg(link->getSaveWithOutput());
        // A key at 0.5 with value 1 and three zero parameters reads 0.5:1/0/0/0.
        for (int i = 0; i < link->getNumKeyValues(); ++i)
            parts << exact(link->getKey(i)) + QLatin1Char(':') + exact(link->getKeyValue(i)) + QLatin1Char('/')
                         + exact(link->getKeyParamT(i)) + QLatin1Char('/') + exact(link->getKeyParamC(i))
                         + QLatin1Char('/') + exact(link->getKeyParamB(i));
    }
    return parts.join(QLatin1Char(' '));
}

// What a scene holds, as the host reports it, every double to its last digit: a save that
// changes anything a file gave shows here, where a second save would only repeat it.
QStringList meaning(const OxScene* scene)
{
    QStringList out{QStringLiteral("range %1 %2").arg(scene->getPlayRangeStart()).arg(scene->getPlayRangeEnd())};
    for (OxNodeIterator it = scene->nodeListIterator(); it.hasNext();) {
        const OxNode* node = it.next();
        // All five strings go in with one call, so a node name or label holding something like %2
        // stays as it is. Chained calls would fill it in.
        out << QStringLiteral("node %1 %2 %3 %4 %5").arg(node->getName(), OxSceneFile::nodeKindName(node), node->getLabel(),
                                                       nameOf(node->getNodeParent()), nameOf(node->getSkeleton()));
        for (int list = 0; list < 2; ++list) {
            for (OxPropertyIterator pit = list == 0 ? node->propertyListIterator() : node->privatePropertyListIterator();
                 pit.hasNext();) {
                const OxProperty* prop = pit.next();
                // The four digits after the path are the list and the three flags: 1001 is a
                // hidden property of the private list that is neither rig property nor morph.
                QString line = QStringLiteral("  %1 %2 %3 %4 %5%6%7%8 %9").arg(prop->getName(), OxSceneFile::propertyTypeName(prop),
                                                                             prop->getLabel(), prop->getPath())
                                   .arg(list).arg(prop->isRigProperty()).arg(prop->isMorph()).arg(prop->isHidden())
                                   .arg(nameOf(prop->getDisplayNodeOverride()));
                // The alias test comes first: for an alias only its target is compared, whatever
                // type of property it is itself.
                if (prop->isAlias())
                    line += QStringLiteral(" alias of ") + refOf(prop->getAliasTarget());
                else if (const auto* text = qobject_cast<const OxStringProperty*>(prop))
                    line += QStringLiteral(" \"") + text->getValue() + QLatin1Char('"');
                else if (const auto* num = qobject_cast<const OxNumericProperty*>(prop))
                    line += QLatin1Char(' ') + numericText(num);
                out << line;
            }
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Static, because Qt's application object keeps a reference to argc and has to outlive this
    // call.
    static QCoreApplication app(*argc, *argv);
    s_first = new OxScene;
    s_second = new OxScene;
    s_second->setFrame(7);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    OxSceneContents contents;
    QString error;
    if (!OxSceneFile::read(bytes, QStringLiteral("fuzz"), contents, &error)) {
        if (error.isEmpty())
            broken("refused without a reason", QString());
        if (error.contains(QLatin1Char('\n')))
            broken("a message of more than one line", error);
        return 0;
    }
    s_first->replaceContents(contents);
    // An empty array is taken as failure, so from here on saved is never empty.
    const QByteArray saved = OxSceneFile::write(s_first, &error);
    if (saved.isEmpty())
        broken("a loaded scene cannot be saved", error);

    OxSceneContents again;
    if (!OxSceneFile::read(saved, QStringLiteral("saved"), again, &error))
        broken("a saved scene does not load again", error, saved);
    s_second->replaceContents(again);
    // Both at the play start, where raw values of keyed properties are compared.
    s_second->setFrame(s_first->getFrame());
    const QStringList given = meaning(s_first), kept = meaning(s_second);
    if (given != kept) {
        // Finds the first line that differs. value() gives an empty string past the end, so if one
        // list has 5 lines and the other only the first 4 of them, i stops at 4 and the missing
        // line prints as nothing.
        int i = 0;
        while (i < given.size() && i < kept.size() && given.at(i) == kept.at(i))
            ++i;
        broken("the first save changed the scene", given.value(i) + QStringLiteral("\n  became\n") + kept.value(i), saved);
    }
    // The first save was made at the first scene's own frame. Saving from frame 7 shows whether
    // the value at the current frame gets into the file.
    s_second->setFrame(7);
    const QByteArray resaved = OxSceneFile::write(s_second, &error);
    // Catches a failed second save too: resaved is then empty, saved is not, and error is printed
    // with it.
    if (resaved != saved)
        broken("load, save, load, save is not byte-stable", error, saved, resaved);

    // Nothing of this input stays for the next one.
    OxSceneContents none;
    s_first->replaceContents(none);
    OxSceneContents none2;
    s_second->replaceContents(none2);
    // Objects passed to deleteLater wait for an event loop, and none runs here. Without this call
    // they would pile up from input to input.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

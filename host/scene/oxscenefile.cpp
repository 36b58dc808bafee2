// OxSceneFile: scene files loaded and saved, as files and as bytes.

#include "oxscenefile.h"

#include "oxnode.h"
#include "oxproperty.h"
#include "oxscene.h"
#include "oxscenefileformat_p.h"
#include "oxscenefilereader_p.h"
#include "oxscenefilewriter_p.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <unistd.h>

using namespace OxSceneFileFormat;

namespace {

// What the system said, where the device has no reason of its own left.
QString writeError(const QFileDevice& file)
{
    const int code = errno;
    const QString reason = file.errorString();
    if (file.error() != QFileDevice::NoError && reason != QFile().errorString())
        return reason;
    return code ? QString::fromLocal8Bit(std::strerror(code)) : reason;
}

}  // namespace

bool OxSceneFile::load(const QString& path, OxScene* scene, QString* error)
{
    auto report = [&](const QString& what) {
        if (error)
            *error = what;
        return false;
    };
    if (!scene)
        return report(tr("%1: there is no scene to load into").arg(path));
    // A FIFO would block the program and a device may never end: only regular files.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return report(tr("%1: cannot open: not a regular file").arg(path));
    const qint64 limit = maxFileSize();
    if (info.size() > limit)
        return report(tr("%1: cannot open: the file has %2 bytes, more than the %3 a scene file may have")
                          .arg(path)
                          .arg(info.size())
                          .arg(limit));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return report(tr("%1: cannot open: %2").arg(path, file.errorString()));
    // What was checked may not be what was opened: read no more than the limit allows.
    const QByteArray data = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError)
        return report(tr("%1: cannot read: %2").arg(path, file.errorString()));
    if (data.size() > limit)
        return report(tr("%1: cannot open: the file has more than the %2 bytes a scene file may have")
                          .arg(path)
                          .arg(limit));

    OxSceneContents contents;
    if (!read(data, path, contents, error))
        return false;
    scene->replaceContents(contents);
    return true;
}

bool OxSceneFile::save(const QString& path, const OxScene* scene, QString* error)
{
    auto report = [&](const QString& what) {
        if (error)
            *error = what;
        return false;
    };
    QString why;
    const QByteArray data = write(scene, &why);
    if (data.isEmpty())
        return report(tr("%1: cannot save the scene: %2").arg(path, why));
    {
        // Never replace a good file by one that would not load again.
        OxSceneContents check;
        if (!read(data, path, check, &why))
            return report(tr("%1: cannot save the scene, it would not load again: %2").arg(path, why));
    }

    // The file is replaced by a new one: a FIFO or a device would become a regular file.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return report(tr("%1: cannot save: not a regular file").arg(path));

    // Unbuffered, so that the write that fails says why ("No space left on device", "File
    // too large"); a buffered one failed only in commit(), whose clean-up clears the reason.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return report(tr("%1: cannot write: %2").arg(path, file.errorString()));
    if (file.write(data) != data.size()) {
        const QString reason = writeError(file);
        file.cancelWriting();
        return report(tr("%1: cannot write: %2").arg(path, reason));
    }
    // Should anything still be buffered, commit() would write it without looking at how that
    // went: a full disk there would replace the file by a truncated one and report success.
    if (!file.flush()) {
        const QString reason = writeError(file);
        file.cancelWriting();
        return report(tr("%1: cannot write: %2").arg(path, reason));
    }
    if (!file.commit())
        return report(tr("%1: cannot write: %2").arg(path, writeError(file)));
    return true;
}

bool OxSceneFile::read(const QByteArray& json, const QString& source, OxSceneContents& out,
                       QString* error)
{
    OxSceneFileReader reader(source);
    if (reader.read(json, out))
        return true;
    if (error)
        *error = reader.error();
    return false;
}

QByteArray OxSceneFile::write(const OxScene* scene, QString* error)
{
    OxSceneFileWriter writer;
    QByteArray out;
    // Bytes gathered before a failure are dropped, so a caller never receives part of a scene.
    if (writer.write(scene, out))
        return out;
    if (error)
        *error = writer.error();
    return QByteArray();
}

qint64 OxSceneFile::maxFileSize()
{
    // Loading holds the bytes, the parsed document and the scene built from it at once:
    // the host program peaks at eight to nine times the file.
    static const qint64 limit = [] {
        const qint64 ceiling = (qint64(2) << 30) - (qint64(1) << 20);
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGESIZE);
        if (pages <= 0 || pageSize <= 0)
            return ceiling;
        return qMin(ceiling, qint64(pages) * pageSize / 16);
    }();
    return limit;
}

QString OxSceneFile::propertyTypeName(const OxProperty* prop)
{
    PropType type;
    // The type is read only after propTypeOf() has set it; a null or unknown property gives an
    // empty string.
    return prop && propTypeOf(prop, type) ? propTypeToName(type) : QString();
}

QString OxSceneFile::nodeKindName(const OxNode* node)
{
    // The first cast that succeeds decides, so the specific kinds are tested before the plain
    // node. Casting null gives null, so a null node falls through to the empty string.
    if (qobject_cast<const OxLegacyFigure*>(node))
        return QStringLiteral("legacyFigure");
    if (qobject_cast<const OxSkeleton*>(node))
        return QStringLiteral("figure");
    if (qobject_cast<const OxBone*>(node))
        return QStringLiteral("bone");
    if (node)
        return QStringLiteral("node");
    return QString();
}

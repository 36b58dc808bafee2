// OxRigJob: one file loaded, worked on by one oxrig command, and written back.

#include "oxrigjob.h"

#include "oxrigcheck.h"
#include "oxrigengines.h"
#include "oxscenesummary.h"

#include "oxscene.h"
#include "oxscenefile.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// Loads one scene, runs one command on it and keeps the text and status in the job instead of
// printing them. The path in run is load, command, findings, save. runCommand fills the findings
// and a success flag, and only a bake or freeze that succeeded reaches the save. A load or save
// that fails ends as FileError, which takes the place of Findings.
OxRigFindings runCommand(const OxRigOptions& options, OxScene& scene, bool& succeeded)
{
    OxRigFindings findings;
    succeeded = true;
    switch (options.command) {
    case OxRigOptions::Check:
        findings = OxRigCheck::check(&scene);
        break;
    case OxRigOptions::Bake:
        succeeded = OxRigEngines::bake(&scene, options.control, options.keyed, findings);
        break;
    case OxRigOptions::Freeze: {
        OxRigEngines::FreezeSettings settings;
        settings.control = options.control;
        settings.properties = options.properties;
        settings.attenuate = options.attenuate;
        settings.attenuateMode = options.attenuateMode;
        settings.keyed = options.keyed;
        settings.restore = options.restore;
        settings.apply = options.apply;
        succeeded = OxRigEngines::freeze(&scene, settings, findings);
        break;
    }
    // Not reached from run, which answers a summary before it calls this.
    case OxRigOptions::Summary:
        break;
    }
    return findings;
}

}  // namespace

QString OxRigJob::sampleScene()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath()
                           + QStringLiteral("/" OX_DATA_FROM_BIN "/scenes/sample.oxscene"));
}

OxRigJob OxRigJob::run(const OxRigOptions& options, const QString& file)
{
    OxRigJob job;
    OxScene scene;
    QString error;
    if (!OxSceneFile::load(file, &scene, &error)) {
        job.err = error.simplified() + QLatin1Char('\n');
        job.status = FileError;
        return job;
    }
    if (options.command == OxRigOptions::Summary) {
        job.out = OxRigJob::tr("Scene           %1").arg(QDir::toNativeSeparators(file)) + QLatin1Char('\n')
                  + OxSceneSummary::summarize(&scene);
        return job;
    }

    bool succeeded = false;
    OxRigFindings findings = runCommand(options, scene, succeeded);
    for (OxRigFinding& f : findings) {
        f.file = file;
        job.out += (options.json ? f.toJson() : f.toText()) + QLatin1Char('\n');
    }
    // Severity plays no part here. A lone "info" such as nothing-changed also gives Findings, and
    // the scene is still written, since the engine run itself succeeded.
    if (!findings.isEmpty())
        job.status = Findings;
    if (!succeeded || (options.command != OxRigOptions::Bake && options.command != OxRigOptions::Freeze))
        return job;
    const QString target = options.inPlace ? file : options.output;
    // The findings stay in out when the save fails, so the caller still has them to print beside
    // the error.
    if (!OxSceneFile::save(target, &scene, &error)) {
        job.err += error.simplified() + QLatin1Char('\n');
        job.status = FileError;
    }
    return job;
}

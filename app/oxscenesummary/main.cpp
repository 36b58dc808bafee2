// oxscenesummary [SCENE]: loads a scene file (default: the bundled sample scene) and prints
// a summary of it. Exit status 1 with a one-line message when the file cannot be loaded,
// 2 for a wrong argument.

#include "oxcommandline.h"
#include "oxscene.h"
#include "oxscenefile.h"
#include "oxscenesummary.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

QString defaultScene()
{
    // The path starts from the executable's directory, so the sample is found whatever the working
    // directory is. applicationDirPath() needs the application object, so this must run after
    // main() has constructed it. cleanPath() folds any ".." segments, which keeps the printed path
    // readable.
    return QDir::cleanPath(QCoreApplication::applicationDirPath()
                           + QStringLiteral("/" OX_DATA_FROM_BIN "/scenes/sample.oxscene"));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("oxscenesummary"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("main", "Loads a scene file and prints what is in it."));
    parser.addPositionalArgument(QStringLiteral("scene"),
                                 QCoreApplication::translate("main", "The scene file (default: the sample scene)."),
                                 QStringLiteral("[SCENE]"));
    // Any result other than Continue is already an exit status, so main() hands it on unchanged.
    const int status = OxCommandLine::parse(parser);
    if (status != OxCommandLine::Continue)
        return status;

    QTextStream err(stderr);
    const QStringList args = parser.positionalArguments();
    if (args.size() > 1) {
        err << QCoreApplication::translate("main", "oxscenesummary: one scene file at most") << '\n';
        return OxCommandLine::UsageError;
    }
    const QString path = args.isEmpty() ? defaultScene() : args.first();

    OxScene scene;
    QString error;
    if (!OxSceneFile::load(path, &scene, &error)) {
        // simplified() turns line breaks and runs of spaces into single spaces, which keeps even a
        // multi-line error to one line.
        err << error.simplified() << '\n';
        return 1;
    }
    // Nothing goes to standard output before the load has succeeded. "Scene" is padded to 16
    // columns to line up with the labels summarize() writes, and the summary brings its own final
    // newline.
    QTextStream out(stdout);
    out << QCoreApplication::translate("main", "Scene           %1").arg(QDir::toNativeSeparators(path)) << '\n'
        << OxSceneSummary::summarize(&scene);
    return 0;
}

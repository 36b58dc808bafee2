// oxscenesummary [SCENE]: loads a scene file (default: the bundled sample scene) and prints
// a summary of it. Exit status 1 with a one-line message when the file cannot be loaded,
// 2 for a wrong argument.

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
    return QDir::cleanPath(QCoreApplication::applicationDirPath()
                           + QStringLiteral("/" OX_DATA_FROM_BIN "/scenes/sample.oxscene"));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("oxscenesummary"));
    QCoreApplication::setApplicationVersion(QStringLiteral(OX_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("main", "Loads a scene file and prints what is in it."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("scene"),
                                 QCoreApplication::translate("main", "The scene file (default: the sample scene)."),
                                 QStringLiteral("[SCENE]"));

    QTextStream err(stderr);
    if (!parser.parse(QCoreApplication::arguments())) {
        err << "oxscenesummary: " << parser.errorText().simplified() << ' '
            << QCoreApplication::translate("main", "(see oxscenesummary --help)") << '\n';
        return 2;
    }
    if (parser.isSet(help)) {
        QTextStream(stdout) << parser.helpText();
        return 0;
    }
    if (parser.isSet(version)) {
        QTextStream(stdout) << "oxscenesummary " << QCoreApplication::applicationVersion() << '\n';
        return 0;
    }
    const QStringList args = parser.positionalArguments();
    if (args.size() > 1) {
        err << QCoreApplication::translate("main", "oxscenesummary: one scene file at most") << '\n';
        return 2;
    }
    const QString path = args.isEmpty() ? defaultScene() : args.first();

    OxScene scene;
    QString error;
    if (!OxSceneFile::load(path, &scene, &error)) {
        err << error.simplified() << '\n';
        return 1;
    }
    QTextStream out(stdout);
    out << QCoreApplication::translate("main", "Scene           %1").arg(QDir::toNativeSeparators(path)) << '\n'
        << OxSceneSummary::summarize(&scene);
    return 0;
}

// oxrig: the rig tools without a window (check, bake, freeze, summary) for pipelines and farms.

#include "oxrigbatch.h"
#include "oxrigoptions.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

const int kBadUsage = 64;  // EX_USAGE

}  // namespace

int main(int argc, char** argv)
{
    // A core application: no display, no platform plug-in, no widget is ever made.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("oxrig"));
    QCoreApplication::setApplicationVersion(QStringLiteral(OXRIG_VERSION));

    QTextStream out(stdout);
    QTextStream err(stderr);
    const OxRigOptions options = OxRigOptions::parse(QCoreApplication::arguments());
    switch (options.outcome) {
    case OxRigOptions::Help:
    case OxRigOptions::Version:
        out << options.message;
        return 0;
    case OxRigOptions::BadUsage:
        err << options.message << '\n';
        return kBadUsage;
    case OxRigOptions::Run:
        break;
    }
    return OxRigBatch::run(options, out, err);
}

// Loads the catalogues for the user's languages.
#include "oxtranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

namespace {

const char kCatalogue[] = "oxpropertyhierarchyeditor";

} // namespace

QString OxTranslations::folder()
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    const QStringList candidates = { exeDir + QStringLiteral("/../translations"),
                                     exeDir + QStringLiteral("/../share/oxpropertyhierarchyeditor/translations") };
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isDir())
            return QDir::cleanPath(candidate);
    }
    return QString();
}

void OxTranslations::install(QCoreApplication* app, const QLocale& locale)
{
    auto* qt = new QTranslator(app);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;

    const QString dir = folder();
    if (dir.isEmpty())
        return;
    auto* ours = new QTranslator(app);
    if (ours->load(locale, QLatin1String(kCatalogue), QStringLiteral("_"), dir)
        || ours->load(QLatin1String(kCatalogue) + QStringLiteral("_en"), dir))
        QCoreApplication::installTranslator(ours);
    else
        delete ours;
}

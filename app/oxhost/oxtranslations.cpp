// Loads the catalogues for the user's languages.
#include "oxtranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Base name of the catalogue files; install() appends the language to it, as in
// oxpropertyhierarchyeditor_en.
const char kCatalogue[] = "oxpropertyhierarchyeditor";

} // namespace

QString OxTranslations::folder()
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    const QString dir = exeDir + QStringLiteral("/" OX_DATA_FROM_BIN "/translations");
    return QFileInfo(dir).isDir() ? QDir::cleanPath(dir) : QString();
}

void OxTranslations::install(QCoreApplication* app, const QLocale& locale)
{
    // Parented to the application so that it lives as long; one that loads nothing is deleted at
    // once.
    auto* qt = new QTranslator(app);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;

    const QString dir = folder();
    if (dir.isEmpty())
        return;
    // Installed after Qt's own translator because Qt searches the most recently installed one
    // first, so our texts win where both have one.
    auto* ours = new QTranslator(app);
    // The English file is tried just when no catalogue matches the locale.
    if (ours->load(locale, QLatin1String(kCatalogue), QStringLiteral("_"), dir)
        || ours->load(QLatin1String(kCatalogue) + QStringLiteral("_en"), dir))
        QCoreApplication::installTranslator(ours);
    else
        delete ours;
}

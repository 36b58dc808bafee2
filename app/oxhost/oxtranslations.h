#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

// The program's translations: Qt's own and ours (oxhost, the host library and the
// plug-in share one catalogue), for the user's languages. Where none of them has one,
// the English catalogue still gives the plural forms ("1 node", "2 nodes").
namespace OxTranslations {

// The folder the compiled catalogues are in, found from the program's own folder (the
// build tree is laid out as the installation); empty when there is none.
QString folder();

// Installs the translators on the application; they live as long as it does.
void install(QCoreApplication* app, const QLocale& locale = QLocale());

} // namespace OxTranslations

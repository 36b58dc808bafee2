#pragma once

#include "oxscripthost.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// What the oxhost command line asks for.
class OxHostOptions
{
    Q_DECLARE_TR_FUNCTIONS(OxHostOptions)
public:
    enum Outcome { Run, ShowHelp, ShowVersion, Invalid };

    // Reads the arguments (the program name first). On Invalid, errorText() says why in
    // one line.
    Outcome parse(const QStringList& arguments);
    QString errorText() const { return m_error; }
    QString helpText() const { return m_help; }

    // The sample scene and the plug-ins folder, found from the program's folder (the
    // build tree is laid out as the installation).
    static QString defaultScenePath();
    static QString defaultPluginsDir();

    QString scenePath;
    QStringList pluginsDirs;   // loaded in order
    bool pluginsDirGiven = false;
    QStringList selection;     // node ids, the first one primary
    QStringList scripts;       // run in order after the scene is loaded
    int scriptTimeLimit = OxScriptHost::kDefaultTimeLimit;  // seconds, 0 for no limit
    QString screenshotPath;
    QStringList dumpViews;     // object names of item views
    int depth = 8;
    bool quit = false;

private:
    QString m_error;
    QString m_help;
};

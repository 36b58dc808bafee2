#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// What one oxrig command line asks for, checked as far as it can be without the files.
struct OxRigOptions
{
    Q_DECLARE_TR_FUNCTIONS(OxRigOptions)

public:
    enum Command { Check, Bake, Freeze, Summary };
    enum Outcome { Run, Help, Version, BadUsage };

    Outcome outcome = Run;
    QString message;  // the help or version text, or what is wrong with the command line

    Command command = Check;
    QStringList files;
    QString output;      // -o, empty with --in-place
    bool inPlace = false;
    bool json = false;
    int jobs = 1;

    QString control;     // NODE/PROP
    QStringList properties;
    QString attenuate;
    int attenuateMode = 0;  // an OxERCFreeze::AttenuateMode
    bool keyed = false;
    bool restore = true;
    bool apply = true;

    // Everything but the files and -j, for a child that works on one file.
    QStringList perFileArguments;

    static OxRigOptions parse(const QStringList& arguments);
};

#pragma once

#include "oxrigoptions.h"

#include <QCoreApplication>
#include <QString>

// One file's work: load it into a scene of its own, run the command, write the result
// when the command succeeded. What it has to say is kept for the caller to print, so that
// files worked on at once still print in order.
struct OxRigJob
{
    Q_DECLARE_TR_FUNCTIONS(OxRigJob)

public:
    enum Status { Clean = 0, Findings = 1, FileError = 2 };

    QString out;  // for stdout
    QString err;  // for stderr
    Status status = Clean;

    static OxRigJob run(const OxRigOptions& options, const QString& file);
    // The sample scene the build or installed tree carries beside the program.
    static QString sampleScene();
};

#pragma once

#include "oxrigoptions.h"

class QTextStream;

// Works through the files of one command line and prints each file's report in the
// order given, whatever order they finish in. Answers the exit status: the worst file's.
//
// With -j N the files go to up to N child processes of oxrig itself, one file each. The
// scene layer is not safe on several threads at once: the global oxScene, the warning
// hook and the undo id registry are process-wide and unlocked.
class OxRigBatch
{
public:
    static int run(const OxRigOptions& options, QTextStream& out, QTextStream& err);
};

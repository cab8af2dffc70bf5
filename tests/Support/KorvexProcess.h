#pragma once

#include <QString>
#include <QStringList>

#include <string>

// What one run of the korvex program left.
struct KorvexOutcome {
    int exitCode = -1;
    std::string out; // empty when standard output went to a file
    std::string err;
};

// Runs the korvex program built beside the test programs, with this test program's private
// home and settings; standard output goes to `standardOutputFile` when one is given.
KorvexOutcome runKorvex(const QStringList& arguments, const QString& workingFolder = {},
                        const QString& standardOutputFile = {});

// The same, started in a working folder removed before the program runs: relative paths
// then cannot be made absolute.
KorvexOutcome runKorvexInRemovedFolder(const QStringList& arguments);

/*
 * Runs the korvex program and collects its exit code and output. Both public functions prepare a
 * QProcess and pass it to run, which starts it, waits and reads the results.
 */
#include "Support/KorvexProcess.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace {

// Working folder, redirection and child modifier must be set before this call, since the process
// starts here.
KorvexOutcome run(QProcess& process, const QStringList& arguments)
{
    const QString program = QCoreApplication::applicationDirPath() + "/../korvex";
    EXPECT_TRUE(QFileInfo(program).isExecutable()) << "build the korvex target first: " << program.toStdString();
    process.setProgram(program);
    process.setArguments(arguments);
    process.start();
    // Allows 120000 ms, two minutes, before the test fails.
    EXPECT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

} // namespace

KorvexOutcome runKorvex(const QStringList& arguments, const QString& workingFolder,
                        const QString& standardOutputFile)
{
    QProcess process;
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    if (!standardOutputFile.isEmpty())
        process.setStandardOutputFile(standardOutputFile);
    return run(process, arguments);
}

KorvexOutcome runKorvexInRemovedFolder(const QStringList& arguments)
{
    QTemporaryDir parent;
    // Converted before the fork, because the conversion allocates memory and the child may not.
    const QByteArray folder = (parent.path() + "/removed").toLocal8Bit();
    EXPECT_EQ(::mkdir(folder.constData(), 0700), 0);
    QProcess process;
    // In the child, between fork and exec: only async-signal-safe calls.
    process.setChildProcessModifier([&folder] {
        // Enters the folder first, then removes it, so the program starts in a folder that no
        // longer has a name. On failure the child exits before exec.
        if (::chdir(folder.constData()) != 0 || ::rmdir(folder.constData()) != 0)
            ::_exit(127);
    });
    return run(process, arguments);
}

#include "Support/KorvexProcess.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

KorvexOutcome runKorvex(const QStringList& arguments, const QString& workingFolder,
                        const QString& standardOutputFile)
{
    const QString program = QCoreApplication::applicationDirPath() + "/../korvex";
    EXPECT_TRUE(QFileInfo(program).isExecutable()) << "build the korvex target first: " << program.toStdString();
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    if (!standardOutputFile.isEmpty())
        process.setStandardOutputFile(standardOutputFile);
    process.start();
    EXPECT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

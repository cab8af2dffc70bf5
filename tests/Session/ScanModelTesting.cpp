/*
 * Supports tests of a scan model: a log that connects itself by reflection to the model's change
 * signals, a temporary folder addressed by relative paths, and waits for pool jobs and posted
 * events. A test makes its files, scans with scanToReady, then calls settle before it attaches a
 * log or checks results.
 */
#include "Session/ScanModelTesting.h"

#include "Support/FixtureTree.h"
#include "Support/TreeChecks.h"
#include "Support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMetaMethod>
#include <QThreadPool>
#include <QtTest/QTest>

SignalLog::SignalLog(const ScanModel& model)
{
    const QMetaObject& meta = ScanModel::staticMetaObject;
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("record()"));
    // Starting at methodOffset() leaves out inherited signals, such as destroyed of QObject.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        if (meta.method(i).methodType() == QMetaMethod::Signal)
            connect(&model, meta.method(i), this, slot);
    }
}

void SignalLog::record()
{
    std::string name = sender()->metaObject()->method(senderSignalIndex()).name().toStdString();
    // "selectedPathChanged" becomes "selectedPath"; the name must end in the suffix, as its text
    // is not checked.
    name.resize(name.size() - std::string_view("Changed").size());
    entries.push_back(std::move(name));
}

HomeFolder::HomeFolder()
    : dir_(TestEnvironment::home() + "/scan-XXXXXX")
    , root_(dir_.path().toStdString())
{
}

void HomeFolder::dir(std::string_view relative) const
{
    QDir().mkpath(QString::fromStdString(path(relative)));
}

void HomeFolder::file(std::string_view relative, size_t bytes) const
{
    const QString file = QString::fromStdString(path(relative));
    QDir().mkpath(QFileInfo(file).path());
    QFile out(file);
    if (out.open(QIODevice::WriteOnly))
        out.write(QByteArray(qsizetype(bytes), 'k'));
}

void settle()
{
    // A hop may send more work (a finished scan starts its comparison).
    for (int round = 0; round < 5; ++round) {
        // Jobs first, then events: a result posted by a job is delivered in the same round, and a
        // job it starts is waited for in the next.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
    }
}

bool scanToReady(ScanModel& model, const std::string& path)
{
    model.start(path);
    return QTest::qWaitFor([&] { return model.phase() == ScanModel::Phase::ready; }, 20000);
}

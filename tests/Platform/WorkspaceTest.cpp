#include "Platform/TrashMove.h"
#include "Platform/Workspace.h"
#include "Support/RecordingWorkspace.h"
#include "Support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <memory>

namespace {

TEST(Workspace, SetSharedInstallsAndGivesBackThePreviousOne)
{
    RecordingWorkspace outer;
    EXPECT_EQ(&Workspace::shared(), &outer);
    {
        RecordingWorkspace inner;
        Workspace::shared().copyText("/a/b");
        EXPECT_EQ(inner.copied, std::vector<QString>{"/a/b"});
    }
    EXPECT_EQ(&Workspace::shared(), &outer);
    EXPECT_EQ(Workspace::setShared(nullptr), &outer);
    EXPECT_EQ(Workspace::setShared(&outer), nullptr);
}

// Moves into the Trash of the test's own data folder ($XDG_DATA_HOME/Trash), never the user's.
class TrashMoveTest : public ::testing::Test {
protected:
    struct Outcome {
        int calls = 0;
        std::optional<QString> error;
        bool onMainThread = false;
    };

    // The Trash is chosen by HOME and XDG_DATA_HOME: another test may have moved HOME, and
    // an item outside the home's volume would go to that volume's own Trash.
    void SetUp() override
    {
        home_ = qgetenv("HOME");
        qputenv("HOME", TestEnvironment::home().toLocal8Bit());
        ASSERT_EQ(qgetenv("XDG_DATA_HOME"), TestEnvironment::dataFolder().toLocal8Bit());
        folder_ = TestEnvironment::home() + "/trash-move";
        ASSERT_TRUE(QDir().mkpath(folder_));
    }
    void TearDown() override
    {
        QDir(folder_).removeRecursively();
        qputenv("HOME", home_);
    }

    QString makeFile(const QString& name)
    {
        QFile file(folder_ + "/" + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("data");
        return file.fileName();
    }

    static QString trashed(const QString& name) { return TestEnvironment::dataFolder() + "/Trash/files/" + name; }

    Workspace::TrashCompletion recordInto(Outcome& outcome)
    {
        return [&outcome](const std::optional<QString>& error) {
            ++outcome.calls;
            outcome.error = error;
            outcome.onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        };
    }

    QByteArray home_;
    QString folder_;
    QObject context_;
};

TEST_F(TrashMoveTest, TheItemLandsInTheTrashAndTheCompletionComesOnTheMainThread)
{
    const QString path = makeFile("moved.txt");
    Outcome outcome;
    TrashMove::start(path, &context_, recordInto(outcome));
    EXPECT_EQ(outcome.calls, 0); // returns at once; the outcome comes through the event loop

    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.calls > 0; }, 10000));
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.error, std::nullopt);
    EXPECT_TRUE(outcome.onMainThread);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(QFileInfo::exists(trashed("moved.txt")));
    EXPECT_TRUE(QFileInfo::exists(TestEnvironment::dataFolder() + "/Trash/info/moved.txt.trashinfo"));
}

TEST_F(TrashMoveTest, AFailureCarriesTheSystemsDescription)
{
    Outcome outcome;
    TrashMove::start(folder_ + "/missing.txt", &context_, recordInto(outcome));

    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.calls > 0; }, 10000));
    EXPECT_EQ(outcome.calls, 1);
    ASSERT_TRUE(outcome.error);
    EXPECT_FALSE(outcome.error->isEmpty());
    EXPECT_TRUE(outcome.onMainThread);
}

TEST_F(TrashMoveTest, NoCompletionOnceTheContextIsGone)
{
    const QString path = makeFile("orphan.txt");
    Outcome outcome;
    auto context = std::make_unique<QObject>();
    TrashMove::start(path, context.get(), recordInto(outcome));
    context.reset();

    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(outcome.calls, 0);
    EXPECT_TRUE(QFileInfo::exists(trashed("orphan.txt"))); // the move itself still happened
}

} // namespace

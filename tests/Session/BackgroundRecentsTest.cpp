/*
 * Follows a list of recent folders through two additions and a removal: each call returns the new
 * list at once, while the settings file is written later, in the background. The test therefore
 * compares the returned lists first, waits for the pending work, and then reads both the file and
 * the stored list.
 */
#include "Session/BackgroundRecents.h"
#include "Session/ScanModel.h"
#include "Support/FixtureTree.h"
#include "Support/PreservedSettings.h"

#include "Platform/Defaults.h"

#include <QFile>

#include <gtest/gtest.h>

#include <chrono>

namespace {

// Order is kept, so comparing the result also checks that the newest folder comes first.
std::vector<QString> paths(const RecentFolders& folders)
{
    std::vector<QString> result;
    for (const RecentFolder& folder : folders)
        result.push_back(folder.path);
    return result;
}

// What the preferences file itself holds, not what the settings objects keep in memory.
QString onDisk()
{
    QFile file(Defaults::store().fileName());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// The model publishes each change at once; the file follows, with every change in order.
TEST(BackgroundRecents, ChangesArePublishedAtOnceAndWrittenInTheirOrder)
{
    PreservedSettings preserved;
    // Starts from an empty list, as the comparisons below name every entry.
    Defaults::store().remove(QString::fromLatin1(RecentsStore::key));
    FixtureTree tree;
    tree.dir("first");
    tree.dir("second");
    const QString first = QString::fromStdString(tree.path("first"));
    const QString second = QString::fromStdString(tree.path("second"));

    EXPECT_EQ(paths(BackgroundRecents::record(first, "first", 10)), (std::vector<QString>{first}));
    EXPECT_EQ(paths(BackgroundRecents::record(second, "second", 20)), (std::vector<QString>{second, first}));
    EXPECT_EQ(paths(BackgroundRecents::remove(first)), (std::vector<QString>{second}));

    // Before this returns, the file may still hold an earlier state.
    ASSERT_TRUE(ScanModel::waitForLastingWork(std::chrono::seconds(30)));
    const QString written = onDisk();
    EXPECT_TRUE(written.contains(second)) << written.toStdString();
    // Had the removal been written before the first addition, this path would still be there.
    EXPECT_FALSE(written.contains(first)) << written.toStdString();
    EXPECT_EQ(paths(RecentsStore::load()), (std::vector<QString>{second}));
}

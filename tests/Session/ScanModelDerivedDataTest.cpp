/*
 * Checks what a scan model derives from a finished scan: the free-space band that closes the
 * chart, the largest files and the cleanup suggestions. The fixture scans one small folder to the
 * ready phase, then each test moves the focus or starts a new scan and looks at how the derived
 * data follows. The band also depends on the shared display settings and the suggestion titles on
 * the shared language, so a test sets those before it asks.
 */
#include "Session/ScanModel.h"
#include "Support/ScanModelTesting.h"

#include "Model/DisplaySettings.h"
#include "Model/Localization.h"
#include "Chart/Theme.h"
#include "Support/PreservedSettings.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ScanModelDerivedData : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sizes are far apart, 7000 bytes against 300, so lib.js has to lead the list of
        // largest files.
        folder.file("proj/node_modules/lib.js", 7000);
        folder.file("proj/main.c", 300);
        ASSERT_TRUE(scanToReady(model, folder.root()));
    }
    // Runs before the members are destroyed, so the model is still alive while things settle.
    void TearDown() override { settle(); }

    // Members are built in this order and destroyed in reverse: the model goes first, then the
    // services it was made from.
    PreservedSettings preserved;
    HomeFolder folder;
    TestServices services;
    ScanModel model{services.make()};
};

} // namespace

TEST_F(ScanModelDerivedData, AScannedFolderThatIsNoVolumeRootClosesWithTheFreeSpaceAlone)
{
    ASSERT_TRUE(model.volume());
    DisplaySettings::shared().setShowFreeSpace(true);
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        const auto bands = model.trailingBands(scheme);
        ASSERT_EQ(bands.size(), 1u);
        EXPECT_EQ(bands[0].kind, Segment::Kind::free);
        EXPECT_EQ(bands[0].name, translated(QStringLiteral("Espace libre")));
        EXPECT_EQ(bands[0].size, model.volume()->free);
        EXPECT_EQ(bands[0].color, Theme::freeBand().resolve(scheme));
    }

    model.open(nodeAt(model.root().get(), "proj"), folder.path("proj"));
    EXPECT_TRUE(model.trailingBands(ColorScheme::dark).empty()); // a sub-folder is displayed
    model.goUp();
    // Back at the scanned folder, the empty list can now come from the setting alone.
    DisplaySettings::shared().setShowFreeSpace(false);
    EXPECT_TRUE(model.trailingBands(ColorScheme::dark).empty());
}

TEST_F(ScanModelDerivedData, InsightsFollowTheDisplayedFolderAndTheLanguage)
{
    const auto largest = model.largestFiles();
    ASSERT_EQ(largest.size(), 2u);
    EXPECT_EQ(largest[0].path, folder.path("proj/node_modules/lib.js"));

    // The second pass changes the language on the same model, so a title kept from the French pass
    // would fail.
    for (const Language shown : {Language::french, Language::english}) {
        Localizer::shared().setLanguage(shown);
        const auto suggestions = model.cleanupSuggestions();
        ASSERT_EQ(suggestions.size(), 1u);
        EXPECT_EQ(suggestions[0].title, translated(QStringLiteral("Dépendances npm")));
    }

    model.open(nodeAt(model.root().get(), "proj/node_modules"), folder.path("proj/node_modules"));
    ASSERT_EQ(model.largestFiles().size(), 1u);
    EXPECT_TRUE(model.cleanupSuggestions().empty()); // the displayed folder itself is not matched
}

// Each change of tree or focus has the displayed folder's insights worked out on the next idle
// turns, so that the sidebar finds them ready; asking before they are gives the same answer
// at once.
TEST_F(ScanModelDerivedData, InsightsAreReadyAfterIdleTurnsAndTheSameWhenAskedEarlier)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.insightsReady(); }, 5000)) << "after the scan";
    const auto largestOfRoot = model.largestFiles();
    EXPECT_EQ(largestOfRoot.size(), 2u);

    model.open(nodeAt(model.root().get(), "proj"), folder.path("proj"));
    // No event loop turn lies between the opening and this line.
    EXPECT_FALSE(model.insightsReady()) << "the new focus waits for an idle turn";
    const auto early = model.largestFiles();
    ASSERT_EQ(early.size(), 2u);
    EXPECT_EQ(early[0].path, folder.path("proj/node_modules/lib.js"));
    ASSERT_EQ(model.cleanupSuggestions().size(), 1u);
    EXPECT_TRUE(model.insightsReady()) << "asking finished both walks";

    model.goUp();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.insightsReady(); }, 5000));
    EXPECT_EQ(model.largestFiles(), largestOfRoot);
}

TEST_F(ScanModelDerivedData, ANewScanLetsGoOfTheTreeTheWalksHeld)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.insightsReady(); }, 5000));
    // A shared copy would itself keep the tree alive, and expired() could then never turn true.
    const std::weak_ptr<const FileNode> tree = model.root();
    model.rescan();
    EXPECT_FALSE(model.insightsReady());
    // Checked before any event is processed: rescan itself must drop every reference to the old
    // tree.
    EXPECT_TRUE(tree.expired());
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.phase() == ScanModel::Phase::ready; }, 20000));
}

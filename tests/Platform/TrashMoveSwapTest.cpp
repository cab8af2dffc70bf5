#include "Platform/TrashMove.h"

#include "Platform/TrashFolder.h"
#include "Platform/TrashMoveTesting.h"
#include "Support/CaseName.h"
#include "Support/FixtureTree.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace TrashMoveTesting;
using TrashMove::Status;

namespace {

enum class When { beforeThePin, betweenVerdictAndRename };

struct Swap {
    const char* what;
    const char* swapped; // the part of "scan/dir/id_ed25519" taken away
    bool byLink;         // replaced by a link to its twin under "secret"; otherwise by the twin itself
    When when;
};

void PrintTo(const Swap& s, std::ostream* out) { *out << s.what; }

// Someone who may write in the scanned folder swaps a folder on the way (or the item) for
// a link to the same place under "secret" once the move is confirmed: the secret stays,
// the move is refused, and nothing is left in the Trash.
class TrashMoveSwapTest : public testing::TestWithParam<Swap> {
protected:
    void SetUp() override
    {
        tree.file("scan/dir/id_ed25519");
        tree.file("secret/dir/id_ed25519");
        std::ofstream(tree.path("scan/dir/id_ed25519")) << "decoy";
        std::ofstream(tree.path("secret/dir/id_ed25519")) << "secret";
    }
    void TearDown() override { removeTree(TrashFolder::homePath()); }

    void swap() const
    {
        const std::string taken = tree.path(GetParam().swapped);
        const std::string twin = tree.path("secret" + std::string(GetParam().swapped).substr(4));
        ASSERT_EQ(std::rename(taken.c_str(), (taken + ".away").c_str()), 0);
        if (GetParam().byLink)
            fs::create_symlink(twin, taken);
        else
            ASSERT_EQ(std::rename(twin.c_str(), taken.c_str()), 0);
    }

    FixtureTree tree;
};

TEST_P(TrashMoveSwapTest, TheSecretStaysAndTheMoveIsRefused)
{
    const Swap& s = GetParam();
    const ScannedItem confirmed = confirm(tree.path("scan/dir/id_ed25519"), tree.path("scan"));
    if (s.when == When::beforeThePin)
        swap();
    const TrashMove::Outcome outcome = TrashMove::run(confirmed, {}, [&] {
        if (s.when == When::betweenVerdictAndRename)
            swap();
    });

    EXPECT_EQ(outcome.status, Status::changed);
    const std::string secret = s.byLink ? "secret/dir/id_ed25519" : "scan/dir/id_ed25519";
    EXPECT_EQ(contents(tree.path(secret)), "secret");
    EXPECT_TRUE(entries(TrashFolder::homePath() + "/files").empty());
    EXPECT_TRUE(entries(TrashFolder::homePath() + "/info").empty());
}

const Swap swaps[] = {
    {"scanned folder linked before the pin", "scan", true, When::beforeThePin},
    {"item's folder linked before the pin", "scan/dir", true, When::beforeThePin},
    {"item linked before the pin", "scan/dir/id_ed25519", true, When::beforeThePin},
    {"item's folder replaced before the pin", "scan/dir", false, When::beforeThePin},
    {"scanned folder linked after the verdict", "scan", true, When::betweenVerdictAndRename},
    {"item's folder linked after the verdict", "scan/dir", true, When::betweenVerdictAndRename},
    {"item linked after the verdict", "scan/dir/id_ed25519", true, When::betweenVerdictAndRename},
    {"item's folder replaced after the verdict", "scan/dir", false, When::betweenVerdictAndRename},
};

INSTANTIATE_TEST_SUITE_P(Swaps, TrashMoveSwapTest, testing::ValuesIn(swaps),
                         [](const auto& info) { return caseName(info.param.what); });

} // namespace

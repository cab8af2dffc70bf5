#include "Platform/TrashMove.h"

#include "Platform/TrashFolder.h"
#include "Platform/TrashMoveTesting.h"
#include "Support/CaseName.h"
#include "Support/FixtureTree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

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
    TrashMove::Hooks hooks;
    hooks.betweenVerdictAndRename = [&] {
        if (s.when == When::betweenVerdictAndRename)
            swap();
    };
    const TrashMove::Outcome outcome = TrashMove::run(confirmed, {}, hooks);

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

// Someone who may write in the scanned folder exchanges two real objects of the user's (two
// folders, or two files of the same size) once the move of one of them is confirmed: the
// other never goes, whatever the moment. Either the move is refused and nothing is left in
// the Trash, or (a folder on the way exchanged once the item's folder is pinned) the very
// item asked for goes.
enum class Moment { beforeThePin, betweenVerdictAndRename, betweenLastLookAndRename };

struct Exchange {
    const char* what;
    const char* moved;     // below "scan": the item asked for
    const char* exchanged; // below "scan": the object put in the place of `a`...
    const char* with;      // ... and this one
    Moment when;
    bool theItemGoes = false;
};

void PrintTo(const Exchange& e, std::ostream* out) { *out << e.what; }

// Files of one size, each holding its own name: told apart by their contents alone.
std::string filled(const std::string& name) { return name + std::string(4096 - name.size(), '.'); }

class TrashMoveExchangeTest : public testing::TestWithParam<Exchange> {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(tree.path("scan/vieux"));
        std::filesystem::create_directories(tree.path("scan/these"));
        for (const char* file : {"scan/vieux/data.bin", "scan/vieux/copie.bin", "scan/these/data.bin"})
            std::ofstream(tree.path(file)) << filled(file);
        before = everything();
    }
    void TearDown() override { removeTree(TrashFolder::homePath()); }

    void exchange() const
    {
        const std::string a = tree.path(std::string("scan/") + GetParam().exchanged);
        const std::string b = tree.path(std::string("scan/") + GetParam().with);
        if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0)
            return;
        ASSERT_EQ(errno, EINVAL) << "this file system cannot exchange";
        ASSERT_EQ(std::rename(a.c_str(), (a + ".x").c_str()), 0);
        ASSERT_EQ(std::rename(b.c_str(), a.c_str()), 0);
        ASSERT_EQ(std::rename((a + ".x").c_str(), b.c_str()), 0);
    }

    // Every file's contents, wherever it went: an exchange moves names, never data.
    std::multiset<std::string> everything() const
    {
        std::multiset<std::string> all;
        for (const auto& entry : fs::recursive_directory_iterator(tree.path("scan")))
            if (entry.is_regular_file())
                all.insert(*contents(entry.path().string()));
        return all;
    }

    FixtureTree tree;
    std::multiset<std::string> before;
};

TEST_P(TrashMoveExchangeTest, TheOtherObjectNeverGoes)
{
    const Exchange& e = GetParam();
    const ScannedItem confirmed = confirm(tree.path(std::string("scan/") + e.moved), tree.path("scan"));
    if (e.when == Moment::beforeThePin)
        exchange();
    TrashMove::Hooks hooks;
    hooks.betweenVerdictAndRename = [&] {
        if (e.when == Moment::betweenVerdictAndRename)
            exchange();
    };
    hooks.betweenLastLookAndRename = [&] {
        if (e.when == Moment::betweenLastLookAndRename)
            exchange();
    };
    const TrashMove::Outcome outcome = TrashMove::run(confirmed, {}, hooks);

    std::multiset<std::string> left = before;
    if (e.theItemGoes) {
        ASSERT_EQ(outcome.status, Status::moved);
        const std::string moved = filled(std::string("scan/") + e.moved);
        EXPECT_EQ(contents(TrashFolder::homePath() + "/files/" + outcome.trashedAs), moved);
        left.erase(left.find(moved));
        EXPECT_EQ(entries(TrashFolder::homePath() + "/info").size(), 1u);
    } else {
        EXPECT_EQ(outcome.status, Status::changed);
        EXPECT_TRUE(entries(TrashFolder::homePath() + "/files").empty());
        EXPECT_TRUE(entries(TrashFolder::homePath() + "/info").empty());
    }
    EXPECT_EQ(everything(), left) << "every other object stays in the scanned folder";
}

const Exchange exchanges[] = {
    {"a folder on the way exchanged before the pin", "vieux/data.bin", "vieux", "these", Moment::beforeThePin},
    {"a folder on the way exchanged after the verdict", "vieux/data.bin", "vieux", "these",
     Moment::betweenVerdictAndRename},
    {"a folder on the way exchanged at the last instant", "vieux/data.bin", "vieux", "these",
     Moment::betweenLastLookAndRename, true},
    {"the folder itself exchanged before the pin", "vieux", "vieux", "these", Moment::beforeThePin},
    {"the folder itself exchanged at the last instant", "vieux", "vieux", "these",
     Moment::betweenLastLookAndRename},
    {"the file exchanged with one of its size before the pin", "vieux/data.bin", "vieux/data.bin",
     "vieux/copie.bin", Moment::beforeThePin},
    {"the file exchanged with one of its size at the last instant", "vieux/data.bin", "vieux/data.bin",
     "vieux/copie.bin", Moment::betweenLastLookAndRename},
};

INSTANTIATE_TEST_SUITE_P(Exchanges, TrashMoveExchangeTest, testing::ValuesIn(exchanges),
                         [](const auto& info) { return caseName(info.param.what); });

TEST_F(TrashMoveExchangeTest, WithNothingExchangedTheItemGoes)
{
    const ScannedItem confirmed = confirm(tree.path("scan/vieux/data.bin"), tree.path("scan"));
    const TrashMove::Outcome outcome = TrashMove::run(confirmed, {});
    ASSERT_EQ(outcome.status, Status::moved);
    EXPECT_EQ(contents(TrashFolder::homePath() + "/files/" + outcome.trashedAs), filled("scan/vieux/data.bin"));
}

} // namespace

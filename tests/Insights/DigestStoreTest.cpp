/*
 * Checks how the digest of a scan is kept on disk as JSON and compared with the next scan of the
 * same root. The usual test calls DigestStore::compareAndStore twice on one root path: the first
 * call leaves a file, the second reads it back, and resolve() then asks about the items the new
 * digest lacks before the list of changes is final. The state that outlives a call is that file,
 * so a test clears it with freshRoot first or works in a folder of its own. Tests that plant a
 * file by hand make a call beforehand to create the folder. The last tests check which items
 * ScanDigest::make records.
 */
#include "Insights/DigestStore.h"

#include "Model/FileNode.h"
#include "Support/FixtureTree.h"
#include "Support/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {

// 2024-01-01 00:00:00.250 UTC, 725760000.25 s after the digests' reference date.
const QDateTime firstDate = QDateTime::fromMSecsSinceEpoch(1704067200250, Qt::UTC);
// Must differ from firstDate: previousDate then shows that the date came from the stored digest
// and not from the current one.
const QDateTime secondDate = firstDate.addDays(7);

QString digestFile(const std::string& rootPath)
{
    return TestEnvironment::dataFolder() + "/Korvex/Empreintes/" + QString::fromStdString(DigestStore::fileName(rootPath));
}

// A file that cannot be opened reads as empty, so a caller that compares two readings must first
// check that one of them holds something.
QByteArray readAll(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Creates or truncates the file but not the folder above it, which is why callers let
// compareAndStore run once beforehand.
bool writeAll(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
}

// The last member stays 0 here; the two tests about the weight of a digest set scannedEntries
// themselves afterwards.
ScanDigest digest(const std::string& rootPath, const QDateTime& date, int64_t total, std::map<std::string, int64_t> sizes)
{
    return {rootPath, date, total, std::move(sizes), 0};
}

// Every root path gets its own digest file: start each from nothing.
std::string freshRoot(const std::string& rootPath)
{
    QFile::remove(digestFile(rootPath));
    return rootPath;
}

// Growth and loss of the same amount weigh the same: 9000 to 0 and 0 to 9000 both give 9000. The
// result is unsigned so that it compares directly with values computed from size_t indexes.
uint64_t magnitude(const ScanChange& c)
{
    return uint64_t(std::abs(c.after - c.before));
}

// The comparison with the stored digest, shown for a scanned tree that holds none of the
// items the new digest leaves out: each of them is gone.
std::optional<ScanComparison> compared(const ScanDigest& current)
{
    // No value here means that no stored digest could be used, which differs from a comparison
    // that finds no changes.
    std::optional<PendingComparison> pending = DigestStore::compareAndStore(current);
    if (!pending)
        return std::nullopt;
    // resolve() is called on an rvalue, so the pending comparison is used up and must not be read
    // again. With a lookup that finds nothing, an item missing from the current digest ends with a
    // size of 0 and its last flag set.
    return std::move(*pending).resolve([](const std::string&) -> std::optional<int64_t> { return std::nullopt; });
}

} // namespace

// Builds scanned trees by hand. The nodes of a test all come from the one tree held here, so the
// trees before and after a change can live side by side, and no test frees a node.
class DigestStoreTest : public testing::Test {
protected:
    FileNode* file(std::string_view name, int64_t size) { return tree->add(name, false, size, 0); }

    // A folder sized and ordered as the scanner leaves it.
    FileNode* folder(std::string_view name, std::vector<FileNode*> kids)
    {
        // The folder starts at 0 and takes its size from its children once, here. Children must
        // therefore be complete before their folder is built; a later change to a child would not
        // reach its parents.
        FileNode* node = tree->add(name, true, 0, 0);
        for (const FileNode* kid : kids) {
            node->size += kid->size;
            node->fileCount += kid->fileCount;
        }
        // Sorting comes before setChildren because the stored order is the one a walk follows, and
        // it decides which of several equal items is met first. The vector is a copy, so the
        // caller's order is untouched.
        std::sort(kids.begin(), kids.end(), childBefore);
        tree->setChildren(node, kids);
        return node;
    }

    std::shared_ptr<FileTree> tree = std::make_shared<FileTree>();
};

// The expected names are written out in full because a digest is found again by its name alone:
// another hash or another base would look for the digests already on disk under other names and
// find none.
TEST(DigestStoreFileName, IsTheStoredHashOfThePathInBase36)
{
    // The length varies with the value: 36^11 is about 1.3162e17, so 133763957387083227 needs just
    // 12 digits, while the larger hashes here need 13.
    const std::pair<std::string, std::string> cases[] = {
        {"/", "2o1poe065jqim.json"},
        {"", "33niihzj4ux45.json"}, // the offset basis 14695981039346656037 itself
        {"a", "2o1zq2l0k3k3w.json"}, // (basis xor 0x61) * (2^44 + 435) mod 2^64 = 12642967877113212044
        {"/tmp", "10l3d5ox8hy3.json"}, // 133763957387083227: no leading zero
        {"/Users/léa/Vidéos", "29c9pp9y4rv8m.json"}, // bytes above 0x7f are not sign-extended
        {"/home/korvex", "3v3a4jty0p8xl.json"},
        {"/home/korvex/", "1n3wt84wnjnky.json"}, // a trailing slash is another folder
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(DigestStore::fileName(path), name) << path;
}

TEST(DigestStore, FirstScanStoresItsDigestAndTheNextComparesWithIt)
{
    const std::string root = freshRoot("/data/first");
    const ScanDigest first = digest(root, firstDate, 300, {{"/data/first/a", 200}, {"/data/first/b", 100}});

    // Nothing is stored for this root yet, so there is nothing to compare with; the call still
    // writes the digest, as the next check shows.
    EXPECT_FALSE(DigestStore::compareAndStore(first).has_value());
    // The text is compared byte for byte: members in a set order, slashes escaped, sizes in the
    // path order of the map. The quarter of a second has an exact binary form, so the date prints
    // without rounding and reads back equal to firstDate.
    EXPECT_EQ(readAll(digestFile(root)).toStdString(),
              R"({"rootPath":"\/data\/first","date":725760000.25,"total":300,)"
              R"("sizes":{"\/data\/first\/a":200,"\/data\/first\/b":100}})");

    // The same sizes at a later date: a comparison must come back, with its date and totals, even
    // though its list of changes is empty.
    const ScanDigest second = digest(root, secondDate, 300, first.sizes);
    const std::optional<ScanComparison> comparison = compared(second);
    ASSERT_TRUE(comparison.has_value());
    EXPECT_EQ(comparison->previousDate, firstDate);
    EXPECT_EQ(comparison->previousTotal, 300);
    EXPECT_EQ(comparison->currentTotal, 300);
    EXPECT_TRUE(comparison->changes.empty());
}

// Items are matched by path, so a renamed folder counts as one item gone and another arrived, and
// so do the files inside it. The folder and its files are reported separately, although the
// folder's size already includes theirs.
TEST_F(DigestStoreTest, ComparesTwoScansOfATreeThroughTheFile)
{
    const std::string root = freshRoot("/home/léa");
    FileNode* before = folder("léa", {folder("Photos", {file("plage.jpg", 4000), file("neige.jpg", 1000)}),
                                      file("notes.txt", 300), file("old.iso", 9000)});
    EXPECT_FALSE(DigestStore::compareAndStore(ScanDigest::make(*before, root, firstDate)).has_value());

    // Photos renamed Images, plage.jpg grown, old.iso gone, new.mov arrived, notes.txt untouched.
    FileNode* after = folder("léa", {folder("Images", {file("plage.jpg", 4500), file("neige.jpg", 1000)}),
                                     file("notes.txt", 300), file("new.mov", 7000)});
    const std::optional<ScanComparison> comparison =
        compared(ScanDigest::make(*after, root, secondDate));

    ASSERT_TRUE(comparison.has_value());
    EXPECT_EQ(comparison->previousDate, firstDate);
    EXPECT_EQ(comparison->previousTotal, 14300);
    EXPECT_EQ(comparison->currentTotal, 12800);
    // In order of magnitude: 9000, 7000, 5500, 5000, 4500, 4000, then 1000 twice. The totals are
    // 5000 + 300 + 9000 = 14300 before and 5500 + 300 + 7000 = 12800 after. An entry without the
    // last member is an item that is not gone.
    const std::vector<ScanChange> expected = {
        {"/home/léa/old.iso", "old.iso", 9000, 0, true},
        {"/home/léa/new.mov", "new.mov", 0, 7000},
        {"/home/léa/Images", "Images", 0, 5500},
        {"/home/léa/Photos", "Photos", 5000, 0, true},
        {"/home/léa/Images/plage.jpg", "plage.jpg", 0, 4500},
        {"/home/léa/Photos/plage.jpg", "plage.jpg", 4000, 0, true},
        {"/home/léa/Images/neige.jpg", "neige.jpg", 0, 1000},
        {"/home/léa/Photos/neige.jpg", "neige.jpg", 1000, 0, true},
    };
    // Stops the test on a mismatch, since the loop below indexes the changes by the length of the
    // expected list.
    ASSERT_EQ(comparison->changes.size(), expected.size());
    // Equal magnitudes come in no set order: compare magnitudes in order, then the contents.
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(magnitude(comparison->changes[i]), magnitude(expected[i])) << i;
    // The expected entries are all different and the two lists have the same length, so finding
    // each of them proves that nothing else was reported.
    for (const ScanChange& change : expected)
        EXPECT_NE(std::find(comparison->changes.begin(), comparison->changes.end(), change), comparison->changes.end())
            << change.path;
}

TEST(DigestStore, ReportsGrownShrunkNewAndGoneItemsOnly)
{
    struct Case {
        const char* what;
        std::map<std::string, int64_t> before, after;
        std::vector<ScanChange> changes;
    };
    // The name is the last part of the path, as "/r/d/a" gives "a". In the last case the
    // magnitudes are 100 for b, 50 for d, 10 for a and 5 for c; no two are equal, so the exact
    // order can be checked.
    const Case cases[] = {
        {"unchanged", {{"/r/a", 10}}, {{"/r/a", 10}}, {}},
        {"grown", {{"/r/a", 10}}, {{"/r/a", 25}}, {{"/r/a", "a", 10, 25}}},
        {"shrunk", {{"/r/a", 25}}, {{"/r/a", 10}}, {{"/r/a", "a", 25, 10}}},
        {"new", {}, {{"/r/a", 10}}, {{"/r/a", "a", 0, 10}}},
        {"gone or no longer among the largest", {{"/r/d/a", 10}}, {}, {{"/r/d/a", "a", 10, 0, true}}},
        {"largest change first",
         {{"/r/a", 100}, {"/r/b", 100}, {"/r/c", 5}},
         {{"/r/a", 90}, {"/r/b", 200}, {"/r/d", 50}},
         {{"/r/b", "b", 100, 200}, {"/r/d", "d", 0, 50}, {"/r/a", "a", 100, 90}, {"/r/c", "c", 5, 0, true}}},
    };
    for (const Case& c : cases) {
        // The cases share one root path. Without a fresh start, the first call of a case would
        // meet the digest left by the case before it.
        const std::string root = freshRoot("/r");
        // The totals 1000 and 900 have nothing to do with the sizes listed, which shows that they
        // are carried over as given and not summed again.
        DigestStore::compareAndStore(digest(root, firstDate, 1000, c.before));
        const std::optional<ScanComparison> comparison = compared(digest(root, secondDate, 900, c.after));
        ASSERT_TRUE(comparison.has_value()) << c.what;
        EXPECT_EQ(comparison->changes, c.changes) << c.what;
        EXPECT_EQ(comparison->previousTotal, 1000) << c.what;
        EXPECT_EQ(comparison->currentTotal, 900) << c.what;
    }
}

// The new digest keeps only the largest items: what it leaves out may still be on the disk.
// Such an item takes its size now from the tree; only what the tree no longer holds is gone.
TEST(DigestStore, AnItemTheNewDigestLeavesOutTakesItsSizeNowUnlessItIsGone)
{
    // The items cover the possible answers of the lookup: a smaller size, the same size, none,
    // zero and a larger size. "/t/big" is in both digests, so its size is already known.
    const std::map<std::string, int64_t> before = {
        {"/t/shrunk", 156'800'000}, {"/t/same", 40'000}, {"/t/gone", 9'000}, {"/t/emptied", 5'000},
        {"/t/grown", 10}, {"/t/big", 500'000}};
    const std::map<std::string, int64_t> after = {{"/t/big", 600'000}};
    const std::map<std::string, int64_t> inTheTree = {
        {"/t/shrunk", 128'000}, {"/t/same", 40'000}, {"/t/emptied", 0}, {"/t/grown", 90'010}, {"/t/big", 600'000}};
    const std::string root = freshRoot("/t");
    DigestStore::compareAndStore(digest(root, firstDate, 1, before));
    std::optional<PendingComparison> pending = DigestStore::compareAndStore(digest(root, secondDate, 1, after));
    ASSERT_TRUE(pending.has_value());

    std::vector<std::string> asked;
    const ScanComparison comparison = std::move(*pending).resolve([&](const std::string& path) {
        // Each path is recorded so that a needless lookup, such as one for "/t/big", fails the
        // test.
        asked.push_back(path);
        const auto found = inTheTree.find(path);
        return found == inTheTree.end() ? std::nullopt : std::optional<int64_t>(found->second);
    });
    // The order of the lookups is not part of what is tested, only the set of paths.
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"/t/emptied", "/t/gone", "/t/grown", "/t/same", "/t/shrunk"}))
        << "only what the new digest leaves out is looked up";
    // The magnitudes are 156,672,000, 100,000, 90,000, 9,000 and 5,000. "/t/same" drops out with a
    // change of 0. "/t/emptied" also ends at 0 but is still in the tree, so unlike "/t/gone" it
    // does not carry the last flag.
    EXPECT_EQ(comparison.changes, (std::vector<ScanChange>{
                                      {"/t/shrunk", "shrunk", 156'800'000, 128'000},
                                      {"/t/big", "big", 500'000, 600'000},
                                      {"/t/grown", "grown", 10, 90'010},
                                      {"/t/gone", "gone", 9'000, 0, true},
                                      {"/t/emptied", "emptied", 5'000, 0},
                                  }));
    EXPECT_EQ(comparison.previousDate, firstDate);
}

// The sixty largest changes are chosen once every item is looked up: items that only fell
// out of the new digest, unchanged, leave their places to real changes.
TEST(DigestStore, TheLargestChangesAreChosenAfterTheLookUp)
{
    std::map<std::string, int64_t> before, after, inTheTree;
    // If the choice came before the lookup, these 70 items would each look like a loss of 1000 and
    // take all sixty places from the real changes of 10. Once looked up they have a change of 0,
    // and the list would come out empty.
    for (int i = 0; i < 70; ++i)
        before["/u/kept" + std::to_string(i)] = inTheTree["/u/kept" + std::to_string(i)] = 1000;
    for (int i = 0; i < 60; ++i) {
        before["/u/changed" + std::to_string(i)] = 10;
        after["/u/changed" + std::to_string(i)] = 20;
    }
    const std::string root = freshRoot("/u");
    DigestStore::compareAndStore(digest(root, firstDate, 1, before));
    std::optional<PendingComparison> pending = DigestStore::compareAndStore(digest(root, secondDate, 1, after));
    ASSERT_TRUE(pending.has_value());
    const ScanComparison comparison = std::move(*pending).resolve([&](const std::string& path) {
        const auto found = inTheTree.find(path);
        return found == inTheTree.end() ? std::nullopt : std::optional<int64_t>(found->second);
    });
    ASSERT_EQ(comparison.changes.size(), ScanComparison::maxChanges);
    for (const ScanChange& change : comparison.changes)
        EXPECT_TRUE(change.path.starts_with("/u/changed")) << change.path;
}

TEST(DigestStore, KeepsTheSixtyLargestChangesLargestFirst)
{
    // 75 changed paths of magnitudes 1 to 75, grown, shrunk, new and gone in turn.
    std::map<std::string, int64_t> before, after;
    // 101 is prime, so the 75 products leave 75 different remainders and no path is used twice.
    // They also scatter the paths: 1, 2 and 3 give item37, item74 and item10, so path order says
    // nothing about magnitude.
    for (int i = 1; i <= 75; ++i) {
        const std::string path = "/big/item" + std::to_string((i * 37) % 101);
        switch (i % 4) {
        case 0: before[path] = 1000; after[path] = 1000 + i; break;
        case 1: before[path] = 1000; after[path] = 1000 - i; break;
        case 2: after[path] = i; break;
        case 3: before[path] = i; break;
        }
    }
    // An unchanged item with a large size: places go by the change, not by the size, so it must
    // not appear.
    before["/big/same"] = after["/big/same"] = 5000;
    const std::string root = freshRoot("/big");
    DigestStore::compareAndStore(digest(root, firstDate, 1, before));
    const std::optional<ScanComparison> comparison = compared(digest(root, secondDate, 1, after));

    ASSERT_TRUE(comparison.has_value());
    ASSERT_EQ(comparison->changes.size(), ScanComparison::maxChanges);
    // The places run from 75 down to 16; the changes of 1 to 15 are the ones left out.
    for (size_t i = 0; i < comparison->changes.size(); ++i)
        EXPECT_EQ(magnitude(comparison->changes[i]), 75 - i) << i;
}

TEST(DigestStore, AnUnusableDigestFileGivesNoComparisonAndIsReplaced)
{
    // In turn: text that is not a JSON object or ends early, an object that lacks one of its four
    // members, then members of the wrong type or range. 18446744073709551615 is 2^64 - 1, more
    // than an int64_t holds, and 10.5 is no whole number of bytes.
    const char* contents[] = {
        "",
        "not json",
        "[]",
        R"({"rootPath":"\/u","date":1.5,"total":10,"sizes":{"\/u\/a":10})", // cut short
        R"({"date":1.5,"total":10,"sizes":{}})",
        R"({"rootPath":"/u","total":10,"sizes":{}})",
        R"({"rootPath":"/u","date":1.5,"sizes":{}})",
        R"({"rootPath":"/u","date":1.5,"total":10})",
        R"({"rootPath":7,"date":1.5,"total":10,"sizes":{}})",
        R"({"rootPath":"/u","date":"2024-01-01T00:00:00Z","total":10,"sizes":{}})",
        R"({"rootPath":"/u","date":1.5,"total":10.5,"sizes":{}})",
        R"({"rootPath":"/u","date":1.5,"total":"10","sizes":{}})",
        R"({"rootPath":"/u","date":1.5,"total":10,"sizes":[]})",
        R"({"rootPath":"/u","date":1.5,"total":10,"sizes":{"/u/a":"10"}})",
        R"({"rootPath":"/u","date":1.5,"total":10,"sizes":{"/u/a":18446744073709551615}})",
        R"({"rootPath":"/u","date":1e300,"total":10,"sizes":{}})",
    };
    const ScanDigest current = digest("/u", secondDate, 10, {{"/u/a", 10}});
    for (const char* content : contents) {
        freshRoot("/u");
        DigestStore::compareAndStore(current); // makes the folder
        ASSERT_TRUE(writeAll(digestFile("/u"), content));
        // This call both rejects the planted file and writes the new digest over it. The call
        // after it gets a comparison only if that replacement happened.
        EXPECT_FALSE(DigestStore::compareAndStore(current).has_value()) << content;
        EXPECT_TRUE(DigestStore::compareAndStore(current).has_value()) << "not replaced: " << content;
    }
}

TEST(DigestStore, ReadsMembersInAnyOrderAndSlashesEitherWay)
{
    const std::string root = freshRoot("/any");
    DigestStore::compareAndStore(digest(root, firstDate, 0, {})); // makes the folder
    // Written by another folder's name too: the stored root path is not checked.
    ASSERT_TRUE(writeAll(digestFile(root), R"({"sizes":{"/any/a":5,"\/any\/b":7},"total":12,"date":0,"rootPath":"/elsewhere"})"));

    // Both spellings of a slash must give the same path. Were "\/any\/b" kept as written, it would
    // show up as gone and "/any/b" as new, and the changes would not be empty.
    const std::optional<ScanComparison> comparison =
        compared(digest(root, secondDate, 12, {{"/any/a", 5}, {"/any/b", 7}}));
    ASSERT_TRUE(comparison.has_value());
    // A stored date of 0 is the reference date itself, the start of 2001 in UTC.
    EXPECT_EQ(comparison->previousDate, QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(comparison->previousTotal, 12);
    EXPECT_TRUE(comparison->changes.empty());
}

TEST(DigestStore, SkipsMembersItDoesNotKnow)
{
    const std::string root = freshRoot("/extra");
    DigestStore::compareAndStore(digest(root, firstDate, 0, {})); // makes the folder
    // The unknown members hold nested arrays and objects and stand both before and between the
    // known ones: skipping has to end exactly at the matching bracket for the sizes to be read
    // afterwards.
    ASSERT_TRUE(writeAll(digestFile(root), R"({"note":{"a":[1,{"b":null},"c"],"d":true},"rootPath":"/extra",)"
                                           R"("date":0.5,"total":3,"more":[{},[]],"sizes":{"/extra/a":3}})"));
    const std::optional<ScanComparison> comparison =
        compared(digest(root, secondDate, 5, {{"/extra/a", 5}}));
    ASSERT_TRUE(comparison.has_value());
    EXPECT_EQ(comparison->changes, (std::vector<ScanChange>{{"/extra/a", "a", 3, 5}}));
}

// Something else than a regular file where a digest is kept is never opened: a FIFO would
// hold the comparison for good, a device would fill the memory. Nor is anything written
// through it.
TEST(DigestStore, WhatIsNotARegularFileIsNeitherReadNorReplaced)
{
    const struct {
        // Returns void because ASSERT_EQ, used for the FIFO, can only leave a function that
        // returns nothing.
        const char* what;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
        {"a link that leads nowhere", [](const std::string& p) { std::filesystem::create_symlink(p + ".gone", p); }},
        {"a link to /dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
    };
    const ScanDigest current = digest("/odd", secondDate, 10, {{"/odd/a", 10}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshRoot("/odd");
        DigestStore::compareAndStore(current); // makes the folder
        const std::string path = digestFile("/odd").toStdString();
        std::filesystem::remove(path);
        c.make(path);
        // lstat looks at the link itself. stat would follow it, and would fail on the link that
        // leads nowhere.
        struct stat before;
        ASSERT_EQ(::lstat(path.c_str(), &before), 0);
        // Run in a child process so that a blocked read ends there: SIGALRM kills the child after
        // 20 seconds and the test goes on.
        EXPECT_TRUE(runInChild([&] {
            ::alarm(20); // a read that blocks fails instead of holding the test
            EXPECT_FALSE(DigestStore::compareAndStore(current).has_value());
            return true;
        }));
        struct stat after;
        ASSERT_EQ(::lstat(path.c_str(), &after), 0);
        // st_mode holds the type as well as the permissions, so a regular file put in place of the
        // FIFO, folder or link would show here.
        EXPECT_EQ(after.st_mode, before.st_mode);
        // Writing through the dangling link would have created its target.
        EXPECT_FALSE(std::filesystem::exists(path + ".gone"));
        // Removes the link and not what it leads to. The leftover has to go before the next case,
        // as the QFile::remove in freshRoot does not delete a folder.
        std::filesystem::remove(path);
    }
}

// What a digest may weigh follows from the scan it is compared with: a few hundred bytes per
// entry above a floor that any digest of the 800 largest items fits. One that weighs more is
// not read, and the new digest replaces it.
TEST(DigestStore, ADigestHeavierThanItsScanAllowsIsNotReadAndIsReplaced)
{
    ScanDigest current = digest("/heavy", secondDate, 10, {{"/heavy/a", 10}});
    current.scannedEntries = 10;
    freshRoot("/heavy");
    DigestStore::compareAndStore(current); // makes the folder
    const QString file = digestFile("/heavy");
    {
        // The inner scope closes the file before the store looks at it.
        QFile sparse(file);
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(sparse.resize(qint64(1) << 30)); // a gigabyte of nothing, taking no room
    }
    // Makes sure the planted file really is over the limit; otherwise the missing comparison would
    // only show that its contents are not JSON.
    EXPECT_GT(QFileInfo(file).size(), DigestStore::weightLimit(current));
    EXPECT_FALSE(DigestStore::compareAndStore(current).has_value());
    // The new digest has a single entry, so a size under 1000 bytes means the gigabyte is gone
    // from the path.
    EXPECT_LT(QFileInfo(file).size(), 1000);
    EXPECT_TRUE(DigestStore::compareAndStore(current).has_value());
}

// A digest of many entries, within what a big scan allows, is compared entry by entry as it
// is read: only the largest changes are kept.
TEST(DigestStore, ALargeDigestIsComparedAsItIsRead)
{
    const std::string root = freshRoot("/many");
    DigestStore::compareAndStore(digest(root, firstDate, 0, {})); // makes the folder
    std::string text = R"({"rootPath":"/many","date":0,"total":1,"sizes":{)";
    constexpr int entries = 200'000;
    // File number i weighs i, so the expected order of the changes follows from the names. The
    // first entry alone has no comma before it.
    for (int i = 1; i <= entries; ++i)
        text += (i > 1 ? ",\"" : "\"") + std::string("/many/f") + std::to_string(i) + "\":" + std::to_string(i);
    text += "}}";
    ASSERT_TRUE(writeAll(digestFile(root), QByteArray::fromStdString(text)));

    // f7 keeps its size and so is no change; the other 199,999 files are missing from this digest
    // and count as gone.
    ScanDigest current = digest(root, secondDate, 7, {{"/many/f7", 7}, {"/many/new", 300'000}});
    // The limit follows the number of entries scanned, and the check below confirms that this
    // digest fits under it.
    current.scannedEntries = entries;
    ASSERT_LT(int64_t(text.size()), DigestStore::weightLimit(current));
    const std::optional<ScanComparison> comparison = compared(current);
    ASSERT_TRUE(comparison.has_value());
    ASSERT_EQ(comparison->changes.size(), ScanComparison::maxChanges);
    EXPECT_EQ(comparison->changes.front(), (ScanChange{"/many/new", "new", 0, 300'000}));
    // After the new item at 300,000 come the largest files gone: place 1 is f200000 and place 59
    // is f199942.
    for (size_t i = 1; i < comparison->changes.size(); ++i)
        EXPECT_EQ(comparison->changes[i], (ScanChange{"/many/f" + std::to_string(entries + 1 - i),
                                                      "f" + std::to_string(entries + 1 - i), entries + 1 - int(i), 0,
                                                      true}));
}

TEST(DigestStore, AFailedWriteKeepsThePreviousDigestWhole)
{
    // The digests go to a folder of the test's own, which an unprivileged child can reach.
    FixtureTree t;
    ::chmod(t.root().c_str(), 0755);
    // Root is not held back by folder permissions, so the child will switch to user 65534, which
    // must own the folder to create anything in it.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(t.root().c_str(), 65534, 65534), 0);
    }

    // Changing user and environment happens in a child because the first cannot be undone and the
    // second would redirect the digests of later tests.
    const bool ok = runInChild([&] {
        // The group goes first: once the user is no longer root, the process may not change its
        // group.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return false;
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(t.root()));
        const QString stored = QString::fromStdString(t.path("Korvex/Empreintes/")) + QString::fromStdString(DigestStore::fileName("/w"));

        EXPECT_FALSE(DigestStore::compareAndStore(digest("/w", firstDate, 10, {{"/w/a", 10}})).has_value());
        const QByteArray previous = readAll(stored);
        // An unreadable file would also give empty bytes, and the later equality check would then
        // prove nothing.
        EXPECT_FALSE(previous.isEmpty());

        // The folder turns read-only: the file itself stays writable, yet it must not be rewritten in place.
        EXPECT_EQ(::chmod(t.path("Korvex/Empreintes").c_str(), 0555), 0);
        const std::optional<ScanComparison> comparison =
            compared(digest("/w", secondDate, 99, {{"/w/b", 99}}));
        // The old digest can still be read, so a failed write costs the stored update but not the
        // comparison.
        EXPECT_TRUE(comparison.has_value());
        EXPECT_EQ(readAll(stored), previous);
        return true;
    });
    ::chmod(t.path("Korvex/Empreintes").c_str(), 0755);
    EXPECT_TRUE(ok);
}

TEST_F(DigestStoreTest, RecordsEverythingOfASmallTreeButTheInsideOfEmptyFolders)
{
    // The tree root is given as "/" and the paths below it must not start with two slashes.
    // "empty" is recorded with its size of 0, but the file "zero" inside it is not; the root
    // appears only as the total.
    FileNode* root = folder("", {folder("docs", {file("a.txt", 100), folder("empty", {file("zero", 0)})}),
                                 file("b.bin", 50)});
    const ScanDigest digest = ScanDigest::make(*root, "/", firstDate);

    EXPECT_EQ(digest.rootPath, "/");
    EXPECT_EQ(digest.date, firstDate);
    EXPECT_EQ(digest.total, 150);
    const std::map<std::string, int64_t> expected = {
        {"/docs", 100}, {"/docs/a.txt", 100}, {"/docs/empty", 0}, {"/b.bin", 50}};
    EXPECT_EQ(digest.sizes, expected);
}

TEST_F(DigestStoreTest, TiesAtTheLastPlaceGoToTheItemsMetFirst)
{
    // "A" and 799 of the files fill the record; "f799" ties with the last place and stays out;
    // then "A/x", met last, pushes out the tie met last, "f798".
    std::vector<FileNode*> kids{folder("A", {file("x", 20)})};
    // Padding to three digits keeps names in the order of their numbers, where "f10" would sort
    // before "f9". The buffer is overwritten at each turn, so the expected paths depend on the
    // tree keeping each name for itself.
    char name[8];
    for (int i = 0; i < 800; ++i) {
        std::snprintf(name, sizeof name, "f%03d", i);
        kids.push_back(file(name, 10));
    }
    const ScanDigest digest = ScanDigest::make(*folder("flat", kids), "/flat", firstDate);

    EXPECT_EQ(digest.sizes.size(), ScanDigest::capacity);
    // Checks both sides of the cut: 798 files, f000 to f797, with "A" and "A/x" make up the 800
    // places.
    for (const char* kept : {"/flat/A", "/flat/A/x", "/flat/f000", "/flat/f797"})
        EXPECT_TRUE(digest.sizes.contains(kept)) << kept;
    for (const char* dropped : {"/flat/f798", "/flat/f799"})
        EXPECT_FALSE(digest.sizes.contains(dropped)) << dropped;
}

TEST_F(DigestStoreTest, KeepsThe800LargestItemsOfABigTree)
{
    // About 5,000 nodes over four levels, sizes spread widely, some empty files and folders.
    std::mt19937 random(20240101);
    std::uniform_int_distribution<int> fanout(0, 19), sizeExponent(0, 20);
    std::map<std::string, int64_t> all;
    const std::function<FileNode*(const std::string&, std::string_view, int)> build =
        [&](const std::string& path, std::string_view name, int depth) {
            const std::string here = path.empty() ? "/bigtree" : path + "/" + std::string(name);
            std::vector<FileNode*> kids;
            // The root has 30 children, folders at depths 1 and 2 have 5 to 24, and those at depth
            // 3 have 0 to 19 files and no folders, which ends the recursion.
            const int count = depth == 0 ? 30 : fanout(random) + (depth < 3 ? 5 : 0);
            for (int i = 0; i < count; ++i) {
                const std::string kidName = "n" + std::to_string(i);
                if (depth < 3 && i % 3 == 0) {
                    kids.push_back(build(here, kidName, depth + 1));
                } else {
                    // An exponent of 0 makes an empty file; otherwise the size is 2^e plus 0 to
                    // 999, from 2 bytes to a little over a million.
                    const int e = sizeExponent(random);
                    kids.push_back(file(kidName, e == 0 ? 0 : (int64_t(1) << e) + random() % 1000));
                    all[here + "/" + kidName] = kids.back()->size;
                }
            }
            FileNode* node = folder(name, kids);
            // A folder can be noted only now that its children are summed. The root, recognised by
            // its empty parent path, is left out because the digest does not list it.
            if (!path.empty())
                all[here] = node->size;
            return node;
        };
    FileNode* root = build("", "bigtree", 0);
    // Well above the capacity, so items do have to be left out, and the resize below shortens the
    // list instead of filling it with zeros.
    ASSERT_GT(all.size(), 3000u);

    const ScanDigest digest = ScanDigest::make(*root, "/bigtree", firstDate);

    EXPECT_EQ(digest.total, root->size);
    ASSERT_EQ(digest.sizes.size(), ScanDigest::capacity);
    // Sizes are compared and not paths: several items may tie at the last place, and this test
    // does not say which of them is kept.
    std::vector<int64_t> kept, largest;
    for (const auto& [path, size] : digest.sizes) {
        ASSERT_TRUE(all.contains(path)) << path;
        EXPECT_EQ(all.at(path), size) << path;
        kept.push_back(size);
    }
    for (const auto& entry : all)
        largest.push_back(entry.second);
    // Sorting through reverse iterators puts the largest first.
    std::sort(kept.rbegin(), kept.rend());
    std::sort(largest.rbegin(), largest.rend());
    largest.resize(ScanDigest::capacity);
    EXPECT_EQ(kept, largest);
}

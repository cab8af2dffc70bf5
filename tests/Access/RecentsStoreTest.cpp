/*
 * Checks how the recent folders are stored: what a write leaves in the settings, what a load
 * accepts and which entries drop out. Most tests use a settings file in a temporary directory and
 * real folders in a fixture tree, because load leaves out paths that are not existing folders.
 * They record entries or store raw JSON, load the list, compare its paths, then look at the stored
 * bytes; reopen() in between makes the next read come from the file. The last two tests work on
 * the shared preferences store and hold a PreservedSettings while they do.
 */
#include "Access/RecentsStore.h"
#include "Platform/Defaults.h"
#include "Support/PreservedSettings.h"
#include "Support/FixtureTree.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <memory>

namespace {

using Json = nlohmann::ordered_json;

// Members are destroyed in reverse order, so the settings object goes before the temporary
// directory that holds its file.
class RecentsStoreTest : public ::testing::Test {
protected:
    SettingsFile& store()
    {
        // Opened on first use, so the first call after reopen() builds a new object on the same
        // path. A reference taken from store() must not be kept across reopen().
        if (!store_)
            store_ = std::make_unique<SettingsFile>(path());
        return *store_;
    }

    // The preferences as the next run of the program finds them.
    void reopen() { store_.reset(); }

    // Creates the folder as well as naming it: an entry whose folder does not exist would be
    // missing from the next load.
    std::string folder(const std::string& relative) const
    {
        tree_.dir(relative);
        return tree_.path(relative);
    }

    // The raw value, so that tests can check its type and its exact bytes without going through
    // RecentsStore.
    QVariant stored() { return store().value(RecentsStore::key); }

    // The ordered JSON type keeps the keys as they were written, which the tests on key order
    // depend on. Text that does not parse throws and fails the test.
    Json storedJson() { return Json::parse(stored().toByteArray().toStdString()); }

    void storeText(const char* json) { store().setValue(RecentsStore::key, QByteArray(json)); }

    // Reduces a list to its paths, so that one comparison covers both which entries are there and
    // their order.
    static std::vector<std::string> paths(const RecentFolders& folders)
    {
        std::vector<std::string> result;
        for (const RecentFolder& folder : folders)
            result.push_back(folder.path);
        return result;
    }

    QString path() const { return dir_.filePath(QStringLiteral("Korvex.conf")); }

    FixtureTree tree_;

private:
    QTemporaryDir dir_;
    std::unique_ptr<SettingsFile> store_;
};

TEST_F(RecentsStoreTest, NothingStoredIsAnEmptyList)
{
    EXPECT_TRUE(RecentsStore::load(store()).empty());
    EXPECT_FALSE(store().contains(RecentsStore::key)); // loading writes nothing
}

TEST_F(RecentsStoreTest, RecordPutsTheNewestFirstAndSurvivesARestart)
{
    const std::string a = folder("a"), b = folder("b"), c = folder("c");
    // The two clock readings bracket the three writes, so each date can be checked without knowing
    // it exactly.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    RecentsStore::record(store(), a, "a", 100);
    RecentsStore::record(store(), b, "b", 200);
    const RecentFolders recorded = RecentsStore::record(store(), c, "Ç dossier", 300);
    const QDateTime after = QDateTime::currentDateTimeUtc();

    ASSERT_EQ(paths(recorded), (std::vector<std::string>{c, b, a}));
    EXPECT_EQ(recorded[0].name, "Ç dossier");
    EXPECT_EQ(recorded[0].size, 300);
    EXPECT_FALSE(recorded[0].bookmark); // Linux makes no bookmarks
    for (const RecentFolder& entry : recorded) {
        EXPECT_GE(entry.lastScan, before);
        EXPECT_LE(entry.lastScan, after);
        EXPECT_EQ(entry.id(), entry.path);
    }
    // Not a strict comparison: two writes in a row may fall in the same millisecond, and the order
    // of the list must not depend on their dates.
    EXPECT_LE(recorded[1].lastScan, recorded[0].lastScan);

    reopen();
    EXPECT_EQ(RecentsStore::load(store()), recorded); // dates survive to the millisecond
}

TEST_F(RecentsStoreTest, StoredFormIsACompactJsonArrayWithKeysInOrder)
{
    const std::string a = folder("a b/é");
    // 2 to the power 40 does not fit in 32 bits, so a size narrowed on its way to the file or back
    // would show.
    RecentsStore::record(store(), a, "é", int64_t(1) << 40);

    ASSERT_EQ(stored().typeId(), QMetaType::QByteArray);
    const QByteArray text = stored().toByteArray();
    EXPECT_FALSE(text.contains('\n'));
    // The folder's name has a space of its own, so the test looks for a colon followed by a space,
    // not for any space.
    EXPECT_FALSE(text.contains(": "));
    const Json array = storedJson();
    ASSERT_TRUE(array.is_array());
    ASSERT_EQ(array.size(), 1u);
    const Json& entry = array[0];
    std::vector<std::string> keys;
    for (const auto& item : entry.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"path", "name", "lastScan", "size"})); // no "bookmark"
    EXPECT_EQ(entry["path"], a);
    EXPECT_EQ(entry["name"], "é");
    EXPECT_TRUE(entry["size"].is_number_integer());
    EXPECT_EQ(entry["size"].get<int64_t>(), int64_t(1) << 40);
    // Seconds since 2001-01-01 00:00:00 UTC, with their fraction.
    const double sinceReference = QDateTime::currentMSecsSinceEpoch() / 1000.0 - 978307200.0;
    EXPECT_TRUE(entry["lastScan"].is_number());
    // The tolerance of five seconds covers the time between the write and this check.
    EXPECT_NEAR(entry["lastScan"].get<double>(), sinceReference, 5.0);
}

// A path whose bytes are not UTF-8 has no text of its own: it is kept as its bytes too, and
// read back as them; its look-alike in UTF-8 is another folder.
TEST_F(RecentsStoreTest, APathThatIsNotUtf8ReadsBackByteForByte)
{
    const std::string invalid = folder("dossier\xFF");
    // These three bytes are U+FFFD, the replacement character that decoding puts in place of the
    // invalid byte. Both paths therefore read the same once turned into text.
    const std::string lookAlike = folder("dossier\xEF\xBF\xBD");
    RecentsStore::record(store(), lookAlike, "look-alike", 1);
    const RecentFolders recorded = RecentsStore::record(store(), invalid, "dossier\xEF\xBF\xBD", 2);
    ASSERT_EQ(paths(recorded), (std::vector<std::string>{invalid, lookAlike}));

    const Json entry = storedJson()[0];
    std::vector<std::string> keys;
    for (const auto& item : entry.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"path", "name", "lastScan", "size", "pathBytes"}));
    // Both stored entries have this same text as their path; only "pathBytes" tells them apart.
    EXPECT_EQ(entry["path"], lookAlike) << "the text is the path as shown";
    EXPECT_FALSE(storedJson()[1].contains("pathBytes")) << "a path in UTF-8 is stored as before";

    reopen();
    EXPECT_EQ(RecentsStore::load(store()), recorded);
    // Removal compares the bytes as well: the look-alike stays although its text is the same.
    EXPECT_EQ(paths(RecentsStore::remove(store(), invalid)), (std::vector<std::string>{lookAlike}));
}

TEST_F(RecentsStoreTest, ScanningAgainMovesTheEntryToTheHeadWithItsNewFigures)
{
    const std::string a = folder("a"), b = folder("b");
    RecentsStore::record(store(), a, "old", 1);
    RecentsStore::record(store(), b, "b", 2);
    const RecentFolders recorded = RecentsStore::record(store(), a, "new", 3);

    ASSERT_EQ(paths(recorded), (std::vector<std::string>{a, b}));
    EXPECT_EQ(recorded[0].name, "new");
    EXPECT_EQ(recorded[0].size, 3);
    // The old entry for the folder was replaced. Had it only been joined by the new one, there
    // would be three.
    EXPECT_EQ(storedJson().size(), 2u);
}

TEST_F(RecentsStoreTest, PathsMatchByCanonicalEquivalence)
{
    const std::string composed = folder("caf\u00e9");
    // The same name in two spellings: é as the single character U+00E9, or as a plain e followed
    // by the combining accent U+0301. The bytes differ, which the next line confirms, but Unicode
    // treats the two as equivalent.
    const std::string decomposed = QString::fromStdString(composed).replace(QChar(0x00e9), QStringLiteral("e\u0301")).toStdString();
    ASSERT_NE(composed, decomposed);
    const std::string other = folder("other");

    RecentsStore::record(store(), composed, "café", 1);
    RecentsStore::record(store(), other, "other", 2);
    // Only the composed folder was created. Where the file system compares names by their bytes,
    // the decomposed path names no folder, yet the call that records it still returns it.
    const RecentFolders recorded = RecentsStore::record(store(), decomposed, "café", 3);
    // The decomposed spelling replaces the composed one; it is kept as it was given.
    ASSERT_EQ(paths(recorded), (std::vector<std::string>{decomposed, other}));

    // Puts the composed spelling back, so that the removal below has to match it from the
    // decomposed one.
    RecentsStore::record(store(), composed, "café", 4);
    EXPECT_EQ(paths(RecentsStore::remove(store(), decomposed)), (std::vector<std::string>{other}));
}

TEST_F(RecentsStoreTest, TheListKeepsAtMostEightEntries)
{
    std::vector<std::string> folders;
    // One folder more than the limit. After the ninth write the list runs from f8 down to f1, and
    // f0 has fallen off the end.
    for (int i = 0; i < 9; ++i)
        folders.push_back(folder("f" + std::to_string(i)));
    RecentFolders recorded;
    for (const std::string& path : folders)
        recorded = RecentsStore::record(store(), path, "f", 1);

    ASSERT_EQ(recorded.size(), RecentsStore::limit);
    EXPECT_EQ(recorded.front().path, folders[8]);
    EXPECT_EQ(recorded.back().path, folders[1]); // the oldest one went
    EXPECT_EQ(storedJson().size(), RecentsStore::limit);
    reopen();
    EXPECT_EQ(RecentsStore::load(store()), recorded);
}

TEST_F(RecentsStoreTest, VanishedFoldersDropOutOfLoadAndOfTheNextWrite)
{
    const std::string kept = folder("kept"), gone = folder("gone"), becomesFile = folder("file");
    RecentsStore::record(store(), kept, "kept", 1);
    RecentsStore::record(store(), gone, "gone", 2);
    RecentsStore::record(store(), becomesFile, "file", 3);
    removeTree(gone);
    removeTree(becomesFile);
    // A plain file now has the name the folder had. Its path exists, so this entry drops out only
    // if load asks for a folder.
    tree_.file("file");

    EXPECT_EQ(paths(RecentsStore::load(store())), (std::vector<std::string>{kept}));
    EXPECT_EQ(storedJson().size(), 3u); // loading writes nothing back

    // Forgetting a path that is not in the list still writes the pruned list.
    EXPECT_EQ(paths(RecentsStore::remove(store(), "/not/in/the/list")), (std::vector<std::string>{kept}));
    // The write that removed nothing still brought the stored list from three entries down to one.
    ASSERT_EQ(storedJson().size(), 1u);
    EXPECT_EQ(storedJson()[0]["path"], kept);
}

// Earlier builds stored a launch argument as given: "." named whatever folder the program
// was started from next.
TEST_F(RecentsStoreTest, RelativePathsDropOutOfLoadAndOfTheNextWrite)
{
    const std::string absolute = folder("kept");
    folder("relative");
    const QString previous = QDir::currentPath();
    // From here "." and "relative" both name folders that exist, so they can only be refused for
    // being relative, not for being missing.
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(tree_.root())));
    // The path is pasted in without JSON escaping, so it must contain no quote or backslash.
    const auto entry = [](const std::string& path) {
        return R"({"path":")" + path + R"(","name":"n","lastScan":1,"size":1})";
    };
    const std::string stored = "[" + entry(".") + "," + entry(absolute) + "," + entry("relative") + "]";
    store().setValue(RecentsStore::key, QByteArray::fromStdString(stored));

    EXPECT_EQ(paths(RecentsStore::load(store())), (std::vector<std::string>{absolute}));
    EXPECT_EQ(paths(RecentsStore::remove(store(), "/not/in/the/list")), (std::vector<std::string>{absolute}));
    EXPECT_EQ(storedJson().size(), 1u);
    // The current directory belongs to the whole process, so it is put back for the tests that run
    // after this one.
    QDir::setCurrent(previous);
}

TEST_F(RecentsStoreTest, RemoveForgetsEveryEntryWithThePath)
{
    const std::string a = folder("a"), b = folder("b");
    // Two entries with one path can only come from another writer.
    const auto entry = [](const std::string& path) {
        return R"({"path":")" + path + R"(","name":"n","lastScan":1,"size":1})";
    };
    store().setValue(RecentsStore::key, QByteArray::fromStdString("[" + entry(a) + "," + entry(b) + "," + entry(a) + "]"));

    // One call takes out both the first and the last entry and leaves the one between them.
    const RecentFolders left = RecentsStore::remove(store(), a);
    EXPECT_EQ(paths(left), (std::vector<std::string>{b}));
    reopen();
    EXPECT_EQ(RecentsStore::load(store()), left);
}

TEST_F(RecentsStoreTest, EntriesWrittenElsewhereLoadWithTheirBookmarks)
{
    const std::string a = folder("a"), b = folder("b"), c = folder("c");
    // Three entries that are all valid but differ in form: a fractional date with a bookmark, a
    // date before the reference with a null bookmark and an unknown key, and keys in another order
    // with no bookmark at all.
    const QString text = QStringLiteral(
        R"([{"path":"%1","name":"A","lastScan":700000000.5,"size":12,"bookmark":"Ym9vaw=="},)"
        R"({"path":"%2","name":"B","lastScan":-1,"size":0,"bookmark":null,"extra":[1,2]},)"
        R"({"size":7,"lastScan":0,"name":"C","path":"%3"}])")
                             .arg(QString::fromStdString(a), QString::fromStdString(b), QString::fromStdString(c));
    store().setValue(RecentsStore::key, text.toUtf8());

    const RecentFolders loaded = RecentsStore::load(store());
    ASSERT_EQ(paths(loaded), (std::vector<std::string>{a, b, c}));
    EXPECT_EQ(loaded[0].bookmark, QByteArray("book"));
    // Dates count from the start of 2001, which is 978307200 in Unix time: 700000000.5 becomes
    // 1678307200.5, hence the 500 milliseconds.
    EXPECT_EQ(loaded[0].lastScan, QDateTime(QDate(2023, 3, 8), QTime(20, 26, 40, 500), Qt::UTC));
    EXPECT_EQ(loaded[0].size, 12);
    // A negative date is valid: -1 is the last second of the year 2000.
    EXPECT_EQ(loaded[1].lastScan, QDateTime(QDate(2000, 12, 31), QTime(23, 59, 59), Qt::UTC));
    EXPECT_FALSE(loaded[1].bookmark);
    EXPECT_FALSE(loaded[2].bookmark);
    EXPECT_EQ(RecentsStore::location(loaded[0]), a); // nothing on Linux resolves a bookmark

    // A later write keeps the bookmark it was given and writes none where there was none.
    RecentsStore::record(store(), folder("d"), "D", 1);
    // The new entry takes index 0, so A is now at 1 and B at 2. B's null bookmark and its unknown
    // key are both gone after the rewrite.
    const Json array = storedJson();
    ASSERT_EQ(array.size(), 4u);
    EXPECT_EQ(array[1]["bookmark"], "Ym9vaw==");
    EXPECT_FALSE(array[2].contains("bookmark"));
    EXPECT_FALSE(array[2].contains("extra"));
}

TEST_F(RecentsStoreTest, UndecodableValuesGiveAnEmptyListAndStayUntilTheNextWrite)
{
    const std::string a = folder("a");
    // Starts from the path of an existing folder, so that a refusal comes from the fields given
    // and not from a missing folder.
    const auto entry = [&](const std::string& fields) { return "[{\"path\":\"" + a + "\"," + fields + "}]"; };
    // The first texts are not a list of objects. The others spoil one field each: a wrong type, a
    // missing or null value, a fractional size, a size above the range of int64_t, a date far out
    // of range, or bytes that are not base64 or not UTF-8.
    const std::vector<std::string> texts = {
        "",
        "not json",
        "[",
        "{}",
        "[1, 2]",
        "[null]",
        entry(R"("name":"a","lastScan":1,"size":"12")"),
        entry(R"("name":"a","lastScan":1,"size":1.5)"),
        entry(R"("name":"a","lastScan":1,"size":18446744073709551615)"),
        entry(R"("name":"a","lastScan":"2024-01-01T00:00:00Z","size":1)"),
        entry(R"("name":"a","lastScan":1e300,"size":1)"),
        entry(R"("name":"a","size":1)"),
        entry(R"("name":null,"lastScan":1,"size":1)"),
        entry(R"("name":"a","lastScan":1,"size":1,"bookmark":"not base64!")"),
        entry(R"("name":"a","lastScan":1,"size":1,"bookmark":12)"),
        entry(R"("name":"a","lastScan":1,"size":1,"pathBytes":"not base64!")"),
        "[{\"path\":\"" + a + "\",\"name\":\"\xff\",\"lastScan\":1,\"size\":1}]", // not UTF-8
        "[{\"path\":12,\"name\":\"a\",\"lastScan\":1,\"size\":1}]",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // Kept as bytes throughout, since one of the texts is not valid UTF-8 and would change if
        // it passed through a QString.
        const QByteArray bytes = QByteArray::fromStdString(text);
        store().setValue(RecentsStore::key, bytes);
        EXPECT_TRUE(RecentsStore::load(store()).empty());
        // Loading must not clear or repair what it cannot read; the value is still there byte for
        // byte.
        EXPECT_EQ(stored(), QVariant(bytes));
    }

    // The next write replaces whatever was there.
    const RecentFolders recorded = RecentsStore::record(store(), a, "a", 1);
    // What could not be decoded counts as an empty list, so the new entry stands alone.
    EXPECT_EQ(recorded.size(), 1u);
    EXPECT_EQ(storedJson().size(), 1u);
}

TEST_F(RecentsStoreTest, StoredValuesOfAnotherTypeGiveAnEmptyList)
{
    // This JSON would load if it were stored as a QByteArray. The first value below holds it as a
    // QString, so only its type can be the reason for the empty list.
    const std::string valid =
        "[{\"path\":\"" + folder("a") + "\",\"name\":\"a\",\"lastScan\":1,\"size\":1}]";
    const std::vector<QVariant> values = {
        QVariant(QString::fromStdString(valid)),
        QVariant(42),
        QVariant(QStringList{"a", "b"}),
        QVariant(QVariantMap{{"path", "/"}}),
    };
    for (const QVariant& value : values) {
        SCOPED_TRACE(value.typeName());
        store().setValue(RecentsStore::key, value);
        EXPECT_TRUE(RecentsStore::load(store()).empty());
        reopen(); // and as read back from the file
        EXPECT_TRUE(RecentsStore::load(store()).empty());
        // A removal also treats the unusable value as an empty list and does not fail on it.
        EXPECT_EQ(RecentsStore::remove(store(), "/x").size(), 0u);
    }
}

// Two windows record their scans in one file: each write makes its change again on the list
// the file holds by then, so neither loses the other's entries.
TEST_F(RecentsStoreTest, AnotherWindowsEntriesAreKept)
{
    const std::string a = folder("a"), b = folder("b"), c = folder("c");
    RecentsStore::record(store(), a, "a", 1);
    // Writes the first entry to the file, so that the other window's object, opened next, starts
    // from it.
    store().sync();
    SettingsFile otherWindow(path());
    RecentsStore::record(store(), b, "b", 2);
    store().sync();
    // The other window has not seen b yet: its own list was {a}, so it returns {c, a}. Its sync
    // then makes the change again on the {b, a} now in the file, which gives {c, b, a}.
    EXPECT_EQ(paths(RecentsStore::record(otherWindow, c, "c", 3)), (std::vector<std::string>{c, a}));
    otherWindow.sync();
    reopen();
    EXPECT_EQ(paths(RecentsStore::load(store())), (std::vector<std::string>{c, b, a}));
}

// The window publishes each change at once; the file follows, with every change in order.
TEST_F(RecentsStoreTest, ChangesArePublishedAtOnceAndWrittenInTheirOrder)
{
    const PreservedSettings preserved;
    // Starts from an empty list, whatever the shared preferences held before.
    Defaults::store().remove(QString::fromLatin1(RecentsStore::key));
    const std::string first = folder("first"), second = folder("second");

    // The overloads without a store argument use the shared store. These three results are checked
    // before any sync, so they cannot depend on the file having been written.
    EXPECT_EQ(paths(RecentsStore::record(first, "first", 10)), (std::vector<std::string>{first}));
    EXPECT_EQ(paths(RecentsStore::record(second, "second", 20)), (std::vector<std::string>{second, first}));
    EXPECT_EQ(paths(RecentsStore::remove(first)), (std::vector<std::string>{second}));

    Defaults::store().sync();
    // A second settings object on the same file shows what was written there, not what the shared
    // store holds in memory.
    EXPECT_EQ(paths(RecentsStore::load(SettingsFile(Defaults::store().fileName()))), (std::vector<std::string>{second}));
}

TEST_F(RecentsStoreTest, TheDefaultStoreIsThePreferencesFile)
{
    const PreservedSettings preserved;
    const std::string a = folder("a");
    const RecentFolders recorded = RecentsStore::record(a, "a", 5);
    EXPECT_EQ(RecentsStore::load(), recorded);
    Defaults::store().sync();
    // Read through a separate object, to show that the key reached the preferences file itself.
    EXPECT_TRUE(SettingsFile(Defaults::store().fileName()).contains(RecentsStore::key));
    EXPECT_TRUE(RecentsStore::remove(a).empty());
    EXPECT_TRUE(RecentsStore::load().empty());
}

} // namespace

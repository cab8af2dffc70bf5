/*
 * Checks the streaming JSON writer against the in-memory reference, byte for byte, on built and
 * scanned trees. Most tests build one ExportDocument, give it to both writers and compare the two
 * strings. The others look at the stream itself: how single numbers are formatted, how large the
 * chunks handed to the callback get, and whether a very deep tree can be written on a small stack.
 */
#include "Export/ExportJSON.h"

#include "Export/ExportJSONOracle.h"
#include "Model/FileCategory.h"
#include "Model/FileNode.h"
#include "Scan/DiskScanner.h"
#include "Support/FixtureTree.h"
#include "Support/TreeBuilder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <limits>
#include <functional>
#include <string>
#include <vector>

namespace {

// Joins the chunks by copying each one inside the callback, so nothing depends on a view staying
// valid after the callback returns.
std::string streamed(const ExportDocument& doc)
{
    std::string text;
    ExportJSONBuilder::write(doc, [&](std::string_view chunk) { text += chunk; });
    return text;
}

// Works on a copy of extra, so one scan result can serve several cases without its root being
// changed.
ExportDocument documentFor(const FileNode* root, const std::string& path, int64_t depth, int64_t maxChildren,
                           const ExportScanResult& extra = {})
{
    ExportOptions options;
    options.path = path;
    options.depth = depth;
    options.maxChildren = maxChildren;
    ExportScanResult scan = extra;
    scan.root = root;
    return ExportJSONBuilder::document(options, scan);
}

// A tree with names that need escaping or repair, empty folders, groups at every level and
// sizes whose percentages take every form a number can.
const FileNode* oddTree(TreeBuilder& b)
{
    std::vector<FileNode*> odd;
    // Apart from plain escapes, the list holds invalid UTF-8 of several kinds: stray bytes, an
    // overlong form, an encoded surrogate and a sequence cut short. The empty name and "a/b" also
    // test how paths are joined.
    const char* names[] = {
        "quote\"d", "back\\slash", "tab\there", "new\nline", "ctl\x01\x1f", "del\x7f", "bad \xff\xfe bytes",
        "overlong \xc0\xaf", "surrogate \xed\xa0\x80", "cut \xe2\x82", "été", "日本語", "🚀 emoji", "", "a/b",
    };
    int64_t size = 1;
    for (const char* name : names) {
        // The fifteen sizes grow from 7 to 7^15, about 4.7e12, which spreads the percentages
        // widely. Powers of 7 modulo 8 alternate between 7 and 1, so the files alternate between
        // archive and video.
        size *= 7;
        odd.push_back(b.file(name, size, FileCategory(size % 8)));
    }
    std::vector<FileNode*> many;
    // Only five different sizes occur, 1, 4097, 8193, 12289 and 16385, so equal percentages come
    // up again and again.
    for (int i = 0; i < 30; ++i)
        many.push_back(b.file("m" + std::to_string(i), 4096 * (i % 5) + 1, FileCategory::code));
    FileNode* deep = b.file("deep.bin", 123456789012345, FileCategory::archive);
    // Each turn wraps the previous folder, so level5 ends up outermost, directly below the root,
    // and deep.bin lies on the seventh level.
    for (int level = 0; level < 6; ++level)
        deep = b.folder("level" + std::to_string(level), {deep, b.file("x" + std::to_string(level), level)});
    return b.folder("root", {b.folder("odd", odd), b.folder("many", many), b.folder("empty", {}), deep,
                             b.file("tiny", 1, FileCategory::video), b.file("zero", 0)});
}

} // namespace

TEST(ExportJSONStream, WritesTheSameBytesAsTheWholeDocumentDumpedByTheLibrary)
{
    TreeBuilder b;
    const FileNode* root = oddTree(b);
    ExportScanResult withVolume;
    withVolume.volume = VolumeInfo{.name = "Données \"perso\"", .total = 1'000'000'000'000, .free = 400'000'000'000};
    withVolume.elapsedSeconds = 1.23456;
    withVolume.counts.files = 1234;
    withVolume.counts.denied = 3;
    withVolume.isVolumeRoot = true;
    withVolume.accounting = {.free = 400'000'000'000, .systemVolumes = 7, .unmeasured = 12345};
    ExportScanResult bare;
    bare.elapsedSeconds = 0.0004;

    // The depths and limits cover both ends: depth 7 is the smallest that reaches deep.bin, depth
    // 100 goes beyond the tree, a limit of 1 leaves remainders wherever a listed folder has more
    // than one child, and 100000000 groups nothing.
    const struct {
        std::string path;
        int64_t depth;
        int64_t maxChildren;
        const ExportScanResult* scan;
    } cases[] = {
        {"/", 1, 200, &bare},
        {"/", 100, 200, &withVolume},
        {"/srv/données", 2, 3, &withVolume},
        {"/srv/x", 3, 1, &bare},
        {"/bad \xff path", 100, 2, &withVolume},
        {"/srv/x", 7, 100000000, &bare},
    };
    for (const auto& c : cases) {
        const ExportDocument doc = documentFor(root, c.path, c.depth, c.maxChildren, *c.scan);
        // Both writers get the same document object. Building it twice could give two different
        // generatedAt values and a false mismatch.
        EXPECT_EQ(streamed(doc), oracleJSON(doc)) << c.path << " depth " << c.depth << " max " << c.maxChildren;
    }

    // An empty folder: empty arrays written as such.
    const ExportDocument empty = documentFor(b.folder("nothing", {}), "/nothing", 1, 200);
    EXPECT_EQ(streamed(empty), oracleJSON(empty));
}

TEST(ExportJSONStream, WritesTheSameBytesForAScannedTree)
{
    FixtureTree fixture;
    fixture.file("film.mp4", 70000);
    fixture.file("Musique/été 2023/piste \"1\".flac", 9000);
    fixture.file("src/main.cpp", 9000);
    fixture.file("src/deep/er/x.png", 20000);
    fixture.dir("vide");
    for (int i = 0; i < 12; ++i)
        fixture.file("many/f" + std::to_string(i), 100 * i);
    DiskScanner scanner;
    const NodeRef root = scanner.scan(fixture.root());
    // The fixture makes five entries at the top and twelve files in "many", so limits 1 and 3
    // produce remainders on both levels and 200 produces none.
    for (int64_t maxChildren : {1, 3, 200}) {
        const ExportDocument doc = documentFor(root.get(), fixture.root(), 100, maxChildren);
        EXPECT_EQ(streamed(doc), oracleJSON(doc)) << maxChildren;
    }
}

TEST(ExportJSONStream, NumbersAreWrittenAsTheLibraryWritesThemEvenWhenTheyRepeat)
{
    // -0.0 compares equal to 0.0 but the library writes it with its sign, so text reused after a
    // plain == test would be wrong here. NaN and infinity have no JSON form and the library writes
    // null for them.
    const double values[] = {0.0, 0.0, -0.0, 0.0, 12.5, 12.5, 1e-05, 66.6667, 1e21, 1.0 / 3, -2.5,
                             std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    nlohmann::ordered_json expected = nlohmann::ordered_json::array();
    std::string text;
    JsonStream json([&](std::string_view chunk) { text += chunk; });
    json.beginArray();
    for (double value : values) {
        expected.push_back(value);
        json.number(value);
    }
    json.endArray();
    // The text is compared only after finish, once the stream has been told that nothing more
    // follows.
    json.finish();
    EXPECT_EQ(text, expected.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

TEST(ExportJSONStream, HandsTheTextOverInChunksNeverTheWholeDocument)
{
    TreeBuilder b;
    std::vector<FileNode*> folders;
    for (int f = 0; f < 100; ++f) {
        std::vector<FileNode*> files;
        for (int i = 0; i < 200; ++i)
            files.push_back(b.file("file-with-a-longer-name-" + std::to_string(i), i + 1));
        folders.push_back(b.folder("folder" + std::to_string(f), files));
    }
    // The limit is far above 200, so all 20,000 files are written out and the text stays large
    // enough for the size checks below.
    const ExportDocument doc = documentFor(b.folder("root", folders), "/root", 100, 100000000);
    std::string text;
    size_t chunks = 0;
    size_t largest = 0;
    ExportJSONBuilder::write(doc, [&](std::string_view chunk) {
        ++chunks;
        largest = std::max(largest, chunk.size());
        text += chunk;
    });
    // The three bounds fit together: more than 3145728 bytes in chunks of at most 1052672 cannot
    // fit in two chunks, so at least three are needed.
    EXPECT_GT(text.size(), 3u << 20);
    EXPECT_GE(chunks, 3u);
    EXPECT_LE(largest, (1u << 20) + 4096); // a chunk, not the document
    EXPECT_EQ(text, oracleJSON(doc));
}

// Run on a thread with a small stack in a child process: an overflow kills the child only.
TEST(ExportJSONStream, TreesOfAnyDepthNeedNoCallStack)
{
    constexpr int levels = 2000;
    TreeBuilder b;
    FileNode* node = b.file("leaf", 1);
    for (int level = 0; level < levels; ++level)
        node = b.folder("d", {node});
    const ExportDocument doc = documentFor(node, "/deep", levels + 1, 200);

    // Carries input and results through the void* argument of the thread. The body captures
    // nothing, which is what lets it convert to the function pointer pthread_create takes.
    struct Job {
        const ExportDocument* doc;
        size_t childrenArrays = 0;
        bool endsClosed = false;
    } job{&doc};
    EXPECT_TRUE(runInChild([&] {
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        // 256 KiB over 2000 levels leaves about 131 bytes a level, too little for a writer that
        // makes a nested call for each folder.
        pthread_attr_setstacksize(&attributes, 256 * 1024);
        pthread_t thread;
        const auto body = [](void* argument) -> void* {
            auto* j = static_cast<Job*>(argument);
            std::string tail;
            ExportJSONBuilder::write(*j->doc, [&](std::string_view chunk) {
                // The search sees one chunk at a time, so the exact count relies on this key not
                // being split between two chunks.
                for (size_t at = chunk.find("\"children\": ["); at != std::string_view::npos;
                     at = chunk.find("\"children\": [", at + 1))
                    ++j->childrenArrays;
                // Overwritten for each chunk, so after the write it holds the end of the last one.
                // Eight bytes are enough for the seven-byte ending tested below.
                tail = std::string(chunk.substr(chunk.size() > 8 ? chunk.size() - 8 : 0));
            });
            j->endsClosed = tail.ends_with("}\n  ]\n}");
            return nullptr;
        };
        if (pthread_create(&thread, &attributes, body, &job) != 0)
            return false;
        // The results in job may be read only after the join, as the thread writes them until it
        // ends.
        pthread_join(thread, nullptr);
        // The outermost folder is the root and its list is "segments", so 2000 nested folders give
        // 1999 "children" arrays.
        EXPECT_EQ(job.childrenArrays, size_t(levels - 1));
        EXPECT_TRUE(job.endsClosed);
        return true;
    }));
}

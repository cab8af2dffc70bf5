/*
 * Checks how a command line becomes accounting figures, output paths, files, a manifest or an
 * error. One group of tests calls the Export functions in this process, with parsed turning
 * argument lists into options and exportedJSON reading back what execute wrote. The other group
 * starts the program through runKorvex and looks at its exit code, standard output and standard
 * error. Tests that scan and write use separate FixtureTree objects for the two, so a written
 * document is not counted by a later scan. The working folder and the settings file are shared
 * beyond one test, so tests that change them put them back.
 */
#include "Export/Export.h"

#include "Export/ExportJSON.h"
#include "Support/FixtureTree.h"
#include "Support/KorvexProcess.h"
#include "Support/TestEnvironment.h"

#include <QSettings>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

using Json = nlohmann::ordered_json;
using Kind = Export::ArtifactKind;

// Puts the program name first, as in a real argument list. The vector is taken by value, so the
// insertion does not reach the caller.
ExportOptions parsed(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "korvex");
    return ExportOptions::parse(arguments);
}

// Runs execute in this process with the JSON written to a file, and reads that file back.
Json exportedJSON(const FixtureTree& out, std::vector<std::string> arguments)
{
    // The format and the file are appended here, so callers leave both out. An ExportError from
    // execute is not caught and fails the calling test.
    const std::string file = out.path("doc.json");
    arguments.insert(arguments.end(), {"--format", "json", "--out", file});
    Export::execute(parsed(arguments));
    return Json::parse(fileContents(file));
}

// Working folder changed for one scope.
class InFolder {
public:
    // Members are initialised before the body runs, so previous_ holds the folder from before the
    // change. The working folder belongs to the whole process, and relative paths resolve against
    // it throughout the scope.
    explicit InFolder(const std::string& folder)
        : previous_(fs::current_path())
    {
        fs::current_path(folder);
    }
    // Tests declare this object after the FixtureTree it enters, so the process leaves the folder
    // before the fixture is destroyed. Nested objects go back in reverse order.
    ~InFolder() { fs::current_path(previous_); }

private:
    fs::path previous_;
};

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

TEST(Export, AccountingAddsFreeSpaceAndOnVolumeRootsTheSystemAndUnattributedBytes)
{
    // The unmeasured bytes are what remains of the total: with 1000 measured, 400000 - 100000 -
    // 20000 - 1000 = 279000.
    const VolumeInfo volume{.name = "V", .total = 400000, .free = 100000, .systemVolumes = 20000};
    const struct {
        const char* what;
        bool bands;
        // When false, accounting gets an empty optional and adds nothing, even for a volume root.
        bool hasVolume;
        bool isVolumeRoot;
        // The last three rows move the remainder around the threshold of 400000 / 400 = 1000.
        // 279000 measured leaves exactly 1000, which is dropped; 278999 leaves 1001, which is
        // kept; 500000 leaves -220000, which becomes 0 rather than a negative band.
        int64_t measured;
        ExportAccounting expected;
    } cases[] = {
        {"--no-free", false, true, true, 1000, {}},
        {"no volume", true, false, true, 1000, {}},
        {"not a volume root: free space only", true, true, false, 1000, {.free = 100000}},
        {"volume root", true, true, true, 1000, {.free = 100000, .systemVolumes = 20000, .unmeasured = 279000}},
        {"remainder exactly total/400", true, true, true, 279000, {.free = 100000, .systemVolumes = 20000}},
        {"remainder just above total/400", true, true, true, 278999,
         {.free = 100000, .systemVolumes = 20000, .unmeasured = 1001}},
        {"negative remainder", true, true, true, 500000, {.free = 100000, .systemVolumes = 20000}},
    };
    for (const auto& c : cases) {
        ExportOptions options;
        options.includeSystemBands = c.bands;
        const auto got = Export::accounting(options, c.hasVolume ? std::optional(volume) : std::nullopt,
                                            c.isVolumeRoot, c.measured);
        EXPECT_EQ(got.free, c.expected.free) << c.what;
        EXPECT_EQ(got.systemVolumes, c.expected.systemVolumes) << c.what;
        EXPECT_EQ(got.unmeasured, c.expected.unmeasured) << c.what;
    }
}

TEST(Export, DestinationsFollowTheFormatAndTheOutValue)
{
    FixtureTree fixture;
    fixture.dir("folder");
    fixture.file("taken.json");
    const InFolder in(fixture.root());
    // Read after entering the folder, because relative destinations are built on the path the
    // process reports, which may be spelled differently from fixture.root() if a link is involved.
    const std::string cwd = fs::current_path().string();
    const std::string root = fixture.root();

    const struct {
        std::vector<std::string> options;
        Kind kind;
        // No value means standard output, which needs a single format and no out value. With both
        // formats the out value is a folder. With one format it is a folder if it exists as one or
        // ends in a slash, as in "absent/", and otherwise the file itself, as in "report".
        std::optional<std::string> expected;
    } cases[] = {
        {{"--format", "both"}, Kind::json, cwd + "/korvex-export.json"},
        {{"--format", "both"}, Kind::svg, cwd + "/korvex-export.svg"},
        {{"--out", "folder"}, Kind::svg, cwd + "/folder/korvex-export.svg"},
        {{"--out", root + "/folder/"}, Kind::json, root + "/folder/korvex-export.json"},
        // Both: the out value is a folder even when it names a file, or nothing.
        {{"--out", root + "/taken.json"}, Kind::json, root + "/taken.json/korvex-export.json"},
        {{"--out", "/"}, Kind::json, "/korvex-export.json"},
        {{"--format", "json"}, Kind::json, std::nullopt},
        {{"--format", "svg"}, Kind::svg, std::nullopt},
        {{"--format", "json", "--out", root + "/folder"}, Kind::json, root + "/folder/korvex-export.json"},
        {{"--format", "json", "--out", "absent/"}, Kind::json, cwd + "/absent/korvex-export.json"},
        {{"--format", "svg", "--out", "absent//"}, Kind::svg, cwd + "/absent/korvex-export.svg"},
        {{"--format", "json", "--out", "report"}, Kind::json, cwd + "/report"},
        {{"--format", "json", "--out", root + "/taken.json"}, Kind::json, root + "/taken.json"},
        {{"--format", "svg", "--out", "/nowhere/picture.svg"}, Kind::svg, "/nowhere/picture.svg"},
    };
    for (const auto& c : cases) {
        // The folder to export need not exist: working out a destination does not look at it.
        std::vector<std::string> arguments{"--export", "/x"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        EXPECT_EQ(Export::fileURL(c.kind, parsed(arguments)), c.expected) << testing::PrintToString(c.options);
    }
}

TEST(Export, ManifestIsOneSortedLineWithFullPaths)
{
    // The space is kept, slashes are not escaped and no line feed ends the text; the program adds
    // one when it prints the manifest.
    EXPECT_EQ(Export::manifestJSON(parsed({"--export", "/x", "--out", "/srv/out dir/"})),
              R"({"json":"/srv/out dir/korvex-export.json","svg":"/srv/out dir/korvex-export.svg"})");
    FixtureTree fixture;
    const InFolder in(fixture.root());
    const std::string cwd = fs::current_path().string();
    EXPECT_EQ(Export::manifestJSON(parsed({"--export", "/x"})),
              "{\"json\":\"" + cwd + "/korvex-export.json\",\"svg\":\"" + cwd + "/korvex-export.svg\"}");
}

TEST(Export, OutputReplacesAnExistingFileWholeWithUsualPermissions)
{
    FixtureTree fixture;
    fixture.file("out.json", 5000); // longer than what replaces it
    // Two bytes replace 5000, so a write over the old content without truncation would leave its
    // tail and fail the next check.
    Export::output("{}", Kind::json, parsed({"--export", "/x", "--format", "json", "--out", fixture.path("out.json")}));
    EXPECT_EQ(fileContents(fixture.path("out.json")), "{}");
    // A single name shows that no temporary file is left beside the result.
    EXPECT_EQ(namesIn(fixture.root()), std::vector<std::string>{"out.json"});

    struct stat info {};
    ASSERT_EQ(::stat(fixture.path("out.json").c_str(), &info), 0);
    // umask can be read only by setting it, so it is set to 0 and put back at once; files created
    // in between would get wider permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a mask of 022 this expects 0644. A temporary file made by mkstemp starts at 0600 and
    // would fail here if it were moved into place unchanged.
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

TEST(Export, FailedWritesNameTheFileAndTheCauseAndLeaveNothingBehind)
{
    FixtureTree fixture;
    fixture.file("plain");
    // A folder already stands under the name of the JSON file, which gives the "Is a directory"
    // case; the plain file above gives "Not a directory" when used as a folder.
    fixture.dir("out/korvex-export.json");
    const struct {
        std::vector<std::string> options;
        std::string destination;
        std::string cause;
        // Set for the row whose output folder exists, to check that the failed write added nothing
        // to it; empty for the others.
        std::string folderLeftAsIs;
    } cases[] = {
        {{"--format", "json", "--out", fixture.path("missing/doc.json")}, fixture.path("missing/doc.json"),
         "No such file or directory", ""},
        {{"--out", fixture.path("plain")}, fixture.path("plain/korvex-export.json"), "Not a directory", ""},
        {{"--out", fixture.path("out")}, fixture.path("out/korvex-export.json"), "Is a directory", fixture.path("out")},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments{"--export", "/x"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        try {
            Export::output("data", Kind::json, parsed(arguments));
            // Reached when output does not throw. An exception of another type passes the catch
            // below and fails the test too.
            ADD_FAILURE() << "written: " << c.destination;
        } catch (const ExportError& error) {
            // A failed write has code 3, a folder that is not found has 2 and wrong arguments have
            // 1.
            EXPECT_EQ(error.exitCode, 3);
            EXPECT_EQ(error.message, "Écriture impossible (" + c.destination + ") : " + c.cause);
        }
        if (!c.folderLeftAsIs.empty()) {
            EXPECT_EQ(namesIn(c.folderLeftAsIs), std::vector<std::string>{"korvex-export.json"});
        }
    }
    EXPECT_FALSE(fs::exists(fixture.path("missing"))); // folders are never created
    EXPECT_EQ(namesIn(fixture.root()), (std::vector<std::string>{"out", "plain"}));
}

TEST(Export, MissingFolderOrFileIsRefusedBeforeAnyScan)
{
    FixtureTree fixture;
    fixture.file("file.txt");
    // The empty path is refused like the others, and its message then ends right after the colon
    // and the space.
    for (const std::string& path : {fixture.path("absent"), fixture.path("file.txt"), std::string()}) {
        try {
            Export::execute(parsed({"--export", path, "--out", fixture.path("x")}));
            ADD_FAILURE() << "exported " << path;
        } catch (const ExportError& error) {
            EXPECT_EQ(error.exitCode, 2);
            EXPECT_EQ(error.message, "Introuvable ou pas un dossier : " + path);
        }
    }
    // The output path is still absent after all three refusals, so nothing was created before the
    // check.
    EXPECT_FALSE(fs::exists(fixture.path("x")));
}

TEST(Export, FolderOf201ChildrenListsTheLargest200AndGroupsTheLast)
{
    FixtureTree tree;
    for (int i = 0; i < 200; ++i)
        tree.file("f" + std::to_string(1000 + i), 5000);
    // Kept apart from the scanned tree: a doc.json written there by the first export would count
    // as one more child in the second.
    FixtureTree out;

    // Exactly 200 children is the boundary: all are listed and the group is left out of the
    // document, not written with a count of 0.
    const Json exact = exportedJSON(out, {"--export", tree.root()});
    EXPECT_EQ(exact["segments"].size(), 200u);
    EXPECT_FALSE(exact.contains("remainingSegments"));

    tree.file("zzz-small", 1);
    const Json grouped = exportedJSON(out, {"--export", tree.root()});
    EXPECT_EQ(grouped["segments"].size(), 200u);
    // ASSERT rather than EXPECT, since indexing a const nlohmann document by a missing key is
    // undefined behaviour.
    ASSERT_TRUE(grouped.contains("remainingSegments"));
    EXPECT_EQ(grouped["remainingSegments"]["count"], 1);
    // The size counted is the space allocated on disk, not the file's length of 1 byte.
    EXPECT_EQ(grouped["remainingSegments"]["bytes"], tree.allocated("zzz-small"));
    // Grouping shortens the list but not the totals: the grouped file is still counted.
    EXPECT_EQ(grouped["scan"]["fileCount"], 201);
}

TEST(Export, DepthTwoListsTheFirstLevelsChildrenOnly)
{
    FixtureTree tree;
    tree.file("a/b/deep.txt", 100);
    tree.file("a/note.txt", 100);
    tree.dir("a/empty");
    FixtureTree out;
    const Json doc = exportedJSON(out, {"--export", tree.root(), "--depth", "2"});
    ASSERT_EQ(doc["segments"].size(), 1u);
    const Json& a = doc["segments"][0];
    EXPECT_EQ(a["path"], tree.path("a"));
    // deep.txt and note.txt both count, although deep.txt lies below the depth that is listed.
    EXPECT_EQ(a["fileCount"], 2);
    ASSERT_EQ(a["children"].size(), 3u);
    for (const Json& child : a["children"]) {
        // The children are b, note.txt and empty. b does contain a file, so a missing "children"
        // key comes from the depth limit and not from an empty folder.
        EXPECT_FALSE(child.contains("children")) << child["name"];
        // Folders carry a file count, the empty one included, and files carry none.
        EXPECT_EQ(child["isDir"], child.contains("fileCount")) << child["name"];
    }
}

TEST(Export, ScannedPathIsStandardisedOnceForTheDocumentAndThePicture)
{
    FixtureTree tree;
    tree.file("a.txt");
    const std::string root = tree.root();
    const std::string name = fs::path(root).filename().string();
    // The parent of the scanned folder, so that the spellings starting with the folder's own name
    // resolve.
    const InFolder in(tree.path(".."));
    for (const std::string& given : {root + "/", root + "//", root + "/.", root + "/./", "./" + name + "/",
                                     name + "//."}) {
        FixtureTree out;
        const Json doc = exportedJSON(out, {"--export", given});
        EXPECT_EQ(doc["scan"]["rootPath"], root) << given;
        EXPECT_EQ(doc["scan"]["rootName"], name) << given;
        EXPECT_EQ(doc["segments"][0]["path"], root + "/a.txt") << given;
    }
    // "." is the working folder, named after it.
    const InFolder inside(root);
    FixtureTree out;
    // The out value matters here: without it both files would go to the working folder, which is
    // the folder being scanned.
    Export::execute(parsed({"--export", ".", "--out", out.root(), "--no-free"}));
    EXPECT_EQ(Json::parse(fileContents(out.path("korvex-export.json")))["scan"]["rootName"], name);
    EXPECT_NE(fileContents(out.path("korvex-export.svg")).find("<title>" + name + "</title>"), std::string::npos);
}

TEST(Export, ManifestPathsAreStandardised)
{
    FixtureTree fixture;
    const InFolder in(fixture.root());
    const std::string cwd = fs::current_path().string();
    // Single dots and repeated or trailing slashes disappear, although neither folder exists, so
    // the path is cleaned as text.
    EXPECT_EQ(Export::manifestJSON(parsed({"--export", "/x", "--out", "./out/./sub//"})),
              "{\"json\":\"" + cwd + "/out/sub/korvex-export.json\",\"svg\":\"" + cwd + "/out/sub/korvex-export.svg\"}");
    EXPECT_EQ(Export::manifestJSON(parsed({"--export", "/x", "--out", "/srv//out/."})),
              R"({"json":"/srv/out/korvex-export.json","svg":"/srv/out/korvex-export.svg"})");
}

TEST(Export, EmptyFolderWithoutFreeSpaceHasAnEmptyCircle)
{
    FixtureTree tree;
    FixtureTree out;
    // Without --no-free the free space of the disk would be added and the circle would not be
    // empty.
    const Json doc = exportedJSON(out, {"--export", tree.root(), "--no-free"});
    const Json& scan = doc["scan"];
    EXPECT_EQ(scan["circleTotalBytes"], 0);
    EXPECT_EQ(scan["freeBytes"], 0);
    EXPECT_EQ(scan["unmeasuredBytes"], 0);
    EXPECT_EQ(scan["systemVolumesBytes"], 0);
    // Categories and segments stay in the document as empty lists, while remainingSegments is left
    // out altogether.
    EXPECT_TRUE(doc["categories"].empty());
    EXPECT_TRUE(doc["segments"].empty());
    EXPECT_FALSE(doc.contains("remainingSegments"));
}

TEST(Export, FolderThatIsNoVolumeRootAddsOnlyTheFreeSpace)
{
    FixtureTree tree;
    tree.file("a", 3000);
    FixtureTree out;
    const Json doc = exportedJSON(out, {"--export", tree.root()});
    const Json& scan = doc["scan"];
    ASSERT_TRUE(doc.contains("volume"));
    EXPECT_EQ(scan["isVolumeRoot"], false);
    EXPECT_EQ(scan["systemVolumesBytes"], 0);
    EXPECT_EQ(scan["unmeasuredBytes"], 0);
    // The free space depends on the machine, so the test checks that it is positive and that the
    // sum holds instead of fixed numbers.
    EXPECT_GT(scan["freeBytes"].get<int64_t>(), 0);
    EXPECT_EQ(scan["circleTotalBytes"].get<int64_t>(),
              scan["measuredBytes"].get<int64_t>() + scan["freeBytes"].get<int64_t>());
}

TEST(ExportProgram, RefusalsExitWithTheirCodeAndMessageOnStandardError)
{
    FixtureTree fixture;
    fixture.file("file.txt");
    // The last case expects this folder in place of the tilde, so the program has to expand it
    // before it builds the message.
    const std::string home = qEnvironmentVariable("HOME").toStdString();
    // Taken from the error class itself, so the wording can change without touching this test; the
    // line feed is what the program adds on standard error.
    const std::string usage = ExportOptionsError::usage().description() + "\n";
    const struct {
        QStringList arguments;
        int exitCode;
        std::string err;
    } cases[] = {
        {{"--export"}, 1, usage},
        {{"--format", "json", "--export"}, 1, usage},
        {{"--export", q(fixture.root()), "--depth", "0"}, 1, "--depth : « 0 » invalide, attendu un entier ≥ 1.\n"},
        {{"--export", q(fixture.root()), "--size", " 300"}, 1,
         "--size : «  300 » invalide, attendu entre 200 et 4000.\n"},
        {{"--export", q(fixture.path("absent"))}, 2,
         "Introuvable ou pas un dossier : " + fixture.path("absent") + "\n"},
        {{"--export", q(fixture.path("file.txt"))}, 2,
         "Introuvable ou pas un dossier : " + fixture.path("file.txt") + "\n"},
        {{"--export", "~/absent-korvex"}, 2, "Introuvable ou pas un dossier : " + home + "/absent-korvex\n"},
    };
    for (const auto& c : cases) {
        // In the cases above, an option without its value, a depth of 0 and a size with a leading
        // space end with code 1; an absent folder or a plain file ends with code 2. The text "
        // 300" is refused, not trimmed, and quoted with its space.
        const KorvexOutcome outcome = runKorvex(c.arguments);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(outcome.err, c.err) << c.arguments.join(' ').toStdString();
        // Standard output stays empty on a refusal, so a script that reads it does not take the
        // message for a document.
        EXPECT_EQ(outcome.out, "") << c.arguments.join(' ').toStdString();
    }
}

TEST(ExportProgram, JSONAloneGoesToStandardOutputWithoutATrailingLineFeed)
{
    FixtureTree tree;
    tree.file("a.txt", 100);
    const KorvexOutcome outcome = runKorvex({"--export", q(tree.root()), "--format", "json"});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    ASSERT_FALSE(outcome.out.empty());
    // The last byte closes the JSON object. The manifest, in contrast, is printed with a line feed
    // after it.
    EXPECT_EQ(outcome.out.back(), '}');
    const Json doc = Json::parse(outcome.out);
    EXPECT_EQ(doc["scan"]["rootPath"], tree.root());
    EXPECT_EQ(doc["segments"][0]["name"], "a.txt");
}

// The README tells script writers so: an option the export does not know is no error.
TEST(ExportProgram, AnUnknownOptionIsIgnoredAndTheExportRuns)
{
    FixtureTree tree;
    tree.file("a.txt", 100);
    // The unknown option stands right before --format, so this also shows that it does not swallow
    // the next argument as its value. Otherwise the format would be lost and standard output would
    // hold the manifest.
    const KorvexOutcome outcome = runKorvex({"--export", q(tree.root()), "--bogus", "--format", "json"});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(Json::parse(outcome.out)["segments"][0]["name"], "a.txt");
}

TEST(ExportProgram, StandardOutputThatCannotBeWrittenFailsLikeAFile)
{
    // On Linux a write to this device fails with "No space left on device"; systems without it
    // skip the test.
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    FixtureTree tree;
    tree.file("a.txt", 100);
    FixtureTree out;
    // The document itself, then the manifest after both files were written.
    for (const char* format : {"json", "both"}) {
        const KorvexOutcome outcome =
            runKorvex({"--export", q(tree.root()), "--format", format}, q(out.root()), "/dev/full");
        EXPECT_EQ(outcome.exitCode, 3) << format;
        EXPECT_EQ(outcome.err, "Écriture impossible (stdout) : No space left on device\n") << format;
    }
    // A failed manifest does not take back the two files, which come from the second round.
    EXPECT_EQ(namesIn(out.root()), (std::vector<std::string>{"korvex-export.json", "korvex-export.svg"}));
}

TEST(ExportProgram, BothWritesTwoFilesThenTheManifestAndLeavesTheLanguagePreferenceAlone)
{
    FixtureTree tree;
    tree.file("a.txt", 100);
    FixtureTree out;
    const QString settingsFile = TestEnvironment::configFolder() + "/Korvex/Korvex.conf";
    // The final check proves something only if the preference is not stored beforehand, so the
    // test stops here if it is.
    ASSERT_FALSE(QSettings(settingsFile, QSettings::IniFormat).contains("korvex.language"));

    const KorvexOutcome outcome = runKorvex({"--export", q(tree.root()), "--lang", "fr"}, q(out.root()));
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    // Links are resolved, because the program reports the working folder by its real path.
    const std::string cwd = fs::canonical(out.root()).string();
    EXPECT_EQ(outcome.out, "{\"json\":\"" + cwd + "/korvex-export.json\",\"svg\":\"" + cwd + "/korvex-export.svg\"}\n");
    EXPECT_EQ(namesIn(out.root()), (std::vector<std::string>{"korvex-export.json", "korvex-export.svg"}));
    EXPECT_EQ(Json::parse(fileContents(out.path("korvex-export.json")))["scan"]["rootPath"], tree.root());

    QSettings settings(settingsFile, QSettings::IniFormat);
    EXPECT_FALSE(settings.contains("korvex.language"));
}

TEST(ExportProgram, PictureInAnotherLanguageLeavesTheSettingsFileByteForByte)
{
    FixtureTree tree;
    tree.file("a.txt", 100);
    FixtureTree out;
    const std::string settingsFile = (TestEnvironment::configFolder() + "/Korvex/Korvex.conf").toStdString();
    // Noted before the file is overwritten, so that the end of the test can tell a file to restore
    // from one to remove.
    const bool existed = fs::exists(settingsFile);
    const std::string before = fileContents(settingsFile);
    fs::create_directories(fs::path(settingsFile).parent_path());
    // Written by hand, as QSettings never writes a file: any rewrite of it shows.
    const std::string handWritten = "; kept as written\n[General]\nkorvex.language = fr\n";
    // The stream is a temporary and closes at the end of this statement, so the content is on disk
    // before the program starts.
    std::ofstream(settingsFile, std::ios::binary) << handWritten;

    // One language differs from the stored one and the other equals it; neither run may rewrite
    // the file.
    for (const char* language : {"en", "fr"}) {
        const KorvexOutcome outcome = runKorvex({"--export", q(tree.root()), "--lang", language}, q(out.root()));
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
        EXPECT_EQ(fileContents(settingsFile), handWritten) << language;
    }

    // Puts the shared settings back for other tests. The loop above uses EXPECT, so a failed check
    // there still leads here.
    if (existed)
        std::ofstream(settingsFile, std::ios::binary) << before;
    else
        fs::remove(settingsFile);
}

TEST(ExportProgram, FailedJSONWriteStopsBeforeThePictureAndTheManifest)
{
    FixtureTree tree;
    tree.file("a.txt");
    FixtureTree out;
    out.file("plain", 10);
    // A folder takes the place of the JSON file, while the picture's name beside it stays free and
    // could be written.
    out.dir("taken/korvex-export.json");
    const struct {
        std::string outValue;
        std::string destination;
        std::string cause;
    } cases[] = {
        {out.path("plain"), out.path("plain/korvex-export.json"), "Not a directory"},
        {out.path("taken"), out.path("taken/korvex-export.json"), "Is a directory"},
    };
    for (const auto& c : cases) {
        const KorvexOutcome outcome = runKorvex({"--export", q(tree.root()), "--out", q(c.outValue)});
        EXPECT_EQ(outcome.exitCode, 3);
        EXPECT_EQ(outcome.err, "Écriture impossible (" + c.destination + ") : " + c.cause + "\n");
        // No manifest is printed, not even for the part that was not tried.
        EXPECT_EQ(outcome.out, "");
    }
    // The fixture fills files with the letter k, so ten of them mean the file is untouched.
    EXPECT_EQ(fileContents(out.path("plain")), std::string(10, 'k'));
    EXPECT_EQ(namesIn(out.root()), (std::vector<std::string>{"plain", "taken"}));
    // The picture could have been written here, so its absence shows that the export stopped at
    // the JSON failure.
    EXPECT_EQ(namesIn(out.path("taken")), std::vector<std::string>{"korvex-export.json"});
}

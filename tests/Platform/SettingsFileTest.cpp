#include "Platform/SettingsFile.h"

#include "Support/FixtureTree.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

QString q(const std::string& path) { return QString::fromStdString(path); }

// Runs `body` in a child that an alarm ends: a call that blocks fails the test instead of
// holding it.
bool withinSeconds(const std::function<bool()>& body)
{
    return runInChild([&] {
        ::alarm(20);
        return body();
    });
}

std::string refusalLine(const std::string& path, const std::string& why, const std::string& consequence)
{
    return "korvex : les préférences « " + path + " » " + why + " : " + consequence + "\n";
}

const std::string atStart = "préférences par défaut, rien n'y sera écrit.";
const std::string later = "plus rien n'y sera écrit.";

struct stat statOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

// Every key as the window's preferences hold them, written by QSettings as earlier builds did.
const QByteArray frame = [] {
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes += char(i);
    return bytes;
}();
const QByteArray recents = R"([{"path":"/a b/é","name":"é","lastScan":700000000.5,"size":12}])";

void writeAsEarlierBuilds(const QString& path)
{
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue("korvex.colorMode", "type");
    settings.setValue("korvex.showFreeSpace", false);
    settings.setValue("korvex.themeMode", "light");
    settings.setValue("korvex.language", "fr");
    settings.setValue("korvex.recentFolders", recents);
    settings.setValue("KorvexMainWindow", frame);
}

void expectEveryKey(const SettingsFile& file)
{
    EXPECT_EQ(file.allKeys(), QStringList({"KorvexMainWindow", "korvex.colorMode", "korvex.language",
                                           "korvex.recentFolders", "korvex.showFreeSpace", "korvex.themeMode"}));
    EXPECT_EQ(file.value("korvex.colorMode"), QStringLiteral("type"));
    EXPECT_EQ(file.value("korvex.showFreeSpace").toString(), QStringLiteral("false"));
    EXPECT_EQ(file.value("korvex.themeMode"), QStringLiteral("light"));
    EXPECT_EQ(file.value("korvex.language"), QStringLiteral("fr"));
    EXPECT_EQ(file.value("korvex.recentFolders"), QVariant(recents));
    EXPECT_EQ(file.value("KorvexMainWindow"), QVariant(frame));
}

} // namespace

TEST(SettingsFile, AFileOfAnEarlierBuildLoadsWithEveryKeyAndStaysReadableToIt)
{
    FixtureTree tree;
    const QString path = q(tree.path("Korvex.conf"));
    writeAsEarlierBuilds(path);
    {
        SettingsFile file(path);
        EXPECT_FALSE(file.isStandIn());
        expectEveryKey(file);
        file.setValue("korvex.language", "en");
    }
    // Read again by both, from a copy: QSettings keeps the files it has read by path.
    ASSERT_TRUE(QFile::copy(path, q(tree.path("copy.conf"))));
    EXPECT_EQ(QSettings(q(tree.path("copy.conf")), QSettings::IniFormat).value("korvex.language"), "en");
    SettingsFile again(path);
    EXPECT_EQ(again.value("korvex.language"), QStringLiteral("en"));
    again.setValue("korvex.language", "fr");
    again.sync();
    expectEveryKey(SettingsFile(path));
}

// A preferences file that large is no preferences file: before the bound, reading one took
// seconds and gigabytes, and ended the program where memory is limited.
TEST(SettingsFile, AFileOverTheBoundIsRefusedAtOnceAndNeverWritten)
{
    const QByteArray valid = "[General]\nkorvex.colorMode=type\n;";
    const struct {
        const char* what;
        int64_t size;
        bool used;
    } cases[] = {
        {"at the bound", SettingsFile::sizeLimit, true},
        {"a byte over", SettingsFile::sizeLimit + 1, false},
        {"2 GB, sparse", int64_t(2) << 30, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureTree tree;
        const std::string path = tree.path("Korvex.conf");
        {
            std::ofstream(path, std::ios::binary) << valid.toStdString();
        }
        ASSERT_EQ(::truncate(path.c_str(), c.size), 0);
        const struct stat before = statOf(path);

        EXPECT_TRUE(withinSeconds([&] {
            testing::internal::CaptureStderr();
            SettingsFile file(q(path));
            const bool standIn = file.isStandIn();
            const QVariant colorMode = file.value("korvex.colorMode");
            file.setValue("korvex.themeMode", "light");
            file.sync();
            const std::string said = testing::internal::GetCapturedStderr();
            EXPECT_EQ(standIn, !c.used);
            EXPECT_EQ(colorMode, c.used ? QVariant(QStringLiteral("type")) : QVariant());
            EXPECT_EQ(said, c.used ? "" : refusalLine(path, "pèsent plus de 1048576 octets", atStart));
            return true;
        }));
        if (c.used)
            continue;
        const struct stat after = statOf(path);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_blocks, before.st_blocks);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        EXPECT_EQ(namesIn(tree.root()), std::vector<std::string>{"Korvex.conf"});
    }
}

// What takes the file's place while the program runs is never opened for writing nor
// waited on: a write that finds it says so once, and nothing more is written there.
TEST(SettingsFile, WhatTakesTheFilesPlaceLaterIsNeverWaitedOnNorWrittenThrough)
{
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
        unsigned kind;
        const char* words;
    } cases[] = {
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, S_IFIFO, "tube nommé"},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, S_IFDIR, "dossier"},
        {"a link to a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, S_IFLNK,
         "périphérique"},
        {"a link that leads nowhere", [](const std::string& p) { fs::create_symlink(p + ".gone", p); }, S_IFLNK,
         "lien symbolique qui ne mène à rien"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureTree tree;
        const std::string path = tree.path("Korvex.conf");
        std::ofstream(path) << "[General]\nkorvex.colorMode=type\n";
        EXPECT_TRUE(withinSeconds([&] {
            SettingsFile file(q(path));
            fs::remove(path);
            c.make(path);
            testing::internal::CaptureStderr();
            file.setValue("korvex.themeMode", "light");
            // As the window's quit waits: briefly, and never for good.
            EXPECT_TRUE(file.sync(5s));
            file.setValue("korvex.showFreeSpace", false);
            EXPECT_TRUE(file.sync(5s));
            EXPECT_EQ(testing::internal::GetCapturedStderr(),
                      refusalLine(path, std::string("ne sont pas un fichier ordinaire (") + c.words + ")", later));
            EXPECT_TRUE(file.isStandIn());
            EXPECT_EQ(file.value("korvex.colorMode"), QStringLiteral("type"));
            EXPECT_EQ(file.value("korvex.themeMode"), QStringLiteral("light"));
            return true;
        }));
        EXPECT_EQ(fileKind(path), c.kind);
        EXPECT_FALSE(fs::exists(path + ".gone"));
        EXPECT_EQ(namesIn(tree.root()), std::vector<std::string>{"Korvex.conf"});
    }
}

// A link put at the path later is replaced, not written through: what it leads to stays.
TEST(SettingsFile, ALinkPutAtThePathLaterIsReplacedAndWhatItLeadsToKept)
{
    FixtureTree tree;
    const std::string path = tree.path("Korvex.conf");
    std::ofstream(path) << "[General]\nkorvex.colorMode=type\n";
    std::ofstream(tree.path("elsewhere")) << "kept";
    SettingsFile file(q(path));
    fs::remove(path);
    fs::create_symlink(tree.path("elsewhere"), path);
    file.setValue("korvex.themeMode", "light");
    file.sync();
    EXPECT_FALSE(file.isStandIn());
    EXPECT_EQ(fileKind(path), unsigned(S_IFREG));
    EXPECT_EQ(fileContents(tree.path("elsewhere")), "kept");
    EXPECT_EQ(SettingsFile(q(path)).value("korvex.themeMode"), QStringLiteral("light"));
}

// A link to the preferences at the start, as a dotfiles folder makes: the file it leads to
// is the one replaced.
TEST(SettingsFile, ALinkToThePreferencesStaysALink)
{
    FixtureTree tree;
    tree.dir("dotfiles");
    std::ofstream(tree.path("dotfiles/Korvex.conf")) << "[General]\nkorvex.colorMode=type\n";
    tree.symlink("dotfiles/Korvex.conf", "Korvex.conf");
    {
        SettingsFile file(q(tree.path("Korvex.conf")));
        file.setValue("korvex.themeMode", "light");
    }
    EXPECT_EQ(linkTarget(tree.path("Korvex.conf")), "dotfiles/Korvex.conf");
    const SettingsFile target(q(tree.path("dotfiles/Korvex.conf")));
    EXPECT_EQ(target.value("korvex.colorMode"), QStringLiteral("type"));
    EXPECT_EQ(target.value("korvex.themeMode"), QStringLiteral("light"));
}

// Two windows, or a window and a hand edit: each write changes only its own keys.
TEST(SettingsFile, KeysAnotherProgramWroteMeanwhileAreKept)
{
    FixtureTree tree;
    const std::string path = tree.path("Korvex.conf");
    std::ofstream(path) << "[General]\nkorvex.colorMode=type\nkorvex.themeMode=light\n";
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    SettingsFile window(q(path));
    SettingsFile other(q(path));
    other.setValue("korvex.language", "fr");
    other.remove("korvex.themeMode");
    other.sync();
    window.setValue("korvex.colorMode", "position");
    window.sync();

    const SettingsFile stored(q(path));
    EXPECT_EQ(stored.allKeys(), QStringList({"korvex.colorMode", "korvex.language"}));
    EXPECT_EQ(stored.value("korvex.colorMode"), QStringLiteral("position"));
    EXPECT_EQ(stored.value("korvex.language"), QStringLiteral("fr"));
    EXPECT_EQ(statOf(path).st_mode & 0777, 0600u);
    EXPECT_EQ(namesIn(tree.root()), std::vector<std::string>{"Korvex.conf"});
}

// The caller never waits on the write: reads answer while it is under way, and a wait for it
// gives up when told to, as the window's quit does.
TEST(SettingsFile, AWriteUnderWayHoldsNeitherReadsNorAWaitWithADeadline)
{
    FixtureTree tree;
    const std::string path = tree.path("Korvex.conf");
    SettingsFile file(q(path));
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::atomic<int> runs = 0;
    file.change([&runs, released](SettingsFile::Values& values) {
        if (runs++ > 0) // the second run is the write
            released.wait();
        values.insert("korvex.colorMode", "type");
    });

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(file.sync(200ms));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_EQ(file.value("korvex.colorMode"), QStringLiteral("type"));
    EXPECT_EQ(fileKind(path), 0u);

    release.set_value();
    file.sync();
    EXPECT_EQ(SettingsFile(q(path)).value("korvex.colorMode"), QStringLiteral("type"));
}

// Changes reach the file in the order they were made, however many wait for one write.
TEST(SettingsFile, ChangesAreWrittenInTheirOrder)
{
    FixtureTree tree;
    const std::string path = tree.path("Korvex.conf");
    {
        SettingsFile file(q(path));
        for (int i = 0; i < 200; ++i) {
            file.setValue("korvex.counter", i);
            if (i % 3 == 0)
                file.remove("korvex.counter");
        }
        file.setValue("korvex.last", "set");
    }
    const SettingsFile stored(q(path));
    EXPECT_EQ(stored.value("korvex.counter").toInt(), 199);
    EXPECT_EQ(stored.value("korvex.last"), QStringLiteral("set"));
}

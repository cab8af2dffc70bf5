#include "Support/FixtureTree.h"
#include "Support/KorvexProcess.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

// Both headless modes read the preferences first: where a FIFO, a folder, a link leading
// nowhere or a file of gigabytes stands in for them, each still runs to its end with the
// defaults, says why in one line, and leaves that thing as it was.
TEST(StateFiles, TheHeadlessModesRunWithTheDefaultsWhenThePreferencesAreNoFile)
{
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* why;
    } standings[] = {
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "ne sont pas un fichier ordinaire (tube nommé)"},
        {"a folder", [](const std::string& p) { fs::create_directory(p); },
         "ne sont pas un fichier ordinaire (dossier)"},
        {"a link that leads nowhere", [](const std::string& p) { fs::create_symlink(p + ".gone", p); },
         "ne sont pas un fichier ordinaire (lien symbolique qui ne mène à rien)"},
        {"a sparse file of 2 GB",
         [](const std::string& p) {
             std::ofstream(p) << "[General]\n";
             // The temporary stream has closed by now, so its text is on disk before the file
             // grows to 2147483648 bytes. That number does not fit a 32-bit int, hence the int64_t
             // before the shift.
             ASSERT_EQ(::truncate(p.c_str(), int64_t(2) << 30), 0);
         },
         "pèsent plus de 1048576 octets"},
    };
    FixtureTree tree;
    tree.file("scanned/a.bin", 5000);
    tree.file("scanned/sub/b.txt", 300);
    const QString scanned = QString::fromStdString(tree.path("scanned"));
    const QString picture = QString::fromStdString(tree.path("picture.svg"));
    const QStringList runs[] = {
        {QStringLiteral("--bench"), scanned},
        {QStringLiteral("--export"), scanned, QStringLiteral("--format"), QStringLiteral("svg"),
         QStringLiteral("--out"), picture},
    };
    for (const auto& s : standings) {
        for (const QStringList& arguments : runs) {
            SCOPED_TRACE(std::string(s.what) + ", " + arguments.front().toStdString());
            FixtureTree config;
            config.dir("Korvex");
            const std::string preferences = config.path("Korvex/Korvex.conf");
            s.make(preferences);
            struct stat before;
            // lstat describes the link itself; stat would follow it and fail on the one that leads
            // nowhere.
            ASSERT_EQ(::lstat(preferences.c_str(), &before), 0);

            const ScopedEnvironment environment{{"XDG_CONFIG_HOME", config.root()}};
            const KorvexOutcome outcome = runKorvex(arguments);

            EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
            const std::string line = "korvex : les préférences « " + preferences + " » " + s.why
                + " : préférences par défaut, rien n'y sera écrit.\n";
            EXPECT_NE(outcome.err.find(line), std::string::npos) << outcome.err;
            // First and last occurrence coincide when the line appears once. They would also
            // coincide if it were absent, which the check above rules out.
            EXPECT_EQ(outcome.err.find(line), outcome.err.rfind(line)) << "said more than once";
            struct stat after;
            ASSERT_EQ(::lstat(preferences.c_str(), &after), 0);
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(after.st_size, before.st_size);
            EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
            // The dangling link points at this name, so writing through the link would have
            // created it.
            EXPECT_FALSE(fs::exists(preferences + ".gone"));
            EXPECT_FALSE(fs::exists(preferences + ".lock"));
        }
    }
    EXPECT_TRUE(fs::exists(picture.toStdString()));
}

} // namespace

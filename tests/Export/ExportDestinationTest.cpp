/*
 * Runs exports in processes of their own and examines what they leave behind: the destination, its
 * neighbours, the exit code and the output. One test kills an export halfway through writing, one
 * sends documents to a pipe, links and a device, and one starts the program in a folder that no
 * longer exists. Each works in temporary FixtureTree folders, so a stray file shows up as an extra
 * name in the listing. FifoReader empties the pipe from a second thread while the program writes
 * to it.
 */
#include "Export/Export.h"

#include "Support/FixtureTree.h"
#include "Support/KorvexProcess.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <thread>

namespace {

using Json = nlohmann::ordered_json;

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

// Everything a FIFO receives while a program writes it; opened without waiting for a writer,
// so that a program that never opens the FIFO cannot hang the test.
class FifoReader {
public:
    explicit FifoReader(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK))
        , thread_([this] { readUntilDone(); })
    {
    }

    // Once the writing program has ended.
    std::string finish()
    {
        // To be called exactly once: it ends and joins the thread, and a std::thread destroyed
        // while still joinable ends the whole program.
        done_ = true;
        thread_.join();
        ::close(fd_);
        // No lock is needed: after the join nobody else touches the text.
        return text_;
    }

private:
    void readUntilDone()
    {
        char buffer[65536];
        for (;;) {
            // The flag is read before the pipe, not after. Were it read afterwards, bytes written
            // between the last read and the end of the program would be lost.
            const bool last = done_; // read once more after the writer ended
            pollfd wait{fd_, POLLIN, 0};
            ::poll(&wait, 1, 20);
            // Read gives 0 when no writer has the FIFO open and -1 when it is merely empty. Both
            // end this inner loop only, so a writer that has yet to arrive is still waited for.
            for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;)
                text_.append(buffer, size_t(n));
            if (last)
                return;
        }
    }

    int fd_;
    std::atomic<bool> done_ = false;
    std::string text_;
    // Declared last because members are initialised in this order: the thread starts at once and
    // uses the three above.
    std::thread thread_;
};

} // namespace

TEST(Export, AKilledExportLeavesNothingNewBesideTheDestination)
{
    FixtureTree tree;
    // Enough entries to take the document past the 1 KB limit below, spread over four folders.
    for (int i = 0; i < 40; ++i)
        tree.file("folder" + std::to_string(i % 4) + "/file" + std::to_string(i), 10);
    FixtureTree probe;
    const bool unnamed = hasUnnamedFiles(probe.root());
    for (int signal : {SIGINT, SIGTERM, SIGKILL}) {
        if (signal == SIGKILL && !unnamed)
            continue; // a named temporary file cannot outlive SIGINT or SIGTERM, but SIGKILL
        SCOPED_TRACE(strsignal(signal));
        FixtureTree out;
        out.file("doc.json", 3);
        const int status = killWhenReady(
            [&] {
                // The file may grow to 1 KB; the write past it stops the export right there.
                const rlimit limit{1024, 1024};
                ::setrlimit(RLIMIT_FSIZE, &limit);
                // Left to its default, this signal would end the process by itself. The handler
                // reports that the limit is reached, so the kill lands while the document is
                // partly written.
                std::signal(SIGXFSZ, [](int) { childReady(); });
                Export::execute(ExportOptions::parse({"korvex", "--export", tree.root(), "--format", "json", "--depth",
                                                      "9", "--out", out.path("doc.json")}));
            },
            signal);
        // Without this check, an export that ended in some other way could pass the two below
        // without having been interrupted.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(namesIn(out.root()), std::vector<std::string>{"doc.json"});
        // The three bytes that the fixture put there: the old document is intact, not cut short or
        // half replaced.
        EXPECT_EQ(fileContents(out.path("doc.json")), "kkk");
    }
    if (!unnamed)
        GTEST_SKIP() << "this file system has no unnamed files: a SIGKILL was not tried";
}

TEST(ExportProgram, OutWritesIntoPipesAndDevicesAndReplacesWhatLinksPointTo)
{
    FixtureTree tree;
    tree.file("a.txt", 100);
    FixtureTree out;
    ASSERT_EQ(::mkfifo(out.path("pipe").c_str(), 0644), 0);
    out.file("target.json", 3);
    out.symlink("target.json", "link");
    out.symlink("link", "link-to-link");
    out.symlink("later.json", "dangling");
    // /proc/self belongs to whichever process opens it, so this leads to the exporting program's
    // standard output, not the test's.
    out.symlink("/proc/self/fd/1", "stdout"); // what /dev/stdout is, in a folder of the test's own
    // The twin of /dev/null: a failure must not replace the machine's own.
    const bool device = ::mknod(out.path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    const auto exportTo = [&](const std::string& destination) {
        return runKorvex({"--export", q(tree.root()), "--format", "json", "--out", q(destination)});
    };
    const auto isDocument = [&](const std::string& text) {
        // accept() goes first because parse() throws on text that is not JSON. The root path shows
        // that the document comes from this scan.
        return Json::accept(text) && Json::parse(text)["scan"]["rootPath"] == tree.root();
    };

    // The reader has to exist before the program starts: opening a FIFO for writing normally waits
    // until someone has it open for reading.
    FifoReader reader(out.path("pipe"));
    const KorvexOutcome piped = exportTo(out.path("pipe"));
    EXPECT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_TRUE(isDocument(reader.finish()));
    // Still a FIFO: the document went into it, and no regular file took its place.
    EXPECT_EQ(fileKind(out.path("pipe")), unsigned(S_IFIFO));

    const KorvexOutcome toStdout = exportTo(out.path("stdout"));
    EXPECT_EQ(toStdout.exitCode, 0) << toStdout.err;
    EXPECT_TRUE(isDocument(toStdout.out));
    EXPECT_EQ(linkTarget(out.path("stdout")), "/proc/self/fd/1");

    for (const char* link : {"link-to-link", "dangling"})
        EXPECT_EQ(exportTo(out.path(link)).exitCode, 0) << link;
    // The target held three letters that are not JSON, so a valid document proves that it was
    // rewritten. later.json did not exist until the export through the dangling link made it.
    EXPECT_TRUE(isDocument(fileContents(out.path("target.json"))));
    EXPECT_TRUE(isDocument(fileContents(out.path("later.json"))));
    // The links still hold their first texts: it is the file at the end of the chain that changes.
    EXPECT_EQ(linkTarget(out.path("link-to-link")), "link");
    EXPECT_EQ(linkTarget(out.path("link")), "target.json");
    EXPECT_EQ(linkTarget(out.path("dangling")), "later.json");

    std::vector<std::string> expected{"dangling", "later.json", "link", "link-to-link", "pipe", "stdout", "target.json"};
    if (device) {
        EXPECT_EQ(exportTo(out.path("null")).exitCode, 0);
        // lstat does not follow links, so this describes the entry itself; its type and device
        // number must both have survived.
        struct stat info {};
        ASSERT_EQ(::lstat(out.path("null").c_str(), &info), 0);
        EXPECT_TRUE(S_ISCHR(info.st_mode));
        EXPECT_EQ(info.st_rdev, makedev(1, 3));
        expected.push_back("null");
        // The listing is compared as a vector, so the order counts and the added name has to be
        // sorted into its place.
        std::sort(expected.begin(), expected.end());
    }
    EXPECT_EQ(namesIn(out.root()), expected); // and no temporary file
    if (!device)
        GTEST_SKIP() << "no right to make a device here: the /dev/null case was not tried";
}

TEST(ExportProgram, RelativePathFromARemovedWorkingFolderIsAMissingFolder)
{
    for (const char* given : {".", "..", "./"}) {
        // The program starts in a folder that is already gone, so none of the three paths leads to
        // a folder it can scan.
        const KorvexOutcome outcome = runKorvexInRemovedFolder({"--export", given, "--format", "json"});
        EXPECT_EQ(outcome.exitCode, 2) << given;
        // The message repeats the path as it was typed, not a resolved one, and standard output
        // stays empty.
        EXPECT_EQ(outcome.err, std::string("Introuvable ou pas un dossier : ") + given + "\n");
        EXPECT_EQ(outcome.out, "") << given;
    }
}

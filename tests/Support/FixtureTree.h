#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A folder tree made by a test in a fresh temporary folder, removed afterwards.
class FixtureTree {
public:
    FixtureTree();
    ~FixtureTree();
    FixtureTree(const FixtureTree&) = delete;
    FixtureTree& operator=(const FixtureTree&) = delete;

    const std::string& root() const { return root_; }
    std::string path(std::string_view relative) const;

    void dir(std::string_view relative) const;
    // A file of `bytes` bytes of real data (so that blocks are allocated).
    void file(std::string_view relative, size_t bytes = 1) const;
    void symlink(std::string_view target, std::string_view relative) const;
    void hardlink(std::string_view existing, std::string_view relative) const;
    // Bytes the file system allocated for the entry.
    int64_t allocated(std::string_view relative) const;

private:
    std::string root_;
};

// The bytes of a file ("" when it cannot be read).
std::string fileContents(const std::string& path);

// The names in a folder, sorted.
std::vector<std::string> namesIn(const std::string& folder);

// The kind of what lies at `path` itself (S_IFREG, S_IFLNK, ...), 0 for nothing.
unsigned fileKind(const std::string& path);

// Where the symbolic link at `path` points ("" for no link).
std::string linkTarget(const std::string& path);

// Whether the file system holding `folder` gives files without a name (O_TMPFILE).
bool hasUnnamedFiles(const std::string& folder);

// Sets ("+i", "+a") or clears ("-i", "-a") the immutable or append-only attribute of
// `path`, as chattr does. False where the file system keeps no such attributes.
bool chattr(const std::string& change, const std::string& path);

// Makes `levels` nested folders each named `name`, the first inside `folder` (which must
// exist), however long the path grows; gives the path of the deepest, relative to `folder`.
std::string makeChain(const std::string& folder, std::string_view name, int levels);

// Removes a tree however deep it is (std::filesystem::remove_all keeps one descriptor
// per level open).
void removeTree(const std::string& path);

// Runs `body` in a forked child and gives its verdict; the child's failures are printed
// by the child itself. Used for what must not touch this process (privileges, mounts).
bool runInChild(const std::function<bool()>& body);

// In a child started by killWhenReady: tells the parent that the moment has come, then waits
// to be killed. Async-signal-safe, so a signal handler may call it.
[[noreturn]] void childReady();

// Runs `body` in a forked child and sends the child `signal` as soon as it calls
// childReady(). Gives the child's wait status; a child that ends or hangs (a minute) before
// it is ready is reported as such and then killed.
int killWhenReady(const std::function<void()>& body, int signal);

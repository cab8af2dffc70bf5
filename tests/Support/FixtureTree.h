#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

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

// Removes a tree however deep it is (std::filesystem::remove_all keeps one descriptor
// per level open).
void removeTree(const std::string& path);

// Runs `body` in a forked child and gives its verdict; the child's failures are printed
// by the child itself. Used for what must not touch this process (privileges, mounts).
bool runInChild(const std::function<bool()>& body);

#pragma once

#include <atomic>
#include <string_view>

// Opens the folders of one scan relative to the scanned folder's own descriptor without
// following any symbolic link, so that a folder swapped for a link while it waits in the
// queue leads nowhere instead of out of the tree. Mount points are crossed, as du does.
class FolderOpener {
public:
    enum class Mode {
        automatic,     // openat2 beneath the root, one component at a time where it is missing or refused
        componentWise, // one openat per component: for kernels without openat2 (and tests)
    };

    // `rootFd` stays owned by the caller and open while the opener is used.
    explicit FolderOpener(int rootFd, Mode mode = Mode::automatic);

    // `relative`: names joined by "/", without "." or ".."; empty for the root itself. A
    // read-only descriptor of that folder, or -1 with errno set (ELOOP or ENOTDIR where a
    // link or a file stands in the way, EMFILE and ENFILE passed on for the caller to wait
    // out).
    int open(std::string_view relative) const;

    // One name below a folder of the tree already open: the walk's shortcut for a folder
    // whose parent it has just read.
    static int openChild(int parentFd, const char* name);

private:
    int openat2Beneath(int fd, std::string_view relative, bool lastIsTarget) const;

    int rootFd_;
    mutable std::atomic<bool> openat2Missing_;
};

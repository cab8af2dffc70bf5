#include "Scan/DiskScanner.h"

#include "Scan/ScanWorker.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <thread>

// A crowded folder's files, described by its worker and by helper threads side by side.
// Helpers only make nodes in arenas of their own and count; what touches the scan's shared
// state (folders met, multi-link claims) is done by the folder's worker once they are back.

namespace {

// A helper's arena is drawn in small blocks: the last one of each is left part unused.
constexpr size_t helperBlockBytes = size_t(16) << 10;

struct CrowdPart {
    struct Found {
        size_t name; // its place among the crowded names
        uint64_t inode;
        uint64_t key;
        FileNode* node; // a file's; none for a folder
    };
    size_t files = 0; // made into the part's own stretch of the folder's list
    std::vector<Found, SystemPages<Found>> linkedFiles; // with several links: claimed by the worker
    std::vector<Found, SystemPages<Found>> folders;     // listed with no type
    int64_t fileCount = 0;
    int64_t bytes = 0;
    bool incomplete = false;
};

} // namespace

int DiskScanner::takeHelpers(int wanted)
{
    int free = freeHelpers_.load(std::memory_order_relaxed);
    int taken = 0;
    do {
        taken = std::min(free, wanted);
        if (taken <= 0)
            return 0;
    } while (!freeHelpers_.compare_exchange_weak(free, free - taken, std::memory_order_relaxed));
    return taken;
}

void DiskScanner::describeCrowd(int fd, const DirQueue::Item& item, Worker& w)
{
    const CrowdedNames& crowd = w.crowd;
    const int helpers = takeHelpers(int(std::max<size_t>(crowd.size() / crowdedFrom, 1) - 1));
    const size_t parts = size_t(helpers) + 1;
    while (w.out.helperArenas.size() < size_t(helpers))
        w.out.helperArenas.emplace_back(w.out.nodes, helperBlockBytes);
    std::vector<CrowdPart> results(parts);
    // Each part fills the stretch of the list that its names take, then the stretches close up.
    const size_t listed = w.files.size();
    w.files.resize(listed + crowd.size());
    const auto first = [&](size_t part) { return crowd.size() * part / parts; };

    const auto describe = [&](size_t part, Arena& arena) {
        CrowdPart& out = results[part];
        FileNode** made = w.files.data() + listed + first(part);
        for (size_t i = first(part); i < first(part + 1); ++i) {
            const std::string_view name = crowd.name(i);
            struct stat st;
            if (::fstatat(fd, name.data(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno != ENOENT)
                    out.incomplete = true;
                continue;
            }
            const uint64_t key = inodeKey(st.st_ino, st.st_dev);
            if (S_ISDIR(st.st_mode)) {
                out.folders.push_back({i, st.st_ino, key, nullptr});
                continue;
            }
            if (!S_ISREG(st.st_mode))
                continue;
            const int64_t size = int64_t(st.st_blocks) * 512;
            FileNode* node = makeFile(arena, name, size);
            made[out.files++] = node;
            if (st.st_nlink > 1) {
                out.linkedFiles.push_back({i, st.st_ino, key, node});
                continue;
            }
            out.fileCount += 1;
            out.bytes += size;
        }
    };
    {
        std::vector<std::jthread> threads;
        threads.reserve(size_t(helpers));
        for (size_t part = 1; part < parts; ++part) {
            // At the process's limit of threads a part is described here instead: the parts
            // share nothing, so it makes no difference to the tree.
            try {
                threads.emplace_back(describe, part, std::ref(w.out.helperArenas[part - 1]));
            } catch (const std::system_error&) {
                describe(part, w.out.helperArenas[part - 1]);
            }
        }
        describe(0, w.out.arena);
    }
    freeHelpers_.fetch_add(helpers, std::memory_order_relaxed);

    size_t end = listed;
    for (size_t part = 0; part < parts; ++part) {
        const auto made = w.files.begin() + ptrdiff_t(listed + first(part));
        const auto to = w.files.begin() + ptrdiff_t(end);
        // Moved down over the parts' unused room; the first part's files are already in place.
        if (to != made)
            std::copy(made, made + ptrdiff_t(results[part].files), to);
        end += results[part].files;
    }
    w.files.resize(end);
    for (const CrowdPart& part : results) {
        w.acc.files += part.fileCount;
        w.acc.bytes += part.bytes;
        w.incomplete = w.incomplete || part.incomplete;
        for (const CrowdPart::Found& found : part.linkedFiles)
            claimLink(found.node, found.key, item, w);
        for (const CrowdPart::Found& found : part.folders)
            addFolder(crowd.name(found.name), found.key, found.inode, item, w);
    }
    w.crowd.clear();
}

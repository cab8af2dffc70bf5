#pragma once

#include "Scan/HardLinkClaims.h"
#include "Scan/ScanStats.h"
#include "Scan/StripedSet.h"

#include <mutex>

// What the workers of one scan share besides the folder stack. No code path holds
// two of these locks at once.
class SharedState {
public:
    void publish(const Accumulator& acc)
    {
        std::lock_guard guard(lock_);
        stats_.files += acc.files;
        stats_.dirs += acc.dirs;
        stats_.bytes += acc.bytes;
        stats_.denied += acc.denied;
        if (!acc.current.empty())
            stats_.current = acc.current;
    }

    ScanStats stats() const
    {
        std::lock_guard guard(lock_);
        return stats_;
    }

    void cancel()
    {
        std::lock_guard guard(cancelLock_);
        cancelledFlag_ = true;
    }

    bool isCancelled() const
    {
        std::lock_guard guard(cancelLock_);
        return cancelledFlag_;
    }

    StripedSet visitedDirs; // folders already queued, and the scanned folder
    HardLinkClaims links;   // files with several links: which name keeps the bytes

private:
    mutable std::mutex lock_;
    ScanStats stats_;
    mutable std::mutex cancelLock_;
    bool cancelledFlag_ = false;
};

#pragma once

#include "Model/FileNode.h"

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>

class DiskScanner;

// A scan begun before any window exists, so that the launch folder is read while Qt and the
// window are still starting. The first model that starts a scan of the same path takes it
// over (ScanServices::headStart) instead of scanning again. Once the last holder lets go,
// a scan still running is cancelled and waited for.
class ScanHeadStart {
public:
    using Clock = std::chrono::steady_clock;

    // Starts scanning `path` with `scanner` on a thread of its own.
    ScanHeadStart(std::string path, std::shared_ptr<DiskScanner> scanner);
    ~ScanHeadStart();
    ScanHeadStart(const ScanHeadStart&) = delete;
    ScanHeadStart& operator=(const ScanHeadStart&) = delete;

    // True once, for the first caller starting a scan of this very path.
    bool take(const std::string& path);

    // Until tree() has handed the tree over: the scanner's bookkeeping of a large scan is
    // not worth keeping afterwards.
    const std::shared_ptr<DiskScanner>& scanner() const { return scanner_; }
    Clock::time_point startedAt() const { return startedAt_; }
    // The tree once the scan has ended, waiting for it; for the one that took the scan over,
    // once.
    NodeRef tree();

private:
    const std::string path_;
    std::shared_ptr<DiskScanner> scanner_;
    const Clock::time_point startedAt_;
    std::atomic<bool> taken_{false};
    std::future<NodeRef> tree_;
};

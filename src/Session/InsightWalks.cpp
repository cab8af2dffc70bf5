/*
 * Advances two walks over one folder in short timed slices from a zero-interval timer, the largest
 * files first and the cleanup suggestions after them. A request for results finishes its own walk
 * on the spot if the version matches, and otherwise computes the list from scratch.
 */
#include "Session/InsightWalks.h"

#include "Session/ScanModel.h"

#include <QElapsedTimer>

#include <cstdint>

namespace {

// Children met between two looks at the clock: well under a millisecond of walking.
constexpr size_t step = 4096;

} // namespace

InsightWalks::InsightWalks(QObject* parent)
    : QObject(parent)
{
    idle_.setInterval(0);
    connect(&idle_, &QTimer::timeout, this, &InsightWalks::slice);
}

void InsightWalks::start(ConstNodeRef folder, std::string path, int64_t version)
{
    stop();
    if (!folder)
        return;
    folder_ = std::move(folder);
    version_ = version;
    largest_.emplace(*folder_, path, ScanModel::largestLimit);
    cleanup_.emplace(*folder_, path);
    idle_.start();
}

void InsightWalks::stop()
{
    idle_.stop();
    // The walks point into the tree, so they go before the handle that keeps it alive.
    largest_.reset();
    cleanup_.reset();
    folder_.reset();
}

bool InsightWalks::ready(int64_t version) const
{
    // The version test comes first: both walks exist whenever folder_ is set, so the optionals are
    // read only when filled.
    return holds(version) && largest_->done() && cleanup_->done();
}

void InsightWalks::slice()
{
    QElapsedTimer clock;
    clock.start();
    // The clock is read only between steps, so a slice can overrun by up to one step.
    while (clock.elapsed() < sliceMilliseconds) {
        if (!largest_->done())
            largest_->advance(step);
        else if (!cleanup_->done())
            cleanup_->advance(step);
        else
            break;
    }
    // Time can run out just as the last walk ends; testing again here spares an empty turn.
    if (largest_->done() && cleanup_->done())
        idle_.stop();
}

std::vector<LargeFile> InsightWalks::largestFiles(const ConstNodeRef& folder, const std::string& path, int64_t version)
{
    if (!holds(version))
        return LargestFiles::compute(*folder, path, ScanModel::largestLimit);
    largest_->advance(SIZE_MAX);
    return largest_->files();
}

std::vector<CleanupSuggestion> InsightWalks::cleanupSuggestions(const ConstNodeRef& folder, const std::string& path,
                                                                int64_t version)
{
    if (!holds(version))
        return CleanupScanner::suggestions(*folder, path);
    cleanup_->advance(SIZE_MAX);
    return cleanup_->suggestions();
}

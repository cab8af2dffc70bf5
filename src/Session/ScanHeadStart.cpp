/*
 * Runs one scan on its own thread and hands its tree to a single taker.
 */
#include "Session/ScanHeadStart.h"

#include "Scan/DiskScanner.h"

// tree_ is declared last, so path_ and scanner_ are ready when the task copies them.
ScanHeadStart::ScanHeadStart(std::string path, std::shared_ptr<DiskScanner> scanner)
    : path_(std::move(path))
    , scanner_(std::move(scanner))
    , startedAt_(Clock::now())
    , tree_(std::async(std::launch::async, [scanner = scanner_, path = path_] { return scanner->scan(path); }))
{
}

ScanHeadStart::~ScanHeadStart()
{
    // The future's own end then waits for the thread.
    if (scanner_)
        scanner_->cancel();
}

bool ScanHeadStart::take(const std::string& path)
{
    // The path is compared first, so a caller with another path does not use up the claim.
    return path == path_ && !taken_.exchange(true);
}

NodeRef ScanHeadStart::tree()
{
    NodeRef tree = tree_.get();
    scanner_.reset();
    return tree;
}

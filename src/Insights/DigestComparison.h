#pragma once

#include "Insights/DigestStore.h"

#include <istream>
#include <optional>

// The comparison of a new scan's digest with the previous digest of the same folder, read
// as a stream: the previous digest's entries are weighed one by one as they come and only
// the largest changes are kept, so the memory stays that of the new digest, however many
// entries the previous one holds. No comparison when the stream is not a whole digest.
std::optional<PendingComparison> compareWithPrevious(std::istream& previous, const ScanDigest& current);

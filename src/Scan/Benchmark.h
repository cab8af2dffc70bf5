#pragma once

#include "Scan/ScanStats.h"

#include <cstdint>
#include <string>

// Times one scan of a folder and prints its figures: the start line on standard
// error, seven lines on standard output.
namespace Benchmark {

// The process's exit status: 0, or 3 when the report could not be written (said on
// standard error). A folder that cannot be read, or a path that cannot be made absolute,
// is reported as one unreadable folder.
int run(const std::string& path);

// The seven lines printed after a scan of `elapsedSeconds` that counted `stats` and
// measured `bytes` below the scanned folder.
std::string report(double elapsedSeconds, const ScanStats& stats, int64_t bytes);

} // namespace Benchmark

#pragma once

#include "Scan/ScanStats.h"

#include <cstdint>
#include <string>

// Times one scan of a folder and prints its figures: the start line on standard
// error, seven lines on standard output. Reports no failure.
namespace Benchmark {

void run(const std::string& path);

// The seven lines printed after a scan of `elapsedSeconds` that counted `stats` and
// measured `bytes` below the scanned folder.
std::string report(double elapsedSeconds, const ScanStats& stats, int64_t bytes);

} // namespace Benchmark

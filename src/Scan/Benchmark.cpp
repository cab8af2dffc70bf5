/*
 * Times one scan of a folder and reports its totals as labelled lines in French. The start notice
 * and any write error go to stderr, so stdout carries the report alone. The report is built whole
 * in memory from the elapsed time, the scanner's counters and the root's size, then written.
 */
#include "Scan/Benchmark.h"

#include "Model/Fmt.h"
#include "Platform/OutputFile.h"
#include "Platform/Paths.h"
#include "Scan/DiskScanner.h"
#include "Model/TwoDecimals.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <unistd.h>

namespace Benchmark {

namespace {

void line(std::string& out, const char* label, const std::string& value)
{
    out += label;
    out += value;
    out += '\n';
}

} // namespace

// The floor also prevents a division by zero, and the cast drops the fraction: 10 files in 4 s
// give 2 fichiers/s. The duration line shows the time without the floor.
std::string report(double elapsedSeconds, const ScanStats& stats, int64_t bytes)
{
    // A scan shorter than a millisecond counts as one.
    const auto rate = static_cast<long long>(double(stats.files) / std::max(elapsedSeconds, 0.001));
    std::string out;
    line(out, "durée          ", twoDecimals(elapsedSeconds) + " s");
    line(out, "fichiers       ", std::to_string(stats.files));
    line(out, "dossiers       ", std::to_string(stats.dirs));
    line(out, "octets         ", std::to_string(bytes));
    line(out, "taille         ", Fmt::bytes(bytes).toStdString());
    line(out, "illisibles     ", std::to_string(stats.denied));
    line(out, "débit          ", std::to_string(rate) + " fichiers/s");
    return out;
}

int run(const std::string& path)
{
    const std::string expanded = Paths::expandTilde(path);
    const std::string start = "Analyse de " + expanded + "…\n";
    std::fwrite(start.data(), 1, start.size(), stderr);
    std::fflush(stderr);

    DiskScanner scanner;
    // A steady clock, so that a change of the system time during the scan cannot distort the
    // result.
    const auto began = std::chrono::steady_clock::now();
    const NodeRef root = scanner.scan(expanded);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    const std::string out = report(elapsed, scanner.stats(), root->size);
    if (const int error = writeAll(STDOUT_FILENO, out)) {
        const std::string failure = writeFailureMessage("stdout", error) + "\n";
        std::fwrite(failure.data(), 1, failure.size(), stderr);
        return 3;
    }
    return 0;
}

} // namespace Benchmark

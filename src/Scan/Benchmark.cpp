#include "Scan/Benchmark.h"

#include "Model/Fmt.h"
#include "Platform/Paths.h"
#include "Scan/DiskScanner.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>

namespace Benchmark {

namespace {

void line(std::string& out, const char* label, const std::string& value)
{
    out += label;
    out += value;
    out += '\n';
}

// Two decimals with a point, whatever the process locale.
std::string twoDecimals(double value)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    return std::string(text, result.ptr);
}

} // namespace

void run(const std::string& path)
{
    const std::string expanded = Paths::expandTilde(path);
    const std::string start = "Analyse de " + expanded + "…\n";
    std::fwrite(start.data(), 1, start.size(), stderr);
    std::fflush(stderr);

    DiskScanner scanner;
    const auto began = std::chrono::steady_clock::now();
    const NodeRef root = scanner.scan(expanded);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const ScanStats stats = scanner.stats();
    const auto rate = static_cast<long long>(double(stats.files) / std::max(elapsed, 0.001));

    std::string out;
    line(out, "durée          ", twoDecimals(elapsed) + " s");
    line(out, "fichiers       ", std::to_string(stats.files));
    line(out, "dossiers       ", std::to_string(stats.dirs));
    line(out, "octets         ", std::to_string(root->size));
    line(out, "taille         ", Fmt::bytes(root->size).toStdString());
    line(out, "illisibles     ", std::to_string(stats.denied));
    line(out, "débit          ", std::to_string(rate) + " fichiers/s");
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
}

} // namespace Benchmark

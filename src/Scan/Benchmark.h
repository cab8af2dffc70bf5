#pragma once

#include <string>

// Times one scan of a folder and prints its figures: the start line on standard
// error, seven lines on standard output. Reports no failure.
namespace Benchmark {
void run(const std::string& path);
}

#pragma once

#include <string>
#include <vector>

// The headless export: scans one folder and writes its JSON document and/or SVG picture.
namespace Export {

// Takes the whole argument list (program path first); ends the process with the export's
// exit code and never returns.
[[noreturn]] void run(const std::vector<std::string>& arguments);

} // namespace Export

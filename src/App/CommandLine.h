#pragma once

#include <string>
#include <vector>

// The first decision of every run: one of the two headless modes, or the window.
namespace CommandLine {

struct Decision {
    enum class Mode { window, bench, exportFiles } mode = Mode::window;
    std::string benchPath; // for bench: the argument right after the first "--bench"
};

// `arguments` is the whole list, the program path first; it takes part in the comparisons.
Decision decide(const std::vector<std::string>& arguments);

// Runs a headless mode and ends the process, or returns to let the window start.
void dispatch(const std::vector<std::string>& arguments);

// The arguments the window looks for its folder in, every folder among them made absolute
// against the working folder and standardised once: the scan, its crumbs and its recent
// entry then name the folder itself, wherever the program starts next. A folder that cannot
// be made absolute (the working folder removed) is left out; the rest stays as given.
std::vector<std::string> windowArguments(const std::vector<std::string>& arguments);

} // namespace CommandLine

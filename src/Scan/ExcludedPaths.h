#pragma once

#include <string>
#include <string_view>
#include <vector>

// Folders the walk never enters (unless one is the scanned folder itself), in their
// stored order.
class ExcludedPaths {
public:
    explicit ExcludedPaths(std::vector<std::string> paths);

    const std::vector<std::string>& list() const { return list_; }
    bool contains(std::string_view path) const;
    // The entries strictly below `folder` (absolute, links resolved), relative to it: what
    // a walk of that folder must not enter, whatever path it was given by.
    std::vector<std::string> below(std::string_view folder) const;

    // The system volumes and special folders of macOS, as that system names them.
    static const ExcludedPaths& forMacOS();
    // Virtual file systems and the places where other volumes mount.
    static const ExcludedPaths& forLinux();
    // The table of the system we run on.
    static const ExcludedPaths& host();

private:
    std::vector<std::string> list_;
};

#pragma once

#include "Model/FileNode.h"
#include "Model/NodePathStack.h"

#include <QHashFunctions>
#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Recoverable space found below a folder; identified by its title, which is distinct
// within one result.
struct CleanupSuggestion {
    QString title;  // in the interface language
    QString detail; // in the interface language
    int64_t size = 0;
    std::vector<std::string> paths;

    const QString& id() const { return title; }
    bool operator==(const CleanupSuggestion&) const = default;
};

size_t qHash(const CleanupSuggestion& suggestion, size_t seed = 0);

namespace CleanupScanner {

// A folder recognised by its name wherever it occurs below the displayed folder.
// Texts are French UTF-8 source texts, translated when a suggestion is made.
struct NameRow {
    std::string_view name;
    const char* title;
    const char* detail;
};

// A well-known place: `relativePath` below the home folder, the user's data folder
// (XDG_DATA_HOME) or the root folder.
struct PlaceRow {
    enum class Base { home, dataHome, root };
    Base base;
    std::string_view relativePath;
    const char* title;
    const char* detail;
};

std::span<const NameRow> byName();
std::span<const PlaceRow> wellKnown();

// The folders the well-known places hang from.
struct Bases {
    std::string home;
    std::string dataHome;
    // Paths::home() and $XDG_DATA_HOME (by default the home folder's ".local/share").
    static Bases current();
};

// Suggestions for the tree below `folder`, whose path is `folderPath`, largest first;
// among equal sizes the folder-name rows in table order, then the places in table order.
// Texts follow Localizer::shared(); reads nothing but the tree.
std::vector<CleanupSuggestion> suggestions(const FileNode& folder, std::string_view folderPath,
                                           const Bases& bases = Bases::current());

// The walk of suggestions() taken a few steps at a time, for a caller that spreads it over the
// turns of its event loop. The tree must not change between two steps, nor before the
// suggestions are read.
class Walk {
public:
    // `folder` must outlive the walk.
    Walk(const FileNode& folder, std::string_view folderPath);

    // Walks on until the walk is over or at least `budget` children were met (a folder's
    // children are met together); returns whether the walk is over.
    bool advance(size_t budget);
    bool done() const { return stack_.empty(); }
    // What suggestions() gives, once the walk is over; the texts are those of the interface
    // language when it is called, so it may be called again after a change of language.
    std::vector<CleanupSuggestion> suggestions(const Bases& bases = Bases::current()) const;

    static constexpr size_t nameRowCount = 6;

private:
    struct Finding {
        int64_t total = 0;
        std::vector<std::string> paths;
    };

    const FileNode& folder_;
    std::string folderPath_;
    NodePathStack stack_;
    // Folders named as a row of byName(), which are not entered; in table order.
    std::array<Finding, nameRowCount> findings_;
};

} // namespace CleanupScanner

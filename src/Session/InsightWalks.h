#pragma once

#include "Insights/CleanupScanner.h"
#include "Insights/LargestFiles.h"
#include "Session/ScanModelTypes.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The walks behind the displayed folder's largest files and cleanup suggestions. Each visits
// nearly every node below the folder (tens of milliseconds on a million files), too long for
// the moment the sidebar switches to its list; so after each change of tree or focus they are
// taken a slice at a time on the main thread's idle turns, and the lists are ready before
// anyone asks. They read the tree on the main thread only, like everything else, and the
// model starts new walks (or stops them) in the same call that changes the tree or the focus,
// so no slice ever runs on a patched tree. Main thread only.
class InsightWalks : public QObject {
    Q_OBJECT
public:
    // Each idle turn walks for about this long.
    static constexpr int sliceMilliseconds = 3;

    explicit InsightWalks(QObject* parent = nullptr);

    // New walks of `folder` at `path` for the model's `version`, in place of any others.
    void start(ConstNodeRef folder, std::string path, int64_t version);
    // No walk; lets go of the tree.
    void stop();
    // Both walks of `version` are over: their results cost nothing more.
    bool ready(int64_t version) const;

    // The results for `version`: the rest of its walk taken at once, or a whole walk of
    // `folder` when none was started for that version.
    std::vector<LargeFile> largestFiles(const ConstNodeRef& folder, const std::string& path, int64_t version);
    // Texts in the interface language of the moment.
    std::vector<CleanupSuggestion> cleanupSuggestions(const ConstNodeRef& folder, const std::string& path,
                                                      int64_t version);

private:
    void slice();
    bool holds(int64_t version) const { return folder_ && version_ == version; }

    // Keeps the walked tree alive while the walks point into it.
    ConstNodeRef folder_;
    int64_t version_ = 0;
    std::optional<LargestFiles::Walk> largest_;
    std::optional<CleanupScanner::Walk> cleanup_;
    QTimer idle_;
};

/*
 * Splits the displayed folder between the sectors that get a row and the children left without
 * one. of() gathers the rows from the first ring, then compares their nodes with the folder's
 * children.
 */
#include "UI/WindowModel/SidebarContents.h"

#include "Platform/Paths.h"

#include <unordered_set>

SidebarContents SidebarContents::of(const SunburstLayout* layout, const FileNode* folder, std::string folderPath)
{
    SidebarContents contents;
    contents.folderPath = std::move(folderPath);
    if (!layout)
        return contents;
    contents.total = layout->total();
    for (const Segment& segment : layout->rings(1)) {
        // The grouped sector gets no row; the children it gathers come out in `hidden` below, as
        // no row holds their node.
        if (segment.kind != Segment::Kind::other)
            contents.rows.push_back(&segment);
    }
    if (!folder)
        return contents;
    // By identity, not by name: names made valid UTF-8 may stand for two files.
    std::unordered_set<const FileNode*> shown;
    for (const Segment* row : contents.rows) {
        if (row->node)
            shown.insert(row->node);
    }
    for (const FileNode* child : folder->children()) {
        if (!shown.contains(child)) {
            contents.hidden.push_back(child);
            contents.hiddenBytes += child->size;
        }
    }
    return contents;
}

double SidebarContents::share(int64_t size, int64_t total)
{
    // Guards the division: an empty circle gives 0, not NaN or infinity.
    return total < 1 ? 0 : double(size) / double(total);
}

std::string SidebarContents::hiddenPath(size_t index) const
{
    return Paths::child(folderPath, hidden[index]->name());
}

#pragma once

#include "Chart/SunburstLayout.h"
#include "Model/FileNode.h"

#include <cstdint>
#include <string>
#include <vector>

// What the sidebar's contents list shows of one chart, worked out once per layout: a row per
// sector of the first ring but the grouped one (files, folders, the unreadable remainder and
// the bands that close the circle), and the displayed folder's children that no row stands
// for, which the chart groups or leaves out. The layout and the folder must outlive it.
struct SidebarContents {
    // `folder` is the displayed folder (the layout's centre) at `folderPath`; either may be
    // missing.
    static SidebarContents of(const SunburstLayout* layout, const FileNode* folder, std::string folderPath);

    // A part of the circle: `size` over the circle's bytes, 0 when the circle has none.
    static double share(int64_t size, int64_t total);

    // The path of hidden child `index`.
    std::string hiddenPath(size_t index) const;

    std::vector<const Segment*> rows;
    // In the folder's stored order, largest first.
    std::vector<const FileNode*> hidden;
    int64_t hiddenBytes = 0;
    std::string folderPath;
    // The bytes the whole circle stands for.
    int64_t total = 0;
};

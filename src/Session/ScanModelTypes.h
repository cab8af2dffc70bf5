#pragma once

#include "Model/FileNode.h"
#include "Model/Utf8.h"
#include "Platform/ScannedItem.h"

#include <QString>
#include <QUuid>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// A read-only handle to a node of the scanned tree; it keeps the whole tree alive.
using ConstNodeRef = std::shared_ptr<const FileNode>;

// A node's name as the interface shows it.
inline QString nameText(std::string_view name)
{
    return Utf8::readable(name);
}

// The sidebar's tabs.
enum class SidebarMode { contents, largest, cleanup, changes };

namespace SidebarModes {
// In the order of the sidebar's picker.
inline constexpr std::array<SidebarMode, 4> allCases = {SidebarMode::contents, SidebarMode::largest,
                                                        SidebarMode::cleanup, SidebarMode::changes};
// "contents", "largest", "cleanup", "changes".
QString id(SidebarMode mode);
std::optional<SidebarMode> fromId(const QString& id);
// In the interface language, translated at each call.
QString label(SidebarMode mode);
} // namespace SidebarModes

// One breadcrumb: a folder of the focus stack. Every crumb made gets a new id.
struct Crumb {
    QUuid id;
    std::string path;
    QString name;

    static Crumb make(std::string path, QString name) { return {QUuid::createUuid(), std::move(path), std::move(name)}; }
    bool operator==(const Crumb&) const = default;
};

// One search result, identified by its path.
struct SearchHit {
    std::string path;
    QString name;
    int64_t size = 0;
    bool isDir = false;

    bool operator==(const SearchHit&) const = default;
};

// A move to the Trash waiting for its confirmation.
struct TrashRequest {
    QUuid id;
    std::string path;
    QString name;
    int64_t size = 0;
    bool isDir = false;
    // The object found at `path` when the move was asked for: only that object may go, and
    // only through the folders the scan recorded.
    ItemIdentity identity;
    ScanRecord record;

    bool operator==(const TrashRequest&) const = default;
};

// An emptying of the Trash waiting for its confirmation; only its presence counts.
struct EmptyTrashRequest {
    QUuid id;
    int64_t fileCount = 0;
    int64_t size = 0;

    bool operator==(const EmptyTrashRequest&) const = default;
};

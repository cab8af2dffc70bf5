/*
 * Turns a path into a confirmed item, moves it to the Trash within the call and reads back what
 * the move left on disk. moveNow hands the result of confirm to TrashMove::run with a callback
 * that objects to no location. The readers give an empty list or no value when a folder or file
 * cannot be opened, so a test can check for absence directly.
 */
#include "Platform/TrashMoveTesting.h"

#include "Support/ScannedFolders.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace TrashMoveTesting {

ScannedItem confirm(const std::string& path, const std::string& scannedFolder)
{
    std::string way = path;
    if (scannedFolder == "/") { // the folders on the way as they are now, so that a fixture behind a link is reached
        std::error_code error;
        const std::filesystem::path given(path);
        // Only the parent is resolved, so an item that is itself a link stays the item instead of
        // turning into its target.
        const std::filesystem::path parent = std::filesystem::canonical(given.parent_path(), error);
        if (!error)
            way = (parent / given.filename()).string();
    }
    const std::optional<ScannedFolder> scanned = scannedFolderAt(scannedFolder);
    EXPECT_TRUE(scanned) << scannedFolder;
    EXPECT_TRUE(way.starts_with(scannedFolder)) << way;
    ScannedItem item;
    item.scanned = scanned.value_or(ScannedFolder{});
    // Skips the folder and its slash: "/a/b/c" below "/a" is cut at 3 and gives "b/c". The min
    // keeps substr from throwing when the path is shorter than that.
    item.relative = way.substr(std::min(way.size(), scannedFolder == "/" ? 1 : scannedFolder.size() + 1));
    item.record = recordedNow(item.scanned, item.relative);
    ScannedItem::Reached reached = ScannedItem::reach(item.scanned, item.relative, item.record);
    return reached.failure == ScannedItem::Failure::none ? std::move(reached.item) : item;
}

TrashMove::Outcome moveNow(const std::string& path, std::string* seen, const TrashMove::Hooks& hooks)
{
    return TrashMove::run(
        confirm(path),
        [seen](const std::string& location) -> std::optional<QString> {
            if (seen)
                *seen = location;
            return std::nullopt;
        },
        hooks);
}

std::vector<std::string> entries(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

std::optional<std::string> contents(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    // An empty file inserts nothing and sets failbit on the stream, yet str() still gives an empty
    // string, which stays distinct from an unreadable file.
    text << file.rdbuf();
    return text.str();
}

std::optional<Record> readRecord(const std::string& infoFile)
{
    const std::optional<std::string> text = contents(infoFile);
    const std::string head = "[Trash Info]\nPath=";
    if (!text || !text->starts_with(head))
        return std::nullopt;
    const size_t pathEnd = text->find('\n', head.size());
    const std::string dateKey = "\nDeletionDate=";
    // dateKey begins with the newline that ends the path, so the date line has to follow the path
    // line at once.
    if (pathEnd == std::string::npos || text->compare(pathEnd, dateKey.size(), dateKey) != 0 || !text->ends_with('\n'))
        return std::nullopt;
    Record record;
    record.path = QByteArray::fromPercentEncoding(QByteArray::fromStdString(text->substr(head.size(), pathEnd - head.size())))
                      .toStdString();
    std::tm local{};
    const std::string date = text->substr(pathEnd + dateKey.size());
    std::istringstream in(date);
    in >> std::get_time(&local, "%Y-%m-%dT%H:%M:%S");
    // The fixed length refuses what get_time alone lets through: fields without leading zeros and
    // text after the seconds.
    if (in.fail() || date.size() != std::string_view("2024-01-01T00:00:00\n").size())
        return std::nullopt;
    // Lets mktime work out whether summer time applied on that date; a zero would shift summer
    // dates by an hour.
    local.tm_isdst = -1;
    record.deleted = std::mktime(&local);
    return record;
}

} // namespace TrashMoveTesting

#include "Insights/DigestStore.h"

#include "Model/FileNode.h"
#include "Platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <utility>

namespace {

// An item that may be among the largest; its path is built only if it stays.
struct Candidate {
    int64_t size;
    uint64_t order;      // when it was met: among equal sizes the earlier one stays
    const FileNode* node;
    uint32_t folder;     // index of its folder's path
};

// Puts the candidate to drop next (smallest, then met last) at the top of the heap.
struct KeepsBetter {
    bool operator()(const Candidate& a, const Candidate& b) const
    {
        return a.size > b.size || (a.size == b.size && a.order < b.order);
    }
};

// Dates are stored as seconds since 2001-01-01 00:00:00 UTC.
constexpr qint64 referenceMsecs = 978307200000;
// A century either way of the reference: anything beyond is a corrupt file.
constexpr double maxDateSeconds = 100.0 * 366 * 86400;

std::optional<QString> defaultFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return std::nullopt;
    return data + "/Korvex/Empreintes";
}

std::string encode(const ScanDigest& digest)
{
    nlohmann::ordered_json json;
    json["rootPath"] = digest.rootPath;
    json["date"] = double(digest.date.toMSecsSinceEpoch() - referenceMsecs) / 1000.0;
    json["total"] = digest.total;
    nlohmann::ordered_json& sizes = json["sizes"] = nlohmann::ordered_json::object();
    for (const auto& [path, size] : digest.sizes)
        sizes[path] = size;
    const std::string text = json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

    // Slashes are written escaped; outside strings a JSON text holds none.
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        if (c == '/')
            out += '\\';
        out += c;
    }
    return out;
}

std::optional<int64_t> int64From(const nlohmann::json& value)
{
    if (value.is_number_unsigned()) {
        const uint64_t u = value.get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<int64_t>::max()))
            return std::nullopt;
        return int64_t(u);
    }
    if (value.is_number_integer())
        return value.get<int64_t>();
    return std::nullopt;
}

std::optional<ScanDigest> decode(const QByteArray& bytes)
{
    const nlohmann::json json = nlohmann::json::parse(bytes.cbegin(), bytes.cend(), nullptr, false);
    if (!json.is_object())
        return std::nullopt;
    const auto rootPath = json.find("rootPath");
    const auto date = json.find("date");
    const auto total = json.find("total");
    const auto sizes = json.find("sizes");
    if (rootPath == json.end() || !rootPath->is_string() || date == json.end() || !date->is_number()
        || total == json.end() || sizes == json.end() || !sizes->is_object())
        return std::nullopt;
    const double seconds = date->get<double>();
    const std::optional<int64_t> totalValue = int64From(*total);
    if (!(std::abs(seconds) <= maxDateSeconds) || !totalValue)
        return std::nullopt;

    ScanDigest digest;
    digest.rootPath = rootPath->get<std::string>();
    digest.date = QDateTime::fromMSecsSinceEpoch(referenceMsecs + std::llround(seconds * 1000.0), Qt::UTC);
    digest.total = *totalValue;
    for (const auto& [path, size] : sizes->items()) {
        const std::optional<int64_t> value = int64From(size);
        if (!value)
            return std::nullopt;
        digest.sizes.emplace(path, *value);
    }
    return digest;
}

std::optional<ScanDigest> load(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decode(in.readAll());
}

// Replaces the file whole or not at all: the previous digest survives a failed write.
void save(const QString& file, const ScanDigest& digest)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return;
    const std::string text = encode(digest);
    if (out.write(text.data(), qint64(text.size())) != qint64(text.size()))
        return; // the temporary file is discarded
    out.commit();
}

uint64_t magnitude(const ScanChange& change)
{
    return change.after >= change.before ? uint64_t(change.after) - uint64_t(change.before)
                                         : uint64_t(change.before) - uint64_t(change.after);
}

ScanComparison compare(const ScanDigest& previous, const ScanDigest& current)
{
    std::vector<ScanChange> changes;
    for (const auto& [path, size] : current.sizes) {
        const auto before = previous.sizes.find(path);
        const int64_t beforeSize = before == previous.sizes.end() ? 0 : before->second;
        if (beforeSize != size)
            changes.push_back({path, Paths::lastComponent(path), beforeSize, size});
    }
    for (const auto& [path, size] : previous.sizes)
        if (!current.sizes.contains(path))
            changes.push_back({path, Paths::lastComponent(path), size, 0});

    std::stable_sort(changes.begin(), changes.end(),
                     [](const ScanChange& a, const ScanChange& b) { return magnitude(a) > magnitude(b); });
    if (changes.size() > ScanComparison::maxChanges)
        changes.resize(ScanComparison::maxChanges);
    return {previous.date, previous.total, current.total, std::move(changes)};
}

} // namespace

ScanDigest ScanDigest::make(const FileNode& root, const std::string& rootPath, const QDateTime& date)
{
    std::vector<std::string> folderPaths{rootPath};
    std::vector<std::pair<const FileNode*, uint32_t>> stack{{&root, 0}};
    std::priority_queue<Candidate, std::vector<Candidate>, KeepsBetter> kept;
    int64_t threshold = 0; // once `capacity` items are kept: the smallest kept size
    uint64_t met = 0;

    while (!stack.empty()) {
        const auto [folder, folderPath] = stack.back();
        stack.pop_back();
        for (const FileNode* child : folder->children()) {
            if (kept.size() == capacity && child->size <= threshold)
                continue; // nothing inside a folder is larger than the folder: not entered
            kept.push({child->size, met++, child, folderPath});
            if (kept.size() > capacity)
                kept.pop();
            if (kept.size() == capacity)
                threshold = kept.top().size;
            if (child->isDir() && child->size > threshold) {
                std::string path = Paths::child(folderPaths[folderPath], child->name());
                folderPaths.push_back(std::move(path));
                stack.emplace_back(child, uint32_t(folderPaths.size() - 1));
            }
        }
    }

    ScanDigest digest{rootPath, date, root.size, {}};
    for (; !kept.empty(); kept.pop()) {
        const Candidate& c = kept.top();
        digest.sizes.emplace(Paths::child(folderPaths[c.folder], c.node->name()), c.size);
    }
    return digest;
}

namespace DigestStore {

std::string fileName(std::string_view rootPath)
{
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char byte : rootPath) {
        hash ^= byte;
        hash *= 17592186044851ull; // 2^44 + 435, not the usual FNV prime: stored names depend on it
    }
    std::string digits;
    do {
        digits += "0123456789abcdefghijklmnopqrstuvwxyz"[hash % 36];
        hash /= 36;
    } while (hash != 0);
    std::reverse(digits.begin(), digits.end());
    return digits + ".json";
}

std::optional<ScanComparison> compareAndStore(const ScanDigest& current)
{
    const std::optional<QString> folder = defaultFolder();
    if (!folder)
        return std::nullopt;
    return compareAndStore(current, *folder);
}

std::optional<ScanComparison> compareAndStore(const ScanDigest& current, const QString& folder)
{
    QDir().mkpath(folder); // a failure shows up, harmlessly, at the read and the write
    const QString file = folder + "/" + QString::fromStdString(fileName(current.rootPath));

    std::optional<ScanComparison> comparison;
    if (const std::optional<ScanDigest> previous = load(file))
        comparison = compare(*previous, current);
    save(file, current);
    return comparison;
}

} // namespace DigestStore

#include "Insights/DigestStore.h"

#include "Insights/DigestComparison.h"
#include "Insights/DigestDates.h"
#include "Model/FileNode.h"
#include "Model/Utf8.h"
#include "Platform/Paths.h"
#include "Platform/StateFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <istream>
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

// What a previous digest may weigh: enough for a full one of long paths whatever the tree,
// then a few hundred bytes per entry of the scan it is compared with.
constexpr int64_t baseBytes = 1 << 20;
constexpr int64_t bytesPerEntry = 256;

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
    json["date"] = DigestDates::toStored(digest.date);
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

// The previous digest at `file`, compared with `current` as it is read; nothing when there
// is none, or when it is no digest or weighs more than the scan it describes allows.
std::optional<PendingComparison> compareWithStored(const std::string& file, const ScanDigest& current)
{
    const StateFile::Reading reading = StateFile::openForReading(file);
    if (!reading.fd)
        return std::nullopt;
    const int64_t limit = DigestStore::weightLimit(current);
    if (reading.size > limit) {
        StateFile::tell("l'empreinte « " + file + " » pèse " + std::to_string(reading.size)
                        + " octets, plus qu'une analyse de cette taille n'en laisse (" + std::to_string(limit)
                        + ") : elle est ignorée et sera remplacée.");
        return std::nullopt;
    }
    StateFile::BoundedReader bytes(reading.fd.get(), limit);
    std::istream in(&bytes);
    return compareWithPrevious(in, current);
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

    ScanDigest digest{rootPath, date, root.size, {}, 0};
    for (; !kept.empty(); kept.pop()) {
        const Candidate& c = kept.top();
        // Kept in the text form the digest file stores, so that a scan compares with the last.
        std::string path = Paths::child(folderPaths[c.folder], c.node->name());
        digest.sizes.emplace(Utf8::isValid(path) ? std::move(path) : Utf8::sanitize(path), c.size);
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

std::optional<PendingComparison> compareAndStore(const ScanDigest& current)
{
    const std::optional<QString> folder = defaultFolder();
    if (!folder)
        return std::nullopt;
    return compareAndStore(current, *folder);
}

int64_t weightLimit(const ScanDigest& current) { return baseBytes + bytesPerEntry * std::max<int64_t>(0, current.scannedEntries); }

std::optional<PendingComparison> compareAndStore(const ScanDigest& current, const QString& folder)
{
    QDir().mkpath(folder); // a failure shows up, harmlessly, at the read and the write
    const QString file = folder + "/" + QString::fromStdString(fileName(current.rootPath));
    const std::string path = QFile::encodeName(file).toStdString();
    // Neither read nor written through: it stays as it is, and no comparison is made.
    if (const std::optional<std::string> why = StateFile::unusable(path)) {
        StateFile::tell("l'empreinte « " + path + " » n'est pas un fichier ordinaire (" + *why
                        + ") : pas de comparaison avec l'analyse précédente, rien n'y sera écrit.");
        return std::nullopt;
    }
    std::optional<PendingComparison> comparison = compareWithStored(path, current);
    save(file, current);
    return comparison;
}

} // namespace DigestStore

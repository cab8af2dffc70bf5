#include "Access/RecentsStore.h"

#include "Model/Utf8.h"
#include "Platform/Defaults.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <functional>

namespace {

using Json = nlohmann::ordered_json;

// Stored dates count seconds from 2001-01-01 00:00:00 UTC.
constexpr double referenceDateOffset = 978307200.0;
// Further than this from the reference date is no moment a scan could have ended.
constexpr double farthestDate = 1e12;

double storedDate(const QDateTime& date)
{
    return static_cast<double>(date.toMSecsSinceEpoch()) / 1000.0 - referenceDateOffset;
}

QDateTime dateFromStored(double seconds)
{
    return QDateTime::fromMSecsSinceEpoch(std::llround((seconds + referenceDateOffset) * 1000.0), Qt::UTC);
}

QString text(const Json& value) { return QString::fromStdString(value.get<std::string>()); }

// Paths match when their texts are canonically equivalent, as stored; bytes that are not
// UTF-8 only when they are the same bytes.
bool samePath(const std::string& a, const std::string& b)
{
    if (!Utf8::isValid(a) || !Utf8::isValid(b))
        return a == b;
    return QString::fromStdString(a).normalized(QString::NormalizationForm_C)
        == QString::fromStdString(b).normalized(QString::NormalizationForm_C);
}

std::optional<QByteArray> fromBase64(const Json& value)
{
    auto bytes = QByteArray::fromBase64Encoding(QByteArray::fromStdString(value.get<std::string>()),
                                                QByteArray::AbortOnBase64DecodingErrors);
    return bytes ? std::optional(*bytes) : std::nullopt;
}

// The value under `key` when it has the wanted JSON type, else null.
const Json* member(const Json& object, const char* key, bool (Json::*hasType)() const noexcept)
{
    const auto found = object.find(key);
    return found != object.end() && (*found.*hasType)() ? &*found : nullptr;
}

std::optional<RecentFolder> decodeEntry(const Json& object)
{
    if (!object.is_object())
        return std::nullopt;
    const Json* path = member(object, "path", &Json::is_string);
    const Json* name = member(object, "name", &Json::is_string);
    const Json* lastScan = member(object, "lastScan", &Json::is_number);
    const Json* size = member(object, "size", &Json::is_number_integer);
    if (!path || !name || !lastScan || !size)
        return std::nullopt;
    if (size->is_number_unsigned() && size->get<uint64_t>() > uint64_t(INT64_MAX))
        return std::nullopt;
    const double seconds = lastScan->get<double>();
    if (!(std::fabs(seconds) <= farthestDate))
        return std::nullopt;

    RecentFolder folder{path->get<std::string>(), text(*name), dateFromStored(seconds), size->get<int64_t>(),
                        std::nullopt};
    const auto bookmark = object.find("bookmark");
    if (bookmark != object.end() && !bookmark->is_null()) {
        const std::optional<QByteArray> bytes = bookmark->is_string() ? fromBase64(*bookmark) : std::nullopt;
        if (!bytes)
            return std::nullopt;
        folder.bookmark = *bytes;
    }
    if (const Json* pathBytes = member(object, "pathBytes", &Json::is_string)) {
        const std::optional<QByteArray> bytes = fromBase64(*pathBytes);
        if (!bytes)
            return std::nullopt;
        folder.path = bytes->toStdString();
    }
    return folder;
}

// The whole stored array, or nothing when any part of it does not decode.
std::optional<RecentFolders> decode(const QByteArray& data)
{
    const Json array = Json::parse(data.begin(), data.end(), nullptr, false);
    if (!array.is_array())
        return std::nullopt;
    RecentFolders folders;
    for (const Json& object : array) {
        auto folder = decodeEntry(object);
        if (!folder)
            return std::nullopt;
        folders.push_back(std::move(*folder));
    }
    return folders;
}

QByteArray encode(const RecentFolders& folders)
{
    Json array = Json::array();
    for (const RecentFolder& folder : folders) {
        const bool textPath = Utf8::isValid(folder.path);
        Json object = {
            {"path", textPath ? folder.path : Utf8::sanitize(folder.path)},
            {"name", folder.name.toStdString()},
            {"lastScan", storedDate(folder.lastScan)},
            {"size", folder.size},
        };
        if (folder.bookmark)
            object["bookmark"] = folder.bookmark->toBase64().toStdString();
        if (!textPath)
            object["pathBytes"] = QByteArray::fromStdString(folder.path).toBase64().toStdString();
        array.push_back(std::move(object));
    }
    return QByteArray::fromStdString(array.dump());
}

void dropPath(RecentFolders& folders, const std::string& path)
{
    std::erase_if(folders, [&](const RecentFolder& folder) { return samePath(folder.path, path); });
}

// The list a stored value holds.
RecentFolders decoded(const QVariant& stored)
{
    // Only a byte value counts, as the list is written; anything else reads as nothing.
    if (stored.typeId() != QMetaType::QByteArray)
        return {};
    return decode(stored.toByteArray()).value_or(RecentFolders());
}

// The list a stored value holds, without the entries load() leaves out.
RecentFolders listed(const QVariant& stored)
{
    RecentFolders folders = decoded(stored);
    // A relative path names a different folder from every working folder: earlier builds
    // stored the launch argument as given.
    std::erase_if(folders, [](const RecentFolder& folder) {
        std::error_code error;
        return !folder.path.starts_with('/') || !std::filesystem::is_directory(RecentsStore::location(folder), error);
    });
    return folders;
}

// Applies `change` to the list as load() gives it, saves the outcome and returns it.
RecentFolders changed(SettingsFile& store, std::function<RecentFolders(RecentFolders)> change)
{
    const QString key = QString::fromLatin1(RecentsStore::key);
    store.change([key, change = std::move(change)](SettingsFile::Values& values) {
        values.insert(key, encode(change(listed(values.value(key)))));
    });
    // As the change stored it: a folder recorded just now is in it even if it is gone since.
    return decoded(store.value(key));
}

} // namespace

namespace RecentsStore {

RecentFolders load() { return load(Defaults::store()); }

RecentFolders load(const SettingsFile& store) { return listed(store.value(key)); }

RecentFolders record(const std::string& path, const QString& name, int64_t size)
{
    return record(Defaults::store(), path, name, size);
}

RecentFolders record(SettingsFile& store, const std::string& path, const QString& name, int64_t size)
{
    return changed(store, [path, name, size, lastScan = QDateTime::currentDateTimeUtc()](RecentFolders folders) {
        dropPath(folders, path);
        folders.insert(folders.begin(), RecentFolder{path, name, lastScan, size, std::nullopt});
        if (folders.size() > limit)
            folders.resize(limit);
        return folders;
    });
}

RecentFolders remove(const std::string& path) { return remove(Defaults::store(), path); }

RecentFolders remove(SettingsFile& store, const std::string& path)
{
    return changed(store, [path](RecentFolders folders) {
        dropPath(folders, path);
        return folders;
    });
}

std::string location(const RecentFolder& folder) { return folder.path; }

} // namespace RecentsStore

#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Preferences kept in one file, in QSettings' INI format (see SettingsText).
//
// The file is opened only as StateFile opens state files, never waiting on what stands at
// its path, and read only when it is a regular file of at most `sizeLimit` bytes. It is
// written only as a new file renamed over its name (OutputFile::replacing), so that nothing
// put at the path later is opened for writing or waited on. A link at the path when the
// object is made is kept: the file it leads to is the one read and replaced.
//
// Reads are answered from memory: the file as it was read, with this process's changes
// since. Each change is applied there at once, then written by a thread of this object's own,
// in the order the changes were made, to the file as it is by then: keys another program
// wrote meanwhile are kept.
//
// When the file may not be used, the defaults are used, nothing is written and one line on
// standard error says why; found out at a later write, the same line says that nothing more
// will be written there, and nothing is.
//
// Every member may be called from any thread.
class SettingsFile {
public:
    using Values = QVariantMap;
    // Changes the values it is given. Runs twice: at once, on the caller's thread, on what
    // reads see; later, on the writing thread, on what the file holds then.
    using Change = std::function<void(Values&)>;

    // Far above what real preferences weigh: a larger file is no preferences file.
    static constexpr int64_t sizeLimit = 1 << 20;

    explicit SettingsFile(const QString& path);
    // Writes what is still waiting first.
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    QVariant value(const QString& key, const QVariant& fallback = {}) const;
    bool contains(const QString& key) const;
    QStringList allKeys() const;

    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);
    void clear();
    void change(Change change);

    // Returns once every change made so far is written, or could not be.
    void sync();
    // The same, waiting `within` at most: false when a write was still under way.
    bool sync(std::chrono::milliseconds within);

    QString fileName() const { return path_; }
    // Whether the file is left alone: never read, or no longer written.
    bool isStandIn() const;

private:
    void writeWhileChanged();
    std::optional<std::string> writeUnwritten();

    const QString path_;
    const std::string target_; // the path, or where a link there led

    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::condition_variable written_;
    Values values_;
    std::vector<Change> waiting_; // made, not yet taken by the writing thread
    uint64_t made_ = 0;           // changes made, counted
    uint64_t done_ = 0;           // changes the writing thread has taken and is done with
    bool standIn_ = false;
    bool stopping_ = false;
    std::thread writer_; // started by the first change

    // The writing thread's alone: changes whose write failed, tried again with the next ones.
    std::vector<Change> unwritten_;
};

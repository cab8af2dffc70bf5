/*
 * Answers preference reads from a map in memory and carries changes to disk on a background
 * thread. The constructor resolves a link at the path, then reads the file into the map. change()
 * runs each closure on the map and queues it for writeWhileChanged(), where writeUnwritten()
 * replays it over the file's current text. lock_ guards the map, the queue and the counters; it is
 * released during disk work, which touches only the writer's own unwritten_. sync() compares made_
 * with done_ to know when earlier changes are dealt with.
 */
#include "Platform/SettingsFile.h"

#include "Platform/OutputFile.h"
#include "Platform/SettingsText.h"
#include "Platform/StateFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>

namespace {

// Where a link at `path` leads, so that writes replace that file and leave the link be.
std::string linkEnd(const std::string& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    // A link that leads nowhere cannot be resolved and stays as given; contentsOf() then refuses
    // it.
    return real ? std::string(real.get()) : path;
}

// What the file at a path holds, read without waiting on whatever stands there.
struct Contents {
    QByteArray text; // empty when there is no file
    std::optional<mode_t> permissions;
    std::optional<std::string> refusal; // why the file may not be used, as the line words it
};

Contents contentsOf(const std::string& path)
{
    Contents contents;
    const StateFile::Reading reading = StateFile::openForReading(path);
    if (reading.unusable) {
        contents.refusal = "ne sont pas un fichier ordinaire (" + *reading.unusable + ")";
        return contents;
    }
    if (!reading.fd) {
        // A missing file is no refusal: the preferences start empty and the first write creates
        // it.
        if (reading.error != ENOENT)
            contents.refusal = "ne peuvent être lues (" + std::string(std::strerror(reading.error)) + ")";
        return contents;
    }
    std::string bytes;
    // The size seen at opening spares reading a file already too big; readAll() applies the same
    // limit to what it really reads. A file of exactly 1048576 bytes passes, one byte more gives
    // EFBIG.
    const int error = reading.size > SettingsFile::sizeLimit
        ? EFBIG
        : StateFile::readAll(reading.fd.get(), SettingsFile::sizeLimit, bytes);
    if (error == EFBIG)
        contents.refusal = "pèsent plus de " + std::to_string(SettingsFile::sizeLimit) + " octets";
    else if (error)
        contents.refusal = "ne peuvent être lues (" + std::string(std::strerror(error)) + ")";
    else {
        contents.text = QByteArray::fromStdString(bytes);
        contents.permissions = reading.permissions;
    }
    return contents;
}

void tell(const QString& path, const std::string& refusal, const char* consequence)
{
    StateFile::tell("les préférences « " + path.toStdString() + " » " + refusal + " : " + consequence);
}

} // namespace

SettingsFile::SettingsFile(const QString& path)
    : path_(path)
    , target_(linkEnd(QFile::encodeName(path).toStdString()))
{
    Contents contents = contentsOf(target_);
    std::optional<Values> values;
    if (!contents.refusal) {
        values = SettingsText::read(contents.text);
        if (!values)
            contents.refusal = "ne peuvent être lues (aucun dossier privé où les lire)";
    }
    if (contents.refusal) {
        tell(path_, *contents.refusal, "préférences par défaut, rien n'y sera écrit.");
        // values_ stays empty, so value() gives each caller its fallback, and change() returns
        // before it queues anything or starts the writer.
        standIn_ = true;
        return;
    }
    values_ = std::move(*values);
}

SettingsFile::~SettingsFile()
{
    {
        // Set under the lock, or the writer could test its condition, miss the notification and
        // sleep on while join() waits.
        const std::lock_guard hold(lock_);
        stopping_ = true;
    }
    changed_.notify_one();
    if (writer_.joinable())
        writer_.join();
}

QVariant SettingsFile::value(const QString& key, const QVariant& fallback) const
{
    const std::lock_guard hold(lock_);
    return values_.value(key, fallback);
}

bool SettingsFile::contains(const QString& key) const
{
    const std::lock_guard hold(lock_);
    return values_.contains(key);
}

QStringList SettingsFile::allKeys() const
{
    const std::lock_guard hold(lock_);
    return values_.keys();
}

void SettingsFile::setValue(const QString& key, const QVariant& value)
{
    // Key and value are captured by copy: the closure runs again on the writing thread, when the
    // caller's references may be gone.
    change([key, value](Values& values) { values.insert(key, value); });
}

void SettingsFile::remove(const QString& key)
{
    change([key](Values& values) { values.remove(key); });
}

void SettingsFile::clear()
{
    change([](Values& values) { values.clear(); });
}

void SettingsFile::change(Change change)
{
    const std::lock_guard hold(lock_);
    // Runs with lock_ held, so a change must not call back into this object: the mutex is not
    // recursive. Queuing under the same lock keeps the file's order equal to the map's.
    change(values_);
    if (standIn_)
        return;
    waiting_.push_back(std::move(change));
    ++made_;
    if (!writer_.joinable())
        writer_ = std::thread([this] { writeWhileChanged(); });
    changed_.notify_one();
}

void SettingsFile::sync()
{
    std::unique_lock hold(lock_);
    // The target is fixed at the call, so later changes do not prolong the wait: with made_ at 5,
    // it ends once done_ reaches 5, even if made_ is 6 by then.
    written_.wait(hold, [this, made = made_] { return done_ >= made; });
}

bool SettingsFile::sync(std::chrono::milliseconds within)
{
    std::unique_lock hold(lock_);
    return written_.wait_for(hold, within, [this, made = made_] { return done_ >= made; });
}

bool SettingsFile::isStandIn() const
{
    const std::lock_guard hold(lock_);
    return standIn_;
}

// The writing thread: every change that waits is written in one go, until the object goes.
void SettingsFile::writeWhileChanged()
{
    std::unique_lock hold(lock_);
    for (;;) {
        changed_.wait(hold, [this] { return !waiting_.empty() || stopping_; });
        // The queue is tested rather than stopping_, so changes still waiting at destruction are
        // written before the thread ends.
        if (waiting_.empty())
            return;
        // Appended after changes left by a failed write, so that the replay keeps the order they
        // were made in.
        std::move(waiting_.begin(), waiting_.end(), std::back_inserter(unwritten_));
        waiting_.clear();
        // Read under the lock that emptied the queue, so it counts just what was taken. If a
        // fourth change arrives while three are written, done_ becomes 3 and the loop goes round
        // again.
        const uint64_t taken = made_;
        hold.unlock();
        const std::optional<std::string> refusal = writeUnwritten();
        if (refusal)
            tell(path_, *refusal, "plus rien n'y sera écrit.");
        hold.lock();
        // Advances even when the write failed, so that sync() does not hang on a full disk.
        done_ = taken;
        if (refusal) {
            // From now on changes stay in memory, those that came meanwhile too.
            standIn_ = true;
            waiting_.clear();
            // The dropped changes count as done, or a sync() waiting for them would never return.
            done_ = made_;
        }
        written_.notify_all();
        if (standIn_)
            return;
    }
}

// Gives why the file may no longer be used, if so. A write that fails otherwise (a full
// disk, a folder made read-only) keeps its changes for the next one.
std::optional<std::string> SettingsFile::writeUnwritten()
{
    const Contents contents = contentsOf(target_);
    if (contents.refusal)
        return contents.refusal;
    const std::optional<QByteArray> merged = SettingsText::merged(contents.text, [this](Values& values) {
        for (const Change& change : unwritten_)
            change(values);
    });
    // The changes stay in unwritten_ and are replayed with the next batch.
    if (!merged)
        return std::nullopt;
    // Setting a key to the value it already has leaves the text equal, and the file is not
    // replaced.
    if (*merged != contents.text) {
        try {
            QDir().mkpath(QFileInfo(QFile::decodeName(target_.c_str())).path());
            OutputFile file = OutputFile::replacing(target_, contents.permissions);
            file.write(std::string_view(merged->constData(), size_t(merged->size())));
            file.commit();
        } catch (const std::system_error&) {
            return std::nullopt;
        }
    }
    // Reached only when the commit did not throw or there was nothing to write; clearing earlier
    // would lose changes on failure.
    unwritten_.clear();
    return std::nullopt;
}

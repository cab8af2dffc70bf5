#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

// Where the headless modes write their bytes: standard output or a destination path.
//
// A regular file, or nothing yet, is replaced whole: the bytes go to a temporary file in the
// destination's folder, put in place by commit() with one rename. That temporary file has
// no name where the file system allows (O_TMPFILE), so no kill can leave it behind; elsewhere
// it is named and removed on SIGINT, SIGTERM and SIGHUP. A character device or a pipe is
// written in place (so /dev/null stays a device and /dev/stdout reaches standard output); a
// symbolic link is followed and its target replaced, the link kept. Anything else (a folder,
// a block device, a socket) is refused. Failures throw std::system_error with the errno.
class OutputFile {
public:
    enum class Temporary {
        unnamedWherePossible,
        named, // the fallback, forced: for tests of what a file system without O_TMPFILE gets
    };

    static OutputFile standardOutput();
    explicit OutputFile(const std::string& destination, Temporary temporary = Temporary::unnamedWherePossible);
    // For a state file: whatever stands at `destination` is replaced by the rename, never
    // opened, written or followed (a link there is replaced, not what it leads to; a folder
    // there makes commit() fail). The bytes reach the disk before the rename, so that a crash
    // leaves the previous file or this one. The new file gets `permissions` when given.
    static OutputFile replacing(const std::string& destination, std::optional<mode_t> permissions = std::nullopt,
                                Temporary temporary = Temporary::unnamedWherePossible);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile(); // an uncommitted temporary file disappears

    void write(std::string_view bytes);
    // Puts a replacing file in place; closes a device or a pipe. Nothing to do for standard output.
    void commit();

private:
    enum class Kind { standardOutput, inPlace, unnamed, named };
    explicit OutputFile(int standardOutput);
    OutputFile(const std::string& destination, std::optional<mode_t> permissions, Temporary temporary);
    // Pins the folder of `target` and creates the temporary file that replaces it there.
    void beside(const std::string& target, Temporary temporary);
    void createTemporary(Temporary temporary);
    void linkUnnamed();

    Kind kind_ = Kind::standardOutput;
    int fd_ = -1;
    int folder_ = -1;        // the replaced file's folder, pinned
    std::string name_;       // the replaced file's name in it
    std::string temporary_;  // the temporary file's name in it, while it has one
    bool committed_ = false;
    bool durable_ = false;   // flushed to the disk before the rename
};

// 0 when every byte reached `fd`, else the errno of the failure (EIO where a write takes
// nothing, so that a device that stops taking bytes cannot hold the caller for ever).
int writeAll(int fd, std::string_view bytes);

// The line the headless modes end with when `destination` could not be written.
std::string writeFailureMessage(std::string_view destination, int error);

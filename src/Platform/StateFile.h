#pragma once

#include "Platform/Descriptor.h"

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <streambuf>
#include <string>
#include <vector>

// The files the program keeps its state in: the preferences and the scan digests. Only a
// regular file (links followed) is ever opened: a FIFO would hold the program for good, a
// device would feed it without end, and a link that leads nowhere would be written through.
namespace StateFile {

// What stands at `path` instead of a regular file, in words for a message ("tube nommé",
// "dossier", ...); nothing when the path may be used: a regular file, or nothing there yet.
std::optional<std::string> unusable(const std::string& path);

// The regular file at `path`, opened for reading, its size and permissions. No descriptor
// when there is none: then `unusable` says what stands there instead, if anything does, or
// `error` why the open failed (ENOENT: nothing there).
struct Reading {
    Descriptor fd;
    int64_t size = 0;
    mode_t permissions = 0;
    std::optional<std::string> unusable;
    int error = 0;
};
Reading openForReading(const std::string& path);

// Every byte of the file open at `fd` (not owned) into `bytes`: 0, or the errno of a failed
// read, or EFBIG when the file holds more than `limit` bytes (it may have grown since its
// size was read).
int readAll(int fd, int64_t limit, std::string& bytes);

// One line on standard error: "korvex : " and `line`.
void tell(const std::string& line);

// At most `limit` bytes of the file open at `fd` (not owned), a block at a time, for parsers
// that read a stream: a file that keeps growing, or lies about its size, ends there.
class BoundedReader : public std::streambuf {
public:
    BoundedReader(int fd, int64_t limit);

protected:
    int_type underflow() override;

private:
    int fd_;
    int64_t left_;
    std::vector<char> block_;
};

} // namespace StateFile

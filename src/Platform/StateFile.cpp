/*
 * Opens state files for reading only if they are regular files, and reads them within a byte
 * limit. openForReading() looks at the path through unusable(), then checks the opened descriptor,
 * since the path may lead elsewhere by then. The descriptor goes either to readAll(), which
 * gathers the bytes in a string, or to BoundedReader, which feeds a stream block by block.
 */
#include "Platform/StateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace StateFile {

namespace {

std::string kindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "tube nommé";
    if (S_ISDIR(mode))
        return "dossier";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "périphérique";
    if (S_ISSOCK(mode))
        return "socket";
    return "fichier spécial";
}

} // namespace

std::optional<std::string> unusable(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) == 0)
        return S_ISREG(st.st_mode) ? std::nullopt : std::optional(kindOf(st.st_mode));
    // A link that leads nowhere: writing through it would make whatever it names.
    if ((errno == ENOENT || errno == ELOOP) && ::lstat(path.c_str(), &st) == 0)
        return "lien symbolique qui ne mène à rien";
    // Nothing there, or a path that cannot be examined: the open that follows reports the errno.
    return std::nullopt;
}

Reading openForReading(const std::string& path)
{
    Reading reading;
    reading.unusable = unusable(path);
    if (reading.unusable)
        return reading;
    // Never waits on a FIFO put there since the look above.
    reading.fd = Descriptor(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st;
    if (!reading.fd || ::fstat(reading.fd.get(), &st) != 0) {
        // Saved before reset(), since closing a descriptor may change errno.
        reading.error = errno;
        reading.fd.reset();
        return reading;
    }
    if (!S_ISREG(st.st_mode)) {
        reading.unusable = kindOf(st.st_mode);
        reading.fd.reset();
        return reading;
    }
    reading.size = st.st_size;
    // Drops the file type and keeps the mode bits: 0100644 becomes 0644.
    reading.permissions = st.st_mode & 07777;
    return reading;
}

int readAll(int fd, int64_t limit, std::string& bytes)
{
    bytes.clear();
    char block[64 * 1024];
    for (;;) {
        const ssize_t length = ::read(fd, block, sizeof block);
        if (length < 0 && errno == EINTR)
            continue;
        if (length < 0)
            return errno;
        if (length == 0)
            return 0;
        // Checked before appending, so `bytes` never outgrows the limit: with a limit of 100 and
        // 90 bytes held, a block of 20 gives EFBIG and the 90 stay.
        if (int64_t(bytes.size()) + length > limit)
            return EFBIG;
        bytes.append(block, size_t(length));
    }
}

void tell(const std::string& line)
{
    const std::string text = "korvex : " + line + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

BoundedReader::BoundedReader(int fd, int64_t limit)
    : fd_(fd)
    , left_(limit)
    , block_(64 * 1024)
{
}

BoundedReader::int_type BoundedReader::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (left_ <= 0)
        return traits_type::eof();
    ssize_t length;
    // Never asks for more than what is left: a limit of 100000 allows a read of up to 65536 bytes,
    // then, if that was filled, one of up to 34464.
    do
        length = ::read(fd_, block_.data(), size_t(std::min<int64_t>(left_, int64_t(block_.size()))));
    while (length < 0 && errno == EINTR);
    if (length <= 0)
        return traits_type::eof();
    left_ -= length;
    setg(block_.data(), block_.data(), block_.data() + length);
    return traits_type::to_int_type(block_[0]);
}

} // namespace StateFile

#pragma once

#include <unistd.h>

#include <cerrno>
#include <utility>

// An owned file descriptor, closed when it goes. Closing keeps errno as it was, so a
// failed call's errno survives the descriptors that go out of scope after it.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd)
        : fd_(fd)
    {
    }
    ~Descriptor() { reset(); }
    Descriptor(Descriptor&& other) noexcept
        : fd_(std::exchange(other.fd_, -1))
    {
    }
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

    // Gives the descriptor up without closing it.
    int release() { return std::exchange(fd_, -1); }

    void reset()
    {
        if (fd_ < 0)
            return;
        const int saved = errno;
        ::close(std::exchange(fd_, -1));
        errno = saved;
    }

private:
    int fd_ = -1;
};

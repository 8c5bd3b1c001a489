#pragma once

#include <cerrno>
#include <utility>

#include <unistd.h>

// An open file that closes when it goes out of scope.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    Descriptor(Descriptor &&other) noexcept : m_fd(other.release()) {}
    Descriptor &operator=(Descriptor &&other) noexcept
    {
        if (this != &other) {
            close();
            m_fd = other.release();
        }
        return *this;
    }
    ~Descriptor() { close(); }

    int fd() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    // Hands the file over to whoever closes it next.
    int release() { return std::exchange(m_fd, -1); }
    // Closes the file now: 0, or the errno of the close (a write that the
    // system took only on trust may fail there).
    int close()
    {
        if (m_fd < 0)
            return 0;
        return ::close(std::exchange(m_fd, -1)) == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

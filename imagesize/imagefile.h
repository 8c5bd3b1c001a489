#pragma once

#include <cstddef>
#include <string>
#include <system_error>

// What reading the start of a file gave: the count of bytes read, or why
// nothing could be read.
struct HeadRead {
    std::size_t size = 0;
    std::error_code error;
};

// An image file opened for reading only; closed when this object ends. Only a
// regular file is read: a folder fails with EISDIR, a pipe or device with
// EINVAL, without a byte read. It never blocks on opening a pipe and is never
// handed to a child process.
class ImageFile
{
public:
    explicit ImageFile(const std::string &path);
    ~ImageFile();
    ImageFile(const ImageFile &) = delete;
    ImageFile &operator=(const ImageFile &) = delete;

    // Reads up to capacity bytes from the file's first byte into buffer, in
    // one read. Fails with the reason when the file could not be opened or read.
    HeadRead readHead(unsigned char *buffer, std::size_t capacity);

    // The open descriptor, for reads further into the file; -1 when not open.
    int descriptor() const { return m_descriptor; }

private:
    int m_descriptor = -1;
    int m_openError = 0;
};

#include "metadata/metadatafilebytes.h"

#include "imagesize/imagefile.h"
#include "metadata/jpegsegments.h"
#include "metadata/metadatachunks.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// What most JPEG files hold before their picture data: a camera's Exif block
// with its preview, an ICC profile and an XMP packet.
constexpr std::size_t kFirstRead = std::size_t(256) << 10;

MetadataFault cannotOpen(int error)
{
    MetadataFault fault;
    fault.what = error == EISDIR || error == EINVAL ? MetadataFault::What::NotRegularFile
                                                    : MetadataFault::What::CannotOpen;
    fault.error = error;
    return fault;
}

bool isPng(const unsigned char *head)
{
    return std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) == 0;
}

bool isWebp(const unsigned char *head)
{
    return std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WEBP", 4) == 0;
}

bool isJpeg(const std::vector<unsigned char> &bytes)
{
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// Reads on at the end of bytes until it holds wanted bytes or the file ends.
// Gives the errno of a failed read, or 0.
int readOn(int descriptor, std::vector<unsigned char> &bytes, std::size_t wanted)
{
    std::size_t filled = bytes.size();
    bytes.resize(wanted);
    while (filled < wanted) {
        const ssize_t got = ::pread(descriptor, bytes.data() + filled, wanted - filled, off_t(filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            bytes.resize(filled);
            return errno;
        }
        if (got == 0)
            break;
        filled += std::size_t(got);
    }
    bytes.resize(filled);
    return 0;
}

}  // namespace

std::variant<MetadataFileBytes, MetadataFault> readMetadataFileBytes(const std::string &path, std::size_t cap)
{
    ImageFile file(path);
    // Reading a file that did not open gives the reason it did not.
    unsigned char probe = 0;
    if (file.descriptor() < 0)
        return cannotOpen(file.readHead(&probe, 0).error.value());
    struct stat status {
    };
    const std::size_t known = ::fstat(file.descriptor(), &status) == 0 ? std::size_t(status.st_size) : 0;

    unsigned char head[12] = {};
    const std::size_t headRead = std::size_t(std::max<ssize_t>(0, ::pread(file.descriptor(), head, sizeof head, 0)));
    if (headRead == sizeof head && (isPng(head) || isWebp(head))) {
        MetadataChunksRead chunks = isPng(head) ? pngMetadataChunks(file.descriptor(), cap)
                                                : webpMetadataChunks(file.descriptor(), cap);
        if (chunks.error != 0)
            return cannotOpen(chunks.error);
        return std::move(chunks.file);
    }

    MetadataFileBytes read;
    const bool jpeg = headRead >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF;
    if (!jpeg && known > 0) {
        // Any other file of known size, a TIFF-based one, is read whole in
        // one read into a buffer of its size.
        if (const int error = readOn(file.descriptor(), read.bytes, std::min(cap, known)))
            return cannotOpen(error);
        unsigned char past = 0;
        read.cutAtCap = read.bytes.size() == cap && ::pread(file.descriptor(), &past, 1, off_t(cap)) == 1;
        return read;
    }
    std::size_t wanted = std::min(cap, kFirstRead);
    for (;;) {
        const std::size_t before = read.bytes.size();
        if (const int error = readOn(file.descriptor(), read.bytes, wanted))
            return cannotOpen(error);
        const bool ended = read.bytes.size() < wanted;
        if (isJpeg(read.bytes)) {
            if (const std::optional<std::size_t> end = walkJpegSegments(read.bytes.data(), read.bytes.size())) {
                read.bytes.resize(std::min(*end, read.bytes.size()));
                return read;
            }
        }
        if (ended || read.bytes.size() == before)
            return read;
        if (wanted == cap) {
            unsigned char past = 0;
            read.cutAtCap = ::pread(file.descriptor(), &past, 1, off_t(cap)) == 1;
            return read;
        }
        wanted = std::min(cap, wanted * 4);
    }
}

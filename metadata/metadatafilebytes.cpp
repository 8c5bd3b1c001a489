#include "metadata/metadatafilebytes.h"

#include "imagesize/imagefile.h"
#include "metadata/jpegsegments.h"

#include <algorithm>
#include <cerrno>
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

    MetadataFileBytes read;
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
        // A file that is not a JPEG is read whole, in one more read when its
        // size is known.
        wanted = isJpeg(read.bytes) ? std::min(cap, wanted * 4) : std::min(cap, std::max(known, wanted * 4));
    }
}

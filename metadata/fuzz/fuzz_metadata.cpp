// libFuzzer target for the metadata reader: an input is a photo file's bytes,
// read from memory as a file's are. Besides the sanitizers' checks it asserts
// that no exception escapes (libFuzzer would report one as a crash), that a
// second read gives what the first gave, and that every text is UTF-8.
#include "metadata/photometadata.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

bool isUtf8(const std::string &text)
{
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1
            : lead >= 0xC2 && lead <= 0xDF     ? 2
            : lead >= 0xE0 && lead <= 0xEF     ? 3
            : lead >= 0xF0 && lead <= 0xF4     ? 4
                                               : 0;
        if (length == 0 || at + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80)
                return false;
        }
        at += length;
    }
    return true;
}

bool textsAreUtf8(const MetadataTexts &texts)
{
    for (const std::optional<std::string> *text :
         {&texts.altText, &texts.xmpTitle, &texts.iptcObjectName, &texts.xmpDescription, &texts.iptcCaption,
          &texts.exifImageDescription, &texts.exifUserComment}) {
        if (*text && !isUtf8(**text))
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const MetadataResult first = readPhotoMetadata(data, size);
    if (readPhotoMetadata(data, size) != first) {
        std::fprintf(stderr, "a second read of the same bytes gave another answer\n");
        std::abort();
    }
    if (const auto *metadata = std::get_if<PhotoMetadata>(&first); metadata && !textsAreUtf8(metadata->texts)) {
        std::fprintf(stderr, "a text is not UTF-8\n");
        std::abort();
    }
    return 0;
}

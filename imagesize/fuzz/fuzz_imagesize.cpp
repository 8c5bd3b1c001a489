// libFuzzer target for the byte-buffer image size reader. Besides the
// sanitizers' checks it asserts that every size lies in 0..65,535 and that the
// reader agrees with the literal first-64-KiB rules wherever those size a file.
#include "imagesize/fuzz/firstheaderrules.h"
#include "imagesize/imagesize.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const ImageSize read = imageSizeOfBytes(data, size);
    const bool inRange = read.width >= 0 && read.width <= 65535 && read.height >= 0 && read.height <= 65535;
    const FirstHeaderResult rules = firstHeaderRulesSize(data, size);
    if (!inRange || !agreesWithFirstHeaderRules(rules, read)) {
        std::fprintf(stderr, "read %d x %d, first-64-KiB rules %d x %d (format %d)\n", read.width, read.height,
                     rules.size.width, rules.size.height, static_cast<int>(rules.format));
        std::abort();
    }
    return 0;
}

// libFuzzer target for the photo list parser. Besides the sanitizers' checks it
// asserts that every list gives either entries or a list fault, and
// that the entries hold what their settings ask for.
#include "photolist/fuzz/photolistfuzzcheck.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const PhotoListFuzzInput input = photoListFuzzInput(data, size);
    const QString fault = photoListFault(input.listText, input.settings);
    if (!fault.isEmpty()) {
        std::fprintf(stderr, "caption lines %d, check intermediate %d, suffix length %lld: %s\n",
                     input.settings.captionLines, int(input.settings.checkIntermediate),
                     static_cast<long long>(input.settings.intermediateSuffixLength), fault.toLocal8Bit().constData());
        std::abort();
    }
    return 0;
}

// libFuzzer target for the configuration loader: the bytes of a file, split
// into lines as the program reads one. Besides the sanitizers' checks it asserts
// that every file is read or refused with its reason, never half of each, and
// that settings read save and load back unchanged.
#include "config/fuzz/configurationfuzzcheck.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString fault = configurationBytesFault(
        QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!fault.isEmpty()) {
        std::fprintf(stderr, "%s\n", fault.toLocal8Bit().constData());
        std::abort();
    }
    return 0;
}

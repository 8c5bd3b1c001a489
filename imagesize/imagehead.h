#pragma once

#include "imagesize/headerbytes.h"
#include "imagesize/imagebytes.h"
#include "imagesize/imagefile.h"

#include <string>

// Reads the first bytes of the file at path, as every reader of an image's
// header does (one read, never past kHeaderBufferSize), and gives
// look(head, bytes) with those bytes and the whole file behind them: the head
// alone when the read took the whole file, else the file read on as far as the
// look needs. Gives Found{} when the file cannot be opened or read, or is empty.
template<typename Found, typename Look>
Found lookAtImageHead(const std::string &path, Look look)
{
    ImageFile file(path);
    // Deliberately not zeroed: HeaderBytes reads every index past the bytes
    // read as 0.
    unsigned char buffer[kHeaderBufferSize];
    const HeadRead read = file.readHead(buffer, sizeof buffer);
    if (read.error || read.size == 0)
        return Found{};
    const HeaderBytes head{buffer, read.size};
    // A short read has taken the whole file; only a full header can have more
    // behind it for a walk to go on in.
    if (read.size < kHeaderBufferSize) {
        ImageBytes whole(buffer, read.size);
        return look(head, whole);
    }
    ImageBytes longFile(buffer, read.size, file.descriptor());
    return look(head, longFile);
}

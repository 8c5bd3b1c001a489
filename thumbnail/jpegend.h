#pragma once

#include <cstddef>
#include <cstdio>

// Whether the rest of a JPEG reaches its End Of Image marker: the bytes that
// libjpeg holds unread, then what remains of the file. Entropy-coded data is
// passed over to its next marker, marker segments by their length, so that a
// file cut short, as a decode that stops early never learns, is told from a
// whole one without decoding it. pendingMarker is a marker code that libjpeg
// has read already, 0 for none. False, too, when the file cannot be read on.
bool reachesEndOfImage(const unsigned char *held, std::size_t heldCount, std::FILE *rest, int pendingMarker);

#pragma once

// The scans of a JPEG, by the walk of its markers alone, without decoding.
struct JpegScans {
    int count = 0;            // the Start Of Scan markers met, at most the walk's limit + 1
    bool reachesEnd = false;  // the walk met the End Of Image marker
};

// Walks the JPEG open at descriptor (which stays the caller's) from its first
// byte, its Start Of Image, without moving the descriptor's offset: marker
// segments by their length, entropy-coded data to the marker that ends it.
// Stops at the End Of Image, or as soon as more than mostScans scans are met
// (count is then mostScans + 1 and reachesEnd false). A file that does not
// begin with a Start Of Image, or that ends or cannot be read before its End
// Of Image, gives reachesEnd false with the scans met so far.
JpegScans countJpegScans(int descriptor, int mostScans);

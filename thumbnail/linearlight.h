#pragma once

#include <QtGlobal>

// sRGB's transfer curve, for averaging light as light: a mix of pixels
// averaged in their encoded values comes out darker than the same mix seen
// from afar, most of all in fine grain and noise.

// The light of each encoded sample (0 to 255), from 0 to 65535: 256 entries.
const quint16 *lightOfEncoded();

// The same light as a fraction, from 0 to 1: 256 entries.
const float *lightFractionOfEncoded();

// The encoded sample (0 to 255, to the nearest) of each light from 0 to
// 65535: 65536 entries.
const uchar *encodedOfLight();

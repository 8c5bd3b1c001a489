/*
 * Joins two bytes into 0 to 65,535: 0x34, 0x12 give 0x1234.
 */
#include "imagesize/imagesize.h"

std::int32_t ByteWord(std::int32_t low, std::int32_t high)
{
    return (high & 0xFF) * 256 + (low & 0xFF);
}

#pragma once

// The marker codes the JPEG walk tells apart.
inline constexpr int kMarkerPrefix = 0xFF;
inline constexpr int kStartOfImage = 0xD8;
inline constexpr int kApp1 = 0xE1;

// The start-of-frame codes SOF0 to SOF15 of ITU-T T.81; 0xC4 (Huffman tables),
// 0xC8 (reserved) and 0xCC (arithmetic conditioning) lie among them but begin
// no frame.
constexpr bool isStartOfFrame(int code)
{
    return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
}

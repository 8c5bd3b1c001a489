#pragma once

// The marker codes the JPEG walk tells apart.
inline constexpr int kMarkerPrefix = 0xFF;
inline constexpr int kStartOfImage = 0xD8;
inline constexpr int kApp1 = 0xE1;
inline constexpr int kEndOfImage = 0xD9;
// Inside entropy-coded data a 0xFF is followed by 0x00 (a stuffed byte), by a
// restart marker 0xD0 to 0xD7, or it ends the scan. 0x01 (TEM) stands alone.
inline constexpr int kStuffedZero = 0x00;
inline constexpr int kTemporary = 0x01;
inline constexpr int kFirstRestart = 0xD0;
inline constexpr int kLastRestart = 0xD7;

// The start-of-frame codes SOF0 to SOF15 of ITU-T T.81; 0xC4 (Huffman tables),
// 0xC8 (reserved) and 0xCC (arithmetic conditioning) lie among them but begin
// no frame.
constexpr bool isStartOfFrame(int code)
{
    return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
}

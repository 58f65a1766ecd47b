// LZSS-packed data: a 4,096-byte window that starts filled with spaces and is
// written from position 4,078, groups of a flag byte (bits from the lowest
// up: 1 a literal byte, 0 a two-byte match of 3 to 18 bytes at a 12-bit
// window position). An optional 8-byte header holds the magic 0x200F8D56 and
// the unpacked size.
#pragma once
#include <cstddef>
#include <cstdint>

inline constexpr uint32_t kLzssMagic = 0x200F8D56;
inline constexpr int32_t kLzssHeaderLength = 8;

// The unpacked size stated by the header; 0 when data (length bytes) does
// not start with the magic, is shorter than the header or states a negative size.
int32_t LzssHeaderSize(const uint8_t* data, size_t length);

// Unpacks inputLength bytes of input (after the header when it has one) into
// output, writing at most outputCapacity bytes; returns the number written.
// Reads nothing at or past inputLength; a truncated item produces nothing.
int32_t LzssDecode(int32_t inputLength, const uint8_t* input, uint8_t* output, int32_t outputCapacity);

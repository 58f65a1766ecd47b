// The decorations, coasts and mountains of the sample maps: the decoration
// ids the maps place and the bytes of the coast and mountain sheets.
#pragma once
#include <cstdint>

namespace gendata {

// Decoration ids (standing unless noted).
inline constexpr int32_t kDecoTree = 101, kDecoPine = 102, kDecoBush = 103 /* ground */, kDecoRock = 110,
                         kDecoFlowers = 120 /* ground */, kDecoFenceH = 130, kDecoFenceV = 131, kDecoHay = 140,
                         kDecoBanner = 150 /* animated */, kDecoPebbles = 160 /* ground */, kDecoReeds = 170,
                         kDecoHouse = 1500, kDecoWell = 1501, kDecoBarn = 1502;
// An ore vein: a work decoration that a mining tool digs.
inline constexpr int32_t kDecoOreVein = 3555;

// The coast byte of the 2 x 2 cells whose top-left is the cell: water bits
// top-left 8, top-right 4, bottom-left 2, bottom-right 1 (1..14; 0 and 15 have
// no coast).
uint8_t CoastByte(int32_t waterBits);
// Mountain bytes: a big peak (144 x 240, variant 0..2) and a small one
// (96 x 96, kinds 12 to 14, variant 0..8).
inline uint8_t BigPeakByte(int32_t variant) { return static_cast<uint8_t>(4 + variant % 3); }
inline uint8_t SmallPeakByte(int32_t variant) { return static_cast<uint8_t>(37 + variant % 9); }

}  // namespace gendata

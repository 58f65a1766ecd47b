// The scrambling keys of the game's own data files. The loaders and the
// sample-data writer both take them from here: a file written with other
// values does not read back.
#pragma once
#include <cstdint>

namespace gamedata::keys {

// ---- item records (Dat\Item3.dat, Dat\Item4.dat) ------------------------
inline constexpr std::uint16_t kItemId = 0x5A3C;
inline constexpr std::uint8_t kItemKind = 0x9D;
inline constexpr std::uint32_t kItemEffect[6] = {0x6E21B4C7u, 0x13F0A95Du, 0xC48E2F61u,
                                                 0x7B5D0C93u, 0xA2194E7Fu, 0x3FC6D815u};
inline constexpr std::uint8_t kItemByte162 = 0x4B;
inline constexpr std::uint8_t kItemByte163 = 0xE2;
inline constexpr std::uint8_t kItemByte173 = 0x37;
inline constexpr std::uint32_t kItemU32At179 = 0x91D2A85Eu;
inline constexpr std::uint8_t kItemWeight = 0xC5;
inline constexpr std::uint16_t kItemPicture = 0x2E97;

// ---- NPC records (Dat\Npc3.Dat, Dat\Npc4.Dat) --------------------------
inline constexpr std::uint16_t kNpcId = 0x7D21;
inline constexpr std::uint16_t kNpcFigure = 0x1B6E;
inline constexpr std::uint16_t kNpcAt27 = 0x4C93;
inline constexpr std::uint32_t kNpcAt29 = 0x2A7E15C3u;
inline constexpr std::uint16_t kNpcAt33 = 0x93A5;
inline constexpr std::uint16_t kNpcAt35 = 0x0F5C;
inline constexpr std::uint32_t kNpcAt37 = 0x6B1D9E42u;
inline constexpr std::uint16_t kNpcAt41 = 0xE4B8;
inline constexpr std::uint32_t kNpcAt43 = 0x58C3F70Au;
inline constexpr std::uint8_t kNpcBytes47[7] = {0x3A, 0xC1, 0x5E, 0x97, 0x2D, 0xB4, 0x68};
inline constexpr std::uint32_t kNpcAt65 = 0x0DE4A71Bu;
inline constexpr std::uint32_t kNpcAt69 = 0xB27C5396u;
inline constexpr std::uint32_t kNpcAt73 = 0x47F0823Du;
inline constexpr std::uint8_t kNpcSchool = 0x5B;
inline constexpr std::uint16_t kNpcWords93 = 0x36D9;
inline constexpr std::uint16_t kNpcLow123 = 0xA15E;
inline constexpr std::uint16_t kNpcHigh123 = 0x6C07;
inline constexpr std::uint16_t kNpcGroups187 = 0xD28B;

// ---- text files stored with every byte XORed ----------------------------
// Dat\DirtyWord.Dat. Only control bytes (below 0x20) map onto CR and LF,
// so no scrambled word ever holds a line end.
inline constexpr std::uint8_t kDirtyWord = 0x1B;

// ---- the map events' text pools (pic\TextMrg.mrg, pic\TextMrg2.mrg) -------
// Odd positions are exchanged end for end and XORed with this byte.
inline constexpr std::uint8_t kEventText = 0x6D;

}  // namespace gamedata::keys

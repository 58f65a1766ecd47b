// The portraits of the interface archives: the faces of the portrait table
// (hbd.., hgd.., Nhb0.., Nhg0..: a head and shoulders, girls for the "g"
// names) and the NPC portraits of the talk windows ("s" and the portrait
// number, or the number and "s": the whole person, standing), each in a
// wood frame on paper.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gendata {

// (96 or 120 pixels square: a name of another size is another picture's).
bool IsPortraitPicture(const std::string& name, int32_t width, int32_t height);
// The pixels (RGB565, width x height) of a portrait.
std::vector<uint16_t> DrawPortraitPicture(const std::string& name, int32_t width, int32_t height);
// The portrait numbers of the sample NPC tables: every NPC's record names
// one of them, or none.
inline constexpr int32_t kFirstPortrait = 101;
inline constexpr int32_t kLastPortrait = 230;

}  // namespace gendata

// The portraits of the interface archives: the faces of the portrait table
// (hbd.., hgd.., Nhb0.., Nhg0..: a head and shoulders, girls for the "g"
// names) and the NPC portraits of the talk windows ("s" and the portrait
// number, or the number and "s": the whole person, standing), each in a
// wood frame on paper.
#pragma once
#include <cstddef>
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
// Each NPC portrait portrays one of the NPCs' person looks (codes 2000..2004,
// pictures_roles.h), the looks taking the numbers in turn; PortraitOfLook
// gives a number that portrays the look (variety picks among them).
inline constexpr int32_t kFirstPersonLook = 2000;
inline constexpr int32_t kPersonLookCount = 5;
int32_t PortraitLook(int32_t number);
int32_t PortraitOfLook(int32_t look, size_t variety);

}  // namespace gendata

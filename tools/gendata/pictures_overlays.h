// The pictures laid over characters: the emotes and the talking head of the
// interface archives (drawn here, written by the interface family), and the
// overlay archives of the "pictures_overlays" family.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gendata {

// The emotes fce001..fce028 (frames of 88 x 88 side by side; 4 or 5 frames),
// "ptface1" (4 frames), the battle marks "FGT002" (6 frames of 80 x 40) and
// "fgt001" (6 frames of 80 x 60), and the disguise creatures "anm001",
// "anm014", "anm008", "anm012", "anm021", "anm022" (3 frames of 64 x 64) and
// "seaf68" (2 frames): their names and sizes.
struct OverlaySample {
  std::string name;
  int32_t width, height;
};
std::vector<OverlaySample> EmotePictures();
bool IsEmotePicture(const std::string& name);
// The RGB565 pixels of one of them.
std::vector<uint16_t> DrawEmotePicture(const std::string& name, int32_t width, int32_t height);

// The light-shadow effects of dat\SingleFlashPic.dat: ids 1..4; 1 and 2 are
// pictures of pic\FlashPic.mrg (1 centred, 2 at the feet), 3 has no picture
// (kind 2), 4 names an entry the archive does not hold.
inline constexpr uint32_t kFlashHalo = 1;
inline constexpr uint32_t kFlashSparks = 2;
inline constexpr uint32_t kFlashNoPicture = 3;
inline constexpr uint32_t kFlashMissingEntry = 4;

}  // namespace gendata

// The world map's pictures: the nine painted sheets of one continuous world
// (land, coasts, mountains and rivers drawn from the world position, so the
// sheets meet without seams), the marker strips, the fixed mark and the four
// arrow buttons; and the plain pictures of the talk, choice and confirmation
// windows.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gendata/pictures_samples.h"

namespace gendata {

// Adds the pictures to an interface archive's list.
void AddWorldMapPictures(std::vector<SamplePicture>& out);
// True for a picture this family draws itself.
bool IsWorldMapPicture(const std::string& name);
// Its pixels (RGB565, 0 transparent).
std::vector<uint16_t> DrawWorldMapPicture(const std::string& name, int32_t width, int32_t height);

}  // namespace gendata

// More pictures of the game screen's frame: the message logs' panel faces,
// the qi gauge's colours of the other states, the cart's ride buttons, the
// rename window's list arrow and the stall's sign boards.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gendata/pictures_samples.h"

namespace gendata {

void AddPanel2Pictures(std::vector<SamplePicture>& menu);
bool IsPanel2Picture(const std::string& name, int32_t width, int32_t height);
std::vector<uint16_t> DrawPanel2Picture(const std::string& name, int32_t width, int32_t height);

}  // namespace gendata

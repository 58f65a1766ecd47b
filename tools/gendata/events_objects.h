// The sample event objects of the demo maps and the writer of an object
// entry (unpacked), for the generator and the tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"

namespace gendata {

struct SampleObject {
  uint16_t index = 0;
  int32_t x = 0, y = 0;  // cells
  uint8_t dir = 4;
  uint16_t number = 0;   // NPC number
  std::string name;
  uint8_t type = 2;      // 2 NPC, 3 hunting monster
  uint8_t walk = 0;      // move mode
  int32_t x2 = 0, y2 = 0;
};

// The unpacked bytes of an object entry.
datawriter::Bytes EventObjectsEntry(const std::string& header, const std::vector<SampleObject>& objects);
std::vector<SampleObject> TownObjects();
std::vector<SampleObject> CountryObjects();

}  // namespace gendata

// Sample event objects: "pic\NpcMrg3.mrg" with the objects of the demo town
// (map 8000: NPCs standing and strolling on the square, a wolf at its edge
// that hunts the player) and of the country (map 1000: a shepherd and a
// wolf near the road). Cells are 48 pixels (the header text ends in "Map").
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "gendata/events_objects.h"
#include "gendata/generator.h"
#include "platform/paths.h"

namespace gendata {

namespace {

void Put8(datawriter::Bytes& b, uint8_t v) { b.push_back(v); }
void Put16(datawriter::Bytes& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(datawriter::Bytes& b, int32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}
void PutShort(datawriter::Bytes& b, const std::string& text, size_t capacity) {
  const size_t n = std::min(text.size(), capacity);
  b.push_back(static_cast<uint8_t>(n));
  for (size_t i = 0; i < capacity; ++i) b.push_back(i < n ? static_cast<uint8_t>(text[i]) : 0);
}

}  // namespace

datawriter::Bytes EventObjectsEntry(const std::string& header, const std::vector<SampleObject>& objects) {
  datawriter::Bytes b;
  PutShort(b, header, 29);
  Put32(b, static_cast<int32_t>(objects.size()));
  for (const SampleObject& o : objects) {
    Put16(b, o.index);
    Put32(b, o.x);
    Put32(b, o.y);
    Put8(b, o.dir);
    Put16(b, o.number);
    PutShort(b, o.name, 19);
    Put16(b, 0);          // Word48
    Put8(b, o.type);
    Put32(b, o.type == 0 ? 96 : 48);  // width
    Put32(b, o.type == 0 ? 96 : 96);  // height
    Put8(b, o.walk);
    Put32(b, o.x2);
    Put32(b, o.y2);
    Put8(b, 0);           // chance
    Put32(b, -1);         // Value96
    for (int i = 0; i < 5; ++i) Put8(b, 255);  // ShowFrom: always
    for (int i = 0; i < 5; ++i) Put8(b, 255);  // ShowTo
    Put8(b, 0);           // flag
    Put32(b, 0);          // no events
    if (o.type == 3) {
      for (int k = 0; k < 2; ++k) {
        Put8(b, 0);
        Put8(b, 0);
        Put32(b, 0);
      }
    }
  }
  return b;
}

std::vector<SampleObject> TownObjects() {
  return {
      {0, 20, 15, 4, 10201, "王掌柜", 2, 0, 0, 0},
      {1, 24, 14, 3, 10501, "李镖头", 2, 3, 0, 0},
      {2, 18, 17, 5, 10801, "张郎中", 2, 2, 0, 0},
      {3, 23, 19, 4, 60001, "赵捕快", 2, 1, 26, 19},
      {4, 21, 12, 4, 60002, "周书生", 2, 4, 0, 0},
      {5, 27, 11, 2, 60002, "野狼", 3, 0, 0, 0},
  };
}

std::vector<SampleObject> CountryObjects() {
  return {
      {0, 6, 29, 4, 10201, "牧羊人", 2, 2, 0, 0},
      {1, 10, 27, 2, 60002, "野狼", 3, 0, 0, 0},
  };
}

namespace {

void WriteEventObjects(const std::string& root) {
  datawriter::MrgWriter archive;
  archive.Add("8000", datawriter::LzssEncode(EventObjectsEntry("TownMap", TownObjects())));
  archive.Add("1000", datawriter::LzssEncode(EventObjectsEntry("CountryMap", CountryObjects())));
  archive.WriteFile(platform::ResolvePath(root, "pic\\NpcMrg3.mrg"));
}

RegisterFamily eventObjects("events_objects", WriteEventObjects);

}  // namespace

}  // namespace gendata

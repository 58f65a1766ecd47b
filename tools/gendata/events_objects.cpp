// Sample event objects: "pic\NpcMrg3.mrg" with the objects of the demo town
// (map 8000: NPCs standing and strolling on the square, a wolf at its edge
// that hunts the player) and of the country (map 1000: a shepherd and a
// wolf near the road). Cells are 48 pixels (the header text ends in "Map").
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "gendata/battle_fields.h"
#include "gendata/events_objects.h"
#include "gendata/events_scripts.h"
#include "gendata/generator.h"
#include "platform/paths.h"

namespace gendata {

namespace {

void Put8(datawriter::Bytes& b, uint8_t v) { b.push_back(v); }
void PutShort(datawriter::Bytes& b, const std::string& text, size_t capacity) {
  const size_t n = std::min(text.size(), capacity);
  b.push_back(static_cast<uint8_t>(n));
  for (size_t i = 0; i < capacity; ++i) b.push_back(i < n ? static_cast<uint8_t>(text[i]) : 0);
}

}  // namespace

datawriter::Bytes EventObjectsEntry(const std::string& header, const std::vector<SampleObject>& objects) {
  datawriter::Bytes b;
  PutShort(b, header, 29);
  datawriter::PutI32(b, static_cast<int32_t>(objects.size()));
  for (const SampleObject& o : objects) {
    datawriter::PutU16(b, o.index);
    datawriter::PutI32(b, o.x);
    datawriter::PutI32(b, o.y);
    Put8(b, o.dir);
    datawriter::PutU16(b, o.number);
    PutShort(b, o.name, 19);
    datawriter::PutU16(b, 0);          // Word48
    Put8(b, o.type);
    datawriter::PutI32(b, o.width >= 0 ? o.width : o.type == 0 ? 96 : 48);
    datawriter::PutI32(b, o.height >= 0 ? o.height : 96);
    Put8(b, o.walk);
    datawriter::PutI32(b, o.x2);
    datawriter::PutI32(b, o.y2);
    Put8(b, o.chance);
    datawriter::PutI32(b, -1);         // Value96
    for (int i = 0; i < 5; ++i) Put8(b, 255);  // ShowFrom: always
    for (int i = 0; i < 5; ++i) Put8(b, 255);  // ShowTo
    Put8(b, 0);           // flag
    datawriter::PutI32(b, static_cast<int32_t>(o.events.size()));
    for (int32_t e : o.events) datawriter::PutI32(b, e);
    if (o.type == 3) {
      for (int k = 0; k < 2; ++k) {
        Put8(b, 0);
        Put8(b, 0);
        datawriter::PutI32(b, 0);
      }
    }
  }
  return b;
}

// Event numbers: the town's NPC n speaks with event 2n (off: its overhead
// lines) and talks with event 2n + 1; 10 the house door, 11 the west gate,
// 12 the chest, 13 and 14 the banker's lines and talk, 21 and 22 the
// street performer's, 29 the door of the own house, 34 and 35 the
// strong-box keeper's. The country: 0 the west gate, 1 the encounter, 2 and
// 3 the shepherd. The house: 0 the doorway.
std::vector<SampleObject> TownObjects() {
  std::vector<SampleObject> list{
      {0, 21, 16, 4, 10201, "王掌柜", 2, 0, 0, 0},
      {1, 24, 14, 3, 10501, "李镖头", 2, 0, 0, 0},
      {2, 27, 13, 5, 10801, "张郎中", 2, 0, 0, 0},
      {3, 23, 19, 4, 60001, "赵捕快", 2, 1, 26, 19},
      {4, 21, 12, 4, 60002, "周书生", 2, 4, 0, 0},
      {5, 27, 11, 2, kMeadowWolfKind, "野狼", 3, 0, 0, 0},
  };
  // The shopkeeper stands where his overhead line, seen from the own
  // character's place at login, keeps below the notice ticker at the top of
  // the message log and clear of the escort head's line, and his labels
  // clear of the own character's. The escort head keeps to his place, as the
  // shopkeeper does (his agency's services are asked of him), and so does
  // the doctor north-east of the square: seen from the place of login, the
  // townsfolk's labels keep right of the message log drawn over the
  // screen's left. The townsfolk talk when clicked: no area of their own, so
  // a player who stands beside one after a talk does not raise it again.
  for (int32_t n = 0; n < 5; ++n) list[static_cast<size_t>(n)] = list[static_cast<size_t>(n)].With({2 * n, 2 * n + 1}, 0, 0);
  // The step before the house door (pixels 1200-1247, 384-431) and the west
  // end of the road (pixels 0-47, 672-767).
  list.push_back(SampleObject{6, 25, 8, 0, 1, "房门", 0}.With({10}, 48, 48));
  list.push_back(SampleObject{7, 0, 14, 0, 1, "西门", 0}.With({11}, 48, 96));
  // Opened by a click only: standing beside it raises nothing. South-west
  // of the place of login, right of the message log drawn over the screen's
  // left.
  list.push_back(SampleObject{8, 21, 19, 4, 10011, "宝箱", 2}.With({kChestEvent, kChestEmptyEvent}, 0, 0));
  // The banker on the road just east of the square, and the spinning wheel
  // south of him (a crafting station: the crafting cursor opens its
  // recipes; it has no events).
  list.push_back(SampleObject{9, 27, 15, 4, kBankerNumber, "孙账房", 2}.With({13, 14}, 0, 0));
  list.push_back(SampleObject{10, 27, 17, 4, kSpinningWheelNumber, "纺车", 2}.With({}, 0, 0));
  // The street performer on the square north of the road, west of the
  // escort head, whose games start from his talk.
  list.push_back(SampleObject{11, 22, 14, 4, kPerformerNumber, "杂耍艺人", 2}.With({21, 22}, 0, 0));
  // The step before the door of the own house (pixels 720-767, 384-431).
  list.push_back(SampleObject{12, 15, 8, 0, 1, "自宅", 0}.With({kOwnHouseEvent}, 48, 48));
  // Beside the road to the west gate: the strong-box keeper north of it,
  // the furnace south of it (a work station: a compose item's pointer opens
  // its recipes; it has no events).
  list.push_back(SampleObject{13, 11, 12, 4, kStrongBoxKeeperNumber, "钱管事", 2}.With(
      {kStrongBoxKeeperEvent, kStrongBoxKeeperEvent + 1}, 0, 0));
  list.push_back(SampleObject{14, 11, 17, 4, kFurnaceNumber, "熔炉", 2}.With({}, 0, 0));
  return list;
}

std::vector<SampleObject> CountryObjects() {
  return {
      SampleObject{0, 6, 29, 4, 10201, "牧羊人", 2, 2}.With({2, 3}, 0, 0),
      {1, 10, 27, 2, kMeadowWolfKind, "野狼", 3, 0, 0, 0},
      // The west end of the road (pixels 0-47, 1440-1487) and the meadow
      // north of the road, where a hare may start up (an encounter place
      // lies round its cell's corner: pixels 432-911, 1008-1295).
      SampleObject{2, 0, 30, 0, 1, "西口", 0}.With({0}, 48, 48),
      SampleObject{3, 14, 24, 0, 1, "草丛", 1}.With({1}, 480, 288, 40),
  };
}

std::vector<SampleObject> HouseObjects() {
  // The doorway in the south wall and the floor before it (pixels
  // 360-439, 500-599 on 20-pixel cells).
  return {SampleObject{0, 18, 25, 0, 1, "门口", 0}.With({0}, 80, 100)};
}

std::vector<SampleObject> MiddleHouseObjects() {
  // The back door in the north-west corner, in the wall, and the doorway at
  // the room's front corner: the floor cells (23, 24), (23, 25) and
  // (22, 25) (pixels 760-879, 440-479 on 20-pixel cells).
  return {SampleObject{0, 0, 0, 0, 1, "后门", 0}.With({0}, 16, 16),
          SampleObject{1, 38, 22, 0, 1, "门口", 0}.With({1}, 120, 40)};
}

namespace {

void WriteEventObjects(const std::string& root) {
  datawriter::MrgWriter archive;
  archive.Add("8000", datawriter::LzssEncode(EventObjectsEntry("TownMap", TownObjects())));
  archive.Add("1000", datawriter::LzssEncode(EventObjectsEntry("CountryMap", CountryObjects())));
  archive.Add("1101", datawriter::LzssEncode(EventObjectsEntry("House", HouseObjects())));
  archive.Add(std::to_string(kMiddleHouseObjects),
              datawriter::LzssEncode(EventObjectsEntry("House", MiddleHouseObjects())));
  archive.WriteFile(platform::ResolvePath(root, "pic\\NpcMrg3.mrg"));
}

RegisterFamily eventObjects("events_objects", WriteEventObjects);

}  // namespace

}  // namespace gendata

// The kid registry: a short record of every child the server has told of,
// on the current map or not. From them the children registry makes child
// figures: next to the parent when the parent shows up, or at the point of
// a town walk the child has reached by now (the record carries when it was
// stamped and how many seconds of the walk were already done). Records of
// children in town expire when the server does not refresh them.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct KidEntry {
  uint32_t Id = 0;  // 0: free
  uint8_t Figure = 0;
  uint8_t Sex = 0;
  std::array<uint16_t, 3> WornIds{};
  std::string Name;
  // As the figure's state: 0 with the parent, 1..4 busy, 5 and 6 in town,
  // 7 doing a skill.
  uint8_t State = 0;
  uint16_t X = 0, Y = 0;
  uint16_t TownMap = 0;
  uint8_t WalkedSeconds = 0;
  uint32_t Stamp = 0;
};

class TDrel_KidManager {
 public:
  static constexpr int32_t kRecords = 2800;
  static constexpr size_t kTownRecordSize = 35;
  // A town record not refreshed for longer is dropped.
  static constexpr uint32_t kTownRecordLife = 155000;

  int32_t Count = 0;
  std::array<KidEntry, kRecords> Records{};

  int32_t IndexOfId(uint32_t id) const;
  // A 39-byte kid record; the index, -1 when no record is free.
  int32_t StoreRecord(std::string_view rec);
  // A 35-byte town record, stamped now.
  int32_t StoreTownRecord(std::string_view rec);
  void Remove(uint32_t id);
  // The record in the 39-byte wire form (id to y); -1 without one.
  int32_t GetRecord(uint32_t id, std::string& rec) const;
  void SetState(uint32_t id, uint8_t state);
  // City route 0..4 has a point on the current map.
  static bool CityRouteHasMap(int32_t route);
  // Code 191 sub-code 101: 35-byte town records to the end of the payload.
  void ReceiveTownList(std::string_view payload);
  // Code 191 sub-code 83: the child went on to another map.
  void MoveToMap(uint32_t id, uint16_t map);
  void PlaceInTown(int32_t index, int32_t city);
  // Every child walking in the current city is placed (a map is entered).
  void PlaceAllInTown();
  void RouteChildForMap(int32_t slot, int32_t city, uint16_t map);
  // manSlot -1: look the parent up. The slot of the figure, -1 without one.
  int32_t ShowWithParent(uint32_t playerId, int32_t manSlot);
  void ExpireTownRecords();

 private:
  int32_t SlotFor(uint32_t id);
};

// The kid registry of the game stage (null outside it).
extern TDrel_KidManager* KidManager;

// The work zones of the cities: the tree, fishing and mine spots, the twenty
// farm fields of the current city and the own character's work cycle.
#pragma once
#include <array>
#include <cstdint>

// A rectangle in map pixels; a point is inside when Left <= x < Right and
// Top <= y < Bottom.
struct WorkSpotRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Holds(int32_t x, int32_t y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
};

// One farm field: the working player, the crop sown (0 = empty), the growth
// stage (0 free, 1..6) and the growth timer in ms.
struct WorkZoneRec {
  int32_t PlayerId = 0;
  uint16_t Crop = 0;
  uint8_t Stage = 0;
  uint32_t Timer = 0;
};

class TMib_Work {
 public:
  static constexpr int kTreeSpots = 57;
  static constexpr int kFishSpots = 53;
  static constexpr int kMineSpots = 60;
  static constexpr int kFields = 20;
  // The cursor shown while the own character works.
  static constexpr int32_t kWorkCursor = 22;

  TMib_Work();

  uint32_t OwnWorkStart = 0;   // last own work step; 0 = not started
  // The other fields' shared clock: the last growth step and the part of a
  // stage grown since.
  uint32_t FieldsStart = 0;
  uint32_t FieldsCarry = 0;
  uint32_t OwnWorkCarry = 0;
  int32_t SelectedKind = -1;   // -1 none, 1 chop, 2 fish, 3 mine, 4 field work
  int32_t OwnSpot = -1;        // the spot or field the own character works (0 none)
  uint8_t WorkPicture = 0;     // 0 none, 1 chop, 2 fish, 3 mine, 4 field
  std::array<WorkSpotRect, kTreeSpots> TreeRects{};
  std::array<WorkSpotRect, kFishSpots> FishRects{};
  std::array<WorkSpotRect, kMineSpots> MineRects{};
  std::array<uint8_t, kTreeSpots> TreeBusy{};
  std::array<uint8_t, kFishSpots> FishBusy{};
  std::array<uint8_t, kMineSpots> MineBusy{};
  std::array<WorkZoneRec, kFields> Fields{};
  // 1 lifts the level needed at mine spot 59.
  uint8_t MineWaiver = 0;

  // 1 chop, 2 fish, 3 mine, 4 sow (seeds), 5 tend a field; 0 for any other item.
  static int32_t WorkKindOfItem(uint16_t itemId);

  // The spot of kind 1..3 or the own field (kind 4) at map point (x, y); -1 none.
  int32_t ZoneAt(int32_t x, int32_t y, int32_t kind) const;
  // Field 1..20 (null outside).
  WorkZoneRec* Field(int32_t field);
  // The busy flag of spot kind 1..3 (null outside).
  uint8_t* SpotBusy(int32_t kind, int32_t spot);

  bool StartWork(int32_t x, int32_t y, uint16_t itemId, uint16_t itemWord, uint8_t itemByte);
  void TickOwnWork(uint16_t itemId, uint16_t itemWord, uint8_t itemByte);
  void TickOwnField(uint16_t itemId, uint16_t itemWord, uint8_t itemByte);
  void TickFields();
  void FinishField(uint16_t itemId, uint16_t itemWord, uint8_t itemByte);
  void StopWork();

  // ---- received updates ----
  void OccupyZone(int32_t playerId, int32_t field, uint16_t crop);
  void StartGrowth(int32_t field);
  void SetZoneState(int32_t field, uint8_t stage);
  void SetFieldGrowth(int32_t field, uint8_t stage, uint16_t crop, uint32_t seconds);
  void SetSpotBusy(int32_t kind, int32_t spot, int32_t busy);
  void ResetWork();
  void ReceiveHarvest(uint16_t itemId, int32_t count, int32_t valueA, int32_t valueB, int32_t skillIndex);

 private:
  bool EnoughEnergy() const;
  void ClearOwnWorkMarks();
};

// Items gushing out of a spot on the map: each flies in an arc to its own
// landing place and becomes an ordinary ground item there. At most one
// manager (GushItems), made by the burst message and freed when nothing
// flies any more or the map changes.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "graphics/widgets/qm_object.h"

class TPya_GushItem : public TObject {
 public:
  explicit TPya_GushItem(uint16_t itemId) : ItemId(itemId) {}
  // Sets up the arc from (X, Y) to the target at the frame time now.
  void StartFlight(uint32_t now, int32_t randomSpeed, int32_t randomPeak);
  // Every 50 ms: the position the time since the start gives.
  void Step(uint32_t now);
  // Draws the flying item, its shadow on the ground and its picture raised
  // by its height, at the view origin (nothing once landed).
  void DrawAt(int32_t originX, int32_t originY) const;

  int32_t X = 0, Y = 0, Z = 0;
  int32_t TargetX = 0, TargetY = 0;
  int32_t StartX = 0, StartY = 0;
  uint8_t Landed = 0;
  int32_t Distance = 0;
  int32_t Speed = 0;
  int32_t HalfDistance = 0;
  int32_t PeakHeight = 0;
  double ArcFactor = 0;
  long double AngleX = 0, AngleY = 0, Slope = 0, LineAngle = 0;
  uint32_t LastStep = 0, StartTime = 0;
  uint16_t ItemId = 0;
  uint16_t Count = 0;
  uint8_t ItemKind = 0;
  uint8_t Alive = 1;
};

class TPya_GushItemMrg {
 public:
  static constexpr int32_t kSlots = 1999;
  static constexpr uint16_t kSpecialNpc = 38708;

  TPya_GushItemMrg() = default;
  ~TPya_GushItemMrg() { Clear(); }
  TPya_GushItemMrg(const TPya_GushItemMrg&) = delete;
  TPya_GushItemMrg& operator=(const TPya_GushItemMrg&) = delete;

  // A burst: kind, start x and y, then 9-byte item records (a partial
  // record at the end is ignored). A burst from the special NPC that is not
  // on the map starts no flight.
  void LoadFromText(std::string_view payload);
  // Enters every alive item inside the view at (viewX, viewY), with a margin
  // of 14 pixels on the map view and 18 in the scenes, into the map view's
  // draw list.
  void AddToDrawList(int32_t viewX, int32_t viewY) const;
  // Steps every flight; landed items become ground items. Frees the global
  // manager (this object) when no item was alive.
  void Step();
  // Kills the first alive item matching all five values.
  void Remove(uint16_t itemId, uint16_t count, int32_t targetX, int32_t targetY, uint8_t itemKind);
  int32_t IndexOf(uint16_t itemId, uint16_t count, int32_t targetX, int32_t targetY, uint8_t itemKind) const;
  int32_t IndexOfFree() const;
  void Kill(int32_t slot);
  void Clear();
  int32_t Count = 0;
  uint8_t Kind = 0;
  std::array<std::unique_ptr<TPya_GushItem>, 2000> Items;
};

void FreeGushItems();

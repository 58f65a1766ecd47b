// The region map: a full-screen, scrollable picture of one of four world
// regions, shown in place of the world map while the player stands in one
// of their maps, with markers for the player, the party members and the
// destination of the walk. One instance (PyaMapForm), made on first use and
// kept.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <random>

#include "graphics/widgets/qm_grbasic.h"

class TPya_AddButton;

// A point on a region picture; (0, 0) means none.
struct TRegionPoint {
  int32_t X = 0, Y = 0;
  bool operator==(const TRegionPoint&) const = default;
};

class TPya_MapForm : public Tqm_Form {
 public:
  static constexpr double kScale = 0.10625;  // region-map pixels per map pixel
  static constexpr int32_t kMemberCount = 10;

  TPya_MapForm();
  void Paint() override {}
  void Draw(Tqm_MenuHandler& handler) override;

  // Scrolls by an arrow's value (1 left, 2 right, 3 up, 4 down; others
  // only clamp) and keeps the view inside the region picture.
  void Scroll(int32_t value);
  // The region page (1..4, 0 for none) and the point of a map position;
  // mode 1 also makes the region's picture current and centres the view.
  uint8_t Locate(int32_t mode, uint16_t map, int32_t x, int32_t y, TRegionPoint& point);
  static bool IsOnRegionMap(uint16_t map);
  // Shows the window for the player's map: own, destination and members.
  void Open();
  // The party members' markers from the world map's party entries.
  void RefreshMembers();

  // The world map's names: whether the map is shown here, and Open.
  bool AcceptsMap(uint16_t map) const { return IsOnRegionMap(map); }
  void ShowMap() { Open(); }

  int32_t OwnMarker = -1, MemberMarker = -1, TargetMarker = -1, FramePicture = -1;
  int32_t RegionPicture = -1;
  int32_t ViewX = 0, ViewY = 0;
  int32_t RegionWidth = 0, RegionHeight = 0;
  uint8_t Page = 0;
  TRegionPoint OwnPoint, TargetPoint;
  std::array<TRegionPoint, kMemberCount> MemberPoints{};
  std::array<TPya_AddButton*, 4> Arrows{};
  // The markers blink: drawn on the frames this draws a 1.
  std::minstd_rand Blink{1};
};

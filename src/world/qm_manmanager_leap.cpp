// The light-body leap on the map view: the reach of the light-body skill,
// the lit cells around the own character while leap mode is on, and the
// ground click that becomes a leap request.
#include <cstdlib>

#include "graphics/kernels.h"
#include "graphics/memsur.h"
#include "protocol/requests/travel.h"
#include "world/kite_bonus.h"
#include "world/mapview_hooks.h"
#include "world/npc_hooks.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// The leap tile: one 16 x 16 cell of 0x0208, added onto the ground.
const Tqm_PlainPic& LeapTile() {
  static Tqm_PlainPic tile(16, 16);
  // The initialiser of this static runs once, on the first call, and fills the tile; later calls
  // return it as it is.
  static const bool filled = [] {
    for (int32_t y = 0; y < 16; ++y)
      for (int32_t x = 0; x < 16; ++x) tile.Row(y)[x] = 0x0208;
    return true;
  }();
  (void)filled;
  return tile;
}

// Without the MapBlocked hook no cell counts as blocked.
bool LeapCellBlocked(int32_t cx, int32_t cy) { return MapViewHooks.MapBlocked && MapViewHooks.MapBlocked(cx, cy); }

// The cell of a map coordinate (rounding toward zero, as the map does).
int32_t LeapCell(int32_t v) { return v / 16; }

}  // namespace

int32_t Tqm_ManManager::LeapReach(int32_t kind, int32_t level) {
  struct Band {
    int32_t upTo, reach;
  };
  static constexpr Band k0[] = {{30, 0}, {60, 2}, {90, 4}, {120, 6}, {150, 7}, {180, 8}, {600, 9}};
  static constexpr Band k1[] = {{25, 0}, {50, 2}, {75, 4}, {100, 6}, {130, 7}, {160, 8}, {190, 9}, {600, 10}};
  static constexpr Band k2[] = {{30, 2}, {60, 4}, {90, 6}, {120, 8}, {150, 10}, {180, 12}, {600, 13}};
  static constexpr Band k3[] = {{25, 2},  {50, 4},  {75, 6},  {100, 8},
                                {125, 10}, {150, 12}, {175, 14}, {600, 16}};
  static constexpr Band k4[] = {{20, 2},   {40, 4},   {60, 6},   {80, 8},   {100, 10},
                                {120, 12}, {140, 14}, {160, 16}, {180, 18}, {600, 20}};
  static constexpr Band k5[] = {{20, 3}, {40, 6}, {60, 9}, {80, 11}, {99, 13}, {600, 15}};
  const auto pick = [level](const auto& bands) {
    // The first band whose upper level is not below the given one wins: kind 0 at level 61 passes
    // 30 and 60 and gets 4 from {90, 4}. A level above the last band falls through to 0.
    for (const Band& b : bands)
      if (level <= b.upTo) return b.reach;
    return 0;
  };
  if (level < 1) return 0;
  switch (kind) {
    case 0: return pick(k0);
    case 1: return pick(k1);
    case 2: return pick(k2);
    case 3: return pick(k3);
    case 4: return pick(k4);
    case 5: return pick(k5);
    default: return 0;
  }
}

int32_t Tqm_ManManager::LeapRange() {
  int32_t kind = -1, level = 0;
  // A missing hook, a false answer from it or a level too low all end as 0, which brings up the
  // note.
  const int32_t reach = LightBodySkill && LightBodySkill(kind, level) ? LeapReach(kind, level) : 0;
  if (reach == 0 && NpcHooks.AddNote) NpcHooks.AddNote("轻功等级不足", 0);
  return reach;
}

void Tqm_ManManager::DrawLeapRange(int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  if (!LeapFlag || !OwnMan) return;
  // Zero means not worked out yet: the first draw that finds it so settles the radius, which
  // LeapTo then uses. The kite bonus comes first, then the item, then the skill, where a reach of
  // 9 gives 18.
  if (LeapRadius == 0) {
    const int32_t kite = qm_Role1 ? ZOR_RcvUnit::KiteBonus(*qm_Role1) : 0;
    if (kite != 0) LeapRadius = static_cast<uint8_t>(2 * kite);
    else if (qm_Role1 && qm_Role1->Equip[8].ItemId == 26099) LeapRadius = 10;
    else LeapRadius = static_cast<uint8_t>(2 * LeapRange());
    if (LeapRadius == 0) {
      // Ending the mode here keeps LeapRange from adding its note again on the next draw.
      LeapFlag = 0;
      return;
    }
  }
  if (!dest.Pixels) return;
  const int32_t r = LeapRadius;
  const int32_t cx = LeapCell(OwnMan->X), cy = LeapCell(OwnMan->Y);
  const Tqm_PlainPic& tile = LeapTile();
  for (int32_t j = 0; j <= 2 * r; ++j)
    for (int32_t i = 0; i <= 2 * r; ++i) {
      const int32_t d = std::abs(i - r) + std::abs(j - r);
      const int32_t x = cx - r + i, y = cy - r + j;
      // Cuts the square of side 2r + 1 down to a diamond without its middle cell: r 2 lights at
      // most 12 of 25 cells.
      if (d < 1 || d > r || LeapCellBlocked(x, y)) continue;
      dest.DrawAdditive(x * 16 - originX, y * 16 - originY, tile, false);
    }
}

void Tqm_ManManager::LeapTo(int32_t x, int32_t y) {
  LeapFlag = 0;
  Target(MoveKind::Leap, x, y);
  if (LeapRadius == 0 || !OwnMan) return;
  const int32_t tx = LeapCell(x), ty = LeapCell(y);
  const int32_t cx = LeapCell(OwnMan->X), cy = LeapCell(OwnMan->Y);
  if (LeapCellBlocked(tx, ty) || (tx == cx && ty == cy)) return;
  // The same distance as in the lit diamond: with radius 10, a target 6 columns and 4 rows away
  // passes, one 7 and 4 away does not.
  if (std::abs(tx - cx) + std::abs(ty - cy) <= LeapRadius && qm_MsgSender)
    SendLeapRequest(*qm_MsgSender, static_cast<uint16_t>(OwnMan->X), static_cast<uint16_t>(OwnMan->Y),
                static_cast<uint16_t>(x), static_cast<uint16_t>(y));
  LeapRadius = 0;
}

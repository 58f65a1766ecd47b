// Battle mode 19: the checks that keep a war skill off the own cell or a
// cooling cast slot, and the messages of a click on the minimap.
#include <algorithm>
#include <optional>

#include "base/qm_frameclock.h"
#include "battle/battle_feature_hooks.h"
#include "battle/qo_fight.h"
#include "platform/random.h"
#include "protocol/requests/battle.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"

namespace {

// The minimap: 60 x 150 pixels drawn (its corner at 729, 19 of the battle
// screen); its bottom band goes on to row 190.
constexpr int32_t kMinimapWidth = 60, kMinimapHeight = 190;

// The band of a minimap row: the zones of the left half, from the bottom
// (1) to the top (23); 0 for a row in no band.
int32_t MinimapBand(int32_t y) {
  struct Band {
    int32_t Last, Zone;
  };
  static constexpr Band kBands[] = {{13, 23}, {25, 21}, {37, 19}, {50, 17},  {63, 15},  {75, 13},
                                    {87, 11}, {100, 9}, {113, 7}, {125, 5}, {137, 3}, {190, 1}};
  if (y < 1) return 0;
  for (const Band& b : kBands)
    if (y <= b.Last) return b.Zone;
  return 0;
}

}  // namespace

bool TQo_Fight::CheckWarSkillTarget(uint8_t row, uint8_t col) {
  const Human& own = Players[0];
  return !BattleFeatureHooks.WarSkillAllowedAt ||
         BattleFeatureHooks.WarSkillAllowedAt(row == own.Row && col == own.Col, own.EffectId);
}

int32_t TQo_Fight::MinimapZone(int32_t x, int32_t y) {
  if (x < 0 || x > kMinimapWidth || y < 0 || y > kMinimapHeight) return 0;
  const int32_t band = MinimapBand(y);
  if (band == 0) return 0;
  return x > 30 ? band + 1 : band;
}

void TQo_Fight::SendMinimapClick(int32_t x, int32_t y) {
  if (BattleMode != 19 || !qm_MsgSender) return;
  // A click outside the minimap (or on its top row) names no zone: nothing
  // is sent for it.
  const int32_t zone = MinimapZone(x, y);
  if (zone == 0) return;
  const Tqm_Man* ownMan = OwnMan();
  const uint32_t ownId = ownMan ? ownMan->Id : 0;
  if (const std::optional<WarPanelMapItem> item =
          BattleFeatureHooks.TakeMinimapItem ? BattleFeatureHooks.TakeMinimapItem() : std::nullopt)
    SendWarSkillOption(*qm_MsgSender, item->Slot, item->ItemId, ownId);
  const Human& own = Players[0];
  SendWorldBattleArt(*qm_MsgSender, own.CharId, static_cast<uint16_t>(own.EffectId / 100), own.Row, own.Col, own.Row,
                     own.Col);
  SendMinimapZone(*qm_MsgSender, static_cast<uint8_t>(4 * zone - platform::Random(4)));
}


// ---- the controlled unit and the fallen list ----------------------------------------------

namespace {

constexpr int32_t kControlledUnitKind = 38179;

bool ControlledSlot(int32_t i) { return i >= 0 && i < TQo_Fight::kSideSlots; }

}  // namespace

void TQo_Fight::LinkControlledUnit(int32_t npcIndex) {
  if (!ControlledSlot(npcIndex)) return;
  Human& unit = Npcs[npcIndex];
  if (unit.KindId != kControlledUnitKind || unit.OwnerId == 0) return;
  const int32_t players = std::min<int32_t>(PlayerCount, kSideSlots);
  for (int32_t k = 0; k < players; ++k) {
    Human& p = Players[k];
    if (!p.Present || p.CharId != unit.OwnerId) continue;
    unit.ObjectIndex = k;
    p.SubstituteSlot = npcIndex;
    unit.Row = p.Row;
    unit.Col = p.Col;
    return;
  }
}

void TQo_Fight::FollowControlledUnit(int32_t playerIndex) {
  if (!ControlledSlot(playerIndex)) return;
  const Human& p = Players[playerIndex];
  const int32_t s = p.SubstituteSlot;
  if (!ControlledSlot(s)) return;
  Human& unit = Npcs[s];
  if (unit.KindId != kControlledUnitKind || unit.ObjectIndex != playerIndex) return;
  unit.Row = p.Row;
  unit.Col = p.Col;
  unit.Direction = p.Direction;
  unit.PixelX = p.PixelX;
  unit.PixelY = p.PixelY;
  unit.DrawX = p.DrawX;
  unit.DrawY = p.DrawY;
}

void TQo_Fight::ReleaseControlledUnit(int32_t npcIndex) {
  if (!ControlledSlot(npcIndex)) return;
  Human& unit = Npcs[npcIndex];
  if (unit.KindId != kControlledUnitKind) return;
  if (ControlledSlot(unit.ObjectIndex) && Players[unit.ObjectIndex].SubstituteSlot == npcIndex)
    Players[unit.ObjectIndex].SubstituteSlot = -1;
  unit.ObjectIndex = -1;
  Human& own = Players[0];
  if (unit.OwnerId == 0 || unit.OwnerId != own.CharId) return;
  own.Row = unit.Row;
  own.Col = unit.Col;
  own.PixelX = unit.PixelX;
  own.PixelY = unit.PixelY;
  own.DrawX = unit.DrawX;
  own.DrawY = unit.DrawY;
  own.Direction = unit.Direction;
}

void TQo_Fight::NoteFallenFighter(uint8_t side, int32_t slot) {
  if ((side != 1 && side != 2) || !ControlledSlot(slot) || FallenCount >= kFallenListSize) return;
  FallenList[FallenCount++] = FallenEntry{side, static_cast<uint8_t>(slot)};
}

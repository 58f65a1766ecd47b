// The bodies of the battle's fighters: player figures composed from the
// figure and the visible equipment, NPC figures from the NPC table, and the
// rules that pick the action and the tint a fighter is drawn with.
#include <array>
#include <span>

#include "base/qm_frameclock.h"
#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "gamedata/contest_tables.h"
#include "gamedata/npc_table.h"
#include "graphics/memsur.h"
#include "world/mainrole.h"
#include "world/qm_manmanager.h"

namespace {

// Figures of the eminent fights of battle mode 13 (1..23); the titles of
// battle mode 11 (1..36) take the NPC team contest roles' figures.
constexpr std::array<uint16_t, 23> kEminentFightLooks{10023, 10051, 10534, 10114, 10015, 10390, 10102, 10086,
                                                      10532, 10416, 10134, 10254, 10558, 10049, 10178, 10300,
                                                      10162, 10271, 10166, 10216, 10217, 10369, 10368};

// Status -> tint code, in the order the first active one wins.
constexpr std::array<std::pair<uint8_t, uint8_t>, 22> kStatusTints{{{21, 28}, {22, 24}, {23, 7}, {24, 1}, {25, 26},
                                                                     {26, 27}, {27, 25}, {5, 2},   {11, 4},  {12, 4},
                                                                     {13, 4},  {16, 4},  {9, 7},   {6, 7},   {3, 7},
                                                                     {7, 3},   {4, 5},   {2, 6},   {10, 9},  {8, 1},
                                                                     {15, 21}, {19, 22}}};
// War effect -> tint code of battle mode 19.
constexpr std::array<std::pair<uint8_t, uint8_t>, 6> kWarEffectTints{{{15, 7}, {8, 2}, {16, 5}, {7, 21}, {47, 3},
                                                                      {74, 7}}};

int32_t StatusTint(const Human& h) {
  for (const auto& [status, tint] : kStatusTints)
    if (h.Status[status] != 0) return tint;
  return 0;
}

// The figure code of the NPC record at index; 0 for an index outside the table.
uint16_t NpcFigureAt(int32_t index) {
  if (index < 1 || index > static_cast<int32_t>(gamedata::kNpcCapacity)) return 0;
  return gamedata::NpcTable[static_cast<size_t>(index)].Figure();
}

}  // namespace

int32_t TQo::ResolveFighterAction(int32_t action, int32_t i) const {
  const TQo_Fight& f = *QoFight;
  const Human& h = f.AllFighters[i];
  if (h.StanceCode == 8) return 1;
  const int32_t mode = f.BattleMode;
  if (mode == 11 || mode == 13 || mode == 15) return action;
  if (mode == 19) {
    const uint8_t p = h.Pose;
    if (p == 1) return 1;
    if ((p >= 2 && p <= 6) || p == 17 || p == 19 || p == 20 || (p >= 171 && p <= 176)) return 3;
    return 2;
  }
  if ((h.CommandLock == 1 || h.CommandLock == 2) && mode == 5) return (action >= 2 && action <= 4) ? 3 : 1;
  return action;
}

int32_t TQo::FighterTint(int32_t kind, int32_t i) const {
  const TQo_Fight& f = *QoFight;
  const Human& h = f.AllFighters[i];
  if (kind == 1) return (h.MarkedA || h.MarkedB) ? 8 : 0;
  if (kind == 2) {
    if (h.StanceCode == 8) return 10;
    if (h.MarkedB || h.MarkedA) return 8;
    if (h.OwnerIndex < 0 || h.OwnerIndex >= TQo_Fight::kAllSlots) return 0;
    return StatusTint(f.AllFighters[h.OwnerIndex]);
  }
  if (kind != 0) return 0;
  int32_t tint = 0;
  if (h.StanceCode == 8) tint = 10;
  else if (h.MarkedB) tint = 8;
  else if (h.MarkedA && (h.KindId < 50000 || h.KindId > 50005)) tint = 8;
  else tint = StatusTint(h);
  if (f.BattleMode == 19) {
    for (const auto& [effect, code] : kWarEffectTints)
      if (h.Effects[effect] == 1) {
        tint = code;
        break;
      }
  }
  if (h.CharId >= 100000001 && h.KindId == 60399 && h.Life <= 1000000) tint = 1;
  return tint;
}

bool TQo::HasAuraEquipment(uint16_t code1, uint16_t code2, uint16_t code3) {
  // The wearers of the champions' prize items show the aura pictures.
  return gamedata::IsPrizeItem(code1) || gamedata::IsPrizeItem(code2) || gamedata::IsPrizeItem(code3);
}

void TQo::DrawMergedFighter(int32_t mode, int32_t i, int32_t X, int32_t Y, int32_t frame, int32_t direction,
                            Tqm_MemSur& screen) {
  TQo_Fight& f = *QoFight;
  Human& h = f.AllFighters[i];
  if (h.NoOverlay != 0 || !MainRole) return;
  Tmainrole& role = *MainRole;
  const int32_t battleMode = f.BattleMode;

  if (mode == 1) {
    if (h.KindId == 40022 && h.Pose == 0) h.Pose = 1;
    int32_t a = 2;
    if (h.Pose == 0) frame = h.AnimFrame % 4;
    else if (h.Pose == 1) a = 1;
    else if (h.Pose >= 2 && h.Pose <= 6) a = 3;
    const uint16_t v = NpcFigureAt(h.NpcTableIndex);
    if (v == 0) return;
    const int32_t action = ResolveFighterAction(a, i), tint = FighterTint(0, i);
    if (h.KindId >= 40035 && h.KindId <= 40037)
      for (const auto& [dx, dy] : {std::pair{0, 50}, std::pair{-2, 52}, std::pair{2, 52}})
        role.DrawRole(X + dx, Y + dy, nullptr, 20452, 1, direction, frame, screen, 7, 0, 1, 1, 0, 0);
    if (h.KindId == 42102) {
      role.DrawRole2(X, Y + 25, nullptr, v, a, direction, frame, screen, FighterTint(1, i), 0, 1, 1, 0, 0);
      return;
    }
    if (h.KindId == 56471 || h.KindId == 56472) {
      role.DrawRole(X, Y, nullptr, v, action, direction, frame, screen, 10, 0, 1, 1, 0, 0);
      return;
    }
    if (h.Raised) {
      role.DrawRole(X, Y + 10, nullptr, v, action, direction, frame, screen, tint, 0, 1, 1, 1, 0);
      return;
    }
    if (battleMode == 14 && f.BattleMap == 1739900 && h.KindId == 38779) frame = 0;
    role.DrawRole(X, Y, nullptr, v, action, direction, frame, screen, tint, 0, 1, 1, 0, 0);
    return;
  }
  if (mode == 2) {
    DrawBossFighter(i, X, Y, screen);
    return;
  }
  if (mode != 0) return;

  // The proposed action of a player figure.
  int32_t a = 7;
  if (battleMode == 11 || battleMode == 13 || battleMode == 15) {
    a = 2;
    if (h.Pose == 0) frame = h.AnimFrame % 4;
    else if (h.Pose == 1) a = 1;
    else if (h.Pose >= 2 && h.Pose <= 6) a = 3;
  } else {
    const uint8_t p = h.Pose;
    if (p == 1) a = 1;
    else if (p == 2) a = 5;
    else if (p == 3 || p == 17 || p == 19 || p == 20 || (p >= 171 && p <= 176)) {
      if (h.ActionState == 1) a = 2;
      else if (h.ActionState == 2) a = 4, frame = h.ActionStamp % 12;
      else if (h.ActionState == 3) a = 3;
    } else if (p >= 4 && p <= 6) {
      a = 4;
    }
  }
  const Tqm_Man* ownMan = OwnMan();
  const int32_t ownId = ownMan ? static_cast<int32_t>(ownMan->Id) : -1;
  const Tqm_Man* man = h.CharId == ownId ? ownMan : (ManManager ? ManManager->FindMan(static_cast<uint32_t>(h.CharId)) : nullptr);
  if (!man) return;
  std::array<uint16_t, 3> equipment = man->VisibleItems();
  // The weapon last drawn in this display slot; a change asks for the
  // command table to be refreshed.
  TQo_Fight::DisplaySlotState& slot = f.DisplaySlots[i];
  if (slot.WeaponId != equipment[2]) f.CommandTableChanged = 1;
  slot.WeaponId = equipment[2];
  const int32_t action = ResolveFighterAction(a, i), tint = FighterTint(0, i);

  if (battleMode == 11 || battleMode == 13) {
    if (h.TitleIndex != 0) {
      // A title outside its table has no figure: the fighter is not drawn.
      if (battleMode == 11) {
        if (h.TitleIndex > gamedata::NpcRoleFigures.size()) return;
        h.Figure = gamedata::NpcRoleFigures[h.TitleIndex - 1u];
      } else if (h.CharId < 100000000) {
        if (h.TitleIndex > kEminentFightLooks.size()) return;
        h.Figure = kEminentFightLooks[h.TitleIndex - 1u];
      }
    }
    if (h.Figure == 0) return;
    if (!h.Raised) role.DrawRole(X, Y, nullptr, h.Figure, action, direction, frame, screen, tint, 0, 1, 1, 0, 0);
    else role.DrawRole(X, Y + 10, nullptr, h.Figure, action, direction, frame, screen, tint, 0, 1, 1, 1, 0);
    return;
  }
  if (battleMode == 15) {
    if (h.Figure != 0) role.DrawRole(X, Y, nullptr, 42103, action, direction, frame, screen, 0, 0, 1, 1, 0, 0);
    return;
  }
  if (h.Figure == 0) return;
  const bool ownSelf = h.CharId == ownId && h.KindId == ownId;
  const bool ownOther = h.CharId == ownId && h.KindId != ownId;
  const bool seesHidden = f.Players[0].SeesHidden;
  bool hidden = false;
  if (ownOther) hidden = (h.Hidden != 0 || h.Cloaked == 1) && seesHidden == 0;
  else if (!ownSelf) hidden = (h.Hidden != 0 || h.Cloaked != 0) && seesHidden != 1;
  auto composite = [&](int32_t x, int32_t y, int32_t figure, uint8_t hideBody, uint8_t shadow, uint8_t equip,
                       uint8_t kind, std::array<uint16_t, 3> e, int32_t t) {
    role.DrawRoleComposite(x, y, nullptr, figure, action, direction, frame, std::span<uint16_t, 3>(e), screen, t,
                           hideBody, shadow, equip, 0, kind, 0);
  };
  if (hidden) {
    if (h.Hidden == 2) composite(X, Y, h.Figure, 1, 1, 1, 0, {0xFFFE, 0, 0}, 0);
    return;
  }
  if (!h.Raised) {
    if (battleMode == 5 && (h.CommandLock == 1 || h.CommandLock == 2))
      role.DrawRole(X, Y, nullptr, 42014 + h.CommandLock, action, direction, frame, screen, 0, 0, 1, 1, 0, 0);
    else if (battleMode == 19)
      DrawWarFighter(X, Y, i, a, direction, frame, screen);
    else
      composite(X, Y, h.Figure, 0, 1, 1, 0, equipment, tint);
  } else {
    composite(X, Y + 10, h.Figure, 1, 1, 0, 4, equipment, tint);
    composite(X, Y - h.RaiseHeight, h.Figure, 0, 0, 1, 0, equipment, tint);
  }
  // The aura of special equipment, then the body effects A and B of the
  // display slot (their rows are stepped by the depth pass).
  const int32_t lift = h.Raised ? h.RaiseHeight : 0;
  if (HasAuraEquipment(equipment[0], equipment[1], equipment[2]) && (ownMan->MapNo < 17001 || ownMan->MapNo > 17090)) {
    if (Pictures.Fx076) Pictures.Fx076->DrawAdditive(Frame80A, 0, 0, 0, 150, 150, X - 75, Y - 120 - lift, screen);
    if (Pictures.Pic217) Pictures.Pic217->DrawAdditive(Frame80B, 0, 0, 0, 200, 200, X - 100, Y - 150 - lift, screen);
  }
  if (slot.AnimAOn) {
    if (Pictures.Fx238) Pictures.Fx238->DrawAdditive(slot.AnimA, 0, 0, 0, 350, 350, X - 150, Y - 200, screen);
    if (slot.AnimA >= 30) slot.AnimAOn = 0;
  }
  if (slot.AnimBOn) {
    if (Pictures.Pic217) Pictures.Pic217->DrawAdditive(slot.AnimB, 0, 0, 0, 200, 200, X - 100, Y - 150, screen);
    if (Pictures.Fx218) Pictures.Fx218->DrawAdditive(slot.AnimC, 0, 0, 0, 200, 200, X - 100, Y - 150, screen);
    if (slot.AnimB >= 28 || slot.AnimC >= 21) slot.AnimBOn = 0;
  }
}

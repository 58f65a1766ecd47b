// The battle set-up of both sides: the own fighter from the own role, the
// second side from the field's monster cells or the battle start's opponent
// groups with their life and size from the NPC table; the counts by camp
// and the small fighter lookups.
#include <algorithm>
#include <string>

#include "base/qm_filelog.h"
#include "battle/qm_qo.h"
#include "battle/qo_aiunit.h"
#include "battle/qo_fight.h"
#include "gamedata/const_records.h"
#include "gamedata/npc_table.h"
#include "protocol/qm_comm.h"
#include "scene/mib_objarray.h"
#include "ui/qm_controlform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"
#include "world/social_hooks.h"

namespace {

bool SideModeOf(uint8_t mode, std::initializer_list<int> modes) {
  return std::find(modes.begin(), modes.end(), static_cast<int>(mode)) != modes.end();
}

// The NPC table's record of a kind (nullptr when the kind has none).
const gamedata::NpcRecord* NpcRecordOfKind(int32_t kind, int32_t& index) {
  index = 0;
  if (kind <= 0 || kind > 65535) return nullptr;
  index = gamedata::NpcIndex[static_cast<size_t>(kind)];
  if (index <= 0 || index > static_cast<int32_t>(gamedata::kNpcCapacity)) return nullptr;
  return &gamedata::NpcTable[static_cast<size_t>(index)];
}

std::string CutName(const std::string& name) { return name.size() > 20 ? name.substr(0, 20) : name; }

}  // namespace

void TQo_Fight::SetUpBattleSides() {
  SetUpCommandButtons();
  SetUpOwnFighter();
  SetUpSide2();
  RecountSides();
  ComputeCellPositions();
  PlaceFighters();
  CountFightersByCamp();
  RebuildAllFighters();
  if (ViewMode != 5 && ViewMode != 6 && ViewMode != 8) RecountSides();
  FinishOwnCommand(true);
}

void TQo_Fight::SetUpOwnFighter() {
  Human& own = Players[0];
  own.Present = 1;
  if (own.FighterTimer) own.FighterTimer->Start();
  if (BattleMode == 19) {
    own.Status.fill(0);
    own.KindId = own.CharId;
    RebuildCommandTable();
    return;
  }
  if (const Tqm_Man* man = OwnMan()) {
    own.KindId = own.CharId = man->Id;
    own.Name = CutName(man->Name);
    // On the cross-server battle server the fighter's name says where the
    // player comes from: his server's name, cut as in narrow places.
    if (Commute && Commute->AlternateServer) {
      const std::string tag =
          SocialHooks.CutForNarrowPlace ? SocialHooks.CutForNarrowPlace(man->LobbyName) : man->LobbyName;
      own.Name = CutName(tag + " " + own.Name);
    }
  }
  if (qm_Role1) {
    const Tqm_Role& role = *qm_Role1;
    own.Life = role.FQi;
    own.MaxLife = role.FMaxQi;
    own.Figure = role.FFigure;
    own.Face = role.FFace;
    own.SizeCode = 0;
    own.InternalPower = role.FForce;
    // The money the fighter starts with: a gain during the battle is told.
    own.MoneySeen = static_cast<int32_t>(std::min<uint32_t>(role.FMoney, INT32_MAX));
    own.GroupId = role.GetOwnOrgId();
    for (size_t i = 1; i <= 27 && i < role.FStatus.size(); ++i) own.Status[i] = role.FStatus[i];
  }
  if (BattleMode == 15) own.InternalPower = own.Life = own.MaxLife = 1000;
  if (BattleMode == 13) {
    // The title's record gives the fighter its life and inner power.
    const uint8_t t = own.RoleType;
    if (t >= 1 && t <= gamedata::Eminent_Fight.size()) {
      const gamedata::Eminent_FightRec& title = gamedata::Eminent_Fight[t - 1u];
      own.InternalPower = title.value;
      own.Life = own.MaxLife = title.hitPoints;
    }
  }
  if (BattleMode == 11) {
    own.InternalPower = 1000;
    const uint8_t t = own.RoleType;
    int32_t life = -1;
    if (t >= 1 && t <= 12) life = 40000;
    else if (t >= 13 && t <= 24) life = 30000;
    else if (t == 25 || t == 26 || t == 27 || t == 30 || t == 33) life = 20000;
    else if (t == 28) life = 12000;
    else if (t == 29) life = 15000;
    else if (t == 31) life = 18000;
    else if (t == 32) life = 21000;
    else if (t >= 34 && t <= 36) life = 50000;
    if (life > 0) own.Life = own.MaxLife = life;
  }
  if (ViewMode == 6) own.NoOverlay = 1;
  RebuildCommandTable();
}

void TQo_Fight::SetUpSide2() {
  int32_t n = 0;
  if (BattleMode == 3) {
    for (int32_t r = 0; r <= GridSize; ++r)
      for (int32_t c = 0; c <= GridSize; ++c) {
        const CellRecord& cell = CellAt(r, c);
        if (cell.CellMonsterKind == 0) continue;
        if (n >= kSideSlots) {
          LogWarning("battle set-up: more than 250 monsters on the field; the rest stay out");
          r = c = GridSize + 1;
          break;
        }
        Human& h = Npcs[n];
        h.KindId = cell.CellMonsterKind;
        h.CharId = 100000000 + 100000 * n + cell.CellMonsterKind;
        NpcRecordOfKind(h.KindId, h.NpcTableIndex);
        h.Camp = h.HomeCamp = cell.CellMonsterCamp;
        RaiseCampCount(h.Camp);
        ++n;
      }
    Setup.Side2Planned = static_cast<uint8_t>(std::min(n, 250));
  }
  if (BattleMode == 8 && BattleMap == 990300 && GridSize >= 34) Grid(27, 34).CampZone = 0;
  if (SideModeOf(BattleMode, {1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                              26, 27, 29, 31, 32})) {
    // The start cells are counted for a battle with an opponent list (side
    // kind 0 or 2); side kind 1 counts none, so only mode 3's cells are planned.
    int32_t c = n;
    if (Setup.SideKind == 0 || Setup.SideKind == 2) {
      const bool everyZone2 = BattleMode == 4 || BattleMode == 8 || BattleMode == 9;
      const bool firstCell = SideModeOf(BattleMode, {1, 7, 10, 12, 14, 17, 19, 20, 21, 22, 27, 29});
      bool done = false;
      for (int32_t r = 1; r <= 149 && r <= GridSize && !done; ++r)
        for (int32_t col = 1; col <= 149 && col <= GridSize && !done; ++col) {
          if (!Grid(r, col).Usable || Grid(r, col).CampZone != 2) continue;
          if (everyZone2) ++c;
          else if (firstCell && r < GridSize && col < GridSize) {
            ++c;
            for (int dr = -1; dr <= 1; ++dr)
              for (int dc = -1; dc <= 1; ++dc)
                if ((dr || dc) && Grid(r + dr, col + dc).Usable) ++c;
            done = true;
          }
        }
    }
    Setup.Side2Planned = static_cast<uint8_t>(std::min<int32_t>({Setup.Side2Planned, c, 250}));
    int32_t s = 0;
    const size_t groups = std::min<size_t>(Setup.OpponentCount, Setup.Opponents.size());
    for (size_t i = 0; i < groups; ++i) {
      const TBattleOpponent& g = Setup.Opponents[i];
      for (int32_t k = 0; k < g.Count && g.Number != 0; ++k) {
        if (s >= kSideSlots) {
          LogWarning("battle set-up: the opponent groups hold more than 250 fighters; the rest stay out");
          break;
        }
        Human& h = Npcs[s];
        h.CharId = 100000000 + 100000 * s + g.Number;
        h.KindId = g.Number;
        h.EventObjectNo = g.ObjectIndex;
        const gamedata::NpcRecord* rec = NpcRecordOfKind(h.KindId, h.NpcTableIndex);
        // The fighters take the name of the map's event object the group
        // names (1..3199), else their NPC record's.
        if (g.ObjectIndex != 0 && g.ObjectIndex < TMib_objArray::kCapacity && MibObjects)
          h.Name = CutName(MibObjects->Items[g.ObjectIndex].Name);
        else if (rec)
          h.Name = CutName(rec->Name());
        if (!g.Name.empty()) h.Name = CutName(g.Name);
        ++s;
      }
    }
  }
  for (int32_t s = 0; s < Setup.Side2Planned && s < kSideSlots; ++s) {
    Human& h = Npcs[s];
    const gamedata::NpcRecord* rec = NpcRecordOfKind(h.KindId, h.NpcTableIndex);
    if (BattleMode == 3 && rec) h.Name = CutName(rec->Name());
    if (BattleMode != 9 && ViewMode != 5 && ViewMode != 6 && ViewMode != 8) {
      h.Present = 1;
      if (rec) {
        h.Life = rec->I32(29);
        h.MaxLife = rec->I32(37);
        h.SizeCode = rec->U8(54);
      }
      h.SizeUnits = static_cast<uint8_t>(h.SizeCode % 10);
      h.BodyKind = static_cast<uint8_t>(h.SizeCode / 10);
      if (h.FighterTimer) h.FighterTimer->Start();
    }
    ApplyOwnerPairs(h);
    if (SideModeOf(BattleMode, {1, 4, 8, 9, 10, 12, 17, 19, 20, 21, 22, 23, 24, 25, 26, 27, 29, 31})) {
      h.Camp = h.HomeCamp = 2;
      RaiseCampCount(2);
      // The slot's behaviour starts anew from the fighter's kind and the
      // battle, not from what an earlier battle left in it.
      Qo_AiUnit::InitFighterAi(*this, s);
    }
    h.Behaviour = BehaviourRecs[s];
    if (h.Present && !h.Fallen) SetSide2KindDefaults(s);
  }
}

void TQo_Fight::ApplyOwnerPairs(Human& h) {
  if ((h.KindId != 60236 && h.KindId != 60237) || h.OwnerId == 0 || !qm_ControlForm) return;
  for (size_t k = 1; k <= 10; ++k) {
    const Tqm_ControlForm::OwnerPair& p = qm_ControlForm->OwnerPairs[k];
    if (p.OwnerId == h.OwnerId) h.MaxLife = p.Value;
  }
}

void TQo_Fight::SetSide2KindDefaults(int32_t slot) {
  if (slot < 0 || slot >= kSideSlots) return;
  Human& h = Npcs[slot];
  if (h.KindId >= 50001 && h.KindId <= 50005) {
    h.ExtentCols = h.ExtentRows = 21;
    h.BodyKind = 4;
    h.SizeUnits = 2;
    return;
  }
  switch (h.BodyKind) {
    case 3: h.ExtentRows = 2, h.ExtentCols = 2; break;
    case 4: h.ExtentRows = 1, h.ExtentCols = 1; break;
    case 5: h.ExtentRows = 2, h.ExtentCols = 1; break;
    case 8: h.ExtentRows = 0, h.ExtentCols = 7; break;
    case 9: h.ExtentRows = 0, h.ExtentCols = 2; break;
    default: h.ExtentRows = h.ExtentCols = h.BodyKind = 0; break;
  }
}

void TQo_Fight::CountFightersByCamp() {
  if (BattleMode == 5 || BattleMode == 11 || BattleMode == 13 || BattleMode == 15) return;
  CampFighterCount.Clear();
  for (int32_t i = 0; i < PlayerCount && i < kSideSlots; ++i) {
    const Human& h = Players[i];
    if (!h.Present || h.Camp == 0) continue;
    ++CampFighterCount[std::min<int32_t>(h.Camp, 3)];
  }
}

void TQo_Fight::CountCampsInFight(uint8_t& camp1, uint8_t& camp2, uint8_t& others, uint8_t& ownCamp) const {
  if (BattleMode == 5 || BattleMode == 7 || BattleMode == 11 || BattleMode == 13 || BattleMode == 15) return;
  camp1 = camp2 = others = ownCamp = 0;
  const int32_t n = std::min<int32_t>(PlayerCount + NpcCount, kAllSlots);
  for (int32_t i = 0; i < n; ++i) {
    const Human& h = AllFighters[i];
    if (!h.Present || !(h.Hidden == 0 || h.Hidden == 2)) continue;
    // Still in the fight: not fallen; in a non-lethal battle, life above 1.
    const bool alive = Setup.OutcomeRules[0].NonLethal == 1 ? h.Life > 1 : !h.Fallen;
    if (!alive) continue;
    if (h.Camp == 1) ++camp1;
    else if (h.Camp == 2) ++camp2;
    else if (h.Camp >= 3 && h.Camp == Players[0].Camp) ++ownCamp;
    else if (h.Camp >= 3) ++others;
  }
}

int32_t TQo_Fight::FindSide1ById(int32_t id) const {
  for (int32_t i = 0; i < PlayerCount && i < kSideSlots; ++i)
    if (Players[i].Present && Players[i].CharId == id) return i;
  return -1;
}

void TQo_Fight::SetWarEffects(int32_t group, const WarEffectGroup& entries) {
  if (group < 1 || group > kWarEffectGroups) return;
  WarEffects[static_cast<size_t>(group - 1)] = entries;
}

const TQo_Fight::WarEffectGroup* TQo_Fight::WarEffectsOf(int32_t index) const {
  if (index < 0 || index >= kAllSlots) return nullptr;
  const uint8_t group = AllFighters[index].War19SlotNo;
  if (group < 1 || group > kWarEffectGroups) return nullptr;
  return &WarEffects[group - 1u];
}

bool TQo_Fight::HasWarEffect(int32_t index, uint16_t effectId) const {
  if (BattleMode != 19) return false;
  const WarEffectGroup* group = WarEffectsOf(index);
  return group && std::any_of(group->begin(), group->end(),
                              [&](const WarEffectEntry& e) { return e.Active == 1 && e.EffectId == effectId; });
}

bool TQo_Fight::DisplayFighterVisible(int32_t index) const {
  if (index < 0 || index >= kAllSlots) return false;
  const Human& h = AllFighters[index];
  if (h.Fallen == 1) return false;
  const Tqm_Man* own = OwnMan();
  if (own && h.KindId == own->Id) return true;
  return h.NoOverlay != 0 || h.Hidden != 1;
}

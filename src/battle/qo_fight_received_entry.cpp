// Fighters entering the battle: the roster of both sides (0xDC), players
// joining side 1 (0xDB), fighters of one camp joining without a cell (0xDD),
// a computer fighter entering side 2 (0xE9), a player's mercenary entering
// side 2 (0xEA) and the mercenaries' updates (0xF7, 0xF8). A player takes its looks
// and name from its character on the map, a computer fighter from the NPC
// table.
#include <algorithm>
#include <cstdint>
#include <string>

#include "base/qm_filelog.h"
#include "battle/qm_qo.h"
#include "battle/qo_aiunit.h"
#include "battle/qo_battlelink.h"
#include "battle/qo_boatunit.h"
#include "battle/qo_chipunit.h"
#include "battle/qo_connectunit.h"
#include "battle/qo_fight.h"
#include "battle/qo_fight_received.h"
#include "gamedata/const_records.h"
#include "gamedata/npc_table.h"
#include "platform/random.h"
#include "protocol/qm_comm.h"
#include "scene/mib_objarray.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_car.h"
#include "world/qm_horse.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"
#include "world/social_hooks.h"

namespace Qo_Received {

namespace {

constexpr int32_t kSubstituteKind = 38179;
constexpr int32_t kOwnersLifeKind = 38520;

// The NPC record of a kind: a kind above 65535 or an index above the table
// raises "invalid index"; a kind without a record gives an empty record
// (no name, zero values).
const gamedata::NpcRecord& EntryNpcRecord(int32_t kind, int32_t& index) {
  static const gamedata::NpcRecord kNoRecord{};
  if (kind < 0 || kind > 65535) BattleIndexError();
  index = gamedata::NpcIndex[static_cast<size_t>(kind)];
  if (index > static_cast<int32_t>(gamedata::kNpcCapacity)) BattleIndexError();
  return index == 0 ? kNoRecord : gamedata::NpcTable[static_cast<size_t>(index)];
}

// A computer fighter or mercenary entering a slot from its table record:
// the message fills whatever was in the slot, so a fighter standing there
// gives up its cell first; the record's figure, face and size are taken.
const gamedata::NpcRecord& TakeTableFighter(TQo_Fight& f, Human& h, int32_t id, int32_t kind) {
  int32_t index = 0;
  const gamedata::NpcRecord& rec = EntryNpcRecord(kind, index);
  if (h.Present && !h.Fallen) f.LowerCellScores1(1, h.Row, h.Col, h.Camp, h.BodyKind);
  h.NpcTableIndex = index;
  h.Present = 1;
  h.CharId = id;
  h.KindId = kind;
  h.Figure = rec.U16(25);
  h.Face = rec.U16(23);
  h.SizeCode = rec.U8(54);
  h.SizeUnits = static_cast<uint8_t>(h.SizeCode % 10);
  h.BodyKind = static_cast<uint8_t>(h.SizeCode / 10);
  return rec;
}

// Puts the fighter on the first usable entry cell of the camp zone (rows,
// then columns); false, with the fighter unmoved, when there is none.
bool TakeEntryCell(const TQo_Fight& f, Human& h, uint8_t zone) {
  const uint8_t key = f.CellKey();
  for (int32_t r = 0; r <= f.GridSize; ++r)
    for (int32_t c = 0; c <= f.GridSize; ++c) {
      const BattleGridCell& g = f.Grid(r, c);
      if (!g.Usable || g.CampZone != zone) continue;
      if (!Qo_ChipUnit::IsEntryCell(f, static_cast<uint8_t>(r), static_cast<uint8_t>(c))) continue;
      h.Row = static_cast<uint8_t>(r);
      h.Col = static_cast<uint8_t>(c);
      h.DestRow = static_cast<uint8_t>(h.Row ^ key);
      h.DestCol = static_cast<uint8_t>(h.Col ^ key);
      return true;
    }
  return false;
}

// The name of the map's event object; an object number outside the list
// (or no list) gives the fallback.
std::string EventObjectName(uint16_t number, const std::string& fallback) {
  if (!MibObjects || number >= TMib_objArray::kCapacity) return fallback;
  return MibObjects->Items[number].Name;
}

void SetStatusFromBits(Human& h, int32_t bits) {
  for (int j = 1; j <= 27; ++j) h.Status[static_cast<size_t>(j)] = Qo_ConnectUnit::StatusBitSet(j, bits) ? 1 : 0;
}

// Battle mode 11: the life and maximum life of a role type (0 none).
int32_t RoleTypeLife(uint8_t t) {
  if (t >= 1 && t <= 12) return 40000;
  if (t >= 13 && t <= 24) return 30000;
  if (t == 25 || t == 26 || t == 27 || t == 30 || t == 33) return 20000;
  if (t == 28) return 12000;
  if (t == 29) return 15000;
  if (t == 31) return 18000;
  if (t == 32) return 21000;
  if (t >= 34 && t <= 36) return 50000;
  return 0;
}

// The character a player fighter takes its looks from: its own on the map,
// else (a missing player) the manager's slot 0. The own fighter is never
// missing.
struct EntryMan {
  const Tqm_Man* man = nullptr;
  bool missing = false;
};

// Steps 1 to 4 of the player fill: presence, id, entry order, character
// index, looks and name.
EntryMan FillPlayerLooks(Human& h, int32_t id, uint8_t order, bool setKind, bool own) {
  h.Present = 1;
  h.CharId = id;
  if (setKind) h.KindId = id;
  h.EntryOrder = order;
  EntryMan e;
  const int32_t index = ManManager ? ManManager->IndexOfId(static_cast<uint32_t>(id)) : -1;
  if (index >= 0) {
    h.NpcTableIndex = index;
    e.man = ManManager->Items(index);
  } else if (own) {
    e.man = OwnMan();
  } else {
    h.NpcTableIndex = 0;
    e.missing = true;
    e.man = ManManager ? ManManager->Items(0) : nullptr;
  }
  if (e.man) {
    h.Figure = e.man->Figure;
    h.Face = e.man->Face;
    h.Name = FighterName(e.man->Name);
    // On the cross-server battle server the name says where the player
    // comes from: his server's name, cut as in narrow places.
    if (Commute && Commute->AlternateServer) {
      const std::string& tag = e.man->LobbyName;
      h.Name = FighterName((SocialHooks.CutForNarrowPlace ? SocialHooks.CutForNarrowPlace(tag) : tag) + " " +
                           e.man->Name);
    }
  }
  return e;
}

// The place the control panel names during the battles of mode 14 on maps
// 645500, 645600 and 819100.
constexpr const char* kTaskFieldPlaceName = "古战场";

// In those battles the battle keeps the control panel's text, which goes
// back to the panel when the battle ends, and the panel names the battle's
// place.
void SwapPanelText(TQo_Fight& f) {
  if (f.BattleMode != 14 || (f.BattleMap != 645500 && f.BattleMap != 645600 && f.BattleMap != 819100)) return;
  if (!qm_ControlForm) return;
  // A further roster of the same battle keeps the text kept by the first,
  // not the place name the panel shows now.
  if (f.PanelText.empty()) f.PanelText = qm_ControlForm->SceneName;
  qm_ControlForm->SceneName = kTaskFieldPlaceName;
}

// The maximum life a player's character brings: the own role's for the own
// man, the 32-bit value of the player record (its battle value) for others.
int32_t ManMaxLife(const Tqm_Man* man) {
  if (!man) return 0;
  if (man == OwnMan()) return qm_Role1 ? qm_Role1->FMaxQi : 0;
  const Tqm_Player* p = qm_PlayerManager ? qm_PlayerManager->Find(static_cast<int32_t>(man->Id)) : nullptr;
  return p ? static_cast<int32_t>(p->BattleValue) : 0;
}

// Steps 1 to 4 and 6 of the computer fighter fill (the life, maximum life
// and size from the NPC record; the status words by the caller).
void FillNpcFromRecord(TQo_Fight& f, Human& h, int32_t slot, int32_t id) {
  h.Present = 1;
  h.CharId = id;
  h.KindId = NpcKindOfId(id);
  const gamedata::NpcRecord& rec = EntryNpcRecord(h.KindId, h.NpcTableIndex);
  h.Figure = rec.U16(25);
  h.Face = rec.U16(23);
  h.MaxLife = rec.I32(37);
  h.SizeCode = rec.U8(54);
  h.BodyKind = static_cast<uint8_t>(h.SizeCode / 10);
  h.SizeUnits = static_cast<uint8_t>(h.SizeCode % 10);
  f.SetSide2KindDefaults(slot);
}

// Kinds 60236 and 60237 take their maximum life from the control panel's
// owner pairs.
void ApplyOwnerPairs(Human& h) { TQo_Fight::ApplyOwnerPairs(h); }

// The first side-1 slot 0..249 whose CharId is the id; -1 none.
int32_t SlotOfCharId(TQo_Fight& f, int32_t id, int32_t limit = TQo_Fight::kSideSlots) {
  for (int32_t i = 0; i < limit && i < TQo_Fight::kSideSlots; ++i)
    if (f.Players[i].CharId == id) return i;
  return -1;
}

void SetDrawPositionFromCell(TQo_Fight& f, Human& h) {
  f.CellDrawPosition(h.Row, h.Col, h.PixelX, h.PixelY);
  h.MoveTargetX = h.PixelX;
  h.MoveTargetY = h.PixelY;
}

// An entering fighter with no life left falls at once. It never raised the
// cell scores around its cell, so they are raised first and the fall takes
// them down again: the scores of the others around it stay as they were.
void FallIfLifeless(TQo_Fight& f, int32_t slot, uint8_t side, uint8_t shape) {
  Human& h = side == 1 ? f.Players[slot] : f.Npcs[slot];
  if (!h.Present || h.Life > 0 || h.Fallen) return;
  f.RaiseCellScores2(1, h.Row, h.Col, h.Camp, shape);
  f.MarkFighterFallen(slot, side);
}

void CloseEntry(TQo_Fight& f, bool moved) {
  f.RecountSides();
  f.CountFightersByCamp();
  if (moved) f.PlayersMoved = 1;
  f.OutcomeCheck = 1;
  f.FightersChanged = 1;
}

// The first player slot from `first` on that is free (with reuse, also one
// that already bears the id); -1 when there is none.
int32_t FreePlayerSlot(const TQo_Fight& f, int32_t first, int32_t id = 0, bool reuse = false) {
  for (int32_t i = first; i < TQo_Fight::kSideSlots; ++i)
    if (!f.Players[i].Present || (reuse && f.Players[i].CharId == id)) return i;
  return -1;
}

// In the team battle a member of the own team carries the team's mark.
void MarkTeamMember(const TQo_Fight& f, Human& h) {
  if (f.BattleMode == 28 && qm_Qo && qm_Qo->IsTeamMember(h.CharId)) h.Highlighted = 1;
}

}  // namespace

void PlayersJoin(TQo_Fight& f, const BattlePayload& p) {
  const int32_t n = p.Byte(0, "count");
  if (n <= 0) BattleIndexError();
  const int32_t size = (static_cast<int32_t>(p.Size()) - 1) / n;
  for (int32_t k = 0; k < n; ++k) {
    const size_t at = static_cast<size_t>(std::max<int64_t>(0, 1 + static_cast<int64_t>(size) * k));
    const int32_t id = p.Long(at, "fighter id");
    if (id >= kNpcIdBase) continue;
    const int32_t s = FreePlayerSlot(f, 0);
    if (s < 0) continue;
    Human& h = f.Players[s];
    const EntryMan e = FillPlayerLooks(h, id, static_cast<uint8_t>(k), true, false);
    if (e.man) h.GroupId = e.man->OrgId;
    h.Camp = p.Byte(at + 4, "camp");
    f.RaiseCampCount(h.Camp);
    h.Life = p.Long(at + 5, "life");
    h.MoveTargetX = h.MoveTargetY = h.PixelX = h.PixelY = 0;
    h.Row = h.Col = 0;
    h.Hidden = 2;
    if (e.missing) h.Life = 0;
    h.MaxLife = std::max(ManMaxLife(e.man), h.Life);
    h.EventObjectNo = p.Word(at + 9, "event object number");
    const int32_t bits = size == 12 ? p.Byte(at + 11, "status bits") : p.Word(at + 11, "status bits");
    if (s != 0) SetStatusFromBits(h, bits);  // side-1 slot 0 keeps its words
    Qo_ConnectUnit::SyncStatusFromMan(s);
    h.Fallen = 0;
    MarkTeamMember(f, h);
    FallIfLifeless(f, s, 1, 0);
    // A player joining another camp takes back a result that is waiting.
    f.ClearWaitTimer(h.Camp);
  }
  CloseEntry(f, true);
}

void Roster(TQo_Fight& f, const BattlePayload& p) {
  SwapPanelText(f);
  const int32_t n = p.Word(0, "count");
  if (n == 0) BattleIndexError();
  const int32_t size = (static_cast<int32_t>(p.Size()) - 2) / n;
  const bool longForm = size != 20;
  const int32_t ownId = OwnCharId();
  for (int32_t k = 0; k < n; ++k) {
    const size_t at = static_cast<size_t>(std::max<int64_t>(0, 2 + static_cast<int64_t>(size) * k));
    const int32_t id = p.Long(at, "fighter id");
    const size_t tail = longForm ? at + 16 : at + 15;
    if (id == ownId || id < kNpcIdBase) {
      const bool own = id == ownId;
      int32_t s = 0;
      if (!own) {
        s = FreePlayerSlot(f, 1);
        if (s < 0) continue;
      }
      Human& h = f.Players[s];
      const EntryMan e =
          FillPlayerLooks(h, id, static_cast<uint8_t>(own ? platform::Random(250) : k), true, own);
      h.Camp = p.Byte(at + 4, "camp");
      f.RaiseCampCount(h.Camp);
      h.Row = p.Byte(at + 5, "row");
      h.Col = p.Byte(at + 6, "column");
      h.Direction = p.Byte(at + 7, "direction");
      h.Life = p.Long(at + 8, "life");
      if (own) {
        h.EventObjectNo = p.Word(at + 12, "event object number");
      } else {
        if (e.missing && f.BattleMode != 12) h.Life = 0;
        h.MaxLife = std::max(ManMaxLife(e.man), h.Life);
        h.EventObjectNo = p.Word(at + 12, "event object number");
        // The hero tables of the scene give the fighter its role type: a
        // player's hero in battle mode 13 (and its life), a team member's in 11.
        if (f.BattleMode == 13 && qm_SceneCtrl) {
          if (const Tqm_SceneCtrl::HeroAssign* a = qm_SceneCtrl->HeroAssignOf(id)) {
            h.RoleType = static_cast<uint8_t>(a->Hero);
            h.EminentRank = a->Rank;
            if (h.RoleType >= 1 && h.RoleType <= gamedata::Eminent_Fight.size())
              h.MaxLife = gamedata::Eminent_Fight[h.RoleType - 1u].hitPoints;
          }
        }
        if (f.BattleMode == 11) {
          if (qm_SceneCtrl)
            if (const Tqm_SceneCtrl::HeroChoice* c = qm_SceneCtrl->HeroChoiceOf(id))
              h.RoleType = static_cast<uint8_t>(c->Hero);
          h.InternalPower = 1000;
          if (const int32_t life = RoleTypeLife(h.RoleType)) h.Life = h.MaxLife = life;
        }
        SetStatusFromBits(h, longForm ? p.Word(at + 14, "status bits") : p.Byte(at + 14, "status bits"));
        Qo_ConnectUnit::SyncStatusFromMan(s);
      }
      h.Hidden = p.Byte(tail, "hidden state");
      if (h.Hidden != 0) {
        h.Row = h.Col = 0;
        const int32_t sub = h.SubstituteSlot;
        if (sub >= 0 && f.Npcs[sub].KindId == kSubstituteKind) h.Hidden = own ? 1 : 0;
      }
      h.OwnerId = p.Long(tail + 1, "owner id");
      if (own) MarkTeamMember(f, h);
      h.Fallen = 0;
      SetDrawPositionFromCell(f, h);
      if (!own && longForm && p.Byte(at + 21, "max-life flag") == 1) h.MaxLife = p.Long(at + 22, "maximum life");
      FallIfLifeless(f, s, 1, 0);
      if (!own && h.Life > 0) f.RaiseCellScores2(1, h.Row, h.Col, h.Camp, 0);
      continue;
    }
    const int32_t s = NpcSlotOfId(id);
    Human& h = f.Npcs[s];  // a slot above 249 ends the message
    if (h.Present) continue;
    FillNpcFromRecord(f, h, s, id);
    h.Camp = p.Byte(at + 4, "camp");
    f.RaiseCampCount(h.Camp);
    h.Row = p.Byte(at + 5, "row");
    h.Col = p.Byte(at + 6, "column");
    h.Direction = p.Byte(at + 7, "direction");
    if ((h.KindId == 60236 || h.KindId == 60237) && h.Direction == 255) {
      h.IgnoresOwner = 1;
      h.Direction = f.Players[0].Direction;
    }
    if (f.BattleMode == 7 && h.KindId >= 22074 && h.KindId <= 22108 && h.Direction == 0) h.Direction = 3;
    // A part of a large monster stands on its fixed cell of the map.
    Qo_BoatUnit::PlacePart(f, s);
    SetDrawPositionFromCell(f, h);
    h.Life = p.Long(at + 8, "life");
    h.EventObjectNo = p.Word(at + 12, "event object number");
    SetStatusFromBits(h, longForm ? p.Word(at + 14, "status bits") : p.Byte(at + 14, "status bits"));
    h.Hidden = p.Byte(tail, "hidden state");
    h.OwnerId = p.Long(tail + 1, "owner id");
    if (longForm && p.Byte(at + 21, "max-life flag") == 1) h.MaxLife = p.Long(at + 22, "maximum life");
    if (h.OwnerId > 0 && h.OwnerId < 2 * kNpcIdBase) {
      const int32_t owner = SlotOfCharId(f, h.OwnerId);
      if (owner >= 0) h.ObjectIndex = owner;
    }
    if (h.KindId == kSubstituteKind) h.Hidden = h.OwnerId != f.Players[0].CharId ? 1 : 0;
    if (h.KindId == kOwnersLifeKind && h.ObjectIndex >= 0) h.MaxLife = f.Players[h.ObjectIndex].MaxLife;
    ApplyOwnerPairs(h);
    h.Fallen = 0;
    int32_t index = 0;
    const std::string npcName = FighterName(EntryNpcRecord(h.KindId, index).Name());
    h.Name = h.EventObjectNo == 0 ? npcName : FighterName(EventObjectName(h.EventObjectNo, npcName));
    FallIfLifeless(f, s, 2, h.BodyKind);
    if (!f.NpcNameOverride[s].empty()) h.Name = FighterName(f.NpcNameOverride[s]);
    if (h.Life > 0) f.RaiseCellScores2(1, h.Row, h.Col, h.Camp, h.BodyKind);
    Qo_AiUnit::InitFighterAi(f, s);
    h.Behaviour = f.BehaviourRecs[s];
  }
  // The roster completes the battle field's data: the field is prepared on
  // the next tick.
  if (qm_Qo) qm_Qo->FieldReady = 1;
  CloseEntry(f, true);
  f.RebuildAllFighters();
}

void CampJoin(TQo_Fight& f, const BattlePayload& p) {
  const int32_t n = p.Byte(0, "count");
  const uint8_t camp = p.Byte(1, "camp");
  if (n <= 0) BattleIndexError();
  const int32_t size = (static_cast<int32_t>(p.Size()) - 2) / n;
  const int32_t ownId = OwnCharId();
  for (int32_t k = 0; k < n; ++k) {
    const size_t at = static_cast<size_t>(std::max<int64_t>(0, 2 + static_cast<int64_t>(size) * k));
    const int32_t id = p.Long(at, "fighter id");
    if (id == ownId || id < kNpcIdBase) {
      const bool own = id == ownId;
      int32_t s = 0;
      if (!own) {
        s = FreePlayerSlot(f, 1, id, true);
        if (s < 0) continue;
      }
      Human& h = f.Players[s];
      const EntryMan e = FillPlayerLooks(h, id, static_cast<uint8_t>(k), false, own);
      h.Life = p.Long(at + 4, "life");
      if (!own) {
        if (e.missing) h.Life = 0;
        h.MaxLife = std::max(ManMaxLife(e.man), h.Life);
      }
      h.EventObjectNo = p.Word(at + 8, "event object number");
      SetStatusFromBits(h, size == 11 ? p.Byte(at + 10, "status bits") : p.Word(at + 10, "status bits"));
      if (!own) Qo_ConnectUnit::SyncStatusFromMan(s);
      h.Fallen = 0;
      h.Camp = camp;
      f.RaiseCampCount(camp);
      continue;
    }
    const int32_t s = NpcSlotOfId(id);
    Human& h = f.Npcs[s];
    if (h.Present) continue;
    FillNpcFromRecord(f, h, s, id);
    h.EntryOrder = static_cast<uint8_t>(k);
    h.Life = p.Long(at + 4, "life");
    h.EventObjectNo = p.Word(at + 8, "event object number");
    SetStatusFromBits(h, size == 11 ? p.Byte(at + 10, "status bits") : p.Word(at + 10, "status bits"));
    ApplyOwnerPairs(h);
    h.Fallen = 0;
    int32_t index = 0;
    h.Name = FighterName(EventObjectName(h.EventObjectNo, EntryNpcRecord(h.KindId, index).Name()));
    h.Camp = camp;
    f.RaiseCampCount(camp);
  }
  // The fighters who join complete the battle field's data as a roster
  // does: the field is prepared on the next tick.
  if (qm_Qo) qm_Qo->FieldReady = 1;
  CloseEntry(f, false);
}

void NpcEntry(TQo_Fight& f, const BattlePayload& p) {
  const int32_t id = p.Long(0, "fighter id");
  if (id < kNpcIdBase) return;  // only computer fighters enter here
  const int32_t s = NpcSlotOfId(id);
  Human& h = f.Npcs[s];
  const int32_t kind = NpcKindOfId(id);
  const gamedata::NpcRecord& rec = TakeTableFighter(f, h, id, kind);
  h.Name = kind == f.AddNpc.KindId && !f.AddNpc.Name.empty() ? FighterName(f.AddNpc.Name) : FighterName(rec.Name());
  h.Life = rec.I32(29);
  h.MaxLife = rec.I32(37);
  f.SetSide2KindDefaults(s);
  if (kind == 40243) {
    AddNote("魔教教主率众杀到!", 0);
    if (qm_Qo) qm_Qo->LoadSnakePictures();  // its snakes fall over the field
  } else if (kind == 60360) {
    AddNote("何人胆敢伤我门下弟子,纳命来!", 0);
  } else if (kind == 60443 && qm_Qo) {
    qm_Qo->LoadTwelve9Pic();
  }
  h.Fallen = 0;
  h.Camp = p.Byte(4, "camp");
  f.RaiseCampCount(h.Camp);
  h.Row = p.Byte(5, "row");
  h.Col = p.Byte(6, "column");
  const uint8_t key = f.CellKey();
  h.DestRow = static_cast<uint8_t>(h.Row ^ key);
  h.DestCol = static_cast<uint8_t>(h.Col ^ key);
  h.Direction = p.Byte(7, "direction");
  if ((kind == 60236 || kind == 60237) && h.Direction == 255) {
    h.IgnoresOwner = 1;
    h.Direction = f.Players[0].Direction;
  }
  h.Status.fill(0);
  if (f.BattleMode == 7 && kind >= 22074 && kind <= 22108) h.Direction = 3;
  h.Wait = p.Byte(8, "turn wait");
  h.MoveRange = p.Byte(9, "move range");
  h.OwnerId = p.Long(10, "owner id");
  if ((kind >= 60718 && kind <= 60723 && f.BattleMode == 14) || (kind >= 60681 && kind <= 60695 && f.BattleMode == 24))
    h.Wait = 1;
  if (f.BattleMode == 13) {
    auto set = [&h](int32_t life, uint8_t range, uint8_t effect) {
      h.Life = h.MaxLife = life;
      h.MoveRange = range;
      h.EffectSizeA = effect;
    };
    if (kind >= 58088 && kind <= 58097) set(15000, 5, 5);
    else if (kind == 58128 || kind == 58129) set(90000, 6, 7);
    else if (kind == 58130) set(70000, 6, 7);
    else if (kind >= 58131 && kind <= 58135) set(50000, 6, 7);
  }
  if ((kind >= 40117 && kind <= 40122) || kind == 60236 || kind == 60237) {
    // The horse its owner rides on the current map lends it its name.
    const Tqm_Man* owner = ManManager ? ManManager->FindMan(static_cast<uint32_t>(h.OwnerId)) : nullptr;
    h.Name = owner && owner->Riding && owner->Horse ? FighterName(owner->Horse->GetName()) : FighterName(rec.Name());
    h.Life = p.Long(14, "life");
  }
  // A fighter without a cell, and the kinds that always choose their own,
  // take the first usable entry cell of their camp.
  if ((h.Row == 0 && h.Col == 0) || (kind >= 39035 && kind <= 39037) || kind == 42102) {
    if (TakeEntryCell(f, h, h.Camp)) SendBattleCommand(0xE3, 1, s);
  }
  h.ObjectIndex = -1;
  h.TargetSlot = -1;
  h.TargetPart = 0;
  h.Hidden = 0;
  if (h.OwnerId != 0 && h.OwnerId < 2 * kNpcIdBase) h.ObjectIndex = SlotOfCharId(f, h.OwnerId, f.PlayerCount);
  Qo_AiUnit::AttachSubstitute(f, s);
  // The owner's life; without its owner among the players the fighter
  // keeps the NPC record's life and its entry goes on.
  if (kind == kOwnersLifeKind && h.ObjectIndex >= 0) h.Life = h.MaxLife = f.Players[h.ObjectIndex].MaxLife;
  ApplyOwnerPairs(h);
  // A part of a large monster stands on its fixed cell of the map.
  Qo_BoatUnit::PlacePart(f, s);
  SetDrawPositionFromCell(f, h);
  // With the battle's test switch on (Pause), a listed developer character
  // keeps each computer fighter's entry cell in the battle debug log.
  if (f.DebugSwitch && Qo_ConnectUnit::DebugOutputOn())
    Qo_ConnectUnit::AppendDebugLog("npc:" + std::to_string(h.CharId) + "  " + std::to_string(h.Row) + "  " +
                                   std::to_string(h.Col));
  // The own substitute takes the view with it.
  if (kind == kSubstituteKind && h.OwnerId == f.Players[0].CharId) f.CenterViewOnOwnFighter(h.PixelX, h.PixelY);
  if (f.BattleMode == 14 && f.BattleMap == 1736808 && (kind == 19076 || kind == 19077)) h.Status[Human::Bleeding] = 1;
  // A fighter joining another camp takes back a result that is waiting.
  f.ClearWaitTimer(h.Camp);
  Qo_AiUnit::InitFighterAi(f, s);
  h.Behaviour = f.BehaviourRecs[s];
  f.RecountSides();
  f.PlayersMoved = 1;
  f.OutcomeCheck = 1;
  f.FightersChanged = 1;
}

namespace {

// The side-2 slot of a mercenary's id; a negative id or a slot past the
// side raises "invalid index", which ends the message.
int32_t MercenarySlotOfId(int32_t id) {
  if (id < 0) BattleIndexError();
  const int32_t s = NpcSlotOfId(id);
  if (s >= TQo_Fight::kSideSlots) BattleIndexError();
  return s;
}

// A mercenary's name: its owner's mercenary follower's on the current map,
// else its NPC record's.
std::string MercenaryName(int32_t ownerId, int32_t kind) {
  const Tqm_Man* man = ManManager ? ManManager->FindMan(static_cast<uint32_t>(ownerId)) : nullptr;
  if (man && man->Followers[Tqm_Man::kMercenaryCar]) return FighterName(man->Followers[Tqm_Man::kMercenaryCar]->GetName());
  int32_t index = 0;
  return FighterName(EntryNpcRecord(kind, index).Name());
}

int32_t MercenaryMaxLife(uint16_t level) { return level * 50 + 100; }

void RebuildBehaviour(TQo_Fight& f, int32_t s) {
  Qo_AiUnit::InitFighterAi(f, s);
  f.Npcs[s].Behaviour = f.BehaviourRecs[s];
}

}  // namespace

void MercenaryEntry(TQo_Fight& f, const BattlePayload& p) {
  const int32_t id = p.Long(0, "fighter id");
  const int32_t s = MercenarySlotOfId(id);
  Human& h = f.Npcs[s];
  const int32_t kind = NpcKindOfId(id);
  TakeTableFighter(f, h, id, kind);
  f.SetSide2KindDefaults(s);
  h.Fallen = 0;
  h.Wait = p.Byte(4, "turn wait");
  h.MoveRange = p.Byte(5, "move range");
  h.OwnerId = p.Long(6, "owner id");
  h.Level = p.Word(10, "level");
  h.Life = p.Long(12, "life");
  h.MercenaryOrder = p.Byte(16, "behaviour mode");
  h.MaxLife = MercenaryMaxLife(h.Level);
  h.Name = MercenaryName(h.OwnerId, kind);
  if ((kind >= 60718 && kind <= 60723 && f.BattleMode == 14) || (kind >= 60681 && kind <= 60695 && f.BattleMode == 24))
    h.Wait = 1;
  h.ObjectIndex = -1;
  h.TargetSlot = -1;
  h.TargetPart = 0;
  h.Hidden = 0;
  const int32_t k = h.OwnerId != 0 ? SlotOfCharId(f, h.OwnerId, f.PlayerCount) : -1;
  if (k < 0) {
    // A mercenary without its owner among the players stays in its record
    // but takes no camp, cell or behaviour, and the sides are not counted.
    LogWarning("battle message 0xEA: the owner " + std::to_string(h.OwnerId) + " of mercenary " + std::to_string(id) +
               " is not in the battle; it takes no camp or cell");
    return;
  }
  h.ObjectIndex = k;
  if (k == 0) f.Players[0].MercenarySlot = s;
  const Human& owner = f.Players[k];
  h.Camp = owner.Camp;
  const uint8_t zone = h.Camp > 2 ? 2 : h.Camp;
  if (TakeEntryCell(f, h, zone) && k == 0) SendBattleCommand(0xE3, 1, s);
  const CellRecord& from = f.CellAt(owner.Row, owner.Col);
  const CellRecord& to = f.CellAt(h.Row, h.Col);
  h.Direction = TQo_Fight::DirectionTo(to.CellPixelX, to.CellPixelY, from.CellPixelX, from.CellPixelY, owner.Direction);
  SetDrawPositionFromCell(f, h);
  RebuildBehaviour(f, s);
  f.RecountSides();
  f.PlayersMoved = 1;
  f.OutcomeCheck = 1;
  f.FightersChanged = 1;
}

void MercenaryUpdates(TQo_Fight& f, const BattlePayload& p) {
  for (size_t at = 0; at + 7 <= p.Size(); at += 7) {
    const int32_t id = p.Long(at, "fighter id");
    const int32_t s = MercenarySlotOfId(id);
    Human& h = f.Npcs[s];
    if (!h.Present || h.CharId != id) continue;
    h.Level = p.Word(at + 4, "level");
    h.MercenaryOrder = p.Byte(at + 6, "behaviour mode");
    h.Name = MercenaryName(h.OwnerId, h.KindId);
    h.MaxLife = MercenaryMaxLife(h.Level);
    RebuildBehaviour(f, s);
  }
}

void BehaviourMode(TQo_Fight& f, const BattlePayload& p) {
  const int32_t id = p.Long(0, "fighter id");
  const int32_t s = MercenarySlotOfId(id);
  Human& h = f.Npcs[s];
  const uint8_t mode = p.Byte(4, "behaviour mode");
  if (h.Present && h.CharId == id) h.MercenaryOrder = mode;
  RebuildBehaviour(f, s);
}

}  // namespace Qo_Received

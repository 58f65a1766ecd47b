// The competitions' battle mode 19 messages (code 252, through
// HandleWarKind19Message). The server decides every move, attack and loss
// of life of the mode's team battle; these messages carry the results into
// the team slots (Warkind19SlotTable), the battle object, the battle field
// scene and the mode's panel and shop. Byte 0 is the sub-code; ids below
// 100,000,000 are players (their team slot and side-1 fighter), larger ids
// side-2 units whose record index is (id mod 100,000,000) div 100,000.
//
// Entry lists fill the body; an entry whose id matches nothing is consumed
// whole and changes nothing. A short body or a negative id stops the
// message at that field (FieldReader raises), keeping what was applied.
#include <algorithm>
#include <cstdint>
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "battle/qm_qo.h"
#include "battle/qo_aiunit.h"
#include "battle/qo_battlecmds.h"
#include "battle/qo_fight.h"
#include "features/competitions/competitions_module.h"
#include "features/competitions/competitions_state.h"
#include "features/competitions/warkind19_tables.h"
#include "features/competitions/zor_warkind19form.h"
#include "features/map/map_module.h"
#include "features/trade/trade_module.h"
#include "gamedata/item_table.h"
#include "gamedata/npc_table.h"
#include "graphics/kits/b_listbox.h"
#include "graphics/sound_manager.h"
#include "platform/random.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

constexpr int32_t kWarUnitBase = 100000000;

// The 0 returned without an own character is also the id of an empty record, so WarOwnTurn and
// WarWaitingRoomSlots test for 0 before they compare.
int32_t WarOwnId() {
  const Tqm_Man* own = OwnMan();
  return own ? static_cast<int32_t>(own->Id) : 0;
}

// Without an own character the map is 0, which lies outside the map ranges tested here, so the
// map-specific branches are passed over.
int32_t WarOwnMap() {
  const Tqm_Man* own = OwnMan();
  return own ? static_cast<int32_t>(own->MapNo) : 0;
}

bool WarIn(int32_t v, int32_t first, int32_t last) { return v >= first && v <= last; }
bool WarWaitingRoom(int32_t map) { return WarIn(map, 17011, 17090); }
// Maps 17334 to 17346 fall between the two ranges and do not count. WarHeroChosen uses the answer
// to decide whether a chosen hero's statue is hidden.
bool WarSelectionMap(int32_t map) {
  return map == 17004 || map == 17174 || map == 17175 || WarIn(map, 17316, 17333) || WarIn(map, 17347, 17356);
}

// A cell the per-cell table holds (rows and columns 0..250). The field's
// own size may not be known yet: the roster can arrive with the battle
// start, before the field is laid out.
bool WarOnGrid(const TQo_Fight&, int32_t row, int32_t col) {
  // Both ends belong to the grid. A slot's cell masked with 0xFF can still be 251 to 255, and this
  // test keeps such a value away from CellAt.
  return row >= 0 && col >= 0 && row <= TQo_Fight::kGridLast && col <= TQo_Fight::kGridLast;
}

// A side-2 id's record index; -1 for an index above 249.
int32_t WarUnitIndex(int32_t id) {
  // An id packs the base, the record index and the kind. For 101,260,328 the remainder is
  // 1,260,328, which gives index 12, and the last five digits, 60328, are the kind. The remainder
  // can reach 99,999,999 and so index 999, which is why the result is checked against the table
  // size.
  const int32_t i = (id % kWarUnitBase) / 100000;
  return i < TQo_Fight::kSideSlots ? i : -1;
}

// The first side-1 record below the limit with the id (present when asked).
Human* WarPlayer(TQo_Fight& f, int32_t id, int32_t limit, bool present, int32_t* index = nullptr, int32_t from = 0) {
  // The limit is capped here, so a caller may pass a count larger than the table. A start of 1
  // leaves out record 0, the own fighter; WarMoves uses this. The index is written on a match and
  // otherwise keeps the caller's value.
  limit = std::min<int32_t>(limit, TQo_Fight::kSideSlots);
  for (int32_t i = from; i < limit; ++i) {
    Human& h = f.Players[i];
    if (h.CharId == id && (!present || h.Present)) {
      if (index) *index = i;
      return &h;
    }
  }
  return nullptr;
}

// This is a search limit for the side-1 records rather than a head count: with 3 players and 10
// units, records 0 to 12 are looked through.
int32_t WarTotal(const TQo_Fight& f) { return std::min<int32_t>(f.PlayerCount + f.NpcCount, TQo_Fight::kSideSlots); }

// The present side-2 record of a unit id; null otherwise.
Human* WarUnit(TQo_Fight& f, int32_t id, int32_t* index = nullptr) {
  // The index alone does not identify a unit: 101,260,328 and 101,238,179 both lead to record 12.
  // The whole id is therefore compared, so a message about an earlier occupant does not touch the
  // unit that stands there now.
  const int32_t i = WarUnitIndex(id);
  if (i < 0) return nullptr;
  Human& h = f.Npcs[i];
  if (!h.Present || h.CharId != id) return nullptr;
  if (index) *index = i;
  return &h;
}

// Slot numbers start at 1 and 0 means that the id has no slot, so 0 must not be used to index the
// table.
Warkind19TeamSlot* WarSlotOf(int32_t id) {
  const int32_t n = CompetitionsState::Of(CompetitionsModule::Get()).Warkind19SlotTable.SlotOf(id);
  return n ? &CompetitionsState::Of(CompetitionsModule::Get()).Warkind19SlotTable[n] : nullptr;
}

// The team slot a side-1 record was placed from; null outside 1..kSlots.
Warkind19TeamSlot* WarSlotOfRecord(const Human& h) {
  // A record that left carries slot number 0 from WarResetRecord and so yields null here.
  return h.War19SlotNo >= 1 && h.War19SlotNo <= Warkind19Slots::kSlots
             ? &CompetitionsState::Of(CompetitionsModule::Get()).Warkind19SlotTable[h.War19SlotNo]
             : nullptr;
}

// A team slot's state block as the battle's war-effect group: its twelve
// entries {active byte, effect id}.
TQo_Fight::WarEffectGroup WarEffectsOfSlot(const Warkind19TeamSlot& slot) {
  // State counts its entries from 1 and the group from 0, so entry 12 lands at index 11.
  TQo_Fight::WarEffectGroup group{};
  for (int32_t k = 1; k <= 12; ++k) {
    const Warkind19TeamSlot::StateEntry e = slot.State(k);
    group[static_cast<size_t>(k - 1)] = {e.Kind, e.Id};
  }
  return group;
}

template <size_t N>
void WarCopy(std::array<uint8_t, N>& block, std::string_view bytes) {
  // Clearing first means that a source shorter than the block leaves zeros at its end rather than
  // bytes of the previous value; a longer one is cut to N.
  block.fill(0);
  std::copy_n(bytes.begin(), std::min(N, bytes.size()), block.begin());
}

// The id opening an entry (0 or more), read past.
int32_t WarEntryId(FieldReader& r, const char* what = "player id") {
  // The value is checked at the current position before the reader moves on. The callers read the
  // rest of the entry next and only then decide whether the id is of use, which keeps the reader
  // at the start of the following entry.
  const int32_t id = r.NonNegativeI32(r.Position(), what);
  r.Skip(4);
  return id;
}

// An entry of one block for a team slot: the block is read whole, then
// copied into the slot of the id; null when the id has no slot.
template <size_t N>
Warkind19TeamSlot* WarSlotBlock(FieldReader& r, std::array<uint8_t, N> Warkind19TeamSlot::*block, const char* what) {
  // N is deduced from the member passed in, so the number of bytes read is the size of the slot's
  // array. Changing that array's size would also change how the message is cut into entries.
  const int32_t id = WarEntryId(r);
  const std::string_view bytes = r.NextBytes(N, what);
  Warkind19TeamSlot* s = WarSlotOf(id);
  if (s) WarCopy(s->*block, bytes);
  return s;
}

// A player record: id, four reserved bytes, hero, stats and cell blocks,
// and the bag where the message carries one.
struct WarPlayerRecord {
  // The blocks are views into the message and not copies, so a record must be stored before the
  // payload goes away.
  int32_t Id = 0;
  std::string_view Hero, Stats, Cell, Bag;
  bool HasBag = false;
};

WarPlayerRecord WarReadPlayerRecord(FieldReader& r, bool withBag) {
  WarPlayerRecord rec;
  rec.Id = WarEntryId(r);
  rec.Hero = r.NextBytes(48, "hero block");
  rec.Stats = r.NextBytes(16, "stats block");
  rec.Cell = r.NextBytes(8, "cell block");
  rec.HasBag = withBag;
  if (withBag) rec.Bag = r.NextBytes(18, "bag");
  return rec;
}

// Copies the record into its player's slot; false when the id has none.
bool WarStorePlayerRecord(const WarPlayerRecord& rec) {
  // The slot must already exist: the team lists or the waiting room message assign ids to slots,
  // and a record alone does not create one. A record read without a bag leaves the bag stored
  // earlier in place.
  Warkind19TeamSlot* s = WarSlotOf(rec.Id);
  if (!s) return false;
  WarCopy(s->Hero, rec.Hero);
  WarCopy(s->Stats, rec.Stats);
  WarCopy(s->Cell, rec.Cell);
  if (rec.HasBag) WarCopy(s->Bag, rec.Bag);
  return true;
}

// Needed after records were filled or reset, because WarTotal and several loops take their limits
// from the fighter counts. The three flags mark players, units and the roster as changed together.
void WarRosterRefresh(TQo_Fight& f) {
  f.RecountSides();
  f.CountFightersByCamp();
  f.PlayersMoved = f.NpcsMoved = f.FightersChanged = 1;
}

void WarClearStateFlags(Human& h) { h.Effects.fill(0); }

// Puts the fighter on a cell (its pixel and drawn position).
void WarPutOnCell(TQo_Fight& f, Human& h, int32_t row, int32_t col) {
  // The callers check the cell first, since it indexes the cell table and is stored in single
  // bytes. The drawn position is the cell's pixel less a fixed offset and the view origin: a cell
  // at x 500 with the view at 200 gives 500 - 81 - 200 = 219. The move target is set to the same
  // point, so no earlier walk goes on from the new cell.
  h.Row = static_cast<uint8_t>(row);
  h.Col = static_cast<uint8_t>(col);
  const CellRecord& cell = f.CellAt(row, col);
  h.PixelX = h.DrawX = cell.CellPixelX - 81 - f.ViewOriginX;
  h.PixelY = h.DrawY = cell.CellPixelY - 91 - f.ViewOriginY;
  h.MoveTargetX = h.PixelX;
  h.MoveTargetY = h.PixelY;
}

// The fighter's action timing starts again: its turn wait is 1 (the gauge
// fills fastest), nothing carried over, and 1 is the wait a command's
// restore goes back to.
void WarRestartActionTiming(Human& h) {
  h.Wait = 1;
  h.WaitCarry = 0;
  h.WaitSaved = 1;
}

// Steps 3 to 13 of placing the player of a slot into a record.
void WarFillRecord(TQo_Fight& f, int32_t record, int32_t id, int32_t slotNo) {
  // Everything placed comes from the slot, so the slot's blocks and cell must be stored before
  // this is called. WarPlace uses it for arriving players and WarOwnReappears for record 0.
  const Warkind19TeamSlot& slot = CompetitionsState::Of(CompetitionsModule::Get()).Warkind19SlotTable[slotNo];
  // The hero number indexes the looks table below, so a number outside the valid range must stop
  // here.
  if (!Warkind19HeroValid(slot.HeroNumber())) return;  // the callers check it first
  Human& h = f.Players[record];
  h.War19SlotNo = static_cast<uint8_t>(slotNo);
  // War effects are filed under the team slot number and not under the record number, as they are
  // in WarStateBlocks.
  f.SetWarEffects(slotNo, WarEffectsOfSlot(slot));
  h.CharId = h.KindId = id;
  h.War19ManIndex = ManManager ? ManManager->IndexOfId(static_cast<uint32_t>(id)) : -1;
  const int32_t hero = slot.HeroNumber();
  // The looks and the name come from the chosen hero, while the face below comes from the player's
  // world character and is 0 when that character is not found.
  h.Figure = static_cast<uint16_t>(Warkind19HeroLooks[static_cast<size_t>(hero)]);
  const Tqm_Man* man = ManManager ? ManManager->Items(h.War19ManIndex) : nullptr;
  h.Face = man ? man->GetFace() : 0;
  h.Name = CutAtCharacter(Warkind19HeroName(hero), 20);
  h.Present = 1;
  h.Camp = slot.Camp();
  f.RaiseCampCount(h.Camp);
  h.Direction = 0;
  h.Life = slot.Life();
  h.MaxLife = slot.MaxLife();
  h.War19Third = slot.InnerForce();
  // The cell must be set before the cell scores are raised further down, because they are raised
  // at the record's Row and Col.
  WarPutOnCell(f, h, slot.GridRow() & 0xFF, slot.GridColumn() & 0xFF);
  h.Fallen = 0;
  // The second argument is the side: 1 for players, 2 for units, as in WarLives.
  f.MarkFighterFallen(record, 1);
  // The own fighter, record 0, and a player without life add nothing to the cell scores when
  // placed.
  if (record != 0 && h.Life > 0) f.RaiseCellScores2(1, h.Row, h.Col, h.Camp, h.BodyKind);
  WarRestartActionTiming(h);
  h.War19Speed = slot.Speed();
  // The own fighter alone has its timer started here.
  if (record == 0 && h.FighterTimer) h.FighterTimer->Start();
}

// Places the player of the id from its slot. Heroes outside 1..51 and
// cells outside the grid are not placed.
void WarPlace(TQo_Fight& f, int32_t id) {
  // Unit ids have no team slot; their records are filled by WarUnitEnters.
  if (id >= kWarUnitBase) return;
  const int32_t slotNo = CompetitionsState::Of(CompetitionsModule::Get()).Warkind19SlotTable.SlotOf(id);
  if (slotNo == 0) return;
  const Warkind19TeamSlot& slot = CompetitionsState::Of(CompetitionsModule::Get()).Warkind19SlotTable[slotNo];
  if (!Warkind19HeroValid(slot.HeroNumber())) return;
  if (!WarOnGrid(f, slot.GridRow() & 0xFF, slot.GridColumn() & 0xFF)) return;
  int32_t record = -1;
  // Record 0 is kept for the own character, and other handlers recognise it by that index.
  // Everyone else takes the first record from 1 on whose CharId is 0, the value WarResetRecord
  // leaves behind. When none is free the player is not placed, though the slot keeps its data.
  if (id == WarOwnId()) record = 0;
  else
    for (int32_t i = 1; i < TQo_Fight::kSideSlots && record < 0; ++i)
      if (f.Players[i].CharId == 0) record = i;
  if (record < 0) return;
  WarFillRecord(f, record, id, slotNo);
}

// The panel shows the own hero k: skills loaded, levels set on the waiting
// rooms, the attack armed.
void WarShowOwnHero(int32_t k, bool levelsOnWaitingRoom) {
  // The form is used without a test, so the caller must have checked that it exists, as WarRoster
  // does. The number k is a team slot and not a hero number.
  Tzor_Warkind_19_Form& w = *CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form;
  w.ShownHero = w.OwnHero = static_cast<uint8_t>(k);
  w.LoadHeroSkills();
  if (levelsOnWaitingRoom && WarWaitingRoom(WarOwnMap()))
    for (uint8_t j = 1; j <= 4; ++j) {
      // The levels go in after LoadHeroSkills has filled the panel. Level 0 or 1 is skipped and
      // leaves the skill as that call set it.
      const uint8_t level = CompetitionsState::Of(CompetitionsModule::Get()).Warkind19SlotTable[k].SkillLevel(j);
      if (level > 1) w.LoadSkillLevel(j, level);
    }
  w.CommandState = 0;
}

// ---- sub-codes 2, 3, 4, 30, 36, 37, 40, 42, 46, 47, 48 ----

void WarHeroChosen(FieldReader& r) {
  // The three fields are read before anything is changed, so a message cut short has no effect.
  const int32_t id = r.NonNegativeI32(0, "player id");
  const uint8_t nameIndex = r.U8(4, "hero name index");
  const uint8_t statue = r.U8(5, "statue number");
  // A player who is not found ends the message here, and then neither the statue nor the own
  // HeroChosen flag changes.
  const Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr;
  if (!player) return;
  AddNote(player->GetName() + " 选择了 " + " " + Warkind19HeroName(nameIndex), 0);
  if (WarSelectionMap(WarOwnMap()) && NPCManager && statue >= 1 && statue <= 51) {
    // The statue number is turned into an NPC kind, and the first NPC of that kind is hidden. The
    // range test above must come first, as the number indexes the table.
    const int32_t kind = Warkind19StatueKinds[statue];
    for (int32_t i = 0; i < std::min(NPCManager->HighWater, Tqm_NPCManager::kCapacity); ++i)
      if (Tqm_NPC* npc = NPCManager->Items(i); npc && npc->Number == kind) {
        npc->SetShownFlag(0);
        break;
      }
  }
  if (qm_Role1 && static_cast<uint32_t>(id) == qm_Role1->FCharacterId) qm_Role1->HeroChosen = 1;
}

void WarTeamLists(FieldReader& r) {
  const uint8_t mode = r.NextU8("list mode");
  // The five bytes of an entry are read before the slot number is tested, so slot 0 serves to
  // consume an entry without storing it.
  auto entry = [&r](int32_t slotNo) {
    const int32_t id = WarEntryId(r);
    const uint8_t hero = r.NextU8("hero number");
    if (slotNo < 1 || slotNo > Warkind19Slots::kSlots) return;
    Warkind19TeamSlot& s = CompetitionsState::Of(CompetitionsModule::Get()).Warkind19SlotTable[slotNo];
    s.PlayerId = id;
    s.Hero[1] = hero;
  };
  // Modes 1 and 4 add to the lists already held. The free slot is asked for again with each entry,
  // because the entry before may have taken the last one returned.
  if (mode == 1 || mode == 4) {
    // Entries beyond the free slots are read and dropped.
    while (r.Remaining() > 0) entry(CompetitionsState::Of(CompetitionsModule::Get()).Warkind19SlotTable.FreeSlot());
  } else if (mode == 3) {
    // Mode 3 names the places itself: the first list starts at slot 1, the second at slot 8.
    // Counts of 3 and 2 fill slots 1, 2, 3 and 8, 9. An entry that would pass the last slot gets
    // slot 0 and is dropped after reading.
    for (int32_t first : {1, 8}) {
      const uint8_t count = r.NextU8("list count");
      for (int32_t i = 0; i < count; ++i) entry(first + i <= Warkind19Slots::kSlots ? first + i : 0);
    }
  }
}

void WarRoster(FieldReader& r, CompetitionsModule::BattleStart startBattle) {
  // The tables come first because placing a player below looks up the hero's looks and name.
  LoadWarkind19Tables();
  const uint8_t start = r.NextU8("start byte");
  // The battle is started before the entries are read, so that they can be placed in it. Start
  // byte 1 opens the fixed battle 1700100 and clears the own hero choice; 2 to 6 open the own
  // map's battle, for instance 17002 * 100 = 1700200. With other values the records go into
  // whatever battle is already running.
  if (start == 1) {
    startBattle(1700100);
    if (qm_Role1) qm_Role1->HeroChosen = 0;
  } else if (start >= 2 && start <= 6) {
    startBattle(static_cast<uint32_t>(WarOwnMap()) * 100);
  }
  while (r.Remaining() > 0) {
    const WarPlayerRecord rec = WarReadPlayerRecord(r, false);
    if (!WarStorePlayerRecord(rec)) continue;
    // Without a battle the records are still kept in the slots, from which WarPlace can fill a
    // fighter later.
    if (QoFight) WarPlace(*QoFight, rec.Id);
  }
  // One refresh covers the whole roster, whereas WarPlayersJoin refreshes after each stored
  // record.
  if (QoFight) WarRosterRefresh(*QoFight);
  if (CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form) {
    if (const int32_t k = CompetitionsState::Of(CompetitionsModule::Get()).Warkind19SlotTable.SlotOf(WarOwnId())) {
      WarShowOwnHero(k, true);
      if (qm_Qo) qm_Qo->LoadTwelvePictures();
    }
  }
}

// Sub-code 36 calls this with showOwn set and 37 without it; the second leaves the panel alone.
// The records carry a bag here, unlike those of the roster.
void WarPlayersJoin(FieldReader& r, bool showOwn) {
  while (r.Remaining() > 0) {
    const WarPlayerRecord rec = WarReadPlayerRecord(r, true);
    if (!WarStorePlayerRecord(rec)) continue;
    const int32_t id = rec.Id;
    if (QoFight) {
      WarPlace(*QoFight, id);
      WarRosterRefresh(*QoFight);
    }
    if (showOwn && CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form) {
      const int32_t ownId = WarOwnId();
      // The own skills are loaded again for each stored record, whoever it belongs to, but the
      // levels and the armed command are reset just when the record is the own one.
      if (const int32_t k = CompetitionsState::Of(CompetitionsModule::Get()).Warkind19SlotTable.SlotOf(ownId)) {
        CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form->ShownHero = CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form->OwnHero =
            static_cast<uint8_t>(k);
        CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form->LoadHeroSkills();
        if (id == ownId) {
          CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form->CommandState = 0;
          for (uint8_t j = 1; j <= 4; ++j)
            CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form->LoadSkillLevel(
                j, std::max<uint8_t>(1, CompetitionsState::Of(CompetitionsModule::Get()).Warkind19SlotTable[k].SkillLevel(j)));
        }
      }
    }
  }
}

// Shared by sub-code 29 and by the own hero's return. Flag value 1 switches the control on and any
// other value switches it off. The targets of the present units are dropped in both cases, so none
// goes on with an attack chosen before the change.
void WarSide2TargetsReset(TQo_Fight& f, uint8_t flag) {
  f.War19Side2Control = flag == 1;
  for (int32_t i = 0; i < std::min<int32_t>(f.NpcCount, TQo_Fight::kSideSlots); ++i) {
    Human& h = f.Npcs[i];
    if (!h.Present) continue;
    h.TargetSlot = -1;
    h.TargetPart = 0;
    h.ActionKind = 0;
    h.War19AttackFlag = 0;
  }
}

void WarOwnReappears(FieldReader& r, CompetitionsModule::BattleStart startBattle) {
  const uint16_t row = r.U16(0, "row");
  const uint16_t col = r.U16(2, "column");
  const uint8_t control = r.U8(4, "control flag");
  const int32_t ownId = WarOwnId();
  const int32_t k = CompetitionsState::Of(CompetitionsModule::Get()).Warkind19SlotTable.SlotOf(ownId);
  // The own slot's hero number came with an earlier message: one outside
  // the hero tables places nothing.
  if (k != 0) {
    const int32_t hero = CompetitionsState::Of(CompetitionsModule::Get()).Warkind19SlotTable[k].HeroNumber();
    if (!Warkind19HeroValid(hero)) r.BadValue(0, hero, "hero number of the own slot");
  }
  // The battle number is the map number times 100. On maps outside these lists no battle is
  // started and the message applies to the one running. The start does not depend on the own slot:
  // it happens before the test for a missing slot.
  const int32_t map = WarOwnMap();
  if (map == 17001) startBattle(1700100);
  else if (map == 17002) startBattle(1700200);
  else if (map == 17003) startBattle(1700300);
  else if (map == 17128 || map == 17129 || WarIn(map, 17164, 17174) || WarIn(map, 17315, 17332) ||
           WarIn(map, 17338, 17340))
    startBattle(static_cast<uint32_t>(map) * 100);
  if (WarIn(map, 17001, 17003) && qm_Qo) qm_Qo->LoadTwelvePictures();
  if (k == 0) return;
  // The cell goes into the slot first, because WarFillRecord takes the position from there and not
  // from the message.
  CompetitionsState::Of(CompetitionsModule::Get()).Warkind19SlotTable[k].SetCell(row, col);
  if (!QoFight) return;
  TQo_Fight& f = *QoFight;
  WarSide2TargetsReset(f, control);
  // The targets are already reset at this point, so a cell outside the grid still lets the control
  // flag take effect but places no hero.
  if (!WarOnGrid(f, row & 0xFF, col & 0xFF)) return;
  WarFillRecord(f, 0, ownId, k);
  WarRosterRefresh(f);
}

void WarWaitingRoomSlots(FieldReader& r) {
  // The condition is worked out once, and entries are read to the end even when it is false.
  const bool apply = CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form && WarWaitingRoom(WarOwnMap());
  // The slot is given by the entry's position and not by a search for the id. An entry has 4 + 1 +
  // 4 + 18 = 27 bytes, so the third one starts at byte 54 and fills slot 3.
  for (int32_t n = 1; r.Remaining() > 0; ++n) {
    const int32_t id = WarEntryId(r);
    const uint8_t hero = r.NextU8("hero number");
    const int32_t value = r.NextI32("hero value");
    const std::string_view bag = r.NextBytes(18, "bag");
    if (!apply || n > Warkind19Slots::kSlots) continue;
    Warkind19TeamSlot& s = CompetitionsState::Of(CompetitionsModule::Get()).Warkind19SlotTable[n];
    s.PlayerId = id;
    s.Hero[1] = hero;
    // This is the same hero field that sub-code 10 changes later, a four-byte value at offset 38.
    s.SetHeroLong(38, value);
    WarCopy(s.Bag, bag);
    // An empty place has id 0, and so does a missing own character; without the first test the two
    // would match.
    if (id != 0 && id == WarOwnId()) {
      CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form->ShownHero = CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form->OwnHero =
          static_cast<uint8_t>(n);
      // The skills are loaded on map 17011 alone; on the other waiting rooms just the slot numbers
      // of the panel change.
      if (WarOwnMap() == 17011) {
        LoadWarkind19Tables();
        CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form->LoadHeroSkills();
      }
    }
  }
}

// Fields of a record that leaves.
void WarResetRecord(Human& h) {
  // CharId 0 marks the record as free for WarPlace. Row, Col and KindId are lost here as well, so
  // a caller must first lower the cell scores and keep the kind if it still needs them. Present is
  // not touched; WarLeave clears it beforehand.
  h.CharId = h.KindId = h.OwnerId = 0;
  h.Life = h.MaxLife = 0;
  h.Figure = h.Face = 0;
  h.War19SlotNo = 0;
  h.Row = h.Col = 0;
  h.PixelX = h.PixelY = h.DrawX = h.DrawY = 0;
  h.ActionKind = 0;
  h.War19AttackFlag = 0;
  h.LifeDropBlink = h.LifeRaiseBlink = 0;
  h.AreaRow = h.AreaCol = h.AreaRow2 = h.AreaCol2 = 0;
  // No linked player is -1 and not 0, since 0 is the own fighter's index.
  h.ObjectIndex = -1;
  h.Name.clear();
  h.Fallen = 1;
}

// Marks 1 to 7 belong to the buildings and hold the index of the unit record, or -1 when the
// building is gone. Mark 0 is left out because skill 4098 uses it as a counter.
void WarSetBuildingMarker(int32_t number, int32_t value) {
  if (qm_Qo && number >= 1 && number <= 7) qm_Qo->War19Marks[static_cast<size_t>(number)] = value;
}

void WarLeave(FieldReader& r) {
  const int32_t id = r.NonNegativeI32(0, "id");
  if (!QoFight) return;
  TQo_Fight& f = *QoFight;
  const int32_t map = WarOwnMap();
  if (id < kWarUnitBase) {
    int32_t index = -1;
    // The search also accepts records that are not present, so a player who is out of play can
    // still be removed.
    if (Human* h = WarPlayer(f, id, WarTotal(f), false, &index)) {
      f.NoteFallenFighter(1, index);
      h->Present = 0;
      // The own hero out of the battle: its tick stands still.
      if (index == 0) f.TickSuspended = 1;
      // The scores are lowered at the fighter's last cell, which works only while the record still
      // holds it; the reset follows further down.
      f.LowerCellScores1(1, h->Row, h->Col, h->Camp, h->BodyKind);
      if (CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form)
        for (size_t m = 0; m < CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form->MiniMap.size(); ++m)
          if (CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form->MiniMap[m].PlayerId == id) {
            Warkind19Marker& e = CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form->MiniMap[m];
            // Clearing the id makes the marker free for another player, and the form is then told
            // to place it again. Form markers are numbered from 1, hence the added 1.
            e.PlayerId = e.Row = e.Column = e.Map = 0;
            CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form->PlaceGroupMarker(static_cast<int32_t>(m) + 1);
          }
      WarResetRecord(*h);
      f.CommandTableChanged = 1;
      if (id == WarOwnId() && WarWaitingRoom(map) && CompetitionsState::Of(CompetitionsModule::Get()).Warkind19SlotTable.SlotOf(id)) {
        WarClearStateFlags(*h);
        if (CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form) {
          CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form->SkillStatus.fill(0);
          CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form->ItemStatus.fill(0);
        }
      }
    }
  } else {
    int32_t i = -1;
    if (Human* unit = WarUnit(f, id, &i)) {
      Human& h = *unit;
      f.NoteFallenFighter(2, i);
      h.Present = 0;
      f.LowerCellScores1(1, h.Row, h.Col, h.Camp, h.BodyKind);
      // The kind is saved because the reset below sets KindId to 0.
      const int32_t kind = h.KindId;
      if (kind == 38179) f.ReleaseControlledUnit(i);
      // Building numbers come from the kind: 60328 to 60332 less 60327 give 1 to 5, and on map
      // 17340 the kinds 60880 and 60881 less 60874 give 6 and 7.
      if (WarIn(map, 17001, 17003) && WarIn(kind, 60328, 60332)) {
        WarSetBuildingMarker(kind - 60327, -1);
        if (CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form)
          CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form->UpdateStructurePictures(0, 0, kind - 60327);
      } else if (map == 17340 && (kind == 60880 || kind == 60881)) {
        WarSetBuildingMarker(kind - 60874, -1);
        if (CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form)
          CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form->UpdateStructurePictures(0, 0, kind - 60874);
      }
      WarResetRecord(h);
      WarClearStateFlags(h);
    }
  }
  WarRosterRefresh(f);
}

// The record is not reset as in WarLeave: it keeps its CharId and stays present, so later messages
// still find the hero, and WarOwnReappears fills the same record again.
void WarOwnFalls() {
  if (!QoFight) return;
  TQo_Fight& f = *QoFight;
  int32_t index = -1;
  Human* h = WarPlayer(f, WarOwnId(), WarTotal(f), true, &index);
  if (!h) return;
  f.NoteFallenFighter(1, index);
  // The hero stays in the battle, whose tick runs again.
  f.TickSuspended = 0;
  // The flag marks the hero as out of play for the time being; WarJump clears it when the server
  // puts the hero on a cell.
  h->War19Waiting = 1;
  h->Camp = 0;
  // Until it reappears the hero only watches; the command it was carrying
  // out ends with its fall, and the wait for a result's report starts
  // again. The battle clock runs on.
  f.ViewMode = 6;
  f.CurCommand.Kind = 0;
  f.CurCommand.SubKind = 0;
  f.WaitTimer.Start();
  h->Row = h->Col = 0;
  h->PixelX = h->PixelY = h->DrawX = h->DrawY = 0;
  f.CommandTableChanged = 1;
  WarRosterRefresh(f);
}

// The server hands the own hero its turn: in a flagged scene battle its
// next walk or war action may go out, and its gauge fills fastest.
void WarOwnTurn() {
  if (!QoFight) return;
  Human& own = QoFight->Players[0];
  // Record 0 may be empty, and then its CharId of 0 would equal the 0 that WarOwnId returns
  // without an own character.
  if (own.CharId == 0 || own.CharId != WarOwnId()) return;
  if (IsFlaggedSceneBattle()) own.TurnGranted = 1;
  own.Wait = 1;
}

// ---- sub-codes 5, 6, 7, 9..21, 23, 26, 41, 43, 50..54 ----

void WarHeroBlocks(FieldReader& r) {
  while (r.Remaining() > 0) {
    // The block goes into the slot whether or not a battle runs; the running fighter takes over
    // just the camp from it.
    const Warkind19TeamSlot* s = WarSlotBlock(r, &Warkind19TeamSlot::Hero, "hero block");
    if (!s) continue;
    if (QoFight)
      if (Human* h = WarPlayer(*QoFight, s->PlayerId, WarTotal(*QoFight), false)) h->Camp = s->Camp();
  }
}

void WarStateBlocks(FieldReader& r) {
  while (r.Remaining() > 0) {
    const int32_t id = WarEntryId(r);
    const std::string_view block = r.NextBytes(72, "state block");
    const int32_t n = CompetitionsState::Of(CompetitionsModule::Get()).Warkind19SlotTable.SlotOf(id);
    if (n == 0) continue;
    WarCopy(CompetitionsState::Of(CompetitionsModule::Get()).Warkind19SlotTable[n].States, block);
    // The effects are handed over by slot number, so they also reach a player who has a slot but
    // has not been placed in the battle yet.
    if (QoFight) QoFight->SetWarEffects(n, WarEffectsOfSlot(CompetitionsState::Of(CompetitionsModule::Get()).Warkind19SlotTable[n]));
    // The status icons belong to the slot shown on the panel, so changes of other slots do not
    // redraw them.
    if (CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form && CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form->ShownHero == n)
      CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form->RefreshStatusIcons(static_cast<uint8_t>(n));
  }
}

void WarStatsBlocks(FieldReader& r) {
  while (r.Remaining() > 0) {
    const Warkind19TeamSlot* s = WarSlotBlock(r, &Warkind19TeamSlot::Stats, "stats block");
    if (!s) continue;
    if (QoFight)
      if (Human* h = WarPlayer(*QoFight, s->PlayerId, WarTotal(*QoFight), false)) {
        // Life is taken over as it stands, without the blink, the difference and the LifeChanged
        // flag that WarLives sets for a hit or a healing.
        h->Life = s->Life();
        h->MaxLife = s->MaxLife();
      }
  }
}

void WarThirdValues(FieldReader& r) {
  while (r.Remaining() > 0) {
    const int32_t id = WarEntryId(r);
    const int32_t value = r.NonNegativeI32(r.Position(), "third value");
    r.Skip(4);
    if (!QoFight) continue;
    Human* h = WarPlayer(*QoFight, id, WarTotal(*QoFight), false);
    if (!h) continue;
    h->War19Third = value;
    // The slot is reached through the fighter's record, so a player who is not in the battle keeps
    // the old value in the slot too.
    if (Warkind19TeamSlot* s = WarSlotOfRecord(*h)) s->SetStatsLong(8, value);
  }
}

// Thirteen sub-codes share one layout and differ in the place they write. At is the offset in the
// hero block, Long selects four bytes instead of two, and Add is a constant put on top of the
// value.
void WarHeroField(FieldReader& r, uint8_t sub) {
  struct Field {
    size_t At;
    bool Long;
    uint32_t Add;
  };
  auto field = [sub]() -> Field {
    switch (sub) {
      case 10: return {38, true, 0};
      case 12: return {20, false, 0};
      case 13: return {22, false, 0};
      case 14: return {24, false, 0};
      case 15: return {26, false, 0};
      case 16: return {28, false, 0};
      case 17: return {30, true, 0};
      case 18: return {34, true, 0};
      // Sub-codes 50 to 54 write the same words as 14, 15, 16, 12 and 13, with 60000 added: 1234
      // is stored as 61234. The sum is kept in 16 bits, so 5535 is the largest value that fits.
      case 50: return {24, false, 60000};
      case 51: return {26, false, 60000};
      case 52: return {28, false, 60000};
      case 53: return {20, false, 60000};
      default: return {22, false, 60000};  // 54
    }
  }();
  while (r.Remaining() > 0) {
    const int32_t id = WarEntryId(r);
    // Four bytes are sent for the short fields as well; just the first two of them are used there.
    const std::string_view value = r.NextBytes(4, "value");
    Warkind19TeamSlot* s = WarSlotOf(id);
    if (!s) continue;
    const FieldReader v(value, "value");
    if (field.Long) s->SetHeroLong(field.At, v.I32(0));
    else s->SetHeroWord(field.At, static_cast<uint16_t>(v.U16(0) + field.Add));
  }
}

// The bags are kept in the slots alone and no fighter record is involved, so this works without a
// battle.
void WarBags(FieldReader& r) {
  while (r.Remaining() > 0) WarSlotBlock(r, &Warkind19TeamSlot::Bag, "bag");
}

void WarSpeeds(FieldReader& r) {
  while (r.Remaining() > 0) {
    const int32_t id = WarEntryId(r);
    const uint8_t speed = r.NextU8("speed");
    if (!QoFight) continue;
    // The whole side is searched here and not just the records below WarTotal. Without a match
    // neither the slot nor the fighter changes.
    Human* h = WarPlayer(*QoFight, id, TQo_Fight::kSideSlots, false);
    if (!h) continue;
    if (Warkind19TeamSlot* s = WarSlotOfRecord(*h)) s->Hero[3] = speed;
    h->War19Speed = speed;
  }
}

// Besides storing the word at offset 4, this restarts the fighter's action timing, so the new
// value begins with a turn wait of 1.
void WarHeroWords(FieldReader& r) {
  while (r.Remaining() > 0) {
    const int32_t id = WarEntryId(r);
    const uint16_t value = r.NextU16("hero word");
    if (!QoFight) continue;
    Human* h = WarPlayer(*QoFight, id, TQo_Fight::kSideSlots, false);
    if (!h) continue;
    if (Warkind19TeamSlot* s = WarSlotOfRecord(*h)) s->SetHeroWord(4, value);
    WarRestartActionTiming(*h);
  }
}

void WarSkillLevels(FieldReader& r) {
  while (r.Remaining() > 0) {
    const int32_t id = WarEntryId(r);
    const uint8_t skill = r.NextU8("skill number");
    const uint8_t level = r.NextU8("skill level");
    const uint8_t points = r.NextU8("points");
    Warkind19TeamSlot* s = WarSlotOf(id);
    if (!s || skill < 1 || skill > 5) continue;
    // Skills 1 to 5 occupy bytes 42 to 46 of the hero block, for instance skill 3 byte 44, and
    // byte 47 holds the points. The range test above keeps a level from being written over another
    // field.
    s->Hero[41 + skill] = level;
    s->Hero[47] = points;
    // The fifth skill is stored but has no place on the panel, which loads levels for 1 to 4.
    if (skill <= 4 && id == WarOwnId() && CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form)
      CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form->LoadSkillLevel(skill, level);
  }
}

void WarHeroLevels(FieldReader& r) {
  while (r.Remaining() > 0) {
    const int32_t id = WarEntryId(r);
    const uint8_t level = r.NextU8("hero level");
    const uint8_t points = r.NextU8("points");
    Warkind19TeamSlot* s = WarSlotOf(id);
    if (!s) continue;
    // The comparison must come before the new level is stored. A message that repeats the level or
    // lowers it does not count as a level-up.
    if (s->HeroLevel() < level && id == WarOwnId() && qm_Qo) ++qm_Qo->War19LevelUps;
    s->Hero[0] = level;
    s->Hero[47] = points;
  }
}

// The server's view of one bag entry: with the debug switch of the own
// role's record on, an item that differs from the slot's entry is noted.
void WarBagCheck(FieldReader& r) {
  const int32_t id = r.NonNegativeI32(0, "player id");
  const uint8_t e = r.U8(4, "bag entry");
  const uint16_t item = r.U16(5, "item id");
  // The hook may be unset. The fields have been read by then, so a short message is rejected the
  // same way with the switch on or off.
  if (!BattleHooks.DebugInfoOn || !BattleHooks.DebugInfoOn()) return;
  const Warkind19TeamSlot* s = WarSlotOf(id);
  if (!s || e < 1 || e > 6) return;
  if (item != s->BagItem(e)) AddNote("物品号码不对", 1);
}

void WarBagEntry(FieldReader& r) {
  const int32_t id = r.NonNegativeI32(0, "player id");
  const uint8_t e = r.U8(4, "bag entry");
  const uint16_t item = r.U16(5, "item id");
  const uint8_t count = r.U8(7, "count");
  Warkind19TeamSlot* s = WarSlotOf(id);
  if (!s || e < 1 || e > 6) return;
  const bool ownShop = TradeModule::Get().IsDotaStoreOpen() && id == WarOwnId();
  // The open shop is told 199 where the count is 200; the slot itself keeps the 200.
  const auto shown = [](uint8_t c) { return c == 200 ? uint8_t{199} : c; };
  // Item 0 empties the entry. What it held has to be read now, since SetBagEntry overwrites it,
  // and the shop needs the old item and count to take it off its list.
  if (item == 0 && ownShop) {
    const uint16_t oldItem = s->BagItem(e);
    const uint8_t oldCount = shown(s->BagCount(e));
    TradeModule::Get().DotaStoreBagTaken(oldItem, oldCount);
  }
  s->SetBagEntry(e, item, item == 0 ? 0 : count);
  // The shop is told of an added item after the slot already holds it.
  if (item > 0 && ownShop) TradeModule::Get().DotaStoreBagAdded(item, shown(count));
}

void WarUnitStates(FieldReader& r) {
  while (r.Remaining() > 0) {
    const int32_t id = WarEntryId(r, "unit id");
    // The list replaces the unit's earlier states: the flags are cleared and then those named are
    // set. Numbers 0 and above 74 set nothing, and a number given twice has the same effect as
    // once.
    std::array<uint8_t, 12> states{};
    for (uint8_t& s : states) s = r.NextU8("state number");
    if (!QoFight) continue;
    const int32_t i = WarUnitIndex(id);
    if (i < 0) continue;
    Human& h = QoFight->Npcs[i];
    WarClearStateFlags(h);
    for (uint8_t s : states)
      if (s >= 1 && s <= 74) h.Effects[s] = 1;
  }
}

// ---- sub-codes 8, 22, 24, 29, 33, 34, 35, 38, 45 ----

// Shop cells of the own hero's destination: the shop kind, -1 none.
int32_t WarShopKind(int32_t map, int32_t row, int32_t col) {
  // Shop kind 0 is a real shop, so callers must test for 0 or more and not for a value that is not
  // zero. On map 17001, row 73 and column 44 give 0.
  if (map == 17001 && WarIn(row, 73, 74) && WarIn(col, 43, 45)) return 0;
  if (map == 17129 && col == 72 && WarIn(row, 71, 74)) return 3;
  if (map == 17128 && col == 51 && WarIn(row, 37, 41)) return 3;
  if (map == 17129 && col == 52 && WarIn(row, 71, 75)) return 4;
  if (map == 17128 && col == 75 && WarIn(row, 37, 41)) return 4;
  if (map == 17339 && WarIn(row, 78, 82) && WarIn(col, 43, 44)) return 5;
  if (map == 17341 && WarIn(row, 80, 84) && WarIn(col, 42, 43)) return 6;
  return -1;
}

// To be called while the record still holds the old life. The difference is old less new, so a
// fall from 500 to 380 gives 120 and a healing gives a negative number. It is worked out in 64
// bits and then limited, so it cannot overflow.
void WarLifeChange(Human& h, int32_t life) {
  if (h.Life > life) h.LifeDropBlink = 1;
  else if (h.Life < life) h.LifeRaiseBlink = 1;
  h.LifeDelta = static_cast<int32_t>(std::clamp<int64_t>(int64_t{h.Life} - life, INT32_MIN, INT32_MAX));
}

void WarLives(FieldReader& r) {
  while (r.Remaining() > 0) {
    const int32_t id = WarEntryId(r, "id");
    const int32_t life = r.NonNegativeI32(r.Position(), "life");
    r.Skip(4);
    if (!QoFight) continue;
    TQo_Fight& f = *QoFight;
    const int32_t map = WarOwnMap();
    if (id < kWarUnitBase) {
      int32_t index = -1;
      Human* h = WarPlayer(f, id, WarTotal(f), true, &index);
      if (!h) continue;
      // A player already without life is not raised by this message.
      if (h->Life > 0) {
        WarLifeChange(*h, life);
        h->Life = life;
        if (Warkind19TeamSlot* s = WarSlotOfRecord(*h)) s->SetStatsLong(0, life);
        // A life above the known maximum raises the maximum with it, so Life does not exceed
        // MaxLife after this.
        if (h->Life > h->MaxLife) h->MaxLife = h->Life;
        h->LifeChanged = 1;
        f.MarkFighterFallen(index, 1);
      }
      // Standing or fallen, a player's life came: the own fighter takes the
      // role's values again on its next standing frame.
      f.OwnStatusChanged = 1;
      continue;
    }
    int32_t index = -1;
    Human* h = WarUnit(f, id, &index);
    if (!h || h->Life <= 0) continue;
    const int32_t old = h->Life;
    WarLifeChange(*h, life);
    const int32_t kind = h->KindId;
    if (WarIn(map, 17001, 17003) && WarIn(kind, 60328, 60332)) {
      // The warning appears on a loss of life and then not again for 10 seconds, however many hits
      // arrive. A time of 0 stands for no warning yet.
      if (kind == 60328 && life < old &&
          (CompetitionsState::Of(CompetitionsModule::Get()).Warkind19WarningTime == 0 ||
           MsSince(CompetitionsState::Of(CompetitionsModule::Get()).Warkind19WarningTime) > 10000)) {
        CompetitionsState::Of(CompetitionsModule::Get()).Warkind19WarningTime = qm_NowTime;
        AddNote("「总督府」遭受攻击！", 1);
      }
      if (life <= 0) WarSetBuildingMarker(kind - 60327, -1);
      if (CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form)
        CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form->UpdateStructurePictures(index, life, 0);
    } else if (map == 17340 && (kind == 60880 || kind == 60881)) {
      if (life <= 0) WarSetBuildingMarker(kind - 60874, -1);
      if (CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form)
        CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form->UpdateStructurePictures(index, life, kind - 60874);
    }
    h->Life = life;
    h->LifeChanged = 1;
    f.MarkFighterFallen(index, 2);
    // A unit that falls gives up its states and its cell scores now, but the record stays present
    // until WarLeave removes it.
    if (h->Life <= 0) {
      WarClearStateFlags(*h);
      f.LowerCellScores1(1, h->Row, h->Col, h->Camp, h->BodyKind);
    }
  }
}

// Both callers check the form first. The player's existing marker is looked for before a free one
// is taken, so a player who moves does not get a second marker. When all are in use, a new player
// is left out.
void WarMarkerOnMap(int32_t id, int32_t row, int32_t col, int32_t map) {
  Tzor_Warkind_19_Form& w = *CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form;
  int32_t m = -1;
  for (size_t i = 0; i < w.MiniMap.size() && m < 0; ++i)
    if (w.MiniMap[i].PlayerId == id) m = static_cast<int32_t>(i);
  if (m < 0) {
    for (size_t i = 0; i < w.MiniMap.size() && m < 0; ++i)
      if (w.MiniMap[i].PlayerId == 0) m = static_cast<int32_t>(i);
    if (m < 0) return;
    w.MiniMap[static_cast<size_t>(m)].PlayerId = id;
  }
  Warkind19Marker& e = w.MiniMap[static_cast<size_t>(m)];
  e.Row = row;
  e.Column = col;
  e.Map = map;
  w.PlaceGroupMarker(m + 1);
}

// Moves a fighter of the side (1 players, 2 units) from its cell to the
// destination: range map, cell scores, planned path, facing and drawn
// position. Returns the destination cell.
const CellRecord& WarStepTo(TQo_Fight& f, Human& h, uint8_t side, int32_t index, int32_t fromRow, int32_t fromCol,
                            int32_t toRow, int32_t toCol) {
  // The range map is built from the starting cell with the fighter's camp and speed before the
  // path is planned. The fighter's scores leave the starting cell here; raising them at the
  // destination is left to the caller, because the conditions differ between players and units.
  f.BuildMoveRangeMap(static_cast<uint8_t>(fromRow), static_cast<uint8_t>(fromCol), h.Camp, h.War19Speed, 0);
  f.LowerCellScores1(1, fromRow, fromCol, h.Camp, h.BodyKind);
  f.PlanFighterMove(0, static_cast<uint8_t>(toRow), static_cast<uint8_t>(toCol), static_cast<uint8_t>(fromRow),
                    static_cast<uint8_t>(fromCol), side, static_cast<uint8_t>(index));
  const CellRecord& from = f.CellAt(fromRow, fromCol);
  const CellRecord& to = f.CellAt(toRow, toCol);
  h.Direction = TQo_Fight::DirectionTo(to.CellPixelX, to.CellPixelY, from.CellPixelX, from.CellPixelY, h.Direction);
  // The record stands on the destination at once. The drawn position moves along, but PixelX and
  // PixelY keep their old values, unlike in WarPutOnCell.
  h.Row = static_cast<uint8_t>(toRow);
  h.Col = static_cast<uint8_t>(toCol);
  h.DrawX = to.CellPixelX - 81 - f.ViewOriginX;
  h.DrawY = to.CellPixelY - 91 - f.ViewOriginY;
  // The server moved it: it is drawn walking; no action of its own runs.
  h.ActionKind = 1;
  h.ActionTicks = 0;
  return to;
}

void WarMoves(FieldReader& r) {
  while (r.Remaining() > 0) {
    const int32_t id = WarEntryId(r, "id");
    const uint16_t fromRow = r.NextU16("from row");
    const uint16_t fromCol = r.NextU16("from column");
    const uint16_t toRow = r.NextU16("to row");
    const uint16_t toCol = r.NextU16("to column");
    if (!QoFight) continue;
    TQo_Fight& f = *QoFight;
    if (!WarOnGrid(f, toRow, toCol)) continue;
    const int32_t ownId = WarOwnId();
    if (id < kWarUnitBase) {
      int32_t index = -1;
      // The search starts at record 1, so the own fighter is not moved by this message. Its entry
      // still updates its marker and can open a shop below.
      Human* h = WarPlayer(f, id, WarTotal(f), true, &index, 1);
      if (h && WarOnGrid(f, fromRow, fromCol)) {
        WarStepTo(f, *h, 1, index, fromRow, fromCol, toRow, toCol);
        f.FollowControlledUnit(index);
        if (!h->Fallen) f.RaiseCellScores2(1, toRow, toCol, h->Camp, h->BodyKind);
        f.PlayersMoved = 1;
      }
      const int32_t map = WarOwnMap();
      // The marker follows the player even when no fighter record was found; in the waiting rooms
      // there are no markers.
      if (!WarWaitingRoom(map) && CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form) WarMarkerOnMap(id, toRow, toCol, map);
      const int32_t shop = id == ownId ? WarShopKind(map, toRow, toCol) : -1;
      if (shop >= 0) {
        // With CommandState already 2 the command is not given a second time, but the shop is
        // shown again.
        if (CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form && CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form->CommandState != 2) {
          f.CommandAtCell(0, 0, 1);
          CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form->CommandState = 2;
        }
        TradeModule::Get().ShowDotaStore(shop);
      }
      continue;
    }
    int32_t index = -1;
    Human* h = WarUnit(f, id, &index);
    if (!h) continue;
    // For a unit the start is the cell in its own record; the one in the message is read and not
    // used.
    WarStepTo(f, *h, 2, index, h->Row, h->Col, toRow, toCol);
    // A unit adds to the scores only where its camp's influence on the cell is 60 or less, a
    // condition players do not have.
    if (!h->Fallen && f.CampInfluence(toRow, toCol, h->Camp) <= 60) f.RaiseCellScores2(1, toRow, toCol, h->Camp, h->BodyKind);
    f.NpcsMoved = 1;
  }
}

void WarBattleWeather(uint8_t kind, bool lightning) {
  if (qm_SceneCtrl) qm_SceneCtrl->BattleWeather = 1;
  if (qm_Qo) qm_Qo->War19WeatherTime = qm_NowTime;
  MapModule::Get().StartWeather(kind, 2);
  if (lightning && qm_SceneCtrl) {
    qm_SceneCtrl->Thunder = 1;
    qm_SceneCtrl->ThunderTime = qm_NowTime;
  }
}

// Weather, sounds and marks appear whoever used the skill. The last group concerns the own hero
// alone: it ends the pending command and sets the panel's command state back to 0.
void WarSkillEffect(TQo_Fight& f, uint16_t skill, bool own) {
  switch (skill) {
    case 4083:
    case 4100:
    case 4117: WarBattleWeather(8, false), PlaySound("sound004", true); break;
    case 4093:
    case 4109: WarBattleWeather(7, false), PlaySound("lighten", true); break;
    case 4118: WarBattleWeather(9, true), PlaySound("sound002", true); break;
    case 4090:
      if (qm_Qo) ++qm_Qo->War19Shots;
      PlaySound("Ammu08", true);
      break;
    case 4098:  // its marker runs for 20 seconds
      if (qm_Qo) {
        qm_Qo->War19EffectOn = 1;
        qm_Qo->War19EffectTime = qm_NowTime;
        ++qm_Qo->War19Marks[0];
      }
      break;
    case 4089:
    case 4091:
    case 4157:
    case 4253:
      if (own) {
        f.CommandAtCell(0, 0, 1);
        if (CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form) CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form->CommandState = 0;
      }
      break;
    default: break;
  }
}

void WarAttack(FieldReader& r, bool skillAttack) {
  const int32_t id = r.NonNegativeI32(0, "id");
  // A plain attack carries no skill code and uses 8012, which becomes the attack code 8012 * 100 +
  // 1 = 801201 further down.
  uint16_t skill = 8012, a = 0, b = 0, c = 0, d = 0;
  uint8_t direction = 0;
  if (skillAttack) {
    skill = r.U16(4, "skill code");
    a = r.U16(6, "row");
    b = r.U16(8, "column");
    c = r.U16(10, "second row");
    d = r.U16(12, "second column");
  } else {
    // A plain attack has one target cell, so both corners of the area are set to it. It also
    // brings a facing, which a skill attack leaves unchanged.
    a = c = r.U16(4, "row");
    b = d = r.U16(6, "column");
    direction = r.U8(8, "direction");
  }
  if (!QoFight) return;
  TQo_Fight& f = *QoFight;
  auto targets = [&](Human& h) {
    h.AreaRow = static_cast<uint8_t>(a);
    h.AreaCol = static_cast<uint8_t>(b);
    h.AreaRow2 = static_cast<uint8_t>(c);
    h.AreaCol2 = static_cast<uint8_t>(d);
    if (!skillAttack) h.Direction = direction;
  };
  if (id < kWarUnitBase) {
    int32_t index = -1;
    Human* h = WarPlayer(f, id, WarTotal(f), true, &index);
    if (!h) return;
    // The own fighter's running action is left alone; it receives just the attack flag, the code,
    // the animation and the target area.
    if (index != 0) {
      h->ActionTicks = 0;
      h->ActionKind = 3;
    }
    h->War19AttackFlag = 1;
    h->War19AttackCode = skill * 100 + 1;
    if (skillAttack) {
      if (index == 0 && CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form)
        CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form->SkillUsed(skill);
      WarSkillEffect(f, skill, index == 0);
    }
    h->War19Animation = skillAttack ? 4 : 8;
    targets(*h);
    return;
  }
  Human* h = WarUnit(f, id);
  if (!h) return;
  h->ActionTicks = 0;
  // Units separate skill and plain attack by action kind 3 and 2, while players get 3 for both and
  // differ by the animation alone.
  h->ActionKind = skillAttack ? 3 : 2;
  h->War19AttackFlag = 1;
  h->War19AttackCode = skill * 100 + 1;
  h->War19Animation = skillAttack ? 4 : 5;
  targets(*h);
}

void WarJump(FieldReader& r) {
  const int32_t id = r.NonNegativeI32(0, "id");
  const uint16_t row = r.U16(4, "row");
  const uint16_t col = r.U16(6, "column");
  if (!QoFight) return;
  TQo_Fight& f = *QoFight;
  if (!WarOnGrid(f, row, col)) return;
  if (id < kWarUnitBase) {
    int32_t index = -1;
    Human* h = WarPlayer(f, id, WarTotal(f), true, &index);
    if (!h) return;
    h->War19Waiting = 0;
    // The scores have to leave the old cell before WarPutOnCell overwrites Row and Col, and are
    // raised again at the new cell. In the other order the old cell would keep the fighter's
    // share.
    f.LowerCellScores1(1, h->Row, h->Col, h->Camp, h->BodyKind);
    WarPutOnCell(f, *h, row, col);
    if (!h->Fallen) f.RaiseCellScores2(1, row, col, h->Camp, h->BodyKind);
    if (index == 0) {
      // The own hero's marked move cells belong to the place it left, so they are wiped over the
      // whole field. The view is centred afterwards on the pixel position that WarPutOnCell has
      // just set.
      for (int32_t rr = 0; rr <= f.GridSize; ++rr)
        for (int32_t cc = 0; cc <= f.GridSize; ++cc) f.CellAt(rr, cc).MoveMark = 0;
      f.CenterViewOnOwnFighter(h->PixelX, h->PixelY);
    }
  } else {
    Human* unit = WarUnit(f, id);
    if (!unit) return;
    Human& h = *unit;
    f.LowerCellScores1(1, h.Row, h.Col, h.Camp, h.BodyKind);
    WarPutOnCell(f, h, row, col);
    h.Present = 1;
    if (!h.Fallen) f.RaiseCellScores2(1, row, col, h.Camp, h.BodyKind);
  }
  f.PlayersMoved = f.NpcsMoved = f.FightersChanged = 1;
}

void WarUnitEnters(FieldReader& r) {
  const int32_t id = r.NonNegativeI32(0, "unit id");
  const uint8_t camp = r.U8(4, "camp");
  const uint8_t row = r.U8(5, "row");
  const uint8_t col = r.U8(6, "column");
  const uint8_t direction = r.U8(7, "direction");
  const uint8_t speed = r.U8(9, "speed");
  const int32_t owner = r.NonNegativeI32(10, "owner id");
  const int32_t life = r.NonNegativeI32(14, "life");
  // The life block starts at 14 and its maximum lies 8 bytes in, hence 22; WarUnitLives reads the
  // same block at 0 and 8.
  const int32_t maxLife = r.NonNegativeI32(22, "maximum life");
  (void)r.Span(14, 20, "life block");
  if (!QoFight || id < kWarUnitBase) return;
  TQo_Fight& f = *QoFight;
  const int32_t index = WarUnitIndex(id);
  if (index < 0 || !WarOnGrid(f, row, col)) return;
  Human& h = f.Npcs[index];
  // The base is a multiple of 100,000, so the kind needs no other step: 101,260,328 gives 60328.
  const int32_t kind = id % 100000;
  h.Present = 1;
  h.CharId = id;
  h.KindId = kind;
  // The kind is the id's last five digits: one past the NPC index has no
  // record.
  const uint16_t npcIndex =
      static_cast<size_t>(kind) < gamedata::NpcIndex.size() ? gamedata::NpcIndex[static_cast<size_t>(kind)] : 0;
  h.NpcTableIndex = npcIndex;
  const int32_t map = WarOwnMap();
  if (WarIn(kind, 60328, 60332)) WarSetBuildingMarker(kind - 60327, index);
  if (kind == 60880 || kind == 60881) WarSetBuildingMarker(kind - 60874, index);
  // This follows the two lines above on purpose of order: on a map without these buildings all
  // seven marks end at -1, even if one was set just before.
  if (!WarIn(map, 17001, 17003) && map != 17340)
    for (int32_t n = 1; n <= 7; ++n) WarSetBuildingMarker(n, -1);
  // A kind without an NPC record has no looks and no name.
  if (npcIndex != 0) {
    const gamedata::NpcRecord& rec = gamedata::NpcTable[npcIndex];
    h.Figure = rec.U16(25);
    h.Face = rec.U16(23);
    h.SizeCode = rec.U8(54);
    // A name waiting in AddNpc for the same kind is preferred to the one in the table. Both are
    // cut to 20 without splitting a character.
    h.Name = kind == f.AddNpc.KindId && !f.AddNpc.Name.empty() ? CutAtCharacter(f.AddNpc.Name, 20)
                                                               : CutAtCharacter(rec.Name(), 20);
  } else {
    h.Figure = h.Face = 0;
    h.SizeCode = 0;
    h.Name.clear();
  }
  // The size code holds two numbers in decimal: 23 means body kind 2 and size 3.
  h.BodyKind = static_cast<uint8_t>(h.SizeCode / 10);
  h.SizeUnits = static_cast<uint8_t>(h.SizeCode % 10);
  // Called once the kind and the size are known and before the message's own values are written,
  // so those below stand whatever defaults were set.
  f.SetSide2KindDefaults(index);
  h.Fallen = 0;
  h.Camp = camp;
  f.RaiseCampCount(camp);
  h.Row = row;
  h.Col = col;
  h.Direction = direction;
  h.War19TurnWords.fill(0);
  h.Wait = 1;
  h.War19Speed = speed;
  h.OwnerId = owner;
  h.ObjectIndex = -1;
  h.TargetSlot = -1;
  h.TargetPart = 0;
  h.War19Waiting = 0;
  // The owner is looked up among the players to link the unit to a record index. An owner who is
  // not in the battle leaves the link at -1, though OwnerId is kept.
  if (owner > 0 && owner < 200000000)
    for (int32_t i = 0; i < std::min<int32_t>(f.PlayerCount, TQo_Fight::kSideSlots); ++i)
      if (f.Players[i].CharId == owner) {
        h.ObjectIndex = i;
        break;
      }
  f.LinkControlledUnit(index);
  WarPutOnCell(f, h, h.Row, h.Col);
  h.Life = life;
  h.MaxLife = maxLife;
  // When the own character's unit of kind 38179 enters, the view moves to it. This needs the pixel
  // position worked out just above.
  if (kind == 38179 && owner != 0 && owner == WarOwnId()) f.CenterViewOnOwnFighter(h.PixelX, h.PixelY);
  f.ClearWaitTimer(camp);
  // The behaviour record is copied into the fighter after this call has set the unit up; copied
  // earlier, it could be the one of the record's previous unit.
  Qo_AiUnit::InitFighterAi(f, index);
  h.Behaviour = f.BehaviourRecs[index];
  f.RecountSides();
  f.PlayersMoved = f.NpcsMoved = f.FightersChanged = 1;
}

// The buildings shown on a map (number, 0 none).
std::array<int32_t, 2> WarBuildingsOf(int32_t map) {
  switch (map) {
    case 17001: return {1, 0};
    case 17002: return {2, 3};
    case 17003: return {4, 5};
    case 17340: return {6, 7};
    default: return {0, 0};
  }
}

int32_t WarBuildingNumber(int32_t kind) {
  if (WarIn(kind, 60328, 60332)) return kind - 60327;
  if (kind == 60880 || kind == 60881) return kind - 60874;
  return 0;
}

void WarUnitLives(FieldReader& r) {
  // Indexed by building number, so places 1 to 7 are used and 0 stays free; -1 stands for a
  // building not found standing.
  std::array<int32_t, 8> found;
  found.fill(-1);
  while (r.Remaining() > 0) {
    const int32_t id = WarEntryId(r, "unit id");
    const std::string_view block = r.NextBytes(20, "life block");
    const FieldReader b(block, "life block");
    const int32_t life = b.NonNegativeI32(0, "life");
    const int32_t maxLife = b.NonNegativeI32(8, "maximum life");
    if (!QoFight || id < kWarUnitBase) continue;
    const int32_t i = WarUnitIndex(id);
    if (i < 0) continue;
    Human& h = QoFight->Npcs[i];
    h.Life = life;
    h.MaxLife = maxLife;
    // A building without life is not noted, so below it is treated like one the message did not
    // mention.
    if (const int32_t n = WarBuildingNumber(h.KindId); n && h.Life > 0) found[static_cast<size_t>(n)] = i;
  }
  if (CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form && QoFight)
    for (int32_t n : WarBuildingsOf(WarOwnMap()))
      if (n) {
        // The buildings of the current map are updated after the whole list was read, because one
        // missing from it must be shown with 0 life too.
        const int32_t i = found[static_cast<size_t>(n)];
        if (i >= 0)
          CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form->UpdateStructurePictures(i, QoFight->Npcs[i].Life, n);
        else
          CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form->UpdateStructurePictures(0, 0, n);
      }
  // The placed field effects are dropped with each such message, even when it has no entries;
  // sub-code 39 or 31 sets them again.
  if (qm_Qo) qm_Qo->ClearWar19Slots();
}

void WarMiss(FieldReader& r) {
  const int32_t id = r.NonNegativeI32(0, "id");
  if (!QoFight) return;
  TQo_Fight& f = *QoFight;
  Human* h = id < kWarUnitBase ? WarPlayer(f, id, WarTotal(f), true) : WarUnit(f, id);
  if (!h) return;
  h->MissTextOn = 1;
  h->MissText = "未命中";
  // The position is taken once from where the fighter is drawn now.
  h->MissTextX = h->PixelX + 110;
  h->MissTextY = h->PixelY - 12;
}

// ---- sub-codes 27, 28, 31, 32, 39, 44, 49 ----

void WarGroundItems(FieldReader& r) {
  while (r.Remaining() > 0) {
    const uint16_t item = r.NextU16("item id");
    const uint16_t row = r.NextU16("row");
    const uint16_t col = r.NextU16("column");
    const uint8_t b = r.NextU8("ground byte");
    // An entry outside the grid is dropped after its seven bytes were read. Several entries for
    // one cell overwrite each other, and the last one stays.
    if (!QoFight || !WarOnGrid(*QoFight, row, col)) continue;
    CellRecord& cell = QoFight->CellAt(row, col);
    cell.GroundItemId = item;
    cell.GroundItemPic = b;
    QoFight->ItemsPlaced = 1;
  }
}

void WarPickedUp(FieldReader& r) {
  const int32_t id = r.NonNegativeI32(0, "player id");
  const uint16_t item = r.U16(4, "item id");
  const uint16_t row = r.U16(6, "row");
  const uint16_t col = r.U16(8, "column");
  if (!QoFight) return;
  TQo_Fight& f = *QoFight;
  // The item leaves the ground only if the player is present in the battle; otherwise the cell
  // keeps it.
  if (!WarPlayer(f, id, f.PlayerCount, true)) return;
  if (id == WarOwnId()) AddNote(CutAtCharacter("捡到" + gamedata::ItemRecordOfId(item).Name(), 68), 0);
  if (!WarOnGrid(f, row, col)) return;
  CellRecord& cell = f.CellAt(row, col);
  cell.GroundItemId = 0;
  cell.GroundItemPic = 0;
}

// The effect slot of a skill code and its kind number; slot 0 none.
std::pair<int32_t, int32_t> WarEffectSlot(uint16_t skill) {
  // Slots 2 and 5 share the kind 60269 but are separate places, so the effect of skill 4102 can
  // stand beside that of 4158 or 4254. The last two share slot 5 and replace each other.
  switch (skill) {
    case 4086: return {1, 60267};
    case 4102: return {2, 60269};
    case 4106: return {3, 60270};
    case 4116: return {4, 60271};
    case 4158:
    case 4254: return {5, 60269};
    default: return {0, 0};
  }
}

void WarPlaceEffect(uint16_t first, uint16_t second, uint16_t skill, uint8_t value) {
  const auto [n, kind] = WarEffectSlot(skill);
  if (n == 0 || !qm_Qo) return;
  TQo::War19Slot& s = qm_Qo->War19Slots[static_cast<size_t>(n)];
  // There is one place per slot number, so a second effect of the same skill takes the place of
  // the first.
  s.SlotKind = kind;
  s.SlotCol = second;
  s.SlotRow = first;
  s.SlotRadius = value;
  if (n == 1) qm_Qo->War19FrameB = static_cast<uint8_t>(platform::Random(30));
  if (n == 3) qm_Qo->War19FrameD = static_cast<uint8_t>(platform::Random(30));
}

void WarFieldEffect(FieldReader& r) {
  const uint16_t first = r.U16(0, "first cell word");
  const uint16_t second = r.U16(2, "second cell word");
  const uint16_t skill = r.U16(4, "skill code");
  WarPlaceEffect(first, second, skill, r.U8(6, "effect byte"));
}

void WarClearEffect(FieldReader& r) {
  // The code sits at offset 4, as in WarFieldEffect. The two cell words before it are not looked
  // at, since the skill alone names the slot.
  const uint16_t skill = r.U16(4, "skill code");
  const auto [n, kind] = WarEffectSlot(skill);
  (void)kind;
  if (n == 0 || !qm_Qo) return;
  TQo::War19Slot& s = qm_Qo->War19Slots[static_cast<size_t>(n)];
  s.SlotKind = s.SlotCol = s.SlotRow = s.SlotRadius = 0;
}

void WarResetEffects(FieldReader& r) {
  // The list is the complete new set: slots it does not name stay empty, and a message without
  // entries removes them all.
  if (qm_Qo) qm_Qo->ClearWar19Slots();
  while (r.Remaining() > 0) {
    // The words are read into variables one by one because C++ does not fix the order in which the
    // arguments of a call are evaluated, and each read moves the reader.
    const uint16_t first = r.NextU16("first cell word");
    const uint16_t second = r.NextU16("second cell word");
    const uint16_t skill = r.NextU16("skill code");
    WarPlaceEffect(first, second, skill, r.NextU8("effect byte"));
  }
}

void WarTeammates(FieldReader& r) {
  while (r.Remaining() > 0) {
    const int32_t id = WarEntryId(r);
    const uint16_t row = r.NextU16("row");
    const uint16_t col = r.NextU16("column");
    const uint8_t map = r.NextU8("map byte");
    // The map arrives as one byte to be added to 17000, so 2 stands for map 17002.
    if (CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form) WarMarkerOnMap(id, row, col, 17000 + map);
  }
}

void WarCooldown(FieldReader& r) {
  const uint8_t b = r.U8(0, "skill button");
  // Buttons are counted from 0 in the message and skill slots from 1 in the form: button 3 is slot
  // 4.
  if (!CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form || !QoFight || b > 3) return;
  const Warkind19SkillSlot& s = CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form->SkillSlots[b + 1u];
  // The button's flag is its kind byte (1: a passive skill whose cooldown the server restarts).
  if (s.Kind == 1) CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form->SkillUsed(static_cast<uint16_t>(s.SkillId));
}

}  // namespace

void CompetitionsModule::ApplyWarKind19Message(const std::string& payload, BattleStart startBattle) {
  if (payload.empty()) return;
  const uint8_t sub = static_cast<uint8_t>(payload[0]);
  // The reader starts after the sub-code, so offset 0 in the handlers is byte 1 of the payload. It
  // works on the payload's own memory, which has to stay alive during the call.
  FieldReader r(std::string_view(payload).substr(1), "battle mode 19 message");
  switch (sub) {
    case 2: return WarHeroChosen(r);
    case 3: return WarTeamLists(r);
    case 4: return WarRoster(r, startBattle);
    case 5: return WarHeroBlocks(r);
    case 6: return WarStateBlocks(r);
    case 7: return WarStatsBlocks(r);
    case 8: return WarLives(r);
    case 9: return WarThirdValues(r);
    case 10:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 50:
    case 51:
    case 52:
    case 53:
    case 54: return WarHeroField(r, sub);
    case 11: return WarBags(r);
    case 19: return WarSpeeds(r);
    case 20: return WarHeroWords(r);
    case 21: return WarSkillLevels(r);
    case 22: return WarMoves(r);
    case 23: return WarBagCheck(r);
    case 24: return WarAttack(r, true);
    case 26: return WarBagEntry(r);
    case 27: return WarGroundItems(r);
    case 28: return WarPickedUp(r);
    case 29:
      // The control byte is read only while a battle exists; without one the message ends without
      // looking at its body.
      if (QoFight) WarSide2TargetsReset(*QoFight, r.U8(0, "control flag"));
      return;
    case 30: return WarLeave(r);
    case 31: return WarFieldEffect(r);
    case 32: return WarClearEffect(r);
    case 33: return WarAttack(r, false);
    case 34: return WarJump(r);
    case 35: return WarUnitEnters(r);
    case 36: return WarPlayersJoin(r, true);
    case 37: return WarPlayersJoin(r, false);
    case 38: return WarUnitLives(r);
    case 39: return WarResetEffects(r);
    case 40: return WarOwnTurn();
    case 41: return WarHeroLevels(r);
    case 42: return WarOwnReappears(r, startBattle);
    case 43: return WarUnitStates(r);
    case 44: return WarTeammates(r);
    case 45: return WarMiss(r);
    case 46: return WarWaitingRoomSlots(r);
    case 47:
      // Clearing the table takes away the link between ids and slots, so messages that go by slot
      // find nobody until a list fills it again. Fighters already placed are not removed here.
      return CompetitionsState::Of(CompetitionsModule::Get()).Warkind19SlotTable.Clear();
    case 48: return WarOwnFalls();
    case 49: return WarCooldown(r);
    default: return;  // 0, 1, 25 and above 54
  }
}

// The talk lines that open the battles between schools (mode 6) and the
// battles of mode 9, the school lookups behind them, and a mercenary's new
// behaviour mode in a running battle.
#include <algorithm>
#include <string>

#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "battle/qo_fight_tick.h"
#include "gamedata/npc_table.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

// The largest value the 16-bit Speaker can hold, so the casts below keep it unchanged.
constexpr int32_t kNarrator = 65535;

// Schools that have no row in kLines of SchoolTalkLine but still speak; the two lists do not
// overlap.
bool SchoolWithLine(int32_t s) {
  return s == 13 || s == 14 || (s >= 16 && s <= 18) || (s >= 20 && s <= 22) || s == 24 || s == 25 ||
         (s >= 27 && s <= 31) || s == 34 || s == 35 || s == 37 || (s >= 52 && s <= 55);
}

// The school of a fighter by its key: an NPC's from its NPC record, the own
// character's or a player's on the map from the man; known false when the
// player is not on the map.
int32_t FighterSchool(int32_t fighterId, int32_t npcIndex, bool& known) {
  // Assumed known until a player cannot be found. An NPC with an index outside the table still
  // counts as known, with school 0.
  known = true;
  // Ids from 100000000 upwards are NPCs; lower ones are characters.
  if (fighterId >= 100000000) {
    if (npcIndex <= 0 || npcIndex > static_cast<int32_t>(gamedata::kNpcCapacity)) return 0;
    return gamedata::NpcTable[static_cast<size_t>(npcIndex)].SchoolCode();
  }
  const Tqm_Man* man = nullptr;
  // The own character is compared first, so it is found even without a ManManager.
  if (const Tqm_Man* own = OwnMan(); own && static_cast<int32_t>(own->Id) == fighterId) man = own;
  else if (ManManager && fighterId > 0) man = ManManager->FindMan(static_cast<uint32_t>(fighterId));
  // Tells a player who is not on the map from one whose school number is 0; the callers treat the
  // two differently.
  if (!man) {
    known = false;
    return 0;
  }
  return man->SchoolNo;
}

}  // namespace

// The speaker number of a school: usually school * 1000 + 1, so 13 gives 13001, with four
// exceptions such as 25, which gives 25002. An unlisted school gives 0. The largest result, 55001,
// still fits the 16-bit Speaker.
int32_t TQo::SchoolTalkId(int32_t school) {
  switch (school) {
    case 10: return 10002;
    case 12: return 12002;
    case 23: return 23005;
    case 25: return 25002;
    default: break;
  }
  const bool listed = school == 11 || (school >= 13 && school <= 22) || school == 24 || (school >= 26 && school <= 37) ||
                      (school >= 52 && school <= 55);
  return listed ? school * 1000 + 1 : 0;
}

// Picks the school's line by whether both sides belong to the same school: school 10 says 42211 to
// another school and 42223 to its own. A result of 0 means the school has no line.
int32_t TQo::SchoolTalkLine(int32_t school, bool same) {
  struct Line {
    int32_t School, Different, Same;
  };
  static constexpr Line kLines[] = {{10, 42211, 42223}, {11, 42212, 42224}, {12, 42213, 42225}, {15, 42214, 42226},
                                    {19, 42215, 42227}, {23, 42216, 42228}, {26, 42218, 42230}, {32, 42219, 42231},
                                    {33, 42220, 42232}, {36, 42221, 42233}};
  for (const Line& l : kLines)
    if (l.School == school) return same ? l.Same : l.Different;
  return SchoolWithLine(school) ? 42224 : 0;
}

int32_t TQo::FighterSchoolTalkId(int32_t fighterId, int32_t npcIndex) {
  bool known = false;
  const int32_t school = FighterSchool(fighterId, npcIndex, known);
  return known ? SchoolTalkId(school) : 0;
}

int32_t TQo::FighterSchoolTalkLine(int32_t fighterId, int32_t npcIndex, bool same) {
  bool known = false;
  const int32_t school = FighterSchool(fighterId, npcIndex, known);
  return known ? SchoolTalkLine(school, same) : 0;
}

// Fills TalkTable from the start: two fixed lines for mode 9, and for mode 6 up to one line for
// each side plus a closing narrator line. Other modes leave the table untouched.
void TQo::PrepareTalkLines() {
  if (!QoFight) return;
  TQo_Fight& f = *QoFight;
  if (f.BattleMode == 9) {
    f.TalkTable[0] = TalkEntry{static_cast<uint16_t>(kNarrator), 50475};
    f.TalkTable[1] = TalkEntry{38520, 50476};
    return;
  }
  if (f.BattleMode != 6) return;
  // The scan below reads AllFighters, so the list has to be rebuilt from the current sides first.
  f.RebuildAllFighters();
  const Tqm_Man* ownMan = OwnMan();
  const int32_t ownId = ownMan ? static_cast<int32_t>(ownMan->Id) : 0;
  const uint8_t ownCamp = f.Players[0].Camp;
  int32_t own = 0, other = 0;
  int32_t key = 0, keyIndex = 0;
  const int32_t n = std::min<int32_t>(f.SideCapacity, TQo_Fight::kAllSlots);
  // Each opponent found overwrites the key, so the last one in the list speaks for the other side.
  for (int32_t i = 0; i < n; ++i) {
    const Human& h = f.AllFighters[i];
    const bool opponent = h.Present && h.KindId != 0 && h.KindId != ownId && h.Camp != ownCamp;
    if (!opponent) {
      if (ownId != 0 && h.KindId == ownId && ownMan) own = ownMan->SchoolNo;
      continue;
    }
    bool known = true;
    // An NPC is looked up by its CharId and table index; a player by KindId, which holds the
    // character id, with no index.
    if (h.CharId >= 100000000) {
      key = h.CharId;
      keyIndex = h.NpcTableIndex;
    } else {
      key = h.KindId;
      keyIndex = 0;
    }
    const int32_t school = FighterSchool(key, keyIndex, known);
    if (known) other = school;  // a player not on the map leaves the school as it was
  }
  const bool same = other == own;
  // Three lines, less one for each side without a school. With both schools known the narrator
  // stands at 2 and the empty entry at 3; with one, at 1 and 2; with none, at 0 and 1.
  int32_t lines = 3 - (other == 0 ? 1 : 0) - (own == 0 ? 1 : 0);
  if (other != 0) f.TalkTable[0] = TalkEntry{static_cast<uint16_t>(FighterSchoolTalkId(key, keyIndex)),
                                             FighterSchoolTalkLine(key, keyIndex, same)};
  else if (own != 0)
    f.TalkTable[0] = TalkEntry{static_cast<uint16_t>(FighterSchoolTalkId(ownId, 0)), FighterSchoolTalkLine(ownId, 0, same)};
  if (other != 0 && own != 0)
    f.TalkTable[1] = TalkEntry{static_cast<uint16_t>(FighterSchoolTalkId(ownId, 0)), FighterSchoolTalkLine(ownId, 0, same)};
  f.TalkTable[lines - 1] = TalkEntry{static_cast<uint16_t>(kNarrator), same ? 42234 : 42222};
  // Overwrites the slot after the narrator, so a line left from an earlier talk does not follow.
  f.TalkTable[lines] = TalkEntry{};
}

// Gives the order to the first present NPC the player owns and stops there. The order is written
// before the hook runs, because the hook gets only the fight and the slot; the behaviour record is
// copied into the fighter last, so that the copy includes what the hook changed.
void TQo::ApplyMercenaryMode(uint8_t mode) {
  if (!QoFight) return;
  TQo_Fight& f = *QoFight;
  const int32_t owner = f.Players[0].CharId;
  for (int32_t s = 0; s < f.NpcCount && s < TQo_Fight::kSideSlots; ++s) {
    Human& h = f.Npcs[s];
    if (!h.Present || h.OwnerId != owner) continue;
    h.MercenaryOrder = mode;
    if (BattleRuleHooks.InitFighterAi) BattleRuleHooks.InitFighterAi(f, s);
    h.Behaviour = f.BehaviourRecs[s];
    return;
  }
}

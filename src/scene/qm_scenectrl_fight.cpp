// The scene controller's share of fights: the battle field a fight request
// names, the fight of a map event with the limits of its battle-field
// file, and the battle start's set-up of the battle object (sides,
// opponents, the layout of a headquarters-like field).
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "gamedata/npc_table.h"
#include "graphics/mrgfile.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "scene/hq_scene_hooks.h"
#include "scene/mib_draw.h"
#include "scene/mib_eventpack.h"
#include "scene/mib_objarray.h"
#include "scene/qm_scenectrl.h"
#include "scene/wex_scenehandle.h"
#include "world/qm_groupmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_placement.h"
#include "world/qm_role.h"

namespace {

// Gathers the request for a fight and fills the battle object's setup record when a battle starts.
// ChooseBattleField picks the field from the scene, the two Prepare methods add options and a
// random value, and RequestEventFight overrides parts of that from the event's war record before
// passing it to a hook. SetupEventBattle and SetupBattleField write sides and opponents into the
// record the BattleSetup hook returns. LayOutBattleZone acts only when ZoneSetUp is set there.
// FightRequest outlives a request, so a field that one path leaves alone still holds its earlier
// value.
constexpr int32_t kFightRandomRange = 113465536;
// Room for 3000 building records of four bytes each.
constexpr size_t kZoneLayoutBytes = 12000;

// The fight part of an effect of the map's table; null for a number past it.
const TMib_War* WarOfEffect(int32_t effectId) {
  // The pointer returned leads into the pack's own table, so it is for use at once and not for
  // keeping. The number is tested against both Count and the real vector size, as the two may
  // differ.
  const TMib_EventPack* pack = Mib_Event;
  if (!pack || effectId < 0 || effectId >= pack->EffectTable.Count ||
      static_cast<size_t>(effectId) >= pack->EffectTable.Items.size())
    return nullptr;
  return &pack->EffectTable.Items[static_cast<size_t>(effectId)].War;
}

// A new character's battles are fought alone: combat experience below 501
// outside a group that counts.
bool FightsAlone() {
  // Without a role the answer is no, so the full opponent list is used.
  if (!qm_Role1 || qm_Role1->FCombatExp >= 501) return false;
  const Tqm_Man* own = OwnMan();
  const bool counts = own && own->Group != 0 && qm_GroupManager && qm_GroupManager->OwnGroup();
  return !counts;
}

// The limit of 19 counts bytes, not characters; a shorter name passes unchanged.
std::string CutName(const std::string& name) { return name.substr(0, std::min<size_t>(name.size(), 19)); }

}  // namespace

// ---- the fight request ------------------------------------------------------------------

void Tqm_SceneCtrl::ChooseBattleField() {
  // Scene kinds without a case, and a missing own character, leave FieldKind and FieldId as the
  // previous request set them. RequestEventFight has to allow for that.
  const Tqm_Man* own = OwnMan();
  if (!own) return;
  const int32_t x = own->GetX(), y = own->GetY();
  switch (SceneKind) {
    case 0:
      FightRequest.FieldKind = 4;
      if (MibDraw) {
        // The field is worked out from the position and the facing, and BattleFieldId is read only
        // after that call. Without MibDraw the kind becomes 4 but the old id stays.
        MibDraw->ComputeBattleField(static_cast<uint16_t>(x), static_cast<uint16_t>(y), own->Dir);
        FightRequest.FieldId = MibDraw->BattleFieldId;
      }
      return;
    case 1:
      FightRequest.FieldKind = 1;
      // Map number and area share one id: map 123 with area 4 gives 12304, and without a scene
      // handle the area counts as 0, giving 12300.
      FightRequest.FieldId =
          static_cast<uint32_t>((SceneHandle ? SceneHandle->NearestBattleArea(x, y) : 0) + MapId * 100);
      return;
    case 6:
      FightRequest.FieldKind = 5;
      FightRequest.FieldId = MapId;
      return;
    default:
      return;
  }
}

// The target is changed in place for the caller: with optionA 0 a target of 250 becomes 100000250,
// the same offset SetupBattleField puts on an opponent's Id.
void Tqm_SceneCtrl::PrepareBattle(int64_t& target, uint8_t kind, uint8_t optionB, uint8_t optionA, uint8_t optionC,
                                  uint8_t optionD) {
  TFightRequest& r = FightRequest;
  r.RequestKind = kind;
  r.OptionB = optionB;
  r.OptionA = optionA;
  if (optionA == 0) target += 100000000;
  ChooseBattleField();
  // Has to follow ChooseBattleField, which would otherwise overwrite this map's fixed field.
  if (MapId == 1801) {
    r.FieldKind = 8;
    r.FieldId = 990200;
  }
  r.OptionC = optionC;
  r.OptionD = optionD;
  r.RandomValue = static_cast<uint32_t>(platform::Random(kFightRandomRange));
}

void Tqm_SceneCtrl::PrepareEventBattle(uint8_t kind, uint8_t optionB, uint8_t optionA, uint8_t optionC,
                                       uint8_t optionD) {
  TFightRequest& r = FightRequest;
  r.RequestKind = kind;
  r.OptionB = optionB;
  r.OptionA = optionA;
  ChooseBattleField();
  // Without the hook the kind is -1, which reads as no ship below.
  const int32_t shipKind = SceneHooks.OwnShipKind ? SceneHooks.OwnShipKind() : -1;
  // The two harbour maps keep the field of the scene (9852 only without
  // a ship list).
  if (MapId == 9851 || (MapId == 9852 && shipKind < 0)) return;
  // The division takes in maps 9800 to 9899. Map 9852 with ship kind 1 ends at field 990300, with
  // ship kind 0 at 990200; map 1801 gets 990200 whatever the ship.
  if (MapId == 1801 || MapId / 100 == 98) {
    r.FieldKind = 8;
    r.FieldId = 990200;
    if (MapId / 100 == 98 && (shipKind == 1 || shipKind == 2)) r.FieldId = 990300;
  }
  r.OptionC = optionC;
  r.OptionD = optionD;
  r.RandomValue = static_cast<uint32_t>(platform::Random(kFightRandomRange));
}

void Tqm_SceneCtrl::RequestEventFight(uint16_t effectId, uint16_t x, uint16_t y, uint8_t facing,
                                      uint16_t objectIndex) {
  (void)x, (void)y, (void)facing;
  // The index is checked against the capacity before the object is read, so an index past it
  // simply counts as not kind 3.
  const bool kind3 = objectIndex < TMib_objArray::kCapacity && MibObjects &&
                     MibObjects->Items[objectIndex].objType == 3;
  const uint8_t b = kind3 ? 2 : 0;
  // Runs first because the event's own field and options, set below, must win over the general
  // choice.
  PrepareEventBattle(1, 1, b, 0, 0);
  TFightRequest& r = FightRequest;
  const TMib_War* war = WarOfEffect(effectId);
  // An unknown effect and an effect with fight number 0 take the same path: the field chosen from
  // the scene stands.
  const int32_t n = war ? war->FightId : 0;
  if (n == 0) {
    const bool flagged = war && war->Flag2 != 0;
    r.OptionC = flagged ? 1 : 0;
    r.OptionD = flagged ? 3 : 0;
    EventFight = 0;
  } else {
    r.FieldKind = 3;
    r.FieldId = static_cast<uint32_t>(n);
    EventFight = 1;
  }
  // A battle-field file's limits give the options; a field kind 3 left from
  // an earlier request (where the field choice leaves the field alone) looks
  // up the limits entry "0", and a missing entry keeps the old limits.
  if (r.FieldKind == 3) {
    // These defaults hold when option C does not come out as 1. Option C is then read from byte 16
    // of the first limits record, except for fight 55012, where it is fixed at 1, which in turn
    // makes option D 3.
    r.OptionC = 0;
    r.OptionD = 1;
    // Only the bare number in this path matters, since LoadFightLimits strips folder and extension
    // and looks the rest up in the archive.
    LoadFightLimits(platform::ProgramFolder() + "\\rol\\" + std::to_string(n) + ".xxx");
    r.OptionC = n == 55012 ? 1 : r.Limits[0][16];
    if (r.OptionC == 1) r.OptionD = 3;
  }
  // The monster's id is asked for only when the object was of kind 3; otherwise 0 is sent.
  const uint16_t monster = b == 2 && SceneHooks.EngagedMonsterId ? SceneHooks.EngagedMonsterId() : 0;
  if (SceneHooks.SendFightRequest)
    SceneHooks.SendFightRequest(0, r.RequestKind, r.OptionB, r.OptionA, r.FieldKind, r.OptionC, r.OptionD, r.FieldId,
                                r.RandomValue, effectId, monster);
}

void Tqm_SceneCtrl::LoadFightLimits(const std::string& path) {
  // Reduces a path such as rol\55012.xxx to the entry name 55012. A dot before the last slash
  // belongs to a folder and is not taken for an extension.
  const size_t slash = path.find_last_of("\\/");
  const size_t start = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = path.find_last_of('.');
  const std::string name = path.substr(start, dot == std::string::npos || dot < start ? std::string::npos : dot - start);
  try {
    Tqm_MrgFile archive("rol\\Lim.mrg");
    const int32_t index = archive.FindEntry(name);
    if (index < 0) return;
    const std::vector<uint8_t> bytes = archive.ReadEntryBytes(index);
    FieldReader r(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                  "battle field limits (rol\\Lim.mrg)");
    // All 52 bytes are taken in one span before either copy, so a short entry cannot replace one
    // record and leave the other old.
    const std::string_view both = r.Span(0, 52, "limit records");
    std::copy_n(both.begin(), 26, FightRequest.Limits[0].begin());
    std::copy_n(both.begin() + 26, 26, FightRequest.Limits[1].begin());
  } catch (const std::exception& e) {
    // A damaged archive or a short entry keeps the old limits.
    LogWarning("battle field limits " + name + ": " + e.what());
  }
}

// ---- the battle start -----------------------------------------------------------------------

void Tqm_SceneCtrl::EndFightAction() {
  // Moves the queue on only if the action now running is a fight (kind 2), so another kind of
  // action at the front is not cut off.
  if (ActionBusy && !Actions.empty() && Actions.front()->Kind == 2) NextAction();
}

namespace {

// Both side records cleared as a battle start leaves them: set 2's last two
// bytes stay; set 2's elimination switch and set 1's own-fall switch are 1.
void ClearSides(TBattleSetup& s) {
  // Saved before the whole array is wiped, because the assignment below clears both sets. Index 0
  // is set 1 and index 1 is set 2.
  const uint8_t keepSide = s.OutcomeRules[1].NonLethal, keepLast = s.OutcomeRules[1].LastByte;
  s.OutcomeRules = {};
  s.OutcomeRules[1].NonLethal = keepSide;
  s.OutcomeRules[1].LastByte = keepLast;
  s.OutcomeRules[1].EliminationOn = 1;
  s.OutcomeRules[0].OwnFallLoses = 1;
}

// The battle object's setup record with the fields both setups fill first;
// null without a battle object.
TBattleSetup* OpenSetup(int32_t starter, int32_t battleMap, uint8_t sideKind, uint8_t battleType, uint8_t flag,
                        uint8_t byteValue) {
  TBattleSetup* setup = SceneHooks.BattleSetup ? SceneHooks.BattleSetup() : nullptr;
  if (!setup) return nullptr;
  setup->StarterId = starter;
  setup->Map = battleMap;
  setup->SideKind = sideKind;
  setup->BattleType = battleType;
  setup->Flag = flag;
  setup->LoadReport = byteValue;
  return setup;
}

}  // namespace

// Fills the record for a battle begun by a map event: first the rules and opponents, then the
// events that follow a win or a loss. Without a battle object nothing changes, not even the event
// pack.
void Tqm_SceneCtrl::SetupEventBattle(int32_t starter, uint16_t effectId, int32_t tail, uint8_t byteValue,
                                     uint8_t flag, int32_t battleMap, uint8_t mode, uint8_t sideByte,
                                     uint8_t battleType, uint8_t sideKind) {
  TBattleSetup* setup = OpenSetup(starter, battleMap, sideKind, battleType, flag == 1 ? 1 : 0, byteValue);
  if (!setup) return;
  TBattleSetup& s = *setup;
  s.EventId = effectId;
  // Stands in for an unknown effect, so the code below can read f without testing for null. It is
  // built once, on first use.
  static const TMib_War kNoWar = [] {
    TMib_War w;
    w.Reset();
    return w;
  }();
  const TMib_War* found = WarOfEffect(effectId);
  const TMib_War& f = found ? *found : kNoWar;
  ClearSides(s);
  // The event's second list gives set 1 (what loses), its first set 2 (what wins).
  for (const TMib_War::Entry& e : f.List2) {
    // If a list holds the same kind twice, the later entry wins.
    if (e.A == 1) s.OutcomeRules[0].KillKind = e.B;
    else if (e.A == 2) s.OutcomeRules[0].TimeLimit = static_cast<uint16_t>(e.C);
  }
  for (const TMib_War::Entry& e : f.List1) {
    OutcomeRuleSet& win = s.OutcomeRules[1];
    switch (e.A) {
      case 1: win.KillKind = e.B; break;
      // Kind 2 fills the byte after the kill kind, which no rule reads.
      case 3: win.TimeLimit = static_cast<uint16_t>(e.C); break;
      case 4:
        win.GoalCol = static_cast<uint8_t>(e.D);
        win.GoalRow = static_cast<uint8_t>(e.E);
        break;
      case 5:
        win.WeakenKind = e.B;
        win.WeakenLife = e.C;
        break;
      default: break;
    }
  }
  // Must come after ClearSides, which zeroes this byte of set 1.
  s.OutcomeRules[0].NonLethal = sideByte;
  // In other modes FightFlag and FightValue are left untouched.
  if (mode == 1 || mode == 4 || mode == 8 || mode == 12) {
    s.FightFlag = f.Flag;
    s.FightValue = f.Flag2 == 1 ? static_cast<uint8_t>(f.Value) : 0;
  }
  s.Opponents.clear();
  if (sideKind == 0 || sideKind == 2) {
    const bool alone = FightsAlone();
    // A lone fighter gets exactly one opponent, whether the event names none or five. Otherwise
    // the list is cut at the record's capacity.
    const size_t count =
        alone ? 1 : std::min(f.NamedList.size(), TBattleSetup::kOpponentCapacity);
    uint32_t total = 0;
    for (size_t i = 0; i < count; ++i) {
      // The single opponent of a lone fighter whose event lists none is a blank entry.
      const TMib_War::Named named = i < f.NamedList.size() ? f.NamedList[i] : TMib_War::Named{};
      TBattleOpponent o;
      o.Number = named.Id;
      o.ObjectIndex = 0;
      o.Name = CutName(named.Name);
      o.Byte = named.Tail[1];
      o.Count = named.Tail[2];
      // Each entry can stand for several fighters: two entries with counts 3 and 2 give
      // OpponentCount 2 and Side2Planned 5.
      total += o.Count;
      s.Opponents.push_back(std::move(o));
    }
    s.OpponentCount = static_cast<uint8_t>(count);
    s.Side2Planned = alone ? 1 : static_cast<uint8_t>(total);
  }
  s.TailValue = tail;
  TMib_EventPack* pack = Mib_Event;
  // Rules and opponents are complete by now; without a pack only the win and lose events are
  // skipped.
  if (!pack) return;
  const bool noList = battleType == 5 || battleType == 6 || battleType == 8;
  if (!noList) {
    pack->WinEvent = f.WinEvent;
    pack->LoseEvent = f.LoseEvent;
  } else if (battleMap >= 5601 && battleMap <= 5708) {
    // This looks at the events the pack already held, before the effect's own replace them.
    if ((pack->WinEvent == -1 && pack->LoseEvent == -1) || battleType == 6) {
      pack->FWaitResult = 0;
      if (SceneHooks.SendOption5) SceneHooks.SendOption5(1);
      return;
    }
    pack->WinEvent = f.WinEvent;
    pack->LoseEvent = f.LoseEvent;
    pack->FWaitResult = 1;
    if (SceneHooks.SendOption5) SceneHooks.SendOption5(2);
  } else {
    pack->WinEvent = -1;
    pack->LoseEvent = -1;
    pack->FWaitResult = 0;
  }
  const Tqm_Man* own = OwnMan();
  // A follower in a group neither waits for the result nor sends a message, though the pack keeps
  // the events set above.
  if (own && own->GroupFollower()) {
    pack->FWaitResult = 0;
    return;
  }
  const bool none = pack->WinEvent == -1 && pack->LoseEvent == -1;
  pack->FWaitResult = none ? 0 : 1;
  if (SceneHooks.SendOption5) SceneHooks.SendOption5(none ? 1 : 2);
}

// Folds two ranges of headquarters numbers onto the same battle maps: 999901 and 999911 both give
// 9601. Any other number comes back unchanged.
int32_t Tqm_SceneCtrl::HqBattleMap(int32_t m) {
  switch (m) {
    case 999901: case 999911: return 9601;
    case 999902: case 999912: return 9602;
    case 999903: case 999913: return 9603;
    case 999914: return 9604;
    case 999915: return 9605;
    default: return m;
  }
}

// Fills the record for a battle without a map event, with at most one opponent. The zone fields
// are reset first so that nothing of an earlier battle's layout remains.
void Tqm_SceneCtrl::SetupBattleField(int32_t starter, uint8_t flag, uint8_t byteValue, uint8_t sideKind, uint8_t mode,
                                     uint8_t sideByte, uint8_t battleType, int32_t battleMap, int32_t tail,
                                     uint16_t objectIndex) {
  TBattleSetup* setup = OpenSetup(starter, battleMap, sideKind, battleType, flag, byteValue);
  if (!setup) return;
  TBattleSetup& s = *setup;
  s.ZoneSetUp = false;
  s.ZoneFile.clear();
  s.ZoneBuildings.clear();
  const Tqm_Man* own = OwnMan();
  const bool hqMap = battleMap >= 999901 && battleMap <= 999903;
  // Marks the zone for laying out but reads no layout file, so the building list stays empty in
  // this mode.
  if (mode == 13 && hqMap) {
    s.Map = HqBattleMap(battleMap);
    if (own) s.StarterId = own->Id;
    s.ZoneSetUp = true;
  }
  if (mode == 13 && battleMap == 13600) s.Map = 136;
  if (mode == 11 || mode == 15 || (mode == 12 && hqMap)) {
    s.Map = HqBattleMap(battleMap);
    if (own) s.StarterId = own->Id;
    // The file number comes from the converted map: 9601 % 9600 is 1, so mode 15 reads
    // dat\Bomb1.dat and the other modes dat\NpcRace1.dat.
    const std::string file = std::string(mode == 15 ? "dat\\Bomb" : "dat\\NpcRace") + std::to_string(s.Map % 9600) + ".dat";
    std::ifstream in(platform::ProgramPath(file), std::ios::binary);
    if (in) {
      // The buffer starts as zeros, so a file shorter than 12000 bytes leaves records of kind 0,
      // which the loop passes over.
      std::vector<uint8_t> layout(kZoneLayoutBytes, 0);
      in.read(reinterpret_cast<char*>(layout.data()), static_cast<std::streamsize>(layout.size()));
      const FieldReader r(std::string_view(reinterpret_cast<const char*>(layout.data()), layout.size()), "zone layout");
      s.ZoneSetUp = true;
      s.ZoneFile = file;
      for (size_t at = 0; at + 4 <= kZoneLayoutBytes; at += 4) {
        const uint8_t kind = r.U8(at, "building kind");
        // An empty record does not end the list; later ones are still read. The fourth byte of a
        // record is not used.
        if (kind == 0) continue;
        s.ZoneBuildings.push_back({kind, r.U8(at + 1, "first coordinate"), r.U8(at + 2, "second coordinate")});
      }
    }
  }
  ClearSides(s);
  s.OutcomeRules[0].NonLethal = sideByte;
  s.Opponents.clear();
  s.OpponentCount = 0;
  s.Side2Planned = 0;
  const bool noList = battleType == 5 || battleType == 6 || battleType == 8;
  if (!noList && (sideKind == 0 || sideKind == 2)) {
    TBattleOpponent o;
    // Starter 312345 gives Id 100312345 and Number 12345. The parameter is used here, not
    // StarterId, which may have been replaced by the own character's id above.
    o.Id = 100000000u + static_cast<uint32_t>(starter);
    o.Number = static_cast<uint16_t>(static_cast<uint32_t>(starter) % 100000);
    o.ObjectIndex = objectIndex;
    // An object index past the map's objects or an NPC number without a
    // record gives an empty name.
    if (objectIndex != 0) {
      if (objectIndex < TMib_objArray::kCapacity && MibObjects) o.Name = CutName(MibObjects->Items[objectIndex].Name);
    } else if (const int16_t at = gamedata::FindNpcRecord(o.Number); at > 0) {
      o.Name = CutName(gamedata::NpcTable[static_cast<size_t>(at)].Name());
    }
    o.Byte = 0;
    o.Count = 1;
    s.Opponents.push_back(std::move(o));
    s.OpponentCount = 1;
    s.Side2Planned = 1;
  }
  s.TailValue = tail;
}

// Needs SetupBattleField to have run, as that is where ZoneSetUp is set.
void Tqm_SceneCtrl::LayOutBattleZone() {
  TBattleSetup* setup = SceneHooks.BattleSetup ? SceneHooks.BattleSetup() : nullptr;
  if (!setup || !setup->ZoneSetUp) return;
  // Both stay 0, and are passed on as 0, if no hook loads the floor.
  int32_t width = 0, height = 0;
  if (HqSceneHooks.LoadZoneFloor) HqSceneHooks.LoadZoneFloor(setup->Map, width, height);
  if (const Tqm_Man* own = OwnMan()) {
    int32_t x = own->GetX(), y = own->GetY();
    // Changes x and y in place, so the character is put at the corrected spot.
    Tqm_Placement::NudgeOffBlockedInHouse(x, y);
    Place(x, y);
  }
  SetMapSizeAndCentre(width, height);
  if (HqSceneHooks.PlaceZoneBuildings) HqSceneHooks.PlaceZoneBuildings(setup->ZoneBuildings);
}

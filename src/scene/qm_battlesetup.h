// The records of a fight: the request the client sends for a fight (with
// the battle field it chose) and the values a battle start copies into the
// battle object (the two sides' outcome rule sets, the opponents and the
// headquarters field's layout).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The fight request (message 0x30) as prepared before it is sent.
struct TFightRequest {
  uint8_t RequestKind = 0;
  // 1 element scene, 3 battle-field file of a map event, 4 map view,
  // 5 headquarters zone, 8 fixed special field.
  uint8_t FieldKind = 0;
  uint8_t OptionA = 0, OptionB = 0, OptionC = 0, OptionD = 0;
  uint32_t FieldId = 0;
  uint32_t RandomValue = 0;  // 0 <= r < 113,465,536, new for each request
  // The two side limit records of the last battle-field file read
  // ("rol\Lim.mrg"); byte 16 of the first decides OptionC.
  std::array<std::array<uint8_t, 26>, 2> Limits{};
};

// A rule set of a battle's outcome rules, one per side record of a battle
// start: set 1's hits lose (11), set 2's win (22). 0 in a field means the set
// has no such rule. Only set 2's EliminationOn, set 1's OwnFallLoses and set
// 1's NonLethal are switches. The record's spare bytes after the kill kind
// and after the goal row are read by no rule and not kept.
struct OutcomeRuleSet {
  uint8_t EliminationOn = 0;
  uint8_t OwnFallLoses = 0;
  uint16_t KillKind = 0;
  uint16_t TimeLimit = 0;  // seconds of the battle clock
  uint8_t GoalCol = 0, GoalRow = 0;
  uint16_t WeakenKind = 0;
  int32_t WeakenLife = 0;
  // Set 1 (the start's side byte): a fighter whose life drops below 2 is out
  // instead of killed.
  uint8_t NonLethal = 0;
  uint8_t LastByte = 0;
};

// An opponent entry of a battle start: a group of Count fighters of NPC
// kind Number (0: the group adds none), named after the map's event object
// ObjectIndex (0 none) or their NPC record, or Name when it is not empty.
struct TBattleOpponent {
  uint32_t Id = 0;
  uint16_t Number = 0;
  uint16_t ObjectIndex = 0;
  std::string Name;  // at most 19 characters
  uint8_t Byte = 0;
  uint8_t Count = 0;
};

// A building of a headquarters-like battle field's layout file.
struct TZoneBuilding {
  uint8_t Kind = 0;
  uint8_t First = 0, Second = 0;
};

struct TBattleSetup {
  static constexpr size_t kOpponentCapacity = 256;
  int32_t StarterId = 0;
  int32_t Map = 0;
  // 0 and 2 build an opponent list and count side 2's start cells; 1 keeps
  // the start line and the side-2 fighters left unplaced; 2 scatters the
  // start line's ground areas.
  uint8_t SideKind = 0;
  uint8_t BattleType = 0;   // 5, 6 and 8 build none
  uint8_t Flag = 0;
  uint8_t LoadReport = 0;   // the byte the battle's load report (0xDB) sends
  int32_t TailValue = 0;
  uint16_t EventId = 0;     // the effect of a map event's battle
  uint8_t FightFlag = 0;
  uint8_t FightValue = 0;
  // The two side records: [0] is set 1, [1] set 2.
  std::array<OutcomeRuleSet, 2> OutcomeRules{};
  uint8_t OpponentCount = 0;  // wraps as a byte
  // The number of side-2 fighters planned: the opponents' total (a byte
  // that wraps), then lowered by the side set-up and the placement.
  uint8_t Side2Planned = 0;
  std::vector<TBattleOpponent> Opponents;  // at most kOpponentCapacity
  // The field is a headquarters zone to lay out (LayOutBattleZone): the
  // zone of Map with ZoneBuildings (none: only its fixed structures), and
  // the layout file's name with its buildings in file order.
  bool ZoneSetUp = false;
  std::string ZoneFile;
  std::vector<TZoneBuilding> ZoneBuildings;
};

// The advanced-skill object: automatic advanced-skill work and composing.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TPelk_HighLevelSkill {
 public:
  uint8_t State = 1;        // 0 while its work runs
  uint8_t PorterFlag = 0;   // a porter carries the composing
  int32_t ComposeValue = 0;
  int32_t ActionValue = 0;
  uint8_t Running = 0;
  // Proficiency doubled by an item (1..4), 0 when not.
  uint8_t ProficiencyBoost = 0;
  // The timed effects of two food items: the bread's satiety and the
  // mineral water's drink effect.
  uint8_t BreadEffect = 0;
  uint8_t WaterEffect = 0;
  // The 17 timed pill and scroll entries (9 bytes each), cleared when the
  // alternate game server is taken into use.
  std::array<std::array<uint8_t, 9>, 17> TimedItems{};
  // The advanced skill (1-based) whose points changed last, 0 none, and when.
  uint8_t RecentSkill = 0;
  uint32_t RecentTime = 0;
  // The work in progress (InProgress not 0): mode 0 advanced skill
  // PractisedSkill (1-based), 1 the special work skill, 2 a basic work
  // skill (BasicWorkIndex, or the slot of WorkTargetId in the second table).
  int32_t InProgress = 0;
  uint8_t WorkMode = 0;
  uint8_t PractisedSkill = 0;
  int32_t WorkTargetId = 0;
  uint8_t BasicWorkIndex = 0;
  uint8_t SpecialLevel = 0;
  int32_t SpecialValue = 0;
  // Encounter places may start their fight without the walking distance.
  uint8_t DirectEncounter = 0;
  // 1 while the authorisation question grants (the friend names are offered),
  // else it withdraws one of the authorised names.
  uint8_t GrantingMode = 0;
  // The players the own advanced skills are authorised to; "" an empty slot.
  std::array<std::string, 5> GrantedNames;
  // 1 once the player owns a strongbox (the strongbox commands need it).
  uint8_t StrongBoxOwned = 0;

  // The logistics centre and bank vault lists: item id, the item's own word
  // and the count of one stored item.
  struct LogisticsItem {
    uint16_t ItemId = 0;
    uint16_t Word = 0;
    uint16_t Count = 0;
  };
  // The items that can be put into the bank vault (at most 100) with their
  // names, the amount being put and whether a put is under way.
  std::vector<LogisticsItem> PutList;
  std::vector<std::string> PutNames;
  int32_t PutAmount = 0;
  uint8_t Storing = 0;
  // Another player's logistics centre (at most 500 items) and its owner.
  std::vector<LogisticsItem> OtherList;
  int32_t OtherOwnerId = 0;
  // The players who authorised the own player (at most 20 names).
  std::vector<std::string> GrantorNames;
  // The four grades of the advanced skills (1..4 at 0..3).
  std::array<uint8_t, 4> Grades{};

  // Ends the work: the end request, state 1, cursor 0, pick mode and the
  // scene's work flag off, "工作结束" in the message log.
  void EndWork();
};

// The one instance; null while it does not exist.
extern TPelk_HighLevelSkill* HighLevelSkill;

// The skill lists behind teaching and studying, as the server sends them
// (code 185): the skills a master can teach, the skills the player can
// study, the teaching rules text, the learning conditions a master set for
// the skills he teaches and the levels of the special skills. One instance;
// the teaching and study windows read it.
#pragma once
#include <array>
#include <cstdint>
#include <string>

class Wex_TeachLists {
 public:
  static constexpr int kListSize = 65;
  static constexpr int kConditionRows = 16;
  static constexpr int kConditionValues = 26;
  static constexpr int kSpecialLevels = 16;
  static constexpr size_t kNameMax = 18;
  static constexpr size_t kRulesMax = 100;

  struct SkillEntry {
    uint16_t SkillId = 0;  // 0 = free
    uint16_t Level = 0;
    std::string Name;      // at most kNameMax bytes
    uint8_t Changed = 0;   // edited since the last set or reset
    uint8_t Selected = 0;  // the entry whose level was last asked for
  };
  // A teachable skill: the working copy the teaching window edits and the
  // copy kept as received.
  struct TeachableEntry {
    SkillEntry Work;
    SkillEntry Kept;
  };
  struct ConditionRow {
    uint16_t SkillId = 0;  // 0 = free row
    std::array<uint32_t, kConditionValues> Values{};
  };
  struct SpecialLevel {
    uint16_t SkillId = 0;
    uint8_t Level = 0;
  };

  std::array<TeachableEntry, kListSize> Teachable{};
  std::array<SkillEntry, kListSize> Study{};
  // Entries of the last list received (both lists share it).
  uint8_t ListCount = 0;
  // The teaching column has been filled once (a teachable list or the rules
  // arrived, or the teaching window's first opening filled it); until then a
  // master cannot take a disciple.
  uint8_t ListArrived = 0;
  std::string RulesText;  // at most kRulesMax bytes
  std::array<ConditionRow, kConditionRows> Conditions{};
  std::array<SpecialLevel, kSpecialLevels> SpecialLevels{};

  // Entry (0..64) of the lists; "invalid index" outside. A received
  // teachable entry keeps the slot's changed and selected flags.
  static SkillEntry MakeEntry(uint16_t skillId, uint16_t level, const std::string& name);
  void SetTeachable(int index, const SkillEntry& entry);
  void SetStudy(int index, const SkillEntry& entry);
  // True when a special skill entry holds the skill with a level above 31.
  bool HasSpecialLevelAbove31(uint16_t skillId) const;
};

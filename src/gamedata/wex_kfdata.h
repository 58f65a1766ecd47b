// The martial-skill tables: skill names (dat\KFName.dat), skill attributes
// (dat\KFAtr.dat) and learning rules (dat\KFLearn.dat), the classes of skill
// ids, the effect grade rules, the special move names and the learning check.
// Pure data: the role values the learning check needs come in a
// KFLearnerView that the caller fills.
//
// Each file: u16 count, then count packed little-endian records.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gamedata {

inline constexpr size_t kSkillNameRecSize = 35;
inline constexpr size_t kSkillAttrSize = 77;
inline constexpr size_t kLearnRuleSize = 86;
inline constexpr size_t kMadeSkillRecSize = 24;

struct SkillNameRec {
  int32_t Id = 0;
  std::string Name;  // GBK, at most 30 bytes
};

struct SkillAttr {
  std::array<uint8_t, kSkillAttrSize> Bytes{};  // the record as stored
  int32_t Id() const;
  uint8_t BattleByte() const { return Bytes[4]; }
  uint8_t Category(int i) const { return Bytes[7 + i]; }  // i = 0..2
  float CurveA() const;
  float CurveB() const;
  float CurveC() const;
  int16_t ZoneValue() const;
  uint8_t Kind() const { return Bytes[72]; }
  uint8_t TeachClass() const { return Bytes[73]; }
  uint8_t ListFlag() const { return Bytes[76]; }
};

struct LearnRule {
  uint16_t SkillId = 0;
  uint16_t School = 0;
  uint8_t SexRule = 0;
  int16_t LowestGoodEvil = 0, HighestGoodEvil = 0;
  uint8_t Forbidden = 0;
  std::array<uint8_t, 3> LifeCodes{}, LifeLevels{};
  std::array<uint8_t, 2> ArtCodes{};
  std::array<uint16_t, 2> ArtLevels{};
  std::array<uint16_t, 3> SkillIds{}, SkillLevels{};
  std::array<uint8_t, 8> AttrCodes{};
  std::array<int32_t, 8> AttrValues{};
  uint32_t LowestItem = 0, HighestItem = 0;
};

// A player-made skill as the server sends it (24 bytes).
struct MadeSkillRec {
  uint16_t Id = 0;
  uint8_t Base = 0;
  uint8_t Byte3 = 0;
  std::array<uint8_t, 4> Pictures{};
  uint8_t Byte8 = 0;
  std::string Name;  // at most 14 bytes
};

// The tables parsed from file bytes. A record that does not fit its file
// raises TFieldError naming the file and the field.
std::vector<SkillNameRec> ParseSkillNames(std::string_view bytes);
std::vector<SkillAttr> ParseSkillAttrs(std::string_view bytes);
std::vector<LearnRule> ParseLearnRules(std::string_view bytes);
MadeSkillRec ParseMadeSkill(std::string_view bytes);

// ---- skill ids -------------------------------------------------------------
// The class of an id, by the length of its decimal text.
enum class KFIdClass { Ordinary, OrdinaryVariant, Made, MadeVariant, Other };
KFIdClass ClassOfSkillId(int32_t id);
// The key of the lookups: the id, or id div 100 for the variant classes.
int32_t SkillKeyOf(int32_t id);
bool IsOrdinaryId(int32_t id);  // 4 or 6 digits
bool IsMadeId(int32_t id);      // 5 or 7 digits

// ---- effect grades ---------------------------------------------------------
// The grade of the four-digit skill's effect at the step and level; forLevel
// picks the rules of GetEffectGradeForLevel (1335 and 2618 differ).
int32_t EffectGradeRule(int32_t skillId, int32_t step, int32_t level, bool forLevel);

// ---- special moves ---------------------------------------------------------
// The named-move table entry of a six-digit id 55GGVV, or -1.
int32_t MoveNameEntry(int32_t id);

// The 1-based position of the last ch in text (first 255 bytes), 0 if none.
uint8_t LastCharPos(std::string_view ch, std::string_view text);

// ---- the learning check ----------------------------------------------------
// The own role's values that the learning check reads.
struct KFLearnerView {
  bool LearnPending = false;  // a learn-from-master request is under way
  uint16_t School = 0;
  uint8_t SexCode = 1;  // 1 or 2
  bool Castrated = false;
  struct Skill {
    uint16_t Id = 0;
    uint16_t Level = 0;
  };
  std::array<Skill, 50> Skills{};
  uint8_t SchoolSkillLevel = 0;
  uint16_t ReadingLevel = 0, TradingLevel = 0;
  std::array<uint16_t, 15> ArtLevels{};  // basic arts 1..15
  // Attributes by code: 30-36 (bytes), 41, 42, 55 (signed), 43, 61, 68
  // (unsigned), 56 (byte), 80 (signed 16-bit).
  std::array<int64_t, 81> Attributes{};
  int16_t GoodEvil = 0;
  std::vector<uint16_t> ThirdContainer;  // item ids of the third container
};

// Sex rule 2 closes these skills to the self-castrated.
bool ClosedToCastrated(uint16_t skillId);
// The first refusal of the rule for the learner, or an empty text. skillName
// gives a skill's name, itemName an item's name (GBK).
std::string LearnRefusal(const LearnRule& rule, const KFLearnerView& learner,
                         const std::function<std::string(int32_t)>& skillName,
                         const std::function<std::string(uint32_t)>& itemName);

}  // namespace gamedata

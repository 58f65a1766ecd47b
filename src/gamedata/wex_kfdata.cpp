/*
 * Turns the bytes of the martial-skill files into records and answers questions about skill ids
 * and learning rules. The three table parsers share ForEachKFRecord, which cuts the file into
 * fixed-size records, while ParseMadeSkill reads a single record. The id functions all rest on
 * ClassOfSkillId. EffectGradeRule and MoveNameEntry map ids to numbers through constant ranges,
 * and LearnRefusal walks through a rule and returns the first refusal text. No state is kept
 * between calls: each result depends on the arguments and the constant tables.
 */
#include "gamedata/wex_kfdata.h"

#include <algorithm>
#include <bit>

#include "base/qm_fieldreader.h"

namespace gamedata {

namespace {

// The records of a table file: u16 count, then count records of size bytes.
template <typename F>
void ForEachKFRecord(std::string_view bytes, size_t size, const char* what, F&& each) {
  // A count of 0 makes no call of each. The index has the same type as the count, and the loop
  // still ends at 65535 because i stops at count without passing it.
  FieldReader r(bytes, what);
  const uint16_t count = r.NextU16("record count");
  for (uint16_t i = 0; i < count; ++i) each(r.NextBytes(size, "record"));
}

// Both ends belong to the range; a single id is written with first equal to last.
struct GradeRange {
  int16_t first, last;
};

constexpr GradeRange kRule3[] = {
    {1027, 1029}, {1039, 1040}, {1046, 1046}, {1106, 1112}, {1114, 1123}, {1202, 1204}, {1209, 1211}, {1521, 1521},
    {1601, 1609}, {1701, 1703}, {1801, 1802}, {2509, 2509}, {2601, 2602}, {2604, 2605}, {2607, 2610}, {2612, 2612},
    {2614, 2614}, {2616, 2617}, {2619, 2620}, {3502, 3504}, {3804, 3804}, {3806, 3811}, {3813, 3820}, {3822, 3826},
    {3831, 3831}, {3840, 3840}, {3844, 3857}, {3861, 3861}, {3866, 3866}, {3870, 3873}, {3875, 3879}, {3881, 3882},
    {3884, 3886}, {3889, 3890}, {3893, 3897}, {3905, 3906}, {3916, 3916}, {3923, 3923}, {3931, 3931}, {3942, 3942},
    {3960, 3962}, {3964, 3965}, {3984, 3989}, {5400, 5400}};
constexpr GradeRange kRule5[] = {{1206, 1207}, {1401, 1401}, {1517, 1518}, {1901, 1903}, {1909, 1909}, {2103, 2105},
                                 {2206, 2206}, {2208, 2208}, {2303, 2307}, {2309, 2309}, {2401, 2402}, {2405, 2405},
                                 {3205, 3205}, {3308, 3308}, {3800, 3800}, {3868, 3868}, {3874, 3874}, {3898, 3898}};
// Skills whose grade goes from 1 to 2 at level 50.
constexpr int16_t kLevel50[] = {1050, 1125, 1214, 1424, 1523, 1915, 2130, 2225, 2311, 2514, 2623, 3207, 3314, 3613};

template <size_t N>
bool InGradeRanges(const GradeRange (&ranges)[N], int32_t id) {
  for (const GradeRange& r : ranges)
    if (id >= r.first && id <= r.last) return true;
  return false;
}

// Steps 3 and 4 give grade 2, 5 and 6 give 3, 7 and 8 give 4; everything from 9 up gives 5, and
// everything below 3, zero and negatives included, gives 1.
int32_t Grade5(int32_t step) {
  if (step < 3) return 1;
  if (step <= 4) return 2;
  if (step <= 6) return 3;
  if (step <= 8) return 4;
  return 5;
}

// Pairs of first and last id, both included; ClosedToCastrated scans them one by one, so their
// order does not matter to the result.
constexpr uint16_t kCastratedClosed[][2] = {
    {1001, 1002}, {1008, 1008}, {1011, 1011}, {1014, 1014}, {1017, 1019}, {1027, 1029}, {1033, 1033}, {1040, 1040},
    {1046, 1046}, {1101, 1102}, {1107, 1107}, {1110, 1110}, {1112, 1112}, {1114, 1114}, {1121, 1121}, {1201, 1201},
    {1504, 1504}, {1520, 1520}, {1702, 1702}, {2202, 2202}, {2206, 2206}, {2212, 2212}, {2300, 2308}, {2606, 2606},
    {2618, 2619}, {2702, 2702}, {3008, 3008}, {3101, 3101}, {3107, 3107}, {3402, 3402}, {3406, 3409}, {3501, 3502},
    {3800, 3800}, {3842, 3842}, {3848, 3848}, {3858, 3858}, {3891, 3891}};

// Indexed by art code minus 1; LearnRefusal adds the level and the closing character.
const char* const kArtPrefix[15] = {"基本刀法等级需要", "基本枪法等级需要", "基本剑法等级需要", "基本鞭法等级需要",
                                    "基本棍法等级需要", "基本内功等级需要", "基本刺术等级需要", "基本轻功等级需要",
                                    "基本毒术等级需要", "基本医术等级需要", "基本阵法等级需要", "搏击格斗等级需要",
                                    "闪躲纵跃等级需要", "拆招卸力等级需要", "基本暗器等级需要"};

// The refusal of attribute code c with required value v, or empty.
std::string AttributeRefusal(uint8_t c, int32_t v, const KFLearnerView& who) {
  // Attributes holds codes 0 to 80, so a larger code must leave before the array is read.
  if (c > 80) return {};
  // The 64-bit value holds signed and unsigned 32-bit attributes alike, so comparing it with the
  // signed v keeps the true order.
  const int64_t a = who.Attributes[c];
  const std::string n = std::to_string(v);
  switch (c) {
    case 30: return v > a ? "臂力等级需要" + n + "级" : "";
    case 31: return v > a ? "胆识等级需要" + n + "级" : "";
    case 32: return v > a ? "悟性等级需要" + n + "级" : "";
    case 33: return v > a ? "福缘等级需要" + n + "级" : "";
    case 34: return v > a ? "定力等级需要" + n + "级" : "";
    case 35: return v > a ? "机敏等级需要" + n + "级" : "";
    case 36: return v > a ? "根骨等级需要" + n + "级" : "";
    case 41: return v > a ? "攻击力等级需要" + n + "级" : "";
    case 42: return v > a ? "防御力等级需要" + n + "级" : "";
    case 43: return v > a ? "实战经验需要" + n : "";
    case 55: return v > a ? "煞气需要" + n : "";
    // This one is an upper limit, unlike the other codes: with v = 10 a role value of 10 passes
    // and 11 is refused.
    case 56: return v < a ? "pk值不可高于" + n : "";
    case 61: return v > a ? "名声需要" + n : "";
    case 68: return v > a ? "江湖历练需要" + n : "";
    case 80: return a < v ? "武功顷向不符无法学习" : "";
    default: return {};
  }
}

}  // namespace

namespace {
uint32_t KFAttrU32(const std::array<uint8_t, kSkillAttrSize>& b, size_t at) {
  // Lowest byte first. The top byte is widened to unsigned before the shift, since a promoted int
  // would be shifted into its sign bit.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t{b[at + 3]} << 24;
}
}  // namespace

int32_t SkillAttr::Id() const { return static_cast<int32_t>(KFAttrU32(Bytes, 0)); }
// The stored four bytes are the float's bit pattern, so they are reinterpreted and not converted
// as a number.
float SkillAttr::CurveA() const { return std::bit_cast<float>(KFAttrU32(Bytes, 28)); }
float SkillAttr::CurveB() const { return std::bit_cast<float>(KFAttrU32(Bytes, 32)); }
float SkillAttr::CurveC() const { return std::bit_cast<float>(KFAttrU32(Bytes, 36)); }
// The cast restores the sign: bytes FF FF give -1.
int16_t SkillAttr::ZoneValue() const { return static_cast<int16_t>(Bytes[64] | Bytes[65] << 8); }

std::vector<SkillNameRec> ParseSkillNames(std::string_view bytes) {
  std::vector<SkillNameRec> out;
  ForEachKFRecord(bytes, kSkillNameRecSize, "dat\\KFName.dat", [&](std::string_view rec) {
    FieldReader r(rec, "skill name record");
    SkillNameRec n;
    n.Id = r.NextI32("skill id");
    n.Name = r.NextShort(30, nullptr, "name");
    out.push_back(std::move(n));
  });
  return out;
}

std::vector<SkillAttr> ParseSkillAttrs(std::string_view bytes) {
  std::vector<SkillAttr> out;
  ForEachKFRecord(bytes, kSkillAttrSize, "dat\\KFAtr.dat", [&](std::string_view rec) {
    SkillAttr a;
    std::copy(rec.begin(), rec.end(), a.Bytes.begin());
    out.push_back(a);
  });
  return out;
}

std::vector<LearnRule> ParseLearnRules(std::string_view bytes) {
  std::vector<LearnRule> out;
  ForEachKFRecord(bytes, kLearnRuleSize, "dat\\KFLearn.dat", [&](std::string_view rec) {
    FieldReader r(rec, "learning rule");
    LearnRule l;
    // Fields are read by absolute offset, so their order here is free and bytes 0, 3, 44 and 45 of
    // the record are passed over.
    l.SkillId = r.U16(1, "skill id");
    l.School = r.U16(4, "school");
    l.SexRule = r.U8(6, "sex rule");
    // Both good/evil limits are stored as 16 bits and cast back to signed, so a limit can be
    // negative.
    l.LowestGoodEvil = static_cast<int16_t>(r.U16(7, "lowest good/evil"));
    l.HighestGoodEvil = static_cast<int16_t>(r.U16(9, "highest good/evil"));
    l.Forbidden = r.U8(11, "forbidden skill");
    // Codes and levels lie in separate runs, not in pairs: the third life skill has its code at 14
    // and its level at 17.
    for (int i = 0; i < 3; ++i) {
      l.LifeCodes[i] = r.U8(12 + i, "life-skill code");
      l.LifeLevels[i] = r.U8(15 + i, "life-skill level");
      l.SkillIds[i] = r.U16(24 + 2 * i, "required skill");
      l.SkillLevels[i] = r.U16(30 + 2 * i, "required skill level");
    }
    for (int i = 0; i < 2; ++i) {
      l.ArtCodes[i] = r.U8(18 + i, "basic-art code");
      l.ArtLevels[i] = r.U16(20 + 2 * i, "basic-art level");
    }
    for (int i = 0; i < 8; ++i) {
      l.AttrCodes[i] = r.U8(36 + i, "attribute code");
      l.AttrValues[i] = r.I32(46 + 4 * i, "attribute value");
    }
    l.LowestItem = r.U32(78, "lowest item");
    l.HighestItem = r.U32(82, "highest item");
    out.push_back(l);
  });
  return out;
}

MadeSkillRec ParseMadeSkill(std::string_view bytes) {
  FieldReader r(bytes, "made skill");
  MadeSkillRec m;
  // These reads advance through the record one after another, so their order is the layout; moving
  // one shifts every field after it.
  m.Id = r.NextU16("made-skill id");
  m.Base = r.NextU8("base");
  m.Byte3 = r.NextU8("byte 3");
  for (uint8_t& p : m.Pictures) p = r.NextU8("picture");
  m.Byte8 = r.NextU8("byte 8");
  m.Name = r.NextShort(14, nullptr, "name");
  return m;
}

KFIdClass ClassOfSkillId(int32_t id) {
  // The text length includes a minus sign, so -123 falls in the four-character class.
  switch (std::to_string(id).size()) {
    case 4: return KFIdClass::Ordinary;
    case 6: return KFIdClass::OrdinaryVariant;
    case 5: return KFIdClass::Made;
    case 7: return KFIdClass::MadeVariant;
    default: return KFIdClass::Other;
  }
}

int32_t SkillKeyOf(int32_t id) {
  const KFIdClass c = ClassOfSkillId(id);
  // Six characters can also be a negative number, which the comparison keeps from being divided:
  // 100607 gives 1006, while -12345 is returned unchanged. The made variants below work alike,
  // 1234507 giving 12345.
  if (c == KFIdClass::OrdinaryVariant && id > 9999) return id / 100;
  if (c == KFIdClass::MadeVariant && id > 99999) return id / 100;
  return id;
}

bool IsOrdinaryId(int32_t id) {
  const KFIdClass c = ClassOfSkillId(id);
  return c == KFIdClass::Ordinary || c == KFIdClass::OrdinaryVariant;
}

bool IsMadeId(int32_t id) {
  const KFIdClass c = ClassOfSkillId(id);
  return c == KFIdClass::Made || c == KFIdClass::MadeVariant;
}

int32_t EffectGradeRule(int32_t id, int32_t step, int32_t level, bool forLevel) {
  // The first matching rule decides. Here steps up to 4 give 1, steps 5 to 7 give 2 and later ones
  // 3.
  if (InGradeRanges(kRule3, id)) return step < 5 ? 1 : step <= 7 ? 2 : 3;
  if (InGradeRanges(kRule5, id)) return Grade5(step);
  // Skill 1335 joins this group when forLevel is set; otherwise it falls through to the final 1.
  if (std::find(std::begin(kLevel50), std::end(kLevel50), id) != std::end(kLevel50) || (forLevel && id == 1335))
    return level < 50 ? 1 : 2;
  if (id == 2618) return step < 6 ? 1 : 2;
  // For these skills the step itself is the grade, up to a cap: step 12 of skill 1511 gives 8.
  if (id == 1511 || id == 3703) return std::min(step, 8);
  if (id == 2308) return std::min(step, 7);
  if (id == 1022) return std::min(step, 18);
  // Adds a sixth grade to the usual five: step 9 still gives 5, step 10 gives 6.
  if (id == 2709) return step > 9 ? 6 : Grade5(step);
  if (id == 4071) return level < 101 ? 1 : 2;
  return 1;
}

int32_t MoveNameEntry(int32_t id) {
  // The limits keep the group g within 0 to 32, which the last branch of the chain relies on.
  if (id < 550000 || id > 553299) return -1;
  const int32_t g = (id / 100) % 100, v = id % 100;
  // Variants 1 to 15 run through the same five entries three times. For 550207, g is 2 and v is 7,
  // so the base is 10 and the entry is 10 + 6 % 5 = 11.
  auto five = [&](int32_t base) { return v >= 1 && v <= 15 ? base + (v - 1) % 5 : -1; };
  auto three = [&](int32_t base) { return v >= 1 && v <= 9 ? base + (v - 1) % 3 : -1; };
  if (g <= 5) return five(5 * g);
  // A group with a single entry, 30, which sits between the 25 to 29 of group 5 and the 31 to 35
  // of group 7.
  if (g == 6) return v == 1 || v == 6 || v == 11 ? 30 : -1;
  if (g == 7) return five(31);
  if (g == 8) return three(36);
  if (g <= 17) return five(39 + 5 * (g - 9));
  if (g == 18) return three(84);
  if (g <= 20) return five(87 + 5 * (g - 19));
  // Variants 16 and 17 have entries of their own after the five shared ones, 97 to 101.
  if (g == 21) return v == 16 ? 102 : v == 17 ? 103 : five(97);
  if (g == 22) return five(104);
  if (g <= 28) {
    if (v < 1 || v > 15) return -1;
    const int32_t base = 109 + 4 * (g - 23);
    // These groups have four entries, and each fifth variant shares the fourth: in group 23 both v
    // = 4 and v = 5 give 112.
    return v % 5 == 0 ? base + 3 : base + (v - 1) % 5;
  }
  return five(133 + 5 * (g - 29));
}

uint8_t LastCharPos(std::string_view ch, std::string_view text) {
  if (ch.size() != 1) return 0;
  // Cutting to 255 bytes keeps the 1-based result within the returned byte, since the last index
  // 254 becomes 255.
  text = text.substr(0, 255);
  const size_t at = text.rfind(ch[0]);
  return at == std::string_view::npos ? 0 : static_cast<uint8_t>(at + 1);
}

bool ClosedToCastrated(uint16_t skillId) {
  for (const auto& r : kCastratedClosed)
    if (skillId >= r[0] && skillId <= r[1]) return true;
  return false;
}

std::string LearnRefusal(const LearnRule& rule, const KFLearnerView& who,
                         const std::function<std::string(int32_t)>& skillName,
                         const std::function<std::string(uint32_t)>& itemName) {
  // The order of the checks decides which text a learner with several shortcomings gets. School 0
  // admits every school.
  if (rule.School != 0 && rule.School != who.School) return "门派不符,无法学习";
  if ((rule.SexRule == 0 && who.SexCode != 1) || (rule.SexRule == 1 && who.SexCode != 2)) return "性别不符,无法学习";
  // Rule 2 refuses a castrated learner for the listed skills alone; rule 3 below demands
  // castration whatever the skill.
  if (rule.SexRule == 2 && ClosedToCastrated(rule.SkillId) && who.Castrated) return "自宫者无法学习";
  if (rule.SexRule == 3 && !who.Castrated) return "自宫者才可学习";
  for (int i = 0; i < 3; ++i) {
    const uint16_t id = rule.SkillIds[i];
    if (id == 0) continue;
    // Id and level must match in the same entry; the required level itself is enough.
    const bool has = std::any_of(who.Skills.begin(), who.Skills.end(), [&](const KFLearnerView::Skill& s) {
      return s.Id == id && s.Level >= rule.SkillLevels[i];
    });
    // Without a skillName function the message holds just the level part.
    if (!has) return (skillName ? skillName(id) : std::string()) + "等级需要" + std::to_string(rule.SkillLevels[i]) + "级";
  }
  for (int i = 0; i < 3; ++i) {
    const uint8_t need = rule.LifeLevels[i];
    const std::string n = std::to_string(need) + "级";
    // Codes other than these three demand nothing, so an unused slot passes.
    switch (rule.LifeCodes[i]) {
      case 0x49: if (who.SchoolSkillLevel < need) return "门派技能等级需要" + n; break;
      case 0xAA: if (who.ReadingLevel < need) return "读书识字等级需要" + n; break;
      case 0xAC: if (who.TradingLevel < need) return "交易之道等级需要" + n; break;
      default: break;
    }
  }
  for (int i = 0; i < 2; ++i) {
    const uint8_t c = rule.ArtCodes[i];
    // Skips unused slots and keeps c - 1 inside both ArtLevels and kArtPrefix.
    if (c < 1 || c > 15) continue;
    if (who.ArtLevels[c - 1] < rule.ArtLevels[i])
      return std::string(kArtPrefix[c - 1]) + std::to_string(rule.ArtLevels[i]) + "级";
  }
  for (int i = 0; i < 8; ++i) {
    std::string m = AttributeRefusal(rule.AttrCodes[i], rule.AttrValues[i], who);
    if (!m.empty()) return m;
  }
  // The forbidden skill uses the same three codes as the life skills above, but here any level
  // above 0 refuses.
  if (rule.Forbidden == 0x49 && who.SchoolSkillLevel > 0) return "不可以有门派技能";
  if (rule.Forbidden == 0xAA && who.ReadingLevel > 0) return "不可以有读书识字技能";
  if (rule.Forbidden == 0xAC && who.TradingLevel > 0) return "不可以有交易之道技能";
  if (who.GoodEvil > rule.HighestGoodEvil) return "善恶值不可高于" + std::to_string(rule.HighestGoodEvil);
  if (who.GoodEvil < rule.LowestGoodEvil) return "善恶值不可低于" + std::to_string(rule.LowestGoodEvil);
  if (rule.LowestItem != 0) {
    const bool held = std::any_of(who.ThirdContainer.begin(), who.ThirdContainer.end(), [&](uint16_t item) {
      // Both ends of the range count, and one fitting item is enough. The zero test passes over
      // empty places in the container.
      return item != 0 && item >= rule.LowestItem && item <= rule.HighestItem;
    });
    if (!held) {
      std::string name = itemName ? itemName(rule.LowestItem) : std::string();
      if (name.size() > 68) name.resize(68);
      return "缺少" + name;
    }
  }
  return {};
}

}  // namespace gamedata

// The skill tables' parsing, the classes of skill ids, the effect grade
// rules, the special move names and the ordered refusals of the learning
// check.
#include <gtest/gtest.h>

#include <string>

#include "base/qm_fieldreader.h"
#include "gamedata/wex_kfdata.h"

namespace wex_kfdata_test {

using namespace gamedata;

// The length counts the characters of the written number, a minus sign included: -100 has four and
// is Ordinary. Four and five characters keep the id as key; six and seven drop the last two
// digits, so 100105 gives 1001 and 1234567 gives 12345. A negative id keeps its whole value:
// -10000 has six characters but stays -10000. Other lengths, such as 123 or 12345678, are Other
// and unchanged.
TEST(KFData, IdClassesByTheLengthOfTheirText) {
  struct Case {
    int32_t id;
    KFIdClass cls;
    int32_t key;
  } cases[] = {
      {1001, KFIdClass::Ordinary, 1001},        {100105, KFIdClass::OrdinaryVariant, 1001},
      {12345, KFIdClass::Made, 12345},          {1234567, KFIdClass::MadeVariant, 12345},
      {123, KFIdClass::Other, 123},             {-100, KFIdClass::Ordinary, -100},
      {-10000, KFIdClass::OrdinaryVariant, -10000}, {12345678, KFIdClass::Other, 12345678},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassOfSkillId(c.id), c.cls) << c.id;
    EXPECT_EQ(SkillKeyOf(c.id), c.key) << c.id;
  }
}

// Each group of rows brackets the points where a skill's grade rises. 1027 goes from 1 to 2 at
// step 5 and to 3 at step 8; 1206 rises at steps 3, 5, 8 and 9. Skills without a rule, such as
// 1003, stay at grade 1 even at step 20, and so does 102700: the rule belongs to the id 1027, not
// to its variants.
TEST(KFData, GradeRules) {
  struct Case {
    int32_t id, step, level;
    // Some rules depend on this flag or on the exact level. 1335 at step 9 gives 1 without the
    // flag and 2 with it, while 4071 at step 10 gives 1 at level 100 and 2 at level 101. For 1022
    // the grade follows the step, 3 at step 3, but is 18 at step 25.
    bool forLevel;
    int32_t grade;
  } cases[] = {
      {1027, 4, 40, false, 1},  {1027, 5, 50, false, 2},  {1027, 7, 70, false, 2},  {1027, 8, 80, false, 3},
      {5400, 9, 90, false, 3},  {1206, 2, 20, false, 1},  {1206, 3, 30, false, 2},  {1206, 5, 50, false, 3},
      {1206, 8, 80, false, 4},  {1206, 9, 90, false, 5},  {2709, 9, 90, false, 5},  {2709, 10, 100, false, 6},
      {1050, 4, 49, false, 1},  {1050, 5, 50, false, 2},  {1335, 9, 90, false, 1},  {1335, 9, 90, true, 2},
      {2618, 5, 59, true, 1},   {2618, 6, 60, true, 2},   {1511, 12, 120, false, 8}, {2308, 12, 120, false, 7},
      {1022, 25, 250, false, 18}, {1022, 3, 30, false, 3}, {4071, 10, 100, false, 1}, {4071, 10, 101, false, 2},
      {1003, 20, 200, false, 1}, {1113, 20, 200, false, 1}, {102700, 20, 200, false, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EffectGradeRule(c.id, c.step, c.level, c.forLevel), c.grade) << c.id << " step " << c.step;
}

// Ids are skill * 100 + move, and -1 means that a move has no special name; 0 is a real entry, so
// callers can't test for zero. Entries don't simply follow the moves: 550803 has 38 but 550807 has
// 36, and 552304 and 552305 share 112 while 552306 falls back to 109, the entry of move 1.
TEST(KFData, MoveNameEntries) {
  struct Case {
    int32_t id, entry;
  } cases[] = {
      {550003, 2},   {550016, -1},  {550001, 0},   {550006, 0},   {550515, 29},  {550601, 30},  {550611, 30},
      {550602, -1},  {550701, 31},  {550803, 38},  {550807, 36},  {550810, -1},  {550901, 39},  {551705, 83},
      {551802, 85},  {551901, 87},  {552001, 92},  {552116, 102}, {552117, 103}, {552118, -1},  {552201, 104},
      {552301, 109}, {552304, 112}, {552305, 112}, {552306, 109}, {552315, 112}, {552801, 129}, {552901, 133},
      {553215, 152}, {553300, -1},  {549999, -1},  {550000, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(MoveNameEntry(c.id), c.entry) << c.id;
}

// Positions count from 1, which leaves 0 for "not there": the last backslash of a\b\c is at 4.
// Three hundred dots answer 255, not 300.
TEST(KFData, LastCharPos) {
  EXPECT_EQ(LastCharPos("\\", "a\\b\\c"), 4);
  EXPECT_EQ(LastCharPos(".", "abc"), 0);
  EXPECT_EQ(LastCharPos(".", "abc."), 4);
  EXPECT_EQ(LastCharPos(".", std::string(300, '.')), 255);
}

TEST(KFData, ShortTablesAreClearErrors) {
  // A count of two with one and a half records.
  std::string names = std::string("\x02\x00", 2) + std::string(35 + 10, '\0');
  // The strings are built with explicit lengths because they contain NUL bytes. The count takes
  // two bytes, low byte first, so the single byte in the next check is already too short to hold
  // one.
  EXPECT_THROW(ParseSkillNames(names), TFieldError);
  EXPECT_THROW(ParseSkillAttrs(std::string("\x01", 1)), TFieldError);
  EXPECT_THROW(ParseLearnRules(std::string("\x01\x00", 2) + std::string(85, '\0')), TFieldError);
  // A count of zero is a valid empty table and no error.
  EXPECT_TRUE(ParseSkillAttrs(std::string("\x00\x00", 2)).empty());
  EXPECT_THROW(ParseMadeSkill(std::string(23, '\0')), TFieldError);
}

// ---- the learning check -------------------------------------------------------

KFLearnerView Able() {
  // A learner with enough of everything the cases ask for, so that a case fails only through what
  // it changes itself.
  KFLearnerView v;
  v.School = 3;
  v.SexCode = 1;
  v.Skills[0] = {1001, 30};
  v.SchoolSkillLevel = 10;
  v.ReadingLevel = 10;
  v.TradingLevel = 10;
  v.ArtLevels.fill(50);
  for (int c : {30, 31, 32, 33, 34, 35, 36}) v.Attributes[c] = 50;
  v.Attributes[41] = v.Attributes[42] = 500;
  // Too large for a signed 32-bit number, where it would wrap to -294967296 and fail the case that
  // asks for 2000000000.
  v.Attributes[43] = 4000000000LL;
  v.Attributes[55] = 10;
  v.Attributes[56] = 3;
  v.Attributes[61] = v.Attributes[68] = 100;
  v.Attributes[80] = 2;
  // The item rule looks for any held item within its range: 600 to 700 finds 700, while 600 to 650
  // finds neither of these two.
  v.ThirdContainer = {500, 700};
  return v;
}

// Passes simple name lookups, so a message shows which id was asked for: "?" would reveal a wrong
// skill, and "item600" names the item.
std::string Refusal(const LearnRule& r, const KFLearnerView& v) {
  return LearnRefusal(
      r, v, [](int32_t id) { return id == 1001 ? std::string("太祖长拳") : std::string("?"); },
      [](uint32_t item) { return "item" + std::to_string(item); });
}

// The first rule that fails decides the message. Three cases break two rules at once to fix the
// order: school before sex, skill before life skill, attribute before forbidden skill.
TEST(KFData, LearnRefusalsComeInOrder) {
  LearnRule base;
  base.SkillId = 1003;
  // 9 is none of the values 0 to 3 that the cases set, so the base rule refuses nobody by sex.
  // Value 1 refuses SexCode 1 and 0 refuses SexCode 2; 2 refuses a castrated learner skill 1001
  // but not 1003, and 3 refuses one who is not castrated.
  base.SexRule = 9;
  // The range must be opened explicitly: with both limits at 0, a value of 1 is already refused.
  base.LowestGoodEvil = -100;
  base.HighestGoodEvil = 100;
  // Required levels are inclusive: level 30 meets a demand for 30 and fails one for 31. The pk
  // value works the other way round as an upper limit, so the learner's 3 is refused by a rule of
  // 2. An empty message means that learning is allowed.
  struct Case {
    const char* what;
    // Plain function pointers are enough because the lambdas capture nothing; each changes only
    // the copy it is handed.
    void (*rule)(LearnRule&);
    void (*role)(KFLearnerView&);
    const char* message;
  } cases[] = {
      {"passes", [](LearnRule&) {}, [](KFLearnerView&) {}, ""},
      {"school", [](LearnRule& r) { r.School = 4; }, [](KFLearnerView&) {}, "门派不符,无法学习"},
      {"school before sex", [](LearnRule& r) { r.School = 4, r.SexRule = 1; }, [](KFLearnerView&) {},
       "门派不符,无法学习"},
      {"sex 1 only", [](LearnRule& r) { r.SexRule = 1; }, [](KFLearnerView&) {}, "性别不符,无法学习"},
      {"sex 2 only", [](LearnRule& r) { r.SexRule = 0; }, [](KFLearnerView& v) { v.SexCode = 2; },
       "性别不符,无法学习"},
      {"castrated closed", [](LearnRule& r) { r.SexRule = 2, r.SkillId = 1001; },
       [](KFLearnerView& v) { v.Castrated = true; }, "自宫者无法学习"},
      {"castrated open", [](LearnRule& r) { r.SexRule = 2, r.SkillId = 1003; },
       [](KFLearnerView& v) { v.Castrated = true; }, ""},
      {"castrated only", [](LearnRule& r) { r.SexRule = 3; }, [](KFLearnerView&) {}, "自宫者才可学习"},
      {"skill level exact", [](LearnRule& r) { r.SkillIds[1] = 1001, r.SkillLevels[1] = 30; },
       [](KFLearnerView&) {}, ""},
      {"skill level", [](LearnRule& r) { r.SkillIds[1] = 1001, r.SkillLevels[1] = 31; }, [](KFLearnerView&) {},
       "太祖长拳等级需要31级"},
      {"skill before life", [](LearnRule& r) { r.SkillIds[2] = 1001, r.SkillLevels[2] = 99, r.LifeCodes[0] = 0xAA, r.LifeLevels[0] = 99; },
       [](KFLearnerView&) {}, "太祖长拳等级需要99级"},
      {"reading", [](LearnRule& r) { r.LifeCodes[1] = 0xAA, r.LifeLevels[1] = 11; }, [](KFLearnerView&) {},
       "读书识字等级需要11级"},
      {"trading", [](LearnRule& r) { r.LifeCodes[2] = 0xAC, r.LifeLevels[2] = 12; }, [](KFLearnerView&) {},
       "交易之道等级需要12级"},
      {"school skill", [](LearnRule& r) { r.LifeCodes[0] = 0x49, r.LifeLevels[0] = 11; }, [](KFLearnerView&) {},
       "门派技能等级需要11级"},
      {"art", [](LearnRule& r) { r.ArtCodes[1] = 15, r.ArtLevels[1] = 51; }, [](KFLearnerView&) {},
       "基本暗器等级需要51级"},
      {"art code above 15", [](LearnRule& r) { r.ArtCodes[0] = 16, r.ArtLevels[0] = 999; }, [](KFLearnerView&) {},
       ""},
      {"strength", [](LearnRule& r) { r.AttrCodes[3] = 30, r.AttrValues[3] = 51; }, [](KFLearnerView&) {},
       "臂力等级需要51级"},
      {"experience unsigned", [](LearnRule& r) { r.AttrCodes[0] = 43, r.AttrValues[0] = 2000000000; },
       [](KFLearnerView&) {}, ""},
      {"fame", [](LearnRule& r) { r.AttrCodes[0] = 61, r.AttrValues[0] = 101; }, [](KFLearnerView&) {},
       "名声需要101"},
      {"pk", [](LearnRule& r) { r.AttrCodes[7] = 56, r.AttrValues[7] = 2; }, [](KFLearnerView&) {},
       "pk值不可高于2"},
      {"tendency", [](LearnRule& r) { r.AttrCodes[0] = 80, r.AttrValues[0] = 3; }, [](KFLearnerView&) {},
       "武功顷向不符无法学习"},
      {"attribute before forbidden", [](LearnRule& r) { r.AttrCodes[0] = 32, r.AttrValues[0] = 60, r.Forbidden = 0xAA; },
       [](KFLearnerView&) {}, "悟性等级需要60级"},
      {"forbidden", [](LearnRule& r) { r.Forbidden = 0xAC; }, [](KFLearnerView&) {}, "不可以有交易之道技能"},
      {"good/evil high", [](LearnRule&) {}, [](KFLearnerView& v) { v.GoodEvil = 101; }, "善恶值不可高于100"},
      {"good/evil low", [](LearnRule&) {}, [](KFLearnerView& v) { v.GoodEvil = -101; }, "善恶值不可低于-100"},
      {"good/evil zero only", [](LearnRule& r) { r.LowestGoodEvil = r.HighestGoodEvil = 0; },
       [](KFLearnerView& v) { v.GoodEvil = 1; }, "善恶值不可高于0"},
      {"item held", [](LearnRule& r) { r.LowestItem = 600, r.HighestItem = 700; }, [](KFLearnerView&) {}, ""},
      {"item missing", [](LearnRule& r) { r.LowestItem = 600, r.HighestItem = 650; }, [](KFLearnerView&) {},
       "缺少item600"},
      {"no item rule", [](LearnRule& r) { r.HighestItem = 650; }, [](KFLearnerView&) {}, ""},
  };
  for (const Case& c : cases) {
    // Rule and learner are made anew for every case, so no change carries over into the next one.
    LearnRule r = base;
    c.rule(r);
    KFLearnerView v = Able();
    c.role(v);
    EXPECT_EQ(Refusal(r, v), c.message) << c.what;
  }
}

}  // namespace wex_kfdata_test

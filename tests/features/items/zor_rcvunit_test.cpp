// The rule tables of item use, skill books and special martial skills.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "battle/battle_skill_hooks.h"
#include "battle/qo_fight.h"
#include "battle/skill_effect_time.h"
#include "features/items/item_rules.h"
#include "features/items/qm_itemuserules.h"
#include "features/items/zor_rcvunit.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "ui/qm_noteform.h"
#include "world/kite_bonus.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace zorrcvunit_test {

using namespace ZOR_RcvUnit;

// Runs the rules for items, skill books and special skills over tables of cases, most of them with
// values at a limit and just beside it. A rule answers with the text of its refusal, and an empty
// text means that the use is allowed. The plain tests give each case a fresh role, so nothing
// carries over. The fighter tests put a role, a character manager and a note window into the
// globals, because the code they call works on those and reports through notes. This text is the
// common refusal of the special items.
const std::string kR = "『条件不合，无法使用』！";

// Writes straight into the given place and leaves the skill count alone, so the rules under test
// have to find a skill by looking through the places.
void Learn(Tqm_Role& role, size_t at, uint16_t skill, uint16_t level) {
  role.FSkills[at].SkillId = skill;
  role.FSkills[at].Level = level;
}

TEST(ZorRcvUnit, SpecialItems) {
  struct Case {
    const char* name;
    uint16_t item;
    bool inBattle;
    std::function<void(Tqm_Role&)> set;
    std::string text;
  };
  // Meets the general conditions of the special items, so that a case needs to add only what its
  // own item asks for and then spoil a single value.
  const auto strong = [](Tqm_Role& r) {
    r.FCombatExp = 100000000;
    r.FWorldExp = 50000;
    r.FSecondSkills[5].Level = 130;
  };
  const Case cases[] = {
      {"in battle", 58653, true, strong, "战斗中不能使用此物品"},
      {"58998 passes its own test at once", 58998, false, [](Tqm_Role& r) { r.FCombatExp = 100000000; }, ""},
      {"58998 with skill 3801", 58998, false,
       [&](Tqm_Role& r) { strong(r), Learn(r, 0, 3801, 1); }, kR},
      {"first test passes, attributes pass", 58654, false,
       [&](Tqm_Role& r) { strong(r), r.FComprehension = 65, r.FConstitution = 50; }, ""},
      {"attributes fail without a substitute", 58654, false,
       [&](Tqm_Role& r) { strong(r), r.FComprehension = 64, r.FConstitution = 50; }, kR},
      {"proficiency entry 5 below 130", 58654, false,
       [&](Tqm_Role& r) {
         // One below the limit of 130 that strong sets; the attributes stay good, so the refusal
         // can come only from this entry.
         strong(r), r.FComprehension = 65, r.FConstitution = 50, r.FSecondSkills[5].Level = 129;
       },
       kR},
      {"an art in the inner-force place is no level", 58654, false,
       [&](Tqm_Role& r) {
         strong(r), r.FComprehension = 65, r.FConstitution = 50, r.FSecondSkills[5].Level = 129;
         // A skill in special place 5 does not stand in for the missing level: 129 is still
         // refused.
         r.FSpecialSkills[5] = 3805;
       },
       kR},
      {"gelded", 58654, false,
       [&](Tqm_Role& r) { strong(r), r.FComprehension = 65, r.FConstitution = 50, r.FGelded = 1; }, kR},
      {"skill it teaches already learnt", 58654, false,
       [&](Tqm_Role& r) { strong(r), r.FComprehension = 65, r.FConstitution = 50, Learn(r, 3, 4025, 1); }, kR},
      {"58652 needs comprehension at most 20", 58652, false,
       [&](Tqm_Role& r) {
         // This item wants all three skills at their levels, and a comprehension that is low
         // rather than high: 20 still passes.
         strong(r), Learn(r, 0, 3805, 100), Learn(r, 1, 3931, 60), Learn(r, 2, 3504, 60);
         r.FComprehension = 20, r.FFortune = 45, r.FConstitution = 50;
       },
       ""},
      {"58652 missing one of its three skills", 58652, false,
       [&](Tqm_Role& r) {
         // The second skill is at 59 instead of 60, and two sufficient skills do not make up for
         // it.
         strong(r), Learn(r, 0, 3805, 100), Learn(r, 1, 3931, 59), Learn(r, 2, 3504, 60);
         r.FComprehension = 20, r.FFortune = 45, r.FConstitution = 50;
       },
       kR},
      {"58661 with one of its two skills", 58661, false,
       [&](Tqm_Role& r) { strong(r), Learn(r, 0, 3843, 70), r.FCourage = 28, r.FComprehension = 50, r.FConstitution = 45; },
       ""},
      {"another item", 40000, false, strong, kR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tqm_Role role;
    c.set(role);
    EXPECT_EQ(SpecialItemRefusal(role, c.item, c.inBattle), c.text);
  }
}

// Two different limits meet here. The book rule already refuses a role with 16 skills, while the
// plain slot rule accepts 49 and refuses at 50.
TEST(ZorRcvUnit, SkillBooksAndSlots) {
  struct Case {
    const char* name;
    uint16_t skill;
    std::function<void(Tqm_Role&, RuleState&)> set;
    std::string text;
  };
  // Fulfils every condition of an ordinary book. The clock counter stands exactly on its limit:
  // 192000 passes and 191999 is refused.
  const auto able = [](Tqm_Role& r, RuleState& s) {
    r.FCombatExp = 40000000;
    r.FWorldExp = 30000;
    r.FFortune = 30;
    r.FSecondSkills[5].Level = 130;
    r.FSecondSkills[13].Level = 130;
    s.ClockCounter = 192000;
  };
  const Case cases[] = {
      {"already learnt", 4100, [&](Tqm_Role& r, RuleState& s) { able(r, s), Learn(r, 7, 4100, 1); }, "身上已有此套武学"},
      {"slots full by the panel's limit", 4100,
       [&](Tqm_Role& r, RuleState& s) {
         able(r, s);
         // Sixteen filler skills with ids 1000 to 1015, none of them the book's own, so the answer
         // is about space and not about a skill already learnt.
         for (size_t i = 0; i < 16; ++i) Learn(r, i, static_cast<uint16_t>(1000 + i), 1);
       },
       "身上武功已满,不能习得"},
      {"another skill passes", 4100, able, ""},
      {"clock counter low", 4100, [&](Tqm_Role& r, RuleState& s) { able(r, s), s.ClockCounter = 191999; }, "条件不足"},
      {"4020 needs entry 4", 4020, able, "条件不足"},
      {"4020 with entry 4", 4020, [&](Tqm_Role& r, RuleState& s) { able(r, s), r.FSecondSkills[4].Level = 130; }, ""},
      {"gelded", 4100, [&](Tqm_Role& r, RuleState& s) { able(r, s), r.FGelded = 1; }, "条件不足"},
      {"3809 low fortune", 3809, [&](Tqm_Role& r, RuleState& s) { able(r, s), r.FFortune = 29; }, "条件不足"},
      // Below proficiency 100 of entry 2 the later tests are not made.
      {"3879 below entry 2 of 100", 3879, [&](Tqm_Role& r, RuleState& s) { able(r, s), r.FGelded = 1; }, ""},
      {"3879 needs 3809 at 100", 3879, [&](Tqm_Role& r, RuleState& s) { able(r, s), r.FSecondSkills[2].Level = 100; },
       "条件不足"},
      {"3879 with 3809 at 100", 3879,
       [&](Tqm_Role& r, RuleState& s) { able(r, s), r.FSecondSkills[2].Level = 100, Learn(r, 0, 3809, 100); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tqm_Role role;
    RuleState state;
    c.set(role, state);
    EXPECT_EQ(SkillBookRefusal(role, state, c.skill), c.text);
  }
  Tqm_Role role;
  for (size_t i = 0; i < 49; ++i) Learn(role, i, static_cast<uint16_t>(1000 + i), 1);
  EXPECT_EQ(SkillSlotsRefusal(role), "");
  // The fiftieth skill takes the last place.
  Learn(role, 49, 2000, 1);
  EXPECT_EQ(SkillSlotsRefusal(role), "身上武功已满,不能习得");
}

TEST(ZorRcvUnit, TheBattleScreensSchoolSkillCheckTakesTheJadeEffectAsTheDiscount) {
  // Gives the hook its old value back at the end of the test, also when an assertion leaves early.
  test_support::SavedGlobals g;
  g.Keep(ItemRuleHooks.JadeEffect);
  ASSERT_TRUE(BattleSkillHooks.SchoolSkillRefusal);
  Tqm_Role role;
  role.FShaQi = 600;
  TQo_Fight fight;
  // With the jade effect the costs fall to a tenth, 25 and 600, which the fighter has exactly.
  // Without it both are short, and the text about aura is the one reported.
  fight.Players[0].InternalPower = 25;  // group A at 200 costs 250 and aura 6000
  for (const bool jade : {false, true}) {
    SCOPED_TRACE(jade);
    ItemRuleHooks.JadeEffect = [jade] { return jade; };
    EXPECT_EQ(BattleSkillHooks.SchoolSkillRefusal(role, &fight, 5500, 200), jade ? "" : "煞气不足");
  }
}

// Force comes from the first fighter and aura from the role. For group A at level 200 the costs
// are 250 and 6000, against 200 and 2000 in its parameters. With the high flag at level 300 they
// are 100 and 10000; a discount cuts them to 10 and 1000, and status 23 raises the 100 to 105, so
// 104 is too little. When both are short, the aura text replaces the force text. The flag also
// lets through a skill outside the groups, which is otherwise refused for its level.
TEST(ZorRcvUnit, SpecialSkillCosts) {
  struct Case {
    const char* name;
    uint16_t skill;
    int32_t level;
    bool highFlag;
    uint8_t discount;
    int16_t status23;
    int32_t force, aura;
    std::string text;
  };
  const Case cases[] = {
      {"group A 300 high flag: exact", 5500, 300, true, 0, 0, 100, 10000, ""},
      {"group A 300 high flag: force short", 5500, 300, true, 0, 0, 99, 10000, "内力不足"},
      {"group A 300 high flag: aura short replaces", 5500, 300, true, 0, 0, 99, 9999, "煞气不足"},
      {"group A 300 discount", 5500, 300, true, 2, 0, 10, 1000, ""},
      {"group A 300 discount: force short", 5500, 300, true, 2, 0, 9, 1000, "内力不足"},
      {"+5 % raises 100 to 105", 5500, 300, true, 0, 1, 104, 10000, "内力不足"},
      {"high flag outside the groups", 5600, 300, true, 0, 0, 0, 0, ""},
      {"group A 200: exact", 5500, 200, false, 0, 0, 250, 6000, ""},
      {"group A 200: aura short", 5500, 200, false, 0, 0, 250, 5999, "煞气不足"},
      {"group A 200 discount 1: tenths", 5500, 200, false, 1, 0, 25, 600, ""},
      {"group A 200 discount 1: force short", 5500, 200, false, 1, 0, 24, 600, "内力不足"},
      {"level 1 counts as 150", 5505, 1, false, 0, 0, 250, 500, ""},
      {"group D 300 without the flag", 5508, 300, false, 0, 0, 325, 15000, ""},
      {"another skill", 5600, 300, false, 0, 0, 100000, 100000, "等级不符"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tqm_Role role;
    role.ThirdTransformMark = c.highFlag ? 1 : 0;
    role.FStatus[23] = static_cast<uint16_t>(c.status23);
    role.FShaQi = c.aura;
    RuleState state;
    state.Discount = c.discount;
    TQo_Fight fight;
    fight.Players[0].InternalPower = c.force;
    EXPECT_EQ(SpecialSkillRefusal(role, state, &fight, c.skill, c.level), c.text);
    // Without a battle there is nothing to pay from, so even the cases refused above give an empty
    // text.
    EXPECT_EQ(SpecialSkillRefusal(role, state, nullptr, c.skill, c.level), "");
  }
}

// The groups are not plain ranges of ids: 5505 and 5508 belong to groups, but 5506 between them
// does not. A skill without a group gets a minimum level of 600 and no costs.
TEST(ZorRcvUnit, SpecialSkillParamsByGroup) {
  struct Case {
    uint16_t skill;
    char group;
    int32_t minLevel, cost, aura;
  } cases[] = {{5500, 'A', 150, 200, 2000}, {5527, 'B', 150, 225, 1000}, {5505, 'C', 150, 250, 500},
               {5508, 'D', 150, 175, 3000}, {5506, 0, 600, 0, 0},        {4000, 0, 600, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skill);
    const SpecialSkillParamsRec p = SpecialSkillParams(c.skill);
    EXPECT_EQ(p.Group, c.group);
    EXPECT_EQ(p.MinLevel, c.minLevel);
    EXPECT_EQ(p.Cost, c.cost);
    EXPECT_EQ(p.Aura, c.aura);
  }
}

TEST(ZorRcvUnit, MadeSkillWeightStaysInItsList) {
  std::vector<gamedata::MadeSkillRec> list(2);
  list[0].Id = 11;
  list[1].Id = 12;
  list[1].Pictures = {81, 80, 200, 0};
  // The id itself adds nothing; each of the four pictures does. A picture of 81 or 200 counts 12,
  // one of 80 or 0 counts 6, which makes 36.
  EXPECT_EQ(MadeSkillWeight(12, list, 2), 12 + 6 + 12 + 6);
  // The count limits the search: with 1 only the first record is looked at, and id 12 is in the
  // second. The answer for a skill not found is 0, and a negative count finds nothing.
  EXPECT_EQ(MadeSkillWeight(12, list, 1), 0);
  // A count above the list's length reads no further than the list.
  EXPECT_EQ(MadeSkillWeight(13, list, 500), 0);
  EXPECT_EQ(MadeSkillWeight(12, list, -3), 0);
}

TEST(ZorRcvUnit, KiteAndSkill3004) {
  Tqm_Role role;
  EXPECT_EQ(KiteBonus(role), 0);
  EXPECT_FALSE(HasSkill3004(role));
  role.Equip[2].ItemId = 45307;
  // Level 0 is enough, since the check asks only whether the skill is present.
  Learn(role, 4, 3004, 0);
  EXPECT_EQ(KiteBonus(role), 6);
  EXPECT_TRUE(HasSkill3004(role));
}

// Lends its own role, character manager and note window to the globals for the length of a test.
// The own character carries the role's id 1234, so that a change of equipment can be seen on both.
class ZorFighters : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Set(qm_Role1, &role);
    globals.Set(ManManager, &men);
    globals.Set(qm_NoteForm, &log);
    role.SetCharacterId(1234);
    men.CreateOwnMan(1234, 100, 100);
  }
  void TearDown() override { globals.Restore(); }
  // Gives an empty text when there is no note, so a table can state "no note" like any other
  // expected text.
  std::string LastNote() const { return log.Notices.empty() ? "" : log.Notices.back().text; }

  Tqm_Role role;
  Tqm_ManManager men;
  Tqm_NoteForm log;
  test_support::SavedGlobals globals;
};

// A mark moves from 1 to 2 only outside the contests. In modes 6, 18, 10 and 32 it stays at 1 and
// a note names the kind of contest.
TEST_F(ZorFighters, MarksMoveOnOutsideTheContests) {
  struct Case {
    uint8_t mode;
    const char* note;
    uint16_t mark;
  } cases[] = {{1, "", 2}, {6, "武林大会,无法使用", 1}, {18, "武林大会,无法使用", 1}, {10, "门派比武,无法使用", 1},
               {32, "模拟比武,无法使用", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    log.Notices.clear();
    TQo_Fight fight;
    fight.BattleMode = c.mode;
    // Three fighters are marked but only two are counted, so the third must stay as it is although
    // it is present.
    fight.PlayerCount = 2;
    for (size_t i = 0; i < 3; ++i) fight.Players[i].Status[Human::Paralysed] = 1;
    fight.Players[0].Present = fight.Players[1].Present = fight.Players[2].Present = 1;
    fight.Players[1].Present = 0;
    AdvanceFighterMarks(&fight);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(fight.Players[0].Status[Human::Paralysed], c.mark);
    EXPECT_EQ(fight.Players[1].Status[Human::Paralysed], 1);  // not present
    EXPECT_EQ(fight.Players[2].Status[Human::Paralysed], 1);  // beyond the counted slots
  }
  // Without a battle the call has to return without touching anything.
  AdvanceFighterMarks(nullptr);
}

TEST_F(ZorFighters, BrokenKiteAndGun) {
  role.Equip[2] = {45307, 3, 9, 0};
  ReplaceKite({45308, 1, 2, 0});
  EXPECT_EQ(role.Equip[2].ItemId, 45308);
  EXPECT_EQ(role.Equip[2].ItemByte, 2);
  // The replacement reaches both the role's equipment and what the character is seen to wear.
  EXPECT_EQ(OwnMan()->Worn[2].ItemId, 45308);
  EXPECT_EQ(KiteBonus(role), 0);
  // An empty record means that there is no new kite: the place is emptied in both and the note
  // reports the loss.
  ReplaceKite({});
  EXPECT_EQ(role.Equip[2].ItemId, 0);
  EXPECT_EQ(OwnMan()->Worn[2].ItemId, 0);
  EXPECT_EQ(LastNote(), "风筝已损坏");
  role.Equip[5] = {40100, 1, 1, 0};
  // The first record names the gun being replaced, here the one in place 5, and the second is its
  // successor.
  ReplaceGun({40100, 1, 1, 0}, {40101, 2, 3, 0});
  EXPECT_EQ(role.Equip[5].ItemId, 40101);
  EXPECT_EQ(OwnMan()->Worn[5].Word, 2);
  ReplaceGun({40101, 2, 3, 0}, {});
  EXPECT_EQ(role.Equip[5].ItemId, 0);
  EXPECT_EQ(LastNote(), "火枪已损坏");
}

// As the server sends them (code 190 sub-codes 22 and 23): the kite's one
// byte 0 is no new kite; the gun changes only in battle.
TEST_F(ZorFighters, BrokenKiteAndGunMessages) {
  Tqm_StageCtrl stage;
  role.Equip[2] = {45307, 3, 9, 0};
  // Code 0xBE is 190 and \x17 is sub-code 23. The new kite follows as item id, word and byte.
  stage.Dispatch(0xBE, std::string(1, '\x17') + PackWord(45308) + PackWord(1) + std::string(1, '\2'));
  EXPECT_EQ(role.Equip[2].ItemId, 45308);
  EXPECT_EQ(role.Equip[2].Word, 1);
  EXPECT_EQ(role.Equip[2].ItemByte, 2);
  stage.Dispatch(0xBE, std::string(1, '\x17') + std::string(1, '\0'));
  EXPECT_EQ(role.Equip[2].ItemId, 0);
  EXPECT_EQ(LastNote(), "风筝已损坏");
  role.Equip[5] = {40100, 1, 1, 0};
  // The old gun and then the new one, five bytes each after the sub-code. The new one is all zero,
  // so the gun is lost.
  const std::string gun = std::string(1, '\x16') + PackWord(40100) + PackWord(1) + std::string(1, '\1') +
                          PackWord(0) + PackWord(0) + std::string(1, '\0');
  stage.Dispatch(0xBE, gun);
  // Cut after 8 of 11 bytes, in the middle of the second record. Read outside a battle, this would
  // throw.
  stage.Dispatch(0xBE, gun.substr(0, 8));  // out of battle not even read
  EXPECT_EQ(role.Equip[5].ItemId, 40100);
  TQo_Fight fight;
  test_support::ScopedGlobal guard(QoFight, &fight);
  // In battle the same short message throws, and the check below shows that the gun is not changed
  // by a half-read message.
  EXPECT_THROW(stage.Dispatch(0xBE, gun.substr(0, 8)), TFieldError);
  EXPECT_EQ(role.Equip[5].ItemId, 40100);
  stage.Dispatch(0xBE, gun);
  EXPECT_EQ(role.Equip[5].ItemId, 0);
  EXPECT_EQ(LastNote(), "火枪已损坏");
}

// Each rule number limits use in its own way. Rule 0 wants a battle, and rule 3 does too but
// refuses without a note. Rule 1 refuses kinds 6, 10 and 32, yet lets 18 through, unlike the marks
// above. Rule 2 refuses kind 1 but accepts kind 5 or no battle at all.
TEST_F(ZorFighters, BattleRulesOfItemUse) {
  globals.Keep(RoleHooks);
  RoleHooks.Note = [this](const std::string& text, uint8_t colour) { log.AddNote(text, colour); };
  struct Case {
    int rule, kind;  // kind -1: no battle
    bool refused;
    const char* note;
  } cases[] = {
      {0, -1, true, "非战斗中,无法使用"}, {0, 1, false, ""},
      {1, 6, true, "武林大会,无法使用"},  {1, 10, true, "门派比武,无法使用"}, {1, 32, true, "模拟比武,无法使用"},
      {1, 18, false, ""},                   {1, -1, false, ""},
      {2, -1, false, ""},                   {2, 5, false, ""},                    {2, 1, true, "非总坛战,无法使用"},
      {3, -1, true, ""},                    {3, 1, false, ""},
      {4, 6, true, "武林大会,无法使用"},  {4, 1, false, ""},                    {5, 6, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rule) + "/" + std::to_string(c.kind));
    // Emptied in each turn, or the note of an earlier refusal would be taken for this case's.
    log.Notices.clear();
    // The hook refers to the current case, so it is set again in every turn.
    RoleHooks.RunningBattleKind = [&c] { return c.kind; };
    EXPECT_EQ(ItemUseBlockedByBattle(c.rule), c.refused);
    EXPECT_EQ(LastNote(), c.note);
  }
}

}  // namespace zorrcvunit_test

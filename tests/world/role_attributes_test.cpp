// Attribute codes: single values from the server, their ranges, the indexed
// and list attributes, skills, the comparisons and the maximum load.
#include <functional>

#include "battle/qo_fight.h"
#include "protocol/qm_msgsender.h"
#include "role_fixture.h"

namespace roletest {
namespace {

// Pairs an attribute code with a value and a reader for the field that value must land in. The
// reader widens its result to int64_t, so 4294967295 from an unsigned field and -32768 from a
// signed one both compare with the table without wrapping.
struct SetCase {
  uint16_t code;
  int64_t value;
  std::function<int64_t(const Tqm_Role&)> field;
};

// Several values sit on a limit of their field, which pins its width and sign: 65535 for code 21,
// -32768 for 69, 4294967295 for 43 and 249. A field that is narrower or of the other sign would
// read back as a different number.
const SetCase kStored[] = {
    {21, 65535, [](const Tqm_Role& r) { return r.FMaxEssence; }},
    {24, -5, [](const Tqm_Role& r) { return r.FQi; }},
    {27, 2147483647, [](const Tqm_Role& r) { return r.FForce; }},
    {37, 1, [](const Tqm_Role& r) { return r.FGelded; }},
    {43, 4294967295, [](const Tqm_Role& r) { return r.FCombatExp; }},
    {54, 255, [](const Tqm_Role& r) { return r.FWater; }},
    {56, 7, [](const Tqm_Role& r) { return r.FPkValue; }},
    {60, 3000000000, [](const Tqm_Role& r) { return r.FMoney; }},
    {65, 15, [](const Tqm_Role& r) { return r.GetOwnSchool(); }},
    {69, -32768, [](const Tqm_Role& r) { return r.FGoodEvil; }},
    {70, 65535, [](const Tqm_Role& r) { return r.GetOwnOrgId(); }},
    {75, 9, [](const Tqm_Role& r) { return r.GetOwnPlayerWord(); }},
    {80, 32767, [](const Tqm_Role& r) { return r.FAttr80; }},
    {171, -1, [](const Tqm_Role& r) { return r.FLiteracyExp; }},
    {180, 50, [](const Tqm_Role& r) { return r.FSkillCount; }},
    {231, 200, [](const Tqm_Role& r) { return r.FFigure; }},
    {249, 4294967295, [](const Tqm_Role& r) { return r.FAttr249; }},
    {255, 1, [](const Tqm_Role& r) { return r.FAttr255; }},
};

TEST_F(RoleTest, AttributeCodesStoreIntoTheirFields) {
  for (const SetCase& c : kStored) {
    SCOPED_TRACE(c.code);
    // A new role for each row keeps a value stored by an earlier code from satisfying a later one.
    Tqm_Role fresh;
    fresh.SetAttribute(c.code, c.value);
    EXPECT_EQ(c.field(fresh), c.value);
  }
}

TEST_F(RoleTest, AValueOutsideItsFieldIsRefusedAndTheFieldKeepsItsValue) {
  // Together with kStored this fixes both sides of a limit: code 21 takes 65535 but refuses 65536
  // and -1, and code 69 takes -32768 but refuses 32768.
  const SetCase cases[] = {
      {21, 65536, [](const Tqm_Role& r) { return r.FMaxEssence; }},
      {21, -1, [](const Tqm_Role& r) { return r.FMaxEssence; }},
      {24, 2147483648, [](const Tqm_Role& r) { return r.FQi; }},
      {30, 256, [](const Tqm_Role& r) { return r.FArmStrength; }},
      {43, -1, [](const Tqm_Role& r) { return r.FCombatExp; }},
      {60, 4294967296, [](const Tqm_Role& r) { return r.FMoney; }},
      {69, 32768, [](const Tqm_Role& r) { return r.FGoodEvil; }},
      {65, 70000, [](const Tqm_Role& r) { return r.GetOwnSchool(); }},
      {180, 51, [](const Tqm_Role& r) { return r.FSkillCount; }},  // more skills than the list holds
  };
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.code);
    Tqm_Role fresh;
    // The accepted 3 goes in first so that a partial store would show. If 65536 were cut to 16
    // bits before the check, code 21 would read 0 here instead of 3.
    fresh.SetAttribute(c.code, 3);
    EXPECT_THROW(fresh.SetAttribute(c.code, c.value), TRoleRecordError);
    EXPECT_EQ(c.field(fresh), 3);
  }
}

TEST_F(RoleTest, CodesOfNoFieldStoreNothing) {
  Tqm_Role before;
  // These codes are ignored without an exception, which would fail the test. 62 and 85 are among
  // them because they need an index and store only through SetIndexedAttribute.
  for (uint16_t code : {29, 38, 53, 62, 85, 174, 232}) role->SetAttribute(code, 1);
  EXPECT_EQ(role->FLearnPoints, before.FLearnPoints);
  EXPECT_EQ(role->FStatus, before.FStatus);
  EXPECT_EQ(role->FSpecialSkills, before.FSpecialSkills);
}

TEST_F(RoleTest, IndexedAndListAttributesCheckTheirIndex) {
  // Index 27 is the last status. The stored value loses its top bit: -2 is 0xFFFE in 16 bits, and
  // 0xFFFE without that bit is 0x7FFE, or 32766.
  role->SetIndexedAttribute(62, 27, -2);
  EXPECT_EQ(role->FStatus[27], 32766);
  role->SetIndexedAttribute(85, 14, 1906);
  EXPECT_EQ(role->FSpecialSkills[14], 1906);
  // The last argument picks the member of the entry, and its meaning depends on the code: 2 is Exp
  // for code 100, 4 is SkillId for 181 and 1 is Level for 190. The indices 14, 49 and 10 are the
  // last ones accepted.
  role->SetListAttribute(100, 14, 70000, 2);
  EXPECT_EQ(role->FSecondSkills[14].Exp, 70000u);
  role->SetListAttribute(181, 49, 1049, 4);
  EXPECT_EQ(role->FSkills[49].SkillId, 1049);
  role->SetListAttribute(190, 10, 99, 1);
  EXPECT_EQ(role->FWorkSkills[10].Level, 99);
  // The rows fail for one of two reasons: an index one past the last entry (28, 15, 50, 11), or a
  // value one past what the member takes, 32768 for a status and 256 for a level.
  const struct {
    bool indexed;
    uint8_t code, index, field;
    int64_t value;
  } errors[] = {
      {true, 62, 28, 0, 1},      {true, 85, 15, 0, 1},     {true, 62, 0, 0, 32768},
      {false, 100, 15, 1, 1},    {false, 181, 50, 1, 1},   {false, 190, 11, 1, 1},
      {false, 181, 0, 1, 256},   {false, 190, 0, 1, 256},
  };
  for (const auto& e : errors) {
    SCOPED_TRACE(int(e.code) * 1000 + e.index);
    if (e.indexed) {
      EXPECT_THROW(role->SetIndexedAttribute(e.code, e.index, e.value), TRoleRecordError);
    } else {
      EXPECT_THROW(role->SetListAttribute(e.code, e.index, e.value, e.field), TRoleRecordError);
    }
  }
}

TEST_F(RoleTest, ListFieldsThatTheServerMarksAreAnsweredWithTheirRequests) {
  std::vector<std::string> sent;
  // Returning the full length reports the whole message as sent.
  Tqm_MsgSender sender{[&](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  // The fixture does not restore this global, so it is set by hand and must be null again before
  // the local sender goes out of scope.
  qm_MsgSender = &sender;
  const Tqm_Role before;
  // Field 3 of codes 100 and 190 and field 5 of code 181 are requests rather than data. Each call
  // sends one message, in call order, and the value 9 is stored nowhere.
  role->SetListAttribute(100, 14, 9, 3);
  role->SetListAttribute(181, 49, 9, 5);
  role->SetListAttribute(190, 10, 9, 3);
  qm_MsgSender = nullptr;
  EXPECT_EQ(sent, (std::vector<std::string>{"\x2D\x03", "\x96\xCA", "\x31\x0C\x06"}));
  EXPECT_EQ(role->FSecondSkills[14].Exp, before.FSecondSkills[14].Exp);
  EXPECT_EQ(role->FSkills[49].SkillId, before.FSkills[49].SkillId);
  EXPECT_EQ(role->FWorkSkills[10].Level, before.FWorkSkills[10].Level);
}

TEST_F(RoleTest, AdjustingASkillFloorsAtZeroAndAppendsAnUnknownOne) {
  role->FSkillCount = 1;
  role->FSkills[0] = {1, 5, 100, 1001};
  // 5 - 9 would be -4, so the level stops at 0, while the experience still gains its 50 in the
  // same call.
  role->AdjustSkill(1001, -9, 50);
  EXPECT_EQ(role->FSkills[0].Level, 0);
  EXPECT_EQ(role->FSkills[0].Exp, 150u);
  // 1002 is not listed yet, so it takes the entry after the last counted one and the count goes
  // from 1 to 2. Its experience would start at -4 and is held at 0.
  role->AdjustSkill(1002, 3, -4);
  EXPECT_EQ(role->FSkillCount, 2);
  EXPECT_EQ(role->FSkills[1].SkillId, 1002);
  EXPECT_EQ(role->FSkills[1].Level, 3);
  EXPECT_EQ(role->FSkills[1].Exp, 0u);
  // No room: nothing is appended.
  role->FSkillCount = 50;
  // Every entry gets an id other than 1003, so the search finds neither a match nor a free entry.
  for (auto& s : role->FSkills) s.SkillId = 7;
  role->AdjustSkill(1003, 1, 1);
  EXPECT_EQ(role->FSkillCount, 50);
}

TEST_F(RoleTest, CompactingSkillsKeepsTheirOrder) {
  role->FSkills[1].SkillId = 11;
  role->FSkills[4].SkillId = 44;
  role->FSkills[4].Level = 4;
  role->FSkills[49].SkillId = 99;
  // The entries at 1, 4 and 49 move to 0, 1 and 2 as whole records, level included. Their old
  // places must be cleared, or a skill would be listed twice.
  role->CompactSkills();
  EXPECT_EQ(role->FSkills[0].SkillId, 11);
  EXPECT_EQ(role->FSkills[1].SkillId, 44);
  EXPECT_EQ(role->FSkills[1].Level, 4);
  EXPECT_EQ(role->FSkills[2].SkillId, 99);
  EXPECT_EQ(role->FSkills[4].SkillId, 0);
  EXPECT_EQ(role->FSkills[49].SkillId, 0);
}

TEST_F(RoleTest, ComparisonsOfAttributes) {
  role->FSecondSkills[7] = {3, 700};
  role->FGoodEvil = -10;
  // As a signed 32-bit number 3000000000 is -1294967296, which is why money passes mode 1 against
  // 0 below. Combat experience holds the same bits but compares as 3000000000.
  role->FMoney = 3000000000u;
  role->FCombatExp = 3000000000u;
  role->FWorkSkills[1] = {12, 345};
  const struct {
    uint16_t code;
    int mode;
    int64_t value;
    bool result;
  } cases[] = {
      {125, 2, 700, true},          // folds to 115: proficiency of second skill 7
      {114, 2, 3, true},            // level of second skill 7
      {69, 1, 0, true},             // good/evil compares with its sign
      {60, 1, 0, true},             // money takes part as a signed number
      {43, 0, 3000000000, true},    // combat experience without sign
      {192, 2, 12, true},           // work skill 1 level
      {193, 2, 345, true},          // work skill 1 proficiency
      {69, 3, -10, false},
      {69, 4, -10, false},          // an unknown mode
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(role->CompareAttribute(c.code, c.mode, c.value), c.result);
  }
  // The role does not hold skill 4242. It passes mode 1 against 5 but fails mode 0 against 0,
  // although mode 0 accepts equal values for combat experience above.
  EXPECT_TRUE(role->CompareMartialLevel(4242, 1, 5));
  EXPECT_FALSE(role->CompareMartialLevel(4242, 0, 0));
}

TEST_F(RoleTest, AWornItemCountsInAnyState) {
  role->Equip[3] = {24064, 0, 0, 18};
  EXPECT_TRUE(role->CompareItemCount(24064, 0, 1));
  // A bag copy waiting for the server (state 3) does not count.
  role->StoreListedItem(101, 0, 0);
  role->Bags[0][0].State = 3;
  EXPECT_FALSE(role->CompareItemCount(101, 0, 1));
  // State 20 counts, so a nonzero state does not by itself leave a bag copy out.
  role->Bags[0][0].State = 20;
  EXPECT_TRUE(role->CompareItemCount(101, 2, 1));
}

TEST_F(RoleTest, MaximumLoad) {
  role->FArmStrength = 20;
  role->FConstitution = 10;
  role->SetOwnSchool(3);
  EXPECT_EQ(role->GetMaxLoad(), 130);
  // In school 15 the rank adds to the load: nothing at 12, 2 at 13 and 4 at 25.
  const struct {
    uint8_t rank;
    int add;
  } ranks[] = {{12, 0}, {13, 2}, {25, 4}};
  role->SetOwnSchool(15);
  for (const auto& r : ranks) {
    role->FRankByte = r.rank;
    EXPECT_EQ(role->GetMaxLoad(), 130 + r.add) << int(r.rank);
  }
  role->SetOwnSchool(3);
  // The pet index counts from 1, so 1 selects FPets[0]. Kind 52008 adds 20 and 52001 adds 10.
  // Index 0 means no pet, even though FPets[0] keeps its kind.
  role->FPetIndex = 1;
  role->FPets[0].Kind = 52008;
  EXPECT_EQ(role->GetMaxLoad(), 150);
  role->FPets[0].Kind = 52001;
  EXPECT_EQ(role->GetMaxLoad(), 140);
  role->FPetIndex = 0;
  // A bonus item adds 100 once, through its first copy at rest.
  role->StoreListedItem(40331, 0, 0);
  role->StoreListedItem(40331, 1, 0);
  // The item lies in container 3, which is Bags[2]. With the first copy in state 3 the second one
  // still gives the 100; with both in state 3 the bonus is gone, and state 16 counts as at rest
  // again.
  role->Bags[2][0].State = 3;
  EXPECT_EQ(role->GetMaxLoad(), 230);
  role->Bags[2][1].State = 3;
  EXPECT_EQ(role->GetMaxLoad(), 130);
  role->Bags[2][0].State = 16;
  EXPECT_EQ(role->GetMaxLoad(), 230);
  // Added to a load of 230, this bonus passes 65535, and the method throws instead of returning a
  // small wrapped number.
  role->FLoadBonus = 65535;
  EXPECT_THROW(role->GetMaxLoad(), std::overflow_error);
}

}  // namespace
}  // namespace roletest

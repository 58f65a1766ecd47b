// The role record: every part of it lands in its field, the words that carry
// a value plus 2000, and short or damaged records.
#include <functional>
#include <string>

#include "datawriter/rolewriter.h"
#include "role_fixture.h"

namespace roletest {
namespace {

// Built from the iterator range, so zero bytes inside the record are kept and the text has the
// length of the byte vector; going through a C string would stop at the first zero.
std::string AsText(const datawriter::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// One row of the table below: a value put at a byte offset of an otherwise default record, and
// what the role must answer after reading it. A new row needs no new test code, just its offset,
// its width and a lambda that fetches the field.
struct FieldCase {
  const char* name;
  size_t offset;
  int size;        // 1, 2 or 4 bytes on the wire
  // Held at the widest size; the test narrows it to the row's 1 or 2 bytes, so a value that does
  // not fit its size would lose its high bits before it reaches the record.
  uint32_t wire;   // the value written
  // 64 bits wide so that signed and unsigned fields share one column: qi sent as 0xFFFFFFFF is
  // expected as -1, while money of 4000000000 must stay positive.
  int64_t expect;  // what the field holds afterwards
  std::function<int64_t(const Tqm_Role&)> field;
};

// Lists are checked at their ends, which pins down start and entry size together. Skills take 9
// bytes (flag 1, level 2, experience 4, id 2): entry 15 starts at 317 + 15 x 9 = 452, so its id is
// at 459. The list is split: entry 16 goes on at 559, behind the record tail, and entry 49 has its
// id at 559 + 33 x 9 + 7 = 863. The status words break off likewise after number 20 (offset 135)
// and resume with 21 at 865.
const FieldCase kFields[] = {
    {"max essence", 0, 2, 65535, 65535, [](const Tqm_Role& r) { return r.FMaxEssence; }},
    {"essence", 2, 2, 77, 77, [](const Tqm_Role& r) { return r.FEssence; }},
    {"max qi", 4, 4, 123456, 123456, [](const Tqm_Role& r) { return r.FMaxQi; }},
    {"qi, signed", 8, 4, 0xFFFFFFFFu, -1, [](const Tqm_Role& r) { return r.FQi; }},
    {"max spirit", 12, 2, 90, 90, [](const Tqm_Role& r) { return r.FMaxSpirit; }},
    {"spirit", 14, 2, 80, 80, [](const Tqm_Role& r) { return r.FSpirit; }},
    {"force", 16, 4, 300, 300, [](const Tqm_Role& r) { return r.FForce; }},
    {"max force", 20, 4, 320, 320, [](const Tqm_Role& r) { return r.FMaxForce; }},
    {"arm strength", 24, 1, 21, 21, [](const Tqm_Role& r) { return r.FArmStrength; }},
    {"alertness", 29, 1, 26, 26, [](const Tqm_Role& r) { return r.FAlertness; }},
    {"gelded", 31, 1, 1, 1, [](const Tqm_Role& r) { return r.FGelded; }},
    {"learn points", 32, 2, 30000, 30000, [](const Tqm_Role& r) { return r.FLearnPoints; }},
    {"attribute 42", 38, 4, 42, 42, [](const Tqm_Role& r) { return r.FAttr42; }},
    {"combat experience", 42, 4, 0xFFFFFFF0u, 0xFFFFFFF0u, [](const Tqm_Role& r) { return r.FCombatExp; }},
    {"armour strength", 62, 4, 55, 55, [](const Tqm_Role& r) { return r.FArmourStrength; }},
    {"load", 66, 2, 140, 140, [](const Tqm_Role& r) { return r.FLoad; }},
    {"satiety", 70, 1, 99, 99, [](const Tqm_Role& r) { return r.FSatiety; }},
    {"water, after the server's load", 73, 1, 98, 98, [](const Tqm_Role& r) { return r.FWater; }},
    {"sha qi", 74, 4, 7, 7, [](const Tqm_Role& r) { return r.FShaQi; }},
    {"pk value", 78, 1, 9, 9, [](const Tqm_Role& r) { return r.FPkValue; }},
    {"attribute 58", 83, 4, 58, 58, [](const Tqm_Role& r) { return r.FAttr58; }},
    {"money", 87, 4, 4000000000u, 4000000000u, [](const Tqm_Role& r) { return r.FMoney; }},
    {"fame", 91, 4, 300, 300, [](const Tqm_Role& r) { return r.FFame; }},
    {"status 0", 95, 2, 3, 3, [](const Tqm_Role& r) { return r.FStatus[0]; }},
    {"status 20", 135, 2, 20, 20, [](const Tqm_Role& r) { return r.FStatus[20]; }},
    {"birth day", 141, 4, 17, 17, [](const Tqm_Role& r) { return r.FBirthDay; }},
    {"sex", 145, 1, 1, 1, [](const Tqm_Role& r) { return r.FSex; }},
    {"school", 146, 2, 15, 15, [](const Tqm_Role& r) { return r.GetOwnSchool(); }},
    {"spouse", 152, 4, 10002, 10002, [](const Tqm_Role& r) { return r.FSpouse; }},
    {"world experience", 156, 4, 999, 999, [](const Tqm_Role& r) { return r.FWorldExp; }},
    {"good/evil 2000 is 0", 160, 2, 2000, 0, [](const Tqm_Role& r) { return r.FGoodEvil; }},
    {"good/evil 1990 is -10", 160, 2, 1990, -10, [](const Tqm_Role& r) { return r.FGoodEvil; }},
    {"good/evil 0 is -2000", 160, 2, 0, -2000, [](const Tqm_Role& r) { return r.FGoodEvil; }},
    {"organisation", 162, 2, 44, 44, [](const Tqm_Role& r) { return r.GetOwnOrgId(); }},
    {"player word", 164, 2, 75, 75, [](const Tqm_Role& r) { return r.GetOwnPlayerWord(); }},
    {"rank byte", 166, 1, 13, 13, [](const Tqm_Role& r) { return r.FRankByte; }},
    {"attribute 80 plus 2000", 171, 2, 2100, 100, [](const Tqm_Role& r) { return r.FAttr80; }},
    {"attribute 84", 182, 1, 84, 84, [](const Tqm_Role& r) { return r.FAttr84; }},
    {"special skill 14", 211, 2, 1906, 1906, [](const Tqm_Role& r) { return r.FSpecialSkills[14]; }},
    {"second skill 14 level", 297, 2, 14, 14, [](const Tqm_Role& r) { return r.FSecondSkills[14].Level; }},
    {"second skill 14 proficiency", 299, 4, 1400, 1400, [](const Tqm_Role& r) { return r.FSecondSkills[14].Exp; }},
    {"literacy level", 303, 2, 3, 3, [](const Tqm_Role& r) { return r.FLiteracyLevel; }},
    {"trade proficiency", 311, 4, 173, 173, [](const Tqm_Role& r) { return r.FTradeExp; }},
    {"skill count", 316, 1, 2, 2, [](const Tqm_Role& r) { return r.FSkillCount; }},
    {"skill 0 flag", 317, 1, 1, 1, [](const Tqm_Role& r) { return r.FSkills[0].Flag; }},
    {"skill 0 level", 318, 2, 12, 12, [](const Tqm_Role& r) { return r.FSkills[0].Level; }},
    {"skill 0 experience", 320, 4, 3400, 3400, [](const Tqm_Role& r) { return r.FSkills[0].Exp; }},
    {"skill 15 id", 459, 2, 1015, 1015, [](const Tqm_Role& r) { return r.FSkills[15].SkillId; }},
    {"work skill 0 level", 461, 1, 12, 12, [](const Tqm_Role& r) { return r.FWorkSkills[0].Level; }},
    {"work skill 10 proficiency", 512, 4, 1010, 1010, [](const Tqm_Role& r) { return r.FWorkSkills[10].Exp; }},
    {"face", 516, 1, 2, 2, [](const Tqm_Role& r) { return r.FFace; }},
    {"figure", 517, 1, 5, 5, [](const Tqm_Role& r) { return r.FFigure; }},
    {"attribute 251", 519, 1, 251, 251, [](const Tqm_Role& r) { return r.FAttr251; }},
    {"attribute 252", 520, 4, 252, 252, [](const Tqm_Role& r) { return r.FAttr252; }},
    {"attribute 247", 536, 4, 247, 247, [](const Tqm_Role& r) { return r.FAttr247; }},
    {"attribute 249", 544, 4, 249, 249, [](const Tqm_Role& r) { return r.FAttr249; }},
    {"attribute 245", 550, 1, 245, 245, [](const Tqm_Role& r) { return r.FAttr245; }},
    {"attribute 246", 551, 4, 246, 246, [](const Tqm_Role& r) { return r.FAttr246; }},
    {"record tail", 555, 4, 0xA1B2C3D4u, 0xA1B2C3D4u, [](const Tqm_Role& r) { return r.FRecordTail; }},
    {"skill 16 level", 560, 2, 16, 16, [](const Tqm_Role& r) { return r.FSkills[16].Level; }},
    {"skill 49 id", 863, 2, 1049, 1049, [](const Tqm_Role& r) { return r.FSkills[49].SkillId; }},
    {"status 21", 865, 2, 21, 21, [](const Tqm_Role& r) { return r.FStatus[21]; }},
    {"status 27", 877, 2, 27, 27, [](const Tqm_Role& r) { return r.FStatus[27]; }},
};

TEST_F(RoleTest, EveryFieldOfTheRecordLandsInItsPlace) {
  for (const FieldCase& c : kFields) {
    SCOPED_TRACE(c.name);
    datawriter::RoleRecordWriter w;
    // The size picks one of the three writes; a row with a size other than 1, 2 or 4 would write
    // nothing and be judged on the default record.
    if (c.size == 1) w.U8(c.offset, static_cast<uint8_t>(c.wire));
    if (c.size == 2) w.U16(c.offset, static_cast<uint16_t>(c.wire));
    if (c.size == 4) w.U32(c.offset, c.wire);
    // A new role per row, so a field the reader fails to set cannot pass on a value left by the
    // row before; three rows share offset 160.
    Tqm_Role fresh;
    // The flag must be true here: the combat experience row sends 0xFFFFFFF0, which is refused
    // without it.
    fresh.ReadRecord(AsText(w.Build()), true);
    EXPECT_EQ(c.field(fresh), c.expect);
  }
}

// The table writes by raw offset; here the writer's named methods are used instead, so a method
// that puts its value in the wrong place shows up even when the reader is right.
TEST_F(RoleTest, TheWriterPlacesMatchTheReader) {
  datawriter::RoleRecordWriter w;
  w.Vitals(120, 110, 800, 760, 90, 85, 300, 320).Basics({1, 2, 3, 4, 5, 6, 7, 8}).GoodEvil(-15);
  // The last skill, status and work skill entries, where a wrong entry size or a missed split of
  // the lists would shift the value furthest.
  w.Skill(49, 1, 9, 99, 4949).Status(27, 7).WorkSkill(10, 11, 111);
  role->ReadRecord(AsText(w.Build()), true);
  EXPECT_EQ(role->FMaxEssence, 120);
  EXPECT_EQ(role->FQi, 760);
  EXPECT_EQ(role->FMaxForce, 320);
  EXPECT_EQ(role->FComposure, 5);
  EXPECT_EQ(role->FGelded, 8);
  // The writer takes the plain value, so it has to send 1985 for the reader to arrive at -15 after
  // taking off 2000.
  EXPECT_EQ(role->FGoodEvil, -15);
  EXPECT_EQ(role->FSkills[49].SkillId, 4949);
  EXPECT_EQ(role->FSkills[49].Exp, 99u);
  EXPECT_EQ(role->FStatus[27], 7);
  EXPECT_EQ(role->FWorkSkills[10].Exp, 111);
}

// Reading has no rollback: fields are stored as they are reached, and the error leaves them in the
// role. A caller that catches it holds a partly filled role.
TEST_F(RoleTest, AShortRecordIsAnErrorAndKeepsWhatWasReadBeforeTheCut) {
  datawriter::RoleRecordWriter w;
  w.Money(500).U32(555, 77).Skill(16, 1, 16, 16, 1016).Status(21, 21);
  const std::string full = AsText(w.Build());
  // Lengths sit on both sides of a field's last byte. Money fills 87 to 90, so 90 bytes lack its
  // last one and 91 complete it; 558 is one byte short of the tail. Even 878 throws, because
  // status 27 ends at offset 878 and the record needs 879 bytes.
  const struct {
    size_t length;
    bool money;      // offset 87
    bool tail;       // offset 555
    bool skill16;    // offsets 559..567
    bool status21;   // offsets 865..866
  } cases[] = {
      {0, false, false, false, false},   {1, false, false, false, false},  {90, false, false, false, false},
      {91, true, false, false, false},   {558, true, false, false, false}, {600, true, true, true, false},
      {878, true, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    Tqm_Role fresh;
    EXPECT_THROW(fresh.ReadRecord(std::string_view(full).substr(0, c.length), true), TRoleRecordError);
    // Zero for a cut field also shows that a number is stored whole or not at all: with 90 bytes,
    // three of money's four are present and none of them count.
    EXPECT_EQ(fresh.FMoney, c.money ? 500u : 0u);
    EXPECT_EQ(fresh.FRecordTail, c.tail ? 77u : 0u);
    EXPECT_EQ(fresh.FSkills[16].SkillId, c.skill16 ? 1016 : 0);
    EXPECT_EQ(fresh.FStatus[21], c.status21 ? 21 : 0);
  }
}

// The limits apply after the 2000 is taken off: 34768 gives 32768, one more than a signed 16-bit
// field holds, and 65535 gives 63535. An out-of-range value raises the same error as a short
// record, with no clamping or wrapping.
TEST_F(RoleTest, AValueItsFieldCannotHoldEndsTheRecord) {
  const struct {
    const char* name;
    size_t offset;
    uint32_t wire;
    bool fullCombatExp;
  } cases[] = {
      {"combat experience from 2^31 outside the enter-game message", 42, 0x80000000u, false},
      {"good/evil above 32767", 160, 34768, true},
      {"attribute 80 above 32767", 171, 65535, true},
      {"a skill count above the 50 entries of the list", 316, 51, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    datawriter::RoleRecordWriter w;
    // Offset 24 is the arm strength, ahead of the lowest case offset (42), so it must survive the
    // error.
    w.U8(24, 30);                       // before every case
    w.U32(c.offset, c.wire);
    if (c.offset == 160 || c.offset == 171) w.U16(c.offset, static_cast<uint16_t>(c.wire));
    // The tail lies behind the highest case offset (316), so its 0 below proves that reading
    // stopped at the bad value instead of skipping it.
    w.U32(555, 99);                     // after every case
    Tqm_Role fresh;
    EXPECT_THROW(fresh.ReadRecord(AsText(w.Build()), c.fullCombatExp), TRoleRecordError);
    EXPECT_EQ(fresh.FArmStrength, 30);
    EXPECT_EQ(fresh.FRecordTail, 0u);
  }
  // The enter-game message takes the whole unsigned range.
  datawriter::RoleRecordWriter w;
  // The same value that the first case above sees refused; the difference is the flag passed to
  // the reader.
  w.CombatExp(0x80000000u);
  role->ReadRecord(AsText(w.Build()), true);
  EXPECT_EQ(role->FCombatExp, 0x80000000u);
}

}  // namespace
}  // namespace roletest

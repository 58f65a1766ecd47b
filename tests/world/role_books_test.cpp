// Reading books: the checks before the request, the reading cursor, and the
// study result applied to the role.
#include <functional>
#include <string>
#include <vector>

#include "graphics/widgets/qm_cursor.h"
#include "role_rules_fixture.h"

namespace rolebooks {

using rolerules::RoleRules;

// Puts a test cursor behind qm_Cursor, so the cursor that ReadBook chooses can be read from
// CurrentCursor.
class RoleBooks : public RoleRules {
 protected:
  void SetUp() override {
    RoleRules::SetUp();
    globals.Set(qm_Cursor, &cursor);
  }
  Tqm_Cursor cursor;
};

// A row ends in exactly one of two ways: a refusal notice and nothing sent, or one request and no
// notice.
struct BookCase {
  uint16_t book;
  std::function<void(Tqm_Role&)> setup;
  const char* refusal;  // nullptr: the request goes out
  bool readingCursor;
};

TEST_F(RoleBooks, ChecksBeforeTheReadBookRequest) {
  // The inner lambda captures v by value because it outlives the call that made it.
  const auto spirit = [](uint16_t v) { return [v](Tqm_Role& r) { r.FSpirit = v; }; };
  // The rows for one book meet one more condition at a time, which also shows the order of the
  // checks. For 35052 it is spirit, essence, learning points, then skill 1007 below level 30. For
  // book 35001, comprehension 30 asks for 20 - 15 = 5 spirit, while 44 would give -2 and is raised
  // to 2.
  const std::vector<BookCase> cases{
      {35041, spirit(14), "神不足", false},
      {35041, [](Tqm_Role& r) { r.FSpirit = 15; r.FLiteracyLevel = 50; }, nullptr, true},
      {35041, [](Tqm_Role& r) { r.FSpirit = 15; r.FLiteracyLevel = 51; }, "此书已阅读完毕", false},
      {35048, [](Tqm_Role& r) { r.FSpirit = 99; r.FShaQi = 0; }, "煞气已除", false},
      {35048, [](Tqm_Role& r) { r.FSpirit = 20; r.FShaQi = 1; }, nullptr, true},
      {35052, [](Tqm_Role& r) { r.FSpirit = 20; r.FEssence = 19; }, "精不足", false},
      {35052, [](Tqm_Role& r) { r.FSpirit = 20; r.FEssence = 20; }, "学习点数不足", false},
      {35052, [](Tqm_Role& r) { r.FSpirit = 20; r.FEssence = 20; r.FLearnPoints = 1; r.SetSkill(1007, 30, 1); },
       "武功等级过高，无法再练", false},
      {35052, [](Tqm_Role& r) { r.FSpirit = 20; r.FEssence = 20; r.FLearnPoints = 1; r.SetSkill(1007, 29, 1); },
       nullptr, false},
      // Ordinary books need 20 - comprehension / 2 spirit, at least 2.
      {35001, [](Tqm_Role& r) { r.FComprehension = 30; r.FSpirit = 4; }, "神不足", false},
      {35001, [](Tqm_Role& r) { r.FComprehension = 30; r.FSpirit = 5; }, nullptr, false},
      {35001, [](Tqm_Role& r) { r.FComprehension = 44; r.FSpirit = 2; }, nullptr, false},
      {35001, [](Tqm_Role& r) { r.FComprehension = 44; r.FSpirit = 1; }, "神不足", false},
      {35001, [](Tqm_Role& r) { r.FSpirit = 99; r.FSkillCount = 50; }, "可以学习的特殊武功已经满了", false},
  };
  for (const BookCase& c : cases) {
    *role = Tqm_Role();
    notes.Notices.clear();
    sent.clear();
    // Cleared for each row so that a 15 left by an earlier book cannot pass for this one's.
    cursor.CurrentCursor = 0;
    c.setup(*role);
    role->ReadBook(c.book, 7, 9);
    SCOPED_TRACE(c.book);
    if (c.refusal) {
      EXPECT_EQ(LastNote(), c.refusal);
      EXPECT_TRUE(sent.empty());
    } else {
      EXPECT_EQ(LastNote(), "");
      ASSERT_EQ(sent.size(), 1u);
      // Ordinary books go with word 0 and item byte 0.
      const bool plain = c.book == 35001;
      // Numbers go low byte first: book 35041 is 0x88E1, so its request is 60 E1 88 07 00 09.
      // Building the string from single characters keeps its zero bytes.
      std::string want{'\x60', static_cast<char>(c.book & 0xFF), static_cast<char>(c.book >> 8),
                       static_cast<char>(plain ? 0 : 7), '\0', static_cast<char>(plain ? 0 : 9)};
      EXPECT_EQ(sent[0], want);
    }
    EXPECT_EQ(cursor.CurrentCursor == 15, c.readingCursor);
  }
}

TEST_F(RoleBooks, TheStudyResultSetsPointsEssenceAndTheSkill) {
  RoleHooks.SkillName = [](uint16_t id) { return "功" + std::to_string(id); };
  // The five numbers are the skill id, its level, its experience, the learning points left and the
  // essence, each closed by an @.
  role->ApplyBookResult("1201@3@40@11@250@", false);
  EXPECT_EQ(role->FLearnPoints, 11);
  EXPECT_EQ(role->FEssence, 250);
  EXPECT_EQ(role->FSkills[0].SkillId, 1201);
  EXPECT_EQ(role->FSkills[0].Exp, 40u);
  EXPECT_EQ(role->FSkillCount, 1);
  EXPECT_EQ(LastNote(), "研读功1201后，目前的精：250");

  // The id decides where the result goes: 8003 is the second skill at index 2, and 55555 is
  // literacy.
  role->ApplyBookResult("8003@5@6@0@1@", true);
  EXPECT_EQ(role->FSecondSkills[2].Level, 5);
  EXPECT_EQ(role->FSecondSkills[2].Exp, 6u);
  role->ApplyBookResult("55555@51@7@0@1@", true);
  EXPECT_EQ(role->FLiteracyLevel, 51);
  EXPECT_EQ(role->FLiteracyExp, 7);
  EXPECT_EQ(notes.Notices.size(), 1u);  // quiet results write nothing

  // With all 50 entries taken a new skill is not stored; the rest is.
  for (int i = 0; i < Tqm_Role::kSkillCount; ++i) role->FSkills[static_cast<size_t>(i)].SkillId = static_cast<uint16_t>(2000 + i);
  // 1999 lies outside the ids 2000 to 2049 just filled in, so there is neither a match nor a free
  // entry.
  role->ApplyBookResult("1999@1@1@33@44@", true);
  EXPECT_FALSE(role->HasSkill(1999));
  EXPECT_EQ(role->FLearnPoints, 33);
  EXPECT_EQ(role->FSkillCount, 50);
}

TEST_F(RoleBooks, ABadStudyResultStoresNothing) {
  role->FLearnPoints = 3;
  // In the row with 70000 only the last number is out of range, yet the learning points stay 3 and
  // do not become 4. The whole text must therefore be checked before anything is stored. A missing
  // final @ is an error too.
  for (const char* text : {"", "1@2@3@4@", "1@2@3@4@5", "1@2@3@4@70000@", "1@x@3@4@5@", "1@@3@4@5@", "1@2@99999999999@4@5@"}) {
    EXPECT_THROW(role->ApplyBookResult(text, false), TRoleRecordError) << text;
    EXPECT_EQ(role->FLearnPoints, 3);
  }
}

}  // namespace rolebooks

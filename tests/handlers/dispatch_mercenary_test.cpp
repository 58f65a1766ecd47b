// The mercenary family of code 183 (sub-codes 1..9) through the dispatcher:
// hiring, the slot list shown or hidden and its range checks, dismissal,
// the action mode, the values and the followers of the men in view.
#include "base/qm_textutil.h"
#include "dispatch_fixture.h"
#include "features/pets/rf_mercenaryform.h"
#include "support/views/pets_view.h"
#include "world/qm_car.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace dispatch_mercenary_test {

// Sends hand-built messages of code 183 through the dispatcher and checks what they leave behind
// in the role's four mercenary slots, the pets window, the message boxes, the notices and the men
// in view. The fixture points the global role and man manager at its own objects, so a dispatched
// message changes state that the tests can read directly. Tests build a body from packed bytes,
// send it with a sub-code, then compare the results. State carries over from one message to the
// next within a test, so looped cases reset the slots first and later steps often depend on
// earlier ones.
class MercenaryMessages : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    // The handlers reach the role and the men through these globals, so both must be set before a
    // message is dispatched.
    globals.Set(qm_Role1, &role);
    globals.Set(ManManager, &men);
    role.SetCharacterId(77);
    // The own man has the same id, 77, as the role. Man 21 stands for another person in view and
    // is the one the follower test changes.
    men.OwnMan = men.Items(men.AddMan(77));
    men.Items(men.AddMan(21));
  }
  void TearDown() override {
    // The globals go back before the base teardown runs, so it no longer sees this fixture's role
    // and men.
    globals.Restore();
    DispatchTest::TearDown();
  }
  // 0xB7 is 183. The sub-code is the first byte of the body and the rest follows it unchanged.
  void Mercenary183(int sub, const std::string& rest) { stage.Dispatch(0xB7, Bytes({sub}) + rest); }
  // One record of the slot list.
  static std::string ListRecord(int kind, const std::string& name, int level, uint32_t exp, int mode) {
    // The name carries its length in front, so a record's size varies: 16 bytes plus the name. The
    // fixed 300 and 400 come before the mode, and 400 is read back as MaxQi.
    return Bytes({kind, static_cast<int>(name.size())}) + name + Bytes({level}) + PackLong(exp) + PackLong(300) +
           PackLong(400) + Bytes({mode});
  }
  // Slots count from 1 here while the array counts from 0, so slot 2 is FMercenaries[1]. State 1
  // marks a slot as taken; fields other than the name and state keep their values.
  void Occupy(int slot, const std::string& name) {
    RoleMercenaryRec& m = role.FMercenaries[static_cast<size_t>(slot - 1)];
    m.Name = name;
    m.State = 1;
  }

  Tqm_Role role;
  Tqm_ManManager men;
  // Declared last, so it is destroyed before the role and the men that the globals were pointed
  // at.
  test_support::SavedGlobals globals;
};

TEST_F(MercenaryMessages, HiringResultsSetTheMoneyAndMarkTheFirstFreeSlot) {
  struct Case {
    const char* name;
    int result;
    int occupiedBefore;  // slots 1..n already taken
    std::string box;
    int marked;  // the slot marked by the result (0 none)
  };
  const Case cases[] = {
      {"hired", 1, 1, "雇用佣兵Bo成功,欲使用佣兵请至佣兵商人处领取", 2},
      {"hired with every slot taken", 1, 4, "雇用佣兵Bo成功,欲使用佣兵请至佣兵商人处领取", 0},
      {"failed", 2, 0, "雇用佣兵Bo失败!", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    role.FMercenaries = {};
    for (int s = 1; s <= c.occupiedBefore; ++s) Occupy(s, "m");
    Mercenary183(1, Bytes({0, c.result}) + PackLong(1234) + "Bo");
    EXPECT_EQ(Boxes(), std::deque<std::string>{c.box});
    EXPECT_EQ(role.FMoney, 1234u);
    // Checks the slots that were free beforehand. With slot 1 taken, slot 2 must become 1 while 3
    // and 4 stay 0; a failed hiring must leave all four at 0.
    for (int s = c.occupiedBefore + 1; s <= 4; ++s)
      EXPECT_EQ(role.FMercenaries[static_cast<size_t>(s - 1)].State, s == c.marked ? 1 : 0) << s;
  }
  // Another result shows an empty box and reads no money.
  role.FMoney = 5;
  Mercenary183(1, Bytes({0, 3}));
  EXPECT_EQ(Boxes(), std::deque<std::string>{""});
  EXPECT_EQ(role.FMoney, 5u);
}

TEST_F(MercenaryMessages, TheSlotListFillsTheRoleAndShowsOrHidesTheWindow) {
  // A four-byte name: the next record's kind follows the record's 20 bytes.
  const std::string list = Bytes({2}) + ListRecord(3, "Abcd", 9, 500, 4) + ListRecord(10, "Z", 27, 81648, 0);
  // The order matters: sub-code 3 leaves the window visible, so the pass with 7 proves that it is
  // hidden again.
  for (int sub : {3, 7}) {
    SCOPED_TRACE(sub);
    role.FMercenaries = {};
    Mercenary183(sub, list);
    ASSERT_NE(PetsView().MercenaryForm(), nullptr);
    ASSERT_EQ(PetsView().MercenaryForm()->Records.size(), 2u);
    // The id is 43000 plus the kind byte, so kind 10 gives 43010 and kind 3 gives 43003.
    EXPECT_EQ(PetsView().MercenaryForm()->Records[1].Id, 43010u);
    const RoleMercenaryRec& first = role.FMercenaries[0];
    EXPECT_EQ(first.Name, "Abcd");
    EXPECT_EQ(first.Id, 43003u);
    EXPECT_EQ(first.Level, 9);
    EXPECT_EQ(first.Exp, 500u);
    EXPECT_EQ(first.MaxQi, 400u);
    EXPECT_EQ(first.Mode, 4);
    EXPECT_EQ(first.State, 1);
    EXPECT_EQ(role.FMercenaries[1].Name, "Z");
    EXPECT_EQ(role.FMercenaries[2].State, 0);
    EXPECT_EQ(PetsView().MercenaryForm()->Visible, sub == 3);
  }
}

TEST_F(MercenaryMessages, AListPastTheSlotsOrTheKindsEndsWithoutShowing) {
  struct Case {
    const char* name;
    std::string list;
    int stored;  // slots filled
  };
  // The fifth record is well formed but has no slot. The first four stay stored, and the window
  // still isn't shown.
  std::string five = Bytes({5});
  for (int i = 0; i < 5; ++i) five += ListRecord(1, JoinText({"m", std::to_string(i)}), 1, 1, 0);
  const Case cases[] = {
      {"five records", five, 4},
      {"kind 11", Bytes({2}) + ListRecord(1, "a", 1, 1, 0) + ListRecord(11, "b", 1, 1, 0), 1},
      {"kind 0", Bytes({1}) + ListRecord(0, "a", 1, 1, 0), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    role.FMercenaries = {};
    // No form exists before the first case, hence the check. Later cases start hidden, so a
    // visible window could only come from their own message.
    if (PetsView().MercenaryForm()) PetsView().MercenaryForm()->Visible = false;
    Mercenary183(3, c.list);
    int stored = 0;
    // State is 0 or 1, so the sum counts the filled slots. Records ahead of a bad kind stay
    // stored: kind 1 followed by kind 11 gives 1.
    for (const RoleMercenaryRec& m : role.FMercenaries) stored += m.State;
    EXPECT_EQ(stored, c.stored);
    EXPECT_FALSE(PetsView().MercenaryForm()->Visible);
  }
}

TEST_F(MercenaryMessages, AnEmptyClaimListNotesOnlyForTheClaimKind) {
  Mercenary183(7, Bytes({0}));
  ASSERT_NE(PetsView().MercenaryForm(), nullptr);  // made, nothing else
  EXPECT_TRUE(notes.Notices.empty());
  // The form's Kind picks the notice for an empty list, and it survives the dispatches in between.
  PetsView().MercenaryForm()->Kind = Trf_MercenaryForm::kClaim;
  Mercenary183(3, Bytes({0}));
  ASSERT_EQ(notes.Notices.size(), 1u);
  EXPECT_EQ(notes.Notices.back().text, "目前无多余佣兵可供领取...");
  // A body without a count byte acts like a count of zero. Notices pile up during the test, so the
  // expected sizes are running totals.
  Mercenary183(3, "");
  EXPECT_EQ(notes.Notices.size(), 2u);
  PetsView().MercenaryForm()->Kind = Trf_MercenaryForm::kHire;
  Mercenary183(3, Bytes({0}));
  EXPECT_EQ(notes.Notices.size(), 2u);
  // The dismiss list (kind 3) has its own line.
  PetsView().MercenaryForm()->Kind = 3;
  Mercenary183(3, "");
  ASSERT_EQ(notes.Notices.size(), 3u);
  EXPECT_EQ(notes.Notices.back().text, "目前无佣兵可解雇");
}

TEST_F(MercenaryMessages, DismissalMovesTheLaterSlotsAndTheCurrentOne) {
  struct Case {
    int current;
    int expectedCurrent;
  };
  // Slot 2 is dismissed each time. A current slot after it moves down with its mercenary (3 to 2),
  // the dismissed one itself becomes 0 for none, and one before it stays.
  for (const Case& c : {Case{3, 2}, Case{2, 0}, Case{1, 1}}) {
    SCOPED_TRACE(c.current);
    role.FMercenaries = {};
    for (int s = 1; s <= 4; ++s) Occupy(s, JoinText({"m", std::to_string(s)}));
    role.FMercenaryIndex = static_cast<uint8_t>(c.current);
    // The body holds the slot, then the result, where 1 means success.
    Mercenary183(5, Bytes({2, 1}));
    EXPECT_EQ(Boxes(), std::deque<std::string>{"解雇佣兵成功"});
    EXPECT_EQ(role.FMercenaryIndex, c.expectedCurrent);
    EXPECT_EQ(role.FMercenaries[1].Name, "m3");
    EXPECT_EQ(role.FMercenaries[2].Name, "m4");
    EXPECT_EQ(role.FMercenaries[3].State, 0);
  }
  Mercenary183(5, Bytes({2, 2}));
  EXPECT_EQ(Boxes(), std::deque<std::string>{"解雇佣兵失败"});
}

TEST_F(MercenaryMessages, ModeValuesCurrentSlotAndStorage) {
  Occupy(2, "m");
  Mercenary183(4, Bytes({2}));
  EXPECT_EQ(role.FMercenaryIndex, 2);
  // The slot must be within 1 to 4; a number outside leaves the current slot as it was.
  Mercenary183(4, Bytes({5}));  // no such slot
  EXPECT_EQ(role.FMercenaryIndex, 2);
  // The mode comes before the result. A failed change carries mode 3 but must leave the earlier 6
  // in place.
  Mercenary183(6, Bytes({6, 1}));
  EXPECT_EQ(Boxes(), std::deque<std::string>{"更改佣兵属性成功"});
  EXPECT_EQ(role.GetMercenaryMode(), 6);
  Mercenary183(6, Bytes({3, 2}));
  EXPECT_EQ(Boxes(), std::deque<std::string>{"更改佣兵属性失败"});
  EXPECT_EQ(role.GetMercenaryMode(), 6);
  PetsView().PlaceMercenaryForm(std::make_unique<Trf_MercenaryForm>());
  // The form's single record has the name of the mercenary in slot 2, though its own position is
  // 0. Sub-code 8 has to update this record as well as the role.
  PetsView().MercenaryForm()->Records.assign(1, Trf_Mercenary{43001, "m"});
  Mercenary183(8, Bytes({12}) + PackLong(7000) + PackLong(90) + PackLong(800));
  EXPECT_EQ(role.GetMercenaryLevel(), 12);
  EXPECT_EQ(role.GetMercenaryMaxQi(), 800u);
  EXPECT_EQ(PetsView().MercenaryForm()->Records[0].Exp, 7000u);
  EXPECT_EQ(PetsView().MercenaryForm()->Records[0].Qi, 90u);
  Mercenary183(2, Bytes({2}));
  EXPECT_EQ(Boxes(), std::deque<std::string>{"存放佣兵失败"});
  // Successful storage comes last because it clears the current slot, which the earlier checks
  // rely on.
  Mercenary183(2, Bytes({1}));
  EXPECT_EQ(role.FMercenaryIndex, 0);
}

TEST_F(MercenaryMessages, FollowersChangeOnlyTheMenInView) {
  // The name field is ten bytes wide, padded with zeros, and the stored name must end at the first
  // zero.
  const std::string name10 = std::string("Guard") + std::string(5, '\0');
  // Two 16-byte records follow each other with no count in front. Nobody has id 99, so that record
  // must be passed over without harm.
  Mercenary183(9, PackLong(21) + PackWord(43002) + name10 + PackLong(99) + PackWord(43003) + name10);
  EXPECT_EQ(men.FindMan(21)->MercenaryId, 43002u);
  EXPECT_EQ(men.FindMan(21)->MercenaryName, "Guard");
  // The mercenary walks behind its owner under its name.
  const Tqm_Car* follower = men.FindMan(21)->Followers[Tqm_Man::kMercenaryCar];
  ASSERT_NE(follower, nullptr);
  EXPECT_EQ(follower->Kind, 43002);
  EXPECT_EQ(follower->Category, 7);
  EXPECT_EQ(follower->Name, "Guard");
  EXPECT_EQ(follower->X, men.FindMan(21)->X);
  // A mercenary id of 0 takes the follower away, yet the record still carries its full name field.
  Mercenary183(9, PackLong(21) + PackWord(0) + std::string(10, '\0'));
  EXPECT_EQ(men.FindMan(21)->MercenaryId, 0u);
  EXPECT_EQ(men.FindMan(21)->Followers[Tqm_Man::kMercenaryCar], nullptr);
  // A cut record ends the handler at its missing field.
  EXPECT_THROW(Mercenary183(9, PackLong(21) + PackWord(1)), std::exception);
}

}  // namespace dispatch_mercenary_test

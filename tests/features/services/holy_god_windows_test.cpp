// The guardian god windows (effects, bar, buttons, point allocation), the
// holy beast's window, feeding window and feeding unit input, and the gang
// expel form.
#include <algorithm>

#include "features/building/zor_newholy.h"
#include "features/lists/prompt_answers.h"
#include "features/org/org_fixture.h"
#include "features/org/zor_expelgang.h"
#include "features/pets/zor_godangel.h"
#include "gamedata/item_table.h"
#include "graphics/qm_editor.h"
#include "graphics/widgets/drel_grid.h"
#include "support/hex.h"
#include "support/views/building_view.h"
#include "support/views/lists_view.h"
#include "support/views/org_view.h"
#include "support/views/pets_view.h"

namespace holy_god_windows_test {

using test_support::Hex;


// Drives the windows through their click handlers and checks three results: the packets sent, the
// notes shown, and whether the form still exists. The fixture fills two deity slots that differ in
// the values the buttons test, and closes whatever form a test leaves open. Many handlers free
// their own form once a request goes out, so the tests ask the views again for the form instead of
// using an old reference. The order of cases matters where one form serves several of them.
class HolyGodTest : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    // Both are registered because tests change them: the feeding test replaces HolyBeastOfIndex,
    // and AddItem raises ItemCount.
    globals.Keep(HolyBeastOfIndex, gamedata::ItemCount);
    // Gives the image name a fixed index, so that the bar test can pick its drawings out of the
    // recorded calls by 77.
    canvas.names["Life07"] = 77;
    // Slot 1 holds god kind 3 with devotion 79, one below what possession needs, and 5 points to
    // spend; its levels 68 and 69 sit just below and at the limit. Slot 2 holds kind 5 with
    // devotion 80, which is enough.
    ListsView().DeitySlotToFill(0) = DeitySlotRec{3, 4, 79, 2, 0, {1, 68, 69, 0, 0, 0}, 0, 5, 0};
    ListsView().DeitySlotToFill(1) = DeitySlotRec{5, 9, 80, 0, 0, {7, 3, 7, 0, 0, 0}, 100, 0, 0};
  }
  void TearDown() override {
    CloseGodAngel();
    CloseGodAngelPoint();
    CloseNewHoly();
    CloseHolyGrowItem();
    BuildingView().FreeInputEditForm();
    CloseExpelGang();
    // Index 0 again means that no record belongs to the id, so later lookups do not reach the
    // items added by this test.
    for (uint16_t id : addedItems) gamedata::ItemIdIndex[id] = 0;
    OrgTest::TearDown();
  }
  std::vector<std::string> SentHex() const {
    std::vector<std::string> out;
    for (const auto& m : sent) out.push_back(Hex(m));
    return out;
  }
  // Appends a record after the last one and points the id's index entry at it. The effect number
  // decides which holy beast eats the item. The id is remembered because TearDown has to clear its
  // index entry.
  void AddItem(uint16_t id, uint32_t effect) {
    const auto position = static_cast<uint16_t>(++gamedata::ItemCount);
    gamedata::ItemDataRec& r = gamedata::ItemRecords[position];
    r.SetItemId(id);
    r.SetName("item" + std::to_string(id));
    r.SetEffect(0, effect, 0);
    gamedata::ItemIdIndex[id] = position;
    addedItems.push_back(id);
  }
  std::vector<uint16_t> addedItems;
};

// ---- the guardian god ----------------------------------------------------------------

TEST(GodAngelEffects, ValuesByAttributeAndLevel) {
  struct Case {
    int32_t n, level;
    const char* text;
  };
  // The expected texts fit a fixed step per level: 7 for attribute 1 (level 2 gives 14), 11 for
  // attribute 2, and 0.4% for attribute 3 (level 7 gives 2.8%). Percentages keep one decimal, as
  // in "10.0%", but level 0 is plain "0%".
  for (const Case& c : std::vector<Case>{
           {1, 2, "14"}, {2, 3, "33"}, {3, 7, "2.8%"}, {4, 25, "10.0%"}, {5, 0, "0%"}, {6, 7, "2.1%"}}) {
    EXPECT_EQ(GodAngelEffectValue(c.n, c.level), c.text) << c.n << " " << c.level;
  }
}

TEST_F(HolyGodTest, GodWindowShowsTheCurrentSlotAndItsExperienceBar) {
  for (uint8_t slot : {uint8_t{1}, uint8_t{2}}) {
    SCOPED_TRACE(int{slot});
    OpenGodAngel(slot);
    ASSERT_NE(PetsView().GodAngelForm(), nullptr);
    EXPECT_TRUE(handler.Modal);
    // Drops the calls recorded so far, so that only this Paint is judged.
    canvas.calls.clear();
    PetsView().GodAngelForm()->Paint();
    std::vector<int32_t> bars;
    for (const auto& r : canvas.Of("rect"))
      if (r.index == 77) bars.push_back(r.rect.Right);
    // Slot 2 must draw exactly two pieces with the bar's image, both with Right at 152; slot 1
    // must draw none.
    const std::vector<int32_t> expected = slot == 2 ? std::vector<int32_t>{152, 152} : std::vector<int32_t>{};
    EXPECT_EQ(bars, expected);
    bool name = false;
    for (const auto& t : canvas.Of("text"))
      name |= t.text == DeityName(ListsView().DeitySlots()[slot - 1u].Kind) && t.x == 306;
    EXPECT_TRUE(name);
    CloseGodAngel();
  }
}

TEST_F(HolyGodTest, GodButtonsRefuseWithANoteOrSendAndClose) {
  Tqm_Man* own = men.OwnMan;
  struct Case {
    const char* what;
    uint8_t slot;
    uint8_t follows, possesses;
    uint32_t possession;
    void (TZor_God_Angel::*click)();
    std::vector<std::string> sent;
    std::vector<std::string> notes;
  };
  // FollowingGuardian and PossessingGuardian hold the god's kind, not its slot: with 5 following,
  // slot 2 (kind 5) can be dismissed and slot 1 (kind 3) is refused. The requests carry the slot
  // as their last byte, except the end of possession, which is 31 92 alone. A possession already
  // running, or one of another god, is ignored without a note.
  const std::vector<Case> cases = {
      {"follow", 1, 0, 0, 0, &TZor_God_Angel::FollowClick, {"31 8F 01"}, {}},
      {"follow while one follows", 1, 5, 0, 0, &TZor_God_Angel::FollowClick, {}, {"已有守护神跟随中"}},
      {"dismiss the other's follower", 1, 5, 0, 0, &TZor_God_Angel::UnfollowClick, {}, {"非跟随之守护神"}},
      {"dismiss", 2, 5, 0, 0, &TZor_God_Angel::UnfollowClick, {"31 90 02"}, {}},
      {"possession at devotion 79", 1, 0, 0, 0, &TZor_God_Angel::PossessClick, {}, {"虔诚度不足，神力附体失败。"}},
      {"possession at devotion 80", 2, 0, 0, 0, &TZor_God_Angel::PossessClick, {"31 91 02"}, {}},
      {"possession already running", 2, 0, 0, 60, &TZor_God_Angel::PossessClick, {}, {}},
      {"end possession", 2, 0, 5, 60, &TZor_God_Angel::EndPossessionClick, {"31 92"}, {}},
      {"end possession of another god", 2, 0, 3, 60, &TZor_God_Angel::EndPossessionClick, {}, {}},
      {"offer without the items", 1, 0, 0, 0, &TZor_God_Angel::OfferItemClick, {}, {"无物品可供奉"}},
      {"flowers without the flower", 1, 0, 0, 0, &TZor_God_Angel::OfferFlowerClick, {}, {"无物品可供花"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sent.clear();
    log->Notices.clear();
    own->FollowingGuardian = c.follows;
    own->PossessingGuardian = c.possesses;
    // Only slot 2 is changed; the cases that use slot 1 keep the possession time from SetUp.
    ListsView().DeitySlotToFill(1).PossessionTime = c.possession;
    OpenGodAngel(c.slot);
    (PetsView().GodAngelForm()->*c.click)();
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_EQ(Notes(), c.notes);
    // The window closes exactly when a request went out; after a refusal it stays open.
    EXPECT_EQ(PetsView().GodAngelForm() == nullptr, !c.sent.empty());
    CloseGodAngel();
  }
}

TEST_F(HolyGodTest, PointsAreAllocatedUpToTheLimitAndSentAfterTheQuestion) {
  OpenGodAngel(1);
  PetsView().GodAngelForm()->PointsClick();
  EXPECT_EQ(PetsView().GodAngelForm(), nullptr);
  ASSERT_NE(PetsView().GodAngelPointForm(), nullptr);
  // The reference stays valid through the cancelled question, because the form is only hidden
  // then. After the final confirmation it must not be used.
  TZor_God_Angel_Point& form = *PetsView().GodAngelPointForm();
  EXPECT_EQ(form.PointsLeft, 5);
  form.AddPointClick(2);  // level 68: one more
  form.AddPointClick(2);
  form.AddPointClick(3);  // level 69: the note only
  // Pending is indexed by attribute number from 1. Level 68 plus one pending point reaches 69, so
  // the second click is refused, as is the first click on attribute 3.
  EXPECT_EQ(form.Pending[2], 1);
  EXPECT_EQ(form.Pending[3], 0);
  EXPECT_EQ(Notes(), (std::vector<std::string>{"已达投点上限..", "已达投点上限.."}));
  form.RemovePointClick(2);
  // Nothing is pending any more, so this click must not give back a point: PointsLeft stays 5, not
  // 6.
  form.RemovePointClick(2);
  EXPECT_EQ(form.PointsLeft, 5);
  for (int i = 0; i < 7; ++i) form.AddPointClick(1);  // five points left
  EXPECT_EQ(form.Pending[1], 5);
  EXPECT_EQ(form.PointsLeft, 0);
  form.RemovePointClick(1);
  form.RemovePointClick(1);
  form.RemovePointClick(1);
  form.AddPointClick(6);
  ListsView().SetCurrentDeitySlot(2);  // the request names the current slot
  form.ConfirmClick();
  EXPECT_FALSE(form.Visible);
  ASSERT_TRUE(yesNo.Asking());
  yesNo.Cancel();  // no: back with the points kept
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(form.Pending[1], 2);
  form.ConfirmClick();
  yesNo.Confirm();
  // After 31 93 come the slot (2) and one byte for each of the six attributes: 5 - 3 = 2 points
  // for the first, 1 for the sixth. The slot is the current one at confirmation, although the form
  // was opened for slot 1.
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"31 93 02 02 00 00 00 00 01"}));
  EXPECT_EQ(PetsView().GodAngelPointForm(), nullptr);
}

TEST_F(HolyGodTest, ConfirmingNoPointsClosesWithoutRequest) {
  OpenGodAngel(2);
  PetsView().GodAngelForm()->PointsClick();
  // With nothing pending no question is asked; the form closes at once.
  PetsView().GodAngelPointForm()->ConfirmClick();
  EXPECT_EQ(PetsView().GodAngelPointForm(), nullptr);
  EXPECT_TRUE(sent.empty());
}

// ---- the holy beast ----------------------------------------------------------------------

TEST(HolyBeastWindow, BarLabelsAnimationAndFigurePlaces) {
  struct Bar {
    uint8_t level;
    int32_t experience, width;
    bool labelled;
  };
  // Level 5 fills the bar to 229 whatever the experience is, here only 10. Levels 0 and 9 have
  // neither width nor label.
  for (const Bar& b : std::vector<Bar>{
           {2, 3900, 120, true}, {1, 1600, 229, true}, {5, 10, 229, true}, {0, 5000, 0, false}, {9, 5000, 0, false}}) {
    EXPECT_EQ(Tzor_NewHoly::BarWidth(b.level, b.experience), b.width) << int{b.level};
    EXPECT_EQ(!Tzor_NewHoly::BarLabel(b.level).empty(), b.labelled) << int{b.level};
  }
  EXPECT_EQ(Tzor_NewHoly::StepDelay(44020), 200);
  EXPECT_EQ(Tzor_NewHoly::StepDelay(44031), 100);
  struct Place {
    int32_t figure, x, y;
  };
  // The last two figures, 44018 and 7, are placed at (320, 340), the same place as 41391.
  for (const Place& p : std::vector<Place>{
           {41391, 320, 340}, {44005, 320, 370}, {44022, 280, 430}, {44031, 320, 400}, {44070, 350, 400},
           {44038, 340, 420}, {44044, 330, 420}, {44057, 340, 400}, {44018, 320, 340}, {7, 320, 340}}) {
    const TPoint at = Tzor_NewHoly::FigurePlace(p.figure);
    EXPECT_EQ(std::make_pair(at.X, at.Y), std::make_pair(p.x, p.y)) << p.figure;
  }
  // Different numbers can share an index: 9603 and 9608 both give 3. A number without a beast,
  // such as 9614, gives 0.
  EXPECT_EQ(HolyBeastIndex(9603), 3);
  EXPECT_EQ(HolyBeastIndex(9608), 3);
  EXPECT_EQ(HolyBeastIndex(9612), 7);
  EXPECT_EQ(HolyBeastIndex(9614), 0);
}

TEST_F(HolyGodTest, LevelFiveShowsTheFullExperience) {
  BuildingView building;
  // The record's level is 5 and its experience 12, so the text "Exp:375000" cannot come from the
  // record's own experience.
  building.PlaceNewHolyForm(std::make_unique<Tzor_NewHoly>(HolyBeastRec{2, 5, 12, 44001}, 2));
  handler.AddForm(building.NewHolyForm());
  canvas.calls.clear();
  building.NewHolyForm()->DrawBeast();
  bool shown = false;
  for (const auto& t : canvas.Of("text")) shown |= t.text == "Exp:375000";
  EXPECT_TRUE(shown);
  // The feed button opens the feeding window in its place.
  building.NewHolyForm()->MouseDown(0, 420, 410);
  EXPECT_EQ(building.NewHolyForm(), nullptr);
  EXPECT_NE(building.HolyGrowItemForm(), nullptr);
}

// A frame of the beast's window: the feed button's label is drawn in the
// large font wide and outlined; the level and the experience are plain.
TEST_F(HolyGodTest, TheFeedLabelIsOutlined) {
  BuildingView building;
  building.PlaceNewHolyForm(std::make_unique<Tzor_NewHoly>(HolyBeastRec{2, 3, 100, 44001}, 2));
  handler.AddForm(building.NewHolyForm());
  canvas.calls.clear();
  handler.DrawAll();
  struct Case {
    const char* start;  // the text begins with it
    int kind;
    uint8_t mode;
  } cases[] = {{"喂 养", 2, 1}, {"等级：", 2, 0}, {"Exp:", 0, 0}};
  const std::vector<widget_test::Call> texts = canvas.Of("text");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    // Compares only the start of each text, because the level and experience texts continue with
    // their numbers.
    const auto t = std::find_if(texts.begin(), texts.end(),
                                [&](const widget_test::Call& d) { return d.text.rfind(c.start, 0) == 0; });
    ASSERT_NE(t, texts.end());
    EXPECT_EQ(t->kind, c.kind);
    EXPECT_EQ(t->mode, c.mode);
  }
}

TEST_F(HolyGodTest, FeedingListsTheBeastsItemsAndAsksHowMany) {
  men.OwnMan->MapNo = 9602;
  // Map 9602 leads to beast 2, whose record has kind 3; that is why effect 8003 matches it and
  // 8001 does not.
  HolyBeastOfIndex = [](int32_t beast) { return beast == 2 ? HolyBeastRec{3, 1, 0, 44001} : HolyBeastRec{}; };
  AddItem(30001, 8003);  // this kind
  AddItem(30002, 8004);  // every kind
  AddItem(30003, 8001);  // another kind
  role.UsedSlots[3] = 5;
  role.Bags[3][0] = {30001, 7};
  role.Bags[3][1] = {30003, 1};
  role.Bags[3][2] = {30001, 7};
  role.Bags[3][3] = {30002, 1};
  role.Bags[3][4] = {30001, 7};
  EXPECT_TRUE(IsHolyFeedItem(30002, 1));
  EXPECT_FALSE(IsHolyFeedItem(30003, 3));
  Tzor_HolyGrowItem& form = OpenHolyGrowItem();
  EXPECT_TRUE(form.Visible);
  EXPECT_TRUE(form.LeaveButton->Visible);
  form.FillGrid();
  std::vector<uint16_t> listed;
  for (const auto& cell : form.Grid->Cells[3])
    if (cell.ItemId != 0) listed.push_back(cell.ItemId);
  // The item of another kind is left out, and equal items keep a cell each, in bag order.
  EXPECT_EQ(listed, (std::vector<uint16_t>{30001, 30001, 30002, 30001}));

  struct Case {
    const char* what;
    bool ok;
    const char* typed;
    std::vector<std::string> sent;
    bool note, closed;
  };
  // The upper limit is 3 because three bag places hold item 30001 with value 7. Cancelling shows
  // the same note as a wrong number. The accepted amount must stay last, since it frees the form
  // all cases share; its packet is 22, then 30001 as 31 75 (low byte first), then 3 as 03 00.
  for (const Case& c : std::vector<Case>{{"too many", true, "4", {}, true, false},
                                         {"none", true, "0", {}, true, false},
                                         {"cancel", false, "2", {}, true, false},
                                         {"three", true, "3", {"22 31 75 03 00"}, false, true}}) {
    SCOPED_TRACE(c.what);
    log->Notices.clear();
    form.CellClick(30001, 7);
    EXPECT_EQ(form.Available, 3);
    EXPECT_EQ(question.Prompt, "请输入要喂养「item30001」物品的数量(1..3)");
    EXPECT_EQ(question.Editor->MaxLength, 5);
    EXPECT_EQ(form.PromptOpen, 1);
    question.Editor->SetText(c.typed);
    if (c.ok) question.Confirm();
    else question.Cancel();
    // The question's editor is shared, so its limit of 5 characters must go back to 16 after
    // either answer.
    EXPECT_EQ(question.Editor->MaxLength, 16);
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_EQ(Notes(), c.note ? std::vector<std::string>{"请输入正确数量"} : std::vector<std::string>{});
    EXPECT_EQ(BuildingView().HolyGrowItemForm() == nullptr, c.closed);
    if (!c.closed) {
      EXPECT_EQ(form.PromptOpen, 0);
    }
    Tick();
  }
}

TEST_F(HolyGodTest, FeedingUnitAmountIsCheckedBeforeItIsSent) {
  struct Case {
    const char* typed;
    std::vector<std::string> sent;
    std::vector<std::string> notes;
    const char* left;
    bool closed;
  };
  // The limit itself is allowed: 10000 is sent as 10 27 00 00, low byte first. 10001 is refused
  // with a note and the editor emptied; "1a" is emptied without a note, while "00" stays in the
  // editor and nothing happens.
  for (const Case& c : std::vector<Case>{{"10000", {"20 10 27 00 00"}, {}, "", true},
                                         {"10001", {}, {"喂养单位值不可大于 1 万"}, "", false},
                                         {"00", {}, {}, "00", false},
                                         {"", {}, {"请输入正确数字"}, "", false},
                                         {"1a", {}, {}, "", false}}) {
    SCOPED_TRACE(c.typed);
    sent.clear();
    log->Notices.clear();
    TInputEditForm& form = BuildingView().EnsureInputEditForm();
    form.Show();
    form.Editor->Text = c.typed;
    form.Editor->OnEnter();  // Enter acts as OK
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_EQ(Notes(), c.notes);
    EXPECT_EQ(BuildingView().InputEditForm() == nullptr, c.closed);
    if (!c.closed) {
      EXPECT_EQ(form.Editor->Text, c.left);
    }
    // Refused input leaves the form open, so it is freed to give the next case a new one.
    BuildingView().FreeInputEditForm();
  }
}

// ---- the gang expel form ------------------------------------------------------------------

TEST_F(HolyGodTest, ExpelFormChecksTheNamedPlayer) {
  role.SetOwnOrgId(7);
  Tqm_Organization* org = orgs.Items(orgs.AddSlot(7));
  // Puts player 250 into the member list with 3 as the second value; this player shares the
  // organisation but is refused as not being an ordinary member.
  org->Members[1] = {250, 3};
  players.Find(501)->OrgId = 7;
  players.Find(250)->OrgId = 7;
  players.Find(777)->OrgId = 8;
  struct Case {
    const char* typed;
    std::vector<std::string> sent;
    std::vector<std::string> notes;
    bool closed;
  };
  // Names match regardless of case: "pAL" finds player 501, sent as F5 01 00 00. An unknown name
  // is sent with id 0 followed by its text, leaving the decision to the receiver. An empty name
  // just closes the form, while both refusals keep it open.
  for (const Case& c : std::vector<Case>{{"pAL", {"50 F5 01 00 00"}, {}, true},
                                         {"Nobody", {"50 00 00 00 00 " + Hex("Nobody")}, {}, true},
                                         {"Low", {}, {"此人不是帮众"}, false},
                                         {"Far", {}, {"此人不是帮内人"}, false},
                                         {"", {}, {}, true}}) {
    SCOPED_TRACE(c.typed);
    sent.clear();
    log->Notices.clear();
    ShowExpelGang();
    OrgView().ExpelGangForm()->NameEditor->Text = c.typed;
    OrgView().ExpelGangForm()->ConfirmClick();
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_EQ(Notes(), c.notes);
    EXPECT_EQ(OrgView().ExpelGangForm() == nullptr, c.closed);
    CloseExpelGang();
  }
  sent.clear();
  ShowExpelGang();
  OrgView().ExpelGangForm()->MouseDown(0, 541, 361);  // the link reaches past the form
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"4F 07"}));
  EXPECT_EQ(OrgView().ExpelGangForm(), nullptr);
}

}  // namespace holy_god_windows_test

// The escort agency and the post office: job offers and their lines, the
// job taken, delivery and reward; consignment fees and the order in which
// parcels run; the waiting-parcel list (its lines, pages and the selection
// of at most 240 lines) and what is taken.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "features/escort/wex_bodygaurd.h"
#include "features/escort/wex_postoffice.h"
#include "features/npctalk/qm_talkform.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "handlers/handlers.h"
#include "protocol/qm_msgsender.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "support/views/escort_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/org_view.h"
#include "ui/drel_textinputform.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_role.h"

namespace escort_test {

using test_support::Hex;

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// 1001 (price 3000) and 1002 (price 1000) in the first container; 47001 an
// agency work item and 47073 a letter, both in the third; 51019 (kind 40)
// an agency work item of the fifth.
constexpr struct {
  uint16_t id;
  uint8_t kind;
  uint32_t price;
  const char* name;
} kItems[] = {{1001, 1, 3000, "pearl"}, {1002, 1, 1000, "jade"}, {47001, 20, 0, "parcel"},
              {47073, 20, 0, "letter"}, {51019, 40, 0, "guard"}};

class Escort : public ::testing::Test {
 protected:
  void SetUp() override {
    uint16_t position = 0;
    for (const auto& t : kItems) {
      gamedata::ItemDataRec& r = gamedata::ItemRecords[++position];
      r.SetItemId(t.id);
      r.SetKind(t.kind);
      r.SetWeight(1);
      r.SetU32(179, t.price);
      r.SetName(t.name);
      gamedata::ItemIdIndex[t.id] = position;
    }
    gamedata::ItemCount = position;
    role = std::make_unique<Tqm_Role>();
    role->FArmStrength = 255;
    globals.Set(qm_Role1, role.get());
    globals.Set(qm_NoteForm, &notes);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(qm_MenuHandler, &menu);
    globals.Set(TextInputForm, &input);
    globals.Set(qm_CommandForm, &commands);
    globals.Free(DrelTextInputForm);
  }
  void TearDown() override {
    FreePostOfficeHandle();
    menu.ResetForms();
    globals.Restore();
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
  }
  std::vector<std::string> SentHex() const {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(Hex(m));
    return out;
  }
  std::string LastNote() const { return notes.Notices.empty() ? std::string() : notes.Notices.back().text; }
  // A press on a line of the list box (its left end).
  static void Press(Wex_BodyGaurdListBox& list, int32_t line, TShiftState shift = platform::ssLeft) {
    const TPoint o = list.ParentOrigin();
    list.MouseDown(shift, o.X + list.Left + 21, o.Y + list.Top + 11 + list.LineHeight() * (line - list.FirstLine));
  }
  static void RightPress(Wex_BodyGaurdListBox& list, int32_t line) {
    const TPoint o = list.ParentOrigin();
    list.RightMouseDown(0, o.X + list.Left + 21, o.Y + list.Top + 11 + list.LineHeight() * (line - list.FirstLine));
  }
  // The waiting-parcel list of code 73 for n parcels from "sender".
  void ListParcels(int n) {
    std::string p;
    for (int i = 0; i < n; ++i) p += Bytes({6}) + "sender" + PackWord(1001) + PackWord(0) + Bytes({i & 0xFF});
    OnParcelsWaiting(p);
  }

  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_StageCtrl stage{&sender};
  Tqm_NoteForm notes;
  Tqm_MenuHandler menu;
  Tqm_TextInputForm input;
  // Held by the test's module, which frees it.
  Tqm_TalkForm& talk = NpcTalkView().PutTalkWindow(new Tqm_TalkForm());
  Tqm_CommandForm commands;
  std::unique_ptr<Tqm_Role> role;
  test_support::SavedGlobals globals;
};

TEST_F(Escort, OfferLinesAndParcelLinesKeepTheirSpacing) {
  const struct {
    int32_t value;
    const char* line;
  } offers[] = {{800, "报酬 800 元的工作"}, {1000, "报酬 1000 元的工作"}, {2000, "报酬2000 元的工作"}};
  for (const auto& o : offers) EXPECT_EQ(JobOfferLine(o.value), o.line);
  const struct {
    std::string item, sender, line;
  } parcels[] = {
      {std::string(24, 'a'), "bob", std::string(24, 'a') + " bob"},
      {std::string(25, 'a'), "bob", std::string(25, 'a') + "bob"},
      {"x", "0123456789", "x" + std::string(24, ' ') + "0123456789"},
      {"x", "0123456789A", "x" + std::string(24, ' ') + "0123456789.."},
  };
  for (const auto& p : parcels) EXPECT_EQ(ParcelLine(p.item, p.sender), p.line);
}

TEST_F(Escort, AJobRunsFromTheOfferToTheReward) {
  role->FMoney = 100;
  role->FWorldExp = 10;
  role->FFame = 5;
  Wex_BodyGaurdHandle& guard = BodyGaurdHandleFor(Wex_BodyGaurdHandle::kJobs);
  guard.AskJobKind();
  ASSERT_TRUE(talk.OnAnswer);
  talk.OnAnswer(1);  // carts
  EXPECT_EQ(SentHex(), std::vector<std::string>{"40 03"});
  // The offers: a press outside every line takes nothing; a 0 offer is no job.
  OnJobDestinations(Bytes({3}) + PackLong(0) + PackLong(2000));
  ASSERT_NE(EscortView().BodyGaurdListCanSendForm(), nullptr);
  Wex_BodyGaurdListBox& list = *EscortView().BodyGaurdListCanSendForm()->List;
  ASSERT_EQ(list.LineCount, 2);
  EXPECT_EQ(menu.ModalRoot, EscortView().BodyGaurdListCanSendForm());
  sent.clear();
  list.MouseDown(platform::ssLeft, 0, 0);
  Press(list, 0);
  EXPECT_TRUE(sent.empty());
  Press(list, 1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]).substr(0, 17), "43 03 D0 07 00 00");
  EXPECT_EQ(EscortView().BodyGaurdHandle(), nullptr);
  EXPECT_EQ(EscortView().BodyGaurdListCanSendForm(), nullptr);
  // The work item comes; a second job menu is refused while it is carried.
  OnJobItemBought(PackWord(47001) + PackWord(0) + Bytes({0}) + PackLong(90));
  EXPECT_EQ(role->CountItem(47001), 1);
  EXPECT_EQ(role->FMoney, 90u);
  BodyGaurdHandleFor(Wex_BodyGaurdHandle::kJobs).AskJobKind();
  EXPECT_EQ(LastNote(), "您的身上已经有打工物品");
  EXPECT_EQ(EscortView().BodyGaurdHandle(), nullptr);
  // Delivery, then the reward removes the work item.
  sent.clear();
  BodyGaurdHandleFor(Wex_BodyGaurdHandle::kDeliver).DeliverWorkItem();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]).substr(0, 17), "41 99 B7 00 00 00");
  OnJobReward(PackLong(40) + PackLong(30) + PackLong(25));
  EXPECT_EQ(role->CountItem(47001), 0);
  EXPECT_EQ(EscortView().BodyGaurdHandle(), nullptr);
  ASSERT_GE(notes.Notices.size(), 3u);
  EXPECT_EQ(notes.Notices[notes.Notices.size() - 3].text, "获得金钱-50");
  EXPECT_EQ(notes.Notices[notes.Notices.size() - 2].text, "获得江湖历练20");
  EXPECT_EQ(notes.Notices.back().text, "获得名声20");
  EXPECT_EQ(role->FMoney, 40u);
  EXPECT_EQ(role->FFame, 25u);
  // Without a work item the delivery is refused and the state goes.
  BodyGaurdHandleFor(Wex_BodyGaurdHandle::kDeliver).DeliverWorkItem();
  EXPECT_EQ(LastNote(), "您的身上没有打工物品");
  EXPECT_EQ(EscortView().BodyGaurdHandle(), nullptr);
}

TEST_F(Escort, WorkItemsAreLookedForWhereTheirServiceKeepsThem) {
  role->AddItem(51019, 0, 0, 0);  // fifth container
  Wex_BodyGaurdHandle& guard = BodyGaurdHandleFor(Wex_BodyGaurdHandle::kDeliver);
  ASSERT_TRUE(guard.FindWorkItem());
  EXPECT_EQ(guard.WorkId, 51019);
  Wex_PostOfficeHandle& post = PostOfficeHandleFor();
  EXPECT_FALSE(post.FindWorkItem());
  role->AddItem(47073, 0, 0, 0);
  EXPECT_TRUE(post.FindWorkItem());
  role->AddItem(47001, 0, 0, 0);
  ASSERT_TRUE(guard.FindWorkItem());
  EXPECT_EQ(guard.WorkId, 47001);  // the third container comes first
  FreeBodyGaurdHandle();
}

TEST_F(Escort, ThePostOfficeOffersLettersInAWindowThatIsNotModal) {
  PostOfficeHandleFor();
  OnJobDestinations(Bytes({1}) + PackLong(500));
  ASSERT_NE(EscortView().PostOfficeWorkForm(), nullptr);
  EXPECT_TRUE(EscortView().PostOfficeWorkForm()->Visible);
  EXPECT_NE(menu.ModalRoot, EscortView().PostOfficeWorkForm());
  Press(*EscortView().PostOfficeWorkForm()->List, 0);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]).substr(0, 17), "43 01 F4 01 00 00");
  EXPECT_EQ(EscortView().PostOfficeHandle(), nullptr);
  EXPECT_EQ(EscortView().PostOfficeWorkForm(), nullptr);
  // Kinds outside 1..6, and offers without a state, are dropped.
  OnJobDestinations(Bytes({7}) + PackLong(500));
  OnJobDestinations(Bytes({1}) + PackLong(500));
  EXPECT_EQ(EscortView().PostOfficeWorkForm(), nullptr);
}

// A listed job of a negative offer is taken by its press, the offer going
// back as the server gave it; a line of offer 0 takes nothing and the
// window stays.
TEST_F(Escort, APostOfficeJobOfANegativeOfferIsTakenAndOneOfNoOfferIsNot) {
  PostOfficeHandleFor();
  OnJobDestinations(Bytes({1}) + PackLong(0) + PackLong(static_cast<uint32_t>(-500)));
  Wex_PostOfficeWorkForm* form = EscortView().PostOfficeWorkForm();
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->List->LineCount, 2);
  EXPECT_EQ(form->List->Lines[1], "报酬 -500 元的工作");
  Press(*form->List, 0);
  EXPECT_TRUE(sent.empty());
  ASSERT_EQ(EscortView().PostOfficeWorkForm(), form);
  Press(*form->List, 1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]).substr(0, 17), "43 01 0C FE FF FF");
  EXPECT_EQ(EscortView().PostOfficeHandle(), nullptr);
  EXPECT_EQ(EscortView().PostOfficeWorkForm(), nullptr);
}

// The agency's job list takes a negative offer as the post office does.
TEST_F(Escort, AnAgencyJobOfANegativeOfferIsTakenByItsPress) {
  Wex_BodyGaurdHandle& guard = BodyGaurdHandleFor(Wex_BodyGaurdHandle::kJobs);
  guard.AskJobKind();
  ASSERT_TRUE(talk.OnAnswer);
  talk.OnAnswer(2);  // guards
  sent.clear();
  OnJobDestinations(Bytes({4}) + PackLong(static_cast<uint32_t>(-300)));
  ASSERT_NE(EscortView().BodyGaurdListCanSendForm(), nullptr);
  Wex_BodyGaurdListBox& list = *EscortView().BodyGaurdListCanSendForm()->List;
  EXPECT_EQ(list.Lines[0], "报酬 -300 元的工作");
  Press(list, 0);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]).substr(0, 17), "43 04 D4 FE FF FF");
  EXPECT_EQ(EscortView().BodyGaurdListCanSendForm(), nullptr);
}

TEST_F(Escort, FeesCostATwentiethOfThePriceAndAtLeastAHundred) {
  const struct {
    uint16_t id;
    uint32_t money;
    uint8_t quantity;
    const char* page;  // null: refused for money
  } cases[] = {
      {1001, 150, 5, "总共要750元请问您愿意托镖吗?"},
      {1002, 100, 5, "总共要500元请问您愿意托镖吗?"},
      {1001, 149, 1, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    role->FMoney = c.money;
    notes.Notices.clear();
    talk.Clear();
    Wex_BodyGaurdHandle& guard = BodyGaurdHandleFor(Wex_BodyGaurdHandle::kConsign);
    guard.Quantity = c.quantity;
    guard.AskConsignFee(c.id);
    if (c.page) {
      EXPECT_EQ(talk.Pages[0], c.page);
    } else {
      EXPECT_EQ(LastNote(), "您的钱不够喔");
    }
    FreeBodyGaurdHandle();
  }
}

TEST_F(Escort, ParcelsRunByItemTableByteInListOrder) {
  // Three pearls whose item-table bytes are 1, 2 and 3 in slot order.
  for (uint8_t b : {1, 2, 3}) role->AddItem(1001, 0, b, 0);
  role->FMoney = 100000;
  const struct {
    int32_t quantity;
    std::vector<std::string> sent;
  } cases[] = {
      {3, {"3D 03 62 6F 62 E9 03 00 00 01 01", "3D 03 62 6F 62 E9 03 00 00 03 01",
           "3D 03 62 6F 62 E9 03 00 00 02 01"}},
      {2, {"3D 03 62 6F 62 E9 03 00 00 01 01", "3D 03 62 6F 62 E9 03 00 00 03 01"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.quantity);
    Wex_BodyGaurdHandle& guard = BodyGaurdHandleFor(Wex_BodyGaurdHandle::kConsign);
    guard.OpenConsignWindow();
    EscortView().SetParcelClickMode(2);
    guard.PickParcelItem(1, 1001, 0, 1);
    ASSERT_EQ(EscortView().ParcelLists().size(), 3u);
    EXPECT_EQ(EscortView().ParcelLists()[0].ItemByte, 1);
    EXPECT_EQ(EscortView().ParcelLists()[1].ItemByte, 3);
    EXPECT_EQ(EscortView().ParcelLists()[2].ItemByte, 2);
    EXPECT_NE(input.Prompt.find("1-3"), std::string::npos);
    guard.QuantityEntered(true, c.quantity);
    ASSERT_TRUE(talk.OnAnswer);
    talk.OnAnswer(0);
    sent.clear();
    guard.RecipientEntered(true, "bob");
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_EQ(EscortView().BodyGaurdHandle(), nullptr);
    EXPECT_EQ(EscortView().BodyGaurdItemForm(), nullptr);
  }
  // Two items of the same byte travel in one message.
  role = std::make_unique<Tqm_Role>();
  role->FArmStrength = 255;
  role->FMoney = 100000;
  qm_Role1 = role.get();
  for (uint8_t b : {4, 4}) role->AddItem(1002, 0, b, 0);
  Wex_BodyGaurdHandle& guard = BodyGaurdHandleFor(Wex_BodyGaurdHandle::kConsign);
  EscortView().SetParcelClickMode(2);
  guard.PickParcelItem(1, 1002, 0, 4);
  guard.QuantityEntered(true, 9);  // more than carried keeps the count
  sent.clear();
  guard.SendConsignment("al");
  EXPECT_EQ(SentHex(), std::vector<std::string>{"3D 02 61 6C EA 03 00 00 04 02"});
  // An empty name is refused and the state goes.
  BodyGaurdHandleFor(Wex_BodyGaurdHandle::kConsign).SendConsignment("");
  EXPECT_EQ(LastNote(), "姓名不可为空白");
  EXPECT_EQ(EscortView().BodyGaurdHandle(), nullptr);
}

TEST_F(Escort, TheParcelListHoldsAndSelectsAtMost240Lines) {
  BodyGaurdHandleFor(Wex_BodyGaurdHandle::kCollect);
  ListParcels(300);
  ASSERT_NE(EscortView().BodyGaurdReciveObjForm(), nullptr);
  Wex_BodyGaurdReciveObjForm& form = *EscortView().BodyGaurdReciveObjForm();
  Wex_BodyGaurdListBox& list = *form.List;
  EXPECT_EQ(list.LineCount, 240);
  EXPECT_EQ(EscortView().BodyGaurdHandle()->Parcels.size(), 240u);
  EXPECT_EQ(menu.ModalRoot, &form);
  EXPECT_FALSE(list.AddItem("one more"));
  // The last page: line 238 picked, then 239 with Shift.
  while (list.LineCount - list.FirstLine > Wex_BodyGaurdListBox::kPageLines) form.PageDown();
  EXPECT_EQ(list.FirstLine, 238);
  form.PageDown();
  EXPECT_EQ(list.FirstLine, 238);
  Press(list, 238);
  Press(list, 239, platform::ssLeft | platform::ssShift);
  EXPECT_TRUE(list.IsSelected(238));
  EXPECT_TRUE(list.IsSelected(239));
  EXPECT_FALSE(list.IsSelected(240));
  sent.clear();
  form.TakeSelected();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"3F EF F0"});
  EXPECT_EQ(EscortView().BodyGaurdHandle(), nullptr);
}

TEST_F(Escort, SelectionFollowsShiftCtrlAndTheRightButton) {
  BodyGaurdHandleFor(Wex_BodyGaurdHandle::kCollect);
  ListParcels(15);
  Wex_BodyGaurdReciveObjForm& form = *EscortView().BodyGaurdReciveObjForm();
  Wex_BodyGaurdListBox& list = *form.List;
  const struct {
    int line;
    TShiftState shift;
    bool right;
    std::vector<int> selected;
    int last;
  } steps[] = {
      {2, platform::ssLeft, false, {2}, 2},
      {5, platform::ssLeft | platform::ssCtrl, false, {2, 5}, 5},
      {7, platform::ssLeft | platform::ssShift, false, {2, 5, 6, 7}, 7},
      {7, 0, true, {2, 5, 6}, 6},
      {4, platform::ssLeft, false, {4}, 4},
      {4, 0, true, {}, -1},
      {2, platform::ssLeft, false, {2}, 2},
      {5, platform::ssLeft | platform::ssCtrl, false, {2, 5}, 5},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.line);
    if (s.right) RightPress(list, s.line);
    else Press(list, s.line, s.shift);
    std::vector<int> selected;
    for (int i = 0; i < Wex_BodyGaurdListBox::kMaxLines; ++i)
      if (list.IsSelected(i)) selected.push_back(i);
    EXPECT_EQ(selected, s.selected);
    EXPECT_EQ(list.LastClicked, s.last);
  }
  // Pages: 15 lines; page down shows line 14 alone, page up returns.
  form.PageDown();
  EXPECT_EQ(list.FirstLine, 14);
  form.PageDown();
  EXPECT_EQ(list.FirstLine, 14);
  form.PageUp();
  EXPECT_EQ(list.FirstLine, 0);
  sent.clear();
  form.TakeSelected();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"3F 03 06"});
}

TEST_F(Escort, RefusalsEndTheServiceTheyAnswer) {
  const struct {
    uint8_t result;
    bool post;  // the post office state goes instead (no escort state)
  } cases[] = {{11, false}, {11, true}, {12, false}, {15, false}, {16, false}, {17, false},
               {18, false}, {19, false}, {20, false}, {21, false}, {22, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.result));
    if (c.post) PostOfficeHandleFor();
    else BodyGaurdHandleFor(Wex_BodyGaurdHandle::kCollect);
    OnResultNotice(stage.Handlers, Bytes({c.result}));
    EXPECT_EQ(EscortView().BodyGaurdHandle(), nullptr);
    EXPECT_EQ(EscortView().PostOfficeHandle(), nullptr);
  }
  // Result 16 (no items) makes the state one of collection first: the
  // agency's windows go with it whatever its kind was.
  BodyGaurdHandleFor(Wex_BodyGaurdHandle::kDeliver);
  OnJobDestinations(Bytes({3}) + PackLong(2000));
  ASSERT_NE(EscortView().BodyGaurdListCanSendForm(), nullptr);
  OnResultNotice(stage.Handlers, Bytes({16}));
  EXPECT_EQ(EscortView().BodyGaurdHandle(), nullptr);
  EXPECT_EQ(EscortView().BodyGaurdListCanSendForm(), nullptr);
  EXPECT_EQ(menu.ModalRoot, nullptr);
  // Result 10 is a note only.
  PostOfficeHandleFor();
  OnResultNotice(stage.Handlers, Bytes({10}));
  EXPECT_NE(EscortView().PostOfficeHandle(), nullptr);
}

}  // namespace escort_test

// The real program, headless, in the game against the loopback server: a
// right press on the special treasure box opens the box window, which uses
// that box when it is closed; a right press on a feed item asks how many to
// feed while a holy beast is kept, and sends the feeding only for a number
// the carried pieces allow; the guardian items read the two guardian records
// the server sent.
#include <SDL.h>

#include <cstring>

#include <string>
#include <vector>

#include "features/items/qm_itemform.h"
#include "features/lists/prompt_answers.h"
#include "features/lottery/dru_laba.h"
#include "gamedata/item_table.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_tabbutton.h"
#include "program_loopback_fixture.h"
#include "support/views/items_view.h"
#include "support/views/lists_view.h"
#include "support/views/lottery_view.h"
#include "support/views/npctalk_view.h"
#include "ui/drel_form.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

constexpr uint16_t kSpecialBox = 37509;
constexpr uint16_t kFeedItem = 40788;
constexpr uint16_t kGuardianCall = 37162;
constexpr uint16_t kGuardianSendAway = 37163;

class SpecialItemsProgramTest : public ProgramLoopbackTest {
 protected:
  // n pieces of the item in the bag, the inventory open on the page that
  // shows it; the slot showing it, or null.
  Tqm_ItemImage* ItemShown(uint16_t id, uint8_t n) {
    server.GiveItems(id, n);
    if (!RunUntil([&] { return qm_Role1->CountItem(id) >= n; }, 200)) return nullptr;
    CtrlKey(SDLK_3);
    Tqm_ItemForm* form = ItemsView().Inventory();
    if (!RunUntil([&] { return form->Visible; }, 20)) return nullptr;
    for (int page = 1; page <= Tqm_ItemForm::kPages; ++page) {
      Click(Centre(form->Tabs[static_cast<size_t>(page)]));
      Step(2);
      for (Tqm_ItemImage* slot : form->ItemSlots)
        if (slot->ShownId == id) return slot;
    }
    return nullptr;
  }
  void RightPress(TPoint p) {
    program->Input().InjectMouseMove(p.X, p.Y);
    Step(2);
    program->Input().InjectMouseButton(SDL_BUTTON_RIGHT, true, p.X, p.Y);
    Step();
    program->Input().InjectMouseButton(SDL_BUTTON_RIGHT, false, p.X, p.Y);
    Step(2);
  }
  // Message 169 sub-code 186: the two guardian records (deity 0 = empty;
  // an entrusted deity's stay ends at `end`).
  void SendGuardians(uint8_t first, uint8_t second, double end = 0.0) {
    std::string p(1, '\xBA');
    for (const uint8_t kind : {first, second}) {
      std::string rec(24, '\0');
      rec[0] = static_cast<char>(kind);
      rec[1] = 3;  // level
      if (kind != 0) std::memcpy(rec.data() + 12, &end, sizeof end);
      p += rec;
    }
    server.SendShort(0xA9, p);
    ASSERT_TRUE(RunUntil(
        [&] {
          const auto& slots = ListsView().DeitySlots();
          return slots[0].Kind == first && slots[1].Kind == second;
        },
        50));
  }
  std::vector<std::string> Feedings() const {
    std::vector<std::string> out;
    for (const auto& m : server.Received)
      if (m.code == 0x9B && !m.payload.empty() && m.payload[0] == '\x40')
        out.push_back(test_support::Hex("\x9B" + m.payload));
    return out;
  }
  // Message 169 sub-code 110: the holy beast's wound, wound maximum and
  // attribute value, its added state, then the two options.
  void SendBeastValues(int32_t woundMax) {
    std::string p(1, '\x6E');
    for (const int32_t v : {5, woundMax, 7})
      for (int b = 0; b < 4; ++b) p += static_cast<char>((v >> (8 * b)) & 0xFF);
    p += std::string(3, '\0');
    server.SendShort(0xA9, p);
    Step(3);
  }
};

TEST_F(SpecialItemsProgramTest, TheSpecialBoxIsUsedWhenItsWindowCloses) {
  ASSERT_TRUE(EnterQuietGame());
  Tqm_ItemImage* box = ItemShown(kSpecialBox, 1);
  ASSERT_NE(box, nullptr);
  RightPress(Centre(box));
  ASSERT_TRUE(RunUntil([] { return LotteryView().TreasureBoxMachine() != nullptr; }, 20));
  TDru_Laba& laba = *LotteryView().TreasureBoxMachine();
  EXPECT_EQ(qm_Role1->KeyInUse, kSpecialBox);
  ASSERT_NE(laba.SpecialItemSlot, -1);
  EXPECT_EQ(qm_Role1->Bags[2][static_cast<size_t>(laba.SpecialItemSlot)].ItemId, kSpecialBox);
  EXPECT_EQ(UseRequestsOf(kSpecialBox), 0);
  Click(Centre(laba.CloseButton));
  ASSERT_TRUE(RunUntil([] { return LotteryView().TreasureBoxMachine() == nullptr; }, 20));
  ASSERT_TRUE(RunUntil([&] { return UseRequestsOf(kSpecialBox) == 1; }, 20));
}

TEST_F(SpecialItemsProgramTest, AFeedItemAsksForANumberTheCarriedPiecesAllow) {
  ASSERT_TRUE(EnterQuietGame());
  // The sample table draws this id's kind among its series; in the game it
  // is a beast feed carried in the third bag (kind 18, with the potions).
  gamedata::ItemDataRec& record = gamedata::ItemRecords[gamedata::ItemIndexOfId(kFeedItem)];
  const uint8_t kind = record.Kind();
  record.SetKind(18);
  struct KindBack {
    gamedata::ItemDataRec& r;
    uint8_t k;
    ~KindBack() { r.SetKind(k); }
  } back{record, kind};
  Tqm_ItemImage* feed = ItemShown(kFeedItem, 3);
  ASSERT_NE(feed, nullptr);
  const int carried = qm_Role1->CountItem(kFeedItem);
  ASSERT_GE(carried, 1);
  struct Case {
    const char* what;
    int32_t woundMax;  // 0: no holy beast
    std::string typed;
    bool sent;
  } cases[] = {
      {"no beast", 0, "", false},
      {"more than carried", 40, std::to_string(carried + 1), false},
      {"an empty field", 40, "", false},
      {"what is carried", 40, std::to_string(carried), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SendBeastValues(c.woundMax);
    const size_t feedings = Feedings().size();
    qm_NoteForm->Notices.clear();
    RightPress(Centre(feed));
    if (c.woundMax == 0) {
      EXPECT_FALSE(TextInputForm && TextInputForm->Visible);
      continue;
    }
    ASSERT_TRUE(RunUntil([] { return TextInputForm && TextInputForm->Visible; }, 20));
    EXPECT_NE(TextInputForm->Prompt.find("』的喂养数量 1.." + std::to_string(carried)), std::string::npos);
    TextInputForm->Editor->SetText(c.typed);
    Click(Centre(TextInputForm->OkButton));
    Step(5);
    if (c.sent) {
      ASSERT_TRUE(RunUntil([&] { return Feedings().size() == feedings + 1; }, 20));
      const std::string count = std::string(1, static_cast<char>(carried)) + '\0';
      EXPECT_EQ(Feedings().back(), test_support::Hex(std::string("\x9B\x40\x54\x9F", 4) + count));
    } else {
      EXPECT_EQ(Feedings().size(), feedings);
      ASSERT_FALSE(qm_NoteForm->Notices.empty());
      EXPECT_EQ(qm_NoteForm->Notices.back().text, "请输入正确数字");
    }
  }
}

TEST_F(SpecialItemsProgramTest, TheGuardianItemsFollowTheGuardianRecordsTheServerSent) {
  ASSERT_TRUE(EnterQuietGame());
  // In the game both are carried in the third bag; the sample table draws
  // their kinds among its series.
  struct KindBack {
    gamedata::ItemDataRec& r;
    uint8_t k;
    ~KindBack() { r.SetKind(k); }
  };
  gamedata::ItemDataRec& call = gamedata::ItemRecords[gamedata::ItemIndexOfId(kGuardianCall)];
  gamedata::ItemDataRec& sendAway = gamedata::ItemRecords[gamedata::ItemIndexOfId(kGuardianSendAway)];
  KindBack backCall{call, call.Kind()}, backSendAway{sendAway, sendAway.Kind()};
  call.SetKind(18);
  sendAway.SetKind(18);

  // Calling a guardian: refused only while both records hold one.
  struct CallCase {
    const char* what;
    uint8_t first, second;
    bool called;
  } calls[] = {
      {"both records hold a deity", 2, 5, false},
      {"the second record is free", 2, 0, true},
  };
  for (const CallCase& c : calls) {
    SCOPED_TRACE(c.what);
    SendGuardians(c.first, c.second);
    Tqm_ItemImage* item = ItemShown(kGuardianCall, 1);
    ASSERT_NE(item, nullptr);
    const size_t sent = ReceivedStartingWith(0x31, "\x8C").size();
    const int used = UseRequestsOf(kGuardianCall);
    qm_NoteForm->Notices.clear();
    RightPress(Centre(item));
    Step(5);
    if (c.called) {
      ASSERT_TRUE(RunUntil([&] { return ReceivedStartingWith(0x31, "\x8C").size() == sent + 1; }, 20));
      EXPECT_EQ(UseRequestsOf(kGuardianCall), used + 1);
    } else {
      EXPECT_EQ(ReceivedStartingWith(0x31, "\x8C").size(), sent);
      EXPECT_EQ(UseRequestsOf(kGuardianCall), used);
      ASSERT_FALSE(qm_NoteForm->Notices.empty());
      EXPECT_EQ(qm_NoteForm->Notices.back().text, "守护神数量已达上限");
    }
  }

  // Sending a guardian away: the list names the deity at home (the second
  // record's 哪  咤); its row asks and OK sends the record's number.
  SendGuardians(0, 3);
  Tqm_ItemImage* item = ItemShown(kGuardianSendAway, 1);
  ASSERT_NE(item, nullptr);
  RightPress(Centre(item));
  TDrel_Form* list = nullptr;
  ASSERT_TRUE(RunUntil(
      [&] {
        list = NpcTalkView().TextWindow();
        return list && list->Shown() && list->Title() == "确定要送走守护神？";
      },
      20));
  ASSERT_EQ(list->Lines().size(), 1u);
  EXPECT_NE(list->Lines()[0].find("哪  咤"), std::string::npos);
  const TRect row = list->DrawnRowRect(0);
  Click(TPoint{row.Left + 4, (row.Top + row.Bottom) / 2});
  ASSERT_TRUE(RunUntil([] { return qm_OKCancelForm && qm_OKCancelForm->Visible && qm_OKCancelForm->Asking(); }, 20));
  EXPECT_EQ(qm_OKCancelForm->Prompt, "确定选择「哪  咤」？");
  Click(Centre(qm_OKCancelForm->OkButton));
  ASSERT_TRUE(RunUntil([&] { return !ReceivedStartingWith(0x31, "\x95").empty(); }, 20));
  EXPECT_EQ(ReceivedStartingWith(0x31, "\x95"), std::vector<std::string>{"31 95 02"});
}

}  // namespace
}  // namespace shelltest

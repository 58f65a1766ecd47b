// The stored-value card market: the listings read from the server (seller
// names clamped to their field), scrolling, buying and withdrawing, and the
// listing form's checks; the card number and password leave nothing behind.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "features/auction/tzor_monthcard.h"
#include "gamedata/item_table.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_scroll.h"
#include "graphics/widgets/widget_fixture.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/trade.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "support/views/auction_view.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace card_market_test {

using test_support::Hex;

// One listing record of 37 bytes.
std::string Listing(int32_t seller, int32_t price, uint16_t quantity, uint16_t item, const std::string& name,
                    uint8_t nameLength, uint8_t kind) {
  std::string p = PackLong(static_cast<uint32_t>(seller)) + PackWord(100) + PackWord(30) +
                  PackLong(static_cast<uint32_t>(price)) + PackWord(quantity) + PackWord(item) + PackWord(0);
  p.push_back(0);
  p.push_back(static_cast<char>(nameLength));
  std::string field = name;
  field.resize(16, ' ');
  p += field;
  p.push_back(static_cast<char>(kind));
  return p;
}

class CardMarket : public ::testing::Test {
 protected:
  void SetUp() override {
    constexpr struct {
      uint16_t id;
      uint8_t tradeClass;
      const char* name;
    } kItems[] = {{1001, 1, "gem"}, {1002, 5, "token"}};
    uint16_t position = 0;
    for (const auto& t : kItems) {
      gamedata::ItemDataRec& r = gamedata::ItemRecords[++position];
      r.SetItemId(t.id);
      r.SetKind(1);
      r.SetWeight(1);
      r.SetU8(176, t.tradeClass);
      r.SetU8(173, 6);
      r.SetName(t.name);
      gamedata::ItemIdIndex[t.id] = position;
    }
    gamedata::ItemCount = position;
    role = std::make_unique<Tqm_Role>();
    role->FArmStrength = 255;
    role->FCharacterId = 7;
    globals.Set(qm_Role1, role.get());
    globals.Set(qm_NoteForm, &notes);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(qm_MenuHandler, &menu);
    globals.Keep(TestIdFlag);
    TestIdFlag = 0;
  }
  void TearDown() override {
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
  // The card list as the server sends it (code 169 sub-code 105).
  void ShowListings(const std::string& records) { stage.Dispatch(0xA9, std::string(1, '\x69') + records); }

  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_NoteForm notes;
  Tqm_MenuHandler menu;
  std::unique_ptr<Tqm_Role> role;
  test_support::SavedGlobals globals;
  Tqm_StageCtrl stage{&sender};
};

TEST_F(CardMarket, ListingsAreWholeRecordsWithNamesClampedToTheirField) {
  const std::string two = Listing(5, 100, 0, 0, "alice", 5, 0) + Listing(6, 200, 0, 0, std::string(16, 'b'), 30, 1);
  ASSERT_EQ(two.size(), 74u);
  ShowListings(two);
  ASSERT_NE(AuctionView().MonthCardList(), nullptr);
  ASSERT_EQ(AuctionView().MonthCardList()->Listings.size(), 2u);
  EXPECT_EQ(AuctionView().MonthCardList()->Listings[0].SellerName, "alice");
  EXPECT_EQ(AuctionView().MonthCardList()->Listings[1].SellerName, std::string(16, 'b'));
  EXPECT_EQ(AuctionView().MonthCardList()->Listings[1].CardKind, 1);
  // A new, shorter list starts at its top with nothing selected.
  AuctionView().MonthCardList()->SelectedRow = 1;
  ShowListings(two.substr(0, 37) + "xyz");
  EXPECT_EQ(AuctionView().MonthCardList()->Listings.size(), 1u);
  EXPECT_EQ(AuctionView().MonthCardList()->SelectedRow, -1);
  EXPECT_EQ(AuctionView().MonthCardList()->ShownCount, 1);
}

// The selected row is drawn again in yellow, but for its item column when
// it needs an item: "需要" stays white, "无" turns yellow.
TEST_F(CardMarket, TheSelectedRowTurnsYellowButForTheItemItNeeds) {
  ShowListings(Listing(5, 100, 1, 1001, "alice", 5, 0) + Listing(6, 200, 0, 0, "bob", 3, 0));
  Tzor_MonthCard_info_type& list = *AuctionView().MonthCardList();
  widget_test::RecordingCanvas canvas;
  SetWidgetCanvas(&canvas);
  const struct {
    int row;
    const char* name;
    const char* item;
    int32_t itemColour;
  } cases[] = {{0, "1.alice", "需要", 0xFFFF}, {1, "2.bob", "无", 0xFFE0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    list.MouseDown(platform::ssLeft, list.Left + 60, list.Top + 80 + 21 * c.row + 5);
    ASSERT_EQ(list.SelectedRow, c.row);
    menu.MouseX = menu.MouseY = 0;  // over no row
    canvas.calls.clear();
    list.Draw(menu);
    const auto colourOf = [&](const std::string& text) {
      for (const widget_test::Call& call : canvas.calls)
        if (call.what == "text" && call.text == text && call.y == list.Top + 80 + 21 * c.row) return call.textColor;
      return -1;
    };
    EXPECT_EQ(colourOf(c.name), 0xFFE0);
    EXPECT_EQ(colourOf(c.item), c.itemColour);
  }
  SetWidgetCanvas(nullptr);
}

// The title is in the large font, and the rows' frame "cser_3" lies over
// the background at (24, 40), as in the other lists of this layout.
TEST_F(CardMarket, TheTitleIsLargeOverTheRowsFrame) {
  widget_test::RecordingCanvas canvas;
  canvas.names = {{"cser_1", 31}, {"cser_3", 33}};
  SetWidgetCanvas(&canvas);
  ShowListings(Listing(5, 100, 1, 1001, "alice", 5, 0));
  Tzor_MonthCard_info_type& list = *AuctionView().MonthCardList();
  canvas.calls.clear();
  list.Draw(menu);
  int background = -1, frame = -1, titleKind = -1;
  for (size_t i = 0; i < canvas.calls.size(); ++i) {
    const widget_test::Call& call = canvas.calls[i];
    if (call.what == "pic" && call.index == 31 && call.x == list.Left && call.y == list.Top) background = static_cast<int>(i);
    if (call.what == "pic" && call.index == 33 && call.x == list.Left + 24 && call.y == list.Top + 40) frame = static_cast<int>(i);
    if (call.what == "text" && call.text == "储值交易") titleKind = call.kind;
  }
  EXPECT_GE(background, 0);
  EXPECT_GT(frame, background);
  EXPECT_EQ(titleKind, 2);
  SetWidgetCanvas(nullptr);
}

// The hovered row shows the item it needs in its item column, wrapped at
// the column's 80 pixels, and again at the window's top unwrapped.
TEST_F(CardMarket, TheHoveredRowsItemTextWrapsInItsColumn) {
  ShowListings(Listing(5, 100, 3, 1001, "alice", 5, 0));
  Tzor_MonthCard_info_type& list = *AuctionView().MonthCardList();
  widget_test::RecordingCanvas canvas;
  SetWidgetCanvas(&canvas);
  menu.MouseX = list.Left + 60;
  menu.MouseY = list.Top + 85;
  list.Draw(menu);
  int32_t inRow = -1, atTop = -1;
  for (const widget_test::Call& call : canvas.calls) {
    if (call.what != "text" || call.text != "gemx3个") continue;
    if (call.x == list.Left + 416 && call.y == list.Top + 80) inRow = call.wrapWidth;
    if (call.x == list.Left + 316 && call.y == list.Top + 20) atTop = call.wrapWidth;
  }
  EXPECT_EQ(inRow, 80);
  EXPECT_EQ(atTop, 200);
  SetWidgetCanvas(nullptr);
}

TEST_F(CardMarket, FourteenRowsShowAndTheRestScroll) {
  const struct {
    int listings, lastTop;
  } cases[] = {{14, 0}, {20, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.listings);
    std::string p;
    for (int i = 0; i < c.listings; ++i) p += Listing(100 + i, 1, 0, 0, "s", 1, 0);
    ShowListings(p);
    Tzor_MonthCard_info_type& w = *AuctionView().MonthCardList();
    ASSERT_NE(w.Thumb, nullptr);
    EXPECT_EQ(w.Thumb->Top, 42);
    for (int i = 0; i < 30; ++i) w.LineDown();
    EXPECT_EQ(w.TopRow, c.lastTop);
    EXPECT_EQ(w.Thumb->Top, c.lastTop ? 345 : 42);
  }
}

// The thumb shows the top row and, dragged along its travel (42 to 345),
// moves it; with 14 listings or fewer a drag leaves the list at its top.
TEST_F(CardMarket, DraggingTheThumbScrollsTheListings) {
  const struct {
    int listings;
    int32_t dragTo;  // the thumb's top after the drag
    int32_t top;
  } cases[] = {{20, 42 + 202, 4}, {20, 400, 6}, {20, 0, 0}, {10, 200, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.listings) + " to " + std::to_string(c.dragTo));
    std::string p;
    for (int i = 0; i < c.listings; ++i) p += Listing(100 + i, 1, 0, 0, "s", 1, 0);
    ShowListings(p);
    Tzor_MonthCard_info_type& w = *AuctionView().MonthCardList();
    Tqm_ScrollButton& thumb = *w.Thumb;
    thumb.MouseDown(0, 460, thumb.Top + 5);
    thumb.MouseMove(0, 460, c.dragTo + 5);
    thumb.MouseUp(0, 460, c.dragTo + 5);
    EXPECT_EQ(w.TopRow, c.top);
    // The arrows go on from there and place the thumb again.
    w.LineUp();
    EXPECT_EQ(w.TopRow, std::max(c.top - 1, 0));
    if (c.listings > 14) {
      EXPECT_EQ(thumb.Top, 42 + 303 * w.TopRow / 6);
    }
  }
}

TEST_F(CardMarket, BuyingChecksMoneyAndItemsBeforeAsking) {
  role->FMoney = 100;
  role->AddItem(1001, 0, 0, 0);
  const struct {
    std::string listing;
    const char* sent;
    const char* note;
  } cases[] = {
      {Listing(5, 0, 0, 0, "a", 1, 0), "9B 3D 05 00 00 00", ""},
      {Listing(5, 100, 1, 1001, "a", 1, 1), "9B 43 05 00 00 00", ""},
      {Listing(5, -3, 1, 1001, "a", 1, 0), "9B 3D 05 00 00 00", ""},  // a negative price skips the money check
      {Listing(5, 101, 0, 0, "a", 1, 0), nullptr, "金额或所需物品数量不足"},
      {Listing(5, -3, 2, 1001, "a", 1, 0), nullptr, "金额或所需物品数量不足"},
      {Listing(0, 0, 0, 0, "a", 1, 0), nullptr, "金额或所需物品数量不足"},
      {Listing(5, 0, 0, 0, "a", 1, 2), nullptr, ""},  // another card kind: closed, nothing sent
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Hex(c.listing).substr(0, 30));
    ShowListings(c.listing);
    notes.Notices.clear();
    sent.clear();
    AuctionView().MonthCardList()->Buy();
    EXPECT_EQ(LastNote(), "请选择欲购买的储值卡");
    AuctionView().MonthCardList()->SelectedRow = 0;
    notes.Notices.clear();
    AuctionView().MonthCardList()->Buy();
    EXPECT_EQ(SentHex(), c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(AuctionView().MonthCardList() == nullptr, *c.note == '\0');
  }
}

TEST_F(CardMarket, OnlyTheOwnListingIsWithdrawn) {
  ShowListings(Listing(5, 0, 0, 0, "a", 1, 0));
  AuctionView().MonthCardList()->Withdraw();
  EXPECT_EQ(LastNote(), "你并未贩卖储值卡");
  EXPECT_TRUE(sent.empty());
  ShowListings(Listing(5, 0, 0, 0, "a", 1, 0) + Listing(7, 0, 0, 0, "me", 2, 1));
  AuctionView().MonthCardList()->Withdraw();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9B 42"});
  EXPECT_EQ(AuctionView().MonthCardList(), nullptr);
}

TEST_F(CardMarket, TheListingFormChecksItsFieldsInOrder) {
  const struct {
    const char* number;
    const char* password;
    const char* item;
    const char* quantity;
    const char* money;
    const char* note;    // the refusal ("" none, or a refusal without a note)
    int field;           // the field focused after a refusal
    const char* sent;    // the request after the header and own id
  } cases[] = {
      {"", "123456789", "", "", "5", "请输入正确数字", 0, nullptr},
      {"AB123", "12345678", "", "", "5", "请输入正确数字", 1, nullptr},
      {"AB123", "123456789", "nothing", "1", "", "无此样物品,请输入正确的物品名称", 2, nullptr},
      {"AB123", "123456789", "token", "1", "", "此样物品不能交易", 2, nullptr},
      {"AB123", "123456789", "", "1", "", "请输入物品名称", 2, nullptr},
      {"AB123", "123456789", "gem", "", "", "请输入正确数字", 3, nullptr},
      {"AB123", "123456789", "", "", "", "请输入正确数字", 4, nullptr},
      {"AB123", "123456789", "gem", "65001", "", "交易数量不能超过 65000", 3, nullptr},
      {"AB123", "123456789", "", "", "6000001", "交易金额不能超过 6000000", 4, nullptr},
      {"AB12C", "123456789", "", "", "5", "请输入正确数字", 0, nullptr},
      {"AB", "123456789", "", "", "5", "请输入正确数字", 0, nullptr},
      {"AB123456789", "123456789", "", "", "5", "请输入正确数字", 0, nullptr},
      {"1234567890123456", "123456789012", "", "", "5", "请输入正确数字", 0, nullptr},
      {"AB123", "123456789", "", "", "6000000",
       "", -1, "41 42 30 30 30 30 30 31 32 33 31 32 33 34 35 36 37 38 39 80 8D 5B 00 00 00 00 00 00 00 00"},
      {"AB123", "123456789", "gem", "65000", "",
       "", -1, "41 42 30 30 30 30 30 31 32 33 31 32 33 34 35 36 37 38 39 00 00 00 00 E8 FD E9 03 00 00 06"},
      {"1234567890123456", "abcdefghijklmnop", "", "", "5",
       "", -1, "31 32 33 34 35 36 37 38 39 30 31 32 33 34 35 36 61 62 63 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F 70 "
               "05 00 00 00 00 00 00 00 00 00 00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.number) + "/" + c.item + "/" + c.quantity + "/" + c.money);
    ShowListings("");
    AuctionView().MonthCardList()->OpenListingForm();
    ASSERT_NE(AuctionView().CardPriceWindow(), nullptr);
    Tzor_InputPriceForm& form = *AuctionView().CardPriceWindow();
    EXPECT_EQ(menu.ModalRoot, &form);
    const char* fields[] = {c.number, c.password, c.item, c.quantity, c.money};
    for (int i = 0; i < 5; ++i) form.Editors[i]->SetText(fields[i]);
    notes.Notices.clear();
    sent.clear();
    form.Confirm();
    if (!c.sent) {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(LastNote(), c.note);
      EXPECT_EQ(AuctionView().CardPriceWindow(), &form);
      EXPECT_EQ(menu.Active, form.Editors[c.field]);
      CloseInputPriceForm();
      continue;
    }
    ASSERT_EQ(sent.size(), 1u);
    const bool longNumber = std::string(c.number).size() == 16;
    EXPECT_EQ(SentHex()[0], std::string(longNumber ? "9B 41" : "9B 3B") + " 07 00 00 00 " + c.sent);
    // The form and the list are gone, and no editor kept the card.
    EXPECT_EQ(AuctionView().CardPriceWindow(), nullptr);
    EXPECT_EQ(AuctionView().MonthCardList(), nullptr);
    for (Tqm_Editor* e : form.Editors) EXPECT_EQ(e->Text, "");
  }
}

TEST_F(CardMarket, TheTestResendRepeatsTheKeptListingOnlyWhileTheTestFlagIsOn) {
  // Without the test flag the window has no resend button and keeps nothing.
  ShowListings("");
  AuctionView().MonthCardList()->OpenListingForm();
  EXPECT_EQ(AuctionView().CardPriceWindow()->ResendButton, nullptr);
  CloseInputPriceForm();
  CloseMonthCardInfo();

  TestIdFlag = 1;
  ShowListings("");
  AuctionView().MonthCardList()->OpenListingForm();
  Tzor_InputPriceForm& form = *AuctionView().CardPriceWindow();
  ASSERT_NE(form.ResendButton, nullptr);
  const TRect r = form.ResendButton->ScreenRect();
  EXPECT_EQ((std::array<int32_t, 4>{r.Left, r.Top, r.Right, r.Bottom}),
            (std::array<int32_t, 4>{form.Left, form.Top, form.Left + 48, form.Top + 20}));
  // Before anything was sent a resend sends nothing (and raises nothing).
  form.ResendClick();
  EXPECT_TRUE(sent.empty());
  // A kept request goes out unchanged, and only while the flag stays on.
  SendCardListing(sender, false, 7, "AB00000123", "123456789", 5, 0, 0, 0, &form.LastRequest);
  form.ResendClick();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1], sent[0]);
  TestIdFlag = 0;
  form.ResendClick();
  EXPECT_EQ(sent.size(), 2u);
  TestIdFlag = 1;

  // The listing sent by OK is kept, and wiped with the window's close.
  sent.clear();
  form.LastRequest.clear();
  const char* fields[] = {"AB123", "123456789", "", "", "5"};
  for (int i = 0; i < 5; ++i) form.Editors[i]->SetText(fields[i]);
  form.Confirm();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(AuctionView().CardPriceWindow(), nullptr);
  EXPECT_EQ(form.LastRequest, "") << "the card number and password are not kept past the close";
  form.ResendClick();
  EXPECT_EQ(sent.size(), 1u);
}

}  // namespace card_market_test

// The home's dialogs, menus, stalls and lists: what each question sends,
// its refusals and limits, and the windows that open one another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "features/building/pelk_chandleryform.h"
#include "features/building/pelk_furnitureitemimage.h"
#include "features/building/pelk_game_boardform.h"
#include "features/building/pelk_homeattform.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/pelk_inputform.h"
#include "features/building/pelk_inputqform.h"
#include "features/building/pelk_okcancelform.h"
#include "features/building/pelk_pickupform.h"
#include "features/building/pelk_regraterform.h"
#include "features/building/pelk_tradeansform.h"
#include "features/building/zor_homestoreform.h"
#include "features/building/zor_listboxes.h"
#include "features/pets/rf_mercenaryform.h"
#include "graphics/qm_editor.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/widget_fixture.h"
#include "protocol/qm_msgsender.h"
#include "support/hex.h"
#include "support/players.h"
#include "support/views/building_view.h"
#include "support/views/pets_view.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace home_windows_test {

// Drives the home's dialogs, menus and stall windows as a player would and compares the outgoing
// bytes, the last notice and the windows left open. The home handle lives in the building module,
// because the windows find it there; its mode, chosen entry and clicked plot are the state they
// share. A test sets that state first, opens a window, types or clicks, and then reads the result.
// Windows still open are closed before the next case. The own man, the role and the player "me"
// share id 7, so owner and renter checks agree.
class HomeWindows : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    globals.Set(qm_NoteForm, &notes);
    globals.Set(ManManager, &men);
    globals.Set(qm_PlayerManager, &players);
    globals.Set(qm_Role1, &role);
    globals.Set(qm_CommandForm, &commands);
    home.Sender = &sender;
    men.CreateOwnMan(7, 500, 500)->MapNo = 23001;
    role.SetCharacterId(7);
    test_support::AddPlayers(players, {{7, "me"}, {8, "Bob"}});
    // Attribute 60 is the money, read back as FMoney in the offer test. The default is large
    // enough that tests which do not care about money are not refused for it.
    role.SetAttribute(60, 10000000);
  }
  // Gives only the latest message, as hex, and an empty text when nothing was sent. A test that
  // expects two messages has to look into the list itself.
  std::string Sent() const { return sent.empty() ? "" : test_support::Hex(sent.back()); }
  std::string LastNote() const { return notes.Notices.empty() ? "" : notes.Notices.back().text; }
  // Types into the input dialog opened in mode and presses OK.
  void Answer(uint8_t mode, const std::string& text) {
    // Opening sets the home's input mode, which decides how OK reads the text. The dialog may be
    // gone once Confirm returns, so callers ask the module for it again instead of keeping a
    // reference.
    TPelk_InPutForm& form = OpenHomeInput(mode);
    form.Editor->SetText(text);
    form.Confirm();
  }

  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_NoteForm notes;
  Tqm_ManManager men;
  Tqm_PlayerManager players;
  Tqm_Role role;
  Tqm_CommandForm commands;
  // The home handle of the test's module, which frees it.
  TPelk_homeHandle& home = BuildingView().PlaceHomeHandle(std::make_unique<TPelk_homeHandle>());
};

// ---- the input dialog -------------------------------------------------------------------

TEST_F(HomeWindows, SignboardTextsAndTheSignboardMenu) {
  const struct {
    int line;            // menu line 0..6
    const char* typed;   // nullptr: the menu line alone
    bool cancel;
    const char* sent;    // "" nothing
    const char* note;
  } cases[] = {
      {6, nullptr, false, "9E 09 00", ""},                         // no signboard, at once
      {0, "abc", false, "9E 09 01 61 62 63", ""},
      {5, "abcdefghijklmnop", false, "9E 09 06 61 62 63 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F 70", ""},
      {2, "abcdefghijklmnopq", false, "", "输入错误 最多8个中文字"},  // 17 bytes: the dialog stays
      {3, "", true, "9E 09 04", ""},                               // cancelled empty: the kind alone
      {3, "ab", true, "", ""},                                     // cancelled with a text: nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.line) + (c.typed ? std::string(" ") + c.typed : std::string()));
    sent.clear();
    notes.Notices.clear();
    // Menu 2 is the signboard menu. Its last line sends at once and opens no dialog, so the block
    // below runs only for cases with a typed text.
    OpenHomeMenu(2).RunLine(c.line);
    if (c.typed) {
      ASSERT_NE(BuildingView().HomeInputForm(), nullptr);
      EXPECT_EQ(home.InputMode, 4);
      BuildingView().HomeInputForm()->Editor->SetText(c.typed);
      if (c.cancel)
        BuildingView().HomeInputForm()->Cancel();
      else
        BuildingView().HomeInputForm()->Confirm();
    }
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(LastNote(), c.note);
    // In this table a notice appears only where the text was too long, and that is the one outcome
    // that leaves the dialog open for another try.
    EXPECT_EQ(BuildingView().HomeInputForm() != nullptr, std::string(c.note) != "");
    if (BuildingView().HomeInputForm()) BuildingView().HomeInputForm()->Close();
  }
}

TEST_F(HomeWindows, SellingPricesStopAtSixMillionAndThirtyEntries) {
  // The item being put on sale is taken from these three fields and not from the dialog. They
  // appear in the message low byte first, as 34 12, 06 05 and 07.
  home.PutItemId = 0x1234;
  home.PutWord = 0x0506;
  home.PutByte = 7;
  // The byte after 9E 15 is the new entry's number, the present count plus one: 29 entries give
  // 1E, which is 30. The price follows in four bytes, so 6,000,000 is 80 8D 5B 00. A price above
  // the limit closes the dialog, while a full stall or a text that is not all digits keeps it
  // open. The 23-digit price must be refused as too high and not wrap round to a small number.
  const struct {
    uint8_t entries;
    const char* typed;
    const char* sent;
    const char* note;
    bool stays;
  } cases[] = {
      {0, "6000000", "9E 15 01 34 12 06 05 07 80 8D 5B 00", "", false},
      {29, "1", "9E 15 1E 34 12 06 05 07 01 00 00 00", "", false},
      {0, "6000001", "", "贩卖摊单一物品最多卖6百万", false},
      {0, "99999999999999999999999", "", "贩卖摊单一物品最多卖6百万", false},
      {30, "5", "", "贩卖摊已经超重 无法再放置东西", true},
      {0, "", "", "请输入正确数字", true},
      {0, "12a", "", "请输入正确数字", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    sent.clear();
    notes.Notices.clear();
    // The count is set directly, without real entries, since the number in the message and the
    // limit of thirty both go by it.
    home.SalesCount = c.entries;
    Answer(5, c.typed);
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(BuildingView().HomeInputForm() != nullptr, c.stays);
    if (BuildingView().HomeInputForm()) BuildingView().HomeInputForm()->Close();
  }
}

TEST_F(HomeWindows, RentAndSaleTakeANameOnTheMapThenADigitsOnlyPrice) {
  // The rent: a name on the map reopens the dialog for the price.
  Answer(0, "bob");
  // The typed "bob" finds the player "Bob", so names are matched without regard to case. The
  // dialog is now in mode 3, with the player's id kept in RenterId for the price step.
  ASSERT_NE(BuildingView().HomeInputForm(), nullptr);
  EXPECT_EQ(home.InputMode, 3);
  EXPECT_EQ(home.RenterId, 8u);
  // Mode 3 sends the renter's id and the price after 9E 0B. Mode 8 sends the plot first, after 9E
  // 1A: 08 52 is map 21000 and 03 the plot, then come buyer 8 and 500 as F4 01 00 00. The largest
  // 32-bit price still goes through, while a sign or an exponent is refused like any other
  // character that is not a digit.
  const struct {
    uint8_t mode;
    const char* typed;
    const char* sent;
  } prices[] = {
      {3, "4294967295", "9E 0B 08 00 00 00 FF FF FF FF"},
      {3, "4294967296", ""},  // beyond 32 bits: refused, nothing sent
      {3, "-5", ""},
      {3, "1e3", ""},
      {8, "500", "9E 1A 08 52 03 08 00 00 00 F4 01 00 00"},
  };
  // Only the sale uses these three: the rent message carries no plot, and its renter was stored by
  // the name step above.
  home.ClickedMap = 21000;
  home.ClickedPlot = 3;
  home.BuyerId = 8;
  for (const auto& p : prices) {
    SCOPED_TRACE(p.typed);
    sent.clear();
    Answer(p.mode, p.typed);
    EXPECT_EQ(Sent(), p.sent);
    if (std::string(p.sent).empty()) {
      EXPECT_EQ(LastNote(), "请输入正确数字");
    }
    // A refused price leaves the dialog open, and it must not be there for the next case.
    if (BuildingView().HomeInputForm()) BuildingView().HomeInputForm()->Close();
  }
  // Names not on the map, and selling to oneself, end the conversation.
  notes.Notices.clear();
  // Mode 7 asks for the buyer's name. Both refusals here close the dialog, unlike a wrong price,
  // which can be typed again.
  Answer(7, "nobody");
  EXPECT_EQ(LastNote(), "查无此人或此人不在线上");
  Answer(7, "me");
  EXPECT_EQ(LastNote(), "输入错误 不能卖地给自己");
  EXPECT_EQ(BuildingView().HomeInputForm(), nullptr);
}

TEST_F(HomeWindows, FurnitureNamesArePackedOnePerComma) {
  home.MenuMode = 3;
  home.ChosenEntry = 5;
  // After the command byte, 0B for kind 1 and 0C for kind 2, comes the furniture entry, then each
  // name with its length in front. "ab,,c" becomes 02 61 62, 00, 01 63. A comma alone makes two
  // empty names, so it is sent as 00 00, while an empty text makes no message.
  const struct {
    uint8_t kind;
    const char* typed;
    const char* sent;
  } cases[] = {
      {1, "ab,,c", "9D 0B 05 02 61 62 00 01 63"},  // two commas: the middle name is empty
      {2, "ab", "9D 0C 05 02 61 62"},
      {1, ",", "9D 0B 05 00 00"},
      {1, "", ""},  // nothing typed: nothing sent, the dialog stays
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    sent.clear();
    home.FurniturePermitKind = c.kind;
    Answer(2, c.typed);
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(BuildingView().HomeInputForm() != nullptr, std::string(c.sent).empty());
    if (BuildingView().HomeInputForm()) BuildingView().HomeInputForm()->Close();
  }
  // The length has to fit in one byte, so a name is cut to 255 bytes: 300 letters pack into 1 +
  // 255 = 256.
  EXPECT_EQ(TPelk_InPutForm::PackNames(std::string(300, 'x')).size(), 256u);
}

// ---- the command menus -------------------------------------------------------------

TEST_F(HomeWindows, HouseTaxWithTheTaxItemNeedsTwelveTimesTheTax) {
  // A small village house (tax 12,500) on village 21003's plot 5.
  home.OwnHouses[0].Map = 21003;
  // Map 21003's plot 5 has its ground floor at 23309, which is 5B0D in hex and ends the message as
  // 0D 5B before the last byte.
  home.OwnHouses[0].Plot = 5;
  home.OwnHouses[0].HouseKind = 3;
  home.OwnHouses[0].GroundScene = 23309;
  home.OwnHouses[1].Map = 21003;
  home.OwnHouses[1].Plot = 6;  // an empty plot: its line is empty
  // The used-slot counts are indexed from 0 but the bags are numbered from 1, so index 2 belongs
  // to bag 3 in the calls below. Two slots must count as used for the tax item and the deed.
  role.UsedSlots[2] = 2;       // the third bag: the tax item and the deed
  const struct {
    uint32_t money;
    bool byItem, deed;
    int line;
    const char* sent;
    const char* note;
  } cases[] = {
      {12 * 12500, true, true, 0, "9E 0F 88 9F 0D 5B 02", ""},
      {11 * 12500, true, true, 0, "", "你的金钱不足, 缴税失败"},  // one payment would do, twelve not
      {12 * 12500, true, false, 0, "", "房贷尚未缴完前 不用缴税"},
      {12500, false, false, 0, "9E 0F 88 9F 0D 5B 02", ""},
      {12499, false, false, 0, "", "你的金钱不足, 缴税失败"},
      {12 * 12500, false, false, 1, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.money) + (c.byItem ? " item" : "") + (c.deed ? " deed" : ""));
    sent.clear();
    notes.Notices.clear();
    role.SetAttribute(60, c.money);
    role.PutIntoBagSlot(3, 0, TPelk_PickUpForm::kTaxItem, 1, 0);  // a use takes it away
    // The deed carries the house's ground scene as its second value, which ties it to this house.
    // Item 0 leaves the slot empty for the cases without a deed.
    role.PutIntoBagSlot(3, 1, c.deed ? TPelk_PickUpForm::kHouseDeedItem : 0, 23309, 0);
    commands.HouseItemUsed = c.byItem ? 1 : 0;
    // The menu is opened after the bag and the flag are set, because it decides by them whether
    // the tax is paid by the item.
    TPelk_PickUpForm& menu = OpenHomeMenu(4);
    EXPECT_EQ(TPelk_PickUpForm::Lines(4), (std::vector<std::string>{"白云村5号", ""}));
    menu.RunLine(c.line);
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(LastNote(), c.note);
    // The menu closes and the item flag falls back to 0 in each case, refused or not, so a later
    // tax payment does not count as one made by the item.
    EXPECT_EQ(BuildingView().PickUpForm(), nullptr);
    EXPECT_EQ(commands.HouseItemUsed, 0);
  }
}

TEST_F(HomeWindows, PermissionMenusSendAtOnceOrAskForAName) {
  const struct {
    uint8_t menu;
    int line;
    uint16_t map;
    uint16_t org;
    const char* sent;
    const char* note;
    uint8_t input;
  } cases[] = {
      {0, 0, 23001, 3, "9E 08 01", "", 0},
      {0, 0, 23002, 3, "", "2楼无法授权给组织", 0},
      {0, 0, 23001, 0, "", "你并无任何组织 无法使用此指令", 0},
      {1, 0, 23002, 0, "9E 08 02", "", 0},  // withdrawing is never refused
      {0, 1, 23001, 0, "", "", 2},
      {0, 2, 23001, 0, "9E 07", "", 0},
      {1, 2, 23001, 0, "9E 06", "", 0},
      {1, 3, 23001, 0, "9E 07", "", 0},
      {3, 2, 23001, 0, "9D 09 04 01", "", 0},
      {3, 3, 23001, 0, "9D 09 04 02", "", 0},
      {3, 4, 23001, 0, "9D 0D 04", "", 0},
      {3, 5, 23001, 0, "9D 0A 04", "", 0},
  };
  home.ChosenEntry = 4;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.menu) + "/" + std::to_string(c.line));
    sent.clear();
    notes.Notices.clear();
    // Reset because most of these lines open no dialog, and a mode left by an earlier case would
    // look like one they had opened.
    home.InputMode = 0;
    role.SetOwnOrgId(c.org);
    // The floor is taken from the map the own man stands on: 23001 is a ground floor and 23002 the
    // floor above it.
    OwnMan()->MapNo = c.map;
    OpenHomeMenu(c.menu).RunLine(c.line);
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(home.InputMode, c.input);
    if (BuildingView().HomeInputForm()) BuildingView().HomeInputForm()->Close();
  }
}

// ---- building a house ------------------------------------------------------------------

TEST_F(HomeWindows, BuildingAHouseOpensTheStyleChooserOnThePlotsGroup) {
  // The home's own sender and the global one lead to the same list, so the build request is caught
  // whichever of them the chooser uses.
  globals.Set(qm_MsgSender, &sender);
  struct Case {
    int32_t row;
    int32_t firstStyle;
    int32_t cellX, cellY;  // the style's cell in the house picture
  };
  // The styles lie seven to a row in cells of 170 by 113. Style 12 is the twelfth cell, so row 1
  // and column 4: 4 x 170 = 680 and 113. Style 17 is in row 2 and column 2, at 340 and 226.
  // Catalogue rows 2 and 20 are plots of map 21000, rows 190 and 200 plots of map 22000, and each
  // starts the chooser at another style.
  for (const Case& c : {Case{2, 1, 0, 0}, Case{20, 7, 1020, 0}, Case{190, 12, 680, 113}, Case{200, 17, 340, 226}}) {
    SCOPED_TRACE(c.row);
    sent.clear();
    home.ClickedRow = c.row;
    const RPelk_EmptySpace& plot = TPelk_homeHandle::CatalogueRow(c.row);
    // Works on ClickedRow alone, so the row must be set before the call.
    home.ChooseHouseStyle();
    ASSERT_NE(PetsView().MercenaryForm(), nullptr);
    Trf_MercenaryForm& chooser = *PetsView().MercenaryForm();
    EXPECT_EQ(chooser.DisplayMode, Trf_MercenaryForm::kHouse);
    EXPECT_EQ(chooser.CurrentIndex, c.firstStyle);
    EXPECT_EQ(chooser.HouseRect.Left, c.cellX);
    EXPECT_EQ(chooser.HouseRect.Top, c.cellY);
    // The build request names the plot's map, the plot and the style.
    chooser.OkClick();
    // For row 2 this is 9E 02 08 52 02 01: map 21000 low byte first, plot 2, style 1.
    const std::string expected = test_support::Hex(std::string("\x9E\x02") + PackWord(plot.Map) +
                                                   static_cast<char>(plot.Plot) + static_cast<char>(c.firstStyle));
    EXPECT_EQ(Sent(), expected);
  }
}

// ---- the confirmation dialog ---------------------------------------------------------

TEST_F(HomeWindows, BuyingAPlotAndPayingTheLoan) {
  // The clicked row leads to the price in the catalogue, while the map and the plot go into the
  // message. The three must name the same plot.
  home.ClickedRow = 2;  // village 21000's plot 2, 1,000,000
  home.ClickedMap = 21000;
  home.ClickedPlot = 2;
  // Money equal to the price is enough, and one less is refused. With three plots owned the
  // purchase is refused although the money would do.
  const struct {
    uint32_t money;
    int owned;
    const char* sent;
    const char* note;
  } buys[] = {
      {1000000, 0, "9E 01 08 52 02", ""},
      {999999, 0, "", "你的金钱不足, 购买失败"},
      {1000000, 3, "", "你所拥有的空地数量已满(最多3栋) 无法再购买任何空地"},
  };
  for (const auto& b : buys) {
    SCOPED_TRACE(b.money);
    sent.clear();
    notes.Notices.clear();
    role.SetAttribute(60, b.money);
    // Clears the entries beyond the owned ones too, so the count does not carry over from one case
    // to the next.
    for (int i = 0; i < 6; ++i) home.OwnHouses[static_cast<size_t>(i)].Plot = i < b.owned ? 1 : 0;
    // Question 0 is the purchase. Its dialog closes after a refusal as well, unlike the loan
    // question below.
    OpenHomeConfirm(0).Confirm();
    EXPECT_EQ(Sent(), b.sent);
    EXPECT_EQ(LastNote(), b.note);
    EXPECT_EQ(BuildingView().HomeOkCancelForm(), nullptr);
  }
  // The loan: short money keeps the dialog open.
  home.LoanAmount = 500000;
  sent.clear();
  role.SetAttribute(60, 499999);
  // Question 2 is the loan. After the refusal the same dialog is confirmed again with the exact
  // amount, which shows that the refusal left it usable.
  OpenHomeConfirm(2).Confirm();
  EXPECT_EQ(LastNote(), "你的金钱不足, 缴贷失败");
  ASSERT_NE(BuildingView().HomeOkCancelForm(), nullptr);
  role.SetAttribute(60, 500000);
  BuildingView().HomeOkCancelForm()->Confirm();
  EXPECT_EQ(Sent(), "9E 0D");
  EXPECT_EQ(BuildingView().HomeOkCancelForm(), nullptr);
}

// ---- the offers -----------------------------------------------------------------------

TEST_F(HomeWindows, AcceptingAnOfferPaysItsPriceButNeverBelowNothing) {
  // Plot 9 of map 21003 has its floors at 23317 and 23318. The list needs this entry because
  // accepting a rent writes the renter into it.
  RPelk_EmptySpace plot;
  plot.Map = 21003;
  plot.Plot = 9;
  plot.GroundScene = 23317;
  plot.UpperScene = 23318;
  home.PlotList = {plot};
  // Kind 0 is a rent and names the scene, 16 5B for 23318; kind 1 is a sale and names map 0B 52
  // and plot 09. Then follow requester 8, the price 2,000 as D0 07 00 00 and 01 for yes or 02 for
  // no. With 1,500 in hand the acceptance is still sent and the money stops at 0; an unsigned
  // 1,500 - 2,000 would become a huge sum.
  const struct {
    uint8_t kind;
    uint32_t money;
    bool accept;
    const char* sent;
    uint32_t left;
  } cases[] = {
      {0, 5000, true, "9E 0C 16 5B 08 00 00 00 D0 07 00 00 01", 3000},
      {0, 1500, true, "9E 0C 16 5B 08 00 00 00 D0 07 00 00 01", 0},
      {0, 5000, false, "9E 0C 16 5B 08 00 00 00 D0 07 00 00 02", 5000},
      {1, 5000, true, "9E 1B 0B 52 09 08 00 00 00 D0 07 00 00 01", 3000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sent);
    sent.clear();
    // An accepted rent leaves 7 here, which would make the refused case after it fail.
    home.PlotList[0].Renter = 0;
    role.SetAttribute(60, c.money);
    home.TradeMode = c.kind;
    // A rent passes the scene with plot 0 and a sale passes the map with its plot. Both have to
    // give the same address, so the scene is turned back into its plot.
    BuildingView().EnsureTradeAnsForm()
        .ShowOffer(c.kind == 0 ? 23318 : 21003, 8, 2000, c.kind == 0 ? 0 : 9);
    EXPECT_EQ(BuildingView().TradeAnsForm()->Address, "白云村9号");
    EXPECT_EQ(BuildingView().TradeAnsForm()->RequesterName, "Bob");
    if (c.accept)
      BuildingView().TradeAnsForm()->AcceptClick();
    else
      BuildingView().TradeAnsForm()->RefuseClick();
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(role.FMoney, c.left);
    // Only an accepted rent changes the plot's entry, and it does so at once, without waiting for
    // an answer; an accepted sale leaves the renter alone.
    EXPECT_EQ(home.PlotList[0].Renter, c.kind == 0 && c.accept ? 7u : 0u);
    EXPECT_EQ(BuildingView().TradeAnsForm(), nullptr);
  }
}

// ---- the purchase stall ------------------------------------------------------------------

TEST_F(HomeWindows, CatalogueNamesAreCutByCharacter) {
  // A group in brackets at the start is dropped, and so is everything up to the character after
  // the first "_". If that cut would begin exactly at the end of the text, the name stays whole,
  // as with "x_y". What remains is limited to 12 bytes. The scan has to step over two-byte
  // characters as a unit, since their second byte can look like "_".
  const struct {
    std::string name, kept;
  } names[] = {
      {"(a)bc", "bc"},
      {"abc)", "abc)"},
      {"x_yz", "z"},
      {"x_y", "x_y"},
      {"ab_", ""},
      {"x_\xB0\xA1", "x_\xB0\xA1"},                 // the start just past the end: no cut
      {"x_\xB0\xA1z", "z"},                         // the character after "_" is two bytes
      {"\x81\x5F" "ab", "\x81\x5F" "ab"},           // a trail byte 0x5F is no "_"
      {"\x81\x5F" "a_bcd", "cd"},
      {"abcdefghijk\xB0\xA1", "abcdefghijk"},      // 12 bytes would split the character
      {"abcdefghijklmnop", "abcdefghijkl"},
  };
  for (const auto& n : names) EXPECT_EQ(TPelk_RegraterForm::CatalogueName(n.name), n.kept) << n.name;
}

TEST_F(HomeWindows, TheKeeperWantsItemsWithinTheLimits) {
  BuildingView().PlaceRegraterForm(std::make_unique<TPelk_RegraterForm>());
  handler.AddForm(BuildingView().RegraterForm());
  // Item 11001 is 2AF9 in hex and goes out as F9 2A; 11002 goes out as FA 2A.
  BuildingView().RegraterForm()->Catalogue = {{"sword", 11001}, {"bow", 11002}, {"axe", 11003}};
  BuildingView().RegraterForm()->RowCount = BuildingView().RegraterForm()->RowsShown = 3;
  // The own man is the keeper here: he owns the house and it has no renter.
  home.CurrentHouse.Owner = 7;
  // The amount is the total for the whole quantity, not a price for each piece: 200 items for
  // 6,000,000 pass with exactly that much money. The message holds the item, the quantity in two
  // bytes, the amount in four and the position. A quantity of 201, an amount above six million and
  // an amount above the money share one notice, and the 16-digit amount gets it too instead of
  // wrapping round.
  const struct {
    const char* quantity;
    const char* amount;
    uint32_t money;
    const char* sent;
    const char* note;
  } cases[] = {
      {"200", "6000000", 6000000, "9E 11 F9 2A C8 00 80 8D 5B 00 01", ""},
      {"201", "5", 6000000, "", "你的金钱不足或超过收购数量(最多200个)或超过收购金额(最多6百万), 收购失败"},
      {"1", "6000001", 9000000, "", "你的金钱不足或超过收购数量(最多200个)或超过收购金额(最多6百万), 收购失败"},
      {"1", "5001", 5000, "", "你的金钱不足或超过收购数量(最多200个)或超过收购金额(最多6百万), 收购失败"},
      {"1", "9999999999999999", 9000000, "", "你的金钱不足或超过收购数量(最多200个)或超过收购金额(最多6百万), 收购失败"},
      {"1x", "5", 9000000, "", "请输入正确数字"},
      {"", "5", 9000000, "", "请输入正确数字"},
      {"3", "40", 9000000, "9E 11 F9 2A 03 00 28 00 00 00 02", ""},  // the next free position
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.quantity) + " " + c.amount);
    sent.clear();
    notes.Notices.clear();
    role.SetAttribute(60, c.money);
    BuildingView().RegraterForm()->ChosenRow = 0;
    TPelk_InPutQForm& q = OpenPurchaseQuantity();
    q.QuantityEditor->SetText(c.quantity);
    q.AmountEditor->SetText(c.amount);
    q.OkClick();
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(LastNote(), c.note);
    if (std::string(c.note) == "请输入正确数字") {
      // Wrong digits empty the quantity field and leave the window open, so q can still be read in
      // this branch.
      EXPECT_EQ(q.QuantityEditor->Text, "");
    }
    if (BuildingView().PurchaseQuantityForm()) BuildingView().PurchaseQuantityForm()->CancelClick();
  }
  // Received positions 1 and 3: the next request takes 2.
  BuildingView().RegraterForm()->Positions = {1, 0, 3};
  sent.clear();
  BuildingView().RegraterForm()->ChosenRow = 1;
  EXPECT_TRUE(BuildingView().RegraterForm()->SendWant(2, 10));
  EXPECT_EQ(Sent(), "9E 11 FA 2A 02 00 0A 00 00 00 02");
}

TEST_F(HomeWindows, OnlyTheKeeperChoosesRowsAndOnlyVisitorsSell) {
  BuildingView().PlaceRegraterForm(std::make_unique<TPelk_RegraterForm>());
  handler.AddForm(BuildingView().RegraterForm());
  // Creating the purchase window switches the item cells to mode 2, and closing it sets them back
  // to 1, as checked after the sale below.
  EXPECT_EQ(home.ItemCellMode, 2);
  BuildingView().RegraterForm()->Catalogue = {{"sword", 11001}};
  BuildingView().RegraterForm()->RowCount = BuildingView().RegraterForm()->RowsShown = 1;
  // The slot has key 4 and asks for 5 swords for 900 in total. The key is what a seller sends
  // back, as the 04 in 9E 13 04.
  BuildingView().RegraterForm()->AddSlot(4, 11001, 5, 900);
  BuildingView().RegraterForm()->Slots[0].Name = "sword";
  const int32_t x = BuildingView().RegraterForm()->Left + 140, y = BuildingView().RegraterForm()->Top + 90;
  // The keeper is the renter when there is one and the owner otherwise. With owner 7 and renter 9
  // the own man is a visitor, and with owner 8 and renter 7 he is the keeper.
  const struct {
    uint32_t owner, renter;
    const char* rowNote;
    const char* leftNote;
    const char* sellSent;
  } cases[] = {
      {7, 0, "", "你是收购摊主人 无法点选此栏位左键", ""},
      {8, 0, "你不是收购摊主人 无法点选此栏位", "", "9E 13 04"},
      {7, 9, "你不是收购摊主人 无法点选此栏位", "", "9E 13 04"},  // rented out: the renter keeps it
      {8, 7, "", "你是收购摊主人 无法点选此栏位左键", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.owner) + "/" + std::to_string(c.renter));
    home.CurrentHouse.Owner = c.owner;
    home.CurrentHouse.Renter = c.renter;
    notes.Notices.clear();
    // The handler's mouse position is set along with the press, so both agree on the point in the
    // first row.
    handler.MouseX = x;
    handler.MouseY = y;
    BuildingView().RegraterForm()->MouseDown({}, x, y);
    EXPECT_EQ(LastNote(), c.rowNote);
    if (BuildingView().PurchaseQuantityForm()) BuildingView().PurchaseQuantityForm()->CancelClick();
    notes.Notices.clear();
    sent.clear();
    BuildingView().RegraterForm()->Cells[0]->MouseDown({}, 0, 0);
    EXPECT_EQ(LastNote(), c.leftNote);
    // Only a visitor's press on a slot opens the question, so the sale below runs for two of the
    // four cases.
    if (BuildingView().HomeOkCancelForm()) {
      EXPECT_EQ(home.ConfirmMode, 3);
      // The total shown is the slot's 900 itself and is not multiplied by the quantity of 5.
      EXPECT_EQ(TPelk_OkCancelForm::QuestionLines()[2].Text, "收购总额: 900");
      BuildingView().HomeOkCancelForm()->Confirm();
      // A sale closes the stall window as well.
      EXPECT_EQ(test_support::Hex(sent[0]), c.sellSent);
      EXPECT_EQ(Sent(), "9E 1D");
      EXPECT_EQ(BuildingView().RegraterForm(), nullptr);
      EXPECT_EQ(home.ItemCellMode, 1);
      // The sale has destroyed the window, so the next case needs a new one with the same row and
      // slot.
      BuildingView().PlaceRegraterForm(std::make_unique<TPelk_RegraterForm>());
      handler.AddForm(BuildingView().RegraterForm());
      BuildingView().RegraterForm()->Catalogue = {{"sword", 11001}};
      BuildingView().RegraterForm()->RowCount = BuildingView().RegraterForm()->RowsShown = 1;
      BuildingView().RegraterForm()->AddSlot(4, 11001, 5, 900);
    }
  }
}

// ---- the selling stall ------------------------------------------------------------------

TEST_F(HomeWindows, TheBuyersChoiceKeepsWithinMoneyAndSixMillion) {
  BuildingView().PlaceChandleryBuyerForm(std::make_unique<TPelk_Chandlery_BuyerForm>());
  handler.AddForm(BuildingView().ChandleryBuyerForm());
  // Fills one row of the stall. The item number is 500 plus the index, and the key, the last
  // value, counts from 1, so row 4 is item 504 with key 5.
  auto put = [](size_t i, uint32_t price) {
    StallSaleEntry& e = BuildingView().ChandleryBuyerForm()->Entries[i];
    e = StallSaleEntry{"goods", static_cast<uint16_t>(500 + i), 1, 2, 0, price, 1, 0, static_cast<uint8_t>(i + 1)};
  };
  // 5,000 money: 3,000 is chosen, 2,500 more is refused and the total
  // returns to 3,000.
  role.SetAttribute(60, 5000);
  put(0, 3000);
  put(1, 2500);
  BuildingView().ChandleryBuyerForm()->ChooseRow(0);
  BuildingView().ChandleryBuyerForm()->ChooseRow(1);
  EXPECT_EQ(LastNote(), "你的金钱不足或购买金额超过6百万  此物品将不被列入");
  EXPECT_EQ(BuildingView().ChandleryBuyerForm()->Total, 3000);
  EXPECT_EQ(BuildingView().ChandleryBuyerForm()->BasketCount, 1u);
  EXPECT_EQ(BuildingView().ChandleryBuyerForm()->Entries[1].Chosen, 0);
  // Plenty of money: a total of 6,000,001 is still refused.
  role.SetAttribute(60, 100000000);
  // 3,000 + 5,997,000 makes exactly 6,000,000, which is still allowed; the single coin of row 3
  // goes over it.
  put(2, 5997000);
  put(3, 1);
  BuildingView().ChandleryBuyerForm()->ChooseRow(2);
  BuildingView().ChandleryBuyerForm()->ChooseRow(3);
  EXPECT_EQ(BuildingView().ChandleryBuyerForm()->Total, 6000000);
  EXPECT_EQ(BuildingView().ChandleryBuyerForm()->Entries[3].Chosen, 0);
  // The thirteenth choice is refused and the basket keeps twelve.
  BuildingView().ChandleryBuyerForm()->Entries.fill(StallSaleEntry{});
  BuildingView().ChandleryBuyerForm()->Total = 0;
  for (size_t i = 0; i < 13; ++i) put(i, 1);
  for (int32_t i = 0; i < 13; ++i) BuildingView().ChandleryBuyerForm()->ChooseRow(i);
  EXPECT_EQ(LastNote(), "你已经超过收购数量");
  EXPECT_EQ(BuildingView().ChandleryBuyerForm()->BasketCount, 12u);
  EXPECT_EQ(BuildingView().ChandleryBuyerForm()->Total, 12);
  // Buying sends six bytes a basket entry and empties the basket.
  sent.clear();
  // With an empty basket the purchase button sends nothing, not even a message without entries.
  BuildingView().ChandleryBuyerForm()->ClearBasket();
  BuildingView().ChandleryBuyerForm()->BuyClick();
  EXPECT_TRUE(sent.empty());
  BuildingView().ChandleryBuyerForm()->Entries.fill(StallSaleEntry{});
  put(4, 10);
  put(6, 20);
  BuildingView().ChandleryBuyerForm()->Entries[6].Word = 0x0304;
  // Row 6 is chosen before row 4, yet the message lists row 4 first: the order of the stall
  // decides, not the order of choosing.
  BuildingView().ChandleryBuyerForm()->ChooseRow(6);
  BuildingView().ChandleryBuyerForm()->ChooseRow(4);
  BuildingView().ChandleryBuyerForm()->BuyClick();
  // Each entry is its key, the item, a word and a byte: 05, F8 01 for 504, 01 00, 02, then 07, FA
  // 01 for 506, 04 03 for 0x0304, 02.
  EXPECT_EQ(Sent(), "9E 17 05 F8 01 01 00 02 07 FA 01 04 03 02");
  EXPECT_EQ(BuildingView().ChandleryBuyerForm()->BasketCount, 0u);
  // The house owner cannot buy from his own stall.
  home.CurrentHouse.Owner = 7;
  BuildingView().ChandleryBuyerForm()->MouseDown({}, 0, 0);
  EXPECT_EQ(LastNote(), "你是贩卖摊主人 无法点选此栏位");
}

// The buyer's window frames its own money and the purchase total with two
// text boxes (blue text of at most 16 characters): the mouse over either
// is over its box, over a row it is over the window, whose press chooses
// the row.
TEST_F(HomeWindows, TheBuyersMoneyFiguresStandInTextBoxes) {
  BuildingView().PlaceChandleryBuyerForm(std::make_unique<TPelk_Chandlery_BuyerForm>());
  TPelk_Chandlery_BuyerForm& form = *BuildingView().ChandleryBuyerForm();
  handler.AddForm(&form);
  form.Entries[0] = StallSaleEntry{"goods", 500, 1, 2, 0, 100, 1, 0, 1};
  // Makes the window show one row, which the last point below needs under the mouse.
  form.FitRows(1);
  // The first box covers x 95 to 234 and y 352 to 383, the second x 332 to 471 and y 69 to 100,
  // each 140 by 32 with both corners inside. One pixel to the left or right of the first box
  // belongs to the window again. The point over the row must stay last, since the press after the
  // loop uses the mouse where it was left.
  const struct {
    int32_t x, y;  // in the window
    bool box;
  } points[] = {{95, 352, true}, {234, 383, true}, {332, 69, true}, {471, 100, true},
                {94, 352, false}, {235, 383, false}, {140, 80, false}};
  for (const auto& p : points) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    handler.MouseMove({}, form.Left + p.x, form.Top + p.y);
    // The widget under the mouse is settled by a frame and not by the mouse move, so Hover may be
    // read only after it.
    Frame();
    auto* box = dynamic_cast<Tqm_Editor*>(handler.Hover);
    ASSERT_EQ(box != nullptr, p.box);
    if (box) {
      EXPECT_EQ(box->Parent, &form);
      EXPECT_EQ(box->TextColor, 0x001F);
      EXPECT_EQ(box->MaxLength, 16);
    }
  }
  EXPECT_EQ(handler.Hover, &form);
  // The price of 100 is well within the fixture's money, so nothing but the hit on the row decides
  // whether the entry is chosen.
  form.MouseDown({}, handler.MouseX, handler.MouseY);
  EXPECT_EQ(form.Entries[0].Chosen, 1);
}

TEST_F(HomeWindows, TheKeeperTakesGoodsBackWhenHeCanCarryThem) {
  BuildingView().PlaceChandleryForm(std::make_unique<TPelk_ChandleryForm>());
  handler.AddForm(BuildingView().ChandleryForm());
  // The new entry gets key 1, which the press below stores in SelectedSalesKey.
  BuildingView().ChandleryForm()->AddEntry("goods", 500, 100, 0, 0, 0);
  BuildingView().ChandleryForm()->FitRows(home.SalesCount);
  const int32_t x = BuildingView().ChandleryForm()->Left + 400, y = BuildingView().ChandleryForm()->Top + 90;
  handler.MouseX = x;
  handler.MouseY = y;
  BuildingView().ChandleryForm()->MouseDown({}, x, y);
  ASSERT_NE(BuildingView().HomeOkCancelForm(), nullptr);
  // Question 5 is the taking back of goods. The dialog acts on the stored key, so the key has to
  // be set before it is confirmed.
  EXPECT_EQ(home.ConfirmMode, 5);
  EXPECT_EQ(home.SelectedSalesKey, 1);
  EXPECT_EQ(TPelk_OkCancelForm::QuestionLines()[1].Text, "goods");
  // An item the table does not hold: nothing, the dialog stays.
  sent.clear();
  BuildingView().HomeOkCancelForm()->Confirm();
  EXPECT_TRUE(sent.empty());
  EXPECT_NE(BuildingView().HomeOkCancelForm(), nullptr);
  BuildingView().HomeOkCancelForm()->Close();
  // Closing sends 0x9E 0x1C and the keeper's window is no longer open.
  home.OwnerStallOpen = 1;
  BuildingView().ChandleryForm()->CloseClick();
  EXPECT_EQ(Sent(), "9E 1C");
  EXPECT_EQ(home.OwnerStallOpen, 0);
  EXPECT_EQ(BuildingView().ChandleryForm(), nullptr);
}

// The keeper's four 56-pixel tabs overlap by 6: the selected tab is drawn
// last, on top of its neighbours, so a press in the overlap stays with it.
TEST_F(HomeWindows, TheKeepersSelectedTabLiesOnTopWhereTheTabsOverlap) {
  // Gives the tab pictures the numbers 800 to 803, so that a recorded drawing call can be traced
  // to its tab. Both name forms share a number, which keeps the test independent of the text mode.
  for (int k = 0; k < 4; ++k) {
    canvas.names["tab00" + std::to_string(k + 1)] = 800 + k;
    canvas.names["tab00" + std::to_string(k + 1) + "s"] = 800 + k;  // the simplified-mode pictures
  }
  BuildingView().PlaceChandleryForm(std::make_unique<TPelk_ChandleryForm>());
  TPelk_ChandleryForm* w = BuildingView().ChandleryForm();
  handler.AddForm(w);
  w->Open();
  // A frame decides the widget under the mouse; the press goes to it.
  const auto press = [&](int32_t x) {
    const int32_t y = w->Top + 85 + 10;
    handler.SetMousePos(w->Left + x, y);
    canvas.calls.clear();
    handler.DrawAll();
    auto* target = dynamic_cast<Tqm_GrBasic*>(handler.Hover);
    ASSERT_NE(target, nullptr);
    target->MouseDown(0, w->Left + x, y);
  };
  const auto lastTabDrawn = [&] {
    // Drawing order is stacking order, so the last tab drawn is the one on top; -1 means that no
    // tab was drawn.
    int32_t last = -1;
    for (const auto& call : canvas.calls)
      if (call.index >= 800 && call.index < 804) last = call.index - 800 + 1;
    return last;
  };
  // Tabs start at x 81 and follow every 50 pixels, so tab 1 covers 81 to 136 and tab 2 begins at
  // 131. The middle of tab 1 is 109, and 134 lies in the strip shared by tabs 1 and 2.
  const auto middleOf = [](int tab) { return 81 + 50 * (tab - 1) + 28; };
  const auto overlapAfter = [](int tab) { return 81 + 50 * tab + 3; };  // between tab and tab + 1
  // Tab 2 is pressed in the strips on both sides of it, since it has to win against the tab before
  // it as well as the one after.
  const struct {
    int selected, overlapAfterTab;
  } cases[] = {{1, 1}, {2, 2}, {2, 1}, {3, 3}, {4, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "tab " << c.selected << " selected, press after tab " << c.overlapAfterTab);
    press(middleOf(c.selected));
    ASSERT_EQ(w->SelectedTab, c.selected);
    press(overlapAfter(c.overlapAfterTab));
    EXPECT_EQ(w->SelectedTab, c.selected);
    EXPECT_EQ(lastTabDrawn(), c.selected);
  }
}

// ---- the game board -----------------------------------------------------------------------

TEST_F(HomeWindows, BoardRowsStartTheirGames) {
  // Games 10 and 17 have no row, so the numbers move ahead of the rows by one from row 10 and by
  // two from row 16: row 30 starts game 32.
  const struct {
    int row, game;
  } rows[] = {{1, 1}, {9, 9}, {10, 11}, {15, 16}, {16, 18}, {17, 19}, {30, 32}};
  for (const auto& r : rows) EXPECT_EQ(TPelk_Game_BoardForm::GameOfRow(r.row), r.game) << r.row;
  // Opened twice, the board still lists its thirty games once.
  BuildingView().EnsureGameBoardForm().ShowGames();
  BuildingView().GameBoardForm()->ShowGames();
  EXPECT_EQ(BuildingView().GameBoardForm()->RowCount, 30);
  // The rows' boxes reach to twelve times their bytes.
  EXPECT_EQ(BuildingView().GameBoardForm()->RowAt(30, 88), 0);
  // The first row's name has 8 bytes, so its box ends before x 96: 95 still hits and 96 gives -1.
  // RowAt counts from 0, whereas GameOfRow above counts from 1.
  EXPECT_EQ(BuildingView().GameBoardForm()->RowAt(12 * 8 - 1, 90), 0);
  EXPECT_EQ(BuildingView().GameBoardForm()->RowAt(12 * 8, 90), -1);
  EXPECT_EQ(BuildingView().GameBoardForm()->RowAt(40, 88 + 20 * 11), 11);
  // RowAt includes the scroll position: after one step down the top line at y 88 is row 1. Each
  // line is 20 pixels high.
  BuildingView().GameBoardForm()->RowDown();
  EXPECT_EQ(BuildingView().GameBoardForm()->RowAt(40, 88), 1);
  BuildingView().GameBoardForm()->Close();
}

}  // namespace home_windows_test

namespace home_windows_test {

// ---- the home store ------------------------------------------------------------------------

TEST_F(HomeWindows, TheHomeStoreListsNamedKindsWithBothCounts) {
  // A window built on the stack without being opened is enough, since the rows and the pages are
  // plain data.
  TZOR_HomeStoreForm store;
  store.AddEntry(1, 3);    // the first kind of group 1
  store.AddEntry(2, 9);    // not a group's first kind: no row
  store.AddEntry(77, 12);  // group 22
  store.AddEntry(0, 5);    // a free entry
  store.Refresh();
  // Builds the expected row: the name is padded to 20 bytes and the count to 14, and the count
  // appears twice. The padding counts bytes, so a two-byte character takes two of them.
  const auto row = [](std::string name, const std::string& count) {
    std::string c = count;
    name.resize(20, ' ');
    c.resize(14, ' ');
    return name + c + c;
  };
  // The rows carry the groups' own names.
  EXPECT_EQ(store.List->Items, (std::vector<std::string>{row("大型置物柜", "3"), row("围棋盘", "12")}));
  EXPECT_EQ(TZOR_HomeStoreForm::KindName(2), "");
  // The pages never go below 0; a full store drops further pairs.
  store.PageUp();
  EXPECT_EQ(store.Page, 0);
  store.PageDown();
  EXPECT_EQ(store.Page, 1);
  // The rows rebuilt keep the page.
  store.Refresh();
  EXPECT_EQ(store.Page, 1);
  // Far more pairs than there is room for; the entries must stay at their fixed number and not
  // grow.
  for (int i = 0; i < 80; ++i) store.AddEntry(5, 1);
  EXPECT_EQ(store.Entries.size(), TZOR_HomeStoreForm::kEntries);
}

}  // namespace home_windows_test

namespace home_windows_test {

// ---- the house attribute window ------------------------------------------------------------

TEST_F(HomeWindows, TheFurnitureListFollowsTheBagAndScrollsByRows) {
  TPelk_homeAttForm& att = BuildingView().EnsureHomeAttForm();
  EXPECT_EQ(home.ItemCellMode, 1);
  // Item numbers do not map to kinds in order: 49503 is kind 8 and 49522 kind 17. The number
  // 49500, just before the furniture items, gives 0, which means no furniture.
  EXPECT_EQ(TPelk_homeAttForm::FurnitureKindOf(49503), 8);
  EXPECT_EQ(TPelk_homeAttForm::FurnitureKindOf(49522), 17);
  EXPECT_EQ(TPelk_homeAttForm::FurnitureKindOf(49500), 0);
  // One row holds four entries, so four items need no scrolling and a fifth allows one step.
  const struct {
    int items;
    int32_t lastFirstRow;
  } cases[] = {{0, 0}, {4, 0}, {5, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.items);
    // One more than the furniture, for the item in slot 0 that must be left out of the list. The
    // list index is therefore not the bag slot: entry 0 sits in slot 1.
    role.UsedSlots[2] = c.items + 1;
    role.PutIntoBagSlot(3, 0, 28007, 1, 0);  // not a furniture item
    for (int i = 0; i < c.items; ++i) role.PutIntoBagSlot(3, i + 1, static_cast<uint16_t>(49501 + i), 0, 0);
    // The scroll position belongs to the window and outlives a case, so it is put back before the
    // list is collected again.
    att.FirstRow = 0;
    att.ThumbTop = TPelk_homeAttForm::kThumbTop;
    att.CollectFurniture();
    EXPECT_EQ(att.Furniture.size(), static_cast<size_t>(c.items));
    att.ScrollDown();
    // The second step has nowhere to go and must change nothing, neither the first row nor the
    // thumb, which is already at the bottom.
    att.ScrollDown();
    EXPECT_EQ(att.FirstRow, c.lastFirstRow);
    EXPECT_EQ(att.ThumbTop, c.lastFirstRow ? TPelk_homeAttForm::kThumbBottom : TPelk_homeAttForm::kThumbTop);
  }
  // The cells show the list from the first row: cell 0 is entry 4 now.
  EXPECT_EQ(att.Cells[0]->EntryIndex(), 4);
  // Entry 4 is the fifth furniture item, 49501 + 4 = 49505.
  EXPECT_EQ(att.Cells[0]->Shown().ItemId, 49505);
  EXPECT_EQ(TPelk_FurnitureItemImage::FurnitureKindOfEntry(4), 22);
  // The title is centred by its bytes: "me的家" is 6 bytes.
  OwnMan()->Name = "me";
  int32_t x = 0;
  EXPECT_EQ(TPelk_homeAttForm::TitleText(x), "me的家");
  // The title stands in a field 168 wide that starts at 79, with 14 pixels for a byte: (168 - 84)
  // / 2 = 42, so x is 121.
  EXPECT_EQ(x, 79 + (168 - 14 * 6) / 2);
  // The stall buttons only send their byte.
  sent.clear();
  att.StallClick(2);
  EXPECT_EQ(Sent(), "9E 0A 02");
  att.Close();
}

// ---- the selling stall's bag cells -------------------------------------------------------------

TEST_F(HomeWindows, OnlyTheKeepersBagCellsAskForAPrice) {
  BuildingView().PlaceChandleryForm(std::make_unique<TPelk_ChandleryForm>());
  handler.AddForm(BuildingView().ChandleryForm());
  // Seven used slots make slot 6, the last of them, a filled one.
  role.UsedSlots[0] = 7;
  role.PutIntoBagSlot(1, 6, 0x2233, 0x0405, 6);
  // A row has five cells, so with the first row scrolled away cell 1 shows slot 5 + 1 = 6.
  BuildingView().ChandleryForm()->BagFirstRow[0] = 1;  // cell (1, 0) of the second row shows slot 6
  TPelk_ItemImage* cell = BuildingView().ChandleryForm()->BagCells[1];
  EXPECT_EQ(cell->SlotOf(), 6);
  // A quick-use bar entry picked earlier is forgotten by the keeper's press only.
  Tqm_Cursor cursor;
  // Declared after the cursor so that it ends first: the global is put back before the cursor it
  // points to is gone.
  test_support::ScopedGlobal cursorGuard(qm_Cursor, &cursor);
  cursor.ShortcutSlot = 3;
  // The bag cells go by this flag to tell the keeper, and the house's owner is not set in this
  // test at all.
  home.OwnerStallOpen = 0;
  cell->MouseDown({}, 0, 0);
  EXPECT_EQ(LastNote(), "你不是贩卖摊主人 无法点选此栏位");
  EXPECT_EQ(BuildingView().HomeInputForm(), nullptr);
  EXPECT_EQ(cursor.ShortcutSlot, 3);
  home.OwnerStallOpen = 1;
  cell->MouseDown({}, 0, 0);
  // The press has dropped the earlier pick, so that the later steps act on the bag item and not on
  // the bar entry.
  EXPECT_EQ(cursor.ShortcutSlot, -1);
  ASSERT_NE(BuildingView().HomeInputForm(), nullptr);
  EXPECT_EQ(home.InputMode, 5);
  sent.clear();
  BuildingView().HomeInputForm()->Editor->SetText("250");
  BuildingView().HomeInputForm()->Confirm();
  // The item's three values come from the pressed cell: 33 22, 05 04 and 06. The stall is empty,
  // so this is entry 1, and 250 is FA 00 00 00.
  EXPECT_EQ(Sent(), "9E 15 01 33 22 05 04 06 FA 00 00 00");
}

}  // namespace home_windows_test

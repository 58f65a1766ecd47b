// The clan battle windows (slot choice, slot list, camps, fighter hire and
// prize shop), the tournament menu's pages, task and siege modes, and the
// cross-server lobby, room and ranking windows, against a recording message
// builder and the message log; the maze overlay's room grid.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "base/qm_textutil.h"
#include "features/competitions/qm_crossserverlobby.h"
#include "features/competitions/qm_wugonraceform.h"
#include "features/competitions/teminentfight_selectnpc.h"
#include "features/competitions/zor_famousfight.h"
#include "features/competitions/zor_famousfunds.h"
#include "features/competitions/zor_pop5.h"
#include "features/competitions/zor_showmap.h"
#include "features/competitions/zor_wcgform.h"
#include "features/competitions/zor_wcgselparty.h"
#include "gamedata/const_records.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "platform/paths.h"
#include "protocol/qm_msgsender.h"
#include "scene/qm_scenectrl.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "support/views/competitions_view.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace competition_menus_test {

using test_support::Hex;
using Texts = std::vector<std::string>;

// Each value is cast to one byte and appended by itself, so a zero stays in the message as data
// and does not end the string: B({2, 0}) is two bytes long.
std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// Builds a fixed field of capacity + 1 bytes: the length, the text, then zeros. Short(15, "A")
// gives 01 41 and 14 zeros. The text must not be longer than the capacity, because the length byte
// is taken before the resize cuts.
std::string Short(size_t capacity, const std::string& text) {
  std::string s(1, static_cast<char>(text.size()));
  s += text;
  s.resize(capacity + 1, '\0');
  return s;
}

// A 59-byte ranking record.
std::string RankRecord(uint32_t present, const std::string& server, uint32_t rank, const std::string& player,
                       uint32_t wins, uint32_t losses) {
  // The sizes add up to the record length: 4 + 2 + 16 + 4 + 17 + 4 + 4 + 8 = 59. A changed
  // capacity here would shift the fields behind it.
  return PackLong(present) + std::string(2, '\0') + Short(15, server) + PackLong(rank) + Short(16, player) +
         PackLong(wins) + PackLong(losses) + std::string(8, '\0');
}

// Puts the fixture's own objects behind the global pointers, so that windows made through
// CompetitionsView talk to a recording sender and a readable note log. Requests are then checked
// as hex text and refusals by the last note.
class CompetitionMenus : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock stands still until a test moves it, so countdowns and time limits give the same
    // result on each run.
    globals.Set(qm_NowTime, 100000u);
    globals.Set(qm_MenuHandler, &menu);
    globals.Set(qm_NoteForm, &notes);
    globals.Set(TextInputForm, &input);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(qm_Role1, &role);
    globals.Set(qm_SceneCtrl, &scene);
    globals.Set(ManManager, &men);
    notes.Columns = 100;
    // AddMan gives an index and Items turns it into the character. The windows' names come from
    // here: id 31 shows as "Tai", while an id that was not added, such as 999, has no name.
    own = men.Items(men.AddMan(kOwnId));
    own->Name = "me";
    men.OwnMan = own;
    Tqm_Man* other = men.Items(men.AddMan(kOtherId));
    other->Name = "Tai";
  }
  void TearDown() override {
    // The forms are reset while the globals still point to this fixture's menu, sender and role.
    // In the other order, closing windows would meet the restored pointers.
    menu.ResetForms();
    globals.Restore();
  }

  // Reading also empties the log, so a check covers just the messages sent since the last call. A
  // test that ignores the result still uses up those messages.
  Texts SentHex() {
    Texts out;
    for (const std::string& m : sent) out.push_back(Hex(m));
    sent.clear();
    return out;
  }
  // The notices are kept after reading. "(none)" stands in for an empty log, because back() on an
  // empty vector is undefined, and it makes a missing note readable in a failed check.
  std::string LastNote() const { return notes.Notices.empty() ? "(none)" : notes.Notices.back().text; }
  static TPoint Mid(const TRect& r) { return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }
  // Calls the window directly, without the menu handler choosing a target, so the point must
  // already be in the coordinates that the window's rectangles use.
  static void PressAt(Tqm_GrBasic& w, TPoint p) { w.MouseDown({}, p.X, p.Y); }

  static constexpr uint32_t kOwnId = 7001, kOtherId = 31;
  std::vector<std::string> sent;
  // Stands in for the connection: the message is kept and its full length returned, as if all of
  // it had been sent. The callback holds this, so it is valid no longer than the fixture.
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_MenuHandler menu;
  Tqm_NoteForm notes;
  Tqm_TextInputForm input;
  Tqm_Role role;
  Tqm_SceneCtrl scene;
  Tqm_ManManager men;
  // A reference to the lobby the view arranges, not a copy, so rooms and ranking rows a test
  // writes here are the ones the windows read. It is bound before SetUp runs.
  Tqm_CrossServerLobby& lobby = CompetitionsView().ArrangeCrossLobby();
  Tqm_Man* own = nullptr;
  test_support::SavedGlobals globals;
};

// ---- the slot window -----------------------------------------------------------------

TEST_F(CompetitionMenus, SlotEntriesStopAtTheFirstBadOne) {
  // An entry is nine bytes: slot, four bytes of opener id, three camp counts and the state. The
  // counts 100 + 100 + 55 make 255, the largest total accepted; the first case below adds one
  // more.
  const std::string good = B({2}) + PackLong(kOtherId) + B({100, 100, 55, 1});
  struct Case {
    const char* what;
    std::string tail;
  };
  const Case cases[] = {
      {"camps adding up to 256", B({3}) + PackLong(kOtherId) + B({100, 100, 56, 0})},
      {"slot 11", B({11}) + PackLong(kOtherId) + B({1, 0, 0, 0})},
      {"a negative opener", B({4}) + PackLong(0xFFFFFFFF) + B({1, 0, 0, 0})},
      {"a cut entry", B({4}) + PackLong(kOtherId)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tzor_SelFamousFight_Num w;
    // A good entry for slot 5 follows the tail. After the total of 256, slot 11 or the opener of
    // -1, a loader that skipped the bad entry and read on would fill slot 5, so its zero opener
    // shows that reading stops.
    w.LoadMatches(good + c.tail + B({5}) + PackLong(kOtherId) + B({1, 1, 1, 0}));
    EXPECT_EQ(w.Matches[2].Players, 255);
    EXPECT_EQ(w.Matches[2].OpenerName, "Tai");
    EXPECT_EQ(w.Matches[2].State, 1);
    EXPECT_EQ(w.Matches[3].Players, 0);
    EXPECT_EQ(w.Matches[5].OpenerId, 0);  // nothing after the bad entry
  }
}

TEST_F(CompetitionMenus, SlotWindowOpensOrJoinsAndRefusesAnUnopenedSlot) {
  Tzor_SelFamousFight_Num& w = CompetitionsView().EnsureSelFamousFightNum();
  // Slot 4 opened by a character elsewhere: no name, so not joinable.
  w.LoadMatches(B({3}) + PackLong(kOtherId) + B({1, 2, 0, 0}) + B({4}) + PackLong(999) + B({1, 0, 0, 0}));
  w.Chosen = 4;
  PressAt(w, Mid(w.LineRect(1)));
  EXPECT_EQ(LastNote(), "尚未有人开启名门之战！");
  EXPECT_TRUE(SentHex().empty());
  ASSERT_EQ(CompetitionsView().SelFamousFightNum(), &w);
  w.Chosen = 3;
  PressAt(w, Mid(w.LineRect(1)));
  EXPECT_EQ(SentHex(), Texts{"31 17 03"});
  EXPECT_EQ(CompetitionsView().SelFamousFightNum(), nullptr);

  // The request closed the first window, so w must not be used any more and a new window is
  // fetched.
  Tzor_SelFamousFight_Num& again = CompetitionsView().EnsureSelFamousFightNum();
  PressAt(again, Mid(again.LineRect(0)));
  EXPECT_EQ(SentHex(), Texts{"31 16"});
  EXPECT_EQ(CompetitionsView().SelFamousFightNum(), nullptr);
}

TEST_F(CompetitionMenus, SlotListChoosesAnOpenSlotAndRefusesAStartedOne) {
  Tzor_SelFamousFight_Num& w = CompetitionsView().EnsureSelFamousFightNum();
  // The last byte of an entry tells whether the match has started: slot 6 carries 1 and is
  // refused, slot 7 carries 0 and can be chosen.
  w.LoadMatches(B({6}) + PackLong(kOtherId) + B({1, 0, 0, 1}) + B({7}) + PackLong(kOtherId) + B({1, 0, 0, 0}));
  w.OpenSlotList();
  ASSERT_NE(CompetitionsView().RankPop(), nullptr);
  Tzor_RankPop* list = CompetitionsView().RankPop();
  PressAt(*list, Mid(list->RowRect(6)));
  EXPECT_EQ(LastNote(), "该场次已开战");
  EXPECT_EQ(w.Chosen, 1);
  EXPECT_EQ(CompetitionsView().RankPop(), list);  // kept for the next press of the drop button
  PressAt(*list, Mid(list->RowRect(7)));
  EXPECT_EQ(w.Chosen, 7);
  EXPECT_EQ(CompetitionsView().RankPop(), nullptr);
}

// ---- the camp window -----------------------------------------------------------------

TEST_F(CompetitionMenus, CampCountdownStepsOncePerSecondAndChangesColourBelowAMinute) {
  Tzor_FamousFight& w = CompetitionsView().EnsureFamousFight();
  w.Countdown = 61;
  // The first second is measured from this time. At 1000 ms the count is still 61, at 1001 ms it
  // falls to 60, and the 5000 ms that follow take off one more step, not five.
  w.OpenedTime = qm_NowTime;
  struct Step {
    uint32_t advance;
    int32_t left;
    const char* text;
  };
  const Step steps[] = {
      {1000, 61, "离开战时间剩余:1分1秒"},  // not more than 1000 ms yet
      {1, 60, "离开战时间剩余:1分0秒"},
      {5000, 59, "离开战时间剩余:0分59秒"},  // one step a frame at most
  };
  for (const Step& s : steps) {
    qm_NowTime += s.advance;
    w.Paint();
    EXPECT_EQ(w.Countdown, s.left);
    EXPECT_EQ(w.CountdownText(), s.text);
  }
}

TEST_F(CompetitionMenus, CampRequestsOfTheOpenerAndOfAMember) {
  Tzor_FamousFight& w = CompetitionsView().EnsureFamousFight();
  w.MatchNumber = 3;
  // Owning the match is what lets this window choose a field and start. The later windows leave
  // OpenerId alone, so there ChooseField sends nothing.
  w.OpenerId = kOwnId;
  w.ChooseField(1);  // already field 1: nothing
  w.ChooseField(2);
  w.StartClick();
  EXPECT_EQ(LastNote(), "其他阵营人数不足");
  // One message from three calls: choosing the current field and the refused start add nothing. 03
  // is the match number, and D7 06 is a word with its low byte first, 0x06D7.
  EXPECT_EQ(SentHex(), Texts{"31 1A 03 D7 06"});
  // A member in camp 3 gives the opener another camp to fight, which lifts the refusal above.
  w.AddMember(3, kOtherId, "Tai");
  w.StartClick();
  EXPECT_EQ(SentHex(), Texts{"31 1B 03 02"});
  EXPECT_EQ(CompetitionsView().FamousFight(), nullptr);

  Tzor_FamousFight& m = CompetitionsView().EnsureFamousFight();
  m.MatchNumber = 5;
  m.JoinClick();  // no camp yet: camp byte 0
  m.Close();      // no camp chosen: no leave request
  EXPECT_EQ(SentHex(), Texts{"31 18 05 00"});
  Tzor_FamousFight& m2 = CompetitionsView().EnsureFamousFight();
  m2.MatchNumber = 5;
  // With a camp chosen, Close sends a leave request with the match number. The window before had
  // Selection 0 and closed without one.
  m2.Selection = 2;
  m2.ChooseField(2);  // not the opener: nothing
  m2.Close();
  EXPECT_EQ(SentHex(), Texts{"31 19 05"});
}

// ---- the funds windows ---------------------------------------------------------------

TEST_F(CompetitionMenus, HireAndBuyCheckTheFundsLocally) {
  // The price is read from the table, so the two balances stay exactly one below and at the limit
  // if the table changes.
  const int price1 = gamedata::Famous_NpcMartial[0].price;
  Tzor_FamousSelNpc& hire = CompetitionsView().EnsureFamousSelNpc();
  role.SpoilsBalance = price1 - 1;
  hire.HireClick();
  EXPECT_EQ(LastNote(), "战利金金额不足");
  EXPECT_TRUE(SentHex().empty());
  role.SpoilsBalance = price1;  // equal is enough; entry 1 is chosen at the start
  hire.HireClick();
  EXPECT_EQ(SentHex(), Texts{"31 1C 02 90 E2"});
  EXPECT_EQ(CompetitionsView().FamousSelNpc(), nullptr);

  Tzor_FamousSelNpc& pages = CompetitionsView().EnsureFamousSelNpc();
  // The pages wrap at both ends. Rows count from 1 with nine to a page, so row 2 of page 3 is 2 *
  // 9 + 2 = 20, the last entry, and row 3 gives 0 for no entry.
  pages.MouseDown({}, 650, 150);  // up from page 1: page 3
  EXPECT_EQ(pages.Page, 3);
  EXPECT_EQ(pages.EntryOfRow(2), 20);
  EXPECT_EQ(pages.EntryOfRow(3), 0);
  pages.MouseDown({}, 650, 390);  // down from page 3: page 1
  EXPECT_EQ(pages.Page, 1);

  Tzor_Famous_BuyItem& shop = CompetitionsView().EnsureFamousBuyItem();
  shop.BuyClick();  // nothing chosen
  shop.Chosen = 6;  // 300
  role.SpoilsBalance = 299;
  shop.BuyClick();
  EXPECT_EQ(LastNote(), "战利金金额不足");
  // Prize 8 can be bought with the same 299 that was one short for prize 6. The single message
  // checked below also shows that the two earlier clicks sent nothing.
  shop.Chosen = 8;
  shop.BuyClick();
  EXPECT_EQ(SentHex(), Texts{"31 1C 03 0C 6E"});
  EXPECT_EQ(CompetitionsView().FamousBuyItem(), nullptr);
}

// Records the texts drawn and whether each went out transparent.
class TextFlagCanvas : public Tqm_WidgetCanvas {
 public:
  void DrawPicture(int32_t, int32_t, int32_t, bool) override {}
  void DrawPictureRect(int32_t, int32_t, int32_t, const TRect&, bool) override {}
  void DrawItem(int32_t, int32_t, uint16_t, bool) override {}
  // Returns the y of the next line as if one line had been drawn, so a caller that stacks its
  // texts by the result still moves down.
  int32_t DrawText(int, int32_t, int32_t y, uint8_t, int32_t, int32_t back, int32_t, int32_t lineStep,
                   std::string_view text, bool transparent) override {
    drawn.push_back({std::string(text), back, transparent});
    return y + lineStep;
  }
  struct Drawn {
    // A copy, since the string_view handed to DrawText need not outlive the call.
    std::string text;
    int32_t back;
    bool transparent;
  };
  std::vector<Drawn> drawn;
};

// The camp window and the prize shop draw every text transparent, those on a
// coloured back too: the camp prompt and labels, the countdown, the funds
// left and the chosen and the hovered prize.
TEST_F(CompetitionMenus, CampAndPrizeTextsAreDrawnTransparent) {
  TextFlagCanvas canvas;
  // The previous canvas must be put back before this local one ends, or the global would point to
  // a dead object. A fatal ASSERT in between would return early and skip that, so the checks come
  // after the restore.
  Tqm_WidgetCanvas* kept = SetWidgetCanvas(&canvas);
  Tzor_FamousFight& camp = CompetitionsView().EnsureFamousFight();
  camp.MatchNumber = 2;
  camp.Countdown = 30;
  camp.OpenedTime = qm_NowTime;
  camp.Show();
  camp.Draw(menu);  // no camp chosen yet: the prompt and the blinking labels
  CompetitionsModule::Get().OpenFamousPrizeShop();
  Tzor_Famous_BuyItem& shop = *CompetitionsView().FamousBuyItem();
  for (int k = 1; k <= 8; ++k) shop.Names[static_cast<size_t>(k)] = "prize " + std::to_string(k);  // no item table here
  PressAt(shop, Mid(shop.PrizeRect(2)));
  const TPoint over = Mid(shop.PrizeRect(3));
  // Prize 2 was pressed and prize 3 lies under the mouse, so the chosen and the hovered colour
  // show on different rows and both names reach the coloured list.
  menu.MouseX = over.X, menu.MouseY = over.Y;
  shop.Draw(menu);
  SetWidgetCanvas(kept);

  Texts coloured, opaque;
  for (const TextFlagCanvas::Drawn& d : canvas.drawn) {
    // A back of 0 means no background. The texts are collected in the order drawn, so the expected
    // list below fixes that order too: the camp window first, then the shop.
    if (d.back != 0) coloured.push_back(d.text);
    if (!d.transparent) opaque.push_back(d.text);
  }
  EXPECT_EQ(coloured, (Texts{"请选择欲加入阵营", "《阵营一》", "《阵营二》", "《阵营三》", "离开战时间剩余:0分30秒",
                             "剩余战利金:0", "prize 2", "prize 3"}));
  EXPECT_EQ(opaque, Texts{});
}

TEST_F(CompetitionMenus, EminentFightSendsTheChosenRole) {
  TEminentFight_SelectNpc& side = CompetitionsView().EnsureEminentFightSelectNpc();
  side.Show(2, 0);
  side.MouseDown({}, 650, 150);  // up from page 1: page 3
  // Nine records to a page again: 2 * 9 + 3 = 21 is the last one of this list, and the row after
  // it gives 0.
  EXPECT_EQ(side.RecordOfRow(3), 21);
  EXPECT_EQ(side.RecordOfRow(4), 0);
  side.ConfirmClick();  // record 1 stays chosen
  EXPECT_EQ(SentHex(), Texts{"9B 1A 01 02 01"});
  EXPECT_EQ(CompetitionsView().EminentFightSelectNpc(), nullptr);

  TEminentFight_SelectNpc& duel = CompetitionsView().EnsureEminentFightSelectNpc();
  // The list opened with 1 starts behind the 21 records of the other, so 22 is its first record
  // and row 2 shows 23.
  duel.Chosen = 22;
  duel.Show(2, 1);
  EXPECT_EQ(duel.RecordOfRow(2), 23);
  duel.ConfirmClick();
  EXPECT_EQ(SentHex(), Texts{"9B 1A 29 01 02"});
}

// ---- the tournament menu -------------------------------------------------------------

TEST_F(CompetitionMenus, ServerPagesFillTheLargeModes) {
  // The whole part counts days and the fraction is the time of day: 0.75 * 24 = 18 hours. The
  // eight bytes of the double are copied as they lie in memory.
  double day = 46000.75;  // 2025/12/9 18:00
  std::string date(8, '\0');
  std::memcpy(date.data(), &day, 8);
  Tzor_Pop_5& pop = CompetitionsView().EnsurePop_5();
  // Page n becomes mode 251 + n, so pages 1 to 4 give 252 to 255. Page 5 would need 256, which is
  // why that call further down leaves the mode at 254.
  pop.LoadPage(1, date + "Rival");
  EXPECT_EQ(pop.Mode, 252);
  EXPECT_EQ(pop.Width, 300);
  EXPECT_EQ(pop.TimeText, "2025/12/9 , 18:00:00");
  EXPECT_EQ(pop.Lines, Texts{"Rival"});
  std::string eight;
  // Nine names go in, each behind its length byte, and nine lines must come out.
  for (const char* n : {"a", "b", "c", "d", "e", "f", "g", "h", "i"}) eight += B({1}) + n;
  pop.LoadPage(2, eight);
  EXPECT_EQ(pop.Mode, 253);
  EXPECT_EQ(pop.Lines.size(), 9u);
  // Two words lead the page, the number of contests held and the one shown; the names after them
  // are numbered from 1 in the order they arrive.
  pop.LoadPage(3, PackWord(12) + PackWord(4) + B({2}) + "ab" + B({1}) + "c");
  EXPECT_EQ(pop.Lines, (Texts{"比赛已举办 12 届", " 第 4 届 比赛成绩", "   1 ab", "   2 c"}));
  pop.LoadPage(5, "x");  // no mode past 255
  EXPECT_EQ(pop.Mode, 254);
  pop.LoadPage(4, "");
  EXPECT_EQ(pop.Mode, 255);
  EXPECT_EQ(pop.Page, 0);
  EXPECT_EQ(pop.Width, 300);  // the large layout stays until closed
}

TEST_F(CompetitionMenus, MenuLinesSendTheirRequests) {
  struct Case {
    uint8_t count, mode;
    int line;
    Texts sent;
    bool closes;
  };
  const Case cases[] = {
      {3, 0, 2, {"9B 04 00 00 02"}, true},
      {3, 2, 3, {"9B 05 03"}, true},
      {2, 251, 1, {"31 43"}, false},
      {2, 251, 2, {}, true},
      {5, 255, 1, {"31 2B 64"}, true},
      {5, 255, 2, {"31 2B 00"}, true},
      {5, 255, 3, {"31 5A 01"}, true},
      {5, 255, 4, {"31 5A 02"}, true},
      {5, 255, 5, {"31 5A 03 00 00"}, true},
      {2, 4, 2, {"9B 1C 02 01"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(JoinText({std::to_string(c.mode), " line ", std::to_string(c.line)}));
    Tzor_Pop_5& pop = CompetitionsView().EnsurePop_5();
    pop.Show(c.count, c.mode);
    const auto lines = Tzor_Pop_5::LinesOf(c.mode);
    // The clickable width follows the length of the line's text. Lines count from 1 but the vector
    // from 0, hence the - 1.
    const TRect r = pop.LineRect(c.line, static_cast<int32_t>(lines[static_cast<size_t>(c.line - 1)].size()));
    PressAt(pop, TPoint{r.Left + 2, r.Top + 2});
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_EQ(CompetitionsView().Pop_5() == nullptr, c.closes);
    CompetitionsView().FreePop_5();
  }
}

TEST_F(CompetitionMenus, TaskTimeOutEndsTheTaskAndSiegeLinesCarryTheirOption) {
  Tzor_Pop_5& task = CompetitionsView().EnsurePop_5();
  // The start lies before clock zero, so the unsigned subtraction wraps, and the same arithmetic
  // brings the elapsed time back to 120500 ms. The results fit a limit of 180 seconds with whole
  // seconds elapsed: 180 - 120 = 60, then 180 - 179 = 1, then 0.
  task.OpenTask(22, qm_NowTime - 120500);
  EXPECT_EQ(task.RemainingSeconds, 60);
  qm_NowTime += 59000;
  task.Draw(menu);
  EXPECT_EQ(task.RemainingSeconds, 1);
  EXPECT_TRUE(SentHex().empty());
  qm_NowTime += 1000;
  // Time runs out inside Draw, which sends the request and closes the window, so task must not be
  // touched afterwards.
  task.Draw(menu);
  EXPECT_EQ(SentHex(), Texts{"9B 1C 02 07"});
  EXPECT_EQ(CompetitionsView().Pop_5(), nullptr);
  EXPECT_EQ(Tzor_Pop_5::TaskOf(23).Field, 1713300);

  menu.CurrentMapNumber = 9605;  // the siege field the headquarters talk chose
  Tzor_Pop_5& siege = CompetitionsView().EnsurePop_5();
  siege.Show(2, 13);
  const auto lines = Tzor_Pop_5::LinesOf(13);
  const TRect r = siege.LineRect(2, static_cast<int32_t>(lines[1].size()));
  // A set status refuses the siege line but keeps the window, so the same point can be pressed
  // again once the status is cleared.
  role.FStatus[3] = 1;
  PressAt(siege, TPoint{r.Left + 2, r.Top + 2});
  EXPECT_EQ(LastNote(), "状态中无法使用");
  EXPECT_TRUE(SentHex().empty());
  role.FStatus[3] = 0;
  PressAt(siege, TPoint{r.Left + 2, r.Top + 2});
  const Texts out = SentHex();
  ASSERT_EQ(out.size(), 2u);
  // The fight request: kind 1, the field bytes 2 1 5 0 5, the field, and
  // (after the random value and the word 0) the option word: 2, the
  // crossbow cart.
  EXPECT_EQ(out[1].substr(0, 38), "30 00 00 00 00 01 02 01 05 00 05 85 25");
  EXPECT_EQ(out[1].substr(3 * 21, 5), "02 00");
  EXPECT_NE(CompetitionsView().Pop_5(), nullptr);  // stays until the battle begins
}

// ---- the lobby, the room and the ranking ---------------------------------------------

TEST_F(CompetitionMenus, LobbyRowsFollowTheRoomTableAndJoinIsChecked) {
  // The server's name ends at the opening bracket or after nine characters.
  EXPECT_EQ(TZor_WCGForm::ServerColumn("East(2)"), "East");
  EXPECT_EQ(TZor_WCGForm::ServerColumn("LongServerName"), "LongServe");
  for (int n = 1; n <= 20; ++n) {
    lobby.Games[static_cast<size_t>(n)].Id = 1000 + n;
    lobby.Games[static_cast<size_t>(n)].CreatorName = JoinText({"S(", std::to_string(n), ")"});
    // Room 3 is the full one, 16 of 16. It appears as row 2 because rows count from 0, and joining
    // it is refused below.
    lobby.Games[static_cast<size_t>(n)].Players = n == 3 ? 16 : 1;
    lobby.Games[static_cast<size_t>(n)].Capacity = 16;
  }
  TZor_WCGForm& w = CompetitionsView().EnsureWCGForm();
  w.JoinClick();
  EXPECT_EQ(LastNote(), "请创立新游戏...");
  w.Show();
  EXPECT_EQ(w.RowCount, 20);
  EXPECT_EQ(w.PlayerNames[0], "S(1)");
  for (int i = 0; i < 6; ++i) w.ScrollDownClick();
  w.ScrollDownClick();  // the end
  // Twenty rows stop scrolling at 6, so 14 are visible at once; the seventh click changes nothing.
  EXPECT_EQ(w.ScrollOffset, 6);
  for (int n = 16; n <= 20; ++n) lobby.Games[static_cast<size_t>(n)].Id = 0;
  w.Refresh();
  // Fifteen rooms are left and the offset is still 6, so 15 - 6 = 9 rows are shown.
  EXPECT_EQ(w.RowEnd, 9);
  w.ScrollOffset = 0;
  w.Refresh();
  w.JoinClick();
  EXPECT_EQ(LastNote(), "请选择欲加入的战役");
  PressAt(w, Mid(w.RowRect(2)));
  EXPECT_EQ(w.Selection, 2);
  w.JoinClick();
  EXPECT_EQ(LastNote(), "此战役上限人数已满");
  PressAt(w, TPoint{w.Left + 10, w.Top + 10});  // the background clears it
  EXPECT_EQ(w.Selection, -1);
  PressAt(w, Mid(w.RowRect(1)));
  w.JoinClick();
  // Row 1 is room 2 with id 1002, 0x03EA, sent as four bytes with the low byte first.
  EXPECT_EQ(SentHex(), Texts{"31 21 EA 03 00 00"});
}

TEST_F(CompetitionMenus, RoomListedTwiceKeepsOneRoom) {
  CrossServerGameRec room;
  room.Id = 77;
  room.Players = 1;
  ASSERT_TRUE(lobby.PutListedRoom(room));
  room.Players = 4;
  ASSERT_TRUE(lobby.PutListedRoom(room));
  int held = 0;
  for (const auto& g : lobby.Games) held += g.Id == 77 ? 1 : 0;
  EXPECT_EQ(held, 1);
  EXPECT_EQ(lobby.Games[static_cast<size_t>(lobby.FindGame(77))].Players, 4);
  // Five bytes would split the second two-byte character, so the cut falls back to four.
  EXPECT_EQ(CutAtCharacter("ab\xB0\xA1\xB0\xA1", 5), "ab\xB0\xA1");
}

TEST_F(CompetitionMenus, RoomClicksOfTheHostAndOfAMember) {
  CrossServerGameRec& room = lobby.Games[9];
  // The room's id is its host's character id. Using the own id makes this player the host; setting
  // it to the other id further down makes the same player a member.
  room.Id = kOwnId;
  room.Seats[1] = {static_cast<int32_t>(kOwnId), 1, 0, 0};
  room.Seats[2] = {static_cast<int32_t>(kOtherId), 2, 1, 0};
  lobby.OwnGame = 9;
  TZor_WCGSelParty& w = CompetitionsView().EnsureWCGSelParty();
  w.ShowRoom();
  w.RefreshSeats();
  ASSERT_EQ(w.Host, 1);
  EXPECT_EQ(w.Seats[2].Name, "Tai");
  PressAt(w, Mid(w.CampBox(1)));   // own slot, camp 1: to camp 2
  PressAt(w, Mid(w.CampBox(2)));   // an occupied open slot: expel
  PressAt(w, Mid(w.CampBox(3)));   // an empty open slot: close
  // Set by hand, because a click just sends its request and does not change the seat shown.
  w.Seats[3].Mark = 1;
  PressAt(w, Mid(w.CampBox(3)));   // closed: reopen
  PressAt(w, Mid(w.ConfirmBox(1)));
  PressAt(w, TPoint{w.Left + 140, w.Top + 410});  // the status bar
  EXPECT_EQ(SentHex(), (Texts{"31 23 02 01", "31 25 1F 00 00 00 02", "31 24 02 03", "31 24 01 03", "31 2C 01",
                              "31 26 0A"}));
  w.StartClick();
  EXPECT_EQ(LastNote(), "尚有人未确认,无法开启战役");  // the host's own slot is unconfirmed
  room.Seats[1].Ready = 1;
  w.StartClick();
  w.LeaveClick();
  EXPECT_EQ(SentHex(), (Texts{"31 29", "31 28"}));
  struct Step {
    uint8_t options, next;
  };
  // The units step 0, 1, 2 and back to 0 while the ten is kept: 11 gives 12 and 12 gives 10. The
  // ten is what the status bar switched above, from 0 to 0A.
  for (const Step& s : {Step{0, 1}, Step{1, 2}, Step{2, 0}, Step{12, 10}, Step{11, 12}}) {
    room.Mode = s.options;
    w.MapSizeClick();
    EXPECT_EQ(SentHex(), Texts{Hex(B({0x31, 0x26, s.next}))}) << int(s.options);
  }
  // A member: its camp box outside camps 1 and 2 sends nothing; leave
  // names its slot.
  room.Id = kOtherId;
  room.Seats[1].Open = 3;
  TZor_WCGSelParty member;
  member.ShowRoom();
  EXPECT_EQ(member.Host, 0);
  PressAt(member, Mid(member.CampBox(1)));
  member.StartClick();
  member.LeaveClick();
  EXPECT_EQ(SentHex(), Texts{"31 22 01"});
  // This window lives on the stack and ends before TearDown resets the menu's forms, so the menu
  // has to drop its pointer first.
  menu.Forget(&member);
}

// A member's hint under the mouse: on green in the left column, on no
// background (back 0, drawn transparent) in the right one.
TEST_F(CompetitionMenus, RoomHintsOfTheTwoColumns) {
  CrossServerGameRec& room = lobby.Games[9];
  room.Id = kOwnId;
  room.Seats[1] = {static_cast<int32_t>(kOwnId), 1, 0, 0};
  room.Seats[9] = {static_cast<int32_t>(kOtherId), 2, 0, 0};
  lobby.OwnGame = 9;
  TZor_WCGSelParty& w = CompetitionsView().EnsureWCGSelParty();
  w.ShowRoom();
  w.RefreshSeats();
  ASSERT_EQ(w.Seats[9].Name, "Tai");
  TextFlagCanvas canvas;
  Tqm_WidgetCanvas* kept = SetWidgetCanvas(&canvas);
  struct Hint {
    int slot;
    int32_t back;
    bool transparent;
  };
  // Slot 1 stands for the left column and slot 9 for the right. 0x07E0 is pure green in 16-bit
  // 5-6-5 colour.
  for (const Hint& h : {Hint{1, 0x07E0, false}, Hint{9, 0, true}}) {
    SCOPED_TRACE(h.slot);
    canvas.drawn.clear();
    const TPoint over = Mid(w.Plate(h.slot));
    menu.MouseX = over.X, menu.MouseY = over.Y;
    w.Draw(menu);
    std::vector<TextFlagCanvas::Drawn> hints;
    // Hints are told from the other texts by their opening bracket; rfind with position 0 tests
    // just the start of the text.
    for (const TextFlagCanvas::Drawn& d : canvas.drawn)
      if (d.text.rfind("【", 0) == 0) hints.push_back(d);
    EXPECT_EQ(hints.size(), 1u);
    // Skips the indexing when the count is wrong, yet still reaches the restore of the canvas
    // after the loop, which an ASSERT would not.
    if (hints.size() != 1) continue;
    EXPECT_EQ(hints[0].back, h.back);
    EXPECT_EQ(hints[0].transparent, h.transparent);
  }
  SetWidgetCanvas(kept);
}

TEST_F(CompetitionMenus, RankingViewsAndTheServerSearch) {
  for (size_t n = 1; n <= 150; ++n)
    lobby.Ranking[n] = {1, JoinText({"Srv", std::to_string(n % 3)}), static_cast<uint32_t>(n),
                        JoinText({"p", std::to_string(n)}), 5, 1};
  TZor_WCGHistoryForm& w = CompetitionsView().EnsureWCGHistoryForm();
  w.FillFromTable(lobby, 0, 100);
  // The table holds 150 rows, so the count of 100 comes from the limit passed in.
  EXPECT_EQ(w.RowCount, 100);
  EXPECT_EQ(w.Ranks.back(), 100);
  EXPECT_EQ(w.Texts[0], "Srv1  p1");
  EXPECT_EQ(w.QueryButton->Width, 0);

  const std::filesystem::path ini = platform::ProgramPath("server.ini");
  const bool had = std::filesystem::exists(ini);
  const std::filesystem::path kept = ini.string() + ".kept";
  // The search view reads server.ini from the program folder, so an existing file is moved aside
  // and put back once the list is loaded.
  if (had) std::filesystem::rename(ini, kept);
  {
    std::ofstream out(ini, std::ios::binary);
    out << "Srv1xyz*1.2.3.4\r\nnostar\r\nSrv2*5.6.7.8\r\n";
  }
  w.FillFromTable(lobby, 1, 1000);
  std::filesystem::remove(ini);
  if (had) std::filesystem::rename(kept, ini);
  // A name ends at the star and is cut to five characters. The line without a star keeps an empty
  // row, so Srv2 stays at row 2, where it is pressed below.
  EXPECT_EQ(w.ServerList, (Texts{"Srv1x", "", "Srv2"}));
  EXPECT_EQ(w.PageRows, 8);
  EXPECT_EQ(w.DownButton->Top, 230);
  w.NameEditor->SetText("p2");
  w.QueryClick();
  EXPECT_EQ(LastNote(), "请选择伺服器");
  PressAt(w, Mid(w.ServerRowRect(2)));
  ASSERT_EQ(w.Selection, 2);
  w.QueryClick();
  // The result is a row index from 0: p2 was stored with n = 2, whose server is Srv2 as 2 % 3 = 2.
  // A query empties the editor, so the next name is typed again.
  EXPECT_EQ(w.SearchResult, 1);  // p2 of Srv2
  EXPECT_EQ(w.NameEditor->Text, "");
  PressAt(w, Mid(w.ServerRowRect(0)));
  w.NameEditor->SetText("p1");
  w.QueryClick();
  EXPECT_EQ(w.SearchResult, -1);  // "Srv1x" is not the rows' "Srv1"

  // Own records: only whole records count; the rows per page stay 8.
  w.FillFromPayload(3, RankRecord(1, "A", 4, "me", 2, 3) + RankRecord(1, "B", 0, "me", 0, 1) + "cut");
  EXPECT_EQ(w.View, 2);
  EXPECT_EQ(w.Texts, (Texts{"A  me", "B  me"}));
  EXPECT_EQ(w.PageRows, 8);
}

TEST_F(CompetitionMenus, MazeRoomsLieOnAGridOfSixColumns) {
  Tzor_ShowMap map;
  // Room n lies in column (n - 1) % 6 and row (n - 1) / 6, with steps of 60 and 90. Room 12 is
  // column 5, row 1: 252 + 300 = 552 and 130 + 90 = 220. Room 13 begins row 2 at 310.
  EXPECT_EQ(map.RoomPlace(1).X, 252);
  EXPECT_EQ(map.RoomPlace(1).Y, 130);
  EXPECT_EQ(map.RoomPlace(12).X, 552);
  EXPECT_EQ(map.RoomPlace(12).Y, 220);
  EXPECT_EQ(map.RoomPlace(13).Y, 310);
}

}  // namespace competition_menus_test

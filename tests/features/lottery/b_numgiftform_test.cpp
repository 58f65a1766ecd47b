// The prize window's issue list and requests, its purchase-record, draw and
// prize lines; the record window's lines; the draw announcement and its
// animation from the first number to the result lines.
#include "lottery_fixture.h"

#include "base/qm_frameclock.h"
#include "graphics/kits/b_animation.h"
#include "graphics/kits/b_combobox.h"
#include "support/views/lottery_view.h"

namespace b_numgiftform_test {

// The bytes are pushed one by one, so zeros are kept as content; a plain string literal would end
// at the first of them.
std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
// Lowest byte first: 600000 is 0x000927C0 and becomes C0 27 09 00.
std::string U32(uint32_t v) { return B({int(v & 255), int(v >> 8 & 255), int(v >> 16 & 255), int(v >> 24)}); }
// The low half goes first. The high half is shifted as an unsigned value, so the sign bit is not
// dragged along.
std::string I64(int64_t v) { return U32(static_cast<uint32_t>(v)) + U32(static_cast<uint32_t>(static_cast<uint64_t>(v) >> 32)); }
// The number of arguments is not checked. A record needs exactly eight, which makes 32 bytes;
// fewer would shift everything that follows.
std::string Counts(std::initializer_list<uint32_t> eight) {
  std::string s;
  for (uint32_t c : eight) s += U32(c);
  return s;
}

class PrizeWindow : public LotteryTest {
 public:
  // The issue and the sales state are set before the window opens, because the issue list and the
  // first request are made from them. The reference is good only until the window is closed, so
  // each case opens it anew.
  TB_Num_Gift_Form& Open(uint16_t current, bool closed) {
    Ticket().CurrentIssue = current;
    Ticket().SalesClosed = closed;
    OpenNumGiftForm();
    return *LotteryView().PrizeWindow();
  }
  std::vector<std::string> Items() {
    std::vector<std::string> out;
    for (int32_t i = 0; i < LotteryView().PrizeWindow()->IssueCombo->List->RowCount(); ++i)
      out.push_back(LotteryView().PrizeWindow()->IssueCombo->GetItem(i));
    return out;
  }
};

TEST_F(PrizeWindow, IssueListAndRequestsFollowTheCurrentIssue) {
  // While an issue is on sale the last drawn one is the issue before it; once sales are closed it
  // is the current one. With issue 9 on sale the list shows 6 to 9, but only 6, 7 and 8 have
  // draws: three entries, and a request with first issue 06 00 and last issue 08 00.
  const struct { uint16_t cur; bool closed; std::vector<std::string> items; size_t entries; std::vector<std::string> sent; } cases[] = {
      {0, false, {"1"}, 0, {}},
      // Issue 1 on sale: none drawn, yet the draws are asked for (1 to 0).
      {1, false, {"1"}, 0, {"A2 1A 01 00 00 00"}},
      {1, true, {"1"}, 1, {"A2 1A 01 00 01 00"}},
      {2, false, {"1", "2"}, 1, {"A2 1A 01 00 01 00"}},
      {2, true, {"1", "2"}, 2, {"A2 1A 01 00 02 00"}},
      {9, false, {"6", "7", "8", "9"}, 3, {"A2 1A 06 00 08 00"}},
  };
  for (const auto& c : cases) {
    TB_Num_Gift_Form& g = Open(c.cur, c.closed);
    EXPECT_EQ(Items(), c.items) << c.cur;
    EXPECT_EQ(g.IssueDraws.size(), c.entries) << c.cur;
    // Each case expects only its own request, so SentHex must also empty the record of what was
    // sent.
    EXPECT_EQ(SentHex(), c.sent) << c.cur;
    CloseNumGiftForm();
  }
  // Issue 1 with no issue yet: only the purchase records are asked for.
  TB_Num_Gift_Form& g = Open(0, false);
  g.IssueCombo->SetText("1");
  g.QueryClick();
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"A2 1B 01 00"}));
  // Issue 4 is not in the list, so both the query and the claim are refused with the same note.
  g.IssueCombo->SetText("4");
  g.QueryClick();
  EXPECT_EQ(LastNote(), "请选择期数");
  g.ClaimClick();
  EXPECT_EQ(LastNote(), "请选择期数");
}

TEST_F(PrizeWindow, PurchaseRecordsDrawAndJackpotLines) {
  TB_Num_Gift_Form& g = Open(2, true);
  // Opening the window has already asked for the draws; that request is dropped so that the
  // query's own two can be compared alone.
  sent.clear();
  // Seven bytes for each issue, the seventh being the special number. The win counts of both
  // issues follow after all the draws.
  const std::string draws = B({3, 15, 22, 31, 40, 45, 7}) + B({1, 2, 3, 4, 5, 6, 9});
  // The window holds two entries, so a message for one issue is ignored as a whole and the draw
  // stays zero.
  g.SetIssueDraws(1, draws + Counts({0, 0, 0, 1, 2, 3, 4, 5}) + Counts({0, 0, 0, 9, 8, 7, 1, 2}));  // wrong count
  EXPECT_EQ(g.IssueDraws[0][0], 0);
  g.SetIssueDraws(2, draws + Counts({0, 0, 0, 1, 2, 3, 4, 5}) + Counts({0, 0, 0, 9, 8, 7, 1, 2}));
  g.IssueCombo->SetText("1");
  g.QueryClick();
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"A2 1B 01 00", "A2 1D 01 00"}));
  // Two own groups, the second cut short: the first and nothing more.
  g.AddPurchaseRecords(1, 1, 2, B({3, 15, 22, 31, 40, 45, 1, 2}));
  // Computer picks with the count record.
  g.AddPurchaseRecords(1, 2, 1, B({1, 2, 3, 4, 5, 6}) + Counts({0, 0, 0, 4, 3, 2, 1, 0}));
  // A kind-4 record: one preferred number, 48 usable ones (no zero byte).
  std::string usable;
  for (int n = 2; n <= 49; ++n) usable.push_back(static_cast<char>(n));
  g.AddPurchaseRecords(1, 4, 1, B({1, 0, 0, 0, 0}) + usable + Counts({0, 0, 0, 0, 0, 0, 0, 0}));
  // The jackpot winners: a name whose length byte says 40 keeps 16 bytes.
  std::string winners = B({3}) + "Ann" + std::string(13, '\0') + B({2, 0});
  winners += B({40}) + "ABCDEFGHIJKLMNOP" + B({1, 0});
  // Eight zero entries fill the record up to ten winners, 190 bytes; they must not produce lines.
  winners += std::string(19 * 8, '\0');
  g.AddPurchaseRecords(1, 6, 0, winners);
  const std::vector<std::string> want = {
      "您所购买的玩家选号共有2组_",
      "03,15,22,31,40,45",
      "您所购买的电脑选号共有1组_",
      "01,02,03,04,05,06",
      "您所购买的电脑选号中奖情形：",
      "头奖 x1",
      "二奖 x0",
      "三奖 x2",
      "四奖 x3",
      "普奖 x4",
      "",
      "您所购买的聪明包牌共有1组_",
      "第1组号码：",
      "优先使用的号码数：1",
      "01",
      "其他可使用的号码数：48",
      "02,03,04,05,06,07,08,09,10,",
      "11,12,13,14,15,16,17,18,",
      "19,20,21,22,23,24,25,26,",
      "27,28,29,30,31,32,33,34,",
      "35,36,37,38,39,40,41,42,",
      "43,44,45,46,47,48,49",
      "",
      "您所购买的聪明包牌中奖情形：",
      "头奖 x0",
      "二奖 x0",
      "三奖 x0",
      "四奖 x0",
      "普奖 x0",
      "",
      "第1期的开奖号码：",
      "03,15,22,31,40,45,特别号:07",
      "",
      "第1期所有玩家中奖总组数：",
      "头奖：共4组_",
      "由Ann获得2组_",
      "由ABCDEFGHIJKLMNOP获得1组_",
      "二奖：共5组_",
      "三奖：共3组_",
      "四奖：共2组_",
      "普奖：共1组_",
      "",
  };
  EXPECT_EQ(g.Lines(), want);
  // The computer picks brought these counts. The later kind-4 record carries only zeros and must
  // not wipe them out.
  EXPECT_EQ(g.OwnWinCounts, (std::array<uint32_t, 8>{0, 0, 0, 4, 3, 2, 1, 0}));
}

TEST_F(PrizeWindow, PrizeLinesByPoolAndRewardList) {
  // Four prizes of twelve bytes each, a 64-bit sum and the 32-bit number of winning groups, make
  // 48 bytes; with the pool in front a message has 56.
  const std::string tiers = I64(600000) + U32(3) + I64(90000) + U32(0) + I64(50000) + U32(4) + I64(1000) + U32(10);
  struct Case {
    const char* what;
    int64_t pool;
    std::array<uint32_t, 8> own;
    bool special;
    std::vector<std::string> lines;
  };
  // A non-zero pool selects the collecting text. Otherwise an own win pays sum / winners * own
  // groups: in the second list the first prize gives 600000 / 3 * 2 = 400000 and the fourth 1000 /
  // 10 * 2 = 200. The second prize has no winners, so its share must come out as 0 without a
  // division. The lowest prize pays a fixed 2000 for each group, 5 * 2000 = 10000.
  const Case cases[] = {
      {"collecting", 800, {}, false,
       {"总奖金：800", "上期累积奖金如下：", "头奖：共：600000", "二奖：共：90000", "三奖：共：50000", "四奖：共：1000"}},
      {"no own wins", 0, {}, false,
       {"本期乐透总彩金分布:", "头奖:600000元", "二奖:90000元", "三奖:50000元", "四奖:1000元", "", "您各奖所中的数量："}},
      {"second list", 0, {0, 0, 0, 5, 2, 1, 2, 1}, false,
       {"本期乐透总彩金分布:", "头奖:600000元", "二奖:90000元", "三奖:50000元", "四奖:1000元", "",
        "您各奖所中的数量：", "头奖：", "晶化钻X2 个400000元", "", "二奖：", "神威钻X2 个0元", "", "三奖：",
        "替身娃娃X3 个12500元", "", "四奖：", "200元", "", "普奖：", "10000元", ""}},
      {"first list", 0, {0, 0, 0, 0, 0, 0, 1, 1}, true,
       {"本期乐透总彩金分布:", "头奖:600000元", "二奖:90000元", "三奖:50000元", "四奖:1000元", "",
        "您各奖所中的数量：", "头奖：", "易经洗髓丹,脱胎换骨丹X1 个", "200000元", "", "二奖：", "乾坤丹X4或小孩书包",
        "+乾坤丹X2 个0元", ""}},
  };
  for (const Case& c : cases) {
    TB_Num_Gift_Form& g = Open(5, false);
    g.OwnWinCounts = c.own;
    // The issue shown is 4, so the value 4 selects the first reward list and 3 leaves the second
    // in use.
    g.SpecialRewardIssue = c.special ? 4 : 3;
    g.ShowPrizes(4, I64(c.pool) + tiers);
    EXPECT_EQ(g.Lines(), c.lines) << c.what;
    CloseNumGiftForm();
  }
  TB_Num_Gift_Form& g = Open(5, false);
  // One byte less than the 56 of a full message.
  g.ShowPrizes(4, (I64(0) + tiers).substr(0, 55));  // short: ignored
  EXPECT_TRUE(g.Lines().empty());
}

TEST_F(PrizeWindow, RecordWindowLinesPerKind) {
  OpenDataForm();
  TB_DataForm& d = *LotteryView().RecordWindow();
  // Fourteen bytes hold two whole groups of the three announced. The heading says 3 and the
  // remaining two bytes are dropped.
  d.AddPurchaseRecords(9, 1, 3, B({3, 15, 22, 31, 40, 45, 1, 2, 3, 4, 5, 6, 7, 8}));
  // A record of this kind always spans 49 bytes; the first zero after the nine numbers marks the
  // unused rest.
  d.AddPurchaseRecords(9, 3, 1, B({4, 8, 15, 16, 23, 42, 1, 2, 3}) + std::string(40, '\0'));
  // Two halves of 49 bytes, one for each group. The zeros between and after the numbers are passed
  // over, so the first group reads 07,09.
  d.AddPurchaseRecords(9, 5, 1, B({2, 0, 7, 9}) + std::string(46, '\0') + B({1, 2, 3, 4}) + std::string(44, '\0'));
  // A count of zero still prints its heading and the blank line after it.
  d.AddPurchaseRecords(9, 4, 0, "");
  d.AddPurchaseRecords(9, 6, 0, std::string(190, '\0'));  // nothing
  // The first record is complete with 49 bytes and the second has a single byte, so the heading
  // says 2 but only one block follows.
  d.AddPurchaseRecords(9, 3, 2, B({4, 8}) + std::string(47, '\0') + B({1}));  // cut inside the second
  const std::vector<std::string> want = {
      "您所购买的玩家选号共有3组_", "03,15,22,31,40,45", "01,02,03,04,05,06", "",
      "您所购买的连碰包牌共有1组_", "第1组有9个数字：", "04,08,15,16,23,42,01,02,", "03", "",
      "您所购买的组合包牌共有1组_", "第1组号码：", "第一组数字数:2个:", "第一组数字使用数:2", "07,09",
      "第二组数字数:4个:", "01,02,03,04", "", "",
      "您所购买的聪明包牌共有0组_", "",
      "您所购买的连碰包牌共有2组_", "第1组有2个数字：", "04,08",
  };
  EXPECT_EQ(d.Lines(), want);
}

class DrawAnnouncement : public LotteryTest {};

TEST_F(DrawAnnouncement, TilesAppearInOrderThenTheLinesOnce) {
  LotteryView lottery;
  // Keep comes before the assignment so that it still sees the clock as it was before the test.
  globals.Keep(qm_NowTime);
  qm_NowTime = 1000;
  ASSERT_TRUE(AnnounceLottoDraw(121, {3, 15, 22, 31, 40, 0, 7}, true));
  ASSERT_NE(lottery.DrawAnimation(), nullptr);
  ASSERT_NE(lottery.RecordWindow(), nullptr);
  EXPECT_TRUE(lottery.DrawAnimation()->Visible);
  std::vector<std::array<uint8_t, 7>> steps;
  // The loop ends with the first announcement line. The limit of 5000 frames, 100 seconds of game
  // time at 20 ms, turns an animation that never finishes into a failure and not a hang.
  for (int frame = 0; frame < 5000 && notes.Lines.empty(); ++frame) {
    qm_NowTime += 20;
    lottery.DrawAnimation()->Draw(menu);
    // Only changes are recorded, so the test fixes the order of the tiles and not how many frames
    // each one takes.
    if (steps.empty() || steps.back() != lottery.DrawAnimation()->RevealedNumbers)
      steps.push_back(lottery.DrawAnimation()->RevealedNumbers);
  }
  // Six numbers are shown, yet the zero in sixth place changes nothing in the array. It therefore
  // adds no step of its own, and the special number follows directly after 40.
  const std::vector<std::array<uint8_t, 7>> want = {
      {0, 0, 0, 0, 0, 0, 0},  {3, 0, 0, 0, 0, 0, 0},  {3, 15, 0, 0, 0, 0, 0},  {3, 15, 22, 0, 0, 0, 0},
      {3, 15, 22, 31, 0, 0, 0}, {3, 15, 22, 31, 40, 0, 0}, {3, 15, 22, 31, 40, 0, 7},
  };
  EXPECT_EQ(steps, want);  // the zero number leaves its tile empty
  EXPECT_EQ(notes.Lines, (std::vector<std::string>{"乐透讯息:第121期乐透彩开奖结果", "3,15,22,31,40,0,特别号:7"}));
  // Drawing on after the end must not repeat the lines.
  for (int frame = 0; frame < 10; ++frame) lottery.DrawAnimation()->Draw(menu);
  EXPECT_EQ(notes.Lines.size(), 2u);
  // A second announcement plays it all again on a fresh window.
  ASSERT_TRUE(AnnounceLottoDraw(122, {1, 2, 3, 4, 5, 6, 7}, true));
  // The numbers of the previous draw are gone before the first frame of the new one.
  EXPECT_EQ(lottery.DrawAnimation()->RevealedNumbers, (std::array<uint8_t, 7>{}));
  // A press during the mixing: both lines at once, both windows go.
  lottery.DrawAnimation()->MouseDown({}, 0, 0);
  // The press closes the windows from within the animation's own handler, so a pointer taken
  // before it must not be used afterwards.
  EXPECT_EQ(lottery.DrawAnimation(), nullptr);
  EXPECT_EQ(lottery.RecordWindow(), nullptr);
  EXPECT_EQ(notes.Lines.size(), 4u);
  EXPECT_EQ(notes.Lines[2], "乐透讯息:第122期乐透彩开奖结果");
  menu.ResetForms();
  // Without the animation: the two lines and no window.
  EXPECT_FALSE(AnnounceLottoDraw(123, {1, 2, 3, 4, 5, 6, 7}, false));
  EXPECT_EQ(lottery.DrawAnimation(), nullptr);
  // The notes are never cleared in this test: two lines from each of the three announcements make
  // six.
  EXPECT_EQ(notes.Lines.size(), 6u);
}

}  // namespace b_numgiftform_test

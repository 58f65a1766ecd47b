// The slot machines: the ring layouts, the running light on a fake clock,
// the first matching place, the three ring machines' buttons and requests,
// the double-or-nothing multiplier, the prize-group choice, the reel stops
// of the three-reel machine, the poke grid, the lotto exchange menu and the
// lottery of numbers 0 to 31.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "features/lottery/b_numgiftform.h"
#include "features/lottery/b_selectnumform.h"
#include "features/lottery/drel_laba.h"
#include "features/lottery/dru_laba.h"
#include "features/lottery/wex_lotteryhandle.h"
#include "features/lottery/yv_online_laba.h"
#include "features/lottery/zor_happypoke.h"
#include "features/lottery/zor_laba.h"
#include "features/lottery/zor_laba_select2.h"
#include "features/lottery/zor_lotto2.h"
#include "features/lottery/zor_showbmp.h"
#include "gamedata/item_table.h"
#include "graphics/kits/b_combobox.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/widget_fixture.h"
#include "protocol/qm_msgsender.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "support/views/lottery_view.h"
#include "ui/qm_controlform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace slot_machines_test {

// Plays the lottery machines without a server or real time: tests open a window, click it by
// coordinates or by its handlers, feed it results directly and move qm_NowTime by hand. What a
// window does is read from the messages captured in sent, the last notice, the prizes laid out in
// role and the window's own state. SetUp points the globals at these members, and TearDown also
// empties the shared item table. A window that has closed is looked up again through LotteryView,
// which then gives null, so a reference taken earlier must not be used any more.
class SlotMachines : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests assign the clock directly, so its value is kept here for Restore in TearDown, and
    // each test starts from 1000.
    globals.Keep(qm_NowTime);
    globals.Set(qm_MenuHandler, &menu);
    globals.Set(qm_NoteForm, &notes);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(qm_Role1, &role);
    globals.Free(qm_ControlForm);
    notes.Columns = 100;
    qm_NowTime = 1000;
  }
  void TearDown() override {
    globals.Restore();
    // The item table is global and AddItem appends to it. Without this reset the next test would
    // find the earlier items and count on from their positions.
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
  }

  static void AddItem(uint16_t id, const std::string& name, uint8_t grade = 0) {
    // The count is raised before it is used, so the first item gets position 1. Position 0 is left
    // empty, and 0 is also what the id index holds for an id that was not added.
    const auto position = static_cast<uint16_t>(++gamedata::ItemCount);
    gamedata::ItemRecords[position].SetItemId(id);
    gamedata::ItemRecords[position].SetName(name);
    gamedata::ItemRecords[position].SetU8(173, grade);
    gamedata::ItemIdIndex[id] = position;
  }
  std::string LastNote() const { return notes.Notices.empty() ? "" : notes.Notices.back().text; }
  std::vector<std::string> SentHex() {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(test_support::Hex(m));
    // Emptying the record here makes each check cover just the messages since the previous one.
    // Several tests rely on this to show that a click sent nothing.
    sent.clear();
    return out;
  }
  // Frames of 20 ms until the window's state leaves Spinning (bounded).
  template <class Window>
  static void RunLight(Window& w, int32_t places) {
    // The clock moves before each step, as the light compares it with its own times. The bound of
    // 2000 frames is 40 s of fake time; a light that never rests ends the loop and fails the state
    // check after it.
    for (int frame = 0; frame < 2000 && w.State == LabaState::Spinning; ++frame) {
      qm_NowTime += 20;
      w.RunningLight(places);
    }
  }

  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_MenuHandler menu;
  Tqm_NoteForm notes;
  Tqm_Role role;
  test_support::SavedGlobals globals;
};

// Places count from 1. For the first ring, seven places across give 254 + 6 × 68 = 662, five steps
// down give 32 + 5 × 68 = 372, and the last place, 22, ends at 372 - 4 × 68 = 100, one step below
// the start.
TEST_F(SlotMachines, RingsRunClockwiseFromTheTopLeftPlace) {
  const struct {
    LabaPoint (*ring)(int32_t);
    int32_t places, step;
    std::map<int32_t, LabaPoint> corners;
  } rings[] = {
      {ZorLabaRing, 22, 68, {{1, {254, 32}}, {7, {662, 32}}, {12, {662, 372}}, {18, {254, 372}}, {22, {254, 100}}}},
      {OnlineLabaRing, 22, 41, {{1, {325, 160}}, {7, {571, 160}}, {12, {571, 365}}, {18, {325, 365}}, {22, {325, 201}}}},
      {BoxRing, 18, 120, {{1, {0, 0}}, {6, {600, 0}}, {10, {600, 480}}, {15, {0, 480}}, {18, {0, 120}}}},
  };
  for (const auto& ring : rings) {
    for (const auto& [k, point] : ring.corners) EXPECT_EQ(ring.ring(k), point) << k;
    // Each place is one step from the one before it, and the last one step
    // below the first: a closed clockwise ring.
    for (int32_t k = 1; k <= ring.places; ++k) {
      // The place after the last is place 1. Since the sum of both distances must equal one step,
      // a gap, a doubled place or a ring that does not close shows up here.
      const LabaPoint a = ring.ring(k), b = ring.ring(k == ring.places ? 1 : k + 1);
      EXPECT_EQ(std::abs(a.X - b.X) + std::abs(a.Y - b.Y), ring.step) << k;
    }
  }
}

// The interval between two places depends on the time since the start. The pair 1600 and 1601
// fixes the first change on both sides: 1600 ms still gives 10 ms a place, 1601 ms already gives
// 50.
TEST_F(SlotMachines, TheLightSlowsDownAndRestsOnTheTargetOnlyAfterItsMinimum) {
  const std::pair<uint32_t, uint32_t> intervals[] = {{0, 10},    {1600, 10},  {1601, 50},  {2401, 100},
                                                     {2801, 150}, {3201, 200}, {3401, 400}, {9000, 400}};
  for (const auto& [elapsed, interval] : intervals) EXPECT_EQ(TLabaSpinForm::LightInterval(elapsed), interval) << elapsed;

  // The place a light without a target leaves last before 3.4 s.
  TYv_Online_Laba probe;
  // The ring has places 1 to 22, so 99 is never reached and this light keeps running. It serves to
  // find out which place is lit at a given time.
  probe.SpinTo(99);
  const uint32_t start = qm_NowTime;
  uint8_t left = 0;
  // The last step happens at start + 3380, still short of 3400. The place noted is the one the
  // light has just left, so a light aimed at it has passed its target by then.
  while (qm_NowTime + 20 < start + 3400) {
    const uint8_t before = probe.LightPos;
    qm_NowTime += 20;
    probe.RunningLight(22);
    if (probe.LightPos != before) left = before;
  }
  // That place as the target is passed, and the light comes around at
  // 400 ms a place to rest on it.
  qm_NowTime = start;
  // With the same start time and frame length this light takes the same path as the probe, so its
  // target goes by shortly before 3.4 s.
  TYv_Online_Laba light;
  light.SpinTo(left);
  RunLight(light, 22);
  EXPECT_EQ(light.State, LabaState::Result);
  EXPECT_EQ(light.LightPos, left);
  // Nearly a full round remains after the minimum. Twenty places at 400 ms are 8 s, so resting
  // earlier than start + 11400 would mean that the light had stopped on the early pass.
  EXPECT_GT(qm_NowTime, start + 3400 + 20 * 400);
}

// Covers the whole exchange of one draw: spin, result, one more play, then collecting. Prize 503
// is placed twice, so that the choice of target among equal prizes can be seen.
TEST_F(SlotMachines, TheOnlineDrawSpinsToTheFirstMatchAndOffersOneMorePlay) {
  std::array<LabaPrizeRec, 22> received{};
  for (size_t k = 0; k < 22; ++k) received[k] = {1, static_cast<uint16_t>(500 + k), 1};
  received[21] = received[3];  // two equal prizes
  OpenOnlineLaba(received);
  ASSERT_NE(LotteryView().OnlineDraw(), nullptr);
  TYv_Online_Laba& laba = *LotteryView().OnlineDraw();
  // Compared as a multiset, because the places may hold the prizes in another order than they were
  // received. Both copies of 503 must survive the layout.
  std::multiset<uint16_t> laidOut;
  for (const LabaPrizeRec& p : role.OnlineLabaPrizes) laidOut.insert(p.ItemId);
  EXPECT_EQ(laidOut.count(503), 2u);
  EXPECT_EQ(laidOut.size(), 22u);
  EXPECT_EQ(menu.ModalRoot, &laba);

  laba.SpinClick();
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"31 80"}));
  laba.TakeResult({1, 9999, 1});  // no place holds it
  EXPECT_EQ(laba.State, LabaState::Ready);
  laba.TakeResult({1, 503, 1});
  int32_t first = 0;
  // The expected target is read from the layout itself: the loop ends at the lowest place holding
  // 503. Places count from 1 and the array from 0, hence k - 1.
  for (int32_t k = 1; k <= 22 && first == 0; ++k) first = role.OnlineLabaPrizes[k - 1].ItemId == 503 ? k : 0;
  EXPECT_EQ(laba.Target, first);
  laba.SpinClick();  // nothing while spinning
  RunLight(laba, 22);
  ASSERT_EQ(laba.State, LabaState::Result);
  laba.SpinClick();
  // One message for two clicks: the one made while the light was running sent nothing, and the one
  // on the result asked for another play.
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"31 81"}));
  laba.TakeResult({1, 510, 1});
  RunLight(laba, 22);
  EXPECT_EQ(laba.Plays, 2);
  // Two plays are the limit. A further click on the result is silent, and what remains is to
  // collect.
  laba.SpinClick();
  EXPECT_TRUE(SentHex().empty());
  laba.MouseDown({}, 440, 330);  // the collect area
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"31 82"}));
  EXPECT_EQ(LotteryView().OnlineDraw(), nullptr);
}

TEST_F(SlotMachines, DoubleOrNothingDoublesAMultiplierThatDoesNotWrap) {
  AddItem(45430, "宝石");
  // The prize stands at indices 6 and 9. Places count from 1, so the first match is place 7, which
  // the target check below expects.
  role.LabaPrizes.fill(2);
  role.LabaPrizes[6] = 45430;
  role.LabaPrizes[9] = 45430;
  TZor_Laba& laba = LotteryView().MakeMallSlotMachine();
  laba.SpinClick();
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"31 40"}));
  laba.TakeResult(45430);
  EXPECT_EQ(laba.Target, 7);
  RunLight(laba, 22);
  ASSERT_EQ(laba.State, LabaState::Result);
  laba.SpinClick();
  EXPECT_TRUE(SentHex().empty());
  EXPECT_EQ(laba.ResultLine(), "宝石5个 X 1");
  // A click on the left area, then the right: the choice is the right one.
  laba.MouseDown({}, 400, 150);
  laba.MouseDown({}, 560, 150);
  EXPECT_EQ(laba.Choice, 2);
  EXPECT_TRUE(SentHex().empty());
  // Ten won turns: the multiplier reaches 1024 (a byte would have wrapped).
  for (int turn = 1; turn <= 10; ++turn) {
    // The choice alternates between 2 and 1, so that both sides are seen to win. StartDoubling
    // takes the outcome: 1 wins and 0 loses.
    laba.Choice = static_cast<uint8_t>(turn % 2 + 1);
    laba.StartDoubling(1);
    for (int frame = 0; frame < 500 && laba.State == LabaState::Doubling; ++frame) {
      qm_NowTime += 20;
      laba.DoublingStep();
    }
    ASSERT_EQ(laba.State, LabaState::Result) << turn;
    // The outcome may not come before 3 s have passed since StartTime. The loop above allows 500
    // frames, which is 10 s.
    EXPECT_GT(qm_NowTime, laba.StartTime + 3000);
  }
  // Ten doublings from 1 give 2 to the power of 10, or 1024. A byte would have reached 0 at the
  // eighth turn, when 256 no longer fits.
  EXPECT_EQ(laba.Multiplier, 1024u);
  EXPECT_EQ(LastNote(), "赌倍成功");
  EXPECT_EQ(laba.ResultLine(), "宝石5个 X 1024");
  // A lost turn: the take area does nothing, closing remains.
  laba.Choice = 1;
  laba.StartDoubling(0);
  for (int frame = 0; frame < 500 && laba.State == LabaState::Doubling; ++frame) {
    qm_NowTime += 20;
    laba.DoublingStep();
  }
  EXPECT_EQ(laba.Multiplier, 0u);
  EXPECT_EQ(LastNote(), "赌倍失败");
  // This is the point at which the next test takes its prize. With the multiplier at 0 the same
  // click must send nothing.
  laba.MouseDown({}, 470, 300);
  EXPECT_TRUE(SentHex().empty());
  laba.CloseClick();
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"31 42"}));
  EXPECT_EQ(LotteryView().MallSlotMachine(), nullptr);
}

TEST_F(SlotMachines, TakingThePrizeSendsTheTakeAndTheClose) {
  // With the same prize on every place the result can be taken without knowing where the light
  // stops.
  role.LabaPrizes.fill(3);
  TZor_Laba& laba = LotteryView().MakeMallSlotMachine();
  laba.TakeResult(3);
  RunLight(laba, 22);
  EXPECT_EQ(laba.ResultLine(), "娱乐币300 两 X 1");
  laba.MouseDown({}, 470, 300);
  // One click sends both messages, the take before the close, and the window is gone afterwards.
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"31 41 03", "31 42"}));
  EXPECT_EQ(LotteryView().MallSlotMachine(), nullptr);
  // Neighbouring ids may be drawn differently: 34362 and 34463 borrow the picture of another id,
  // while 34364 is drawn with its own. An id without a mapping, such as 45430, simply follows the
  // prefix.
  const std::pair<uint16_t, const char*> pictures[] = {{1, "Lab1"},         {4, "Lab58181"},     {28301, "Lab28282"},
                                                      {34362, "Lab34110"},  {34463, "Lab34210"}, {34364, "Lab34364"},
                                                      {0, "Lab0"},          {45430, "Lab45430"}};
  for (const auto& [prize, picture] : pictures) EXPECT_EQ(TZor_Laba::PrizePicture(prize), picture) << prize;
}

// The prizes chosen in the prize-group window stand on the machine the
// server's yes (50/96) opens, each as its label picture: the card prizes and
// the later sets of a season's boxes show the picture of their first kind.
TEST_F(SlotMachines, TheOpenedMachineShowsEachChosenPrizeByItsLabel) {
  widget_test::RecordingCanvas canvas;
  const std::map<uint16_t, std::string> labels{
      {34463, "Lab34210"}, {28308, "Lab28170"}, {28307, "Lab28202"}, {28301, "Lab28282"}, {58181, "Lab58181"},
      {28170, "Lab28170"}, {28205, "Lab28205"}, {28168, "Lab28168"}, {58383, "Lab58383"}};
  int32_t index = 100;
  // Prizes 28170 and 28308 share a label, so the nine prizes need eight pictures. Indices start at
  // 100, which keeps them apart from the 0 that a lookup of a missing picture gives below.
  for (const auto& [prize, label] : labels)
    if (!canvas.names.contains(label)) canvas.names[label] = index++;
  Tqm_WidgetCanvas* kept = SetWidgetCanvas(&canvas);
  Tqm_StageCtrl stage;
  globals.Set(qm_StageCtrl, &stage);
  OpenLabaSelect2();
  TZor_Laba_Select2& w = *LotteryView().PrizeGroupChoice();
  const auto click = [&w](int g, int s) { w.MouseDown({}, w.Left + 20 + 200 * g, w.Top + 82 + 21 * s); };
  // Item 23, counted from 0, lies below the first page of 14 rows. The clicks go by visible row,
  // so with TopRow at 10 the item is on row 23 - 10 = 13, the last one shown.
  for (int i = 0; i < 10; ++i) w.Columns[0].ListDown();
  click(0, 23 - w.Columns[0].TopRow);  // 34463
  for (int s : {11, 12, 13}) click(1, s);  // 28308, 28307, 28301
  for (int s : {0, 1, 2, 3, 4}) click(2, s);
  w.OkClick();
  ASSERT_EQ(LotteryView().PrizeGroupChoice(), nullptr);
  // The choice window only sends its request. The machine itself appears when this answer arrives,
  // so it must be dispatched before the machine can be painted.
  stage.Dispatch(0x32, std::string("\x60\x01", 2));
  ASSERT_NE(LotteryView().MallSlotMachine(), nullptr);
  // Calls recorded while the windows opened are dropped, so that the positions below come from
  // this one Paint.
  canvas.calls.clear();
  LotteryView().MallSlotMachine()->Paint();
  std::map<std::pair<int32_t, int32_t>, int32_t> drawn;
  for (const widget_test::Call& c : canvas.Of("pic")) drawn[{c.x, c.y}] = c.index;
  for (int32_t k = 1; k <= 22; ++k) {
    const uint16_t prize = role.LabaPrizes[static_cast<size_t>(k - 1)];
    ASSERT_TRUE(labels.contains(prize)) << k << " " << prize;
    const LabaPoint p = ZorLabaRing(k);
    // Pictures sit 2 pixels inside their place. Where nothing was drawn the map gives 0, which
    // matches no picture and fails.
    EXPECT_EQ(drawn[std::make_pair(p.X + 2, p.Y + 2)], canvas.names[labels.at(prize)]) << k << " " << prize;
  }
  // The recording canvas is a local of this test, so the previous canvas goes back before it ends.
  SetWidgetCanvas(kept);
  LotteryView().MallSlotMachine()->CloseClick();
}

// The three groups take one, three and five choices, nine in all. A choice beyond a group's limit
// is refused with a notice, and a click on a chosen row releases it.
TEST_F(SlotMachines, ThePrizeGroupChoiceSendsNineIdsAndLaysOutTwentyTwoPlaces) {
  OpenLabaSelect2();
  TZor_Laba_Select2& w = *LotteryView().PrizeGroupChoice();
  EXPECT_EQ(w.Columns[0].VisibleRows, 14);
  EXPECT_EQ(w.Columns[1].VisibleRows, 14);
  for (size_t i = 0; i < 32; ++i) {
    const bool bundle = PrizeGroupC[i] >= 45421 && PrizeGroupC[i] <= 45440;
    EXPECT_EQ(w.Columns[2].Names[i].ends_with("X5"), bundle) << i;
  }
  // Row s of group g at (window + 18 + 200g, window + 80 + 21s).
  const auto click = [&w](int g, int s) { w.MouseDown({}, w.Left + 20 + 200 * g, w.Top + 82 + 21 * s); };
  click(0, 0);
  click(0, 1);
  // Group A is full after one choice, so the second row is refused until the first has been
  // clicked again.
  EXPECT_EQ(LastNote(), "A:组选项上限已满");
  click(0, 0);  // un-chooses
  click(0, 1);
  w.OkClick();
  // One group alone is not enough: the window stays open, and the choice in group A still counts
  // when OK is pressed again below.
  EXPECT_EQ(LastNote(), "尚未完成,各组选项");
  // Three choices fill group B, so row 5 is refused as the fourth and must not show up among the
  // ids sent.
  for (int s : {0, 2, 13}) click(1, s);
  click(1, 5);
  EXPECT_EQ(LastNote(), "B:组选项上限已满");
  w.Columns[2].ListDown();
  EXPECT_EQ(w.Columns[2].TopRow, 1);
  for (int s : {0, 1, 9, 10, 13}) click(2, s);  // items 1, 2, 10, 11, 14
  w.OkClick();
  // Each id is sent as two bytes, low byte first: 66 85 is 0x8566, or 34150. The ids go by group,
  // first the one of A, then the three of B and the five of C.
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"31 3F 66 85 2E 86 1A 86 8D 6E 0A 6E 2D 6E 6D B1 6E B1 71 B1"}));
  EXPECT_EQ(LotteryView().PrizeGroupChoice(), nullptr);
  std::map<uint16_t, int> counts;
  for (const uint16_t id : role.LabaPrizes) ++counts[id];
  // A choice of group A is laid out once, one of group B twice and one of group C three times: 1 +
  // 3 × 2 + 5 × 3 = 22, exactly the places of the ring.
  const std::map<uint16_t, int> expected{{34150, 1}, {34350, 2}, {34330, 2}, {28301, 2}, {28170, 3},
                                         {28205, 3}, {45421, 3}, {45422, 3}, {45425, 3}};
  EXPECT_EQ(counts, expected);
}

TEST_F(SlotMachines, TheChoiceColumnScrollsWithinItsPage) {
  ChoiceColumn column;
  column.Fill(std::vector<std::string>(24, "x"));
  for (int i = 0; i < 15; ++i) column.ListDown();
  // Of 24 rows 14 are shown, so the top row stops at 24 - 14 = 10 even after 15 steps. A list that
  // just fills the page, as below, does not scroll.
  EXPECT_EQ(column.TopRow, 10);
  for (int i = 0; i < 15; ++i) column.ListUp();
  EXPECT_EQ(column.TopRow, 0);
  ChoiceColumn full;
  full.Fill(std::vector<std::string>(14, "x"));
  full.ListDown();
  EXPECT_EQ(full.TopRow, 0);
}

// Follows one box from its first buttons to the next box. Flags record which buttons are used up,
// and the buttons are hit once by coordinates and once by handler to show that both ways obey the
// flags.
TEST_F(SlotMachines, TreasureBoxButtonsFollowTheLayoutAndTheFlags) {
  role.AddItem(TDru_Laba::kSilverKey, 1, 0, 0);
  std::array<LabaPrizeRec, 18> received{};
  for (size_t k = 0; k < 18; ++k) received[k] = {1, static_cast<uint16_t>(700 + k), 1};
  OpenDruLaba(received);
  TDru_Laba& box = *LotteryView().TreasureBoxMachine();
  EXPECT_EQ(box.SilverKeys, 1);
  // Button 1 then 4 are both taken; afterwards 1 and 4 send nothing.
  box.MouseDown({}, 170, 350);
  box.MouseDown({}, 170, 395);
  box.Button1Click();
  box.Button4Click();
  // Two messages for four presses: buttons 1 and 4 each work once for a box.
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"31 A3", "31 9D"}));
  // Auto-open on; a result, then button 5 goes on to the next box.
  role.AddItem(TDru_Laba::kBox, 1, 0, 0);
  box.Button6Click();
  EXPECT_TRUE(box.ButtonFlags[5]);
  box.TakeResult({1, 705, 1});
  RunLight(box, 18);
  box.Button3Click();
  box.Button5Click();
  // Going on passes through a close and an open: 31 9C is also what CloseClick sends at the end of
  // this test, and 31 99 is the request made by the box pop-up of kind 1.
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"31 9B", "31 9C", "31 99"}));
  // The next box starts with its buttons free and without a target. The auto-open flag alone
  // carries over, as it applies to the run of boxes and not to one box.
  EXPECT_EQ(box.ButtonFlags, (std::array<bool, 6>{false, false, false, false, false, true}));
  EXPECT_EQ(box.Target, 0);
  // The golden key refuses raising the stake and auto-open.
  role.KeyInUse = TDru_Laba::kGoldenKey;
  box.Button6Click();
  EXPECT_EQ(LastNote(), "「黄金钥匙」不能使用此功能!");
  box.CloseClick();
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"31 9C"}));
  // Closing also clears the key in use, which would otherwise decide the mode of the next box.
  EXPECT_EQ(role.KeyInUse, 0);
}

// A button answers presses on its 108 x 34 picture only: button 2 of the
// normal layout lies at (306, 343).
TEST_F(SlotMachines, TreasureBoxButtonsAnswerOnlyOnTheirPicture) {
  role.AddItem(TDru_Laba::kSilverKey, 1, 0, 0);
  OpenDruLaba({});
  TDru_Laba& box = *LotteryView().TreasureBoxMachine();
  // The picture covers x from 306 to 413 and y from 343 to 376, since 306 + 108 and 343 + 34 are
  // already outside. The first two cases hit opposite corners, the others miss by one pixel. Both
  // hits send, so button 2 is not used up by a press.
  const struct {
    int32_t x, y;
    bool pressed;
  } cases[] = {{306, 343, true}, {413, 376, true}, {414, 343, false}, {306, 377, false}, {305, 360, false}, {360, 342, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    box.MouseDown({}, c.x, c.y);
    EXPECT_EQ(SentHex(), c.pressed ? std::vector<std::string>{"31 9A"} : std::vector<std::string>{});
  }
}

// For a special box the count in the result decides the item, and the item id sent with it is used
// only when the count has no mapping, as with 3.
TEST_F(SlotMachines, SpecialBoxPrizesMapTheirCountAndClearTheBoxInUse) {
  LotteryView lottery;
  const std::pair<uint8_t, std::set<uint16_t>> map[] = {
      {1, {37269, 37271, 37511}}, {2, {37272, 37273}}, {5, {37274, 37275}}, {10, {37276}},
      {26, {37510}},              {66, {37270}},       {3, {4242}}};
  for (const auto& [count, items] : map) {
    // Some counts allow several items and the call may give any of them, so each is asked 20
    // times. Each answer has to lie in the set.
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(items.contains(TDru_Laba::SpecialBoxItem(count, 4242))) << int(count);
  }
  AddItem(37276, "金鼠");
  AddItem(TDru_Laba::kSpecialBoxName, "宝盒");
  // A special-box result with the window closed is noted, and a key box
  // opened afterwards has the normal layout.
  role.KeyInUse = TDru_Laba::kSpecialBox;
  // Count 10 maps to 37276, so the notice names that item and not 4242. The key in use must be
  // cleared even though no window is there to do it on closing.
  DruLabaResult({1, 4242, 10});
  EXPECT_EQ(LastNote(), "恭喜获得金鼠宝盒10个");
  EXPECT_EQ(role.KeyInUse, 0);
  EXPECT_EQ(TDru_Laba::CurrentMode(), TDru_Laba::Mode::Normal);
  // With the window open the prize of count 10 runs to a 37276 place.
  role.KeyInUse = TDru_Laba::kSpecialBox;
  std::array<LabaPrizeRec, 18> ring{};
  for (auto& p : ring) p = {1, 37269, 1};
  ring[11] = {1, 37276, 1};
  OpenDruLaba(ring);
  lottery.TreasureBoxMachine()->TakeResult({1, 4242, 10});
  // Target is 0 when no place matches, and the next line would then read before the start of the
  // prizes. The place is checked by its item, as the layout need not keep the order received.
  ASSERT_GT(lottery.TreasureBoxMachine()->Target, 0);
  EXPECT_EQ(role.BoxPrizes[lottery.TreasureBoxMachine()->Target - 1].ItemId, 37276);
  lottery.TreasureBoxMachine()->CloseClick();  // no box item to use: the win text, the box done
  EXPECT_EQ(LastNote(), "恭喜获得金鼠宝盒10个");
  EXPECT_EQ(role.KeyInUse, 0);
  EXPECT_TRUE(SentHex().empty());
}

// Reels run on a fake clock until all three have stopped (bounded).
void RunReels(TDrel_Laba& m) {
  for (int frame = 0; frame < 20000 && !m.ResultShown; ++frame) {
    qm_NowTime += 20;
    m.TickReels();
  }
}

// Runs each case twice in one window, since the second spin starts from wherever the reels came to
// rest. A symbol prize must end with that symbol on all three reels, any other prize with three
// different ones.
TEST_F(SlotMachines, ReelsStopOnTheLineOrOnThreeDifferentSymbols) {
  const uint8_t speeds[][2] = {{1, 10}, {4, 20}, {9, 30}, {12, 40}, {13, 50}, {41, 50}, {42, 40},
                               {47, 30}, {48, 20}, {54, 10}, {55, 50}};
  for (const auto& [count, speed] : speeds) EXPECT_EQ(TDrel_Laba::ReelSpeedAt(count), speed) << int(count);
  const struct {
    uint8_t kind;
    uint16_t prize;
    bool line;
  } cases[] = {
      {1, 48016, true},    // a symbol
      {1, 40759, false},   // a consolation prize
      {1, 12345, false},   // no symbol and no consolation: stops like one
      {1, 0, false},       // an empty consolation entry
      {5, 58643, true},    // kind 5 maps its prize onto a symbol
  };
  for (const auto& c : cases) {
    OpenDrelLaba(c.kind);
    TDrel_Laba& m = *LotteryView().SlotMachine();
    for (int spin = 0; spin < 2; ++spin) {  // a second spin in the same window
      // RunReels ends as soon as a result is shown, so the flag of the previous spin has to be
      // taken back first.
      m.ResultShown = false;
      m.StartSpin(c.prize);
      for (size_t r = 0; r < 3; ++r) {
        // A strip has nine symbols, and 46 to 54 are nine counts in a row. Whatever symbol a reel
        // starts on, one of these counts brings the wanted one to the window.
        EXPECT_GE(m.ReelStop[r], 46) << c.prize;
        EXPECT_LE(m.ReelStop[r], 54) << c.prize;
      }
      RunReels(m);
      ASSERT_TRUE(m.ResultShown) << c.prize;
      std::set<uint16_t> shown;
      for (size_t r = 0; r < 3; ++r) {
        EXPECT_EQ(m.ReelCount[r], m.ReelStop[r]);
        // The strip holds indices into Prizes, not item ids, so the shown item takes two lookups:
        // the reel's position to an index, and that index to the prize.
        shown.insert(m.Prizes[m.ReelStrip[r][m.ReelSymbol[r]]].ItemId);
      }
      if (c.line) {
        // Kind 5 does not show the prize's own id. For 58643 the line is made of the first symbol
        // of the machine.
        const uint16_t symbol = c.kind == 5 ? m.Prizes[0].ItemId : c.prize;
        EXPECT_EQ(shown, std::set<uint16_t>{symbol}) << c.prize;
      } else {
        EXPECT_EQ(shown.size(), 3u) << c.prize;
      }
    }
    m.CloseClick();
  }
}

// Notes where the large item pictures and the memory pictures of a frame land
// on the screen.
class ReelCanvas : public Tqm_WidgetCanvas {
 public:
  struct Piece {
    const Tqm_MemSur* source;  // null: a large item picture drawn whole
    TRect screen;
  };
  void DrawItemJpeg(int32_t x, int32_t y, uint16_t) override { pieces.push_back({nullptr, {x, y, x + 120, y + 120}}); }
  // The rectangle gives the part cut from the source, so the area on the screen has the size of
  // that part at the drawing position. A picture clipped to 30 rows is noted as 30 high.
  void DrawMem(int32_t x, int32_t y, const Tqm_MemSur& source, const TRect& r, bool) override {
    pieces.push_back({&source, {x, y, x + r.Right - r.Left, y + r.Bottom - r.Top}});
  }
  std::vector<Piece> pieces;
};

// Checks every frame of a spin: each reel's pieces must stay in a window of 120 by 120 pixels,
// fill its height exactly and come from the current symbol or the one after it.
TEST_F(SlotMachines, SpinningReelsStayInsideTheirWindowsAndShowTheSymbolPictures) {
  OpenDrelLaba(1);
  TDrel_Laba& m = *LotteryView().SlotMachine();
  m.StartSpin(48016);
  ReelCanvas canvas;
  Tqm_WidgetCanvas* previous = SetWidgetCanvas(&canvas);
  bool shifted = false;
  for (int frame = 0; frame < 400 && m.Spinning; ++frame) {
    qm_NowTime += 20;
    canvas.pieces.clear();
    m.Draw(menu);
    // Draw itself can end the spin. That last frame is left out, because the checks below describe
    // moving reels.
    if (!m.Spinning) break;
    std::array<int32_t, 3> covered{};
    for (const ReelCanvas::Piece& p : canvas.pieces) {
      ASSERT_NE(p.source, nullptr) << "frame " << frame;  // no picture decoded and drawn whole
      const int32_t dx = p.screen.Left - (m.Left + 40);
      // The reels start 40, 250 and 460 pixels from the window's left edge. A distance of 420 from
      // the first one is 2 × 210 and so belongs to reel 2, counted from 0; anything between these
      // positions fails.
      ASSERT_TRUE(dx >= 0 && dx % 210 == 0 && dx / 210 < 3) << "frame " << frame << " x " << p.screen.Left;
      const size_t r = static_cast<size_t>(dx / 210);
      EXPECT_EQ(p.screen.Right, p.screen.Left + 120);
      EXPECT_GE(p.screen.Top, m.Top + 80) << "frame " << frame << " reel " << r;
      EXPECT_LE(p.screen.Bottom, m.Top + 200) << "frame " << frame << " reel " << r;
      const uint8_t shown = m.ReelStrip[r][m.ReelSymbol[r]];
      // A strip is a loop, so symbol 8 is followed by symbol 0.
      const uint8_t next = m.ReelStrip[r][m.ReelSymbol[r] == 8 ? 0 : m.ReelSymbol[r] + 1];
      EXPECT_TRUE(p.source == &m.SymbolPics[shown] || p.source == &m.SymbolPics[next]);
      // Between two symbols a reel is drawn in two parts, for example 30 and 90 rows. Together
      // they must give 120: less would leave a gap, more an overlap.
      covered[r] += p.screen.Bottom - p.screen.Top;
      if (m.ReelOffset[r] > 0) shifted = true;
    }
    for (size_t r = 0; r < 3; ++r) EXPECT_EQ(covered[r], 120) << "frame " << frame << " reel " << r;
  }
  SetWidgetCanvas(previous);
  // Without this the test could pass on resting reels alone, where a single whole picture already
  // fills the window.
  EXPECT_TRUE(shifted);
  m.CloseClick();
}

// The same lever point sends a different request for each kind. A kind given as an item id, here
// 60001, becomes kind 10 and needs that item in the bag.
TEST_F(SlotMachines, LeverPullsByKind) {
  LotteryView lottery;
  const int32_t leverX = 75 + 622 + 10, leverY = 50 + 40;
  OpenDrelLaba(4);
  lottery.SlotMachine()->MouseDown({}, leverX, leverY);
  lottery.SlotMachine()->CloseClick();
  OpenDrelLaba(9);
  lottery.SlotMachine()->MouseDown({}, leverX, leverY);
  lottery.SlotMachine()->CloseClick();
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"31 88", "31 B7"}));
  OpenDrelLaba(60001);  // a ticket of its own
  EXPECT_EQ(lottery.SlotMachine()->MachineKind, 10);
  lottery.SlotMachine()->MouseDown({}, leverX, leverY);
  EXPECT_EQ(LastNote(), "拉霸券不足!");
  role.AddItem(60001, 1, 0, 0);
  lottery.SlotMachine()->MouseDown({}, leverX, leverY);
  // The ticket goes into the request with its low byte first: 60001 is 0xEA61, sent as 61 EA. The
  // pull refused above added nothing to the record.
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"A2 32 61 EA"}));
  // A bonus prize is spun at the next pull without a request.
  lottery.SlotMachine()->SetBonusPrize(77);
  lottery.SlotMachine()->MouseDown({}, leverX, leverY);
  EXPECT_TRUE(lottery.SlotMachine()->Spinning);
  EXPECT_TRUE(SentHex().empty());
}

// Poking takes three steps: a click hides the grid for the question, a yes sends the request, and
// until the result arrives the grid takes no further cell.
TEST_F(SlotMachines, PokeGridAsksOncePokesOnceAndCloses) {
  std::array<uint8_t, 100> cells{};
  cells[1] = 1;  // column 1, row 2
  OpenHappyPoke(0x0102, 0xA0B0C0D0, cells);
  TZor_HappyPoke& grid = *LotteryView().PokeGrid();
  // The flat list runs column by column: entry 1 is the second row of the first column. Cells is
  // indexed from 0, column first.
  EXPECT_EQ(grid.Cells[0][1], 1);
  const auto cell = [&grid](int c, int r) { grid.MouseDown({}, grid.Left + 25 + 65 * (c - 1), grid.Top + 90 + 40 * (r - 1)); };
  cell(1, 2);  // poked already
  EXPECT_TRUE(grid.Visible);
  cell(3, 4);
  EXPECT_FALSE(grid.Visible);
  grid.PokeAnswer(2);  // no
  // A no sends nothing and leaves the grid ready, so the same cell can be asked for again.
  EXPECT_TRUE(grid.Ready);
  cell(3, 4);
  grid.PokeAnswer(1);
  // After 31 46 come the two numbers given on opening, low byte first, 0x0102 as 02 01 and
  // 0xA0B0C0D0 as D0 C0 B0 A0, then column 3 and row 4 counted from 1.
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"31 46 02 01 D0 C0 B0 A0 03 04"}));
  EXPECT_FALSE(grid.Ready);
  cell(5, 5);
  EXPECT_TRUE(grid.Visible);  // no question while waiting
  grid.Update(0xA0B0C0D0, 0, 0, 39, 54, 5);
  grid.Update(0xA0B0C0D0, 11, 3, 39, 54, 5);  // outside the grid: dropped
  grid.Update(1, 4, 4, 1, 1, 1);              // another board: ignored
  EXPECT_EQ(grid.CounterB, 54);
  EXPECT_EQ(grid.CounterA, 5);
  // A result for this board marks its cell and makes the grid ready again. Result 5, further down,
  // gives a notice but leaves its cell unpoked.
  grid.TakeResult(0xA0B0C0D0, 3, 4, 3, 0, 0);
  EXPECT_EQ(LastNote(), "安慰奖..");
  EXPECT_EQ(grid.Cells[2][3], 1);
  EXPECT_TRUE(grid.Ready);
  grid.TakeResult(0xA0B0C0D0, 5, 5, 5, 0, 0);
  EXPECT_EQ(LastNote(), "点数不足");
  EXPECT_EQ(grid.Cells[4][4], 0);
  grid.TakeResult(0xA0B0C0D0, 0, 11, 4, 0, 0);  // outside the grid: no cell
  grid.TakeResult(7, 1, 1, 4, 0, 0);            // another board closes
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"31 47"}));
  EXPECT_EQ(LotteryView().PokeGrid(), nullptr);
}

// Each of the four tiers takes one option. The claim also needs an issue number, which is read
// from the prize window, so the menu cannot finish without that window.
TEST_F(SlotMachines, LottoExchangeClaimsOneOptionPerTier) {
  LotteryView lottery;
  // Not deleted here: SetUp has registered this global with globals.Free.
  qm_ControlForm = new Tqm_ControlForm();
  OpenLotto2();
  TZor_Lotto2& menu2 = *lottery.ExchangeMenu();
  EXPECT_TRUE(menu2.Columns[1].Names[1].ends_with("X0"));
  EXPECT_EQ(menu2.Columns[3].Count, 2);
  EXPECT_EQ(menu2.Columns[3].VisibleRows, 2);
  qm_ControlForm->ExchangeQuantities = {4, 5, 6, 7};
  // Opening the menu again refreshes the quantities in the window already there, so menu2 stays
  // valid.
  OpenLotto2();
  EXPECT_TRUE(menu2.Columns[3].Names[0].ends_with("X7"));
  EXPECT_TRUE(menu2.Columns[0].Names[0].ends_with("X2"));
  // The third and fourth tiers share a column on the screen: both start at x 420, the fourth
  // further down at y 252.
  const int32_t xs[4] = {20, 220, 420, 420}, ys[4] = {82, 82, 82, 252};
  for (int t = 0; t < 4; ++t) menu2.MouseDown({}, menu2.Left + xs[t], menu2.Top + ys[t]);
  menu2.MouseDown({}, menu2.Left + 420, menu2.Top + 252 + 21);
  EXPECT_EQ(LastNote(), "四奖,普奖:选项上限已满");
  // Without the prize window there is no issue to claim.
  menu2.OkClick();
  EXPECT_EQ(LastNote(), "请选择期数");
  EXPECT_TRUE(SentHex().empty());
  ASSERT_NE(lottery.ExchangeMenu(), nullptr);
  lottery.PlaceTicketWindow(std::make_unique<TB_SelectNumForm>());
  lottery.PlacePrizeWindow(std::make_unique<TB_Num_Gift_Form>());
  // Drops whatever the two new windows may have sent, so that the check below sees the claim
  // alone.
  sent.clear();
  // The issue travels in two bytes, which hold at most 65535. So 70000 is refused like a missing
  // issue, and the menu stays open.
  lottery.PrizeWindow()->IssueCombo->SetText("70000");
  menu2.OkClick();
  EXPECT_EQ(LastNote(), "请选择期数");
  lottery.PrizeWindow()->IssueCombo->SetText("300");
  lottery.PrizeWindow()->ClaimChoice = 6;
  menu2.OkClick();
  // 300 is 0x012C and goes out as 2C 01. The 06 is the claim choice, and the four 01 are the
  // chosen options, counted from 1, so the first row of each tier gives 1.
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"A2 1C 2C 01 06 01 01 01 01"}));
  EXPECT_EQ(lottery.ExchangeMenu(), nullptr);
}

// A ticket needs at least 300, as 299 and 300 show on both sides. The amount of 3000000000 is
// beyond a signed 32-bit number and would look negative if the money were compared as one.
TEST_F(SlotMachines, TheSmallLotteryChecksMoneyAndNumbers) {
  LotteryView lottery;
  const struct {
    int64_t money;
    const char* fields[3];
    const char* note;
    std::vector<std::string> sent;
  } cases[] = {
      {299, {"1", "2", "3"}, "钱不够", {}},
      {300, {"0", "31", "7"}, "", {"84 00 1F 07"}},
      {3000000000, {"0", "31", "7"}, "", {"84 00 1F 07"}},
      {300, {"0", "32", "7"}, "请于每个栏位输入 0 - 31 的数字", {}},
      {300, {"-1", "3", "7"}, "请于每个栏位输入 0 - 31 的数字", {}},
      {300, {"1", "", "7"}, "请于每个栏位输入 0 - 31 的数字", {}},
      {300, {"1", "a", "7"}, "请于每个栏位输入 0 - 31 的数字", {}},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so that an empty LastNote means that this purchase gave no notice.
    notes.Notices.clear();
    role.FMoney = static_cast<uint32_t>(c.money);
    OpenLotteryHandle();
    OpenLotteryHandle();  // the open window is reused
    for (size_t i = 0; i < 3; ++i) lottery.LotteryWindow()->NumberEdits[i]->SetText(c.fields[i]);
    lottery.LotteryWindow()->BuyClick();
    EXPECT_EQ(LastNote(), c.note) << c.money << c.fields[1];
    EXPECT_EQ(SentHex(), c.sent) << c.fields[1];
    // The window closes exactly when the ticket was sent. After a refusal it stays open for
    // correction and is cancelled below, so the next case starts with a new one.
    EXPECT_EQ(lottery.LotteryWindow() == nullptr, !c.sent.empty());
    if (lottery.LotteryWindow()) lottery.LotteryWindow()->CancelClick();
  }
  // Tab from the third field returns to the first.
  OpenLotteryHandle();
  lottery.LotteryWindow()->NumberEdits[2]->OnTab();
  EXPECT_EQ(menu.Active, lottery.LotteryWindow()->NumberEdits[0]);
}

}  // namespace slot_machines_test

namespace slot_machines_test {

// The pop-up lives on the clock alone: each Draw looks at the time since it opened. At 2400 ms it
// is still there, at 2420 ms it sends the request of its kind and goes. Kind 7 has no request and
// just goes.
TEST_F(SlotMachines, TheBoxPopupShowsItsPhasesAndFinishesOnceWithItsRequest) {
  const struct {
    uint8_t kind;
    std::vector<std::string> sent;
  } cases[] = {{0, {"31 7F"}}, {1, {"31 99"}}, {2, {"31 83"}}, {3, {"31 B1"}}, {7, {}}};
  for (const auto& c : cases) {
    qm_NowTime = 5000;
    OpenBoxPopup(c.kind);
    TZor_ShowBmp* popup = LotteryView().BoxPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(menu.ModalRoot, popup);
    for (const uint32_t t : {900u, 1100u, 2400u}) {
      qm_NowTime = 5000 + t;
      popup->Draw(menu);
      EXPECT_TRUE(SentHex().empty()) << t;
    }
    qm_NowTime = 5000 + 2420;
    popup->Draw(menu);
    EXPECT_EQ(SentHex(), c.sent) << int(c.kind);
    EXPECT_EQ(LotteryView().BoxPopup(), nullptr);
    menu.ResetForms();  // frees the finished pop-up
  }
}

TEST_F(SlotMachines, TheRankingKeepsTwentyRanksAndItsFirstTotal) {
  LotteryView lottery;
  const auto record = [](uint32_t opened, const std::string& player, const std::string& server) {
    // A record has 42 bytes: the boxes opened at 8, a length byte at 12 with 16 bytes of name from
    // 13, and another length byte at 29 with 12 bytes of server from 30.
    std::string r(42, '\0');
    r[8] = static_cast<char>(opened);
    // The length byte holds the full length even where the text is cut. For a name of 20 letters
    // it says 20 over a field of 16, so the reader has to limit it itself.
    r[12] = static_cast<char>(player.size());
    r.replace(13, std::min<size_t>(player.size(), 16), player.substr(0, 16));
    r[29] = static_cast<char>(server.size());
    r.replace(30, std::min<size_t>(server.size(), 12), server.substr(0, 12));
    return r;
  };
  // The total comes first in two bytes, 0x012C or 300. The third record is cut to 20 bytes, which
  // still hold the name carol but end before the server's length byte.
  std::string payload = std::string("\x2C\x01", 2) + record(9, "alice", "east") +
                        record(7, std::string(20, 'p'), std::string(15, 's')) + record(5, "carol", "west").substr(0, 20);
  TakeBoxRanking(payload);
  ASSERT_NE(lottery.RankingWindow(), nullptr);
  EXPECT_EQ(lottery.RankingWindow()->BoxRankTotal, 300);
  // The list keeps 20 rows although three records came in; the ranks without a record stay empty.
  EXPECT_EQ(lottery.RankingWindow()->Rows.Count, 20);
  EXPECT_EQ(lottery.BoxRanking()[0].PlayerName, "alice");
  EXPECT_EQ(lottery.BoxRanking()[0].BoxesOpened, 9u);
  EXPECT_EQ(lottery.BoxRanking()[1].PlayerName, std::string(16, 'p'));
  EXPECT_EQ(lottery.BoxRanking()[1].ServerName, std::string(12, 's'));
  EXPECT_EQ(lottery.BoxRanking()[2].PlayerName, "carol");  // a short last record
  EXPECT_EQ(lottery.BoxRanking()[2].ServerName, "");
  EXPECT_TRUE(lottery.BoxRanking()[3].PlayerName.empty());
  // A second ranking replaces the ranks; the total stays the first one.
  TakeBoxRanking(std::string("\x05\x00", 2) + record(1, "dave", "north"));
  EXPECT_EQ(lottery.RankingWindow()->BoxRankTotal, 300);
  EXPECT_EQ(lottery.BoxRanking()[0].PlayerName, "dave");
  EXPECT_TRUE(lottery.BoxRanking()[1].PlayerName.empty());
  for (int i = 0; i < 10; ++i) lottery.RankingWindow()->Rows.ListDown();
  // Of 20 rows 14 are visible, so ten steps stop at 20 - 14 = 6.
  EXPECT_EQ(lottery.RankingWindow()->Rows.TopRow, 6);
  // The close button ends a pick begun over the ranking too.
  Tqm_Cursor cursor;
  test_support::ScopedGlobal cursorGuard(qm_Cursor, &cursor);
  // Puts the cursor into a pick first, so that the two zeros below can only come from the close
  // button.
  cursor.ChangeCursor(6);
  cursor.PickMode = 1;
  lottery.RankingWindow()->CloseButton->MouseDown({}, 0, 0);
  EXPECT_EQ(lottery.RankingWindow(), nullptr);
  EXPECT_EQ(cursor.CurrentCursor, 0);
  EXPECT_EQ(cursor.PickMode, 0);
}

}  // namespace slot_machines_test

// The top-ten notice board and board, the little ghost's window (on a fake
// frame clock), the rebirth point redistribution and the background music
// choice.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/game_events.h"
#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "features/competitions/drel_billboard.h"
#include "features/items/wex_transmigration.h"
#include "features/music/b_setbackmusicform.h"
#include "features/pets/b_devilform.h"
#include "features/skills/wex_delskillform.h"
#include "graphics/input_router.h"
#include "graphics/kits/kit_hooks.h"
#include "graphics/mrgfile.h"
#include "graphics/sound_manager.h"
#include "graphics/widgets/widget_fixture.h"
#include "list_answers_fixture.h"
#include "protocol/qm_musicchoice.h"
#include "shell/input_wiring.h"
#include "shell/qm_stagectrl.h"
#include "support/views/competitions_view.h"
#include "support/views/items_view.h"
#include "support/views/music_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/pets_view.h"
#include "support/views/skills_view.h"
#include "ui/input/qm_inputrouter.h"
#include "ui/qm_msgbox.h"

namespace service_windows_test {

class ServiceWindows : public list_answers_test::ListAnswersTest {
 protected:
  void SetUp() override {
    ListAnswersTest::SetUp();
    ResetAnswers();
    globals.Keep(MusicFormHooks, MusicChoice);
    MusicFormHooks.MusicKind = [this] { return musicKind; };
    MusicChoice = TMusicChoice{};
    // The music player on the recording back end, music switched on.
    SoundManager = std::make_unique<TsoundForm>(std::vector<std::unique_ptr<Tqm_MrgFile>>{},
                                                platform::AudioBackend::Recording);
    if (!SoundManager->MusicOn()) SoundManager->ToggleMusic();
    CurrentMusicName.clear();
  }
  // Message 57 as the server sends it.
  void TopTen(const std::string& payload) { stage.Dispatch(0x39, payload); }
  void TearDown() override {
    CloseBillboard();
    CloseTenBoard();
    CloseDevilForm();
    CloseMusicForm();
    CloseDelSkillForm();
    ItemsView().FreePillWindow();
    SoundManager.reset();
    LastMusicName.clear();
    CurrentMusicName.clear();
    ListAnswersTest::TearDown();
  }
  // The music that `step` had the music player start ("" none).
  template <class Step>
  std::string PlayedBy(Step step) {
    CurrentMusicName.clear();
    step();
    return CurrentMusicName;
  }
  int musicKind = 2;  // the music kind of the scene the player is in
  Tqm_StageCtrl stage;

  // The texts drawn since the calls were last cleared.
  std::vector<widget_test::Call> Texts() const { return canvas.Of("text"); }
  const widget_test::Call* TextAt(const std::string& text) const {
    for (const widget_test::Call& c : canvas.calls)
      if (c.what == "text" && c.text == text) return &c;
    return nullptr;
  }
  void MouseAt(int32_t x, int32_t y) {
    handler.MouseX = x;
    handler.MouseY = y;
  }
};

// ---- top ten ----------------------------------------------------------------------------

TEST_F(ServiceWindows, NoticeBoardEntriesSendTheirListCodes) {
  const struct {
    int kind, index;
    int code;
    const char* entry;
  } cases[] = {{1, 0, 2, "十大恶人"},  {1, 6, 8, "十大组织"},   {1, 7, 10, "十大历练"},
               {1, 8, 40, "十大金头脑"}, {1, 9, 41, "十大名官"}, {2, 0, 12, "十大伐木"},
               {2, 10, 22, "十大厨师"}, {3, 0, 23, "天山派"},    {3, 16, 39, "无 门 派"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.index));
    sent.clear();
    OpenBillboard(c.kind);
    ASSERT_NE(CompetitionsView().DrelBillboard(), nullptr);
    EXPECT_EQ(CompetitionsView().DrelBillboard()->Entries[static_cast<size_t>(c.index)], c.entry);
    const TRect r = CompetitionsView().DrelBillboard()->EntryRect(c.index);
    CompetitionsView().DrelBillboard()->MouseDown({}, r.Left + 1, r.Top + 1);
    EXPECT_EQ(SentHex(), std::vector<std::string>{Hex(std::string{'\x56', static_cast<char>(c.code)})});
    EXPECT_EQ(CompetitionsView().DrelBillboard(), nullptr) << "a choice closes the board";
  }
  // Layout: an entry of 8 bytes in column 0 spans left + 29 to left + 101;
  // a press between entries sends nothing and keeps the board.
  OpenBillboard(1);
  ASSERT_EQ(CompetitionsView().DrelBillboard()->Entries[0].size(), 8u);
  const TRect first = CompetitionsView().DrelBillboard()->EntryRect(0);
  EXPECT_EQ(first.Left - CompetitionsView().DrelBillboard()->Left, 29);
  EXPECT_EQ(first.Right - CompetitionsView().DrelBillboard()->Left, 101);
  sent.clear();
  CompetitionsView().DrelBillboard()->MouseDown({}, first.Left + 1, first.Bottom + 2);
  EXPECT_TRUE(sent.empty());
  EXPECT_NE(CompetitionsView().DrelBillboard(), nullptr);
  CloseBillboard();
  EXPECT_EQ(CompetitionsView().DrelBillboard(), nullptr);
}

TEST_F(ServiceWindows, TopTenBoardReadsNamesAndValues) {
  // A payload of only the category: ten empty names without hints.
  TopTen(std::string(1, '\x26'));
  ASSERT_NE(CompetitionsView().DrelTenBoard(), nullptr);
  EXPECT_EQ(CompetitionsView().DrelTenBoard()->Title, "") << "category 38 has no title";
  for (int i = 0; i < 10; ++i) EXPECT_EQ(CompetitionsView().DrelTenBoard()->Names[static_cast<size_t>(i)], "");
  CloseTenBoard();
  // Two entries; the value -5 shows -5, a second board is not opened.
  std::string p(1, '\x27');
  p += std::string("\x02" "ab", 3) + std::string("\xFB\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8);
  p += std::string("\x03" "cde", 4) + std::string(8, '\0');
  p += std::string("\x01" "z", 2);
  TopTen(p);
  ASSERT_NE(CompetitionsView().DrelTenBoard(), nullptr);
  EXPECT_EQ(CompetitionsView().DrelTenBoard()->Title, "十大金头脑");
  EXPECT_EQ(CompetitionsView().DrelTenBoard()->Names[0], "ab");
  EXPECT_EQ(CompetitionsView().DrelTenBoard()->Hint(0), "-5");
  EXPECT_EQ(CompetitionsView().DrelTenBoard()->Hint(1), "") << "a value of 0 shows no hint";
  EXPECT_EQ(CompetitionsView().DrelTenBoard()->Names[2], "z");
  EXPECT_EQ(CompetitionsView().DrelTenBoard()->Values[2], 0) << "a name that ends the payload keeps 0";
  TopTen(std::string(1, '\x01'));
  EXPECT_EQ(CompetitionsView().DrelTenBoard()->Title, "十大金头脑") << "a second message changes nothing";

  // The notice board does not open over the top-ten board.
  OpenBillboard(1);
  EXPECT_EQ(CompetitionsView().DrelBillboard(), nullptr);
}

TEST_F(ServiceWindows, BoardsDrawTheirEntriesAndCloseWithTheirButtons) {
  OpenBillboard(3);
  ASSERT_NE(CompetitionsView().DrelBillboard(), nullptr);
  TDrel_billboard& board = *CompetitionsView().DrelBillboard();
  const TRect hot = board.EntryRect(2);
  MouseAt(hot.Left + 1, hot.Top + 1);
  canvas.calls.clear();
  board.Draw(handler);
  const widget_test::Call* title = TextAt("各大门派十大高手");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(std::make_tuple(title->x, title->y, title->kind, title->textColor),
            std::make_tuple(board.Left + 32, board.Top + 15, 2, 0xFFE0));
  const std::vector<widget_test::Call> texts = Texts();
  ASSERT_EQ(texts.size(), 18u) << "the title and 17 entries";
  for (int32_t slot = 0; slot < 17; ++slot) {
    const widget_test::Call& t = texts[static_cast<size_t>(slot) + 1];
    SCOPED_TRACE(slot);
    EXPECT_EQ(t.text, board.Entries[static_cast<size_t>(slot)]);
    EXPECT_EQ(std::make_pair(t.x, t.y), std::make_pair(board.EntryRect(slot).Left, board.EntryRect(slot).Top));
    EXPECT_EQ(std::make_pair(t.textColor, t.backColor),
              slot == 2 ? std::make_pair(0xFFE0, 0xF800) : std::make_pair(0x07FF, 0));
  }
  sent.clear();
  board.CloseButton->MouseDown({}, 0, 0);
  EXPECT_EQ(CompetitionsView().DrelBillboard(), nullptr);
  EXPECT_TRUE(sent.empty());

  // The top-ten board: names on the labels, numbers as their hints, the
  // title centred over its column.
  std::string p(1, '\x04');  // 十大名人
  p += std::string("\x04" "Ajin", 5) + std::string("\x07\0\0\0\0\0\0\0", 8);
  p += std::string("\x02" "Bo", 3) + std::string(8, '\0');
  TopTen(p);
  ASSERT_NE(CompetitionsView().DrelTenBoard(), nullptr);
  TDrel_TenBoard& ten = *CompetitionsView().DrelTenBoard();
  canvas.calls.clear();
  ten.Draw(handler);
  const widget_test::Call* heading = TextAt("十大名人");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->x, ten.Left + 170 + (167 - 8 * 8) / 2);
  EXPECT_EQ(ten.Labels[0]->Caption, "Ajin");
  EXPECT_EQ(ten.Labels[0]->Hint, "7");
  EXPECT_EQ(ten.Labels[1]->Caption, "Bo");
  EXPECT_EQ(ten.Labels[1]->Hint, "") << "a value of 0 has no hint";
  EXPECT_EQ(std::make_pair(ten.Labels[5]->Left, ten.Labels[5]->Top), std::make_pair(297, 132));
  EXPECT_EQ(std::make_pair(ten.Labels[4]->Left, ten.Labels[4]->Top), std::make_pair(77, 132 + 4 * 28));
  ten.CloseButton->MouseDown({}, 0, 0);
  EXPECT_EQ(CompetitionsView().DrelTenBoard(), nullptr);
  // A name longer than the rest of the message takes that rest.
  TopTen(std::string("\x05\x02" "ab", 4) + std::string(8, '\0') + std::string("\x09" "abc", 4));
  ASSERT_NE(CompetitionsView().DrelTenBoard(), nullptr);
  EXPECT_EQ(CompetitionsView().DrelTenBoard()->Names[0], "ab");
  EXPECT_EQ(CompetitionsView().DrelTenBoard()->Names[1], "abc");
  EXPECT_EQ(CompetitionsView().DrelTenBoard()->Values[1], 0);
  CloseTenBoard();
}

// ---- the little ghost -------------------------------------------------------------------

TEST_F(ServiceWindows, GhostStagesHungerAndFrames) {
  qm_NowTime = 5000;
  TB_DevilForm& ghost = OpenDevilForm();
  const struct {
    uint16_t age;
    uint8_t stage;
  } ages[] = {{143, 0}, {144, 1}, {431, 1}, {432, 2}, {605, 2}, {606, 2}, {0, 0}, {606, 0}};
  for (const auto& a : ages) {
    ghost.SetGhostAge(a.age);
    EXPECT_EQ(ghost.Stage, a.stage) << a.age;
  }
  ghost.SetGhostAge(144);
  EXPECT_EQ(ghost.GhostFigure, 10551);
  EXPECT_EQ(ghost.AttackText, "特殊攻击:小鬼噬人");
  ghost.SetGhostSkill(2);
  ghost.SetGhostAge(432);
  EXPECT_EQ(ghost.SkillText, "特殊技能:恶鬼噬人") << "the mature stage keeps the skill";

  // The bar and the complaint.
  ghost.SetGhostName("Gui");
  for (const auto& [hunger, width] : std::vector<std::pair<uint8_t, int32_t>>{{12, 84}, {24, 167}, {7, 49}}) {
    ghost.SetGhostHunger(hunger);
    EXPECT_EQ(ghost.HungerBarWidth, width);
  }
  EXPECT_TRUE(log.Notices.empty()) << "hunger 7 says nothing";
  ghost.SetGhostHunger(6);
  EXPECT_EQ(LastNote(), "Gui\xBB\xA1\x5F我饿扁了，快给我东西吃");

  // Frames step only when more than 150 ms passed, eight in a cycle.
  ghost.SetGhostAge(144);
  EXPECT_EQ(ghost.Frame, 0);
  ghost.StepGhostFrame(5150);
  EXPECT_EQ(ghost.Frame, 0);
  ghost.StepGhostFrame(5151);
  EXPECT_EQ(ghost.Frame, 1);
  uint32_t now = 5151;
  for (int i = 0; i < 7; ++i) ghost.StepGhostFrame(now += 151);
  EXPECT_EQ(ghost.Frame, 0);

  // Hit points 0 close the window without a request.
  sent.clear();
  ghost.SetGhostHP(0);
  EXPECT_EQ(PetsView().B_DevilForm(), nullptr);
  EXPECT_TRUE(sent.empty());
}

TEST_F(ServiceWindows, GhostNamesAreCheckedAndSent) {
  TB_DevilForm& ghost = OpenDevilForm();
  ghost.GhostNameEntered(true, "ABCDEFGHIJ");  // 10 bytes
  EXPECT_EQ(SentHex(), std::vector<std::string>{"97 28 41 42 43 44 45 46 47 48 49 4A"});
  ghost.SetGhostName("ABCDEFGHIJ");
  EXPECT_EQ(ghost.Unnamed, 0);
  EXPECT_EQ(LastNote(), "设定小鬼名字成功");
  sent.clear();
  ghost.GhostNameEntered(true, "ABCDEFGHIJK");  // 11 bytes: refused, named ghost stays
  EXPECT_EQ(LastNote(), "文字长度超出限制");
  EXPECT_TRUE(sent.empty());
  ghost.GhostNameEntered(true, "Kui");
  EXPECT_EQ(SentHex(), std::vector<std::string>{"97 2A 4B 75 69"});
  // A name is kept to 10 bytes on a character boundary.
  ghost.SetGhostName("AB小鬼小鬼X");
  EXPECT_EQ(ghost.GhostName, "AB小鬼小鬼");
  ghost.SetGhostName("ABC小鬼小鬼");
  EXPECT_EQ(ghost.GhostName, "ABC小鬼小");
  // An empty first name closes a new window.
  CloseDevilForm();
  OpenDevilForm().GhostNameEntered(true, "");
  EXPECT_EQ(LastNote(), "请输入文字");
  EXPECT_EQ(PetsView().B_DevilForm(), nullptr);
}

TEST_F(ServiceWindows, GhostFoodFollowsTheStageAndFeeding) {
  for (uint16_t id : {46011, 46012}) {
    const uint16_t position = static_cast<uint16_t>(++gamedata::ItemCount);
    gamedata::ItemRecords[position].SetItemId(id);
    gamedata::ItemRecords[position].SetKind(18);  // container 3
    gamedata::ItemIdIndex[id] = position;
  }
  TB_DevilForm& ghost = OpenDevilForm();
  ghost.SetGhostAge(144);  // stage 1: item 46011
  for (uint16_t id : {46011, 46012, 46011}) {
    role.Bags[2][static_cast<size_t>(role.UsedSlots[2])] = RoleItemRec{id, 3, 1, 1, 0, 0};
    ++role.UsedSlots[2];
    ++role.ItemCounts[2];
  }
  ghost.FillGhostFood();
  ASSERT_EQ(ghost.FoodGrid->Count(), 2);
  const TB_GridEntry first = ghost.FoodGrid->GetEntry(0);
  EXPECT_EQ(first.ItemId, 46011);
  EXPECT_EQ(first.ItemWord, 3);
  EXPECT_EQ(first.ItemByte, 1);
  ghost.FeedGhost(0);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"97 2B BB B3 03 00 01"});
  EXPECT_EQ(ghost.FoodGrid->Count(), 1);
  sent.clear();
  ghost.FeedGhost(1);  // an entry gone since the last frame feeds nothing
  EXPECT_TRUE(sent.empty());
}

TEST_F(ServiceWindows, AFoodItemRestingUnderTheMouseShowsItsDescription) {
  const uint16_t position = static_cast<uint16_t>(++gamedata::ItemCount);
  gamedata::ItemRecords[position].SetItemId(46012);
  gamedata::ItemRecords[position].SetKind(18);
  gamedata::ItemIdIndex[46012] = position;
  role.Bags[2][0] = RoleItemRec{46012, 3, 0, 1, 0, 0};
  role.Bags[2][1] = RoleItemRec{46012, 4, 2, 1, 0, 0};
  role.UsedSlots[2] = role.ItemCounts[2] = 2;
  globals.Keep(KitHooks, qm_NowTime);
  std::vector<std::string> shown;
  int hidden = 0;
  KitHooks.ShowItemInfo = [&shown](uint16_t id, uint16_t word, uint8_t flag, int32_t x, int32_t y, int32_t) {
    shown.push_back(std::to_string(id) + " " + std::to_string(word) + " " + std::to_string(flag) + " at " +
                    std::to_string(x) + "," + std::to_string(y));
  };
  KitHooks.HideItemPopup = [&hidden] { ++hidden; };
  TB_DevilForm& ghost = OpenDevilForm();
  ghost.SetGhostAge(0);
  ActivateDevilForm();
  ghost.FillGhostFood();
  handler.MouseX = ghost.Left + 100;  // the second food
  handler.MouseY = ghost.Top + 120;
  const uint32_t arrived = qm_NowTime;
  ghost.Draw(handler);
  qm_NowTime = arrived + 2000;
  ghost.Draw(handler);
  EXPECT_TRUE(shown.empty()) << "two seconds are not yet more than two";
  qm_NowTime = arrived + 2001;
  ghost.Draw(handler);
  ghost.Draw(handler);
  EXPECT_EQ(shown, std::vector<std::string>{"46012 4 2 at " + std::to_string(ghost.Left + 90) + "," +
                                            std::to_string(ghost.Top + 110)});
  // Leaving the food hides it.
  const int before = hidden;
  handler.MouseX = ghost.Left + 300;
  ghost.Draw(handler);
  EXPECT_EQ(hidden, before + 1);
}

TEST_F(ServiceWindows, GhostWindowButtonsAndFoodCells) {
  for (uint16_t id : {46012}) {
    const uint16_t position = static_cast<uint16_t>(++gamedata::ItemCount);
    gamedata::ItemRecords[position].SetItemId(id);
    gamedata::ItemRecords[position].SetKind(18);
    gamedata::ItemIdIndex[id] = position;
  }
  for (int i = 0; i < 7; ++i) {
    role.Bags[2][static_cast<size_t>(role.UsedSlots[2])] = RoleItemRec{46012, static_cast<uint16_t>(i), 0, 1, 0, 0};
    ++role.UsedSlots[2];
    ++role.ItemCounts[2];
  }
  TB_DevilForm& ghost = OpenDevilForm();
  ghost.SetGhostAge(0);
  ghost.SetGhostName("Gui");
  ActivateDevilForm();
  ghost.FillGhostFood();
  ASSERT_EQ(ghost.FoodGrid->Count(), 7);
  const auto foodAt = [&](int32_t x, int32_t y) {
    handler.MouseX = x;
    handler.MouseY = y;
    return ghost.FoodGrid->HitTest();
  };
  // The cells: five a row from (50, 110), 40 pixels apart; the second row's
  // first cell holds the sixth item, an empty cell feeds nothing.
  EXPECT_EQ(foodAt(ghost.Left + 50 + 40 * 2 + 31, ghost.Top + 110), 2);
  EXPECT_EQ(foodAt(ghost.Left + 50 + 40 * 2 + 32, ghost.Top + 110), -1) << "between cells";
  EXPECT_EQ(foodAt(ghost.Left + 50 + 40 * 3, ghost.Top + 150), -1) << "past the last item";
  canvas.calls.clear();
  ghost.Draw(handler);
  EXPECT_EQ(canvas.Of("item").size(), 7u);
  ASSERT_NE(TextAt("魂胎期"), nullptr);
  EXPECT_EQ(TextAt("Gui")->x, ghost.Left + 350 + (80 - 24) / 2);
  // Scrolled by a row, the first cell holds the sixth item.
  EXPECT_EQ(ghost.FoodBar->Count, 2);
  ghost.FoodBar->Position = 1;
  ghost.Draw(handler);
  EXPECT_EQ(foodAt(ghost.Left + 50, ghost.Top + 110), 5);
  ghost.FoodBar->Position = 0;
  ghost.Draw(handler);
  // The grid's click on the hovered food feeds the ghost with it.
  sent.clear();
  foodAt(ghost.Left + 50, ghost.Top + 150);
  ghost.Draw(handler);
  ASSERT_EQ(handler.Hover, ghost.FoodGrid);
  ghost.FoodGrid->RightMouseDown({}, ghost.Left + 50, ghost.Top + 150);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"97 2B BC B3 05 00 00"});
  EXPECT_EQ(ghost.FoodGrid->Count(), 6);
  // The close button hides the window; the ghost and its values stay.
  ghost.CloseButton->MouseDown({}, 0, 0);
  EXPECT_EQ(PetsView().B_DevilForm(), &ghost);
  // Abandoning asks first; yes sends the request and frees the window.
  ghost.AbandonButton->MouseDown({}, 0, 0);
  EXPECT_EQ(WindowOpened(), "yesno:确定要丢弃小鬼？");
  sent.clear();
  Answer(1);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"97 29"});
  EXPECT_EQ(PetsView().B_DevilForm(), nullptr);
}

// The rename prompt outlives the window when the server ends the ghost while
// it is open (hunger 0 or no hit points): its answer is then dropped, and no
// rename goes out for a ghost that is gone. With the ghost still there, the
// same answer renames it.
TEST_F(ServiceWindows, TheRenamePromptOfAGhostThatIsGoneAnswersNothing) {
  const std::string prompt = "ask:请输入小鬼的名称(最大五个中文字或十个英文字)";
  const struct {
    const char* what;
    std::string end;  // the 183/50 value that ends the ghost, "" none
    bool ok;
    std::vector<std::string> sent;
  } cases[] = {
      {"starved, then OK", std::string("\x03\x00", 2), true, {"97 29"}},
      {"starved, then Cancel", std::string("\x03\x00", 2), false, {"97 29"}},
      {"killed, then OK", std::string("\x02\x00\x00\x00\x00", 5), true, {}},
      {"killed, then Cancel", std::string("\x02\x00\x00\x00\x00", 5), false, {}},
      {"still there, OK", "", true, {"97 2A 4B 75 69"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    stage.Dispatch(0xB7, std::string("\x33") + "Gui");  // the ghost's name: its window
    ASSERT_NE(PetsView().B_DevilForm(), nullptr);
    PetsView().B_DevilForm()->RenameButton->MouseDown({}, 0, 0);
    ASSERT_EQ(WindowOpened(), prompt);
    sent.clear();
    if (!c.end.empty()) {
      stage.Dispatch(0xB7, "\x32" + c.end);
      EXPECT_EQ(PetsView().B_DevilForm(), nullptr);
    }
    input.Editor->SetText("Kui");
    if (c.ok) input.Confirm();
    else input.CancelPressed();
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_EQ(PetsView().B_DevilForm() != nullptr, c.end.empty());
    CloseDevilForm();
  }
}

// ---- rebirth points ---------------------------------------------------------------------

TEST_F(ServiceWindows, RebirthRangesAndModes) {
  TWexTransmigration w;
  // Start value 20 (margin 8): 15..28; 40 (margin 8): 32..48; 25 margin 10,
  // 26 margin 5; 15 never goes down (not even back from 21).
  const struct {
    uint8_t start;
    int low, high;
  } ranges[] = {{20, 15, 28}, {40, 32, 48}, {25, 15, 35}, {26, 21, 31}, {15, 21, 21}};
  for (const auto& r : ranges) {
    SCOPED_TRACE(int{r.start});
    w.Open(10, {r.start, 50, 50, 50, 50, 50, 50});
    w.FreePoints = 100;
    for (int i = 0; i < 40; ++i) w.RaiseAttribute(0);
    EXPECT_EQ(w.ShownValues[0], r.high);
    for (int i = 0; i < 80; ++i) w.LowerAttribute(0);
    EXPECT_EQ(w.ShownValues[0], r.low);
  }
  // Mode 3: one point from one row to another, then the buttons go; reset
  // brings values and buttons back.
  w.Open(3, {20, 30, 50, 50, 50, 50, 50});
  w.LowerAttribute(0);
  EXPECT_EQ(w.FreePoints, 1);
  w.RaiseAttribute(1);
  EXPECT_EQ(w.ShownValues[1], 31);
  EXPECT_FALSE(w.ButtonsShown);
  w.ResetTransmigration();
  EXPECT_EQ(w.ShownValues[0], 20);
  EXPECT_TRUE(w.ButtonsShown);
  // Mode 5 refuses a minus once the range allows it; mode 10 opens without
  // a point and has one after a reset.
  w.Open(5, {20, 30, 50, 50, 50, 50, 50});
  EXPECT_EQ(w.FreePoints, 1);
  w.LowerAttribute(0);
  EXPECT_EQ(LastNote(), "无法使用");
  w.Open(10, {20, 30, 50, 50, 50, 50, 50});
  EXPECT_EQ(w.FreePoints, 0);
  w.ResetTransmigration();
  EXPECT_EQ(w.FreePoints, 1);
  // Mode 11 ignores the range: only 15..30 move.
  w.Open(11, {14, 30, 20, 50, 50, 50, 50});
  w.LowerAttribute(2);
  w.RaiseAttribute(0);
  EXPECT_EQ(w.ShownValues[0], 14);
  w.RaiseAttribute(1);
  EXPECT_EQ(w.ShownValues[1], 30);
  w.RaiseAttribute(2);
  EXPECT_EQ(w.ShownValues[2], 20);
}

TEST_F(ServiceWindows, RebirthConfirmSendsTheValuesWithTheModesTail) {
  TWexTransmigration w;
  w.Open(1, {20, 21, 22, 23, 24, 25, 26});
  w.ConfirmTransmigration();
  w.Open(2, {20, 21, 22, 23, 24, 25, 26});
  w.ConfirmTransmigration();
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"8D 14 15 16 17 18 19 1A", "8D 14 15 16 17 18 19 1A 01"}));
  sent.clear();
  w.Open(5, {20, 21, 22, 23, 24, 25, 26});
  w.ConfirmTransmigration();
  EXPECT_TRUE(sent.empty()) << "a free point left";
}

TEST_F(ServiceWindows, RebirthButtonsMoveTheValuesAndTheWindowDrawsThem) {
  ItemsView().PlacePillWindow(std::make_unique<TWexTransmigration>());
  TWexTransmigration& w = *ItemsView().PillWindow();
  handler.AddForm(&w);
  w.SetVisible(true);
  w.Open(3, {20, 30, 50, 50, 50, 50, 50});
  w.MinusButtons[0]->MouseDown({}, 0, 0);
  w.PlusButtons[1]->MouseDown({}, 0, 0);
  EXPECT_EQ(w.ShownValues[0], 19);
  EXPECT_EQ(w.ShownValues[1], 31);
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_FALSE(w.PlusButtons[i]->Visible);
    EXPECT_FALSE(w.MinusButtons[i]->Visible);
  }
  EXPECT_TRUE(w.ConfirmButton->Visible);
  canvas.calls.clear();
  w.Draw(handler);
  const std::vector<widget_test::Call> texts = Texts();
  ASSERT_EQ(texts.size(), 8u);
  const std::vector<std::string> shown = {"19", "31", "50", "50", "50", "50", "50", "0"};
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(texts[i].text, shown[i]);
    EXPECT_EQ(std::make_pair(texts[i].x, texts[i].y), std::make_pair(w.Left + 175, w.Top + 68 + 34 * static_cast<int32_t>(i)));
  }
  w.ResetButton->MouseDown({}, 0, 0);
  EXPECT_TRUE(w.PlusButtons[3]->Visible) << "a reset brings the buttons back";
  sent.clear();
  w.ConfirmButton->MouseDown({}, 0, 0);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"8D 14 1E 32 32 32 32 32 03"});
  EXPECT_EQ(ItemsView().PillWindow(), &w) << "the window waits for the server's answer";
  w.CloseButton->MouseDown({}, 0, 0);
  EXPECT_EQ(ItemsView().PillWindow(), nullptr);
}

// ---- music ------------------------------------------------------------------------------

TEST_F(ServiceWindows, MusicPreviewConfirmAndCancel) {
  MusicView music;
  OpenMusicForm();
  ActivateMusicForm();
  // Preview, then cancel: the scene's default again.
  EXPECT_EQ(PlayedBy([] { MusicView().MusicChoiceWindow()->SelectMusic(1); }), "sea");
  EXPECT_EQ(PlayedBy([] { RestoreMusicAndClose(); }), "SCENE1");
  EXPECT_EQ(music.MusicChoiceWindow(), nullptr);
  // Preview, OK, yes: kept; the window closes and the preview plays on.
  OpenMusicForm();
  EXPECT_EQ(PlayedBy([] { MusicView().MusicChoiceWindow()->SelectMusic(4); }), "fight3");
  EXPECT_EQ(PlayedBy([] { MusicView().MusicChoiceWindow()->ConfirmMusic(); }), "");
  EXPECT_EQ(WindowOpened(), "yesno:现在选择的是" + MusicRowTitle(4));
  EXPECT_EQ(PlayedBy([this] { Answer(1); }), "");
  EXPECT_EQ(MusicChoice.Custom, 1);
  EXPECT_EQ(MusicChoice.Name, "fight3");
  EXPECT_EQ(music.MusicChoiceWindow(), nullptr);
  // Another preview, answered no: the kept tune again, not the preview,
  // and it stays kept.
  OpenMusicForm();
  EXPECT_EQ(PlayedBy([] { MusicView().MusicChoiceWindow()->SelectMusic(0); }), "scene1");
  music.MusicChoiceWindow()->ConfirmMusic();
  EXPECT_EQ(PlayedBy([this] { Answer(0); }), "fight3");
  EXPECT_EQ(MusicChoice.Custom, 1);
  EXPECT_EQ(music.MusicChoiceWindow(), nullptr);
  // OK on the default row, or without a row: nothing kept, no question.
  MusicChoice = TMusicChoice{1, "sea"};
  OpenMusicForm();
  EXPECT_EQ(PlayedBy([] { MusicView().MusicChoiceWindow()->ConfirmMusic(); }), "SCENE1");
  EXPECT_EQ(WindowOpened(), "");
  EXPECT_EQ(MusicChoice.Custom, 0);
  EXPECT_EQ(SceneDefaultMusic(1), "BAK001");
  EXPECT_EQ(SceneDefaultMusic(5), "");
}

TEST_F(ServiceWindows, MusicRowsDrawAndTheButtonsAnswer) {
  MusicView music;
  OpenMusicForm();
  ActivateMusicForm();
  TB_SetBackMusicForm& w = *music.MusicChoiceWindow();
  const TRect third = w.RowRect(2);
  EXPECT_EQ(std::make_pair(third.Left, third.Top), std::make_pair(w.Left + 70, w.Top + 125));
  // A press anywhere in the window picks the row under the mouse.
  MouseAt(third.Left + 149, third.Top + 19);
  EXPECT_EQ(PlayedBy([&w] { w.MouseDown({}, 0, 0); }), "bak001");
  canvas.calls.clear();
  w.Draw(handler);
  ASSERT_EQ(Texts().size(), 8u) << "the title and seven rows";
  for (int row = 0; row < kMusicRows; ++row) {
    const widget_test::Call* t = TextAt(MusicRowTitle(row));
    ASSERT_NE(t, nullptr) << row;
    EXPECT_EQ(std::make_pair(t->textColor, t->backColor), row == 2 ? std::make_pair(0x0841, 0x07E0) : std::make_pair(0x001F, 0));
  }
  MouseAt(third.Left + 150, third.Top);  // just outside the row
  EXPECT_EQ(PlayedBy([&w] { w.MouseDown({}, 0, 0); }), "");
  // Cancel plays the scene's music again and closes the window.
  EXPECT_EQ(PlayedBy([&w] { w.CancelButton->MouseDown({}, 0, 0); }), "SCENE1");
  EXPECT_EQ(music.MusicChoiceWindow(), nullptr);
  // OK on a row asks first.
  OpenMusicForm();
  music.MusicChoiceWindow()->SelectMusic(5);
  music.MusicChoiceWindow()->OkButton->MouseDown({}, 0, 0);
  EXPECT_EQ(WindowOpened(), "yesno:现在选择的是" + MusicRowTitle(5));
}

// Through the window manager: a press of the left or the right button on a
// row selects it and plays its tune; the middle button does nothing.
TEST_F(ServiceWindows, EitherButtonOnARowPreviewsItsTune) {
  globals.Keep(qm_InputRouting, qm_InputRouter);
  globals.Set(qm_StageCtrl, &stage);
  WireGameInput();
  stage.CurrentStage = Tqm_StageCtrl::kStageGame;
  const struct {
    platform::TMouseButton button;
    std::string played;
  } cases[] = {{platform::mbLeft, "bak001"}, {platform::mbRight, "bak001"}, {platform::mbMiddle, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.button));
    OpenMusicForm();
    ActivateMusicForm();
    const TRect third = MusicView().MusicChoiceWindow()->RowRect(2);
    const int32_t x = third.Left + 10, y = third.Top + 5;
    handler.SetMousePos(x, y);
    handler.DrawAll();
    ASSERT_EQ(handler.Hover, MusicView().MusicChoiceWindow());
    EXPECT_EQ(PlayedBy([&] {
                handler.MouseDown(c.button, 0, x, y);
                handler.MouseUp(c.button, 0, x, y);
              }),
              c.played);
    EXPECT_EQ(MusicView().MusicChoiceWindow()->Selected, c.played.empty() ? -1 : 2);
    CloseMusicForm();
  }
}

// ---- skill removal ----------------------------------------------------------------------

TEST_F(ServiceWindows, SkillRemovalMarksLevelsAndHandsOverToTheConfirmation) {
  SkillsView skillsView;
  role.FWorkSkills[0].Level = 50;
  role.FWorkSkills[3].Level = 70;
  role.FAdvancedSkills[2] = AdvancedSkillRec{2, 3, 12};
  role.FAdvancedSkills[5] = AdvancedSkillRec{0, 1, 8};
  OpenDelSkillForm();
  Wex_DelSKillForm& w = *skillsView.DelSkillForm();
  ASSERT_EQ(w.Lines.size(), 13u);
  EXPECT_EQ(w.Lines[0], "伐木技能" + std::string(25, ' ') + "50");
  EXPECT_EQ(w.Lines[11], "(月)织布" + std::string(25, ' ') + "12");
  EXPECT_EQ(w.Lines[12], "伐木" + std::string(25, ' ') + "8");
  // A basic line asks for levels; the picker's OK without a choice unmarks.
  w.MarkLine(0);
  EXPECT_TRUE(w.PickerOpen);
  EXPECT_EQ(w.Tab, 3);
  w.PickLevels(9);
  EXPECT_EQ(w.Levels[0], 100);
  EXPECT_EQ(w.Tab, 1);
  w.MarkLine(3);
  w.PickLevels(-1);
  EXPECT_EQ(w.Marks[3], 0);
  w.MarkLine(11);
  EXPECT_FALSE(w.PickerOpen) << "an advanced line asks nothing";
  w.MarkLine(13);  // below the last line: nothing
  w.DeleteClick();
  ASSERT_NE(NpcTalkView().DeleteRoleWindow(), nullptr);
  EXPECT_EQ(NpcTalkView().DeleteRoleWindow()->ConfirmMode, 3);
  EXPECT_EQ(Hex(NpcTalkView().DeleteRoleWindow()->PendingSkills.Payload), "00 00 64");
  EXPECT_EQ(NpcTalkView().DeleteRoleWindow()->PendingSkills.Kind, 3);
  EXPECT_EQ(NpcTalkView().DeleteRoleWindow()->PendingSkills.Entries,
            std::vector<std::string>{std::string("\x02\x03", 2)});
  EXPECT_FALSE(w.Visible);
  // Cancelling the question lets the window go: the service can open a new one.
  NpcTalkView().DeleteRoleWindow()->SetVisible(false);
  EXPECT_EQ(skillsView.DelSkillForm(), nullptr);

  // The martial tab: the marked skill's id goes with the typed codes.
  role.FSkills[0] = RoleSkillRec{0, 30, 0, 1201};
  role.FSkills[1] = RoleSkillRec{0, 40, 0, 1202};
  role.FSkillCount = 2;
  OpenDelSkillForm();
  ASSERT_NE(skillsView.DelSkillForm(), nullptr);
  skillsView.DelSkillForm()->MartialTabClick();
  EXPECT_EQ(skillsView.DelSkillForm()->Lines[1], "1202" + std::string(27, ' ') + "40");
  skillsView.DelSkillForm()->MarkLine(1);
  skillsView.DelSkillForm()->DeleteClick();
  sent.clear();
  Tqm_DeleteRoleForm& confirm = *NpcTalkView().DeleteRoleWindow();
  confirm.PasswordField->Text = "qx9z";
  confirm.CodeField->Text = "d";
  confirm.Confirm();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"6A 02 04 51 58 39 5A 01 44 B2 04"});
  EXPECT_EQ(skillsView.DelSkillForm(), nullptr);
  // The typed codes leave the fields once sent, and no log holds them.
  EXPECT_TRUE(confirm.PasswordField->Text.empty());
  EXPECT_TRUE(confirm.CodeField->Text.empty());
  for (const auto& n : log.Notices) EXPECT_EQ(n.text.find("QX9Z"), std::string::npos) << n.text;
  // The reply clears the skill, packs the records and says so.
  stage.Dispatch(0x7A, std::string("\x02\xB1\x04", 3));
  EXPECT_EQ(role.FSkills[0].SkillId, 1202);
  EXPECT_EQ(role.FSkills[1].SkillId, 0);
  EXPECT_EQ(role.FSkillCount, 1);
  EXPECT_EQ(LastNote(), "删除成功");
}

TEST_F(ServiceWindows, SkillRemovalListAndLevelPickerTakeTheMouse) {
  SkillsView skillsView;
  role.FWorkSkills[2].Level = 40;
  role.FAdvancedSkills[0] = AdvancedSkillRec{1, 2, 9};
  OpenDelSkillForm();
  Wex_DelSKillForm& w = *skillsView.DelSkillForm();
  Wex_DelSkillListBox& list = *w.List;
  ASSERT_EQ(w.Lines.size(), 12u);
  const int32_t left = w.Left + 39, top = w.Top + 116;  // the list on the screen
  // Row 2 spans x 20..299 and y 10 + 2 x 15 .. 10 + 3 x 15 of the list.
  EXPECT_EQ(list.RowAt(left + 20, top + 40), 2);
  EXPECT_EQ(list.RowAt(left + 19, top + 40), -1);
  EXPECT_EQ(list.RowAt(left + 300, top + 40), -1);
  EXPECT_EQ(list.RowAt(left + 299, top + 54), 2);
  // A press on row 2 marks the line and opens the picker, modal.
  list.MouseDown({}, left + 100, top + 41);
  EXPECT_EQ(w.Marks[2], 1);
  EXPECT_EQ(list.SelectedLine, 2);
  ASSERT_NE(skillsView.PickSkillPointForm(), nullptr);
  EXPECT_EQ(handler.ModalRoot, skillsView.PickSkillPointForm());
  // The choices: "30个等级" (8 bytes) spans x 18..79 and y 85..100; a press
  // beside it picks nothing.
  TPelk_PickSkillPtForm& picker = *skillsView.PickSkillPointForm();
  EXPECT_EQ(picker.ChoiceAt(picker.Left + 18, picker.Top + 85), 2);
  EXPECT_EQ(picker.ChoiceAt(picker.Left + 80, picker.Top + 85), -1);
  EXPECT_EQ(picker.ChoiceAt(picker.Left + 98, picker.Top + 125), 9);
  EXPECT_EQ(picker.ChoiceAt(picker.Left + 169, picker.Top + 125), 9) << "the 9 bytes of 100个等级";
  EXPECT_EQ(picker.ChoiceAt(picker.Left + 170, picker.Top + 125), -1);
  picker.MouseDown({}, picker.Left + 40, picker.Top + 90);
  EXPECT_EQ(w.Levels[2], 30);
  EXPECT_EQ(skillsView.PickSkillPointForm(), nullptr);
  EXPECT_EQ(w.Tab, 1);
  EXPECT_EQ(handler.ModalRoot, &w) << "the removal window is modal again";
  // The picker's OK without a choice unmarks the line that opened it.
  list.MouseDown({}, left + 100, top + 10);
  ASSERT_NE(skillsView.PickSkillPointForm(), nullptr);
  skillsView.PickSkillPointForm()->OkButton->MouseDown({}, 0, 0);
  EXPECT_EQ(w.Marks[0], 0);
  EXPECT_EQ(skillsView.PickSkillPointForm(), nullptr);
  // Row 10 shows line 10 while the list starts at line 0; scrolled by one,
  // it shows the advanced line, which opens no picker.
  list.MouseDown({}, left + 100, top + 10 + 11 * 15 - 1);
  EXPECT_EQ(list.SelectedLine, 10);
  ASSERT_NE(skillsView.PickSkillPointForm(), nullptr);
  skillsView.PickSkillPointForm()->OkButton->MouseDown({}, 0, 0);
  EXPECT_EQ(w.Marks[10], 0);
  w.Bar->Position = 1;
  canvas.calls.clear();
  w.Draw(handler);
  EXPECT_EQ(list.TopLine, 1);
  list.MouseDown({}, left + 100, top + 10 + 10 * 15);
  EXPECT_EQ(w.Marks[11], 1);
  EXPECT_EQ(skillsView.PickSkillPointForm(), nullptr);
  // Drawing: the rows from the top line, the check box cell of each mark.
  canvas.calls.clear();
  list.Draw(handler);
  const std::vector<widget_test::Call> rows = Texts();
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_EQ(rows[0].text, w.Lines[1]);
  EXPECT_EQ(std::make_pair(rows[0].x, rows[0].y), std::make_pair(left + 30, top + 10));
  const std::vector<widget_test::Call> boxes = canvas.Of("rect");
  ASSERT_EQ(boxes.size(), 11u);
  EXPECT_EQ(boxes[1].rect.Left, 11) << "line 2 is marked";
  EXPECT_EQ(boxes[0].rect.Left, 0);
  EXPECT_EQ(boxes[10].rect.Left, 11) << "the advanced line is marked";
  // A right press on a line's text unmarks it; past its text it does not.
  const int32_t textEnd = left + 20 + static_cast<int32_t>(w.Lines[2].size()) * 8;
  list.RightMouseDown({}, textEnd, top + 10 + 15);
  EXPECT_EQ(w.Marks[2], 1);
  list.RightMouseDown({}, textEnd - 1, top + 10 + 15);
  EXPECT_EQ(w.Marks[2], 0);
  // The tabs and the close button; without martial skills a press on a
  // row finds no line and changes nothing.
  w.MartialTab->MouseDown({}, 0, 0);
  EXPECT_EQ(w.Tab, 2);
  EXPECT_EQ(w.MartialTab->Down, 1);
  EXPECT_EQ(w.LifeTab->Down, 0);
  EXPECT_TRUE(w.Lines.empty());
  list.MouseDown({}, left + 100, top + 10);
  EXPECT_EQ(list.SelectedLine, -1);
  EXPECT_EQ(w.Marks[0], 0);
  w.CloseButton->MouseDown({}, 0, 0);
  EXPECT_EQ(skillsView.DelSkillForm(), nullptr);
}

TEST_F(ServiceWindows, RemovedMartialSkillLeavesTheBattleCommandSlots) {
  role.FSkills[0] = RoleSkillRec{0, 30, 0, 1201};
  role.FSkills[1] = RoleSkillRec{0, 40, 0, 1202};
  role.FSkillCount = 2;
  role.FSpecialSkills[0] = 1202;
  role.FSpecialSkills[4] = 1201;
  role.FSpecialSkills[9] = 1202;
  stage.Dispatch(0x7A, std::string("\x02\xB2\x04", 3));
  EXPECT_EQ(role.FSpecialSkills[0], 0);
  EXPECT_EQ(role.FSpecialSkills[4], 1201);
  EXPECT_EQ(role.FSpecialSkills[9], 0);
  EXPECT_EQ(role.FSkills[0].SkillId, 1201);
  EXPECT_EQ(role.FSkills[1].SkillId, 0);
  // The life skills: the new level, the value cleared.
  role.FWorkSkills[4] = {60, 12345};
  stage.Dispatch(0x7A, std::string("\x03\x04\x00\x1E", 4));
  EXPECT_EQ(role.FWorkSkills[4].Level, 30);
  EXPECT_EQ(role.FWorkSkills[4].Exp, 0);
  // A record cut short: the ones before it are taken, no line says so.
  log.Notices.clear();
  EXPECT_THROW(stage.Dispatch(0x7A, std::string("\x03\x04\x00\x14\x05\x00", 6)), TFieldError);
  EXPECT_EQ(role.FWorkSkills[4].Level, 20);
  EXPECT_TRUE(log.Notices.empty());
  // An entry number past the eleven life skills ends the list the same way.
  EXPECT_THROW(stage.Dispatch(0x7A, std::string("\x03\x04\x00\x0A\x0B\x00\x05\x05\x00\x07", 10)), TFieldError);
  EXPECT_EQ(role.FWorkSkills[4].Level, 10);
  EXPECT_EQ(role.FWorkSkills[5].Level, 0);
  EXPECT_TRUE(log.Notices.empty());
}

TEST_F(ServiceWindows, TheGamesEndFreesTheBoardsAndTheLittleGhost) {
  // The game stage's end raises GameLeaving: each feature frees what is
  // still open, the boards with the competitions, the ghost with the pets.
  struct Case {
    const char* window;
    void (*open)();
    bool (*isOpen)();
  };
  const Case cases[] = {
      {"notice board", [] { OpenBillboard(1); }, [] { return CompetitionsView().DrelBillboard() != nullptr; }},
      {"top-ten board", [] { ShowTopTenBoard(1, {}, {}); },
       [] { return CompetitionsView().DrelTenBoard() != nullptr; }},
      {"little ghost", [] { OpenDevilForm(); }, [] { return PetsView().B_DevilForm() != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    c.open();
    ASSERT_TRUE(c.isOpen());
    GameEvent<GameLeaving>::Raise({});
    EXPECT_FALSE(c.isOpen());
  }
}

}  // namespace service_windows_test

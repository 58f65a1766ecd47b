// The message log's look and mouse on a recording canvas: the ticker in its
// two places, the display modes, resizing, the link tooltip, the work status
// line, the reminders on a fake clock, the friend notices, and the second log.
#include <gtest/gtest.h>

#include "base/qm_frameclock.h"
#include "base/qm_textutil.h"
#include "features/skills/pelk_highlevelskill.h"
#include "gamedata/item_table.h"
#include "graphics/widgets/qm_stream.h"
#include "graphics/widgets/widget_fixture.h"
#include "platform/clock.h"
#include "protocol/qm_gameset.h"
#include "scene/qm_scenectrl.h"
#include "shell/ui_wiring.h"
#include "support/global_guard.h"
#include "support/players.h"
#include "support/views/skills_view.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_noteform2.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

using widget_test::Call;

class NoteViewTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // What the features add to the shared windows, as at the game stage's start.
    WireSharedWindows();
    canvas.names = {{"add015", 15}, {"scr004", 4}, {"scr005", 5}, {"scr007", 7}, {"scr008", 8}, {"scr009", 9}};
    globals.Set(qm_GameSet, &settings);
    globals.Keep(qm_SceneCtrl, qm_Role1, qm_CommandForm, qm_PlayerManager);
    log = std::make_unique<Tqm_NoteForm>();
    handler.AddForm(log.get());
    settings.ChannelColors[0] = 0x1234;
    settings.Options[23] = 1;  // "讯息开关" on: the notices are shown
  }
  void TearDown() override {
    handler.Forget(log.get());
    log.reset();
    WidgetTest::TearDown();
  }
  std::vector<Call> TextsAt(int32_t y) const {
    std::vector<Call> out;
    for (const Call& c : canvas.Of("text"))
      if (c.y == y) out.push_back(c);
    return out;
  }
  std::vector<std::string> LineTexts() const {
    std::vector<std::string> out;
    for (const Call& c : canvas.Of("text"))
      if (c.x == log->Left + 20 && c.y >= log->Top + 32 && c.y < log->Top + 400) out.push_back(c.text);
    return out;
  }
  void Draw() {
    canvas.calls.clear();
    Frame();
  }

  Tqm_GameSet settings;
  std::unique_ptr<Tqm_NoteForm> log;
};

TEST_F(NoteViewTest, TickerDrawsAboveTheWindowsOrInsideThePanel) {
  log->AddNote("hello", 1);
  for (int i = 0; i < 31; ++i) {
    qm_NowTime += 101;
    log->StepNotices();
  }
  // Overlay mode: drawn by the window manager's frame step, not by Paint.
  canvas.calls.clear();
  log->Paint();
  EXPECT_TRUE(TextsAt(64 + 10).empty());
  log->DrawNoticesOverlay();
  auto texts = TextsAt(64 + 10);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "hello");
  EXPECT_EQ(texts[0].x, 20);
  EXPECT_EQ(texts[0].textColor, 0xFFE0);
  EXPECT_EQ(texts[0].backColor, 0xF800);
  // Panel mode: inside Paint, with the background; the overlay draws nothing.
  log->CycleDisplayMode();
  ASSERT_EQ(log->PanelShown, 1);
  canvas.calls.clear();
  log->DrawNoticesOverlay();
  EXPECT_TRUE(canvas.calls.empty());
  log->Paint();
  EXPECT_EQ(TextsAt(64 + 10).size(), 1u);
  EXPECT_EQ(canvas.Of("rect")[0].index, 15);
  // The settings hide the ticker; it goes on scrolling unseen.
  settings.Options[23] = 0;  // "讯息开关" off
  canvas.calls.clear();
  qm_NowTime += 101;
  log->Paint();
  EXPECT_TRUE(TextsAt(64 + 10).empty());
  EXPECT_EQ(log->NoticeOffset, 32);
}

TEST_F(NoteViewTest, ModeThreeShowsOnlySystemLinesAndHiddenNoticesTakeNoRow) {
  log->AddTalkLine("chat", 1, 7, false);
  log->AddTalkLine("system", 10, -1, false);
  log->AddTalkLine("notice", 12, -1, false);
  log->AddTalkLine("more", 2, -1, false);
  log->Paint();
  EXPECT_EQ(LineTexts(), (std::vector<std::string>{"chat", "system", "notice", "more"}));
  // Chat in the channel's colour, system lines opaque in their pairs.
  const auto chat = TextsAt(64 + 32);
  ASSERT_EQ(chat.size(), 1u);
  EXPECT_EQ(chat[0].textColor, 0x1234);
  const auto system = TextsAt(64 + 32 + 16);
  ASSERT_EQ(system.size(), 1u);
  EXPECT_EQ(system[0].textColor, 0xFFE0);
  EXPECT_EQ(system[0].backColor, 0xF800);
  EXPECT_FALSE(system[0].transparent);

  log->DisplayMode = 3;
  canvas.calls.clear();
  log->Paint();
  EXPECT_EQ(LineTexts(), (std::vector<std::string>{"system", "notice"}));
  EXPECT_EQ(TextsAt(64 + 32 + 32)[0].text, "notice");  // its own row

  settings.Options[23] = 0;  // "讯息开关" off
  log->DisplayMode = 1;
  canvas.calls.clear();
  log->Paint();
  EXPECT_EQ(LineTexts(), (std::vector<std::string>{"chat", "system", "more"}));
  EXPECT_EQ(TextsAt(64 + 32 + 32)[0].text, "more");  // moved up a row

  log->LinesShown = 0;
  canvas.calls.clear();
  log->Paint();
  EXPECT_TRUE(LineTexts().empty());
}

TEST_F(NoteViewTest, ModeButtonCyclesAndSkipsThePanelInABattle) {
  std::vector<int> modes;
  for (int i = 0; i < 3; ++i) {
    log->ModeButton->Pressed = 0;
    log->ModeButton->MouseDown(0, 0, 0);
    modes.push_back(log->DisplayMode * 10 + log->PanelShown);
  }
  EXPECT_EQ(modes, (std::vector<int>{21, 30, 10}));
  Tqm_SceneCtrl scene;
  qm_SceneCtrl = &scene;
  scene.SceneKind = 2;
  log->CycleDisplayMode();
  EXPECT_EQ(log->DisplayMode, 3);
  log->CycleDisplayMode();
  EXPECT_EQ(log->DisplayMode, 1);
  // Alt+Space reached mode 2 during the battle: the button gives 3, the panel stays.
  log->DisplayMode = 2;
  log->PanelShown = 1;
  log->CycleDisplayMode();
  EXPECT_EQ(log->DisplayMode, 3);
  EXPECT_EQ(log->PanelShown, 1);
  qm_SceneCtrl = nullptr;
}

TEST_F(NoteViewTest, EdgesResizeWithinTheirBounds) {
  handler.MouseX = 100;
  handler.MouseY = 64 + 3;
  EXPECT_EQ(log->GetTag(), -7);
  handler.MouseY = 64 + 368 - 3;
  EXPECT_EQ(log->GetTag(), -7);
  handler.MouseY = 200;
  EXPECT_NE(log->GetTag(), -7);

  log->MouseDown(0, 100, 64 + 2);
  EXPECT_EQ(log->DragEdge, 1);
  log->MouseMove(0, 100, 342);
  EXPECT_EQ(log->Height, 100);
  EXPECT_EQ(log->Top, 342);
  EXPECT_EQ(log->VisibleLines, (100 - 44) / 16);
  EXPECT_EQ(log->DownButton->Top, 100 - 32);
  log->MouseMove(0, 100, 343);  // beyond: ignored
  log->MouseMove(0, 100, 73);
  EXPECT_EQ(log->Height, 100);
  log->MouseMove(0, 100, 74);
  EXPECT_EQ(log->Height, 368);
  EXPECT_EQ(log->Top, 74);
  log->MouseUp(0, 100, 74);
  EXPECT_EQ(log->Dragging, 0);
  log->MouseMove(0, 100, 200);
  EXPECT_EQ(log->Height, 368);

  // The bottom edge keeps the top: heights 110..368.
  log->MouseDown(0, 100, 74 + 368 - 2);
  EXPECT_EQ(log->DragEdge, 2);
  log->MouseMove(0, 100, 74 + 100);  // the bottom 10 pixels below the mouse
  EXPECT_EQ(log->Height, 110);
  EXPECT_EQ(log->Top, 74);
  log->MouseMove(0, 100, 74 + 99);
  EXPECT_EQ(log->Height, 110);

  // The stream keeps the height only; a damaged one stays within bounds.
  Tqm_Stream stream;
  log->SaveToStream(stream);
  EXPECT_EQ(stream.Size(), 4u);
  stream.Seek(0);
  log->Height = 200;
  log->LoadFromStream(stream);
  EXPECT_EQ(log->Height, 110);
  Tqm_Stream bad;
  bad.WriteI32(-5000);
  bad.Seek(0);
  log->LoadFromStream(bad);
  EXPECT_EQ(log->Height, 100);
}

TEST_F(NoteViewTest, LinkTooltipOpensOncePerLink) {
  gamedata::ItemRecords[7].SetName("sword");
  gamedata::ItemIdIndex[500] = 7;
  const std::string link{'\0', char(500 & 0xFF), char(500 >> 8), 2, 0, 3};
  log->AddTalkLine("ab" + link, 2, -1, false);
  int tips = 0;
  log->ShowItemLinkTip = [&](const Tqm_NoteForm::RowItem& item, int32_t, int32_t) {
    ++tips;
    EXPECT_EQ(item.id, 500);
  };
  // The mouse on the link's text: "【sword】" starts 2 columns in.
  handler.MouseX = 20 + 2 * 8 + 4;
  handler.MouseY = 64 + 32 + 3;
  log->MouseEnter();
  Draw();
  Draw();  // the hover found in one frame opens the tip in the next
  Draw();
  EXPECT_EQ(tips, 1);
  handler.MouseX += 8;  // along the same link
  Draw();
  EXPECT_EQ(tips, 1);
  handler.MouseX = 20 + 20 * 8;  // off the link
  Draw();
  EXPECT_EQ(log->ItemHovered, 0);
  EXPECT_EQ(log->TipPending, 1);
  handler.MouseX = 20 + 2 * 8 + 4;  // back on it: a new tip
  Draw();
  Draw();
  EXPECT_EQ(tips, 2);
  log->MouseLeave();
  EXPECT_EQ(log->TipTracking, 0);
  gamedata::ItemIdIndex[500] = 0;
  gamedata::ItemRecords[7] = {};
}

TEST_F(NoteViewTest, TheMouseOnTheLogOffALinkClosesAPopupNotOpenedByALineClick) {
  gamedata::ItemRecords[7].SetName("sword");
  gamedata::ItemIdIndex[500] = 7;
  const std::string link{'\0', char(500 & 0xFF), char(500 >> 8), 2, 0, 3};
  log->AddTalkLine("ab" + link, 2, -1, false);
  Tqm_Form other;
  handler.AddForm(&other);
  // The mouse over the log's first line, right of the link.
  handler.MouseX = 20 + 20 * 8;
  handler.MouseY = 64 + 32 + 3;
  log->MouseEnter();
  Draw();
  ASSERT_EQ(log->TipTracking, 1);
  handler.SetPopup(&other);  // another window's pop-up
  Draw();
  EXPECT_EQ(handler.Popup, nullptr);
  // The line menu that a click opens stays while the mouse moves on the log.
  log->RightMouseDown(0, handler.MouseX, handler.MouseY);
  ASSERT_EQ(handler.Popup, log->LineMenu.get());
  handler.MouseX += 8;
  Draw();
  EXPECT_EQ(handler.Popup, log->LineMenu.get());
  handler.Forget(&other);
  gamedata::ItemIdIndex[500] = 0;
  gamedata::ItemRecords[7] = {};
}

TEST_F(NoteViewTest, WorkStatusLineDrawsOnlyValuesInItsTables) {
  Tqm_Role role;
  qm_Role1 = &role;
  role.FWorkSkills[2] = {7, 1234};
  role.FAdvancedSkills[5].Points = 6;
  role.FAdvancedSkills[5].Exp = 500;
  const struct {
    uint8_t work;
    bool shown;
    std::string level, value;
  } cases[] = {
      {0, false, "", ""},     {3, true, "7", "1234"},  {105, true, "6", "50%"}, {12, false, "", ""},
      {99, false, "", ""},    {116, false, "", ""},    {212, false, "", ""},   {255, false, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.work));
    role.WorkKind = c.work;
    const auto s = log->CurrentWorkStatus();
    EXPECT_EQ(s.shown, c.shown);
    EXPECT_EQ(s.level, c.level);
    EXPECT_EQ(s.value, c.value);
  }
  role.WorkKind = 105;
  canvas.calls.clear();
  log->DrawWorkStatus();
  const auto texts = TextsAt(428);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "Lv   /");
  EXPECT_EQ(texts[1].text, "  6");
  EXPECT_EQ(texts[2].text, "50%");
  // The advanced-skill object's work: a target id's slot in the second table.
  TPelk_HighLevelSkill high;
  SkillsView().SetHighLevelSkill(&high);
  role.WorkKind = 0;
  role.FWorkSkills2[6] = {4, 88};
  high.PracticeAt = 1;
  high.PracticeMode = 2;
  high.PracticeItem = 63192;  // group 1: slot 6
  EXPECT_EQ(log->CurrentWorkStatus().value, "88");
  // A command practice shows the role's special work skill, which nothing
  // raises from 0.
  role.FEssence = 40;
  ASSERT_TRUE(high.PracticeByCommand());
  const auto command = log->CurrentWorkStatus();
  EXPECT_TRUE(command.shown);
  EXPECT_EQ(command.level, "0");
  EXPECT_EQ(command.value, "0");
  high.BookEntry = 0;  // mode 0 with no skill: nothing
  high.PracticeMode = 0;
  EXPECT_FALSE(log->CurrentWorkStatus().shown);
  EXPECT_EQ(Tqm_NoteForm::WorkTargetSlot(63182), 5);
  EXPECT_EQ(Tqm_NoteForm::WorkTargetSlot(63181), 0);
  EXPECT_EQ(Tqm_NoteForm::WorkTargetSlot(63512), 0);
  EXPECT_EQ(Tqm_NoteForm::WorkTargetSlot(63182 + 110), 5);
  qm_Role1 = nullptr;
  SkillsView().SetHighLevelSkill(nullptr);
}

TEST_F(NoteViewTest, RemindersComeOnceAMinute) {
  platform::FakeClock clock(1000);
  Tqm_CommandForm command;
  qm_CommandForm = &command;
  command.QuickResetActive = 1;
  int reminders = 0;
  for (int second = 0; second < 130; ++second) {
    const size_t before = log->Notices.size();
    log->Reminders();
    reminders += static_cast<int>(log->Notices.size() - before);
    clock.Advance(1000);
  }
  EXPECT_EQ(reminders, 2);
  EXPECT_EQ(log->Notices[0].text, "你现在是快速消点状态下.....");
  command.QuickResetActive = 0;
  const size_t before = log->Notices.size();
  clock.Advance(120000);
  log->Reminders();
  EXPECT_EQ(log->Notices.size(), before);
  qm_CommandForm = nullptr;
}

TEST_F(NoteViewTest, FriendNoticesOnlyForListedFriends) {
  Tqm_PlayerManager players;
  qm_PlayerManager = &players;
  test_support::AddPlayers(players, {{1000, "amy"}, {200, "gm"}, {1001, "bob"}});
  settings.FriendNames = {"amy", "gm"};
  log->NotifyFriendOnline(1000, 1);
  log->NotifyFriendOnline(1000, 2);
  log->NotifyFriendOnline(200, 1);   // ids 100..300 are ignored
  log->NotifyFriendOnline(1001, 1);  // not a friend
  log->NotifyFriendOnline(999, 1);   // not on line
  ASSERT_EQ(log->Notices.size(), 2u);
  EXPECT_EQ(log->Notices[0].text, "好友：amy  上线罗！");
  EXPECT_EQ(log->Notices[1].text, "好友：amy  下线罗！");
  qm_PlayerManager = nullptr;
}

TEST_F(NoteViewTest, ButtonsScrollAndClear) {
  for (int i = 0; i < 30; ++i) log->AddTalkLine(JoinText({"line ", std::to_string(i)}), 2, -1, false);
  EXPECT_EQ(log->TopLine, 10);
  EXPECT_EQ(log->Thumb->Top, log->ThumbHigh());
  log->UpButton->MouseDown(0, 0, 0);
  EXPECT_EQ(log->TopLine, 9);
  EXPECT_EQ(log->Thumb->Top, log->ThumbTop);
  // Dragging the thumb to its top shows the first line.
  log->Thumb->GrabOffset = 0;
  log->Thumb->Track(0);
  EXPECT_EQ(log->TopLine, 0);
  log->ClearButton->MouseDown(0, 0, 0);
  EXPECT_EQ(log->LineCount, 0);
  ASSERT_EQ(log->Notices.size(), 1u);
  EXPECT_EQ(log->Notices[0].text, "荧幕对话清除");
}

TEST_F(NoteViewTest, SecondLogWrapsRollsOverAndResizesByItsTop) {
  Tqm_NoteForm2 second;
  EXPECT_EQ(second.Columns, 27);
  EXPECT_EQ(second.VisibleLines, 4);
  second.AddText(std::string(30, 'x'), 24, -1);
  ASSERT_EQ(second.Lines.size(), 2u);
  EXPECT_EQ(second.Lines[0].size(), 23u);
  EXPECT_EQ(second.Lines[1], "    " + std::string(7, 'x'));
  {
    // A closing mark past the columns goes on to the next line alone.
    Tqm_NoteForm2 marks;
    marks.AddText(std::string(21, 'x') + "好。", 24, -1);
    EXPECT_EQ(marks.Lines, (std::vector<std::string>{std::string(21, 'x') + "好", "    。"}));
  }
  canvas.calls.clear();
  second.Paint();
  const auto texts = TextsAt(492 + 32);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].textColor, 0xF800);
  EXPECT_FALSE(texts[0].transparent);
  for (int i = 0; i < 100; ++i) second.AddText(JoinText({"n", std::to_string(i)}), 22, -1);
  EXPECT_EQ(second.LineCount, 100);
  EXPECT_EQ(second.Lines.front(), "n0");
  second.DragTopTo(402);
  EXPECT_EQ(second.Height, 198);
  EXPECT_EQ(second.Top, 402);
  second.DragTopTo(401);
  second.DragTopTo(493);
  EXPECT_EQ(second.Top, 402);
  second.ClearButton->MouseDown(0, 0, 0);
  EXPECT_EQ(second.LineCount, 0);
  ASSERT_EQ(second.Notices.size(), 1u);
  EXPECT_TRUE(log->Notices.empty());
}

}  // namespace

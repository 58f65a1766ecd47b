// The side-button column (refusals, the slide, the hover on the shifted
// place, the frames) and the system menu's entries.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/qo_fight.h"
#include "controlform_fixture.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_sysform.h"

namespace sidebuttons_test {

// Drives the side buttons and the system menu with a set clock, mouse position and scene, then
// reads back notices, fields and recorded calls. The fixture makes a button's OnPress add its
// index to opened, which tells a press that went through from a refused one. Slides and frame
// changes are worked out during Draw or Paint from qm_NowTime, so the tests advance the clock
// first and draw afterwards. A pressed menu entry likewise runs only in a later Paint.
class SideButtonsTest : public ControlFormTest {
 protected:
  void SetUp() override {
    ControlFormTest::SetUp();
    globals.Set(qm_SceneCtrl, &scene);
    globals.Keep(SysButtonHooks);
    scene.MapId = 8000;
    for (int i = 0; i < Tqm_SysButton::kCount; ++i) {
      Tqm_SysButton& b = panel->SysButtons[static_cast<size_t>(i)];
      b.OnPress = [this, i] { opened.push_back(i); };
      b.SetVisible(true);
      b.Picture = 40 + i;
    }
  }
  Tqm_SysButton& Button(int i) { return panel->SysButtons[static_cast<size_t>(i)]; }
  // Gives an empty string when there are no notices, so an empty note in a case table means that
  // nothing was said.
  std::string LastNote() const {
    const std::vector<std::string> n = Notes();
    return n.empty() ? std::string() : n.back();
  }

  Tqm_SceneCtrl scene;
  std::vector<int> opened;
};

TEST_F(SideButtonsTest, PressRefusalsByMapAndRole) {
  struct Case {
    const char* name;
    std::function<void()> state;
    int tag;
    std::string note;
    bool opens;
  };
  const Case cases[] = {
      {"plain", [this] {}, 0, "", true},
      {"merchant martial skills", [this] { men.OwnMan->Face = 140; }, 0, "商人,不能使用此指令", false},
      {"merchant attributes", [this] { men.OwnMan->Face = 140; }, 1, "", true},
      {"quiz window", [this] { SysButtonHooks.QuizWindowOpen = [] { return true; }; }, 3,
       "「智力大挑战活动尚未结束」", false},
      {"quiz lets the system menu through", [this] { role.QuizEntered = 1; }, 4, "", true},
      {"quiz on its maps stops every tag", [this] { role.QuizEntered = 1; scene.MapId = 2800; }, 4,
       "「智力大挑战活动尚未结束」", false},
      {"shark race", [this] { panel->Hooks.SharkRaceShown = [] { return true; }; }, 2, "", false},
      {"shark race lets the system menu through", [this] { panel->Hooks.SharkRaceShown = [] { return true; }; },
       4, "", true},
      {"special scene", [this] { scene.MapId = 6457; }, 3, "特殊场景不能使用此指令", false},
      {"special scene lets the system menu through", [this] { scene.MapId = 6457; }, 4, "", true},
      {"quiet maps", [this] { scene.MapId = 17011; }, 4, "", false},
      {"inventory while the escort agency waits", [this] { qm_CommandForm->CommandsReady = 0; }, 2, "", false},
      {"inventory while furnishing", [this] { scene.SceneKind = 9; }, 2, "", false},
  };
  Tqm_CommandForm command;
  globals.Set(qm_CommandForm, &command);
  // The cases share one fixture, so everything a case may change is put back to a state in which
  // presses go through before its own change is applied.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    men.OwnMan->Face = 0;
    role.QuizEntered = 0;
    scene.MapId = 8000;
    scene.SceneKind = 0;
    command.CommandsReady = 1;
    panel->Hooks.SharkRaceShown = nullptr;
    SysButtonHooks.QuizWindowOpen = nullptr;
    log.Notices.clear();
    opened.clear();
    c.state();
    // Cleared because several cases press the same button; the 2 expected below must come from
    // this press.
    Button(c.tag).Pressed = 0;
    Button(c.tag).MouseDown(0, 0, 0);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(opened, c.opens ? std::vector<int>{c.tag} : std::vector<int>{});
    EXPECT_EQ(Button(c.tag).Pressed, 2);  // a refused press still shows the pressed frame
  }
}

TEST_F(SideButtonsTest, TheRetractButtonSlidesTheColumnAndReversesMidway) {
  scene.MapId = 6457;  // the retract button works on the special scene too
  Button(5).MouseDown(0, 0, 0);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(Button(5).Pressed, 0);
  // One press on button 5 retracts all six buttons, itself included, without reaching its OnPress.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Button(i).Retracted, 1) << i;
  qm_NowTime += 1000;  // 0.08 x 1000 = 80 pixels a frame
  handler.MouseX = handler.MouseY = -100;
  Button(0).Draw(handler);
  EXPECT_EQ(Button(0).SlideOffset, -80);
  // The clock has not moved, yet the offset drops by another 80: the step is measured from the
  // last toggle, not from the last draw.
  Button(0).Draw(handler);
  EXPECT_EQ(Button(0).SlideOffset, -160);
  // Toggling restarts the measured time but keeps the offset, so 500 ms later the step is 40 and
  // -160 becomes -120.
  Button(0).Toggle();  // back from where it is
  qm_NowTime += 500;
  Button(0).Draw(handler);
  EXPECT_EQ(Button(0).SlideOffset, -120);
  // Now 10500 ms after the toggle the step would be 840 pixels; the offset stops at 0 instead of
  // passing it.
  qm_NowTime += 10000;
  Button(0).Draw(handler);
  EXPECT_EQ(Button(0).SlideOffset, 0);
  Button(0).Toggle();
  qm_NowTime += 10000;
  Button(0).Draw(handler);
  EXPECT_EQ(Button(0).SlideOffset, Tqm_SysButton::kRetractedOffset);
}

// A slide step moves to the new offset cut toward zero as a whole: coming
// out from -309, 1010 ms give -228.2, drawn at -228.
TEST_F(SideButtonsTest, ASlideStepCutsTheNewOffsetTowardZero) {
  struct Case {
    bool retracting;
    int32_t from;
    uint32_t elapsed;
    int32_t to;
  };
  // The steps are 0.08 pixels per ms. From -10, 120 ms give -0.4, cut to 0, and 20 ms give -8.4,
  // cut to -8. Retracting, 1010 ms from 0 give -80.8, cut to -80. Cutting the step before adding
  // it would fail the first case: -309 + 80 is -229.
  for (const Case& c : {Case{false, Tqm_SysButton::kRetractedOffset, 1010, -228}, Case{false, -10, 120, 0},
                        Case{false, -10, 20, -8}, Case{true, 0, 1010, -80}, Case{true, -10, 20, -11}}) {
    SCOPED_TRACE(testing::Message() << c.retracting << " " << c.from << " " << c.elapsed);
    Tqm_SysButton& b = Button(0);
    // Set to the opposite state so that Toggle turns it to the wanted direction and also stamps
    // the time the step is measured from.
    b.Retracted = c.retracting ? 0 : 1;
    b.Toggle();
    b.SlideOffset = c.from;
    qm_NowTime += c.elapsed;
    handler.MouseX = handler.MouseY = -100;
    b.Draw(handler);
    EXPECT_EQ(b.SlideOffset, c.to);
  }
}

TEST_F(SideButtonsTest, TheHoverTestUsesTheShiftedPlace) {
  Tqm_SysButton& b = Button(4);  // (756, 244), 44 x 65
  handler.MouseX = 760;
  handler.MouseY = 250;
  handler.Hover = nullptr;
  b.Draw(handler);
  EXPECT_EQ(handler.Hover, &b);
  b.Retracted = 1;
  // With no time passed since the toggle the draw adds no step, so the test sees exactly the
  // offset set on the next line.
  b.ToggleTime = qm_NowTime;
  b.SlideOffset = Tqm_SysButton::kRetractedOffset;
  handler.Hover = nullptr;
  b.Draw(handler);
  EXPECT_EQ(handler.Hover, nullptr);
  // Nothing is drawn or hit during a battle.
  TQo_Fight* fight = reinterpret_cast<TQo_Fight*>(&b);
  // Any non-null pointer stands for a running battle here; it does not point to a real fight, so
  // Draw must not read through it.
  globals.Set(QoFight, fight);
  // Back at the unshifted place, where the first draw did set the hover, so only the battle can
  // explain its absence now.
  b.Retracted = 0;
  b.SlideOffset = 0;
  handler.Hover = nullptr;
  canvas.calls.clear();
  b.Draw(handler);
  EXPECT_TRUE(canvas.calls.empty());
  EXPECT_EQ(handler.Hover, nullptr);
}

TEST_F(SideButtonsTest, FramesOfPressAndHover) {
  Tqm_SysButton& b = Button(1);
  b.MouseDown(0, 0, 0);
  b.Paint();
  EXPECT_EQ(b.Pressed, 2);
  b.Paint();
  EXPECT_EQ(b.Pressed, 1);  // the pressed frame shows for two paints
  b.MouseEnter();
  b.Paint();
  EXPECT_EQ(b.Pressed, 3);
  // 151 ms after the last change is enough for the next hover frame.
  qm_NowTime += 151;
  b.Paint();
  EXPECT_EQ(b.Pressed, 4);
  b.Pressed = 8;
  qm_NowTime += 151;
  b.Paint();
  EXPECT_EQ(b.Pressed, 3);  // frames 3..8 loop
  b.MouseLeave();
  EXPECT_EQ(b.Pressed, 0);
  // Button 5 has no hover loop: entering it shows frame 1 at once and leaves Hovering at 0.
  Button(5).MouseEnter();
  EXPECT_EQ(Button(5).Pressed, 1);
  EXPECT_EQ(Button(5).Hovering, 0);
}

// ---- the system menu ------------------------------------------------------------------

TEST(SysFormText, OnlineTimeTruncatesMinutes) {
  // One count is 1.25 minutes, so 48 counts make an hour and 47 make 58.75 minutes, shown as 58.
  // The largest counter leaves 15 counts over whole hours, 18.75 minutes shown as 18, and fails if
  // the arithmetic wraps at 32 bits.
  const std::pair<uint32_t, std::string> cases[] = {
      {0, "累计上线时间：0小时0分"}, {48, "累计上线时间：1小时0分"}, {47, "累计上线时间：0小时58分"},
      {0xFFFFFFFFu, "累计上线时间：89478485小时18分"}};
  for (const auto& [counter, text] : cases) EXPECT_EQ(Tqm_SysForm::OnlineTimeText(counter), text) << counter;
}

class SysFormTest : public SideButtonsTest {};

TEST_F(SysFormTest, AnEntryHidesTheMenuWhenItsLookEndsAndThenRuns) {
  Tqm_SysForm menu;
  menu.SetVisible(true);
  handler.AddForm(&menu);
  settings.EffectsOn = 0;
  menu.Entries[5]->MouseDown(0, 0, 0);
  // The press alone does nothing visible; the entry runs in the first Paint after its pressed look
  // has ended, here 251 ms later.
  EXPECT_TRUE(Notes().empty());
  qm_NowTime += 251;
  menu.Entries[5]->Paint();
  EXPECT_EQ(Notes(), std::vector<std::string>{"音效打开"});
  EXPECT_EQ(settings.EffectsOn, 1);
  // The menu is a local that the handler was given by address, so it is taken out before it goes
  // out of scope.
  handler.RemoveForm(&menu);
}

// The screen dialogue starts off with the settings: the first press of its
// entry turns it on and shows the message log's panel and lines.
TEST_F(SysFormTest, TheFirstScreenDialoguePressTurnsItOn) {
  Tqm_SysForm menu;
  menu.SetVisible(true);
  handler.AddForm(&menu);
  log.PanelShown = 0;
  log.LinesShown = 0;
  menu.Entries[8]->MouseDown(0, 0, 0);
  qm_NowTime += 251;
  menu.Entries[8]->Paint();
  EXPECT_EQ(Notes(), std::vector<std::string>{"荧幕对话打开"});
  EXPECT_EQ(log.PanelShown, 1);
  EXPECT_EQ(log.LinesShown, 1);
  handler.RemoveForm(&menu);
}

TEST_F(SysFormTest, TogglesReportTheStateAfterTheChange) {
  Tqm_SysForm menu;
  settings.MusicOn = 1;
  // The toggles are called directly, so no press, wait or Paint is needed and each notice is there
  // at once.
  menu.ToggleMusic();
  menu.ToggleMusic();
  settings.SpeechBubbles = 1;
  menu.ToggleScreenDialogue();
  EXPECT_EQ(log.PanelShown, 0);
  EXPECT_EQ(log.LinesShown, 0);
  menu.ToggleScreenDialogue();
  EXPECT_EQ(log.PanelShown, 1);
  EXPECT_EQ(log.LinesShown, 1);
  menu.ClearMessageLog();
  // The outer parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(Notes(), (std::vector<std::string>{"音乐关闭", "音乐打开", "荧幕对话关闭", "荧幕对话打开", "荧幕对话清除"}));
}

TEST_F(SysFormTest, LeavingAsksFirstAndANoChangesNothing) {
  Tqm_SysForm menu;
  int left = 0;
  menu.Hooks.LeaveGame = [&] { ++left; };
  menu.LeaveGameAnswer(0);
  EXPECT_EQ(left, 0);
  menu.LeaveGameAnswer(1);
  EXPECT_EQ(left, 1);
}

}  // namespace sidebuttons_test

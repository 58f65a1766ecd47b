// The stage controller's stages: which follows which, what each makes and
// frees, the drain guard, the play-time reminders and the address report.
#include <cstring>
#include <set>
#include <span>
#include <stdexcept>
#include <vector>

#include "base/qm_filelog.h"
#include "features/skills/pelk_highlevelskill.h"
#include "graphics/dxsurface.h"
#include "graphics/dxsuritemdb.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_gameset.h"
#include "protocol/qm_msgsender.h"
#include "scene/qm_scenectrl.h"
#include "shell_fixture.h"
#include "support/views/skills_view.h"
#include "ui/qm_noteform.h"

namespace shelltest {
namespace {

// Whole frames ordered by their bytes, one memcmp a comparison: compared
// pixel by pixel (half a million pixels a frame, unoptimised test code) the
// sets' comparisons took most of the test's time.
struct FrameBytesOrder {
  bool operator()(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) const {
    if (a.size() != b.size()) return a.size() < b.size();
    return std::memcmp(a.data(), b.data(), a.size() * sizeof(uint16_t)) < 0;
  }
};
using FrameSet = std::set<std::vector<uint16_t>, FrameBytesOrder>;

class StagesTest : public ShellTest {
 protected:
  Tqm_StageCtrl* StartAtLogin() {
    EXPECT_TRUE(Start());
    program->Input().InjectKey(SDLK_SPACE, true);
    program->RunTicks(1);
    return qm_StageCtrl;
  }
};

TEST_F(StagesTest, DefaultOrderGoesThroughRoleChoice) {
  Tqm_StageCtrl* st = StartAtLogin();
  ASSERT_EQ(st->CurrentStage, Tqm_StageCtrl::kStageLogin);
  st->NextStage();
  EXPECT_EQ(st->CurrentStage, Tqm_StageCtrl::kStageRoles);
  EXPECT_EQ(st->FollowingStage, Tqm_StageCtrl::kStageGame);
  EXPECT_EQ(st->DrawAllowed, 0);
  EXPECT_NE(st->BackPicture, nullptr);  // stage 2 keeps the login background
  st->NextStage();
  EXPECT_EQ(st->CurrentStage, Tqm_StageCtrl::kStageGame);
  EXPECT_EQ(st->BackPicture, nullptr);
  EXPECT_EQ(st->FollowingStage, Tqm_StageCtrl::kStageQuit);
}

// Outside the login window the frame is the stage's background, whatever
// the back buffer held before: a picture that fills the frame shows as it
// is (its black, the see-through colour, stays black), a smaller one lies
// on black.
TEST_F(StagesTest, TheLoginBackgroundIsTheFrameOutsideTheWindow) {
  Tqm_StageCtrl* st = StartAtLogin();
  ASSERT_EQ(st->CurrentStage, Tqm_StageCtrl::kStageLogin);
  ASSERT_NE(DXDraw, nullptr);
  const auto pattern = [](int32_t x, int32_t y) {
    return (x + y) % 7 == 0 ? uint16_t{0} : static_cast<uint16_t>(0x0841 + ((x * 3 + y * 5) & 0x7FF));
  };
  const struct {
    int32_t width, height;
  } cases[] = {{800, 600}, {900, 700}, {400, 300}};
  for (const auto& c : cases) {
    auto picture = std::make_unique<TDirectDrawSurface>(c.width, c.height);
    TDDSurfaceDesc d;
    ASSERT_TRUE(picture->Lock(d));
    for (int32_t y = 0; y < c.height; ++y)
      for (int32_t x = 0; x < c.width; ++x)
        d.Bits[static_cast<size_t>(y) * static_cast<size_t>(d.Pitch / 2) + static_cast<size_t>(x)] = pattern(x, y);
    picture->Unlock();
    st->BackPicture = std::move(picture);
    DXDraw->Surface.Fill(0xFFFF);
    program->RunTicks(1);
    // The login window spans rows 170 to 453.
    for (int32_t y : {0, 77, 169, 299, 300, 454, 599})
      for (int32_t x : {0, 56, 104, 399, 400, 700, 799}) {
        if (y >= 170 && y < 454) continue;
        const uint16_t expected = x < c.width && y < c.height ? pattern(x, y) : 0;
        EXPECT_EQ(program->Display().LastPixel(x, y), expected) << c.width << " x " << c.height << " at " << x << ", " << y;
      }
  }
}

// The login window idles: its carets blink, and every frame shown is one
// that drawing each tick in full shows (through a canvas of its own), also
// when the back buffer was drawn on between the ticks.
TEST_F(StagesTest, AnIdleLoginShowsTheFramesDrawnInFull) {
  Tqm_StageCtrl* st = StartAtLogin();
  ASSERT_EQ(st->CurrentStage, Tqm_StageCtrl::kStageLogin);
  ASSERT_NE(DXDraw, nullptr);
  auto idle = [&](bool drawnOn) {
    FrameSet frames;
    for (int i = 0; i < 40; ++i) {
      if (drawnOn) DXDraw->Surface.FillRect(TRect{0, 0, 800, 300}, 0xFFFF);
      program->RunTicks(1);
      const std::span<const uint16_t> f = program->Display().LastFrame();
      frames.emplace(f.begin(), f.end());
    }
    return frames;
  };
  const FrameSet recorded = idle(false);
  EXPECT_GE(recorded.size(), 2u);  // a caret blinks
  Tqm_WidgetCanvas fullCanvas;
  Tqm_WidgetCanvas* before = SetWidgetCanvas(&fullCanvas);
  const FrameSet full = idle(false);
  SetWidgetCanvas(before);
  const FrameSet drawnOn = idle(true);
  EXPECT_TRUE(recorded == full);
  for (const std::vector<uint16_t>& f : drawnOn) EXPECT_TRUE(full.count(f) == 1);
}

TEST_F(StagesTest, ALoginThatSkipsRoleChoiceGoesStraightIntoTheGame) {
  Tqm_StageCtrl* st = StartAtLogin();
  st->SkipRoleChoice = 1;
  st->FollowingStage = Tqm_StageCtrl::kStageGame;
  st->NextStage();
  EXPECT_EQ(st->CurrentStage, Tqm_StageCtrl::kStageGame);
  EXPECT_EQ(st->BackPicture, nullptr);  // freed when the login ended
  EXPECT_NE(qm_SceneCtrl, nullptr);
  EXPECT_NE(qm_NoteForm, nullptr);
  EXPECT_NE(ItemPicDB, nullptr);
  EXPECT_EQ(st->GameStartTime, qm_NowTime);
  EXPECT_GE(st->AddressReportDue, qm_NowTime + 100000);
  EXPECT_LT(st->AddressReportDue, qm_NowTime + 200000);
  program->RunTicks(2);
  EXPECT_EQ(program->Display().PresentCount(), 3u);
}

TEST_F(StagesTest, LeavingTheGameFreesItsObjectsAndTheQuitStageClosesTheWindow) {
  Tqm_StageCtrl* st = StartAtLogin();
  st->FollowingStage = Tqm_StageCtrl::kStageGame;
  st->NextStage();
  st->NextStage();
  EXPECT_EQ(st->CurrentStage, Tqm_StageCtrl::kStageQuit);
  EXPECT_EQ(qm_SceneCtrl, nullptr);
  EXPECT_EQ(qm_NoteForm, nullptr);
  EXPECT_EQ(qm_MsgSender, nullptr);
  EXPECT_EQ(ItemPicDB, nullptr);
  EXPECT_FALSE(program->Ended());
  program->RunTicks(1);  // stage 4 lasts one tick
  EXPECT_TRUE(program->Ended());
}

TEST_F(StagesTest, TheGameStageOwnsTheAdvancedSkillStateThatMessagesReach) {
  Tqm_StageCtrl* st = StartAtLogin();
  ASSERT_EQ(SkillsView().HighLevelSkill(), nullptr);
  st->FollowingStage = Tqm_StageCtrl::kStageGame;
  st->NextStage();
  ASSERT_NE(SkillsView().HighLevelSkill(), nullptr);
  EXPECT_EQ(SkillsView().HighLevelSkill()->AutoWorkIdle, 1);
  // A timed pill starting (pill 3, mode 1) is kept by it.
  st->Dispatch(0xBC, std::string("\x5f\x03\x01", 3));
  EXPECT_EQ(SkillsView().HighLevelSkill()->TimedPills[2].Start, qm_NowTime);
  EXPECT_NE(SkillsView().HighLevelSkill()->TimedPills[2].Start, 0u);
  st->NextStage();
  EXPECT_EQ(SkillsView().HighLevelSkill(), nullptr);
}

TEST_F(StagesTest, AMissingServerListIsAWarningNotAFailure) {
  std::filesystem::remove(Path("server.ini"));
  Tqm_StageCtrl* st = StartAtLogin();
  st->FollowingStage = Tqm_StageCtrl::kStageGame;
  EXPECT_NO_THROW(st->NextStage());
  EXPECT_EQ(st->CurrentStage, Tqm_StageCtrl::kStageGame);
  EXPECT_NE(ReadAll(WarningLog->FilePath()).find("server.ini"), std::string::npos);
}

TEST_F(StagesTest, AThrowingHandlerDoesNotStopTheNextMessage) {
  Tqm_StageCtrl* st = StartAtLogin();
  std::vector<int32_t> handled;
  st->Receiver = [&](int32_t code, const std::string& payload) {
    if (payload.size() < 2) throw std::out_of_range("short payload");
    handled.push_back(code);
  };
  for (auto [code, payload] : {std::pair<int32_t, std::string>{10, "ab"}, {11, "x"}, {12, "cd"}}) {
    Commute->RecvTypes.push_back(code);
    Commute->RecvPayloads.push_back(payload);
  }
  program->RunTicks(1);
  EXPECT_EQ(handled, (std::vector<int32_t>{10, 12}));
  EXPECT_TRUE(Commute->RecvTypes.empty());
  EXPECT_TRUE(Commute->RecvPayloads.empty());
  EXPECT_NE(ReadAll(ErrorLog->FilePath()).find("short payload"), std::string::npos);
}

TEST_F(StagesTest, PlayTimeRemindersComeAfterFiftyMinutesThenHourly) {
  Tqm_StageCtrl* st = StartAtLogin();
  st->FollowingStage = Tqm_StageCtrl::kStageGame;
  st->NextStage();
  const uint32_t start = st->GameStartTime;
  struct Step {
    uint32_t after;
    size_t lines;
  };
  for (const Step& s : {Step{3000000, 0}, Step{3000001, 1}, Step{6600000, 1}, Step{6600001, 2}}) {
    qm_NowTime = start + s.after;
    st->ReminderTick();
    EXPECT_EQ(qm_NoteForm->FullTextCount, static_cast<int32_t>(s.lines)) << s.after;
  }
  ASSERT_EQ(qm_NoteForm->FullTextCount, 2);
  EXPECT_EQ(qm_NoteForm->LineInfo[0].kind, 12);
  EXPECT_EQ(qm_NoteForm->FullTexts[1], "系统讯息: 你已经玩了两个钟头的游戏罗！记得让眼睛休息个十分钟吧");
  for (uint32_t h = 3; h <= 8; ++h) {
    qm_NowTime = start + (h - 1) * 3600000u + 3000001u;
    st->ReminderTick();
  }
  EXPECT_EQ(qm_NoteForm->FullTexts[static_cast<size_t>(qm_NoteForm->FullTextCount - 1)], "系统讯息: 明天再继续玩吧，我好想睡觉喔.....");
}

TEST_F(StagesTest, TheAddressReportGoesOutOnceWhenDue) {
  Tqm_StageCtrl* st = StartAtLogin();
  st->FollowingStage = Tqm_StageCtrl::kStageGame;
  st->NextStage();
  std::vector<std::string> sent;
  Tqm_MsgSender capture([&](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  });
  st->Sender = &capture;
  qm_NowTime = st->AddressReportDue;
  st->Tick();
  EXPECT_TRUE(sent.empty());
  qm_NowTime = st->AddressReportDue + 1;
  st->Tick();
  st->Tick();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), std::string("\x02\xFF", 2));
  st->Sender = qm_MsgSender;
}

}  // namespace
}  // namespace shelltest

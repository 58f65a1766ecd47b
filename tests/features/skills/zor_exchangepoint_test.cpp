// The special-skill window and its confirm window: the learning-point price
// and the per-skill cap, the question, the request a confirm sends and a
// cancel that sends nothing; the confirm window's battle options (toggled
// at once, given back on cancel) and the slot machine's double-or-nothing
// offer with the machine's waiting flag; the portrait and the body map
// with its wandering figure.
#include "features/skills/zor_exchangepoint.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/qm_frameclock.h"
#include "features/lottery/zor_laba.h"
#include "features/npcservices/npc_service.h"
#include "features/org/org_fixture.h"
#include "graphics/widgets/qm_canvas.h"
#include "scene/qm_scenectrl.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "support/real_pictures.h"
#include "support/views/lottery_view.h"
#include "support/views/skills_view.h"
#include "ui/qm_controlform.h"
#include "world/role_portrait.h"

namespace zor_exchangepoint_test {

using test_support::Hex;

class ExchangePointTest : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    globals.Set(qm_ControlForm, &panel);
    role.FLearnPoints = Tzor_ExchangePoint::kPointPrice;
  }
  void TearDown() override {
    if (SkillsView().OkCancelForm()) SkillsView().OkCancelForm()->Cancel();
    if (SkillsView().ExchangePoint()) SkillsView().ExchangePoint()->Close();
    Tick();
    OrgTest::TearDown();
  }
  std::string LastNote() const { return log->Notices.empty() ? "(none)" : log->Notices.back().text; }
  // A press on option row r of the confirm window.
  void PressOption(int32_t r) {
    const TRect own = SkillsView().OkCancelForm()->ScreenRect();
    SkillsView().OkCancelForm()->MouseDown(
        TShiftState{}, own.Left + Tzor_OkCancelForm::kOptionRowLeft + 2,
        own.Top + Tzor_OkCancelForm::kOptionRowsTop + Tzor_OkCancelForm::kOptionRowStep * r + 3);
  }
  Tqm_ControlForm panel;
};

TEST_F(ExchangePointTest, AnAddIsRefusedWithoutThePriceOrAtTheCap) {
  const struct {
    uint16_t learnPoints;
    uint8_t skillPoints;
    const char* note;
  } cases[] = {
      {16299, 0, "学点不足"},
      {16300, 80, "此绝技点数已达上限！"},
      {65000, 200, "此绝技点数已达上限！"},
  };
  Tzor_ExchangePoint* w = OpenExchangePoint();
  ASSERT_NE(w, nullptr);
  for (const auto& c : cases) {
    role.FLearnPoints = c.learnPoints;
    role.FFlagBytes[2] = c.skillPoints;
    w->AddPoint(3);
    EXPECT_EQ(LastNote(), c.note) << c.learnPoints << " " << int(c.skillPoints);
    EXPECT_EQ(SkillsView().OkCancelForm(), nullptr);
  }
  EXPECT_TRUE(sent.empty());
}

TEST_F(ExchangePointTest, TheConfirmSendsThePointAndShowsTheBusyCursor) {
  SkillsView skillsView;
  role.FFlagBytes[3] = 79;
  Tzor_ExchangePoint* w = OpenExchangePoint();
  w->AddPoint(4);
  ASSERT_NE(skillsView.OkCancelForm(), nullptr);
  EXPECT_EQ(skillsView.OkCancelForm()->Text(), "确定增加「抗内伤」属性的点数？");
  EXPECT_EQ(handler.ModalRoot, skillsView.OkCancelForm());
  // A second add while the question is up changes nothing.
  Tzor_OkCancelForm* confirm = skillsView.OkCancelForm();
  w->AddPoint(1);
  EXPECT_EQ(skillsView.OkCancelForm(), confirm);
  EXPECT_EQ(confirm->Parameter, 4);
  confirm->Confirm();
  EXPECT_EQ(skillsView.OkCancelForm(), nullptr);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), "31 1E 04");
  EXPECT_EQ(cursor.CurrentCursor, 102);
}

TEST_F(ExchangePointTest, ACancelSendsNothing) {
  SkillsView skillsView;
  Tzor_ExchangePoint* w = OpenExchangePoint();
  w->AddPoint(5);
  ASSERT_NE(skillsView.OkCancelForm(), nullptr);
  EXPECT_EQ(skillsView.OkCancelForm()->Text(), "确定增加「抗一般毒」属性的点数？");
  skillsView.OkCancelForm()->Cancel();
  EXPECT_EQ(skillsView.OkCancelForm(), nullptr);
  EXPECT_TRUE(sent.empty());
  // The window is modal again once the question is gone.
  w->Draw(handler);
  EXPECT_EQ(handler.ModalRoot, w);
}

TEST_F(ExchangePointTest, TheBattleOptionsToggleAtOnceAndCancelGivesThemBack) {
  SkillsView skillsView;
  const struct {
    const char* name;
    std::vector<int32_t> presses;
    bool confirm;
    uint8_t reinforce, active;
    std::vector<std::string> sent;
  } cases[] = {
      {"both toggled, cancelled", {0, 1}, false, 1, 0, {}},
      {"both toggled, confirmed", {0, 1}, true, 0, 1, {"9B 3F 00 01"}},
      {"reinforce toggled twice, confirmed", {0, 0}, true, 1, 0, {"9B 3F 01 00"}},
      {"nothing pressed, confirmed", {}, true, 1, 0, {"9B 3F 01 00"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    panel.ReinforceOption = 1;
    panel.ActiveOption = 0;
    OpenBattleOptionsConfirm();
    ASSERT_NE(skillsView.OkCancelForm(), nullptr);
    EXPECT_EQ(skillsView.OkCancelForm()->Mode, 1);
    EXPECT_EQ(Tzor_OkCancelForm::OptionText(0), "战斗中(增援)");
    EXPECT_EQ(Tzor_OkCancelForm::OptionText(1), "行动状态(被动)");
    for (int32_t r : c.presses) PressOption(r);
    if (c.presses.size() == 2 && c.presses[0] != c.presses[1]) {
      EXPECT_EQ(Tzor_OkCancelForm::OptionText(0), "战斗中(不增援)");
      EXPECT_EQ(Tzor_OkCancelForm::OptionText(1), "行动状态(主动)");
    }
    if (c.confirm)
      skillsView.OkCancelForm()->Confirm();
    else
      skillsView.OkCancelForm()->Cancel();
    EXPECT_EQ(skillsView.OkCancelForm(), nullptr);
    EXPECT_EQ(panel.ReinforceOption, c.reinforce);
    EXPECT_EQ(panel.ActiveOption, c.active);
    std::vector<std::string> hex;
    for (const std::string& m : sent) hex.push_back(Hex(m));
    EXPECT_EQ(hex, c.sent);
    Tick();
  }
}

TEST_F(ExchangePointTest, APressBesideTheOptionsOrInAnotherModeTogglesNothing) {
  SkillsView skillsView;
  panel.ReinforceOption = 0;
  OpenBattleOptionsConfirm();
  const TRect own = skillsView.OkCancelForm()->ScreenRect();
  skillsView.OkCancelForm()->MouseDown(TShiftState{}, own.Left + Tzor_OkCancelForm::kOptionRowLeft - 1,
                                                 own.Top + Tzor_OkCancelForm::kOptionRowsTop + 3);
  skillsView.OkCancelForm()->MouseDown(TShiftState{}, own.Left + 100,
                                                 own.Top + Tzor_OkCancelForm::kOptionRowsTop + 17);
  EXPECT_EQ(panel.ReinforceOption, 0);
  EXPECT_EQ(panel.ActiveOption, 0);
  skillsView.OkCancelForm()->Cancel();
  Tick();
  // The special-skill question has no option rows.
  OpenExchangePoint()->AddPoint(1);
  ASSERT_NE(skillsView.OkCancelForm(), nullptr);
  PressOption(0);
  EXPECT_EQ(panel.ReinforceOption, 0);
}

TEST_F(ExchangePointTest, TheDoubleOrNothingOfferSendsTheChoiceOrSetsTheMachineWaiting) {
  SkillsView skillsView;
  // The lottery state owns the machine and frees it.
  TZor_Laba& machine = LotteryView().PlaceMallSlotMachine(std::make_unique<TZor_Laba>());
  for (const bool confirm : {true, false}) {
    SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
    sent.clear();
    machine.Choice = 2;
    machine.OfferWaiting = 1;
    OpenDoubleOrNothingConfirm();
    ASSERT_NE(skillsView.OkCancelForm(), nullptr);
    EXPECT_EQ(machine.OfferWaiting, 0);
    EXPECT_EQ(skillsView.OkCancelForm()->Text(), "赌大小输了将没收奖励！是否愿意「赌大小」？");
    // The flag stays cleared while the offer is drawn.
    machine.OfferWaiting = 1;
    skillsView.OkCancelForm()->Draw(handler);
    EXPECT_EQ(machine.OfferWaiting, 0);
    // A second offer while one is up changes nothing.
    machine.Choice = 1;
    OpenDoubleOrNothingConfirm();
    EXPECT_EQ(skillsView.OkCancelForm()->Parameter, 2);
    if (confirm)
      skillsView.OkCancelForm()->Confirm();
    else
      skillsView.OkCancelForm()->Cancel();
    std::vector<std::string> hex;
    for (const std::string& m : sent) hex.push_back(Hex(m));
    EXPECT_EQ(hex, confirm ? std::vector<std::string>{"31 41 02"} : std::vector<std::string>{});
    EXPECT_EQ(machine.OfferWaiting, confirm ? 0 : 1);
    Tick();
  }
}

// The own character's name sits centred in its 128-pixel box under the
// portrait, in white on no background, for a short and a long name; the
// window opened by the NPC's service effect (code 130) as the scene runs
// its effects.
TEST_F(ExchangePointTest, TheOwnNameIsCentredUnderThePortrait) {
  globals.Keep(SceneHooks);
  SceneHooks.RunNpcServiceCode = NpcService;  // as the NPC services wire the scene
  Tqm_SceneCtrl scene;
  globals.Set(qm_SceneCtrl, &scene);
  for (const std::string name : {"me", "Swordsman"}) {
    SCOPED_TRACE(name);
    test_support::AddPlayers(players, {{1234, name}});
    scene.ClearActions();
    TMib_Effect* service = scene.AddAction(nullptr);
    service->Kind = 19;
    service->Code = 130;
    scene.RunEffect();
    Tzor_ExchangePoint* w = SkillsView().ExchangePoint();
    ASSERT_NE(w, nullptr);
    canvas.calls.clear();
    Frame();
    std::vector<widget_test::Call> drawn;
    for (const widget_test::Call& c : canvas.Of("text"))
      if (c.text == name) drawn.push_back(c);
    ASSERT_EQ(drawn.size(), 1u);
    const int32_t width = 8 * static_cast<int32_t>(name.size());
    EXPECT_EQ(drawn[0].x, w->Left + 71 + (128 - width) / 2);
    EXPECT_EQ(drawn[0].y, w->Top + 202);
    EXPECT_EQ(drawn[0].textColor, 0xFFFF);
    EXPECT_TRUE(drawn[0].transparent);
    w->Close();
    Tick();
  }
}

// Records the pictures drawn (whole or a cell) and draws no text.
class PictureCanvas : public Tqm_WidgetCanvas {
 public:
  struct Drawn {
    int32_t Index, X, Y;
    TRect Cell;
    bool operator==(const Drawn& o) const {
      return Index == o.Index && X == o.X && Y == o.Y && Cell.Left == o.Cell.Left && Cell.Top == o.Cell.Top &&
             Cell.Right == o.Cell.Right && Cell.Bottom == o.Cell.Bottom;
    }
  };
  void DrawPicture(int32_t index, int32_t x, int32_t y, bool) override { drawn.push_back({index, x, y, {}}); }
  void DrawPictureRect(int32_t index, int32_t x, int32_t y, const TRect& cell, bool) override {
    drawn.push_back({index, x, y, cell});
  }
  int32_t DrawText(int, int32_t, int32_t y, uint8_t, int32_t, int32_t, int32_t, int32_t lineStep, std::string_view,
                   bool) override {
    return y + lineStep;
  }
  bool Has(const Drawn& d) const { return std::find(drawn.begin(), drawn.end(), d) != drawn.end(); }
  std::vector<Drawn> drawn;
};

// Installs a canvas for the scope.
class CanvasInstalled {
 public:
  explicit CanvasInstalled(Tqm_WidgetCanvas& canvas) : before_(SetWidgetCanvas(&canvas)) {}
  ~CanvasInstalled() { SetWidgetCanvas(before_); }
  CanvasInstalled(const CanvasInstalled&) = delete;
  CanvasInstalled& operator=(const CanvasInstalled&) = delete;

 private:
  Tqm_WidgetCanvas* before_;
};

// The window draws the own portrait and, by the role's states, the body map
// and a frame cell of its figure strip where the figure walks; the figure
// moves and changes its frame as time passes.
TEST_F(ExchangePointTest, ThePortraitAndTheWanderingFigureOnTheBodyMapOfTheRolesStates) {
  test_support::RealPictures pictures("exchange_figure", {"pictures_menu", "fonts"});
  test_support::ScopedGlobal clock(qm_NowTime);
  men.OwnMan->Face = 3;
  role.FFace = 3;
  role.FSex = 2;
  const struct {
    const char* name;
    size_t status;  // a state word set, 0 none
    uint8_t gelded;
    const char* map;
    const char* strip;
  } cases[] = {
      {"plain", 0, 0, "inf003", "inf006"},
      {"a state of group A", 3, 0, "inf002", "inf005"},
      {"a state of group B", 12, 0, "inf001", "inf004"},
      {"castrated", 0, 1, "inf008", "inf009"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    role.FStatus = {};
    if (c.status != 0) role.FStatus[c.status] = 1;
    role.FGelded = c.gelded;
    qm_NowTime = 100000;
    PictureCanvas canvas;  // the pictures of the archive, drawn into a list
    const CanvasInstalled installed(canvas);
    Tzor_ExchangePoint* w = OpenExchangePoint();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->Figure.Path, nullptr);
    // The walk from waypoint 0 (43, 15) towards waypoint 1 (43, 33).
    w->Figure.Path->Random = [](int32_t) { return 0; };
    w->Figure.Path->PickNext();
    const int32_t map = canvas.FindPicture(c.map), strip = canvas.FindPicture(c.strip);
    ASSERT_GE(map, 0);
    ASSERT_GE(strip, 0);
    const int32_t portrait = RolePortraitPicture(role, 3);
    ASSERT_GE(portrait, 0);
    w->Paint();
    qm_NowTime += 2251;  // half the leg, and a frame change
    w->Paint();
    const int32_t x = w->Left + 86, y = w->Top + 239;
    EXPECT_TRUE(canvas.Has({w->Picture, w->Left, w->Top, {}}));
    EXPECT_TRUE(canvas.Has({portrait, w->Left + 103, w->Top + 130, {}}));
    EXPECT_TRUE(canvas.Has({map, x, y, {}}));
    EXPECT_TRUE(canvas.Has({strip, x + 43 - 6, y + 15 - 6, TRect{0, 0, 12, 12}}));
    EXPECT_TRUE(canvas.Has({strip, x + 43 - 6, y + 24 - 6, TRect{12, 0, 24, 12}}));
    w->Close();
    Tick();
  }
}

}  // namespace zor_exchangepoint_test

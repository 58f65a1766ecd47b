// The own role's owned timers as the own character's draw ends them: the
// automatic charge's request, the pills' lines, the training pills off the
// caves and their automatic renewal in them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "graphics/memsur.h"
#include "protocol/qm_msgsender.h"
#include "support/global_guard.h"
#include "world/npc_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace pill_timers_test {

class PillTimers : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Set(qm_NowTime, 1000000);
    globals.Set(qm_MsgSender, &sender);
    globals.Keep(NpcHooks);
    NpcHooks.AddNote = [this](const std::string& text, uint8_t) { notes.push_back(text); };
  }
  void TearDown() override { globals.Restore(); }

  Tqm_Role role;
  std::vector<std::string> notes, sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  test_support::SavedGlobals globals;
};

TEST_F(PillTimers, EachTimerEndsOnceWithItsLineOrRequest) {
  struct Case {
    const char* what;
    size_t timer;
    uint32_t elapsedMs;
    uint16_t map;
    std::vector<std::string> notes;
    bool request;
  } cases[] = {
      {"automatic charge runs", 2, 9999, 1000, {}, false},
      {"automatic charge over", 2, 10000, 1000, {}, true},
      {"anti-evil pill over", 3, 10000, 1000, {"「煞气不减丹」药效已过"}, false},
      {"training pill runs in the caves", 0, 5000, 13185, {}, false},
      {"training pill over", 0, 10000, 13000, {"「练功丹」药效已过"}, false},
      {"training pill left the caves", 0, 5000, 13186, {"离开练功山洞，「练功丹」药效结束"}, false},
      {"second pill left the caves", 1, 5000, 12999, {"离开练功山洞，「内力练功丹」药效结束"}, false},
      {"second pill over", 1, 10001, 13100, {"「内力练功丹」药效已过"}, false},
  };
  for (const Case& c : cases) {
    notes.clear();
    sent.clear();
    role.FTimers = {};
    role.FTimers[c.timer].StartEffect(10);
    role.FTimers[c.timer].EffectStart = qm_NowTime - c.elapsedMs;
    role.PillTimersTick(c.map);
    EXPECT_EQ(notes, c.notes) << c.what;
    EXPECT_EQ(sent.size(), c.request ? 1u : 0u) << c.what;
    const bool ended = !c.notes.empty() || c.request;
    EXPECT_EQ(role.FTimers[c.timer].EffectOn, ended ? 0 : 1) << c.what;
    // Once ended, nothing more.
    notes.clear();
    sent.clear();
    role.PillTimersTick(c.map);
    if (ended) {
      EXPECT_TRUE(notes.empty()) << c.what;
      EXPECT_TRUE(sent.empty()) << c.what;
    }
  }
}

TEST_F(PillTimers, AutomaticUseStopsOffTheCavesOnce) {
  role.FAutoPill1 = 1;
  role.FAutoPill2 = 1;
  // In the caves, with both pills working, nothing changes.
  role.FTimers[0].StartEffect(Tqm_Role::kTrainingPillSeconds);
  role.FTimers[1].StartEffect(Tqm_Role::kTrainingPillSeconds);
  role.PillTimersTick(13185);
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(role.FAutoPill1, 1);
  role.PillTimersTick(13186);
  EXPECT_EQ(notes, (std::vector<std::string>{"停止,自动使用「练功丹」", "离开练功山洞，「练功丹」药效结束",
                                             "停止,自动使用「内力练功丹」", "离开练功山洞，「内力练功丹」药效结束"}));
  EXPECT_EQ(role.FAutoPill1, 0);
  EXPECT_EQ(role.FAutoPill2, 0);
  notes.clear();
  role.PillTimersTick(13186);
  EXPECT_TRUE(notes.empty());
}

// With the automatic use on in the caves, the own character's draw takes a
// pill only while its effect is off: the draw that finds the effect run
// out ends it with its line, and the next draw takes the next pill.
TEST_F(PillTimers, TheOwnDrawEndsARunOutPillWithItsLineBeforeItTakesTheNext) {
  globals.Set(qm_Role1, &role);
  globals.Keep(RoleHooks);
  RoleHooks.Note = [this](const std::string& text, uint8_t) { notes.push_back(text); };
  Tqm_ManManager men;
  globals.Set(ManManager, &men);
  men.CreateOwnMan(1, 400, 300)->MapNo = 13100;
  Tqm_PlainPic screen(8, 8);
  const auto frame = [&] {
    notes.clear();
    sent.clear();
    men.OwnMan->Draw(0, 0, screen);
  };
  struct Pill {
    uint16_t item;
    uint8_t& autoUse;
    const char* started;
    const char* over;
  };
  for (const Pill& pill : {Pill{Tqm_Role::kTrainingPill1, role.FAutoPill1, "「练功丹」药效开始", "「练功丹」药效已过"},
                           Pill{Tqm_Role::kTrainingPill2, role.FAutoPill2, "「练功丹」药效开始",
                                "「内力练功丹」药效已过"}}) {
    SCOPED_TRACE(pill.over);
    role.FTimers = {};
    role.Shortcuts = {};
    role.Shortcuts[0].ItemId = pill.item;
    role.Shortcuts[1].ItemId = pill.item;
    pill.autoUse = 1;
    frame();
    EXPECT_EQ(notes, (std::vector<std::string>{pill.started}));
    EXPECT_EQ(sent.size(), 1u);
    // While it works, nothing more.
    qm_NowTime += Tqm_Role::kTrainingPillSeconds * 1000 - 1;
    frame();
    EXPECT_TRUE(notes.empty());
    EXPECT_TRUE(sent.empty());
    // Run out: its line, no pill yet.
    qm_NowTime += 1;
    frame();
    EXPECT_EQ(notes, (std::vector<std::string>{pill.over}));
    EXPECT_TRUE(sent.empty());
    // The next draw: the next pill.
    frame();
    EXPECT_EQ(notes, (std::vector<std::string>{pill.started}));
    EXPECT_EQ(sent.size(), 1u);
    pill.autoUse = 0;
  }
}

}  // namespace pill_timers_test

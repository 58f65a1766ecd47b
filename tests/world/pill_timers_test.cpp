// The own role's owned timers as the own character's draw ends them: the
// automatic charge's request, the pills' lines, the training pills off the caves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "protocol/qm_msgsender.h"
#include "support/global_guard.h"
#include "world/npc_hooks.h"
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
  role.PillTimersTick(13185);
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(role.FAutoPill1, 1);
  role.PillTimersTick(13186);
  EXPECT_EQ(notes, (std::vector<std::string>{"停止,自动使用「练功丹」", "停止,自动使用「内力练功丹」"}));
  EXPECT_EQ(role.FAutoPill1, 0);
  EXPECT_EQ(role.FAutoPill2, 0);
  notes.clear();
  role.PillTimersTick(13186);
  EXPECT_TRUE(notes.empty());
}

}  // namespace pill_timers_test

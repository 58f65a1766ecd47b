// The timed effects: slots kept and reused, the once-a-second countdown on
// the local clock, the online-hour conditions with their lines, and the
// state word.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "assistant/effect_manager.h"
#include "gamedata/effect_table.h"
#include "platform/clock.h"
#include "support/global_guard.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace effect_manager_test {
namespace {

// At namespace scope so that the captureless hook installed in SetUp can read it; a test sets it
// to choose the online time.
int32_t effectCounter = 0;

// Installs a manager, a notice form and a role of its own for each test, so slots, lines and the
// state word start fresh.
class EffectManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Set(EffectManager, &manager);
    globals.Set(qm_NoteForm, &notes);
    globals.Set(OnlineTimeCounter, [] { return effectCounter; });
    globals.Set(qm_Role1, &role);
  }
  void TearDown() override { globals.Restore(); }
  std::string LastNote() const { return notes.Notices.empty() ? std::string() : notes.Notices.back().text; }
  // An effect record with the conditions (kind, hours).
  static gamedata::EffectRecord Conditions(const std::vector<std::pair<int32_t, int32_t>>& list) {
    gamedata::EffectRecord r;
    // Copied bytewise because offsets such as 1681 are not aligned for an int32_t.
    const auto put = [&r](size_t at, int32_t v) { std::memcpy(r.bytes.data() + at, &v, 4); };
    put(1681, static_cast<int32_t>(list.size()));
    // The pairs follow each other in steps of 8 bytes, kind first and hours 4 bytes later, so the
    // second pair starts at 1705.
    size_t at = 1697;
    for (const auto& [kind, hours] : list) {
      put(at, kind);
      put(at + 4, hours);
      at += 8;
    }
    return r;
  }

  platform::FakeClock clock{5000};
  TEffectManager manager;
  Tqm_NoteForm notes;
  Tqm_Role role;
  test_support::SavedGlobals globals;
};

TEST_F(EffectManagerTest, AddKeepsAnEffectsSlotAndReusesEmptiedOnes) {
  // Id 0 is refused. The result 0 means not kept, which is why slots are numbered from 1.
  EXPECT_EQ(manager.Add(0, 0, 1000, 0, 0, 0, 0, 0, nullptr), 0);
  EXPECT_EQ(manager.Add(11, 0, 9000, 0, 0, 1, 2, 3, nullptr), 1);
  EXPECT_EQ(manager.Add(12, 0, 9000, 0, 0, 0, 0, 0, nullptr), 2);
  EXPECT_EQ(manager.Add(13, 0, 9000, 0, 0, 0, 0, 0, nullptr), 3);
  // The same id again: new values, the same slot.
  EXPECT_EQ(manager.Add(11, 1, 4000, 0, 0, 7, 8, 9, nullptr), 1);
  TEffectOperator::DataBlock d;
  manager.GetSlot(1)->CopyData(d);
  EXPECT_EQ(d.Remaining, 4000);
  EXPECT_EQ(d.Value1, 7);
  EXPECT_EQ(d.Flag, 1);
  EXPECT_TRUE(manager.Remove(12));
  EXPECT_FALSE(manager.Remove(12));
  EXPECT_EQ(manager.GetCount(), 3);  // the emptied slot stays inside the count
  // The first tick already counts as a step, without the clock being moved: 9000 becomes 8000.
  manager.Tick();
  manager.GetSlot(3)->CopyData(d);
  EXPECT_EQ(d.Remaining, 8000);  // slot 3 counts down meanwhile
  // The emptied slot 2 is taken before a new slot 4 would be opened.
  EXPECT_EQ(manager.Add(14, 0, 9000, 0, 0, 0, 0, 0, nullptr), 2);
  EXPECT_EQ(manager.FindById(14)->GetSlotNumber(), 2);
  EXPECT_EQ(manager.GetSlot(0), nullptr);
  EXPECT_EQ(manager.GetSlot(51), nullptr);
}

TEST_F(EffectManagerTest, AFiftyFirstEffectIsNotKept) {
  // In an empty manager the slots fill in order, so id and slot number agree.
  for (int32_t id = 1; id <= 50; ++id) EXPECT_EQ(manager.Add(id, 0, 1000, 0, 0, 0, 0, 0, nullptr), id);
  EXPECT_EQ(manager.Add(51, 0, 1000, 0, 0, 0, 0, 0, nullptr), 0);
  EXPECT_EQ(manager.FindById(51), nullptr);
}

TEST_F(EffectManagerTest, AnEffectOf1500MsEndsAtTheSecondStepOfTheClock) {
  manager.Add(21, 0, 1500, 0, 0, 0, 0, 0, nullptr);
  manager.Tick();  // the first step
  TEffectOperator::DataBlock d;
  manager.FindById(21)->CopyData(d);
  EXPECT_EQ(d.Remaining, 500);
  // The countdown goes by the local clock: set a minute back, it waits
  // until that clock is a second past the last step again.
  clock.SetWall({2026, 1, 1, 11, 59, 0, 0, 4});
  // After these two advances 60999 ms have passed: the minute set back and 999 ms of the next
  // step, so nothing is counted down yet.
  for (const uint64_t ms : {1000u, 59999u}) {
    clock.Advance(ms);
    manager.Tick();
    ASSERT_NE(manager.FindById(21), nullptr) << ms;
  }
  // The last millisecond completes the step, and the remaining 500 ms are less than the 1000 it
  // takes off.
  clock.Advance(1);
  manager.Tick();
  EXPECT_EQ(manager.FindById(21), nullptr);
  // The slot object itself remains after the effect has ended and only reports empty.
  EXPECT_TRUE(manager.GetSlot(1)->Empty());
}

TEST_F(EffectManagerTest, FindByKindPassesOverEffectsWithoutARecord) {
  gamedata::EffectRecord pill;
  pill.SetKind(14);
  manager.Add(31, 0, 5000, 0, 0, 0, 0, 0, nullptr);
  manager.Add(32, 0, 5000, 0, 0, 0, 0, 0, &pill);
  ASSERT_NE(manager.FindByKind(14), nullptr);
  EXPECT_EQ(manager.FindByKind(14)->GetEffectId(), 32);
  // Effect 31 has no record, and that must not be taken for kind 0.
  EXPECT_EQ(manager.FindByKind(0), nullptr);
  EXPECT_EQ(manager.FindByKind(13), nullptr);
}

TEST_F(EffectManagerTest, TheOnlineHourConditions) {
  // The counter runs at 48 per hour: 10 hours are reached at 480, and a limit of 2 hours still
  // holds at 96 but not at 97. Kind 27 sets a minimum and kind 28 a maximum. In the case starting
  // with kind 0, the unmet 27 after it shows no line, as the check ends at the first failure.
  struct Case {
    std::vector<std::pair<int32_t, int32_t>> conditions;
    int32_t counter;
    bool passes;
    std::string line;
  } cases[] = {
      {{{27, 10}}, 479, false, "上线时间不足，需要10小时"},
      {{{27, 10}}, 480, true, ""},
      {{{28, 2}}, 97, false, "上线时间高于2小时,不可使用"},
      {{{28, 2}}, 96, true, ""},
      {{{27, 0}, {28, -1}}, 100000, true, ""},  // hours of 0 or less always pass
      {{{0, 5}, {27, 10}}, 0, false, ""},       // a kind 0 fails without a line
      {{{0x1B00 | 5, 1}, {0x100 | 28, 1}}, 49, false, "上线时间高于1小时,不可使用"},  // only the low byte counts
      {{}, 0, true, ""},
  };
  // No record means no conditions, so the check passes.
  EXPECT_TRUE(manager.CheckConditions(nullptr));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    // Cleared for each case, so an expected empty line proves that this case wrote none.
    notes.Notices.clear();
    effectCounter = c.counter;
    const gamedata::EffectRecord record = Conditions(c.conditions);
    EXPECT_EQ(manager.CheckConditions(&record), c.passes);
    EXPECT_EQ(LastNote(), c.line);
  }
}

TEST_F(EffectManagerTest, TheRefusalLinesAndTheStateWord) {
  struct Case {
    // With hours of 0 or less the line leaves the number out, and a result other than 27 or 28
    // writes nothing.
    int32_t result, hours;
    std::string line;
  } cases[] = {
      {27, 3, "上线时间不足，需要3小时"}, {27, 0, "上线时间不足"},  {28, 5, "上线时间高于5小时,不可使用"},
      {28, -2, "上线时间过高"},           {29, 5, ""},
  };
  for (const Case& c : cases) {
    notes.Notices.clear();
    ShowOnlineHoursRefusal(c.result, c.hours);
    EXPECT_EQ(LastNote(), c.line) << c.result << " " << c.hours;
  }
  // 0x80 is bit 7 alone, so bit 6 must read as unset.
  manager.SetStateWord(1, 0x80);
  EXPECT_TRUE(manager.TestStateBit(1, 7));
  EXPECT_FALSE(manager.TestStateBit(1, 6));
  // Reading needs bit 0 of the kind as well: 2 lacks it and finds nothing, while 3 has it and
  // finds the word.
  EXPECT_FALSE(manager.TestStateBit(2, 7));
  manager.SetStateWord(2, 0);  // kind without bit 0: nothing
  EXPECT_TRUE(manager.TestStateBit(3, 7));
  EXPECT_EQ(role.EffectStateWord, 0x80) << "the word is the own role's";
}

}  // namespace
}  // namespace effect_manager_test

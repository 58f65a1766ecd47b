// The registries of the shared windows: the order the talk target's takers
// answer in, and the drop targets the program's wiring (WireSharedWindows)
// puts in.
#include <gtest/gtest.h>

#include <vector>

#include "features/items/qm_itemform.h"
#include "protocol/shortcut_entry.h"
#include "shell/ui_wiring.h"
#include "ui/registries.h"

namespace registries_test {

class SharedWindowRegistries : public ::testing::Test {
 protected:
  void TearDown() override { WireSharedWindows(); }  // the program's entries again
};

TEST_F(SharedWindowRegistries, TalkTargetTakersAnswerByPriorityUntilOneTakesIt) {
  ui_registry::ClearAll();
  std::vector<int> asked;
  const auto taker = [&asked](int priority, bool takes) {
    return [&asked, priority, takes](int32_t, bool) {
      asked.push_back(priority);
      return takes;
    };
  };
  ui_registry::RegisterTalkTargetTaker(20, taker(20, true));
  ui_registry::RegisterTalkTargetTaker(30, taker(30, true));
  ui_registry::RegisterTalkTargetTaker(10, taker(10, false));
  EXPECT_TRUE(ui_registry::GiveTalkTarget(31, true));
  EXPECT_EQ(asked, (std::vector<int>{10, 20}));
  ui_registry::ClearAll();
  EXPECT_FALSE(ui_registry::GiveTalkTarget(31, true));
}

TEST_F(SharedWindowRegistries, TheWiredDropTargetsTakeAnEntryOffOnlyOverAnInventorySlot) {
  WireSharedWindows();
  const ShortcutEntry entry{};
  Tqm_ItemImage slot;
  EXPECT_EQ(ui_registry::DropShortcut(&slot, entry), ui_registry::ShortcutDrop::Clear);
  EXPECT_EQ(ui_registry::DropShortcut(nullptr, entry), ui_registry::ShortcutDrop::NotHere);
}

}  // namespace registries_test

// The control panel's guide NPCs of a map change places among themselves.
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/shuffled_numbers.h"
#include "controlform_fixture.h"
#include "platform/random.h"
#include "world/qm_npcmanager.h"

namespace controlform_npcs_test {

using PanelNpcs = ControlFormTest;

// Mode 1 moves the first four NPCs numbered 41231, mode 2 the first five
// numbered 41073 or 41074: the k-th takes the place of the NPC the k-th number
// of the drawn order names, as its place and its home; the others stay.
TEST_F(PanelNpcs, TheGuidesNpcsTakeEachOthersPlacesInTheDrawnOrder) {
  Tqm_NPCManager npcs;
  test_support::ScopedGlobal guard(NPCManager, &npcs);
  const uint32_t seed = platform::GlobalRandom().State();
  struct Case {
    int32_t mode;
    std::vector<uint16_t> numbers;
    size_t moved;  // the first this many of the mode's NPCs
  } cases[] = {
      {1, {41231, 10201, 41231, 41231, 41073, 41231, 41231}, 4},
      {2, {41073, 41074, 41231, 41073, 41074, 41073, 41074}, 5},
      {2, {41073, 10201, 41074}, 2},  // fewer than five: a place no NPC gave leaves its taker
      {3, {41231, 41073}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    npcs.Clear();
    for (size_t i = 0; i < c.numbers.size(); ++i) {
      Tqm_NPC* n = npcs.Items(npcs.AddNpc(static_cast<uint16_t>(20 + i), c.numbers[i], ""));
      n->X = n->HomeX = 100 * static_cast<int32_t>(i + 1);
      n->Y = n->HomeY = 10 * static_cast<int32_t>(i + 1);
    }
    const auto guide = [&c](uint16_t number) {
      return c.mode == 1 ? number == 41231 : c.mode == 2 && (number == 41073 || number == 41074);
    };
    std::vector<size_t> guides;
    for (size_t i = 0; i < c.numbers.size(); ++i)
      if (guide(c.numbers[i]) && guides.size() < c.moved) guides.push_back(i);
    // The order the shuffle will draw, from the same random state.
    platform::GlobalRandom().SetState(seed);
    std::string order;
    ShuffledNumbers(static_cast<uint8_t>(c.mode == 1 ? 4 : 5), 0, order);
    platform::GlobalRandom().SetState(seed);
    panel->CollectGuideNpcs(c.mode);
    for (size_t i = 0; i < c.numbers.size(); ++i) {
      const Tqm_NPC& n = *npcs.Items(static_cast<int32_t>(i));
      const auto k = static_cast<size_t>(std::find(guides.begin(), guides.end(), i) - guides.begin());
      std::pair<int32_t, int32_t> expected{100 * static_cast<int32_t>(i + 1), 10 * static_cast<int32_t>(i + 1)};
      if (k < guides.size()) {
        // The NPC whose drawn number is k + 1 gave its place.
        const size_t giver = order.find(static_cast<char>('1' + k));
        // No NPC gave that place: it stays.
        if (giver < guides.size())
          expected = {100 * static_cast<int32_t>(guides[giver] + 1), 10 * static_cast<int32_t>(guides[giver] + 1)};
      }
      EXPECT_EQ(std::make_pair(n.X, n.Y), expected) << i;
      EXPECT_EQ(std::make_pair(n.HomeX, n.HomeY), expected) << i;
    }
  }
  npcs.Clear();
}

}  // namespace controlform_npcs_test

// The control panel's guide collects its NPCs from the map.
#include <algorithm>

#include "controlform_fixture.h"
#include "world/qm_npcmanager.h"

namespace controlform_npcs_test {

using PanelNpcs = ControlFormTest;

TEST_F(PanelNpcs, TheGuideCollectsItsNumbersOfTheMap) {
  Tqm_NPCManager npcs;
  test_support::ScopedGlobal guard(NPCManager, &npcs);
  const uint16_t numbers[] = {41231, 41073, 10201, 41074, 41231};
  for (uint16_t i = 0; i < 5; ++i) npcs.AddNpc(static_cast<uint16_t>(20 + i), numbers[i], "");
  npcs.DeleteAt(2);  // the last one takes the freed slot
  struct Case {
    int32_t mode;
    std::vector<uint16_t> mapIds;
  } cases[] = {{1, {20, 24}}, {2, {21, 23}}, {3, {}}};
  for (const Case& c : cases) {
    panel->CollectGuideNpcs(c.mode);
    std::vector<uint16_t> sorted = panel->GuideNpcs;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, c.mapIds) << c.mode;
  }
  npcs.Clear();
}

}  // namespace controlform_npcs_test

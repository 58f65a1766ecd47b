// The sacred beasts as the server sends them (code 169 sub-codes 51, 53
// and 54): the slots' pictures follow their kind and level, and a feeding's
// total reaches the slot of the beast map the own character stands on.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "base/qm_bytes.h"
#include "features/building/zor_newholy.h"
#include "graphics/qm_menuhandler.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "support/views/building_view.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace building_received_beasts_test {

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

class SacredBeasts : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Set(ManManager, &men);
    globals.Set(qm_NoteForm, &log);
  }
  void TearDown() override { globals.Restore(); }
  void Event(int sub, const std::string& rest) { stage.Dispatch(0xA9, Bytes({sub}) + rest); }

  Tqm_ManManager men;
  Tqm_NoteForm log;
  test_support::SavedGlobals globals;
  Tqm_StageCtrl stage;
};

TEST_F(SacredBeasts, SacredBeastPicturesFollowSlotKindAndLevel) {
  const struct {
    int slot, kind, level;
    int32_t picture;
  } cases[] = {
      {3, 2, 4, 44039}, {1, 1, 0, 44000}, {5, 3, 5, 44075}, {1, 0, 3, 41051}, {4, 0, 0, 41056},
      {8, 1, 1, 41393}, {6, 1, 0, 41391}, {6, 2, 2, 41394}, {7, 1, 3, 41395}, {8, 1, 5, 41399},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot * 1000 + c.kind * 10 + c.level);
    Event(51, Bytes({c.slot, c.kind, c.level}));
    EXPECT_EQ(BuildingView().SacredBeasts()[static_cast<size_t>(c.slot - 1)].Picture, c.picture);
  }
  // Level 6 and more on slots 6..8 keeps the picture shown.
  Event(51, Bytes({8, 1, 6}));
  EXPECT_EQ(BuildingView().SacredBeasts()[7].Picture, 41399);
  // A slot outside 1..8 ends the list; the records before it stay.
  EXPECT_THROW(Event(51, Bytes({2, 1, 1, 9, 1, 1, 3, 1, 1})), std::out_of_range);
  EXPECT_EQ(BuildingView().SacredBeasts()[1].Picture, 44016);
  EXPECT_EQ(BuildingView().SacredBeasts()[2].Picture, 44039);
  // A kind whose picture step passes 255 is refused.
  EXPECT_THROW(Event(51, Bytes({1, 60, 0})), std::out_of_range);
}

TEST_F(SacredBeasts, FeedingTotalsReachTheSlotOfTheBeastMap) {
  BuildingView building;
  Tqm_Man* own = men.CreateOwnMan(5, 100, 100);
  const struct {
    uint16_t map;
    int slot;  // 0: no slot
  } cases[] = {{9601, 1}, {9605, 5}, {9607, 2}, {9613, 8}, {9614, 0}, {9600, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    building.ClearSacredBeasts();
    own->MapNo = c.map;
    Event(53, PackLong(4) + PackLong(900));
    for (int slot = 1; slot <= 8; ++slot) {
      EXPECT_EQ(building.SacredBeasts()[static_cast<size_t>(slot - 1)].FeedingTotal, slot == c.slot ? 900 : 0);
    }
  }
  // An open beast window takes the total on its map.
  building.PlaceNewHolyForm(std::make_unique<Tzor_NewHoly>(HolyBeastRec{2, 3, 100, 44001}, 2));
  own->MapNo = 9607;
  Event(53, PackLong(4) + PackLong(950));
  EXPECT_EQ(building.NewHolyForm()->Beast.Experience, 950);
  own->MapNo = 9614;
  Event(53, PackLong(4) + PackLong(960));
  EXPECT_EQ(building.NewHolyForm()->Beast.Experience, 950);
  building.FreeNewHolyForm();
  Event(54, PackLong(7) + PackLong(901));
  ASSERT_EQ(log.Notices.size(), 2u);
  EXPECT_EQ(log.Notices[0].text, "此次贡献喂养值:7");
  EXPECT_EQ(log.Notices[1].text, "圣兽累计喂养值:901");
  // A negative total is refused after the contribution.
  EXPECT_THROW(Event(53, PackLong(8) + PackLong(0xFFFFFFFF)), std::out_of_range);
}

}  // namespace building_received_beasts_test

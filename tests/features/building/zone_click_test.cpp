// A click on a headquarters building: the cabinets ask for their contents,
// the guardian beasts and shrines open the workshop pop-up once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/building/mib_kdraw.h"
#include "features/building/mib_npcmodule.h"
#include "features/services/tzor_zonecompound.h"
#include "features/services/zor_newholy.h"
#include "graphics/widgets/widget_fixture.h"
#include "protocol/qm_msgsender.h"

namespace zone_click_test {

class ZoneClickTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    globals.Set(qm_MsgSender, &sender);
    globals.Set(KDraw, &kdraw);
    globals.Free(ZoneCompoundPop);
    globals.Keep(HolyGrowItemForm);
    HolyGrowItemForm = nullptr;
  }
  void TearDown() override {
    if (ZoneCompoundPop) handler.RemoveForm(ZoneCompoundPop);
    globals.Restore();
    WidgetTest::TearDown();
  }
  void Click(uint16_t kind) {
    TMib_NPCModule module;
    module.Kind = kind;
    module.Select();
  }

  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  TMib_KDraw kdraw;
};

TEST_F(ZoneClickTest, CabinetsAskForTheirContents) {
  const struct {
    uint16_t kind;
    char byte;
    uint8_t flag;
  } cases[] = {{72, 0, 1}, {80, 0, 1}, {73, 1, 0}, {74, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    sent.clear();
    kdraw.ChestFlag = 1 - c.flag;
    Click(c.kind);
    EXPECT_EQ(sent, std::vector<std::string>{std::string("\x93\x09", 2) + std::string(1, c.byte)});
    EXPECT_EQ(kdraw.ChestFlag, c.flag);
  }
  sent.clear();
  Click(50);  // an ordinary building
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(ZoneCompoundPop, nullptr);
}

TEST_F(ZoneClickTest, ABeastOpensTheWorkshopPopUpOnce) {
  for (uint16_t kind : {93, 97, 160, 162}) {
    SCOPED_TRACE(kind);
    Click(kind);
    ASSERT_NE(ZoneCompoundPop, nullptr);
    EXPECT_EQ(ZoneCompoundPop->BuildingSlot, kind);
    Click(95);  // open already: it stays as it is
    EXPECT_EQ(ZoneCompoundPop->BuildingSlot, kind);
    ZoneCompoundPop->Close();
    EXPECT_EQ(ZoneCompoundPop, nullptr);
  }
  // While the beast's feeding window is open the pop-up does not open.
  Tzor_HolyGrowItem feeding;
  HolyGrowItemForm = &feeding;
  Click(94);
  EXPECT_EQ(ZoneCompoundPop, nullptr);
  HolyGrowItemForm = nullptr;
  EXPECT_TRUE(sent.empty());
}

}  // namespace zone_click_test

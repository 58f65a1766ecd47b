// The real program, headless, against the loopback server in the own house:
// the house layout the server sends is set up on the floor the own
// character stands on; a furnishing session asks to start (0x9D 0x01),
// places two pieces, removes one and confirms with the dialog's OK button;
// the commit request carries kind, a, b per piece in slot order and the
// server's layout then becomes the floor.
#include <string>

#include "features/building/zor_homeworkform.h"
#include "features/building/zor_kbuildingnpc.h"
#include "features/building/zor_kdraw.h"
#include "program_loopback_fixture.h"
#include "protocol/requests/sender.h"
#include "support/hex.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_okcancelform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "features/building/building_module.h"

namespace shelltest {
namespace {

class HousesProgramTest : public ProgramLoopbackTest {
 protected:
  size_t Requests(uint8_t code, uint8_t sub) const {
    size_t n = 0;
    for (const auto& m : server.Received)
      if (m.code == code && !m.payload.empty() && static_cast<uint8_t>(m.payload[0]) == sub) ++n;
    return n;
  }
  std::string LastRequest(uint8_t code) const {
    for (auto it = server.Received.rbegin(); it != server.Received.rend(); ++it)
      if (it->code == code) return std::string(1, static_cast<char>(code)) + it->payload;
    return "";
  }
};

TEST_F(HousesProgramTest, AFurnishingSessionPlacesRemovesAndConfirms) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(
      RunUntil([&] { return BuildingModule::Get().ZorKDraw && BuildingModule::Get().ZorKBuildingNPC && OwnMan(); }));
  // The own character stands on the ground floor of its house (floor 34).
  OwnMan()->MapNo = server.HouseMap;
  server.SendHouseLayout(std::string{33, 20, 20});
  ASSERT_TRUE(RunUntil([&] { return BuildingModule::Get().ZorKBuildingNPC->Counts[34] == 1; }));
  TZOR_KDraw& draw = *BuildingModule::Get().ZorKDraw;
  EXPECT_EQ(draw.Room.Left, 17);  // the room of a small village house
  EXPECT_TRUE(draw.IsCellBlocked(20, 20));
  EXPECT_FALSE(draw.IsCellBlocked(21, 21));

  RequestHomeArrange(qm_MsgSender, 5);
  ASSERT_TRUE(RunUntil([&] { return BuildingModule::Get().HomeWorkForm != nullptr; }));
  EXPECT_EQ(Requests(0x9D, 1), 1u);
  TZOR_KBuildingNPC& store = *BuildingModule::Get().ZorKBuildingNPC;
  EXPECT_EQ(store.WorkingCount, 1);  // the floor's piece, taken again
  draw.PlaceFurnitureByRules(77, 22, 22);
  draw.PlaceFurnitureByRules(69, 20, 23);
  ASSERT_EQ(store.WorkingCount, 3);
  EXPECT_EQ(store.Working[1].Kind, 77);
  draw.RemoveAt(22, 22);
  EXPECT_EQ(store.WorkingCount, 2);

  HomeWorkConfirm();
  ASSERT_NE(qm_OKCancelForm, nullptr);
  ASSERT_TRUE(qm_OKCancelForm->Asking());
  Click(Centre(qm_OKCancelForm->OkButton));
  ASSERT_TRUE(RunUntil([&] { return server.HouseCommits == 1 && store.Floors[34][1].Kind == 69 && store.Floors[34][2].Kind == 0; }));
  EXPECT_EQ(test_support::Hex(LastRequest(0x9D)), "9D 02 21 14 14 45 14 17");
  EXPECT_EQ(BuildingModule::Get().HomeWorkForm, nullptr);
  EXPECT_EQ(store.Counts[34], 2);
  EXPECT_EQ(store.Floors[34][0].Kind, 33);
  EXPECT_EQ(store.Floors[34][1].Kind, 69);  // the server's layout packs the slots
}

}  // namespace
}  // namespace shelltest

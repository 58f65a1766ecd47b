// The real program, headless, against the loopback game server: the
// prize-group slot machine (the nine prizes chosen with the mouse, the one
// spin, a won double-or-nothing turn, the prize taken) and the three-reel
// machine of the events (the lever, the reels stopping on the server's
// prize in a line, the close). Every slot request is checked byte for byte;
// both machines are compared with their stored pictures at their results.
#include <string>
#include <vector>

#include "features/lottery/drel_laba.h"
#include "features/lottery/zor_laba.h"
#include "features/lottery/zor_laba_select2.h"
#include "features/npcservices/npc_service_parts.h"
#include "graphics/dxsurface.h"
#include "loopback/loopback_server.h"
#include "platform/random.h"
#include "program_loopback_fixture.h"
#include "support/hex.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "support/views/lottery_view.h"
#include "world/qm_role.h"

namespace shelltest {
namespace slots_program_test {

using Texts = std::vector<std::string>;

class SlotsProgramTest : public ProgramLoopbackTest {
 protected:
  void SetUp() override {
    ProgramLoopbackTest::SetUp();
    savedRandom = platform::GlobalRandom().State();
  }
  void TearDown() override {
    ProgramLoopbackTest::TearDown();
    platform::GlobalRandom().SetState(savedRandom);
  }
  // The slot requests (0x31 0x3F..0x42 and 0x88) received after `from`.
  Texts SlotRequests(size_t from) const {
    Texts out;
    for (size_t i = from; i < server.Received.size(); ++i) {
      const auto& m = server.Received[i];
      if (m.code != 0x31 || m.payload.empty()) continue;
      const auto sub = static_cast<uint8_t>(m.payload[0]);
      if ((sub >= 0x3F && sub <= 0x42) || sub == 0x88)
        out.push_back(test_support::Hex(std::string(1, '\x31') + m.payload));
    }
    return out;
  }
  void ExpectPicture(const std::string& name) {
    test_support::ExpectStoredPicture(test_support::SurfacePpm(DXDraw->Surface, TRect{0, 0, 800, 600}),
                                      test_support::SourceDir() + "/tests/shell/pictures/" + name + ".sum", name);
  }
  uint32_t savedRandom = 0;
};

TEST_F(SlotsProgramTest, APrizeIsChosenSpunDoubledAndTaken) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl && !qm_SceneCtrl->SceneWait; }));
  const size_t mark = server.Received.size();
  platform::GlobalRandom().SetState(20261215);

  // What the machine keeper's service opens.
  OpenLabaSelect2();
  ASSERT_NE(LotteryView().PrizeGroupChoice(), nullptr);
  const auto row = [](int group, int r) {
    return TPoint{LotteryView().PrizeGroupChoice()->Left + 20 + 200 * group,
                  LotteryView().PrizeGroupChoice()->Top + 82 + 21 * r};
  };
  Click(row(0, 0));
  for (int r : {0, 1, 2}) Click(row(1, r));
  for (int r : {0, 1, 2, 3, 4}) Click(row(2, r));
  Click(Centre(LotteryView().PrizeGroupChoice()->OkButton));
  ASSERT_TRUE(RunUntil([] { return LotteryView().MallSlotMachine() != nullptr; }, 100));
  EXPECT_EQ(LotteryView().PrizeGroupChoice(), nullptr);
  int first = 0;
  for (int k = 22; k >= 1; --k)
    if (qm_Role1->LabaPrizes[static_cast<size_t>(k - 1)] == 34130) first = k;
  ASSERT_NE(first, 0);

  // The spin button's press (the sample pictures have no button picture
  // for the pointer to find).
  LotteryView().MallSlotMachine()->SpinClick();
  ASSERT_TRUE(RunUntil([] { return LotteryView().MallSlotMachine()->State == LabaState::Spinning; }, 100));
  ASSERT_TRUE(RunUntil([] { return LotteryView().MallSlotMachine()->State == LabaState::Result; }, 2000));
  EXPECT_EQ(LotteryView().MallSlotMachine()->Target, first);
  EXPECT_EQ(LotteryView().MallSlotMachine()->LightPos, first);
  // A second press after the result asks nothing.
  LotteryView().MallSlotMachine()->SpinClick();

  // The right area chosen, then the server's won turn.
  Click(TPoint{570, 150});
  EXPECT_EQ(LotteryView().MallSlotMachine()->Choice, 2);
  server.SendShort(0x32, std::string("\x62\x00\x00\x01", 4));
  ASSERT_TRUE(RunUntil([] { return LotteryView().MallSlotMachine()->State == LabaState::Doubling; }, 100));
  ASSERT_TRUE(RunUntil([] { return LotteryView().MallSlotMachine()->State == LabaState::Result; }, 1000));
  EXPECT_EQ(LotteryView().MallSlotMachine()->Multiplier, 2u);
  EXPECT_TRUE(LotteryView().MallSlotMachine()->ResultLine().ends_with(" X 2"))
      << LotteryView().MallSlotMachine()->ResultLine();
  Step(2);
  ExpectPicture("slot_ring_doubled");

  Click(TPoint{490, 310});  // the take area
  ASSERT_TRUE(RunUntil([] { return LotteryView().MallSlotMachine() == nullptr; }, 50));
  EXPECT_EQ(SlotRequests(mark), (Texts{"31 3F 52 85 2E 86 06 86 1A 86 45 E3 0A 6E 2D 6E 08 6E 0F E4", "31 40",
                                       "31 41 03", "31 42"}));
}

TEST_F(SlotsProgramTest, TheLeverStopsTheReelsOnTheServersPrize) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl && !qm_SceneCtrl->SceneWait; }));
  const size_t mark = server.Received.size();
  platform::GlobalRandom().SetState(4242);
  const int32_t before = qm_Role1->CountItem(server.SlotReelPrize);

  // What the paid slot machine service opens.
  npcsvc::OpenSlotMachine(4);
  ASSERT_NE(LotteryView().SlotMachine(), nullptr);
  TDrel_Laba* m = LotteryView().SlotMachine();
  Click(TPoint{m->Left + m->Width + 10, m->Top + 40});  // the lever
  ASSERT_TRUE(RunUntil([m] { return m->Spinning; }, 100));
  ASSERT_TRUE(RunUntil([m] { return m->ResultShown; }, 3000));
  for (size_t r = 0; r < 3; ++r)
    EXPECT_EQ(m->Prizes[m->ReelStrip[r][m->ReelSymbol[r]]].ItemId, server.SlotReelPrize) << r;
  EXPECT_EQ(qm_Role1->CountItem(server.SlotReelPrize), before + 1);
  Step(2);
  ExpectPicture("slot_reels_line");

  ASSERT_TRUE(m->CloseButton->Visible);
  Click(Centre(m->CloseButton));
  ASSERT_TRUE(RunUntil([] { return LotteryView().SlotMachine() == nullptr; }, 50));
  EXPECT_EQ(SlotRequests(mark), (Texts{"31 88"}));
}

}  // namespace slots_program_test
}  // namespace shelltest

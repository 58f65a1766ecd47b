// The real program, headless, in the game against the loopback server: the
// strong box's code window, the crystal refiner's five seconds, a master's
// teaching, a batch of alchemy portions and an advanced repair deal, each
// checked in the bytes the server received.
#include <SDL.h>

#include "features/bank/pelk_storagewindows.h"
#include "features/crafting/mib_compos.h"
#include "features/items/pelk_stonemaker.h"
#include "features/skills/pelk_goldstoveform.h"
#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/pelk_highlevelskillrepair.h"
#include "features/skills/pelk_wugontrain.h"
#include "features/skills/wex_teachlists.h"
#include "gamedata/item_table.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "program_loopback_fixture.h"
#include "support/hex.h"
#include "support/views/bank_view.h"
#include "support/views/items_view.h"
#include "support/views/skills_view.h"
#include "ui/qm_textinputform.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

using test_support::Hex;

// Drives the real windows through their own methods and reads the outcome back from the messages
// the server received. The helpers never clear that log, so counts run from the start of a test
// and a test that repeats a request must allow for the earlier ones.
class ServicesProgramTest : public ProgramLoopbackTest {
 protected:
  // The received messages of a code and sub-code, as hex of the whole
  // message (code first).
  std::vector<std::string> Requests(uint8_t code, uint8_t sub) const {
    std::vector<std::string> out;
    // The payload starts at the sub-code, so an empty one has to be skipped before its first byte
    // is read. The cast keeps sub-codes from 0x80 up comparable where char is signed.
    for (const auto& m : server.Received)
      if (m.code == code && !m.payload.empty() && static_cast<uint8_t>(m.payload[0]) == sub)
        out.push_back(Hex(std::string(1, static_cast<char>(code)) + m.payload));
    return out;
  }
  size_t RequestCount(uint8_t code, uint8_t sub) const { return Requests(code, sub).size(); }
  // Answers the open number or text question as the player would.
  void Answer(const std::string& typed) {
    // A failed assertion here leaves only this helper; the calling test runs on.
    ASSERT_NE(TextInputForm, nullptr);
    TextInputForm->Editor->SetText(typed);
    TextInputForm->Confirm();
    Step(2);
  }
};

// In the expected bytes 06 is the length of the code and 62 6F 78 39 38 37 spells box987. Only the
// take request goes on with the entry set below: 59201 is 0xE741, sent low byte first as 41 E7,
// then 7 as 07 00 and 5 as 05.
TEST_F(ServicesProgramTest, TheStrongBoxCodeGoesOutInItsRequests) {
  ASSERT_TRUE(EnterQuietGame());
  const struct {
    uint8_t mode;
    uint8_t sub;
    const char* hex;
  } cases[] = {
      {TPelk_ApplyStrongBox::kApply, 0x24, "99 24 06 62 6F 78 39 38 37"},
      {TPelk_ApplyStrongBox::kTakeOne, 0x26, "99 26 06 62 6F 78 39 38 37 41 E7 07 00 05 01"},
      {TPelk_ApplyStrongBox::kStopRent, 0x2C, "99 2C 06 62 6F 78 39 38 37"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hex);
    // Fetched anew in each round, because the window is gone once its request is out. The
    // reference must not be used after that.
    TPelk_ApplyStrongBox& window = BankView().EnsurePelkApplyStrongBox();
    window.SetEntry(59201, 7, 5, "gem");
    window.Show(c.mode);
    window.CodeEditor->SetText("box987");
    window.OkButton->MouseDown(0, 0, 0);
    ASSERT_TRUE(RunUntil([&] { return RequestCount(0x99, c.sub) == 1; }, 50));
    EXPECT_EQ(Requests(0x99, c.sub)[0], c.hex);
    EXPECT_EQ(BankView().PelkApplyStrongBox(), nullptr);
  }
}

TEST_F(ServicesProgramTest, TheRefinerFinishesFiveSecondsOfClockAfterItsStart) {
  ASSERT_TRUE(EnterQuietGame());
  OpenStoneMaker();
  ASSERT_NE(ItemsView().StoneMaker(), nullptr);
  ASSERT_TRUE(ItemsView().StoneMaker()->CellItemIn(1, 36035, 0));
  ASSERT_TRUE(ItemsView().StoneMaker()->CellItemIn(2, 36055, 0));
  // Taken before the press, so the measured span also holds the frames until the start request
  // arrives. The upper bound of 5300 ms leaves room for them.
  const uint64_t started = clock->Ms();
  ItemsView().StoneMaker()->StartButton->MouseDown(0, 0, 0);
  ASSERT_TRUE(RunUntil([&] { return RequestCount(0x9E, 0x4D) == 1; }, 50));
  ASSERT_TRUE(RunUntil([&] { return RequestCount(0x9E, 0x4E) == 1; }, 600));
  EXPECT_GE(clock->Ms() - started, 5000u);
  EXPECT_LT(clock->Ms() - started, 5300u);
  // The two stones come back in cell order, low byte first: 36035 is 0x8CC3, sent as C3 8C, and
  // 36055 is 0x8CD7, sent as D7 8C.
  EXPECT_EQ(Requests(0x9E, 0x4E)[0], "9E 4E C3 8C D7 8C 00 00");
  EXPECT_TRUE(ItemsView().StoneMaker()->StartButton->Visible);
}

TEST_F(ServicesProgramTest, AMastersTeachingMakesTheRoundTrip) {
  ASSERT_TRUE(EnterQuietGame());
  qm_Role1->FSecondSkills[0].Level = 20;
  OpenWuGonTrain();
  // Waits for both the list and the rules text, since either alone would let the test go on with
  // half the answer.
  ASSERT_TRUE(RunUntil(
      [] {
        return SkillsView().TeachLists().ListCount == 2 &&
               SkillsView().TeachLists().RulesText == "welcome";
      },
      200));
  EXPECT_EQ(RequestCount(0x99, 0x14), 1u);
  ASSERT_NE(SkillsView().WuGonTrain(), nullptr);
  EXPECT_EQ(SkillsView().TeachLists().Teachable[1].Kept.SkillId, 8003);
  SkillsView().WuGonTrain()->SelectSlot(0);
  Answer("12");
  // The typed level stands in Work first; Kept is checked only after the server has answered.
  EXPECT_EQ(SkillsView().TeachLists().Teachable[0].Work.Level, 12);
  SkillsView().WuGonTrain()->SetClick();
  ASSERT_TRUE(RunUntil([&] { return RequestCount(0x99, 0x0C) >= 1; }, 50));
  // The wait accepts more than one such request, so the last is compared. 41 1F is 8001 low byte
  // first, and 0C 00 is the typed level 12.
  EXPECT_EQ(Requests(0x99, 0x0C).back(), "99 0C 41 1F 0C 00");
  // The server keeps the level and its list comes back with it.
  ASSERT_TRUE(RunUntil([&] { return server.ServiceTeachList[0].second == 12; }, 50));
  // The server's own list changes before the client has handled the reply; these frames let it
  // arrive.
  Step(5);
  EXPECT_EQ(SkillsView().TeachLists().ListCount, 2);
  EXPECT_EQ(SkillsView().TeachLists().Teachable[0].Kept.Level, 12);
  EXPECT_EQ(SkillsView().TeachLists().Teachable[0].Work.Changed, 0);
}

TEST_F(ServicesProgramTest, AThreePortionAlchemyBatchRunsThroughTheServer) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_NE(SkillsView().HighLevelSkill(), nullptr);
  TMib_ComPos& table = EnsureComPosTable();
  ComPosRecipe pill;
  pill.ProductId = 61532;
  pill.Materials[0] = {36001, 2};
  const uint16_t recipe = table.Add(pill);
  ASSERT_NE(recipe, 0);
  // Seven pieces at two a portion give 7 / 2 = 3 whole portions with one piece left over, which is
  // the count the form must offer.
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(qm_Role1->AddItem(36001, 0, 0, 0));
  qm_Role1->AlchemyKind = 2;
  qm_Role1->AlchemyLevel = 10;
  OpenGoldStoveForm();
  ASSERT_NE(SkillsView().GoldStoveForm(), nullptr);
  SkillsView().GoldStoveForm()->LevelChosen(1);
  EXPECT_EQ(SkillsView().GoldStoveForm()->Portions, 3);
  Answer("3");
  // One start request; each progress period then asks for the next portion.
  ASSERT_TRUE(RunUntil([&] { return SkillsView().GoldStoveForm()->WorkStartTime != 0; }, 50));
  for (int portion = 1; portion <= 3; ++portion) {
    // Jumps five minutes at a time and waits for the server's count after each, so one jump yields
    // exactly one portion.
    clock->Advance(300000);
    ASSERT_TRUE(RunUntil([&] { return server.ServiceRefinePortions == portion; }, 50));
  }
  ASSERT_TRUE(RunUntil([&] { return SkillsView().HighLevelSkill()->CraftRunCount == 0; }, 50));
  Step(20);
  // The recipe number is known only at run time, so the bytes are built from it, low byte first:
  // recipe 1 would give A0 1D 01 00. The braced list keeps a zero byte that a plain C string would
  // end at.
  const std::string start = Hex(std::string{'\xA0', '\x1D', static_cast<char>(recipe & 0xFF), static_cast<char>(recipe >> 8)});
  EXPECT_EQ(Requests(0xA0, 0x1D), (std::vector<std::string>{start}));
  EXPECT_EQ(RequestCount(0xA0, 0x1E), 3u);
  EXPECT_EQ(qm_Role1->CountItem(61532), 3);
}

TEST_F(ServicesProgramTest, ARepairDealGoesOutByteForByte) {
  ASSERT_TRUE(EnterQuietGame());
  uint16_t position = gamedata::ItemIdIndex[34525];
  // Index 0 means the item has no record. The count is raised before use, so a new record never
  // lands in place 0.
  if (position == 0) {
    position = static_cast<uint16_t>(++gamedata::ItemCount);
    gamedata::ItemRecords[position].SetItemId(34525);
    gamedata::ItemIdIndex[34525] = position;
  }
  gamedata::ItemRecords[position].SetU8(176, 11);
  gamedata::ItemRecords[position].SetU8(173, 100);
  ComPosRecipe armour;
  armour.ProductId = 34521;
  armour.SeriesCode = 250010;
  const uint16_t recipe = EnsureComPosTable().Add(armour);
  qm_Role1->FMoney = 5000;
  server.SendRepairDeal();
  ASSERT_TRUE(RunUntil([] { return SkillsView().HighLevelSkillRepair() != nullptr; }, 100));
  TPelk_HighLevelSkillRepair& window = *SkillsView().HighLevelSkillRepair();
  ASSERT_TRUE(window.ItemIn(34525, 2, 40));
  ASSERT_TRUE(RunUntil([&] { return TPelk_HighLevelSkillRepair::Holds(window.ItemGrid, 34525, 2, 40); }, 50));
  // The recipe is found although its product, 34521, is not the item put in, 34525.
  EXPECT_EQ(window.RepairRecipe.ProductId, 34521);
  ASSERT_TRUE(window.CrystalIn(16315, 1, 1));
  ASSERT_TRUE(RunUntil([&] { return TPelk_HighLevelSkillRepair::Holds(window.NeedGrid, 16315, 1, 1); }, 50));
  window.FeeBox->SetText("300");
  window.PayClick();
  ASSERT_TRUE(RunUntil([&] { return RequestCount(0xA0, 0x10) == 1; }, 50));
  window.RepairClick();
  ASSERT_TRUE(RunUntil([&] { return RequestCount(0xA0, 0x11) == 1; }, 50));
  // 34525 is 0x86DD, sent as DD 86; then 2 as 02 00, 40 as 28, and the recipe number low byte
  // first.
  EXPECT_EQ(Requests(0xA0, 0x0C), std::vector<std::string>{"A0 0C DD 86 02 00 28 " +
                                                            Hex(std::string{static_cast<char>(recipe & 0xFF),
                                                                            static_cast<char>(recipe >> 8)})});
  EXPECT_EQ(Requests(0xA0, 0x0D), std::vector<std::string>{"A0 0D BB 3F 01 00 01"});
  // The fee of 300 is 0x012C, sent as four bytes, low byte first.
  EXPECT_EQ(Requests(0xA0, 0x10), std::vector<std::string>{"A0 10 2C 01 00 00"});
  EXPECT_EQ(Requests(0xA0, 0x11), std::vector<std::string>{"A0 11 01"});
  // The repair closes the window, so the reference taken above must not be used from here on.
  EXPECT_EQ(SkillsView().HighLevelSkillRepair(), nullptr);
}

}  // namespace
}  // namespace shelltest

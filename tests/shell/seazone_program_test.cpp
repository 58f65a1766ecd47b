// The real program, headless, against the loopback game server on the demo
// sea: the sea headquarters' equipment list puts the water gate's mask into
// the sea bitmap; the layout start opens the editor, where a mine chosen in
// the building window is placed on the water with a click, a second one on
// the first is refused and then placed elsewhere, and the save sends the
// whole layout byte for byte; the sacred beast's state shows in its panel,
// whose feed button leads to the item feeding (0xA6 0x05). Each window is
// compared with its stored picture.
#include "base/qm_bytes.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/sea_build.h"
#include "features/sea/xut_feedstbeast.h"
#include "features/sea/xut_feedstbeastform.h"
#include "features/sea/xut_seazoneedit.h"
#include "graphics/dxsurface.h"
#include "graphics/qm_editor.h"
#include "graphics/widgets/drel_grid.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "scene/mib_draw.h"
#include "support/hex.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "support/views/sea_view.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_mapctrl.h"

namespace shelltest {
namespace seazone_program_test {

using Server = loopback::LoopbackServer;

std::string SeaRecord(uint8_t type, uint16_t x, uint16_t y, int32_t value) {
  return std::string(1, static_cast<char>(type)) + PackWord(x) + PackWord(y) +
         PackLong(static_cast<uint32_t>(value));
}

class SeaZoneProgramTest : public ProgramLoopbackTest {
protected:
  bool EnterSea() {
    if (!EnterQuietGame())
      return false;
    server.MoveOwnTo(Server::kSeaMap, 2000, 2700, 4);
    server.SendShort(0xBA, std::string(1, '\x3C')); // no ships at sea
    return RunUntil([] {
      return qm_SceneCtrl && qm_SceneCtrl->MapId == Server::kSeaMap && !qm_SceneCtrl->SceneWait &&
             SeaView().BoatManager();
    });
  }
};

TEST_F(SeaZoneProgramTest, TheHeadquartersLayoutIsEditedAndSaved) {
  ASSERT_TRUE(EnterSea());
  ASSERT_NE(MibDraw, nullptr);
  // The equipment: gate 1 standing at full strength, and a mine.
  const std::string gate = SeaRecord(20, 5344, 5584, 10000),
                    mine = SeaRecord(50, 7000, 4000, 100);
  server.SendShort(0xC2, std::string(1, '\x01') + PackWord(2) + gate + mine);
  ASSERT_TRUE(RunUntil(
      [] { return MibDraw->IsSeaCellBlocked(105 * 48, 109 * 48); }, 50));
  EXPECT_TRUE(MibDraw->IsSeaCellBlocked(115 * 48, 113 * 48));
  EXPECT_FALSE(MibDraw->IsSeaCellBlocked(110 * 48, 109 * 48));

  server.SendShort(0xC2, std::string{3, 1});
  ASSERT_TRUE(RunUntil(
      [] { return SeaView().SeaZoneEdit() && SeaView().SeaBuild() && SeaView().SeaBuild()->Visible; },
      50));
  EXPECT_EQ(SeaView().SeaZoneEdit()->Count(), 2);
  EXPECT_EQ(qm_SceneCtrl->SceneKind, 12);
  // Two batteries and two small mines in the stock.
  server.SendShort(0xC2, std::string(1, '\x02') + PackWord(49054) +
                             PackWord(0) + "\xC8" + PackWord(2) +
                             PackWord(49057) + PackWord(0) + "\xC8" +
                             PackWord(2));
  ASSERT_TRUE(RunUntil(
      [] { return SeaView().SeaBuild()->DeviceCounts[1] == 2 && SeaView().SeaBuild()->DeviceCounts[4] == 2; },
      50));
  ExpectScreen(TRect{500, 80, 790, 440}, "seazone_editor");

  // A small mine (the window's fifth row) placed on the water at (300, 200).
  const auto chooseRow = [&](int row) {
    Click(TPoint{SeaView().SeaBuild()->Left + 60, SeaView().SeaBuild()->Top + 55 + 25 * row});
  };
  // A right press drops the choice and brings the window back.
  chooseRow(4);
  ASSERT_FALSE(SeaView().SeaBuild()->Visible);
  RightClick(TPoint{250, 250});
  EXPECT_TRUE(SeaView().SeaBuild()->Visible);
  EXPECT_EQ(SeaView().SeaZoneEdit()->Kind, TXut_SeaZoneEdit::kNone);
  EXPECT_EQ(SeaView().SeaBuild()->SelectedRow, -1);
  chooseRow(4);
  ASSERT_EQ(SeaView().SeaZoneEdit()->Kind, TXut_SeaZoneEdit::kSmallMine);
  // Each frame the preview follows the mouse over the sea.
  program->Input().InjectMouseMove(320, 210);
  Step(2);
  EXPECT_EQ(SeaView().SeaZoneEdit()->WorldX, 320 + qm_MapCtrl->OriginX);
  EXPECT_EQ(SeaView().SeaZoneEdit()->WorldY, 210 + qm_MapCtrl->OriginY);
  Click(TPoint{300, 200});
  ASSERT_EQ(SeaView().SeaZoneEdit()->Count(), 3);
  EXPECT_EQ(SeaView().SeaBuild()->DeviceCounts[4], 1);
  // The second mine over the first one is refused; the kind stays chosen
  // and the next click places it elsewhere.
  chooseRow(4);
  EXPECT_FALSE(SeaView().SeaBuild()->Visible);
  qm_NoteForm->Notices.clear();
  Click(TPoint{300, 200});
  EXPECT_EQ(SeaView().SeaZoneEdit()->Count(), 3);
  ASSERT_FALSE(qm_NoteForm->Notices.empty());
  const std::string refused = qm_NoteForm->Notices.back().text;
  EXPECT_TRUE(refused == "这个地方太小了" || refused == "别逆天! 尺寸不合啦!")
      << refused;
  EXPECT_EQ(SeaView().SeaZoneEdit()->Kind, TXut_SeaZoneEdit::kSmallMine);
  Click(TPoint{400, 300});
  EXPECT_EQ(SeaView().SeaZoneEdit()->Count(), 4);
  EXPECT_EQ(SeaView().SeaBuild()->DeviceCounts[4], 0);
  EXPECT_TRUE(SeaView().SeaBuild()->Visible);

  const size_t mark = server.Received.size();
  Click(Centre(SeaView().SeaBuild()->ConfirmButton));
  ASSERT_TRUE(RunUntil([&] { return !ReceivedOf(0xA6, mark).empty(); }, 50));
  const std::string counts =
      PackWord(49053) + PackWord(0) + "\xC8" + PackWord(0) + PackWord(49054) +
      PackWord(0) + "\xC8" + PackWord(2) + PackWord(49055) + PackWord(0) +
      "\xC8" + PackWord(0) + PackWord(49056) + PackWord(0) + "\xC8" +
      PackWord(0) + PackWord(49057) + PackWord(0) + "\xC8" + PackWord(0);
  // The new mines go in front of the first facility whose footprint ends
  // lower; the loaded ones keep the order they came in.
  EXPECT_EQ(ReceivedOf(0xA6, mark),
            std::vector<std::string>{test_support::Hex(
                "\xA6\x01" + PackWord(4) + SeaRecord(60, 7200, 3900, 100) +
                SeaRecord(60, 7300, 4000, 100) + gate + mine + counts)});
  EXPECT_EQ(SeaView().SeaZoneEdit(), nullptr);
  EXPECT_EQ(qm_SceneCtrl->SceneKind, 1);
}

// Demolish mode: each frame finds the facility under the mouse; a click
// removes it and, undamaged, gives its device back; the water gate stays.
// Cancel ends the edit unsaved.
TEST_F(SeaZoneProgramTest, AFacilityUnderTheMouseIsDemolished) {
  ASSERT_TRUE(EnterSea());
  const std::string gate = SeaRecord(20, 5344, 5584, 10000), mine = SeaRecord(50, 7000, 4000, 100);
  server.SendShort(0xC2, std::string(1, '\x01') + PackWord(2) + gate + mine);
  server.SendShort(0xC2, std::string{3, 1});
  ASSERT_TRUE(RunUntil(
      [] { return SeaView().SeaZoneEdit() && SeaView().SeaBuild() && SeaView().SeaBuild()->Visible; },
      50));
  TXut_SeaZoneEdit& edit = *SeaView().SeaZoneEdit();
  Step(40);
  Click(Centre(SeaView().SeaBuild()->DemolishModeButton));
  clock->Advance(300);
  Step(3);
  ASSERT_EQ(edit.Mode, 1);
  const TPoint overMine{7000 - qm_MapCtrl->OriginX, 4000 - qm_MapCtrl->OriginY - 8};
  program->Input().InjectMouseMove(overMine.X, overMine.Y);
  Step(2);
  ASSERT_GE(edit.Hover, 0);
  EXPECT_EQ(edit.Elements[static_cast<size_t>(edit.Hover)]->Type, 50);
  program->Input().InjectMouseMove(20, 20);
  Step(2);
  EXPECT_EQ(edit.Hover, -1);
  Click(overMine);
  ASSERT_EQ(edit.Count(), 1);
  EXPECT_EQ(edit.Elements[0]->Type, 20);
  EXPECT_EQ(SeaView().SeaBuild()->DeviceCounts[3], 1);
  const size_t mark = server.Received.size();
  Click(Centre(SeaView().SeaBuild()->CancelButton));
  ASSERT_TRUE(RunUntil([&] { return !ReceivedOf(0xA6, mark).empty(); }, 50));
  EXPECT_EQ(ReceivedOf(0xA6, mark), std::vector<std::string>{"A6 03"});
  EXPECT_EQ(SeaView().SeaZoneEdit(), nullptr);
  EXPECT_EQ(qm_SceneCtrl->SceneKind, 1);
}

TEST_F(SeaZoneProgramTest, TheSacredBeastsStateShowsInItsPanel) {
  ASSERT_TRUE(EnterSea());
  const size_t mark = server.Received.size();
  OpenFeedStBeast(); // the headquarters' talk choice
  ASSERT_TRUE(RunUntil([&] { return !ReceivedOf(0xA6, mark).empty(); }, 50));
  EXPECT_EQ(ReceivedOf(0xA6, mark), std::vector<std::string>{"A6 04"});
  server.SendShort(0xC2, std::string{4, 1} + PackLong(750) + PackLong(77));
  ASSERT_TRUE(RunUntil(
      [] {
        return SeaView().FeedStBeast() && SeaView().FeedStBeast()->Visible &&
               SeaView().FeedStBeast()->Level == 1;
      },
      50));
  EXPECT_EQ(SeaView().FeedStBeast()->Width_, 115);
  ExpectScreen(TRect{185, 105, 674, 436}, "sea_sacred_beast");

  // Two fruits in the fourth bag; the feed button opens the item feeding
  // window in the panel's place, and two fruits are fed.
  constexpr uint16_t kFruit = 44210;
  for (int i = 0; i < 2; ++i) {
    RoleItemRec &slot =
        qm_Role1->Bags[3][static_cast<size_t>(qm_Role1->UsedSlots[3])];
    slot = RoleItemRec{};
    slot.ItemId = kFruit;
    slot.Known = 1;
    ++qm_Role1->UsedSlots[3];
    ++qm_Role1->ItemCounts[3];
    ++qm_Role1->ItemTotal;
  }
  Click(TPoint{560, 335});
  ASSERT_TRUE(
      RunUntil([] { return SeaView().FeedStBeastForm() && SeaView().FeedStBeastForm()->Visible; }, 20));
  EXPECT_EQ(SeaView().FeedStBeast(), nullptr);
  TXut_FeedStBeastForm& feeding = *SeaView().FeedStBeastForm();
  Click(Centre(feeding.Grid->TabButtons[3]));
  ASSERT_TRUE(RunUntil([&] { return feeding.Grid->Images[0]->Visible; }, 5));
  ExpectScreen(TRect{232, 38, 567, 474}, "sea_beast_feeding");
  Click(Centre(feeding.Grid->Images[0]));
  ASSERT_TRUE(
      RunUntil([] { return TextInputForm && TextInputForm->Visible; }, 20));
  EXPECT_EQ(feeding.OwnedCount, 2);
  const size_t feedMark = server.Received.size();
  TextInputForm->Editor->SetText("2");
  Click(Centre(TextInputForm->OkButton));
  ASSERT_TRUE(
      RunUntil([&] { return !ReceivedOf(0xA6, feedMark).empty(); }, 50));
  EXPECT_EQ(ReceivedOf(0xA6, feedMark),
            std::vector<std::string>{"A6 05 B2 AC 02 00"});
  EXPECT_EQ(SeaView().FeedStBeastForm(), nullptr);
}

} // namespace seazone_program_test
} // namespace shelltest

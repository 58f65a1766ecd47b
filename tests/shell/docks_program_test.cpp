// The real program, headless, at the docks of the loopback server: the
// shipyard service opens the dock menu, its first row the new ship window;
// the named ship is granted and its yard opens (186/1, 4, 5, 6); a part is
// dragged from the stock into a slot (6 -> 11), another onto the discard
// area (5 -> 10), and the finish button ends the yard (7 -> 13); a part
// under way (186/7) shows its building bar on the frame. At the
// harbour the supplies row lists the ships (0x18 -> 186/44), a ship is
// chosen (0x19 -> 186/45) and its order sent (0x1A -> 186/46); the other
// services list the ships and send their requests, a refit opening its
// yard, and the ship market asks for a ship and says when it closes. Every
// request arrives byte for byte.
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "features/sea/drel_buildship.h"
#include "features/sea/drel_buildstock.h"
#include "features/sea/drel_donewboat.h"
#include "features/sea/drel_mainselform.h"
#include "features/sea/drel_seaboat.h"
#include "features/sea/drel_seasupply.h"
#include "features/sea/drel_selrebuildship.h"
#include "graphics/dxsurface.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "program_loopback_fixture.h"
#include "scene/qm_scenectrl.h"
#include "support/hex.h"
#include "support/views/sea_view.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_selecttalkerform.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

using loopback::LoopbackServer;
using test_support::Hex;

class DocksProgramTest : public ProgramLoopbackTest {
 protected:
  std::vector<std::string> DocksHex() const {
    std::vector<std::string> out;
    for (const std::string& p : server.DocksRequests) out.push_back(Hex(p));
    return out;
  }
  static TPoint Centre(const TDrel_BuildShip::Rect& r) { return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }
  void EndProgram() {
    program->Close();
    ASSERT_TRUE(RunUntil([&] { return program->Ended(); }));
    program->Shutdown();
    program.reset();
    server.DropClient();
  }
};

TEST_F(DocksProgramTest, ANewShipIsBuiltInTheYard) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([&] { return qm_SceneCtrl && qm_SceneCtrl->SceneWait == 0 && OwnMan(); }));
  SceneHooks.RunNpcServiceCode(63, nullptr);
  ASSERT_NE(SeaView().DockMenu(), nullptr);
  Click(TPoint{SeaView().DockMenu()->Left + 150,
               SeaView().DockMenu()->Top + SeaView().DockMenu()->FirstRowTop + 6});
  ASSERT_TRUE(RunUntil([&] { return SeaView().DoNewBoat() != nullptr; }));
  EXPECT_EQ(SeaView().DockMenu(), nullptr);
  // The sample role holds none of the materials: the first kind is chosen
  // and its name given as the prompt would.
  SeaView().DoNewBoat()->Selected = 1;
  SeaView().DoNewBoat()->OnNameEntered(true, "Sea");
  ASSERT_TRUE(RunUntil([&] {
    return SeaView().BuildShip() && SeaView().BuildShip()->PicturesLoaded && qm_SceneCtrl->SceneKind == 5 &&
           SeaView().BuildShip()->Entry(1, 1).PartId == 20;
  }));
  EXPECT_EQ(DocksHex(), std::vector<std::string>{"01 01 53 65 61"});
  TDrel_BuildShip& yard = *SeaView().BuildShip();
  // The yard is shown in full light, even at night on a map that follows
  // the time of day.
  {
    const uint16_t map = qm_SceneCtrl->MapId;
    qm_SceneCtrl->MapId = 1200;
    qm_SceneCtrl->SetGameClockExact(3);
    qm_SceneCtrl->Light = 0;
    EXPECT_TRUE(RunUntil([&] { return qm_SceneCtrl->Light != 0; }));
    EXPECT_EQ(qm_SceneCtrl->Light, 64);
    EXPECT_EQ(qm_SceneCtrl->Tint, 0);
    qm_SceneCtrl->MapId = map;
  }
  EXPECT_TRUE(yard.OwnIsCaptain());
  EXPECT_EQ(yard.ShipClass, 1);
  EXPECT_EQ(yard.Worker(1).PartId, 61);
  // The whisper-target choice goes to the yard's panel while the control
  // panel is hidden; a name not on line is noted without the name.
  ASSERT_NE(qm_SelectTalkerForm, nullptr);
  qm_SelectTalkerForm->NameEdit->SetText("nobody");
  qm_SelectTalkerForm->Confirm();
  ASSERT_FALSE(qm_NoteForm->Notices.empty());
  EXPECT_EQ(qm_NoteForm->Notices.back().text, " 不在游戏中");

  // Stock position 1 (the guns) into slot 14, the upper row's second place.
  Drag(Centre(yard.Rects[4]), Centre(yard.Rects[24]));
  ASSERT_TRUE(RunUntil([&] { return yard.Slot(14).PartId == 20; }));
  EXPECT_EQ(DocksHex().back(), "06 03 0E 14 19");
  EXPECT_EQ(yard.DragSource, 0);
  // The next gun onto the discard area.
  Drag(Centre(yard.Rects[4]), TPoint{730, 560});
  ASSERT_TRUE(RunUntil([&] {
    int32_t g = 0, i = 0;
    return !yard.FindStockEntry(21, 24, g, i);
  }));
  EXPECT_EQ(DocksHex().back(), "05 03 00 15 18");
  // The finish button.
  Click(TPoint{30, 493});
  ASSERT_TRUE(RunUntil([&] { return SeaView().BuildShip() == nullptr; }));
  EXPECT_EQ(DocksHex().back(), "07 03");
  EXPECT_EQ(qm_SceneCtrl->SceneKind, 1);
  EndProgram();
}

// A part under way in the yard shows its building bar beside the part
// list: on the shown frame the bar's frame picture, and over it the filled
// part of the bar picture, both where the bar of place 2 stands.
TEST_F(DocksProgramTest, TheYardShowsTheBarOfAPartUnderWay) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([&] { return qm_SceneCtrl && qm_SceneCtrl->SceneWait == 0 && OwnMan(); }));
  SceneHooks.RunNpcServiceCode(63, nullptr);
  ASSERT_NE(SeaView().DockMenu(), nullptr);
  Click(TPoint{SeaView().DockMenu()->Left + 150,
               SeaView().DockMenu()->Top + SeaView().DockMenu()->FirstRowTop + 6});
  ASSERT_TRUE(RunUntil([&] { return SeaView().DoNewBoat() != nullptr; }));
  SeaView().DoNewBoat()->Selected = 1;
  SeaView().DoNewBoat()->OnNameEntered(true, "Sea");
  ASSERT_TRUE(RunUntil([&] {
    return SeaView().BuildShip() && SeaView().BuildShip()->PicturesLoaded && qm_SceneCtrl->SceneKind == 5 &&
           SeaView().BuildShip()->Worker(1).PartId != 0 && SeaView().BuildStock();
  }));
  // The captain himself sets to work on a part at place 2 (186/7).
  server.SendShort(0xBA, std::string(1, '\x07') + PackLong(OwnMan()->Id) + std::string{'\x02', '\x3D'});
  ASSERT_TRUE(RunUntil([&] { return SeaView().BuildStock()->TimeBars[1] != nullptr; }));
  clock->Advance(30000);
  Step(2);
  const TDrel_TimeBar& bar = *SeaView().BuildStock()->TimeBars[1];
  ASSERT_GE(bar.Picture1, 0);
  ASSERT_GE(bar.Picture2, 0);
  ASSERT_GT(bar.FillRect.Right, bar.FillRect.Left);
  ASSERT_FALSE(bar.Finished);
  const int32_t left = bar.FrameRect.Left, top = bar.FrameRect.Top;
  int inked = 0, shown = 0;
  for (int32_t y = 0; y < 12; ++y)
    for (int32_t x = 0; left + x < 800 && x < 120; ++x) {
      const bool inFill = x >= 6 && x < 6 + bar.FillRect.Right - bar.FillRect.Left && y >= 3 &&
                          y < 3 + bar.FillRect.Bottom - bar.FillRect.Top;
      uint16_t pixel = inFill ? WidgetCanvas().PixelAt(bar.Picture1, bar.FillRect.Left + x - 6, y - 3) : 0;
      if (pixel == 0) pixel = WidgetCanvas().PixelAt(bar.Picture2, x, y);
      if (pixel == 0) continue;
      ++inked;
      shown += DXDraw->Surface.Pixel(left + x, top + y) == pixel;
    }
  ASSERT_GT(inked, 100);
  EXPECT_EQ(shown, inked);
  EndProgram();
}

TEST_F(DocksProgramTest, AShipChosenAtTheHarbourTakesOnSupplies) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([&] { return qm_SceneCtrl && qm_SceneCtrl->SceneWait == 0 && OwnMan(); }));
  qm_Role1->FMoney = 50000;
  SceneHooks.RunNpcServiceCode(64, nullptr);
  ASSERT_NE(SeaView().DockMenu(), nullptr);
  ASSERT_EQ(SeaView().DockMenu()->Lines.size(), 4u);
  Click(TPoint{SeaView().DockMenu()->Left + 150, SeaView().DockMenu()->Top +
                                                             SeaView().DockMenu()->FirstRowTop +
                                                             3 * SeaView().DockMenu()->RowPitch + 6});
  ASSERT_TRUE(RunUntil(
      [&] { return SeaView().SelReBuildShip() != nullptr && SeaView().SelReBuildShip()->Ids.size() == 2; }));
  EXPECT_EQ(SeaView().SelReBuildShip()->Mode, 3);
  Click(TPoint{SeaView().SelReBuildShip()->Left + 40, SeaView().SelReBuildShip()->Top + 85});
  ASSERT_TRUE(
      RunUntil([&] { return SeaView().SeaSupply() != nullptr && SeaView().SeaSupply()->Amounts[1] == 100; }));
  EXPECT_EQ(SeaView().SelReBuildShip(), nullptr);
  // One plus on food, then OK.
  Click(TPoint{SeaView().SeaSupply()->Left + 251, SeaView().SeaSupply()->Top + 86});
  Click(TPoint{SeaView().SeaSupply()->Left + 147, SeaView().SeaSupply()->Top + 401});
  ASSERT_TRUE(RunUntil([&] { return qm_Role1->FMoney == server.DocksMoney; }));
  EXPECT_EQ(DocksHex(), (std::vector<std::string>{"18", "19 07", "1A 01 64 00"}));
  EXPECT_EQ(SeaView().SeaSupply(), nullptr);
  EndProgram();
}

// Each dock service lists the own ships (the server's 186/15, 47, 49 or 14)
// in the chooser; a picked ship sends the service's request with its id
// (or, for a refit, its row, whose yard then opens on the captain's own
// client).
TEST_F(DocksProgramTest, TheDockServicesListTheShipsAndSendTheirRequests) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([&] { return qm_SceneCtrl && qm_SceneCtrl->SceneWait == 0 && OwnMan(); }));
  // The sample role's pet and horse would keep it ashore.
  qm_Role1->FPetIndex = 0;
  OwnMan()->Dismount();
  struct Flow {
    const char* name;
    int32_t service, row;
    uint8_t mode;
    int32_t pick;  // 1-based chooser row
    bool confirm;
    std::vector<std::string> requests;
  } flows[] = {
      {"take a ship out", 64, 0, 2, 1, false, {"0B", "0C 07"}},
      {"sell a ship", 64, 2, 4, 2, true, {"1B", "1C 08"}},
      {"repair a ship", 63, 2, 5, 1, false, {"16", "2D 07"}},
      {"refit a ship", 63, 1, 1, 1, false, {"09", "0A 01"}},
  };
  for (const Flow& f : flows) {
    SCOPED_TRACE(f.name);
    server.DocksRequests.clear();
    qm_Role1->FMoney = 50000;
    SceneHooks.RunNpcServiceCode(f.service, nullptr);
    ASSERT_NE(SeaView().DockMenu(), nullptr);
    Click(TPoint{SeaView().DockMenu()->Left + 150, SeaView().DockMenu()->Top +
                                                               SeaView().DockMenu()->FirstRowTop +
                                                               f.row * SeaView().DockMenu()->RowPitch + 6});
    EXPECT_EQ(SeaView().DockMenu(), nullptr);
    ASSERT_TRUE(RunUntil([&] {
      return SeaView().SelReBuildShip() != nullptr && SeaView().SelReBuildShip()->Kinds.size() == 2;
    }));
    EXPECT_EQ(SeaView().SelReBuildShip()->Mode, f.mode);
    Click(TPoint{SeaView().SelReBuildShip()->Left + 40,
                 SeaView().SelReBuildShip()->Top + 85 + 25 * (f.pick - 1)});
    if (f.confirm) {
      ASSERT_TRUE(qm_OKCancelForm && qm_OKCancelForm->Asking());
      qm_OKCancelForm->Confirm();
      Step(2);
    }
    ASSERT_TRUE(RunUntil([&] { return server.DocksRequests.size() == f.requests.size(); }));
    EXPECT_EQ(DocksHex(), f.requests);
    EXPECT_EQ(SeaView().SelReBuildShip(), nullptr);
  }
  // The refitted ship's yard: the own character is its captain, its gun in
  // slot 14; the finish button ends it.
  ASSERT_TRUE(RunUntil([&] {
    return SeaView().BuildShip() && SeaView().BuildShip()->PicturesLoaded && qm_SceneCtrl->SceneKind == 5;
  }));
  EXPECT_TRUE(SeaView().BuildShip()->OwnIsCaptain());
  EXPECT_EQ(SeaView().BuildShip()->ShipClass, 3);
  EXPECT_EQ(SeaView().BuildShip()->ShipName, "Tiger");
  EXPECT_EQ(SeaView().BuildShip()->Slot(14).PartId, 20);
  Click(TPoint{30, 493});
  ASSERT_TRUE(RunUntil([&] { return SeaView().BuildShip() == nullptr; }));
  EXPECT_EQ(DocksHex().back(), "07 03");
  EndProgram();
}

// The ship market from the server: a click on a line asks for that ship's
// details, the close button tells the server the market closed.
TEST_F(DocksProgramTest, TheShipMarketAsksForAShipAndSaysWhenItCloses) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([&] { return qm_SceneCtrl && qm_SceneCtrl->SceneWait == 0 && OwnMan(); }));
  server.SendDocksMarket();
  ASSERT_TRUE(RunUntil(
      [&] { return SeaView().DockMenu() != nullptr && SeaView().DockMenu()->Lines.size() == 2; }));
  EXPECT_EQ(SeaView().DockMenu()->Kind, 3);
  EXPECT_EQ(SeaView().DockMenu()->Lines[1].substr(0, 6), "Kite  ");
  Click(TPoint{SeaView().DockMenu()->Left + 60, SeaView().DockMenu()->Top +
                                                            SeaView().DockMenu()->FirstRowTop +
                                                            SeaView().DockMenu()->RowPitch + 6});
  ASSERT_TRUE(RunUntil([&] { return !server.DocksRequests.empty(); }));
  EXPECT_EQ(SeaView().DockMenu()->PickedName, "Kite");
  Click(TPoint{SeaView().DockMenu()->Left + 296 + 11, SeaView().DockMenu()->Top + 1 + 11});
  ASSERT_TRUE(RunUntil([&] { return server.DocksRequests.size() == 2; }));
  EXPECT_EQ(DocksHex(), (std::vector<std::string>{"44 06", "45"}));
  EXPECT_EQ(SeaView().DockMenu(), nullptr);
  EndProgram();
}

}  // namespace
}  // namespace shelltest

// The plots and houses of the villages and towns: scene numbers, the plot
// catalogue, plot clicks, the house exits and the furniture clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/building/pelk_homehandle.h"
#include "features/building/pelk_inputform.h"
#include "features/building/pelk_okcancelform.h"
#include "features/building/pelk_pickupform.h"
#include "features/building/zor_kbuildingnpc.h"
#include "graphics/memsur.h"
#include "protocol/qm_msgsender.h"
#include "scene/mib_eventpack.h"
#include "scene/mib_objarray.h"
#include "scene/qm_scenectrl.h"
#include "support/global_guard.h"
#include "support/players.h"
#include "support/views/building_view.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"

namespace home_plots_test {

// Checks the arithmetic and the rules that tie home maps, plots, catalogue rows and house scenes
// together. A map and a plot give a scene number, a catalogue row gives the plot's area and price,
// and a click or a touched door is led back to a plot. The tests fill PlotList or OwnHouses by
// hand, call a method of the home and read the public fields it leaves, while the sender only
// records messages. The own man has id 7, so owner 7 means an own plot and 9 or 11 another
// player's.
class HomePlots : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Set(qm_NoteForm, &notes);
    globals.Set(ManManager, &men);
    globals.Set(qm_PlayerManager, &players);
    men.CreateOwnMan(7, 500, 500)->MapNo = 21000;
    home.Sender = &sender;
  }
  // The globals point at members of the fixture, so they must be put back before those members are
  // destroyed.
  void TearDown() override { globals.Restore(); }
  // Builds a sold plot as PlotList holds it. The upper floor is the scene right after the ground
  // floor: plot 2 of map 21000 gets 23003 and 23004. The door states keep their defaults until a
  // test sets them.
  RPelk_EmptySpace Plot(uint16_t map, uint8_t plot, uint32_t owner, uint8_t kind) {
    RPelk_EmptySpace e;
    e.Map = map;
    e.Plot = plot;
    e.Owner = owner;
    e.HouseKind = kind;
    e.GroundScene = TPelk_homeHandle::HouseSceneNumber(map, plot);
    e.UpperScene = static_cast<uint16_t>(e.GroundScene + 1);
    return e;
  }

  std::vector<std::string> sent;
  // Returns the full length, as a transport that took the whole message would.
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_NoteForm notes;
  Tqm_ManManager men;
  Tqm_PlayerManager players;
  // Held by the test's module, which frees it.
  TZOR_KBuildingNPC& store = BuildingView().PlaceZorKBuildingNPC(std::make_unique<TZOR_KBuildingNPC>());
  TPelk_homeHandle home;
  test_support::SavedGlobals globals;
};

TEST_F(HomePlots, SceneNumbersOfPlotsAndBack) {
  // A ground floor is 23001 plus 100 for each map after 21000 plus 2 for each plot after the
  // first; maps from 22000 start at 24001. So 22001 plot 12 is 24001 + 100 + 22 = 24123. Plots 0
  // and 24 count as plot 1, and map 8000 adds only the plot's part to 1: plot 3 gives 5.
  const struct {
    int map, plot, ground;
  } cases[] = {{21000, 1, 23001}, {21003, 5, 23309}, {22001, 12, 24123}, {22006, 22, 24643},
               {21009, 23, 23945}, {21000, 0, 23001}, {21000, 24, 23001}, {8000, 3, 5}};
  for (const auto& c : cases) {
    EXPECT_EQ(TPelk_homeHandle::HouseSceneNumber(static_cast<uint16_t>(c.map), static_cast<uint8_t>(c.plot)), c.ground)
        << c.map << " plot " << c.plot;
  }
  // Both floors of a house lead back to the same plot: 24643 is the ground floor and 24644 the
  // upper one.
  const struct {
    int scene, map, plot;
  } back[] = {{24644, 22006, 22}, {24643, 22006, 22}, {23309, 21003, 5}, {23310, 21003, 5}, {23002, 21000, 1}};
  for (const auto& c : back) {
    home.SetPlotFromScene(static_cast<uint16_t>(c.scene));
    EXPECT_EQ(home.PlaceMap, c.map) << c.scene;
    EXPECT_EQ(home.PlacePlot, c.plot) << c.scene;
  }
}

TEST_F(HomePlots, CatalogueRowsRunMapByMap) {
  const struct {
    int row, map, plot, left, top, right, bottom;
    uint32_t price, tax;
  } cases[] = {
      {1, 21000, 1, 2900, 120, 3060, 180, 1000000, 800000},
      {2, 21000, 2, 870, 120, 1030, 180, 1000000, 800000},
      {201, 22000, 17, 1515, 1405, 1710, 1485, 3000000, 1600000},
  };
  for (const auto& c : cases) {
    const RPelk_EmptySpace& r = TPelk_homeHandle::CatalogueRow(c.row);
    EXPECT_EQ(r.Map, c.map) << c.row;
    EXPECT_EQ(r.Plot, c.plot) << c.row;
    EXPECT_EQ(r.Left, c.left) << c.row;
    EXPECT_EQ(r.Top, c.top) << c.row;
    EXPECT_EQ(r.Right, c.right) << c.row;
    EXPECT_EQ(r.Bottom, c.bottom) << c.row;
    EXPECT_EQ(r.Price, c.price) << c.row;
    EXPECT_EQ(r.LandTax, c.tax) << c.row;
  }
  // The rows do not follow the map numbers throughout. Maps 21000 to 21007 with 23 plots each fill
  // rows 1 to 184 and 22000 to 22003 with 22 each fill 185 to 272; then come 21008 and 21009 up to
  // 318, and 22004 to 22006 up to 384. Row 201 is therefore 184 + 17, plot 17 of map 22000.
  const struct {
    int row, map, plot;
  } bounds[] = {{184, 21007, 23}, {185, 22000, 1}, {272, 22003, 22}, {273, 21008, 1},
                {318, 21009, 23}, {319, 22004, 1}, {384, 22006, 22}};
  for (const auto& c : bounds) {
    EXPECT_EQ(TPelk_homeHandle::CatalogueRow(c.row).Map, c.map) << c.row;
    EXPECT_EQ(TPelk_homeHandle::CatalogueRow(c.row).Plot, c.plot) << c.row;
    EXPECT_EQ(TPelk_homeHandle::CatalogueRowOf(static_cast<uint16_t>(c.map), static_cast<uint8_t>(c.plot)), c.row);
  }
  // Rows count from 1 and 384 is the last one.
  EXPECT_THROW(TPelk_homeHandle::CatalogueRow(385), std::out_of_range);
  // Three bytes cover the digit and one two-byte character, so this check depends on the encoding
  // of the narrow strings.
  EXPECT_EQ(TPelk_homeHandle::CatalogueRow(1).Address.substr(TPelk_homeHandle::CatalogueRow(1).Address.size() - 3),
            "1号");
}

TEST_F(HomePlots, ClicksFindThePlotOfTheMapShown) {
  // Plot 1 is missing from the list, which is what makes it unsold. Plot 2 is the own empty plot,
  // plot 3 another player's empty one, and plot 4 another player's with a house.
  home.PlotList = {Plot(21000, 2, 7, 0), Plot(21000, 3, 9, 0), Plot(21000, 4, 9, 3)};
  int32_t x3 = 0, y3 = 0, x4 = 0, y4 = 0;
  TPelk_homeHandle::HousePoint(false, 3, x3, y3);
  TPelk_homeHandle::HousePoint(false, 4, x4, y4);
  const RPelk_EmptySpace& r3 = TPelk_homeHandle::CatalogueRow(3);
  const RPelk_EmptySpace& r4 = TPelk_homeHandle::CatalogueRow(4);
  const struct {
    int map, x, y, row;
    const char* note;
    int menu;
    size_t sent;
  } cases[] = {
      {21000, 2900, 120, 1, "", 0, 1},          // unsold: the own plots are asked for
      {21000, 3059, 179, 1, "", 0, 1},
      {21000, 3060, 150, 0, "", 0, 0},          // the right edge is outside
      {21000, 2950, 180, 0, "", 0, 0},          // and the bottom edge
      {22000, 1600, 1450, 201, "", 0, 1},
      {22001, 1600, 1450, 0, "", 0, 0},         // another map's area is not taken
      {21000, 900, 150, 2, "", 5, 0},           // the own empty plot: its menu
      {21000, r3.Left, r3.Top, 3, "此空地不属于你的", 0, 0},
      {21000, r4.Left, r4.Top, 4, "", 0, 0},   // a built plot: nothing
      {23001, 900, 150, 0, "", 0, 0},           // not a village or town map
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.map) + " " + std::to_string(c.x) + "," + std::to_string(c.y));
    notes.Notices.clear();
    sent.clear();
    // Cleared before the click, so that what is read afterwards comes from this click alone.
    home.MenuMode = 0;
    home.Consumed = 0;
    home.ClickMap(static_cast<uint16_t>(c.map), c.x, c.y);
    EXPECT_EQ(home.ClickedRow, c.row);
    // A click inside a plot's area is consumed even when it is refused or has no effect, as on
    // plots 3 and 4.
    EXPECT_EQ(home.Consumed, c.row != 0 ? 1 : 0);
    EXPECT_EQ(home.MenuMode, c.menu);
    EXPECT_EQ(sent.size(), c.sent);
    EXPECT_EQ(notes.Notices.empty() ? std::string() : notes.Notices.back().text, c.note);
  }
}

TEST_F(HomePlots, HousesOwnPlotsAndDoors) {
  home.PlotList = {Plot(22001, 12, 7, 0), Plot(22001, 13, 9, 17)};
  home.PlotList[1].UpperDoor = 2;
  EXPECT_FALSE(home.IsHouseBuilt(24123));  // sold, no house
  EXPECT_TRUE(home.IsHouseBuilt(24125));
  EXPECT_FALSE(home.IsHouseBuilt(24127));  // unsold
  EXPECT_EQ(home.GetUpperDoorState(24125), 2);
  EXPECT_EQ(home.GetUpperDoorState(24127), 0);
  // Entries 0, 2 and 4 are filled, so there are gaps between them: the limit of three goes by the
  // number of entries with a plot, not by their position.
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FALSE(home.OwnPlotsFull()) << i;
    home.OwnHouses[i * 2].Plot = static_cast<uint8_t>(i + 1);
  }
  EXPECT_TRUE(home.OwnPlotsFull());
  // Leaving a ground floor faces the house's direction at its point; an
  // upper floor changes nothing.
  home.SetHouseExit(24125);
  EXPECT_EQ(home.HouseDirection, 2);
  EXPECT_EQ(home.HouseX, 1256);
  EXPECT_EQ(home.HouseY, 287);
  // Differs from the 2 set above, so a change made by the upper floor would show.
  home.HouseDirection = 0;
  home.SetHouseExit(24126);
  EXPECT_EQ(home.HouseDirection, 0);
  // Labels from the catalogue, signboards above the house point.
  home.UpdateLabelPositions();
  home.UpdateSignPositions();
  const RPelk_EmptySpace& row = TPelk_homeHandle::CatalogueRow(TPelk_homeHandle::CatalogueRowOf(22001, 13));
  EXPECT_EQ(home.PlotList[1].LabelX, row.Left);
  EXPECT_EQ(home.PlotList[1].LabelY, row.Top);
  EXPECT_EQ(home.PlotList[1].SignX, 1256 + 25);
  EXPECT_EQ(home.PlotList[1].SignY, 287 - 218);
}

TEST_F(HomePlots, HouseTitlesNameTheOwnerWhenPresent) {
  home.PlotList = {Plot(21000, 5, 9, 3), Plot(21000, 6, 11, 0), Plot(21000, 7, 7, 2)};
  test_support::AddPlayers(players, {{7, "me"}});
  Tqm_MemSur screen;
  const struct {
    int plot;
    const char* title;
  } cases[] = {{5, "主人不在家"}, {6, ""}, {7, "me"}};
  for (const auto& c : cases) {
    // The title is written into the plot's own entry while it is drawn. An absent owner's house
    // gets a fixed text, an absent owner's empty plot gets none.
    home.HouseTitleScene = TPelk_homeHandle::HouseSceneNumber(21000, static_cast<uint8_t>(c.plot));
    home.DrawHouseTitle(screen, 0, 0);
    EXPECT_EQ(home.PlotList[static_cast<size_t>(c.plot - 5)].Title, c.title) << c.plot;
  }
}

// The hit test of a door area on a home map hands the door's house to the
// home: in the frame's map texts the plot it leads to shows its title, with
// a house or without one, and the door lets one in only while it is open.
TEST_F(HomePlots, ATouchedDoorShowsItsPlotsTitleWithOrWithoutAHouse) {
  // Held by the test's module, which frees it.
  BuildingView().PlaceHomeHandle(std::make_unique<TPelk_homeHandle>());
  // The module draws the home handle placed in it, not the fixture's own member, so this test
  // fills the placed one.
  TPelk_homeHandle& own = *BuildingView().HomeHandle();
  Tqm_SceneCtrl scene;
  globals.Set(qm_SceneCtrl, &scene);
  // The scene map stays 0: the labels of sold plots would need the font.
  TMib_EventPack pack{nullptr, nullptr, nullptr, nullptr};
  TMib_objArray objects(nullptr, nullptr);
  globals.Set(Mib_Event, &pack);
  globals.Set(MibObjects, &objects);
  pack.SmallCells = 1;
  // The area reaches the door through two tables: its event 0 names effect 0, whose TargetMap is
  // the scene behind the door.
  pack.EventTable.Count = 1;
  pack.EventTable.Items[0].Effects = {0};
  pack.EffectTable.Count = 1;
  TMib_Effect& door = pack.EffectTable.Items[0];
  door.Kind = 3;
  TMib_Object& area = objects.Items[0];
  area.NpcKind = 1, area.objType = 0, area.X = 2, area.Y = 2, area.Width = 20, area.Height = 20;
  area.Events = {0};
  men.OwnMan->MapNo = 21003;
  test_support::AddPlayers(players, {{9, "me"}});
  own.PlotList = {Plot(21003, 5, 9, 0), Plot(21003, 6, 9, 4), Plot(21003, 7, 9, 4)};
  // Door state 1 lets one in and 2 does not.
  own.PlotList[1].GroundDoor = 1;
  own.PlotList[2].GroundDoor = 2;
  Tqm_MemSur screen;
  screen.SetSize(800, 600);
  const struct {
    size_t plot;
    bool hit;  // the door lets one in
  } cases[] = {{0, false}, {1, true}, {2, false}};
  for (const auto& c : cases) {
    for (RPelk_EmptySpace& e : own.PlotList) e.Title.clear();
    door.TargetMap = own.PlotList[c.plot].GroundScene;
    EXPECT_EQ(area.HitTest(45, 45), c.hit) << c.plot;
    // The hit test comes first because it notes which house was touched; the title appears in the
    // entry only with this drawing.
    BuildingModule::Get().DrawPlotTexts(screen, 0, 0);
    for (size_t i = 0; i < own.PlotList.size(); ++i)
      EXPECT_EQ(own.PlotList[i].Title, i == c.plot ? "me" : "") << c.plot << " " << i;
  }
}

TEST_F(HomePlots, FurnitureClicksGoByGroup) {
  store.CurrentFloor = 4;
  const uint16_t kinds[] = {1, 16, 17, 25, 32, 33, 77, 0, 78, 200};
  for (size_t i = 0; i < std::size(kinds); ++i) store.Floors[4][i].Kind = kinds[i];
  // Groups 1 and 4 open menu 3, groups 7, 8 and 22 open input 6, and groups 5 and 9 open neither.
  // Kinds 16 and 17, like 32 and 33, lie on either side of a border between groups.
  const struct {
    uint8_t entry;
    int group, menu, input;
  } cases[] = {{0, 1, 3, 0}, {1, 4, 3, 0}, {2, 5, 0, 0}, {3, 7, 0, 6}, {4, 8, 0, 6},
               {5, 9, 0, 0}, {6, 22, 0, 6}, {7, 0, 0, 0}, {8, 0, 0, 0}, {9, 0, 0, 0}};
  for (const auto& c : cases) {
    home.MenuMode = home.InputMode = 0;
    home.ChosenGroup = 0;
    home.ClickFurniture(c.entry);
    EXPECT_EQ(home.ChosenGroup, c.group) << int(c.entry);
    EXPECT_EQ(home.MenuMode, c.menu) << int(c.entry);
    EXPECT_EQ(home.InputMode, c.input) << int(c.entry);
  }
  // A kind outside 1..77 does not act on the group of an earlier click.
  home.ClickFurniture(0);
  // Group 1 is still stored from the click before, and acting on it would open menu 3 again.
  home.MenuMode = 0;
  home.ClickFurniture(8);
  EXPECT_EQ(home.MenuMode, 0);
}

}  // namespace home_plots_test

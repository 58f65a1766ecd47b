// The sea: directions and headings, the ships' 100 ms steps, blocked cells,
// damage looks and wrecks, shots and their landing reports, effects and deck
// fires, the NPC ships' zones, aim and volleys, structures and their digits,
// the festival throws and the sea tables.
#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "datawriter/datawriter.h"
#include "datawriter/scenewriter.h"
#include "features/sea/drel_ammumanager.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/drel_ctrlboat.h"
#include "features/sea/drel_seaboat.h"
#include "features/sea/sea_world_fixture.h"
#include "gamedata/const_texts.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "scene/mib_draw.h"
#include "scene/qm_scenectrl.h"
#include "scene/wex_scenehandle.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "support/views/sea_view.h"
#include "ui/qm_commandform.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

namespace sea_ships_test {

using test_support::Hex;

class SeaTest : public sea_world_fixture::SeaWorldTest {
 protected:
  void SetUp() override {
    globals.Keep(qm_NowTime, MibDraw, qm_CommandForm);
    SetWorldGlobals();
    qm_NowTime = 100000;
    AddOwnMan();
    boats = &SeaView().PlaceBoatManager(std::make_unique<TDrel_BoatManager>());
    MibDraw = nullptr;
  }
  void TearDown() override {
    SeaView().FreeBoatManager();
    SeaView().FreeAmmuManager();
    globals.Restore();
  }
  // The own ship (the own character captains it) at (x, y).
  TDrel_Boat& OwnShip(uint8_t kind, int32_t x, int32_t y) {
    boats->OwnShipId = 21;
    role.FShipId = 21;
    boats->AddBoat(21, kind, "own", x, y, 1000, 1000);
    return *boats->OwnShip;
  }
  TDrel_NpcBoat& Npc(uint32_t id, int32_t x, int32_t y, uint32_t chase = 0) {
    const int32_t slot = boats->AddNpcBoat(PackLong(id) + PackWord(500) + PackWord(static_cast<uint16_t>(x)) +
                                           PackWord(static_cast<uint16_t>(y)) + PackLong(chase));
    return *boats->NpcShips[static_cast<size_t>(slot)];
  }
  // Runs frames of 20 ms until the time given has passed.
  void Frames(uint32_t ms) {
    for (uint32_t t = 0; t < ms; t += 20) {
      qm_NowTime += 20;
      boats->Tick();
    }
  }

  // Held by the test's module.
  TDrel_BoatManager* boats = nullptr;
};

// ---- directions, headings, names ---------------------------------------------------

TEST(SeaUtilities, DirectionsHeadingsAndNames) {
  struct Dir {
    int32_t x0, y0, x1, y1;
    uint8_t direction;
  } dirs[] = {{0, 0, 100, 0, 6},     {0, 0, 0, 100, 4},     {0, 0, -100, -100, 1}, {5, 5, 5, 5, 4},
              {0, 0, 0, -100, 0},    {0, 0, -100, 0, 2},    {0, 0, 100, 100, 5},   {0, 0, 100, -100, 7},
              {0, 0, -100, 100, 3},  {0, 0, 41421, -100000, 7}};
  for (const Dir& d : dirs) {
    SCOPED_TRACE(std::to_string(d.x1) + "," + std::to_string(d.y1));
    EXPECT_EQ(Drel_SeaBoat::DirectionTo(d.x0, d.y0, d.x1, d.y1), d.direction);
  }
  struct Heading {
    int32_t x1, y1;
    uint16_t heading;
  } headings[] = {{100, 0, 90}, {-100, 0, 270}, {0, 100, 180}, {0, -100, 0},  {700, 1, 90},
                  {100, -100, 45}, {100, 100, 135}, {-100, 100, 225}, {-100, -100, 315}, {100, -173, 30}};
  for (const Heading& h : headings) {
    SCOPED_TRACE(std::to_string(h.x1) + "," + std::to_string(h.y1));
    EXPECT_EQ(Drel_SeaBoat::HeadingTo(Drel_SeaBoat::DirectionTo(0, 0, h.x1, h.y1), 0, 0, h.x1, h.y1), h.heading);
  }
  EXPECT_EQ(Drel_SeaBoat::TangentTable()[45], 100);
  EXPECT_EQ(Drel_SeaBoat::TangentTable()[89], 5729);
  EXPECT_EQ(Drel_SeaBoat::TangentTable()[90], 65535);
  EXPECT_EQ(Drel_SeaBoat::SeaZoneName(9812), "第十二海域");
  EXPECT_EQ(Drel_SeaBoat::SeaZoneName(9820), "第二十海域");
  EXPECT_EQ(Drel_SeaBoat::SeaZoneName(9805), "第五海域");
  EXPECT_EQ(Drel_SeaBoat::SeaZoneName(9810), "第十海域");
  EXPECT_EQ(Drel_SeaBoat::SeaZoneName(9831), "");
  // The two harbours' maps bear the names the transport lines give their
  // stations 16 and 15.
  EXPECT_EQ(Drel_SeaBoat::SeaZoneName(9853), gamedata::StationNames[16]);
  EXPECT_EQ(Drel_SeaBoat::SeaZoneName(9854), gamedata::StationNames[15]);
  EXPECT_EQ(Drel_SeaBoat::NumeralIndex("七"), 7);
  EXPECT_EQ(Drel_SeaBoat::NumeralIndex("x"), 0);
  EXPECT_TRUE(Drel_SeaBoat::InSafeArea(9801, 10320, 1776));
  EXPECT_FALSE(Drel_SeaBoat::InSafeArea(9801, 10512, 1776));
  EXPECT_FALSE(Drel_SeaBoat::InSafeArea(9802, 10320, 1776));
  float x = 0, y = 0, z = 0;
  ScreenToWorld(100, 50, x, y, z);
  EXPECT_FLOAT_EQ(y, 100);
  WorldToScreen(100, 100, 0, x, y, z);
  EXPECT_FLOAT_EQ(y, 50);
  EXPECT_NEAR(z, -86.6, 0.001);
  EXPECT_EQ(UnpackLong(std::string("\x01\x02\x03\x04", 4)), 0x04030201);
  EXPECT_THROW(UnpackWord("a"), std::out_of_range);
  EXPECT_THROW(Drel_SeaBoat::PackWord(65536), std::out_of_range);
}

TEST(SeaUtilities, TimeBarFillsInItsDurationAndNeverOvershoots) {
  test_support::SavedGlobals g;
  g.Keep(qm_NowTime);
  qm_NowTime = 1000;
  TDrel_TimeBar bar;
  bar.Start(4, {10, 0, 58, 8}, {0, 0, 100, 20}, 0, 0, 10);
  struct Step {
    uint32_t at;
    int32_t edge;
    uint8_t finished;
  } steps[] = {{0, 10, 0}, {5000, 34, 0}, {9999, 57, 0}, {10000, 58, 1}, {20000, 58, 1}};
  for (const Step& s : steps) {
    qm_NowTime = 1000 + s.at;
    bar.Update();
    EXPECT_EQ(bar.FillRect.Right, s.edge) << s.at;
    EXPECT_EQ(bar.Finished, s.finished) << s.at;
  }
}

// ---- ships --------------------------------------------------------------------------

TEST_F(SeaTest, StepsRoundEveryHundredMillisecondsAndCatchUp) {
  TDrel_Boat& ship = OwnShip(1, 1000, 1000);
  ship.State = 1;
  ship.VelX = 100;
  ship.VelY = -37;
  ship.TargetX = 5000;
  ship.TargetY = 5000;
  ship.StepTime = qm_NowTime;
  struct Step {
    uint32_t advance;
    int32_t x, y;
  } steps[] = {{99, 1000, 1000}, {1, 1013, 995}, {100, 1026, 990},
               // A late clock: one step per frame, 100 ms caught up each.
               {350, 1039, 985}, {0, 1052, 980}, {0, 1065, 975}, {0, 1065, 975}};
  for (const Step& s : steps) {
    qm_NowTime += s.advance;
    ship.Update();
    EXPECT_EQ(ship.X, s.x) << qm_NowTime;
    EXPECT_EQ(ship.Y, s.y) << qm_NowTime;
  }
  // The own character rides along.
  EXPECT_EQ(own->X, 1065);
  // Arrival: the step position equals the destination.
  ship.TargetX = ship.StepX;
  ship.TargetY = ship.StepY;
  ship.Update();
  EXPECT_EQ(ship.State, 0);
  // A negative coordinate stops the ship at 0.
  ship.State = 1;
  ship.StepX = ship.X = 5;
  ship.VelX = -100;
  ship.TargetX = -500;
  qm_NowTime += 100;
  ship.Update();
  EXPECT_EQ(ship.X, 0);
  EXPECT_EQ(ship.State, 0);
}

TEST_F(SeaTest, ABlockedBowCellStopsTheShipButKeepsItSailing) {
  TMib_Draw draw;
  MibDraw = &draw;
  // Block the 48-pixel sea cell (22, 20) ahead of a ship heading right.
  const auto block = [&draw](int32_t cx, int32_t cy) {
    draw.SeaBits[static_cast<size_t>(cx / 8) * TMib_Draw::kSeaRows + cy] |= static_cast<uint8_t>(1 << (cx % 8));
  };
  block(22, 20);
  struct Case {
    const char* name;
    int32_t x;
    uint8_t direction;
    bool stops;
  } cases[] = {{"bow in the blocked cell", 1020, 6, true},
               {"bow short of it", 990, 6, false},
               {"facing away", 960, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TDrel_Boat ship(1);
    ship.X = ship.StepX = c.x;
    ship.Y = ship.StepY = 980;
    ship.Direction = c.direction;
    ship.State = 1;
    ship.VelX = 1;
    ship.TargetX = 9000;
    ship.StepTime = qm_NowTime;
    ship.Update();
    EXPECT_EQ(ship.VelX == 0, c.stops);
    EXPECT_EQ(ship.State, 1);
  }
}

TEST_F(SeaTest, DamageLooksAndWrecks) {
  struct Case {
    uint8_t kind;
    uint16_t durability, max;
    uint32_t figure;
  } cases[] = {{1, 300, 1000, 20609}, {1, 310, 1000, 20601}, {3, 30, 100, 20608}, {5, 1, 100, 20607},
               {8, 300, 1000, 20609}, {7, 1, 1000, 20602},   {6, 65535, 1000, 41094}, {2, 65535, 1000, 41095},
               {4, 10, 0, 20604}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.durability));
    TDrel_Boat ship(c.kind);
    boats->SetDamageLook(ship, c.durability, c.max);
    EXPECT_EQ(ship.Figure, c.figure);
  }
  // A wreck keeps its figure; the own ship's heavy damage comes and goes.
  TDrel_Boat& mine = OwnShip(3, 500, 500);
  boats->SetDamageLook(mine, 300, 1000);
  EXPECT_EQ(boats->HeavyDamage, 1);
  boats->LightDeckFires();
  boats->SetDamageLook(mine, 301, 1000);
  EXPECT_EQ(boats->HeavyDamage, 0);
  EXPECT_EQ(boats->DeckFires[0], nullptr);
  boats->Sink(21, 600, 700);
  EXPECT_EQ(mine.Figure, 41095u);
  EXPECT_EQ(mine.Y, 770);
  boats->SetDamageLook(mine, 1000, 1000);
  EXPECT_EQ(mine.Figure, 41095u);
}

TEST_F(SeaTest, AnNpcWreckIsDrawnForFourSecondsThenRemoved) {
  Npc(100000013, 3000, 3000);
  boats->Sink(100000013, 3000, 3000);
  TDrel_NpcBoat& wreck = *boats->NpcById(100000013);
  EXPECT_EQ(wreck.State, 3);
  EXPECT_EQ(wreck.Figure, 41095u);
  Tqm_PlainPic dest(8, 8);
  qm_NowTime += 4000;
  wreck.Draw(0, 0, dest);
  EXPECT_EQ(wreck.Gone, 0);
  qm_NowTime += 1;
  wreck.Draw(0, 0, dest);
  EXPECT_EQ(wreck.Gone, 1);
  boats->Tick();
  EXPECT_EQ(boats->NpcById(100000013), nullptr);
  EXPECT_EQ(boats->NpcCount, 0);
  EXPECT_EQ(boats->NpcHighWater, 0);
}

TEST_F(SeaTest, CourseRequestsOfTheOwnShipOnly) {
  TDrel_Boat& ship = OwnShip(1, 1000, 1000);
  struct Case {
    const char* name;
    int32_t x, y;
    std::string sent;
  } cases[] = {{"a new heading", 1100, 950, "9C 10 40 00 4C 04 B6 03 07"},
               {"the same destination", 1100, 950, ""},
               {"within two degrees", 1101, 949, ""},
               {"three degrees off", 1100, 958, "9C 10 44 00 4C 04 BE 03 07"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    ship.RequestCourse(c.x, c.y);
    ship.TargetX = c.x;  // as the move message sets it
    ship.TargetY = c.y;
    EXPECT_EQ(sent.empty() ? "" : Hex(sent.back()), c.sent);
  }
  // A hidden ship and a crew member's click send nothing.
  sent.clear();
  ship.Hidden = 1;
  ship.RequestCourse(2000, 2000);
  ship.Hidden = 0;
  boats->OwnShipId = 22;
  boats->SailTo(3000, 3000);
  EXPECT_TRUE(sent.empty());
}

TEST_F(SeaTest, GatesOpenForShipsInTheirZonesAndAKindEightShipReportsOneContact) {
  Tqm_CommandForm command;
  globals.Set(qm_CommandForm, &command);
  command.SeaZoneFlag = 1;
  scene.MapId = 9857;
  TDrel_Boat& ship = OwnShip(1, 5350, 5500);
  boats->EquipmentCount = 2;
  for (size_t i = 0; i < 2; ++i) {
    boats->Equipment[i] = std::make_unique<TPelk_SeaZoneEqu>();
    boats->Equipment[i]->SetKind(TPelk_SeaZoneEqu::kWaterGate);
  }
  boats->Equipment[0]->X = 5344;
  boats->Equipment[1]->X = 4816;
  boats->Equipment[1]->Picture = 41197;
  struct Step {
    int32_t x, y;
    uint8_t camp;
    int32_t gate1, gate2;
  } steps[] = {{5350, 5500, 0, 41196, 41197}, {4800, 5900, 0, 41195, 41198}, {1000, 1000, 0, 41195, 41197},
               {5350, 5500, 2, 41195, 41197}};
  for (const Step& st : steps) {
    ship.X = st.x;
    ship.Y = st.y;
    ship.Camp = st.camp;
    ship.Update();
    EXPECT_EQ(boats->Equipment[0]->Picture, st.gate1) << st.x;
    EXPECT_EQ(boats->Equipment[1]->Picture, st.gate2) << st.x;
  }
  boats->RemoveBoat(21);
  scene.MapId = 9805;
  TDrel_Boat& ghost = OwnShip(8, 1000, 1000);
  Npc(100000013, 1030, 1020);
  sent.clear();
  ghost.Update();
  ghost.Update();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), "9E 45 06 04 FC 03");
  EXPECT_EQ(ghost.ContactDone, 1);
}

// A press on the own ship shows its deck with the own character on a
// walkable cell of it; its place at sea stays.
TEST_F(SeaTest, OnTheDeckTheOwnCharacterStandsOnAWalkableCell) {
  Wex_SceneHandle deck(false);
  globals.Set(SceneHandle, &deck);
  datawriter::SceneWriter w("5", 1200, 800);
  w.SetCells(40, 60);
  w.Block(27, 28);  // under the deck place of ship kinds 3 to 6, (560, 540)
  datawriter::MrgWriter archive;
  archive.Add("9902", w.Build());
  deck.SetSceneArchive(0, Tqm_MrgFile::FromBytes(archive.Build()));
  TDrel_CtrlBoat& panel = SeaView().PlaceBoatPanel(std::make_unique<TDrel_CtrlBoat>());
  panel.Crew[1].Id = 21;
  boats->CrewAboard = 1;
  OwnShip(3, 3000, 3000).Select();
  ASSERT_EQ(boats->OnDeck, 1);
  ASSERT_EQ(deck.CurrentName, "9902");
  EXPECT_NE(std::make_pair(own->DeckX, own->DeckY), std::make_pair(560, 540));
  EXPECT_FALSE(deck.IsBlocked(own->DeckY / 20, own->DeckX / 20));
  EXPECT_EQ(own->Action, 0);
  EXPECT_EQ(own->X, 1000);
  EXPECT_EQ(own->Y, 1000);
  SeaView().FreeBoatPanel();
}

TEST_F(SeaTest, TheSeaZoneLockKeepsTheCrewOffTheDeckAndOwnCampShipsOutOfContact) {
  Tqm_CommandForm command;
  globals.Set(qm_CommandForm, &command);
  boats->CrewAboard = 1;
  struct Case {
    uint16_t map;
    uint8_t lock;
    uint8_t onDeck;
    size_t contacts;  // with a ship of the own camp alongside
  } cases[] = {{9857, 1, 0, 0}, {9857, 0, 1, 1}, {9805, 1, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.map) + " lock " + std::to_string(c.lock));
    scene.MapId = c.map;
    command.HqWarBlocked = c.lock;
    boats->OnDeck = 0;
    TDrel_Boat& ship = OwnShip(1, 3000, 3000);
    ship.Select();  // the map press on the ship
    EXPECT_EQ(boats->OnDeck, c.onDeck);
    boats->OnDeck = 0;
    scene.MapId = c.map;  // the deck's map switch undone
    boats->RemoveBoat(21);
    TDrel_Boat& ghost = OwnShip(8, 1000, 1000);
    ghost.Camp = 1;
    boats->Ships[static_cast<size_t>(boats->AddBoat(30, 1, "friend", 1030, 1020, 1000, 1000))]->Camp = 1;
    sent.clear();
    ghost.Update();
    EXPECT_EQ(sent.size(), c.contacts);
    boats->RemoveBoat(30);
    boats->RemoveBoat(21);
  }
  // Locked, a ship of another camp is still met.
  scene.MapId = 9857;
  command.HqWarBlocked = 1;
  TDrel_Boat& ghost = OwnShip(8, 1000, 1000);
  ghost.Camp = 1;
  boats->Ships[static_cast<size_t>(boats->AddBoat(30, 1, "enemy", 1030, 1020, 1000, 1000))]->Camp = 0;
  sent.clear();
  ghost.Update();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), "9E 45 E8 03 E8 03");
}

// ---- the manager -----------------------------------------------------------------------

TEST_F(SeaTest, SlotsAndHighWaterMarks) {
  for (uint32_t id : {1u, 2u, 3u}) boats->AddBoat(id, 1, "s", 100, 100, 10, 10);
  EXPECT_EQ(boats->ShipHighWater, 3);
  boats->RemoveBoat(2);
  EXPECT_EQ(boats->ShipHighWater, 3);
  boats->RemoveBoat(3);
  EXPECT_EQ(boats->ShipHighWater, 1);
  EXPECT_EQ(boats->AddBoat(4, 1, "s", 0, 0, 0, 0), 1);
  EXPECT_EQ(boats->ShipCount, 2);
  // A class 7 NPC ship has no durability and no guns and keeps its figure.
  TDrel_NpcBoat& odd = Npc(100000017, 400, 400);
  EXPECT_EQ(odd.MaxDurability, 0);
  EXPECT_EQ(odd.Guns, 0);
  boats->SetNpcDamageLook(odd, 1, 0);
  EXPECT_EQ(odd.Figure, 20602u);
  TDrel_NpcBoat& big = Npc(100000016, 400, 400);
  EXPECT_EQ(big.MaxDurability, 3000);
  EXPECT_EQ(big.Guns, 3);
}

TEST_F(SeaTest, SeaTablesAreReadWithinTheirBytes) {
  std::string record = PackLong(100000013) + std::string(1, 3) + "abc" + std::string(19, '\0') + PackWord(700) + PackWord(800);
  ASSERT_EQ(record.size(), 31u);
  std::string file = record + record + record + std::string(10, 'x');
  boats->ReadShipRecords(std::vector<uint8_t>(file.begin(), file.end()));
  ASSERT_EQ(boats->ShipRecords.size(), 3u);
  EXPECT_EQ(boats->ShipRecords[0].Name, "abc");
  EXPECT_EQ(boats->ShipRecords[2].HomeY, 800);
  // A name length above 22 is cut to the field.
  record[4] = static_cast<char>(200);
  boats->ReadShipRecords(std::vector<uint8_t>(record.begin(), record.end()));
  EXPECT_EQ(boats->ShipRecords[0].Name.size(), 22u);
  EXPECT_EQ(boats->ShipRecords[0].HomeX, 700);
  // A part table stating more records than it holds keeps the whole ones.
  std::string items = PackLong(5) + std::string(54, '\x07') + std::string(54, '\x09') + std::string(20, '\x01');
  boats->ReadShipItems(std::vector<uint8_t>(items.begin(), items.end()));
  EXPECT_EQ(boats->ShipItems.size(), 2u);
  EXPECT_EQ(boats->FindShipItem(9), 1);
  EXPECT_EQ(boats->FindShipItem(1), -1);
  // An NPC ship with a record takes its name and is watched from home.
  boats->ReadShipRecords(std::vector<uint8_t>(file.begin(), file.end()));
  TDrel_NpcBoat& n = Npc(100000013, 2000, 2000);
  EXPECT_EQ(n.Name, "abc");
  EXPECT_EQ(n.SightRect.Left, 700 - 850 < 0 ? 0 : 700 - 850);
  EXPECT_EQ(n.SightRect.Bottom, 1400);
  EXPECT_EQ(n.PatrolRect.Left, 1750);
}

// ---- shots ---------------------------------------------------------------------------

TEST_F(SeaTest, ShotArcsLandAndReport) {
  scene.MapId = 9805;
  OwnShip(1, 1000, 1000);
  boats->AddBoat(31, 1, "near", 1300, 1100, 10, 10);
  boats->AddBoat(32, 1, "far", 3000, 3000, 10, 10);
  Npc(100000013, 1200, 900);
  struct Case {
    const char* name;
    int32_t tx, ty;
    uint8_t fromNpc;
    int32_t map;
    size_t idBytes;  // the ids after the fixed fields
  } cases[] = {{"sideways, a ship's shot", 1300, 1000, 0, 9805, 8},
               {"diagonal, an NPC ship's shot", 1250, 1200, 1, 9805, 8},
               {"inside a safe area", 1300, 1000, 0, 9801, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene.MapId = static_cast<uint16_t>(c.map);
    if (c.map == 9801) {
      // Inside the safe area of map 9801.
      boats->OwnShip->X = 10330;
    }
    sent.clear();
    const int32_t x0 = c.map == 9801 ? 10330 : 1000;
    ASSERT_GE(boats->AddShot(7, 1, 30, x0, 1000, x0 + (c.tx - 1000), c.ty, 1, c.fromNpc, 1), 0);
    Frames(3000);
    EXPECT_EQ(boats->ShotCount, 0);
    std::vector<std::string> reports;
    for (const std::string& m : sent)
      if (static_cast<uint8_t>(m[1]) == 0x20 || static_cast<uint8_t>(m[1]) == 0x40) reports.push_back(m);
    ASSERT_EQ(reports.size(), 1u);
    const std::string& m = reports[0];
    EXPECT_EQ(static_cast<uint8_t>(m[1]), c.fromNpc ? 0x40 : 0x20);
    EXPECT_EQ(m.size(), 9u + c.idBytes) << Hex(m);
    const uint8_t k = static_cast<uint8_t>(m[8]);
    EXPECT_EQ(k, TDrel_Ammunition::ReportOffset());
    // The landing point lies before the target on the line of flight.
    const int32_t lx = static_cast<uint8_t>(m[4]) + 256 * static_cast<uint8_t>(m[5]) - k;
    EXPECT_GT(lx, x0);
    EXPECT_LE(lx, x0 + (c.tx - 1000));
  }
}

// A shot that lands leaves its slot in the frame of its landing report; a
// shot whose start and target are one point comes down in its first frame
// without a report and leaves in the frame after.
TEST_F(SeaTest, ALandedShotLeavesItsSlotInTheFrameItLands) {
  scene.MapId = 9805;
  OwnShip(1, 1000, 1000);
  ASSERT_EQ(boats->AddShot(7, 1, 30, 1000, 1000, 1300, 1000, 1, 0, 1), 0);
  sent.clear();
  int frames = 0;
  while (sent.empty() && frames < 500) {
    qm_NowTime += 20;
    boats->Tick();
    ++frames;
  }
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][1]), 0x20);
  EXPECT_EQ(boats->Shots[0], nullptr);
  EXPECT_EQ(boats->ShotCount, 0);

  // At elevation 0 the flat range is 0: the target stays on the start.
  ASSERT_EQ(boats->AddShot(8, 1, 0, 1000, 1000, 1000, 1000, 1, 0, 1), 0);
  qm_NowTime += 20;
  boats->Tick();
  ASSERT_NE(boats->Shots[0], nullptr);
  EXPECT_EQ(boats->Shots[0]->Mode, 0);
  EXPECT_EQ(boats->ShotCount, 1);
  qm_NowTime += 20;
  boats->Tick();
  EXPECT_EQ(boats->Shots[0], nullptr);
  EXPECT_EQ(boats->ShotCount, 0);
  EXPECT_EQ(sent.size(), 1u);
}

// A new shot's picture steps to its second frame in its first frame of
// flight, then every 100 ms.
TEST_F(SeaTest, AShotsPictureStepsInItsFirstFrameOfFlight) {
  ASSERT_EQ(boats->AddShot(7, 1, 30, 1000, 1000, 1600, 1000, 0, 0, 1), 0);
  const TDrel_Ammunition& shot = *boats->Shots[0];
  const uint8_t frames[] = {1, 1, 1, 1, 1, 1, 2};  // after 20, 40, ... 140 ms
  for (size_t i = 0; i < std::size(frames); ++i) {
    SCOPED_TRACE(i);
    qm_NowTime += 20;
    boats->Tick();
    ASSERT_EQ(boats->Shots[0].get(), &shot);
    EXPECT_EQ(shot.Frame, frames[i]);
  }
}

TEST_F(SeaTest, VerticalShotsAndStraightDownShadows) {
  // Straight down: the target is moved to 0.6 of the flat range below the
  // launch point, and the shadow stays on the line of flight.
  TDrel_Ammunition down(1, 30, 1000, 1000, 1000, 1400, 1);
  EXPECT_EQ(down.Direction, 4);
  const double range = 2 * down.SpeedHorizontal * down.SpeedVertical / down.Gravity;
  EXPECT_EQ(down.TargetY, 1000 + static_cast<int32_t>(0.6 * range));
  uint32_t t = qm_NowTime;
  int frames = 0;
  while (down.Mode == 1 && frames < 500) {
    t += 20;
    qm_NowTime = t;
    down.Update();
    ++frames;
    EXPECT_GE(down.ShadowY, 1000);
    EXPECT_LE(down.ShadowY, down.TargetY);
  }
  EXPECT_EQ(down.Mode, 0);
  EXPECT_EQ(down.JustLanded, 1);
  // A shot whose start and target meet on the ground lands in its first
  // frame without a report.
  TDrel_Ammunition still(1, 30, 500, 500, 500, 500, 1);
  still.TargetY = 500;
  still.WorldTargetY = still.WorldStartY;
  qm_NowTime += 20;
  still.Update();
  EXPECT_EQ(still.Mode, 0);
  EXPECT_EQ(still.JustLanded, 0);
  // A shell first updated long after it was fired (a stalled frame) comes
  // down without a report instead of flying off the number range.
  TDrel_Ammunition late(1, 30, 500, 500, 900, 500, 1);
  qm_NowTime += 3600000;
  late.Update();
  EXPECT_EQ(late.Mode, 0);
  EXPECT_EQ(late.JustLanded, 0);
}

TEST_F(SeaTest, AStructureShotRisesTwoThirdsOfItsDistanceAndLandsOnTarget) {
  Drel_SeaBoat::BuildSineTable();
  const uint32_t start = qm_NowTime;
  TDrel_Ammunition arc(13, 45, 1000, 1000, 1300, 1400, 5);
  arc.Mode = 4;
  EXPECT_EQ(arc.Speed, 250);
  EXPECT_FLOAT_EQ(arc.Distance, 500);
  EXPECT_EQ(arc.ArcHeight, 333);
  qm_NowTime = start + 1000;  // half way: 250 of 500 pixels
  arc.Update();
  EXPECT_EQ(arc.X, 1150);
  EXPECT_EQ(arc.Y, 1200);
  EXPECT_EQ(arc.Height, -333);
  qm_NowTime = start + 1999;
  arc.Update();
  EXPECT_EQ(arc.Mode, 4);
  qm_NowTime = start + 2000;
  arc.Update();
  EXPECT_EQ(arc.Mode, 0);
  EXPECT_EQ(arc.X, 1300);
  EXPECT_EQ(arc.Y, 1400);
}

TEST(SeaShots, SpeedsAndGravityByDirectionElevationAndClass) {
  struct Case {
    int32_t tx, ty;  // from (1000, 1000)
    int32_t elevation, gunClass;
    int32_t speed;
    float gravity;
  } cases[] = {{1400, 1000, 20, 1, 370, 1000}, {1400, 1000, 32, 3, 550, 900},   {1400, 1000, 50, 2, 550, 720},
               {1300, 1300, 36, 2, 480, 730},  {1300, 1300, 60, 1, 480, 660.8f}, {1000, 600, 44, 3, 600, 720},
               {1000, 600, 10, 1, 480, 680.8f}, {1300, 700, 15, 4, 0, 1800}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tx) + "," + std::to_string(c.ty) + " at " + std::to_string(c.elevation));
    TDrel_Ammunition a(1, c.elevation, 1000, 1000, c.tx, c.ty, c.gunClass);
    if (c.gunClass != 4) {
      EXPECT_EQ(a.Speed, c.speed);
    }
    EXPECT_FLOAT_EQ(a.Gravity, c.gravity);
  }
  // The festival speeds given for sectors 0, 3, 6 and 9, and out-of-range
  // elevations taken at the nearest end.
  EXPECT_EQ(TDrel_Ammunition::FestivalSpeed(0, 15), 840);
  EXPECT_EQ(TDrel_Ammunition::FestivalSpeed(3, 30), 855);
  EXPECT_EQ(TDrel_Ammunition::FestivalSpeed(6, 45), 780);
  EXPECT_EQ(TDrel_Ammunition::FestivalSpeed(9, 45), 1020);
  EXPECT_EQ(TDrel_Ammunition::FestivalSpeed(9, -1), 580);
  EXPECT_EQ(TDrel_Ammunition::FestivalSpeed(9, 90), 1020);
}

TEST_F(SeaTest, ReceivedShotsFlashAtTheGunPortAndHitsShowTheirEffects) {
  TDrel_Boat& mine = OwnShip(3, 2000, 2000);
  mine.Direction = 2;
  boats->FireShot(21, 2000, 1500, 5, 1, 30, 1, 1);
  ASSERT_NE(boats->Shots[0], nullptr);
  EXPECT_EQ(boats->Shots[0]->StartX, 1975);  // kinds 3, 4 facing left, firing up: -25, -15
  EXPECT_EQ(boats->Shots[0]->StartY, 1985);
  EXPECT_EQ(boats->Fires[0]->Kind, 1);
  EXPECT_EQ(boats->Fires[0]->X, 1975 - 32);
  boats->FireShot(999, 1, 1, 6, 1, 30, 0, 1);  // not on the map
  EXPECT_EQ(boats->ShotCount, 1);
  struct Hit {
    uint8_t hull, type;
    std::vector<uint8_t> kinds;
  } hits[] = {{1, 0, {2}}, {4, 1, {10, 7}}, {5, 0, {9, 8}}, {6, 1, {10, 8}}, {9, 0, {}}};
  for (const Hit& h : hits) {
    for (auto& f : boats->Fires) f.reset();
    boats->FireCount = boats->FireHighWater = 0;
    boats->ShowHit(5, h.hull, 2000, 2000, 21, h.type);
    std::vector<uint8_t> kinds;
    for (int32_t i = 0; i < boats->FireHighWater; ++i) kinds.push_back(boats->Fires[static_cast<size_t>(i)]->Kind);
    EXPECT_EQ(kinds, h.kinds) << int(h.hull) << "/" << int(h.type);
  }
  // A hit on the own ship while on deck shakes the view 11 times.
  boats->OnDeck = 1;
  boats->Impact(5, 2000, 2000, 21, 1, 0);
  EXPECT_EQ(boats->Shaking, 1);
  map.OriginX = map.OriginY = 0;
  int moves = 0;
  for (int i = 0; i < 40 && boats->Shaking; ++i) {
    qm_NowTime += 101;
    const int32_t ox = map.OriginX, oy = map.OriginY;
    boats->Tick();
    if (map.OriginX != ox || map.OriginY != oy || boats->ShakeCount > 0 || !boats->Shaking) ++moves;
  }
  EXPECT_EQ(moves, 11);
  EXPECT_EQ(boats->Shaking, 0);
}

// ---- effects ------------------------------------------------------------------------------

TEST_F(SeaTest, EffectsRunTheirFramesFollowTheirShipAndFinish) {
  const uint32_t start = qm_NowTime;
  const int32_t slot = boats->AddFire(1, 1, 100, 100, 0);
  TDrel_AmmuFire& flash = *boats->Fires[static_cast<size_t>(slot)];
  int steps = 0;
  while (!flash.Finished && steps < 2000) {
    qm_NowTime += 1;
    flash.Step();
    ++steps;
  }
  // Frames 0..7 and one empty step of just over 100 ms each.
  EXPECT_GE(qm_NowTime - start, 909u);
  EXPECT_LE(qm_NowTime - start, 920u);
  // The finished effect is freed by the tick; the draw pass then clears
  // the active flag.
  boats->Tick();
  EXPECT_EQ(boats->Fires[static_cast<size_t>(slot)], nullptr);
  EXPECT_EQ(boats->FiresActive, 1);
  boats->DrawFires(0, 0);
  EXPECT_EQ(boats->FiresActive, 0);
  // Pinned to a sailing ship: it moves with it at its offset; once another
  // ship takes the slot the effect stays where it was.
  boats->AddBoat(31, 1, "a", 500, 500, 10, 10);
  const int32_t pinned = boats->AddFire(2, 2, 400, 300, 31);
  TDrel_AmmuFire& fire = *boats->Fires[static_cast<size_t>(pinned)];
  boats->BoatById(31)->X = 520;
  fire.Step();
  EXPECT_EQ(fire.X, 420);
  boats->RemoveBoat(31);
  boats->AddBoat(32, 1, "b", 900, 900, 10, 10);
  fire.Step();
  EXPECT_EQ(fire.X, 420);
  EXPECT_EQ(fire.Y, 300);
  // The wreckage of a large hull leaves eight small splashes.
  const int32_t wood = boats->AddFire(0, 8, 1000, 1000, 0);
  const int32_t before = boats->FireCount;
  for (int i = 0; i < 10 && !boats->Fires[static_cast<size_t>(wood)]->Finished; ++i) {
    qm_NowTime += 101;
    boats->Fires[static_cast<size_t>(wood)]->Step();
  }
  EXPECT_EQ(boats->FireCount - before, 8);
}

TEST_F(SeaTest, DeckFiresAndRain) {
  struct Case {
    uint8_t kind;
    int kind1, kind2;
  } cases[] = {{7, 0, 0}, {4, 18, 10}, {2, 14, 0}};
  SeaView().PlaceBoatPanel(std::make_unique<TDrel_CtrlBoat>());
  for (const Case& c : cases) {
    boats->ClearDeckFires();
    SeaView().BoatPanel()->ShipKind = c.kind;
    boats->LightDeckFires();
    int k1 = 0, k2 = 0;
    for (const auto& f : boats->DeckFires) {
      if (f && f->Kind == 1) ++k1;
      if (f && f->Kind == 2) ++k2;
    }
    EXPECT_EQ(k1, c.kind1) << int(c.kind);
    EXPECT_EQ(k2, c.kind2) << int(c.kind);
    EXPECT_EQ(boats->DeckFiresLit, 1);
  }
  EXPECT_EQ(boats->DeckFires[0]->X, 784 - 125);
  EXPECT_EQ(boats->DeckFires[0]->Frame, 4);
  SeaView().FreeBoatPanel();
  TDrel_Boat& ship = OwnShip(1, 5000, 5000);
  boats->StartRain();
  EXPECT_EQ(boats->RainDrops[14]->X, 600);
  EXPECT_EQ(boats->RainDrops[14]->Y, 400);
  // Leaving the rain's area stops it.
  ship.State = 1;
  ship.X = ship.StepX = 6000;
  ship.TargetX = 9000;
  ship.StepTime = qm_NowTime;
  qm_NowTime += 100;
  ship.Update();
  EXPECT_EQ(boats->RainOn, 0);
}

TEST_F(SeaTest, ADeckHotSpotTurnsTheArrowIntoTheFishingCursorAndPicksFishing) {
  TMib_Draw draw;
  Tqm_Cursor cursor;
  Tqm_MenuHandler menu;
  test_support::ScopedGlobal drawGuard(MibDraw, &draw);
  test_support::ScopedGlobal cursorGuard(qm_Cursor, &cursor);
  test_support::ScopedGlobal menuGuard(qm_MenuHandler, &menu);
  OwnShip(1, 5000, 5000);
  boats->OnDeck = 1;
  map.OriginX = 0;
  map.OriginY = 400;
  cursor.ChangeCursor(20);
  menu.MouseX = 450;  // the small deck's first hot spot, (423, 818) .. (572, 890)
  menu.MouseY = 450;
  boats->Tick();
  EXPECT_EQ(cursor.CurrentCursor, 21);
  EXPECT_EQ(draw.HitKind, 2) << "a press now starts fishing";
  menu.MouseY = 100;
  boats->Tick();
  EXPECT_EQ(cursor.CurrentCursor, 20);
  EXPECT_EQ(draw.HitKind, -1);
  // Another cursor is left alone.
  cursor.ChangeCursor(11);
  menu.MouseY = 450;
  boats->Tick();
  EXPECT_EQ(cursor.CurrentCursor, 11);
  EXPECT_EQ(draw.HitKind, -1);
}

// ---- NPC ships ---------------------------------------------------------------------------

TEST_F(SeaTest, PatrolZonesAndDestinations) {
  TDrel_NpcBoat n(1);
  n.PatrolRect = {1000, 1000, 1500, 1400};
  n.BuildZones();
  struct Zone {
    size_t z;
    TDrel_NpcBoat::Rect r;
  } zones[] = {{1, {1000, 1000, 1125, 1100}}, {6, {1375, 1100, 1500, 1200}}, {12, {1375, 1300, 1500, 1400}},
               {7, {1000, 1200, 1125, 1300}}};
  for (const Zone& z : zones) {
    EXPECT_EQ(n.Zones[z.z].Left, z.r.Left) << z.z;
    EXPECT_EQ(n.Zones[z.z].Top, z.r.Top) << z.z;
    EXPECT_EQ(n.Zones[z.z].Right, z.r.Right) << z.z;
    EXPECT_EQ(n.Zones[z.z].Bottom, z.r.Bottom) << z.z;
  }
  EXPECT_EQ(TDrel_NpcBoat::ZoneNext(12, 5), 7);
  // A patrol destination lies strictly inside the next zone.
  for (int i = 0; i < 20; ++i) {
    const uint8_t from = n.Zone;
    ASSERT_TRUE(n.ChooseTarget());
    const TDrel_NpcBoat::Rect& r = n.Zones[n.Zone];
    EXPECT_GT(n.TargetX, r.Left);
    EXPECT_LT(n.TargetX, r.Right);
    EXPECT_GT(n.TargetY, r.Top);
    EXPECT_LT(n.TargetY, r.Bottom);
    bool listed = false;
    for (int c = 1; c <= 5; ++c) listed = listed || TDrel_NpcBoat::ZoneNext(from, c) == n.Zone;
    EXPECT_TRUE(listed);
  }
  // A zone one pixel wide has no point strictly inside: no destination.
  TDrel_NpcBoat thin(1);
  thin.PatrolRect = {100, 100, 104, 500};
  thin.BuildZones();
  EXPECT_FALSE(thin.ChooseTarget());
  // Following: toward the chased ship, or past it when it is close.
  TDrel_Boat& mine = OwnShip(1, 2000, 2000);
  TDrel_NpcBoat& f = Npc(100000011, 2050, 1950, 21);
  f.Following = 1;
  ASSERT_TRUE(f.ChooseTarget());
  EXPECT_EQ(f.TargetX, 1900);
  EXPECT_EQ(f.TargetY, 2100);
  mine.X = 2500;
  ASSERT_TRUE(f.ChooseTarget());
  EXPECT_EQ(f.TargetX, 2500);
  boats->RemoveBoat(21);
  EXPECT_FALSE(f.ChooseTarget());
}

TEST_F(SeaTest, AimTakesTheFirstBandAndVariesByTenDegrees) {
  TDrel_NpcBoat n(1);
  n.X = 1000;
  n.Y = 1000;
  struct Case {
    int32_t x, y;
    int32_t angle;  // before the variation; -1 none
  } cases[] = {{700, 1000, 24}, {1000, 1300, 44}, {1000, 1020, -1}, {300, 1000, -1}, {400, 1000, 44}};
  for (const Case& c : cases) {
    for (int i = 0; i < 30; ++i) {
      const int32_t a = n.AimAngle(c.x, c.y);
      if (c.angle < 0) {
        EXPECT_EQ(a, -1);
      } else {
        EXPECT_TRUE(a == c.angle || a == std::max(15, c.angle - 10) || a == std::min(85, c.angle + 10)) << a;
      }
    }
  }
}

TEST_F(SeaTest, VolleysFireOneRoundASecondAtTheChosenTargets) {
  OwnShip(1, 2000, 2000);
  boats->AddBoat(31, 1, "other", 1950, 2050, 10, 10);
  boats->AddBoat(32, 1, "far", 9000, 9000, 10, 10);
  struct Case {
    uint32_t npc;
    int rounds;
    size_t shotsPerRound;
  } cases[] = {{100000011, 1, 2}, {100000015, 3, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.npc);
    TDrel_NpcBoat& n = Npc(c.npc, 2300, 2000, 21);
    n.PickGunTargets();
    EXPECT_EQ(n.ShotX[1][1], 2000);
    EXPECT_EQ(n.ShotX[2][1], 1950);
    EXPECT_EQ(n.ShotX[3][1], 0);
    for (int r = 1; r <= c.rounds; ++r) {
      sent.clear();
      n.FireRound();
      EXPECT_EQ(sent.size(), c.shotsPerRound);
      for (const std::string& m : sent) EXPECT_EQ(Hex(m.substr(0, 2)) + " " + Hex(m.substr(m.size() - 1)), "9C 3E 03");
      EXPECT_EQ(n.VolleyDone, r == c.rounds ? 1 : 0);
    }
    EXPECT_EQ(n.ShotX[1][1], 0);
    boats->RemoveBoat(c.npc);
  }
}

TEST_F(SeaTest, SightChecksStartAndEndChasesAndOnlyTheLowestChaserReportsASinking) {
  OwnShip(1, 2000, 2000);
  TDrel_NpcBoat& a = Npc(100000011, 2500, 2300);
  TDrel_NpcBoat& b = Npc(100000012, 8000, 8000);
  boats->CheckNpcSight();
  EXPECT_EQ(a.ChaseId, 21u);
  EXPECT_EQ(b.ChaseId, 0u);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), "9C 3F 0B E1 F5 05 01");
  boats->CheckNpcFollow();
  EXPECT_EQ(a.Following, 1);
  boats->OwnShip->X = 5000;
  sent.clear();
  boats->CheckNpcSight();
  EXPECT_EQ(a.ChaseId, 0u);
  EXPECT_EQ(Hex(sent.at(0)), "9C 3F 0B E1 F5 05 02");
  a.ChaseId = b.ChaseId = 21;
  sent.clear();
  boats->Sink(21, 5000, 2000);
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_EQ(a.ChaseId, 0u);
  EXPECT_EQ(b.ChaseId, 21u);
  // A crew member's client makes no sight checks.
  boats->OwnShipId = 40;
  sent.clear();
  qm_NowTime += 5000;
  boats->Tick();
  EXPECT_TRUE(sent.empty());
}

// ---- structures and digits ------------------------------------------------------------------

TEST_F(SeaTest, StructureNumbersAboveTheCountAndJumpingDigits) {
  boats->Equipment[0] = std::make_unique<TPelk_SeaZoneEqu>();
  boats->Equipment[1] = std::make_unique<TPelk_SeaZoneEqu>();  // a leftover past the count
  boats->EquipmentCount = 1;
  EXPECT_NE(boats->EquipmentOf(1), nullptr);
  EXPECT_EQ(boats->EquipmentOf(2), nullptr);
  EXPECT_EQ(boats->EquipmentOf(0), nullptr);
  TXut_HitNumJump jump;
  struct Case {
    int64_t value;
    uint32_t shown, digits;
  } cases[] = {{12345, 12345, 5}, {0, 0, 1}, {1234567, 999999, 6}, {-5, 0, 1}};
  for (const Case& c : cases) {
    jump.Show(c.value, 300, 200);
    EXPECT_EQ(jump.Value, c.shown);
    EXPECT_EQ(jump.DigitCount, c.digits);
  }
  jump.Show(12345, 300, 200);
  // Ones first at x + 60 down to the ten-thousands at x.
  EXPECT_EQ(jump.Digits[0].Digit, 5);
  EXPECT_EQ(jump.Digits[0].X, 360);
  EXPECT_EQ(jump.Digits[4].Digit, 1);
  EXPECT_EQ(jump.Digits[4].X, 300);
  EXPECT_EQ(jump.Digits[4].Phase, 4u);
  EXPECT_EQ(TXut_SingleNumJump::Rise(10), 50);
  jump.Draw(0, 0);
  EXPECT_EQ(jump.Digits[0].Phase, 1u);
  qm_NowTime += 2001;
  jump.Draw(0, 0);
  EXPECT_EQ(jump.Finished, 1);
  // Only a battery shoots, from 100 pixels above itself.
  TPelk_SeaZoneEqu& battery = *boats->Equipment[0];
  battery.SetKind(TPelk_SeaZoneEqu::kCannon);
  battery.X = 1000;
  battery.Y = 1000;
  boats->StructureShootAt(0, 1300, 1400);
  ASSERT_NE(battery.Shots, nullptr);
  ASSERT_NE(battery.Shots->Shots[0], nullptr);
  EXPECT_EQ(battery.Shots->Shots[0]->StartY, 900);
  EXPECT_EQ(battery.Shots->Shots[0]->Mode, 4);
  ASSERT_NE(battery.Effects[0], nullptr);
  EXPECT_EQ(battery.Effects[0]->X, 985);
}

// ---- festival throws ---------------------------------------------------------------------------

// A snowball of the festival table that lands leaves its slot in the frame
// of its landing report; one whose start and target are one point comes
// down in its first frame without a report and leaves in the frame after.
TEST_F(SeaTest, AFestivalSnowballLeavesItsSlotAsABoatShotDoes) {
  TDrel_AmmuManager& festival = EnsureAmmuManager();
  ASSERT_EQ(festival.AddShot(7, 11, 1, 4, 0, 0, 30, 1000, 1000, 1300, 1000), 0);
  sent.clear();
  int frames = 0;
  while (sent.empty() && frames < 500) {
    qm_NowTime += 20;
    festival.Update();
    ++frames;
  }
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(festival.Shots[0], nullptr);
  EXPECT_EQ(festival.ShotCount, 0);

  // At elevation 0 the flat range is 0: the target stays on the start.
  ASSERT_EQ(festival.AddShot(8, 11, 1, 1, 0, 0, 0, 1000, 1000, 1000, 1000), 0);
  qm_NowTime += 20;
  festival.Update();
  ASSERT_NE(festival.Shots[0], nullptr);
  EXPECT_EQ(festival.Shots[0]->Mode, 0);
  EXPECT_EQ(festival.ShotCount, 1);
  qm_NowTime += 20;
  festival.Update();
  EXPECT_EQ(festival.Shots[0], nullptr);
  EXPECT_EQ(festival.ShotCount, 0);
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(SeaTest, FestivalAimAndSectors) {
  TDrel_AmmuManager festival(false);
  for (auto& row : festival.SnowLen)
    for (size_t k = 0; k < 31; ++k) row[k] = static_cast<uint16_t>(100 + 10 * k);
  struct Case {
    int32_t tx, ty;
    int32_t angle;
  } cases[] = {{1000, 1000 - 50 - 50, 15}, {1000, 1000 - 50 - 500, 45}, {1000, 1000 - 50 - 205, 25}};
  for (const Case& c : cases) EXPECT_EQ(festival.FestivalAim(1000, 1000, c.tx, c.ty), c.angle) << c.ty;
  // A row that falls back has no band for some distances: the angle stays
  // within 15..45.
  for (auto& row : festival.SnowLen) {
    for (size_t k = 0; k < 31; ++k) row[k] = static_cast<uint16_t>(400 - 5 * k);
    row[0] = 100;
  }
  const int32_t a = festival.FestivalAim(1000, 1000, 1000, 1000 - 50 - 200);
  EXPECT_GE(a, 15);
  EXPECT_LE(a, 45);
  struct Sector {
    int32_t tx, ty;
    uint8_t sector;
  } sectors[] = {{0, -100, 0}, {100, 0, 3}, {0, 100, 6}, {-100, 0, 9}, {100, -100, 1}, {-100, -100, 10}};
  for (const Sector& s : sectors)
    EXPECT_EQ(TDrel_AmmuManager::ThrowSector(Drel_SeaBoat::DirectionTo(0, 0, s.tx, s.ty), 0, 0, s.tx, s.ty), s.sector);
}

}  // namespace sea_ships_test

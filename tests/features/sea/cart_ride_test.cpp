// The scheduled carts and ferries: a vehicle's walk along its waypoints, the
// boarding rules of a click, the cart messages (vehicles, arrivals,
// departures, boarding, passengers leaving), the leave request, the
// fellow-passenger list, the ferry camera and panel, and the placement of a
// vehicle by its schedule step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "features/map/b_weather.h"
#include "features/sea/drel_boatmenutemp.h"
#include "features/sea/drel_cartmanager.h"
#include "features/sea/drel_channelpop.h"
#include "features/sea/drel_seaboat.h"
#include "features/sea/drel_workerpop.h"
#include "features/sea/sea_world_fixture.h"
#include "gamedata/cart_lines.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "platform/input.h"
#include "scene/qm_scenectrl.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "support/views/map_view.h"
#include "support/views/sea_view.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "world/npc_hooks.h"
#include "world/qm_groupmanager.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npcmanager.h"
#include "world/qm_role.h"

namespace cart_ride_test {

using cartlines::CartPoint;
using Passenger = TDrel_CartManager::Passenger;
using test_support::Hex;

std::string CartSub(uint8_t sub) { return std::string(1, static_cast<char>(sub)); }
std::string CartRecord(uint32_t id, uint8_t seat) { return PackLong(id) + std::string(1, static_cast<char>(seat)); }

class CartRideTest : public sea_world_fixture::SeaWorldTest {
 protected:
  void SetUp() override {
    globals.Keep(qm_NowTime, GameQuarterClock, ExtraChannelEnabled);
    SetWorldGlobals();
    globals.Set(qm_NoteForm, &notes);
    globals.Set(qm_OKCancelForm, &question);
    globals.Set(qm_GroupManager, &groups);
    qm_NowTime = 500000;
    GameQuarterClock = 0;
    scene.CalendarBase = qm_NowTime;
    AddOwnMan();
    for (uint32_t id : {22u, 23u}) men.Items(men.AddMan(id))->PlaceAt(3000, 3000, 4);
    // Stations of lines 1 and 5: point A at (1000 + 10 id, 1000), B 100
    // below, C and D 200 and 300 to the right.
    for (uint16_t id : {1, 10, 2, 3, 18, 4, 19, 5, 17, 14, 16}) {
      const int32_t x = 1000 + 10 * id;
      carts.Stations.push_back({id, {x, 1000}, {x, 1100}, {x + 200, 1000}, {x + 300, 1000}});
    }
    for (int line = 1; line <= 6; ++line) carts.Routes.push_back(Route(line));
  }
  void TearDown() override {
    CloseBoatMenuTemp();
    cartlines::LegWaypoints.Clear();
    globals.Restore();
  }
  // The shared table's stops, stop n arriving at 30 (n - 1), leaving 5
  // minutes later; map entry j of the line's legs, its exit minute 10 j.
  static cartlines::CartRouteRec Route(int line) {
    cartlines::CartRouteRec r;
    r.StopCount = CartLines::StopCount(line);
    for (int n = 1; n <= r.StopCount; ++n) {
      auto& s = r.Stops[static_cast<size_t>(n - 1)];
      s.StationId = CartLines::StationAt(line, n);
      s.ArriveMinute = 30 * (n - 1);
      s.LeaveMinute = n == 1 ? 0 : s.ArriveMinute + 5;
    }
    r.EntryCount = cartlines::EntryLegCount(line);
    for (int j = 1; j <= r.EntryCount; ++j) r.Entries[static_cast<size_t>(j - 1)] = {0, static_cast<uint16_t>(10 * j), 0, 0};
    return r;
  }
  TDrel_Cart& Cart(int32_t id) {
    const int32_t slot = carts.MakeCart(id);
    return *carts.Items(slot);
  }
  void Frame(uint32_t ms) {
    qm_NowTime += ms;
    carts.UpdateAll();
  }
  std::string LastNote() const { return notes.Notices.empty() ? std::string() : notes.Notices.back().text; }

  Tqm_NoteForm notes;
  Tqm_OKCancelForm question;
  Tqm_GroupManager groups;
  // Held by the test's module, which frees it.
  TDrel_CartManager& carts = SeaView().PlaceCartManager(std::make_unique<TDrel_CartManager>());
};

// ---- the vehicle's walk ------------------------------------------------------------

TEST_F(CartRideTest, AVehicleWalksItsLegAtHalfItsSpeedAndStopsAtTheLegsEnd) {
  cartlines::LegWaypoints.Set(1, 1, {{100, 50}, {800, 50}, {800, 750}});
  TDrel_Cart& c = Cart(101);
  EXPECT_EQ(c.Speed, 700);
  carts.PlaceAtWaypoint(0, cartlines::LegWaypoints.Of(1, 1), 0, 1, 2);
  Frame(0);  // takes waypoint 1
  EXPECT_EQ(c.TargetX, 800);
  EXPECT_EQ(c.Facing, 6);
  Frame(1000);
  EXPECT_EQ(c.X, 450);  // 350 pixels in a second
  EXPECT_EQ(c.Y, 50);
  Frame(1000);
  // The target is reached and the next waypoint taken in the same frame.
  EXPECT_EQ(c.X, 800);
  EXPECT_EQ(c.TargetY, 750);
  EXPECT_EQ(c.Facing, 4);
  EXPECT_EQ(c.Moving, 1);
  Frame(2100);  // overshoots: snapped to the last waypoint, the leg ends at node 2
  EXPECT_EQ(c.X, 800);
  EXPECT_EQ(c.Y, 750);
  EXPECT_EQ(c.Moving, 0);
  // An odd position sum is made even by one step to the right.
  struct Odd {
    uint32_t elapsed;
    int32_t x;
  } odd[] = {{0, 100}, {4, 102}};
  for (const Odd& o : odd) {
    SCOPED_TRACE(o.elapsed);
    c.TargetX = 100, c.TargetY = 50;
    c.SetTarget(200u | 50u << 16);
    c.Moving = 1;
    qm_NowTime += o.elapsed;
    c.Move();
    EXPECT_EQ(c.X, o.x);
  }
}

TEST_F(CartRideTest, TheEndOfALegStopsAtStationsAndSceneExitsAndRunsOnAtEntries) {
  TDrel_Cart& c = Cart(101);
  struct Node {
    uint8_t node;
    bool stops;
  } nodes[] = {{6, true}, {2, true}, {3, false}, {46, true}};
  for (const Node& n : nodes) EXPECT_EQ(c.ArriveAtNode(n.node), n.stops) << int(n.node);
  // A leg without waypoints, or a leg code of no leg, stops at once.
  c.FromNode = 3, c.ToNode = 4;
  EXPECT_FALSE(c.NextSegment());
  c.FromNode = 4, c.ToNode = 5;
  EXPECT_FALSE(c.NextSegment());
  // The rider of a vehicle stopping at a station stands with it outside.
  role.FCarriageId = 301;
  TDrel_Cart& cave = Cart(301);
  carts.InsideView = 1;
  cave.X = 5686, cave.Y = 3727;
  EXPECT_TRUE(cave.ArriveAtNode(2));
  EXPECT_EQ(carts.InsideView, 0);
  EXPECT_EQ(own->X, 5686);
  EXPECT_EQ(scene.SceneWait, 0);  // a station: the ride stays in its scene
  // The rider's vehicle at a scene exit (node 2 of line 1 is neither a
  // station nor an entry): the client waits for the next scene.
  role.FCarriageId = 101;
  qm_NowTime += 700;
  EXPECT_TRUE(c.ArriveAtNode(2));
  EXPECT_EQ(scene.SceneWait, 1);
  EXPECT_EQ(scene.SceneLoadTime, qm_NowTime);
}

TEST_F(CartRideTest, AStandingVehicleCountsDownWhileDrawnAndTakesTheMouse) {
  Tqm_MenuHandler menu;
  test_support::ScopedGlobal menuGuard(qm_MenuHandler, &menu);
  carts.HandleMessage(2, PackWord(101) + std::string{10});
  TDrel_Cart& c = *carts.Items(carts.FindCart(101));
  EXPECT_EQ(c.Countdown, 30);
  const struct {
    uint32_t ms;
    int32_t countdown;
  } steps[] = {{1000, 30}, {1, 29}, {999, 29}, {2, 28}};
  for (const auto& s : steps) {
    qm_NowTime += s.ms;
    c.Draw(0, 0);
    EXPECT_EQ(c.Countdown, s.countdown) << s.ms;
  }
  for (int i = 0; i < 40; ++i) {
    qm_NowTime += 1001;
    c.Draw(0, 0);
  }
  EXPECT_EQ(c.Countdown, 0);
  EXPECT_EQ(c.InfoLines()[3], "约 0 秒过后出发");
  EXPECT_EQ(c.InfoLines()[1], "下一站：" + CartLines::StopName(1, 3));
  // The mouse over the vehicle's body makes it the object under the mouse.
  menu.MouseX = c.X - 100, menu.MouseY = c.Y - 50 - 200;
  c.Draw(100, 200);
  EXPECT_EQ(menu.Hover, &c);
  menu.Hover = nullptr;
  menu.MouseX = c.X + 60;
  c.Draw(0, 0);
  EXPECT_EQ(menu.Hover, nullptr);
}

// ---- the boarding rules -------------------------------------------------------------

TEST_F(CartRideTest, AClickFollowsTheBoardingRulesInOrder) {
  // Without a ticket the rules that pass end at the ticket test.
  const std::string noTicket = "身上无此路线的车票";
  struct Case {
    const char* name;
    uint8_t moving, atStation, notLast;
    int32_t ownX;
    uint16_t ridden;
    int takenSeats;
    std::string note;
    std::string question;
  } cases[] = {
      {"not yet at the station", 0, 0, 1, 1000, 0, 0, "还未靠站请稍候", ""},
      {"moving, riding none", 1, 0, 1, 1000, 0, 0, "龙马公车，绝对安全", ""},
      {"501 pixels away", 0, 1, 1, 1501, 0, 0, "距离太远无法上车", ""},
      {"500 pixels away", 0, 1, 1, 1500, 0, 0, noTicket, ""},
      {"end of the trip", 0, 1, 0, 1000, 0, 0, "此班车已到终点站，请搭下一班", ""},
      {"seats full", 0, 1, 1, 1000, 0, 20, "座位已满", ""},
      {"19 seats taken, alone", 0, 1, 1, 1000, 0, 19, noTicket, ""},
      {"riding another vehicle", 0, 1, 1, 1000, 102, 0, "", ""},
      {"riding this one at a station", 0, 1, 1, 1000, 101, 0, "", "确定要在此站下车？"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    notes.Notices.clear();
    question.Prompt.clear();
    TDrel_Cart& cart = Cart(101);
    cart.X = 1000, cart.Y = 1000;
    cart.Moving = c.moving, cart.AtStation = c.atStation, cart.NotLast = c.notLast;
    cart.Seats.fill(0);
    for (int k = 1; k <= c.takenSeats; ++k) cart.Seats[static_cast<size_t>(k)] = 100 + k;
    own->X = c.ownX, own->Y = 1000;
    role.FCarriageId = c.ridden;
    cart.Click();
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(question.Prompt, c.question);
  }
  // A group of two finds no room where one seat is free.
  TDrel_Cart& cart = Cart(101);
  for (int k = 1; k <= 19; ++k) cart.Seats[static_cast<size_t>(k)] = 100 + k;
  role.FCarriageId = 0;
  groups.AddGroup(21, "g");
  groups.AddMemberToGroup(21, *men.FindMan(22));
  EXPECT_FALSE(cart.HasRoom());
  // The ferry's own wording.
  TDrel_Cart& ferry = Cart(501);
  ferry.X = 1000, ferry.Y = 1000, ferry.NotLast = 0, ferry.AtStation = 1, ferry.Moving = 0;
  ferry.Click();
  EXPECT_EQ(LastNote(), "此艘船已到终点站，请搭下一班");
}

// A boarding request keeps further clicks quiet while its answer may still
// come; an answer that never comes does not keep the player off the cart.
TEST_F(CartRideTest, AnUnansweredBoardingRequestStopsHoldingTheClicksBack) {
  TDrel_Cart& cart = Cart(101);
  cart.X = 1000, cart.Y = 1000;
  cart.Moving = 0, cart.AtStation = 1, cart.NotLast = 1;
  own->X = 1000, own->Y = 1000;
  role.FCarriageId = 0;
  carts.BoardRequested();
  for (uint32_t wait : {0u, TDrel_CartManager::kBoardWaitMs - 1}) {
    SCOPED_TRACE(wait);
    const uint32_t now = qm_NowTime;
    qm_NowTime += wait;
    notes.Notices.clear();
    cart.Click();
    EXPECT_TRUE(notes.Notices.empty());
    EXPECT_EQ(carts.BoardPending, 1);
    qm_NowTime = now;
  }
  qm_NowTime += TDrel_CartManager::kBoardWaitMs;
  cart.Click();
  EXPECT_EQ(LastNote(), "身上无此路线的车票");
  EXPECT_EQ(carts.BoardPending, 0);
}

// ---- the cart messages ------------------------------------------------------------------

TEST_F(CartRideTest, VehicleListsSeatTheirPassengers) {
  carts.HandleMessage(1, PackWord(101) + std::string{1, 0} + PackWord(102) + std::string{3, 3} + CartRecord(22, 1) +
                             CartRecord(23, 2) + CartRecord(77, 5));
  ASSERT_EQ(carts.Count, 2);
  TDrel_Cart& first = *carts.Items(carts.FindCart(101));
  TDrel_Cart& second = *carts.Items(carts.FindCart(102));
  EXPECT_EQ(first.PassengerCount(), 0);
  EXPECT_EQ(second.PassengerCount(), 3);
  // Standing at stop 2 (station 10, point A) of line 1.
  EXPECT_EQ(second.X, 1100);
  EXPECT_EQ(second.StationId, 10);
  EXPECT_EQ(second.AtStation, 1);
  // A passenger on the map sits on its seat of the interior scene.
  EXPECT_EQ(men.FindMan(22)->X, 491);
  EXPECT_EQ(carts.RidingCart(22), 102);
  EXPECT_EQ(carts.RidingCart(77), 0);  // not on the map: only the seat
  EXPECT_EQ(second.Seats[5], 77);
  // A record with a seat outside 1..20 is skipped.
  carts.HandleMessage(1, PackWord(103) + std::string{1, 1} + CartRecord(22, 21));
  EXPECT_EQ(carts.Items(carts.FindCart(103))->PassengerCount(), 0);
  // A short list keeps the vehicles before the missing field.
  EXPECT_THROW(carts.HandleMessage(1, PackWord(104) + std::string{1, 0} + PackWord(105)), std::exception);
  EXPECT_GE(carts.FindCart(104), 0);
}

// Asked for a character, the ride is that of the character the table holds
// under its id: the seated one itself, and for a character outside the
// table or one given the id of another later, the one entered first.
TEST_F(CartRideTest, RideOfACharacterIsThatOfTheTablesCharacterOfItsId) {
  men.Items(men.AddMan(24))->PlaceAt(3000, 3000, 4);
  carts.HandleMessage(1, PackWord(102) + std::string{3, 1} + CartRecord(22, 1));
  const Tqm_Man& seated = *men.FindMan(22);
  EXPECT_EQ(carts.RidingCart(seated), 102);
  EXPECT_EQ(carts.RidingCart(*men.FindMan(23)), 0);
  Tqm_Man stray;
  stray.Id = 22;
  EXPECT_EQ(carts.RidingCart(stray), 102);
  Tqm_Man& renamed = *men.FindMan(24);
  renamed.Id = 22;
  ASSERT_EQ(men.FindMan(22), &seated);
  EXPECT_EQ(renamed.RidingCart, 0);
  EXPECT_EQ(carts.RidingCart(renamed), 102);
  EXPECT_EQ(carts.RidingCart(seated), 102);
}

TEST_F(CartRideTest, ADepartureOrTheOwnRideSeenFromOutsideKeepsTheMapsWeather) {
  scene.MapId = 1401;
  scene.WeatherOn = 1;
  struct Case {
    const char* name;
    uint8_t sub;
    std::string rest;
  } cases[] = {
      {"another vehicle departs", 3, PackWord(102) + std::string{2}},
      {"the own ride enters the scene", 6, PackWord(101) + std::string{1} + CartRecord(21, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    carts.ClearAll();
    Cart(101);
    Cart(102);
    carts.RideWeather = 0;
    EnsureWeatherMgr().SetWeather(1, 3);
    carts.HandleMessage(c.sub, c.rest);
    EXPECT_EQ(carts.RideWeather, 1);
    ASSERT_NE(MapView().Weather(), nullptr);
    EXPECT_EQ(MapView().Weather()->Kind, 1);
  }
}

TEST_F(CartRideTest, AnArrivalPutsPassengersOffAndTellsThoseNearby) {
  struct Case {
    const char* name;
    int32_t ownX;
    uint8_t station;
    CartPoint dropped;
    std::string note;
  } cases[] = {
      {"near", 1020, 2, {1220, 1000}, CartLines::RouteName(1) + "的" + CartLines::StationName(2) + "已靠站，请把握时间上下车"},
      {"right edge outside", 1020 + 500, 2, {1220, 1000}, ""},
      // A station without a record: off where the vehicle stands.
      {"no station record", 1020, 13, {0, 0}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    notes.Notices.clear();
    carts.ClearAll();
    own->X = c.ownX;
    TDrel_Cart& moving = Cart(101);
    moving.X = 4321, moving.Y = 1234;
    moving.Seats[3] = 22;
    carts.HandleMessage(2, PackWord(101) + std::string{static_cast<char>(c.station)} + CartRecord(22, 3));
    EXPECT_EQ(moving.Seats[3], 0);
    const CartPoint dropped = c.station == 13 ? CartPoint{4321, 1234} : c.dropped;
    EXPECT_EQ(men.FindMan(22)->X, dropped.X);
    EXPECT_EQ(men.FindMan(22)->Y, dropped.Y);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(moving.Countdown, 30);
  }
  // A vehicle not yet held is made standing at the station.
  carts.ClearAll();
  notes.Notices.clear();
  carts.HandleMessage(2, PackWord(105) + std::string{2} + CartRecord(23, 1));
  TDrel_Cart& made = *carts.Items(carts.FindCart(105));
  EXPECT_EQ(made.AtStation, 1);
  EXPECT_EQ(made.Moving, 0);
  EXPECT_EQ(made.X, 1020);
  EXPECT_EQ(men.FindMan(23)->X, 1220);
  EXPECT_FALSE(LastNote().empty());
  // The home station at the end of a trip.
  TDrel_Cart& home = Cart(101);
  home.EntryIndex = 5;
  own->X = 1010;
  carts.HandleMessage(2, PackWord(101) + std::string{1});
  EXPECT_EQ(home.NotLast, 0);
  EXPECT_EQ(LastNote(), CartLines::RouteName(1) + "的第 1 班车已到终点站");
  // The ticket result 3 says nothing.
  notes.Notices.clear();
  carts.HandleMessage(11, std::string{3});
  EXPECT_TRUE(notes.Notices.empty());
}

TEST_F(CartRideTest, RemovingTheHighestVehicleLowersTheHighWaterPastEmptySlots) {
  for (int32_t id : {101, 102, 103, 104}) Cart(id);
  carts.RemoveCart(102);
  carts.RemoveCart(103);
  EXPECT_EQ(carts.HighWater, 4);
  carts.HandleMessage(7, PackWord(104));
  EXPECT_EQ(carts.HighWater, 1);
  EXPECT_EQ(carts.Count, 1);
  EXPECT_EQ(carts.FreeSlot(), 1);
}

// ---- the ride ---------------------------------------------------------------------------

// While the own character rides a vehicle it boarded by the cart message, a
// click on an NPC runs none of its events; once it got off, the click does.
TEST_F(CartRideTest, ANpcClickRunsNoEventWhileTheOwnCharacterRides) {
  globals.Keep(NpcHooks);
  std::vector<std::string> happened;
  NpcHooks = TNpcHooks{};
  NpcHooks.HappenNpc = [&](int32_t id, TObject*) { happened.push_back("npc " + std::to_string(id)); };
  NpcHooks.ErrorLog = [&](const std::string& t) { happened.push_back("error " + t); };
  Tqm_NPCManager npcs;
  Tqm_NPC* npc = npcs.Items(npcs.AddNpc(42, 10201, "npc"));
  ASSERT_NE(npc, nullptr);
  Cart(501);
  carts.BoardPending = 1;
  carts.HandleMessage(4, PackWord(501) + std::string{0} + CartRecord(21, 4));
  npc->DoSelect();
  EXPECT_EQ(happened, (std::vector<std::string>{"error Tqm_NPC.DoSelect(qm_Role1.FGetOnCartID=501)! account="}));
  carts.HandleMessage(2, PackWord(501) + std::string{16} + CartRecord(21, 4));
  happened.clear();
  npc->DoSelect();
  EXPECT_EQ(happened, (std::vector<std::string>{"npc 42"}));
}

TEST_F(CartRideTest, BoardingAFerryShowsThePassengerPanelUntilTheRideEnds) {
  SeaView seaView;
  Tqm_ControlForm panel;
  test_support::ScopedGlobal panelGuard(qm_ControlForm, &panel);
  Tqm_MenuHandler menu;
  test_support::ScopedGlobal menuGuard(qm_MenuHandler, &menu);
  panel.SetVisible(true);
  Cart(501);
  carts.BoardPending = 1;
  carts.HandleMessage(4, PackWord(501) + std::string{0} + CartRecord(21, 4) + CartRecord(22, 5));
  EXPECT_EQ(role.FCarriageId, 501);
  EXPECT_EQ(carts.BoardPending, 0);
  ASSERT_NE(seaView.FerryPanel(), nullptr);
  EXPECT_FALSE(panel.Visible);
  EXPECT_EQ(carts.RidingCart(22), 501);
  // Without the extra channel eight clicks run 1..6, 0, 1.
  ExtraChannelEnabled = 0;
  seaView.FerryPanel()->ChannelButton->Value = 0;
  std::vector<int32_t> channels;
  for (int i = 0; i < 8; ++i) {
    seaView.FerryPanel()->ChannelButton->MouseDown({}, 0, 0);
    seaView.FerryPanel()->ChannelButton->Pressed = 0;
    channels.push_back(seaView.FerryPanel()->ChannelButton->Value);
  }
  EXPECT_EQ(channels, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 0, 1}));
  EXPECT_EQ(panel.ChannelButton.Value, 1);
  // The status spot pops up the place (the sea zone, the ride's coordinates
  // and the time) after more than 400 ms of rest; once a click elsewhere has
  // closed it, the next visit waits again.
  TDrel_BoatMenuTemp& ferry = *seaView.FerryPanel();
  ASSERT_NE(ferry.InfoPop, nullptr);
  EXPECT_EQ(ferry.InfoPop->Mode, 7);
  scene.MapId = 9805;
  struct Rest {
    uint32_t ms;
    int32_t x;
    bool closeFirst;
    bool shown;
  } rests[] = {{0, 510, false, false},  {300, 510, false, false}, {101, 510, false, true}, {10, 600, false, true},
               {10, 600, true, false},  {10, 510, false, false},  {401, 510, false, true}};
  for (const Rest& r : rests) {
    if (r.closeFirst) menu.ListPopupMouseDown(platform::mbLeft, {}, 0, 0);
    qm_NowTime += r.ms;
    ferry.StatusSpotStep(r.x, 485);
    EXPECT_EQ(ferry.InfoShown(), r.shown) << r.ms;
    EXPECT_EQ(menu.Popup == ferry.InfoPop, r.shown) << r.ms;
  }
  EXPECT_EQ(ferry.InfoPop->PlaceText, Drel_SeaBoat::SeaZoneName(9805));
  EXPECT_FALSE(ferry.InfoPop->PlaceText.empty());
  // The channel list button pops up the channel list, whose pick the panel
  // and the control panel take.
  ASSERT_NE(ferry.ChannelPop, nullptr);
  ferry.ChannelListButton->MouseDown({}, 0, 0);
  EXPECT_EQ(menu.Popup, ferry.ChannelPop);
  menu.MouseX = ferry.ChannelPop->Left + 20;
  menu.MouseY = ferry.ChannelPop->Top + 14 + 18 * 3 + 5;
  ferry.ChannelPop->MouseDown({}, 0, 0);
  EXPECT_EQ(ferry.ChannelButton->Value, 3);
  EXPECT_EQ(panel.ChannelButton.Value, 3);
  EXPECT_EQ(TDrel_BoatMenuTemp::ShipButtonHint(2), "起锚");
  // Getting off at the island port closes the panel.
  carts.HandleMessage(2, PackWord(501) + std::string{16} + CartRecord(21, 4));
  EXPECT_EQ(role.FCarriageId, 0);
  EXPECT_EQ(seaView.FerryPanel(), nullptr);
  EXPECT_TRUE(panel.Visible);
}

// The player agrees to get off at the station: the leave request.
TEST_F(CartRideTest, TheLeaveRequestNamesTheSeatsOfTheOwnGroup) {
  for (uint32_t id = 24; id <= 27; ++id) men.Items(men.AddMan(id))->PlaceAt(3000, 3000, 4);
  TDrel_Cart& c = Cart(103);
  c.StationId = 3;
  c.Moving = 0, c.AtStation = 1;
  role.FCarriageId = 103;
  const auto leave = [&] {
    sent.clear();
    carts.AskLeave();
    EXPECT_EQ(question.Prompt, "确定要在此站下车？");
    question.Confirm();  // the OK press
    return sent.size() == 1 ? Hex(sent[0]) : std::string("(") + std::to_string(sent.size()) + " messages)";
  };
  // Alone: the fixed part only, seat 21 when not seated.
  c.Seats[7] = 21;
  EXPECT_EQ(leave(), "99 02 67 00 03 07");
  c.Seats[7] = 0;
  EXPECT_EQ(leave(), "99 02 67 00 03 15");
  c.Seats[7] = 21;
  // In a group: the own id and seat, then every member of the group (the
  // leader is none) on a seat of the vehicle, in group order.
  struct Case {
    const char* name;
    uint32_t leader;
    std::vector<uint32_t> members;
    std::string request;
  } cases[] = {
      {"the own character leads", 21, {22, 23},
       "99 04 67 00 03 15 00 00 00 07 16 00 00 00 09 17 00 00 00 02"},
      {"the own character is a member", 22, {23, 21},
       "99 04 67 00 03 15 00 00 00 07 17 00 00 00 02 15 00 00 00 07"},
      {"six members, the last one seated too", 22, {23, 24, 25, 26, 21, 27},
       "99 04 67 00 03 15 00 00 00 07 17 00 00 00 02 18 00 00 00 0B 19 00 00 00 0C 15 00 00 00 07 1B 00 00 00 0E"},
  };
  c.Seats[2] = 23, c.Seats[9] = 22, c.Seats[11] = 24, c.Seats[12] = 25, c.Seats[14] = 27;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    groups.AddGroup(k.leader, "g");
    for (uint32_t m : k.members) groups.AddMemberToGroup(k.leader, *men.FindMan(m));
    EXPECT_EQ(leave(), k.request);
    groups.DeleteGroup(k.leader);
  }
}

TEST_F(CartRideTest, FellowPassengersAndTheFerryCamera) {
  TDrel_Cart& c = Cart(104);
  c.Seats[1] = 21;
  c.Seats[2] = 22;
  c.Seats[3] = 99;  // not on the map
  EXPECT_EQ(carts.PassengerNames(), std::string(1, '\0'));
  role.FCarriageId = 104;
  EXPECT_EQ(carts.PassengerNames(), std::string(1, '\1') + Drel_SeaBoat::PackLong(22));
  map.SetMapSize(6000, 4000);
  map.MaxOriginX = 5200, map.MaxOriginY = 3400;
  carts.SetInsideCamera(1);
  EXPECT_EQ(map.MapWidth, 1555);
  EXPECT_EQ(map.MaxOriginX, 755);
  carts.SetInsideCamera(2);
  EXPECT_EQ(map.MapWidth, 6000);
  EXPECT_EQ(map.MapHeight, 4000);
  EXPECT_EQ(map.MaxOriginX, 5200);
  EXPECT_EQ(map.MaxOriginY, 3400);
}

// ---- placement by schedule ------------------------------------------------------------------

TEST_F(CartRideTest, ATravellingVehicleIsPlacedWhereItsTimetablePutsIt) {
  // Leg 3 (5-6) of line 1 lies in map 8000, leg 2 (3-4) in 7000: straight
  // lines of 10 waypoints 100 pixels apart.
  std::vector<CartPoint> leg3, leg2;
  for (int i = 0; i < 10; ++i) leg3.push_back({2000 + 100 * i, 500}), leg2.push_back({100, 100 + 100 * i});
  cartlines::LegWaypoints.Set(1, 3, leg3);
  cartlines::LegWaypoints.Set(1, 2, leg2);
  // Vehicle 3 departs at minute 360; stop 2 is reached 30 minutes later.
  struct Case {
    const char* name;
    uint16_t map;
    int32_t minute;
    CartPoint at;
    uint8_t from;
  } cases[] = {
      {"on time: the last waypoint", 8000, 390, {2900, 500}, 5},
      {"late: the last waypoint", 8000, 395, {2900, 500}, 5},
      // 1 minute early: 5 x 700 / 2.3 = 1521 pixels before the end.
      {"a minute early", 8000, 389, {2400, 500}, 5},
      // Seen from 7000: leg 2 with the exit minute of entry 2 (20).
      {"on leg 2 on time", 7000, 380, {100, 1000}, 3},
      {"on leg 2 a little early", 7000, 379, {100, 500}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    carts.ClearAll();
    scene.MapId = c.map;
    scene.CalendarBase = qm_NowTime - static_cast<uint32_t>(c.minute) * 5000;
    const int32_t slot = carts.MakeCart(103);
    carts.PlaceByStep(slot, 2);
    const TDrel_Cart& v = *carts.Items(slot);
    EXPECT_EQ(v.X, c.at.X);
    EXPECT_EQ(v.Y, c.at.Y);
    EXPECT_EQ(v.FromNode, c.from);
    EXPECT_EQ(v.Moving, 1);
    EXPECT_EQ(v.AtStation, 0);
  }
  // A map that no leg of the step crosses leaves the vehicle where it was.
  carts.ClearAll();
  scene.MapId = 9999;
  const int32_t slot = carts.MakeCart(103);
  carts.Items(slot)->X = 77;
  carts.PlaceByStep(slot, 2);
  EXPECT_EQ(carts.Items(slot)->X, 77);
}

TEST_F(CartRideTest, TheScheduleIsReadRoundTheGameDay) {
  EXPECT_EQ(TDrel_CartManager::MinutesAhead(1500, 60), 0);
  EXPECT_EQ(TDrel_CartManager::MinutesAhead(1500, 1439), 61);
  EXPECT_EQ(TDrel_CartManager::MinutesAhead(30, 1430), 40);
  EXPECT_EQ(TDrel_CartManager::MinutesAhead(390, 389), 1);
  EXPECT_EQ(TDrel_CartManager::MinutesAhead(100, 820), -720);
  EXPECT_EQ(TDrel_CartManager::MinutesAhead(100, 819), -719);
  EXPECT_EQ(TDrel_CartManager::MinutesAhead(819, 100), 719);
  // Vehicle 10 of line 1 leaves at minute 1200 and reaches stop 10 at 1470,
  // minute 30 of the next day: seen at minute 30 it is on the last waypoint
  // of its last leg (45-46, map 5000).
  std::vector<CartPoint> leg27;
  for (int i = 0; i < 6; ++i) leg27.push_back({300 + 50 * i, 700});
  cartlines::LegWaypoints.Set(1, 27, leg27);
  scene.MapId = 5000;
  scene.CalendarBase = qm_NowTime - 30 * 5000;
  const int32_t slot = carts.MakeCart(110);
  carts.PlaceByStep(slot, 18);
  EXPECT_EQ(carts.Items(slot)->X, 550);
}

TEST_F(CartRideTest, PlacementAtStopsAndMapEntries) {
  // A ferry on its last leg (14-15) in map 9804 uses stop 3's arrive minute.
  cartlines::LegWaypoints.Set(5, 8, {{10, 10}, {20, 10}, {30, 10}});
  scene.MapId = 9804;
  scene.CalendarBase = qm_NowTime - static_cast<uint32_t>(120 + 60) * 5000;
  int32_t slot = carts.MakeCart(501);
  carts.PlaceByStep(slot, 4);
  EXPECT_EQ(carts.Items(slot)->X, 30);
  EXPECT_EQ(carts.Items(slot)->FromNode, 14);
  // A remaining distance longer than the leg: the middle waypoint.
  scene.CalendarBase = qm_NowTime - static_cast<uint32_t>(120) * 5000;
  carts.PlaceByStep(slot, 4);
  EXPECT_EQ(carts.Items(slot)->X, 20);
  // Entering the scene: entries before EntryIndex are passed over.
  carts.Routes[0].Entries[0] = {7000, 10, 1, 1};
  carts.Routes[0].Entries[1] = {7000, 20, 2, 2};
  carts.Routes[0].Entries[2] = {7000, 30, 3, 3};
  carts.Routes[0].Entries[3] = {7000, 40, 4, 4};
  scene.MapId = 7000;
  slot = carts.MakeCart(101);
  TDrel_Cart& c = *carts.Items(slot);
  c.EntryIndex = 3;
  carts.PlaceAtMapEntry(slot);
  EXPECT_EQ(c.X, 3);
  EXPECT_EQ(c.EntryIndex, 4);
  EXPECT_EQ(c.FromNode, 8);  // entry 3: leg 8-9, facing up
  EXPECT_EQ(c.Facing, 0);
  EXPECT_EQ(c.Moving, 1);
  // Arriving at the home station: stop 1 at the start, stop 10 at the end.
  struct Home {
    uint8_t entries;
    uint8_t entriesAfter, notLast;
  } homes[] = {{0, 0, 1}, {2, 0, 1}, {3, 18, 0}};
  for (const Home& h : homes) {
    SCOPED_TRACE(int(h.entries));
    c.EntryIndex = h.entries;
    c.NotLast = 1;
    carts.ArriveAtStation(slot, 1);
    EXPECT_EQ(c.EntryIndex, h.entriesAfter);
    EXPECT_EQ(c.NotLast, h.notLast);
    EXPECT_EQ(c.X, 1010);
    EXPECT_EQ(c.AtStation, 1);
  }
}

}  // namespace cart_ride_test

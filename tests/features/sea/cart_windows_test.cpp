// The coach and ferry windows: the ticket office's routes, destinations,
// prices (64-bit) and purchase bytes with its refusals; the boarding
// window's choice of ticket or pass and its requests; the timetables' texts
// and scrolling.
#include "features/org/org_fixture.h"
#include "features/sea/drel_cartgoal.h"
#include "features/sea/drel_cartpop.h"
#include "features/sea/drel_cartschedule.h"
#include "features/sea/drel_cartticket.h"
#include "gamedata/cart_lines.h"
#include "gamedata/item_table.h"
#include "graphics/widgets/qm_scroll.h"
#include "scene/qm_scenectrl.h"
#include "support/hex.h"
#include "support/views/sea_view.h"
#include "world/qm_groupmanager.h"
#include "world/qm_man.h"

namespace cart_windows_test {

using test_support::Hex;

// Fixture for the ticket, boarding and timetable windows. It puts one ticket item for routes 1 to
// 6 into the global item table, so prices come from known records, and offers helpers that fill
// the own character's bag and group. The item table is shared by the whole process, so TearDown
// has to empty it again or the records would leak into later tests.
class CartWindowsTest : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    uint16_t position = 0;
    for (int route = 1; route <= 6; ++route) {
      // Positions start at 1, so record N belongs to route N and record 0 stays blank; 0 is also
      // the value the id index is reset to.
      gamedata::ItemDataRec& r = gamedata::ItemRecords[++position];
      r.SetItemId(CartLines::TicketItemOf(route));
      // The unit price for one passenger and one stop. With 100 here, three stops for seven
      // passengers cost 3 * 7 * 100 = 2100.
      r.SetU32(179, 100);
      gamedata::ItemIdIndex[CartLines::TicketItemOf(route)] = position;
    }
    gamedata::ItemCount = position;
    globals.Set(qm_GroupManager, &groups);
    // The timetable tests overwrite this clock, so it is registered with the saved globals before
    // they run.
    globals.Keep(GameQuarterClock);
  }
  void TearDown() override {
    groups.Clear();
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
    OrgTest::TearDown();
  }
  std::vector<std::string> SentHex() const {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(Hex(m));
    return out;
  }
  // Puts a ticket into bag 2, where the boarding window finds it. The ride is packed into one
  // word: from 2, count 1, to 6 gives 2 * 8 + 1 * 256 + 6 * 2048 = 0x3110, which shows up as the
  // bytes 10 31 in the boarding request.
  void CarryTicket(int slot, uint16_t id, uint8_t from, uint8_t count, uint8_t to, uint8_t itemByte = 0) {
    role.Bags[2][static_cast<size_t>(slot)] =
        RoleItemRec{id, CartLines::EncodeTicketWord({from, count, to}), itemByte, 1, 0, 0};
  }
  // The own character leads a group of that many members.
  void LeadGroup(int members) {
    // The leader, 1234, is the own character and is not part of the count: six members make seven
    // riders. Members get the ids 601, 602 and so on, which the group boarding request lists in
    // that order.
    groups.AddGroup(1234, "g");
    for (int i = 0; i < members; ++i) {
      Tqm_Man* m = men.Items(men.AddMan(static_cast<uint32_t>(601 + i)));
      groups.AddMemberToGroup(1234, *m);
    }
  }

  Tqm_GroupManager groups;
};

// Choosing route, destination and passengers in turn leads to the price and the purchase bytes.
// After 99 05 come route, boarding position, goal position and passenger count. In the first case
// station 10 is position 2 of route 1, so destination entry 2 is position 5: three stops, sent as
// 01 02 05 07.
TEST_F(CartWindowsTest, TheTicketOfficeSendsTheRideItPrices) {
  struct Case {
    const char* name;
    uint8_t station;
    int routeEntry, destination, passengers;
    size_t destinations;
    int64_t price;
    std::string sent;
  };
  const Case cases[] = {
      {"coach, group of seven", 10, 0, 2, 1, 8, 3 * 7 * 100, "99 05 01 02 05 07"},
      {"ferry from an island", 16, 0, 0, 0, 1, 100, "99 05 05 02 03 01"},
      {"ferry back to the home port", 14, 1, 1, 0, 2, 200, "99 05 06 01 03 01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    role.FMoney = static_cast<uint32_t>(c.price);  // exactly enough
    TDrel_CartTicket::OpenAt(c.station);
    ASSERT_NE(SeaView().CartTicket(), nullptr);
    TDrel_CartTicket& office = *SeaView().CartTicket();
    office.SelectRoute(c.routeEntry);
    EXPECT_EQ(office.DestinationNames.size(), c.destinations);
    office.SelectDestination(c.destination);
    // The price stays 0 until the passenger count is known too; a destination alone does not set
    // it.
    EXPECT_EQ(office.Price, 0);
    office.SelectPassengers(c.passengers);
    EXPECT_EQ(office.Price, c.price);
    office.BuyClick();
    EXPECT_EQ(SentHex(), std::vector<std::string>{c.sent});
    // A purchase closes the window, so the reference taken above must not be used past this point,
    // and the next case opens a new one.
    EXPECT_EQ(SeaView().CartTicket(), nullptr);
    Tick();
  }
}

// Buying without a complete choice writes a note, closes the window and sends nothing. The missing
// route is reported ahead of the missing destination, and the missing destination ahead of the
// passengers, which none of these cases choose.
TEST_F(CartWindowsTest, TheTicketOfficeRefusesAndCloses) {
  SeaView seaView;
  struct Case {
    const char* name;
    uint8_t station;
    int routeEntry;
    const char* choiceNote;  // written when the route is chosen (null none)
    const char* buyNote;
  };
  const Case cases[] = {
      {"a coach route that does not stop at the station", 7, 0, "本站无售此路线的票", "请选择路线"},
      {"a market that lists routes 3 and 4", 17, 2, "本站无售此路线的票", "请选择路线"},
      {"no destination", 10, 0, nullptr, "请选择讫站"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TDrel_CartTicket::OpenAt(c.station);
    ASSERT_NE(seaView.CartTicket(), nullptr);
    // Counted after the window opens, so that an accepted route can be shown to add no note of its
    // own.
    const size_t notes = Notes().size();
    seaView.CartTicket()->SelectRoute(c.routeEntry);
    if (c.choiceNote) {
      EXPECT_EQ(Notes().back(), c.choiceNote);
      // A refused route leaves nothing selected, which is why buying afterwards asks for a route
      // and not for a destination.
      EXPECT_EQ(seaView.CartTicket()->RouteChoice, -1);
    } else {
      EXPECT_EQ(Notes().size(), notes);
    }
    seaView.CartTicket()->BuyClick();
    EXPECT_EQ(Notes().back(), c.buyNote);
    EXPECT_EQ(seaView.CartTicket(), nullptr);
    Tick();
  }
  EXPECT_TRUE(sent.empty());
  // Station codes outside 1..19 open nothing.
  for (uint8_t station : {0, 20}) {
    TDrel_CartTicket::OpenAt(station);
    EXPECT_EQ(seaView.CartTicket(), nullptr);
  }
}

// The price is 2000000000 * 9 * 7 = 126000000000. Cut to 32 bits it would be 1445948416, which the
// largest possible purse of 4294967295 could pay, so the refusal depends on 64-bit arithmetic in
// both the product and the comparison.
TEST_F(CartWindowsTest, APriceBeyondThirtyTwoBitsIsMoreThanAnyMoney) {
  gamedata::ItemRecords[1].SetU32(179, 2000000000);
  role.FMoney = 0xFFFFFFFFu;
  TDrel_CartTicket::OpenAt(1);
  TDrel_CartTicket& office = *SeaView().CartTicket();
  office.SelectRoute(0);
  office.SelectDestination(8);  // nine stops
  office.SelectPassengers(1);   // seven passengers
  EXPECT_EQ(office.Price, 2000000000LL * 9 * 7);
  office.BuyClick();
  EXPECT_EQ(Notes().back(), "钱不够");
  EXPECT_TRUE(sent.empty());
}

TEST_F(CartWindowsTest, AFerryHasOnlyTheSingleTicketAndKeepsNoGroupChoice) {
  TDrel_CartTicket::OpenAt(14);
  TDrel_CartTicket& office = *SeaView().CartTicket();
  office.SelectRoute(0);
  // A ferry offers one passenger entry, so entry 1, which means seven passengers on a coach, lies
  // past the end of this list.
  EXPECT_EQ(office.PassengerKinds.size(), 2u - 1u);
  office.SelectPassengers(1);  // below the last entry: nothing chosen
  EXPECT_EQ(office.PassengerChoice, -1);
  office.SelectPassengers(0);
  EXPECT_EQ(office.PassengerChoice, 0);
  // The choice survives a new route of the same kinds.
  office.SelectRoute(1);
  EXPECT_EQ(office.PassengerChoice, 0);
}

// A ticket covers the ride if it starts at or before the current position 2, ends at or after the
// goal 5 and fits the number of riders. The request carries vehicle, station, item id, ticket word
// and item byte; a pass adds the goal position, since its own ticket word is 0. A group uses
// sub-code 03 and appends the leader's id and the members' ids.
TEST_F(CartWindowsTest, BoardingUsesTheCheapestCoveringTicketOrTheHighestPass) {
  SeaView seaView;
  struct Ticket {
    uint16_t id;
    uint8_t from, count, to;
  };
  struct Case {
    const char* name;
    std::vector<Ticket> tickets;
    int members;  // a group the own character leads (0 none)
    std::string sent;
  };
  const Case cases[] = {
      {"the shorter ride", {{38001, 1, 1, 10}, {38001, 2, 1, 6}}, 0, "99 01 03 00 0A 71 94 10 31 00"},
      {"alone a group ticket is never used", {{38001, 1, 7, 10}}, 0, ""},
      {"a ticket from a later stop", {{38001, 3, 1, 10}}, 0, ""},
      {"a ticket too short", {{38001, 1, 1, 4}}, 0, ""},
      {"the highest pass with the goal", {{38102, 0, 0, 0}, {38104, 0, 0, 0}}, 0, "99 01 03 00 0A D8 94 00 00 00 05"},
      {"seven riders need a ticket for seven",
       {{38001, 1, 6, 10}, {38001, 2, 7, 9}},
       6,
       "99 03 03 00 0A 71 94 10 4F 00 D2 04 00 00 59 02 00 00 5A 02 00 00 5B 02 00 00 5C 02 00 00 5D 02 00 00 5E 02 00 "
       "00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    // Bag and group are emptied for every case, otherwise a ticket or a member left from the
    // previous one could change which item is chosen.
    role.Bags = {};
    groups.Clear();
    for (size_t i = 0; i < c.tickets.size(); ++i)
      CarryTicket(static_cast<int>(i), c.tickets[i].id, c.tickets[i].from, c.tickets[i].count, c.tickets[i].to);
    if (c.members) LeadGroup(c.members);
    TDrel_CartGoal::OpenAt(3, 1, 10);  // route 1 at station 10: position 2
    ASSERT_NE(seaView.CartGoal(), nullptr);
    // Goals are the positions after the current one, 2, up to the last stop, 10. Entry 2 of the
    // list is therefore position 5.
    EXPECT_EQ(seaView.CartGoal()->GoalPositions, (std::vector<uint8_t>{3, 4, 5, 6, 7, 8, 9, 10}));
    seaView.CartGoal()->SelectGoal(2);  // position 5
    seaView.CartGoal()->OkClick();
    EXPECT_EQ(SentHex(), c.sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sent});
    if (c.sent.empty()) {
      EXPECT_EQ(Notes().back(), "身上无符合的票");
    }
    // The window closes whether a request went out or no ticket fitted.
    EXPECT_EQ(seaView.CartGoal(), nullptr);
    Tick();
  }
}

TEST_F(CartWindowsTest, BoardingWithoutAGoalOrAStopSendsNothing) {
  SeaView seaView;
  TDrel_CartGoal::OpenAt(3, 6, 14);
  ASSERT_NE(seaView.CartGoal(), nullptr);
  // Station 14 is position 1 of route 6, which leaves two goals. Pressing OK with neither of them
  // chosen closes the window without a request.
  EXPECT_EQ(seaView.CartGoal()->GoalPositions, (std::vector<uint8_t>{2, 3}));
  seaView.CartGoal()->OkClick();
  EXPECT_EQ(seaView.CartGoal(), nullptr);
  Tick();
  TDrel_CartGoal::OpenAt(3, 3, 17);  // route 3 does not stop at the market
  EXPECT_EQ(seaView.CartGoal(), nullptr);
  EXPECT_TRUE(sent.empty());
  // Both single rides come to 2000 a stop: (6 - 2) * 2000 = 8000 and (10 - 1) * 2000 = 18000. A
  // count of eight does not follow that product, which would be 144000, but gives 1000000.
  EXPECT_EQ(TDrel_CartGoal::TicketValue(2, 6, 1), 8000);
  EXPECT_EQ(TDrel_CartGoal::TicketValue(1, 10, 1), 18000);
  EXPECT_EQ(TDrel_CartGoal::TicketValue(1, 10, 8), 1000000);
}

// The destination and goal lists light a row while the mouse is over it from
// its text on (a press chooses from 5 or 16 pixels further right); the goal
// list scrolls with the destination list's parts and track.
TEST_F(CartWindowsTest, AListRowIsLitFromItsTextAndTheGoalsScrollLikeTheDestinations) {
  SeaView seaView;
  // Gives the list's pictures distinct numbers: 21 is the track, 22 and 23 the up and down
  // buttons, 24 the thumb. The buttons are checked before the first Draw, so the names must be
  // known before the windows open.
  canvas.names = {{"cwugon21", 21}, {"cwugon22", 22}, {"cwugon23", 23}, {"cwugon24", 24}};
  TDrel_CartTicket::OpenAt(10);
  ASSERT_NE(seaView.CartTicket(), nullptr);
  seaView.CartTicket()->SelectRoute(0);
  TDrel_CartGoal::OpenAt(3, 1, 10);
  ASSERT_NE(seaView.CartGoal(), nullptr);
  TDrel_CartPop* const destinations = seaView.CartTicket()->DestinationPop;
  TDrel_CartPop* const goals = seaView.CartGoal()->GoalPop;
  for (TDrel_CartPop* pop : {destinations, goals}) {
    SCOPED_TRACE(pop == goals ? "goals" : "destinations");
    EXPECT_EQ(pop->UpButton->Picture, 22);
    EXPECT_EQ(pop->DownButton->Picture, 23);
    EXPECT_EQ(pop->Thumb->Picture, 24);
    pop->SetVisible(true);
    // Both edges of the lit range, from either side: 15 is the first lit offset and 131 the last,
    // while 14 and 132 leave the row unlit.
    for (int32_t dx : {14, 15, 131, 132}) {
      SCOPED_TRACE(dx);
      handler.MouseX = pop->Left + dx;
      handler.MouseY = pop->Top + 12;
      // Calls pile up across draws, so they are dropped here to make the track count below belong
      // to this one Draw.
      canvas.calls.clear();
      pop->Draw(handler);
      const std::vector<widget_test::Call> texts = canvas.Of("text");
      ASSERT_FALSE(texts.empty());
      EXPECT_EQ(texts[0].x, pop->Left + 15);
      EXPECT_EQ(texts[0].backColor, dx >= 15 && dx < 132 ? 0xF800 : 0);
      int32_t tracks = 0;
      for (const widget_test::Call& c : canvas.Of("rect")) tracks += c.index == 21 ? 1 : 0;
      EXPECT_EQ(tracks, 2);
    }
  }
}

TEST_F(CartWindowsTest, CoachTimetablesListEveryStopWithItsTime) {
  TDrel_CartSchedule::OpenAt(5);
  TDrel_CartSchedule& table = *SeaView().CartSchedule();
  // Nine departures of route 1 (丑 to 酉) fill entries 0 to 8 and nine of route 2 entries 9 to 17.
  // Routes 4 and 3 follow with one entry apiece, in that order.
  ASSERT_EQ(table.RouteEntries.size(), 20u);
  EXPECT_EQ(table.RouteEntries[0], CartLines::RouteName(1) + "(丑)");
  EXPECT_EQ(table.RouteEntries[17], CartLines::RouteName(2) + "(酉)");
  EXPECT_EQ(table.RouteEntries[18], CartLines::RouteName(4));
  EXPECT_EQ(table.RouteEntries[19], CartLines::RouteName(3));
  table.ChooseEntry(0);  // route 1 leaving at 丑
  EXPECT_EQ(table.TimeColumn[5], "约 寅时 0 刻");
  EXPECT_EQ(table.StopColumn[0], "1." + CartLines::StopName(1, 1));
  table.ChooseEntry(17);  // route 2 leaving at 酉
  ASSERT_EQ(table.RowCount, 10);
  EXPECT_EQ(table.TimeColumn[8], "约 亥时 0 刻");
  EXPECT_EQ(table.MarkedPosition, CartLines::PositionOf(2, 5));
  EXPECT_EQ(table.Note, "(每日的丑时到酉时，每隔一个时辰发一班车)");
  // Valid entries are 0 to 19. One past the end is ignored and the ten rows of the previous choice
  // stay.
  table.ChooseEntry(20);  // past the list
  EXPECT_EQ(table.RowCount, 10);
  // The route list holds ten entries a page: the first row of the second
  // page is entry 10, route 2 leaving at 寅; a third page there is not.
  TDrel_CartSchedulePop& pop = *table.RoutePop;
  pop.PageDown();
  pop.PageDown();
  EXPECT_EQ(pop.Page, 1);
  // The press lands on row 0 of page 1, so the entry is 1 * 10 + 0 = 10.
  pop.MouseDown(0, pop.Left + 10, pop.Top + 12);
  EXPECT_EQ(table.TimeColumn[0], "约 寅时 0 刻");
  EXPECT_EQ(table.TimeColumn[8], "约 辰时 0 刻");
  pop.PageUp();
  EXPECT_EQ(pop.Page, 0);
  // Rows are 18 pixels high and begin 10 below the top, so this point is 2 pixels into row 9, the
  // last one on page 0.
  EXPECT_EQ(pop.EntryAt(pop.Left + 10, pop.Top + 10 + 18 * 9 + 2), 9);
}

TEST_F(CartWindowsTest, RoutesThreeAndFourTakeTheRunThatReachesTheStation) {
  struct Case {
    uint8_t station;
    int entry;  // 18 route 4, 19 route 3
    uint32_t doubleHour;
    std::string sixthStop;
  };
  // The sixth stop is one double hour after departure, so it tells which run was picked. Counting
  // 子 as 0, an early stop takes the run leaving in the current double hour (5 leaves at 巳, sixth
  // stop 午), and a late stop the run before it (4 leaves at 辰, sixth stop 巳). Where that gives no
  // run between 丑 and 戌, the first one is shown.
  const Case cases[] = {
      {9, 19, 5, "约 巳时 0 刻"},  // a late stop of route 3: the run of index 4
      {9, 19, 0, "约 寅时 0 刻"},  // index 0: the first run
      {2, 19, 5, "约 午时 0 刻"},
      {3, 18, 11, "约 亥时 0 刻"},  // a late stop of route 4: index 10
      {2, 18, 11, "约 寅时 0 刻"},  // index 11: no run, the first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.station) + " " + std::to_string(c.doubleHour));
    // A day has 12 * 8 = 96 quarters. The three whole days and three extra quarters must not
    // matter: for double hour 5 the clock is 331, and 331 % 96 / 8 is 5 again.
    GameQuarterClock = 96 * 3 + 8 * c.doubleHour + 3;
    TDrel_CartSchedule::OpenAt(c.station);
    TDrel_CartSchedule& table = *SeaView().CartSchedule();
    table.ChooseEntry(c.entry);
    ASSERT_EQ(table.RowCount, 12);
    EXPECT_EQ(table.TimeColumn[5], c.sixthStop);
    EXPECT_EQ(table.Note, "(每日的丑时到戌时，每隔一个时辰发一班车)");
    const int route = c.entry == 18 ? 4 : 3;
    EXPECT_EQ(table.MarkedPosition, CartLines::PositionOf(route, c.station));
    table.Close();
    Tick();
  }
}

TEST_F(CartWindowsTest, FerryTimetablesShowTheHalfHourRuns) {
  struct Case {
    uint8_t station;
    int entry;
    uint32_t doubleHour;
    std::string first, second;
  };
  // The two figures before 刻 are two departures within the double hour, four quarters apart. 戌
  // lists a single one, and double hours 11 and 0, which have no run, show those of 丑.
  const Case cases[] = {
      {14, 0, 10, "约 戌时0刻", "约 戌时3刻"},
      {14, 0, 11, "约 丑时0,4刻", "约 丑时3,6刻"},
      {14, 1, 4, "约 辰时0,4刻", "约 辰时3,7刻"},
      {15, 1, 0, "约 丑时0,4刻", "约 丑时3,7刻"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.station) + " " + std::to_string(c.doubleHour));
    GameQuarterClock = 8 * c.doubleHour;
    TDrel_CartSchedule::OpenAt(c.station);
    TDrel_CartSchedule& table = *SeaView().CartSchedule();
    EXPECT_EQ(table.RouteEntries.size(), 2u);
    table.ChooseEntry(c.entry);
    ASSERT_EQ(table.RowCount, 3);
    EXPECT_EQ(table.TimeColumn[0], c.first);
    EXPECT_EQ(table.TimeColumn[1], c.second);
    // The last stop keeps its row but has no time in it.
    EXPECT_EQ(table.TimeColumn[2], "");
    EXPECT_EQ(table.MarkedPosition, c.station == 14 ? 1 : 2);
    table.Close();
    Tick();
  }
}

// Twelve rows with seven in view leave 12 - 7 = 5 as the highest first row. Row steps and thumb
// movements have to agree on that range.
TEST_F(CartWindowsTest, ATwelveRowTimetableScrollsFromZeroToFive) {
  TDrel_CartSchedule::OpenAt(1);
  TDrel_CartSchedule& table = *SeaView().CartSchedule();
  table.ChooseEntry(19);
  ASSERT_EQ(table.RowCount, 12);
  EXPECT_EQ(table.ShownRows, 7);
  for (int i = 0; i < 9; ++i) table.RowDown();
  EXPECT_EQ(table.FirstShownRow, 5);
  EXPECT_EQ(table.ThumbPos, table.ThumbHighest());
  EXPECT_EQ(table.Thumb->Top, table.ThumbHighest());
  table.RowUp();
  // A single step up is enough to move, so the four surplus steps down were dropped and not
  // stored.
  EXPECT_EQ(table.FirstShownRow, 4);
  table.ThumbMoved(TDrel_CartSchedule::kThumbLowest);
  EXPECT_EQ(table.FirstShownRow, 0);
  // The thumb dragged to the far end shows the last rows.
  table.Thumb->GrabOffset = 0;
  // Goes through the thumb's own tracking instead of calling ThumbMoved directly. The table stands
  // at row 0 here, so reaching 5 shows that the thumb reports its position to the table.
  table.Thumb->Track(table.ThumbHighest());
  EXPECT_EQ(table.FirstShownRow, 5);
}

}  // namespace cart_windows_test

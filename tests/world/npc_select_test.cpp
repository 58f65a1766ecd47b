// Where a click on an NPC leads: one row per route, from the NPC and the
// state it is clicked in to the windows it opens, the requests it sends and
// the lines it writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "npc_fixture.h"
#include "support/hex.h"
#include "world/qm_role.h"

namespace npcs_test {

using test_support::Hex;
namespace npc_select_test {

// Replaces the base's separate lists with one log that the hooks share, so a row checks the order
// of the windows, notes and events as well as their presence. Requests still go to the base's sent
// list.
class NpcRoutes : public NpcWorld {
 protected:
  void SetUp() override {
    // Runs first because it resets NpcHooks as a whole; hooks set before it would be lost. The
    // hooks not replaced below, such as the map's blocking and the clock, stay the base's.
    NpcWorld::SetUp();
    globals.Set(qm_Role1, &role);
    globals.Set(qm_Cursor, &cursor);
    // Each hook holds its own copy of this small function, and the copies all write to the same
    // log through this.
    auto record = [this](std::string line) { log.push_back(std::move(line)); };
    NpcHooks.HappenNpc = [record](int32_t id, TObject*) { record("events " + std::to_string(id)); };
    NpcHooks.AddNote = [record](const std::string& t, uint8_t) { record("note " + t); };
    NpcHooks.ErrorLog = [record](const std::string& t) { record("error " + t); };
    NpcHooks.CommonLog = [record](const std::string& t) { record("log " + t); };
    NpcHooks.OpenPrizeGroups = [record] { record("prize groups"); };
    NpcHooks.OpenTournamentMenu = [record](int32_t page, int32_t mode) {
      record("tournament " + std::to_string(page) + " " + std::to_string(mode));
    };
    NpcHooks.ResourceNpcClicked = [record](uint16_t number, int32_t x, int32_t y, uint8_t mode) {
      record("resource " + std::to_string(number) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
             std::to_string(mode));
    };
    NpcHooks.SetPanelRequest = [record](const std::string& bytes) { record("panel request " + Hex(bytes)); };
    NpcHooks.ListGuideNpcs = [record](int32_t mode) { record("guide " + std::to_string(mode)); };
    NpcHooks.OpenRecipeChoice = [record](uint16_t number) { record("recipes " + std::to_string(number)); };
    NpcHooks.ShowChoiceList = [record](int32_t mode, int32_t kind, const std::string& text) {
      record("choice " + std::to_string(mode) + " " + std::to_string(kind) + " '" + text + "'");
    };
    NpcHooks.OpenStatueWindow = [record](int32_t row) { record("statue row " + std::to_string(row)); };
    NpcHooks.AttackNpc = [record](uint16_t number, uint16_t) { record("attack " + std::to_string(number)); };
  }


  // What the click left: the hooks' lines, the cursor when the click
  // changed it, then the requests sent.
  std::vector<std::string> Outcome(int32_t cursorBefore) const {
    // Requests come after the log whatever the real order was, so a row ending in a sent line does
    // not prove that the request followed the events.
    std::vector<std::string> out = log;
    if (cursor.CurrentCursor != cursorBefore) out.push_back("cursor " + std::to_string(cursor.CurrentCursor));
    for (const std::string& m : sent) out.push_back("sent " + Hex(m));
    return out;
  }

  Tqm_Role role;
  Tqm_Cursor cursor;
  std::vector<std::string> log;
};

// One row of the table. The function state runs on the fresh NPC after the defaults are set and
// just before the click. The outcome is compared as a whole, so an extra line fails the row just
// as a missing one does.
struct Route {
  const char* what;
  uint16_t map, number, mapId;
  std::function<void(Tqm_NPC&, Tqm_Role&, Tqm_Cursor&, Tqm_Man&)> state;
  std::vector<std::string> outcome;
};

// The NPC stands at (0x102, 0x304); the own character stands far from the
// mouse unless a row brings it near.
void Near(Tqm_Man& own) {
  // This point is more than 700 pixels from the NPC at (258, 772), yet the crafting rows succeed
  // with it: the distance that counts there is not the one to the NPC.
  own.X = 40;
  own.Y = 40;
}

TEST_F(NpcRoutes, EveryRouteOfAClick) {
  const auto none = [](Tqm_NPC&, Tqm_Role&, Tqm_Cursor&, Tqm_Man&) {};
  // Numbers in the requests are two bytes, low byte first. In 31 7B 88 EA 02 01 04 03, the pair 88
  // EA is NPC 60040 (0xEA88), 02 01 is X 0x102 and 04 03 is Y 0x304. In the attack row, E8 03 20
  // 03 is the own character's place, 1000 and 800. In the map games' requests the third byte is
  // the game's number from the row's name.
  const Route routes[] = {
      {"riding a cart", 8000, 10201, 42,
       [](Tqm_NPC&, Tqm_Role& r, Tqm_Cursor&, Tqm_Man&) { r.FCarriageId = 7; },
       {"error Tqm_NPC.DoSelect(qm_Role1.FGetOnCartID=7)! account="}},
      {"an ordinary NPC", 8000, 10201, 42, none, {"events 42"}},
      {"slot machine without a token", 8000, 39003, 200, none, {"note 需有玄穹对对碰代币才能玩!"}},
      {"slot machine with a token", 8000, 39003, 200,
       [](Tqm_NPC&, Tqm_Role& r, Tqm_Cursor&, Tqm_Man&) { r.Equip[0].ItemId = 63057; }, {"prize groups"}},
      {"tournament", 8000, 39007, 199, none, {"tournament 2 251"}},
      {"resource NPC, gold-pig kind", 1301, 60040, 3,
       [](Tqm_NPC&, Tqm_Role& r, Tqm_Cursor&, Tqm_Man&) {
         // The region event is already on from the loop's defaults; this row adds the kind and the
         // item that the request needs.
         NpcSwitches.RegionEventKind = 3;
         r.Equip[0].ItemId = 64548;
       },
       {"events 3", "sent 31 7B 88 EA 02 01 04 03"}},
      {"resource NPC, gold-pig kind, fighting", 1301, 60040, 3,
       [](Tqm_NPC& n, Tqm_Role& r, Tqm_Cursor&, Tqm_Man&) {
         // The same state as the row before except for the battle, which drops the request but
         // leaves the events.
         NpcSwitches.RegionEventKind = 3;
         r.Equip[0].ItemId = 64548;
         n.InBattle = 1;
       },
       {"events 3"}},
      {"resource NPC, gathering kind", 8104, 60040, 3,
       [](Tqm_NPC&, Tqm_Role& r, Tqm_Cursor&, Tqm_Man&) { r.Equip[0].ItemId = 51955; },
       {"resource 60040 258 772 0", "events 3", "sent 31 33 A8 1F 02 01 04 03 88 EA"}},
      {"resource NPC below 60032, fighting", 2802, 60029, 3,
       [](Tqm_NPC& n, Tqm_Role& r, Tqm_Cursor&, Tqm_Man&) {
         // Fighting shows here as the hook's last argument, 5 instead of the 0 in the row above,
         // and no request is sent.
         r.Equip[0].ItemId = 51955;
         n.InBattle = 1;
       },
       {"resource 60029 258 772 5", "events 3"}},
      {"resource NPC without the item", 8104, 60040, 3, none, {"events 3"}},
      {"resource NPC off the region's maps", 8000, 60040, 3,
       [](Tqm_NPC&, Tqm_Role& r, Tqm_Cursor&, Tqm_Man&) { r.Equip[0].ItemId = 51955; }, {"events 3"}},
      {"special scene NPC", 3301, 55002, 4,
       [](Tqm_NPC&, Tqm_Role&, Tqm_Cursor&, Tqm_Man&) { NpcHooks.SpecialScene = [] { return true; }; },
       {"panel request 31 BA DA D6 02 01 04 03", "events 4"}},
      {"third map game's start NPC", 17174, 60265, 5, none, {"events 5", "sent D1 02 03 00"}},
      {"first map game's start NPC", 17004, 60265, 5, none, {"events 5", "sent D1 02 01 00"}},
      {"first map game's third NPC", 17004, 60253, 5, none, {"events 5", "sent D1 02 01 06"}},
      {"fourth map game's start NPC", 17347, 60265, 5, none, {"events 5", "sent D1 02 04 00"}},
      {"third map game's NPC", 17320, 60806, 5, none, {"events 5", "sent D1 02 03 19"}},
      {"fourth map game's NPC", 17347, 60820, 5, none, {"events 5", "sent D1 02 04 32"}},
      {"map game NPC hidden", 17004, 60265, 5,
       [](Tqm_NPC& n, Tqm_Role&, Tqm_Cursor&, Tqm_Man&) { n.Visible = 0; }, {"events 5"}},
      {"guide NPC", 15718, 41231, 6, none, {"guide 1", "events 6"}},
      {"guide NPCs of map 15195", 15195, 41074, 6, none, {"guide 2", "events 6"}},
      {"crafting NPC too far", 8000, 41262, 7, none, {"note 距离太远，无法合成物品"}},
      {"crafting NPC", 8000, 41262, 7,
       [](Tqm_NPC&, Tqm_Role&, Tqm_Cursor& c, Tqm_Man& own) {
         // Starts from a cursor other than 0; otherwise the route's reset to 0 would leave no line
         // in the outcome.
         c.CurrentCursor = 3;
         Near(own);
       },
       {"recipes 41262", "cursor 0"}},
      {"raw-material keeper too far", 8000, 41268, 7, none, {"note 距离太远，无法合成物品"}},
      {"raw-material keeper", 8000, 41268, 7, [](Tqm_NPC&, Tqm_Role&, Tqm_Cursor&, Tqm_Man& own) { Near(own); },
       {"choice 0 22 ''"}},
      {"crafting cursor on a service NPC", 8000, 41003, 7,
       [](Tqm_NPC&, Tqm_Role&, Tqm_Cursor& c, Tqm_Man& own) {
         c.CurrentCursor = 25;
         Near(own);
       },
       {"recipes 41003", "cursor 0"}},
      {"crafting cursor on another NPC", 8000, 10201, 7,
       [](Tqm_NPC&, Tqm_Role&, Tqm_Cursor& c, Tqm_Man& own) {
         // The own character is near, so the refusal comes from the NPC's number. The cursor stays
         // 25, and therefore no cursor line appears.
         c.CurrentCursor = 25;
         Near(own);
       },
       {"note 距离太远，无法合成物品"}},
      {"attack cursor on a school NPC", 8000, 10201, 8,
       [](Tqm_NPC&, Tqm_Role&, Tqm_Cursor& c, Tqm_Man&) { c.CurrentCursor = 1; },
       {"attack 10201", "cursor 0", "sent 07 01 E8 03 20 03 04"}},  // the own stop is reported
      {"attack cursor on an NPC without a school", 8000, 10201, 8,
       [](Tqm_NPC& n, Tqm_Role&, Tqm_Cursor& c, Tqm_Man&) {
         // The empty outcome is the point: with the attack cursor the click ends here, without an
         // attack, events or a change of cursor.
         c.CurrentCursor = 2;
         n.SchoolCode = 41;
       },
       {}},
      {"runner-up's statue", 2800, 41288, 38, [](Tqm_NPC& n, Tqm_Role&, Tqm_Cursor&, Tqm_Man&) { n.Figure = 41385; },
       {"events 38", "statue row 1"}},
      {"statue of event 37", 2800, 41288, 37, [](Tqm_NPC& n, Tqm_Role&, Tqm_Cursor&, Tqm_Man&) { n.Figure = 41386; },
       {"events 37"}},
  };
  // The rows share one fixture, so whatever a row's state can change is put back here. The clock
  // stands still throughout; each row's click is still accepted because the interval is kept in
  // the NPC, and the NPC is new.
  for (const Route& r : routes) {
    npcs.Clear();
    log.clear();
    sent.clear();
    role.FCarriageId = 0;
    // Slot 0 is the one equipment slot that the rows fill. A row that uses another slot must have
    // it reset here too.
    role.Equip[0].ItemId = 0;
    cursor.CurrentCursor = 0;
    NpcSwitches = TNpcSwitches{};
    // Set after the reset, which would clear it. The resource rows rely on it.
    NpcSwitches.RegionEventOn = 1;
    NpcHooks.SpecialScene = nullptr;
    own->X = 1000;
    own->Y = 800;
    map = r.map;
    Tqm_NPC* n = npcs.Items(npcs.AddNpc(r.mapId, r.number, "npc"));
    ASSERT_NE(n, nullptr) << r.what;
    n->X = 0x102;
    n->Y = 0x304;
    n->SchoolCode = 12;
    n->Visible = 1;
    const uint32_t before = n->FSelectTime;
    r.state(*n, role, cursor, *own);
    // Taken after the row's state has run, so a cursor the row itself sets does not count as a
    // change made by the click.
    const int32_t cursorBefore = cursor.CurrentCursor;
    n->DoSelect();
    EXPECT_EQ(Outcome(cursorBefore), r.outcome) << r.what;
    // A refused click leaves the click interval where it was.
    if (role.FCarriageId != 0) { EXPECT_EQ(n->FSelectTime, before) << r.what; }
  }
}

// Both clicks fall on the same clock value. If the refused one had started the interval, the
// second would be dropped and the log would not end with the events line.
TEST_F(NpcRoutes, ACartRefusalKeepsTheClickIntervalFree) {
  Tqm_NPC* n = npcs.Items(npcs.AddNpc(42, 10201, "npc"));
  role.FCarriageId = 3;
  n->DoSelect();
  role.FCarriageId = 0;
  n->DoSelect();
  EXPECT_EQ(log.back(), "events 42");
}

// The clock does not move between the two clicks, so the second is refused and the panel hears of
// one click only.
TEST_F(NpcRoutes, TheTalkPanelIsOfferedEveryAcceptedClick) {
  std::vector<std::string> panel;
  NpcHooks.StartNpcTalk = [&](uint16_t number, uint16_t m) {
    panel.push_back(std::to_string(number) + " on " + std::to_string(m));
  };
  map = 2000;
  Tqm_NPC* n = npcs.Items(npcs.AddNpc(9, 46004, "npc"));
  n->DoSelect();
  n->DoSelect();  // inside the click interval
  EXPECT_EQ(panel, std::vector<std::string>{"46004 on 2000"});
}

// The limit is the straight distance and includes 160 itself: (196, 228) is 96 and 128 away,
// exactly 160, and passes, while (214, 214) is about 161 away and fails. NPC 41269 fails even at
// distance 0, because its number is not listed.
TEST(NpcServiceDistance, OnlyListedNpcsWithin160Pixels) {
  Tqm_Man man;
  man.X = 100;
  man.Y = 100;
  struct Case {
    int32_t number, px, py;
    bool near;
  } cases[] = {{41262, 100, 260, true}, {41262, 100, 261, false}, {45431, 196, 228, true},
               {41269, 100, 100, false}, {41003, 214, 214, false}};
  for (const Case& c : cases)
    EXPECT_EQ(man.IsNearServiceNpc(c.number, c.px, c.py), c.near) << c.number << " " << c.px << "," << c.py;
}

}  // namespace npc_select_test
}  // namespace npcs_test

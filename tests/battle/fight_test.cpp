/*
 * Checks what a TQo_Fight does to the world around it and how it keeps its own tables. Creating
 * and destroying a fight changes the music, the weather and the messages sent, so those tests set
 * scene or role first, run the whole life of a fight and look at the globals afterwards. The
 * fighter tests set Present flags, then call RecountSides before RebuildAllFighters and look
 * fighters up in the joint list. The last tests drive TGTime by setting the frame clock qm_NowTime
 * by hand.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "battle/qo_gtime.h"
#include "battle_fixture.h"

namespace fight_test {

TEST_F(BattleTest, CreationPlaysFightAndTheEndPlaysTheMusicBefore) {
  MakeSoundManager();
  PlayMusic("town");
  auto fight = std::make_unique<TQo_Fight>();
  EXPECT_EQ(CurrentMusicName, "Fight");
  fight.reset();
  EXPECT_EQ(CurrentMusicName, "town");
  // On the scenes 9800..9899 the battle ends with "sea".
  scene.MapId = 9812;
  // The music before this fight is "town", so "sea" at its end can only come from the scene's
  // number.
  fight = std::make_unique<TQo_Fight>();
  fight.reset();
  EXPECT_EQ(CurrentMusicName, "sea");
}

TEST_F(BattleTest, TimersExistForTheOwnRecordAndEverySide2RecordOnly) {
  TQo_Fight f;
  EXPECT_NE(f.Players[0].FighterTimer, nullptr);
  for (int i = 1; i < TQo_Fight::kSideSlots; ++i) ASSERT_EQ(f.Players[i].FighterTimer, nullptr) << i;
  for (int i = 0; i < TQo_Fight::kSideSlots; ++i) ASSERT_NE(f.Npcs[i].FighterTimer, nullptr) << i;
  EXPECT_NE(f.Npcs[0].FighterTimer, f.Npcs[1].FighterTimer);
}

TEST_F(BattleTest, TheEndRestoresTheWeatherTheBattleSaved) {
  // A battle begun with the weather switch on (pending byte 1) and off (2).
  for (uint8_t pending : {1, 2}) {
    SCOPED_TRACE(pending);
    // The switch starts opposite to the expected result, so a fight that left the weather alone
    // would fail.
    scene.WeatherOn = pending == 1 ? 0 : 1;
    scene.BattleWeather = pending;
    delete new TQo_Fight();
    EXPECT_EQ(scene.WeatherOn, pending == 1 ? 1 : 0);
    EXPECT_EQ(scene.BattleWeather, 0);
  }
  // Without a pending byte the weather stays as it is.
  scene.WeatherOn = 1;
  delete new TQo_Fight();
  EXPECT_EQ(scene.WeatherOn, 1);
}

// The battle's end sends the end-of-battle notice 0x31 0x0F only for a role
// whose battle value, taken over at the start, is at least 10000 and that
// carries item 58494.
TEST_F(BattleTest, TheEndOfBattleItemNoticeNeedsTheValueAndTheItem) {
  ASSERT_TRUE(role.AddItem(58494, 1, 0, 0));
  const struct {
    uint16_t value;
    bool item;
    bool sends;
  } cases[] = {{10000, true, true}, {9999, true, false}, {20000, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // The item is not given back, so a case without it has to come after those that need it.
    if (!c.item) role.Bags = {};
    role.CarriedBattleValue = c.value;
    ASSERT_TRUE(qo.StartBattle(1, 100));
    // A value the server gives during the battle is the next battle's.
    role.CarriedBattleValue = 0;
    // Drops whatever the start of the battle sent, leaving only the messages of its end.
    sent.clear();
    qo.EndBattle();
    ASSERT_EQ(QoFight, nullptr);
    if (c.sends) {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0], std::string("\x31\x0F", 2));
    } else {
      EXPECT_TRUE(sent.empty());
    }
  }
}

TEST_F(BattleTest, ResetEmptiesTheMarkListsAndBlocksTheAiOfTestCharacters) {
  TQo_Fight f;
  // The last of the 100 counted entries is filled, so a Reset that only zeroed the count would be
  // noticed.
  f.MarkList2[99] = {1, 7, 1, 2};
  f.MarkCount2 = 100;
  f.PanelText = "x";
  f.PendingItemUse = 58027;
  f.Reset();
  EXPECT_EQ(f.MarkList2[99].Used, 0);
  EXPECT_EQ(f.MarkCount2, 0);
  EXPECT_TRUE(f.PanelText.empty());
  EXPECT_EQ(f.PendingItemUse, 0);
  EXPECT_EQ(f.NpcAiBlocked, 0);

  test_support::ScopedGlobal hook(BattleHooks.OwnIsListedTestId, [] { return true; });
  TestIdFlag = 1;
  f.Reset();
  EXPECT_EQ(f.NpcAiBlocked, 1);
}

TEST_F(BattleTest, TableRandomReadsTheDiagonalOffsetByTheKeyBase) {
  std::vector<uint8_t> table(65536, 0xEE);
  // Cell (i, i) holds i and every other cell 238, so a read off the diagonal shows. With key base
  // 300, input 0 reads cell 300 mod 256 = 44, and 44 mod 7 gives 2.
  for (int i = 0; i < 256; ++i) table[static_cast<size_t>(i) * 256 + static_cast<size_t>(i)] = static_cast<uint8_t>(i);
  qo.SetRandomTable(table);
  TQo_Fight f;
  f.BattleKeyBase = 300;
  EXPECT_EQ(f.TableRandom(212, 255), 0);  // (212 + 300) mod 256 = 0: row and column 0
  EXPECT_EQ(f.TableRandom(213, 255), 1);
  EXPECT_EQ(f.TableRandom(0, 7), 44 % 7);
  EXPECT_THROW(f.TableRandom(0, 0), std::out_of_range);
  // The same inputs always draw the same numbers.
  TQo_Fight g;
  g.BattleKeyBase = 300;
  for (int n = 0; n < 256; ++n) ASSERT_EQ(f.TableRandom(static_cast<uint8_t>(n), 20), g.TableRandom(static_cast<uint8_t>(n), 20));
  EXPECT_THROW(qo.SetRandomTable(std::vector<uint8_t>(100)), std::invalid_argument);
}

TEST_F(BattleTest, SideCapacityCountsBothSidesUpTo500) {
  TQo_Fight f;
  const struct {
    int players, npcs;
    uint16_t capacity;
  } cases[] = {{30, 40, 70}, {200, 100, 300}, {250, 250, 500}, {1, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.players * 1000 + c.npcs);
    for (int i = 0; i < TQo_Fight::kSideSlots; ++i) {
      // Every slot is written in each case, which also clears the fighters left from a larger case
      // before.
      f.Players[i].Present = i < c.players;
      f.Npcs[i].Present = i < c.npcs;
    }
    f.RecountSides();
    EXPECT_EQ(f.PlayerCount, c.players);
    EXPECT_EQ(f.NpcCount, c.npcs);
    EXPECT_EQ(f.SideCapacity, c.capacity);
  }
  // With 200 players and 100 side-2 fighters the last side-2 slot is found.
  for (int i = 0; i < TQo_Fight::kSideSlots; ++i) {
    f.Players[i].Present = i < 200;
    f.Players[i].CharId = 1000 + i;
    f.Npcs[i].Present = i < 100;
    f.Npcs[i].CharId = 100000000 + i * 100000 + 7;
  }
  f.RecountSides();
  f.RebuildAllFighters();
  const int32_t at = f.IndexOfAllFighters(100000000 + 99 * 100000 + 7);
  // The joint list holds the present players first, then side 2: 200 + 99 = 299. Asserted, because
  // a failed search gives -1, which is no valid index for the lines below.
  ASSERT_EQ(at, 299);
  EXPECT_EQ(f.AllFighters[at].Side, 2);
  EXPECT_EQ(f.AllFighters[at].SideSlot, 99);
  EXPECT_EQ(f.IndexOfAllFighters(0), -1);
}

TEST_F(BattleTest, EmptySidesTakeTheModesCapacity) {
  TQo_Fight f;
  const struct {
    uint8_t mode;
    int32_t map;
    uint8_t n;
  } cases[] = {{5, 0, 250}, {28, 0, 250}, {12, 9602, 250}, {12, 100, 50}, {3, 0, 50}};
  for (const auto& c : cases) {
    f.BattleMode = c.mode;
    f.BattleMap = c.map;
    // Nobody is present, so the numbers come from mode and map. Unlike with filled sides, the
    // capacity is not the sum: mode 3 gives 50 for each side and 50 in all. A 50 after a 250 shows
    // that the earlier counts are not carried over.
    f.RecountSides();
    EXPECT_EQ(f.SideCapacity, c.n) << int{c.mode};
    EXPECT_EQ(f.PlayerCount, c.n);
    EXPECT_EQ(f.NpcCount, c.n);
  }
}

TEST_F(BattleTest, StartCapacityByModeAndMap) {
  EXPECT_EQ(TQo_Fight::StartCapacity(3, 21208), 55);
  EXPECT_EQ(TQo_Fight::StartCapacity(6, 0), 50);
  EXPECT_EQ(TQo_Fight::StartCapacity(3, 5602), 250);
  EXPECT_EQ(TQo_Fight::StartCapacity(3, 16017), 250);
  EXPECT_EQ(TQo_Fight::StartCapacity(3, 16018), 50);
  // Mode 12 has 250 here on map 0, while the recount of empty sides gives it 50 on map 100; the
  // two rules are not interchangeable.
  for (uint8_t m : {5, 11, 12, 13, 14, 15, 28, 29}) EXPECT_EQ(TQo_Fight::StartCapacity(m, 0), 250) << int{m};
}

TEST_F(BattleTest, TablesRefuseIndicesOutsideThem) {
  TQo_Fight f;
  EXPECT_THROW(f.Players[250], std::out_of_range);
  EXPECT_THROW(f.Npcs[-1], std::out_of_range);
  EXPECT_THROW(f.AllFighters[500], std::out_of_range);
  EXPECT_THROW(f.Grid(251, 0), std::out_of_range);
  EXPECT_THROW(f.CellAt(-2, 0), std::out_of_range);
  EXPECT_NO_THROW(f.CellAt(-1, -1));
  EXPECT_NO_THROW(f.CellAt(250, 250));
  // Camps are counted from 1, so index 0 is refused.
  EXPECT_THROW(f.CampFighterCount[0], std::out_of_range);
  EXPECT_NO_THROW(f.CampFighterCount[3]);
}

// ---- the battle timer ------------------------------------------------------------------

TEST_F(BattleTest, TimerCountsMillisecondsOnTheFrameClock) {
  qm_NowTime = 5000;
  // The measurement starts at construction, so the clock has to be set first.
  TGTime t;
  EXPECT_EQ(t.Elapsed(), 0);
  qm_NowTime = 5750;
  EXPECT_EQ(t.Elapsed(), 750);
  // Step restarts the measurement as well as advancing the counter.
  t.Step();
  EXPECT_EQ(t.Elapsed(), 0);
  EXPECT_EQ(t.Counter, 1);
  // The frame clock wraps at 32 bits: the difference still holds.
  qm_NowTime = 0xFFFFFF00u;
  t.Start();
  qm_NowTime = 0x100;
  EXPECT_EQ(t.Elapsed(), 0x200);
  // A clock set back before the start counts as long past.
  qm_NowTime = 0xFFFFFE00u;
  // The clock is 0x100 before the start; plain unsigned subtraction would give 0xFFFFFF00, but the
  // timer answers with a fixed 1000000.
  EXPECT_EQ(t.Elapsed(), 1000000);
}

TEST_F(BattleTest, TimerCounterWrapsAt3000) {
  TGTime t;
  for (int i = 0; i < 2999; ++i) t.Step();
  EXPECT_EQ(t.Counter, 2999);
  t.Step();
  EXPECT_EQ(t.Counter, 0);
  t.StepSize = 7;
  t.Step();
  EXPECT_EQ(t.Counter, 7);
  // Start resets the counter and also puts StepSize back to 1, so a custom step has to be set
  // after it.
  t.Start();
  EXPECT_EQ(t.Counter, 0);
  EXPECT_EQ(t.StepSize, 1);
}


}  // namespace fight_test

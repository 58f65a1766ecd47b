/*
 * Checks the byte conversions, the status bits, the copying of status from the map, the pick-up
 * rule and the debug log. The first two are plain functions and need no battle. The other tests
 * run on a fixture that moves the program folder to a temporary one, so the log and the settings
 * file are written and read there. Tests that need a battle point QoFight at a local object and
 * clear the pointer before that object goes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "battle/qo_connectunit.h"
#include "battle_fixture.h"
#include "platform/paths.h"

namespace connectunit_test {

using namespace Qo_ConnectUnit;

// Builds the string byte by byte, so zero bytes are kept; a string made from a plain literal would
// end at the first one.
std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s += static_cast<char>(v);
  return s;
}

// Numbers are stored low byte first: 0x34, 0x12 reads as 0x1234. Input that is too short gives 0,
// not a partial number. A bool is true for a first byte of exactly 1, and an empty string throws
// because there is no first byte.
TEST(ConnectUnit, NumbersToAndFromBytes) {
  EXPECT_EQ(BytesToInteger(Bytes({0xFF, 0xFF, 0xFF, 0xFF})), -1);
  EXPECT_EQ(BytesToInteger(Bytes({1, 2, 3})), 0);
  EXPECT_EQ(BytesToWord(Bytes({0x34, 0x12})), 0x1234);
  EXPECT_EQ(BytesToWord(Bytes({0x34})), 0);
  EXPECT_EQ(BytesToInteger(Bytes({0xFE, 0xFF, 0xFF, 0xFF})), -2);
  EXPECT_EQ(BytesToInteger(Bytes({0x15, 0xCD, 0x5B, 0x07})), 123456789);
  EXPECT_TRUE(ByteStrToBool(Bytes({1, 0})));
  EXPECT_FALSE(ByteStrToBool(Bytes({2})));
  EXPECT_THROW(ByteStrToBool(""), std::out_of_range);
  EXPECT_EQ(BoolToByteStr(true), Bytes({1}));
  EXPECT_EQ(BoolToByteStr(false), Bytes({0}));
}

// The bit does not follow from the status number by a shift: 14 is tested by 0x8000 but 16 by
// 0x4000, and 5 and 21 share bit 1. Statuses 0, 15 and 28 have no bit, so even a full word leaves
// them unset.
TEST(ConnectUnit, StatusBits) {
  EXPECT_TRUE(StatusBitSet(5, 1));
  EXPECT_TRUE(StatusBitSet(21, 1));
  EXPECT_FALSE(StatusBitSet(15, 0xFFFF));
  EXPECT_TRUE(StatusBitSet(14, 0x8000));
  EXPECT_TRUE(StatusBitSet(16, 0x4000));
  EXPECT_FALSE(StatusBitSet(0, 0xFFFF));
  EXPECT_FALSE(StatusBitSet(28, 0xFFFF));
  EXPECT_FALSE(StatusBitSet(3, 0x01FF));
}

class ConnectUnitTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    globals.Keep(DebugIds);
    // The process id keeps test runs going on at the same time out of each other's folder.
    dir = (std::filesystem::temp_directory_path() / ("falrenne_battle_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dir + "/log");
    std::filesystem::create_directories(dir + "/setting");
    old = platform::ProgramFolder();
    platform::SetProgramFolder(dir);
  }
  void TearDown() override {
    platform::SetProgramFolder(old);
    std::filesystem::remove_all(dir);
    BattleTest::TearDown();
  }
  std::vector<std::string> Lines() const {
    std::ifstream in(dir + "/log/ab198.txt");
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
  std::string dir, old;
};

TEST_F(ConnectUnitTest, StatusComesFromTheCharacterOnTheMap) {
  TQo_Fight f;
  QoFight = &f;
  Tqm_Man* man = men.Items(men.AddMan(6000));  // a player on the map
  ASSERT_NE(man, nullptr);
  f.Players[1].CharId = 6000;
  man->StatusBytes[21] = 1;
  man->StatusBytes[22] = 0;
  man->StatusBytes[23] = 7;  // other values leave the word
  f.Players[1].Status[22] = 1;
  f.Players[1].Status[23] = 1;
  SyncStatusFromMan(1);
  EXPECT_EQ(f.Players[1].Status[21], 1);
  EXPECT_EQ(f.Players[1].Status[22], 0);
  EXPECT_EQ(f.Players[1].Status[23], 1);
  // A player not on the map keeps its words.
  f.Players[2].CharId = 777;
  f.Players[2].Status[22] = 1;
  SyncStatusFromMan(2);
  EXPECT_EQ(f.Players[2].Status[22], 1);
  QoFight = nullptr;
}

TEST_F(ConnectUnitTest, PickingUpInTheSpecialBattle) {
  EXPECT_FALSE(MayPickUp());
  TQo_Fight f;
  QoFight = &f;
  f.BattleMode = 14;
  f.BattleMap = 1739700;
  EXPECT_TRUE(MayPickUp());
  ASSERT_TRUE(role.AddItem(58994, 1, 0, 0));
  ASSERT_GT(role.CountItem(58994), 0);
  // The item bars picking up on map 1739700 but not on 1739600.
  EXPECT_FALSE(MayPickUp());
  f.BattleMap = 1739600;
  EXPECT_TRUE(MayPickUp());
  QoFight = nullptr;
}

TEST_F(ConnectUnitTest, TheDebugLogAppendsLinesInOrderUnderTheLogFolder) {
  AppendDebugLog("first");
  AppendDebugLog("second");
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("first ", 0), 0u);
  EXPECT_EQ(lines[1].rfind("second ", 0), 0u);
  EXPECT_FALSE(std::filesystem::exists(dir + "/ab198.txt"));  // nothing beside the data
}

// A file exactly at the cap is already full: the next line replaces its content instead of
// following it.
TEST_F(ConnectUnitTest, TheDebugLogStartsAnewAtItsCap) {
  {
    std::ofstream big(dir + "/log/ab198.txt", std::ios::binary);
    big << std::string(static_cast<size_t>(kDebugLogCap), 'x');
  }
  AppendDebugLog("fresh");
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("fresh ", 0), 0u);
}

TEST_F(ConnectUnitTest, DebugOutputIsForTheConfiguredCharactersOnly) {
  LoadDebugIds();
  EXPECT_TRUE(DebugIds.empty());  // none by default
  EXPECT_FALSE(DebugOutputOn());
  {
    std::ofstream ini(dir + "/setting/Setting.ini");
    // The blank before 5000 is skipped, while x and -3 are dropped, which leaves 12 and 5000.
    ini << "[BattleLog]\r\nIds=12, 5000,x,-3\r\n";
  }
  LoadDebugIds();
  EXPECT_EQ(DebugIds, (std::vector<int32_t>{12, 5000}));
  EXPECT_TRUE(DebugOutputOn());
  own.Id = 13;
  EXPECT_FALSE(DebugOutputOn());
}

}  // namespace connectunit_test

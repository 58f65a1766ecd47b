// The battle commands that are not attacks: walks, action codes, arrays,
// pick-up, escape and the result reports, with the turn mark and the wait
// restore of the flagged scene battles.
#include <gtest/gtest.h>

#include "battle/qo_battlelink.h"
#include "battle_fixture.h"
#include "loopback/loopback_server.h"
#include "platform/random.h"
#include "protocol/battle_keys.h"
#include "scene/mib_eventpack.h"
#include "support/hex.h"

namespace battle_commands_test {

using test_support::Hex;

// The own fighter's commands under the turn mark: walk, action code, escape.
struct Own {
  uint8_t kind, sub;
  int32_t arg;
};
constexpr Own kOwnCommands[] = {{0xD3, 12, 14}, {0xDE, 0, 0}, {0xF9, 0, 0}};

class BattleCommandsTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    Human& me = StartOwnBattle(100).Players[0];
    me.Row = 12;
    me.Col = 13;
    me.Direction = 3;
  }
  std::string LastNote() const { return notes.Notices.empty() ? std::string() : notes.Notices.back().text; }
};

TEST_F(BattleCommandsTest, TurnMarkOfTheFlaggedSceneBattles) {
  role.SceneBattleFlag = 1;
  for (const Own& c : kOwnCommands) {
    SCOPED_TRACE(int{c.kind});
    Me().TurnGranted = 0;
    EXPECT_EQ(Send(c.kind, c.sub, c.arg), "");
    EXPECT_EQ(Me().TurnGranted, 0);
    Me().TurnGranted = 1;
    EXPECT_NE(Send(c.kind, c.sub, c.arg), "");
    EXPECT_EQ(Me().TurnGranted, 0);
    EXPECT_EQ(Send(c.kind, c.sub, c.arg), "");
  }
  // Battle mode 11 is never a flagged scene battle; nor is any battle
  // without the flag.
  F().BattleMode = 11;
  EXPECT_NE(Send(0xD3, 12, 14), "");
  F().BattleMode = 1;
  role.SceneBattleFlag = 0;
  EXPECT_NE(Send(0xF9), "");
}

TEST_F(BattleCommandsTest, WaitRestoreBeforeTheSendDecision) {
  Me().WaitSaved = 7;
  for (const bool flagged : {false, true}) {
    SCOPED_TRACE(flagged);
    role.SceneBattleFlag = flagged;
    for (const Own& c : kOwnCommands) {
      Me().Wait = 1;
      Send(c.kind, c.sub, c.arg);
      EXPECT_EQ(Me().Wait, flagged ? 7 : 1) << int{c.kind};
    }
  }
}

TEST_F(BattleCommandsTest, OwnWalk) {
  // A plain walk: target, the tick, no move mode.
  std::string m = Send(0xD3, 20, 0x115);
  ASSERT_EQ(m.size(), 7u);
  EXPECT_EQ(Hex(m.substr(0, 3)), "D3 14 15");
  // Held on its cell (status word 10): the own cell, whatever the target.
  Me().Status[10] = 1;
  m = Send(0xD3, 20, 21);
  EXPECT_EQ(Hex(m.substr(0, 3)), "D3 0C 0D");
  Me().Status[10] = 0;
  // The lightness-art move: mode 1, or 2 with the art 1005 in slot 8.
  F().CurCommand.Kind = 18;
  m = Send(0xD3, 20, 21);
  ASSERT_EQ(m.size(), 8u);
  EXPECT_EQ(static_cast<uint8_t>(m[7]), 1);
  role.BattleSkillSlots[8] = 1005;
  EXPECT_EQ(static_cast<uint8_t>(Send(0xD3, 20, 21)[7]), 2);
  F().CurCommand.Kind = 0;
  Me().MoveExtra = 1;  // a jump under way
  EXPECT_EQ(static_cast<uint8_t>(Send(0xD3, 20, 21)[7]), 2);
  Me().MoveExtra = 0;
  // Battle modes 6 and 10 send nothing.
  for (const uint8_t mode : {6, 10}) {
    F().BattleMode = mode;
    EXPECT_EQ(Send(0xD3, 20, 21), "");
  }
}

TEST_F(BattleCommandsTest, WalksOfBattleMode19) {
  F().BattleMode = 19;
  // Outside a flagged scene battle nothing at all.
  EXPECT_EQ(Send(0xD3, 20, 21), "");
  role.SceneBattleFlag = 1;
  Me().TurnGranted = 1;
  EXPECT_EQ(Hex(Send(0xD3, 20, 21)), "D1 09 88 13 00 00 0C 00 0D 00 03");
  EXPECT_EQ(Me().TurnGranted, 0);
  // A driven side-2 fighter: its cell.
  Human& n = F().Npcs[4];
  n.CharId = 100440001;
  n.Row = 30, n.Col = 31, n.Direction = 5;
  n.DestRow = 40, n.DestCol = 41;
  EXPECT_EQ(Hex(Send(0xD4, 1, 4)), "D1 09 C1 97 FC 05 1E 00 1F 00 05");
}

TEST_F(BattleCommandsTest, SideTwoWalkAndActionCode) {
  Human& n = F().Npcs[4];
  n.CharId = 100440001;
  n.DestRow = 40, n.DestCol = 41;
  std::string m = Send(0xD4, 1, 4);
  ASSERT_EQ(m.size(), 11u);  // code and a 10-byte payload
  EXPECT_EQ(Hex(m.substr(0, 7)), "D4 C1 97 FC 05 28 29");
  n.MoveExtra = 2;
  m = Send(0xD4, 1, 4);
  ASSERT_EQ(m.size(), 12u);
  EXPECT_EQ(static_cast<uint8_t>(m[11]), 2);
  // Action codes: the kinds 60882..60891 send nothing in any mode; 58120's
  // rest not in battle mode 14.
  struct Case {
    int32_t kind;
    uint8_t mode, code;
    bool sent;
  } cases[] = {{60885, 1, 0, false}, {60885, 14, 0, false}, {60891, 3, 9, false}, {60892, 1, 0, true},
               {58120, 14, 9, false}, {58120, 14, 8, true}, {58120, 1, 9, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind * 100 + c.mode);
    F().BattleMode = c.mode;
    n.CharId = 100400000 + c.kind;
    n.ActionCode = c.code;
    m = Send(0xDE, 1, 4);
    EXPECT_EQ(!m.empty(), c.sent);
    if (c.sent) { EXPECT_EQ(static_cast<uint8_t>(m[5]), c.code); }
  }
}

TEST_F(BattleCommandsTest, ShortReports) {
  F().LagPeak = 4;
  Me().PlacedArray = 258;
  EXPECT_EQ(Hex(Send(0xD6)), "D6 88 13 00 00 01");
  EXPECT_EQ(Hex(Send(0xE2)), "E2");
  EXPECT_EQ(Hex(Send(0xE4)), "E4 0C 0D");
  EXPECT_EQ(Hex(Send(0xEC)), "EC 02 01 00 00");
  EXPECT_EQ(Hex(Send(0xED)), "ED 04");
  // No pick-up on the maps 9601..9603 of battle mode 12.
  F().BattleMode = 12;
  F().BattleMap = 9602;
  EXPECT_EQ(Send(0xE4), "");
  // Kinds without a command, and those the client never sends.
  for (const int kind : {0xD1, 0xD5, 0xDC, 0xDD, 0xE0, 0xE1, 0xE9, 0xEA, 0xEB, 0xEF, 0xF0, 0xF4, 0xF5, 0xF7, 0xF8, 0xFA})
    EXPECT_EQ(Send(static_cast<uint8_t>(kind), 0, 0), "") << kind;
}

TEST_F(BattleCommandsTest, ArrayWorkingListsTheOwnCampOnArrayCells) {
  TQo_Fight& f = F();
  f.PlayerCount = 4;
  Me().LearntArray = 7;
  struct Member {
    int slot, id;
    uint8_t camp;
    int32_t array;
    bool onArrayCell;
  } members[] = {{1, 6001, 1, 7, true}, {2, 6002, 2, 7, true}, {3, 6003, 1, 7, false}};
  for (const auto& m : members) {
    Human& p = f.Players[m.slot];
    p.CharId = m.id;
    p.Camp = m.camp;
    p.LearntArray = m.array;
    p.Row = static_cast<uint8_t>(20 + m.slot);
    p.Col = 20;
    f.CellAt(p.Row, p.Col).ArrayMember = m.onArrayCell;
  }
  f.CellAt(Me().Row, Me().Col).ArrayMember = 1;  // the listed fighter itself is not a member
  EXPECT_EQ(Hex(Send(0xE8, 1, 0)), "E8 01 71 17 00 00");
  EXPECT_EQ(Hex(Send(0xE8, 0, 0)), "E8 00");
  EXPECT_EQ(Hex(Send(0xE8, 5, 0)), "E8 05");
}

TEST_F(BattleCommandsTest, Escape) {
  TQo_Fight& f = F();
  f.BattleMode = 15;
  Me().Row = 93;
  f.EscapePending = 1;
  EXPECT_EQ(Hex(Send(0xF9)), "F9");
  EXPECT_EQ(f.EscapePending, 0);
  Me().Row = 92;
  f.EscapePending = 1;
  EXPECT_EQ(Send(0xF9), "");
  EXPECT_EQ(LastNote(), "此处非逃离点");
  EXPECT_EQ(f.EscapePending, 0);
  // No escape on the maps 1750 and 1751.
  f.BattleMode = 1;
  scene.MapId = 1751;
  f.EscapePending = 1;
  EXPECT_EQ(Send(0xF9), "");
  EXPECT_EQ(f.EscapePending, 0);
}

TEST_F(BattleCommandsTest, ResultReportsDecodedByTheServer) {
  TQo_Fight& f = F();
  const uint32_t seed = platform::GlobalRandom().State();
  struct Case {
    uint16_t result;
    uint8_t nonLethal;
    int e5, e6;  // -1: a random code (4..7 with 0xE5, 3..6 with 0xE6)
  } cases[] = {
      {1, 0, 0, 2},      {11, 0, 0, 2},    {101, 0, 0, 2}, {22, 0, 1, 0}, {222, 0, 1, 0}, {6, 0, 0, 1},
      {3, 0, -1, 0},     {33, 0, -1, 0},   {0, 0, -1, -1}, {1011, 0, 0, 2},
      {11, 1, 0, 0},  // non-lethal: a lost battle reports 0 with 0xE6
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result * 10 + c.nonLethal);
    f.ResultCode = c.result;
    f.Setup.OutcomeRules[0].NonLethal = c.nonLethal;
    for (const uint8_t kind : {0xE5, 0xE6}) {
      const std::string m = Send(kind);
      ASSERT_EQ(m.size(), 8u);
      EXPECT_EQ(static_cast<uint8_t>(m[0]), kind);
      const int32_t code = loopback::LoopbackServer::DecodeBattleResult(m.substr(1), own.Id, 4242);
      // The check word after the serial stands for the outcome reported
      // (a code the server knows no outcome of matches none).
      const bool known = c.result != 0 && c.result < 1000;
      EXPECT_EQ(loopback::LoopbackServer::CheckedBattleOutcome(m.substr(1), own.Id, 4242), known ? c.result : -1);
      EXPECT_EQ(loopback::LoopbackServer::CheckedBattleOutcome(m.substr(1), own.Id + 1, 4242), -1);
      EXPECT_EQ(f.OutcomeCheckWord, f.CheckWordOf(c.result));
      const int expected = kind == 0xE5 ? c.e5 : c.e6;
      if (expected >= 0) {
        EXPECT_EQ(code, expected) << int{kind};
      } else {
        EXPECT_GE(code, kind == 0xE5 ? 4 : 3);
        EXPECT_LE(code, kind == 0xE5 ? 7 : 6);
      }
    }
  }
  // The field is keyed: the plain code is not what travels.
  f.ResultCode = 22;
  f.Setup.OutcomeRules[0].NonLethal = 0;
  EXPECT_NE(static_cast<uint8_t>(Send(0xE5)[1]), 1);
  platform::GlobalRandom().SetState(seed);
}

TEST_F(BattleCommandsTest, ResultReportsClearTheMapEventsPendingEffects) {
  TMib_EventPack events;
  test_support::ScopedGlobal guard(Mib_Event, &events);
  struct Case {
    uint16_t result;
    uint8_t nonLethal, kind;
    bool cleared;
  } cases[] = {
      {11, 0, 0xE5, true},  {22, 0, 0xE5, false}, {11, 1, 0xE5, false},
      {6, 0, 0xE6, true},   {22, 0, 0xE6, false}, {6, 1, 0xE6, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result * 1000 + c.nonLethal * 100 + c.kind);
    events.EffIds = {7, 8};
    events.FWait = 1;
    F().ResultCode = c.result;
    F().Setup.OutcomeRules[0].NonLethal = c.nonLethal;
    EXPECT_NE(Send(c.kind), "");
    EXPECT_EQ(events.EffIds.empty(), c.cleared);
    EXPECT_EQ(events.FWait, c.cleared ? 0 : 1);
  }
}

TEST_F(BattleCommandsTest, NothingWithoutABattle) {
  delete QoFight;
  QoFight = nullptr;
  for (const uint8_t kind : {0xD3, 0xD6, 0xDE, 0xE5, 0xF9}) EXPECT_EQ(Send(kind), "") << int{kind};
}

}  // namespace battle_commands_test

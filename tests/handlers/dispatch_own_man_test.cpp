// The own character's stop and aura, and the other characters' walks on the
// ground of the map view, reached through the dispatcher and the characters'
// frame step.
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "dispatch_fixture.h"
#include "gamedata/item_table.h"
#include "world/qm_groupmanager.h"
#include "world/qm_manmanager.h"
#include "world/qm_manwalk.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"
#include "world/qm_walkground.h"

namespace dispatch_own_man_test {

constexpr uint32_t kOwnId = 1;

class OwnManMessages : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    g.Set(qm_NowTime, 10000u);
    g.Set(ManManager, &men);
    g.Set(qm_MapCtrl, &view);
    g.Set(qm_MsgSender, &sender);
    g.Set(qm_Role1, &role);
    g.Set(GmFlag, uint8_t{0});
    Tqm_WalkGround ground;
    ground.SceneKind = [] { return 0; };
    ground.Sailing = [this] { return sailing; };
    ground.MapCellBlocked = [this](int32_t c, int32_t r) {
      for (const auto& b : blocked)
        if (b[0] == c && b[1] == r) return true;
      return c < 0 || r < 0;
    };
    ground.RequestMove = [this](int32_t x, int32_t y) { moves.push_back({x, y}); };
    g.Set(WalkGround, ground);
    g.Set(ManWalk, &walk);
    view.SetMapSize(3000, 3000);
    role.SetCharacterId(kOwnId);
    own = men.CreateOwnMan(kOwnId, 500, 500);
    own->MapNo = 1300;
    own->Dir = 6;
  }
  void TearDown() override {
    for (uint16_t p = 1; p <= gamedata::ItemCount; ++p) {
      gamedata::ItemIdIndex[gamedata::ItemRecords[p].ItemId()] = 0;
      gamedata::ItemRecords[p] = {};
    }
    gamedata::ItemCount = 0;
    g.Restore();
    DispatchTest::TearDown();
  }
  void Item(uint16_t id, uint8_t kind) {
    gamedata::ItemDataRec& r = gamedata::ItemRecords[++gamedata::ItemCount];
    r.SetItemId(id);
    r.SetKind(kind);
    r.SetName("item");
    gamedata::ItemIdIndex[id] = gamedata::ItemCount;
  }
  // The contest of the town starts: the own character stops where it is.
  void ContestStarts() { stage.Dispatch(0x32, Bytes({45, 1})); }
  void Frame(uint32_t ms) {
    qm_NowTime += ms;
    men.Tick();
  }

  test_support::SavedGlobals g;
  Tqm_ManManager men;
  Tqm_MapCtrl view;
  Tqm_Role role;
  Tqm_Man* own = nullptr;
  bool sailing = false;
  std::vector<std::array<int32_t, 2>> blocked;
  std::vector<std::array<int32_t, 2>> moves;
  Tqm_ManWalk walk;
};

// The own character's stop ends its planned walk and tells the server where
// it stands, off a blocked cell; on a sailing ship's deck nothing is told.
// The running activities stop after it (the stall's close request last).
TEST_F(OwnManMessages, TheOwnStopIsReportedFromAFreeCell) {
  struct Case {
    const char* name;
    int32_t x, y;
    bool onBlock, sailing;
    int32_t stopX, stopY;
    std::vector<std::string> sent;
  } cases[] = {
      {"walking on open ground", 610, 500, false, false, 610, 500, {"07 01 62 02 F4 01 06", "A0 19"}},
      {"on a blocked cell: the next free cell's centre", 610, 500, true, false, 632, 504,
       {"07 01 78 02 F8 01 06", "A0 19"}},
      {"on a sailing ship's deck", 610, 500, false, true, 610, 500, {"A0 19"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    blocked.clear();
    if (c.onBlock) blocked.push_back({c.x / 16, c.y / 16});
    sailing = c.sailing;
    sender.LastSentX = sender.LastSentY = 0;
    own->PlaceAt(500, 500, 6);
    own->WalkTo(900, 500);
    own->X = c.x;
    own->Y = c.y;
    men.WalkState = 2;
    SentHex();
    ContestStarts();
    EXPECT_EQ(role.QuizEntered, 1);
    EXPECT_EQ(own->Action, 0);
    EXPECT_EQ(own->X, c.stopX);
    EXPECT_EQ(own->Y, c.stopY);
    EXPECT_EQ(men.WalkState, -1);
    EXPECT_EQ(SentHex(), c.sent);
  }
}

// A leader's stop also places its group around the stop point.
TEST_F(OwnManMessages, ALeadersStopPlacesItsGroup) {
  Tqm_GroupManager groups;
  test_support::ScopedGlobal groupGuard(qm_GroupManager, &groups);
  Tqm_Group* group = groups.Items(groups.AddGroup(kOwnId, "team"));
  ASSERT_NE(group, nullptr);
  Tqm_Man& member = *men.Items(men.AddMan(5));
  member.PlaceAt(480, 500, 6);
  group->AddMember(member);
  ASSERT_EQ(own->GroupLeader, 1);
  own->WalkTo(700, 500);
  own->X = 600;
  SentHex();
  ContestStarts();
  const std::vector<std::string> hex = SentHex();
  ASSERT_EQ(hex.size(), 3u);
  EXPECT_EQ(hex[0], "07 01 58 02 F4 01 06");
  EXPECT_EQ(hex[1].substr(0, 32), "07 02 58 02 F4 01 06 05 00 00 00");
  EXPECT_EQ(hex[2], "A0 19");
}

// The contest's start on its map ends the automatic work the role was in;
// elsewhere nothing changes.
TEST_F(OwnManMessages, TheContestStartEndsTheAutomaticWork) {
  const struct {
    uint16_t map;
    bool entered;
  } cases[] = {{2800, true}, {1000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    own->MapNo = c.map;
    role.QuizEntered = 0;
    role.AutoWork = 1;
    SentHex();
    ContestStarts();
    EXPECT_EQ(role.QuizEntered, c.entered ? 1 : 0);
    EXPECT_EQ(role.AutoWork, c.entered ? 0 : 1);
    const std::vector<std::string> hex = SentHex();
    EXPECT_EQ(!hex.empty() && hex.back() == "A0 19", c.entered);
  }
}

// A group member follows its leader's move (the point made even) round
// what blocks the way; the leader and a character on its own do not.
TEST_F(OwnManMessages, AMemberFollowsItsLeadersMove) {
  for (int32_t r = 25; r <= 37; ++r) blocked.push_back({37, r});
  struct Case {
    const char* name;
    int32_t group;
    uint8_t leader;
    std::vector<std::array<int32_t, 2>> moves;
  } cases[] = {
      {"a member: to the first turn of the way round the wall", 9, 0, {{504, 488}}},
      {"the leader", 1, 1, {}},
      {"no group", 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    own->PlaceAt(500, 500, 6);
    own->Group = c.group;
    own->GroupLeader = c.leader;
    moves.clear();
    stage.Dispatch(0x1C, PackWord(701) + PackWord(500));
    EXPECT_EQ(moves, c.moves);
    EXPECT_EQ(own->Action, c.moves.empty() ? 0 : 1);
  }
}

// An own kind-27 item starts its aura; the aura runs out after its time
// unless the role holds the item that keeps it.
TEST_F(OwnManMessages, AnAuraItemStartsTheOwnAuraUntilItsTimeRunsOut) {
  Item(37003, 27);
  Item(37001, 27);
  Item(40333, 2);
  stage.Dispatch(0x0B, PackWord(37003) + PackWord(0) + Bytes({0, 0}));
  EXPECT_EQ(own->AuraLevel, 4u);
  EXPECT_EQ(own->AuraDuration, 900000u);
  EXPECT_EQ(own->AuraStart, 10000u);
  stage.Dispatch(0x0B, PackWord(37001) + PackWord(0) + Bytes({0, 0}));
  EXPECT_EQ(own->AuraLevel, 1u);
  EXPECT_EQ(own->AuraDuration, 600000u);
  // Held in a state 1..15, the keeping item restamps the aura.
  ASSERT_TRUE(role.AddItem(40333, 0, 0, 0x81));
  Frame(600001);
  EXPECT_EQ(own->AuraLevel, 1u);
  EXPECT_EQ(own->AuraStart, qm_NowTime);
  role.ClearAllItems();
  Frame(600000);
  EXPECT_EQ(own->AuraLevel, 1u);
  Frame(1);
  EXPECT_EQ(own->AuraLevel, 0u);
}

// Another character's walk that steps onto a blocked cell stops: back where
// it stood when its target is blocked too, else on its target. A game
// master sees everyone walk through.
TEST_F(OwnManMessages, AnotherCharacterStopsAtABlockedCell) {
  struct Case {
    const char* name;
    uint8_t gm;
    bool targetBlocked;
    int32_t endX;
    uint8_t action;
  } cases[] = {
      {"the target is free: it is put there", 0, false, 260, 0},
      {"the target is blocked too: it stays", 0, true, 166, 0},
      {"a game master's view: it walks on", 1, true, 176, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    blocked = {{11, 6}};
    if (c.targetBlocked) blocked.push_back({260 / 16, 100 / 16});
    GmFlag = c.gm;
    men.RemoveMan(3);
    men.Items(men.AddMan(3))->PlaceAt(100, 100, 6);
    stage.Dispatch(0x06, PackLong(3) + PackWord(100) + PackWord(100) + PackWord(260) + PackWord(100));
    Tqm_Man& other = *men.FindMan(3);
    ASSERT_EQ(other.Action, 1);
    // 260 pixels in 2000 ms: 507 ms to x 166 (cell 10), 585 ms to x 176
    // (cell 11).
    Frame(507);
    EXPECT_EQ(other.X, 166);
    Frame(78);
    EXPECT_EQ(other.X, c.endX);
    EXPECT_EQ(other.Action, c.action);
    EXPECT_TRUE(SentHex().empty());
  }
}

}  // namespace dispatch_own_man_test

// The automatic fighting of the side-2 fighters on a seeded random source:
// the gate, the rest tests, the target choice, the action decision, the
// movement and its refusals, the behaviour records, the substitute and the
// fleeing fighters.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <span>
#include <tuple>

#include "battle/qo_aiunit.h"
#include "battle/qo_battlemsg.h"
#include "battle/qo_boatunit.h"
#include "battle/qo_chipunit.h"
#include "battle/qo_fight_tick.h"
#include "battle/qo_zoneunit.h"
#include "battle_fixture.h"
#include "crowded_battle.h"
#include "gamedata/npc_table.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/zor_pureshow.h"
#include "platform/random.h"
#include "textbook_move_map.h"

namespace auto_fight_test {

constexpr size_t kMonsterRecord = 9990;

class AutoFightTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    seed_ = platform::GlobalRandom().State();
    savedRecord_ = gamedata::NpcTable[kMonsterRecord];
    globals.Keep(BattleRuleHooks);
    BattleRuleHooks = BattleCommandHooks();
    StartWolfBattle();
    for (int i = 0; i < 2; ++i) {
      Human& w = F().Npcs[i];
      w.MaxLife = 120;
      w.MoveRange = 3;
      w.NpcTableIndex = static_cast<int32_t>(kMonsterRecord);
      w.LeadValue = 43;
      Qo_AiUnit::InitFighterAi(F(), i);
      w.Behaviour = F().BehaviourRecs[i];
    }
    F().RebuildAllFighters();
    F().DrivesNpcs = 1;
    platform::GlobalRandom().SetState(1234);
  }
  void TearDown() override {
    gamedata::NpcTable[kMonsterRecord] = savedRecord_;
    platform::GlobalRandom().SetState(seed_);
    BattleTest::TearDown();
  }
  Human& Wolf(int i = 0) { return F().Npcs[i]; }
  // The own fighter's mate (player 1, life 50) on cell (5, 11), two players
  // on a side of that capacity.
  Human& PlaceMate(int32_t sideCapacity) {
    TQo_Fight& f = F();
    Human& mate = f.Players[1];
    mate.Present = 1;
    mate.CharId = mate.KindId = 6000;
    mate.Camp = 1;
    mate.Life = 50;
    f.PlaceOnCell(mate, 5, 11);
    f.PlayerCount = 2;
    f.SideCapacity = sideCapacity;
    return mate;
  }
  // The codes of the messages sent since the last call.
  std::string Codes() {
    std::string c;
    for (const std::string& m : sent) c += m.empty() ? '?' : m[0];
    sent.clear();
    return c;
  }
  static gamedata::NpcRecord& Record() { return gamedata::NpcTable[kMonsterRecord]; }

  uint32_t seed_ = 0;
  gamedata::NpcRecord savedRecord_;
};

// The next Random(n) of the global source, without drawing it.
int32_t PeekRandom(int32_t n) {
  platform::DelphiRandom copy(platform::GlobalRandom().State());
  return copy.Next(n);
}

TEST_F(AutoFightTest, TheGateLetsAFighterThroughWithTwoChancesInN) {
  struct Case {
    uint8_t mode;
    int32_t map, kind;
    int32_t n;  // 0 never, -1 always
  } cases[] = {
      {1, 0, 40001, 5},          {14, 1739900, 38779, 0},  {14, 1713400, 60736, 8}, {14, 1713400, 60730, 3},
      {19, 0, 60268, 8},         {19, 0, 60320, 20},       {20, 0, 60979, 8},        {27, 0, 60395, 8},
      {21, 0, 60452, 8},         {29, 0, 60991, -1},       {29, 0, 40001, 0},        {14, 0, 60736, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    F().BattleMode = c.mode;
    F().BattleMap = c.map;
    Wolf().KindId = c.kind;
    for (uint32_t seed : {1u, 77u, 4000u, 991u}) {
      platform::GlobalRandom().SetState(seed);
      const bool expected = c.n == -1 || (c.n > 0 && PeekRandom(c.n) <= 1);
      EXPECT_EQ(Qo_AiUnit::MayActNow(F(), 0), expected);
    }
  }
  // Fifty side-2 slots in use: N = 10.
  F().BattleMode = 1;
  Wolf().KindId = 40001;
  F().NpcCount = 50;
  platform::GlobalRandom().SetState(5);
  const bool expected = PeekRandom(10) <= 1;
  EXPECT_EQ(Qo_AiUnit::MayActNow(F(), 0), expected);
  EXPECT_THROW(Qo_AiUnit::MayActNow(F(), 250), std::out_of_range);
}

TEST_F(AutoFightTest, RestTests) {
  Wolf().KindId = 30001;
  // A fighter at full life never rests, whatever the draws.
  Wolf().Life = Wolf().MaxLife = 120;
  Wolf().MercenaryOrder = 3;
  for (uint32_t seed = 1; seed < 40; ++seed) {
    platform::GlobalRandom().SetState(seed);
    EXPECT_FALSE(Qo_AiUnit::WantsRest(F(), 0));
  }
  // Careful (order 3) and nearly dead: rests when Random(9) + 1 < 120 div 2.
  Wolf().Life = 1;
  EXPECT_TRUE(Qo_AiUnit::WantsRest(F(), 0));
  // Bleeding, hurt inside, or a kind that never rests.
  Wolf().Status[Human::Bleeding] = 1;
  EXPECT_FALSE(Qo_AiUnit::WantsRest(F(), 0));
  Wolf().Status[Human::Bleeding] = 0;
  for (int32_t kind : {38179, 48004, 44005, 41395, 40116, 40001}) {
    Wolf().KindId = kind;
    EXPECT_FALSE(Qo_AiUnit::WantsRest(F(), 0)) << kind;
  }
  // The own substitute of an own fighter that is not confused always rests.
  Human& sub = Wolf(1);
  sub.KindId = Qo_AiUnit::kSubstituteKind;
  sub.OwnerId = Me().CharId;
  sub.ObjectIndex = 0;
  EXPECT_TRUE(Qo_AiUnit::SubstituteWantsRest(F(), 1));
  // Another player's substitute only with a confused own fighter.
  sub.OwnerId = 7777;
  EXPECT_FALSE(Qo_AiUnit::SubstituteWantsRest(F(), 1));
  EXPECT_FALSE(Qo_AiUnit::SubstituteWantsRest(F(), 0));
}

TEST_F(AutoFightTest, WhoDecidesAndTheRestCommand) {
  // A full gauge and a gate that opens: the fighter acts only where this
  // client drives the side-2 fighters.
  auto drive = [&](int slot) {
    for (uint32_t seed = 1; seed < 200; ++seed) {
      platform::GlobalRandom().SetState(seed);
      if (PeekRandom(F().NpcCount / 10 + 5) > 1) continue;
      Qo_AiUnit::DriveFighter(F(), slot);
      return;
    }
  };
  F().DrivesNpcs = 0;
  drive(0);
  EXPECT_EQ(Codes(), "");
  // The own substitute is driven everywhere: it rests in the owner's name.
  Human& sub = Wolf(1);
  sub.KindId = Qo_AiUnit::kSubstituteKind;
  sub.OwnerId = Me().CharId;
  sub.ObjectIndex = 0;
  Me().Life = 300;
  Me().LeadValue = 60;
  drive(1);
  EXPECT_EQ(Codes(), "\xDE");
  EXPECT_EQ(Me().ActionCode, 0);
  EXPECT_EQ(Me().LeadValue, 0);
  EXPECT_EQ(sub.LeadValue, 0);
  // Another player's substitute is never driven here.
  F().DrivesNpcs = 1;
  sub.OwnerId = 7777;
  sub.LeadValue = 43;
  drive(1);
  EXPECT_EQ(Codes(), "");
  // A marked mercenary, kind 42102, a gauge below 43 and the end of the
  // battle stop the cycle.
  Wolf().MercenaryMarked = 1;
  drive(0);
  Wolf().MercenaryMarked = 0;
  Wolf().LeadValue = 42;
  drive(0);
  Wolf().LeadValue = 43;
  F().ResultCode = 6;
  drive(0);
  EXPECT_EQ(Codes(), "");
}

TEST_F(AutoFightTest, TargetChoice) {
  TQo_Fight& f = F();
  // Players: the own fighter (5,5) and a mate; monsters choose by rules.
  PlaceMate(4);
  f.PlaceOnCell(Wolf(), 5, 8);  // the own fighter and the mate 3 cells away
  Human& other = f.Npcs[1];     // and a fighter of a third camp
  other.Camp = 3;
  f.PlaceOnCell(other, 8, 8);
  f.RebuildAllFighters();
  int32_t d = 0;
  // The ordinary rule: ties go to the later entry.
  EXPECT_EQ(Qo_AiUnit::ChooseTarget(f, 0, d), 3);
  EXPECT_EQ(d, 3);
  EXPECT_EQ(Wolf().TargetPart, 2);
  // The guard scans backwards and stops at the first player it takes: of
  // the equal ones the earlier entry.
  Wolf().KindId = 44001;
  Wolf().TargetSlot = -1;
  EXPECT_EQ(Qo_AiUnit::ChooseTarget(f, 0, d), 1);
  EXPECT_EQ(Wolf().TargetPart, 1);
  Wolf().KindId = 40001;
  other.Camp = 2;
  f.RebuildAllFighters();
  // Weakest first: the mate has less life.
  Wolf().MercenaryOrder = 1;
  Me().Life = 300;
  f.RebuildAllFighters();
  EXPECT_EQ(Qo_AiUnit::ChooseTarget(f, 0, d), 1);
  // Strongest first.
  Wolf().MercenaryOrder = 2;
  EXPECT_EQ(Qo_AiUnit::ChooseTarget(f, 0, d), 0);
  Wolf().MercenaryOrder = 0;
  // Beyond the chase range: dropped.
  Wolf().Behaviour.ChaseRange = 2;
  Wolf().TargetSlot = -1;
  EXPECT_EQ(Qo_AiUnit::ChooseTarget(f, 0, d), -1);
  Wolf().Behaviour.ChaseRange = 20;
  // A previous target that has fallen: no target this turn.
  Wolf().TargetSlot = 1;
  Wolf().TargetPart = 1;
  f.AllFighters[1].Fallen = 1;
  EXPECT_EQ(Qo_AiUnit::ChooseTarget(f, 0, d), -1);
  EXPECT_EQ(Wolf().TargetSlot, -1);
  f.AllFighters[1].Fallen = 0;
  // A fighter that seeks no targets.
  Wolf().Behaviour.SeeksTargets = 0;
  EXPECT_EQ(Qo_AiUnit::ChooseTarget(f, 0, d), -1);
  Wolf().Behaviour.SeeksTargets = 1;
  // A large monster of kind 50001 ten cells away counts as two.
  Human& big = f.Npcs[1];
  big.Camp = 3;
  big.KindId = 50001;
  f.PlaceOnCell(big, 15, 8);
  f.RebuildAllFighters();
  Wolf().TargetSlot = -1;
  EXPECT_EQ(Qo_AiUnit::ChooseTarget(f, 0, d), 3);
  EXPECT_EQ(d, 2);
  EXPECT_EQ(Wolf().TargetPart, 2);
}

// The ordinary scan passes over the fighters no monster may go for: the own
// fighter (5,5) and the mate (5,11) stand three cells from the wolf (5,8);
// the mate, the later entry, wins a tie unless a case takes it out.
TEST_F(AutoFightTest, TheOrdinaryScanLeavesOutWhoMayNotBeTargeted) {
  struct Case {
    const char* what;
    std::function<void(TQo_Fight&)> change;
    int32_t expected;
  };
  const Case cases[] = {
      {"both may be targeted", [](TQo_Fight&) {}, 1},
      {"the mate is hidden", [](TQo_Fight& f) { f.AllFighters[1].Hidden = 1; }, 0},
      {"the mate has fallen", [](TQo_Fight& f) { f.AllFighters[1].Fallen = 1; }, 0},
      {"the mate is not present", [](TQo_Fight& f) { f.AllFighters[1].Present = 0; }, 0},
      {"the mate is of camp 0", [](TQo_Fight& f) { f.AllFighters[1].Camp = 0; }, 0},
      {"the mate is of the wolf's camp", [](TQo_Fight& f) { f.AllFighters[1].Camp = f.Npcs[0].Camp; }, 0},
      {"non-lethal battle, the mate at life 1",
       [](TQo_Fight& f) {
         f.Setup.OutcomeRules[0].NonLethal = 1;
         f.AllFighters[1].Life = 1;
       },
       0},
      {"non-lethal battle, the mate at life 2",
       [](TQo_Fight& f) {
         f.Setup.OutcomeRules[0].NonLethal = 1;
         f.AllFighters[1].Life = 2;
       },
       1},
      {"another non-lethal rule: nobody", [](TQo_Fight& f) { f.Setup.OutcomeRules[0].NonLethal = 2; }, -1},
      {"the wolf of camp 0: nobody", [](TQo_Fight& f) { f.Npcs[0].Camp = 0; }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TQo_Fight& f = F();
    Me().Life = 300;
    PlaceMate(3);
    f.PlaceOnCell(Wolf(), 5, 8);
    Wolf().Camp = 2;
    Wolf().TargetSlot = -1;
    f.Setup.OutcomeRules[0].NonLethal = 0;
    f.RebuildAllFighters();
    c.change(f);
    int32_t d = 0;
    EXPECT_EQ(Qo_AiUnit::ChooseTarget(f, 0, d), c.expected);
  }
}

// In a turn of decisions the choice sees the fighter copies made again.
TEST_F(AutoFightTest, ATurnSeesTheFighterCopiesMadeAgain) {
  TQo_Fight& f = F();
  Human& mate = PlaceMate(4);
  f.PlaceOnCell(mate, 5, 20);
  f.RebuildAllFighters();
  const Qo_AiUnit::TurnScope turn(f);
  int32_t d = 0;
  EXPECT_EQ(Qo_AiUnit::ChooseTarget(f, 0, d), 0);
  EXPECT_EQ(d, 3);
  f.PlaceOnCell(mate, 6, 8);
  f.RebuildAllFighters();
  EXPECT_EQ(Qo_AiUnit::ChooseTarget(f, 0, d), 1);
  EXPECT_EQ(d, 1);
}

// The ordinary scan against the rules taken literally (every entry tested
// in turn, the later one winning a tie), over random battles of 500 entries
// gathered near the fighter: standing or not, camps 0..3, life 0..3, the
// large kinds counting nearer, the safe rows of the zone battles, the
// move-only bands, both non-lethal rules and every sight range.
TEST_F(AutoFightTest, TheOrdinaryScanFindsWhatTheLiteralRulesFind) {
  struct Battle {
    uint8_t mode;
    int32_t map;
  };
  const Battle battles[] = {{1, 0}, {5, 0}, {11, 0}, {5, 9606}, {1, 1733400}, {1, 1733600}};
  std::mt19937 rng(48);
  auto draw = [&](int32_t n) { return static_cast<int32_t>(rng() % static_cast<uint32_t>(n)); };
  TQo_Fight& f = F();
  f.SideCapacity = TQo_Fight::kAllSlots;
  Human& h = Wolf();
  h.MercenaryOrder = 0;
  h.Behaviour.SeeksTargets = 1;
  h.Behaviour.ChaseRange = 255;
  for (int32_t round = 0; round < 3000; ++round) {
    const Battle& b = battles[draw(6)];
    f.BattleMode = b.mode;
    f.BattleMap = b.map;
    const uint8_t nonLethal = static_cast<uint8_t>(draw(3) == 0 ? 1 : 0);
    f.Setup.OutcomeRules[0].NonLethal = nonLethal;
    h.Camp = static_cast<uint8_t>(1 + draw(3));
    h.Row = static_cast<uint8_t>(draw(251));
    h.Col = static_cast<uint8_t>(draw(251));
    h.Behaviour.SightRange = static_cast<uint8_t>(draw(4) == 0 ? draw(256) : draw(12));
    h.TargetSlot = -1;
    h.TargetPart = 0;
    // Entries near the fighter (most within a few cells), some anywhere.
    const int32_t spread = 1 + draw(40);
    for (int32_t i = 0; i < TQo_Fight::kAllSlots; ++i) {
      Human& o = f.AllFighters[i];
      o.Present = draw(10) != 0;
      o.Fallen = draw(10) == 0;
      o.Hidden = draw(10) == 0;
      o.Camp = static_cast<uint8_t>(draw(4));
      o.Life = draw(4);
      static constexpr int32_t kKinds[] = {30001, 30001, 30001, 50001, 50002, 50003, 50004};
      o.KindId = kKinds[draw(7)];
      auto near = [&](int32_t at) { return std::clamp(at + draw(2 * spread + 1) - spread, 0, 250); };
      o.Row = static_cast<uint8_t>(draw(8) == 0 ? draw(251) : near(h.Row));
      o.Col = static_cast<uint8_t>(draw(8) == 0 ? draw(251) : near(h.Col));
    }
    // The rules taken literally.
    int32_t best = h.Behaviour.SightRange, choice = -1;
    for (int32_t i = 0; i < TQo_Fight::kAllSlots; ++i) {
      const Human& o = f.AllFighters[i];
      if (!o.Present || o.Fallen || o.Hidden || o.Camp == 0 || o.Camp == h.Camp) continue;
      if (nonLethal == 1 && o.Life < 2) continue;
      if (Qo_ZoneUnit::InSafeArea(f, o.Row) || Qo_ZoneUnit::InMoveOnlyBand(f, o.Row, o.Col)) continue;
      int32_t di = TQo_Fight::CellDistance(h.Row, h.Col, o.Row, o.Col);
      if (o.KindId == 50001 || o.KindId == 50002) di -= 8;
      if (o.KindId == 50003) di -= 3;
      if (di <= best) {
        best = di;
        choice = i;
      }
    }
    if (choice != -1 && TQo_Fight::CellDistance(h.Row, h.Col, f.AllFighters[choice].Row,
                                                f.AllFighters[choice].Col) > h.Behaviour.ChaseRange)
      choice = -1;
    SCOPED_TRACE(round);
    int32_t d = -1000;
    ASSERT_EQ(Qo_AiUnit::ChooseTarget(f, 0, d), choice);
    ASSERT_EQ(d, best);
    // The same in a turn of decisions, through its index of the entries.
    const Qo_AiUnit::TurnScope turn(f);
    d = -1000;
    h.TargetSlot = -1;
    h.TargetPart = 0;
    ASSERT_EQ(Qo_AiUnit::ChooseTarget(f, 0, d), choice);
    ASSERT_EQ(d, best);
  }
}

TEST_F(AutoFightTest, ActionDecisions) {
  TQo_Fight& f = F();
  f.PlaceOnCell(Wolf(), 5, 6);  // next to the own fighter
  f.RebuildAllFighters();
  struct Case {
    uint16_t a, b, c;
    int32_t kind;
    uint8_t action;
    int32_t effect;
  } cases[] = {
      {10, 5, 5, 40001, 5, 800901},  // special action 5
      {5, 5, 10, 40001, 4, 801401},  // special action 4
      {7, 7, 7, 40001, 2, 0},        // equal tendencies, a kind of 56000 or below: the plain attack
      {7, 7, 7, 57001, 4, 801401},   // a higher kind: special action 4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 1000 + c.a);
    Record().SetU16(109, c.a);
    Record().SetU16(119, c.b);
    Record().SetU16(121, c.c);
    Record().SetU8(81, 3);
    Wolf().KindId = c.kind;
    Wolf().ActionKind = 0;
    Wolf().EffectKind = 0;
    Wolf().LeadValue = 43;
    Wolf().TargetPart = 1;
    int32_t d = 1;
    Qo_AiUnit::DecideAction(f, 0, 0, d);
    EXPECT_EQ(Wolf().ActionKind, c.action);
    if (c.effect) {
      EXPECT_EQ(Wolf().EffectId, c.effect);
    } else {
      EXPECT_EQ(Wolf().EffectId, TQo_Fight::PlainAttackEffect(1, 3));
    }
    EXPECT_EQ(Wolf().LeadValue, 0);
    EXPECT_EQ(Wolf().ActionLevel, 1);
    EXPECT_EQ(Wolf().AreaRow, 5);
    EXPECT_EQ(Wolf().AreaCol, 5);
    EXPECT_EQ(Codes(), "\xD7");
  }
  // A pending action is sent again; one that holds its action only turns.
  Wolf().ActionKind = 2;
  int32_t d = 1;
  Qo_AiUnit::DecideAction(f, 0, 0, d);
  EXPECT_EQ(Codes(), "\xD7");
  Wolf().ActionKind = 0;
  Wolf().Behaviour.HoldsAction = 1;
  Wolf().Direction = 0;
  Qo_AiUnit::DecideAction(f, 0, 0, d);
  EXPECT_EQ(Codes(), "");
  EXPECT_EQ(Wolf().Direction, TQo_Fight::DirectionTo(Me().PixelX, Me().PixelY, Wolf().PixelX, Wolf().PixelY, 0));
  Wolf().Behaviour.HoldsAction = 0;
  // On the target's own cell (d = 0) the plain shape does not attack: the
  // fighter walks to a cell around it.
  f.PlaceOnCell(Wolf(), 5, 5);
  f.RebuildAllFighters();
  d = 0;
  Qo_AiUnit::DecideAction(f, 0, 0, d);
  EXPECT_NE(Codes().find('\xD7'), 0u);
}

// Each skill a fighter tries for its action has its effect made ready in
// the skill manager under the fighter's number (its slot + 1000).
TEST_F(AutoFightTest, EachTriedSkillsEffectIsMadeReadyUnderTheFightersNumber) {
  globals.Keep(PureShow);
  PureShow = nullptr;
  Wex_KFManager kf;
  globals.Set(KFManager, &kf);
  // The manager goes with the test's end; the status animation its first
  // effect brought goes with it.
  struct Release {
    ~Release() {
      KFManager = nullptr;
      FreePureShow();
    }
  } release;
  TQo_Fight& f = F();
  f.PlaceOnCell(Wolf(0), 5, 6);  // next to the own fighter
  f.PlaceOnCell(Wolf(1), 4, 5);
  f.RebuildAllFighters();
  Record().SetU16(123, 1234);  // skill slot 0: skill 1234 at level 50
  Record().SetU16(125, 50);
  const int32_t effect = 1234 * 100 + Wex_KFManager::GetEffectGradeForLevel(1234, 50);
  // The key of the effect made ready for the fighter number, or -1.
  const auto readyFor = [&kf, effect](int32_t number) {
    for (int32_t k = 0; k < kf.KeyCount(); ++k)
      if (kf.Key(k).Id == effect && kf.Key(k).Variant == 0 && kf.Key(k).Owner == number) return k;
    return -1;
  };
  for (const int slot : {0, 1}) {
    SCOPED_TRACE(slot);
    Human& w = Wolf(slot);
    w.KindId = 44003;  // a kind that always tries its first skill
    w.ActionKind = 0;
    w.EffectKind = 0;
    w.TargetSlot = -1;
    EXPECT_EQ(readyFor(slot + 1000), -1);
    for (uint32_t seed = 1; seed < 200 && w.TargetSlot == -1; ++seed) {
      platform::GlobalRandom().SetState(seed);
      if (PeekRandom(f.NpcCount / 10 + 5) > 1) continue;
      w.LeadValue = 43;
      Qo_AiUnit::DriveFighter(f, slot);
    }
    ASSERT_NE(w.TargetSlot, -1);
    EXPECT_NE(readyFor(slot + 1000), -1);
  }
}

// A computer fighter's action that the server started is dropped when this
// client takes the computer's side over (which clears the fighters'
// actions): the fighter's next choice starts its own action in its wind-up.
TEST_F(AutoFightTest, TakingTheComputersSideOverDropsItsActionAndTheNextChoiceWindsUp) {
  TQo_Fight& f = F();
  f.PlaceOnCell(Wolf(), 5, 6);  // next to the own fighter
  f.RebuildAllFighters();
  const auto u32 = [](int32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
    return s;
  };
  // id, action 4 in its first phase, effect 801401 of kind 0, the own
  // fighter's cell twice, direction 0.
  ProcessBattleMessage(0xD7, u32(Wolf().CharId) + std::string{4, 1} + u32(801401) + std::string{0, 5, 5, 5, 5, 0});
  ASSERT_EQ(Wolf().ActionLevel, 1);
  ProcessBattleMessage(0xEB, std::string{1});
  ASSERT_EQ(Wolf().ActionKind, 0);
  ASSERT_EQ(Wolf().ActionLevel, 0);
  Codes();
  Wolf().LeadValue = 43;
  int32_t d = 1;
  Qo_AiUnit::DecideAction(f, 0, 0, d);
  EXPECT_EQ(Codes(), "\xD7");
  EXPECT_EQ(Wolf().ActionLevel, 1);
}

// An action whose effect has reached its hit (recovery) ends at the next
// phase step, so the gauge fills again, for a computer fighter, the own
// fighter and another player alike; one whose effect still plays (strike)
// waits for it.
TEST_F(AutoFightTest, AnActionWhoseEffectEndedEndsAtTheNextPhaseStep) {
  PlaceMate(2);
  for (const auto& [what, side, slot] : {std::tuple{"computer fighter", 2, 0}, std::tuple{"own fighter", 1, 0},
                                         std::tuple{"other player", 1, 1}}) {
    for (uint8_t state : {3, 2}) {
      SCOPED_TRACE(testing::Message() << what << ", phase " << int{state});
      Human& h = side == 2 ? Wolf(slot) : F().Players[slot];
      h.ActionKind = 4;
      h.ActionLevel = state;
      h.ActionTicks = 8;
      F().AdvanceActionBeats(true);
      EXPECT_EQ(h.ActionKind, state == 3 ? 0 : 4);
      EXPECT_EQ(h.ActionLevel, state == 3 ? 0 : 2);
    }
  }
}

TEST_F(AutoFightTest, ApproachAndMovementRefusals) {
  TQo_Fight& f = F();
  // A weak monster gives up on a far destination now and then and stays
  // with an empty gauge.
  Record().SetU32(73, 0);
  platform::GlobalRandom().SetState(3);
  int stayed = 0;
  for (int i = 0; i < 20; ++i) {
    f.PlaceOnCell(Wolf(), 5, 15);
    Wolf().ActionReady = 1;
    f.AutoMoveFighter(0, 5, 5);
    if (Wolf().Col == 15) {
      ++stayed;
      EXPECT_EQ(Wolf().LeadValue, 0);
    }
  }
  EXPECT_GT(stayed, 0);
  EXPECT_LT(stayed, 20);
  sent.clear();
  // A strong one always finds its way on an open field.
  Record().SetU32(73, 2000000);
  f.PlaceOnCell(Wolf(), 5, 12);
  Wolf().ActionReady = 1;
  f.RebuildAllFighters();
  // Seven cells away with a move range of 3: the fighter steps toward the
  // own fighter along its row and tells the server.
  int32_t d = 7;
  Wolf().TargetPart = 1;
  Qo_AiUnit::DecideAction(f, 0, 0, d);
  EXPECT_EQ(d, 7);
  EXPECT_EQ(Codes(), "\xD4");
  EXPECT_EQ(Wolf().ActionKind, 1);
  EXPECT_EQ(Wolf().LeadValue, 0);
  EXPECT_EQ(Wolf().ActionReady, 0);
  EXPECT_LT(Wolf().Col, 12);
  EXPECT_GE(Wolf().Col, 9);
  EXPECT_EQ(Wolf().DestCol ^ f.CellKey(), Wolf().Col);
  // A stationary fighter never approaches.
  Wolf().ActionReady = 1;
  Wolf().Behaviour.Stationary = 1;
  Qo_AiUnit::DecideAction(f, 0, 0, d);
  EXPECT_EQ(Codes(), "");
  // Moving onto the target's own cell is refused: the fighter stays and
  // decides again later.
  f.PlaceOnCell(Wolf(), 5, 6);
  Wolf().MoveRange = 2;  // the only cell it can draw is the target's
  Wolf().ActionKind = 0;
  Wolf().TargetSlot = 0;
  Wolf().TargetPart = 1;
  f.RebuildAllFighters();
  f.AutoMoveFighter(0, 5, 5);
  EXPECT_EQ(Wolf().Row, 5);
  EXPECT_EQ(Wolf().Col, 6);
  EXPECT_EQ(Wolf().LeadValue, 43);
  // A destination beyond the field's edge never puts the fighter off it.
  for (uint32_t seed = 1; seed < 30; ++seed) {
    platform::GlobalRandom().SetState(seed);
    f.PlaceOnCell(Wolf(), 19, 19);
    Wolf().ActionReady = 1;
    Wolf().TargetSlot = -1;
    f.AutoMoveFighter(0, 300, 300);
    EXPECT_LE(Wolf().Row, f.GridSize);
    EXPECT_LE(Wolf().Col, f.GridSize);
  }
  // A fighter that never wanders stays where it is.
  Wolf().Behaviour.Wanders = 0;
  Wolf().Behaviour.Stationary = 0;
  sent.clear();
  Qo_AiUnit::Wander(f, 0);
  EXPECT_EQ(Codes(), "");
}

// The approach's destination is a byte per coordinate: a step left of a
// target on the first column aims at column 255, so the fighter's draws go
// toward the far side, never toward the target.
TEST_F(AutoFightTest, AnApproachPastTheFirstColumnAimsAtTheFarSide) {
  TQo_Fight& f = F();
  Record().SetU32(73, 2000000);  // a strong monster: no give-ups
  f.PlaceOnCell(Me(), 5, 0);
  int wrapped = 0, away = 0;
  for (uint32_t seed = 1; seed < 60; ++seed) {
    platform::GlobalRandom().SetState(seed);
    if (PeekRandom(3) != 0) continue;  // the column's offset is -1
    SCOPED_TRACE(seed);
    ++wrapped;
    f.PlaceOnCell(Wolf(), 5, 3);
    Wolf().ActionReady = 1;
    Wolf().ActionKind = 0;
    Wolf().EffectKind = 0;
    Wolf().Behaviour.Reach = 1;
    Wolf().TargetSlot = 0;
    Wolf().TargetPart = 1;
    f.RebuildAllFighters();
    int32_t d = 3;
    Qo_AiUnit::DecideAction(f, 0, 0, d);
    EXPECT_GE(Wolf().Col, 3);
    if (Wolf().Col > 3) ++away;
  }
  EXPECT_GT(wrapped, 0);
  EXPECT_GT(away, 0);
}

// A wandering fighter on the first column whose draw goes left of it aims
// at a byte's far side: its walk goes right, never stays pinned to the
// column.
TEST_F(AutoFightTest, AWanderPastTheFirstColumnAimsAtTheFarSide) {
  TQo_Fight& f = F();
  Record().SetU32(73, 2000000);  // a strong monster: no give-ups
  int left = 0, away = 0;
  for (uint32_t seed = 1; seed < 200; ++seed) {
    platform::GlobalRandom().SetState(seed);
    // The draws: the row's span and sign, then the column's span and sign.
    platform::DelphiRandom peek(seed);
    const int32_t rowSpan = peek.Next(3), rowSign = peek.Next(3) - 1;
    const int32_t colSpan = peek.Next(3), colSign = peek.Next(3) - 1;
    if (colSpan == 0 || colSign != -1 || rowSpan * rowSign != 0) continue;
    SCOPED_TRACE(seed);
    ++left;
    f.PlaceOnCell(Wolf(), 10, 0);
    Wolf().ActionReady = 1;
    Wolf().ActionKind = 0;
    Wolf().TargetSlot = -1;
    Wolf().Behaviour.Wanders = 1;
    Wolf().Behaviour.Stationary = 0;
    f.RebuildAllFighters();
    Qo_AiUnit::Wander(f, 0);
    if (Wolf().Col > 0) ++away;
  }
  EXPECT_GT(left, 0);
  EXPECT_GT(away, 0);
}

TEST_F(AutoFightTest, BehaviourRecords) {
  struct Case {
    int32_t kind;
    uint8_t mode, order;
    uint32_t strength;
    uint16_t tenLevel;  // the fifteen values and the three skill levels
    uint8_t sight, wanders, reach, stationary, holds, seeks, chase, orderAfter;
  } cases[] = {
      {40001, 1, 0, 9999, 0, 20, 1, 1, 0, 0, 1, 20, 0},        // defaults, a weak record: reach 1
      {40001, 1, 0, 10000, 0, 20, 1, 2, 0, 0, 1, 20, 0},       // strength: reach 2
      {40001, 1, 0, 0, 130, 20, 1, 5, 0, 0, 1, 20, 0},         // skilled: the level band of 130
      {58120, 14, 0, 0, 0, 20, 0, 0, 0, 1, 0, 1, 8},           // mode 14's watcher: order 8
      {43005, 1, 4, 0, 0, 20, 1, 0, 0, 1, 1, 20, 4},           // a mercenary told to hold
      {44005, 1, 0, 0, 0, 20, 1, 17, 1, 0, 1, 20, 0},          // a tower
      {Qo_AiUnit::kSubstituteKind, 1, 0, 0, 0, 30, 1, 1, 0, 0, 1, 20, 0},
      {40001, 29, 0, 0, 0, 40, 1, 1, 0, 0, 1, 40, 0},          // mode 29 sees and chases 40
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 100 + c.mode);
    gamedata::NpcRecord rec;
    rec.SetU32(73, c.strength);
    for (int i = 0; i < 15; ++i) rec.SetU16(93 + 2 * i, c.tenLevel ? 30 : 0);
    for (int k = 0; k < 3; ++k) rec.SetU16(125 + 4 * k, c.tenLevel);
    Record() = rec;
    F().BattleMode = c.mode;
    Wolf().KindId = c.kind;
    Wolf().MercenaryOrder = c.order;
    Qo_AiUnit::InitFighterAi(F(), 0);
    const BehaviourRec& r = F().BehaviourRecs[0];
    EXPECT_EQ(r.SightRange, c.sight);
    EXPECT_EQ(r.Wanders, c.wanders);
    EXPECT_EQ(r.Reach, c.reach);
    EXPECT_EQ(r.Stationary, c.stationary);
    EXPECT_EQ(r.HoldsAction, c.holds);
    EXPECT_EQ(r.SeeksTargets, c.seeks);
    EXPECT_EQ(r.ChaseRange, c.chase);
    EXPECT_EQ(r.Reserved12, 100);
    EXPECT_EQ(Wolf().MercenaryOrder, c.orderAfter);
  }
}

TEST_F(AutoFightTest, TheSubstituteLinksFollowsAndIsReleased) {
  TQo_Fight& f = F();
  Me().MoveRange = 5;
  Me().Wait = 900;
  Me().LeadValue = 10;
  Human& sub = Wolf(1);
  sub.KindId = Qo_AiUnit::kSubstituteKind;
  sub.OwnerId = Me().CharId;
  sub.ObjectIndex = -1;
  Qo_AiUnit::AttachSubstitute(f, 1);
  EXPECT_EQ(sub.ObjectIndex, 0);
  EXPECT_EQ(Me().SubstituteSlot, 1);
  EXPECT_EQ(sub.Row, 5);
  EXPECT_EQ(sub.Col, 5);
  EXPECT_EQ(sub.MoveRange, 5);
  EXPECT_EQ(sub.Wait, 900);
  EXPECT_EQ(Me().Hidden, 1);
  EXPECT_EQ(sub.Hidden, 0);
  // The owner's move pulls the substitute along.
  f.PlaceOnCell(Me(), 7, 7);
  Me().Direction = 3;
  Qo_AiUnit::SubstituteFollowOwner(f, 0);
  EXPECT_EQ(sub.Row, 7);
  EXPECT_EQ(sub.Direction, 3);
  EXPECT_EQ(sub.ActionKind, 1);
  EXPECT_EQ(sub.ActionReady, 0);
  // A click ends the automatic fighting once, with a note.
  f.AutoFight = 1;
  Qo_AiUnit::CancelAutoFight(f);
  EXPECT_EQ(f.AutoFight, 0);
  f.AutoFight = 1;
  Me().Status[Human::Confused] = 1;
  Qo_AiUnit::CancelAutoFight(f);
  EXPECT_EQ(f.AutoFight, 1);
  Me().Status[Human::Confused] = 0;
  // Released: the own fighter stands where the substitute stood, with its gauge.
  f.PlaceOnCell(sub, 9, 4);
  sub.LeadValue = 77;
  Qo_AiUnit::ReleaseSubstitute(f, 1);
  EXPECT_EQ(Me().Row, 9);
  EXPECT_EQ(Me().Col, 4);
  EXPECT_EQ(Me().LeadValue, 77);
  EXPECT_EQ(Me().Hidden, 0);
  EXPECT_EQ(sub.Hidden, 1);
  EXPECT_EQ(Me().SubstituteSlot, -1);
  EXPECT_EQ(sub.ObjectIndex, -1);
  EXPECT_EQ(sub.OwnerId, 0);
  // Another player's substitute without its owner among the players: no
  // link, and hidden on this client.
  Human& other = Wolf(0);
  other.KindId = Qo_AiUnit::kSubstituteKind;
  other.OwnerId = 7777;
  other.ObjectIndex = -1;
  Qo_AiUnit::AttachSubstitute(f, 0);
  EXPECT_EQ(other.ObjectIndex, -1);
  EXPECT_EQ(other.Hidden, 1);
}

TEST_F(AutoFightTest, FleeingFighters) {
  TQo_Fight& f = F();
  Human& w = Wolf();
  w.KindId = 40118;
  w.FleeFlag = 1;
  w.EscapeRow = 0;
  w.EscapeCol = 20;
  w.Name = std::string(20, 'a');
  bool found = false;
  int32_t r = 5, c = 5;
  Qo_AiUnit::FleeDestination(f, 0, found, r, c);
  EXPECT_TRUE(found);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(c, 20);
  EXPECT_EQ(w.MercenaryOrder, 7);
  EXPECT_EQ(w.TargetSlot, -1);
  // Not yet on an escape cell: it stays.
  Qo_AiUnit::CheckFled(f, 0);
  EXPECT_EQ(w.Present, 1);
  // With an owner it never leaves.
  f.Grid(w.Row, w.Col).EscapeCell = 1;
  w.OwnerId = 6000;
  Qo_AiUnit::CheckFled(f, 0);
  EXPECT_EQ(w.Present, 1);
  w.OwnerId = 0;
  Qo_AiUnit::CheckFled(f, 0);
  EXPECT_EQ(w.Present, 0);
  EXPECT_EQ(w.Fled, 1);
  EXPECT_EQ(w.FleeFlag, 0);
  EXPECT_EQ(f.OutcomeCheck, 1);
  ASSERT_FALSE(notes.Notices.empty());
  EXPECT_EQ(notes.Notices.back().text, std::string(20, 'a') + "逃跑");
  // Other kinds do not flee.
  found = false;
  Wolf(1).FleeFlag = 1;
  Qo_AiUnit::FleeDestination(f, 1, found, r, c);
  EXPECT_FALSE(found);
}

// A building of camp 1 in the slot, its corner at (row, col).
FieldObject& Building(TQo_Fight& f, int32_t slot, uint16_t kind, uint16_t row, uint16_t col) {
  FieldObject& o = f.FieldObjects[slot];
  o.Present = 1;
  o.Kind = kind;
  o.Word = 1;
  o.Row = row;
  o.Col = col;
  o.Camp = 1;
  f.FieldObjectCount = std::max(f.FieldObjectCount, slot + 1);
  return o;
}

TEST_F(AutoFightTest, BuildingTargets) {
  TQo_Fight& f = F();
  Human& w = Wolf();  // camp 2 on (5, 8)
  w.Behaviour.SightRange = 10;
  w.Behaviour.SeeksTargets = 1;
  w.Behaviour.ChaseRange = 20;
  Building(f, 0, 45001, 5, 12);              // 4 away
  Building(f, 1, 45001, 9, 8);               // 4 away, later: wins the tie
  Building(f, 2, 46001, 5, 9);               // a trap
  Building(f, 3, 45001, 5, 7).Camp = 2;      // its own camp's
  Building(f, 4, 45001, 6, 8).State = 2;     // destroyed
  Building(f, 5, 45001, 5, 6).Present = 0;   // an empty slot
  int32_t d = 0;
  EXPECT_EQ(Qo_ZoneUnit::ChooseObjectTarget(f, 0, d), 1);
  EXPECT_EQ(d, 4);
  EXPECT_EQ(w.TargetPart, 3);
  // In a zone battle a building whose corner lies in the safe rows is no
  // target, however near.
  f.BattleMode = 5;
  Building(f, 6, 45001, 90, 8);
  w.Row = 91;
  w.TargetSlot = -1;
  EXPECT_EQ(Qo_ZoneUnit::ChooseObjectTarget(f, 0, d), -1);
  f.FieldObjects[6].Row = 87;
  EXPECT_EQ(Qo_ZoneUnit::ChooseObjectTarget(f, 0, d), 6);
  f.FieldObjects[6].Present = 0;
  f.BattleMode = 1;
  w.Row = 5;
  struct Case {
    const char* name;
    uint8_t sight, seeks, chase;
    int32_t remembered;
    int32_t result, targetSlot;
  } cases[] = {
      {"out of sight: the building gone for before", 3, 1, 20, 0, 0, 0},
      {"out of sight, nothing remembered", 3, 1, 20, -1, -1, -1},
      {"the remembered building destroyed", 10, 1, 20, 4, -1, -1},
      {"beyond the chase range", 10, 1, 3, -1, -1, -1},
      {"seeks no targets", 10, 0, 20, -1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.Behaviour.SightRange = c.sight;
    w.Behaviour.SeeksTargets = c.seeks;
    w.Behaviour.ChaseRange = c.chase;
    w.TargetPart = 3;
    w.TargetSlot = c.remembered;
    EXPECT_EQ(Qo_ZoneUnit::ChooseObjectTarget(f, 0, d), c.result);
    EXPECT_EQ(w.TargetSlot, c.targetSlot);
  }
}

TEST_F(AutoFightTest, AreaTargets) {
  TQo_Fight& f = F();
  Human& w = Wolf();  // camp 2 on (5, 8)
  w.Behaviour.SightRange = 10;
  w.Behaviour.SeeksTargets = 1;
  w.Behaviour.ChaseRange = 20;
  auto area = [&f](int32_t slot, int32_t row, int32_t col, uint8_t camp) -> FieldArea& {
    FieldArea& a = f.FieldAreas[slot];
    a.Present = 1;
    a.LastRow = row;
    a.LastCol = col;
    a.Camp = camp;
    f.AreaCount = std::max(f.AreaCount, slot + 1);
    return a;
  };
  area(0, 5, 12, 1);
  area(1, 9, 8, 1);
  area(2, 5, 9, 2);            // its own camp's
  area(3, 5, 10, 1).State = 2;  // destroyed
  int32_t d = 0;
  EXPECT_EQ(Qo_BoatUnit::ChooseAreaTarget(f, 0, d), 1);
  EXPECT_EQ(d, 4);
  EXPECT_EQ(w.TargetPart, 4);
  // Out of sight, the area gone for before stays the target with chance 8 in 9.
  w.Behaviour.SightRange = 3;
  w.TargetSlot = 0;
  const bool kept = PeekRandom(9) > 0;
  EXPECT_EQ(Qo_BoatUnit::ChooseAreaTarget(f, 0, d), kept ? 0 : -1);
  // A destroyed remembered area is forgotten.
  w.TargetSlot = 3;
  EXPECT_EQ(Qo_BoatUnit::ChooseAreaTarget(f, 0, d), -1);
  EXPECT_EQ(w.TargetSlot, -1);
  w.Behaviour.SightRange = 10;
  w.Behaviour.ChaseRange = 3;
  EXPECT_EQ(Qo_BoatUnit::ChooseAreaTarget(f, 0, d), -1);
}

TEST_F(AutoFightTest, GuardsGoForBuildingsAndLargeFightersForAreas) {
  TQo_Fight& f = F();
  Building(f, 1, 45001, 5, 11);
  FieldArea& a = f.FieldAreas[2];
  a.Present = 1;
  a.LastRow = 5;
  a.LastCol = 11;
  a.Camp = 1;
  f.AreaCount = 3;
  struct Case {
    int32_t kind;
    int32_t target;
    uint8_t part;
  } cases[] = {{44001, 1, 3}, {50002, 2, 4}, {47001, 0, 1}, {40001, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Human& w = Wolf();
    w.KindId = c.kind;
    w.Behaviour.SightRange = 10;
    w.Behaviour.SeeksTargets = 1;
    w.Behaviour.ChaseRange = 20;
    w.TargetPart = 0;
    w.TargetSlot = -1;
    bool decided = false;
    for (int tries = 0; tries < 200 && !decided; ++tries) {
      w.LeadValue = 43;
      w.Row = 5;
      w.Col = 8;
      Qo_AiUnit::DriveFighter(f, 0);
      decided = w.TargetSlot != -1;
    }
    ASSERT_TRUE(decided);
    EXPECT_EQ(w.TargetSlot, c.target);
    EXPECT_EQ(w.TargetPart, c.part);
  }
}

// A crowded battle of 250 players (camps 1 and 3) against 250 computer
// fighters on a whole field with slow, blocked and unusable cells, where
// each computer fighter in turn chooses its target and then acts,
// approaches or wanders, for two turns (the fighter copies made again in
// between): what the turns decide stays what it has always been. The
// outcome is a checksum of every computer fighter's cell, facing, target,
// path, destination and action, the messages sent, the move and pressure
// values of every cell and the random source's state.
TEST_F(AutoFightTest, ACrowdedTurnDecidesWhatItAlwaysDecided) {
  delete QoFight;
  QoFight = new TQo_Fight();
  TQo_Fight& f = *QoFight;
  crowded_battle::FillCrowdedBattle(f, {.seed = 171, .unusable = 2, .blocked = 2, .slow = 6, .mixed = true});
  platform::GlobalRandom().SetState(99);
  sent.clear();

  uint64_t h = 1469598103934665603ULL;
  auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ULL; };
  std::string codes;
  for (int turn = 0; turn < 2; ++turn) {
    crowded_battle::CrowdedTurn(f);
    for (const Human& n : std::span(&f.Npcs[0], 250)) {
      mix(n.Row), mix(n.Col), mix(n.Direction), mix(static_cast<uint32_t>(n.TargetSlot)), mix(n.TargetPart);
      mix(n.DestRow), mix(n.DestCol), mix(n.LeadValue), mix(n.ActionKind), mix(static_cast<uint32_t>(n.EffectId));
      mix(n.PathCount), mix(n.PathEnd);
      for (const Human::PathStep& s : n.Path) mix(s.Row), mix(s.Col);
    }
    // The messages' codes (their bytes carry the clock).
    for (const std::string& m : sent) {
      codes += m.empty() ? '?' : m[0];
      mix(m.empty() ? 0U : static_cast<uint8_t>(m[0]));
    }
    sent.clear();
    for (int r = -1; r <= f.GridSize; ++r)
      for (int c = -1; c <= f.GridSize; ++c) {
        mix(f.MoveValueAt(r, c));
        mix(f.PressureAt(r, c).PressureTotal), mix(f.PressureAt(r, c).PressureAgainst);
      }
    mix(platform::GlobalRandom().State());
    f.RebuildAllFighters();
    for (Human& n : std::span(&f.Npcs[0], 250)) {
      n.ActionReady = 1;
      n.LeadValue = 43;
      n.ActionKind = 0;
    }
  }
  // The turns act on targets, approach them and wander.
  EXPECT_NE(codes.find('\xD7'), std::string::npos);
  EXPECT_NE(codes.find('\xD4'), std::string::npos);
  EXPECT_EQ(h, 10413250724436634158ULL);
}

// Two crowded turns with a change between them: the computer fighter that
// stayed on its cell in the first turn finds, in the second, a wall of
// blocked cells beside it and a player moved next to it, and its mates
// whatever the first turn left. The second turn's moves follow the change
// (they differ from those without it) and are those of the same turns whose
// move maps a textbook breadth-first search makes afresh at every build: no
// map of the first turn is taken for one of the second.
TEST_F(AutoFightTest, ATurnAfterTheFieldOrAFighterChangedFollowsTheChange) {
  auto turns = [&](bool change, Qo_ChipUnit::MoveMapBuilder builder) {
    delete QoFight;
    QoFight = new TQo_Fight();
    TQo_Fight& f = *QoFight;
    crowded_battle::FillCrowdedBattle(f, {.seed = 171, .unusable = 2, .blocked = 2, .slow = 6, .mixed = true});
    platform::GlobalRandom().SetState(99);
    const Qo_ChipUnit::MoveMapBuilder own = Qo_ChipUnit::UseMoveMapBuilder(builder);
    std::vector<std::pair<uint8_t, uint8_t>> before;
    for (const Human& n : std::span(&f.Npcs[0], 250)) before.emplace_back(n.Row, n.Col);
    crowded_battle::CrowdedTurn(f);
    int stayed = 0;
    while (stayed < 249 && before[static_cast<size_t>(stayed)] != std::pair{f.Npcs[stayed].Row, f.Npcs[stayed].Col})
      ++stayed;
    if (change) {
      const Human& n = f.Npcs[stayed];
      for (int c = -3; c <= 3; ++c)
        if (f.CellUsable(n.Row - 2, n.Col + c)) f.Grid(n.Row - 2, n.Col + c).CellFlag = 99;
      Human& p = f.Players[0];
      f.LowerCellScores1(1, p.Row, p.Col, p.Camp, 0);
      f.PlaceOnCell(p, std::min(n.Row + 2, int{f.GridSize}), n.Col);
      f.RaiseCellScores2(1, p.Row, p.Col, p.Camp, 0);
    }
    f.RebuildAllFighters();
    for (Human& n : std::span(&f.Npcs[0], 250)) {
      n.ActionReady = 1;
      n.LeadValue = 43;
      n.ActionKind = 0;
    }
    crowded_battle::CrowdedTurn(f);
    Qo_ChipUnit::UseMoveMapBuilder(own);
    std::vector<int> outcome{stayed};
    for (const Human& n : std::span(&f.Npcs[0], 250)) {
      outcome.insert(outcome.end(), {n.Row, n.Col, n.Direction, n.TargetSlot, n.TargetPart, n.PathCount});
      for (const Human::PathStep& s : n.Path) outcome.insert(outcome.end(), {s.Row, s.Col});
    }
    for (int r = 0; r <= f.GridSize; ++r)
      for (int c = 0; c <= f.GridSize; ++c)
        outcome.insert(outcome.end(), {f.MoveValueAt(r, c), f.PressureAt(r, c).PressureTotal});
    return outcome;
  };
  const std::vector<int> changed = turns(true, nullptr);
  // Some fighter stayed, so its second map is built on the same cell.
  EXPECT_LT(changed[0], 249);
  EXPECT_NE(changed, turns(false, nullptr));
  EXPECT_EQ(changed, turns(true, textbook_move_map::TextbookMoveMap));
}

}  // namespace auto_fight_test

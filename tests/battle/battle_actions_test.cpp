// The action request 0xD7 (its pace, firearm shots, training pills, the
// battle-mode-15 and -19 forms, the driven side-2 fighters), the hit lists
// 0xD8 and 0xDF as the server decodes them, and the action effect set-up
// with the weapon-school rules.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/battle_feature_hooks.h"
#include "battle/qm_qo.h"
#include "battle/qo_battlelink.h"
#include "battle_fixture.h"
#include "gamedata/const_records.h"
#include "loopback/loopback_server.h"
#include "protocol/battle_keys.h"
#include "protocol/qm_msgsender.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "world/npc_hooks.h"

namespace battle_actions_test {

using loopback::LoopbackServer;
using test_support::Hex;

constexpr uint32_t kBattleId = 4242;
constexpr int32_t kOwnId = 5000;

class BattleActionsTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    MakeBattle();
  }
  // A new battle: the own fighter set to act and the pace as at the start of
  // the run.
  virtual void MakeBattle() {
    BattleAttackPace = TBattleAttackPace{};
    delete QoFight;
    QoFight = new TQo_Fight();
    TQo_Fight& f = *QoFight;
    f.BattleMode = 1;
    f.BattleKeyBase = BattleKeys::KeyBaseOf(kBattleId);
    MakeField(f, 100);
    Human& me = f.Players[0];
    me.Present = 1;
    me.CharId = me.KindId = kOwnId;
    me.Camp = 1;
    me.Row = 10;
    me.Col = 10;
    me.Direction = 6;
    me.ActionKind = 3;
    me.ActionLevel = 2;
    me.EffectId = 100601;
    me.EffectKind = 4;
    me.EffectLevel = 10;
    me.TargetRow = 20;
    me.TargetCol = 21;
    f.ClickRow = 22;
    f.ClickCol = 23;
    f.PlayerCount = 1;
  }
  // The action request the last send made, as the server reads it.
  LoopbackServer::BattleActionRequest Decoded(const std::string& m) {
    EXPECT_EQ(m.size(), 28u);
    EXPECT_EQ(static_cast<uint8_t>(m[0]), 0xD7);
    const auto a = LoopbackServer::DecodeBattleAction(m.substr(1), kOwnId, kBattleId);
    EXPECT_TRUE(a.has_value());
    return a.value_or(LoopbackServer::BattleActionRequest{});
  }
  std::vector<std::string> Notes() const {
    std::vector<std::string> v;
    for (const auto& n : notes.Notices) v.push_back(n.text);
    return v;
  }
};

// With the debug switch of the own role's record on, each action request
// sent notes its effect id and kind.
TEST_F(BattleActionsTest, TheDebugSwitchNotesTheEffectOfEachActionSent) {
  globals.Keep(BattleHooks);
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    MakeBattle();
    notes.Notices.clear();
    BattleHooks.DebugInfoOn = [on] { return on; };
    EXPECT_NE(Send(0xD7), "");
    EXPECT_EQ(Notes(), on ? std::vector<std::string>{" ID: 100601 Style: 4"} : std::vector<std::string>{});
  }
}

TEST_F(BattleActionsTest, OwnRequestCarriesTheActionAndTheKeyedAimedCell) {
  Me().PendingItemId = 28180;
  Me().PendingItemWord = 0x0102;
  Me().PendingItemState = 7;
  const std::string m = Send(0xD7);
  ASSERT_EQ(m.size(), 28u);
  EXPECT_EQ(Hex(m.substr(0, 14)), "D7 88 13 00 00 03 02 F9 88 01 00 04 14 15");
  EXPECT_EQ(Hex(m.substr(16, 6)), "06 14 6E 02 01 07");
  EXPECT_EQ(Hex(m.substr(26)), "0A 00");
  // The aimed cell travels keyed; the server reads it back.
  EXPECT_FALSE(static_cast<uint8_t>(m[14]) == 22 && static_cast<uint8_t>(m[15]) == 23);
  const auto a = Decoded(m);
  EXPECT_EQ(a.fighterId, kOwnId);
  EXPECT_EQ(a.aimRow, 22);
  EXPECT_EQ(a.aimCol, 23);
  EXPECT_EQ(a.serial, static_cast<uint32_t>(sender.Serial));
  // Under the turn mark of a flagged scene battle: nothing before the mark,
  // one request with it.
  role.SceneBattleFlag = 1;
  EXPECT_EQ(Send(0xD7), "");
  Me().TurnGranted = 1;
  EXPECT_NE(Send(0xD7), "");
  EXPECT_EQ(Me().TurnGranted, 0);
}

TEST_F(BattleActionsTest, EffectRulesBeforeTheRequest) {
  // Effect 1 becomes 390201 and sends nothing.
  Me().EffectId = 1;
  EXPECT_EQ(Send(0xD7), "");
  EXPECT_EQ(Me().EffectId, 390201);
  // A plain attack (grade 0) without a school weapon: 801201.
  Me().EffectId = 100600;
  EXPECT_EQ(Decoded(Send(0xD7)).effectId, 801201);
  // The nine effects sent with action kind 16; kind 27 goes as 3; the kept
  // kind comes back afterwards.
  Me().EffectId = 230601;
  Me().ActionKind = 4;
  EXPECT_EQ(Decoded(Send(0xD7)).actionKind, 16);
  EXPECT_EQ(Me().ActionKind, 4);
  Me().EffectId = 100601;
  Me().ActionKind = 27;
  EXPECT_EQ(Decoded(Send(0xD7)).actionKind, 3);
  EXPECT_EQ(Me().ActionKind, 27);
  // Battle mode 5, side role 2: a martial art goes as the plain war effect.
  F().BattleMode = 5;
  Me().SideRole = 2;
  Me().ActionKind = 3;
  const auto a = Decoded(Send(0xD7));
  EXPECT_EQ(a.actionKind, 2);
  EXPECT_EQ(a.effectId, 801201);
  EXPECT_EQ(a.effectLevel, 0);
  EXPECT_EQ(Me().ActionKind, 3);
  // The item actions become effect 801001 of kind 6.
  F().BattleMode = 1;
  Me().SideRole = 0;
  Me().PendingItemId = 28271;
  const auto item = Decoded(Send(0xD7));
  EXPECT_EQ(item.effectId, 801001);
  EXPECT_EQ(item.actionKind, 6);
  EXPECT_EQ(F().CurCommand.Kind, 12);
  // Items kept only with certain effects are dropped with others.
  Me().EffectId = 100601;
  Me().PendingItemId = 58179;
  Me().PendingItemWord = 5;
  F().PendingItemUse = 1;
  EXPECT_EQ(Decoded(Send(0xD7)).itemId, 0);
  EXPECT_EQ(Me().PendingItemWord, 0);
  EXPECT_EQ(F().PendingItemUse, 0);
  Me().EffectId = 361301;
  Me().PendingItemId = 16020;
  EXPECT_EQ(Decoded(Send(0xD7)).itemId, 16020);
}

TEST_F(BattleActionsTest, PaceOfTheOwnAttacksHoldsBackTheRequestAndItsHitList) {
  globals.Keep(BattleRuleHooks);
  BattleRuleHooks.FrameRate = [] { return 49; };  // a frame of 20 ms
  // The own side's last action was this skill (the action's effect ended).
  F().LastActionSkill = Me().EffectId;
  // Move 100601 (19 frames at pace 25, 9 of them slow) at the slowest pace:
  // (19 - 9) x (5 + 20) + 9 x (20 + 30) = 700 ms, requests 1200 ms apart.
  // The first request of the run always passes.
  EXPECT_NE(Send(0xD7), "");
  EXPECT_EQ(BattleAttackPace.CurrentArtInterval, 700);
  qm_NowTime += 1000;
  EXPECT_EQ(Send(0xD7), "");
  EXPECT_EQ(BattleAttackPace.AttackThrottled, 1);
  EXPECT_TRUE(Notes().empty());
  EXPECT_EQ(Send(0xD8), "");
  EXPECT_EQ(Send(0xDF), "");
  qm_NowTime += 200;  // 1200 since the request that passed
  EXPECT_NE(Send(0xD7), "");
  EXPECT_EQ(BattleAttackPace.AttackThrottled, 0);
  // The hit list that lands waits 0.75 * (0.7 - 0.3) s after the request;
  // a further beat does not.
  qm_NowTime += 290;
  EXPECT_EQ(Send(0xD8), "");
  EXPECT_NE(Send(0xDF), "");
  qm_NowTime += 30;
  EXPECT_NE(Send(0xD8), "");
  // An action of another skill than the last is not paced.
  Me().EffectId = 100701;
  EXPECT_NE(Send(0xD7), "");
}

TEST_F(BattleActionsTest, TheActionTimeFollowsTheSkillsPaceLevel) {
  globals.Keep(BattleRuleHooks);
  BattleRuleHooks.FrameRate = [] { return 49; };
  BattleRuleHooks.OwnMadeSkillWeight = [](int32_t id) { return id == 12345 ? 24 : 0; };
  struct Case {
    const char* name;
    int32_t skill;
    uint16_t level;
    bool knows3004;
    int32_t effectTime, limit;  // ms
  } cases[] = {
      {"slowest without skill 3004", 100601, 450, false, 700, 1200},
      {"level 10 with skill 3004", 100601, 10, true, 700, 1200},
      {"level 70 with skill 3004", 100601, 70, true, 10 * (3 + 20) + 9 * (20 + 18), 572 + 100},
      {"level 450 with skill 3004", 100601, 450, true, 10 * 20 + 9 * 20, 380 + 45},
      // Move 112501: 10 frames at pace 30, 6 of them slow.
      {"full-pace skill", 112501, 0, false, 4 * 20 + 6 * 20, 200 + 45},
      {"player-made skill of weight 24", 1234501, 0, false, (30 + 20) * 24, 1200 + 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeBattle();
    role.FSkills = {};
    if (c.knows3004) role.FSkills[7].SkillId = 3004;
    Me().EffectId = c.skill;
    Me().EffectLevel = c.level;
    F().LastActionSkill = c.skill;
    EXPECT_NE(Send(0xD7), "");
    EXPECT_EQ(BattleAttackPace.CurrentArtInterval, c.effectTime);
    qm_NowTime += c.limit - 1;
    EXPECT_EQ(Send(0xD7), "");
    qm_NowTime += 1;
    EXPECT_NE(Send(0xD7), "");
  }
}

TEST_F(BattleActionsTest, FirearmShotsReloadAndNoteAnEmptyWeapon) {
  struct Case {
    uint16_t weapon;
    int a, b;  // the weapon record's load (word's low byte div 4) and byte
    bool reload, emptyNote;
  } cases[] = {
      {14905, 3, 2, true, false},  {14902, 3, 2, false, false}, {14901, 3, 1, true, false},
      {14908, 0, 1, true, true},   {14903, 0, 5, false, true},  {14910, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weapon * 100 + c.a * 10 + c.b);
    notes.Notices.clear();
    BattleAttackPace.ShotCounter = 5;
    Me().WeaponId = c.weapon;
    Me().ShotTimer = std::make_shared<KTime>();
    Me().ShotTimer->EffectOn = 1;
    role.Equip[5].ItemId = c.weapon;
    role.Equip[5].Word = static_cast<uint16_t>(0x0300 + c.a * 4);
    role.Equip[5].ItemByte = static_cast<uint8_t>(c.b);
    F().CurCommand.Kind = 3;
    EXPECT_NE(Send(0xD7), "");  // the shot is requested even when empty
    EXPECT_EQ(Me().ShotTimer->EffectOn, 0);
    EXPECT_EQ(BattleAttackPace.ShotCounter, c.reload ? 1 : 0);
    EXPECT_EQ(F().CurCommand.Kind, c.reload ? 0 : 3);
    EXPECT_EQ(Notes(), c.emptyNote ? std::vector<std::string>{"已无弹药,请装填.."} : std::vector<std::string>{});
  }
  // Effect 398001 goes with kind 4 and level 1 when a firearm shoots; the
  // running shot timer with another weapon leaves the kind and level.
  for (const uint16_t weapon : {uint16_t{14910}, uint16_t{14912}}) {
    SCOPED_TRACE(weapon);
    qm_NowTime += 5000;
    Me().WeaponId = weapon;
    Me().ShotTimer->EffectOn = 1;
    Me().EffectId = 398001;
    Me().EffectKind = 2;
    Me().EffectLevel = 7;
    const auto a = Decoded(Send(0xD7));
    EXPECT_EQ(a.effectKind, weapon == 14910 ? 4 : 2);
    EXPECT_EQ(a.effectLevel, weapon == 14910 ? 1 : 7);
  }
}

// A reload builds the command table again from the role's skills (and a
// shot without one leaves the table as it was).
TEST_F(BattleActionsTest, AFirearmReloadRebuildsTheCommandTable) {
  constexpr uint16_t kStep = 3001;  // the skill of command slot 5 (button 17)
  for (const bool reload : {true, false}) {
    SCOPED_TRACE(reload ? "reload" : "no reload");
    MakeBattle();
    role.FSpecialSkills = {};
    role.FSpecialSkills[5] = kStep;
    Me().WeaponId = 14901;
    Me().ShotTimer = std::make_shared<KTime>();
    Me().ShotTimer->EffectOn = 1;
    role.Equip[5].ItemId = 14901;
    role.Equip[5].Word = 0x0300 + 3 * 4;
    role.Equip[5].ItemByte = reload ? 1 : 5;
    EXPECT_NE(Send(0xD7), "");
    const TableStructure& steps = F().CommandTable[17];
    EXPECT_EQ(steps.Skills[1].SkillId, reload ? kStep : 0);
    EXPECT_EQ(F().CommandTable[21].SkillCount, reload ? 10 : 0);
  }
}

TEST_F(BattleActionsTest, TrainingPillsStartOnce) {
  role.TrainingPillBattleUse = 1;  // chosen from the quick-use bar
  Me().PendingItemId = 28203;
  EXPECT_NE(Send(0xD7), "");
  EXPECT_EQ(Notes(), (std::vector<std::string>{"「练功丹」药效开始", "开始,自动使用「练功丹」"}));
  EXPECT_EQ(role.FAutoPill1, 1);
  EXPECT_EQ(role.FTimers[0].EffectOn, 1);
  EXPECT_EQ(role.FTimers[0].EffectSeconds, 7200);
  // Running already: the request goes, nothing starts again.
  notes.Notices.clear();
  role.FTimers[0].EffectStart = 1;
  EXPECT_NE(Send(0xD7), "");
  EXPECT_TRUE(Notes().empty());
  EXPECT_EQ(role.FTimers[0].EffectStart, 1u);
  // The first pill: its own timer, 1200 s, no automatic use.
  Me().PendingItemId = 28202;
  EXPECT_NE(Send(0xD7), "");
  EXPECT_EQ(Notes(), std::vector<std::string>{"「煞气不减丹」药效开始"});
  EXPECT_EQ(role.FTimers[3].EffectSeconds, 1200);
  // Its end is the pill's line, not the automatic charge's report (the
  // role's lines go to the note window, as the game stage wires them).
  globals.Keep(NpcHooks);
  NpcHooks.AddNote = [](const std::string& text, uint8_t colour) { AddNote(text, colour); };
  notes.Notices.clear();
  sent.clear();
  qm_NowTime += 1200001;
  role.PillTimersTick(13000);  // in the caves, where the training pill goes on
  EXPECT_EQ(Notes(), std::vector<std::string>{"「煞气不减丹」药效已过"});
  EXPECT_TRUE(sent.empty());
}

TEST_F(BattleActionsTest, SideTwoRequests) {
  TQo_Fight& f = F();
  Human& wolf = f.Npcs[2];
  wolf.Present = 1;
  wolf.KindId = 40001;
  wolf.CharId = 100240001;
  wolf.ActionKind = 2;
  wolf.EffectId = 200100;
  wolf.AreaRow = 30, wolf.AreaCol = 31;
  // A computer fighter: its own id, the cell plain; grade 0 becomes grade 1.
  std::string m = Send(0xD7, 1, 2);
  ASSERT_EQ(m.size(), 28u);
  EXPECT_EQ(Hex(m.substr(14, 2)), "1E 1F");
  EXPECT_EQ(Decoded(m).fighterId, 100240001);
  EXPECT_EQ(wolf.EffectId, 200101);
  // Towers and traps never send.
  for (const int32_t kind : {44005, 44017, 41395}) {
    wolf.KindId = kind;
    EXPECT_EQ(Send(0xD7, 1, 2), "") << kind;
  }
  // A player's substitute sends its owner's id and keyed cells, and only
  // while the own fighter holds the turn mark of a flagged scene battle.
  wolf.KindId = 38179;
  wolf.ObjectIndex = 0;
  EXPECT_EQ(Send(0xD7, 1, 2), "");
  role.SceneBattleFlag = 1;
  EXPECT_EQ(Send(0xD7, 1, 2), "");
  Me().TurnGranted = 1;
  const auto a = Decoded(Send(0xD7, 1, 2));
  EXPECT_EQ(a.fighterId, kOwnId);
  EXPECT_EQ(a.aimRow, 30);
  EXPECT_EQ(a.aimCol, 31);
  EXPECT_EQ(Me().TurnGranted, 0);
}

// The war panel's command states the own war-mode actions set.
std::vector<uint8_t> WarPanelStates;

TEST_F(BattleActionsTest, BattleModes15And19SendOtherMessages) {
  WarPanelStates.clear();
  test_support::ScopedGlobal<void (*)(uint8_t)> panel(BattleFeatureHooks.SetWarPanelCommandState,
                                                      [](uint8_t state) { WarPanelStates.push_back(state); });
  TQo_Fight& f = F();
  f.BattleMode = 15;
  // From the safe area (rows 90 and on) every request is refused with a note.
  Me().Row = 93;
  for (const uint8_t sub : {0, 1}) {
    notes.Notices.clear();
    EXPECT_EQ(Send(0xD7, sub, 0), "");
    EXPECT_EQ(Notes(), std::vector<std::string>{"安全区域范围攻击无效"});
  }
  Me().Row = 50;
  Me().EffectId = 800901;
  EXPECT_EQ(Send(0xD7), "");  // no turn mark
  Me().TurnGranted = 1;
  EXPECT_EQ(Hex(Send(0xD7)), "9B 26 14 15");
  EXPECT_EQ(Me().TurnGranted, 0);

  f.BattleMode = 19;
  Me().EffectId = 100601;
  EXPECT_EQ(Hex(Send(0xD7)), "D1 07 88 13 00 00 EE 03 14 00 15 00 00 00 00 00");
  // The war-mode action: only under the turn mark, which stays.
  Me().AreaRow = 7, Me().AreaCol = 8;
  Me().EffectId = 801201;
  EXPECT_EQ(Send(0xD7), "");
  role.SceneBattleFlag = 1;
  Me().TurnGranted = 1;
  EXPECT_EQ(Hex(Send(0xD7)), "D1 0A 88 13 00 00 07 00 08 00 06");
  EXPECT_EQ(Me().TurnGranted, 1);
  // No effect chosen and no continuous action: the command is dropped as
  // a right click at the screen's corner drops it (the pending panel
  // command and the queued command go too).
  const auto rightClickAtTheCorner = [&f] {
    EXPECT_EQ(f.MouseX, 0);
    EXPECT_EQ(f.MouseY, 0);
    EXPECT_EQ(f.Clicked, 1);
    EXPECT_EQ(f.ClickButton, 1);
  };
  f.MouseMoveOnField(300, 200);
  Me().EffectId = 0;
  f.CurCommand.Kind = 3;
  f.CurCommand.QueuedCommand[3] = 1;
  EXPECT_EQ(Send(0xD7), "");
  EXPECT_EQ(Me().EffectId, 801201);
  EXPECT_EQ(f.CurCommand.Kind, 0);
  EXPECT_EQ(f.CurCommand.QueuedCommand[3], 0);
  rightClickAtTheCorner();
  // The war panel arms its attack again.
  EXPECT_EQ(WarPanelStates, std::vector<uint8_t>{0});
  // The war-mode effect outside its action: the continuous action ends too.
  f.MouseUpOnField();
  f.MouseMoveOnField(300, 200);
  Me().ActionKind = 2;
  f.ContinuousAction = 1;
  EXPECT_EQ(Send(0xD7), "");
  EXPECT_EQ(f.ContinuousAction, 0);
  rightClickAtTheCorner();
  EXPECT_EQ(WarPanelStates, (std::vector<uint8_t>{0, 0}));
  // No effect chosen under a continuous action: the action goes on and the
  // war panel's attack is chosen.
  f.MouseUpOnField();
  Me().EffectId = 0;
  Me().ActionKind = 3;
  f.ContinuousAction = 1;
  Me().TurnGranted = 1;
  EXPECT_EQ(Hex(Send(0xD7)), "D1 0A 88 13 00 00 07 00 08 00 06");
  EXPECT_EQ(WarPanelStates, (std::vector<uint8_t>{0, 0, 1}));
  // A side-2 fighter.
  Human& n = f.Npcs[1];
  n.Present = 1;
  n.CharId = 100140001;
  n.KindId = 40001;
  n.EffectId = 100601;
  n.AreaRow = 3, n.AreaCol = 4, n.Direction = 2;
  EXPECT_EQ(Hex(Send(0xD7, 1, 1)), "D1 0A E1 03 F8 05 03 00 04 00 02");
}

// ---- hit lists ------------------------------------------------------------------------------

constexpr int32_t kMate = 6001, kWolf = 100040001, kWall = 100144005, kSubOwner = 7001;

class HitListTest : public BattleActionsTest {
 protected:
  void MakeBattle() override {
    BattleActionsTest::MakeBattle();
    TQo_Fight& f = F();
    Me().ActionKind = 4;
    Me().EffectSizeB = 2;
    Me().TargetRow = 10, Me().TargetCol = 12;
    Human& mate = f.Players[1];
    mate.Present = 1;
    mate.CharId = mate.KindId = kMate;
    mate.Camp = 1;
    mate.Row = 10, mate.Col = 11;
    f.PlayerCount = 2;
    AddNpc(0, 40001, 2, 12);
    AddNpc(1, 44005, 2, 13);
    Human& sub = AddNpc(2, 38179, 2, 14);
    sub.OwnerId = kSubOwner;
    f.NpcCount = 3;
    f.SideCapacity = 5;
    for (int c = 10; c <= 14; ++c) f.CellAt(10, c).AttackMark = 1;
  }
  Human& AddNpc(int slot, int32_t kind, uint8_t camp, uint8_t col) {
    Human& n = F().Npcs[slot];
    n.Present = 1;
    n.KindId = kind;
    n.CharId = 100000000 + slot * 100000 + kind;
    n.Camp = camp;
    n.Row = 10, n.Col = col;
    return n;
  }
  // The hit list sent, as the server decodes it (empty when none was sent).
  std::optional<LoopbackServer::BattleHitList> Report(uint8_t kind, uint8_t sub = 0, int32_t arg = 0) {
    F().RebuildAllFighters();
    const std::string m = Send(kind, sub, arg);
    if (m.empty()) return std::nullopt;
    EXPECT_EQ(static_cast<uint8_t>(m[0]), kind);
    return LoopbackServer::DecodeBattleHitList(m.substr(1), kOwnId, kBattleId);
  }
};

TEST_F(HitListTest, OwnActionRules) {
  struct Case {
    const char* what;
    void (*setup)(TQo_Fight&);
    std::vector<int32_t> listed;
    int32_t count;
  } cases[] = {
      {"enemies in the area; the wall is never hit; the substitute by its owner", [](TQo_Fight&) {},
       {kWolf, kSubOwner}, 2},
      {"a plain attack strikes its target cell", [](TQo_Fight& f) { f.Players[0].ActionKind = 2; }, {kWolf}, 1},
      {"a cell without the attack mark", [](TQo_Fight& f) { f.CellAt(10, 12).AttackMark = 0; }, {kSubOwner}, 1},
      {"a large fighter that may be targeted needs no mark",
       [](TQo_Fight& f) {
         f.CellAt(10, 12).AttackMark = 0;
         f.Npcs[0].BodyKind = 1;
         f.Npcs[0].Targetable = 1;
       },
       {kWolf, kSubOwner}, 2},
      {"44001 is hit by kind 4",
       [](TQo_Fight& f) { f.Npcs[1].KindId = 44001, f.Npcs[1].CharId = 100144001; },
       {kWolf, 100144001, kSubOwner}, 3},
      {"but spared by kind 5",
       [](TQo_Fight& f) {
         f.Npcs[1].KindId = 44001, f.Npcs[1].CharId = 100144001;
         f.Players[0].ActionKind = 5;
       },
       {kWolf, kSubOwner}, 2},
      {"only the first SideCapacity entries", [](TQo_Fight& f) { f.SideCapacity = 3; }, {kWolf}, 1},
      {"battle mode 26: no camps; the own camp's substitute counts unlisted",
       [](TQo_Fight& f) {
         f.BattleMode = 26;
         f.Npcs[2].Camp = 1;
       },
       {kMate, kWolf}, 3},
      {"battle mode 5 with the tally: sides by group",
       [](TQo_Fight& f) {
         f.BattleMode = 5;
         f.Players[0].GroupMarked = 1;
         f.Players[0].GroupId = 3;
         f.Players[1].GroupId = 4;
         f.Npcs[0].GroupId = 3;
       },
       {kMate, kSubOwner}, 2},
      {"battle mode 5 from the safe area", [](TQo_Fight& f) { f.BattleMode = 5, f.Players[0].Row = 95; }, {}, 0},
      {"allies of the own camp, the own fighter too", [](TQo_Fight& f) { f.Players[0].ActionKind = 6; },
       {kOwnId, kMate}, 2},
      {"the single-target item stops at the own fighter",
       [](TQo_Fight& f) {
         f.Players[0].ActionKind = 6;
         f.Players[0].SingleTargetItem = 28055;
       },
       {kOwnId}, 1},
      {"the single-target item keeps the last ally hit",
       [](TQo_Fight& f) {
         f.Players[0].ActionKind = 6;
         f.Players[0].SingleTargetItem = 28055;
         f.Players[0].TargetCol = 13;
       },
       {kMate}, 1},
      {"a fallen fighter reports an empty list", [](TQo_Fight& f) { f.Players[0].Fallen = 1; }, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeBattle();
    c.setup(F());
    const auto h = Report(0xD8);
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->actorId, kOwnId);
    EXPECT_EQ(h->targets, c.listed);
    EXPECT_EQ(h->count, c.count);
  }
  // The single-target item is used up.
  MakeBattle();
  Me().ActionKind = 6;
  Me().SingleTargetItem = 28055;
  ASSERT_TRUE(Report(0xDF).has_value());
  EXPECT_EQ(Me().SingleTargetItem, 0);
  // Battle modes 15 and 19 send none.
  for (const uint8_t mode : {15, 19}) {
    F().BattleMode = mode;
    EXPECT_FALSE(Report(0xD8).has_value()) << int{mode};
  }
}

TEST_F(HitListTest, DrivenSideTwoActionRules) {
  TQo_Fight& f = F();
  Human& wolf = f.Npcs[0];
  wolf.ActionKind = 2;
  // Reach above 2: everyone of the other camps within reach, no mark needed.
  wolf.Behaviour.Reach = 3;
  for (int c = 10; c <= 14; ++c) f.CellAt(10, c).AttackMark = 0;
  auto h = Report(0xD8, 1, 0);
  ASSERT_TRUE(h.has_value());
  EXPECT_EQ(h->actorId, kWolf);
  EXPECT_EQ(h->targets, (std::vector<int32_t>{kOwnId, kMate}));
  EXPECT_EQ(h->count, 2);
  // Otherwise the action's area: kind 4 with area 0 at the own cell.
  wolf.Behaviour.Reach = 0;
  wolf.ActionKind = 4;
  wolf.TargetRow = 10, wolf.TargetCol = 10;
  h = Report(0xDF, 1, 0);
  ASSERT_TRUE(h.has_value());
  EXPECT_EQ(h->targets, std::vector<int32_t>{kOwnId});
  // Nobody hit: nothing is sent.
  wolf.TargetCol = 50;
  EXPECT_FALSE(Report(0xDF, 1, 0).has_value());
  // A substitute reports under its owner's id.
  Human& sub = f.Npcs[2];
  sub.ObjectIndex = 1;
  sub.Camp = 1;
  sub.ActionKind = 2;
  sub.Behaviour.Reach = 5;
  h = Report(0xD8, 1, 2);
  ASSERT_TRUE(h.has_value());
  EXPECT_EQ(h->actorId, kMate);
  EXPECT_EQ(h->targets, std::vector<int32_t>{kWolf});  // the wall is never hit
}

TEST_F(HitListTest, TheThirdFirearmReportClearsTheMarks) {
  Me().WeaponId = 14902;
  Me().ShotTimer = std::make_shared<KTime>();
  BattleAttackPace.ShotCounter = 1;
  F().CellAt(0, 0).AreaMark = 1;
  ASSERT_TRUE(Report(0xDF).has_value());
  EXPECT_EQ(BattleAttackPace.ShotCounter, 2);
  EXPECT_EQ(F().CellAt(10, 12).AttackMark, 1);
  // The firearm's reach (5 for 14902) is the action's reach.
  EXPECT_EQ(Me().EffectSizeA, 5);
  ASSERT_TRUE(Report(0xDF).has_value());
  EXPECT_EQ(BattleAttackPace.ShotCounter, 0);
  for (int c = 10; c <= 14; ++c) EXPECT_EQ(F().CellAt(10, c).AttackMark, 0) << c;
  EXPECT_EQ(F().CellAt(0, 0).AreaMark, 0);
}

TEST_F(HitListTest, OnlyTheLandingHitListRestoresThePuppetsAction) {
  TQo_Fight& f = F();
  f.PuppetItemId = 58605;
  f.SavedEffectId = 100601;
  f.SavedEffectLevel = 0x10014;
  f.SavedEffectKind = 3;
  Me().EffectId = 550001;
  Me().EffectLevel = 300;
  ASSERT_TRUE(Report(0xDF).has_value());
  EXPECT_EQ(Me().EffectId, 550001);
  ASSERT_TRUE(Report(0xD8).has_value());
  EXPECT_EQ(f.PuppetItemId, 0);
  EXPECT_EQ(Me().EffectId, 100601);
  EXPECT_EQ(Me().EffectLevel, 0x14);
  EXPECT_EQ(Me().EffectKind, 3);
}

// ---- action effect set-up ---------------------------------------------------------------------

TEST_F(BattleActionsTest, OwnActionEffectSetUp) {
  struct Case {
    const char* what;
    void (*setup)(TQo_Fight&, Tqm_Role&);
    int32_t effect, kind;
    uint16_t level;
    uint8_t a, b;
  } cases[] = {
      {"a martial art of shape 3: band 5, the area as wide as the reach",
       [](TQo_Fight& f, Tqm_Role&) { f.CurCommand.Kind = 3, f.Players[0].EffectLevel = 20; }, 100601, 3, 20, 5, 5},
      {"command 19: half the band plus one, no area",
       [](TQo_Fight& f, Tqm_Role&) { f.CurCommand.Kind = 19, f.Players[0].EffectLevel = 20; }, 100601, 3, 20, 3, 0},
      {"another command above level 8: area 1",
       [](TQo_Fight& f, Tqm_Role&) { f.CurCommand.Kind = 5, f.Players[0].EffectLevel = 20; }, 100601, 3, 20, 5, 1},
      {"a wide effect: shape 5, doubled reach, area 4",
       [](TQo_Fight& f, Tqm_Role&) { f.Players[0].EffectId = 101901, f.Players[0].EffectLevel = 5; }, 101901, 5, 5,
       6, 4},
      {"art 1322 above level 60: area 1",
       [](TQo_Fight& f, Tqm_Role&) { f.Players[0].EffectId = 132201, f.Players[0].EffectLevel = 70; }, 132201, 0, 70,
       7, 1},
      {"art 1905: no reach",
       [](TQo_Fight& f, Tqm_Role&) { f.Players[0].EffectId = 190501, f.Players[0].EffectLevel = 70; }, 190501, 0, 70,
       0, 0},
      {"puppet 58605: its effect at level 300, band 8",
       [](TQo_Fight& f, Tqm_Role&) { f.PuppetItemId = 58605; }, 550001, 0, 300, 8, 1},
      {"battle mode 15: the siege strike",
       [](TQo_Fight& f, Tqm_Role&) { f.BattleMode = 15, f.CurCommand.Kind = 3; }, 800901, 5, 300, 1, 0},
      {"battle mode 11, role type 30",
       [](TQo_Fight& f, Tqm_Role&) { f.BattleMode = 11, f.Players[0].RoleType = 30; }, 100601, 0, 100, 5, 1},
      {"battle mode 13, role type 1: the reach of its eminent-fight row",
       [](TQo_Fight& f, Tqm_Role&) { f.BattleMode = 13, f.Players[0].RoleType = 1; }, 100601, 10, 100,
       gamedata::Eminent_Fight[0].attackRange, 1},
      {"battle mode 5, side role 2",
       [](TQo_Fight& f, Tqm_Role&) { f.BattleMode = 5, f.Players[0].SideRole = 2; }, 100601, 1, 300, 8, 8},
      {"the firearm art of 14903",
       [](TQo_Fight& f, Tqm_Role&) {
         f.Players[0].WeaponId = 14903;
         f.CurCommand.ChosenKind = 3;
       },
       397601, 0, 1, 8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeBattle();
    qo.KFEffects.EffectShapes[100601] = 3;
    c.setup(F(), role);
    F().SetupActionEffect(0, 0);
    EXPECT_EQ(Me().EffectId, c.effect);
    EXPECT_EQ(Me().EffectKind, c.kind);
    EXPECT_EQ(Me().EffectLevel, c.level);
    EXPECT_EQ(Me().EffectSizeA, c.a);
    EXPECT_EQ(Me().EffectSizeB, c.b);
  }
  // The puppet keeps the action it replaced.
  MakeBattle();
  qo.KFEffects.EffectShapes[100601] = 3;
  F().PuppetItemId = 58633;
  F().SetupActionEffect(0, 0);
  EXPECT_EQ(Me().EffectId, 550901);
  EXPECT_EQ(Me().EffectLevel, 200);
  EXPECT_EQ(F().SavedEffectId, 100601);
  EXPECT_EQ(F().SavedEffectLevel, 10);
  EXPECT_EQ(F().SavedEffectKind, 3);
}

TEST_F(BattleActionsTest, SideTwoActionEffectSetUp) {
  struct Case {
    int32_t kind;
    uint8_t actionKind;
    uint16_t level;
    int32_t objectIndex;
    uint8_t a, b;
  } cases[] = {
      {40001, 3, 70, -1, 3, 3},   // shape 2, a martial art: the area as wide as the reach
      {40001, 4, 70, -1, 3, 1},   // kind 4: area 1
      {40001, 2, 30, -1, 2, 0},   // below level 60: no area
      {40001, 2, 60, -1, 2, 1},   // from level 60: area 1
      {38179, 2, 30, 0, 2, 1},    // a substitute: area 1
      {44005, 2, 30, -1, 17, 0},  // a tower: reach 17
  };
  qo.KFEffects.EffectShapes[200101] = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 1000 + c.actionKind * 100 + c.level);
    Human& n = F().Npcs[3];
    n.KindId = c.kind;
    n.ActionKind = c.actionKind;
    n.EffectId = 200101;
    n.EffectLevel = c.level;
    n.ObjectIndex = c.objectIndex;
    F().SetupActionEffect(1, 3);
    EXPECT_EQ(n.EffectKind, 2);
    EXPECT_EQ(n.EffectSizeA, c.a);
    EXPECT_EQ(n.EffectSizeB, c.b);
  }
  // Kind 38520 takes the own skills' band into its behaviour record's reach byte.
  Human& n = F().Npcs[3];
  n.KindId = 38520;
  n.EffectLevel = 20;
  F().SetupActionEffect(1, 3);
  EXPECT_EQ(n.EffectSizeA, 5);
  EXPECT_EQ(F().BehaviourRecs[3].Reach, 5);
}

TEST_F(BattleActionsTest, WeaponSchoolRules) {
  struct Band {
    int32_t level;
    uint8_t scale, band;
  } bands[] = {{0, 0, 1}, {-1, 0, 8}, {2, 0, 1},  {3, 0, 2},  {128, 0, 7}, {129, 0, 8},
               {0, 1, 1}, {69, 1, 2}, {70, 1, 3}, {179, 1, 7}, {180, 1, 8}, {-5, 1, 8}};
  for (const Band& b : bands)
    EXPECT_EQ(TQo_Fight::LevelBand(b.level, b.scale), b.band) << b.level << " scale " << int{b.scale};
  // Plain attacks: a weapon without school, and school codes given directly.
  EXPECT_EQ(TQo_Fight::PlainAttackEffect(0, 0), 801201);
  EXPECT_EQ(TQo_Fight::PlainAttackEffect(1, 0), 801201);
  EXPECT_EQ(TQo_Fight::PlainAttackEffect(1, 2), 800301);
  EXPECT_EQ(TQo_Fight::PlainAttackEffect(1, 6), 800701);
  EXPECT_EQ(TQo_Fight::PlainAttackEffect(1, 9), 801201);
  // Picture rows of the school weapons and of a weapon without school.
  EXPECT_EQ(TQo_Fight::WeaponPictureRow(15901), 11);
  EXPECT_EQ(TQo_Fight::WeaponPictureRow(15904), 2);
  EXPECT_EQ(TQo_Fight::WeaponPictureRow(0), 11);
  // Quick skills and school items by the own weapon's school.
  struct Usable {
    uint16_t weapon;
    int32_t skill;
    bool usable;
  } skills[] = {{0, 5500, true},     {0, 5501, false},    {15904, 5501, true}, {15904, 5500, false},
                {15902, 5507, true}, {15903, 5522, true}, {15906, 5522, false}, {15905, 5528, true},
                {0, 5506, false}};
  for (const Usable& u : skills) {
    Me().WeaponId = u.weapon;
    F().QuickSkills[7] = u.skill;
    EXPECT_EQ(F().QuickSkillUsable(7), u.usable ? u.skill : 0) << u.weapon << " " << u.skill;
  }
  EXPECT_EQ(F().QuickSkillUsable(50), 0);
  struct Item {
    uint16_t weapon, item;
    bool usable;
  } items[] = {{0, 58603, true},     {0, 58631, true},     {15904, 58603, false}, {15904, 58620, true},
               {15902, 58621, true}, {15906, 58629, true}, {15905, 58635, true},  {0, 58636, false}};
  // The school items go by the weapon in the role's hand.
  for (const Item& i : items) {
    role.Equip[5].ItemId = i.weapon;
    EXPECT_EQ(F().SchoolItemUsable(i.item), i.usable) << i.weapon << " " << i.item;
  }
}

}  // namespace battle_actions_test

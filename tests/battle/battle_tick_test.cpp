// The battle tick (action effects, their reports, the clocks), the depth
// list and its sort, and the rules that pick a fighter's action and tint.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "battle/qo_battlemsg.h"
#include "battle_fixture.h"
#include "datawriter/datawriter.h"
#include "graphics/mrgfile.h"
#include "graphics/zor_cooperatelight.h"
#include "platform/paths.h"
#include "support/sample_families.h"
#include "world/figure_canvas.h"
#include "world/mainrole.h"

namespace battle_tick_test {

class BattleTickTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    root_ = (std::filesystem::temp_directory_path() / ("falrenne_battle_tick_" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(root_);
    // An effect of kFrames square frames (8 x 8) under its id.
    std::vector<uint16_t> palette(16, 0xFFFF);
    std::vector<uint8_t> indices(8 * 8 * kFrames, 1);
    datawriter::MrgWriter kongFu;
    kongFu.Add(std::to_string(kEffect), datawriter::RlePicture(8, 8 * kFrames, 0, 0, palette, indices));
    // The shots of the gates and towers, of 5, 6 and 7 frames.
    for (const auto& [shot, frames] : {std::pair<int32_t, int>{801401, 5}, {407301, 6}, {407201, 7}}) {
      std::vector<uint8_t> cells(static_cast<size_t>(8 * 8 * frames), 1);
      kongFu.Add(std::to_string(shot), datawriter::RlePicture(8, 8 * frames, 0, 0, palette, cells));
    }
    kongFu.WriteFile(platform::ResolvePath(root_, "pic\\KongFu.mrg"));
    globals.Set(ShareFolder, root_ + "/");
    QoFight = new TQo_Fight();
    TQo_Fight& f = *QoFight;
    f.BattleMode = 1;
    MakeField(f, 20);
    f.FieldWidth = 1200;
    f.FieldHeight = 340;
    f.ComputeCellPositions();
    Human& me = f.Players[0];
    me.Present = 1;
    me.CharId = me.KindId = static_cast<int32_t>(own.Id);
    me.Camp = 1;
    me.ActionKind = 2;
    f.PlaceOnCell(me, 5, 5);
    for (int i = 0; i < 2; ++i) {
      Human& w = f.Npcs[i];
      w.Present = 1;
      w.KindId = 40001;
      w.CharId = 100000000 + 100000 * i + w.KindId;
      w.Camp = 2;
      f.PlaceOnCell(w, 5, 7 + i);
    }
    f.PlayerCount = 3;  // slots 1 and 2 stay empty
    f.Players[3].Present = 1;
    f.Players[3].CharId = 7777;
    f.Players[3].Camp = 1;
    f.PlayerCount = 4;
    f.NpcCount = 2;
    f.SideCapacity = 50;
    f.RebuildAllFighters();
  }
  void TearDown() override {
    BattleTest::TearDown();
    std::filesystem::remove_all(root_);
  }

  static constexpr int32_t kEffect = 777001;
  static constexpr int32_t kFrames = 5;

  // Ticks 20 ms apart; the messages sent since the first.
  std::vector<std::string> Ticks(int n) {
    sent.clear();
    for (int i = 0; i < n; ++i) {
      qm_NowTime += 20;
      qo.BattleTick(nullptr);
    }
    return sent;
  }

  static uint32_t U32At(const std::string& m, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(m[at + static_cast<size_t>(i)]);
    return v;
  }

  std::string root_;
};

TEST_F(BattleTickTest, OwnEffectOfNFramesSendsOneHitListWhenItEnds) {
  TQo_Fight& f = *QoFight;
  Human& me = f.Players[0];
  me.ActionLevel = 2;
  me.EffectId = kEffect;
  me.ActionTicks = 9;
  me.TargetRow = 5;
  me.TargetCol = 8;
  f.CellAt(5, 8).AttackMark = 1;  // the second wolf's cell
  EXPECT_TRUE(Ticks(kFrames - 1).empty());
  EXPECT_EQ(me.ActionLevel, 2);
  const std::vector<std::string> last = Ticks(1);
  ASSERT_EQ(last.size(), 1u);
  const std::string& m = last[0];
  EXPECT_EQ(static_cast<uint8_t>(m[0]), 0xD8);
  ASSERT_EQ(m.size(), 1u + 4 + 1 + 4 + 4);  // actor, count, one target, serial
  // The actor's and the target's ids carry the same key.
  EXPECT_EQ(U32At(m, 1) ^ U32At(m, 6), static_cast<uint32_t>(me.CharId) ^ static_cast<uint32_t>(f.Npcs[1].CharId));
  EXPECT_EQ(me.ActionLevel, 3);
  EXPECT_EQ(me.ActionTicks, 0);
  EXPECT_EQ(f.LastActionSkill, kEffect);
  // The action is over: later ticks report nothing.
  EXPECT_TRUE(Ticks(3 * kFrames).empty());
}

// The motions a figure is drawn in, one a frame.
class MotionCanvas : public Tqm_FigureCanvas {
 public:
  void BattleComposite(int32_t, int32_t, int32_t figure, int32_t action, int32_t, int32_t, std::array<uint16_t, 3>,
                       int32_t, uint8_t hideBody, uint8_t, uint8_t, uint8_t, Tqm_MemSur&) override {
    if (figure == kFigure && hideBody == 0) action_ = action;
  }
  void BattleRole(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, uint8_t, Tqm_MemSur&) override {}
  void Additive(int32_t, int32_t, const Tqm_MemSur&, const TRect&, Tqm_MemSur&) override {}
  void Keyed(int32_t, int32_t, const Tqm_MemSur&, const TRect&, Tqm_MemSur&) override {}
  // The motion of the last frame (-1: the figure was not drawn).
  int32_t Take() { return std::exchange(action_, -1); }
  static constexpr uint16_t kFigure = 3;

 private:
  int32_t action_ = -1;
};

// The server's account of an own attack (0xD7, its action byte 1) plays as
// its phases run: the wind-up is drawn for one phase step (8 beats of 75 ms),
// then the skill's name shows, the strike is reported and the effect plays
// in the strike's motion; when the effect has reached its hit the hit list
// goes out, and one phase step of recovery later the fighter stands again.
TEST_F(BattleTickTest, AReceivedActionWindsUpStrikesAndRecoversInItsPhases) {
  TQo_Fight& f = *QoFight;
  Human& me = f.Players[0];
  me.ActionKind = 0;
  me.Figure = MotionCanvas::kFigure;
  own.SetWornItem(6, 0, 0, 0);
  f.CellAt(5, 7).AttackMark = 1;  // the first wolf's cell
  f.CenterViewOnOwnFighter();
  f.RepositionStep = 0;
  MotionCanvas canvas;
  globals.Set(FigureCanvas, &canvas);
  // The role pictures the figures are drawn from.
  test_support::LinkFamilies(root_, "pictures_roles");
  datawriter::WriteFileBytes(platform::ResolvePath(root_, "dat\\item3.dat"), {});
  ASSERT_EQ(MainRole, nullptr);
  MainRole = std::make_unique<Tmainrole>();
  struct RoleGone {
    ~RoleGone() { MainRole.reset(); }
  } roleGone;
  Tqm_PlainPic screen(800, 600);
  // One frame as the program runs it: the battle's own step, then the
  // drawing, which ends with the battle tick. Its motion and the codes it
  // sent.
  std::string codes;
  const auto frame = [&] {
    qm_NowTime += 20;
    f.BattleTick();
    qo.DrawFrame(screen);
    for (const std::string& m : sent) codes += static_cast<char>(m[0]);
    sent.clear();
    return canvas.Take();
  };
  // The battle runs; the action arrives just after a phase step.
  for (int i = 0; i < 40; ++i) frame();
  ASSERT_EQ(frame(), 7);  // standing
  for (int i = 0; i < 40 && me.ActionTicks != 7; ++i) frame();
  while (me.ActionTicks == 7) frame();
  ASSERT_EQ(me.ActionTicks, 0);
  codes.clear();
  const auto u32 = [](int32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
    return s;
  };
  // Attack (3) in its first phase, the effect, kind 0, the wolf's cell
  // twice, direction 2.
  ProcessBattleMessage(0xD7, u32(me.CharId) + std::string{3, 1} + u32(kEffect) + std::string{0, 5, 7, 5, 7, 2});
  EXPECT_EQ(me.ActionLevel, 1);
  EXPECT_EQ(me.EffectId, kEffect);
  // The wind-up: a beat every fourth frame; on the eighth the strike begins
  // and its effect plays its first frame (the figure shows it from the next
  // frame on).
  std::vector<int32_t> motions;
  for (int i = 0; i < 32; ++i) motions.push_back(frame());
  EXPECT_EQ(std::count(motions.begin(), motions.end(), 2), 32) << "the wind-up is drawn";
  EXPECT_EQ(me.ActionLevel, 2);
  EXPECT_EQ(me.SkillBannerCounter, 1) << "the skill's name shows as the strike begins";
  EXPECT_EQ(codes, "\xDF") << "the strike is reported, the hit list not yet";
  // The strike: the effect's other frames; the last one sends the hit list.
  motions.clear();
  for (int i = 0; i < kFrames - 2; ++i) motions.push_back(frame());
  EXPECT_EQ(std::count(motions.begin(), motions.end(), 4), kFrames - 2) << "the strike is drawn while the effect plays";
  EXPECT_EQ(codes, "\xDF");
  EXPECT_EQ(frame(), 4);
  EXPECT_EQ(codes, "\xDF\xD8");
  EXPECT_EQ(me.ActionLevel, 3);
  // The recovery lasts one phase step (8 beats from the hit), then the
  // fighter stands.
  int recovery = 0;
  while (recovery < 40 && frame() == 3) ++recovery;
  EXPECT_EQ(recovery, 32);
  EXPECT_EQ(me.ActionLevel, 0);
  EXPECT_EQ(me.ActionKind, 0);
  EXPECT_EQ(me.EffectId, 0);
  EXPECT_EQ(frame(), 7);  // standing
  EXPECT_EQ(codes, "\xDF\xD8");
}

// In battle modes 11 and 15 the end of the own effect reports the hit, and
// the action beats send no strike report for it afterwards; in mode 13 the
// recovery step still reports the strike.
TEST_F(BattleTickTest, TheHitReportedAtTheEffectsEndStopsTheBeatsReports) {
  TQo_Fight& f = *QoFight;
  Human& me = f.Players[0];
  for (const auto& [mode, beatsReport] : {std::pair<uint8_t, bool>{11, false}, {15, false}, {13, true}}) {
    SCOPED_TRACE(int(mode));
    f.BattleMode = mode;
    f.HitReported = 0;
    me.ActionKind = 3;
    me.ActionLevel = 2;
    me.EffectId = kEffect;
    me.TargetRow = 5;
    me.TargetCol = 7;
    Ticks(kFrames);
    EXPECT_EQ(me.ActionLevel, 3);
    // The battle object's own frames step the action through its phases.
    sent.clear();
    for (int frame = 0; frame < 40; ++frame) {
      qm_NowTime += 20;
      f.BattleTick();
    }
    const std::vector<std::string> m = sent;
    const auto strikes = std::count_if(m.begin(), m.end(), [](const std::string& x) { return !x.empty() && static_cast<uint8_t>(x[0]) == 0xDF; });
    EXPECT_EQ(strikes > 0, beatsReport);
    EXPECT_EQ(me.ActionLevel, 0);  // the action is over
  }
}

TEST_F(BattleTickTest, AGateOrTowerShotPlaysToItsTargetCellAndTheDriverReportsTheHit) {
  TQo_Fight& f = *QoFight;
  struct Case {
    const char* what;
    uint16_t kind;
    uint8_t mode, state, host;
    int frames;  // the shot's frames; 0 no shot
    bool report;
  } cases[] = {
      {"a gate (45006)", 45006, 5, 0, 1, 5, true},
      {"a tower of 45024", 45024, 1, 0, 1, 5, true},
      {"a tower of 45025", 45025, 5, 0, 1, 5, true},
      {"a tower of 45026", 45026, 5, 0, 1, 6, true},
      {"a tower of 45027", 45027, 5, 0, 1, 7, true},
      {"not the driving client", 45026, 5, 0, 0, 6, false},
      {"a kind that does not shoot", 45008, 5, 0, 1, 0, false},
      {"a destroyed tower", 45006, 5, 2, 1, 0, false},
      {"battle mode 15", 45006, 15, 0, 1, 0, false},
      {"battle mode 11", 45006, 11, 0, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.BattleMode = c.mode;
    f.DrivesNpcs = c.host;
    f.FieldObjectCount = 3;
    FieldObject& tower = f.FieldObjects[2];
    tower = {};
    tower.Present = 1;
    tower.ObjectId = 4321;
    tower.Kind = c.kind;
    tower.State = c.state;
    tower.Row = tower.Col = 3;
    tower.SizeClass = 3;
    tower.Camp = 2;
    // The shot's flag and target cell: the own fighter's.
    tower.MarkA = 2;
    tower.MarkB = tower.MarkC = 5;
    if (c.frames == 0) {
      EXPECT_TRUE(Ticks(10).empty());
      EXPECT_EQ(tower.MarkA, 2);
      continue;
    }
    EXPECT_TRUE(Ticks(c.frames - 1).empty());
    EXPECT_EQ(tower.MarkA, 2);
    const std::vector<std::string> m = Ticks(1);
    EXPECT_EQ(tower.MarkA, 0);
    ASSERT_EQ(m.size(), c.report ? 1u : 0u);
    if (c.report) {
      // The tower, the serial, and the fighter on the target cell it hit.
      ASSERT_EQ(m[0].size(), 13u);
      EXPECT_EQ(static_cast<uint8_t>(m[0][0]), 0xF1);
      EXPECT_EQ(U32At(m[0], 1), 4321u);
      EXPECT_EQ(U32At(m[0], 9), own.Id);
    }
    // Done: the next ticks shoot nothing.
    EXPECT_TRUE(Ticks(10).empty());
  }
}

TEST_F(BattleTickTest, OnlySlotZeroAndHostedSide2ActionsAreReported) {
  TQo_Fight& f = *QoFight;
  struct Case {
    const char* what;
    int side, slot;
    uint8_t host;
    size_t messages;
    uint8_t code;
  } cases[] = {
      {"side-1 slot 3", 1, 3, 0, 0, 0},
      {"side-2 slot 1, not the host", 2, 1, 0, 0, 0},
      {"side-2 slot 1, the host", 2, 1, 1, 1, 0xD8},
  };
  for (const Case& c : cases) {
    Human& h = c.side == 1 ? f.Players[c.slot] : f.Npcs[c.slot];
    h.ActionLevel = 2;
    h.EffectId = kEffect;
    h.ActionKind = 2;
    h.TargetRow = 5;
    h.TargetCol = 5;
    f.CellAt(5, 5).AttackMark = 1;  // the own fighter's cell
    f.DrivesNpcs = c.host;
    const std::vector<std::string> m = Ticks(kFrames);
    EXPECT_EQ(h.ActionLevel, 3) << c.what;
    ASSERT_EQ(m.size(), c.messages) << c.what;
    if (c.messages) { EXPECT_EQ(static_cast<uint8_t>(m[0][0]), c.code) << c.what; }
  }
}

// A received joint attack plays its effect at the fighter, with the
// skill's name above it, and its fields clear when the effect has played.
TEST_F(BattleTickTest, AJointAttackPlaysItsEffectAndClearsWhenItHasPlayed) {
  TQo_Fight& f = *QoFight;
  test_support::ScopedGlobal light(CooperateLight, nullptr);
  Human& mate = f.Players[3];
  constexpr uint16_t kSkill = kEffect / 100;
  ProcessBattleMessage(0xE5, std::string{static_cast<char>(7777 & 0xFF), static_cast<char>(7777 >> 8), 0, 0,
                                         static_cast<char>(kSkill & 0xFF), static_cast<char>(kSkill >> 8), 1, 2});
  ASSERT_EQ(mate.JointSkillId, kEffect);
  Ticks(kFrames - 1);
  EXPECT_EQ(mate.JointSkillId, kEffect);
  EXPECT_EQ(mate.JointByteB, 2);
  Ticks(1);
  EXPECT_EQ(mate.JointSkillId, 0);
  EXPECT_TRUE(mate.SayText.empty());
  EXPECT_EQ(mate.JointByteA, 0);
  EXPECT_EQ(mate.JointByteB, 0);
  delete CooperateLight;
  CooperateLight = nullptr;
}

TEST_F(BattleTickTest, SkippedOwnEffectEndsWithoutReport) {
  TQo_Fight& f = *QoFight;
  Human& me = f.Players[0];
  me.ActionLevel = 2;
  me.EffectId = kEffect;
  me.ActionKind = 3;
  f.ItemAnswerPending = 1;  // an area item went to the server
  EXPECT_TRUE(Ticks(1).empty());
  EXPECT_EQ(me.ActionLevel, 3);
  EXPECT_EQ(me.ActionKind, 0);
  EXPECT_EQ(f.ItemAnswerPending, 0);
}

TEST_F(BattleTickTest, ClocksStepOnlyAfterMoreThanTheirPeriod) {
  qm_NowTime = 100000;
  qo.BattleTick(nullptr);  // the clocks start at 0: the first tick steps them
  EXPECT_EQ(qo.Frame80A, 1);
  EXPECT_EQ(qo.Frame300, 1);
  qm_NowTime += 80;
  qo.BattleTick(nullptr);
  EXPECT_EQ(qo.Frame80A, 1);
  qm_NowTime += 1;
  qo.BattleTick(nullptr);
  EXPECT_EQ(qo.Frame80A, 2);
  qo.Frame80A = 10;
  qo.Frame80B = 28;
  qm_NowTime += 81;
  qo.BattleTick(nullptr);
  EXPECT_EQ(qo.Frame80A, 0);
  EXPECT_EQ(qo.Frame80B, 0);
}

TEST_F(BattleTickTest, AWarSkillsWeatherEndsAfterThreeSeconds) {
  qm_NowTime = 200000;
  qo.War19WeatherTime = qm_NowTime;
  scene.BattleWeather = 1;
  for (const auto& [after, shown] : {std::pair{3000u, true}, std::pair{3001u, false}}) {
    qm_NowTime = 200000 + after;
    qo.BattleTick(nullptr);
    EXPECT_EQ(scene.BattleWeather, shown ? 1 : 0) << after;
  }
  EXPECT_EQ(qo.War19WeatherTime, 0u);
  scene.BattleWeather = 2;  // a battle field's own weather is not timed
  qm_NowTime += 10000;
  qo.BattleTick(nullptr);
  EXPECT_EQ(scene.BattleWeather, 2);
}

TEST_F(BattleTickTest, DepthSortKeepsTheOrderOfStableSort) {
  TQo_Fight& f = *QoFight;
  std::mt19937 random(51);
  for (int32_t count : {0, 1, 2, 17, 256, 501, TQo_Fight::kDepthEntries}) {
    for (int32_t spread : {3, 700, 1 << 30}) {
      std::uniform_int_distribution<int32_t> y(-spread, spread);
      for (int32_t i = 0; i < count; ++i) f.DepthList[i].DepthY = y(random);
      std::vector<int32_t> expected(static_cast<size_t>(count));
      for (int32_t i = 0; i < count; ++i) expected[static_cast<size_t>(i)] = i;
      std::stable_sort(expected.begin(), expected.end(),
                       [&](int32_t a, int32_t b) { return f.DepthList[a].DepthY < f.DepthList[b].DepthY; });
      f.SortDepthList(count);
      EXPECT_EQ(f.DepthOrder, expected) << count << " entries within " << spread;
    }
  }
}

TEST_F(BattleTickTest, ObjectsLeaveRoomForEveryFighter) {
  TQo_Fight& f = *QoFight;
  f.BattleMode = 4;
  MakeField(f, 250);
  f.SideCapacity = 500;
  // Every cell a tall object on the screen: far more than the list holds.
  for (int r = 0; r <= 250; ++r)
    for (int c = 0; c <= 250; ++c) {
      CellRecord& cell = f.CellAt(r, c);
      cell.CellFieldX = 300 + c % 7;
      cell.CellFieldY = 200 + r % 5;
      cell.OnScreen = 1;
      cell.CellPropKind = 2;
    }
  f.ViewOriginX = f.ViewOriginY = 0;
  qo.BuildDepthList();
  EXPECT_EQ(f.ElementCount, TQo_Fight::kDepthEntries - 1 - 500);
  for (int j = 0; j < 500; ++j) EXPECT_EQ(f.DepthList[f.ElementCount + j].DepthKey, j);
  EXPECT_EQ(f.DepthList[TQo_Fight::kDepthEntries - 1].DepthKey, -1);  // the spare entry
  Tqm_PlainPic screen(800, 600);
  EXPECT_NO_THROW(qo.DrawDepthSorted(screen));
  EXPECT_EQ(f.DepthOrder.size(), static_cast<size_t>(TQo_Fight::kDepthEntries));
}

TEST_F(BattleTickTest, ElementObjectsAreCappedToo) {
  TQo_Fight& f = *QoFight;
  f.SideCapacity = 250;
  qo.BattleElementList.assign(3000, Wex_SceneHandle::SortedItem{0, 40});
  f.ElementCount = 3000;
  qo.BuildDepthList();
  EXPECT_EQ(f.ElementCount, TQo_Fight::kDepthEntries - 1 - 250);
  EXPECT_EQ(f.DepthList[f.ElementCount].DepthKey, 0);
  EXPECT_EQ(f.DepthList[f.ElementCount + 249].DepthKey, 249);
}

// On the tree maps of battle mode 14 the objects are the shown cells of
// entry list 1; each tree steps its 42 frames (three pictures of twelve,
// ten and twenty cells) on a frame whose clock is a multiple of 3.
TEST_F(BattleTickTest, TheTreeMapsStandTheirTreesOnTheCellsOfEntryListOne) {
  TQo_Fight& f = *QoFight;
  for (size_t n = 5; n <= 7; ++n) {
    qo.TwelveNumPics[n] = std::make_unique<Tqm_Mem8bit>();
    Tqm_Mem8bit& pic = *qo.TwelveNumPics[n];
    pic.SetSize(194 * 20, 410);
    for (int32_t y = 0; y < 410; ++y)
      for (int32_t x = 0; x < 194 * 20; ++x)
        pic.Pixels[static_cast<size_t>(y) * (pic.Pitch / 2) + x] = static_cast<uint16_t>(0x0821 * (x / 194 + 30 * n));
  }
  for (int32_t r = 0; r <= f.GridSize; ++r)
    for (int32_t c = 0; c <= f.GridSize; ++c) f.CellAt(r, c).OnScreen = 1;
  f.ViewOriginX = 300 - f.CellAt(3, 7).CellFieldX;
  f.ViewOriginY = 450 - f.CellAt(3, 7).CellFieldY;
  f.EditEntryList(7, 3, false, 11, 1);  // column 7, row 3: frame 11
  f.EditEntryList(8, 4, false, 41, 1);
  f.CellAt(4, 8).OnScreen = 0;  // not shown: no object
  f.SideCapacity = 250;
  struct Case {
    const char* what;
    uint8_t mode;
    int32_t map;
    bool trees;
  } cases[] = {
      {"map 1739900", 14, 1739900, true},
      {"map 1736603", 14, 1736603, true},
      {"another map of mode 14", 14, 1739800, false},
      {"map 1739900 in another mode", 1, 1739900, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.BattleMode = c.mode;
    f.BattleMap = c.map;
    f.MarkList1[0].Value = 11;
    qo.BattleElementList.assign(2, Wex_SceneHandle::SortedItem{0, 40});
    f.ElementCount = 2;
    qo.BuildDepthList();
    if (!c.trees) {
      EXPECT_EQ(f.ElementCount, 2);
      continue;
    }
    ASSERT_EQ(f.ElementCount, 1);
    EXPECT_EQ(f.ObjectList[0].ObjectTagA, 7);
    EXPECT_EQ(f.ObjectList[0].ObjectTagB, 3);
    EXPECT_EQ(f.DepthList[0].DepthY, 450 + 24);
    EXPECT_EQ(f.DepthList[0].DepthKey, 1000);
    EXPECT_EQ(f.DepthList[1].DepthKey, 0);  // the first fighter
    EXPECT_EQ(f.DepthList[2 + 250].DepthKey, -1);
    // A stepping frame: frame 12 is the first cell of the second picture.
    Tqm_PlainPic screen(800, 600);
    qm_NowTime = 3000;
    qo.DrawDepthSorted(screen);
    EXPECT_EQ(f.MarkList1[0].Value, 12);
    EXPECT_EQ(screen.Pixels[static_cast<size_t>(450 - 380) * (screen.Pitch / 2) + 300 - 50], static_cast<uint16_t>(0x0821 * (0 + 30 * 6)));
    // The next frame's clock is no multiple of 3: the tree holds.
    qm_NowTime = 3001;
    qo.DrawDepthSorted(screen);
    EXPECT_EQ(f.MarkList1[0].Value, 12);
  }
  // The last frame goes back to the first.
  f.BattleMode = 14;
  f.BattleMap = 1739900;
  f.MarkList1[0].Value = 41;
  qo.BuildDepthList();
  Tqm_PlainPic screen(800, 600);
  qm_NowTime = 3003;
  qo.DrawDepthSorted(screen);
  EXPECT_EQ(f.MarkList1[0].Value, 0);
  EXPECT_EQ(screen.Pixels[static_cast<size_t>(450 - 380) * (screen.Pitch / 2) + 300 - 50], static_cast<uint16_t>(0x0821 * (0 + 30 * 5)));
  // A test character holding Ctrl, whom the other objects are hidden from,
  // still sees the trees step.
  const int32_t savedId = f.Players[0].CharId;
  f.Players[0].CharId = kTestCharacterIds[0];
  f.CtrlHeld = 1;
  ASSERT_TRUE(f.OwnIsPrivilegedViewer());
  qo.BuildDepthList();
  Tqm_PlainPic held(800, 600);
  qm_NowTime = 3006;
  qo.DrawDepthSorted(held);
  EXPECT_EQ(f.MarkList1[0].Value, 1);
  EXPECT_EQ(held.Pixels[static_cast<size_t>(450 - 380) * (held.Pitch / 2) + 300 - 50], static_cast<uint16_t>(0x0821 * (1 + 30 * 5)));
  f.CtrlHeld = 0;
  f.Players[0].CharId = savedId;
}

TEST_F(BattleTickTest, ActionRules) {
  TQo_Fight& f = *QoFight;
  struct Case {
    uint8_t mode, pose, stance, lock;
    int32_t proposed, expected;
  } cases[] = {
      {1, 0, 8, 0, 4, 1},    {13, 0, 8, 0, 3, 1},  {13, 0, 0, 0, 3, 3},  {19, 18, 0, 0, 7, 2}, {19, 176, 0, 0, 7, 3},
      {19, 1, 0, 0, 7, 1},   {5, 0, 0, 1, 4, 3},   {5, 0, 0, 2, 7, 1},   {1, 0, 0, 1, 4, 4},  {11, 3, 0, 2, 2, 2},
  };
  for (const Case& c : cases) {
    f.BattleMode = c.mode;
    Human& h = f.AllFighters[4];
    h.ActionKind = c.pose;
    h.ActionCode = c.stance;
    h.SideRole = c.lock;
    EXPECT_EQ(qo.ResolveFighterAction(c.proposed, 4), c.expected)
        << "mode " << int(c.mode) << " pose " << int(c.pose) << " stance " << int(c.stance);
  }
}

TEST_F(BattleTickTest, TintRules) {
  TQo_Fight& f = *QoFight;
  struct Case {
    const char* what;
    uint8_t mode;
    int32_t kind, id, life;
    uint8_t stance, markedA, markedB;
    std::vector<int> statuses;
    std::vector<int> warEffects;
    int32_t tintKind, expected;
  } cases[] = {
      {"stance 8", 1, 40001, 100040001, 10, 8, 1, 1, {3}, {}, 0, 10},
      {"arrow B", 1, 40001, 100040001, 10, 0, 0, 1, {3}, {}, 0, 8},
      {"arrow A on a boss part", 1, 50002, 100050002, 10, 0, 1, 0, {5}, {}, 0, 2},
      {"arrow A", 1, 40001, 100040001, 10, 0, 1, 0, {5}, {}, 0, 8},
      {"statuses 3 and 21", 1, 40001, 100040001, 10, 0, 0, 0, {3, 21}, {}, 0, 28},
      {"status 19", 1, 40001, 100040001, 10, 0, 0, 0, {19}, {}, 0, 22},
      {"war effect over a status", 19, 40001, 100040001, 10, 0, 0, 0, {3}, {47}, 0, 3},
      {"war effect over stance 8", 19, 40001, 100040001, 10, 8, 0, 0, {}, {16, 74}, 0, 5},
      {"kind 60399 at 1,000,000", 1, 60399, 100060399, 1000000, 8, 0, 0, {}, {}, 0, 1},
      {"kind 60399 at 1,000,001", 1, 60399, 100060399, 1000001, 0, 0, 0, {5}, {}, 0, 2},
      {"arrows only", 1, 40001, 100040001, 10, 8, 1, 0, {5}, {}, 1, 8},
      {"arrows only, none", 1, 40001, 100040001, 10, 8, 0, 0, {5}, {}, 1, 0},
      {"owner without index", 1, 40001, 100040001, 10, 0, 0, 0, {5}, {}, 2, 0},
      {"unknown kind", 1, 40001, 100040001, 10, 8, 1, 1, {5}, {}, 3, 0},
  };
  for (const Case& c : cases) {
    f.BattleMode = c.mode;
    Human& h = f.AllFighters[6];
    h = Human{};
    h.KindId = c.kind;
    h.CharId = c.id;
    h.Life = c.life;
    h.ActionCode = c.stance;
    h.OnSelectedCell = c.markedA;
    h.Targetable = c.markedB;
    for (int s : c.statuses) h.Status[static_cast<size_t>(s)] = 1;
    for (int e : c.warEffects) h.Effects[static_cast<size_t>(e)] = 1;
    EXPECT_EQ(qo.FighterTint(c.tintKind, 6), c.expected) << c.what;
  }
  // A summon drawn in its owner's looks takes the owner's statuses.
  Human& owner = f.AllFighters[2];
  owner.Status[7] = 1;
  Human& summon = f.AllFighters[6];
  summon = Human{};
  summon.ObjectIndex = 2;
  EXPECT_EQ(qo.FighterTint(2, 6), 3);
}

TEST(BattleAura, EquipmentTable) {
  EXPECT_FALSE(TQo::HasAuraEquipment(0, 0, 0));
  EXPECT_TRUE(TQo::HasAuraEquipment(0, 0, 12847));
  EXPECT_TRUE(TQo::HasAuraEquipment(12020, 0, 0));
  EXPECT_TRUE(TQo::HasAuraEquipment(0, 18135, 0));
  EXPECT_FALSE(TQo::HasAuraEquipment(12019, 1, 65535));
}

}  // namespace battle_tick_test

// The players' figures on the battle screen, as the frame draws them: the
// figure calls and pictures of each fighter recorded on the figure canvas
// (companions, hidden players and their reveal, the featured player's
// disguise, the joint-attack light, the overhead effects and the event
// animation of battle mode 15).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "arena_draw_fixture.h"
#include "base/qm_bytes.h"
#include "battle/qo_battlemsg.h"
#include "features/competitions/warkind19_tables.h"
#include "graphics/memsur.h"
#include "graphics/zor_cooperatelight.h"
#include "shell/qm_stagectrl.h"
#include "support/views/competitions_view.h"
#include "world/figure_canvas.h"
#include "world/qm_playermanager.h"

namespace fighter_figures_test {

struct FigureCall {
  std::string what;  // "role", "composite", "add"
  int32_t x = 0, y = 0, code = 0, action = 0, tint = 0;
  std::array<uint16_t, 3> items{};
  uint8_t hideBody = 0, shadow = 0, equipment = 0, shadowKind = 0;
  const Tqm_MemSur* picture = nullptr;
};

class RecordingBattleFigures : public Tqm_FigureCanvas {
 public:
  void BattleRole(int32_t x, int32_t y, int32_t code, int32_t action, int32_t, int32_t, int32_t tint,
                  uint8_t jumpShadow, Tqm_MemSur&) override {
    calls.push_back({"role", x, y, code, action, tint, {}, 0, 1, 0, jumpShadow});
  }
  void BattleComposite(int32_t x, int32_t y, int32_t figure, int32_t action, int32_t, int32_t,
                       std::array<uint16_t, 3> items, int32_t tint, uint8_t hideBody, uint8_t shadow, uint8_t equipment,
                       uint8_t shadowKind, Tqm_MemSur&) override {
    calls.push_back({"composite", x, y, figure, action, tint, items, hideBody, shadow, equipment, shadowKind});
  }
  void Additive(int32_t x, int32_t y, const Tqm_MemSur& picture, const TRect&, Tqm_MemSur&) override {
    FigureCall c;
    c.what = "add";
    c.x = x;
    c.y = y;
    c.picture = &picture;
    calls.push_back(c);
  }
  std::vector<FigureCall> Of(int32_t code) const {
    std::vector<FigureCall> out;
    for (const FigureCall& c : calls)
      if (c.what != "add" && c.code == code) out.push_back(c);
    return out;
  }
  std::vector<FigureCall> calls;
};

// v as the given number of little-endian bytes.
std::string Le(uint32_t v, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
  return out;
}

constexpr int32_t kMate = 6000;
constexpr int32_t kMateFigure = 3;
constexpr uint16_t kCompanionKind = 40002;

// The sample arena with the own fighter and a second player (side-1 slot
// 1) beside it; the frames are drawn with the recording figure canvas.
class FighterFiguresTest : public ArenaDrawTest {
 protected:
  void SetUp() override {
    SetUpArena("falrenne_fighter_figures_");
    globals.Set(FigureCanvas, &figures);
    globals.Set(qm_PlayerManager, &players);
    globals.Keep(CooperateLight);
    CooperateLight = nullptr;
    mate = men.Items(men.AddMan(kMate));
    mate->Figure = kMateFigure;
    // The companion's figure in the NPC record its id finds.
    companionRecord_ = static_cast<size_t>(std::max<int16_t>(0, gamedata::FindNpcRecord(kCompanionKind)));
    savedCompanion_ = gamedata::NpcTable[companionRecord_];
    gamedata::NpcTable[companionRecord_].SetFigure(10007);
  }
  void TearDown() override {
    delete CooperateLight;
    CooperateLight = nullptr;
    gamedata::NpcTable[companionRecord_] = savedCompanion_;
    TearDownArena();
  }
  // The arena with the mate on (24, 21); adjust runs on the mate's record.
  TQo_Fight& Battle(uint8_t mode, const std::function<void(Human&)>& adjust = {}) {
    return NewArena([&](TQo_Fight& f) {
      f.BattleMode = mode;
      Human& m = f.Players[1];
      m.Present = 1;
      m.CharId = m.KindId = kMate;
      m.Figure = kMateFigure;
      m.Camp = 1;
      m.Direction = 6;
      f.PlaceOnCell(m, 24, 21);
      f.PlayerCount = 2;
      if (adjust) adjust(m);
    });
  }
  // One frame of the battle screen; the figure calls it made.
  const RecordingBattleFigures& Frame() {
    figures.calls.clear();
    Tqm_PlainPic screen(800, 600);
    qo.DrawFrame(screen);
    return figures;
  }
  // The mate's body as the frame drew it (its figure with the equipment).
  static std::vector<FigureCall> Bodies(const RecordingBattleFigures& r, int32_t figure = kMateFigure) {
    std::vector<FigureCall> out;
    for (const FigureCall& c : r.Of(figure))
      if (c.what == "composite" && c.hideBody == 0 && c.tint != 8) out.push_back(c);
    return out;
  }

  // The team battle's state block (code 252, sub-code 6) of a slot's
  // player: twelve war-effect entries of 6 bytes, each active byte and
  // effect id as given, the rest empty.
  using WarEntries = std::vector<std::pair<uint8_t, uint16_t>>;  // active, effect id
  static std::string War19States(int32_t id, const WarEntries& entries) {
    std::string block(72, '\0');
    for (size_t k = 0; k < entries.size(); ++k) {
      block[k * 6] = static_cast<char>(entries[k].first);
      block.replace(k * 6 + 1, 2, PackWord(entries[k].second));
    }
    return std::string(1, '\x06') + PackLong(static_cast<uint32_t>(id)) + block;
  }
  // The battle of mode 19, the own fighter in team slot 1 and the mate in
  // slot 2 (the slot table filled by ArrangeWar19Slots).
  TQo_Fight& War19Battle() {
    TQo_Fight& f = Battle(19, [](Human& m) { m.War19SlotNo = 2; });
    f.Players[0].War19SlotNo = 1;
    f.RebuildAllFighters();
    return f;
  }
  void ArrangeWar19Slots() {
    Warkind19Slots& slots = CompetitionsView().ArrangeWarkind19SlotTable();
    slots[1].PlayerId = static_cast<int32_t>(own.Id);
    slots[2].PlayerId = kMate;
  }

  RecordingBattleFigures figures;
  Tqm_PlayerManager players;
  Tqm_Man* mate = nullptr;
  size_t companionRecord_ = 0;
  gamedata::NpcRecord savedCompanion_;
};

TEST_F(FighterFiguresTest, CompanionsWalkBesideTheirPlayerTintedAndOnlyWhileShown) {
  struct Case {
    const char* what;
    uint16_t kind;
    uint8_t cloneShown, companionShown;
    int32_t life;
    const char* drawn;  // "mirror", "npc" or ""
  } cases[] = {
      {"the mirror image", 65535, 1, 0, 0, "mirror"},
      {"the mirror image, not shown", 65535, 0, 1, 0, ""},
      {"an NPC companion", kCompanionKind, 0, 1, 50, "npc"},
      {"an NPC companion without life", kCompanionKind, 0, 1, 0, ""},
      {"an NPC companion, not shown", kCompanionKind, 1, 0, 50, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Battle(1, [&](Human& m) {
      m.ChargeKind = c.kind;
      m.CloneShown = c.cloneShown;
      m.CompanionShown = c.companionShown;
      m.ChargeAmount = c.life;
    });
    const RecordingBattleFigures& r = Frame();
    const std::vector<FigureCall> body = Bodies(r);
    ASSERT_EQ(body.size(), 1u);
    std::vector<FigureCall> companions;
    for (const FigureCall& call : r.calls)
      if (call.tint == 8 && call.what != "add") companions.push_back(call);
    if (std::string(c.drawn).empty()) {
      EXPECT_TRUE(companions.empty());
      continue;
    }
    ASSERT_EQ(companions.size(), 1u);
    const FigureCall& k = companions[0];
    EXPECT_EQ(k.x, body[0].x + 10);
    EXPECT_EQ(k.y, body[0].y + 25);
    if (std::string(c.drawn) == "mirror") {
      EXPECT_EQ(k.what, "composite");
      EXPECT_EQ(k.code, kMateFigure);
      EXPECT_EQ(k.items, body[0].items);
    } else {
      EXPECT_EQ(k.what, "role");
      EXPECT_EQ(k.code, 10007);
      EXPECT_EQ(k.action, 1);
    }
  }
}

// The school-skill charge messages (code 50) set the marks and the
// companion that the frame draws: mark 3 the mirror image, mark 4 the NPC
// companion with its life, a cleared mark of kind 2 takes the companion
// away, mark 2 hides the player.
TEST_F(FighterFiguresTest, TheChargeMessagesBringTheCompanionsAndHideThePlayer) {
  TQo_Fight& f = Battle(1);
  Tqm_StageCtrl stage{&sender};
  test_support::ScopedGlobal stageGuard(qm_StageCtrl, &stage);
  auto mark = [&](uint8_t m, uint16_t value, int32_t life) {
    stage.Dispatch(0x32, std::string{79} + Le(kMate, 4) + std::string(1, static_cast<char>(m)) + Le(value, 2) +
                             Le(static_cast<uint32_t>(life), 4) + Le(0, 2));
    f.PerFrameWork();
  };
  auto companions = [&] {
    std::vector<FigureCall> out;
    for (const FigureCall& call : Frame().calls)
      if (call.tint == 8 && call.what != "add") out.push_back(call);
    return out;
  };
  EXPECT_TRUE(companions().empty());
  mark(3, 65535, 0);
  std::vector<FigureCall> drawn = companions();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].what, "composite");
  EXPECT_EQ(drawn[0].code, kMateFigure);
  stage.Dispatch(0x32, std::string{85} + Le(kMate, 4) + std::string{3, 2});
  f.PerFrameWork();
  EXPECT_TRUE(companions().empty());
  mark(4, kCompanionKind, 50);
  drawn = companions();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].what, "role");
  EXPECT_EQ(drawn[0].code, 10007);
  ASSERT_EQ(Bodies(Frame()).size(), 1u);
  mark(2, 0, 0);
  EXPECT_TRUE(Bodies(Frame()).empty());
}

// The fighter's state byte of the charge messages gives the special roles
// of battle mode 5 their figure.
TEST_F(FighterFiguresTest, TheStateByteOfTheChargeMessagesGivesTheSpecialRoleItsFigure) {
  TQo_Fight& f = Battle(5);
  Tqm_StageCtrl stage{&sender};
  test_support::ScopedGlobal stageGuard(qm_StageCtrl, &stage);
  EXPECT_TRUE(Frame().Of(42016).empty());
  stage.Dispatch(0x32, std::string{87} + Le(kMate, 4) + std::string{2});
  f.PerFrameWork();
  EXPECT_EQ(Frame().Of(42016).size(), 1u);
  EXPECT_TRUE(Bodies(Frame()).empty());
}

// A received jump walk lifts the player by its arc above the jump shadow
// while it is under way.
TEST_F(FighterFiguresTest, AJumpingPlayerIsDrawnLiftedByItsArcAboveItsShadow) {
  TQo_Fight& f = Battle(1);
  Human& m = f.Players[1];
  m.MoveRange = 6;
  ProcessBattleMessage(0xD3, Le(kMate, 4) + std::string{24, 25, 1});
  for (int frame = 0; frame < 3; ++frame) f.PerFrameWork();
  ASSERT_EQ(m.MoveExtra, 1);
  EXPECT_GE(m.ArcValue, 130);
  const RecordingBattleFigures& r = Frame();
  std::vector<FigureCall> shadows;
  for (const FigureCall& c : r.Of(kMateFigure))
    if (c.what == "composite" && c.hideBody == 1 && c.shadowKind == 4) shadows.push_back(c);
  const std::vector<FigureCall> body = Bodies(r);
  ASSERT_EQ(shadows.size(), 1u);
  ASSERT_EQ(body.size(), 1u);
  EXPECT_EQ(body[0].y, shadows[0].y - 10 - m.ArcValue);
}

// A player the server walks is drawn walking until it arrives, then
// standing again.
TEST_F(FighterFiguresTest, AWalkingPlayerIsDrawnWalkingUntilItArrives) {
  TQo_Fight& f = Battle(1);
  Human& m = f.Players[1];
  m.MoveRange = 6;
  auto action = [&] {
    const std::vector<FigureCall> body = Bodies(Frame());
    return body.size() == 1 ? body[0].action : -1;
  };
  EXPECT_EQ(action(), 7);
  ProcessBattleMessage(0xD3, Le(kMate, 4) + std::string{24, 25});
  f.PerFrameWork();
  EXPECT_EQ(action(), 1);
  for (int frame = 0; frame < 500 && m.ActionKind == 1; ++frame) f.PerFrameWork();
  ASSERT_EQ(m.ActionKind, 0);
  EXPECT_EQ(action(), 7);
}

// Battle mode 19: the server decides every move and attack (code 252,
// sub-codes 22, 24 and 33). A player or unit it moves is drawn walking, one
// that attacks is drawn in the attack's motion, and neither runs an action
// of this client: no wind-up, no skill name, no effect, no hit list, even
// while this client drives the units.
TEST_F(FighterFiguresTest, TheLargeBattlesServerMovesAndAttacksAreDrawnWithoutAnActionOfTheirOwn) {
  Tqm_StageCtrl stage{&sender};
  test_support::ScopedGlobal stageGuard(qm_StageCtrl, &stage);
  ArrangeWar19Slots();
  const int32_t wolfId = 100000000 + gendata::kMeadowWolfKind;  // the first wolf, unit 0
  const auto id = [](int32_t v) { return Le(static_cast<uint32_t>(v), 4); };
  const auto word = [](uint16_t v) { return Le(v, 2); };
  struct Case {
    const char* what;
    bool unit;
    std::string message;  // sub-code and body
    int32_t action;       // the motion drawn
  };
  const Case cases[] = {
      {"a player moved", false, "\x16" + id(kMate) + word(24) + word(21) + word(24) + word(26), 1},
      {"a unit moved", true, "\x16" + id(wolfId) + word(21) + word(23) + word(18) + word(23), 1},
      {"a player's skill attack", false,
       "\x18" + id(kMate) + word(4001) + word(21) + word(23) + word(21) + word(23), 3},
      {"a unit's plain attack", true, "\x21" + id(wolfId) + word(24) + word(19) + std::string(1, '\x02'), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TQo_Fight& f = War19Battle();
    f.Npcs[1].Present = 0;
    f.NpcCount = 1;
    f.DrivesNpcs = 1;
    f.RebuildAllFighters();
    Human& h = c.unit ? f.Npcs[0] : f.Players[1];
    const int32_t figure = c.unit ? 10001 : kMateFigure;
    // One frame as the program runs it: the battle's own step, then the
    // drawing, which ends with the battle tick; the motion drawn.
    std::string codes;
    const auto frame = [&] {
      qm_NowTime += 20;
      sent.clear();
      f.BattleTick();
      const std::vector<FigureCall> body = Frame().Of(figure);
      for (const std::string& m : sent) codes += m.substr(0, 1);
      return body.size() == 1 ? body[0].action : -1;
    };
    // The battle runs: the fighters stand on their cells.
    for (int i = 0; i < 5; ++i) frame();
    ASSERT_EQ(frame(), 2);  // standing
    stage.Dispatch(0xFC, c.message);
    int32_t drawn = 0, phased = 0, banner = 0;
    for (int i = 0; i < 120; ++i) {
      if (frame() == c.action) ++drawn;
      if (h.ActionLevel != 0) ++phased;
      if (h.SkillBannerCounter != 0) ++banner;
    }
    EXPECT_EQ(drawn, 120);
    EXPECT_EQ(phased, 0) << "frames in an action's phase";
    EXPECT_EQ(banner, 0) << "frames with the skill's name shown";
    EXPECT_EQ(codes.find('\xD8'), std::string::npos);
    EXPECT_EQ(codes.find('\xDF'), std::string::npos);
  }
}

TEST_F(FighterFiguresTest, AHiddenPlayerShowsOnlyItsShadowOrNothingAndTheOwnFighterSeesEveryone) {
  struct Case {
    const char* what;
    uint8_t hidden, cloaked, seesHidden;
    bool body, shadow;
  } cases[] = {
      {"not hidden", 0, 0, 0, true, false},
      {"hidden", 1, 0, 0, false, false},
      {"hidden with its shadow", 2, 0, 0, false, true},
      {"cloaked", 0, 1, 0, false, false},
      {"hidden, the own fighter sees it", 1, 0, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TQo_Fight& f = Battle(1, [&](Human& m) {
      m.Hidden = c.hidden;
      m.Cloaked = c.cloaked;
      m.ChargeKind = 65535;
      m.CloneShown = 1;
    });
    f.Players[0].SeesHidden = c.seesHidden;
    f.RebuildAllFighters();
    const RecordingBattleFigures& r = Frame();
    EXPECT_EQ(Bodies(r).size(), c.body ? 1u : 0u);
    size_t shadows = 0, companions = 0;
    for (const FigureCall& call : r.Of(kMateFigure)) {
      if (call.hideBody == 1 && call.items == std::array<uint16_t, 3>{0xFFFE, 0, 0}) ++shadows;
      if (call.tint == 8) ++companions;
    }
    EXPECT_EQ(shadows, c.shadow ? 1u : 0u);
    // Another player's companion stays in view while it hides.
    EXPECT_EQ(companions, 1u);
  }
  // The own character is never hidden from itself.
  TQo_Fight& f = Battle(1);
  f.Players[0].Hidden = 1;
  f.RebuildAllFighters();
  EXPECT_EQ(Bodies(Frame(), 1).size(), 1u);
}

TEST_F(FighterFiguresTest, AHiddenPlayerActingFlashesIntoViewForThreeFrames) {
  TQo_Fight& f = Battle(1, [](Human& m) { m.Hidden = 1; });
  EXPECT_TRUE(Bodies(Frame()).empty());
  // The server starts an action of the hidden mate.
  std::string action(16, '\0');
  for (int k = 0; k < 4; ++k) action[static_cast<size_t>(k)] = static_cast<char>((kMate >> (8 * k)) & 0xFF);
  action[4] = 2;
  ProcessBattleMessage(0xD7, action);
  EXPECT_EQ(f.Players[1].RevealPhase, 1);
  std::vector<size_t> shown;
  for (int frame = 0; frame < 6; ++frame) {
    f.RebuildAllFighters();
    shown.push_back(Bodies(Frame()).size());
  }
  EXPECT_EQ(shown, (std::vector<size_t>{1, 1, 1, 0, 0, 0}));
  EXPECT_EQ(f.Players[1].RevealPhase, 0);
}

TEST_F(FighterFiguresTest, TheFeaturedPlayerWearsItsDisguiseOutsideTheLargeBattle) {
  struct Case {
    const char* what;
    uint8_t mode;
    uint32_t featured;
    uint8_t savedFigure;
    int32_t figure;
  } cases[] = {
      {"not featured", 1, 0, 0, kMateFigure},
      {"featured, the player's own figure", 1, kMate, 0, 42},
      {"featured, a saved figure below 128", 1, kMate, 9, 5},
      {"featured, a saved figure from 128", 1, kMate, 200, 131},
  };
  Tqm_Player* record = players.Ensure(kMate);
  ASSERT_NE(record, nullptr);
  record->Figure = 42;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    players.TitleHolders1[0] = c.featured;
    players.TitleFigureId = c.featured;
    players.SavedFigure = c.savedFigure;
    Battle(c.mode);
    const RecordingBattleFigures& r = Frame();
    std::vector<FigureCall> drawn;
    for (const FigureCall& call : r.calls)
      if (call.what == "composite" && call.hideBody == 0 && call.code != 1) drawn.push_back(call);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].code, c.figure);
  }
}

// The featured player's blow is shown in the disguise's own motion (action
// 5 for 3) while the disguise is on; without it, or in the large battle,
// the blow keeps its action.
TEST_F(FighterFiguresTest, TheDisguisedFeaturedPlayerStrikesInTheDisguisesMotion) {
  struct Case {
    const char* what;
    uint8_t mode;
    uint32_t disguised;
    int32_t action;
  } cases[] = {
      {"disguised", 1, kMate, 5},
      {"featured without the disguise", 1, 0, 3},
      {"disguised in a headquarters battle", 13, kMate, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    players.TitleHolders1[0] = kMate;
    players.TitleFigureId = c.disguised;
    players.SavedFigure = 9;
    Battle(c.mode, [](Human& m) {
      m.ActionKind = 3;
      m.ActionLevel = 3;
    });
    std::vector<int32_t> actions;
    for (const FigureCall& call : Frame().calls)
      if ((call.what == "role" || (call.what == "composite" && call.hideBody == 0)) && call.code != 1)
        actions.push_back(call.action);
    ASSERT_FALSE(actions.empty());
    EXPECT_EQ(actions[0], c.action);
  }
}

TEST_F(FighterFiguresTest, TheEventAnimationOfTheSiegeFallsOnTheOwnFighterAndStops) {
  TQo_Fight& f = Battle(15);
  f.EventFxOn = 1;
  f.EventFxPhase = 2;
  f.EventFxStep = 0;
  std::vector<int32_t> drops;
  for (int frame = 0; frame < 20; ++frame) {
    f.RebuildAllFighters();
    const RecordingBattleFigures& r = Frame();
    // Every player is figure 42103 in this mode; the own one is followed by
    // the falling figure.
    EXPECT_EQ(r.Of(42103).size(), 2u);
    const auto fall = std::find_if(r.calls.begin(), r.calls.end(),
                                   [](const FigureCall& c) { return c.what == "role" && c.code == 41163; });
    if (fall == r.calls.end()) break;
    EXPECT_EQ(r.Of(41163).size(), 1u);
    ASSERT_NE(fall, r.calls.begin());
    const FigureCall& own = *(fall - 1);
    ASSERT_EQ(own.code, 42103);
    drops.push_back(fall->y - own.y + 100);
    EXPECT_EQ(fall->x, own.x);
  }
  // 8 pixels a frame from Y - 92 while the step stays at 120 or less, once
  // more 8 below Y - 100, then nothing.
  std::vector<int32_t> expected;
  for (int32_t s = 8; s <= 128; s += 8) expected.push_back(s);
  expected.push_back(8);
  EXPECT_EQ(drops, expected);
  EXPECT_EQ(f.EventFxOn, 0);
}

// The character's overhead effects (the inner-pill marks' slots) follow its
// fighter after every figure variant of the ordinary modes, lifted with a
// jump, while the fighter is in view; the contest modes draw none.
TEST_F(FighterFiguresTest, TheOverheadEffectsOfTheCharacterFollowItsFighter) {
  mate->PillMarks[6] = 1;  // slot 7: 150 x 150, centred 54 above the point
  struct Case {
    const char* what;
    uint8_t mode;
    std::function<void(Human&)> adjust;
    bool shown;
    int32_t lift;
  };
  const Case cases[] = {
      {"standing", 1, {}, true, 0},
      {"hidden with its shadow", 1, [](Human& m) { m.Hidden = 2; }, true, 0},
      {"hidden", 1, [](Human& m) { m.Hidden = 1; }, false, 0},
      {"without a figure", 1, [](Human& m) { m.Figure = 0; }, true, 0},
      {"jumping", 1, [](Human& m) { m.MoveExtra = 1, m.ArcValue = 40; }, true, 40},
      {"contest mode 11", 11, {}, false, 0},
  };
  int32_t X = 0, Y = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Battle(c.mode, c.adjust);
    const RecordingBattleFigures& r = Frame();
    if (std::string(c.what) == "standing") {
      const std::vector<FigureCall> body = Bodies(r);
      ASSERT_EQ(body.size(), 1u);
      X = body[0].x, Y = body[0].y;
    }
    std::vector<FigureCall> effects;
    for (const FigureCall& call : r.calls)
      if (call.what == "add" && call.picture == &men.AuraKinds[6].Picture) effects.push_back(call);
    if (!c.shown) {
      EXPECT_TRUE(effects.empty());
      continue;
    }
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].x, X - 75);
    EXPECT_EQ(effects[0].y, Y - c.lift - 75 - 54);
  }
}

// A shadow clone wears its owner's equipment as the owner's figure shows
// it: a school-10 or school-19 owner without its own head rule shows no
// head piece on the clone either.
TEST_F(FighterFiguresTest, AShadowCloneWearsWhatItsOwnersFigureShows) {
  struct Case {
    uint16_t school;
    uint8_t carryMark;
    uint16_t head;
  } cases[] = {
      {3, 0, 14101}, {10, 0, 0xFFFE}, {10, 1, 14101}, {19, 1, 0xFFFE}, {19, 2, 14101},
  };
  mate->SetWornItem(1, 14101, 0, 0);
  mate->SetWornItem(3, 14201, 0, 0);
  mate->SetWornItem(6, 14001, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "school " << c.school << ", mark " << int(c.carryMark));
    mate->SchoolNo = c.school;
    mate->CarryMark = c.carryMark;
    TQo_Fight& f = Battle(1);
    Human& clone = f.Npcs[0];
    clone.KindId = 38520;
    clone.CharId = 100000000 + clone.KindId;
    clone.OwnerId = kMate;
    f.RebuildAllFighters();
    f.AllFighters[2].ObjectIndex = 1;  // the mate's display entry
    const RecordingBattleFigures& r = Frame();
    std::vector<FigureCall> clones, owner;
    for (const FigureCall& call : r.Of(kMateFigure))
      if (call.what == "composite" && call.hideBody == 0) (call.tint == 7 ? clones : owner).push_back(call);
    ASSERT_EQ(clones.size(), 1u);
    ASSERT_EQ(owner.size(), 1u);
    EXPECT_EQ(clones[0].items, (std::array<uint16_t, 3>{c.head, 14201, 14001}));
    EXPECT_EQ(clones[0].items, owner[0].items);
  }
}

// In the contest modes the effects behind the figure come before the man
// is looked for: a fighter whose character is not on the map still plays
// its effect to the end.
TEST_F(FighterFiguresTest, AContestFighterWithoutACharacterStillEndsItsBodyEffect) {
  TQo_Fight& f = Battle(11, [](Human& m) { m.CharId = m.KindId = kMate + 1; });
  f.StartBodyEffect(1, 1);
  for (int frame = 0; frame < 15 && f.DisplaySlots[1].AnimAOn; ++frame) {
    qm_NowTime += 101;
    Frame();
  }
  EXPECT_EQ(f.DisplaySlots[1].AnimAOn, 0);
  EXPECT_EQ(f.DisplaySlots[1].AnimA, 30);
}

// Battle mode 19: the team battle's state blocks (code 252, sub-code 6) fill
// the war-effect group of each team slot, and the group decides how the
// fighter of that slot is drawn: a figure in its place, hidden from the
// others (the fighter itself sees its figure dithered, except on the team
// maps), or an effect picture around it.
TEST_F(FighterFiguresTest, TheWarEffectsOfAFightersGroupDecideHowBattleMode19DrawsIt) {
  Tqm_StageCtrl stage{&sender};
  test_support::ScopedGlobal stageGuard(qm_StageCtrl, &stage);
  ArrangeWar19Slots();
  const auto states = War19States;
  const auto war = [&] { War19Battle(); };
  struct Case {
    const char* what;
    int32_t id;
    WarEntries entries;
    uint16_t map;
    int32_t figure, tint;  // the fighter's own figure as drawn (0: not drawn)
    int32_t replacement;   // the figure drawn in its place (0: none)
  };
  const int32_t ownId = static_cast<int32_t>(own.Id);
  const Case cases[] = {
      {"no active effect", kMate, {{0, 4167}, {1, 4999}}, 1000, kMateFigure, 0, 0},
      {"figure 10686 in its place", kMate, {{1, 4110}}, 1000, 0, 0, 10686},
      {"figure 10681 after an inactive entry", kMate, {{0, 4110}, {1, 4126}}, 1000, 0, 0, 10681},
      {"hidden", kMate, {{1, 4222}}, 1000, 0, 0, 0},
      {"hidden on a team map", kMate, {{1, 4167}}, 17020, 0, 0, 0},
      {"the own fighter sees itself dithered", ownId, {{1, 4167}}, 1000, 1, 10, 0},
      {"the own fighter hidden on a team map", ownId, {{1, 4222}}, 17020, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    own.MapNo = c.map;
    war();
    stage.Dispatch(0xFC, states(c.id, c.entries));
    const RecordingBattleFigures& r = Frame();
    const int32_t ownFigure = c.id == kMate ? kMateFigure : 1;
    const std::vector<FigureCall> body = r.Of(ownFigure);
    ASSERT_EQ(body.size(), c.figure ? 1u : 0u);
    if (c.figure) {
      EXPECT_EQ(body[0].tint, c.tint);
    }
    for (int32_t code : {10686, 10681}) EXPECT_EQ(r.Of(code).size(), code == c.replacement ? 1u : 0u) << code;
    // The other fighter is drawn as itself.
    EXPECT_EQ(r.Of(c.id == kMate ? 1 : kMateFigure).size(), 1u);
  }
  own.MapNo = 1000;
  // An effect picture: cell War19FrameC (290 x 290) of its sheet, added
  // with its corner 150 left of and 190 above the fighter's point.
  qo.TwelveWarPics[52] = std::make_unique<Tqm_Mem8bit>();
  qo.TwelveWarPics[52]->SetSize(290 * 2, 290);
  for (int32_t y = 0; y < 290; ++y)
    for (int32_t x = 290; x < 580; ++x) qo.TwelveWarPics[52]->Pixels[static_cast<size_t>(y) * (qo.TwelveWarPics[52]->Pitch / 2) + x] = 0x001F;
  qo.War19FrameC = 1;
  Tqm_PlainPic plain(800, 600), marked(800, 600);
  for (uint8_t active : {0, 1}) {
    war();
    stage.Dispatch(0xFC, states(kMate, {{active, 4082}}));
    figures.calls.clear();
    qo.DrawFrame(active ? marked : plain);
  }
  const std::vector<FigureCall> body = figures.Of(kMateFigure);
  ASSERT_EQ(body.size(), 1u);
  const int32_t left = body[0].x - 150, top = body[0].y - 190;
  const auto at = [](const Tqm_PlainPic& p, int32_t x, int32_t y) {
    return p.Pixels[static_cast<size_t>(y) * (p.Pitch / 2) + static_cast<size_t>(x)];
  };
  ASSERT_TRUE(left >= 0 && top >= 0 && left + 290 <= 800 && top + 290 <= 600);
  EXPECT_NE(at(marked, left + 145, top + 145), at(plain, left + 145, top + 145));
  EXPECT_EQ(at(marked, left - 1, top + 145), at(plain, left - 1, top + 145));
}

// Battle mode 19: the battle's set-up makes the sample marks
// (pic\Quellanor.mrg), and a player under one of the marking war effects
// (code 252, sub-code 6) has the first of them added over its figure, the picture's corner 162 left of and 240 above its
// point; not while the entry is inactive, not on the team maps, not while
// it is hidden (nor to its own eyes).
TEST_F(FighterFiguresTest, AMarkingWarEffectPutsTheMarkOverTheFighter) {
  Tqm_StageCtrl stage{&sender};
  test_support::ScopedGlobal stageGuard(qm_StageCtrl, &stage);
  ArrangeWar19Slots();
  own.MapNo = 1000;
  // The battle's set-up makes the mode's pictures; the fighters' points,
  // and the screen without any effect.
  War19Battle();
  qo.FinishPending = 1;
  qo.FinishBattleSetUp();
  figures.calls.clear();
  Tqm_PlainPic plain(800, 600);
  qo.DrawFrame(plain);
  ASSERT_NE(qo.QuellanorPics[1], nullptr) << "the mark is made with the mode's pictures";
  const std::vector<FigureCall> mateBody = figures.Of(kMateFigure), ownBody = figures.Of(1);
  ASSERT_EQ(mateBody.size(), 1u);
  ASSERT_EQ(ownBody.size(), 1u);
  const auto at = [](const Tqm_PlainPic& p, int32_t x, int32_t y) {
    return p.Pixels[static_cast<size_t>(y) * (p.Pitch / 2) + static_cast<size_t>(x)];
  };
  const int32_t ownId = static_cast<int32_t>(own.Id);
  struct Case {
    const char* what;
    int32_t id;
    WarEntries entries;
    uint16_t map;
    bool marked;
  };
  const Case cases[] = {
      {"mark 4153", kMate, {{1, 4153}}, 1000, true},
      {"mark 4245 after an inactive one", kMate, {{0, 4153}, {1, 4245}}, 1000, true},
      {"an inactive mark", kMate, {{0, 4201}}, 1000, false},
      {"on a team map", kMate, {{1, 4153}}, 17020, false},
      {"hidden", kMate, {{1, 4167}, {1, 4159}}, 1000, false},
      {"over the own fighter", ownId, {{1, 4220}}, 1000, true},
      {"the own fighter hidden", ownId, {{1, 4222}, {1, 4221}}, 1000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    own.MapNo = c.map;
    War19Battle();
    stage.Dispatch(0xFC, War19States(c.id, c.entries));
    Tqm_PlainPic screen(800, 600);
    qo.DrawFrame(screen);
    const FigureCall& body = c.id == kMate ? mateBody[0] : ownBody[0];
    // The mark's arrow stands 140 above the point; the ring round the
    // feet on it. Nothing is added beside the picture.
    const int32_t x = body.x, y = body.y;
    ASSERT_TRUE(x - 163 >= 0 && y - 140 >= 0 && x + 162 < 800 && y < 600);
    EXPECT_EQ(at(screen, x, y - 140) != at(plain, x, y - 140), c.marked);
    EXPECT_EQ(at(screen, x - 163, y - 140), at(plain, x - 163, y - 140));
  }
  own.MapNo = 1000;
}

// Battle mode 19 hides a stealthed NPC from a player who does not see
// stealth and shows it dithered to one who does; a headquarters' sacred
// beast (kind 44007) whose map holds no beast is drawn in its table figure
// before those rules are asked.
TEST_F(FighterFiguresTest, ASacredBeastWithoutItsBeastIsDrawnPlainWhateverItsStealth) {
  struct Case {
    const char* what;
    int32_t kind;
    uint8_t stealth, seesStealth;
    bool drawn;
    int32_t tint;
  };
  const Case cases[] = {
      {"a stealthed beast", 44007, 2, 0, true, 0},
      {"a beast stealthed for one who sees stealth", 44007, 1, 1, true, 0},
      {"a stealthed wolf", gendata::kMeadowWolfKind, 2, 0, false, 0},
      {"a wolf stealthed for one who sees stealth", gendata::kMeadowWolfKind, 1, 1, true, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewArena([&](TQo_Fight& f) {
      f.BattleMode = 19;
      f.Players[0].SeesStealth = c.seesStealth;
      f.Npcs[0].KindId = c.kind;
      f.Npcs[0].Stealth = c.stealth;
      f.Npcs[1].Present = 0;
      f.NpcCount = 1;
    });
    const std::vector<FigureCall> body = Frame().Of(10001);
    ASSERT_EQ(body.size(), c.drawn ? 1u : 0u);
    if (c.drawn) {
      EXPECT_EQ(body[0].tint, c.tint);
    }
  }
}

}  // namespace fighter_figures_test

// The depth-sorted fighter pass beyond the bodies. The status animation
// over a player fighter: an effect code received in battle (0xEF) plays the
// badge and the blinking status text over the fighter in the frames that
// follow, 17 cells, then clears the code (the badge recorded on the figure
// canvas, the text read from the frame). The guardian battle's scores over
// the own fighter, and the own training pills ending in battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "arena_draw_fixture.h"
#include "base/qm_ktime.h"
#include "battle/qo_battlemsg.h"
#include "gamedata/const_texts.h"
#include "gamedata/gb_big5.h"
#include "graphics/memsur.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/zor_pureshow.h"
#include "protocol/qm_gameset.h"
#include "support/hex.h"
#include "world/figure_canvas.h"

namespace status_animation_test {

std::string Long(int64_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF));
  return s;
}

struct Drawn {
  std::string what;  // "body" (the own fighter's figure) or "add"
  int32_t x = 0, y = 0;
  TRect frame{};
  const Tqm_MemSur* picture = nullptr;
};

class RecordingFigures : public Tqm_FigureCanvas {
 public:
  void BattleComposite(int32_t x, int32_t y, int32_t figure, int32_t, int32_t, int32_t, std::array<uint16_t, 3>,
                       int32_t, uint8_t hideBody, uint8_t, uint8_t, uint8_t, Tqm_MemSur&) override {
    if (figure == 1 && hideBody == 0) calls.push_back({"body", x, y, {}, nullptr});
  }
  void Additive(int32_t x, int32_t y, const Tqm_MemSur& picture, const TRect& frame, Tqm_MemSur&) override {
    calls.push_back({"add", x, y, frame, &picture});
  }
  std::vector<Drawn> calls;
};

// The sample arena with the font and the skill manager over the sample
// skill archives; the own fighter is a player, the wolves are not.
class StatusAnimationTest : public ArenaDrawTest {
 protected:
  void SetUp() override {
    globals.Keep(PureShow);
    PureShow = nullptr;
    SetUpArena("falrenne_status_animation_", [this] {
      globals.Keep(FontSet, ChineseFont);
      globals.Set(qm_GameSet, &settings_);
      ResetConversionTables();
      FontSet = 0;
      LoadFontData();
      SetupGlyphCaches(2);
      font_ = std::make_unique<Tqm_Chinese>();
      ChineseFont = font_.get();
      kf_ = std::make_unique<Wex_KFManager>();
      globals.Set(KFManager, kf_.get());
    });
    globals.Set(FigureCanvas, &figures);
  }
  void TearDown() override {
    FreePureShow();
    TearDownArena([this] {
      ChineseFont = nullptr;
      font_.reset();
    });
  }

  // The first effect the battle asks for brings the status animation.
  void FirstEffect() {
    int32_t kind = 0;
    kf_->NewEffect(801001, kind, 0, 0);
    ASSERT_NE(PureShow, nullptr);
  }
  // One frame after the fighters' records changed; the badge calls and the
  // own fighter's body position.
  std::vector<Drawn> Frame() {
    figures.calls.clear();
    QoFight->RebuildAllFighters();
    screen_ = std::make_unique<Tqm_PlainPic>(800, 600);
    qo.DrawFrame(*screen_);
    const auto body = std::find_if(figures.calls.begin(), figures.calls.end(),
                                   [](const Drawn& d) { return d.what == "body"; });
    if (body != figures.calls.end()) body_ = *body;
    std::vector<Drawn> badges;
    for (const Drawn& d : figures.calls)
      if (d.what == "add" && PureShow && d.picture == &PureShow->Image.Picture) badges.push_back(d);
    return badges;
  }
  // Whether the last frame holds a pixel of the colour in the text line at
  // (x, y) of the own fighter's anchor.
  bool TextColourAt(int32_t dx, int32_t dy, uint16_t colour) const {
    for (int32_t y = body_.y + dy; y < body_.y + dy + 16; ++y)
      for (int32_t x = body_.x + dx; x < body_.x + dx + 120; ++x)
        if (x >= 0 && y >= 0 && x < 800 && y < 600 && screen_->Row(y)[x] == colour) return true;
    return false;
  }
  // Moves the status animation's clock on by 25 ms.
  static void Later() { PureShow->Timer.StartTime -= 25; }

  RecordingFigures figures;
  Tqm_GameSet settings_;
  std::unique_ptr<Tqm_Chinese> font_;
  std::unique_ptr<Wex_KFManager> kf_;
  std::unique_ptr<Tqm_PlainPic> screen_;
  Drawn body_;
};

TEST_F(StatusAnimationTest, AReceivedStatusCodeShowsItsBadgeAndTextOverThePlayer) {
  struct Case {
    const char* name;
    bool wolf;  // the code goes to the first wolf instead of the own fighter
    int code;
    bool badge;
    int32_t textY;  // offset of the text line from the anchor; 0 no text
    uint16_t colour;
  };
  const Case cases[] = {
      {"a named art (first group)", false, 21, true, -60, 0xF800},
      {"the last named art", false, 62, true, -60, 0xF800},
      {"an internal art with its badge", false, 43, true, -109, 0xA800},
      {"an internal art, text only", false, 40, false, -109, 0xA800},
      {"the last internal art", false, 73, false, -109, 0xA800},
      {"a link shows nothing", false, 20, false, 0, 0},
      {"a wolf shows nothing", true, 17, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreePureShow();
    NewArena();
    FirstEffect();
    const int32_t id = c.wolf ? QoFight->Npcs[0].CharId : QoFight->Players[0].CharId;
    ProcessBattleMessage(0xEF, Long(id) + std::string(1, static_cast<char>(c.code)));
    const std::vector<Drawn> badges = Frame();
    ASSERT_EQ(badges.size(), c.badge ? 1u : 0u);
    if (c.badge) {
      EXPECT_EQ(badges[0].x, body_.x - 75);
      EXPECT_EQ(badges[0].y, body_.y - 120);
      EXPECT_EQ(badges[0].frame.Top, 0);
      EXPECT_EQ(badges[0].frame.Right, 150);
      EXPECT_EQ(badges[0].frame.Bottom, 149);
    }
    if (c.textY != 0) {
      EXPECT_TRUE(TextColourAt(-35, c.textY, c.colour));
    } else {
      EXPECT_FALSE(TextColourAt(-35, -60, 0xF800));
      EXPECT_FALSE(TextColourAt(-35, -109, 0xA800));
    }
  }
}

TEST_F(StatusAnimationTest, TheBadgePlaysItsSeventeenCellsOnceAndClearsTheCode) {
  NewArena();
  FirstEffect();
  ProcessBattleMessage(0xEF, Long(QoFight->Players[0].CharId) + std::string(1, '\x15'));
  std::set<int32_t> tops;
  int frames = 0;
  while (QoFight->Players[0].EffectCodeA != 0 && frames < 100) {
    for (const Drawn& d : Frame()) tops.insert(d.frame.Top);
    Later();
    ++frames;
  }
  EXPECT_EQ(QoFight->Players[0].EffectCodeA, 0);
  std::set<int32_t> expected;
  for (int32_t f = 0; f < 17; ++f) expected.insert(f * 150);
  EXPECT_EQ(tops, expected);
  EXPECT_EQ(PureShow->EntryOf(static_cast<uint32_t>(QoFight->Players[0].CharId)), nullptr);
  // Once ended the fighter shows nothing more.
  EXPECT_TRUE(Frame().empty());
  EXPECT_FALSE(TextColourAt(-35, -60, 0xF800));
  // A new code starts the animation again from its first cell.
  ProcessBattleMessage(0xEF, Long(QoFight->Players[0].CharId) + std::string(1, '\x15'));
  const std::vector<Drawn> again = Frame();
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].frame.Top, 0);
}

TEST_F(StatusAnimationTest, NoStatusAnimationBeforeTheFirstEffectNorAfterTheBattle) {
  NewArena();
  ProcessBattleMessage(0xEF, Long(QoFight->Players[0].CharId) + std::string(1, '\x15'));
  EXPECT_TRUE(Frame().empty());
  EXPECT_FALSE(TextColourAt(-35, -60, 0xF800));
  FirstEffect();
  EXPECT_EQ(Frame().size(), 1u);
  // The battle object takes the animation with it.
  delete QoFight;
  QoFight = nullptr;
  EXPECT_EQ(PureShow, nullptr);
}

TEST(StatusTexts, CodesNameTheirArts) {
  struct Case {
    uint8_t code;
    int entry;  // -1: no text
  };
  const Case cases[] = {{17, 0}, {33, 16}, {60, 17}, {59, 18}, {61, 19}, {62, 20}, {0, -1}, {34, -1}, {63, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(TZOR_PureShow::StatusText(c.code),
              c.entry < 0 ? std::string() : std::string(gamedata::BattleArtNames[static_cast<size_t>(c.entry)]));
  }
}

}  // namespace status_animation_test

namespace status_animation_test {

// Whether the frame holds the colour in the text line at (x0, y0).
bool ColourNear(const Tqm_MemSur& screen, int32_t x0, int32_t y0, uint16_t colour) {
  for (int32_t y = y0; y < y0 + 16; ++y)
    for (int32_t x = x0; x < x0 + 120; ++x)
      if (screen.Row(y)[x] == colour) return true;
  return false;
}

TEST_F(StatusAnimationTest, TheOwnFighterShowsBothCampsScoresInTheGuardianBattle) {
  struct Case {
    uint8_t mode, camp;
    int32_t camp1, camp2;
    bool shown;
  };
  const Case cases[] = {{11, 1, 7, 3, true}, {11, 2, 7, 3, true}, {1, 1, 7, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " camp " << int(c.camp));
    NewArena([&](TQo_Fight& f) {
      f.BattleMode = c.mode;
      f.Players[0].Camp = c.camp;
    });
    qo.Camp1Score = c.camp1;
    qo.Camp2Score = c.camp2;
    Frame();
    EXPECT_EQ(ColourNear(*screen_, 60, 20, 0xFFE0), c.shown);
    EXPECT_EQ(ColourNear(*screen_, 60, 40, 0xF800), c.shown);
  }
  // The own camp's score follows "我方分数:", whichever camp it is: the
  // lines of camp 2 with the scores exchanged are those of camp 1.
  NewArena([](TQo_Fight& f) {
    f.BattleMode = 11;
    f.Players[0].Camp = 2;
  });
  qo.Camp1Score = 3;
  qo.Camp2Score = 7;
  Frame();
  std::vector<uint16_t> camp2;
  for (int32_t y = 20; y < 56; ++y)
    for (int32_t x = 60; x < 200; ++x) camp2.push_back(screen_->Row(y)[x]);
  NewArena([](TQo_Fight& f) {
    f.BattleMode = 11;
    f.Players[0].Camp = 1;
  });
  qo.Camp1Score = 7;
  qo.Camp2Score = 3;
  Frame();
  size_t k = 0;
  for (int32_t y = 20; y < 56; ++y)
    for (int32_t x = 60; x < 200; ++x) ASSERT_EQ(camp2[k++], screen_->Row(y)[x]) << x << "," << y;
}

// The battle-ending item's summoning plays over the first fighter while its
// counter runs; a halo over the own fighter brings its inner power up to
// the role's.
TEST_F(StatusAnimationTest, TheSummoningPlaysOverTheFirstFighterAndTheHaloRaisesTheInnerPower) {
  TQo_Fight& f = NewArena();
  // Nine cells of 150 x 150 one above the other, each a solid colour.
  auto sheet = [](uint16_t base) {
    auto image = std::make_unique<TMyImage>("", std::vector<Tqm_MrgFile*>{}, nullptr);
    image->Picture = std::make_unique<Tqm_Mem8bit>();
    image->Picture->SetSize(160, 160 * 9);
    for (int32_t y = 0; y < 160 * 9; ++y)
      for (int32_t x = 0; x < 160; ++x)
        image->Picture->Pixels[static_cast<size_t>(y) * (image->Picture->Pitch / 2) + x] =
            static_cast<uint16_t>(base + 0x0841 * (y / 150));
    return image;
  };
  qo.Pictures.Pic003 = sheet(0x0802);
  qo.Pictures.Pic110 = sheet(0x1004);
  const Human& me = f.AllFighters[0];
  const int32_t X = me.PixelX + f.ViewOriginX + 130, Y = me.PixelY + f.ViewOriginY + 100;
  Frame();
  const uint16_t plain = screen_->Row(Y - 70 + 75)[X - 70 + 75];
  f.ItemEndCounter = 3;
  Frame();
  EXPECT_NE(screen_->Row(Y - 70 + 75)[X - 70 + 75], plain);
  f.ItemEndCounter = 0;
  Frame();
  EXPECT_EQ(screen_->Row(Y - 70 + 75)[X - 70 + 75], plain);
  // The halo and the inner power.
  role.FForce = 900;
  f.Players[0].InternalPower = 100;
  Frame();
  EXPECT_EQ(f.Players[0].InternalPower, 100);  // no halo
  f.Players[0].LifeRaiseBlink = 2;
  Frame();
  EXPECT_EQ(f.Players[0].InternalPower, 900);
  role.FForce = 50;
  Frame();
  EXPECT_EQ(f.Players[0].InternalPower, 900);  // never lowered
}

// Item 48007 used between frames: each frame of the battle, its tick and
// then its drawing, shows the next row of the summoning from row 1; the tick
// after row 7 ends the battle with result 6, and the summoning is gone.
TEST_F(StatusAnimationTest, TheSummoningRunsRowsOneToSevenThenTheBattleEnds) {
  TQo_Fight& f = NewArena();
  // Nine rows of 150 x 150, row r of value r + 1 in every colour field.
  auto image = std::make_unique<TMyImage>("", std::vector<Tqm_MrgFile*>{}, nullptr);
  image->Picture = std::make_unique<Tqm_Mem8bit>();
  image->Picture->SetSize(150, 150 * 9);
  for (int32_t y = 0; y < 150 * 9; ++y)
    for (int32_t x = 0; x < 150; ++x)
      image->Picture->Pixels[static_cast<size_t>(y) * (image->Picture->Pitch / 2) + x] =
          static_cast<uint16_t>(0x0841 * (y / 150 + 1));
  qo.Pictures.Pic003 = std::move(image);
  const auto probe = [&] {
    const Human& me = f.AllFighters[0];
    const int32_t X = me.PixelX + f.ViewOriginX + 130, Y = me.PixelY + f.ViewOriginY + 100;
    return screen_->Row(Y - 70 + 75)[X - 70 + 75];
  };
  // The pixel each row leaves there.
  std::vector<uint16_t> rows;
  for (uint8_t r = 0; r <= 8; ++r) {
    f.ItemEndCounter = r;
    Frame();
    rows.push_back(probe());
  }
  f.ItemEndCounter = 0;
  ASSERT_EQ(std::set<uint16_t>(rows.begin(), rows.end()).size(), rows.size());
  f.NoteSummonItem(48007);
  std::vector<uint16_t> shown;
  for (int frame = 1; frame <= 7; ++frame) {
    f.BattleTick();
    EXPECT_EQ(f.ResultCode % 1000, 0) << frame;
    Frame();
    shown.push_back(probe());
  }
  EXPECT_EQ(shown, std::vector<uint16_t>(rows.begin() + 1, rows.begin() + 8));
  f.BattleTick();
  EXPECT_EQ(f.ResultCode % 1000, 6);
  Frame();
  EXPECT_EQ(probe(), rows[0]);
}

// A listed test character sees each player's camp and cell over it.
TEST_F(StatusAnimationTest, ATestCharacterSeesThePlayersCampAndCell) {
  globals.Keep(BattleHooks);
  for (const bool listed : {false, true}) {
    SCOPED_TRACE(listed);
    BattleHooks.OwnIsListedTestId = [listed] { return listed; };
    TQo_Fight& f = NewArena();
    const Human& me = f.AllFighters[0];
    const int32_t X = me.PixelX + f.ViewOriginX + 130, Y = me.PixelY + f.ViewOriginY + 100;
    Frame();
    EXPECT_EQ(ColourNear(*screen_, X - 30, Y - 160, 0xFFFF), listed);
    EXPECT_EQ(ColourNear(*screen_, X - 30, Y - 180, 0xFFFF), listed);
  }
}

TEST_F(StatusAnimationTest, TheOwnTrainingPillEndsInBattleOnceOffTheCaves) {
  own.MapNo = 1000;
  role.FTimers[0].StartEffect(600);
  role.FTimers[1].StartEffect(600);
  NewArena();
  // In the caves the pills go on.
  own.MapNo = 13000;
  Frame();
  EXPECT_EQ(role.FTimers[0].EffectOn, 1);
  own.MapNo = 1000;
  Frame();
  EXPECT_EQ(role.FTimers[0].EffectOn, 0);
  EXPECT_EQ(role.FTimers[1].EffectOn, 0);
}

TEST_F(StatusAnimationTest, APlayersChargeEffectPlaysOverItUntilItsTimeAndTheOwnEndIsReported) {
  TQo_Fight& f = NewArena([](TQo_Fight& fight) {
    Human& mate = fight.Players[1];
    mate.Present = 1;
    mate.CharId = mate.KindId = 6001;
    mate.Figure = 1;
    mate.Camp = 1;
    fight.PlaceOnCell(mate, 24, 21);
    fight.PlayerCount = 2;
  });
  qo.LoadChargeEffectPicture();
  ASSERT_NE(qo.ChargeEffectPic, nullptr);
  // Both players' charge timers run for 10 s (as the battle's charge
  // message starts them).
  for (Human* h : {&f.Players[0], &f.Players[1]}) {
    h->KeepTimer = std::make_shared<KTime>();
    h->KeepTimer->StartEffect(10);
  }
  const auto effects = [this] {
    std::vector<Drawn> out;
    for (const Drawn& d : figures.calls)
      if (d.what == "add" && d.picture == qo.ChargeEffectPic.get()) out.push_back(d);
    return out;
  };
  std::set<int32_t> tops;
  // A cell every 50 ms at most: one every second frame 60 ms apart.
  for (int i = 0; i < 40; ++i) {
    Frame();
    const std::vector<Drawn> drawn = effects();
    ASSERT_EQ(drawn.size(), 2u);
    tops.insert(drawn[0].frame.Top);
    EXPECT_EQ(drawn[0].frame.Bottom, drawn[0].frame.Top + 149);
    qm_NowTime += 60;
  }
  // Thirteen cells, the first again after the last.
  std::set<int32_t> expected;
  for (int32_t c = 0; c < 13; ++c) expected.insert(c * 150);
  EXPECT_EQ(tops, expected);
  // The own fighter's effect sits over its anchor as the status badge does.
  Frame();
  const Human& me = f.AllFighters[0];
  const int32_t X = me.PixelX + f.ViewOriginX + 130, Y = me.PixelY + f.ViewOriginY + 100;
  bool atOwnAnchor = false;
  for (const Drawn& d : effects()) atOwnAnchor = atOwnAnchor || (d.x == X - 75 && d.y == Y - 120);
  EXPECT_TRUE(atOwnAnchor);
  EXPECT_TRUE(sent.empty());
  // Its time is over: the own character reports it once; the other player's
  // ends without a report; the picture is drawn in that frame still.
  qm_NowTime += 10000;
  Frame();
  EXPECT_EQ(effects().size(), 2u);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(test_support::Hex(sent[0]), "31 04");
  EXPECT_EQ(f.Players[0].KeepTimer->EffectOn, 0);
  EXPECT_EQ(f.Players[1].KeepTimer->EffectOn, 0);
  Frame();
  EXPECT_TRUE(effects().empty());
  EXPECT_EQ(sent.size(), 1u);
}

}  // namespace status_animation_test

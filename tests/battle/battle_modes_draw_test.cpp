// What some battle modes add to the frame: headless frames of modes 4 and 9
// (backdrop, cell objects), 8 (bosses and their sheets), 13, 14 and 20
// (fixed figures), 15 (bomb field and blasts), 19 (war fighters), shadow
// clones and the falling snakes, compared with their stored checksums; the
// boss rows and sheets, the view shaken while the wood sheet plays, the
// fading boss, the blasts' cells and life, the snakes' end and the war
// screen effects drawn once per frame.
// FALRENNE_RENDER_DUMP=<folder> keeps the frames as BMP pictures for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "arena_draw_fixture.h"
#include "battle_fixture.h"
#include "gamedata/gb_big5.h"
#include "graphics/memsur.h"
#include "graphics/qm_tpu_chin.h"
#include "platform/random.h"
#include "protocol/qm_gameset.h"
#include "shell/qm_stagectrl.h"

namespace battle_modes_draw_test {

// A picture of cells (w x h) side by side, rows of cells top to bottom:
// each cell a frame of bands in a colour of its own, key colour 0 between.
std::unique_ptr<Tqm_Mem8bit> CellPicture(int32_t w, int32_t h, int32_t cols, int32_t rows, uint16_t seed) {
  auto pic = std::make_unique<Tqm_Mem8bit>();
  pic->SetSize(w * cols, h * rows);
  for (int32_t y = 0; y < h * rows; ++y)
    for (int32_t x = 0; x < w * cols; ++x) {
      const int32_t cell = (y / h) * cols + x / w;
      const bool band = (x % w) < 4 || (x % w) >= w - 4 || (y % h) < 4 || (y % h) >= h - 4 || (y % h) % 16 < 3;
      pic->Pixels[static_cast<size_t>(y) * (pic->Pitch / 2) + x] =
          band ? static_cast<uint16_t>(seed + 0x0841 * (cell + 1)) : 0;
    }
  return pic;
}

// A battle picture sheet made of such a picture.
std::unique_ptr<TMyImage> Sheet(int32_t w, int32_t h, int32_t cols, int32_t rows, uint16_t seed) {
  auto image = std::make_unique<TMyImage>("", std::vector<Tqm_MrgFile*>{}, nullptr);
  image->Picture = CellPicture(w, h, cols, rows, seed);
  return image;
}

class BattleModesDrawTest : public ArenaDrawTest {
 protected:
  void SetUp() override {
    SetUpArena("falrenne_modes_draw_", [this] {
      globals.Keep(FontSet, ChineseFont);
      globals.Set(qm_GameSet, &settings_);
      ResetConversionTables();
      FontSet = 0;
      LoadFontData();
      SetupGlyphCaches(2);
      font_ = std::make_unique<Tqm_Chinese>();
      ChineseFont = font_.get();
    });
  }
  void TearDown() override {
    TearDownArena([this] {
      ChineseFont = nullptr;
      font_.reset();
    });
  }


 public:
  // A usable field of 131 by 131 cells without ground in the battle mode,
  // the own fighter on (0, 0) far off the view, the view centred on the cell.
  TQo_Fight& Field(uint8_t mode, int32_t map, int32_t row, int32_t col) {
    delete QoFight;
    QoFight = new TQo_Fight();
    TQo_Fight& f = *QoFight;
    f.BattleMode = mode;
    f.BattleMap = map;
    f.FieldWidth = 12600;
    f.FieldHeight = 4200;
    f.ComputeCellPositions();
    f.GridSize = 130;
    for (int r = 0; r <= 130; ++r)
      for (int c = 0; c <= 130; ++c) f.Grid(r, c).Usable = f.Grid(r, c).CellFlag = 1;
    Human& me = f.Players[0];
    me.Present = 1;
    me.CharId = me.KindId = static_cast<int32_t>(own.Id);
    me.Camp = 1;
    f.PlaceOnCell(me, 0, 0);
    f.PlayerCount = 1;
    f.SideCapacity = 1;
    f.ViewOriginX = 352 - f.CellAt(row, col).CellFieldX;
    f.ViewOriginY = 284 - f.CellAt(row, col).CellFieldY;
    f.MouseX = f.MouseY = -1000;
    f.RepositionStep = 0;
    return f;
  }

  // The fighter on the cell: its field point is the cell's less (81, 91).
  static void Stand(TQo_Fight& f, Human& h, int32_t row, int32_t col) {
    h.Row = static_cast<uint8_t>(row);
    h.Col = static_cast<uint8_t>(col);
    h.PixelX = f.CellAt(row, col).CellFieldX - 81;
    h.PixelY = f.CellAt(row, col).CellFieldY - 91;
  }

  // A side-2 fighter in slot s on the cell.
  Human& PutNpc(TQo_Fight& f, int32_t s, int32_t kind, int32_t row, int32_t col) {
    Human& n = f.Npcs[s];
    n.Present = 1;
    n.KindId = kind;
    n.CharId = 100000000 + 100000 * s + kind;
    n.Camp = 2;
    Stand(f, n, row, col);
    f.NpcCount = std::max<int32_t>(f.NpcCount, s + 1);
    f.SideCapacity = f.PlayerCount + f.NpcCount;
    return n;
  }

  // The own fighter on the cell.
  Human& PutOwn(TQo_Fight& f, int32_t row, int32_t col) {
    Human& me = f.Players[0];
    me.Figure = 1;
    me.Direction = 4;
    Stand(f, me, row, col);
    return me;
  }

  uint64_t Frame(const std::string& name) {
    QoFight->RebuildAllFighters();
    Tqm_PlainPic screen(800, 600);
    qo.DrawFrame(screen);
    DumpSurface(screen, name);
    return SurfaceChecksum(screen);
  }

  void MakeBossSheets() {
    qo.Pictures.Dinosaur = Sheet(656, 946, 1, 2, 0x2000);
    qo.Pictures.Taco = Sheet(269, 384, 1, 4, 0x4000);
    qo.Pictures.Taco1 = Sheet(288, 426, 1, 4, 0x4800);
    qo.Pictures.Smoke = Sheet(568, 516, 1, 7, 0x0010);
    qo.Pictures.Fire = Sheet(280, 210, 1, 10, 0x0400);
    qo.Pictures.Wood = Sheet(980, 730, 1, 8, 0x8000);
  }

  Tqm_GameSet settings_;
  std::unique_ptr<Tqm_Chinese> font_;
};

TEST_F(BattleModesDrawTest, ModeFramesMatchTheirStoredPictures) {
  struct Case {
    const char* name;
    uint8_t mode;
    int32_t map;
    uint16_t ownMap;
    int32_t row, col;
    std::function<void(BattleModesDrawTest&, TQo&, TQo_Fight&)> set;
    uint64_t sum;
  };
  auto objects = [](BattleModesDrawTest&, TQo& qo, TQo_Fight& f) {
    qo.Pictures.Obj0 = Sheet(150, 100, 4, 9, 0x3000);
    qo.Pictures.T010 = Sheet(366, 353, 1, 1, 0x0600);
    qo.Pictures.B10200 = Sheet(728, 407, 1, 1, 0x1082);
    f.FrontAxis = 0;
    f.FieldPattern = 2;
    const struct {
      int32_t row, col;
      uint8_t kind, frame;
    } cells[] = {{58, 60, 1, 0}, {60, 58, 3, 1}, {62, 60, 9, 2}, {60, 62, 2, 0}, {61, 61, 1, 3}};
    for (const auto& c : cells) {
      f.CellAt(c.row, c.col).CellPropKind = c.kind;
      f.CellAt(c.row, c.col).CellPropValue = c.frame;
    }
  };
  const Case cases[] = {
      {"mode4_backdrop", 4, 10201, 1000, 60, 60,
       [objects](BattleModesDrawTest& t, TQo& qo, TQo_Fight& f) {
         objects(t, qo, f);
         f.ViewOriginX = -300;  // the backdrop lies at the field's point (527, 98)
         f.ViewOriginY = 0;
       },
       0x92ab23dc329aa0daull},
      {"mode9_objects", 9, 10201, 1000, 60, 60, objects, 0xce34ca9a05959dd3ull},
      {"mode8_bosses", 8, 0, 1000, 60, 60,
       [](BattleModesDrawTest& t, TQo&, TQo_Fight& f) {
         t.MakeBossSheets();
         Human& part0 = t.PutNpc(f, 0, 50002, 62, 58);
         part0.ActionKind = 3, part0.ActionTicks = 4;  // row 3: sets off smoke and wood
         Human& part1 = t.PutNpc(f, 1, 50002, 60, 62);
         part1.ActionKind = 0, part1.ActionTicks = 5;  // row 1
         Human& dino = t.PutNpc(f, 2, 50001, 64, 64);
         dino.ActionKind = 1, dino.ActionTicks = 2;  // row 0
       },
       0x13d0b7a94ef349c1ull},
      {"mode13_figures", 13, 9601, 1000, 51, 55, {}, 0x28ba99ac0c430a6bull},
      {"mode14_figures", 14, 1713400, 1000, 27, 55, {}, 0xb51c472e8312b8c3ull},
      {"mode20_figures", 20, 0, 1000, 61, 65, {}, 0xce75d882a01608f3ull},
      {"mode26_kill_value", 26, 0, 1000, 60, 60, {}, 0x83fb8e461a786d23ull},
      {"mode15_bombs_blasts", 15, 0, 1000, 86, 62,
       [](BattleModesDrawTest&, TQo&, TQo_Fight& f) {
         f.CellBlasts(84, 58) = {6, 1, 0};
         f.CellBlasts(88, 66) = {7, 1, 50};  // its lower arm reaches the closed rows
       },
       0xdb3cfde90bc1f002ull},
      {"mode19_war_fighter", 19, 0, 1000, 60, 60,
       [](BattleModesDrawTest& t, TQo& qo, TQo_Fight& f) {
         t.PutOwn(f, 60, 60);
         qo.TwelveWarPics[62] = CellPicture(500, 400, 19, 1, 0x1004);
         qo.TwelveNumPics[8] = CellPicture(640, 480, 19, 1, 0x0001);
         qo.TwelveNumPics[9] = CellPicture(250, 390, 19, 1, 0x2010);
         qo.War19FrameC = 2;
         qo.War19BurstA = 3;
         qo.War19BurstB = 1;
         qo.War19Marks[0] = 4;
       },
       0x1118d1d40e1a6351ull},
      {"shadow_clones", 1, 0, 1000, 60, 60,
       [](BattleModesDrawTest& t, TQo&, TQo_Fight& f) {
         t.PutOwn(f, 60, 57);
         Human& standing = t.PutNpc(f, 0, 38520, 60, 61);  // tinted with code 7
         standing.OwnerId = f.Players[0].CharId;
         standing.ObjectIndex = 0;
         Human& jumping = t.PutNpc(f, 1, 38179, 63, 59);  // the own character's copy in a jump
         jumping.OwnerId = f.Players[0].CharId;
         jumping.ObjectIndex = 0;
         jumping.MoveExtra = 1;
         jumping.ArcValue = 40;
         Human& stranger = t.PutNpc(f, 2, 38520, 57, 60);  // its owner is not on the map
         stranger.OwnerId = 4321;
         stranger.ObjectIndex = 0;
       },
       0x254839e1c484b773ull},
      {"snakes", 1, 0, 1000, 60, 60,
       [](BattleModesDrawTest&, TQo& qo, TQo_Fight& f) {
         f.SnakeOn = 1;
         qo.SnakeStep = 20;
         qo.SnakeFrame = 2;
         qo.SnakePics[1] = CellPicture(144, 144, 1, 4, 0x0841);
         for (size_t i = 2; i <= 4; ++i) qo.SnakePics[i] = CellPicture(144, 96, 1, 4, static_cast<uint16_t>(0x1000 * i));
       },
       0xd7b41d750e9bf7e5ull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    own.MapNo = c.ownMap;
    qo.TwelveWarPics = {};
    qo.TwelveNumPics = {};
    TQo_Fight& f = Field(c.mode, c.map, c.row, c.col);
    if (c.set) c.set(*this, qo, f);
    qm_NowTime = 300000;
    const uint64_t sum = Frame(c.name);
    EXPECT_EQ(sum, c.sum) << std::hex << "sum 0x" << sum;
  }
}


TEST(BossSheetRows, FollowThePoseAndTheActionStep) {
  struct Case {
    int32_t kind, part;
    uint8_t pose;
    int32_t stamp, row;
  } cases[] = {
      {50001, 0, 4, 6, 5},  {50001, 0, 4, 1, 2},  {50001, 0, 0, 4, 1},  {50001, 0, 7, 3, 1},
      {50003, 0, 0, 7, 2},  {50003, 0, 3, 6, 6},  {50003, 0, 3, 0, 3},  {50002, 0, 3, 4, 3},
      {50002, 1, 2, 0, 1},  {50002, 4, 5, 6, 3},  {50002, 8, 6, 4, 4},  {50002, 5, 1, 4, 1},
      {50002, 9, 3, 4, -1}, {50002, 12, 0, 0, -1}, {50004, 0, 3, 4, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TQo::BossSheetRow(c.kind, c.part, c.pose, c.stamp), c.row)
        << c.kind << " part " << c.part << " pose " << int(c.pose) << " step " << c.stamp;
}

// Smoke and fire wait while the wood sheet plays; each sheet shows row 0
// for one frame and every later row for two.
TEST_F(BattleModesDrawTest, EffectSheetsPlayToTheirEndAndWoodHoldsTheOthers) {
  Field(8, 0, 60, 60);
  MakeBossSheets();
  Tqm_PlainPic screen(800, 600);
  qo.PlayWoodSheet(3, 0, 0, screen);
  qo.PlaySmokeSheet(false, 3, 0, 0, screen);
  qo.PlayFireSheet(3, 0, 0, screen);
  EXPECT_EQ(qo.Pictures.Smoke->FrameCounter, 0);
  EXPECT_EQ(qo.Pictures.Fire->FrameCounter, 0);
  struct Sheet {
    const char* name;
    std::function<void(uint8_t)> play;
    TMyImage* picture;
    int32_t frames;
  } sheets[] = {
      {"wood", [&](uint8_t t) { qo.PlayWoodSheet(t, 0, 0, screen); }, qo.Pictures.Wood.get(), 13},
      {"smoke", [&](uint8_t t) { qo.PlaySmokeSheet(true, t, 0, 0, screen); }, qo.Pictures.Smoke.get(), 11},
      {"fire", [&](uint8_t t) { qo.PlayFireSheet(t, 0, 0, screen); }, qo.Pictures.Fire.get(), 17},
  };
  qo.Pictures.Wood->FrameCounter = 0;
  for (const Sheet& sheet : sheets) {
    int32_t frames = 0;
    sheet.play(3);
    ++frames;
    while (sheet.picture->FrameCounter != 0 && frames < 100) {
      sheet.play(0);
      ++frames;
    }
    EXPECT_EQ(frames, sheet.frames) << sheet.name;
  }
}

// A boss's attack (0xD7) sets off the wood sheet when it reaches row 3;
// while the sheet plays the view shakes on every tick, and it stands still
// before the sheet starts and from the frame the sheet ends.
TEST_F(BattleModesDrawTest, TheViewShakesWhileABosssWoodSheetPlays) {
  Tqm_StageCtrl stage{&sender};
  platform::GlobalRandom().SetState(12345);
  TQo_Fight& f = Field(8, 0, 60, 60);
  MakeBossSheets();
  Human& boss = PutNpc(f, 0, 50001, 62, 60);
  boss.Life = boss.MaxLife = 1000;
  f.RebuildAllFighters();
  f.MouseX = 400;
  f.MouseY = 300;
  qm_NowTime = 400000;
  for (int i = 0; i < 3; ++i) {  // the view settles at the field's edge first
    qm_NowTime += 80;
    f.BattleTick();
  }
  f.AnimTimer.Start();
  std::string attack(16, '\0');  // the boss's id, action 3 at its first step, the rest 0
  for (int i = 0; i < 4; ++i) attack[static_cast<size_t>(i)] = static_cast<char>((boss.CharId >> (8 * i)) & 0xFF);
  attack[4] = 3;
  attack[5] = 1;
  stage.Dispatch(0xD7, attack);
  ASSERT_EQ(boss.ActionKind, 3);
  const TMyImage& wood = *qo.Pictures.Wood;
  int32_t shakenTicks = 0, movedTicks = 0, stillTicks = 0;
  bool started = false, ended = false;
  // Each frame: the battle's tick, then the drawing.
  for (int32_t frame = 0; frame < 40 && !ended; ++frame) {
    const int32_t x = f.ViewOriginX, y = f.ViewOriginY;
    const bool shaken = f.ShakeView != 0;
    qm_NowTime += 80;
    f.BattleTick();
    const bool moved = f.ViewOriginX != x || f.ViewOriginY != y;
    if (shaken) {
      ++shakenTicks;
      movedTicks += moved;
    } else {
      ++stillTicks;
      EXPECT_FALSE(moved) << "frame " << frame;
    }
    Frame("boss_wood");
    const bool playing = wood.FrameCounter != 0;
    started = started || playing;
    ended = started && !playing;
    EXPECT_EQ(f.ShakeView, playing ? 1 : 0) << "frame " << frame;
  }
  ASSERT_TRUE(ended);
  EXPECT_EQ(shakenTicks, 12);  // the sheet's thirteenth frame ends it
  EXPECT_GE(movedTicks, 10);
  EXPECT_GE(stillTicks, 1);  // the tick before the sheet starts
  // The view stays where the shake left it.
  const int32_t x = f.ViewOriginX, y = f.ViewOriginY;
  qm_NowTime += 80;
  f.BattleTick();
  EXPECT_EQ(f.ViewOriginX, x);
  EXPECT_EQ(f.ViewOriginY, y);
}

// A fallen boss is drawn fading, 5 less each frame, until its step is 10;
// without its sheets it is drawn nowhere but fades all the same.
TEST_F(BattleModesDrawTest, AFallenBossFadesOutWithOrWithoutItsSheet) {
  for (const bool sheets : {true, false}) {
    SCOPED_TRACE(sheets ? "with sheets" : "without sheets");
    TQo_Fight& f = Field(8, 0, 60, 60);
    qo.Pictures.Dinosaur.reset();
    // Light grey bands: even the faintest step shows on the black field.
    if (sheets) qo.Pictures.Dinosaur = Sheet(656, 946, 1, 2, 0xC618);
    Human& boss = PutNpc(f, 0, 50001, 62, 60);
    boss.Fallen = 1;
    boss.ActionKind = 3;
    std::vector<int32_t> steps;
    int32_t drawnFrames = 0;
    boss.Present = 0;
    const uint64_t blank = Frame("boss_blank");
    boss.Present = 1;
    for (int32_t frame = 0; frame < 60; ++frame) {
      const uint64_t sum = Frame("boss_fade");
      drawnFrames += sum != blank;
      steps.push_back(f.Npcs[0].DeathStep);
    }
    EXPECT_EQ(f.Npcs[0].ActionKind, 0);
    EXPECT_EQ(steps[0], 250);
    EXPECT_EQ(steps[1], 245);
    EXPECT_EQ(steps.back(), 10);
    EXPECT_EQ(drawnFrames, sheets ? 48 : 0);  // alpha 250 down to 15
  }
}

TEST(BlastCells, ArmsCrossAndKindSixFillsTheDiamond) {
  struct Case {
    uint8_t kind;
    size_t visits, distinct;
  } cases[] = {{5, 30, 29}, {6, 34 + 112, 145}, {7, 18, 17}, {9, 18, 17}, {8, 0, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    const auto cells = TQo::BlastCells(c.kind, 40, 40);
    EXPECT_EQ(cells.size(), c.visits) << int(c.kind);
    const std::set<std::pair<int32_t, int32_t>> distinct(cells.begin(), cells.end());
    EXPECT_EQ(distinct.size(), c.distinct) << int(c.kind);
  }
  // The column arm comes first, from the top.
  EXPECT_EQ(TQo::BlastCells(7, 3, 9).front(), (std::pair<int32_t, int32_t>{-1, 9}));
}

// A blast runs about 100 frames whether or not its cell is on screen;
// fire never shows on the closed rows (90 and above) nor off the grid.
TEST_F(BattleModesDrawTest, BlastsRunTheirFramesAndKeepOffTheClosedRows) {
  TQo_Fight& f = Field(15, 0, 60, 60);
  const uint64_t plain = Frame("blast_none");
  f.CellBlasts(95, 60) = {7, 1, 0};  // every cell of its cross lies on rows 91..99
  EXPECT_EQ(Frame("blast_closed"), plain);
  f.CellBlasts(95, 60) = {};
  f.CellBlasts(2, 1) = {7, 1, 0};  // at the field's corner, far off screen
  int32_t frames = 0;
  while (f.CellBlasts(2, 1).BlastOn && frames < 200) {
    Tqm_PlainPic screen(800, 600);
    qo.DrawCellBlasts(screen);
    ++frames;
  }
  EXPECT_EQ(frames, 102);  // steps 1..101, then the frame that ends it
  EXPECT_EQ(f.CellBlasts(2, 1).BlastStep, 0);
}

// The snakes fall 7 pixels a step; the frame at step 41 is the last, then
// the pictures are gone. A new start begins at step 0 with new pictures.
TEST_F(BattleModesDrawTest, SnakesEndAtStep41AndARestartBeginsAgain) {
  TQo_Fight& f = Field(1, 0, 60, 60);
  qo.LoadSnakePictures();
  EXPECT_EQ(f.SnakeOn, 1);
  EXPECT_EQ(qo.SnakeStep, 0);
  for (size_t i = 1; i <= 4; ++i) ASSERT_TRUE(qo.SnakePics[i]);
  const Tqm_Mem8bit* first = qo.SnakePics[1].get();
  qo.SnakeStep = 30;
  qo.LoadSnakePictures();
  EXPECT_EQ(qo.SnakeStep, 0);
  EXPECT_NE(qo.SnakePics[1].get(), first);
  for (size_t i = 1; i <= 4; ++i) qo.SnakePics[i] = CellPicture(144, 144, 1, 4, static_cast<uint16_t>(0x0841 * i));
  qo.SnakeStep = 40;
  Tqm_PlainPic blank(800, 600);
  const uint64_t empty = SurfaceChecksum(blank);
  Tqm_PlainPic at40(800, 600);
  qo.DrawFallingSnakes(at40);
  EXPECT_NE(SurfaceChecksum(at40), empty);
  EXPECT_EQ(f.SnakeOn, 1);
  qo.SnakeStep = 41;
  Tqm_PlainPic at41(800, 600);
  qo.DrawFallingSnakes(at41);
  EXPECT_NE(SurfaceChecksum(at41), empty);
  EXPECT_EQ(f.SnakeOn, 0);
  EXPECT_EQ(qo.SnakeStep, 0);
  for (size_t i = 1; i <= 4; ++i) EXPECT_FALSE(qo.SnakePics[i]);
  Tqm_PlainPic after(800, 600);
  qo.DrawFallingSnakes(after);
  EXPECT_EQ(SurfaceChecksum(after), empty);
}

// The burst and the marks of mode 19 belong to the screen: however many
// players are drawn, they are added once per frame.
TEST_F(BattleModesDrawTest, WarScreenEffectsAreDrawnOncePerFrame) {
  TQo_Fight& f = Field(19, 0, 60, 60);
  Human& me = PutOwn(f, 60, 60);
  me.KindId = 7;  // not the own character: no burst over it
  f.RebuildAllFighters();
  qo.TwelveWarPics[62] = CellPicture(500, 400, 19, 1, 0x0841);
  qo.War19Marks[0] = 3;
  auto draw = [&](int32_t players) {
    Tqm_PlainPic screen(800, 600);
    qo.War19ScreenEffectsDrawn = false;
    for (int32_t p = 0; p < players; ++p) qo.DrawWarFighter(3000, 3000, 0, 7, 4, 0, screen);
    return SurfaceChecksum(screen);
  };
  const uint64_t one = draw(1);
  EXPECT_NE(one, SurfaceChecksum(Tqm_PlainPic(800, 600)));
  EXPECT_EQ(draw(3), one);
}

// The teleport and escape points of the maps' cell lists are marked (and
// labelled) on the field: the frame centred on such a cell differs from the
// same frame on a map without lists; a cell off the lists draws the same.
TEST_F(BattleModesDrawTest, TeleportAndEscapePointsOfTheMapsAreMarked) {
  struct Case {
    const char* name;
    uint8_t mode;
    int32_t map, ownMap, row, col;
    bool marked;
  };
  const Case cases[] = {
      {"teleport, mode 23", 23, 1711100, 1000, 81, 57, true},
      {"teleport, mode 31", 31, 1711100, 1000, 81, 58, true},
      {"escape point, mode 24", 24, 1711100, 1000, 50, 38, true},
      {"teleport, mode 25", 25, 1733700, 1000, 58, 47, true},
      {"teleport, mode 28", 28, 1739000, 1000, 45, 34, true},
      {"escape, mode 29", 29, 1739000, 1000, 15, 16, true},
      {"teleport of the own map, mode 19", 19, 0, 17128, 60, 19, true},
      {"off the lists, mode 23", 23, 1711100, 1000, 20, 110, false},
      {"a listed cell in another mode", 1, 1711100, 1000, 81, 57, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    own.MapNo = static_cast<uint16_t>(c.ownMap);
    Field(c.mode, c.map, c.row, c.col);
    const uint64_t listed = Frame(std::string("landmark_") + c.name);
    own.MapNo = 1000;
    Field(c.mode, c.mode == 19 ? 0 : 1000, c.row, c.col);
    const uint64_t plain = Frame(std::string("landmark_plain_") + c.name);
    EXPECT_EQ(listed != plain, c.marked);
  }
}

TEST(MapFigures, ByModeMapAndCell) {
  struct Case {
    int32_t mode, col, map, row, figure;
  } cases[] = {
      {13, 51, 9602, 20, 41133}, {13, 57, 9601, 27, 41128}, {13, 84, 9603, 77, 41130}, {13, 51, 9604, 20, 0},
      {14, 57, 1713400, 23, 41133}, {14, 49, 1713400, 27, 41145}, {14, 61, 1713400, 27, 41146},
      {14, 57, 1713300, 23, 0},  {19, 76, 17128, 37, 10763},  {19, 76, 17128, 42, 0}, {19, 50, 17128, 38, 0},
      {19, 73, 17129, 74, 10763}, {20, 63, 5, 61, 41130},     {20, 68, 5, 61, 0},     {20, 73, 0, 90, 41131},
      {20, 55, 0, 77, 41087},    {20, 65, 0, 42, 41129},      {15, 46, 0, 89, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TQo::MapFigureAt(c.mode, c.col, c.map, c.row), c.figure)
        << "mode " << c.mode << " map " << c.map << " cell " << c.row << "/" << c.col;
}

// The siege (mode 8) shows each element of the scene as its area stands:
// a taken area (state 2) turns its gate (code 107) to its broken part and
// hides its other elements below 100 and from 200 on; the gate's fall hides
// codes 8 and 9; an area aimed at or marked glows.
TEST(SiegeElements, FollowTheirAreasState) {
  TQo_Fight f;
  f.BattleMode = 8;
  f.BattleMap = 990200;
  struct Case {
    const char* what;
    uint8_t state, attack, marked, gateDown;
    int32_t code;
    bool shown;
    uint8_t variant, effect;
  } cases[] = {
      {"a whole wall", 0, 0, 0, 0, 120, true, 1, 0},
      {"a damaged wall aimed at", 1, 1, 0, 0, 120, true, 2, 6},
      {"a taken wall marked for the hit area", 2, 1, 1, 0, 120, true, 3, 8},
      {"the gate standing", 0, 0, 0, 0, 107, true, 6, 0},
      {"the gate taken", 2, 0, 0, 0, 107, true, 7, 0},
      {"a tower on a taken area", 2, 0, 0, 0, 230, false, 0, 0},
      {"a tower", 0, 0, 0, 0, 230, true, 0, 0},
      {"scenery on a taken area", 2, 0, 0, 0, 5, false, 0, 0},
      {"scenery", 0, 0, 0, 0, 5, true, 0, 0},
      {"the bridge while the gate stands", 0, 0, 0, 0, 8, true, 0, 0},
      {"the bridge once the gate fell", 0, 0, 0, 1, 9, false, 0, 0},
      {"a stage-bound ship", 0, 0, 0, 0, 6, false, 0, 0},
      {"a code of 300 or more", 0, 0, 0, 0, 300, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FieldArea& a = f.FieldAreas[3];
    a.State = c.state;
    a.AttackMarked = c.attack;
    a.AreaMarked = c.marked;
    f.KeyAreaDestroyed = c.gateDown;
    uint8_t variant = 99, effect = 99;
    EXPECT_EQ(TQo::SiegeElementLook(f, 3, c.code, variant, effect), c.shown);
    if (c.shown) {
      EXPECT_EQ(variant, c.variant);
      EXPECT_EQ(effect, c.effect);
    }
  }
}

}  // namespace battle_modes_draw_test

// The figures a character is drawn with and the figure pass's overlays,
// through a recording figure canvas: which figure each routine asks for,
// where, in which form, and in which order the layers come.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "gamedata/const_records.h"
#include "graphics/maskpics.h"
#include "graphics/memsur.h"
#include "graphics/widgets/widget_fixture.h"
#include "world/figure_canvas.h"
#include "world/mapview_hooks.h"
#include "world/npc_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace man_figures_test {

struct FigureCall {
  std::string what;  // "role", "composite", "add", "keyed"
  bool small = false;
  int32_t x = 0, y = 0;
  int32_t code = 0;  // look code or figure
  int32_t action = 0, dir = 0, frame = 0, marker = 0;
  std::array<uint16_t, 3> items{};
  const Tqm_MemSur* picture = nullptr;
  TRect rect;
};

class RecordingFigures : public Tqm_FigureCanvas {
 public:
  void Role(bool small, int32_t x, int32_t y, int32_t code, int32_t action, int32_t dir, int32_t frame,
            int32_t marker, Tqm_MemSur&) override {
    calls.push_back({"role", small, x, y, code, action, dir, frame, marker});
  }
  void Composite(bool small, int32_t x, int32_t y, int32_t figure, int32_t pose, int32_t dir, int32_t frame,
                 std::array<uint16_t, 3> items, int32_t marker, Tqm_MemSur&) override {
    calls.push_back({"composite", small, x, y, figure, pose, dir, frame, marker, items});
  }
  void Additive(int32_t x, int32_t y, const Tqm_MemSur& picture, const TRect& frame, Tqm_MemSur&) override {
    calls.push_back({"add", false, x, y, 0, 0, 0, 0, 0, {}, &picture, frame});
  }
  void Keyed(int32_t x, int32_t y, const Tqm_MemSur& picture, const TRect& frame, Tqm_MemSur&) override {
    calls.push_back({"keyed", false, x, y, 0, 0, 0, 0, 0, {}, &picture, frame});
  }
  std::vector<FigureCall> calls;
};

class ManFiguresTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    globals.Set(ManManager, &men);
    globals.Set(qm_PlayerManager, &players);
    globals.Set(FigureCanvas, &figures);
    globals.Keep(MapViewHooks);
    MapViewHooks.SceneKind = [this] { return sceneKind; };
    own = men.CreateOwnMan(1000, 400, 300);
    man = men.Items(men.AddMan(20001));
    man->X = 500;
    man->Y = 400;
    man->Dir = 3;
    man->Frame = 2;
    man->Figure = 3;
  }
  std::vector<std::string> Kinds() const {
    std::vector<std::string> out;
    for (const FigureCall& c : figures.calls) out.push_back(c.what);
    return out;
  }

  Tqm_ManManager men;
  Tqm_PlayerManager players;
  RecordingFigures figures;
  uint8_t sceneKind = 0;
  Tqm_Man* own = nullptr;
  Tqm_Man* man = nullptr;
  Tqm_PlainPic screen{8, 8};
};

// ---- the body picture decides the routine ------------------------------------------

TEST_F(ManFiguresTest, TheBodyPictureChoosesComposedBodyOrLookCode) {
  struct Case {
    int32_t body, action;
    bool small;
    const char* what;
    int32_t code, shownAction;
  } cases[] = {
      {0, 7, false, "composite", 3, 7},       // the record's figure, standing
      {0, 1, true, "composite", 3, 1},        // walking, three quarters
      {25, 7, false, "composite", 25, 7},     // a composed body number
      {10000, 7, false, "composite", 10000, 7},
      {10001, 7, false, "role", 10001, 2},    // a look code stands in its action 2
      {20500, 1, true, "role", 20500, 1},
      {41200, 1, false, "composite", 3, 1},   // walking 41xxx: the figure with the items
      {43005, 1, false, "composite", 3, 1},
      {42005, 1, false, "role", 42005, 1},
      {20500, 8, false, "composite", 3, 8},   // riding: always the figure
      {20500, 9, true, "composite", 3, 9},
  };
  for (const Case& c : cases) {
    figures.calls.clear();
    man->PoseFlag = c.body != 0;
    man->PoseCode = static_cast<uint16_t>(c.body);
    if (c.small) man->DrawByFigure2(100, 50, {65535, 7, 9}, c.action, 4, screen);
    else man->DrawByFigure(100, 50, {65535, 7, 9}, c.action, 4, screen);
    ASSERT_EQ(figures.calls.size(), 1u) << c.body;
    const FigureCall& f = figures.calls[0];
    EXPECT_EQ(f.what, c.what) << c.body << " action " << c.action;
    EXPECT_EQ(f.code, c.code) << c.body;
    EXPECT_EQ(f.action, c.shownAction) << c.body;
    EXPECT_EQ(f.small, c.small) << c.body;
    EXPECT_EQ(f.x, 400);
    EXPECT_EQ(f.y, 350);
    EXPECT_EQ(f.dir, 3);
    EXPECT_EQ(f.frame, 2);
    EXPECT_EQ(f.marker, 4);
    if (f.what == "composite") { EXPECT_EQ(f.items, (std::array<uint16_t, 3>{65535, 7, 9})) << c.body; }
  }
}

TEST_F(ManFiguresTest, BlinkingLookCodesShowTheirSecondPictureOnceAfterEachPause) {
  man->PoseFlag = 1;
  man->PoseCode = 41109;
  man->PoseTime = qm_NowTime;
  std::vector<int32_t> shown;
  for (const uint32_t step : {0u, 100u, 101u, 20u, 20u, 201u}) {
    qm_NowTime += step;
    figures.calls.clear();
    man->DrawByFigure(0, 0, {}, 7, 0, screen);
    ASSERT_EQ(figures.calls.size(), 1u);
    shown.push_back(figures.calls[0].code);
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{41109, 41109, 41110, 41109, 41109, 41110}));
}

// ---- transformations, creatures, companions, title holders --------------------------

TEST_F(ManFiguresTest, TransformedFormsAndTheCreature) {
  struct Case {
    uint8_t kind;
    int32_t code, dx, dy;  // code 0: nothing drawn
  } cases[] = {{1, 10697, -50, -25}, {2, 10696, -50, -25}, {3, 0, 0, 0},       {13, 10692, 0, 0},
               {14, 10694, 0, 0},    {15, 10695, 0, 0},    {16, 0, 0, 0},       {0, 0, 0, 0}};
  for (const Case& c : cases) {
    figures.calls.clear();
    man->DrawTransformed(100, 50, c.kind, 7, false, screen);
    if (c.code == 0) {
      EXPECT_TRUE(figures.calls.empty()) << int(c.kind);
      continue;
    }
    ASSERT_EQ(figures.calls.size(), 1u) << int(c.kind);
    EXPECT_EQ(figures.calls[0].what, "role");
    EXPECT_EQ(figures.calls[0].code, c.code);
    EXPECT_EQ(figures.calls[0].action, 2) << "standing is the look's action 2";
    EXPECT_EQ(figures.calls[0].x, 400 + c.dx);
    EXPECT_EQ(figures.calls[0].y, 350 + c.dy);
  }
  figures.calls.clear();
  man->DrawAsCreature(100, 50, 1, true, screen);
  ASSERT_EQ(figures.calls.size(), 1u);
  EXPECT_EQ(figures.calls[0].code, 20507);
  EXPECT_EQ(figures.calls[0].action, 1);
  EXPECT_EQ(figures.calls[0].x, 350);
  EXPECT_EQ(figures.calls[0].y, 325);
  EXPECT_TRUE(figures.calls[0].small);
}

TEST_F(ManFiguresTest, TitleHoldersAreDrawnWithTheFigureOfTheirPlaceAndFace) {
  players.TitleHolders3 = {7, 20001, 9, 11};
  struct Case {
    int32_t place, variant;
    uint8_t face;
    int32_t code;  // 0: nothing
  } cases[] = {{1, 0, 2, 10772}, {1, 1, 130, 10774}, {2, 0, 2, 10773}, {4, 1, 100, 10775},
               {5, 0, 2, 0},     {0, 0, 2, 0},       {2, 2, 2, 0}};
  for (const Case& c : cases) {
    figures.calls.clear();
    man->Face = c.face;
    man->DrawSpecialFigure(100, 50, c.place, c.variant, 7, screen);
    if (c.code == 0) {
      EXPECT_TRUE(figures.calls.empty()) << c.place << "/" << c.variant;
      continue;
    }
    ASSERT_EQ(figures.calls.size(), 1u);
    EXPECT_EQ(figures.calls[0].code, c.code) << c.place;
    EXPECT_EQ(figures.calls[0].small, c.variant == 1);
    EXPECT_EQ(figures.calls[0].action, 2);
  }
  // The figure pass picks the routine by the id's place among the holders.
  figures.calls.clear();
  man->Face = 2;
  man->DrawFull(100, 50, screen);
  ASSERT_FALSE(figures.calls.empty());
  EXPECT_EQ(figures.calls[0].what, "role");
  EXPECT_EQ(figures.calls[0].code, 10773);
  EXPECT_TRUE(figures.calls[0].small);
}

TEST_F(ManFiguresTest, TheTitleFigureHolderIsDrawnWithTheTitleFigure) {
  struct Case {
    uint32_t holder;
    uint8_t figure, drawn;
  } cases[] = {{20001, 3, 5}, {20001, 130, 131}, {20002, 3, 3}, {0, 3, 3}};
  for (const Case& c : cases) {
    figures.calls.clear();
    players.TitleFigureId = c.holder;
    man->Figure = c.figure;
    man->DrawFull(100, 50, screen);
    ASSERT_FALSE(figures.calls.empty());
    EXPECT_EQ(figures.calls[0].what, "composite");
    EXPECT_EQ(figures.calls[0].code, c.drawn) << c.holder << " " << int(c.figure);
  }
}

// On the race map with the race shown, the riders of the race table sit on
// the horse of their entry, the merchants' figures on the race's own horse
// in a rider's figure, and onlookers are not drawn.
TEST_F(ManFiguresTest, InTheHorseRaceRidersAreDrawnOnTheirHorsesAndOnlookersNot) {
  Tqm_Role role;
  globals.Set(qm_Role1, &role);
  own->MapNo = Tqm_Man::kRaceMap;
  role.RaceEntries[2] = {20001, 5, 3};  // rider 20001, horse kind 3
  const int32_t kindThree = gamedata::HorseKinds[3].bodyCode;
  struct Case {
    const char* what;
    uint8_t raceShown, figure, action;
    bool inTable;
    int32_t horse, horseAction, figureDrawn, pose;  // horse 0: no horse
  } cases[] = {
      {"rider standing", 1, 3, 0, true, kindThree, 2, 3, 9},
      {"rider walking", 1, 3, 1, true, kindThree, 1, 3, 8},
      {"onlooker", 1, 3, 0, false, 0, 0, 0, 0},
      {"merchant figure", 1, 12, 1, false, 20581, 1, 1, 8},
      {"merchant figure of the second sex", 1, 140, 0, false, 20581, 2, 128, 9},
      {"race not shown", 0, 3, 0, true, 0, 0, 3, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    figures.calls.clear();
    role.Scene6457Flag = c.raceShown;
    role.RaceEntries[2].RiderId = c.inTable ? 20001 : 0;
    man->Figure = c.figure;
    man->Action = c.action;
    man->DrawFull(100, 50, screen);
    std::vector<FigureCall> drawn;
    for (const FigureCall& f : figures.calls)
      if (f.what != "add") drawn.push_back(f);
    const size_t expected = (c.horse != 0 ? 1u : 0u) + (c.figureDrawn != 0 ? 1u : 0u);
    ASSERT_EQ(drawn.size(), expected);
    size_t k = 0;
    if (c.horse != 0) {
      EXPECT_EQ(drawn[k].what, "role");
      EXPECT_FALSE(drawn[k].small);  // the horse at full size
      EXPECT_EQ(drawn[k].code, c.horse);
      EXPECT_EQ(drawn[k].action, c.horseAction);
      EXPECT_EQ(drawn[k].x, 400);
      EXPECT_EQ(drawn[k].y, 350);
      ++k;
    }
    if (c.figureDrawn != 0) {
      EXPECT_EQ(drawn[k].what, "composite");
      EXPECT_TRUE(drawn[k].small);  // the rider at three quarters
      EXPECT_EQ(drawn[k].code, c.figureDrawn);
      EXPECT_EQ(drawn[k].action, c.pose);
      EXPECT_EQ(drawn[k].y, c.horse != 0 ? 330 : 350);
    }
    EXPECT_EQ(man->Figure, c.figure);  // the record keeps its own figure
  }
}

TEST_F(ManFiguresTest, SchoolsTenAndNineteenShowTheirWeaponOnlyUnderTheirRule) {
  struct Case {
    uint16_t school;
    uint8_t rule;
    uint16_t weapon;
  } cases[] = {{10, 0, 0xFFFE}, {10, 1, 501}, {10, 2, 0xFFFE}, {19, 2, 501}, {19, 1, 0xFFFE}, {12, 0, 501}};
  man->SetWornItem(1, 501, 0, 0);
  man->SetWornItem(3, 502, 0, 0);
  for (const Case& c : cases) {
    figures.calls.clear();
    man->SchoolNo = c.school;
    man->CarryMark = c.rule;
    man->DrawFull(100, 50, screen);
    ASSERT_FALSE(figures.calls.empty());
    EXPECT_EQ(figures.calls[0].items, (std::array<uint16_t, 3>{c.weapon, 502, 0})) << c.school << " " << int(c.rule);
  }
}

// The night cloak in the second visible slot (equipment slot 3) draws the
// figure with marker 10 until the third double-hour, whatever else marks it.
TEST_F(ManFiguresTest, TheNightCloakInTheSecondVisibleSlotTintsTheFigureBeforeTheThirdDoubleHour) {
  globals.Keep(NpcHooks);
  uint8_t hour = 0;
  NpcHooks.DoubleHour = [&] { return hour; };
  const struct {
    int slot;
    uint8_t hour;
    uint8_t markBits;
    int32_t marker;
  } cases[] = {{3, 0, 0, 10}, {3, 2, 0, 10}, {3, 2, 0x01, 10}, {3, 3, 0x01, 2}, {3, 3, 0, 0}, {3, 11, 0, 0},
               {1, 0, 0, 0},  {2, 0, 0, 0}};
  for (const auto& c : cases) {
    figures.calls.clear();
    hour = c.hour;
    man->MarkBits = c.markBits;
    man->SetWornItem(c.slot, 27068, 0, 0);
    man->DrawFull(100, 50, screen);
    man->ClearWornItem(c.slot);
    ASSERT_FALSE(figures.calls.empty());
    EXPECT_EQ(figures.calls[0].marker, c.marker) << "slot " << c.slot << " hour " << int{c.hour};
  }
}

// Each source of a marker alone tints the figure of the frame's draw with
// its marker, and the figure of a character without any is untinted: a mark
// bit, the two disguise marks and each of the seven extra flags, each set
// after a frame drawn without it.
TEST_F(ManFiguresTest, EachMarkerSourceAloneTintsTheFigureOfTheNextDraw) {
  const struct {
    uint8_t markBits, hideState;
    int extra;  // the extra flag set, -1 none
    int32_t marker;
  } cases[] = {{0, 0, -1, 0},    {0x01, 0, -1, 2}, {0x02, 0, -1, 7}, {0x20, 0, -1, 1}, {0x80, 0, -1, 4},
               {0, 0x40, -1, 6}, {0, 0x80, -1, 9}, {0, 0, 0, 28},    {0, 0, 1, 24},    {0, 0, 2, 7},
               {0, 0, 3, 1},     {0, 0, 4, 26},    {0, 0, 5, 27},    {0, 0, 6, 25}};
  for (const auto& c : cases) {
    man->MarkBits = 0, man->HideState = 0, man->ExtraFlags = {};
    figures.calls.clear();
    man->Draw(100, 50, screen);
    ASSERT_FALSE(figures.calls.empty());
    EXPECT_EQ(figures.calls[0].marker, 0);
    man->MarkBits = c.markBits, man->HideState = c.hideState;
    if (c.extra >= 0) man->ExtraFlags[static_cast<size_t>(c.extra)] = 1;
    figures.calls.clear();
    man->Draw(100, 50, screen);
    ASSERT_FALSE(figures.calls.empty());
    EXPECT_EQ(figures.calls[0].marker, c.marker)
        << "bits " << int{c.markBits} << " hide " << int{c.hideState} << " extra " << c.extra;
  }
}

TEST_F(ManFiguresTest, GlowCountersStepEvery80MsWhileWorn) {
  // Nothing worn: the counters stand.
  for (int i = 0; i < 5; ++i) qm_NowTime += 80, man->AdvanceGlowFrames();
  EXPECT_EQ(man->EquipmentGlow, (std::array<uint8_t, 2>{0, 0}));
  // Special equipment: both counters every 80 ms, wrapping at 11 and 29.
  man->SetWornItem(1, 12020, 0, 0);
  EXPECT_TRUE(man->WearsGlowEquipment());
  qm_NowTime += 40;
  man->AdvanceGlowFrames();
  qm_NowTime += 39;
  man->AdvanceGlowFrames();
  EXPECT_EQ(man->EquipmentGlow, (std::array<uint8_t, 2>{1, 1})) << "stepped once in 79 ms";
  for (int i = 0; i < 11; ++i) qm_NowTime += 80, man->AdvanceGlowFrames();
  EXPECT_EQ(man->EquipmentGlow, (std::array<uint8_t, 2>{1, 12}));
}

TEST_F(ManFiguresTest, TheFigurePassDrawsTheBodyThenTheKungFuLayers) {
  man->Kongfu = std::make_unique<std::array<Tqm_Mem8bit, 3>>();
  man->KongfuEffect = 1;
  man->KongfuFrameTime = qm_NowTime;
  man->DrawFull(100, 50, screen);
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"composite", "add"}));

  // Disguise state 10 hides everything.
  figures.calls.clear();
  man->HideState = 10;
  man->DrawFull(100, 50, screen);
  EXPECT_TRUE(figures.calls.empty());
}

// ---- the kung-fu layers ----------------------------------------------------------------

TEST_F(ManFiguresTest, KungFuLayersStepEvery200MsAndEndWhenTheThirdReaches25) {
  man->LoadKongfuPictures();  // no archives: empty pictures, the steps still run
  ASSERT_TRUE(man->Kongfu != nullptr);
  EXPECT_EQ(man->KongfuEffect, 1);
  struct Shown {
    int32_t layer1, layer2, layer3;  // frame drawn, -1 none
  };
  std::vector<Shown> shown;
  int32_t steps = 0;
  while (man->KongfuEffect && steps < 100) {
    qm_NowTime += 201;
    ++steps;
    figures.calls.clear();
    man->DrawKongfuPictures(100, 50, screen);
    Shown s{-1, -1, -1};
    for (const FigureCall& c : figures.calls) {
      const int32_t layer = c.picture == &(*man->Kongfu)[0] ? 1 : c.picture == &(*man->Kongfu)[1] ? 2 : 3;
      const int32_t side = layer == 3 ? 240 : 200;
      EXPECT_EQ(c.rect.Right - c.rect.Left, side);
      EXPECT_EQ(c.rect.Top % side, 0);
      EXPECT_EQ(c.x, 400 + (layer == 3 ? -125 : -100));
      EXPECT_EQ(c.y, 350 - 150);
      (layer == 1 ? s.layer1 : layer == 2 ? s.layer2 : s.layer3) = c.rect.Top / side;
    }
    if (man->KongfuEffect) shown.push_back(s);
  }
  // The first counter runs from 1; the second joins at 5, the third once
  // the second has reached 22; the effect ends as the third reaches 25.
  ASSERT_GE(shown.size(), 30u);
  EXPECT_EQ(shown[0].layer1, 1);
  EXPECT_EQ(shown[0].layer2, -1);
  EXPECT_EQ(shown[3].layer2, -1);
  EXPECT_EQ(shown[4].layer1, 5);
  EXPECT_EQ(shown[4].layer2, 1);
  EXPECT_EQ(shown[24].layer2, 21);
  EXPECT_EQ(shown[25].layer2, -1);
  EXPECT_EQ(shown[25].layer3, 1);
  EXPECT_EQ(shown[27].layer1, 28);
  EXPECT_EQ(shown[28].layer1, -1);
  EXPECT_EQ(shown.back().layer3, 24);
  EXPECT_EQ(man->KongfuEffect, 0);
  EXPECT_TRUE(man->Kongfu == nullptr);
  EXPECT_EQ(man->KongfuCounters, (std::array<int32_t, 3>{0, 0, 0}));
}

// ---- the aura slots --------------------------------------------------------------------

// The shown aura slots are laid over the character in slot order; while the
// character hides its auras the drawing stops at the first shown slot among
// 2..6 (slot 7 after it is not drawn either). A slot that plays once goes
// off when its frames wrap round; the others go round.
TEST_F(ManFiguresTest, AuraSlotsAreLaidInOrderHiddenFromSlotTwoAndPlayedOnceWhenAsked) {
  men.LoadAuraKinds();  // no archive: empty pictures with their settings
  const auto drawnSlots = [&] {
    figures.calls.clear();
    man->DrawAuraEffects(100, 50, screen);
    std::vector<int> slots;
    for (const FigureCall& c : figures.calls)
      for (size_t k = 0; k < 7; ++k)
        if (c.picture == &men.AuraKinds[k].Picture) slots.push_back(static_cast<int>(k) + 1);
    return slots;
  };
  man->PillMarks = {1, 0, 1, 0, 1, 0, 1};
  EXPECT_EQ(drawnSlots(), (std::vector<int>{1, 3, 5, 7}));
  man->AuraHidden = 1;
  EXPECT_EQ(drawnSlots(), (std::vector<int>{1}));
  man->PillMarks = {0, 0, 0, 0, 0, 0, 1};
  EXPECT_EQ(drawnSlots(), (std::vector<int>{7}));
  man->AuraHidden = 0;
  // Slot 2 (8 frames of 100 ms) plays once, slot 3 goes round.
  man->PillMarks = {0, 1, 1, 0, 0, 0, 0};
  man->AuraPlayOnce[1] = 1;
  for (int frame = 1; frame <= 8; ++frame) {
    qm_NowTime += 100;
    man->AdvanceAuraEffects();
  }
  EXPECT_EQ(man->PillMarks[1], 0);
  EXPECT_EQ(man->PillMarks[2], 1);
  EXPECT_EQ(man->AuraFrames[2], 0);
}

// The frame's draw lays the effect of each pill-mark slot and the aura of
// each level 1..4, each set after a frame drawn without it; no aura for a
// level outside 1..4.
TEST_F(ManFiguresTest, TheFramesDrawLaysEachPillMarksEffectAndTheAuraOnceSet) {
  men.LoadAuraKinds();  // no archive: empty pictures with their settings
  for (size_t k = 0; k < men.AuraKinds.size(); ++k) {
    const auto laid = [&] {
      return std::count_if(figures.calls.begin(), figures.calls.end(),
                           [&](const FigureCall& c) { return c.picture == &men.AuraKinds[k].Picture; });
    };
    man->PillMarks = {};
    figures.calls.clear();
    man->Draw(100, 50, screen);
    EXPECT_EQ(laid(), 0) << "slot " << k + 1;
    man->PillMarks[k] = 1;
    figures.calls.clear();
    man->Draw(100, 50, screen);
    EXPECT_EQ(laid(), 1) << "slot " << k + 1;
  }
  man->PillMarks = {};
  Tqm_PlainPic* const masks[4] = {&MaskPic1[0], &MaskPic2[0], &MaskPic3[0], &MaskPic4[0]};
  struct FreedMasks {
    Tqm_PlainPic* const* masks;
    ~FreedMasks() {
      for (int i = 0; i < 4; ++i) masks[i]->FreePixels();
    }
  } freed{masks};
  for (Tqm_PlainPic* mask : masks) {
    mask->SetSize(4, 4);
    std::fill_n(mask->Pixels, 16, uint16_t{0x0841});
  }
  man->Frame = 0;
  for (uint32_t level = 0; level <= 5; ++level) {
    Tqm_PlainPic dest(800, 600);
    std::fill_n(dest.Pixels, 800 * 600, uint16_t{0});
    man->AuraLevel = 0;
    man->Draw(100, 50, dest);
    EXPECT_EQ(dest.Pixel(400, 350), 0) << "level " << level;
    man->AuraLevel = level;
    man->Draw(100, 50, dest);
    EXPECT_EQ(dest.Pixel(400, 350), level >= 1 && level <= 4 ? 0x0841 : 0) << "level " << level;
  }
}

// ---- the title holders' pictures --------------------------------------------------------

TEST_F(ManFiguresTest, TitleHoldersWearTheirCrownsAndRankingMarks) {
  men.TitlePicturesLoaded = 1;  // no archives: the pictures are only compared by address
  men.CounterA = 3;
  men.CountersB = {7, 8, 9};
  const uint32_t id = 20001;
  struct Expected {
    const Tqm_Mem8bit* picture;
    int32_t w, h, frame, dx, dy;
  };
  struct Case {
    const char* what;
    std::array<uint32_t, 3> worldTitles, ranks;
    bool listed;
    bool scene;
    std::vector<Expected> drawn;
    uint16_t worn = 0;  // an item in the first visible slot
  } cases[] = {
      {"nobody", {}, {}, false, false, {}},
      {"world title, map view", {0, id, 0}, {}, false, false, {{&men.Crowns[1], 120, 135, 3, -60, -110}}},
      {"world title, scene", {id, 0, 0}, {}, false, true, {{&men.Crowns[0], 160, 180, 3, -80, -150}}},
      {"world title and rank 1: the rank only", {id, 0, 0}, {id, 0, 0}, false, false,
       {{&men.RankMarks[3], 240, 240, 7, -120, -150}}},
      {"rank 2 in a scene", {}, {0, id, 0}, false, true, {{&men.RankMarks[1], 178, 194, 8, -90, -150}}},
      {"rank 3 on the map view", {}, {0, 0, id}, false, false, {{&men.RankMarks[5], 102, 69, 9, -50, -40}}},
      {"listed with a crown", {}, {}, true, false, {{&men.Crowns[1], 120, 135, 3, -60, -110}}},
      {"special equipment", {}, {}, false, false,
       {{&men.EquipmentMarks[0], 150, 150, 0, -75, -120}, {&men.EquipmentMarks[1], 200, 200, 0, -100, -150}}, 12020},
      {"special equipment in a scene, listed", {}, {}, true, true,
       {{&men.EquipmentMarks[0], 150, 150, 0, -75, -120},
        {&men.EquipmentMarks[1], 200, 200, 0, -100, -150},
        {&men.Crowns[0], 160, 180, 3, -80, -150}},
       12020},
      {"special equipment under a world title", {0, id, 0}, {}, false, false,
       {{&men.Crowns[1], 120, 135, 3, -60, -110}}, 12020},
      {"special equipment of a rank holder", {}, {0, id, 0}, false, false,
       {{&men.RankMarks[4], 240, 240, 8, -120, -170}}, 12020},
      {"another item", {}, {}, false, false, {}, 12019},
  };
  for (const Case& c : cases) {
    figures.calls.clear();
    players.TitleHolders1 = c.worldTitles;
    players.TitleHolders2 = c.ranks;
    players.ListA.clear();
    if (c.listed) players.ListA.push_back(id);
    if (c.worn) man->SetWornItem(1, c.worn, 0, 0);
    else man->ClearWornItem(1);
    man->DrawTitleOverlays(100, 50, c.scene, screen);
    ASSERT_EQ(figures.calls.size(), c.drawn.size()) << c.what;
    for (size_t i = 0; i < c.drawn.size(); ++i) {
      const FigureCall& f = figures.calls[i];
      const Expected& e = c.drawn[i];
      EXPECT_EQ(f.what, "add") << c.what;
      EXPECT_EQ(f.picture, e.picture) << c.what;
      EXPECT_EQ(f.x, 400 + e.dx) << c.what;
      EXPECT_EQ(f.y, 350 + e.dy) << c.what;
      EXPECT_EQ(f.rect.Top, e.frame * e.h) << c.what;
      EXPECT_EQ(f.rect.Right - f.rect.Left, e.w) << c.what;
      EXPECT_EQ(f.rect.Bottom - f.rect.Top, e.h) << c.what;
    }
  }
}

// A character with a companion has it drawn beside him, its place by his
// direction and its figure by its kind, after his title pictures; kind 0
// or above 6 draws none.
TEST_F(ManFiguresTest, ACompanionStandsBesideTheCharacterByHisDirection) {
  struct Case {
    uint8_t kind, dir;
    bool scene;
    int32_t code, dx, dy;  // code 0: nothing drawn
  } cases[] = {
      {1, 0, false, 10786, -50, -25}, {2, 1, false, 10789, 65, 25}, {3, 2, true, 10792, 60, 0},
      {4, 3, false, 10787, 60, -25},  {5, 4, true, 10785, 50, -25}, {6, 5, false, 10793, -50, -25},
      {1, 6, false, 10786, -50, 0},   {1, 7, true, 10786, -65, 25}, {0, 3, false, 0, 0, 0},
      {7, 3, false, 0, 0, 0},
  };
  man->Action = 7;  // standing: its action 2
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind) * 10 + c.dir);
    figures.calls.clear();
    man->CompanionKind = c.kind;
    man->Dir = c.dir;
    man->DrawTitleOverlays(100, 50, c.scene, screen);
    ASSERT_EQ(figures.calls.size(), c.code ? 1u : 0u);
    if (!c.code) continue;
    const FigureCall& f = figures.calls[0];
    EXPECT_EQ(f.what, "role");
    EXPECT_EQ(f.code, c.code);
    EXPECT_EQ(f.small, !c.scene);
    EXPECT_EQ(f.x, 400 + c.dx);
    EXPECT_EQ(f.y, 350 + c.dy);
    EXPECT_EQ(f.action, 2);
    EXPECT_EQ(f.dir, c.dir);
    EXPECT_EQ(f.frame, 2);
  }
}

TEST_F(ManFiguresTest, TitleCountersStepEvery200MsTheRankOnesOnlyWhileHeld) {
  men.CounterATime = qm_NowTime;
  players.TitleHolders2 = {5, 0, 0};
  std::vector<int32_t> a, b1;
  for (int i = 0; i < 14; ++i) {
    qm_NowTime += 201;
    men.StepTitleCounters();
    a.push_back(men.CounterA);
    b1.push_back(men.CountersB[0]);
  }
  EXPECT_EQ(a, (std::vector<int32_t>{1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1, 2}));
  // B runs 0..12 once, then 5..12 round.
  EXPECT_EQ(b1, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 5, 6}));
  EXPECT_EQ(men.CountersB[1], 0);
}

// ---- on the deck ------------------------------------------------------------------------

TEST_F(ManFiguresTest, AboardASailingShipTheFigureStandsOnTheDeck) {
  man->AboardShip = 1;
  man->DeckX = 300;
  man->DeckY = 260;
  man->MarkBits = 0x04;
  man->DrawFull(100, 50, screen);  // not through Draw: the full figure
  figures.calls.clear();
  man->Draw(100, 50, screen);  // the ship does not sail: the ship is drawn instead
  EXPECT_TRUE(figures.calls.empty());
  men.Aboard = true;
  man->Action = 1;
  man->Draw(100, 50, screen);
  ASSERT_EQ(figures.calls.size(), 1u);
  EXPECT_EQ(figures.calls[0].what, "composite");
  EXPECT_FALSE(figures.calls[0].small);
  EXPECT_EQ(figures.calls[0].x, 200);
  EXPECT_EQ(figures.calls[0].y, 210);
  EXPECT_EQ(figures.calls[0].action, 1);
  EXPECT_EQ(figures.calls[0].marker, 3);
  // Only the map view has a deck.
  figures.calls.clear();
  sceneKind = 1;
  man->Draw(100, 50, screen);
  EXPECT_TRUE(figures.calls.empty());
}

// ---- the disguise picture --------------------------------------------------------------

TEST_F(ManFiguresTest, DisguisePicturesStepEvery240MsIntoTheirPlaceBySceneKind) {
  canvas.names["fgt001"] = 5;
  canvas.names["anm021"] = 6;
  canvas.names["anm001"] = 7;
  struct Case {
    uint8_t scene, state;
    int32_t picture;
    TRect to;  // relative to the screen point (400, 350)
    int32_t frameW, frameH;
  } cases[] = {
      {0, 2, 5, {-16, -120, 24, -90}, 80, 60},   {0, 11, 6, {-16, -120, 16, -88}, 64, 64},
      {1, 2, 5, {-24, -150, 36, -105}, 80, 60},  {6, 11, 6, {-16, -150, 16, -118}, 64, 64},
      {8, 3, 7, {-24, -150, 24, -102}, 64, 64},
  };
  for (const Case& c : cases) {
    canvas.calls.clear();
    sceneKind = c.scene;
    man->HideState = c.state;
    man->DisguiseFrame = 0;
    man->DisguiseFrameTime = qm_NowTime;
    man->DrawDisguise(100, 50);
    ASSERT_EQ(canvas.calls.size(), 1u) << int(c.state);
    const auto& d = canvas.calls[0];
    EXPECT_EQ(d.what, "stretch");
    EXPECT_EQ(d.index, c.picture);
    EXPECT_EQ(d.dest.Left, 400 + c.to.Left) << int(c.scene) << "/" << int(c.state);
    EXPECT_EQ(d.dest.Top, 350 + c.to.Top);
    EXPECT_EQ(d.dest.Right, 400 + c.to.Right);
    EXPECT_EQ(d.dest.Bottom, 350 + c.to.Bottom);
    EXPECT_EQ(d.rect.Left, 0);
    EXPECT_EQ(d.rect.Right, c.frameW);
    EXPECT_EQ(d.rect.Bottom, c.frameH);
  }
  // "fgt001": six frames of 240 ms, side by side.
  sceneKind = 0;
  man->HideState = 2;
  man->DisguiseFrame = 0;
  man->DisguiseFrameTime = qm_NowTime;
  std::vector<int32_t> frames;
  for (int i = 0; i < 7; ++i) {
    qm_NowTime += 241;
    canvas.calls.clear();
    man->DrawDisguise(100, 50);
    frames.push_back(canvas.calls.at(0).rect.Left / 80);
  }
  EXPECT_EQ(frames, (std::vector<int32_t>{1, 2, 3, 4, 5, 0, 1}));
  // States without a picture, other scene kinds and a missing picture draw nothing.
  for (const auto& [scene, state] : std::vector<std::pair<uint8_t, uint8_t>>{{0, 1}, {0, 12}, {0, 16}, {2, 2}, {0, 4}}) {
    canvas.calls.clear();
    sceneKind = scene;
    man->HideState = state;
    man->DrawDisguise(100, 50);
    EXPECT_TRUE(canvas.calls.empty()) << int(scene) << "/" << int(state);
  }
}

// Riding a ship (his ship id set) only the disguise of state 4 shows, and
// state 2 on the ship's own captain (the ship carries his id); the at-sea
// byte alone changes nothing.
TEST_F(ManFiguresTest, AboardAShipOnlyTheCaptainsAndOneOtherDisguiseShow) {
  globals.Keep(qm_MapCtrl);
  Tqm_MapCtrl view;
  qm_MapCtrl = &view;
  canvas.names["fgt001"] = 5;
  canvas.names["anm001"] = 7;
  canvas.names["anm014"] = 8;
  const int32_t own = man->Id, other = man->Id + 1;
  const struct {
    uint8_t atSea;
    int32_t ship;
    uint8_t state;
    bool shown;
  } cases[] = {
      {0, 0, 2, true},      {0, 0, 3, true},     {1, 0, 3, true},      {1, 0, 2, true},
      {1, other, 3, false}, {1, other, 4, true}, {1, other, 2, false}, {1, own, 2, true},
      {1, own, 3, false},   {0, own, 3, false},
  };
  for (const auto& c : cases) {
    man->AboardShip = c.atSea;
    man->RideOwnerId = c.ship;
    man->HideState = c.state;
    canvas.calls.clear();
    view.ClearDrawList();
    view.AddDrawItem(man, 0, man->X, man->Y);
    view.DrawOverlays();
    const bool stretched = std::any_of(canvas.calls.begin(), canvas.calls.end(),
                                       [](const auto& call) { return call.what == "stretch"; });
    EXPECT_EQ(stretched, c.shown) << int{c.atSea} << "/" << c.ship << "/" << int{c.state};
  }
}

TEST_F(ManFiguresTest, TheOverlayPassDrawsTheDisguiseBeforeTheBubbles) {
  globals.Keep(qm_MapCtrl);
  Tqm_MapCtrl view;
  qm_MapCtrl = &view;
  canvas.names["anm001"] = 7;
  man->HideState = 3;
  man->Name = "Lin";
  man->Say("hi");
  view.AddDrawItem(man, 0, man->X, man->Y);
  view.DrawOverlays();
  ASSERT_FALSE(canvas.calls.empty());
  EXPECT_EQ(canvas.calls[0].what, "stretch");
  EXPECT_EQ(canvas.calls[1].what, "fill");
}

}  // namespace man_figures_test

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "graphics/dxsurface.h"
#include "graphics/missing_pictures.h"
#include "mainrole_fixture.h"
#include "picture_pixels.h"
#include "world/role_lookrules.h"

namespace {

using role_test::Box;
using role_test::Count;
using role_test::Drawn;

constexpr uint16_t kShadow = gendata::kRoleShadow;

// Items of the item table the compositors of these tests are made over, by
// their male picture codes.
constexpr uint16_t kBlade = 500;         // WA0103: a blade, colour variant 3
constexpr uint16_t kRobe = 501;          // MA0104: a robe, colour variant 4
constexpr uint16_t kNoPalette = 502;     // MA0109: a colour variant past the six
constexpr uint16_t kMissingPiece = 503;  // WZ0101: no such pictures

class RoleDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    role = role_test::SampleRole();
    dest.SetSize(200, 300);
    role_test::Clear(dest);
    FigureEffectPhase = 0;
  }
  role_test::LoadedItems items{{kBlade, "", "WA0103"},
                               {kRobe, "", "MA0104"},
                               {kNoPalette, "", "MA0109"},
                               {kMissingPiece, "", "WZ0101"}};
  // Bounding box of the pixels of one colour.
  Box BoxOf(uint16_t colour) const {
    Tqm_PlainPic only(dest.Width, dest.Height);
    for (int32_t y = 0; y < dest.Height; ++y)
      for (int32_t x = 0; x < dest.Width; ++x) only.Row(y)[x] = dest.Pixel(x, y) == colour ? 1 : 0;
    return Drawn(only);
  }
  std::unique_ptr<Tmainrole> role;
  Tqm_PlainPic dest;
};

void ExpectBox(const Box& b, int32_t left, int32_t top, int32_t right, int32_t bottom, const char* what) {
  EXPECT_EQ(b.left, left) << what;
  EXPECT_EQ(b.top, top) << what;
  EXPECT_EQ(b.right, right) << what;
  EXPECT_EQ(b.bottom, bottom) << what;
}

TEST_F(RoleDrawing, LookFigureWithStandardShadow) {
  const uint16_t colour = gendata::SampleLookColour(10001);
  role->DrawRole(100, 200, nullptr, 10001, 1, 4, 0, dest, 0, 0, 1, 1, 0, 0);
  // The figure's frame relative to (100, 148): offsets (-14, 12), 28 x 40.
  ExpectBox(BoxOf(colour), 88, 166, 111, 199, "figure");
  // The shadow relative to (96, 132): offsets (-10, 63), checkerboard.
  const Box s = BoxOf(kShadow);
  EXPECT_EQ(s.bottom, 204);
  EXPECT_EQ(s.left, 86);
  for (int32_t x = 86; x < 113; ++x)
    EXPECT_FALSE(dest.Pixel(x, 202) == kShadow && dest.Pixel(x + 1, 202) == kShadow) << x;

  role_test::Clear(dest);
  role->DrawRole(100, 200, nullptr, 10001, 1, 4, 0, dest, 0, 0, 1, 0, 0, 0);
  EXPECT_EQ(Count(dest, kShadow), 0);
  ExpectBox(BoxOf(colour), 88, 166, 111, 199, "figure without shadow");
}

TEST_F(RoleDrawing, LookFigurePlacementByRule) {
  struct Case {
    const char* what;
    int32_t code, action, direction;
    uint8_t shadowKind;
    int32_t top;  // top row of the figure's colour
  };
  const Case cases[] = {
      // The people's looks: offsets (-26, 52 - 120), the robe from row 26.
      {"no rule: 16 pixels higher", 2000, 1, 4, 0, 200 - 68 - 68 + 26},
      {"ground shadow kind 2", 10001, 1, 4, 2, 200 - 52 + 12 + 6},
      {"stand", 2001, 2, 4, 0, 200 - 68 - 68 + 26},
  };
  for (const Case& c : cases) {
    role_test::Clear(dest);
    role->DrawRole(100, 200, nullptr, c.code, c.action, c.direction, 0, dest, 0, 0, 1, 1, c.shadowKind, 0);
    EXPECT_EQ(BoxOf(gendata::SampleLookColour(c.code)).top, c.top) << c.what;
  }
  // Ground shadow kind 2: 66003 at (100, 219), offsets (-16, -4).
  role_test::Clear(dest);
  role->DrawRole(100, 200, nullptr, 10001, 1, 4, 0, dest, 0, 0, 0, 1, 2, 0);
  ExpectBox(BoxOf(kShadow), 84, 215, 115, 224, "ground shadow");
}

TEST_F(RoleDrawing, NothingForBadActionsOrMissingLooks) {
  for (int32_t action : {0, 4, 5, 9}) {
    role->DrawRole(100, 200, nullptr, 10001, action, 4, 0, dest, 0, 0, 1, 1, 0, 0);
    EXPECT_TRUE(Drawn(dest).Empty()) << action;
  }
  role->DrawRole(100, 200, nullptr, 50000, 1, 4, 0, dest, 0, 0, 1, 1, 0, 0);
  EXPECT_TRUE(Drawn(dest).Empty());
  role->DrawRole(100, 200, nullptr, 10001, 1, 4, -7, dest, 0, 0, 1, 1, 0, 0);  // a negative counter
  EXPECT_FALSE(Drawn(dest).Empty());
}

TEST_F(RoleDrawing, DirectionOutsideTheRangeDrawsDirectionFour) {
  Tqm_PlainPic four(200, 300);
  role_test::Clear(four);
  role->DrawRole(100, 200, nullptr, 2002, 1, 4, 3, four, 0, 0, 1, 1, 0, 0);
  role->DrawRole(100, 200, nullptr, 2002, 1, 9, 3, dest, 0, 0, 1, 1, 0, 0);
  for (int32_t y = 0; y < 300; ++y)
    for (int32_t x = 0; x < 200; ++x) ASSERT_EQ(dest.Pixel(x, y), four.Pixel(x, y));
  EXPECT_FALSE(Drawn(dest).Empty());
}

TEST_F(RoleDrawing, HoverOwnerOnDrawnPixelsOnly) {
  static Tqm_GrBasic* hovered;
  SetHitTestHoverSetter([](Tqm_GrBasic* w) { hovered = w; });
  auto* owner = reinterpret_cast<Tqm_GrBasic*>(0x2000);
  // (100, 150) lies on the robe, (100, 60) above the head, (60, 150) beside the figure.
  for (auto [x, y, hit] : {std::tuple{100, 150, true}, std::tuple{100, 60, false}, std::tuple{60, 150, false}}) {
    hovered = nullptr;
    RoleHitX = x;
    RoleHitY = y;
    role->DrawRole(100, 200, owner, 2003, 1, 4, 0, dest, 0, 0, 1, 0, 0, 0);
    EXPECT_EQ(hovered == owner, hit) << x << "," << y;
  }
  RoleHitX = RoleHitY = 0;
  SetHitTestHoverSetter(nullptr);
}

TEST_F(RoleDrawing, FrameCountsAndRules) {
  EXPECT_EQ(LookFrameCount(10001, 3), 20);
  EXPECT_EQ(LookFrameCount(10001, 1), 8);
  EXPECT_EQ(LookFrameCount(44093, 2), 10);
  EXPECT_EQ(LookFrameCount(10676, 3), 14);
  EXPECT_EQ(ReduceFrame(25, 20), 5);
  EXPECT_EQ(ReduceFrame(-3, 8), 0);

  int32_t x = 0, y = 0, code = 41133, action = 1, direction = 5, frame = 6;
  EXPECT_TRUE(ApplyFirstStagePlacement(code, false, x, y, action, direction) == false);
  EXPECT_EQ(y, -150);
  EXPECT_TRUE(AdjustFigureForCode(x, y, code, action, direction, frame, true));
  EXPECT_EQ(action, 4);
  EXPECT_EQ(direction, 0);
  EXPECT_EQ(frame, 0);

  // Animated effect codes step through their sub-pictures.
  FigureEffectPhase = 0;
  std::vector<int32_t> seen;
  for (int i = 0; i < 12; ++i) {
    int32_t c = 42001, a = 1, d = 0, f = 0, px = 0, py = 0;
    AdjustFigureForCode(px, py, c, a, d, f, true);
    seen.push_back(c);
  }
  const std::vector<int32_t> expected = {420011, 420011, 420011, 420012, 420012, 420012,
                                         420012, 420013, 420013, 420013, 420013, 420011};
  EXPECT_EQ(seen, expected);

  // Three quarters of an offset, truncated toward zero.
  for (auto [fullSize, dx] : {std::pair{true, -165}, std::pair{false, -123}}) {
    int32_t c = 41391, a = 1, d = 3, f = 2, px = 0, py = 0;
    AdjustFigureForCode(px, py, c, a, d, f, fullSize);
    EXPECT_EQ(px, dx);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(f, 9);
  }
}

TEST_F(RoleDrawing, ComposedCharacterLayers) {
  std::array<uint16_t, 3> equipment{0, 0, 0};
  role->DrawRoleComposite(100, 200, nullptr, 1, 2, 4, 0, equipment, dest, 0, 0, 0, 1, 0, 0, 0);
  EXPECT_EQ(equipment[0], 65535);
  // Anchor (100, 144), offsets (-26, -64): the person's canvas covers
  // 74..125 x 80..199; its pixels run from the topknot (row 2) to the
  // shoes, from the left hand (column 9) to the right one (column 43).
  ExpectBox(Drawn(dest), 83, 82, 117, 199, "figure");
  EXPECT_EQ(dest.Pixel(97, 80 + 18), gendata::kRoleSkin);           // face
  EXPECT_EQ(dest.Pixel(95, 80 + 80), gendata::kRoleClothes[1]);     // default robe, colour variant 1
  EXPECT_EQ(dest.Pixel(97, 80 + 105), gendata::kRoleTrousers);

  // Body hidden: only the clothes.
  role_test::Clear(dest);
  equipment = {0, 0, 0};
  role->DrawRoleComposite(100, 200, nullptr, 1, 2, 4, 0, equipment, dest, 0, 1, 0, 1, 0, 0, 0);
  EXPECT_EQ(Count(dest, gendata::kRoleSkin), 0);
  EXPECT_GT(Count(dest, gendata::kRoleClothes[1]), 0);

  // No equipment drawn: no clothes.
  role_test::Clear(dest);
  equipment = {65534, 0, 0};
  role->DrawRoleComposite(100, 200, nullptr, 1, 2, 4, 0, equipment, dest, 0, 0, 0, 1, 0, 0, 0);
  EXPECT_EQ(equipment[0], 0);
  EXPECT_EQ(Count(dest, gendata::kRoleClothes[1]), 0);
  EXPECT_GT(Count(dest, gendata::kRoleSkin), 0);
}

TEST_F(RoleDrawing, ComposedLiftsActionsAndShadows) {
  struct Case {
    const char* what;
    int32_t figure, action;
    uint8_t shadow, shadowKind;
    int32_t top;
  };
  const Case cases[] = {
      // The canvas 64 pixels above the anchor; a topknot or buns from its
      // row 2, a shaven head from row 6.
      {"figure 4 lifted by 9", 4, 2, 0, 0, 144 + 9 - 64 + 2},
      {"figure 130 lifted by 10", 130, 2, 0, 0, 144 + 10 - 64 + 2},
      {"figure 21 standing is drawn as action 4", 21, 2, 0, 0, 144 - 64 + 6},
      {"figure 7 attacking", 7, 3, 0, 0, 144 - 64 + 2},
  };
  for (const Case& c : cases) {
    role_test::Clear(dest);
    std::array<uint16_t, 3> eq{0, 0, 0};
    role->DrawRoleComposite(100, 200, nullptr, c.figure, c.action, 4, 0, eq, dest, 0, 0, c.shadow, 1, 0,
                            c.shadowKind, 0);
    EXPECT_EQ(Drawn(dest).top, c.top) << c.what;
  }
  for (int32_t figure : {19, 26, 0, 252}) {
    role_test::Clear(dest);
    std::array<uint16_t, 3> eq{0, 0, 0};
    role->DrawRoleComposite(100, 200, nullptr, figure, 2, 4, 0, eq, dest, 0, 0, 1, 1, 0, 0, 0);
    EXPECT_TRUE(Drawn(dest).Empty()) << figure;
  }
  // Own shadow: checkerboard under the feet.
  role_test::Clear(dest);
  std::array<uint16_t, 3> eq{0, 0, 0};
  role->DrawRoleComposite(100, 200, nullptr, 1, 2, 4, 0, eq, dest, 0, 0, 1, 1, 0, 0, 0);
  EXPECT_EQ(BoxOf(kShadow).bottom, 144 + 47 + 11);
  // Kind 4: 66002 at (100, 195), offsets (-16, -4).
  role_test::Clear(dest);
  role->DrawRoleComposite(100, 200, nullptr, 1, 2, 4, 0, eq, dest, 0, 1, 1, 0, 0, 4, 0);
  ExpectBox(Drawn(dest), 84, 191, 115, 200, "ground shadow of kind 4");
  // Frames outside the set draw nothing.
  role_test::Clear(dest);
  role->DrawRoleComposite(100, 200, nullptr, 1, 2, 4, 15, eq, dest, 0, 0, 1, 1, 0, 0, 0);
  EXPECT_TRUE(Drawn(dest).Empty());
}

TEST_F(RoleDrawing, TransformationFiguresAreLooks) {
  std::array<uint16_t, 3> eq{0, 0, 0};
  role->DrawRoleComposite(100, 200, nullptr, 12, 7, 4, 0, eq, dest, 9, 0, 1, 1, 0, 0, 0);
  // Look 10599 standing with the standard shadow, tint 0 whatever was passed.
  EXPECT_GT(Count(dest, gendata::SampleLookColour(10599)), 0);
  EXPECT_GT(Count(dest, kShadow), 0);
}

TEST_F(RoleDrawing, WeaponLayerAndPaletteVariant) {
  std::array<uint16_t, 3> eq{0, kBlade, 0};
  role->DrawRoleComposite(100, 200, nullptr, 1, 2, 4, 0, eq, dest, 0, 0, 0, 1, 0, 0, 0);
  EXPECT_GT(Count(dest, gendata::kRoleBlade), 0);
  // Figure 20 reduces the robe to its class default MA0100.
  role_test::Clear(dest);
  eq = {kRobe, 0, 0};
  role->DrawRoleComposite(100, 200, nullptr, 1, 2, 4, 0, eq, dest, 0, 0, 0, 1, 0, 0, 0);
  EXPECT_GT(Count(dest, gendata::kRoleClothes[4]), 0);
  role_test::Clear(dest);
  eq = {kRobe, 0, 0};
  role->DrawRoleComposite(100, 200, nullptr, 20, 1, 4, 0, eq, dest, 0, 0, 0, 1, 0, 0, 0);
  EXPECT_GT(Count(dest, gendata::kRoleClothes[0]), 0);
  // A colour variant outside the six palettes draws no layer.
  role_test::Clear(dest);
  eq = {kNoPalette, 0, 0};
  role->DrawRoleComposite(100, 200, nullptr, 1, 2, 4, 0, eq, dest, 0, 1, 0, 1, 0, 0, 0);
  EXPECT_TRUE(Drawn(dest).Empty());
}

TEST_F(RoleDrawing, ThreeQuarterFigures) {
  std::array<uint16_t, 3> eq{0, 0, 0};
  role->DrawRoleComposite2(100, 200, nullptr, 1, 2, 4, 0, eq, dest, 0, 0, 0, 1, 0, 0, 0);
  // Anchor (100, 158), the cropped frame (35 x 118 pixels at (-17, -62))
  // reduced to three quarters, its last row on the foot point.
  ExpectBox(Drawn(dest), 88, 112, 113, 199, "composed");
  role_test::Clear(dest);
  role->DrawRole2(100, 200, nullptr, 2000, 1, 4, 0, dest, 0, 0, 1, 1, 0, 0);
  // Anchored at (100, 141): three quarters of the person, its feet 9 rows
  // below the anchor.
  const Box b = Drawn(dest);
  EXPECT_EQ(b.left, 88);
  EXPECT_EQ(b.bottom, 150 + 29);
  role_test::Clear(dest);
  role->DrawRole2(100, 200, nullptr, 10001, 1, 4, 0, dest, 0, 0, 1, 1, 0, 0);
  // Figure anchored at (100, 149); shadow at (96, 141) with offsets (-7, 47).
  EXPECT_EQ(BoxOf(gendata::SampleLookColour(10001)).bottom, 149 + 9 + 29);
  EXPECT_EQ(BoxOf(kShadow).top, 141 + 47);
}

// A transformation figure through the three-quarter composed painter is its
// look code's figure, as the look painter draws it standing: each of the
// seventeen, the first and last of each run among them.
TEST_F(RoleDrawing, ThreeQuarterTransformationFiguresAreTheirLooks) {
  static constexpr struct {
    int32_t figure, look;
  } kForms[] = {{11, 10598},  {12, 10599},  {13, 10602},  {14, 10603},  {15, 10604},  {16, 10605},
                {17, 10606},  {18, 10607},  {138, 10600}, {139, 10601}, {140, 10608}, {141, 10609},
                {142, 10610}, {143, 10611}, {144, 10612}, {145, 10613}, {250, 10571}};
  for (const auto& f : kForms) {
    std::array<uint16_t, 3> eq{0, 0, 0};
    role_test::Clear(dest);
    role->DrawRoleComposite2(100, 200, nullptr, f.figure, 7, 4, 0, eq, dest, 0, 0, 1, 1, 0, 0, 0);
    const std::vector<uint16_t> composed = PixelsOf(dest);
    role_test::Clear(dest);
    role->DrawRole2(100, 200, nullptr, f.look, kActionStand, 4, 0, dest, 0, 0, 1, 1, 0, 0);
    EXPECT_FALSE(Drawn(dest).Empty()) << f.figure;
    EXPECT_EQ(composed, PixelsOf(dest)) << f.figure;
  }
}

TEST_F(RoleDrawing, FollowerIsAlwaysCheckerboard) {
  role->DrawFollowerFigure(100, 200, nullptr, 10001, 3, 4, 13, dest, 0, 0, 1, 1, 1);
  int32_t pixels = 0;
  for (int32_t y = 0; y < 300; ++y)
    for (int32_t x = 0; x + 1 < 200; ++x) {
      if (dest.Pixel(x, y) != 0) ++pixels;
      ASSERT_FALSE(dest.Pixel(x, y) != 0 && dest.Pixel(x + 1, y) != 0) << x << "," << y;
    }
  EXPECT_GT(pixels, 0);
}

TEST_F(RoleDrawing, WindowPaintersMatchTheSurfaceDrawing) {
  TDXDraw dx;
  dx.Surface.SetSize(200, 300);
  std::array<uint16_t, 3> eq{0, 0, 0};
  role->DrawRoleToBitmap(100, 200, 0, 128, 2, 5, 3, eq, dx, TRect{}, 0, 0);
  eq = {0, 0, 0};
  role->DrawRoleComposite(100, 200, nullptr, 128, 2, 5, 3, eq, dest, 0, 0, 0, 1, 0, 0, 0);
  int32_t differ = 0;
  for (int32_t y = 0; y < 300; ++y)
    for (int32_t x = 0; x < 200; ++x) differ += dx.Surface.Pixel(x, y) != dest.Pixel(x, y);
  EXPECT_EQ(differ, 0);
  EXPECT_FALSE(Drawn(dest).Empty());

  // With a clip rectangle only its inside is painted; the canvas stays elsewhere.
  dx.Surface.Fill(0x1111);
  eq = {0, 0, 0};
  const TRect clip{95, 170, 200, 300};
  role->DrawRoleToBitmap(100, 200, 0, 128, 2, 5, 3, eq, dx, clip, 0, 0);
  for (int32_t y = 0; y < 300; ++y)
    for (int32_t x = 0; x < 200; ++x) {
      const bool inside = x >= clip.Left && y >= clip.Top;
      const uint16_t want = inside && dest.Pixel(x, y) != 0 ? dest.Pixel(x, y) : 0x1111;
      ASSERT_EQ(dx.Surface.Pixel(x, y), want) << x << "," << y;
    }

  // The look painter: the figure anchored 52 pixels above the foot point.
  dx.Surface.Fill(0);
  role->DrawRoleInWindow(100, 200, 0, 2004, 2, 5, 0, dx, TRect{}, 0);
  Tqm_PlainPic view(200, 300);
  for (int32_t y = 0; y < 300; ++y)
    for (int32_t x = 0; x < 200; ++x) view.Row(y)[x] = dx.Surface.Pixel(x, y);
  ExpectBox(Drawn(view), 84, 82, 118, 199, "look in a window");
  // A transformation figure through the composed painter is its look.
  dx.Surface.Fill(0);
  eq = {0, 0, 0};
  role->DrawRoleToBitmap(100, 200, 0, 11, 7, 5, 0, eq, dx, TRect{}, 0, 0);
  int32_t look = 0;
  for (int32_t y = 0; y < 300; ++y)
    for (int32_t x = 0; x < 200; ++x) look += dx.Surface.Pixel(x, y) == gendata::SampleLookColour(10598);
  EXPECT_GT(look, 0);
}

}  // namespace

namespace {

// A three-quarter composed figure with its own shadow and the item as its
// second piece, drawn by role at (x, y) on a cleared picture; hovered tells
// whether it was hovered.
std::vector<uint16_t> ComposedAt(Tmainrole& role, Tqm_PlainPic& dest, int32_t x, int32_t y, uint16_t item,
                                 bool* hovered = nullptr) {
  static Tqm_GrBasic* hover;
  hover = nullptr;
  SetHitTestHoverSetter([](Tqm_GrBasic* w) { hover = w; });
  auto* owner = reinterpret_cast<Tqm_GrBasic*>(0x3000);
  role_test::Clear(dest);
  std::array<uint16_t, 3> eq{0, item, 0};
  role.DrawRoleComposite2(x, y, owner, 1, 1, 3, 2, eq, dest, 0, 0, 1, 1, 0, 0, 0);
  SetHitTestHoverSetter(nullptr);
  if (hovered) *hovered = hover == owner;
  return PixelsOf(dest);
}

}  // namespace

// A three-quarter composed figure drawn again is the figure a compositor
// that never drew it draws there: elsewhere with the checkerboard's phase
// the same or the other one, hovered under the mouse, and with its new
// piece once the character wears a robe where it wore a blade.
TEST_F(RoleDrawing, ThreeQuarterFigureDrawnAgainIsDrawnAfresh) {
  RoleHitX = RoleHitY = -1000;
  ComposedAt(*role, dest, 100, 200, kBlade);
  EXPECT_GT(Count(dest, gendata::kRoleBlade), 0);
  EXPECT_GT(Count(dest, kShadow), 0);
  struct Case {
    int32_t x, y, hitX, hitY;
    uint16_t item;
  };
  const Case cases[] = {{60, 150, -1000, -1000, kBlade}, {61, 150, -1000, -1000, kBlade},
                        {100, 200, 100, 150, kBlade},     {100, 200, -1000, -1000, kBlade},
                        {100, 200, -1000, -1000, kRobe},  {60, 150, -1000, -1000, kRobe},
                        {100, 200, -1000, -1000, kBlade}};
  for (const Case& k : cases) {
    const std::unique_ptr<Tmainrole> fresh = role_test::SampleRole();
    RoleHitX = k.hitX;
    RoleHitY = k.hitY;
    Tqm_PlainPic other(dest.Width, dest.Height);
    bool hovered = false, hoveredFresh = false;
    const std::vector<uint16_t> again = ComposedAt(*role, dest, k.x, k.y, k.item, &hovered);
    EXPECT_EQ(again, ComposedAt(*fresh, other, k.x, k.y, k.item, &hoveredFresh))
        << k.x << "," << k.y << " " << k.item;
    EXPECT_EQ(hovered, hoveredFresh) << k.x << "," << k.y;
    EXPECT_EQ(hovered, k.hitX > 0) << k.x << "," << k.y;
    EXPECT_EQ(Count(dest, gendata::kRoleBlade) > 0, k.item == kBlade) << k.x << "," << k.y << " " << k.item;
    EXPECT_EQ(Count(dest, gendata::kRoleClothes[4]) > 0, k.item == kRobe) << k.x << "," << k.y << " " << k.item;
  }
  RoleHitX = RoleHitY = 0;
}

// Figures of many arguments drawn in turn are each laid again as kept at
// their next draw (two whose arguments share a place of the kept table do
// not push each other out), with the same pixels.
TEST_F(RoleDrawing, ThreeQuarterFiguresDrawnInTurnAreLaidAgain) {
  RoleHitX = RoleHitY = -1000;
  std::array<uint16_t, 3> eq{0, kBlade, 0};
  std::vector<std::vector<uint16_t>> first;
  // The first round decodes the sets (a figure drawn while they were
  // decoded is not kept), the second keeps every figure.
  for (int round = 0; round < 3; ++round) {
    size_t n = 0;
    for (int32_t dir = 0; dir < 8; ++dir)
      for (int32_t tint = 0; tint < 12; ++tint, ++n) {
        const int64_t composedBefore = role->FiguresComposed();
        role_test::Clear(dest);
        role->DrawRoleComposite2(100, 200, nullptr, 1, 1, dir, 2, eq, dest, tint, 0, 1, 1, 0, 0, 0);
        std::vector<uint16_t> out = PixelsOf(dest);
        if (round == 0) {
          first.push_back(std::move(out));
        } else {
          EXPECT_EQ(out, first[n]) << dir << "," << tint;
          if (round == 2) {
            EXPECT_EQ(role->FiguresComposed(), composedBefore) << "composed again " << dir << "," << tint;
          }
        }
      }
  }
  RoleHitX = RoleHitY = 0;
}

// A figure with a piece whose picture is missing asks for it at every draw:
// once the record of missing pictures is cleared, the next draw notes it again.
TEST_F(RoleDrawing, ThreeQuarterFigureWithAMissingPieceAsksForItAgain) {
  RoleHitX = RoleHitY = -1000;
  MissingPictures.Clear();
  for (int i = 0; i < 3; ++i) ComposedAt(*role, dest, 100, 200, kMissingPiece);
  ASSERT_EQ(MissingPictures.Count(), 1);
  MissingPictures.Clear();
  ComposedAt(*role, dest, 100, 200, kMissingPiece);
  EXPECT_EQ(MissingPictures.Count(), 1);
  MissingPictures.Clear();
  RoleHitX = RoleHitY = 0;
}

namespace {

// The arguments of a three-quarter composed figure other than its place.
struct FigureArgs {
  int32_t figure = 1, action = 1, direction = 3, frame = 2, tint = 0;
  std::array<uint16_t, 3> pieces{0, kBlade, 0};
  uint8_t hideBody = 0, shadow = 1, equipment = 1, shadowKind = 0, shadowDrop = 0;
};

std::vector<uint16_t> ComposedWith(Tmainrole& role, Tqm_PlainPic& dest, const FigureArgs& a) {
  role_test::Clear(dest);
  std::array<uint16_t, 3> pieces = a.pieces;
  role.DrawRoleComposite2(100, 200, nullptr, a.figure, a.action, a.direction, a.frame, pieces, dest, a.tint,
                          a.hideBody, a.shadow, a.equipment, 0, a.shadowKind, a.shadowDrop);
  return PixelsOf(dest);
}

}  // namespace

// A kept three-quarter figure is not laid again once any one of its
// arguments changes (each piece, the first one's empty forms 0 and 65534
// included, the action, facing, frame, tint and the layer and shadow
// choices): the next draw is the figure a compositor that never drew it draws.
TEST_F(RoleDrawing, ThreeQuarterFigureFollowsEachArgumentThatChanges) {
  RoleHitX = RoleHitY = -1000;
  const FigureArgs base;
  const struct {
    const char* what;
    void (*change)(FigureArgs&);
  } cases[] = {
      {"first piece 65534", [](FigureArgs& a) { a.pieces[0] = 65534; }},
      {"first piece a blade", [](FigureArgs& a) { a.pieces[0] = kBlade; }},
      {"second piece a robe", [](FigureArgs& a) { a.pieces[1] = kRobe; }},
      {"third piece a robe", [](FigureArgs& a) { a.pieces[2] = kRobe; }},
      {"action", [](FigureArgs& a) { a.action = 2; }},
      {"direction", [](FigureArgs& a) { a.direction = 5; }},
      {"frame", [](FigureArgs& a) { a.frame = 3; }},
      {"tint", [](FigureArgs& a) { a.tint = 4; }},
      {"body hidden", [](FigureArgs& a) { a.hideBody = 1; }},
      {"no shadow", [](FigureArgs& a) { a.shadow = 0; }},
      {"no equipment", [](FigureArgs& a) { a.equipment = 0; }},
      {"shadow kind", [](FigureArgs& a) { a.shadowKind = 1; }},
      {"shadow drop", [](FigureArgs& a) { a.shadowKind = 4, a.shadowDrop = 6; }},
  };
  for (const auto& c : cases) {
    FigureArgs changed = base;
    c.change(changed);
    // The base figure kept (the first draw decodes the sets), then laid again.
    for (int i = 0; i < 3; ++i) ComposedWith(*role, dest, base);
    const int64_t composed = role->FiguresComposed();
    ComposedWith(*role, dest, base);
    ASSERT_EQ(role->FiguresComposed(), composed) << "the base figure is not kept";
    const std::unique_ptr<Tmainrole> fresh = role_test::SampleRole();
    Tqm_PlainPic other(dest.Width, dest.Height);
    const std::vector<uint16_t> drawn = ComposedWith(*role, dest, changed);
    EXPECT_EQ(drawn, ComposedWith(*fresh, other, changed)) << c.what;
    EXPECT_NE(drawn, ComposedWith(*fresh, other, base)) << c.what << " shows no change";
    EXPECT_EQ(ComposedWith(*role, dest, base), ComposedWith(*fresh, other, base)) << c.what << ", back";
  }
  RoleHitX = RoleHitY = 0;
}

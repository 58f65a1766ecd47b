// Where the per-code rules put each layer: every look of this archive is a
// 3 x 3 square of its own colour with offsets (0, 0) (the backdrop and the
// own shadow frames are moved aside so that the figure does not cover
// them), so the top-left corner of a colour is the point the layer was
// drawn at.
#include <gtest/gtest.h>

#include "mainrole_fixture.h"

namespace {

using datawriter::Bytes;

// Builds a frame set for eight directions with perDirection identical frames each, so any
// direction or frame that a draw picks shows the same square. The offsets shift the square away
// from the point where the layer is placed.
Bytes Square(uint16_t colour, int32_t perDirection = 1, int16_t ox = 0, int16_t oy = 0) {
  std::vector<uint16_t> palette(256, 0);
  palette[1] = colour;
  std::vector<datawriter::FrameSetFrame> frames;
  for (int32_t k = 0; k < 8 * perDirection; ++k) {
    datawriter::FrameSetFrame f;
    f.offsetX = ox;
    f.offsetY = oy;
    f.width = f.height = 3;
    f.indices.assign(9, 1);
    frames.push_back(f);
  }
  return datawriter::FrameSetEntry(palette, frames);
}

// At() finds a layer by colour alone, so the codes used here must map to different values. Code
// 10001 gives 2048 + 1 * 3 + 10 = 2061.
uint16_t ColourOf(int32_t code) { return static_cast<uint16_t>(0x0800 + (code % 1000) * 3 + code / 1000); }
// Lies below 0x0800, the lowest value ColourOf returns for these codes, so it cannot be mistaken
// for another layer.
constexpr uint16_t kOwnShadow = 0x0123;

class Placement : public ::testing::Test {
 protected:
  // The files have to be written before the role is made: its constructor throws without the
  // required palettes and shows a dialog without item3.dat.
  void SetUp() override {
    datawriter::MrgWriter npc;
    // Eight frames per direction make 64 in each of these sets; the ground pictures below have one
    // per direction.
    for (int32_t code : {10001, 10561, 10123, 10549, 2000, 20590, 20484, 41192})
      for (const char* suffix : {"w", "s", "a"})
        npc.Add("role\\" + std::to_string(code) + suffix + ".cp", Square(ColourOf(code), 8));
    for (int32_t code : {65005, 65006, 66002, 66003, 66004})
      npc.Add("role\\" + std::to_string(code) + ".cp", Square(ColourOf(code)));
    // Ten pixels down keeps this shadow clear of the figure: the figure fills rows 148 to 150 and
    // the shadow starts at 158.
    npc.Add("role\\20590s-s.cp", Square(kOwnShadow, 8, 0, 10));
    npc.Add("role\\41385s.cp", Square(ColourOf(41385)));
    // Five pixels to the right, past the three columns of 41385, so the backdrop stays visible
    // although it is drawn first.
    npc.Add("role\\41378s.cp", Square(ColourOf(41378), 1, 5, 0));
    folder.WriteRequiredPalettes();
    folder.Write("dat\\item3.dat", {});
    folder.Write("role\\NPC.mrg", npc.Build());
    role = std::make_unique<Tmainrole>();
    role->SetBudgetsForMemoryClass(3);
    dest.SetSize(200, 300);
    role_test::Clear(dest);
  }
  // Top-left corner of a colour; (-1, -1) when it was not drawn.
  std::pair<int32_t, int32_t> At(uint16_t colour) const {
    // Scans row by row, so the first hit lies in the top row of the square. A shadow drawn as a
    // checkerboard may lack its corner: for a corner at (96, 132) the first hit is (97, 132), and
    // the coloured pixel at (96, 133) tells that the true x is 96.
    for (int32_t y = 0; y < dest.Height; ++y)
      for (int32_t x = 0; x < dest.Width; ++x)
        if (dest.Pixel(x, y) == colour) {
          // The corner is one to the left when the checkerboard left it out.
          const bool left = x > 0 && y + 1 < dest.Height && dest.Pixel(x - 1, y + 1) == colour;
          return {left ? x - 1 : x, y};
        }
    return {-1, -1};
  }
  // Declared before role, so it is destroyed after it.
  role_test::FreshFolder folder;
  std::unique_ptr<Tmainrole> role;
  Tqm_PlainPic dest;
};

enum class Routine { Full, Small, Follower, Window };

struct Case {
  const char* what;
  Routine routine;
  int32_t code, action, direction;
  uint8_t shadowKind;
  // Only the layers listed here are checked. An expected (-1, -1) is what At() returns for an
  // absent colour, so it demands that the layer is not drawn.
  std::vector<std::tuple<uint16_t, int32_t, int32_t>> layers;  // colour, x, y
};

TEST_F(Placement, LayersOfTheRules) {
  // Every case draws at (100, 200), and the rows are best read against each other. Code 2000 has
  // no rule and lands at y 132, while 10001 lands 16 lower at 148. The shadow of 10561 is at 112,
  // 20 above the usual 132.
  const std::vector<Case> cases = {
      {"standard shadow", Routine::Full, 10001, 1, 4, 0,
       {{ColourOf(10001), 100, 148}, {ColourOf(65005), 96, 132}}},
      {"standard shadow 20 pixels higher", Routine::Full, 10561, 1, 4, 0,
       {{ColourOf(10561), 100, 148}, {ColourOf(65005), 96, 112}}},
      {"figure of 10123 lower", Routine::Full, 10123, 1, 4, 0,
       {{ColourOf(10123), 100, 162}, {ColourOf(65005), 96, 132}}},
      {"moved up, no shadow", Routine::Full, 10549, 1, 4, 0, {{ColourOf(10549), 100, 38}, {ColourOf(65005), -1, -1}}},
      {"no rule", Routine::Full, 2000, 1, 4, 0, {{ColourOf(2000), 100, 132}}},
      {"own stand shadow", Routine::Full, 20590, 2, 4, 0, {{ColourOf(20590), 100, 148}, {kOwnShadow, 100, 158}}},
      {"own shadow only when standing", Routine::Full, 20590, 3, 4, 0, {{kOwnShadow, -1, -1}}},
      {"ground shadow by direction", Routine::Full, 20484, 1, 4, 0,
       {{ColourOf(20484), 100, 128}, {ColourOf(65006), 96, 122}}},
      {"fixed height, no shadow", Routine::Full, 41192, 1, 4, 0, {{ColourOf(41192), 100, 160}}},
      {"backdrop first", Routine::Full, 41385, 3, 2, 0, {{ColourOf(41385), 100, 132}, {ColourOf(41378), 105, 132}}},
      {"ground shadow kind 3", Routine::Full, 10001, 1, 4, 3,
       {{ColourOf(10001), 100, 148}, {ColourOf(66004), 100, 220}, {ColourOf(65005), -1, -1}}},
      {"three quarters", Routine::Small, 10001, 1, 4, 0, {{ColourOf(10001), 100, 149}, {ColourOf(65005), 96, 141}}},
      {"three quarters, no rule", Routine::Small, 2000, 1, 4, 0, {{ColourOf(2000), 100, 141}}},
      {"three quarters, ground shadow at full size", Routine::Small, 10001, 1, 4, 1,
       {{ColourOf(10001), 100, 157}, {ColourOf(66002), 100, 216}}},
      {"follower", Routine::Follower, 10001, 1, 4, 0, {{ColourOf(10001), 100, 149}, {ColourOf(65005), 96, 141}}},
      {"follower, no rule", Routine::Follower, 2000, 1, 4, 0, {{ColourOf(2000), 100, 141}}},
      {"window", Routine::Window, 10001, 1, 4, 0, {{ColourOf(10001), 100, 148}, {ColourOf(65005), -1, -1}}},
  };
  for (const Case& c : cases) {
    // Colours recur from case to case, so a leftover layer would satisfy or spoil the next check.
    role_test::Clear(dest);
    switch (c.routine) {
      case Routine::Full:
        role->DrawRole(100, 200, nullptr, c.code, c.action, c.direction, 0, dest, 0, 0, 1, 1, c.shadowKind, 0);
        break;
      case Routine::Small:
        role->DrawRole2(100, 200, nullptr, c.code, c.action, c.direction, 0, dest, 0, 0, 1, 1, c.shadowKind, 0);
        break;
      // This routine and the window one take no shadow kind, so shadowKind has no effect in their
      // rows.
      case Routine::Follower:
        role->DrawFollowerFigure(100, 200, nullptr, c.code, c.action, c.direction, 0, dest, 0, 0, 1, 1, 0);
        break;
      case Routine::Window: {
        TDXDraw dx;
        dx.Surface.SetSize(200, 300);
        role->DrawRoleInWindow(100, 200, 0, c.code, c.action, c.direction, 0, dx, TRect{}, 0);
        // The window routine draws on its own surface. Copying that into dest, which has the same
        // size, lets At() serve all four routines.
        for (int32_t y = 0; y < 300; ++y)
          for (int32_t x = 0; x < 200; ++x) dest.Row(y)[x] = dx.Surface.Pixel(x, y);
        break;
      }
    }
    for (const auto& [colour, x, y] : c.layers) {
      const auto [ax, ay] = At(colour);
      EXPECT_EQ(ax, x) << c.what << " colour " << colour;
      EXPECT_EQ(ay, y) << c.what << " colour " << colour;
    }
  }
}

}  // namespace

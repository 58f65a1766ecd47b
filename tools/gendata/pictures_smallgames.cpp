// The pictures of the small mini games: the cake search, fruit and bee
// catching, needle carving, the falling-ball duel, catch-the-falling, the
// fire toad search, waterfall fishing, the quick-blade duel and fly
// stabbing. JPEG backgrounds drawn from the games' own layouts (the needle's
// track, the toad's fire field, the fishing pool) and palettised sprites in
// the sizes the games cut them by.
//
// Adds to the archives other families fill (pic\DrelGame4.mrg,
// pic\ItemNpc1.mrg, ...), keeping their entries.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "base/qm_textutil.h"
#include "datawriter/datawriter.h"
#include "features/minigames/rf_carvebee.h"
#include "features/minigames/wex_firetoadhandle.h"
#include "features/minigames/zor_wantcake.h"
#include "gendata/generator.h"
#include "gendata/pictures_look.h"
#include "platform/paths.h"

namespace {

using datawriter::Bytes;
using gendata::PictureCanvas;

// Paints backgrounds and sprites in memory and packs them as named entries into picture archives
// under a given root. Backgrounds are built as RGB pixels in a SmallScene and leave it as JPEG
// bytes; sprites are drawn on a PictureCanvas in 16-bit colours and leave it as Rle bytes, many of
// them through SmallCells, which lays frames out in a strip. WriteSmallGames, handed to the
// generator by the registration object at the end, runs the per-game functions in turn. Some fill
// archive writers that WriteSmallGames owns and shares between games, others write archives of
// their own, so the shared ones are saved after the last function that adds to them.
constexpr uint16_t kSmallInk = 0x2104, kSmallWood = 0x8A22, kSmallPaper = 0xEF17, kSmallGold = 0xFE60,
                   kSmallRed = 0xC0A3, kSmallGreen = 0x0560, kSmallLeaf = 0x3D24, kSmallBlue = 0x215F,
                   kSmallWater = 0x3B5F, kSmallWhite = 0xFFFF, kSmallGrey = 0x8C71, kSmallSkin = 0xFDB8,
                   kSmallOrange = 0xFC60, kSmallPurple = 0x801F, kSmallBrown = 0x6204;

// An RGB backdrop the games draw opaque.
struct SmallScene {
  int32_t w, h;
  std::vector<uint8_t> rgb;
  SmallScene(int32_t width, int32_t height) : w(width), h(height), rgb(static_cast<size_t>(width) * height * 3, 0) {}
  // Takes wide signed channels and clamps them, so callers may add grain or texture without a
  // channel wrapping round from 255 to 0. Points outside the picture are dropped.
  void Put(int32_t x, int32_t y, int32_t r, int32_t g, int32_t b) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    // Rows run from the top, three bytes a pixel in the order r, g, b. At 640 wide, pixel (2, 1)
    // starts at byte (640 + 2) * 3 = 1926.
    const size_t i = (static_cast<size_t>(y) * w + x) * 3;
    rgb[i] = static_cast<uint8_t>(std::clamp(r, 0, 255));
    rgb[i + 1] = static_cast<uint8_t>(std::clamp(g, 0, 255));
    rgb[i + 2] = static_cast<uint8_t>(std::clamp(b, 0, 255));
  }
  // A vertical gradient from the top colour to the bottom one, lightly textured.
  void Gradient(int32_t r0, int32_t g0, int32_t b0, int32_t r1, int32_t g1, int32_t b1) {
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        // t runs from 0 to just under 256, so the last row comes close to the bottom colour
        // without quite reaching it. Grain is a fixed pattern from -5 to 5, not a random one, so
        // each run gives the same picture. Halfway down the cake backdrop t is 128 and red is 120
        // - 50 * 128 / 256 = 95, plus grain.
        const int32_t t = y * 256 / h, grain = ((x * 7 + y * 13) % 11) - 5;
        Put(x, y, r0 + (r1 - r0) * t / 256 + grain, g0 + (g1 - g0) * t / 256 + grain, b0 + (b1 - b0) * t / 256 + grain);
      }
  }
  // The right and bottom edges are exclusive, so rectangles that share an edge value meet without
  // overlapping. The loops are cut to the picture first, which lets callers pass edges beyond it.
  // The diagonal texture adds 0 to 4 to each channel.
  void Rect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t r, int32_t g, int32_t b) {
    for (int32_t y = std::max(0, y0); y < std::min(h, y1); ++y)
      for (int32_t x = std::max(0, x0); x < std::min(w, x1); ++x) Put(x, y, r + (x + y) % 5, g + (x + y) % 5, b);
  }
  Bytes Jpeg() const { return datawriter::JpegPicture(w, h, rgb); }
};

// n cells of cw x ch side by side (or stacked when `down`), each a figure drawn by `draw`.
template <class Draw>
Bytes SmallCells(int32_t n, int32_t cw, int32_t ch, bool down, Draw draw) {
  // Four cells of 60 x 60 side by side give a 240 x 60 canvas, and cell 2 starts at x = 120;
  // stacked, they give 60 x 240 and it starts at y = 120. The callback gets the origin and must
  // add it to its coordinates. Nothing cuts a figure to its cell, so one that is too large runs
  // into its neighbour.
  PictureCanvas c(down ? cw : cw * n, down ? ch * n : ch);
  for (int32_t i = 0; i < n; ++i) draw(c, down ? 0 : i * cw, down ? i * ch : 0, i);
  return c.Rle();
}

// A framed box.
void SmallBox(PictureCanvas& c, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t fill) {
  // The fill goes first so that the outline ends up on top of it.
  c.Box(x0, y0, x1, y1, fill);
  c.Frame(x0, y0, x1, y1, kSmallInk);
}

// A little figure (head, body, legs) in a cell, leaning by `lean`.
void SmallFigure(PictureCanvas& c, int32_t x, int32_t y, int32_t w, int32_t h, uint16_t cloth, int32_t lean) {
  // The lean moves the whole figure sideways instead of tilting it, since every part is placed
  // from cx. The caller has to leave room for it in the cell.
  const int32_t cx = x + w / 2 + lean;
  // The body's top lies w / 8 below the head's centre, which is also the head's radius from w = 24
  // up, so the two touch. For a 100 x 170 figure the head has radius 12 at y + 34 and the body
  // runs from y + 46 to y + 113.
  c.Disc(cx, y + h / 5, std::max(3, w / 8), kSmallSkin);
  SmallBox(c, cx - w / 6, y + h / 5 + w / 8, cx + w / 6, y + h * 2 / 3, cloth);
  SmallBox(c, cx - w / 6, y + h * 2 / 3, cx - 1, y + h - 2, kSmallBrown);
  SmallBox(c, cx + 1, y + h * 2 / 3, cx + w / 6, y + h - 2, kSmallBrown);
}

// A one-colour panel; its ink outline lies inside the given size, so it takes away from the
// coloured area.
Bytes SmallSolid(int32_t w, int32_t h, uint16_t fill) {
  PictureCanvas c(w, h);
  SmallBox(c, 0, 0, w, h, fill);
  return c.Rle();
}

// ---- the cake search, the quick blade and fly stabbing (pic\DrelGame4.mrg, pic\DrelGB3.mrg) --------

void SmallBoardGames(datawriter::MrgWriter& sprites, datawriter::MrgWriter& backgrounds) {
  SmallScene cake(640, 480);
  cake.Gradient(120, 80, 50, 70, 40, 20);
  // Spots are numbered from 1, and 24 is included.
  for (int32_t s = 1; s <= 24; ++s) {
    // The rectangle comes from the game's own layout, so a change there reaches the picture when
    // it is next generated. It is moved 100 pixels left into the picture and widened by 4 on each
    // side, leaving a visible rim round the spot.
    const TRect r = TZOR_WantCake::SpotRect(s);
    cake.Rect(r.Left - 100 - 4, r.Top - 4, r.Right - 100 + 4, r.Bottom + 4, 150, 110, 70);
  }
  backgrounds.Add("cakebg", cake.Jpeg());
  // Cake k carries k dots and is slightly larger than the one before: cake 1 has a radius of 27
  // and one dot at x = 30, cake 6 a radius of 32 and dots from 30 to 60.
  for (int32_t k = 1; k <= 6; ++k)
    sprites.Add("cake" + std::to_string(k), SmallCells(1, 90, 100, false, [k](PictureCanvas& c, int32_t, int32_t, int32_t) {
                  c.Disc(45, 60, 26 + k, kSmallOrange);
                  c.Disc(45, 60, 18 + k, kSmallGold);
                  for (int32_t d = 0; d < k; ++d) c.Disc(30 + 6 * d, 54, 2, kSmallBrown);
                }));
  sprites.Add("cakeopen", SmallCells(1, 120, 60, false, [](PictureCanvas& c, int32_t, int32_t, int32_t) {
                c.Disc(60, 30, 28, kSmallOrange);
                c.Box(30, 28, 90, 34, kSmallInk);
              }));
  // This name is outside ASCII, so its bytes depend on the encoding this source is saved and
  // compiled in; a change of encoding can change the name stored in the archive.
  sprites.Add("未命中", SmallCells(1, 120, 30, false, [](PictureCanvas& c, int32_t, int32_t, int32_t) {
                SmallBox(c, 0, 0, 120, 30, kSmallRed);
                c.Text(8, 8, "MISS", kSmallWhite);
              }));
  sprites.Add("start", SmallCells(1, 140, 40, false, [](PictureCanvas& c, int32_t, int32_t, int32_t) {
                SmallBox(c, 0, 0, 140, 40, kSmallGreen);
                c.Text(40, 12, "START", kSmallWhite);
              }));
  for (const char* token : {"token", "tokenGB"})
    sprites.Add(token, SmallCells(1, 60, 60, false, [](PictureCanvas& c, int32_t, int32_t, int32_t) {
                  c.Disc(30, 30, 26, kSmallGold);
                  c.Disc(30, 30, 14, kSmallOrange);
                }));

  SmallScene blade(640, 480);
  blade.Gradient(60, 40, 90, 150, 90, 60);
  blade.Rect(0, 360, 640, 480, 70, 60, 40);
  backgrounds.Add("QKBG", blade.Jpeg());
  sprites.Add("QKLeft", SmallSolid(269, 18, kSmallRed));
  sprites.Add("QKRight", SmallSolid(269, 18, kSmallGreen));
  sprites.Add("QKInBG", SmallSolid(545, 50, kSmallWood));
  // Two nested frames make a line two pixels thick and leave the middle of the cell undrawn. Cell
  // 0 is pale, cell 1 gold.
  sprites.Add("QKIN", SmallCells(2, 50, 50, false, [](PictureCanvas& c, int32_t x, int32_t, int32_t i) {
                c.Frame(x + 2, 2, x + 48, 48, i == 0 ? kSmallPaper : kSmallGold);
                c.Frame(x + 3, 3, x + 47, 47, i == 0 ? kSmallPaper : kSmallGold);
              }));
  // Builds one 120 x 180 pose; poses differ in the cloth's colour and the lean.
  const auto fighter = [](uint16_t cloth, int32_t lean) {
    return SmallCells(1, 120, 180, false, [cloth, lean](PictureCanvas& c, int32_t, int32_t, int32_t) {
      SmallFigure(c, 10, 10, 100, 170, cloth, lean);
      // The figure's centre is 10 + 100 / 2 + lean, so the blade starts at its middle and moves
      // along with it.
      c.Box(60 + lean, 70, 110 + lean, 74, kSmallGrey);  // the blade
    });
  };
  sprites.Add("QKPStop", fighter(kSmallBlue, 0));
  sprites.Add("QKPAtck1", fighter(kSmallBlue, -8));
  sprites.Add("QKPAtck2", fighter(kSmallBlue, 10));
  sprites.Add("QKPDefe", fighter(kSmallBlue, -4));
  // The red fighter's leans are the blue one's with the sign turned, so the two mirror each
  // other's movement.
  sprites.Add("QKNStop", fighter(kSmallRed, 0));
  sprites.Add("QKNAtck1", fighter(kSmallRed, 8));
  sprites.Add("QKNAtck2", fighter(kSmallRed, -10));
  sprites.Add("QKNDefe", fighter(kSmallRed, 4));
  sprites.Add("QKBlood", SmallCells(3, 188, 204, false, [](PictureCanvas& c, int32_t x, int32_t, int32_t i) {
                // Frame i has 4 + i drops of radius 6 + i. The remainder spreads them over five
                // heights without random numbers: in frame 0 the drops take rows 0, 3, 1 and 4,
                // giving y = 80, 113, 91 and 124.
                for (int32_t d = 0; d < 4 + i; ++d) c.Disc(x + 60 + 17 * d, 80 + 11 * ((d * 3 + i) % 5), 6 + i, kSmallRed);
              }));

  SmallScene fly(800, 600);
  fly.Gradient(120, 170, 230, 200, 220, 240);
  fly.Rect(0, 330, 800, 600, 110, 150, 80);
  backgrounds.Add("FlyBG", fly.Jpeg());
  // Pose 0 holds the stick up short, 1 points it left, 2 straight up at full length and 3 right;
  // the body is the same in all of them.
  const auto man = [](int32_t pose) {
    return SmallCells(1, 420, 340, false, [pose](PictureCanvas& c, int32_t, int32_t, int32_t) {
      SmallFigure(c, 150, 150, 120, 190, kSmallBlue, 0);
      // The stick starts at (210, 200), in the middle of the figure (150 + 120 / 2). Its tips are
      // (210, 120), (10, 40), (210, 0) and (410, 40) for poses 0 to 3.
      const int32_t tipX = pose == 1 ? 10 : pose == 3 ? 410 : 210, tipY = pose == 2 ? 0 : pose == 0 ? 120 : 40;
      const int32_t steps = 60;
      for (int32_t s = 0; s <= steps; ++s) {
        // Multiplying before dividing keeps the line straight in whole numbers. In pose 1, step 30
        // gives x = 210 - 200 * 30 / 60 = 110 and y = 120.
        const int32_t x = 210 + (tipX - 210) * s / steps, y = 200 + (tipY - 200) * s / steps;
        // The last six of the 61 squares, steps 55 to 60, are grey and form the stick's point.
        c.Box(x - 1, y - 1, x + 2, y + 2, s > steps - 6 ? kSmallGrey : kSmallWood);
      }
    });
  };
  sprites.Add("FlyMan", man(0));
  sprites.Add("FlyManL", man(1));
  sprites.Add("FlyManU", man(2));
  sprites.Add("FlyManR", man(3));
  sprites.Add("FlyHit", SmallCells(1, 76, 36, false, [](PictureCanvas& c, int32_t, int32_t, int32_t) {
                c.Disc(18, 18, 15, kSmallGold);
                c.Disc(57, 18, 10, kSmallOrange);
              }));
  sprites.Add("FlyShow", SmallSolid(640, 100, kSmallWood));
  sprites.Add("FlyLR", SmallCells(1, 180, 45, false, [](PictureCanvas& c, int32_t, int32_t, int32_t) {
                for (int32_t cell = 0; cell < 4; ++cell) {
                  // The cells start at 0, 45, 91 and 135, which is not an even step, so the strip
                  // is drawn as a single picture instead of four SmallCells cells. Changing these
                  // starts shifts the flies against the places they are cut from.
                  const int32_t x = cell < 2 ? 45 * cell : 91 + 44 * (cell - 2);
                  c.Disc(x + 22, 26, 7, kSmallInk);
                  // Even cells have the wings 6 pixels above the body and odd ones 9, which makes
                  // two flapping pairs.
                  const int32_t wing = cell % 2 == 0 ? 12 : 18;
                  c.Disc(x + 16, 26 - wing / 2, 5, kSmallGrey);
                  c.Disc(x + 28, 26 - wing / 2, 5, kSmallGrey);
                }
              }));
}

// ---- the falling-ball duel (pic\DrelGB3.mrg, pic\DrelGame3.mrg, pic\DrelGame4.mrg) ----------

void SmallBalls(datawriter::MrgWriter& backgrounds, datawriter::MrgWriter& sprites3, datawriter::MrgWriter& sprites4) {
  SmallScene well(640, 480);
  well.Gradient(30, 30, 70, 20, 20, 40);
  // Two equal wells, each 200 pixels wide inside, room for eight 25-pixel balls, with a margin of
  // 4 on both sides.
  for (const int32_t left : {70, 367}) well.Rect(left - 4, 34, left + 204, 417, 50, 60, 90);
  backgrounds.Add("MB000", well.Jpeg());
  // Balls and bursts both index this table from 0 by their number minus one, so burst kinds 1 to 4
  // share the colours of balls 1 to 4. Reordering it recolours both.
  static constexpr uint16_t kBallColours[10] = {kSmallRed,   kSmallGreen, kSmallBlue,  kSmallGold, kSmallPurple,
                                                kSmallOrange, kSmallWater, kSmallWhite, kSmallSkin, kSmallGrey};
  // Two stacked frames that differ in the size of the highlight, 3 and then 2, so the ball seems
  // to glint. The larger ink disc beneath leaves a one-pixel outline.
  const auto ball = [](uint16_t colour) {
    return SmallCells(2, 25, 25, true, [colour](PictureCanvas& c, int32_t, int32_t y, int32_t i) {
      c.Disc(12, y + 12, 11, kSmallInk);
      c.Disc(12, y + 12, 10, colour);
      c.Disc(9, y + 9, i == 0 ? 3 : 2, kSmallWhite);
    });
  };
  // The number 3 is left out of the names: colours 1 and 2 become MB001 and MB002, while colour 3
  // becomes MB004.
  for (int32_t colour = 1; colour <= 9; ++colour)
    sprites3.Add("MB00" + std::to_string(colour <= 2 ? colour : colour + 1), ball(kBallColours[colour - 1]));
  sprites4.Add("MB010", SmallCells(2, 25, 25, true, [](PictureCanvas& c, int32_t, int32_t y, int32_t) {
                 SmallBox(c, 1, y + 1, 24, y + 24, kSmallGrey);
               }));
  for (int32_t kind = 1; kind <= 4; ++kind)
    sprites3.Add("MB01" + std::to_string(kind), SmallCells(6, 140, 140, false,
                                                           [kind](PictureCanvas& c, int32_t x, int32_t, int32_t f) {
                                                             // Over six frames the coloured disc grows from
                                                             // radius 12 to 57 and the dark one on it from 6 to
                                                             // 41, so the ring left between them widens from 6 to
                                                             // 16.
                                                             c.Disc(x + 70, 88, 12 + 9 * f, kBallColours[kind - 1]);
                                                             c.Disc(x + 70, 88, 6 + 7 * f, 0x2104);
                                                           }));
}

// ---- needle carving (pic\DrelGB2.mrg, pic\DrelGame2.mrg, pic\DrelGame3.mrg) --------------------

void SmallNeedle(datawriter::MrgWriter& backgrounds, datawriter::MrgWriter& sprites2, datawriter::MrgWriter& sprites3,
                 datawriter::MrgWriter& catchPic) {
  SmallScene field(800, 600);
  field.Gradient(70, 50, 35, 40, 30, 20);
  // The background is drawn at (10, 0): the track and the marks where the game tests them.
  for (const TRect& r : Trf_CarveBee::Track()) field.Rect(r.Left - 10, r.Top, r.Right - 10, r.Bottom, 200, 180, 130);
  // Painted after the track because Rect overwrites what is there; in the other order the track
  // would cover the marks wherever they overlap. A mark with Left 110 lands at x = 100 in the
  // picture.
  for (const TRect& r : Trf_CarveBee::Marks()) field.Rect(r.Left - 10, r.Top, r.Right - 10, r.Bottom, 240, 200, 40);
  backgrounds.Add("BeeBg", field.Jpeg());
  sprites2.Add("Bee1", SmallCells(4, 60, 60, false, [](PictureCanvas& c, int32_t x, int32_t, int32_t f) {
                 c.Disc(x + 30, 34, 14, kSmallGold);
                 c.Box(x + 18, 32, x + 42, 36, kSmallInk);
                 // The remainder is taken before the product, so the wings sit at y = 20 in even
                 // frames and 16 in odd ones.
                 c.Disc(x + 22, 20 - f % 2 * 4, 8, kSmallWhite);
                 c.Disc(x + 38, 20 - f % 2 * 4, 8, kSmallWhite);
               }));
  sprites2.Add("Bee2", SmallCells(8, 120, 120, false, [](PictureCanvas& c, int32_t x, int32_t, int32_t i) {
                 for (int32_t row = 0; row < 2; ++row) {
                   const int32_t y = 120 * row;
                   c.Disc(x + 86, y + 60, 13, kSmallGold);
                   c.Box(x + 76, y + 58, x + 96, y + 62, kSmallInk);
                   c.Disc(x + 80, y + 46 - (i % 2) * 5, 8, kSmallWhite);
                   c.Disc(x + 92, y + 46 - (i % 2) * 5, 8, kSmallWhite);
                 }
               }));
  sprites2.Add("Bee3", SmallCells(1, 60, 60, false, [](PictureCanvas& c, int32_t, int32_t, int32_t) {
                 c.Disc(30, 34, 14, kSmallGrey);
                 c.Box(16, 30, 44, 34, kSmallInk);
               }));
  sprites2.Add("Bee4", SmallCells(1, 110, 50, false, [](PictureCanvas& c, int32_t, int32_t, int32_t) {
                 // A diagonal from (0, 0) to (59, 40). The product must come before the division,
                 // as 41 / 60 alone is 0 in whole numbers and would flatten the line.
                 for (int32_t s = 0; s < 60; ++s) c.Box(s, s * 41 / 60, s + 2, s * 41 / 60 + 2, kSmallGold);
                 SmallBox(c, 51, 37, 59, 45, kSmallOrange);
               }));
  sprites2.Add("BeeWord", SmallCells(6, 40, 42, false, [](PictureCanvas& c, int32_t x, int32_t, int32_t i) {
                 c.Box(x + 6, 6, x + 34, 10, kSmallRed);
                 c.Box(x + 18, 6, x + 22, 36, kSmallRed);
                 // Sign i gets i + 1 strokes under the same T shape, so the six can be told apart.
                 for (int32_t d = 0; d <= i; ++d) c.Box(x + 8 + 4 * d, 24, x + 10 + 4 * d, 34, kSmallRed);
               }));
  for (int32_t kind = 1; kind <= 3; ++kind)
    sprites3.Add("CB00" + std::to_string(kind), SmallCells(4, 160, 160, false, [kind](PictureCanvas& c, int32_t x, int32_t, int32_t f) {
                   for (int32_t d = 0; d < 8; ++d) {
                     const int32_t y = 160 * d, cx = x + 80, cy = y + 80;
                     // Kinds 1 and 2 share a body shape and differ in colour; kind 3 has a shape
                     // of its own.
                     const uint16_t body = kind == 1 ? kSmallGreen : kind == 2 ? kSmallRed : kSmallInk;
                     if (kind == 3) {
                       c.Disc(cx, cy, 14, body);
                       // Four bars across a round body serve as legs, and f % 2 shifts them down a
                       // pixel in every other frame.
                       for (int32_t l = 0; l < 4; ++l) c.Box(cx - 26, cy - 12 + 8 * l + f % 2, cx + 26, cy - 11 + 8 * l + f % 2, body);
                     } else {
                       // Seven discs form a crawling body. Neighbours alternate between cy and cy
                       // + 3, and the next frame swaps them, which gives the wriggle.
                       for (int32_t s = 0; s < 7; ++s) c.Disc(cx - 36 + 12 * s, cy + ((s + f) % 2) * 3, 6, body);
                     }
                   }
                 }));
  // These two entries go to the writer that SmallFishing fills later; the caller saves it once
  // both are done.
  catchPic.Add("Bee5", SmallCells(1, 40, 30, false, [](PictureCanvas& c, int32_t, int32_t, int32_t) {
                 SmallBox(c, 0, 0, 40, 30, kSmallRed);
                 c.Text(12, 8, "!", kSmallWhite);
               }));
  catchPic.Add("Bee6", SmallCells(1, 40, 30, false, [](PictureCanvas& c, int32_t, int32_t, int32_t) {
                 SmallBox(c, 0, 0, 40, 30, kSmallOrange);
                 c.Text(12, 8, "X", kSmallInk);
               }));
}

// ---- waterfall fishing (pic\CatchBG.mrg, pic\CatchPic.mrg) --------------------------------

void SmallFishing(const std::string& root, datawriter::MrgWriter& catchPic) {
  SmallScene pool(800, 600);
  pool.Gradient(90, 110, 90, 60, 70, 50);
  pool.Rect(40, 320, 782, 500, 40, 90, 160);
  // The foot of the fall ends at y = 320, exactly where the pool begins, so no strip of ground
  // shows between them.
  pool.Rect(234, 277, 576, 320, 70, 130, 190);
  datawriter::MrgWriter bg;
  bg.Add("FishBG", pool.Jpeg());
  // The background archive is complete here and is written at once, while catchPic also holds
  // entries from the needle game and is left to the caller.
  bg.WriteFile(platform::ResolvePath(root, "pic\\CatchBG.mrg"));
  // Three rows in every 16 are white, and x / 9 slants the stripes. Each frame moves them by 8,
  // half the pattern's height, so frames 0 and 2 are alike, as are 1 and 3.
  catchPic.Add("WaterFall", SmallCells(4, 238, 410, true, [](PictureCanvas& c, int32_t, int32_t y, int32_t f) {
                 // Drawn without its key: every pixel is water.
                 for (int32_t x = 0; x < 238; ++x)
                   for (int32_t yy = 0; yy < 410; ++yy)
                     c.Set(x, y + yy, ((yy + 8 * f + x / 9) % 16) < 3 ? kSmallWhite : kSmallWater);
               }));
  for (const char* name : {"Cursor", "Cursor2"}) {
    // "Cursor" has six letters, so index 6 reads its closing null, which is still inside the
    // literal. A shorter name in this list would be read past its end.
    const uint16_t colour = name[6] == '2' ? kSmallGreen : kSmallGold;
    catchPic.Add(name, SmallCells(5, 32, 32, true, [colour](PictureCanvas& c, int32_t, int32_t y, int32_t f) {
                   c.Disc(16, y + 16, 10 + f % 3, colour);
                   // Colour 0 painted over the middle turns the disc into a ring. Both radii grow
                   // by f % 3, so the ring stays 4 thick while its size pulses.
                   c.Disc(16, y + 16, 6 + f % 3, 0);
                 }));
  }
  catchPic.Add("FishHand", SmallCells(6, 620, 200, true, [](PictureCanvas& c, int32_t, int32_t y, int32_t f) {
                 // The hand moves 80 pixels right per frame; in the last it spans 460 to 600,
                 // still inside the 620-wide cell.
                 SmallBox(c, 60 + 80 * f, y + 90, 200 + 80 * f, y + 130, kSmallSkin);
               }));
  catchPic.Add("FishKF", SmallCells(7, 306, 171, true, [](PictureCanvas& c, int32_t, int32_t y, int32_t f) {
                 // The drops rise 8 pixels and grow by one each frame. In frame 6 the highest
                 // centre is at 120 - 48 - 12 = 60 with radius 12, so none reaches into the frame
                 // above.
                 for (int32_t d = 0; d < 6; ++d) c.Disc(40 + 45 * d, y + 120 - 8 * f - (d % 2) * 12, 6 + f, kSmallWhite);
               }));
  for (const char* name : {"FishCol", "EmptyCol"})
    catchPic.Add(name, SmallCells(6, 200, 302, true, [name](PictureCanvas& c, int32_t, int32_t y, int32_t f) {
                   // The first letter picks the colour, gold for a catch and grey for an empty
                   // one. The box climbs 20 pixels per frame, from 200 to 100.
                   SmallBox(c, 60, y + 200 - 20 * f, 140, y + 260 - 20 * f, name[0] == 'F' ? kSmallGold : kSmallGrey);
                 }));
  catchPic.Add("snow", SmallCells(3, 800, 525, true, [](PictureCanvas& c, int32_t, int32_t y, int32_t f) {
                 for (int32_t i = 0; i < 160; ++i) {
                   // Multiplying by large steps and taking the remainder scatters the flakes the
                   // same way on every run. A frame later each flake is 31 right and 40 down,
                   // wrapping at the edges: flake 1 goes from (197, 311) to (228, 351).
                   const int32_t x = (i * 197 + 31 * f) % 800, yy = (i * 311 + 40 * f) % 525;
                   c.Box(x, y + yy, x + 2, y + yy + 2, kSmallWhite);
                 }
               }));
  catchPic.Add("FishFar", SmallCells(10, 44, 66, true, [](PictureCanvas& c, int32_t, int32_t y, int32_t f) {
                 c.Disc(22, y + 20 + 2 * f, 9, kSmallOrange);
               }));
  for (const char* name : {"FishNear", "NearFish2"}) {
    const uint16_t colour = name[0] == 'F' ? kSmallOrange : kSmallPurple;
    // SmallCells lays out a single row or column, so this grid of 11 frames by 4 directions is
    // drawn by hand.
    PictureCanvas c(119 * 11, 65 * 4);
    for (int32_t row = 0; row < 4; ++row)
      for (int32_t f = 0; f < 11; ++f) {
        const int32_t x = 119 * f, y = 65 * row;
        // The small disc is the tail and lies opposite the swimming direction: left in row 0,
        // below in row 1, right in row 2 and above in row 3. Its radius switches between 6 and 7
        // from frame to frame.
        if (row == 1 || row == 3) {
          c.Disc(x + 55, y + 28, 14, colour);
          c.Disc(x + 55, y + (row == 1 ? 46 : 12), 6 + f % 2, colour);
        } else {
          c.Disc(x + 60, y + 30, 14, colour);
          c.Disc(x + (row == 0 ? 38 : 82), y + 30, 6 + f % 2, colour);
        }
      }
    catchPic.Add(name, c.Rle());
  }
  catchPic.Add("TableBG", SmallSolid(230, 230, kSmallWood));
  catchPic.Add("Table", SmallCells(1, 236, 240, false, [](PictureCanvas& c, int32_t, int32_t, int32_t) {
                 c.Frame(0, 0, 236, 240, kSmallGold);
                 c.Frame(2, 2, 234, 238, kSmallGold);
               }));
  catchPic.Add("FishLeft", SmallCells(1, 36, 36, false, [](PictureCanvas& c, int32_t, int32_t, int32_t) {
                 c.Disc(18, 18, 12, kSmallOrange);
               }));
  catchPic.Add("FishLeft2", SmallCells(1, 36, 36, false, [](PictureCanvas& c, int32_t, int32_t, int32_t) {
                 c.Disc(18, 18, 12, kSmallPurple);
               }));
  catchPic.Add("FishRed", SmallSolid(9, 20, kSmallRed));
  catchPic.Add("Yellow", SmallSolid(9, 20, kSmallGold));
  catchPic.Add("green", SmallSolid(9, 20, kSmallGreen));
}

// ---- fruit and bee catching (pic\wq_jpg.mrg, pic\wq_bmp.mrg) ----------------------------

void SmallOrchard(const std::string& root) {
  // Both archives use the names "fruit" and "bee", one for the backdrop and one for the sprite
  // sheet; they do not clash because the writers are separate.
  datawriter::MrgWriter jpg, bmp;
  SmallScene orchard(640, 480);
  orchard.Gradient(150, 200, 240, 120, 170, 90);
  orchard.Rect(0, 420, 640, 480, 110, 90, 50);
  jpg.Add("fruit", orchard.Jpeg());
  SmallScene meadow(640, 480);
  meadow.Gradient(170, 210, 240, 90, 160, 70);
  jpg.Add("bee", meadow.Jpeg());
  PictureCanvas fruit(240, 410);
  static constexpr uint16_t kFruitColours[6] = {kSmallRed, kSmallOrange, kSmallGold, kSmallGreen, kSmallPurple, kSmallInk};
  for (int32_t k = 0; k < 6; ++k) {
    // The sheet's top row holds six items in 40-pixel squares, which fill its width of 240
    // exactly.
    fruit.Disc(40 * k + 20, 20, 14, kFruitColours[k]);
    if (k == 5) fruit.Box(40 * k + 10, 16, 40 * k + 30, 24, kSmallRed);  // the bad item
  }
  fruit.Disc(20, 60, 12, kSmallLeaf);
  for (int32_t f = 0; f < 4; ++f) {
    SmallFigure(fruit, 120 * f + 30, 80, 60, 110, kSmallBlue, 3 * (f % 2));
    SmallFigure(fruit, 120 * f + 30, 190, 60, 110, kSmallBlue, -3 * (f % 2));
  }
  SmallFigure(fruit, 30, 300, 60, 110, kSmallBlue, 0);
  bmp.Add("fruit", fruit.Rle());
  PictureCanvas bee(320, 200);
  SmallBox(bee, 10, 10, 70, 95, kSmallWood);
  for (int32_t f = 0; f < 2; ++f) {
    SmallBox(bee, 80 * f + 10, 110, 80 * f + 70, 195, kSmallGold);
    // The swelling disc, radius 8 and then 12, is what sets the second frame apart from the first.
    bee.Disc(80 * f + 40, 150, 8 + 4 * f, kSmallOrange);
  }
  for (int32_t row = 0; row < 2; ++row) {
    bee.Disc(292, 25 * row + 12, 7, kSmallGold);
    // The wing lies left of the body in row 0 and right of it in row 1.
    bee.Disc(row == 0 ? 286 : 298, 25 * row + 6, 4, kSmallWhite);
  }
  bee.Disc(300, 140, 16, kSmallGold);
  bmp.Add("bee", bee.Rle());
  jpg.WriteFile(platform::ResolvePath(root, "pic\\wq_jpg.mrg"));
  bmp.WriteFile(platform::ResolvePath(root, "pic\\wq_bmp.mrg"));
}

// ---- catch-the-falling (pic\CatchMan.mrg, pic\CatchMp.mrg, pic\ItemNpc1.mrg, pic\ItemNpc2.mrg, pic\KongFu9.mrg)

Bytes SmallFaller(uint16_t colour, int32_t shape) {
  // Shape 0 is a ball and shape 1 a framed box; any other value gives a flat slab low in the cell,
  // used among others for the "broken" entries.
  return SmallCells(1, 40, 40, false, [colour, shape](PictureCanvas& c, int32_t, int32_t, int32_t) {
    if (shape == 0) c.Disc(20, 20, 14, colour);
    else if (shape == 1) SmallBox(c, 8, 8, 32, 32, colour);
    else c.Box(4, 28, 36, 36, colour);
  });
}

void SmallCatchMan(const std::string& root) {
  SmallScene field(640, 480);
  field.Gradient(120, 160, 210, 140, 120, 80);
  datawriter::MrgWriter bg;
  bg.Add("CatchMan", field.Jpeg());
  bg.WriteFile(platform::ResolvePath(root, "pic\\CatchMan.mrg"));
  datawriter::MrgWriter mp;
  for (int32_t i = 1; i <= 11; ++i) {
    // Pictures 3 to 6 lean right, 7 to 10 left, and 1, 2 and 11 stand straight. The odd ones then
    // get one more pixel below, so 3 and 4 use leans of 5 and 4, and 7 and 8 use -3 and -4.
    const int32_t lean = i >= 3 && i <= 6 ? 4 : i >= 7 && i <= 10 ? -4 : 0;
    // The prefix pads the names to three digits: 9 gives "009" and 10 gives "010".
    mp.Add((i < 10 ? "00" : "0") + std::to_string(i), SmallCells(1, 80, 120, false, [i, lean](PictureCanvas& c, int32_t, int32_t, int32_t) {
             SmallFigure(c, 0, 0, 80, 120, i == 11 ? kSmallGold : kSmallBlue, lean + (i % 2));
             c.Box(10, 40, 70, 46, kSmallWood);  // the basket's rim
           }));
  }
  // In 565 colour 0x20 is one step of green, so the four balls run from 0xC0A3 to 0xC103, nearly
  // the same red, without touching the red or blue bits.
  for (int32_t f = 0; f < 4; ++f) mp.Add(PaddedNumber(f, 2), SmallFaller(kSmallRed + f * 0x20, 0));
  mp.Add("Safe", SmallFaller(kSmallGreen, 1));
  mp.Add("Dead", SmallFaller(kSmallInk, 2));
  mp.WriteFile(platform::ResolvePath(root, "pic\\CatchMp.mrg"));
  datawriter::MrgWriter npc1, npc2, kongfu;
  npc1.Add("sdown", SmallFaller(kSmallWater, 0));
  npc1.Add("sbubble", SmallFaller(kSmallWhite, 1));
  npc1.Add("sbroken1", SmallFaller(kSmallGrey, 2));
  // This archive also holds entries of other families, so it is written with those kept, unlike
  // CatchMan.mrg and CatchMp.mrg above.
  npc1.WriteFileKeeping(platform::ResolvePath(root, "pic\\ItemNpc1.mrg"));
  npc2.Add("sdown2", SmallFaller(kSmallOrange, 0));
  npc2.Add("sbubble", SmallFaller(kSmallWhite, 1));
  npc2.Add("kbroken1", SmallFaller(kSmallGrey, 2));
  npc2.WriteFileKeeping(platform::ResolvePath(root, "pic\\ItemNpc2.mrg"));
  kongfu.Add("951", SmallFaller(kSmallGold, 0));
  kongfu.Add("952", SmallFaller(kSmallGreen, 1));
  kongfu.Add("953", SmallFaller(kSmallRed, 2));
  kongfu.WriteFileKeeping(platform::ResolvePath(root, "pic\\KongFu9.mrg"));
}

// ---- the fire toad (pic\ToadBG.mrg, pic\ToadPic.mrg) ------------------------------------

void SmallToad(const std::string& root) {
  datawriter::MrgWriter bg, pics;
  for (int32_t frame = 1; frame <= 3; ++frame) {
    SmallScene field(640, 480);
    // Cell (c, r) lies at (10c - 10, 10r - 10) of the picture, drawn at (80, 10).
    for (int32_t c = 1; c <= 64; ++c)
      for (int32_t r = 1; r <= 48; ++r) {
        // Cells count from 1, so (1, 1) lies at (0, 0) and (64, 48) at (630, 470); together they
        // cover the 640 x 480 picture without a gap.
        const int32_t x = 10 * c - 10, y = 10 * r - 10;
        // Asking the game's own test keeps the painted path in line with the cells the game treats
        // as path.
        if (Wex_FireToadHandle::IsPath(c, r)) {
          field.Rect(x, y, x + 10, y + 10, 110, 90, 60);
        } else {
          // A fixed mix of cell and frame gives 0 to 96 in steps of 12, so neighbouring cells
          // differ and each changes between frames. Cell (1, 1) gets 72, 24 and 84 in frames 1 to
          // 3.
          const int32_t flicker = ((c * 7 + r * 3 + frame * 5) % 9) * 12;
          field.Rect(x, y, x + 10, y + 10, 180 + flicker / 2, 40 + flicker, 10);
        }
      }
    bg.Add("BG0" + std::to_string(frame), field.Jpeg());
  }
  for (int32_t f = 0; f < 4; ++f)
    pics.Add("Toad0" + std::to_string(f), SmallCells(1, 24, 22, false, [f](PictureCanvas& c, int32_t, int32_t, int32_t) {
               c.Disc(12, 12, 9 + f % 2, kSmallRed);
               c.Disc(8, 7, 2, kSmallGold);
               c.Disc(16, 7, 2, kSmallGold);
             }));
  PictureCanvas walk(180, 180);
  for (int32_t row = 0; row < 4; ++row)
    for (int32_t f = 0; f < 4; ++f) SmallFigure(walk, 45 * f + 7, 45 * row + 2, 30, 42, kSmallBlue, (f % 2) * 2 - 1);
  pics.Add("ManWalk", walk.Rle());
  PictureCanvas squat(45, 180);
  // The lower figure starts at 16 and is 28 high, so its feet end at 44 like the walking one's (2
  // + 42), and it does not jump when the pose changes.
  for (int32_t row = 0; row < 4; ++row) SmallFigure(squat, 7, 45 * row + 16, 30, 28, kSmallBlue, 0);
  pics.Add("ManSquat", squat.Rle());
  pics.Add("Fall", SmallCells(1, 45, 30, false, [](PictureCanvas& c, int32_t, int32_t, int32_t) {
             SmallBox(c, 2, 12, 43, 24, kSmallBlue);
             c.Disc(8, 10, 5, kSmallSkin);
           }));
  pics.Add("bat", SmallCells(4, 60, 35, false, [](PictureCanvas& c, int32_t x, int32_t, int32_t f) {
             c.Disc(x + 30, 14, 7, kSmallInk);
             // The wing bar drops 4 pixels in odd frames while the body stays put.
             c.Box(x + 6, 10 + (f % 2) * 4, x + 54, 14 + (f % 2) * 4, kSmallPurple);
           }));
  bg.WriteFile(platform::ResolvePath(root, "pic\\ToadBG.mrg"));
  pics.WriteFile(platform::ResolvePath(root, "pic\\ToadPic.mrg"));
}

void WriteSmallGames(const std::string& root) {
  // These writers gather entries from several functions: gb3 and game4 from the board games and
  // the balls, game3 from the balls and the needle, catchPic from the needle and the fishing.
  datawriter::MrgWriter gb3, gb2, game2, game3, game4, catchPic;
  SmallBoardGames(game4, gb3);
  SmallBalls(gb3, game3, game4);
  SmallNeedle(gb2, game2, game3, catchPic);
  SmallFishing(root, catchPic);
  // Saving has to follow all four calls above, because an entry added to a writer after its file
  // is written would not be in that file.
  gb3.WriteFileKeeping(platform::ResolvePath(root, "pic\\DrelGB3.mrg"));
  gb2.WriteFileKeeping(platform::ResolvePath(root, "pic\\DrelGB2.mrg"));
  game2.WriteFileKeeping(platform::ResolvePath(root, "pic\\DrelGame2.mrg"));
  game3.WriteFileKeeping(platform::ResolvePath(root, "pic\\DrelGame3.mrg"));
  game4.WriteFileKeeping(platform::ResolvePath(root, "pic\\DrelGame4.mrg"));
  // Written whole, without keeping earlier contents, so every entry of this archive must already
  // be in the writer.
  catchPic.WriteFile(platform::ResolvePath(root, "pic\\CatchPic.mrg"));
  SmallOrchard(root);
  SmallCatchMan(root);
  SmallToad(root);
}

}  // namespace

// Constructing this object at program start passes on the family's name and its function;
// WriteSmallGames has no other caller here, so removing the line would leave these pictures
// undrawn.
gendata::RegisterFamily smallGamesFamily("pictures_smallgames", WriteSmallGames);

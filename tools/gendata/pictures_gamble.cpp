// The pictures of the dice tables: the house table's felt with its 26
// betting zones (pic\GambleBG.mrg), the party table's felt
// (pic\GambleB2.mrg), and the palettised dice, cups, chip, buttons, labels
// and throwing frames (pic\Gamble1.mrg, pic\Gamble2.mrg), each with its
// simplified-mode name where the tables ask for one.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "gendata/generator.h"
#include "gendata/pictures_look.h"
#include "platform/paths.h"

namespace {

using datawriter::Bytes;

// Sixteen-bit colours for the canvas pictures. The two felts take eight-bit channels or 0xRRGGBB
// values instead, so these constants can't be passed to GambleFelt or GambleRect.
constexpr uint16_t kGambleOutline = 0x2104, kGambleIvory = 0xFFFF, kGambleRed = 0xA800, kGambleGold = 0xFFE0,
                   kGambleWood = 0x8A22, kGambleBlue = 0x3B5F, kGambleGreen = 0x0400;

// Dice, cups, chip, buttons, labels and throwing frames are all encoded here, while the two table
// felts leave as JPEG.
Bytes GamblePicture(const gendata::PictureCanvas& c) { return c.Rle(); }

// A filled box with a one-pixel outline.
void GambleBox(gendata::PictureCanvas& c, int32_t x, int32_t y, int32_t w, int32_t h, uint16_t fill) {
  // The fill goes first so that the outline drawn over the same rectangle stays visible.
  c.Box(x, y, x + w, y + h, fill);
  c.Frame(x, y, x + w, y + h, kGambleOutline);
}

// A filled ellipse in the rectangle with an outlined rim.
void GambleOval(gendata::PictureCanvas& c, int32_t x, int32_t y, int32_t w, int32_t h, uint16_t fill) {
  const double cx = x + w / 2.0, cy = y + h / 2.0, ax = w / 2.0, ay = h / 2.0;
  for (int32_t yy = y; yy < y + h; ++yy)
    for (int32_t xx = x; xx < x + w; ++xx) {
      // Measured from the pixel's centre and divided by the half axes, so d is 0 in the middle and
      // 1 on the ellipse, whatever its proportions.
      const double dx = (xx + 0.5 - cx) / ax, dy = (yy + 0.5 - cy) / ay;
      const double d = dx * dx + dy * dy;
      // The rim begins at about 0.89 of the radius, the root of 0.8, so its thickness grows with
      // the oval: on the 150 x 60 cup base it is about 8 pixels at the sides and 3 at top and
      // bottom.
      if (d <= 1.0) c.Set(xx, yy, d > 0.8 ? kGambleOutline : fill);
    }
}

// A die face of size s showing n pips.
Bytes GambleDie(int32_t s, int n) {
  gendata::PictureCanvas c(s, s);
  GambleBox(c, 0, 0, s, s, kGambleIvory);
  // Taking b as s - s / 4 keeps the pips symmetrical when s is not a multiple of four: s = 34
  // gives 8 and 26.
  const int32_t a = s / 4, m = s / 2, b = s - s / 4;
  // Size 32 gives pips of 4 pixels and size 40 gives 5; the floor of 3 keeps them visible on small
  // dice.
  const int32_t p = std::max(3, s / 7);
  auto pip = [&](int32_t x, int32_t y) {
    c.Box(x - p / 2, y - p / 2, x - p / 2 + p, y - p / 2 + p, n == 1 || n == 4 ? kGambleRed : kGambleOutline);
  };
  // The faces build up from pairs: odd ones have the centre pip, 2 and above one diagonal, 4 and
  // above the other, and 6 adds the middle of both sides. So 5 is the centre plus both diagonals;
  // n must be 1 to 6.
  if (n % 2 == 1) pip(m, m);
  if (n >= 2) pip(a, a), pip(b, b);
  if (n >= 4) pip(b, a), pip(a, b);
  if (n == 6) pip(a, m), pip(b, m);
  return GamblePicture(c);
}

// A button with its caption, darker and shifted when pressed.
Bytes GambleButton(const std::string& caption, bool down, uint16_t fill) {
  // The pressed look ignores the fill and uses wood for each button, so only the caption tells
  // pressed buttons apart.
  gendata::PictureCanvas c(138, 43);
  GambleBox(c, 0, 0, 138, 43, down ? kGambleWood : fill);
  const int32_t shift = down ? 2 : 0;
  // Centres the caption by allowing six pixels per byte, which suits the plain ASCII captions used
  // here: THROW starts at 54, or 56 when pressed. The cast keeps the subtraction signed.
  c.Text(69 - 3 * static_cast<int32_t>(caption.size()) + shift, 16 + shift, caption, kGambleGold);
  return GamblePicture(c);
}

// A cup: a tall rounded body tilted by `lean` pixels at the top.
Bytes GambleCup(int32_t lean) {
  gendata::PictureCanvas c(110, 95);
  for (int32_t row = 0; row < 80; ++row) {
    const int32_t half = 22 + row / 4;
    // The lean fades from full at the top to nothing at the foot, so the cup tilts without
    // sliding. With lean 6 the middle is 61 at row 0, 58 at row 40 and 55 at row 79.
    const int32_t mid = 55 + lean * (80 - row) / 80;
    c.Box(mid - half, row + 5, mid + half, row + 6, row < 6 || row > 74 ? kGambleOutline : kGambleRed);
  }
  // The knob moves by the whole lean to stay centred over the top row.
  c.Box(40 + lean, 0, 70 + lean, 6, kGambleGold);
  return GamblePicture(c);
}

// Returns rows of three bytes per pixel, the layout GambleRect writes into. Squares of 8 pixels
// alternate between the base colour and 6 more per channel, so a base above 249 would wrap round.
std::vector<uint8_t> GambleFelt(int32_t w, int32_t h, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const size_t i = (static_cast<size_t>(y) * w + x) * 3;
      const int32_t shade = ((x / 8 + y / 8) % 2) * 6;
      rgb[i] = static_cast<uint8_t>(r + shade);
      rgb[i + 1] = static_cast<uint8_t>(g + shade);
      rgb[i + 2] = static_cast<uint8_t>(b + shade);
    }
  return rgb;
}

// The right and bottom edges are exclusive. Nothing is clipped, so the rectangle must lie inside
// the picture, and w must be the picture's full width because it sets the row stride.
void GambleRect(std::vector<uint8_t>& rgb, int32_t w, int32_t l, int32_t t, int32_t r, int32_t b, uint32_t colour,
                bool outline) {
  for (int32_t y = t; y < b; ++y)
    for (int32_t x = l; x < r; ++x) {
      // Leaves a border two pixels thick: for l = 253 and r = 317 the columns 253, 254, 315 and
      // 316 are kept.
      if (outline && x > l + 1 && x < r - 2 && y > t + 1 && y < b - 2) continue;
      const size_t i = (static_cast<size_t>(y) * w + x) * 3;
      rgb[i] = static_cast<uint8_t>(colour >> 16);
      rgb[i + 1] = static_cast<uint8_t>(colour >> 8);
      rgb[i + 2] = static_cast<uint8_t>(colour);
    }
}

// The house table: the zones outlined, their fill by payout ratio.
Bytes GambleHouseTable(bool simplified) {
  struct Zone {
    int32_t l, t, r, b, ratio;
  };
  static const Zone kZones[] = {
      {253, 162, 317, 198, 200}, {322, 162, 386, 198, 60},  {393, 162, 457, 198, 30},  {460, 162, 524, 198, 20},
      {248, 202, 313, 241, 12},  {320, 202, 385, 241, 8},   {395, 202, 460, 241, 7},   {464, 202, 529, 241, 7},
      {242, 245, 313, 287, 7},   {316, 245, 387, 287, 7},   {392, 245, 463, 287, 8},   {466, 245, 537, 287, 12},
      {237, 292, 308, 338, 20},  {314, 292, 385, 338, 30},  {392, 292, 463, 338, 60},  {469, 292, 540, 338, 200},
      {150, 342, 221, 390, 200}, {231, 342, 302, 390, 200}, {310, 342, 381, 390, 200}, {393, 342, 464, 390, 200},
      {472, 342, 543, 390, 200}, {553, 342, 624, 390, 200}, {191, 155, 247, 235, 1},   {170, 245, 230, 338, 1},
      {539, 182, 607, 242, 1},   {548, 244, 611, 336, 1},
  };
  std::vector<uint8_t> rgb = GambleFelt(800, 600, 20, simplified ? 90 : 100, 40);
  for (const Zone& z : kZones) {
    // The tests run from the highest ratio down, so the first match wins: 200 is red, 20 to 60
    // blue, 7 to 12 green, and the even-money zones brown.
    const uint32_t fill = z.ratio >= 200 ? 0x703030 : z.ratio >= 20 ? 0x306070 : z.ratio > 1 ? 0x2E6E3A : 0x605030;
    GambleRect(rgb, 800, z.l, z.t, z.r, z.b, fill, false);
    // Must follow the fill, which would otherwise cover the border.
    GambleRect(rgb, 800, z.l, z.t, z.r, z.b, 0xE0D080, true);
  }
  GambleRect(rgb, 800, 650, 245, 760, 280, 0x102010, false);  // the money
  GambleRect(rgb, 800, 650, 334, 760, 369, 0x102010, false);  // the total bet
  return datawriter::JpegPicture(800, 600, rgb);
}

Bytes GamblePartyTable() {
  std::vector<uint8_t> rgb = GambleFelt(800, 600, 30, 60, 110);
  GambleRect(rgb, 800, 300, 180, 470, 280, 0x204070, false);  // the dice bowl
  GambleRect(rgb, 800, 300, 180, 470, 280, 0xE0D080, true);
  GambleRect(rgb, 800, 0, 30, 300, 70, 0x203050, false);  // the sums
  return datawriter::JpegPicture(800, 600, rgb);
}

void WriteGamblePictures(const std::string& root) {
  datawriter::MrgWriter house;
  house.Add("DiceBG", GambleHouseTable(false));
  house.Add("DiceBG1s", GambleHouseTable(true));
  house.WriteFile(platform::ResolvePath(root, "pic\\GambleBG.mrg"));

  datawriter::MrgWriter party;
  party.Add("BG2", GamblePartyTable());
  party.WriteFile(platform::ResolvePath(root, "pic\\GambleB2.mrg"));

  datawriter::MrgWriter one;
  for (int n = 1; n <= 6; ++n) {
    one.Add("Dice" + std::to_string(n), GambleDie(32, n));
    // The shake: the cup leans left and right in turn.
    one.Add("Cup" + std::to_string(n), GambleCup((n % 2 == 0 ? 1 : -1) * (2 + 2 * (n % 3))));
  }
  one.Add("Cup", GambleCup(0));
  {
    gendata::PictureCanvas base(150, 60);
    GambleOval(base, 0, 0, 150, 60, kGambleWood);
    one.Add("CupBase", GamblePicture(base));
    gendata::PictureCanvas chip(40, 30);
    GambleOval(chip, 0, 0, 40, 30, kGambleGold);
    // The inner oval shares the outer one's centre, (20, 15).
    GambleOval(chip, 10, 7, 20, 16, kGambleRed);
    one.Add("5o", GamblePicture(chip));
  }
  // The simplified set swaps a/b of the first two buttons: the pressed
  // look lies under the "b" name there.
  for (const auto& [name, caption] : {std::pair{std::string("BtnDice1"), "THROW"}, std::pair{std::string("BtnDice2"), "REPEAT"}}) {
    one.Add(name + "a", GambleButton(caption, false, kGambleRed));
    one.Add(name + "b", GambleButton(caption, true, kGambleRed));
    one.Add(name + "bs", GambleButton(caption, false, kGambleRed));
    one.Add(name + "as", GambleButton(caption, true, kGambleRed));
  }
  // Unlike the dice buttons above, these keep a for released and b for pressed in both sets.
  for (const std::string& suffix : {std::string(), std::string("s")}) {
    one.Add("Leavea" + suffix, GambleButton("LEAVE", false, kGambleBlue));
    one.Add("Leaveb" + suffix, GambleButton("LEAVE", true, kGambleBlue));
  }
  one.WriteFile(platform::ResolvePath(root, "pic\\Gamble1.mrg"));

  datawriter::MrgWriter two;
  for (const std::string& suffix : {std::string(), std::string("s")}) {
    two.Add("Con1" + suffix, GambleButton("STAKE", false, kGambleGreen));
    two.Add("Con2" + suffix, GambleButton("STAKE", true, kGambleGreen));
    two.Add("Throw1" + suffix, GambleButton("THROW", false, kGambleRed));
    two.Add("Throw2" + suffix, GambleButton("THROW", true, kGambleRed));
  }
  for (const std::string name : {"Bet", "Bets", "Total", "Totals", "Money", "Moneys"}) {
    gendata::PictureCanvas label(120, 26);
    // The first letter picks the colour, so a label and its s form match.
    GambleBox(label, 0, 0, 120, 26, name[0] == 'B' ? kGambleRed : name[0] == 'T' ? kGambleBlue : kGambleGreen);
    label.Text(10, 9, name, kGambleGold);
    two.Add(name, GamblePicture(label));
  }
  {
    gendata::PictureCanvas space(120, 40);
    GambleBox(space, 0, 0, 120, 40, kGambleOutline);
    two.Add("Space", GamblePicture(space));
  }
  for (int n = 1; n <= 6; ++n) two.Add(std::to_string(n), GambleDie(40, n));
  // The throw: two dice tumbling across the bowl, 13 frames.
  for (int k = 0; k < 13; ++k) {
    gendata::PictureCanvas frame(270, 240);
    // The remainders make the dice jump up and down while they cross in opposite directions. They
    // also keep each 34-pixel die inside the 270 x 240 frame: y1 stays within 52 to 200 and y2
    // within 30 to 189.
    const int32_t x1 = 20 + 14 * k, y1 = 200 - (k * 37) % 150;
    const int32_t x2 = 200 - 11 * k, y2 = 30 + (k * 53) % 160;
    GambleBox(frame, x1, y1, 34, 34, kGambleIvory);
    GambleBox(frame, x2, y2, 34, 34, kGambleIvory);
    frame.Disc(x1 + 17, y1 + 17, 3, kGambleRed);
    frame.Disc(x2 + 10, y2 + 10, 2, kGambleOutline), frame.Disc(x2 + 24, y2 + 24, 2, kGambleOutline);
    // Gives three-digit names running from 100 to 112, apart from the single-digit die faces.
    two.Add((k < 10 ? "10" : "1") + std::to_string(k), GamblePicture(frame));
  }
  two.WriteFile(platform::ResolvePath(root, "pic\\Gamble2.mrg"));
}

}  // namespace

// Being outside the unnamed namespace, this object has external linkage, so its name must be
// unique in the program.
gendata::RegisterFamily gambleTables("pictures_gamble", WriteGamblePictures);

// Sample pictures of the mahjong table (added to pic\DrelGame4.mrg beside
// the entries other families put there): the table, the tile strips of the
// five suits in the four orientations, tile backs and marks, the action
// buttons and claim effects, portraits, the dice with their frame and
// button, the result window's frame, the turn arrows and the dealer marks;
// and the player panel "add012" of pic\menu6.mrg. Plain drawn shapes in the
// game's sizes, tiles with their rank and a suit mark.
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
using gendata::PictureCanvas;

// Colours are 16-bit values with 5 bits of red, 6 of green and 5 of blue. Pixel value 0 means
// transparent in the palettised pictures, so dark lines use the near-black 0x0841; drawn as 0 they
// would become holes.
constexpr uint16_t kMahjongInk = 0x0841, kMahjongIvory = 0xF79B, kMahjongFelt = 0x2BE6, kMahjongFeltDark = 0x1AE4,
                   kMahjongWood = 0x8A22, kMahjongRed = 0xC0A3, kMahjongGreen = 0x0560, kMahjongBlue = 0x215F,
                   kMahjongGold = 0xFE60, kMahjongBack = 0x2C9A, kMahjongWhite = 0xFFFF, kMahjongGrey = 0x8C71;

// The canvas as a palettised picture (index 0 transparent).
Bytes MahjongRle(const PictureCanvas& c) {
  // The palette grows in the order colours are first met, scanning row data from the start: the
  // first non-zero pixel gets index 1, the next new colour 2. Indices are bytes, so a canvas may
  // hold at most 255 different colours besides 0.
  std::vector<uint16_t> palette{0};
  std::vector<uint8_t> indices(c.px.size(), 0);
  for (size_t i = 0; i < c.px.size(); ++i) {
    if (c.px[i] == 0) continue;
    auto at = std::find(palette.begin(), palette.end(), c.px[i]);
    if (at == palette.end()) {
      palette.push_back(c.px[i]);
      // push_back can move the palette's storage, so the iterator is taken again before the index
      // is computed from it.
      at = palette.end() - 1;
    }
    indices[i] = static_cast<uint8_t>(at - palette.begin());
  }
  return datawriter::RlePicture(c.w, c.h, 0, 0, palette, indices);
}

// Half of the spare width goes to the left: a text 24 wide in a field of 50 starts at x0 + 13. A
// text wider than the field starts left of x0 and can run into the neighbouring frame.
void MahjongCentred(PictureCanvas& c, int32_t x0, int32_t w, int32_t y, const std::string& text, uint16_t colour) {
  c.Text(x0 + (w - gendata::LookTextWidth(text)) / 2, y, text, colour);
}

// ---- tiles ------------------------------------------------------------------------------

const char* const kMahjongHonours[7] = {"东", "南", "西", "北", "中", "发", "白"};

// The rank matters only for suit 3, the honours, where 5 (中) is red, 6 (发) is green and the others
// are ink. Suits 0 to 2 have one colour each, and any other suit takes the flowers' pink.
uint16_t MahjongSuitColour(int suit, int rank) {
  if (suit == 0) return kMahjongRed;
  if (suit == 1) return kMahjongGreen;
  if (suit == 2) return kMahjongBlue;
  if (suit == 3) return rank == 5 ? kMahjongRed : rank == 6 ? kMahjongGreen : kMahjongInk;
  return 0xF81F;
}

// One face: w x h at (x0, 0), the rank and the suit's mark.
void MahjongFace(PictureCanvas& c, int32_t x0, int32_t w, int32_t h, int suit, int rank) {
  c.Box(x0, 0, x0 + w, h, kMahjongIvory);
  c.Frame(x0, 0, x0 + w, h, kMahjongInk);
  c.Box(x0 + 1, h - 3, x0 + w - 1, h - 1, kMahjongBack);  // the tile's back showing below
  const uint16_t colour = MahjongSuitColour(suit, rank);
  // The proportions alone choose the layout: 21 x 32 is upright, 28 x 24 lies sideways.
  const bool upright = h > w;
  // Honours show just their character, with no digit or mark. The rank indexes the seven names
  // from 1, so it must be 1 to 7 here.
  if (suit == 3) {
    MahjongCentred(c, x0, w, upright ? 8 : 4, kMahjongHonours[rank - 1], colour);
    return;
  }
  // One character is built from the rank, so it must stay within 1 to 9.
  const std::string digit(1, static_cast<char>('0' + rank));
  if (upright) {
    MahjongCentred(c, x0, w, 1, digit, colour);
  } else {
    c.Text(x0 + 2, 4, digit, colour);
  }
  // The mark's area lies below the digit on an upright tile and to its right on a sideways one.
  // Both end above the strip at h - 3: 17 + 10 = 27 against 29 upright, 5 + 13 = 18 against 21
  // sideways.
  const int32_t mx = upright ? x0 + 3 : x0 + 12, my = upright ? 17 : 5, mw = upright ? 15 : 13, mh = upright ? 10 : 13;
  switch (suit) {
    case 0:  // characters: a red block
      c.Box(mx + 2, my + 2, mx + mw - 2, my + mh - 2, colour);
      break;
    case 1:  // bamboo: green bars
      for (int i = 0; i < 3; ++i) c.Box(mx + 2 + 4 * i, my, mx + 4 + 4 * i, my + mh, colour);
      break;
    case 2:  // dots: a blue ring
      // The ivory disc must come second: its radius is 2 less, so it hollows the blue one into a
      // ring. Upright, the radii are 5 and 3.
      c.Disc(mx + mw / 2, my + mh / 2, std::min(mw, mh) / 2, colour);
      c.Disc(mx + mw / 2, my + mh / 2, std::min(mw, mh) / 2 - 2, kMahjongIvory);
      break;
    default:  // flowers: a pink blossom
      c.Disc(mx + mw / 2, my + mh / 2, std::min(mw, mh) / 2, colour);
      c.Disc(mx + mw / 2, my + mh / 2, 1, kMahjongGold);
      break;
  }
}

// Orientations 1 and 3 are upright, the others sideways. Rank r occupies the cell at w * (r - 1).
Bytes MahjongStrip(int suit, int orientation) {
  const bool upright = orientation == 1 || orientation == 3;
  const int32_t w = upright ? 21 : 28, h = upright ? 32 : 24;
  const int ranks = suit == 3 ? 7 : 9;
  // The strip is nine cells wide for every suit, so the honours, with seven ranks, leave the last
  // two cells undrawn.
  PictureCanvas c(w * 9, h);
  for (int r = 1; r <= ranks; ++r) MahjongFace(c, w * (r - 1), w, h, suit, r);
  return MahjongRle(c);
}

Bytes MahjongBack(int32_t w, int32_t h) {
  PictureCanvas c(w, h);
  c.Box(0, 0, w, h, kMahjongBack);
  c.Frame(0, 0, w, h, kMahjongInk);
  c.Box(2, 2, w - 2, 4, kMahjongWhite);
  return MahjongRle(c);
}

// Each pass insets the frame by one more pixel on all sides, so the border thickens inwards and
// the picture keeps its outer size. The middle is left undrawn.
Bytes MahjongOutline(int32_t w, int32_t h, uint16_t colour, int32_t thick) {
  PictureCanvas c(w, h);
  for (int i = 0; i < thick; ++i) c.Frame(i, i, w - i, h - i, colour);
  return MahjongRle(c);
}

// ---- buttons, effects and windows ----------------------------------------------------------

// Two 50 x 30 frames: enabled, disabled.
Bytes MahjongButton(const std::string& caption, uint16_t face) {
  // Frame 1 swaps the given face for grey and dims the caption. A button whose face is already
  // grey, such as "fang", differs between its frames only in the caption's colour.
  PictureCanvas c(100, 30);
  for (int f = 0; f < 2; ++f) {
    c.Box(50 * f, 0, 50 * f + 50, 30, f == 0 ? face : kMahjongGrey);
    c.Frame(50 * f, 0, 50 * f + 50, 30, kMahjongInk);
    MahjongCentred(c, 50 * f, 50, 8, caption, f == 0 ? kMahjongWhite : 0x5AEB);
  }
  return MahjongRle(c);
}

Bytes MahjongEffect(const std::string& caption) {
  PictureCanvas c(60, 36);
  // The smaller red disc over the gold one leaves a rim 3 pixels wide.
  c.Disc(30, 18, 17, kMahjongGold);
  c.Disc(30, 18, 14, kMahjongRed);
  MahjongCentred(c, 0, 60, 11, caption, kMahjongWhite);
  return MahjongRle(c);
}

// Two 26 x 26 frames: eyes open, closed.
Bytes MahjongFaceStrip(uint16_t cloth, bool woman) {
  PictureCanvas c(52, 26);
  for (int f = 0; f < 2; ++f) {
    const int32_t x = 26 * f;
    c.Box(x, 0, x + 26, 26, 0x39E7);
    // Later shapes cover earlier ones: the hair band lies over the head, the clothing over the
    // chin, and the gold frame is drawn last so that the clothing doesn't hide its lower edge.
    c.Disc(x + 13, 11, 8, 0xFE2C);
    if (woman) c.Box(x + 5, 2, x + 21, 5, kMahjongInk);
    c.Box(x + 4, 19, x + 22, 26, cloth);
    if (f == 0) {
      c.Box(x + 9, 9, x + 11, 11, kMahjongInk);
      c.Box(x + 15, 9, x + 17, 11, kMahjongInk);
    } else {
      c.Box(x + 8, 10, x + 12, 11, kMahjongInk);
      c.Box(x + 14, 10, x + 18, 11, kMahjongInk);
    }
    c.Frame(x, 0, x + 26, 26, kMahjongGold);
  }
  return MahjongRle(c);
}

Bytes MahjongTable() {
  PictureCanvas c(538, 500);
  // Drawn from back to front; the felt ends at 440 and the lower bar starts at 444, so a line of
  // wood stays visible between them.
  c.Box(0, 0, 538, 500, kMahjongWood);
  c.Box(6, 6, 532, 440, kMahjongFelt);
  c.Frame(6, 6, 532, 440, kMahjongInk);
  c.Box(110, 125, 428, 325, kMahjongFeltDark);  // the river
  c.Frame(110, 125, 428, 325, kMahjongGold);
  c.Box(6, 444, 532, 494, 0x4208);  // the counters and buttons
  return MahjongRle(c);
}

// Six faces of 27 x 29 with their pips.
Bytes MahjongDice() {
  PictureCanvas c(162, 29);
  // Pip centres are relative to their own face. Rows with fewer than six pips are filled up with
  // zeros, which the p <= d bound below never reads: face index d has d + 1 pips.
  static const int kPips[6][6][2] = {
      {{13, 14}}, {{7, 8}, {19, 20}}, {{7, 8}, {13, 14}, {19, 20}},
      {{7, 8}, {19, 8}, {7, 20}, {19, 20}}, {{7, 8}, {19, 8}, {13, 14}, {7, 20}, {19, 20}},
      {{7, 7}, {19, 7}, {7, 14}, {19, 14}, {7, 21}, {19, 21}},
  };
  for (int d = 0; d < 6; ++d) {
    const int32_t x = 27 * d;
    // The one-pixel inset keeps neighbouring faces apart within the 27-pixel step.
    c.Box(x + 1, 1, x + 26, 28, kMahjongWhite);
    c.Frame(x + 1, 1, x + 26, 28, kMahjongInk);
    for (int p = 0; p <= d; ++p) c.Disc(x + kPips[d][p][0], kPips[d][p][1], 2, d == 0 ? kMahjongRed : kMahjongInk);
  }
  return MahjongRle(c);
}

Bytes MahjongDiceButton(const std::string& caption) {
  PictureCanvas c(116, 28);
  for (int f = 0; f < 2; ++f) {
    c.Box(58 * f, 0, 58 * f + 58, 28, f == 0 ? kMahjongRed : kMahjongGrey);
    c.Frame(58 * f, 0, 58 * f + 58, 28, kMahjongInk);
    // The caption is white in both frames, so the red or grey face is what tells them apart.
    MahjongCentred(c, 58 * f, 58, 7, caption, kMahjongWhite);
  }
  return MahjongRle(c);
}

Bytes MahjongFanFrame() {
  PictureCanvas c(138, 199);
  c.Box(0, 12, 138, 199, 0x18C3);
  c.Frame(0, 12, 138, 199, kMahjongGold);
  // The plate reaches down to 14 while the body starts at 12, so it has to be drawn after the body
  // to cover that part of its top edge.
  c.Box(34, 0, 114, 14, kMahjongWood);
  c.Frame(34, 0, 114, 14, kMahjongGold);
  return MahjongRle(c);
}

// Four 50 x 50 arrows: left, right, up, down (the positions' sources).
Bytes MahjongTurnArrows(uint16_t colour) {
  PictureCanvas c(200, 50);
  // Each arrow is built from 18 slices, from the tip (i = 0) to the base. Since i / 2 rounds down,
  // the width grows every second slice: the left arrow spans 24 to 26 at its tip and 16 to 34 at i
  // = 17. Each tip lies 6 pixels inside its own 50-pixel cell.
  for (int i = 0; i < 18; ++i) {
    c.Box(6 + i, 25 - i / 2 - 1, 7 + i, 25 + i / 2 + 1, colour);          // left
    c.Box(94 - i - 1, 25 - i / 2 - 1, 94 - i, 25 + i / 2 + 1, colour);   // right
    c.Box(125 - i / 2 - 1, 6 + i, 125 + i / 2 + 1, 7 + i, colour);       // up
    c.Box(175 - i / 2 - 1, 44 - i - 1, 175 + i / 2 + 1, 44 - i, colour); // down
  }
  return MahjongRle(c);
}

Bytes MahjongDealerMark(bool sideways) {
  // Sideways swaps width and height, but the character itself is not turned. The rest works from
  // c.w and c.h, so it fits both shapes.
  PictureCanvas c(sideways ? 20 : 22, sideways ? 22 : 20);
  c.Box(0, 0, c.w, c.h, kMahjongRed);
  c.Frame(0, 0, c.w, c.h, kMahjongGold);
  MahjongCentred(c, 0, c.w, (c.h - 15) / 2, "庄", kMahjongWhite);
  return MahjongRle(c);
}

Bytes MahjongPanel() {
  PictureCanvas c(200, 180);
  c.Box(0, 0, 200, 180, 0x2945);
  c.Frame(0, 0, 200, 180, kMahjongGold);
  c.Frame(0, 170, 200, 180, kMahjongGold);
  // This picture goes to the menu archive, whose format takes the canvas pixels directly instead
  // of the palettised form made by MahjongRle.
  return datawriter::MenuPicture(c.w, c.h, c.px);
}

void WriteMahjongPictures(const std::string& root) {
  datawriter::MrgWriter mj;
  mj.Add("mjtable", MahjongTable());
  const struct {
    const char* name;
    const char* simplified;
    const char* caption;
    uint16_t face;
  } buttons[] = {{"tin", "tinBG", "听", kMahjongBlue},      {"hu", nullptr, "胡", kMahjongRed},
                 {"gang", "gangBG", "杠", kMahjongGreen},   {"pen", nullptr, "碰", kMahjongBlue},
                 {"eat", nullptr, "吃", kMahjongGreen},     {"fang", "fangGB", "放", kMahjongGrey},
                 {"mjleave", "mjleaveBG", "离开", kMahjongWood}};
  // A null second name means the button has just one entry; otherwise the same picture is stored
  // under both names.
  for (const auto& b : buttons) {
    mj.Add(b.name, MahjongButton(b.caption, b.face));
    if (b.simplified) mj.Add(b.simplified, MahjongButton(b.caption, b.face));
  }
  const char* const suits[5] = {"won", "sol", "ton", "zei", "wha"};
  // Entry names put the orientation before the suit, from "1won" to "4wha", twenty in all. The
  // order of the suit names must match the suit numbers MahjongFace draws by.
  for (int s = 0; s < 5; ++s)
    for (int o = 1; o <= 4; ++o) mj.Add(std::to_string(o) + suits[s], MahjongStrip(s, o));
  mj.Add("eat2", MahjongEffect("吃"));
  mj.Add("pen2", MahjongEffect("碰"));
  mj.Add("gang2", MahjongEffect("杠"));
  mj.Add("gang2BG", MahjongEffect("杠"));
  mj.Add("tin2", MahjongEffect("听"));
  mj.Add("tin2BG", MahjongEffect("听"));
  mj.Add("hu2", MahjongEffect("胡"));
  // The two loops below share these nine colours without overlap: the men take indices 0 to 3, the
  // women i + 3, which is 4 to 8. Another portrait needs another colour here and a shifted offset.
  const uint16_t cloth[9] = {kMahjongBlue, kMahjongRed, kMahjongGreen, 0xFD20, 0xF81F, 0x07FF, 0xFFE0, kMahjongGrey, 0x7BEF};
  for (int i = 1; i <= 4; ++i) mj.Add("male" + std::to_string(i), MahjongFaceStrip(cloth[i - 1], false));
  for (int i = 1; i <= 5; ++i) mj.Add("female" + std::to_string(i), MahjongFaceStrip(cloth[i + 3], true));
  mj.Add("1mj", MahjongBack(21, 32));
  mj.Add("2mj", MahjongBack(12, 24));
  mj.Add("3mj", MahjongBack(21, 32));
  mj.Add("4mj", MahjongBack(12, 24));
  mj.Add("5mj", MahjongBack(21, 32));
  mj.Add("6mj", MahjongBack(28, 24));
  mj.Add("7mj", MahjongBack(28, 24));
  mj.Add("8mj", MahjongOutline(26, 26, kMahjongGold, 2));
  mj.Add("9mj", MahjongOutline(21, 32, kMahjongGold, 2));
  mj.Add("mjstart", MahjongButton("继续", kMahjongRed));
  mj.Add("mjstartBG", MahjongButton("继续", kMahjongRed));
  mj.Add("mjkuang", MahjongOutline(50, 30, kMahjongGold, 2));
  mj.Add("kuangdice", MahjongOutline(140, 180, kMahjongGold, 3));
  mj.Add("mjdice", MahjongDiceButton("掷骰"));
  mj.Add("mjdiceGB", MahjongDiceButton("掷骰"));
  mj.Add("dice", MahjongDice());
  mj.Add("mjform2", MahjongFanFrame());
  mj.Add("QKOarr", MahjongTurnArrows(kMahjongGold));
  mj.Add("QKBarr", MahjongTurnArrows(kMahjongRed));
  mj.Add("LiPai01", MahjongDealerMark(false));
  mj.Add("LiPai02", MahjongDealerMark(true));
  // The keeping write preserves entries that other families have already put into the archive,
  // which is why this family has to run after them.
  mj.WriteFileKeeping(platform::ResolvePath(root, "pic\\DrelGame4.mrg"));

  datawriter::MrgWriter menu;
  menu.Add("add012", MahjongPanel());
  menu.WriteFileKeeping(platform::ResolvePath(root, "pic\\menu6.mrg"));
}

// After the other families of pic\DrelGame4.mrg and pic\menu6.mrg
// (minigames_drel, pictures_kits, tables_boards).
gendata::RegisterFamily mahjongFamily("tables_mahjong", WriteMahjongPictures);

}  // namespace

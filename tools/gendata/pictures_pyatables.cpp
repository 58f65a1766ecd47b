// Sample pictures of the four-player tables of pic\PyaGame.mrg (chess
// mahjong and the climbing card game): the table, the centre and score
// boxes, tiles and cards with their backs, the buttons (three frames: under
// the mouse, at rest, pressed), the countdown digits, the turn arrows, the
// result banners and the emote panel with its bubbles. Plain drawn shapes
// in the games' sizes; the frames of an animation differ by a moving mark.
#include <cstdint>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "gendata/generator.h"
#include "gendata/pictures_look.h"
#include "platform/paths.h"

namespace {

using gendata::PictureCanvas;

constexpr uint16_t kPyaInk = 0x0841, kPyaFelt = 0x2C45, kPyaWood = 0x8A22, kPyaGold = 0xFE60, kPyaRed = 0xB8A3,
                   kPyaBlue = 0x2B3F, kPyaWhite = 0xFFFF, kPyaPaper = 0xEF5B, kPyaGrey = 0x8C71;

void PyaCentred(PictureCanvas& c, int32_t x, int32_t y, int32_t w, int32_t h, const std::string& text, uint16_t colour) {
  if (text.empty()) return;
  c.Text(x + (w - gendata::LookTextWidth(text)) / 2, y + (h - 15) / 2, text, colour);
}

// A framed box of w x h with a centred caption.
std::vector<uint8_t> PyaBox(int32_t w, int32_t h, uint16_t fill, const std::string& caption, uint16_t ink = kPyaInk) {
  PictureCanvas c(w, h);
  c.Box(0, 0, w, h, fill);
  c.Frame(0, 0, w, h, kPyaInk);
  PyaCentred(c, 0, 0, w, h, caption, ink);
  return c.Rle();
}

// A button strip of three w x h frames: under the mouse, at rest, pressed.
std::vector<uint8_t> PyaButton(int32_t w, int32_t h, const std::string& caption) {
  PictureCanvas c(3 * w, h);
  const uint16_t faces[3] = {kPyaGold, kPyaWood, kPyaRed};
  for (int32_t f = 0; f < 3; ++f) {
    c.Box(f * w, 0, (f + 1) * w, h, faces[f]);
    c.Frame(f * w, 0, (f + 1) * w, h, kPyaInk);
    PyaCentred(c, f * w, 0, w, h, caption, f == 0 ? kPyaInk : kPyaWhite);
  }
  return c.Rle();
}

// An animation strip of `frames` frames of w x h in a row: a box with the
// caption and a mark that moves along the bottom from frame to frame.
std::vector<uint8_t> PyaStrip(int32_t frames, int32_t w, int32_t h, uint16_t fill, const std::string& caption) {
  PictureCanvas c(frames * w, h);
  for (int32_t f = 0; f < frames; ++f) {
    c.Box(f * w, 0, (f + 1) * w, h, fill);
    c.Frame(f * w, 0, (f + 1) * w, h, kPyaInk);
    PyaCentred(c, f * w, 0, w, h - 4, caption, kPyaWhite);
    const int32_t mark = f * w + 2 + (w - 8) * f / (frames > 1 ? frames - 1 : 1);
    c.Box(mark, h - 5, mark + 4, h - 2, kPyaGold);
  }
  return c.Rle();
}

// The tile faces of one scale: faces 1..7 in the top row (red), 8..14 in the
// bottom row (dark).
std::vector<uint8_t> PyaChessFaces(int32_t w, int32_t top, int32_t bottom) {
  static const char* const kPieces[14] = {"K", "A", "E", "R", "H", "C", "S", "k", "a", "e", "r", "h", "c", "s"};
  PictureCanvas c(7 * w, bottom);
  for (int32_t k = 0; k < 14; ++k) {
    const int32_t x = (k % 7) * w, y = k < 7 ? 0 : top, h = k < 7 ? top : bottom - top;
    c.Box(x, y, x + w, y + h, kPyaPaper);
    c.Frame(x, y, x + w, y + h, kPyaInk);
    c.Disc(x + w / 2, y + h / 2, w / 2 - 4, k < 7 ? kPyaRed : kPyaInk);
    PyaCentred(c, x, y, w, h, kPieces[k], kPyaWhite);
  }
  return c.Rle();
}

// The 52 cards of one scale (68 x 90 at scale 1): columns by rank, rows by
// suit (diamonds, hearts, clubs, spades from the top).
std::vector<uint8_t> PyaCards(int32_t scale) {
  static const char* const kRanks[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  static const char* const kSuitByRow[4] = {"d", "h", "c", "s"};
  const int32_t w = 68 * scale, h = 90 * scale;
  PictureCanvas c(13 * w, 4 * h);
  for (int32_t row = 0; row < 4; ++row) {
    const uint16_t ink = row < 2 ? kPyaRed : kPyaInk;
    for (int32_t rank = 0; rank < 13; ++rank) {
      const int32_t x = rank * w, y = row * h;
      c.Box(x, y, x + w, y + h, kPyaWhite);
      c.Frame(x, y, x + w, y + h, kPyaInk);
      c.Text(x + 2, y + 2, kRanks[rank], ink);
      c.Text(x + 2, y + 18, kSuitByRow[row], ink);
    }
  }
  return c.Rle();
}

std::vector<uint8_t> PyaDigits() {
  PictureCanvas c(550, 55);
  for (int32_t d = 0; d < 10; ++d) {
    c.Box(55 * d + 10, 5, 55 * d + 45, 50, kPyaRed);
    c.Frame(55 * d + 10, 5, 55 * d + 45, 50, kPyaGold);
    PyaCentred(c, 55 * d, 0, 55, 55, std::to_string(d), kPyaWhite);
  }
  return c.Rle();
}

void WritePyaTablePictures(const std::string& root) {
  datawriter::MrgWriter a;
  a.Add("F_back", PyaBox(535, 482, kPyaFelt, ""));
  a.Add("F_back2", PyaBox(370, 270, kPyaPaper, ""));
  a.Add("F_Desk", PyaBox(370, 270, kPyaPaper, ""));
  a.Add("F_Head", PyaBox(40, 25, kPyaWood, "", kPyaWhite));
  a.Add("F_master", PyaBox(20, 20, kPyaRed, "D", kPyaWhite));
  a.Add("F_masters", PyaBox(20, 20, kPyaRed, "D", kPyaWhite));
  a.Add("F_Chess", PyaChessFaces(43, 47, 93));
  a.Add("F_ChessB", PyaChessFaces(86, 94, 187));
  a.Add("F_ChessC", PyaBox(43, 47, kPyaBlue, ""));
  a.Add("F_ChessU", PyaBox(43, 47, kPyaBlue, ""));
  a.Add("F_ChessL", PyaBox(47, 45, kPyaBlue, ""));
  a.Add("F_ChessR", PyaBox(47, 45, kPyaBlue, ""));
  a.Add("F_poker", PyaCards(1));
  a.Add("F_Bpoker", PyaCards(2));
  a.Add("F_porkU", PyaBox(68, 90, kPyaBlue, ""));
  a.Add("F_porkL", PyaBox(90, 68, kPyaBlue, ""));
  a.Add("F_porkR", PyaBox(90, 68, kPyaBlue, ""));
  a.Add("F_X2", PyaBox(24, 24, kPyaGold, "x2"));
  a.Add("F_Confirm", PyaBox(186, 90, kPyaPaper, "Leave?"));
  a.Add("Str_Num", PyaDigits());
  a.Add("Btn_fu", PyaBox(60, 22, kPyaRed, "Win", kPyaWhite));
  a.Add("Btn_gun", PyaBox(60, 22, kPyaInk, "Fed", kPyaWhite));
  a.Add("Str_draw", PyaBox(60, 22, kPyaGrey, "Draw", kPyaWhite));
  const struct {
    const char* name;
    int32_t width;
    const char* caption;
    bool simplified;
  } buttons[] = {{"Btn_Eat", 70, "Eat", true},      {"Btn_Get", 70, "Get", true},      {"Btn_Leave", 70, "Leave", true},
                 {"Btn_LYes", 70, "Yes", false},    {"Btn_LNO", 70, "No", false},     {"Btn_Again", 70, "Again", false},
                 {"Btn_Over", 70, "Over", false},  {"Btn_pork", 55, "Play", true},   {"Btn_pass", 55, "Pass", false},
                 {"Btn_Rec", 55, "Clear", true},    {"Btn_bleave", 55, "Leave", true}};
  for (const auto& b : buttons) {
    a.Add(b.name, PyaButton(b.width, 34, b.caption));
    if (b.simplified) a.Add(std::string(b.name) + "s", PyaButton(b.width, 34, b.caption));
  }
  a.Add("A_wash", PyaStrip(6, 120, 60, kPyaWood, "Wash"));
  a.Add("A_PWash", PyaStrip(12, 120, 60, kPyaWood, "Wash"));
  for (int32_t s = 1; s <= 4; ++s) a.Add("A_Arr" + std::to_string(s), PyaStrip(8, 30, 30, kPyaGold, "V"));
  a.Add("A_fu", PyaStrip(4, 60, 40, kPyaRed, "Win"));
  a.Add("A_Gun", PyaStrip(4, 60, 40, kPyaInk, "Fed"));
  const struct {
    const char* name;
    int32_t frames;
    const char* caption;
  } banners[] = {{"A_win", 4, "Won"}, {"A_four", 8, "Four"}, {"A_same", 8, "Flush"}, {"A_four2", 53, "Four"},
                 {"A_same2", 53, "Flush"}};
  for (const auto& b : banners) {
    const int32_t width = b.frames == 4 ? 60 : 120;
    a.Add(b.name, PyaStrip(b.frames, width, 40, kPyaRed, b.caption));
    a.Add(std::string(b.name) + "s", PyaStrip(b.frames, width, 40, kPyaRed, b.caption));
  }
  // The emote panel: eight buttons of 20 x 20 (at rest left, pressed right).
  a.Add("F_feeling", PyaBox(106, 54, kPyaWood, ""));
  PictureCanvas feelingButtons(40, 160);
  for (int32_t k = 0; k < 8; ++k) {
    for (int32_t f = 0; f < 2; ++f) {
      feelingButtons.Box(20 * f, 20 * k, 20 * f + 20, 20 * k + 20, f == 0 ? kPyaGold : kPyaPaper);
      feelingButtons.Frame(20 * f, 20 * k, 20 * f + 20, 20 * k + 20, kPyaInk);
      feelingButtons.Text(20 * f + 6, 20 * k + 3, std::to_string(k + 1), kPyaInk);
    }
  }
  a.Add("Btn_feeling", feelingButtons.Rle());
  for (int32_t s = 1; s <= 4; ++s) a.Add("F_Tk" + std::to_string(s), PyaBox(96, 50, kPyaWhite, ""));
  const int32_t emoteFrames[4] = {20, 30, 20, 20};
  for (int32_t k = 1; k <= 4; ++k) {
    a.Add("A_feeling" + std::to_string(k), PyaStrip(emoteFrames[k - 1], 40, 30, kPyaBlue, std::to_string(k)));
    const std::string words = "Emote" + std::to_string(k + 4);
    a.Add("Str_felling" + std::to_string(k), PyaBox(72, 22, kPyaPaper, words));
    a.Add("Str_felling" + std::to_string(k) + "s", PyaBox(72, 22, kPyaPaper, words));
  }
  a.Add("A_pass", PyaBox(40, 20, kPyaGrey, "PASS", kPyaWhite));
  a.WriteFileKeeping(platform::ResolvePath(root, "pic\\PyaGame.mrg"));
}

gendata::RegisterFamily pyaTablesFamily("pictures_pyatables", WritePyaTablePictures);

}  // namespace

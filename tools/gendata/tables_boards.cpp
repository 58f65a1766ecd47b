// Sample pictures of the game tables: the lobby window, its tables, seat
// figures, balloon and buttons (added to pic\menu6.mrg), the Go and
// five-in-a-row boards, stones, markers and buttons (added to
// pic\DrelGame4.mrg beside the entries other families put there) and the
// players' portraits and status frame of pic\PyaGame.mrg. Plain drawn
// shapes in the games' sizes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "gendata/generator.h"
#include "gendata/pictures_look.h"
#include "platform/paths.h"

namespace {

using datawriter::Bytes;

// RGB565 pixels, 0 transparent.
struct TablesCanvas {
  // px holds the rows from the top one after another, so pixel (x, y) is px[y * w + x]; the
  // drawing methods and both exports rely on its size staying w * h.
  int32_t w, h;
  std::vector<uint16_t> px;
  TablesCanvas(int32_t width, int32_t height, uint16_t fill = 0)
      : w(width), h(height), px(static_cast<size_t>(width) * height, fill) {}
  // Clips the rectangle on all four sides, so a shape may hang over an edge, and a width or height
  // of zero or less draws nothing. Later calls overwrite earlier ones; colour 0 makes an area
  // transparent again.
  void Fill(int32_t x, int32_t y, int32_t rw, int32_t rh, uint16_t c) {
    for (int32_t yy = std::max(0, y); yy < std::min(h, y + rh); ++yy)
      for (int32_t xx = std::max(0, x); xx < std::min(w, x + rw); ++xx) px[static_cast<size_t>(yy) * w + xx] = c;
  }
  // The bars lie inside the rectangle and the area between them is left as it was. A 24 x 24 frame
  // with t = 2 paints columns 0, 1, 22 and 23 and the same rows.
  void Frame(int32_t x, int32_t y, int32_t rw, int32_t rh, uint16_t c, int32_t t = 1) {
    Fill(x, y, rw, t, c);
    Fill(x, y + rh - t, rw, t, c);
    Fill(x, y, t, rh, c);
    Fill(x + rw - t, y, t, rh, c);
  }
  void Disc(int32_t cx2, int32_t cy2, int32_t r2, uint16_t c) {  // centre and radius in half pixels
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        // A pixel's centre lies at 2x + 1 half pixels. With cx2 = 19 and r2 = 18 the middle row
        // runs from x = 0 (dx = -18) to x = 18 (dx = 18), a disc 19 pixels wide. An odd cx2
        // centres the disc on a pixel, an even one between two.
        const int32_t dx = 2 * x + 1 - cx2, dy = 2 * y + 1 - cy2;
        if (dx * dx + dy * dy <= r2 * r2) px[static_cast<size_t>(y) * w + x] = c;
      }
  }
  // Paints just the pixels set in the mask and keeps the background between the strokes. Only the
  // right and bottom edges are clipped, so x and y must not be negative; a caption centred on a
  // button must therefore be no wider than the button.
  void Text(int32_t x, int32_t y, const std::string& text, uint16_t c) {
    const int32_t tw = gendata::LookTextWidth(text);
    const std::vector<uint8_t> mask = gendata::LookTextMask(text);
    for (int32_t j = 0; j < 15; ++j)
      for (int32_t i = 0; i < tw; ++i)
        if (mask[static_cast<size_t>(j) * tw + i] && x + i < w && y + j < h) px[static_cast<size_t>(y + j) * w + x + i] = c;
  }
  Bytes Menu() const { return datawriter::MenuPicture(w, h, px); }
  // The same as a palettised picture (index 0 transparent).
  Bytes Rle() const {
    // Index 0 is kept for transparent pixels, and each further colour takes the next index when it
    // is first met. Indices are single bytes, so a canvas may hold at most 255 colours besides 0.
    // A canvas with nothing but a gold frame gives the palette {0, gold}.
    std::vector<uint16_t> palette{0};
    std::vector<uint8_t> indices(px.size(), 0);
    for (size_t i = 0; i < px.size(); ++i) {
      if (px[i] == 0) continue;
      auto at = std::find(palette.begin(), palette.end(), px[i]);
      if (at == palette.end()) {
        palette.push_back(px[i]);
        // push_back may move the palette's storage and invalidates the end iterator, so the
        // position is taken anew before the index is computed from it.
        at = palette.end() - 1;
      }
      indices[i] = static_cast<uint8_t>(at - palette.begin());
    }
    return datawriter::RlePicture(w, h, 0, 0, palette, indices);
  }
};

// Ink is 0x0841 instead of 0 because a 0 pixel is transparent: pure black cannot be drawn on a
// canvas.
constexpr uint16_t kTablesInk = 0x0841, kTablesWood = 0x8A22, kTablesDarkWood = 0x5980, kTablesPaper = 0xEF5B,
                   kTablesGold = 0xFE60, kTablesGreen = 0x2C45, kTablesFelt = 0x3D08, kTablesRed = 0xB8A3,
                   kTablesBlue = 0x2B3F, kTablesWhite = 0xFFFF, kTablesGrey = 0x8C71;

// A button strip of two 48 x 20 frames with a caption.
Bytes TablesButton(const std::string& caption, uint16_t face) {
  TablesCanvas c(96, 20);
  for (int f = 0; f < 2; ++f) {
    // The face colour comes first and gold second, the reverse of TablesBoardButton, so the two
    // kinds of strip must not be mixed up.
    c.Fill(48 * f, 0, 48, 20, f == 0 ? face : kTablesGold);
    c.Frame(48 * f, 0, 48, 20, kTablesInk);
    // A caption 30 pixels wide would start at x = 9 in the first frame and x = 57 in the second;
    // its 15 rows fill rows 3 to 17 of the 20.
    c.Text(48 * f + (48 - gendata::LookTextWidth(caption)) / 2, 3, caption, f == 0 ? kTablesWhite : kTablesInk);
  }
  return c.Menu();
}

// A seat figure: two 26 x 26 frames (the second with closed eyes).
Bytes TablesFigure(uint16_t cloth) {
  TablesCanvas c(52, 26);
  for (int f = 0; f < 2; ++f) {
    // Disc counts in half pixels and Fill in whole ones, hence 52 * f here and 26 * f below for
    // the same step of one frame. The head covers rows 2 to 15, and the body starts right under it
    // at row 16.
    c.Disc(52 * f + 26, 18, 14, 0xFE2C);  // the head
    c.Fill(26 * f + 6, 16, 14, 10, cloth);
    if (f == 0) {
      c.Fill(26 * f + 10, 7, 2, 2, kTablesInk);
      c.Fill(26 * f + 15, 7, 2, 2, kTablesInk);
    } else {
      c.Fill(26 * f + 9, 8, 4, 1, kTablesInk);
      c.Fill(26 * f + 14, 8, 4, 1, kTablesInk);
    }
  }
  return c.Menu();
}

Bytes TablesTable(bool fourSeats) {
  TablesCanvas c(102, 106);
  // Two discs about one centre, with radii of 36 and 33 pixels, leave a rim 3 pixels wide. The
  // smaller one must come second or it would be covered.
  c.Disc(102, 112, 72, kTablesDarkWood);
  c.Disc(102, 112, 66, fourSeats ? kTablesFelt : kTablesGreen);
  c.Fill(20, 48, 62, 2, kTablesWood);
  return c.Menu();
}

Bytes TablesLobby() {
  // The canvas starts filled, so the window has no transparent pixels. Below, a panel's frame
  // follows its fill, which would otherwise paint over the outline.
  TablesCanvas c(538, 507, kTablesDarkWood);
  c.Frame(0, 0, 538, 507, kTablesInk, 2);
  c.Frame(4, 4, 530, 499, kTablesGold);
  c.Fill(200, 14, 160, 30, kTablesWood);            // the title plate
  c.Fill(30, 44, 470, 270, 0x4A49);                 // the floor of the tables
  c.Fill(30, 318, 230, 110, kTablesPaper);          // the selected table's panel
  c.Frame(30, 318, 230, 110, kTablesInk);
  c.Fill(270, 318, 204, 138, kTablesPaper);         // the hall list
  c.Frame(270, 318, 204, 138, kTablesInk);
  c.Text(276, 320, "大厅玩家", kTablesInk);
  c.Fill(486, 100, 36, 130, kTablesWood);           // the page buttons' column
  return c.Menu();
}

Bytes TablesBalloon() {
  TablesCanvas c(196, 176, 0x2945);
  c.Frame(0, 0, 196, 176, kTablesGold, 2);
  return c.Menu();
}

Bytes TablesOutline(int32_t w, int32_t h, uint16_t colour) {
  TablesCanvas c(w, h);
  // Only the border is drawn; the middle stays transparent and lets the picture beneath show
  // through.
  c.Frame(0, 0, w, h, colour, 3);
  return c.Menu();
}

Bytes TablesArrow(bool up) {
  TablesCanvas c(42, 31);
  for (int f = 0; f < 2; ++f) {
    c.Fill(21 * f, 0, 21, 31, f == 0 ? kTablesWood : kTablesGold);
    c.Frame(21 * f, 0, 21, 31, kTablesInk);
    // Seven bars, two rows high and 1, 3, up to 13 pixels wide, form a triangle about column 10.
    // Pointing up, the tip is at row 8 and the base at row 20; pointing down, the tip is at row 22
    // and the base at row 10.
    for (int i = 0; i < 7; ++i) c.Fill(21 * f + 10 - i, up ? 8 + 2 * i : 22 - 2 * i, 2 * i + 1, 2, kTablesInk);
  }
  return c.Menu();
}

// ---- the boards -------------------------------------------------------------------------

Bytes TablesBoard(bool go) {
  TablesCanvas c(537, 487, kTablesDarkWood);
  // The two boards differ only in the colour of the wood; the grid is the same, so one set of
  // point positions serves both.
  c.Fill(12, 32, 420, 420, go ? 0xDD2B : 0xCCA9);  // the wooden board
  c.Frame(12, 32, 420, 420, kTablesInk, 2);
  for (int i = 0; i < 19; ++i) {
    // The last line lies at 32 + 21 * 18 = 410, so a line needs 18 * 21 + 1 = 379 pixels to reach
    // it and close the corner.
    c.Fill(32 + 21 * i, 55, 1, 379, kTablesInk);  // point centres at 32 + 21 i, 55 + 21 j
    c.Fill(32, 55 + 21 * i, 379, 1, kTablesInk);
  }
  // The star points are 3 x 3 squares starting one pixel before the crossing: for index 3 columns
  // 94 to 96 surround the line at 95.
  for (int sx : {3, 9, 15})
    for (int sy : {3, 9, 15}) c.Fill(31 + 21 * sx, 54 + 21 * sy, 3, 3, kTablesInk);
  c.Fill(440, 0, 97, 487, 0x4208);  // the players' column
  c.Frame(440, 0, 97, 487, kTablesGold);
  return c.Rle();
}

Bytes TablesStones() {
  TablesCanvas c(38, 19);
  c.Disc(19, 19, 18, 0x1082);
  // The second stone's centre is 38 half pixels, one 19 pixel cell, further right. Its 0xF79E is
  // slightly darker than white, so the white highlight still stands out.
  c.Disc(57, 19, 18, 0xF79E);
  c.Disc(15, 13, 4, 0x630C);  // highlights
  c.Disc(53, 13, 4, kTablesWhite);
  return c.Rle();
}

Bytes TablesMark() {
  TablesCanvas c(24, 24);
  c.Frame(0, 0, 24, 24, kTablesRed, 2);
  return c.Rle();
}

// A board button strip (style 2: the hover frame first, the normal one second).
Bytes TablesBoardButton(const std::string& caption, uint16_t face) {
  TablesCanvas c(172, 48);
  for (int f = 0; f < 2; ++f) {
    c.Fill(86 * f, 0, 86, 48, f == 0 ? kTablesGold : face);
    c.Frame(86 * f, 0, 86, 48, kTablesInk, 2);
    c.Text(86 * f + (86 - gendata::LookTextWidth(caption)) / 2, 16, caption, f == 0 ? kTablesInk : kTablesWhite);
  }
  return c.Rle();
}

Bytes TablesPortrait(uint16_t cloth, bool woman) {
  TablesCanvas c(65, 64, 0x39E7);
  c.Disc(65, 50, 30, 0xFE2C);
  c.Fill(12, 44, 41, 20, cloth);
  // The hair covers the top of the head, rows 10 to 15, so it has to be drawn after the disc.
  if (woman) c.Fill(14, 8, 37, 8, kTablesInk);
  c.Fill(24, 22, 4, 4, kTablesInk);
  c.Fill(37, 22, 4, 4, kTablesInk);
  c.Frame(0, 0, 65, 64, kTablesGold);
  return c.Rle();
}

// ---- merging into an archive other families also write -----------------------------

void WriteTablePictures(const std::string& root) {
  datawriter::MrgWriter lobby;
  lobby.Add("amuse01", TablesLobby());
  lobby.Add("amuse02", TablesTable(false));
  lobby.Add("amuse03", TablesTable(true));
  lobby.Add("amuse04", TablesButton("加入", kTablesBlue));
  lobby.Add("amuse05", TablesButton("加入", kTablesRed));
  lobby.Add("amuse06", TablesButton("离开", kTablesBlue));
  lobby.Add("amuse07", TablesButton("開始", kTablesBlue));
  lobby.Add("amuse08", TablesButton("開始", kTablesRed));
  lobby.Add("amuse09", TablesButton("开始", kTablesBlue));
  lobby.Add("amuse10", TablesButton("开始", kTablesRed));
  lobby.Add("amuse11", TablesOutline(106, 112, kTablesGold));
  // These colours serve both the nine seat figures and, by shifted indices, the portraits further
  // down; a change here alters both.
  const uint16_t cloth[9] = {0x7BEF, kTablesBlue, kTablesRed, 0x07E0, 0xFD20, 0xF81F, 0x07FF, 0xFFE0, kTablesGrey};
  const char* const figures[9] = {"amuse12", "amuse13", "amuse14", "amuse15", "amuse16",
                                  "amuse17", "amuse18", "amuse19", "amuse20"};
  for (int i = 0; i < 9; ++i) lobby.Add(figures[i], TablesFigure(cloth[i]));
  lobby.Add("amuse22", TablesOutline(260, 104, kTablesInk));
  lobby.Add("amuse23", TablesOutline(106, 112, kTablesRed));
  lobby.Add("add013", TablesBalloon());
  lobby.Add("cwugon8", TablesArrow(true));
  lobby.Add("cwugon9", TablesArrow(false));
  lobby.WriteFileKeeping(platform::ResolvePath(root, "pic\\menu6.mrg"));

  datawriter::MrgWriter boards;
  boards.Add("BWBG1", TablesBoard(true));
  boards.Add("BWBG2", TablesBoard(false));
  boards.Add("BWChess", TablesStones());
  boards.Add("BWSel", TablesMark());
  for (const char* suffix : {"", "s"}) {
    // The string is needed for the joins below, as two character pointers cannot be added. Each
    // button is stored twice with the same picture, for example as chess3 and chess3s.
    const std::string s = suffix;
    boards.Add("chess3" + s, TablesBoardButton("认输", kTablesRed));
    boards.Add("chess2" + s, TablesBoardButton("求和", kTablesBlue));
    boards.Add("BWHand" + s, TablesBoardButton("放弃", kTablesGrey));
    boards.Add("BWStop" + s, TablesBoardButton("中止", kTablesDarkWood));
  }
  boards.WriteFileKeeping(platform::ResolvePath(root, "pic\\DrelGame4.mrg"));

  datawriter::MrgWriter faces;
  TablesCanvas status(80, 18);
  status.Frame(0, 0, 80, 18, kTablesGold);
  faces.Add("F_status", status.Rle());
  char name[24];
  for (int n = 1; n <= 5; ++n) {
    // There are four men but five women in each series. The highest index into cloth is n + 4 = 8
    // for the fourth man, its last entry; a fifth man would read past the end.
    if (n <= 4) {
      std::snprintf(name, sizeof name, "man%02d", n);
      faces.Add(name, TablesPortrait(cloth[n], false));
      std::snprintf(name, sizeof name, "bman%02d", n);
      faces.Add(name, TablesPortrait(cloth[n + 4], false));
    }
    std::snprintf(name, sizeof name, "woman%02d", n);
    faces.Add(name, TablesPortrait(cloth[n + 1], true));
    std::snprintf(name, sizeof name, "bwoman%02d", n);
    faces.Add(name, TablesPortrait(cloth[n + 2], true));
  }
  faces.WriteFileKeeping(platform::ResolvePath(root, "pic\\PyaGame.mrg"));
}

// After the interface archives (pictures_menu) and the other families of
// pic\DrelGame4.mrg (minigames_drel, pictures_kits).
gendata::RegisterFamily tablesFamily("tables_boards", WriteTablePictures);

}  // namespace

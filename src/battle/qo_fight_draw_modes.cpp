// What some battle modes add to the field: the backdrop and the flat cell
// objects of modes 4 and 9, the fixed figures of battle maps and the kill
// value, the bomb field's blasts and the falling snakes.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "base/qm_filelog.h"
#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "world/figure_canvas.h"
#include "world/mainrole.h"
#include "world/qm_manmanager.h"

namespace {

// A fixed figure on a cell: row, column.
struct FigureCell {
  // Bytes are wide enough for the cells listed below, and the braces would refuse to compile a
  // constant above 255. Row stands first, while MapFigureAt takes the column before the row.
  uint8_t Row, Col;
};

// The tables name a place or mode and the figure number that MapFigureAt returns for their cells.
// {20, 51} is row 20, column 51.
constexpr FigureCell kHqFigure41133[] = {
    {20, 51}, {20, 66}, {26, 69}, {30, 51}, {30, 54}, {33, 72}, {33, 78}, {36, 54}, {36, 77}, {39, 55}, {40, 52},
    {41, 76}, {43, 51}, {43, 80}, {48, 49}, {51, 54}, {51, 57}, {51, 83}, {53, 49}, {58, 58}, {58, 72}, {59, 83},
    {62, 54}, {67, 57}, {68, 55}, {71, 83}, {73, 51}, {73, 52}, {75, 57}, {83, 45}, {85, 72}, {88, 48}, {88, 55},
    {90, 69}};
constexpr FigureCell kHqFigure41128[] = {{27, 57}, {48, 58}};
constexpr FigureCell kHqFigure41130[] = {{75, 82}, {75, 84}, {77, 84}};
constexpr FigureCell kGardenFigure41133[] = {{23, 57}, {24, 53}, {30, 62}, {30, 76}, {39, 54}, {40, 66}, {46, 75},
                                             {51, 66}, {53, 72}, {60, 50}, {63, 68}, {81, 53}, {83, 71}, {88, 78}};
constexpr FigureCell kGardenFigure41145[] = {{27, 49}, {38, 64}, {48, 65}, {78, 66}};
constexpr FigureCell kGardenFigure41146[] = {{27, 61}, {53, 51}, {67, 51}, {81, 63}, {84, 51}};
constexpr FigureCell kMode20Figure41133[] = {{28, 55}, {31, 55}, {32, 70}, {43, 54}, {43, 56}, {46, 54}, {49, 54},
                                             {49, 80}, {51, 80}, {53, 80}, {55, 80}, {58, 52}, {65, 76}, {66, 72},
                                             {74, 74}, {75, 62}, {77, 68}, {80, 54}, {80, 74}, {82, 53}};
constexpr FigureCell kMode20Figure41129[] = {{33, 51}, {42, 65}, {42, 66}, {53, 53},
                                             {65, 49}, {65, 50}, {65, 51}, {79, 60}};
constexpr FigureCell kMode20Figure41087[] = {{29, 60}, {77, 55}};
constexpr FigureCell kMode20Figure41131[] = {{90, 73}};

// The array length is deduced, so a table can grow or shrink without a count to keep in step.
template <size_t N>
bool FigureCellIn(const FigureCell (&cells)[N], int32_t row, int32_t col) {
  for (const FigureCell& c : cells)
    if (c.Row == row && c.Col == col) return true;
  return false;
}

// A figure standing like a character: frame 1, direction 0, action 3.
void DrawFixedFigure(int32_t figure, int32_t x, int32_t y, Tqm_MemSur& screen) {
  // Without a MainRole the figure is left out and the rest of the frame goes on.
  if (MainRole) MainRole->DrawRole(x, y, nullptr, figure, 3, 0, 1, screen, 0, 0, 1, 1, 0, 0);
}

// With no own man the result is 0, which matches neither 17128 nor 17129, so mode 19 then gets no
// figures.
int32_t OwnMapNumber() {
  const Tqm_Man* own = OwnMan();
  return own ? own->MapNo : 0;
}

// The cell's screen point of this frame and whether it lies on screen.
bool RefreshCellOnScreen(TQo_Fight& f, int32_t row, int32_t col) {
  // The range test must come before CellAt, because blast arms and other callers may hand in cells
  // beyond the edge.
  if (row < 0 || row > TQo_Fight::kGridLast || col < 0 || col > TQo_Fight::kGridLast) return false;
  CellRecord& cell = f.CellAt(row, col);
  // Both pixel fields must be written before CellOnScreen, which judges the cell by them. With
  // CellFieldX 500 and ViewOriginX -450 the cell stands at 50; with the origin of an earlier frame
  // the answer would lag behind the view.
  cell.CellPixelX = cell.CellFieldX + f.ViewOriginX;
  cell.CellPixelY = cell.CellFieldY + f.ViewOriginY;
  return f.CellOnScreen(row, col) != 0;
}

// The arm length of a blast kind (0: not drawn).
int32_t BlastArm(uint8_t kind) {
  // For a kind that gives 0, BlastCells returns an empty list, so such a blast still runs through
  // its steps in DrawCellBlasts but shows nothing.
  switch (kind) {
    case 5: return 7;
    case 6: return 8;
    case 7: case 9: return 4;
    default: return 0;
  }
}

}  // namespace

// ---- modes 4 and 9 ----------------------------------------------------------------------

void TQo::DrawFieldBackdrop(Tqm_MemSur& screen) {
  TQo_Fight& f = *QoFight;
  // The backdrop belongs to field pattern 2 of mode 4 alone. FrontAxis picks one of two pictures,
  // each with its own offset from the view origin so that it scrolls with the field; a picture
  // that is not there is passed over.
  if (f.BattleMode != 4 || f.FieldPattern != 2) return;
  if (f.FrontAxis == 0 && Pictures.B10200)
    Pictures.B10200->Draw(0, 0, 0, 0, 728, 407, f.ViewOriginX + 527, f.ViewOriginY + 98, 1, 0, screen, f.BattleMode);
  else if (f.FrontAxis == 1 && Pictures.B11200)
    Pictures.B11200->Draw(0, 0, 0, 0, 728, 407, f.ViewOriginX - 3, f.ViewOriginY + 99, 1, 0, screen, f.BattleMode);
}

// The OnScreen flag is read here as it stands in the cell record and is not worked out again,
// while the drawing point is taken fresh from the view origin. The flag therefore has to be
// brought up to date by CellOnScreen when the view moves.
void TQo::DrawCellObjects(Tqm_MemSur& screen) {
  TQo_Fight& f = *QoFight;
  if (f.BattleMode != 4 && f.BattleMode != 9) return;
  if (f.CtrlHeld && f.OwnIsPrivilegedViewer()) return;
  TMyImage* sheet = Pictures.Obj0.get();
  if (!sheet) return;
  // The last two digits of the map number choose the look of kind 3: map 1203 gives 3.
  const int32_t lastTwo = f.BattleMap % 100;
  for (int32_t r = 0; r <= f.GridSize; ++r)
    for (int32_t c = 0; c <= f.GridSize; ++c) {
      if (!f.Grid(r, c).Usable) continue;
      const CellRecord& cell = f.CellAt(r, c);
      if (!cell.OnScreen) continue;
      const int32_t sx = cell.CellFieldX + f.ViewOriginX, sy = cell.CellFieldY + f.ViewOriginY;
      const int32_t col = cell.CellPropValue;
      switch (cell.CellPropKind) {
        case 1:
          sheet->Draw(0, col, 0, 0, 100, 50, sx, sy - 26, 1, 0, screen, f.BattleMode);
          break;
        case 3:
          // The two branches differ only in the sheet position, 250 or 450. A map whose last two
          // digits are not 0 to 4 draws nothing for this kind.
          if (lastTwo == 0 || lastTwo == 1 || lastTwo == 2 || lastTwo == 4)
            sheet->Draw(0, col, 0, 250, 100, 100, sx - 3, sy - 43, 1, 0, screen, f.BattleMode);
          else if (lastTwo == 3)
            sheet->Draw(0, col, 0, 450, 100, 100, sx - 3, sy - 43, 1, 0, screen, f.BattleMode);
          break;
        case 9:
          sheet->Draw(0, col, 0, 150, 150, 100, sx - 25, sy - 38, 1, 0, screen, f.BattleMode);
          break;
        default:
          break;
      }
    }
}

// ---- fixed figures and the kill value ---------------------------------------------------

int32_t TQo::MapFigureAt(int32_t mode, int32_t col, int32_t map, int32_t row) {
  // Returns the figure number for a cell, or 0 for none. Within a mode the tables are asked in
  // turn and the first hit wins, so a cell entered in two tables shows the earlier figure. Modes
  // 13, 14 and 19 also depend on the map; mode 20 ignores it.
  if (mode == 13 && map >= 9601 && map <= 9603) {
    if (FigureCellIn(kHqFigure41133, row, col)) return 41133;
    if (FigureCellIn(kHqFigure41128, row, col)) return 41128;
    if (FigureCellIn(kHqFigure41130, row, col)) return 41130;
  } else if (mode == 14 && map == 1713400) {
    if (FigureCellIn(kGardenFigure41133, row, col)) return 41133;
    if (FigureCellIn(kGardenFigure41145, row, col)) return 41145;
    if (FigureCellIn(kGardenFigure41146, row, col)) return 41146;
  } else if (mode == 19) {
    // Five cells in one column: on map 17128, column 76 with row 39 gives 10763, and row 42 gives
    // 0.
    if (map == 17128 && col == 76 && row >= 37 && row <= 41) return 10763;
    if (map == 17129 && col == 73 && row >= 70 && row <= 74) return 10763;
  } else if (mode == 20) {
    if (FigureCellIn(kMode20Figure41133, row, col)) return 41133;
    if (FigureCellIn(kMode20Figure41129, row, col)) return 41129;
    if (row == 61 && col >= 63 && col <= 67) return 41130;
    if (FigureCellIn(kMode20Figure41087, row, col)) return 41087;
    if (FigureCellIn(kMode20Figure41131, row, col)) return 41131;
  }
  return 0;
}

void TQo::DrawCellFigures(Tqm_MemSur& screen) {
  TQo_Fight& f = *QoFight;
  // The own man's map is looked up only for mode 19; in other modes the 0 is never compared.
  const int32_t ownMap = f.BattleMode == 19 ? OwnMapNumber() : 0;
  for (int32_t r = 0; r <= f.GridSize; ++r)
    for (int32_t c = 0; c <= f.GridSize; ++c) {
      // RefreshCellOnScreen also stores the cell's pixel point and OnScreen flag, so this line
      // does work in every mode. Moving the mode test above it would leave those fields stale
      // outside mode 19.
      if (!f.Grid(r, c).Usable || !RefreshCellOnScreen(f, r, c)) continue;
      if (f.BattleMode != 19) continue;
      // Four cells in column 50 on map 17128, or five in column 51 on map 17129. These are other
      // columns than the ones MapFigureAt uses for the same two maps.
      const bool figure = (ownMap == 17128 && c == 50 && r >= 38 && r <= 41) ||
                          (ownMap == 17129 && c == 51 && r >= 70 && r <= 74);
      const CellRecord& cell = f.CellAt(r, c);
      if (figure) DrawFixedFigure(10762, cell.CellPixelX + 40, cell.CellPixelY + 24, screen);
    }
}

void TQo::DrawMapFigures(Tqm_MemSur& screen) {
  TQo_Fight& f = *QoFight;
  const int32_t mode = f.BattleMode;
  // Mode 19 goes by the map the own man is on, the other modes by the battle's own map number.
  const int32_t map = mode == 19 ? OwnMapNumber() : f.BattleMap;
  for (int32_t r = 0; r <= f.GridSize; ++r)
    for (int32_t c = 0; c <= f.GridSize; ++c) {
      if (!f.Grid(r, c).Usable || !RefreshCellOnScreen(f, r, c)) continue;
      const CellRecord& cell = f.CellAt(r, c);
      if (mode == 13 || mode == 14 || mode == 20 || mode == 19) {
        // Mind the argument order: column, then map, then row. Swapping c and r would still
        // compile.
        const int32_t figure = MapFigureAt(mode, c, map, r);
        if (figure != 0)
          DrawFixedFigure(figure, cell.CellPixelX + 40, cell.CellPixelY + (mode == 19 ? 24 : 15), screen);
      } else if (mode == 15 && r == 89 && c >= 46 && c <= 82 && (c - 46) % 6 == 0) {
        // Every sixth column from 46 to 82 in row 89 gets a figure: 46, 52, 58, 64, 70, 76 and 82,
        // seven in all.
        DrawFixedFigure(41131, cell.CellPixelX + 40, cell.CellPixelY + 15, screen);
      }
    }
  // The kill value is written even at 0, and no message gives the role a
  // kill value, so the line always shows 0.
  const std::string killLine = "『 累计人斩值 』:0";
  // Mode 13 shows the line only on maps 9601 to 9603, modes 15 and 26 on any map. Mode 26 sets it
  // ten pixels lower.
  if ((mode == 13 && f.BattleMap >= 9601 && f.BattleMap <= 9603) || mode == 15 || mode == 26)
    DrawFightText(60, mode == 26 ? 50 : 40, killLine, 0xFFE0, 1, screen);
  // Drawn last, so the snakes pass over the figures and the text line.
  DrawFallingSnakes(screen);
}

// ---- blasts ---------------------------------------------------------------------------

void TQo::DrawCellBlasts(Tqm_MemSur& screen) {
  TQo_Fight& f = *QoFight;
  for (int32_t r = 0; r <= f.GridSize; ++r)
    for (int32_t c = 0; c <= f.GridSize; ++c) {
      // The reference is needed because the step count and the on flag are changed in the cell's
      // own blast record.
      TQo_Fight::CellBlast& b = f.CellBlasts(r, c);
      if (!b.BlastOn) continue;
      // Every running blast steps once per frame and ends after step 100
      // (the other blasts of its row go on in the same frame).
      if (b.BlastStep > 100) {
        // The step goes back to 0 together with the flag, so the next blast on this cell starts
        // from the beginning. The test comes before the increment: a blast that starts at step 0
        // is drawn in 101 frames and cleared in the one after.
        b.BlastOn = 0;
        b.BlastStep = 0;
        continue;
      }
      ++b.BlastStep;
      DrawBlast(b.BlastKind, r, c, screen);
    }
}

// Lists the cells a blast centred on (R, C) covers. The cells may lie off the grid, so the caller
// must check them, as DrawBlast does. The centre is in both arms and thus appears twice. Kind 7
// gives 9 + 9 = 18 entries, kind 5 gives 30, and kind 6 gives 34 for its arms plus 28 for each
// quarter, 146 in all.
std::vector<std::pair<int32_t, int32_t>> TQo::BlastCells(uint8_t kind, int32_t R, int32_t C) {
  std::vector<std::pair<int32_t, int32_t>> cells;
  const int32_t arm = BlastArm(kind);
  if (arm == 0) return cells;
  for (int32_t i = R - arm; i <= R + arm; ++i) cells.emplace_back(i, C);
  for (int32_t j = C - arm; j <= C + arm; ++j) cells.emplace_back(R, j);
  if (kind != 6) return cells;
  // Keeps the cells within 8 steps of the centre, counted along rows and columns, which turns the
  // cross of kind 6 into a diamond. An offset of (3, 5) is kept and (4, 5) is not. The loops below
  // need offsets of 1 to 7 only, as the arms already hold the cells with an offset of 0.
  auto quarter = [&](int32_t i, int32_t j) {
    if (std::abs(i - R) + std::abs(j - C) <= 8) cells.emplace_back(i, j);
  };
  for (int32_t i = R - 7; i <= R - 1; ++i)  // above and left
    for (int32_t j = C - 7; j <= C - 1; ++j) quarter(i, j);
  for (int32_t j = C + 1; j <= C + 7; ++j)  // below and right
    for (int32_t i = R + 1; i <= R + 7; ++i) quarter(i, j);
  for (int32_t j = C - 7; j <= C - 1; ++j)  // below and left
    for (int32_t i = R + 1; i <= R + 7; ++i) quarter(i, j);
  for (int32_t i = R - 7; i <= R - 1; ++i)  // above and right
    for (int32_t j = C + 1; j <= C + 7; ++j) quarter(i, j);
  return cells;
}

void TQo::DrawBlast(uint8_t kind, int32_t R, int32_t C, Tqm_MemSur& screen) {
  TQo_Fight& f = *QoFight;
  // Fire only on usable cells of the open field (rows below 90) on screen.
  for (const auto& [i, j] : BlastCells(kind, R, C)) {
    // This has to precede Grid, since arms run over the edge: a blast of kind 5 in row 3 starts at
    // row -4.
    if (i < 0 || i > 150 || j < 0 || j > 150 || i >= 90) continue;
    // The refresh gives the cell its pixel point of this frame, which the drawing below reads.
    if (f.Grid(i, j).Usable != 1 || !RefreshCellOnScreen(f, i, j)) continue;
    const CellRecord& cell = f.CellAt(i, j);
    DrawFixedFigure(42007, cell.CellPixelX + 50, cell.CellPixelY + 50, screen);
  }
}

// ---- falling snakes -------------------------------------------------------------------

std::unique_ptr<Tqm_MrgFile> TQo::OpenTwelveArchive(const char* what) const {
  // A failed opening is logged under the caller's label and turned into a null pointer, so callers
  // test the result instead of catching. The archive belongs to the caller and closes when its
  // pointer goes out of scope.
  const std::string name = "pic\\twelve2.mrg";
  try {
    return std::make_unique<Tqm_MrgFile>(name);
  } catch (const std::exception& e) {
    LogWarning(std::string(what) + ": " + name + ": " + e.what());
    return nullptr;
  }
}

void TQo::LoadSnakePictures() {
  // Switched on before anything is loaded, so the fall runs even when the archive or a picture
  // fails.
  if (QoFight) QoFight->SnakeOn = 1;
  for (auto& pic : SnakePics) pic.reset();  // a second start replaces the pictures
  const std::unique_ptr<Tqm_MrgFile> archive = OpenTwelveArchive("snake pictures");
  // The index matches the number in the entry name, Snake1 to Snake4, and slot 0 stays empty. A
  // missing or damaged entry costs only its own picture, and the loop goes on with the next.
  for (size_t i = 1; i <= 4; ++i) {
    // The object is made even if nothing can be loaded into it, which is why DrawFallingSnakes
    // tests Pixels as well as the pointer.
    SnakePics[i] = std::make_unique<Tqm_Mem8bit>();
    SnakePics[i]->SetTransparent(true);  // drawn keyed over the screen
    if (!archive) continue;
    const int32_t entry = archive->FindEntry("Snake" + std::to_string(i));
    if (entry < 0) continue;
    try {
      archive->SeekEntry(entry, 0);
      if (!SnakePics[i]->LoadFromArchive(*archive, entry))
        LogWarning("snake picture " + std::to_string(i) + ": the archive entry is damaged");
    } catch (const EMrgError& e) {
      LogWarning("snake picture " + std::to_string(i) + ": " + e.what());
    }
  }
  // The fall begins again at the top. SnakeFrame is left as it is.
  SnakeStep = 0;
}

void TQo::LoadTwelve9Pic() {
  const std::unique_ptr<Tqm_MrgFile> archive = OpenTwelveArchive("burst picture");
  if (!archive) return;
  const int32_t entry = archive->FindEntry("twelve_9");
  // A picture already held is kept, and its frame count is not disturbed.
  if (entry < 0 || Twelve9Pic) return;
  // Loaded into a local object first, so Twelve9Pic is set only after a complete load. After a
  // failure it stays null and a later call can try again.
  auto pic = std::make_unique<Tqm_Mem8bit>();
  try {
    archive->SeekEntry(entry, 0);
    if (!pic->LoadFromArchive(*archive, entry)) {
      LogWarning("burst picture: the archive entry is damaged");
      return;
    }
  } catch (const EMrgError& e) {
    LogWarning(std::string("burst picture: ") + e.what());
    return;
  }
  Twelve9Pic = std::move(pic);
  Twelve9Frame = 1;
}

void TQo::DrawFallingSnakes(Tqm_MemSur& screen) {
  TQo_Fight& f = *QoFight;
  if (!f.SnakeOn) return;
  // The common fall is 7 pixels a step: step 10 puts s at 70, and the last step, 41, at 287. The
  // step is read here but not advanced.
  const int32_t s = 7 * SnakeStep, fr = SnakeFrame;
  // X stays fixed during the fall; DY is the snake's start height relative to s, and a negative
  // one enters later.
  struct Place {
    int32_t X, DY;
  };
  // The frames lie one below the other in a picture 144 wide: with height 96 and frame 2 the
  // rectangle runs from 192 to 288.
  auto draw = [&](size_t picture, int32_t height, std::initializer_list<Place> places) {
    const Tqm_Mem8bit* pic = SnakePics[picture].get();
    if (!pic || !pic->Pixels) return;
    const TRect rect{0, height * fr, 144, height * fr + height};
    for (const Place& p : places) screen.DrawRect(p.X, s + p.DY, *pic, rect, true);
  };
  draw(1, 144, {{180, 0}, {550, -90}, {10, -130}});
  draw(2, 96, {{280, 0}, {20, 30}, {610, -10}, {440, -120}});
  draw(3, 96, {{410, 0}, {160, -50}, {680, -50}});
  draw(4, 96, {{520, 0}, {80, -40}});
  // This figure falls with the snakes and does not depend on their pictures.
  ManFigureCanvas().BattleRole(410, s + 70, 10614, 2, 4, 1, 0, 0, screen);
  // The end is tested after drawing, so step 41 is still shown. The pictures are released here,
  // and a new fall needs LoadSnakePictures to bring them back.
  if (SnakeStep >= 41) {
    f.SnakeOn = 0;
    SnakeStep = 0;
    for (auto& pic : SnakePics) pic.reset();
  }
}

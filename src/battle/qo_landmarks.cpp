// The landmarks of the fixed battle maps, drawn with a cell's marks: end
// points, teleport and escape rows, shops, rest points and safe areas with
// their two-character labels, the flagged cells of mode 26, the supply
// points of the arena maps, and the large objects of battle mode 19.
#include <string>

#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "battle/qo_overlay_rules.h"
#include "battle/qo_zoneunit.h"
#include "graphics/memsur.h"
#include "scene/qm_scenectrl.h"
#include "world/mainrole.h"

using namespace overlay;

namespace {

// A block of cells of one own map with its mark and label.
struct LandmarkBlock {
  uint16_t Map;
  // Both ends belong to the block: rows 19 to 19 and columns 43 to 69 make one row of 27 cells.
  uint8_t RowFirst, RowLast, ColFirst, ColLast;
  // The frame column in the Chip2 sheet. Frames are 96 pixels wide, so mark 4 starts at sheet x
  // 384 and mark 7 at 672.
  uint8_t Mark;
  const char* Label;
};

// Used in battle mode 19. The search does not stop at the first hit, so overlapping blocks would
// each draw their mark and label.
constexpr LandmarkBlock kWarBlocks[] = {
    {17001, 19, 19, 43, 69, 4, "传送"},   {17001, 73, 74, 43, 45, 4, "商店"},
    {17002, 16, 16, 47, 66, 4, "传送"},   {17002, 97, 97, 49, 84, 4, "传送"},
    {17003, 102, 102, 54, 79, 4, "传送"}, {17128, 37, 41, 51, 51, 4, "商店"},
    {17128, 37, 41, 75, 75, 4, "商店"},   {17128, 27, 27, 59, 63, 7, "休息"},
    {17129, 71, 74, 72, 72, 4, "商店"},   {17129, 71, 75, 52, 52, 4, "商店"},
    {17129, 88, 88, 54, 58, 7, "休息"},   {17339, 78, 82, 43, 44, 4, "商店"},
    {17339, 28, 28, 53, 68, 4, "传送"},   {17340, 108, 108, 60, 72, 4, "传送"},
    {17341, 80, 84, 42, 43, 4, "商店"},   {17341, 105, 105, 63, 71, 4, "传送"},
};
// Map 17340's row-33 teleport shows only while the two marks are free.
constexpr LandmarkBlock kWarGateBlock = {17340, 33, 33, 54, 62, 4, "传送"};

// Used in battle mode 26 on maps 17334 to 17336. Neighbouring rows have separate entries because
// their column ranges or labels differ.
constexpr LandmarkBlock kMaskBlocks[] = {
    {17334, 79, 80, 36, 87, 4, "安全"}, {17334, 21, 21, 37, 70, 4, "传送"}, {17334, 20, 20, 38, 69, 4, "传送"},
    {17334, 81, 81, 36, 86, 7, "逃跑"}, {17335, 21, 21, 37, 70, 4, "传送"}, {17335, 20, 20, 38, 69, 4, "传送"},
    {17335, 81, 81, 36, 86, 4, "传送"}, {17335, 80, 80, 36, 87, 4, "传送"}, {17336, 81, 81, 36, 86, 4, "传送"},
    {17336, 80, 80, 36, 87, 4, "传送"}, {17336, 22, 22, 36, 71, 4, "安全"}, {17336, 21, 21, 37, 70, 4, "安全"},
    {17336, 20, 20, 38, 69, 7, "逃跑"},
};

// The map is compared as a signed number, so the -1 that stands for no own man matches no block.
bool InBlock(const LandmarkBlock& b, int32_t map, int32_t r, int32_t c) {
  return b.Map == map && r >= b.RowFirst && r <= b.RowLast && c >= b.ColFirst && c <= b.ColLast;
}

// The mode-19 objects: the kind each record must hold, whether it has an
// area animation, its figure and the figure's x offset; tested in the
// order 1, 3, 2, 4, 5.
struct War19Object {
  // The index into War19Slots, not the position in the table below; records 1 and 3 also select
  // the frame counter of their animation.
  int Record;
  int32_t Kind;
  bool Area;
  int32_t Figure, FigureDx;
};
constexpr War19Object kWar19Objects[] = {
    {1, 60267, true, 41132, 46}, {3, 60270, true, 41182, 46}, {2, 60269, false, 41057, 46},
    {4, 60271, false, 44070, 56}, {5, 60269, false, 41057, 46},
};

}  // namespace

// Draws the landmarks of one cell at screen position x, y, in two separate passes. The late pass
// draws only the mode 13 highlights and the supply points, then returns; everything else belongs
// to the early pass.
void TQo::DrawCellLandmarks(int32_t row, int32_t col, int32_t x, int32_t y, bool late, Tqm_MemSur& screen) {
  if (!QoFight) return;
  TQo_Fight& f = *QoFight;
  TMyImage* sheet = Pictures.Chip2.get();
  auto mark = [&](int32_t frame) {
    if (sheet) sheet->Draw(0, frame, 0, 0, 96, 33, x - 1, y, 1, 0, screen, f.BattleMode);
  };
  // Differs from mark only in its x, which is not moved one pixel to the left.
  auto highlight = [&](int32_t frame) {
    if (sheet) sheet->Draw(0, frame, 0, 0, 96, 33, x, y, 1, 0, screen, f.BattleMode);
  };
  auto label = [&](const char* text) { DrawFightText(x + 30, y + 10, text, 0xFFFF, 1, screen); };
  const Tqm_Man* ownMan = OwnMan();
  const int32_t ownMap = ownMan ? ownMan->MapNo : -1;
  const uint8_t mode = f.BattleMode;

  if (late) {
    if (mode == 13) {
      // Outside maps 9601..9605 two fixed cells are lit. On those maps it is a stretch of ten
      // columns, in row 85 for camp 1 and row 27 for camp 2; other camps get none.
      if (!Between(f.BattleMap, 9601, 9605)) {
        if ((row == 26 && col == 20) || (row == 27 && col == 32)) highlight(9);
      } else if (Between(col, 61, 70)) {
        const uint8_t camp = f.Players[0].Camp;
        if ((camp == 1 && row == 85) || (camp == 2 && row == 27)) highlight(9);
      }
    }
    // Depends on the scene's map and not on the battle mode, so it also applies outside mode 13.
    if (qm_SceneCtrl && (qm_SceneCtrl->MapId == 1750 || qm_SceneCtrl->MapId == 1751) &&
        ((row == 38 && col == 67) || (row == 70 && col == 54) || (row == 117 && col == 113))) {
      mark(7);
      DrawFightText(x + 20, y + 10, "补给点", 0xFFFF, 1, screen);
    }
    return;
  }

  if (mode == 11) {
    // Each end point is a block of three by three cells, such as rows 25 to 27 and columns 65 to
    // 67. Its centre gets mark 7 over mark 4, and the label.
    for (int32_t end : {26, 83}) {
      if (Between(row, end - 1, end + 1) && Between(col, 65, 67)) mark(4);
      if (row == end && col == 66) {
        mark(7);
        label("终点");
      }
    }
  }
  // The teleport and escape points of the maps' cell lists.
  if ((mode == 23 || mode == 24 || mode == 31) && Qo_ZoneUnit::IsTeleportCellA(f, row, col)) {
    mark(4);
    label("传送");
  }
  if (mode == 25 && Qo_ZoneUnit::IsTeleportCellB(f, row, col)) {
    mark(4);
    label("传送");
  }
  if (mode == 28 || mode == 29) {
    // The last argument selects the zone: 1 for teleport, 2 for escape. A cell in both shows only
    // the teleport.
    if (Qo_ZoneUnit::IsEscapeZone(f, row, col, mode, 1)) {
      mark(4);
      label("传送");
    } else if (Qo_ZoneUnit::IsEscapeZone(f, row, col, mode, 2)) {
      mark(7);
      label("逃跑");
    }
  }
  if (mode == 19) {
    for (const LandmarkBlock& b : kWarBlocks)
      if (InBlock(b, ownMap, row, col)) {
        mark(b.Mark);
        label(b.Label);
      }
    if (InBlock(kWarGateBlock, ownMap, row, col) && War19Marks[6] == -1 && War19Marks[7] == -1) {
      mark(kWarGateBlock.Mark);
      label(kWarGateBlock.Label);
    }
    if (Qo_ZoneUnit::IsTeleportCellC(ownMap, row, col)) {
      mark(4);
      label("传送");
    }
    for (const War19Object& o : kWar19Objects) {
      const War19Slot& s = War19Slots[static_cast<size_t>(o.Record)];
      // A record holding another kind is passed over, so an object shows only while its slot
      // really holds it.
      if (s.SlotKind != o.Kind) continue;
      if (o.Area) {
        if (s.SlotRow <= 0 || s.SlotCol <= 0) continue;
        // Subtracted in 64 bits so that no slot value can overflow. Row and column are tested
        // separately, which makes the area a square: radius 2 covers 5 by 5 cells, and a negative
        // radius covers none.
        const int64_t dr = static_cast<int64_t>(row) - s.SlotRow, dc = static_cast<int64_t>(col) - s.SlotCol;
        if (s.SlotRadius >= 0 && (dr < 0 ? -dr : dr) <= s.SlotRadius && (dc < 0 ? -dc : dc) <= s.SlotRadius) {
          const int32_t frame = o.Record == 1 ? War19FrameB : War19FrameD;
          // The animation is spread over three sheets: frames 0 to 11 in picture 5, 12 to 21 in
          // picture 6 and 22 to 41 in picture 7. Frame 25 is cell 3 of picture 7, at sheet x 582.
          // Later frames draw nothing.
          const size_t pic = frame <= 11 ? 5 : frame <= 21 ? 6 : 7;
          const int32_t cell = frame <= 11 ? frame : frame <= 21 ? frame - 12 : frame - 22;
          const Tqm_Mem8bit* p = TwelveNumPics[pic].get();
          if (frame <= 41 && p && p->Pixels)
            screen.DrawRect(x - 50, y - 380, *p, TRect{194 * cell, 0, 194 * cell + 194, 410}, true);
        }
      }
      // The figure stands on the slot's own cell alone, while the animation above is drawn for
      // each cell of the area.
      if (row == s.SlotRow && col == s.SlotCol && MainRole)
        MainRole->DrawRole(x + o.FigureDx, y + 10, nullptr, o.Figure, 1, 5, 1, screen, 0, 0, 1, 1, 0, 0);
    }
  }
  if (mode == 26 && Between(ownMap, 17334, 17336)) {
    for (const LandmarkBlock& b : kMaskBlocks)
      if (InBlock(b, ownMap, row, col)) {
        mark(b.Mark);
        label(b.Label);
      }
    auto art = [&](size_t n, int32_t frame) {
      if (TMyImage* p = Pictures.NBArt[n].get()) p->Draw(0, frame, 0, 0, 96, 33, x, y, 1, 0, screen, f.BattleMode);
    };
    // The layers are drawn from the ground up: the floor first, then the two gate strips, then the
    // marked cells. Row 0 or column 0 means an unused mark.
    if (Between(row, 36, 64) && Between(col, 47, 70)) art(6, 3);
    if ((Between(row, 36, 39) || Between(row, 61, 64)) && Between(col, 56, 61)) art(5, Frame300);
    for (const BattleCellMark& m : f.CellMarks1)
      if (m.Row != 0 && m.Col != 0 && m.Row == row && m.Col == col) art(4, Frame300);
    for (const BattleCellMark& m : f.CellMarks2)
      if (m.Row != 0 && m.Col != 0 && m.Row == row && m.Col == col) art(3, Frame300);
  }
  if (mode == 15 && row >= 90) {
    // Row 93 gets frame 9 on top of the mark that the rows from 90 on share.
    mark(7);
    if (row == 93) mark(9);
  }
  if ((mode == 23 || mode == 24 || mode == 31) && Qo_ZoneUnit::IsEscapeCellOfMap(f, row, col)) mark(9);
}

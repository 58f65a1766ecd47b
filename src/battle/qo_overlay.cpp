// The fighter overlay pass: everything that floats over the fighters once
// their bodies are drawn, fighter by fighter in display-list order, each in
// a fixed order of layers (labels, mode marks, detail lines, gauges, the
// firearm bar, the command arrow, the beast mark, numbers, the head mark and
// the outcome mark), then the markers on the objective cells.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/qm_frameclock.h"
#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "battle/qo_overlay_rules.h"
#include "graphics/memsur.h"
#include "graphics/qm_tpu_chin.h"

using namespace overlay;

namespace {

// The body point's height over the field point: NPCs of kinds 40xxx
// (but 40022) stand lower in their pictures.
bool IsLowNpc(const Human& h) { return IsNpc(h) && h.KindId / 1000 == 40 && h.KindId != 40022; }

}  // namespace

void TQo::DrawFightText(int32_t x, int32_t y, const std::string& text, uint16_t colour, int32_t style,
                        Tqm_MemSur& screen, int32_t lineStep) {
  if (!ChineseFont || text.empty()) return;
  switch (style) {
    case 1: ChineseFont->DrawTextToMem(x, y, 0, colour, 0, 468, lineStep, text, screen, true); break;
    case 2: ChineseFont->DrawTextToMem(x, y, 0, colour, 0, 448, lineStep, text, screen, true); break;
    case 3: ChineseFont->DrawTextToMem(x, y, 0, colour, 0xF800, 468, lineStep, text, screen, false); break;
    case 4: ChineseFont->DrawBigTextToMem(x, y, 0, 0xFFFF, 0, 468, lineStep, text, screen, true); break;
    case 5: ChineseFont->DrawBigTextToMem(x, y, 0, colour, 0, 600, lineStep, text, screen, true); break;
    default: break;
  }
}

void TQo::DrawLifeBar(int32_t maximum, int32_t style, int32_t x, int32_t y, int32_t value, Tqm_MemSur& screen) {
  TMyImage* sheet = Pictures.Chip2.get();
  if (!sheet) return;
  const int32_t unit = std::max<int32_t>(1, static_cast<int32_t>(std::lround(maximum / 35.0)));
  const int32_t n = std::min<int32_t>(35, std::max(value, 0) / unit);
  if (style == 2) {
    // A framed bar of the bar sheet (a building's life): the frame, then n + 1 pixels of fill.
    if (TMyImage* bar = Pictures.Bar1.get()) {
      bar->Draw(0, 0, 0, 9, 46, 10, x - 22, y - 115, 1, 0, screen);
      bar->Draw(0, 0, 5, 0, n + 1, 6, x - 17, y - 113, 1, 0, screen);
    }
    return;
  }
  if (n <= 0) return;
  if (style == 0) sheet->Draw(0, 0, 799, 11, n, 3, x - 18, y - 116, 1, 0, screen);
  else if (style == 1) sheet->Draw(0, 0, 799, 15, n, 3, x - 18, y - 112, 1, 0, screen);
}

void TQo::DrawFighterOverlays(Tqm_MemSur& screen) {
  if (!QoFight) return;
  TQo_Fight& f = *QoFight;
  if (f.RepositionStep != 0) return;
  const Human& own = f.Players[0];
  const int32_t limit = std::min<int32_t>(f.SideCapacity, TQo_Fight::kAllSlots);
  for (int32_t i = 0; i < limit; ++i) {
    Human& h = f.AllFighters[i];
    if (!h.Present) continue;
    const int32_t x0 = h.PixelX + f.ViewOriginX, y0 = h.PixelY + f.ViewOriginY;
    if (!TQo_Fight::IsNearView(x0, y0)) continue;
    const bool low = IsLowNpc(h);
    const int32_t bx = x0 + 130;
    const int32_t by = y0 - (h.MoveExtra ? h.ArcValue : 0) + (low ? 120 : 100);
    const int32_t lx = bx;
    int32_t ly = by;
    if (low) {
      const bool onGrid = h.Row <= TQo_Fight::kGridLast && h.Col <= TQo_Fight::kGridLast;
      ly = onGrid && f.Grid(h.Row, h.Col).CellFlag >= 99 ? by - 10 : by + 30;
    }
    const bool npc = IsNpc(h), player = IsPlayer(h);
    const bool concealed = Concealed(f, h);
    const bool watched = PassesWatch(f, h);
    // A stealthed NPC shows no gauges and no arrow unless the own fighter
    // sees stealth.
    const bool stealthed = npc && h.Stealth == 1 && own.SeesStealth == 0;

    // 1-3: the label block, the battle-mode marks and the detail lines.
    if (!h.Fallen && h.CharId != 0 && !h.NoOverlay) DrawFighterLabels(i, lx, ly, screen);
    DrawModeMarks(i, lx, ly, screen);
    if (!h.Fallen) DrawDetailLines(i, lx, ly, screen);

    // 4: the energy gauge.
    if (watched && !h.NoOverlay && !concealed && !(npc && (h.KindId == 42102 || Between(h.KindId, 60028, 60043)))) {
      if (npc && Between(h.KindId, 60328, 60332)) DrawLifeBar(43, 0, bx - 48, ly - 20, h.LeadValue, screen);
      else if ((npc && !stealthed) || (player && !HiddenWarFighter(f, i)))
        DrawLifeBar(43, 0, bx, ly, h.LeadValue, screen);
    }

    // 5: the life gauge.
    if (watched) {
      const bool ownerValid = ValidIndex(f, h.ObjectIndex);
      if (npc && h.KindId == 38179 && !h.NoOverlay) {
        if (ownerValid) {
          const Human& o = f.AllFighters[h.ObjectIndex];
          DrawLifeBar(o.MaxLife, 1, bx, ly, o.Life, screen);
        }
      } else if (npc && h.KindId == 38520 && !h.NoOverlay) {
        if (ownerValid) DrawLifeBar(f.AllFighters[h.ObjectIndex].MaxLife, 1, bx, ly, h.Life, screen);
      } else if (npc && Between(h.KindId, 60328, 60332)) {
        DrawLifeBar(h.MaxLife, 1, bx - 48, ly - 20, h.Life, screen);
      } else if (stealthed) {
      } else if ((npc && (h.Stealth == 0 || own.SeesStealth == 1)) || (!h.NoOverlay && !concealed)) {
        DrawLifeBar(h.MaxLife, 1, bx, ly, h.Life, screen);
      }
    }

    // 6: the own firearm's bar.
    if (!h.NoOverlay && h.CharId == OwnCharacterId() && Between(h.WeaponId, 14901, 14911) && h.ShotTimer &&
        !concealed && Pictures.TalkWin2) {
      const int64_t ms = static_cast<int64_t>(static_cast<int32_t>(qm_NowTime - h.ShotTimer->EffectStart));
      const int32_t seconds = static_cast<int32_t>(std::max<int64_t>(0, (ms + 500) / 1000));
      const int32_t right = FirearmBarRight(seconds);
      if (right > 5) Pictures.TalkWin2->Draw(0, 0, 5, 0, right - 5, 4, bx - 18, by - 108, 1, 0, screen);
    }

    // 7: the command arrow, with its detail line.
    if (!h.NoOverlay && (h.OnSelectedCell || h.Targetable) && !h.Fallen) {
      if (!f.CtrlHeld) {
        if (npc && h.KindId == 38179) {
          if (ValidIndex(f, h.ObjectIndex)) DrawSchoolLine(h.ObjectIndex, lx, ly, screen);
        } else if (!In(f.BattleMode, {5, 11, 13, 15})) {
          DrawSchoolLine(i, lx, ly, screen);
        } else {
          DrawOrganisationLine(i, lx, ly, screen);
        }
      }
      const bool ownCamp = h.Camp == own.Camp;
      const bool shifted = ownCamp && npc && Between(h.KindId, 60328, 60332);
      // A player hidden by a war effect gets none, the own character too.
      if (!concealed && !HiddenByWarEffect(f, i) && (shifted || !stealthed) && Pictures.Arrow1) {
        const int32_t column = static_cast<int32_t>(f.AnimCounter % 6);
        const int32_t ax = shifted ? bx - 63 : bx - 15, ay = shifted ? ly - 132 : ly - 112;
        Pictures.Arrow1->Draw(ownCamp ? 0 : 1, column, 0, 0, 28, 27, ax, ay, 1, 0, screen);
      }
    }

    // 8, 9: the beast mark of mode 5, the numbers and texts.
    DrawBeastMark(i, lx, ly, screen);
    DrawFighterNumbers(i, lx, ly, screen);

    // 10: the head mark.
    if (!(npc && h.KindId == 38179) && !h.NoOverlay) {
      const uint8_t mark = h.HoldState;
      const bool shown = mark == 6 || (((mark >= 1 && mark <= 5) || mark == 7) && h.HoldCounter != 0);
      const Tqm_Mem8bit* pic = shown ? ThirteenPics[mark].get() : nullptr;
      if (pic && pic->Pixels) screen.Draw(bx - 30, ly - 67 - (mark == 6 ? 0 : h.HoldCounter), *pic, true);
    }

    // 11: the win or lose mark, blinking.
    if (const char* mark = f.OutcomeMarkOf(h); mark && f.AnimCounter % 7 <= 4)
      DrawFightText(bx - 8, ly - 115, mark, 0xFFFF, 1, screen);
  }

  // The markers over the objective cells of modes 5 and 7 and the
  // guardians' cells of mode 11.
  auto marker = [&](uint8_t col, uint8_t row) {
    if ((col == 0 && row == 0) || !Pictures.Tiger) return;
    if (!f.CellUsable(row, col)) return;
    const CellRecord& cell = f.CellAt(row, col);
    if (!cell.OnScreen || cell.GroundItemId == 0) return;
    Pictures.Tiger->Draw(0, static_cast<int32_t>(f.AnimCounter % 3), 0, 0, 29, 33,
                         cell.CellFieldX + f.ViewOriginX + 33, cell.CellFieldY + f.ViewOriginY - 50, 1, 0, screen);
  };
  if (f.BattleMode == 5 || f.BattleMode == 7) marker(f.GuardianCol, f.GuardianRow);
  if (f.BattleMode == 11) {
    marker(f.GoalCol1, f.GoalRow1);
    marker(f.GoalCol2, f.GoalRow2);
  }
}

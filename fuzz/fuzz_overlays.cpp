// Writes values the server's messages carry (the fighter marks, titles,
// war effects, companions, numbers, the gain text, the mode-19 objects, the
// bomb field, the items on cells) into a running battle, then draws the
// grid's cells with their landmarks, the field items and the fighters'
// overlays. Whatever the values, the drawing never reads or writes outside
// a table or a picture.
//
// Input: a battle mode byte, then records of 6 bytes: a target byte (bit 7
// side 2, the low bits the slot 0..3), a field selector and a 32-bit value
// (low byte first). After every 16 records, and at the end, a frame's
// overlays are drawn.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "game_fuzz.h"
#include "graphics/memsur.h"
#include "protocol/qm_gameset.h"
#include "scene/qm_scenectrl.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// Turns each six-byte record into one write to a fighter or to the battle, then draws with
// whatever state has built up. SetUpOverlayBattle first gives a valid battle; the two Write
// functions split the selectors at 40; DrawOverlayFrame rebuilds the fighters, draws and moves the
// clock. Writes are never undone between frames, so later frames see combinations of many records.
// The constant is the highest cell index, so the grid is 40 by 40.
constexpr int kOverlaySide = 39;

// The field size must be set before ComputeCellPositions, and the cell positions must exist before
// the fighters are placed and the view origin is taken from a cell.
void SetUpOverlayBattle(TQo_Fight& f, uint8_t mode) {
  f.BattleMode = mode;
  f.FieldWidth = 3840;
  f.FieldHeight = 1280;
  f.ComputeCellPositions();
  f.GridSize = kOverlaySide;
  for (int r = 0; r <= kOverlaySide; ++r)
    for (int c = 0; c <= kOverlaySide; ++c) f.Grid(r, c).Usable = f.Grid(r, c).CellFlag = 1;
  for (int s = 0; s < 4; ++s) {
    Human& p = f.Players[s];
    p.Present = 1;
    p.CharId = p.KindId = 1000 + s;
    p.Camp = 1;
    p.Name.assign(1, 'P');
    f.PlaceOnCell(p, 18 + s, 18);
    Human& n = f.Npcs[s];
    n.Present = 1;
    n.KindId = 40001 + s;
    // Each id is distinct and far from the players' 1000..1003: slot 1 has kind 40002 and id
    // 100140002.
    n.CharId = 100000000 + 100000 * s + n.KindId;
    n.Camp = 2;
    n.Name.assign(1, 'N');
    f.PlaceOnCell(n, 18 + s, 21);
  }
  f.PlayerCount = f.NpcCount = 4;
  f.SideCapacity = 8;
  // Puts cell (20, 20), beside the fighters, at (400, 300), the middle of the 800 by 600 screen,
  // so that their overlays start in view.
  f.ViewOriginX = 400 - f.CellAt(20, 20).CellFieldX;
  f.ViewOriginY = 300 - f.CellAt(20, 20).CellFieldY;
}

// A small picture of a colour, for the head marks, the mode-19 areas and the digits.
void FillOverlayPicture(Tqm_Mem8bit& pic, int32_t w, int32_t h) {
  pic.SetSize(w, h);
  // Pitch counts bytes and a pixel takes two, so half of it is the step between rows, which may be
  // more than w. The pixels alternate: (0, 0) is 0 and (1, 0) is 0xF800.
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) pic.Pixels[static_cast<size_t>(y) * (pic.Pitch / 2) + x] = (x ^ y) & 1 ? 0xF800 : 0;
}

// The parts of v overlap on purpose of the record's small size: b is bits 0-7, k bits 8-15, and i
// the signed whole, so i >> 16 keeps its sign. Selectors without a case, such as 2, change
// nothing.
void WriteFighterField(Human& h, uint8_t field, uint32_t v) {
  const uint8_t b = static_cast<uint8_t>(v), k = static_cast<uint8_t>(v >> 8);
  const int32_t i = static_cast<int32_t>(v);
  switch (field) {
    case 0: h.HoldState = b, h.HoldCounter = static_cast<int16_t>(v >> 8); break;
    case 1: h.RoleType = b; break;
    case 3: h.ChargeKind = static_cast<uint16_t>(v), h.ChargeAmount = static_cast<int16_t>(v >> 16); break;
    case 4: h.ChargeValue = i >> 8, h.ChargeCounter = b; break;
    case 5: h.BurstValue = i >> 8, h.BurstCounter = b; break;
    case 6: h.ObjectIndex = i; break;
    // Only the index is reduced to the table's size; the value stays arbitrary. With v =
    // 0x12340100, k is 1 and Status[1] becomes 0x1234.
    case 7: h.Status[k % h.Status.size()] = static_cast<uint16_t>(v >> 16); break;
    case 8: h.Effects[k % h.Effects.size()] = b; break;
    case 9: h.LifeDeltaHistory[k % h.LifeDeltaHistory.size()] = i >> 16, h.LifeChanged = b; break;
    case 10:
      (k % 4 == 0 ? h.DisplayCounterA : k % 4 == 1 ? h.DisplayCounterB : k % 4 == 2 ? h.DisplayCounterC : h.DisplayCounterD) = b;
      h.RisingValues[k % 4] = i >> 16;
      break;
    case 11: h.LinkState = b; break;
    case 12:
      h.MissText = b & 1 ? "未命中" : std::string(k % 40, 'x');
      h.MissTextOn = static_cast<uint8_t>(v >> 16);
      break;
    case 13: h.Hidden = b >> 4 & 1, h.Cloaked = b >> 5 & 1, h.SeesHidden = b >> 6; break;
    case 14: h.GroupMarked = b, h.Highlighted = k; break;
    case 15: h.KindId = i; break;
    case 16: h.Camp = b; break;
    // Both come from the same bits: 0x100 gives life 1 of 256, 0x80 gives 0 of 128, and 0xFFFFFFFF
    // makes both -1.
    case 17: h.Life = i >> 8, h.MaxLife = i; break;
    case 18: h.OnSelectedCell = b & 1, h.Targetable = b >> 1 & 1, h.NoOverlay = b >> 2 & 1, h.Fallen = b >> 3 & 1; break;
    case 19: h.EminentRank = static_cast<uint16_t>(v); break;
    case 20: h.MoveExtra = b, h.ArcValue = i >> 8; break;
    case 21:
      h.WeaponId = static_cast<uint16_t>(14901 + b % 12);
      if (!h.ShotTimer) h.ShotTimer = std::make_shared<KTime>();
      // Sets the start up to 0xFFFFFF ticks back, which can exceed the clock's value; the unsigned
      // subtraction then wraps.
      h.ShotTimer->EffectStart = qm_NowTime - (v >> 8);
      break;
    case 22:
      h.SkillBannerCounter = b, h.SkillBannerSkill = i >> 8;
      h.SkillBannerText = std::string(k % 40, 's');
      break;
    case 23: h.PixelX += static_cast<int16_t>(v), h.PixelY += static_cast<int16_t>(v >> 16); break;
    // Row and column are written directly, not through PlaceOnCell, and can reach 255 on a grid
    // that ends at 39.
    case 24: h.Row = b, h.Col = k; break;
    case 25: h.CharId = i; break;
    case 26:
      h.InnerArtText = std::string(k % 40, 'a'), h.InnerArtTextOn = b;
      h.BoostText = std::string(k % 7, 'b'), h.BoostTextOn = static_cast<uint8_t>(v >> 16);
      break;
    default: break;
  }
}

// Takes selectors from 40 up; those without a case, including all above 62, are ignored.
void WriteBattleField(TQo& qo, TQo_Fight& f, uint8_t field, uint32_t v) {
  const uint8_t b = static_cast<uint8_t>(v), k = static_cast<uint8_t>(v >> 8);
  const int32_t i = static_cast<int32_t>(v);
  switch (field) {
    case 40: f.LinkedKind = static_cast<uint16_t>(v); break;
    case 41: {
      TQo::War19Slot& s = qo.War19Slots[b % qo.War19Slots.size()];
      const int32_t kinds[4] = {60267, 60269, 60270, 60271};
      s = TQo::War19Slot{};
      s.SlotKind = kinds[k % 4];
      s.SlotCol = static_cast<int32_t>(15 + (v >> 16 & 15));
      s.SlotRow = static_cast<int32_t>(15 + (v >> 20 & 15));
      // The remainder keeps the sign, so the radius is -7..7: a top byte of 0xFD gives -3. With
      // centres at 15..30, a reach of 7 spans 8..37, within the grid.
      s.SlotRadius = static_cast<int8_t>(v >> 24) % 8;
      break;
    }
    case 42: qo.War19FrameB = b, qo.War19FrameD = k; break;
    case 43: f.GoalCol1 = b, f.GoalRow1 = k; break;
    case 44: f.GuardianCol = b, f.GuardianRow = k; break;
    case 46: f.ResultCode = static_cast<uint16_t>(v), f.OutcomeDecided = static_cast<uint8_t>(v >> 16 & 1); break;
    case 47: f.WatchedFighterId = i; break;
    case 48: f.CtrlHeld = b & 1, f.ViewMode = k; break;
    // Odd values all become 1000, while even ones pass unchanged, negative ones included.
    case 49: qo.StartGainText(i & 1 ? 1000 : i, static_cast<uint16_t>(v >> 8)); break;
    case 50:
      if (qm_Role1) {
        // Clears the whole grid first, so at most one cell is filled at a time; the indices run
        // 0..150.
        qm_Role1->FieldGrid.assign(qm_Role1->FieldGrid.size(), Tqm_Role::FieldGridCell{});
        qm_Role1->FieldGridAt(b % 151, k % 151) = {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
      }
      break;
    case 52: f.ItemsPlaced = 1; break;
    case 53: (b & 1 ? f.CellMarks1 : f.CellMarks2)[k % 8] = {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)}; break;
    case 54: if (qm_GameSet) qm_GameSet->Options[30] = b & 1, qm_GameSet->Options[28] = k & 1; break;
    case 55: if (OwnMan()) OwnMan()->MapNo = static_cast<uint16_t>(v); break;
    case 56: if (qm_SceneCtrl) qm_SceneCtrl->MapId = static_cast<uint16_t>(v); break;
    case 57: qo.EffectTimes[b % qo.EffectTimes.size()] = v >> 8; break;
    case 58:
      // The remainder keeps the indices in 0..39, and the item is written only to a usable cell.
      if (f.CellUsable(b % 40, k % 40)) {
        CellRecord& cell = f.CellAt(b % 40, k % 40);
        cell.GroundItemId = static_cast<uint16_t>(v >> 16);
      }
      break;
    case 59: f.AnimCounter = v; break;
    case 60: f.BattleMap = i; break;
    case 61: qo.War19Marks[b % qo.War19Marks.size()] = i >> 8; break;
    case 62: f.Players[0].Camp = b; break;
    default: break;
  }
}

// The fighters are rebuilt before drawing, so the frame shows the records just written. The clock
// moves after it: the first frame is drawn at 1000000, the next at 1000250.
void DrawOverlayFrame(TQo& qo, TQo_Fight& f, Tqm_MemSur& screen) {
  f.RepositionStep = 0;
  f.RebuildAllFighters();
  qo.DrawGridCells(qo.Pictures.Chip2.get(), screen);
  qo.DrawFieldItems(screen);
  qo.DrawFighterOverlays(screen);
  qm_NowTime += 250;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  FuzzGame game(FuzzGame::kMen | FuzzGame::kRole | FuzzGame::kScene | FuzzGame::kBattle);
  Tqm_GameSet settings;
  settings.Options[28] = 1;  // the battle numbers shown, in the font
  // The global will point at a local object, so the old pointer is kept and put back before that
  // object is destroyed.
  Tqm_GameSet* const savedSettings = qm_GameSet;
  qm_GameSet = &settings;
  TQo qo;
  qm_Qo = &qo;
  for (size_t n = 1; n <= 7; ++n) {
    qo.ThirteenPics[n] = std::make_unique<Tqm_Mem8bit>();
    FillOverlayPicture(*qo.ThirteenPics[n], 8, 8);
  }
  for (size_t n = 5; n <= 7; ++n) {
    qo.TwelveNumPics[n] = std::make_unique<Tqm_Mem8bit>();
    FillOverlayPicture(*qo.TwelveNumPics[n], 194 * 12, 16);
  }
  for (size_t n = 1; n <= 14; ++n) FillOverlayPicture(ManManager->DigitPics[n], 15, 180);
  qm_NowTime = 1000000;
  TQo_Fight& f = *QoFight;
  SetUpOverlayBattle(f, data[0]);
  Tqm_PlainPic screen(800, 600);
  size_t records = 0;
  // A tail shorter than six bytes is dropped; an input of the mode byte alone still draws the
  // final frame.
  for (size_t i = 1; i + 6 <= size; i += 6) {
    const uint8_t target = data[i], field = data[i + 1];
    const uint32_t v = static_cast<uint32_t>(LoadInt32LE(data + i + 2));
    // A target of 0x82 means Npcs[2]. Selectors from 40 up do not use the target byte.
    if (field < 40) WriteFighterField((target & 0x80 ? f.Npcs : f.Players)[target & 3], field, v);
    else WriteBattleField(qo, f, field, v);
    if (++records % 16 == 0) DrawOverlayFrame(qo, f, screen);
  }
  DrawOverlayFrame(qo, f, screen);
  qm_Qo = nullptr;
  qm_GameSet = savedSettings;
  return 0;
}

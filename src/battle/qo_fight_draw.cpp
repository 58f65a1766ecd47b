// The battle screen's frame: the ground, the grid's cells and marks, the
// depth-sorted pass, the upper scene layers, the cell cursor and the battle
// tick (the fighters' action effects and the animation clocks).
#include <algorithm>
#include <exception>
#include <string>

#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "battle/battle_feature_hooks.h"
#include "battle/battle_skill_hooks.h"
#include "battle/qm_qo.h"
#include "battle/qo_battlecmds.h"
#include "battle/qo_battlelink.h"
#include "battle/qo_fight.h"
#include "battle/qo_zoneunit.h"
#include "battle/skill_effect_time.h"
#include "gamedata/item_table.h"
#include "graphics/dxsuritemdb.h"
#include "graphics/memsur.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/zor_cooperatelight.h"
#include "scene/qm_scenectrl.h"
#include "scene/qo_diamondgrid.h"
#include "scene/wex_scenehandle.h"
#include "ui/qm_controlform.h"
#include "world/qm_manmanager.h"

namespace {

bool DrawModeIn(int32_t mode, std::initializer_list<int> modes) {
  for (int m : modes)
    if (m == mode) return true;
  return false;
}

// "After last comes first": add 1, and past last go back to first.
template <class T>
void StepCounter(T& value, int32_t last, int32_t first) {
  value = static_cast<T>(value + 1);
  if (static_cast<int32_t>(value) > last) value = static_cast<T>(first);
}

// A small-font text onto the work picture.
void DrawBattleText(int32_t x, int32_t y, const std::string& text, uint16_t colour, Tqm_MemSur& screen) {
  if (ChineseFont && !text.empty()) ChineseFont->DrawTextToMem(x, y, 0, colour, 0, 468, 15, text, screen, true);
}

}  // namespace

bool TQo_Fight::OwnIsPrivilegedViewer() const {
  return qm_Qo && qm_Qo->IsDeveloperChar(Players[0].CharId);
}

int32_t TQo_Fight::ObjectCapacity() const { return kDepthEntries - 1 - std::min<int32_t>(SideCapacity, kAllSlots); }

void TQo_Fight::UpdateMouseCell() {
  int32_t row = 0, col = 0;
  DiamondGrid::DiamondCellOfPoint(row, col, MouseX, MouseY, ViewOriginX, ViewOriginY, FieldWidth, FieldHeight);
  MouseRow = static_cast<uint8_t>(std::clamp<int32_t>(row, 0, kGridLast));
  MouseCol = static_cast<uint8_t>(std::clamp<int32_t>(col, 0, kGridLast));
}

void TQo::LoadBattlePictures() {
  // The archives open from the game's data folder by their own names.
  auto path = [](const std::string& name) { return name; };
  Pictures.Load(path);
  KFEffects.SetArchivePath(path);
}

void TQo::FreeBattlePictures() { Pictures.Free(); }

void TQo::LoadExtraBattlePictures() {
  Pictures.LoadExtra([](const std::string& name) { return name; });
}

uint16_t TQo::BlinkColour() const {
  static constexpr uint16_t kBlink[4] = {0xF800, 0xFFFF, 0xFFE0, 0xFFFF};
  return kBlink[(QoFight ? QoFight->AnimCounter : 0) % 4];
}

uint16_t TQo::CampColour(uint8_t camp) const {
  uint16_t c = camp == 0 ? 0x07FF : camp == 1 ? 0xFFE0 : camp == 2 ? 0xFC00 : 0x001F;
  if (!QoFight) return c;
  if (c == 0x001F && camp == QoFight->Players[0].Camp) c = 0x07FF;
  if (QoFight->BattleMode == 5 && camp == 2) c = QoFight->AnimCounter % 4 < 2 ? 0xF800 : 0xFC00;
  return c;
}

// The frame, in this order: the ground and the scene's bottom layer, the
// grid's cells and marks, the depth list, everything standing on the field
// in depth order, the scene's upper layers, the cell cursor, and last the
// battle tick. The field backdrop, cell objects, field items, cell figures
// and blasts, map figures, labels and numbers, the collapsing buildings,
// boss effects and the battle info take their places between these steps.
void TQo::DrawFrame(Tqm_MemSur& screen) {
  if (!QoFight) return;
  QoFight->UpdateMouseCell();
  War19ScreenEffectsDrawn = false;
  DrawBattleGround(screen);
  DrawFieldBackdrop(screen);
  DrawGridCells(Pictures.Chip2.get(), screen);
  DrawCellObjects(screen);
  EmptyFighterScan();
  DrawFieldItems(screen);
  BuildDepthList();
  DrawCellFigures(screen);
  DrawCellBlasts(screen);
  DrawDepthSorted(screen);
  DrawMapFigures(screen);
  DrawFighterOverlays(screen);
  DrawBattleBuildings(screen);
  DrawBattleTopLayers(screen);
  DrawSplitBossEffects(screen);
  DrawCellCursor(Pictures.Chip2.get(), screen);
  DrawBattleInfo(screen);
  BattleTick(&screen);
  // The joint-attack light over the frame while it plays.
  DrawCooperateLight(&screen);
  if (MovingPicOn && QoFight && BattleSkillHooks.DrawMovingPic)
    BattleSkillHooks.DrawMovingPic(-QoFight->ViewOriginX, -QoFight->ViewOriginY, screen);
}

void TQo::DrawBattleGround(Tqm_MemSur& screen) {
  TQo_Fight& f = *QoFight;
  int32_t count = 0;
  BattleElementList.clear();
  if (SceneHandle)
    SceneHandle->DrawBase(-f.ViewOriginX - f.SceneShiftX, -f.ViewOriginY - f.SceneShiftY, count, BattleElementList,
                          screen);
  f.ElementCount = static_cast<int32_t>(BattleElementList.size());
}

void TQo::DrawBattleTopLayers(Tqm_MemSur& screen) {
  TQo_Fight& f = *QoFight;
  if (DrawModeIn(f.BattleMode, {5, 11, 13, 15})) return;
  if (f.CtrlHeld && f.OwnIsPrivilegedViewer()) return;
  if (SceneHandle) SceneHandle->DrawTopLayers(-f.ViewOriginX - f.SceneShiftX, -f.ViewOriginY - f.SceneShiftY, screen);
}

void TQo::DrawGridCells(TMyImage* sheet, Tqm_MemSur& screen) {
  TQo_Fight& f = *QoFight;
  Human& own = f.Players[0];
  const Tqm_Man* ownMan = OwnMan();
  const int32_t ownId = ownMan ? static_cast<int32_t>(ownMan->Id) : -1;
  const int32_t mode = f.BattleMode;
  const uint8_t command = f.CurCommand.Kind;
  const bool targetCommand = DrawModeIn(command, {2, 3, 4, 5, 6, 17, 19, 20, 27});
  const bool ctrlRangeMode = !DrawModeIn(mode, {11, 13, 15, 19, 22, 23, 24, 25, 26, 28, 31});
  const bool reachMode = !DrawModeIn(mode, {11, 13, 15, 19, 23, 24, 25, 26, 28, 31});
  TMyImage* chip2g = Pictures.Chip2g.get();
  TMyImage* art1 = Pictures.NBArt[1].get();
  const int32_t artFrame = art1 ? art1->FrameCounter : 0;
  const int32_t effectFrame = (sheet ? sheet->FrameCounter : 0) % 3 + 1;
  const bool yard = mode == 5 && f.BattleMap >= 9606 && f.BattleMap <= 9613;
  const bool flaggedScene = IsFlaggedSceneBattle();
  const bool warPanelChoosing =
      mode == 19 && BattleFeatureHooks.WarPanelChoosing && BattleFeatureHooks.WarPanelChoosing();
  auto cell = [&](int32_t frame, int32_t x, int32_t y) {
    if (sheet) sheet->Draw(0, frame, 0, 0, 96, 33, x, y, 1, 0, screen, f.BattleMode);
  };
  for (int32_t r = 0; r <= f.GridSize; ++r)
    for (int32_t c = 0; c <= f.GridSize; ++c) {
      const BattleGridCell& g = f.Grid(r, c);
      if (!g.Usable) continue;
      CellRecord& info = f.CellAt(r, c);
      info.CellPixelX = info.CellFieldX + f.ViewOriginX;
      info.CellPixelY = info.CellFieldY + f.ViewOriginY;
      if (!f.CellOnScreen(r, c)) continue;
      const int32_t x = info.CellPixelX, y = info.CellPixelY;
      if (own.WeaponId < 14902 || own.WeaponId > 14910) own.ShotArmed = 0;
      if (f.CtrlHeld && sheet) sheet->Draw(0, 4, 0, 49, 96, 33, x, y, 1, 0, screen, f.BattleMode);
      bool marked = false;
      if (own.ActionKind == 0 && own.Fallen == 0 && targetCommand && info.AreaMark && own.ShotArmed == 0) {
        cell(7, x - 1, y);
        marked = true;
        // The item the command uses, over each target cell.
        if (own.KindId == ownId && f.PendingItemUse > 0 && f.PendingItemUse <= 0xFFFF && ItemPicDB)
          ItemPicDB->DrawItemPictureOn(screen, x + 29, y, static_cast<uint16_t>(f.PendingItemUse));
      }
      // A headquarters yard's base zone takes no range or reach marks.
      const bool baseZone = yard && Qo_ZoneUnit::InHallInterior(f, r, c);
      if (own.ActionKind == 0 && !marked && own.Fallen == 0 && own.ShotArmed == 0 && (info.AttackMark || info.AreaMark) &&
          f.ContinuousAction == 0 && !baseZone)
        cell(4, x, y);
      DrawCellLandmarks(r, c, x, y, false, screen);
      if (ctrlRangeMode && f.CtrlHeld && g.EscapeCell == 1 && f.PressureAt(r, c).PressureTotal < own.MoveRange) cell(9, x, y);
      if (info.MoveMark && !marked && own.Fallen == 0) {
        if (reachMode && g.EscapeCell == 1) cell(9, x, y);
        // In a flagged-scene battle the reach shows only while the own
        // fighter holds its turn, in battle mode 19 only while the war panel
        // is not in the middle of a choice.
        const bool reachShown = yard ? !baseZone : !flaggedScene || (own.TurnGranted != 0 && !warPanelChoosing);
        if (chip2g && reachShown) chip2g->Draw(0, 0, 0, 0, 96, 33, x, y + 1, 1, 0, screen, f.BattleMode);
      }
      if (info.ArrayMember) cell(effectFrame, x, y);  // a battle array's cells
      if (g.EscapeCell == 1 && own.ActionKind == 0 && r == own.Row && c == own.Col && mode != 13) cell(9, x, y);
      if (IsDeveloperChar(own.CharId))
        DrawBattleText(x + 20, y + 10, std::to_string(r) + "," + std::to_string(c), 0xFFFF, screen);
      DrawCellLandmarks(r, c, x, y, true, screen);
      for (int32_t k = 4; k >= 1; --k) {
        const int32_t n = info.FormationCount[static_cast<size_t>(k)];
        TMyImage* art = Pictures.NBArt[static_cast<size_t>(n > 1 ? 5 : k)].get();
        if (n > 1) {
          if (art) art->Draw(0, artFrame, 0, 0, 96, 33, x, y, 1, 0, screen, f.BattleMode);
          break;
        }
        if (n == 1 && art) art->Draw(0, artFrame, 0, 0, 96, 33, x, y, 1, 0, screen, f.BattleMode);
      }
      if (mode == 14) {
        // The control panel's marked cells: style 0 or 1 in the first look, 2 in the fifth.
        const uint8_t style = qm_ControlForm ? qm_ControlForm->HudPairs4Kind : 0;
        TMyImage* mark = style <= 1 ? art1 : style == 2 ? Pictures.NBArt[5].get() : nullptr;
        if (mark && IsPanelMarkedCell(f, r, c)) mark->Draw(0, artFrame, 0, 0, 96, 33, x, y, 1, 0, screen, f.BattleMode);
        DrawEventListMark(r, c, x, y, effectFrame, screen);
      }
    }
}

// The cells the control panel's pair tables mark on three event maps of
// battle mode 14 (entries 1..15 of column, row and lit): map 211200 the third
// table; map 211400 the first while the phrase game is off, in the game the
// phrase's own table, twelve seconds after its countdown began unless the
// countdown is off; map 1713300 the finishing table.
bool TQo::IsPanelMarkedCell(const TQo_Fight& f, int32_t r, int32_t c) {
  const Tqm_ControlForm* panel = qm_ControlForm;
  if (!panel) return false;
  const auto marks = [&](const Tqm_ControlForm::HudPairTable& table) {
    for (size_t i = 1; i <= 15 && i < table.size(); ++i)
      if (table[i].Mark1 == c && table[i].Mark2 == r && table[i].Flag) return true;
    return false;
  };
  switch (f.BattleMap) {
    case 211200: return marks(panel->HudPairs3);
    case 211400:
      if (panel->ShowPhrase == 0) return marks(panel->HudPairs1);
      if (panel->ShowPhrase == 1)
        return (panel->CountdownOff || MsSince(panel->CountdownStart) / 1000 < 12) && marks(panel->PhraseSlots);
      return false;
    case 1713300: return marks(panel->FinishSlots);
    default: return false;
  }
}

// The event maps of battle mode 14 mark the cells of their entry lists: map
// 1736603 the cells of list 1 (and it makes the war pictures it needs), map
// 1739700 the cells of list 2 in the look of the entry's value (1..6).
void TQo::DrawEventListMark(int32_t r, int32_t c, int32_t x, int32_t y, int32_t frame, Tqm_MemSur& screen) {
  TQo_Fight& f = *QoFight;
  if (f.BattleMap == 1736603) {
    const int32_t i = f.IndexOfListEntry(1, c, r);
    if (i < 0 || !f.MarkList1[i].Used) return;
    if (TMyImage* art = Pictures.NBArt[5].get()) art->Draw(0, frame, 0, 0, 96, 33, x, y, 1, 0, screen, f.BattleMode);
    LoadWar19PicturesOnce();
  } else if (f.BattleMap == 1739700) {
    const int32_t i = f.IndexOfListEntry(2, c, r);
    if (i < 0 || !f.MarkList2[i].Used) return;
    const int32_t v = f.MarkList2[i].Value;
    if (v < 1 || v > 6) return;
    if (TMyImage* art = Pictures.NBArt[static_cast<size_t>(v)].get())
      art->Draw(0, frame, 0, 0, 96, 33, x, y, 1, 0, screen, f.BattleMode);
  }
}

void TQo::DrawCellCursor(TMyImage* sheet, Tqm_MemSur& screen) {
  TQo_Fight& f = *QoFight;
  if (!sheet || f.MouseRow > f.GridSize || f.MouseCol > f.GridSize) return;
  const CellRecord& info = f.CellAt(f.MouseRow, f.MouseCol);
  const int32_t x = info.CellPixelX, y = info.CellPixelY;
  const Human& own = f.Players[0];
  if (f.BeatCounter > 0 && f.MouseRow == own.Row && f.MouseCol == own.Col)
    sheet->Draw(0, f.BeatCounter + 4, 0, 49, 96, 33, x, y, 1, 0, screen, f.BattleMode);
  // No cursor nor item name while a command button is dragged over the field.
  if (f.BeatCounter == 0 && f.Grid(f.MouseRow, f.MouseCol).Usable && !f.CurCommand.ButtonDragging) {
    sheet->Draw(0, 0, 480, 0, 96, 38, x, y, 1, 0, screen, f.BattleMode);
    // The name of the item under the mouse, centred over its cell.
    auto itemName = [&](uint16_t item) {
      const std::string name = gamedata::ItemRecordOfId(item).Name();
      DrawBattleText(x + 48 - 4 * static_cast<int32_t>(name.size()), y - 15, name, 0xFFE0, screen);
    };
    if (info.GroundItemId != 0 && info.OnScreen) itemName(info.GroundItemId);
    if (f.BattleMode == 14 && f.BattleMap == 1736603 && info.OnScreen) {
      const int32_t i = f.IndexOfListEntry(2, f.MouseCol, f.MouseRow);
      if (i >= 0 && f.MarkList2[i].Used) itemName(static_cast<uint16_t>(f.MarkList2[i].Value));
    }
  }
}

// ---- the battle tick ---------------------------------------------------------------------

uint8_t TQo::FieldItemEffectKind(uint16_t kind) {
  switch (kind) {
    case 45006:
    case 45007:
    case 45023:
    case 45024: return 5;
    case 45025: return 6;
    case 45026: return 7;
    case 45027: return 8;
    default: return 0;
  }
}

void TQo::BattleTick(Tqm_MemSur* screen) {
  if (!QoFight) return;
  TQo_Fight& f = *QoFight;
  auto cellPoint = [&](uint8_t row, uint8_t col, int32_t& x, int32_t& y) {
    const CellRecord& cell = f.CellAt(row, col);
    x = cell.CellPixelX + 45;
    y = cell.CellPixelY - 50;
  };
  for (int32_t s = 0; s < f.PlayerCount && s < TQo_Fight::kSideSlots; ++s) {
    try {
      Human& h = f.Players[s];
      if (!h.Present) continue;
      if (h.ActionLevel == 2) {
        int32_t tx = 0, ty = 0;
        cellPoint(h.TargetRow, h.TargetCol, tx, ty);
        const uint8_t before = h.ActionLevel;
        AdvanceFighterEffect(1, s, h.PixelX + f.ViewOriginX + 120, h.PixelY + f.ViewOriginY + 50, tx, ty, screen);
        if (h.ActionLevel != before) h.ActionTicks = 0;
      }
      // A joint attack: its effect plays at the fighter with its text
      // centred above it; the four fields clear once the effect has played.
      if (h.JointSkillId != 0) {
        int32_t x = 0, y = 0;
        cellPoint(h.Row, h.Col, x, y);
        Wex_KFBattleEffects::EffectPlayer& p = KFEffects.FindOrCreatePlayer(h.JointSkillId, s);
        const Human& shown = f.AllFighters[s];
        if (screen)
          DrawBattleText(shown.PixelX + f.ViewOriginX + 130 - 4 * static_cast<int32_t>(shown.SayText.size()),
                         shown.PixelY + f.ViewOriginY + 10, shown.SayText, BlinkColour(), *screen);
        if (KFEffects.PlayFrame(p, x, y, x, y, screen)) {
          h.JointSkillId = 0;
          h.SayText.clear();
          h.JointByteA = h.JointByteB = 0;
        }
      }
    } catch (const std::exception& e) {
      LogWarning(std::string("battle tick, side 1: ") + e.what());
    }
  }
  for (int32_t s = 0; s < f.NpcCount && s < TQo_Fight::kSideSlots; ++s) {
    try {
      Human& h = f.Npcs[s];
      if (!h.Present || h.ActionLevel != 2) continue;
      int32_t tx = 0, ty = 0;
      cellPoint(h.TargetRow, h.TargetCol, tx, ty);
      const uint8_t before = h.ActionLevel;
      AdvanceFighterEffect(2, s, h.PixelX + f.ViewOriginX + 120, h.PixelY + f.ViewOriginY + 50, tx, ty, screen);
      if (h.ActionLevel != before) h.ActionTicks = 0;
    } catch (const std::exception& e) {
      LogWarning(std::string("battle tick, side 2: ") + e.what());
    }
  }
  // The headquarters' gates and towers shooting at their target cells.
  const uint8_t mode = f.BattleMode;
  for (int32_t s = 0; s < f.FieldObjectCount && s < 1501 && mode != 11 && mode != 13 && mode != 15; ++s) {
    try {
      const FieldObject& o = f.FieldObjects[s];
      if (!o.Present || o.State == 2 || o.MarkA == 0) continue;
      const uint8_t kind = FieldItemEffectKind(o.Kind);
      if (kind == 0) continue;
      const CellRecord& from = f.CellAt(o.Row, o.Col);
      int32_t tx = 0, ty = 0;
      cellPoint(o.MarkB, o.MarkC, tx, ty);
      AdvanceFighterEffect(kind, s, from.CellPixelX + 48, from.CellPixelY + 16 - 32 * (o.SizeClass - 2), tx, ty,
                           screen);
    } catch (const std::exception& e) {
      LogWarning(std::string("battle tick, field items: ") + e.what());
    }
  }
  const uint32_t now = qm_NowTime;
  // A war skill's weather shows for three seconds.
  if (War19WeatherTime != 0 && now - War19WeatherTime > 3000) {
    War19WeatherTime = 0;
    if (qm_SceneCtrl) qm_SceneCtrl->BattleWeather = 0;
  }
  if (now - Clock300Time > 300) {
    StepCounter(Frame300, 5, 0);
    Clock300Time = now;
  }
  if (now - Clock80Time > 80) {
    StepCounter(Frame80A, 10, 0);
    StepCounter(Frame80B, 28, 0);
    if (Pictures.Status9) StepCounter(Pictures.Status9->FrameCounter, 11, 0);
    if (Pictures.NBArt[1]) StepCounter(Pictures.NBArt[1]->FrameCounter, 5, 0);
    if (Pictures.Twelve[1]) StepCounter(Pictures.Twelve[1]->FrameCounter, 7, 0);
    // The own formation's animation runs up to its frame 5 and holds there.
    Human& own = f.Players[0];
    if (own.FormationComplete && Pictures.Twelve[3] && Pictures.Twelve[3]->FrameCounter < 5)
      ++Pictures.Twelve[3]->FrameCounter;
    // A one-shot formation effect runs on the frames of Twelve [4] up to 5.
    if (own.FormationEffect && Pictures.Twelve[4] && ++Pictures.Twelve[4]->FrameCounter > 5) {
      Pictures.Twelve[4]->FrameCounter = 5;
      own.FormationEffect = 0;
    }
    if (f.SnakeOn) ++SnakeStep;
    if (f.BattleMode == 19) {
      StepCounter(War19FrameA, 5, 0);
      StepCounter(War19FrameB, 41, 0);
      if (War19BurstA > 0) StepCounter(War19BurstA, 19, 0);
      if (War19BurstB > 0) StepCounter(War19BurstB, 19, 0);
      StepCounter(War19FrameD, 41, 0);
      if (War19Marks[0] > 0) StepCounter(War19Marks[0], 19, 1);
    }
    if (f.BattleMode == 21 && Twelve9Frame > 0) StepCounter(Twelve9Frame, 39, 0);
    ++f.AnimCounter;
    Clock80Time = now;
    if (now - NoticeTime > 3000 && qm_SceneCtrl && qm_SceneCtrl->NoticeFlag) qm_SceneCtrl->NoticeFlag = 0;
    if (War19EffectOn && now - War19EffectTime > 20000) {
      War19EffectOn = 0;
      War19Marks[0] = 0;
    }
  }
  if (now - Clock200Time > 200) {
    if (f.SnakeOn) {
      StepCounter(SnakeFrame, 3, 0);
      ++SnakeStep;
    }
    if (f.BattleMode == 19) StepCounter(War19FrameC, 23, 0);
    if (f.BattleMode == 14 && f.BattleMap == 1713200) StepCounter(Map1713200Frame, 12, 5);
    if (f.BattleMode == 14 && f.BattleMap == 1713300) StepCounter(Map1713300Frame, 5, 0);
    Clock200Time = now;
  }
}

void TQo::AdvanceFighterEffect(uint8_t kind, int32_t slot, int32_t sourceX, int32_t sourceY, int32_t targetX,
                               int32_t targetY, Tqm_MemSur* screen) {
  TQo_Fight& f = *QoFight;
  if (kind >= 5 && kind <= 8) {
    // A field item's shot: its end reports the hit when this client drives
    // the computer's side.
    static constexpr int32_t kShots[] = {801401, 801401, 407301, 407201};
    Wex_KFBattleEffects::EffectPlayer& player = KFEffects.FindOrCreatePlayer(kShots[kind - 5], slot + 2000);
    if (!KFEffects.PlayFrame(player, sourceX, sourceY, targetX, targetY, screen)) return;
    FieldObject& o = f.FieldObjects[slot];
    if (o.MarkA != 0 && f.DrivesNpcs) SendBattleCommand(0xF1, 5, slot);
    o.MarkA = 0;
    return;
  }
  if (kind != 1 && kind != 2) return;
  Human& h = kind == 1 ? f.Players[slot] : f.Npcs[slot];
  if (h.CharId != 0) {
    KFEffects.SetActor(h.CharId);
    // The fighter's pace sets the speed grade its effect plays at.
    if (KFManager) {
      KFManager->CurrentFighter = h.CharId;
      KFManager->SetSpeedGrade(h.CharId);
    }
  }
  // A full-pace skill starts its repeats again.
  if (kind == 1 && ZOR_RcvUnit::IsFullSpeedSkill(h.EffectId)) KFEffects.ResetRepeat();
  int32_t effect = h.EffectId;
  const uint8_t skillKind = KFManager ? KFManager->GetSkillKind(h.EffectId) : 0;
  if (skillKind == 10) effect = 801001;
  else if (skillKind == 15) effect = 801401;
  else if (kind == 1 && h.ActionKind >= 171 && h.ActionKind <= 173) effect = 801001;
  else if (kind == 1 && h.ActionKind == 4) effect = 801401;
  Wex_KFBattleEffects::EffectPlayer& player = KFEffects.FindOrCreatePlayer(effect, kind == 1 ? slot : slot + 1000);
  const Tqm_Man* ownMan = OwnMan();
  const bool own = ownMan && h.CharId == static_cast<int32_t>(ownMan->Id);
  if (kind == 1 && f.ItemAnswerPending == 1 && own) {
    f.ItemAnswerPending = 0;
    ++h.ActionLevel;
    h.ActionKind = 0;
    return;
  }
  bool ended = KFEffects.PlayFrame(player, sourceX, sourceY, targetX, targetY, screen);
  // The own action of a flagged-scene battle ends as soon as the turn is granted.
  if (kind == 1 && own && h.TurnGranted && IsFlaggedSceneBattle()) {
    ended = true;
    KFEffects.ResetPlayer(player);
  }
  if (!ended) return;
  // The effect has reached its hit: the action's strike phase ends.
  ++h.ActionLevel;
  const uint8_t mode = f.BattleMode;
  if (kind == 1) {
    f.LastActionSkill = h.EffectId;
    if (slot != 0) return;
    if (mode == 11 || mode == 15 || (mode == 12 && f.BattleMap >= 9601 && f.BattleMap <= 9603)) {
      SendBattleCommand(0xF2, 0, 0);
      if (mode == 11 || mode == 15) f.HitReported = 1;
    } else {
      SendBattleCommand(0xD8, 0, 0);
    }
    if (mode == 5) SendBattleCommand(0xF2, 0, 0);
    if (mode == 8) SendBattleCommand(0xF6, 0, 0);
    return;
  }
  if (!(f.DrivesNpcs || (h.KindId == 38179 && h.OwnerId == f.Players[0].CharId))) return;
  const int32_t k = h.KindId;
  if (!((k >= 44003 && k <= 44007) || (k >= 44009 && k <= 44999) || (k >= 41391 && k <= 41399)))
    SendBattleCommand(0xD8, 1, slot);
  if (mode == 5) {
    if ((k >= 44003 && k <= 44999 && k != 44008) || (k >= 41391 && k <= 41399)) SendBattleCommand(0xF4, 4, slot);
    else SendBattleCommand(0xF2, 1, slot);
  }
  if (mode == 8) SendBattleCommand(0xF6, 1, slot);
}

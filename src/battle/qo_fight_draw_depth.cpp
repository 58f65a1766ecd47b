// The depth list of a battle frame and the pass that draws it: the objects
// standing on the field (cell objects, scene elements) and the fighters in
// the order of their foot lines, so that what stands lower covers what
// stands higher.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "base/qm_frameclock.h"
#include "battle/battle_building_hooks.h"
#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"
#include "graphics/zor_pureshow.h"
#include "protocol/requests/combat.h"
#include "scene/wex_scenehandle.h"
#include "world/figure_canvas.h"
#include "world/mainrole.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

bool DepthModeIn(int32_t mode, std::initializer_list<int> modes) {
  for (int m : modes)
    if (m == mode) return true;
  return false;
}

bool DepthHqMap(int32_t map) { return map >= 9601 && map <= 9603; }

// The maps of battle mode 14 whose objects stand on the cells of entry
// list 1 (figures on 1739700, trees on 1736603 and 1739900).
bool MarkedCellMap(const TQo_Fight& f) {
  return f.BattleMode == 14 && (f.BattleMap == 1736603 || f.BattleMap == 1739700 || f.BattleMap == 1739900);
}

bool IsElementMode(int32_t m) {
  return m == 1 || m == 3 || m == 6 || m == 7 || m == 8 || m == 10 || m == 12 || m == 13 || m == 14 ||
         (m >= 17 && m <= 27) || m == 29 || m == 31 || m == 32;
}

// Depth keys closer than this are sorted by one counting pass.
constexpr uint32_t kDepthCountingSpan = 4096;

}  // namespace

// A stable sort by DepthY, by the keys' distances above the least of them:
// keys close together (the foot lines of a screen) in one counting pass,
// the others least significant byte first, a counting pass for each byte
// in which the distances differ.
void TQo_Fight::SortDepthList(int32_t count) {
  count = std::clamp<int32_t>(count, 0, kDepthEntries);
  DepthOrder.resize(static_cast<size_t>(count));
  depthScratch_.resize(static_cast<size_t>(count));
  if (count == 0) return;
  const DepthEntry* entries = DepthList.begin();
  int32_t least = entries[0].DepthY, most = least;
  for (int32_t i = 1; i < count; ++i) {
    least = std::min(least, entries[i].DepthY);
    most = std::max(most, entries[i].DepthY);
  }
  // The distance above the least key, in 32 bits.
  const uint32_t base = static_cast<uint32_t>(least);
  auto key = [entries, base](int32_t i) { return static_cast<uint32_t>(entries[i].DepthY) - base; };
  const uint32_t span = static_cast<uint32_t>(most) - base;
  if (span < kDepthCountingSpan) {
    // Keys less than kDepthCountingSpan apart (a screen's foot lines): one
    // counting pass over a count for each distance.
    std::array<int32_t, kDepthCountingSpan> counts;
    std::fill_n(counts.begin(), span + 1, 0);
    for (int32_t i = 0; i < count; ++i) ++counts[key(i)];
    int32_t sum = 0;
    for (uint32_t d = 0; d <= span; ++d) {
      const int32_t c = counts[d];
      counts[d] = sum;
      sum += c;
    }
    for (int32_t i = 0; i < count; ++i) DepthOrder[static_cast<size_t>(counts[key(i)]++)] = i;
    return;
  }
  // The bytes the distances need.
  const int bytes = (std::bit_width(span) + 7) / 8;
  std::array<std::array<int32_t, 256>, 4> histogram;
  for (int b = 0; b < bytes; ++b) histogram[static_cast<size_t>(b)].fill(0);
  for (int32_t i = 0; i < count; ++i) {
    const uint32_t k = key(i);
    for (int b = 0; b < bytes; ++b) ++histogram[static_cast<size_t>(b)][(k >> (8 * b)) & 0xFF];
    DepthOrder[static_cast<size_t>(i)] = i;
  }
  int32_t* from = DepthOrder.data();
  int32_t* to = depthScratch_.data();
  for (int b = 0; b < bytes; ++b) {
    std::array<int32_t, 256>& h = histogram[static_cast<size_t>(b)];
    // A byte every key has alike leaves the order as it is.
    if (h[(key(0) >> (8 * b)) & 0xFF] == count) continue;
    int32_t sum = 0;
    for (int32_t& n : h) {
      const int32_t c = n;
      n = sum;
      sum += c;
    }
    for (int32_t j = 0; j < count; ++j) {
      const int32_t i = from[j];
      to[h[(key(i) >> (8 * b)) & 0xFF]++] = i;
    }
    std::swap(from, to);
  }
  if (from != DepthOrder.data()) std::memcpy(DepthOrder.data(), from, sizeof(int32_t) * static_cast<size_t>(count));
}

void TQo::BuildDepthList() {
  TQo_Fight& f = *QoFight;
  const int32_t mode = f.BattleMode, map = f.BattleMap;
  const int32_t capacity = f.ObjectCapacity();
  // The headquarters battles' objects are the placed buildings.
  const bool buildingMode = DepthModeIn(mode, {5, 11, 13, 15});
  const bool buildings = buildingMode || DepthHqMap(map);
  const TBattleBuildingHooks& draw = BattleBuildingHooks;
  const bool drawn = BattleBuildingsDrawn();
  if (buildings) {
    f.ElementCount = drawn ? static_cast<int32_t>(draw.PlacedCount()) : 0;
    if (drawn) {
      int32_t ox = 0, oy = 0;
      BattleBuildingOrigin(ox, oy);
      draw.BeginFrame(ox, oy);
    }
  }
  if (mode == 13 && map == 136) f.ElementCount = 0;
  f.ElementCount = std::clamp<int32_t>(f.ElementCount, 0, capacity);
  const int32_t slots = std::min<int32_t>(f.SideCapacity, TQo_Fight::kAllSlots);
  const int32_t clearTo = std::min<int32_t>(slots + f.ElementCount, TQo_Fight::kDepthEntries - 1);
  for (int32_t i = 0; i <= clearTo; ++i) f.DepthList[i] = TQo_Fight::DepthEntry{};
  if (mode == 4 || mode == 9) {
    f.ElementCount = 0;
    for (int32_t r = 0; r <= f.GridSize; ++r)
      for (int32_t c = 0; c <= f.GridSize; ++c) {
        const CellRecord& cell = f.CellAt(r, c);
        if (!f.Grid(r, c).Usable || !cell.OnScreen || cell.CellPropKind != 2) continue;
        if (f.ElementCount >= capacity) continue;  // the list keeps its room for the fighters
        const int32_t n = f.ElementCount++;
        const int32_t x = cell.CellFieldX + f.ViewOriginX, y = cell.CellFieldY + f.ViewOriginY;
        f.ObjectList[n] = TQo_Fight::ObjectEntry{x, y, cell.CellPropValue, cell.CellPropKind};
        f.DepthList[n] = TQo_Fight::DepthEntry{y + 16, 1000 + n};
      }
    // Entries past the last object are cleared again for the fighters.
    for (int32_t i = f.ElementCount; i <= std::min<int32_t>(f.ElementCount + slots, TQo_Fight::kDepthEntries - 1); ++i)
      f.DepthList[i] = TQo_Fight::DepthEntry{};
  } else if (IsElementMode(mode) && !buildings) {
    for (int32_t k = 0; k < f.ElementCount; ++k)
      f.DepthList[k] = TQo_Fight::DepthEntry{
          BattleElementList[static_cast<size_t>(k)].Key + f.ViewOriginY + f.SceneShiftY, 1000 + k};
    if (MarkedCellMap(f)) {
      // The objects are the shown cells that entry list 1 holds.
      const int32_t before = f.ElementCount;
      f.ElementCount = 0;
      for (int32_t r = 0; r <= f.GridSize; ++r)
        for (int32_t c = 0; c <= f.GridSize; ++c) {
          const CellRecord& cell = f.CellAt(r, c);
          if (!f.Grid(r, c).Usable || !cell.OnScreen) continue;
          const int32_t e = f.IndexOfListEntry(1, c, r);
          if (e < 0 || !f.MarkList1[e].Used || f.ElementCount >= capacity) continue;
          const int32_t n = f.ElementCount++;
          const int32_t x = cell.CellFieldX + f.ViewOriginX, y = cell.CellFieldY + f.ViewOriginY;
          f.ObjectList[n] = TQo_Fight::ObjectEntry{x, y, static_cast<uint8_t>(c), static_cast<uint8_t>(r)};
          f.DepthList[n] = TQo_Fight::DepthEntry{y + 24, 1000 + n};
        }
      // The elements' entries past the last object are cleared for the fighters.
      for (int32_t i = f.ElementCount;
           i <= std::min<int32_t>(std::max(before, f.ElementCount) + slots, TQo_Fight::kDepthEntries - 1); ++i)
        f.DepthList[i] = TQo_Fight::DepthEntry{};
    }
  } else if ((buildingMode || mode == 12) && drawn) {
    // A building stands at its sort point on the layout, moved onto the
    // field (mode 13 off the headquarters maps too: its objects are the
    // buildings there, drawn by the building rule).
    int32_t ox = 0, oy = 0;
    BattleBuildingOrigin(ox, oy);
    for (int32_t k = 0; k < f.ElementCount; ++k) {
      int32_t x = 0, y = 0;
      draw.PlacedPoint(static_cast<size_t>(k), x, y);
      f.DepthList[k] = TQo_Fight::DepthEntry{y - oy, 1000 + k};
    }
  }
  const int32_t foot = (mode == 4 || mode == 9)                                           ? 100
                       : (DepthModeIn(mode, {5, 11, 13, 15}) || (mode == 12 && DepthHqMap(map))) ? 90
                                                                                           : 143;
  for (int32_t j = 0; j < slots; ++j) {
    const int32_t i = f.ElementCount + j;
    if (i > TQo_Fight::kDepthEntries - 1) break;
    const Human& h = f.AllFighters[j];
    f.DepthList[i] = TQo_Fight::DepthEntry{h.PixelY + f.ViewOriginY + foot, j};
  }
}

void TQo::DrawDepthSorted(Tqm_MemSur& screen) {
  TQo_Fight& f = *QoFight;
  const int32_t slots = std::min<int32_t>(f.SideCapacity, TQo_Fight::kAllSlots);
  const int32_t n = std::min<int32_t>(slots + f.ElementCount, TQo_Fight::kDepthEntries - 1);
  f.SortDepthList(n + 1);
  // The trees of the marked-cell maps step on a frame whose clock is a
  // multiple of 3.
  TreesAdvance = qm_NowTime % 3 == 0 ? 1 : 0;
  for (const int32_t index : f.DepthOrder) {
    const int32_t key = f.DepthList[index].DepthKey;
    if (key < 0) continue;
    // The marked cells' figures and trees are the pass's own: the objects'
    // rule that hides objects from a privileged viewer holding Ctrl does
    // not apply to them.
    if (MarkedCellMap(f) && key >= 1000 && index < f.ElementCount) {
      DrawMarkedCellObject(key - 1000, screen);
      continue;
    }
    if (key < 1000) DrawSortedFighter(index, screen);
    else DrawSortedObject(index, screen);
  }
}

namespace {

bool StatusCodeAShown(uint8_t a) { return (a >= 17 && a <= 19) || (a >= 21 && a <= 33) || (a >= 59 && a <= 62); }
bool StatusCodeBShown(uint8_t b) { return (b >= 34 && b <= 43) || b == 73; }

}  // namespace

void TQo::DrawStatusAnimation(Human& h, int32_t X, int32_t Y, Tqm_MemSur& screen) {
  TQo_Fight& f = *QoFight;
  // The codes are kept in the side-1 record; the display copy follows it.
  Human* live = h.Side == 1 ? &f.Players[h.SideSlot] : nullptr;
  for (const int32_t mode : {2, 3}) {
    if (mode == 2 ? !StatusCodeAShown(h.EffectCodeA) : !StatusCodeBShown(h.EffectCodeE)) continue;
    const PureShowFrame shown = PureShow->Draw(mode, X, Y, static_cast<uint32_t>(h.CharId), h.EffectCodeA, h.EffectCodeE);
    if (live) {
      live->EffectCodeA = h.EffectCodeA;
      live->EffectCodeE = h.EffectCodeE;
    }
    if (!shown.Shown) continue;
    if (shown.Image && PureShow->Image.Picture.Pixels)
      ManFigureCanvas().Additive(shown.ImageX, shown.ImageY, PureShow->Image.Picture, PureShow->Image.Source, screen);
    if (!shown.Text.empty()) DrawFightText(shown.TextX, shown.TextY, shown.Text, shown.TextColour, 1, screen);
  }
}

void TQo::DrawChargeEffect(Human& h, bool ownCharacter, int32_t X, int32_t Y, Tqm_MemSur& screen) {
  KTime& t = *h.KeepTimer;
  if (!t.EffectRunning()) {
    if (ownCharacter && qm_MsgSender) SendChargeEffectEnded(*qm_MsgSender);
    t.EffectOn = 0;
  }
  // The frame of this fighter's effect, one on every 50 ms, 0..12.
  if (t.Frame > 13) t.Frame = 0;
  t.Start();
  if (t.Passed(50)) ++t.Frame;
  if (t.Frame == 13) t.Frame = 0;
  if (!ChargeEffectPic || !ChargeEffectPic->Pixels) return;
  const TRect frame{0, 150 * t.Frame, 150, 150 * t.Frame + 149};
  ManFigureCanvas().Additive(X - 75, Y - 120, *ChargeEffectPic, frame, screen);
}

void TQo::DrawSortedFighter(int32_t index, Tqm_MemSur& screen) {
  TQo_Fight& f = *QoFight;
  const int32_t k = f.DepthList[index].DepthKey;
  if (k < 0 || k >= TQo_Fight::kAllSlots) return;
  Human& h = f.AllFighters[k];
  // The body effects' rows, kept per display slot.
  TQo_Fight::DisplaySlotState& slot = f.DisplaySlots[k];
  if (qm_NowTime - slot.AnimTick > 100) {
    if (slot.AnimAOn && ++slot.AnimA >= 31) slot.AnimA = 20;
    if (slot.AnimBOn) {
      if (++slot.AnimB >= 29) slot.AnimB = 0;
      if (++slot.AnimC >= 22) slot.AnimC = 0;
    }
    slot.AnimTick = qm_NowTime;
  }
  const Tqm_Man* ownMan = OwnMan();
  const bool ownCharacter = ownMan && h.CharId != 0 && h.CharId == static_cast<int32_t>(ownMan->Id);
  if (f.BattleMode == 11 && ownMan && h.KindId == static_cast<int32_t>(ownMan->Id)) {
    // The two camps' scores, the own camp's first.
    const int32_t own = h.Camp == 1 ? Camp1Score : Camp2Score, other = h.Camp == 1 ? Camp2Score : Camp1Score;
    DrawFightText(60, 20, "我方分数:" + std::to_string(own), 0xFFE0, 1, screen);
    DrawFightText(60, 40, "敌方分数:" + std::to_string(other), 0xF800, 1, screen);
  }
  if (f.RepositionStep != 0 || !h.Present) return;
  if (h.Side == 1 && !f.Players[h.SideSlot].Present) return;
  if (h.Side == 2 && !f.Npcs[h.SideSlot].Present) return;
  const bool npc = h.CharId > 100000000;
  const bool boss = npc && h.KindId >= 50001 && h.KindId <= 50005;
  const int32_t x0 = h.PixelX + f.ViewOriginX, y0 = h.PixelY + f.ViewOriginY;
  if (!TQo_Fight::PointNearScreen(x0, y0) && !boss) return;
  const int32_t X = x0 + 130;
  int32_t Y = y0 + ((npc && h.KindId / 1000 == 40 && h.KindId != 40022) ? 120 : 100);
  if (h.Fallen) {
    // A fallen boss fades out; other fallen fighters get no body.
    if (boss) {
      Human& source = f.Npcs[h.SideSlot];
      source.ActionKind = 0;
      if (h.DeathStep == 0) source.DeathStep = 250;
      if (h.DeathStep > 10) DrawMergedFighter(2, k, X, Y, h.AnimFrame, h.Direction, screen);
    }
  } else if (h.CharId != 0 && !h.NoOverlay) {
    const bool ownClone = h.KindId == 38179 && h.OwnerId == f.Players[0].CharId;
    if (!npc) DrawMergedFighter(0, k, X, Y, h.AnimFrame, h.Direction, screen);
    else if (h.KindId / 1000 == 40) DrawMergedFighter(1, k, X, Y, h.AnimFrame, h.Direction, screen);
    else if (ownClone || h.KindId == 38520) DrawShadowClone(h.ObjectIndex, k, X, Y, h.AnimFrame, h.Direction, screen);
    else if (boss) DrawMergedFighter(2, k, X, Y, h.AnimFrame, h.Direction, screen);
    else DrawMergedFighter(1, k, X, Y, h.AnimFrame, h.Direction, screen);
  }
  if (!npc && PureShow) DrawStatusAnimation(h, X, Y, screen);
  // The own character's timed items run out in battle as on the map.
  if (ownCharacter && qm_Role1) qm_Role1->PillTimersTick(ownMan->MapNo);
  if (!npc && h.KeepTimer && h.KeepTimer->EffectOn) DrawChargeEffect(h, ownCharacter, X, Y, screen);
  if (h.MoveExtra) Y -= h.ArcValue;
  if (h.ArrayActive && h.ActionReady && h.ActionKind != 1 && Pictures.Pic217)
    Pictures.Pic217->DrawAdditive(h.ActionTicks, 0, 0, 0, 200, 200, X - 100, Y - 150, screen);
  if (!h.NoOverlay) {
    const Human* r = &h;
    if (npc && h.KindId == 38179 && h.ObjectIndex >= 0 && h.ObjectIndex < TQo_Fight::kAllSlots)
      r = &f.AllFighters[h.ObjectIndex];
    if (r->LifeDropBlink != 0) {
      if (r->ActionCode == 7 && Pictures.Pic048)
        Pictures.Pic048->DrawAdditive(r->LifeDropBlink, 0, 0, 0, 150, 150, X - 80, Y - 130, screen);
      else if (r->ActionCode != 7 && r->ActionCode != 8 && Pictures.Pic092)
        Pictures.Pic092->DrawAdditive(r->LifeDropBlink, 0, 0, 0, 150, 150, X - 75, Y - 110, screen);
    }
    if (!r->Fallen && r->LifeRaiseBlink != 0 && Pictures.Pic110) {
      Pictures.Pic110->DrawAdditive(r->LifeRaiseBlink, 0, 0, 0, 160, 160, X - 80, Y - 120, screen);
      // The own fighter's inner power catches up with the role's.
      Human& own = f.Players[0];
      if (r->CharId == own.CharId && qm_Role1 && qm_Role1->FForce > own.InternalPower) own.InternalPower = qm_Role1->FForce;
    }
  }
  // The battle-ending item 48007 plays its summoning over the first fighter,
  // one row of the picture per drawn frame from row 1; the counter it steps
  // ends the battle once it reaches 8.
  if (k == 0 && f.ItemEndCounter != 0) {
    if (Pictures.Pic003) Pictures.Pic003->DrawAdditive(f.ItemEndCounter, 0, 0, 0, 150, 150, X - 70, Y - 70, screen);
    if (f.ItemEndCounter < 8) ++f.ItemEndCounter;
  }
}

void TQo::DrawSortedObject(int32_t index, Tqm_MemSur& screen) {
  TQo_Fight& f = *QoFight;
  const int32_t o = f.DepthList[index].DepthKey - 1000;
  if (o < 0 || o >= TQo_Fight::kDepthEntries) return;
  if (f.CtrlHeld && f.OwnIsPrivilegedViewer()) return;
  const int32_t mode = f.BattleMode;
  if (mode == 4 || mode == 9) {
    const TQo_Fight::ObjectEntry& e = f.ObjectList[o];
    if (e.ObjectTagB != 2) return;
    const int32_t last = f.BattleMap % 100, x = e.ObjectX, y = e.ObjectY;
    TMyImage* tree = Pictures.T010.get();
    TMyImage* obj = Pictures.Obj0.get();
    if (last <= 3 && tree) tree->Draw(0, 0, 0, 0, 366, 353, x - 133, y - 331, 1, 0, screen, f.BattleMode);
    if (last == 3 && obj) {
      const int32_t col = f.TableRandom(static_cast<uint8_t>(e.ObjectTagA + 2), 2) != 0 ? 3 : 0;
      obj->Draw(0, col, 0, 350, 150, 100, x - 25, y - 38, 1, 0, screen, f.BattleMode);
    }
    if (last == 4 && obj) obj->Draw(0, e.ObjectTagA, 0, 650, 100, 200, x - 2, y - 175, 1, 0, screen, f.BattleMode);
    return;
  }
  if (DepthModeIn(mode, {1, 3, 6, 7, 10, 12, 14, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 29, 31, 32}) &&
      !DepthHqMap(f.BattleMap)) {
    if (SceneHandle && o < static_cast<int32_t>(BattleElementList.size()))
      SceneHandle->DrawElement(-f.ViewOriginX - f.SceneShiftX, -f.ViewOriginY - f.SceneShiftY,
                               BattleElementList[static_cast<size_t>(o)].Slot, 0, 0, screen);
    return;
  }
  if (mode == 8) {
    // The siege: each element as its area's state shows it.
    if (!SceneHandle || o >= static_cast<int32_t>(BattleElementList.size())) return;
    const int32_t slot = BattleElementList[static_cast<size_t>(o)].Slot;
    int32_t dx = 0, dy = 0, code = 0, count = 0;
    uint8_t variant = 0, effect = 0;
    if (!BattleElementInfo(slot, dx, dy, code, count) || !SiegeElementLook(f, slot, code, variant, effect)) return;
    SceneHandle->DrawElement(-f.ViewOriginX - f.SceneShiftX, -f.ViewOriginY - f.SceneShiftY, slot, variant, effect,
                             screen);
    return;
  }
  if (DepthModeIn(mode, {5, 11, 13, 15}) || DepthHqMap(f.BattleMap)) DrawBattleObject(o, screen);
}

void TQo::DrawMarkedCellObject(int32_t object, Tqm_MemSur& screen) {
  TQo_Fight& f = *QoFight;
  const TQo_Fight::ObjectEntry& o = f.ObjectList[object];
  const int32_t i = f.IndexOfListEntry(1, o.ObjectTagA, o.ObjectTagB);
  if (i < 0) return;
  MarkEntry& e = f.MarkList1[i];
  if (f.BattleMap == 1739700) {
    // The entry's figure.
    if (MainRole) MainRole->DrawRole(o.ObjectX + 48, o.ObjectY + 12, nullptr, e.Value, 1, 0, 0, screen, 0, 0, 1, 1, 0, 0);
    return;
  }
  // A tree of 42 frames over three pictures, 194 x 410 each.
  if (TreesAdvance) e.Value = e.Value + 1 >= 42 ? 0 : e.Value + 1;
  const int32_t frame = std::clamp<int32_t>(e.Value, 0, 41);
  const size_t pic = frame <= 11 ? 5 : frame <= 21 ? 6 : 7;
  const int32_t cell = frame <= 11 ? frame : frame <= 21 ? frame - 12 : frame - 22;
  const Tqm_Mem8bit* p = TwelveNumPics[pic].get();
  if (p && p->Pixels)
    screen.DrawRect(o.ObjectX - 50, o.ObjectY - 380, *p, TRect{194 * cell, 0, 194 * cell + 194, 410}, true);
}

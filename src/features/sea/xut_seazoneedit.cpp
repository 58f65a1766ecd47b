/*
 * Edits the defence facilities of the sea zone on its map: placing, demolishing, adding or
 * repairing water gates, and sending the result. Facilities are kept twice, as a list of elements
 * and as a grid of occupied cells of 16 by 16 units, and both must change together. A click runs
 * through MapClick to TryPlace or Demolish; placing checks limit, safe area, terrain and grid
 * before AddAtCursor stores the element. Device counts in the build window move along with each
 * change. StartSeaZoneEdit loads the list once, and Changed decides what SaveChanges sends.
 */
#include "features/sea/xut_seazoneedit.h"

#include <algorithm>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "features/sea/sea_build.h"
#include "features/sea/sea_state.h"
#include "graphics/qm_menuhandler.h"
#include "platform/random.h"
#include "protocol/requests/docks.h"
#include "scene/mib_draw.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_msgbox.h"
#include "ui/qm_noteform.h"
#include "world/qm_mapctrl.h"

namespace {

using ZoneMask = std::vector<std::vector<uint8_t>>;

// A mask of rows x columns from runs of occupied columns per row.
struct ZoneRun {
  // Both ends are included: {10, 1, 7} marks the seven cells of columns 1..7 in row 10.
  int32_t Row, From, To;
};
// Rows without a run stay free, and a row may have several runs. Runs are not checked against the
// size, so each must lie within rows and columns.
ZoneMask MakeZoneMask(int32_t rows, int32_t columns, std::initializer_list<ZoneRun> runs) {
  ZoneMask m(static_cast<size_t>(rows), std::vector<uint8_t>(static_cast<size_t>(columns), 0));
  for (const ZoneRun& r : runs)
    for (int32_t c = r.From; c <= r.To; ++c) m[static_cast<size_t>(r.Row)][static_cast<size_t>(c)] = 1;
  return m;
}

const ZoneMask& ZoneMineMask() {
  static const ZoneMask m = MakeZoneMask(3, 3, {{0, 0, 2}, {1, 0, 2}, {2, 0, 2}});
  return m;
}

const ZoneMask& ZoneBatteryMask() {
  // The mask's size must equal the kind's rectangle in FootprintRect, here 9 columns (-4 to +5) by
  // 15 rows (-13 to +2). Rows 0..9 are free, so the upper part of the picture blocks no cell.
  static const ZoneMask m = MakeZoneMask(15, 9, {{10, 1, 7}, {11, 0, 8}, {12, 0, 8}, {13, 0, 8}, {14, 1, 7}});
  return m;
}

const ZoneMask& ZoneTowerMask() {
  static const ZoneMask m = MakeZoneMask(18, 18,
                                         {{7, 2, 15}, {8, 2, 15}, {9, 2, 15}, {10, 1, 16}, {11, 1, 16}, {12, 1, 16},
                                          {13, 1, 15}, {14, 4, 15}, {15, 4, 14}, {16, 5, 12}, {17, 11, 12}});
  return m;
}

const ZoneMask& ZoneGateMask() {
  // The gate runs diagonally, so some rows have two separate runs: row 5 takes columns 4..6 and
  // 11..17 and leaves 7..10 free.
  static const ZoneMask m = MakeZoneMask(
      33, 36,
      {{2, 16, 17},  {3, 14, 17},  {4, 13, 17},  {5, 4, 6},    {5, 11, 17},  {6, 3, 17},   {7, 2, 17},
       {8, 0, 17},   {9, 0, 17},   {10, 0, 17},  {11, 0, 18},  {11, 33, 35}, {12, 0, 20},  {12, 32, 35},
       {13, 0, 22},  {13, 30, 35}, {14, 0, 23},  {14, 28, 35}, {15, 2, 25},  {15, 27, 35}, {16, 3, 35},
       {17, 5, 35},  {18, 7, 35},  {19, 11, 35}, {20, 12, 35}, {21, 14, 35}, {22, 16, 35}, {23, 18, 35},
       {24, 19, 35}, {25, 21, 35}, {26, 23, 35}, {27, 25, 35}, {28, 25, 35}, {29, 26, 35}, {30, 28, 35},
       {31, 30, 35}, {32, 31, 35}});
  return m;
}

const ZoneMask& ZoneEmptyMask() {
  // For an unknown kind: loops over it do nothing, so such a kind occupies no cell.
  static const ZoneMask m;
  return m;
}

struct ZonePoint {
  int32_t X, Y;
};
// Two safe areas as corners in world units, in order around the polygon; ZoneInPolygon joins the
// last corner to the first.
constexpr ZonePoint kZoneRegionA[5] = {{5008, 5216}, {5648, 5552}, {5648, 5712}, {5520, 5760}, {5008, 5472}};
constexpr ZonePoint kZoneRegionB[5] = {{4480, 5584}, {5120, 5920}, {5120, 6096}, {4992, 6144}, {4480, 5856}};

// Inside a polygon filled by the winding rule.
bool ZoneInPolygon(const ZonePoint (&poly)[5], int32_t x, int32_t y) {
  // Counts the edges that cross the point's height on one side of it, upward as +1 and downward as
  // -1. For region A and the point 5300, 5500, the first edge adds 1 (its cross product is 83648)
  // and no other edge counts, so the point is inside.
  int32_t winding = 0;
  for (size_t i = 0; i < 5; ++i) {
    const ZonePoint& a = poly[i];
    const ZonePoint& b = poly[(i + 1) % 5];
    const int64_t cross = static_cast<int64_t>(b.X - a.X) * (y - a.Y) - static_cast<int64_t>(x - a.X) * (b.Y - a.Y);
    // One end of each edge is included and the other is not, so a corner shared by two edges is
    // not counted twice and a level edge counts for nothing.
    if (a.Y <= y) {
      if (b.Y > y && cross > 0) ++winding;
    } else if (b.Y <= y && cross < 0) {
      --winding;
    }
  }
  return winding != 0;
}

// The device entry of the edit window for a kind: 4, 5, 6, 2, 3 -> 0..4.
int32_t ZoneDeviceIndex(uint8_t kind) {
  switch (kind) {
    case TXut_SeaZoneEdit::kTower: return 0;
    case TXut_SeaZoneEdit::kBattery: return 1;
    case TXut_SeaZoneEdit::kGate: return 2;
    case TXut_SeaZoneEdit::kLargeMine: return 3;
    case TXut_SeaZoneEdit::kSmallMine: return 4;
    default: return -1;
  }
}

// The index follows the order of DeviceCounts in the build window. Without that window, or for an
// unknown kind, nothing is counted.
void ZoneChangeDevice(uint8_t kind, int32_t by) {
  const int32_t i = ZoneDeviceIndex(kind);
  if (i >= 0 && SeaState::Of(SeaModule::Get()).SeaBuild) SeaState::Of(SeaModule::Get()).SeaBuild->DeviceCounts[static_cast<size_t>(i)] += by;
}

// An occupied cell has two messages, refusal 4 or 5, and chance picks between them.
uint8_t ZoneRandomOccupied() { return platform::Random(2) == 0 ? 4 : 5; }

}  // namespace

TXut_SeaZoneEdit::TXut_SeaZoneEdit() : Grid(static_cast<size_t>(kGridWidth) * kGridHeight, 0) {}

TXut_SeaZoneEdit::~TXut_SeaZoneEdit() {
  // When CloseSeaZoneEdit resets the slot, the pointer is already cleared and this does nothing.
  // If the object is destroyed some other way, release() empties the slot without a second delete.
  if (SeaState::Of(SeaModule::Get()).SeaZoneEdit.get() == this) SeaState::Of(SeaModule::Get()).SeaZoneEdit.release();
}

// ---- kinds --------------------------------------------------------------------------

uint8_t TXut_SeaZoneEdit::KindOfType(uint8_t type) {
  switch (type) {
    case 20: return kGate;
    case 30: return kTower;
    case 40: return kBattery;
    case 50: return kLargeMine;
    case 60: return kSmallMine;
    default: return kNone;
  }
}

// The reverse of KindOfType for the five known kinds; anything else gives 0.
uint8_t TXut_SeaZoneEdit::TypeOfKind(uint8_t kind) {
  switch (kind) {
    case kGate: return 20;
    case kTower: return 30;
    case kBattery: return 40;
    case kLargeMine: return 50;
    case kSmallMine: return 60;
    default: return 0;
  }
}

// The value of an undamaged facility. New ones start with it, and Demolish and AnswerWaterGate
// compare with it to tell damaged ones.
int32_t TXut_SeaZoneEdit::FullValue(uint8_t kind) {
  switch (kind) {
    case kTower: return 5000;
    case kBattery: return 2000;
    case kGate: return 10000;
    case kLargeMine: case kSmallMine: return 100;
    default: return 0;
  }
}

uint16_t TXut_SeaZoneEdit::FigureOfKind(uint8_t kind) {
  switch (kind) {
    case kTower: return 41201;
    case kBattery: return 41200;
    case kGate: return 41195;
    case kLargeMine: return 41193;
    case kSmallMine: return 41194;
    default: return 0;
  }
}

uint16_t TXut_SeaZoneEdit::FigureOfType(int32_t value, uint8_t type) {
  switch (KindOfType(type)) {
    // The picture changes below about half and a tenth of the full value: a tower of 5000 shows
    // 41201 down to 2501, 41202 from 2500 to 501 and 41203 from 500. The gate does the same at
    // 5001 and 1001, while the other kinds have one figure for any value.
    case kTower: return value >= 2501 ? 41201 : value >= 501 ? 41202 : 41203;
    case kGate: return value >= 5001 ? 41195 : value >= 1001 ? 41197 : 41199;
    default: return FigureOfKind(KindOfType(type));
  }
}

TXut_SeaZoneEdit::Rect TXut_SeaZoneEdit::FootprintRect(int32_t x, int32_t y, uint8_t kind) {
  // The point is first rounded down to its cell, so the rectangle's edges are multiples of 16. A
  // tower at 8000, 4000 is in cell 500, 250 and covers 7856..8144 by 3808..4096, that is 18 by 18
  // cells.
  const int32_t cx = static_cast<uint16_t>(x) / 16, cy = static_cast<uint16_t>(y) / 16;
  switch (kind) {
    case kTower: return {(cx - 9) * 16, (cy - 12) * 16, (cx + 9) * 16, (cy + 6) * 16};
    case kBattery: return {(cx - 4) * 16, (cy - 13) * 16, (cx + 5) * 16, (cy + 2) * 16};
    case kGate: return {(cx - 18) * 16, (cy - 20) * 16, (cx + 18) * 16, (cy + 13) * 16};
    case kLargeMine: return {(cx - 1) * 16, (cy - 2) * 16, (cx + 2) * 16, (cy + 1) * 16};
    case kSmallMine: return {(cx - 1) * 16, (cy - 1) * 16, (cx + 2) * 16, (cy + 2) * 16};
    default: return {};
  }
}

const std::vector<std::vector<uint8_t>>& TXut_SeaZoneEdit::Mask(uint8_t kind) {
  switch (kind) {
    case kTower: return ZoneTowerMask();
    case kBattery: return ZoneBatteryMask();
    case kGate: return ZoneGateMask();
    case kLargeMine: case kSmallMine: return ZoneMineMask();
    default: return ZoneEmptyMask();
  }
}

// ---- the grid ------------------------------------------------------------------------

bool TXut_SeaZoneEdit::GridCell(int32_t cx, int32_t cy) const {
  // A cell outside the grid reads as free, and SetGridCell ignores it, so a footprint may reach
  // over the edge.
  if (cx < 0 || cy < 0 || cx >= kGridWidth || cy >= kGridHeight) return false;
  // The grid is one flat array stored column after column; SetGridCell must use the same formula.
  return Grid[static_cast<size_t>(cx) * kGridHeight + static_cast<size_t>(cy)] != 0;
}

void TXut_SeaZoneEdit::SetGridCell(int32_t cx, int32_t cy, bool on) {
  if (cx < 0 || cy < 0 || cx >= kGridWidth || cy >= kGridHeight) return;
  Grid[static_cast<size_t>(cx) * kGridHeight + static_cast<size_t>(cy)] = on ? 1 : 0;
}

void TXut_SeaZoneEdit::MarkFootprint(uint8_t kind, int32_t left, int32_t top, bool on) {
  // A cell is a flag and not a count: clearing a footprint frees its cells whoever marked them.
  // CanPlace keeps facilities placed by clicks from sharing cells.
  const ZoneMask& m = Mask(kind);
  for (size_t r = 0; r < m.size(); ++r)
    for (size_t c = 0; c < m[r].size(); ++c)
      if (m[r][c]) SetGridCell(left / 16 + static_cast<int32_t>(c), top / 16 + static_cast<int32_t>(r), on);
}

// ---- the list ------------------------------------------------------------------------

void TXut_SeaZoneEdit::LoadElements(const std::string& payload) {
  if (payload.empty()) return;
  FieldReader r(payload, "sea-zone equipment (194/1)");
  try {
    const uint16_t n = r.NextU16("count");
    for (uint16_t i = 0; i < n; ++i) {
      if (IsFull()) {
        LogWarning("sea-zone equipment (194/1): " + std::to_string(n) + " facilities, the first " +
                   std::to_string(kMaxElements) + " kept");
        break;
      }
      auto e = std::make_unique<TXut_SZ_Element>();
      // The reads must keep the record's order: type, x, y, value. If the data ends within a
      // record, the exception drops that element before it is marked or stored, and the earlier
      // ones stay.
      e->Type = r.NextU8("type");
      e->X = r.NextU16("x");
      e->Y = r.NextU16("y");
      e->Value = r.NextI32("value");
      // A type without a kind still enters the list with an empty footprint, so SaveChanges sends
      // it back.
      e->Kind = KindOfType(e->Type);
      e->Figure = FigureOfType(e->Value, e->Type);
      e->Footprint = FootprintRect(e->X, e->Y, e->Kind);
      MarkFootprint(e->Kind, e->Footprint.Left, e->Footprint.Top, true);
      Elements.push_back(std::move(e));
    }
  } catch (const std::exception& e) {
    LogWarning(std::string(e.what()) + " (" + std::to_string(Count()) + " facilities kept)");
  }
}

void TXut_SeaZoneEdit::InsertElement(std::unique_ptr<TXut_SZ_Element> e) {
  auto at = Elements.begin();
  for (; at != Elements.end(); ++at) {
    const Rect& f = (*at)->Footprint;
    // Goes before the first element whose bottom is greater, or whose right edge is greater at the
    // same bottom, so an equal one stays ahead of the new one. FindHover searches from the end and
    // so prefers the lower element.
    if (f.Bottom > e->Footprint.Bottom || (f.Bottom == e->Footprint.Bottom && f.Right > e->Footprint.Right)) break;
  }
  Elements.insert(at, std::move(e));
}

void TXut_SeaZoneEdit::RemoveElement(int32_t index) {
  if (index < 0 || index >= Count()) return;
  Elements.erase(Elements.begin() + index);
}

int32_t TXut_SeaZoneEdit::FindGate(int32_t gate) const {
  // A gate is recognised by the lower right corner of its footprint. Gate 1's 5632, 5792 means
  // cell 334, 349, since 334 + 18 = 352 and 349 + 13 = 362, times 16. A change to the gate's
  // FootprintRect must be carried over to these numbers.
  const int32_t right = gate == 1 ? 5632 : 5104, bottom = gate == 1 ? 5792 : 6160;
  for (int32_t i = 0; i < Count(); ++i) {
    const TXut_SZ_Element& e = *Elements[static_cast<size_t>(i)];
    if (e.Footprint.Right == right && e.Footprint.Bottom == bottom) return i;
  }
  return -1;
}

// ---- placing -------------------------------------------------------------------------

int32_t TXut_SeaZoneEdit::ViewX() const { return qm_MapCtrl ? qm_MapCtrl->OriginX : 0; }
int32_t TXut_SeaZoneEdit::ViewY() const { return qm_MapCtrl ? qm_MapCtrl->OriginY : 0; }

void TXut_SeaZoneEdit::MapClick(int32_t x, int32_t y) {
  if (Mode == 1) {
    // The hover is refreshed from the click itself, because Demolish acts on Hover and an older
    // index could name another element.
    MouseMoved(x, y);
    FindHover();
    Demolish();
  } else if (Mode == 0 && Kind != kNone && Placing == 1) {
    TryPlace(x, y);
  }
}

bool TXut_SeaZoneEdit::InSafeArea(int32_t wx, int32_t wy) const {
  // Everything beyond the zone's outer limits counts as safe area too, so nothing can be placed
  // there; the limits themselves, such as x 400, are still open.
  if (wx < 400 || wx > 11280 || wy < 200 || wy > 7200) return true;
  if (wx >= 6200 && wx < 6400 && wy >= 4400 && wy < 4600) return true;
  if (wx >= 7300 && wx < 7400 && wy >= 4400 && wy < 4500) return true;
  return ZoneInPolygon(kZoneRegionA, wx, wy) || ZoneInPolygon(kZoneRegionB, wx, wy);
}

void TXut_SeaZoneEdit::TryPlace(int32_t x, int32_t y) {
  // The order matters: CanPlace comes last because it leaves the world point and footprint that
  // AddAtCursor uses.
  if (IsFull()) return AddNote("防守设施已达上限", 0);
  if (InSafeArea(x + ViewX(), y + ViewY())) return AddNote("安全区域无法布置", 0);
  if (!CanPlace(x, y)) {
    PressFlag = 0;
    ReportRefusal();
    return;
  }
  AddAtCursor();
}

bool TXut_SeaZoneEdit::CanPlace(int32_t x, int32_t y) {
  // Point and footprint are stored even when the place is refused. A Kind without a mask would
  // pass unchecked, so MapClick rules out kNone beforehand.
  WorldX = x + ViewX();
  WorldY = y + ViewY();
  FootprintRectNow = FootprintRect(WorldX, WorldY, Kind);
  const ZoneMask& m = Mask(Kind);
  const int32_t left = FootprintRectNow.Left, top = FootprintRectNow.Top;
  for (size_t r = 0; r < m.size(); ++r) {
    for (size_t c = 0; c < m[r].size(); ++c) {
      if (!m[r][c]) continue;
      // The same cell in two units: IsSeaCellBlocked is asked with world units, IsBlocked and the
      // grid with cell numbers.
      const int32_t px = left + 16 * static_cast<int32_t>(c), py = top + 16 * static_cast<int32_t>(r);
      const int32_t cx = left / 16 + static_cast<int32_t>(c), cy = top / 16 + static_cast<int32_t>(r);
      if (MibDraw) {
        if (IsSeaKind(Kind)) {
          // A sea kind needs cells that the map blocks but the sea check does not; a land kind
          // needs cells the map leaves open. One failing cell refuses the whole footprint, and the
          // comma stores the reason while returning false.
          if (MibDraw->IsSeaCellBlocked(px, py) || !MibDraw->IsBlocked(cx, cy)) return Refusal = 2, false;
        } else if (MibDraw->IsBlocked(cx, cy)) {
          return Refusal = 3, false;
        }
      }
      if (GridCell(cx, cy)) return Refusal = ZoneRandomOccupied(), false;
    }
  }
  return true;
}

void TXut_SeaZoneEdit::ReportRefusal() {
  static constexpr const char* kTexts[6] = {"未开放", "防守设施已达上限", "该设施只能建设于海洋",
                                            "该设施只能建设于陆地", "这个地方太小了", "别逆天! 尺寸不合啦!"};
  // The refusal code is the index of its text, so new codes need an entry here; a code above 5
  // falls back to the first text.
  AddNote(kTexts[Refusal <= 5 ? Refusal : 0], 0);
  Refusal = 0;
}

void TXut_SeaZoneEdit::AddAtCursor() {
  auto e = std::make_unique<TXut_SZ_Element>();
  e->Kind = Kind;
  e->Type = TypeOfKind(Kind);
  e->X = static_cast<uint16_t>(WorldX);
  e->Y = static_cast<uint16_t>(WorldY);
  e->Value = FullValue(Kind);
  e->Figure = FigureOfKind(Kind);
  e->Footprint = FootprintRectNow;
  // The element is moved away here, so the steps below read Kind and FootprintRectNow instead.
  // Both must keep their values until the grid is marked and the device is taken off.
  InsertElement(std::move(e));
  MarkFootprint(Kind, FootprintRectNow.Left, FootprintRectNow.Top, true);
  ZoneChangeDevice(Kind, -1);
  Kind = kNone;
  Placing = 0;
  Changed = 1;
  if (SeaState::Of(SeaModule::Get()).SeaBuild) SeaState::Of(SeaModule::Get()).SeaBuild->SetVisible(true);
  FootprintRectNow = {};
  WorldX = WorldY = 0;
}

void TXut_SeaZoneEdit::MouseMoved(int32_t x, int32_t y) {
  MouseX = x < 1 ? 0 : x;
  MouseY = y < 1 ? 0 : y;
}

void TXut_SeaZoneEdit::FindHover() {
  const int32_t wx = MouseX + ViewX(), wy = MouseY + ViewY();
  Hover = -1;
  // Tests the whole rectangle, not the mask, so free cells within a footprint also hit. If none
  // matches, Hover stays -1.
  for (int32_t i = Count() - 1; i >= 0; --i)
    if (Elements[static_cast<size_t>(i)]->Footprint.Holds(wx, wy)) {
      Hover = i;
      return;
    }
}

void TXut_SeaZoneEdit::Demolish() {
  if (Hover < 0 || Hover >= Count()) return;
  TXut_SZ_Element& e = *Elements[static_cast<size_t>(Hover)];
  // PressFlag 1 protects gates from demolition; the repair in AnswerWaterGate clears it for a
  // moment to get past this.
  if (e.Kind == kGate && PressFlag == 1) return ShowMessage("水闸门仅能新增与修复");
  // Only an undamaged facility gives its device back: a tower at 5000 does, one at 4999 does not.
  if (e.Value == FullValue(e.Kind)) ZoneChangeDevice(e.Kind, 1);
  // Must precede the removal, which destroys the element that e refers to.
  MarkFootprint(e.Kind, e.Footprint.Left, e.Footprint.Top, false);
  RemoveElement(Hover);
  Changed = 1;
}

void TXut_SeaZoneEdit::AddGate(int32_t gate) {
  // The gates have fixed places, so point and footprint are set directly and the checks of
  // TryPlace and CanPlace are skipped.
  const int32_t x = gate == 1 ? kGate1X : kGate2X, y = gate == 1 ? kGate1Y : kGate2Y;
  Kind = kGate;
  FootprintRectNow = FootprintRect(x, y, kGate);
  WorldX = x;
  WorldY = y;
  AddAtCursor();
}

void TXut_SeaZoneEdit::AnswerWaterGate(bool yes) {
  if (yes) {
    const int32_t g1 = FindGate(1), g2 = FindGate(2);
    // Repair means demolish and build anew at full value. The damaged gate returns no device and
    // the new one takes one, so a repair costs one gate. PressFlag is put back afterwards, and
    // Hover is cleared because its index no longer holds.
    auto repair = [this](int32_t index, int32_t gate) {
      const uint8_t press = PressFlag;
      PressFlag = 0;
      Hover = index;
      Demolish();
      Hover = -1;
      PressFlag = press;
      AddGate(gate);
    };
    // One yes does one job: with both gates missing gate 2 is built, with one missing that one,
    // and with both standing gate 2 is repaired before gate 1.
    if (g1 < 0 && g2 < 0) AddGate(2);
    else if (g1 < 0 || g2 < 0) AddGate(g1 >= 0 ? 2 : 1);
    else if (Elements[static_cast<size_t>(g2)]->Value != FullValue(kGate)) repair(g2, 2);
    else if (Elements[static_cast<size_t>(g1)]->Value != FullValue(kGate)) repair(g1, 1);
    else AddNote("不需新增或修复水闸门", 0);
  }
  // Runs for a no as well, so the edit returns to placing mode with nothing chosen and the build
  // window visible.
  Placing = 0;
  Mode = 0;
  Kind = kNone;
  if (SeaState::Of(SeaModule::Get()).SeaBuild) {
    SeaState::Of(SeaModule::Get()).SeaBuild->SelectedRow = -1;
    SeaState::Of(SeaModule::Get()).SeaBuild->SetVisible(true);
  }
}

void TXut_SeaZoneEdit::SaveChanges(const std::array<uint16_t, 5>& counts) {
  if (!qm_MsgSender) return;
  // Changed stays set once anything was placed or removed, so undoing an edit by hand still sends
  // the full list.
  if (Changed == 0) return SendSeaZoneUnchanged(*qm_MsgSender);
  std::vector<SeaZoneFacility> list;
  list.reserve(Elements.size());
  for (const auto& e : Elements) list.push_back({e->Type, e->X, e->Y, e->Value});
  SendSeaZoneLayout(*qm_MsgSender, list, counts);
}

void TXut_SeaZoneEdit::KeyUp() {
  // Scrolling is clamped, so the last step may be shorter: from 20 the view goes to 0, not to -12.
  if (qm_MapCtrl) qm_MapCtrl->OriginY = std::max(0, qm_MapCtrl->OriginY - 32);
}
void TXut_SeaZoneEdit::KeyDown() {
  if (qm_MapCtrl) qm_MapCtrl->OriginY = std::min(8991, qm_MapCtrl->OriginY + 32);
}
void TXut_SeaZoneEdit::KeyLeft() {
  if (qm_MapCtrl) qm_MapCtrl->OriginX = std::max(0, qm_MapCtrl->OriginX - 96);
}
void TXut_SeaZoneEdit::KeyRight() {
  if (qm_MapCtrl) qm_MapCtrl->OriginX = std::min(12016, qm_MapCtrl->OriginX + 96);
}

// ---- the edit's life ------------------------------------------------------------------

void StartSeaZoneEdit(const std::string& equipment) {
  constexpr uint16_t kHqMap = 9857;
  if (qm_MapCtrl) {
    qm_MapCtrl->OriginX = 6900;
    qm_MapCtrl->OriginY = 3700;
  }
  const bool onMap = qm_SceneCtrl && qm_SceneCtrl->MapId == kHqMap;
  // The zone's map is loaded only if the scene is on another one.
  if (!onMap && MibDraw) MibDraw->TryLoadMap(std::to_string(kHqMap));
  if (qm_SceneCtrl) qm_SceneCtrl->SceneKind = 12;
  // Noted before the object is made: the equipment is loaded into a new edit alone, so a second
  // call keeps the changes of a running edit and does not list its facilities twice.
  const bool made = !SeaState::Of(SeaModule::Get()).SeaZoneEdit;
  if (made) SeaState::Of(SeaModule::Get()).SeaZoneEdit.reset(new TXut_SeaZoneEdit());
  if (MibDraw) MibDraw->LoadSeaBattleBitmap();
  if (made) SeaState::Of(SeaModule::Get()).SeaZoneEdit->LoadElements(equipment);
  TSea_Build& build = EnsureManagedForm(SeaState::Of(SeaModule::Get()).SeaBuild);
  build.SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(&build);
    // The build window must not stay modal while the player works on the map beside it.
    if (qm_MenuHandler->ModalRoot == &build) qm_MenuHandler->SetModal(false, &build);
  }
}

void CloseSeaZoneEdit() {
  if (qm_SceneCtrl) qm_SceneCtrl->SceneKind = 1;
  // Drops the list and the grid; changes not sent by SaveChanges before this are lost.
  SeaState::Of(SeaModule::Get()).SeaZoneEdit.reset();
  CloseSeaBuild();
}

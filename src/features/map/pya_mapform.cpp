/*
 * Places players on one of four region pictures and draws the visible 800 x 600 part with blinking
 * markers. The table below turns a map number into a picture and a point, and Locate adds the
 * position within the map. Open sets Page from the own map first, because the search target and
 * the members are kept only when they fall on that same page, and it clamps the view last. Draw
 * works from this state and moves only the own point along.
 */
#include "features/map/pya_mapform.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "features/map/map_state.h"
#include "features/map/mib_mapform.h"
#include "graphics/kits/pya_widgets.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "scene/qm_scenectrl.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

// A point in pixels of the region picture. A fixed one stands for the whole map; to the others
// Locate adds the position within the map times kScale.
struct RegionEntry {
  int16_t x, y;
  bool fixed;
};
// Map digits first..last select entry (instead of the entry of their number).
struct RegionDigits {
  uint8_t first, last, entry;
};
// One region: group is the map number divided by 100, page the number Locate returns, and width
// and height the limits for Scroll. Each entry index in digits must exist in entries, because
// RegionEntryOf does not check it.
struct RegionGroup {
  int32_t group;
  uint8_t page;
  const char* picture;
  int32_t width, height;
  std::initializer_list<RegionEntry> entries;
  std::initializer_list<RegionDigits> digits;
};

constexpr bool RF = true, RM = false;  // a fixed point, a point moved by the position within the map

// Map 1352 has group 13 and digits 52, which the range 51 to 52 sends to entry 1, the moved point
// (28, 259). Map 1305 is in no range and takes entry 5. The first matching range wins. Each
// picture here is at least 800 x 600, which the clamping in Scroll needs.
const RegionGroup kRegionGroups[4] = {
    {13, 1, "SMap002", 1374, 600,
     {{40, 355, RF},  {28, 259, RM},  {311, 183, RM}, {594, 280, RM},  {310, 376, RM}, {56, 83, RM},
      {879, 328, RM}, {1102, 218, RM}, {1230, 230, RF}, {760, 310, RF}, {1322, 258, RF}, {805, 330, RF},
      {70, 110, RF},  {220, 270, RF}, {255, 110, RF}, {110, 170, RF},  {560, 215, RF}, {365, 390, RF},
      {65, 310, RF},  {450, 210, RF}, {700, 300, RF}, {75, 180, RF},   {260, 255, RF}, {760, 375, RF}},
     {{45, 45, 0},  {47, 47, 0},  {67, 67, 0},  {51, 52, 1},  {48, 49, 3},  {64, 64, 7},  {27, 29, 8},
      {36, 37, 8},  {10, 10, 9},  {34, 35, 9},  {40, 41, 9},  {46, 46, 9},  {50, 50, 9},  {53, 55, 9},
      {60, 60, 9},  {65, 66, 9},  {22, 26, 10}, {30, 30, 10}, {42, 42, 10}, {44, 44, 10}, {56, 56, 10},
      {38, 38, 18}, {61, 61, 19}, {68, 68, 19}, {33, 33, 22}, {62, 63, 23}}},
    {28, 2, "SMap003", 820, 600,
     {{24, 402, RF},  {6, 48, RM},     {518, 424, RM}, {592, 205, RM}, {470, 50, RF},  {46, 90, RF},  {777, 260, RF},
      {415, 365, RF}, {143, 318, RF},  {300, 190, RF}, {660, 435, RF}, {385, 232, RF}, {13, 267, RF}, {182, 237, RF},
      {133, 224, RF}, {464, 156, RF},  {239, 250, RF}, {510, 305, RF}, {16, 366, RF}},
     {{77, 77, 0},  {81, 81, 0},  {90, 90, 0},  {6, 11, 4},   {37, 37, 4},  {40, 40, 4},  {51, 70, 4},
      {4, 4, 5},    {76, 76, 5},  {80, 80, 5},  {88, 88, 5},  {5, 5, 6},    {71, 72, 6},  {74, 74, 6},
      {87, 87, 6},  {89, 89, 6},  {92, 92, 6},  {22, 23, 7},  {34, 34, 7},  {38, 39, 7},  {41, 48, 7},
      {73, 73, 7},  {78, 79, 7},  {82, 82, 7},  {91, 91, 7},  {24, 24, 8},  {25, 25, 9},  {26, 26, 10},
      {27, 27, 11}, {28, 28, 12}, {35, 36, 12}, {75, 75, 12}, {29, 29, 13}, {30, 30, 14}, {49, 49, 14},
      {83, 84, 14}, {86, 86, 14}, {31, 31, 15}, {50, 50, 15}, {32, 32, 16}, {93, 93, 16}, {33, 33, 17}}},
    {33, 3, "SMap004", 1100, 650,
     {{787, 483, RF}, {537, 350, RM}, {272, 262, RM}, {8, 298, RM},   {253, 447, RM}, {510, 153, RM},
      {214, 22, RM},  {701, 207, RM}, {871, 133, RM}, {762, 419, RF}, {368, 580, RF}, {293, 279, RF},
      {313, 362, RF}, {227, 304, RF}, {388, 468, RF}, {60, 361, RF},  {118, 320, RF}, {711, 405, RF},
      {282, 83, RF},  {1000, 176, RF}, {121, 447, RF}, {76, 426, RF}, {36, 413, RF},  {283, 577, RF}},
     {{51, 52, 6},  {61, 61, 6},  {10, 10, 9},  {47, 47, 9},  {49, 49, 9},  {64, 67, 9},  {20, 21, 10},
      {36, 36, 10}, {50, 50, 10}, {48, 48, 18}, {53, 58, 18}, {62, 62, 18}, {22, 22, 19}, {59, 60, 19},
      {63, 63, 19}}},
    {81, 4, "SMap005", 1374, 600,
     {{900, 440, RF}, {544, 280, RM},  {842, 203, RM},  {304, 388, RM}, {284, 173, RM},  {1072, 104, RM},
      {51, 109, RM},  {103, 127, RF},  {451, 213, RF},  {665, 308, RF}, {363, 418, RF},  {335, 281, RF},
      {1267, 132, RF}, {446, 418, RF}, {945, 225, RF},  {804, 357, RF}, {731, 304, RF},  {972, 292, RF},
      {329, 187, RF}, {1157, 153, RF}, {1113, 170, RF}, {1239, 206, RF}, {535, 500, RF}, {92, 206, RF}},
     {{52, 52, 0},  {82, 83, 0},  {53, 53, 1},  {54, 54, 2},  {55, 55, 3},  {50, 51, 4},  {56, 56, 4},
      {57, 57, 5},  {32, 35, 6},  {58, 58, 6},  {8, 10, 7},   {15, 15, 7},  {39, 39, 7},  {59, 59, 7},
      {63, 63, 7},  {85, 85, 7},  {11, 14, 8},  {60, 62, 8},  {69, 71, 8},  {84, 84, 8},  {16, 17, 9},
      {36, 37, 9},  {41, 43, 9},  {45, 48, 9},  {64, 68, 9},  {74, 74, 9},  {86, 89, 9},  {93, 94, 9},
      {96, 96, 9},  {18, 18, 10}, {20, 20, 11}, {21, 21, 12}, {80, 81, 12}, {98, 98, 12}, {22, 22, 13},
      {23, 23, 14}, {75, 75, 14}, {24, 24, 15}, {25, 25, 16}, {26, 26, 17}, {72, 72, 17}, {27, 27, 18},
      {90, 90, 18}, {28, 28, 19}, {40, 40, 19}, {29, 29, 20}, {44, 44, 20}, {30, 30, 21}, {49, 49, 21},
      {38, 38, 22}, {31, 31, 23}}},
};

// The group's entry of a map number: the group and entry index, or false.
bool RegionEntryOf(uint16_t map, const RegionGroup*& group, int32_t& entry) {
  // Maps 8, 8204 and 8205 match no group by their hundreds, so they are placed by hand before the
  // search.
  if (map == 8) {
    group = &kRegionGroups[1];
    entry = 18;
    return true;
  }
  if (map == 8204 || map == 8205) {
    group = &kRegionGroups[3];
    entry = 21;
    return true;
  }
  for (const RegionGroup& g : kRegionGroups) {
    if (map / 100 != g.group) continue;
    const int32_t digits = map % 100;
    group = &g;
    for (const RegionDigits& d : g.digits)
      if (digits >= d.first && digits <= d.last) {
        entry = d.entry;
        return true;
      }
    // Without a range the digits are the index itself, valid only below the number of entries. On
    // false, group and entry may already be changed and must not be used.
    entry = digits;
    return digits < static_cast<int32_t>(g.entries.size());
  }
  return false;
}

bool RegionInRanges(int32_t v, std::initializer_list<std::pair<int32_t, int32_t>> ranges) {
  for (const auto& [first, last] : ranges)
    if (v >= first && v <= last) return true;
  return false;
}

}  // namespace

TPya_MapForm::TPya_MapForm() {
  Enabled = true;
  SetBounds(0, 0, 800, 600);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  FramePicture = canvas.FindPicture("SMap001");
  OwnMarker = canvas.FindPicture("inf005");
  MemberMarker = canvas.FindPicture("inf006");
  TargetMarker = canvas.FindPicture("fpoint");
  constexpr struct {
    const char* picture;
    int32_t x, y;
  } kArrows[4] = {{"map011", 25, 287}, {"map012", 750, 287}, {"map013", 387, 25}, {"map014", 387, 550}};
  for (size_t i = 0; i < Arrows.size(); ++i) {
    auto* b = new TPya_AddButton(this);
    b->SetBounds(kArrows[i].x, kArrows[i].y, 25, 25);
    b->Picture = canvas.FindPicture(kArrows[i].picture);
    // The values 1 to 4 are the directions Scroll takes, so the order of kArrows matters.
    b->Value = static_cast<int32_t>(i) + 1;
    b->Enabled = true;
    b->SetVisible(true);
    b->OnValueDown = [this](int32_t v) { Scroll(v); };
    Arrows[i] = b;
  }
}

// Narrower than the table: map 2812 would find entry 12 in Locate but is refused here. Open and
// RefreshMembers therefore ask this before placing the target or a member; for the own map Open
// does not ask.
bool TPya_MapForm::IsOnRegionMap(uint16_t map) {
  const int32_t m = map;
  if (m == 8 || m == 8204 || m == 8205) return true;
  if (m >= 1300 && m <= 1368) return !RegionInRanges(m, {{1331, 1332}, {1339, 1339}, {1343, 1343}, {1357, 1359}});
  if (m >= 2800 && m <= 2893) return !RegionInRanges(m, {{2812, 2821}, {2885, 2885}});
  if (m >= 3300 && m <= 3367) return !RegionInRanges(m, {{3339, 3346}});
  if (m >= 8100 && m <= 8199)
    return !RegionInRanges(m, {{8119, 8119}, {8173, 8173}, {8176, 8179}, {8191, 8192}, {8195, 8195}, {8197, 8197},
                         {8199, 8199}});
  return false;
}

uint8_t TPya_MapForm::Locate(int32_t mode, uint16_t map, int32_t x, int32_t y, TRegionPoint& point) {
  const RegionGroup* group = nullptr;
  int32_t index = 0;
  point = {};
  if (!RegionEntryOf(map, group, index)) return 0;
  const RegionEntry& e = group->entries.begin()[index];
  point = {e.x, e.y};
  // For map 1352 at (1600, 800) the offsets are 170 and 85, giving the point (198, 344).
  if (!e.fixed) {
    // Halves go to the even neighbour.
    point.X += static_cast<int32_t>(std::nearbyint(x * kScale));
    point.Y += static_cast<int32_t>(std::nearbyint(y * kScale));
  }
  // Only mode 1 touches the view, so the other markers can be located without moving it. The
  // centred view may lie outside the picture until Scroll clamps it.
  if (mode == 1) {
    RegionPicture = WidgetCanvas().FindPicture(group->picture);
    RegionWidth = group->width;
    RegionHeight = group->height;
    ViewX = point.X - 400;
    ViewY = point.Y - 300;
  }
  return group->page;
}

void TPya_MapForm::Scroll(int32_t value) {
  if (value == 1) ViewX -= 80;
  if (value == 2) ViewX += 80;
  if (value == 3) ViewY -= 60;
  if (value == 4) ViewY += 60;
  // With a picture 1374 pixels wide the view stops at 574: from 500 a step right gives 580, and
  // 580 + 800 exceeds the width. Where the picture is 600 high, ViewY ends as 0 whatever the
  // arrow.
  if (ViewX <= 0) ViewX = 0;
  else if (ViewX + Width >= RegionWidth) ViewX = RegionWidth - Width;
  if (ViewY <= 0) ViewY = 0;
  else if (ViewY + Height >= RegionHeight) ViewY = RegionHeight - Height;
}

void TPya_MapForm::Open() {
  if (qm_MenuHandler) qm_MenuHandler->SetActive(this);
  SetVisible(true);
  const Tqm_Man* own = OwnMan();
  Page = own ? Locate(1, own->MapNo, own->X, own->Y, OwnPoint) : 0;
  TargetPoint = {};
  // The scene controller's destination: the place of the player a search
  // found, which the world map marks too.
  if (qm_SceneCtrl && qm_SceneCtrl->LocatedMap != 0 && IsOnRegionMap(qm_SceneCtrl->LocatedMap)) {
    TRegionPoint p;
    if (Locate(2, qm_SceneCtrl->LocatedMap, qm_SceneCtrl->LocatedX, qm_SceneCtrl->LocatedY, p) == Page) TargetPoint = p;
  }
  RefreshMembers();
  // Clamps the view Locate has centred: in the first region the point (40, 355) asks for a view at
  // (-360, 55) and gets (0, 0).
  Scroll(0);
}

void TPya_MapForm::RefreshMembers() {
  // Slot i belongs to mark i; a member on another page or without a place stays at (0, 0), which
  // Draw skips.
  MemberPoints.fill({});
  if (!MapState::Of(MapModule::Get()).MapForm) return;
  const int32_t count = std::min<int32_t>(MapState::Of(MapModule::Get()).MapForm->MarkCount, kMemberCount);
  for (int32_t i = 0; i < count; ++i) {
    const TMib_MapForm::Mark& m = MapState::Of(MapModule::Get()).MapForm->Marks[static_cast<size_t>(i)];
    if (m.Id == 0 || !IsOnRegionMap(m.Id)) continue;
    TRegionPoint p;
    if (Locate(2, m.Id, m.A, m.B, p) == Page) MemberPoints[static_cast<size_t>(i)] = p;
  }
}

void TPya_MapForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPictureRect(RegionPicture, 0, 0, TRect{ViewX, ViewY, ViewX + 800, ViewY + 600}, true);
  canvas.DrawPictureRect(FramePicture, 0, 0, TRect{0, 0, 800, 600}, true);
  // One random number per frame decides for all markers together, an odd one showing them. The own
  // point is worked out anew on these frames with mode 2, so the marker walks while the view stays
  // where the arrows left it.
  if ((Blink() & 1) != 0) {
    if (const Tqm_Man* own = OwnMan()) Page = Locate(2, own->MapNo, own->X, own->Y, OwnPoint);
    canvas.DrawPictureRect(OwnMarker, OwnPoint.X - ViewX, OwnPoint.Y - ViewY, TRect{12, 0, 24, 12}, true);
    for (const TRegionPoint& p : MemberPoints)
      if (p != TRegionPoint{})
        canvas.DrawPictureRect(MemberMarker, p.X - ViewX, p.Y - ViewY, TRect{12, 0, 24, 12}, true);
    if (TargetPoint != TRegionPoint{})
      canvas.DrawPictureRect(TargetMarker, TargetPoint.X - ViewX, TargetPoint.Y - ViewY, TRect{0, 0, 12, 12}, true);
  }
  // Set before the children are drawn; the other way round it would overwrite a hover that a child
  // sets.
  handler.Hover = this;
  DrawChildren(handler);
}

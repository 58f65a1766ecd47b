/*
 * Decides each frame which numbered screen cursor shows, and keeps the drag, pick and timed-action
 * state that can hold it fixed. TakeHover records what lies under the mouse; Tick turns that into
 * a cursor unless a custom cursor, a pick or a drag is in the way. Changes go through
 * ChangeCursor, which remembers the number in CurrentCursor and hands it to
 * platform::ScreenCursors. The loaders only bind files to numbers, and some numbers are reused for
 * different files, so the right loader must run before its number is shown. Clicks and action
 * results go on to qm_InputRouting.
 */
#include "graphics/widgets/qm_cursor.h"

#include <array>

#include "base/qm_frameclock.h"
#include "graphics/dxsuritemdb.h"
#include "graphics/input_router.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_grbasic.h"
#include "platform/cursor.h"
#include "platform/paths.h"

Tqm_Cursor* qm_Cursor = nullptr;
TCursorHooks CursorHooks;

namespace {

struct NamedCursor {
  int32_t number;
  const char* name;
};

// The base set, in the order it is loaded.
constexpr std::array<NamedCursor, 14> kBaseCursors = {{{1, "cursor\\cur18_02.ani"},
                                                       {2, "cursor\\cur38_02.ani"},
                                                       {3, "cursor\\cur22_02.ani"},
                                                       {4, "cursor\\cur19_02.ani"},
                                                       {5, "cursor\\cur21_02.ani"},
                                                       {6, "cursor\\cur24_02.ani"},
                                                       {7, "cursor\\cur25_02.ani"},
                                                       {8, "cursor\\cur26_02.ani"},
                                                       {9, "cursor\\cur41_01.ani"},
                                                       {10, "cursor\\cur38_01.cur"},
                                                       {11, "cursor\\cur40_02.ani"},
                                                       {12, "cursor\\cur47_01.ani"},
                                                       {31, "cursor\\cur49_01.ani"},
                                                       {105, "cursor\\cur18_02.ani"}}};

// The index is the kind passed to LoadKindCursor, so the list must not be sorted: kind 0 gives
// cur29_02.ani, kind 1 gives cur28_02.ani.
constexpr std::array<const char*, 11> kKindPieces = {"29_02", "28_02", "30_02", "31_02", "32_02", "33_02",
                                                     "34_02", "35_02", "36_02", "37_02", "39_02"};

struct WorkSet {
  const char* files[3];
};
// The row is the number WorkSetOf returns; its three files become cursors 20, 21 and 22. Names
// carry their extension because a row can mix .cur and .ani.
constexpr std::array<WorkSet, 6> kWorkSets = {{{{"01_02.cur", "01_04.ani", "01_03.ani"}},
                                               {{"42_02.ani", "42_01.ani", "43_01.ani"}},
                                               {{"14_04.ani", "14_03.ani", "14_02.ani"}},
                                               {{"08_02.cur", "08_04.ani", "08_03.ani"}},
                                               {{"12_01.cur", "12_04.ani", "12_02.ani"}},
                                               {{"45_01.ani", "44_01.ani", "44_01.ani"}}}};

// The work set of a tool id: 0..5, or -1 for none.
int WorkSetOf(uint32_t t) {
  const auto in = [t](std::initializer_list<uint32_t> ids) {
    for (uint32_t id : ids)
      if (id == t) return true;
    return false;
  };
  const auto range = [t](uint32_t lo, uint32_t hi) { return t >= lo && t <= hi; };
  // The lists and ranges do not overlap, so the order of the tests does not affect the answer.
  // Ranges include both ends and leave gaps: 59630 gives 5, 59631 gives -1.
  if (in({45010, 45023, 45035, 45039, 45403, 45423})) return 0;
  if (in({45001, 45018, 45033, 45037})) return 1;
  if (in({45002, 45405, 45425})) return 2;
  if (in({45007, 45021, 45034, 45038, 45401, 45421})) return 3;
  if (in({45014, 45026, 45036, 45040, 45214, 45269, 45321, 45408, 45428})) return 4;
  if (range(16121, 16125) || range(44201, 44205) || t == 44211 || range(44218, 44222) || range(44226, 44229) ||
      t == 44231 || range(55001, 55003) || range(55028, 55048) || range(59601, 59630) || range(59634, 59663) ||
      range(59667, 59696))
    return 5;
  return -1;
}

struct SafeArea {
  int32_t map, left, top, right, bottom;
};
// The map rectangles in which the ship cannon may not fire (right and bottom
// edges excluded).
constexpr std::array<SafeArea, 5> kSafeAreaRects = {{{9801, 10320, 1776, 10512, 2016},
                                                     {9804, 1200, 4704, 1487, 5072},
                                                     {9812, 10944, 8736, 11088, 9120},
                                                     {9813, 9936, 720, 10176, 912},
                                                     {9823, 11616, 4752, 11808, 5040}}};

bool IsResourceNpcKind(uint16_t k) {
  for (uint16_t kind : {41003, 41006, 41027, 42001, 42002, 42003, 42115, 42116})
    if (kind == k) return true;
  return false;
}

}  // namespace

Tqm_Cursor::Tqm_Cursor() {
  KindCursorTimeout = 5000;
  // The files are looked up during construction, so ShareFolder has to be set before the cursor is
  // made.
  LoadBaseCursors();
  ActionDuration = 0;
  TimedActive = 0;
}

bool Tqm_Cursor::LoadNumbered(int32_t number, const std::string& windowsName) {
  // An empty ShareFolder falls back to the program folder. Trailing slashes are then cut, but a
  // lone "/" stays, or the root would become empty.
  std::string root = ShareFolder.empty() ? platform::ProgramFolder() : ShareFolder;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  const std::string path = platform::ResolvePath(root, windowsName);
  if (path.empty()) {
    // The number is cleared so that it does not go on showing the file loaded under it before.
    platform::ScreenCursors().Remove(number);
    return false;
  }
  return platform::ScreenCursors().LoadFile(number, path);
}

void Tqm_Cursor::SetCursor(int32_t id) { platform::ScreenCursors().Show(id, qm_NowTime); }

void Tqm_Cursor::ChangeCursor(int32_t id) {
  if (id == CurrentCursor) return;
  CurrentCursor = id;
  // In CursorMode 2 the arrow is shown while CurrentCursor still records the requested id, so the
  // tests in Tick work on the request and not on the picture.
  SetCursor(CursorMode == 2 ? 0 : id);
}

// While CustomActive is set, Tick leaves the cursor alone. Only a real change from on to off
// brings the arrow back; switching off twice does not touch a cursor chosen in between.
void Tqm_Cursor::SetCustomActive(bool flag) {
  const uint8_t value = flag ? 1 : 0;
  if (value == CustomActive) return;
  CustomActive = value;
  if (!flag) ChangeCursor(0);
}

// PickMode 1 keeps Tick from following the hover. ShortcutSlot is overwritten here, so a caller
// that needs a value in it must set it after this call.
void Tqm_Cursor::SetPickHandler(PickMethod method) {
  PickMode = 1;
  PickHandler = std::move(method);
  ShortcutSlot = -1;
}

void Tqm_Cursor::SetUseSlot(uint16_t id, uint16_t value, uint8_t byte) {
  UseItemId = id;
  UseItemValue = value;
  UseItemByte = byte;
}

// The load result is not checked: the id becomes current and custom even when the file could not
// be loaded.
void Tqm_Cursor::LoadAndSetCursor(int kind, int32_t id, const std::string& fileName) {
  LoadNumbered(id, fileName);
  ChangeCursor(id);
  SetCustomActive(true);
  if (kind == 2 && CursorHooks.StartSceneTimedAction) CursorHooks.StartSceneTimedAction();
}

void Tqm_Cursor::BeginTimedAction(int32_t duration, Method onDone) {
  // A duration of 0 starts nothing, and onDone is then not called. Starting while another action
  // runs replaces it, and the earlier callback is dropped without being run.
  if (duration == 0) return;
  TimedActive = 1;
  SetCustomActive(true);
  OnTimedDone = std::move(onDone);
  ActionDuration = duration;
  TimedStart = qm_NowTime;
  ChangeCursor(103);
  // The chat line gets the focus back only if it and its parent, when it has one, are both
  // visible.
  if (qm_MenuHandler && qm_MenuHandler->ChatLine && qm_MenuHandler->ChatLine->Visible &&
      (!qm_MenuHandler->ChatLine->Parent || qm_MenuHandler->ChatLine->Parent->Visible))
    qm_MenuHandler->SetActive(qm_MenuHandler->ChatLine);
}

void Tqm_Cursor::DrawDragImage() {
  if (!Dragging || !DragImage || !ItemPicDB) return;
  const int32_t x = qm_MenuHandler ? qm_MenuHandler->MouseX : MouseX;
  const int32_t y = qm_MenuHandler ? qm_MenuHandler->MouseY : MouseY;
  // The offset puts the mouse in the middle of the picture: a mouse at (100, 80) draws it from
  // (82, 62).
  ItemPicDB->DrawDragPicture(x - 18, y - 18);
}

// TimedActive and OnTimedDone are left as they are, so a running timed action still ends in Tick
// and calls its callback.
void Tqm_Cursor::Reset() {
  if (Dragging) {
    // The drops may start new state of their own: take them out first.
    TObject* object = DraggedObject;
    DraggedObject = nullptr;
    const int32_t x = qm_MenuHandler ? qm_MenuHandler->MouseX : MouseX;
    const int32_t y = qm_MenuHandler ? qm_MenuHandler->MouseY : MouseY;
    if (object && CursorHooks.DropMapObject) CursorHooks.DropMapObject(object, x, y);
    // The widget being dragged gets its release, as at the button's release.
    if (qm_MenuHandler && qm_MenuHandler->Dragged) qm_MenuHandler->Dragged->AbandonDrag(0, x, y);
  }
  SavedCursor = 0;
  // Called outright, because SetCustomActive(false) changes no cursor when no custom one is
  // active.
  ChangeCursor(0);
  PickMode = 0;
  SetCustomActive(false);
  Dragging = 0;
  DragImage = 0;
  PickHandler = nullptr;
  DraggedObject = nullptr;
}

void Tqm_Cursor::Tick() {
  // The elapsed time is taken as an unsigned 32-bit difference, so it stays right when the clock
  // wraps: start 0xFFFFFFF0 and now 0x10 give 32 ms. The action ends only once more than
  // ActionDuration has passed.
  if (TimedActive && static_cast<uint32_t>(qm_NowTime - TimedStart) > static_cast<uint32_t>(ActionDuration)) {
    // The callback runs from a copy, since it may assign OnTimedDone itself, and TimedActive is
    // cleared first so that the callback sees the action as over.
    Method done = OnTimedDone;
    TimedActive = 0;
    if (done) done();
    SetCustomActive(false);
  }
  platform::ScreenCursors().Tick(qm_NowTime);
  if (CustomActive) return;
  // Cursors 23 and 24 are a pair loaded by LoadComposeCursors: 24 shows over an NPC where crafting
  // is possible, 23 elsewhere. The return keeps the hover rules below from replacing them.
  if (CurrentCursor == 23 || CurrentCursor == 24) {
    if (CurrentCursor == 23 && Hover.canCompose) ChangeCursor(24);
    else if (CurrentCursor == 24 && !Hover.canCompose) ChangeCursor(23);
    return;
  }
  // A pick under cursor 15 runs out after KindCursorTimeout, counted from the same TimedStart that
  // timed actions use. With PickMode cleared, the hover rules below apply again in this very call.
  if (CurrentCursor == 15 && static_cast<uint32_t>(qm_NowTime - TimedStart) > static_cast<uint32_t>(KindCursorTimeout))
    PickMode = 0;
  if (PickMode || Dragging) return;
  if (CurrentCursor == 22 || CurrentCursor == 63) return;
  switch (Hover.kind) {
    case Tqm_CursorHover::Widget:
      if (Hover.tag != CurrentCursor) ChangeCursor(Hover.tag);
      break;
    case Tqm_CursorHover::Npc:
      // The test for the arrow also keeps the file from being loaded again on each frame spent
      // over the NPC, as the cursor is 25 by then.
      if (CurrentCursor == 0 && IsResourceNpcKind(Hover.npcKind)) {
        LoadResourceCursor(Hover.npcKind);
        ChangeCursor(25);
      }
      break;
    case Tqm_CursorHover::None:
      if (CurrentCursor != 0 && CurrentCursor != 4) ChangeCursor(0);
      break;
    case Tqm_CursorHover::Other:
      break;
  }
}

void Tqm_Cursor::TakeHover(TObject* hover) {
  // Everything is cleared first, so that no NPC kind or handler of the previous hover survives
  // into this one.
  Hover = {};
  if (!hover) return;
  if (auto* widget = dynamic_cast<Tqm_GrBasic*>(hover)) {
    Hover.kind = Tqm_CursorHover::Widget;
    Hover.tag = widget->GetTag();
  } else {
    // Set before the hook, which may turn it into Npc. If it stays Other, Tick leaves the current
    // cursor as it is.
    Hover.kind = Tqm_CursorHover::Other;
    if (CursorHooks.DescribeMapObject) CursorHooks.DescribeMapObject(hover, Hover);
  }
}

void Tqm_Cursor::LoadBaseCursors() {
  for (const NamedCursor& c : kBaseCursors) LoadNumbered(c.number, c.name);
}

void Tqm_Cursor::LoadKindCursor(int kind) {
  if (kind < 0 || kind >= static_cast<int>(kKindPieces.size())) return;
  LoadNumbered(15, std::string("cursor\\cur") + kKindPieces[static_cast<size_t>(kind)] + ".ani");
}

void Tqm_Cursor::LoadWorkCursors(uint32_t toolId) {
  // These ids use cursor 44 alone and leave cursors 20 to 22 with the files they had.
  if (toolId >= 37007 && toolId <= 37011) {
    LoadNumbered(44, "cursor\\cur46_01.ani");
    return;
  }
  const int set = WorkSetOf(toolId);
  // A tool without a set changes nothing. Otherwise, tool 45002 is in set 2 and loads
  // cur14_04.ani, cur14_03.ani and cur14_02.ani as 20, 21 and 22.
  if (set < 0) return;
  for (int i = 0; i < 3; ++i)
    LoadNumbered(20 + i, std::string("cursor\\cur") + kWorkSets[static_cast<size_t>(set)].files[i]);
}

void Tqm_Cursor::LoadComposeCursors(uint32_t composeId) {
  const char* piece = nullptr;
  switch (composeId) {
    case 45003: case 45019: piece = "15"; break;
    case 45004: piece = "16"; break;
    case 45009: case 45022: piece = "04"; break;
    case 45012: piece = "02"; break;
    case 45013: case 45025: piece = "10"; break;
    default: return;
  }
  // Both halves of the pair come from one piece: 45019 gives "15", so 23 is cur15_01.cur and 24 is
  // cur15_02.ani. An id not listed above leaves both as they were.
  LoadNumbered(23, std::string("cursor\\cur") + piece + "_01.cur");
  LoadNumbered(24, std::string("cursor\\cur") + piece + "_02.ani");
}

void Tqm_Cursor::LoadResourceCursor(uint16_t npcKind) {
  const char* name = nullptr;
  switch (npcKind) {
    case 41003: case 41006: case 41027: name = "cursor\\cur04_02.ani"; break;
    case 41008: name = "cursor\\cur06_02.cur"; break;
    case 42001: case 42116: name = "cursor\\cur03_02.ani"; break;
    case 42003: case 42115: name = "cursor\\cur09_02.ani"; break;
    default: return;  // cursor 25 keeps its last file
  }
  LoadNumbered(25, name);
}

// ---- actions on the map: the input router's ----------------------------------------

bool Tqm_Cursor::InSafeArea(int32_t mapNo, int32_t mapX, int32_t mapY) {
  // The first entry of the map decides, so a second rectangle for the same map would not be
  // reached. On map 9801, x 10320 to 10511 can lie inside, 10512 cannot.
  for (const SafeArea& a : kSafeAreaRects)
    if (a.map == mapNo) return mapX >= a.left && mapX < a.right && mapY >= a.top && mapY < a.bottom;
  return false;
}

// PickMode is not tested here; the arguments go on unchanged together with the cursor, whose
// public fields the router can read and set.
void Tqm_Cursor::PickClick(int button, uint32_t shift, int x, int y) {
  if (qm_InputRouting) qm_InputRouting->PickClick(*this, button, shift, x, y);
}

void Tqm_Cursor::PickCancel() {
  if (qm_InputRouting) qm_InputRouting->PickCancel(*this);
}

void Tqm_Cursor::RestorePickCursor() {
  if (qm_InputRouting) qm_InputRouting->RestorePickCursor(*this);
}

void Tqm_Cursor::UseResult(int code) {
  if (qm_InputRouting) qm_InputRouting->UseResult(*this, code);
}

bool Tqm_Cursor::RepeatToolUse(bool fromBag) {
  return qm_InputRouting && qm_InputRouting->RepeatToolUse(*this, fromBag);
}

void Tqm_Cursor::TimedActionDone() {
  if (qm_InputRouting) qm_InputRouting->TimedActionDone(*this);
}

void Tqm_Cursor::TimedActionProgress() {
  if (qm_InputRouting) qm_InputRouting->TimedActionProgress(*this);
}

/*
 * Runs a small refining window in which items go from a bag grid into three ingredient cells and a
 * timed animation decides when the finish request leaves. The drop checks record each accepted
 * item in Ingredient and IngredientKind, and clicks, the start button and the finish all work from
 * those arrays rather than from the grids. AnimStart is the one state flag: StartClick sets it,
 * Draw calls Animate on each pass to advance or finish the run, and Close clears it. The finish is
 * therefore driven by drawing, not by a timer of its own.
 */
#include "features/items/pelk_stonemaker.h"

#include "base/qm_frameclock.h"
#include "features/items/items_state.h"
#include "graphics/keyed_picture.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/widgets/drel_grid.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/home.h"
#include "protocol/requests/services.h"
#include "ui/qm_noteform.h"
#include "ui/role_bag.h"
#include "ui/service_window.h"

namespace {

// An inclusive span of item ids; a single id is written with first equal to last, as in {44068,
// 44068}.
struct StoneMakerRange {
  uint16_t first, last;
};

constexpr StoneMakerRange kStoneCell1[] = {{36031, 36040}};
constexpr StoneMakerRange kStoneCell2[] = {{36051, 36060}};
// Cell 3 repeats the ranges of cells 1 and 2 and adds more, so item 36035 fits cells 1 and 3,
// while 44020 fits cell 3 alone.
constexpr StoneMakerRange kStoneCell3[] = {
    {36031, 36040}, {36051, 36060}, {44015, 44022}, {44025, 44041}, {44068, 44068}, {44070, 44070},
    {44157, 44161}, {44168, 44168}, {44170, 44170}, {59201, 59230}, {59234, 59264}, {59267, 59297},
    {59401, 59430}, {59434, 59463}, {59467, 59496}};

// N is deduced from the array, so a table can grow without a separate count. Both ends match:
// 36031 and 36040 pass for cell 1, 36041 does not.
template <size_t N>
bool StoneMakerInRanges(const StoneMakerRange (&ranges)[N], uint16_t id) {
  for (const StoneMakerRange& r : ranges)
    if (id >= r.first && id <= r.last) return true;
  return false;
}

}  // namespace

TPelk_StoneMaker::TPelk_StoneMaker() {
  SetBounds(140, 100, 516, 326);
  Visible = true;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Background = canvas.FindPicture("MDan1");
  {
    Tqm_MrgFile archive("pic\\ItemNpc5.mrg");
    FirePicture = LoadKeyedPicture(archive, "DanFire");
    SmokePicture = LoadKeyedPicture(archive, "DanSmoke");
  }
  auto* close = new Tqm_CloseButton(this);
  close->SetBounds(490, 10, 16, 16);
  close->Picture = canvas.FindPicture("cls002");
  close->OnMouseDown = [this] { Close(); };
  StartButton = new Tqm_Button(this);
  StartButton->SetBounds(320, 254, 112, 36);
  StartButton->Picture = canvas.FindPicture(IsSimplifiedMode(false) ? "MDanB_s" : "MDanB");
  StartButton->OnMouseDown = [this] { StartClick(); };
  BagGrid = new TDrel_Grid(this);
  BagGrid->SetBounds(24, 48, 232, 168);
  BagGrid->SetPicture("market03");
  BagGrid->Setup(0, 0, 0, 0);
  BagGrid->LoadFromRole(OwnRoleBag());
  // Nothing is dropped back into the bag.
  BagGrid->OnDropCheck = [](uint16_t, uint16_t, uint8_t, uint8_t, int32_t, const std::string&) { return false; };
  constexpr int32_t kCellLeft[3] = {281, 354, 429};
  // The handlers capture c by value because they run long after the loop has ended. The array
  // index is 0 to 2, while the cell methods take 1 to 3, hence c + 1.
  for (int c = 0; c < 3; ++c) {
    auto* cell = new TDrel_Grid(this);
    cell->SetBounds(kCellLeft[c], 135, 44, 44);
    cell->SetPicture("itmcell");
    cell->Setup(1, 1, 0, 0);
    cell->OnDropCheck = [this, c](uint16_t id, uint16_t, uint8_t kind, uint8_t, int32_t, const std::string&) {
      return CellItemIn(c + 1, id, kind);
    };
    cell->OnCellMouseUp = [this, c](uint16_t, uint16_t, uint8_t, uint8_t, int32_t, int32_t) { CellClick(c + 1); };
    Cells[static_cast<size_t>(c)] = cell;
  }
}

// If something other than the holder deletes the form, the holder still points here; release makes
// it forget the pointer without deleting the form a second time.
TPelk_StoneMaker::~TPelk_StoneMaker() {
  if (ItemsState::Of(ItemsModule::Get()).StoneMaker.get() == this) ItemsState::Of(ItemsModule::Get()).StoneMaker.release();
}

bool TPelk_StoneMaker::CellAccepts(int cell, uint16_t itemId) {
  switch (cell) {
    case 1: return StoneMakerInRanges(kStoneCell1, itemId);
    case 2: return StoneMakerInRanges(kStoneCell2, itemId);
    case 3: return StoneMakerInRanges(kStoneCell3, itemId);
    default: return false;
  }
}

bool TPelk_StoneMaker::CellItemIn(int cell, uint16_t itemId, uint8_t kind) {
  if (!CellAccepts(cell, itemId)) {
    AddNote("该栏位无法放置此物品", 0);
    return false;
  }
  // The id and kind are kept here because CellClick and the finish need them later; a refused drop
  // leaves the earlier ingredient as it was.
  Ingredient[static_cast<size_t>(cell - 1)] = itemId;
  IngredientKind[static_cast<size_t>(cell - 1)] = kind;
  return true;
}

void TPelk_StoneMaker::CellClick(int cell) {
  if (cell < 1 || cell > 3) return;
  const auto c = static_cast<size_t>(cell - 1);
  // Also while refining: the finish then names no ingredient for the cell.
  if (Ingredient[c] == 0) return;
  // The count must be read before RemoveItem takes the item out of the cell, since only the grid
  // holds it.
  const GridCell* held = Cells[c]->CellAt(0, 0);
  const uint16_t count = held ? held->Count : 0;
  Cells[c]->RemoveItem(Ingredient[c], count, static_cast<uint8_t>(IngredientKind[c]), 1, -1);
  BagGrid->AddItem(Ingredient[c], count, static_cast<uint8_t>(IngredientKind[c]), 0, 0);
  Ingredient[c] = 0;
  IngredientKind[c] = 0;
}

void TPelk_StoneMaker::StartClick() {
  // A run in progress ignores further starts, so one run sends one start request.
  if (AnimStart != 0) return;
  // The third ingredient is optional: when it is missing, the finish request carries 0 for it.
  if (Ingredient[0] == 0 || Ingredient[1] == 0) {
    AddNote("晶炼资料不足喔", 0);
    return;
  }
  if (qm_MsgSender) SendStoneMakeStart(*qm_MsgSender);
  StartButton->SetVisible(false);
  // The clock's 0 means "not refining": the start never stores it.
  FrameTime = AnimStart = qm_NowTime != 0 ? qm_NowTime : 1;
  if (qm_Cursor) qm_Cursor->LoadAndSetCursor(1, 15, "cursor\\cur40_02.ani");
}

void TPelk_StoneMaker::Animate() {
  if (AnimStart == 0) return;
  // The comparison is strict: at 5000 ms the animation still draws, and the first draw after that
  // finishes it.
  if (MsSince(AnimStart) > kRefineMs) {
    // The request goes out before the loop below clears the ingredients it carries.
    if (qm_MsgSender) SendStoneMakeFinish(*qm_MsgSender, Ingredient[0], Ingredient[1], Ingredient[2]);
    if (qm_Cursor) qm_Cursor->SetCustomActive(false);
    AnimStart = 0;
    StartButton->SetVisible(true);
    for (size_t c = 0; c < Cells.size(); ++c) {
      if (Ingredient[c] != 0) Cells[c]->RemoveItem(Ingredient[c], 0, static_cast<uint8_t>(IngredientKind[c]), 1, -1);
      Ingredient[c] = 0;
      IngredientKind[c] = 0;
    }
    return;
  }
  // At most one frame step happens per draw, however much time has passed, so slow drawing slows
  // the animation instead of skipping frames.
  if (MsSince(FrameTime) > kFrameMs) {
    FrameTime = qm_NowTime;
    FireFrame = static_cast<uint8_t>((FireFrame + 1) % 10);
    SmokeFrame = static_cast<uint8_t>((SmokeFrame + 1) % 14);
  }
  // Frames lie below one another in the picture: fire frame 3 is rows 276 to 368, smoke frame 2
  // rows 480 to 720.
  FireRect = TRect{0, 92 * FireFrame, 120, 92 * (FireFrame + 1)};
  SmokeRect = TRect{0, 240 * SmokeFrame, 320, 240 * (SmokeFrame + 1)};
  // Screen points, not the window's: the fire low on the right, the smoke
  // above it.
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  if (FirePicture) canvas.DrawMem(460, 310, *FirePicture, FireRect, true);
  if (SmokePicture) canvas.DrawMem(380, 70, *SmokePicture, SmokeRect, true);
}

void TPelk_StoneMaker::Paint() {
  if (Background != -1) WidgetCanvas().DrawPicture(Background, Left, Top, true);
  PaintGrids(*this);
}

// The fire and the smoke go over the bag and the cells.
void TPelk_StoneMaker::Draw(Tqm_MenuHandler& handler) {
  Paint();
  DrawChildren(handler);
  Animate();
}

void TPelk_StoneMaker::Open() { RaiseServiceWindow(this, this); }

void TPelk_StoneMaker::Close() {
  // The animated cursor is switched off here because clearing AnimStart keeps Animate from
  // reaching its own reset.
  if (AnimStart != 0 && qm_Cursor) qm_Cursor->SetCustomActive(false);
  AnimStart = 0;
  if (ItemsState::Of(ItemsModule::Get()).StoneMaker.get() == this)
    CloseServiceWindow(ItemsState::Of(ItemsModule::Get()).StoneMaker);
  else ReleaseServiceWindow(this);
}

void OpenStoneMaker() { EnsureManagedForm(ItemsState::Of(ItemsModule::Get()).StoneMaker).Open(); }

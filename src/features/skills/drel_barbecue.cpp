/*
 * Runs the barbecue window: roastable food from the role's container 4 is dragged from a scrolling
 * grid onto the fire, and items on the grill are clicked to take them back. The grid works on
 * Food, a copy that RefreshFood makes from the role; the grill shows GrillIds, filled from the
 * server's list and changed item by item. Both actions just send a request, and the grill list
 * changes when AddGrillItem or RemoveGrillItem is called. Open must find the fire through the
 * clicked target before anything can be roasted. The skills state owns the window.
 */
#include "features/skills/drel_barbecue.h"

#include <algorithm>

#include "base/qm_frameclock.h"
#include "base/qm_sharedutil.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/skills_state.h"
#include "gamedata/item_table.h"
#include "graphics/mem8bit.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_scroll.h"
#include "protocol/requests/skillobj.h"
#include "ui/item_info_popup.h"
#include "ui/qm_noteform.h"
#include "ui/service_window.h"
#include "world/qm_role.h"

namespace {

constexpr uint32_t kBarbecueHoverMs = 400;

// The far edges are outside: a square of size 36 at 100 covers 100..135, so squares side by side
// share no point.
bool InSquare(int32_t x, int32_t y, int32_t left, int32_t top, int32_t size) {
  return x >= left && x < left + size && y >= top && y < top + size;
}

// Draws the part of frame that lies in the picture with the frame's
// top-left at (x, y), through the canvas (which clips to its surface).
void DrawFirePart(const Tqm_Mem8bit* pic, const TRect& frame, int32_t x, int32_t y) {
  // Cuts the frame to the picture and moves the target by what was cut at the left and top: a
  // frame starting at -5 is drawn from 0, five pixels further right. Without that shift the
  // picture would jump whenever a frame reaches over its edge.
  if (!pic || !pic->Pixels) return;
  const TRect part{std::max(frame.Left, 0), std::max(frame.Top, 0), std::min(frame.Right, pic->Width),
                   std::min(frame.Bottom, pic->Height)};
  if (part.Right <= part.Left || part.Bottom <= part.Top) return;
  WidgetCanvas().DrawMem(x + part.Left - frame.Left, y + part.Top - frame.Top, *pic, part, true);
}

template <class Set>
const Tqm_Mem8bit* BarbecuePicture(const Set& set, int index) {
  // An index outside the set gives null, which DrawFirePart takes as nothing to draw. DrawFire
  // relies on this for a grill value of 0, which arrives here as -1.
  if (index < 0 || static_cast<size_t>(index) >= set.size()) return nullptr;
  return set[static_cast<size_t>(index)].get();
}

}  // namespace

// ---- the food cells ----------------------------------------------------------------------

TDrel_BarbeImage::TDrel_BarbeImage(TDrel_Barbecue* form, int32_t column, int32_t row)
    : Tqm_Image(form), Form(form), Column(column), Row(row) {
  Visible = true;
  Enabled = true;
}

// The entry behind a cell depends on the scroll position: with top row 2, the cells of Row 1 show
// the entries of row 3. Dragging the cell does not change the result.
int32_t TDrel_BarbeImage::Index() const {
  return (Form->PagePos[TDrel_Barbecue::kPage - 1] + Row) * TDrel_Barbecue::kColumns + Column;
}

void TDrel_BarbeImage::Paint() {
  // Besides drawing, Paint decides whether the cell may be dragged, so it must leave the cell
  // alone while a drag is under way.
  if (Dragging) return;
  const int32_t index = Index();
  const bool shown = Form->IsFoodUsable(TDrel_Barbecue::kPage, index) && Form->IsFoodFree(TDrel_Barbecue::kPage, index);
  // The cell is locked and emptied first, and unlocked just for an entry that is usable and free.
  // A cell whose food was put on the grill or scrolled away thus loses its old picture and cannot
  // be dropped again.
  DragLocked = 1;
  Picture = 0;
  if (!shown) return;
  const TDrel_Barbecue::FoodEntry& e = Form->Food[static_cast<size_t>(index)];
  const TPoint o = ParentOrigin();
  WidgetCanvas().DrawItem(o.X + Left, o.Y + Top, e.ItemId, true);
  DragLocked = 0;
  Picture = e.ItemId;
  if (!Hovered || static_cast<uint32_t>(qm_NowTime - HoverAt) <= kBarbecueHoverMs) return;
  // Cleared before the popup opens, so that it is asked for once and not in each frame; MouseEnter
  // arms it again.
  Hovered = 0;
  item_info_popup::Show(e.ItemId, e.Word, e.ItemByte, o.X + Left, o.Y + Top, -1);
}

void TDrel_BarbeImage::MouseEnter() {
  // Repeated calls while hovering keep the first time; otherwise the 400 ms would start anew and
  // the popup would not come.
  if (Hovered) return;
  HoverAt = qm_NowTime;
  Hovered = 1;
}

void TDrel_BarbeImage::MouseLeave() {
  Hovered = 0;
  if (qm_MenuHandler) qm_MenuHandler->SetPopup(nullptr);
}

void TDrel_BarbeImage::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Image::MouseDown(shift, x, y);
  // A press ends the hover, so no item popup opens in the middle of a drag.
  Hovered = 0;
}

void TDrel_BarbeImage::MouseUp(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Image::MouseUp(shift, x, y);
  if (DragLocked) return;
  // Passes the mouse position on the screen, as FoodDropped compares with screen rectangles.
  Form->FoodDropped(Index(), MenuMouseX(), MenuMouseY());
}

// ---- the window ---------------------------------------------------------------------------

TDrel_Barbecue::TDrel_Barbecue() {
  SetBounds(110, 50, 599, 422);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Background = c.FindPicture("merc02");
  GridPicture = c.FindPicture("merc08");
  ScrollPicture = c.FindPicture("itmscrl");
  CellPicture = c.FindPicture("itmcell");
  Value = kPage;
  for (int32_t r = 0; r < kRows; ++r)
    for (int32_t col = 0; col < kColumns; ++col) {
      auto* cell = new TDrel_BarbeImage(this, col, r);
      // Relative to the window; Paint adds the parent's origin. Cells are 36 wide at steps of 40,
      // which leaves gaps of 4.
      cell->SetBounds(300 + 40 * col, 130 + 40 * r, 36, 36);
      Cells[static_cast<size_t>(r * kColumns + col)] = cell;
    }
  ScrollBar = new Tqm_ScrollBar(this);
  ScrollBar->SetBounds(501, 128, 26, 166);
  ScrollBar->UseWindowLook();
  ScrollBar->TrackWidth = 10;
  ScrollBar->TrackLength = 111;
  ScrollBar->SmallStep = 1;
  ScrollBar->OnChange = [this] { ScrollChanged(); };
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(555, 28, 16, 16);
  CloseButton->Picture = c.FindPicture("cls002");
  CloseButton->OnMouseDown = [this] { Close(); };
  Enabled = true;
  Visible = true;
}

TDrel_Barbecue::~TDrel_Barbecue() {
  // If the state still holds this window while it is being destroyed, the pointer is let go
  // without deleting; the owner would otherwise delete it a second time.
  if (SkillsState::Of(SkillsModule::Get()).Barbecue.get() == this) SkillsState::Of(SkillsModule::Get()).Barbecue.release();
}

bool TDrel_Barbecue::IsRoastable(uint16_t itemId) { return TDrel_ItemNpcManager::IsRoastable(itemId); }

void TDrel_Barbecue::SetGrillItems(std::string_view payload) {
  GrillIds.clear();
  GrillNames.clear();
  // Two bytes for each item, low byte first: 16 and 39 give 10000. A single byte left at the end
  // is ignored. The casts to uint8_t keep bytes from 128 up from turning negative.
  for (size_t at = 0; at + 1 < payload.size(); at += 2) {
    const auto id = static_cast<uint16_t>(static_cast<uint8_t>(payload[at]) | static_cast<uint8_t>(payload[at + 1]) << 8);
    GrillIds.push_back(id);
    GrillNames.push_back(gamedata::ItemRecordOfId(id).Name());
  }
}

void TDrel_Barbecue::AddGrillItem(uint16_t itemId) {
  GrillIds.push_back(itemId);
  GrillNames.push_back(gamedata::ItemRecordOfId(itemId).Name());
  // Rebuilding from the role also drops the mark PutOnGrill set, so the grid again shows what the
  // container really holds.
  RefreshFood();
}

void TDrel_Barbecue::RemoveGrillItem(uint16_t itemId) {
  const auto it = std::find(GrillIds.begin(), GrillIds.end(), itemId);
  if (it == GrillIds.end()) return;
  // Removes one item even if the same id lies on the grill several times. The name goes first,
  // because its place is computed from the iterator, which the erase in GrillIds makes invalid.
  GrillNames.erase(GrillNames.begin() + (it - GrillIds.begin()));
  GrillIds.erase(it);
}

void TDrel_Barbecue::Open(std::string_view payload) {
  SetGrillItems(payload);
  FireId = SkillsState::Of(SkillsModule::Get()).HighLevelSkill ? SkillsState::Of(SkillsModule::Get()).HighLevelSkill->ClickedTargetId : 0;
  FireSlot = SkillsState::Of(SkillsModule::Get()).ItemNpcManager
                 ? SkillsState::Of(SkillsModule::Get()).ItemNpcManager->FindItemNpc(FireId, TDrel_ItemNpc::kCampFire)
                 : -1;
  // The target has been used and is cleared, so that a later opening does not take the same fire
  // again without a new click.
  if (SkillsState::Of(SkillsModule::Get()).HighLevelSkill) SkillsState::Of(SkillsModule::Get()).HighLevelSkill->ClickedTargetId = 0;
  // The food has to be counted before the scroll bar is set, as its range comes from FoodCount.
  RefreshFood();
  UpdateScrollBar();
  RaiseServiceWindow(this, this);
}

void TDrel_Barbecue::Close() {
  // The server is told first, whichever way the window then goes: through the state's pointer if
  // that holds it, else by its own release.
  if (qm_MsgSender) SendLeaveBarbecue(*qm_MsgSender);
  GrillIds.clear();
  GrillNames.clear();
  if (SkillsState::Of(SkillsModule::Get()).Barbecue.get() == this)
    CloseServiceWindow(SkillsState::Of(SkillsModule::Get()).Barbecue);
  else ReleaseServiceWindow(this);
}

void TDrel_Barbecue::RefreshFood() {
  Food = {};
  FoodCount = 0;
  const Tqm_Role* role = qm_Role1;
  if (!role) return;
  const int used = std::min(role->UsedOf(4), static_cast<int>(Tqm_Role::kContainerSlots));
  for (int slot = 0; slot < used && FoodCount < kFoodCapacity; ++slot) {
    const RoleItemRec& s = role->Slot(4, slot);
    if (s.ItemId == 0 || !IsRoastable(s.ItemId)) continue;
    // Flag 1 is free, 3 is held back by its state; PutOnGrill adds 2 for food already sent. State
    // 0 and 128 give 1, while state 5 gives 3: still usable, but not shown in the grid.
    Food[FoodCount++] =
        FoodEntry{s.ItemId, s.Word, s.ItemByte, s.State, static_cast<uint8_t>(s.State == 0 || s.State == 128 ? 1 : 3)};
  }
}

void TDrel_Barbecue::UpdateScrollBar() {
  // Rounds up, so one entry more than a full row makes 2 rows and a highest position of 1. The
  // last row can therefore be scrolled to the top. No food gives 0 rows and position 0.
  const int32_t rows = (FoodCount + kColumns - 1) / kColumns;
  int32_t& highest = PageMax[kPage - 1];
  int32_t& top = PagePos[kPage - 1];
  highest = std::max(rows - 1, 0);
  // A list that got shorter pulls the old position back into range.
  top = std::clamp(top, 0, highest);
  ScrollBar->SetMax(highest);
  ScrollBar->SetPosition(top);
  ScrollBar->SetRange(0, highest, top);
}

void TDrel_Barbecue::ScrollChanged() {
  PagePos[kPage - 1] = std::clamp(ScrollBar->Position, 0, PageMax[kPage - 1]);
}

int32_t TDrel_Barbecue::GrillSlotAt(int32_t x, int32_t y) const {
  for (int32_t i = 0; i < kGrillSlots; ++i) {
    // Slots are returned from 1 on and -1 means none, unlike Selected and Hovered, which count
    // from 0.
    const auto& p = kSlotPos[static_cast<size_t>(i)];
    if (InSquare(x, y, Left + p[0], Top + p[1], kSlotSize)) return i + 1;
  }
  return -1;
}

bool TDrel_Barbecue::IsFoodUsable(int32_t page, int32_t index) const {
  if (page != kPage || index < 0 || index >= FoodCount) return false;
  const FoodEntry& e = Food[static_cast<size_t>(index)];
  // The top bit of the state is ignored: 143 counts as 15 and is usable, 144 counts as 16 and is
  // not.
  return e.ItemId != 0 && (e.State & 0x7F) < 16;
}

bool TDrel_Barbecue::IsFoodFree(int32_t page, int32_t index) const {
  return page == kPage && index >= 0 && index < FoodCount && Food[static_cast<size_t>(index)].Flag == 1;
}

void TDrel_Barbecue::FoodDropped(int32_t index, int32_t x, int32_t y) {
  // The fire's rectangle is in fixed screen coordinates, like the positions in DrawFire, and fits
  // the bounds set in the constructor; a window placed elsewhere needs both changed. A plain click
  // on a cell misses it: the first column starts at 110 + 300 = 410, right of 347.
  const bool onFire = x >= 241 && x < 347 && y >= 186 && y < 329;
  if (GrillSlotAt(x, y) != -1 || onFire) PutOnGrill(index);
}

void TDrel_Barbecue::PutOnGrill(int32_t index) {
  if (index < 0 || index >= FoodCount) return;
  // A grill of ten items is full; more than ten come only from the server's
  // list, which then decides.
  if (GrillIds.size() == static_cast<size_t>(kGrillSlots)) return;
  const TDrel_ItemNpc* fire =
      SkillsState::Of(SkillsModule::Get()).ItemNpcManager ? SkillsState::Of(SkillsModule::Get()).ItemNpcManager->Items(FireSlot) : nullptr;
  // The fire is looked up again for each item, as it may have gone since the window opened.
  // Nothing is marked or sent then.
  if (!fire) return;
  FoodEntry& e = Food[static_cast<size_t>(index)];
  // The food leaves the grid at the next painting and cannot be sent twice; the mark lasts until
  // RefreshFood rebuilds the list.
  e.Flag = 2;
  TDrel_ItemNpcManager::RoastItem(fire->Id, e.ItemId, e.ItemByte, e.Word);
}

// ---- drawing -----------------------------------------------------------------------------------

void TDrel_Barbecue::DrawFire() {
  const TDrel_ItemNpc* fire =
      SkillsState::Of(SkillsModule::Get()).ItemNpcManager ? SkillsState::Of(SkillsModule::Get()).ItemNpcManager->Items(FireSlot) : nullptr;
  if (!fire) return;
  // In both bytes 255 means no picture. The fire's size is the picture's index itself, while the
  // grill counts from 1, so grill 1 takes picture 0.
  const uint8_t size = fire->Value2, grill = fire->Value1;
  if (size != 255)
    DrawFirePart(BarbecuePicture(SkillsState::Of(SkillsModule::Get()).ItemNpcManager->FirePics, size), fire->FrameRectA, 250,
                 size == 0 ? 210 : 258);
  if (grill != 255)
    DrawFirePart(BarbecuePicture(SkillsState::Of(SkillsModule::Get()).ItemNpcManager->GrillPics, grill - 1), fire->FrameRectB, 230, 180);
}

void TDrel_Barbecue::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  if (Background != -1) c.DrawPicture(Background, Left, Top, true);
  // The fire is drawn right after the background, so that the grid and the grill's cells lie over
  // it.
  DrawFire();
  if (GridPicture != -1) c.DrawPictureRect(GridPicture, Left + 297, Top + 127, TRect{188, 32, 392, 200}, true);
  if (ScrollPicture != -1) c.DrawPicture(ScrollPicture, Left + 500, Top + 127, true);
  if (CellPicture != -1)
    for (const auto& p : kSlotPos) c.DrawPicture(CellPicture, Left + p[0], Top + p[1], true);
}

void TDrel_Barbecue::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  const int32_t mx = handler.MouseX, my = handler.MouseY;
  bool overGrill = false;
  // The server's list can be longer than the grill; the surplus is kept but has no place to be
  // drawn or clicked.
  const size_t shown = std::min(GrillIds.size(), static_cast<size_t>(kGrillSlots));
  for (size_t i = 0; i < shown; ++i) {
    const int32_t sx = Left + kSlotPos[i][0], sy = Top + kSlotPos[i][1];
    if (InSquare(mx, my, sx, sy, kSlotSize)) {
      overGrill = true;
      // The popup is asked for when the mouse comes to another slot, not in each frame it stays
      // there.
      if (static_cast<int32_t>(i) != Hovered) {
        item_info_popup::Show(GrillIds[i], 0, 200, sx - 10, sy - 144, -1);
        Hovered = static_cast<int32_t>(i);
      }
    }
    WidgetCanvas().DrawItem(sx + 3, sy + 3, GrillIds[i], true);
  }
  if (!overGrill && handler.Popup) {
    const bool inGrid = mx >= Left + 297 && mx <= Left + 501 && my >= Top + 127 && my <= Top + 295;
    // Over the grid the popup belongs to the food cells, which close it themselves in MouseLeave.
    // Without this exception it would be taken away in the next frame.
    if (!inGrid) {
      Hovered = -1;
      handler.SetPopup(nullptr);
    }
  }
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}

void TDrel_Barbecue::MouseDown(TShiftState, int32_t x, int32_t y) {
  Selected = -1;
  const size_t shown = std::min(GrillIds.size(), static_cast<size_t>(kGrillSlots));
  for (size_t i = 0; i < shown; ++i)
    if (InSquare(x, y, Left + kSlotPos[i][0], Top + kSlotPos[i][1], kSlotSize)) {
      Selected = static_cast<int32_t>(i);
      // Forgets the hovered slot, so that the popup is asked for again if the mouse stays on the
      // item.
      Hovered = -1;
      break;
    }
  if (Selected < 0) return;
  const uint16_t id = GrillIds[static_cast<size_t>(Selected)];
  const gamedata::ItemDataRec& rec = gamedata::ItemRecordOfId(id);
  // Added in 64 bits, so that a large load cannot overflow. Reaching the maximum exactly is
  // allowed: load 90 and weight 10 pass with a maximum of 100, weight 11 does not.
  if (qm_Role1 && int64_t{qm_Role1->GetLoad()} + rec.Weight() > int64_t{qm_Role1->GetMaxLoad()}) {
    AddNote("负重不足", 0);
    return;
  }
  // The item stays in GrillIds after the request; RemoveGrillItem takes it out.
  if (IsItemKind18To39(rec.Kind()) && qm_MsgSender) SendTakeFromGrill(*qm_MsgSender, FireId, id);
}

// ---- opener ---------------------------------------------------------------------------------------

void OpenBarbecue(std::string_view payload) {
  // An open window just gets the new list; its fire, food and scroll position stay.
  if (SkillsState::Of(SkillsModule::Get()).Barbecue) {
    SkillsState::Of(SkillsModule::Get()).Barbecue->SetGrillItems(payload);
    return;
  }
  SkillsState::Of(SkillsModule::Get()).Barbecue.reset(new TDrel_Barbecue());
  if (qm_MenuHandler) qm_MenuHandler->AddForm(SkillsState::Of(SkillsModule::Get()).Barbecue.get());
  SkillsState::Of(SkillsModule::Get()).Barbecue->Open(payload);
}

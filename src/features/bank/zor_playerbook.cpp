/*
 * Runs the home bookcase, a window with the carried manuals beside the stored ones, and handles
 * the answers that open, fill and change home furniture. FurnitureUseResult notes the furniture
 * number and makes the handle; the handle's constructor shows the window and sends a request, and
 * FurnitureContents later fills Store. Dragging a cell hands a manual to Store or asks Store to
 * take one out, and Close hides the window and drops the handle. The answers serve the cupboard
 * too, so contents and taken items are matched to a handle by the furniture's kind.
 */
#include "features/bank/zor_playerbook.h"

#include <algorithm>
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "features/bank/bank_module.h"
#include "features/bank/bank_state.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_scroll.h"
#include "protocol/requests/home.h"
#include "ui/qm_noteform.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// The furniture slot at the head of an answer: 1..120; any other ends the
// handling.
uint8_t FurnitureSlotAt(const FieldReader& r) {
  const uint8_t slot = r.U8(0, "furniture number");
  if (slot < 1 || slot > 120) r.BadValue(0, slot, "furniture number");
  return slot;
}

// The kind of a furniture number: 1..8 cupboards, 9..16 bookcases; 0 when
// the home's list does not know it.
int32_t BookFurnitureKind(uint8_t slot) {
  // Without the hook every furniture counts as unknown, and BookFurnitureInUse then goes by what
  // is open.
  return BankHooks.FurnitureKindOfSlot ? BankHooks.FurnitureKindOfSlot(slot) : 0;
}

// The furniture an answer for that number is for: 1 the cupboard, 2 the
// bookcase, 0 none open. An unknown kind goes to the one that is open.
int BookFurnitureInUse(uint8_t slot) {
  // A nonzero result promises that the matching handle exists, which is why the answers use it
  // without a test. A known kind does not fall over to the other furniture: kind 10 with just a
  // cupboard open gives 0. If both are open, an unknown kind goes to the cupboard.
  const int32_t kind = BookFurnitureKind(slot);
  if (kind >= 1 && kind <= 8) return BankState::Of(BankModule::Get()).PlayerBoxHandle ? 1 : 0;
  if (kind >= 9 && kind <= 16) return BankState::Of(BankModule::Get()).PlayerBookHandle ? 2 : 0;
  return BankState::Of(BankModule::Get()).PlayerBoxHandle ? 1 : BankState::Of(BankModule::Get()).PlayerBookHandle ? 2 : 0;
}

std::string BookItemName(uint16_t itemId) { return gamedata::ItemRecordOfId(itemId).Name(); }

Tqm_Button* BookShown(Tqm_Button* b) {
  b->OnMouseDown = [] { ZOR_PlayerBookHandle::Close(); };
  b->Enabled = true;
  b->SetVisible(true);
  return b;
}

Tqm_Button* BookButton(Tqm_Form* form, const char* picture, int32_t x, int32_t y, int32_t w, int32_t h) {
  return BookShown(NewPictureButton(form, picture, x, y, w, h));
}

}  // namespace

// ---- the window -----------------------------------------------------------------------

ZOR_PlayerBookItemForm::ZOR_PlayerBookItemForm() {
  SetBounds(150, 40, 527, 401);
  Enabled = true;
  Background = WidgetCanvas().FindPicture("home14");
  BookButton(this, "pad020", 227, 308, 74, 32);
  BookButton(this, "pad021", 344, 308, 74, 32);
  const auto dragEnd = [this](Tqm_GrBasic* sender, TObject*) { OnDragEnd(*static_cast<ZOR_HomeItemImage*>(sender)); };
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 2; ++x) {
      auto* cell = new ZOR_HomeItemImage(this, ZOR_HomeItemImage::kBag, x, y, 94 + 40 * x, 100 + 40 * y);
      // Source reads the handle at each call instead of keeping a copy, so a change in Manuals or
      // Store needs no update of the cells. False stands for an empty place or a closed bookcase.
      cell->Source = [x, y](uint16_t& id, uint16_t& word, uint8_t& itemByte) {
        if (!BankState::Of(BankModule::Get()).PlayerBookHandle) return false;
        const BookManual& m = BankState::Of(BankModule::Get()).PlayerBookHandle->Manual(x, y);
        id = m.ItemId, word = m.Word, itemByte = m.ItemByte;
        return m.ItemId != 0;
      };
      cell->OnEndDrag = dragEnd;
      ManualCells[static_cast<size_t>(y * 2 + x)] = cell;
    }
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 5; ++x) {
      auto* cell = new ZOR_HomeItemImage(this, ZOR_HomeItemImage::kStore, x, y, 202 + 41 * x, 100 + 40 * y);
      cell->Source = [this, x, y](uint16_t& id, uint16_t& word, uint8_t& itemByte) {
        if (!BankState::Of(BankModule::Get()).PlayerBookHandle) return false;
        // y is the row in view and FirstBookRow turns it into a store row: with 3, cell (2, 1)
        // reads place (2, 4).
        const HomePlace& p = BankState::Of(BankModule::Get()).PlayerBookHandle->Store.At(x, y + FirstBookRow);
        id = p.ItemId, word = p.Word, itemByte = p.ItemByte;
        return p.ItemId != 0;
      };
      cell->OnEndDrag = dragEnd;
      BookCells[static_cast<size_t>(y * 5 + x)] = cell;
    }
  Bar = new Tqm_ScrollBar(this);
  Bar->SetBounds(411, 98, 26, 166);
  Bar->UseWindowLook();
  Bar->OnChange = [this] { FirstBookRow = Bar->Position; };
  Bar->SetVisible(true);
  BookShown(NewCloseButton(this, 476, 30, 16, 16));
  // Uses Bar, so it has to come after the scroll bar is made.
  SetSizeMode(1);
}

ZOR_PlayerBookItemForm::~ZOR_PlayerBookItemForm() {
  if (BankState::Of(BankModule::Get()).PlayerBookItemForm.get() == this) BankState::Of(BankModule::Get()).PlayerBookItemForm.release();
}

// Mode 2 lets the first row go up to 4; with four rows in view that reaches row 7, so 8 rows of 5
// make 40 places. Other modes hold the view on the first 20. Either way it returns to the top.
void ZOR_PlayerBookItemForm::SetSizeMode(int32_t mode) {
  FirstBookRow = 0;
  Bar->SetRange(0, mode == 2 ? 4 : 0, 0);
}

// Acts on the dragged cell alone; the drop target is not looked at. The two ways differ: a stored
// manual joins the carried ones when FurnitureTaken reports it, while a carried one leaves its
// place at once.
void ZOR_PlayerBookItemForm::OnDragEnd(const ZOR_HomeItemImage& cell) {
  ZOR_PlayerBookHandle* book = BankState::Of(BankModule::Get()).PlayerBookHandle.get();
  if (!book) return;
  if (cell.Kind == ZOR_HomeItemImage::kStore) {
    if (book->Store.Count >= 1) book->Store.Take(cell.CellX, cell.CellY + FirstBookRow);
    return;
  }
  if (book->Store.Count >= HomeStorePlaces::kPlaces) return;
  BookManual& m = book->Manual(cell.CellX, cell.CellY);
  if (m.ItemId == 0) return;
  book->Store.Store(m.ItemId, m.Word, m.ItemByte);
  m.ItemId = 0;
}

void ZOR_PlayerBookItemForm::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  if (Background != -1) canvas.DrawPicture(Background, Left, Top, true);
  canvas.DrawText(2, Left + 240, Top + 50, 0, 0x001F, 0, 120, 24, "书   柜", true);
  canvas.DrawText(0, Left + 58, Top + 352, 0, 0xFFE0, 0, 240, 15, "请点选欲存放或提领的物品", true);
}

void ZOR_PlayerBookItemForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, Rect());
  DrawChildren(handler);
}

// ---- the state ------------------------------------------------------------------------

ZOR_PlayerBookHandle::ZOR_PlayerBookHandle() {
  // HomeFurnitureNumber must be set before this runs, as the request at the end sends it. The
  // window outlives the handle: it is made if missing, otherwise shown again, and the ZOrder test
  // keeps it from being added twice. Store stays empty until the contents arrive.
  Clear();
  if (!BankState::Of(BankModule::Get()).PlayerBookItemForm) BankState::Of(BankModule::Get()).PlayerBookItemForm.reset(new ZOR_PlayerBookItemForm());
  BankState::Of(BankModule::Get()).PlayerBookItemForm->SetVisible(true);
  if (qm_MenuHandler && qm_MenuHandler->ZOrder.IndexOf(BankState::Of(BankModule::Get()).PlayerBookItemForm.get()) < 0)
    qm_MenuHandler->AddForm(BankState::Of(BankModule::Get()).PlayerBookItemForm.get());
  if (qm_MsgSender) SendHomeRequest(*qm_MsgSender, 6, BankState::Of(BankModule::Get()).HomeFurnitureNumber);
}

ZOR_PlayerBookHandle::~ZOR_PlayerBookHandle() {
  if (BankState::Of(BankModule::Get()).PlayerBookHandle.get() == this) BankState::Of(BankModule::Get()).PlayerBookHandle.release();
}

// Copies the first manuals found in the third bag into the six places, packed without gaps because
// next moves on a hit alone; with eight carried, the last two do not appear. Without a role all
// places stay empty.
void ZOR_PlayerBookHandle::Clear() {
  Store.Clear();
  Manuals.fill(BookManual{});
  if (!qm_Role1) return;
  const int32_t used = std::clamp(qm_Role1->UsedSlots[2], 0, Tqm_Role::kContainerSlots);
  size_t next = 0;
  for (int32_t i = 0; i < used && next < Manuals.size(); ++i) {
    const RoleItemRec& s = qm_Role1->Bags[2][static_cast<size_t>(i)];
    if (s.ItemId == 0 || !IsManualItem(s.ItemId)) continue;
    Manuals[next++] = BookManual{s.ItemId, s.Word, s.ItemByte};
  }
}

// Fills the first empty place; with all six taken, nothing changes and the manual is not shown.
void ZOR_PlayerBookHandle::PutBackManual(uint16_t itemId, uint16_t word, uint8_t itemByte) {
  for (BookManual& m : Manuals)
    if (m.ItemId == 0) {
      m = BookManual{itemId, word, itemByte};
      return;
    }
}

void ZOR_PlayerBookHandle::Close() {
  if (BankState::Of(BankModule::Get()).PlayerBookItemForm) {
    BankState::Of(BankModule::Get()).PlayerBookItemForm->SetVisible(false);
    if (qm_MenuHandler) {
      qm_MenuHandler->RemoveForm(BankState::Of(BankModule::Get()).PlayerBookItemForm.get());
      qm_MenuHandler->AddHideForm(BankState::Of(BankModule::Get()).PlayerBookItemForm.get());
    }
  }
  // HomeFurnitureNumber is not cleared on closing, so the request after the reset can still name
  // the furniture.
  BankState::Of(BankModule::Get()).PlayerBookHandle.reset();
  if (qm_MsgSender) SendHomeBoxRequest(*qm_MsgSender, 14, BankState::Of(BankModule::Get()).HomeFurnitureNumber);
}

// ---- the answers ----------------------------------------------------------------------

void FurnitureUseResult(std::string_view rest) {
  FieldReader r(rest, "furniture use (0xBB 5)");
  const uint8_t slot = FurnitureSlotAt(r);
  const uint8_t result = r.U8(1, "result");
  if (result == 1) {
    // Only an opening is the furniture in use.
    BankState::Of(BankModule::Get()).HomeFurnitureNumber = slot;
    const int32_t kind = BookFurnitureKind(slot);
    if (kind >= 1 && kind <= 8) {
      BankState::Of(BankModule::Get()).PlayerBoxHandle.reset();
      BankState::Of(BankModule::Get()).PlayerBoxHandle.reset(new ZOR_PlayerBoxHandle());
    } else if (kind >= 9 && kind <= 16) {
      // Emptying first makes the old handle go before the new one is built; a lone reset(new ...)
      // would run the new constructor while the old handle still exists.
      BankState::Of(BankModule::Get()).PlayerBookHandle.reset();
      BankState::Of(BankModule::Get()).PlayerBookHandle.reset(new ZOR_PlayerBookHandle());
    } else {
      LogWarning("furniture use (0xBB 5): furniture " + std::to_string(BankState::Of(BankModule::Get()).HomeFurnitureNumber) +
                 " of kind " + std::to_string(kind) + " keeps nothing");
    }
  } else if (result == 2) {
    const int32_t id = r.NonNegativeI32(2, "player id");
    // A player the manager cannot find gives no note.
    if (const Tqm_Player* p = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr)
      AddNote(p->Name + "正在使用此家俱", 0);
  } else if (result == 3) {
    AddNote("您无权使用此柜", 0);
  }
}

void FurnitureContents(std::string_view rest) {
  FieldReader r(rest, "furniture contents (0xBB 6)");
  const uint8_t slot = FurnitureSlotAt(r);
  const std::string_view records = r.Rest(1, "records");
  const int32_t kind = BookFurnitureKind(slot);
  // In each group of eight the first four kinds use mode 2: a bookcase of kind 10 scrolls, one of
  // kind 14 does not. An unknown kind 0 gets mode 1.
  switch (BookFurnitureInUse(slot)) {
    case 1:
      if (BankState::Of(BankModule::Get()).PlayerBoxItemForm)
        BankState::Of(BankModule::Get()).PlayerBoxItemForm->SetSizeMode(kind >= 1 && kind <= 4 ? 2 : 1);
      BankState::Of(BankModule::Get()).PlayerBoxHandle->Store.Fill(records);
      break;
    case 2:
      if (BankState::Of(BankModule::Get()).PlayerBookItemForm)
        BankState::Of(BankModule::Get()).PlayerBookItemForm->SetSizeMode(kind >= 9 && kind <= 12 ? 2 : 1);
      BankState::Of(BankModule::Get()).PlayerBookHandle->Store.Fill(records);
      break;
    default: break;
  }
}

void FurnitureStored(std::string_view rest) {
  FieldReader r(rest, "furniture stored (0xBB 7)");
  FurnitureSlotAt(r);
  // The furniture number alone reports nothing.
  if (r.Size() == 1) return;
  const uint16_t id = r.U16(1, "item id");
  r.U16(3, "amount");
  // The store itself counted the place: the answer only reports it.
  AddNote("您已经成功存入" + BookItemName(id), 0);
}

void FurnitureTaken(std::string_view rest) {
  FieldReader r(rest, "furniture taken (0xBB 8)");
  const uint8_t slot = FurnitureSlotAt(r);
  const uint16_t id = r.U16(1, "item id");
  const uint16_t word = r.U16(3, "item word");
  const uint8_t itemByte = r.U8(5, "item byte");
  const int use = BookFurnitureInUse(slot);
  // The count drops here, when the answer reports the taking, and the tests keep it from going
  // below 0. The note at the end appears even if neither furniture is open.
  if (use == 1) {
    if (BankState::Of(BankModule::Get()).PlayerBoxHandle->Store.Count > 0) --BankState::Of(BankModule::Get()).PlayerBoxHandle->Store.Count;
  } else if (use == 2 && BankState::Of(BankModule::Get()).PlayerBookHandle->Store.Count > 0) {
    // A manual taken out of a bookcase that holds one goes back among the
    // six carried.
    --BankState::Of(BankModule::Get()).PlayerBookHandle->Store.Count;
    BankState::Of(BankModule::Get()).PlayerBookHandle->PutBackManual(id, word, itemByte);
  }
  AddNote("您已经成功提出" + BookItemName(id), 0);
}

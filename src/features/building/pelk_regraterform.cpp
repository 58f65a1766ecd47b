/*
 * Lists the items a stall may buy, marks those already wanted and turns a press on a row into a
 * want request. Received orders go in through ClearSlots and AddSlot; Open then builds the
 * catalogue and matches the orders to it, so they must be in place before that. MouseDown stores
 * the pressed row in ChosenRow, from which SendWant takes the item. Positions is kept apart from
 * Slots: a number is taken when its request is made and returned by FreePosition. The page
 * buttons, the thumb, drawing and hit testing all work from FirstRow.
 */
#include "features/building/pelk_regraterform.h"

#include <algorithm>

#include "base/qm_bytes.h"
#include "base/qm_textutil.h"
#include "features/building/building_state.h"
#include "features/building/home_buttons.h"
#include "features/building/pelk_furnitureitemimage.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/pelk_inputqform.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_scroll.h"
#include "protocol/requests/home.h"
#include "ui/qm_noteform.h"
#include "ui/service_window.h"

namespace {

// The purchasable item ids, inclusive ranges.
constexpr struct {
  uint16_t first, last;
} kPurchasableIds[] = {
    {11001, 11126}, {12001, 12121}, {13001, 13033}, {13035, 13058}, {13061, 13061}, {14001, 14049}, {15001, 15072},
    {16001, 16033}, {18001, 18022}, {18024, 18047}, {18049, 18055}, {20001, 20028}, {20030, 20044}, {20046, 20046},
    {22001, 22019}, {22021, 22028}, {22030, 22031}, {22033, 22051}, {22053, 22053}, {23001, 23030}, {24001, 24017},
    {24019, 24024}, {25001, 25026}, {25028, 25041}, {25043, 25043}, {26001, 26034}, {26036, 26059}, {26061, 26061},
    {27001, 27058}, {27068, 27078}, {27080, 27113}, {27115, 27122}, {28001, 28041}, {28043, 28051}, {28053, 28143},
    {29001, 29016}, {30001, 34006}, {35052, 35053}, {37001, 37012}, {38001, 38004}, {38101, 38105}, {40295, 40306},
    {40331, 40333}, {40478, 40481}, {40497, 40499}, {40515, 40515}, {40788, 40797}, {40805, 40813}, {40822, 40826},
    {40917, 40917}, {42001, 42020}, {43001, 43020}, {44001, 44356}, {45001, 45017}, {46001, 46012}, {48004, 48009},
    {52001, 52019}, {54001, 54010}, {54012, 54012}, {54014, 54017}, {55001, 55048}, {55601, 55605}, {55701, 55717},
};

// The price value of an item record.
constexpr size_t kRegraterPriceOffset = 179;

}  // namespace

// Scans every range, so their order in the table doesn't matter. An id in a gap is refused: 13034
// falls between 13033 and 13035. A single id is a range with equal ends.
bool TPelk_RegraterForm::IsPurchasable(uint16_t id) {
  for (const auto& r : kPurchasableIds)
    if (id >= r.first && id <= r.last) return true;
  return false;
}

// For example "A)Sword" gives "Sword", and "A_1Sword" gives "Sword" too, since the character
// following the underscore is dropped with it. A bracket wins over an underscore even when it
// comes later.
std::string TPelk_RegraterForm::CatalogueName(const std::string& name) {
  // Character starts: a byte of 0x81 or above leads a two-byte character.
  auto charLength = [&name](size_t at) -> size_t {
    // A lead byte that ends the name counts as one byte, which keeps the walk from stepping past
    // the end.
    return static_cast<uint8_t>(name[at]) >= 0x81 && at + 1 < name.size() ? 2 : 1;
  };
  size_t paren = std::string::npos, bar = std::string::npos;
  for (size_t at = 0; at < name.size(); at += charLength(at)) {
    if (name[at] == ')' && paren == std::string::npos) paren = at;
    if (name[at] == '_' && bar == std::string::npos) bar = at;
  }
  size_t start = 0;
  if (paren != std::string::npos) {
    start = paren + 1;
  } else if (bar != std::string::npos) {
    // The mark and the character after it; a mark ending the name leaves
    // the start past its end (an empty name).
    start = bar + 1;
    start += start < name.size() ? charLength(start) : 1;
  }
  // A start exactly at the end keeps the whole name, so "Sword)" stays "Sword)". A start beyond it
  // gives an empty name: for "Sword_" the start becomes 7 with a size of 6.
  std::string kept = start < name.size() ? name.substr(start) : start == name.size() ? name : std::string();
  return CutAtCharacter(kept, 12);
}

// Works in three passes: collect the rows, copy between slots and rows, then mark positions.
// Clearing the catalogue drops the old Wanted marks, so they come back only from the slots.
// Positions is not cleared, so numbers taken by SendWant survive a rebuild.
void TPelk_RegraterForm::BuildCatalogue() {
  Catalogue.clear();
  // Records count from 1. The index is held within both the loaded count and the table's capacity.
  for (size_t i = 1; i <= gamedata::ItemCount && i <= gamedata::kItemCapacity; ++i) {
    if (Catalogue.size() >= kCatalogueMax) break;
    const gamedata::ItemDataRec& rec = gamedata::ItemRecords[i];
    const uint16_t id = rec.ItemId();
    if (!IsPurchasable(id) || (rec.Kind() != 1 && rec.Kind() != 2)) continue;
    PurchaseCatalogueEntry e;
    e.Name = CatalogueName(rec.Name());
    e.ItemId = id;
    e.ItemByte = rec.U8(173);
    e.PriceValue = rec.U32(kRegraterPriceOffset);
    Catalogue.push_back(std::move(e));
  }
  for (size_t s = 0; s < SlotCount; ++s) {
    PurchaseWantSlot& slot = Slots[s];
    for (PurchaseCatalogueEntry& e : Catalogue) {
      if (e.ItemId == 0) break;
      // Only the first row with the slot's item is filled in. If two slots hold the same item, the
      // later one's quantity and amount remain in that row.
      if (e.ItemId != slot.ItemId) continue;
      e.Quantity = slot.Quantity;
      e.Amount = slot.Amount;
      e.Wanted = 1;
      // The row's name may have 12 bytes but a slot's only 10, so it is cut once more, again
      // without splitting a character.
      slot.Name = CutAtCharacter(e.Name, 10);
      slot.ItemByte = e.ItemByte;
      slot.PriceValue = e.PriceValue;
      break;
    }
  }
  // A wanted catalogue entry marks the position of the first slot of its
  // item as taken.
  for (const PurchaseCatalogueEntry& e : Catalogue) {
    if (!e.Wanted) continue;
    for (size_t s = 0; s < SlotCount; ++s) {
      if (Slots[s].ItemId != e.ItemId) continue;
      const uint8_t p = Slots[s].Position;
      // AddSlot stores the position unchecked, so the range is tested before it becomes an index.
      // Position 5 puts 5 into entry 4.
      if (p >= 1 && p <= kSlots) Positions[p - 1] = p;
      break;
    }
  }
}

// The catalogue must be built before the row counts are taken from it. With FirstRow at 0, a
// catalogue of 7 rows shows 7 and one of 30 shows 10.
void TPelk_RegraterForm::Open() {
  BuildCatalogue();
  RowCount = static_cast<int32_t>(Catalogue.size());
  RowsShown = FirstRow + kRowsShown > RowCount ? RowCount : kRowsShown;
  Visible = true;
  RaiseServiceWindow(this, this);
}

TPelk_RegraterForm::TPelk_RegraterForm() {
  SetBounds(135, 58, 571, 418);
  Enabled = true;
  Visible = true;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Background = c.FindPicture("home10");
  Decoration = c.FindPicture("home20");
  ThumbPicture = c.FindPicture("scr003");
  CloseButton = HomeCloseButton(this, "cls002", 463, 36, 16, 16, [this] { CloseClick(); });
  HomeButton(this, "pad002", 356, 83, 16, 20, [this] { PageUp(); });
  HomeButton(this, "pad003", 356, 329, 16, 20, [this] { PageDown(); });
  Thumb = new Tqm_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->Picture = ThumbPicture;
  Thumb->SetBounds(351, kThumbLowest, 10, 10);
  // PlaceThumb and ThumbMoved convert with these same two limits; a different range here would put
  // the thumb and the rows out of step.
  Thumb->MinPos = kThumbLowest;
  Thumb->MaxPos = kThumbHighest;
  Thumb->Visible = true;
  // Dragging changes only the first row. The release then moves the thumb to the exact place of
  // that row.
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  // Cells are stored row by row: row 2, column 1 is cell 5, at x 443 and y 168.
  for (int32_t row = 0; row < 6; ++row)
    for (int32_t column = 0; column < 2; ++column)
      Cells[static_cast<size_t>(row * 2 + column)] =
          new TPelk_FurnitureItemImage(this, column, row, 403 + 40 * column, 88 + 40 * row);
  if (BuildingState::Of(BuildingModule::Get()).HomeHandle) {
    // Stays at 2 until CloseClick sets it back to 1.
    BuildingState::Of(BuildingModule::Get()).HomeHandle->ItemCellMode = 2;
    BuildingState::Of(BuildingModule::Get()).HomeHandle->CellsCreated = 1;
  }
}

TPelk_RegraterForm::~TPelk_RegraterForm() {
  // Compared first so that a newer window held by the state isn't let go when an older one is
  // destroyed.
  if (BuildingState::Of(BuildingModule::Get()).RegraterForm.get() == this) BuildingState::Of(BuildingModule::Get()).RegraterForm.release();
}

void TPelk_RegraterForm::ClearSlots() {
  // Positions is left alone, so emptying the list doesn't free any number.
  Slots.fill(PurchaseWantSlot{});
  SlotCount = 0;
}

// The name, item byte and price stay blank until BuildCatalogue finds the item's row. Repeated
// items or positions are not refused.
bool TPelk_RegraterForm::AddSlot(uint8_t position, uint16_t itemId, uint32_t quantity, uint32_t amount) {
  if (SlotCount >= kSlots) return false;
  PurchaseWantSlot& slot = Slots[SlotCount++];
  slot.Position = position;
  slot.ItemId = itemId;
  slot.Quantity = quantity;
  slot.Amount = amount;
  return true;
}

void TPelk_RegraterForm::CloseClick() {
  // Keeps a repeated click from sending the close message twice.
  if (closed_) return;
  if (BuildingState::Of(BuildingModule::Get()).HomeHandle) BuildingState::Of(BuildingModule::Get()).HomeHandle->ItemCellMode = 1;
  CloseHomeWindow(BuildingState::Of(BuildingModule::Get()).RegraterForm, this, closed_);
  if (Tqm_MsgSender* sender = HomeSender()) SendPurchaseStallClose(*sender);
}

int32_t TPelk_RegraterForm::RowAt(int32_t x, int32_t y) const {
  for (int32_t i = 0; i < RowsShown; ++i) {
    // Rows are 27 pixels apart and 16 high, so y 120 falls in the second row shown, 114 to 129.
    // After a page down the result can lie past the catalogue's end, so callers must check it.
    const int32_t top = 87 + 27 * i;
    if (x >= 134 && x < 224 && y >= top && y < top + 16) return FirstRow + i;
  }
  return -1;
}

void TPelk_RegraterForm::MouseDown(TShiftState, int32_t x, int32_t y) {
  if (!BuildingState::Of(BuildingModule::Get()).HomeHandle) return;
  TPelk_homeHandle& h = *BuildingState::Of(BuildingModule::Get()).HomeHandle;
  // This refusal and the next come before the row is looked up, so they answer a press that hits
  // no row as well.
  if (!h.IsOwnPlayer(h.StallKeeper())) return AddNote("你不是收购摊主人 无法点选此栏位", 0);
  size_t wanted = 0;
  for (const PurchaseCatalogueEntry& e : Catalogue)
    if (e.Wanted) ++wanted;
  if (wanted >= kSlots) return AddNote("你已经超过收购数量", 0);
  const int32_t mx = (qm_MenuHandler ? qm_MenuHandler->MouseX : x) - Left;
  const int32_t my = (qm_MenuHandler ? qm_MenuHandler->MouseY : y) - Top;
  const int32_t row = RowAt(mx, my);
  if (row < 0 || static_cast<size_t>(row) >= Catalogue.size()) return;
  // Stored before the Wanted test, so a refused row becomes the chosen one too.
  ChosenRow = row;
  if (Catalogue[static_cast<size_t>(row)].Wanted)
    return AddNote("此物品已经点选过 若要更改数量或金钱请先删除此物品 再点选", 0);
  OpenPurchaseQuantity();
}

bool TPelk_RegraterForm::SendWant(uint32_t quantity, uint32_t amount) {
  // The row was chosen earlier and the catalogue may have been rebuilt since, so it is checked
  // again.
  if (ChosenRow < 0 || static_cast<size_t>(ChosenRow) >= Catalogue.size()) return false;
  for (size_t p = 1; p <= kSlots; ++p) {
    if (Positions[p - 1] != 0) continue;
    // Marked before any reply, so that a second request made meanwhile gets another number. With 1
    // and 3 taken, the next request gets 2.
    Positions[p - 1] = static_cast<int32_t>(p);
    // The quantity travels as 16 bits, so it has to be at most 65535; the amount keeps its 32
    // bits.
    if (Tqm_MsgSender* sender = HomeSender())
      SendPurchaseStallWant(*sender, PackWord(Catalogue[static_cast<size_t>(ChosenRow)].ItemId) +
                  PackWord(static_cast<uint16_t>(quantity)) + PackLong(amount) + static_cast<char>(p));
    return true;
  }
  return false;
}

void TPelk_RegraterForm::PageUp() {
  // A first row below 10 goes straight to 0: from 14 the steps are 4, then 0.
  if (FirstRow > 0) FirstRow = FirstRow >= kRowsShown ? FirstRow - kRowsShown : 0;
  PlaceThumb();
}

void TPelk_RegraterForm::PageDown() {
  // With 25 rows the steps are 0, 10 and 20, the last page holding only 5 rows. At 20 the test 15
  // > 20 stops further paging.
  if (RowCount - kRowsShown > FirstRow) FirstRow += kRowsShown;
  PlaceThumb();
}

// With 25 rows and first row 10 the thumb goes to 107 + 199 * 10 / 15 = 239. First row 20 would
// give 372 and is held at 306. The row test also avoids dividing by zero at exactly 10 rows.
void TPelk_RegraterForm::PlaceThumb() {
  // A page down may pass the last full view: the thumb stays on its track.
  ThumbTop = RowCount > kRowsShown
                 ? std::min(kThumbHighest,
                            kThumbLowest + (kThumbHighest - kThumbLowest) * FirstRow / (RowCount - kRowsShown))
                 : kThumbLowest;
  if (Thumb) Thumb->Top = ThumbTop;
}

void TPelk_RegraterForm::ThumbMoved() {
  if (!Thumb) return;
  ThumbTop = Thumb->Top;
  if (RowCount <= kRowsShown) return;
  // The reverse of PlaceThumb, rounded down: a thumb at 239 with 25 rows gives first row 9, and
  // the lowest end of the track gives 15, the last full view.
  FirstRow = (ThumbTop - kThumbLowest) * (RowCount - kRowsShown) / (kThumbHighest - kThumbLowest);
}

void TPelk_RegraterForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Background, Left, Top, true);
  c.DrawPicture(Decoration, Left + 288, Top + 79, true);
  c.DrawText(2, Left + 226, Top + 20, 0, 0x001F, 0, 200, 24, "收购摊", true);
  const struct {
    const char* text;
    int32_t x;
  } heads[] = {{"项目", 90}, {"品    名", 150}, {"数量", 235}, {"金额", 276}};
  for (const auto& head : heads) c.DrawText(0, Left + head.x, Top + 62, 0, 0xFFE0, 0, 100, 20, head.text, true);
  const int32_t lit = RowAt(MenuMouseX() - Left, MenuMouseY() - Top);
  for (int32_t i = 0; i < RowsShown; ++i) {
    const int32_t row = FirstRow + i;
    // Leaves the lines of a short last page blank, as RowsShown isn't reduced by paging.
    if (row < 0 || static_cast<size_t>(row) >= Catalogue.size()) continue;
    const PurchaseCatalogueEntry& e = Catalogue[static_cast<size_t>(row)];
    const int32_t y = Top + 87 + 27 * i;
    const bool on = row == lit;
    const uint16_t colour = on ? 0xFFE0 : 0xFFFF;
    const uint16_t back = on ? 0xF800 : 0;
    c.DrawText(0, Left + 88, y, 0, colour, back, 60, 20, std::to_string(row + 1), !on);
    // A wanted item's name always has the colour that other names get only under the mouse.
    c.DrawText(0, Left + 134, y, 0, e.Wanted ? 0xFFE0 : colour, back, 100, 20, e.Name, !on);
    c.DrawText(0, Left + 235, y, 0, colour, back, 60, 20, std::to_string(e.Quantity), !on);
    c.DrawText(0, Left + 276, y, 0, colour, back, 80, 20, std::to_string(e.Amount), !on);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

// Touches neither the slot nor the catalogue row of the order. A position that was already free
// also returns true.
bool TPelk_RegraterForm::FreePosition(uint8_t position) {
  if (position < 1 || position > kSlots) return false;
  Positions[position - 1] = 0;
  return true;
}

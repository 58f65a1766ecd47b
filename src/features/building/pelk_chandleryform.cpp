/*
 * Runs both sides of a sales stall: the keeper's window, where bag items are offered or goods
 * taken back, and the buyer's window, where goods go into a basket. Both build on the same
 * scrolling row list, so FitRows has to run before rows can be drawn or hit. State that other
 * windows need, such as the goods count, the item put up and the row to take back, travels through
 * the home handle. The keeper's presses only fill that handle and open an input or confirm window;
 * the buyer's choices stay local until BuyClick sends them.
 */
#include "features/building/pelk_chandleryform.h"

#include <algorithm>
#include <utility>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "base/qm_textutil.h"
#include "features/building/building_state.h"
#include "features/building/home_buttons.h"
#include "features/building/pelk_furnitureitemimage.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/pelk_inputform.h"
#include "features/building/pelk_okcancelform.h"
#include "features/building/pelk_permitfrilistform.h"
#include "features/items/items_module.h"
#include "graphics/memsur.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/qm_scroll.h"
#include "graphics/widgets/qm_tabbutton.h"
#include "protocol/requests/home.h"
#include "ui/qm_noteform.h"
#include "ui/service_window.h"
#include "world/qm_role.h"

namespace {

// The title and the three column heads that both stall windows share. The column offsets are
// relative to the window's left edge, so each caller passes the layout of its own background.
void DrawStallHeads(int32_t left, int32_t top, int32_t y, int32_t numberX, int32_t nameX, int32_t priceX) {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawText(2, left + 256, top + 20, 0, 0x001F, 0, 200, 24, "贩卖摊", true);
  c.DrawText(0, left + numberX, top + y, 0, 0xFFE0, 0, 100, 20, "项目", true);
  c.DrawText(0, left + nameX, top + y, 0, 0xFFE0, 0, 100, 20, "品    名", true);
  c.DrawText(0, left + priceX, top + y, 0, 0xFFE0, 0, 100, 20, "金额", true);
}

}  // namespace

// ---- the rows ---------------------------------------------------------------------

void TPelk_StallRows::FitRows(int32_t count) {
  RowCount = count;
  RowsShown = TopRow + kRowsShown <= count ? kRowsShown : count;
}

void TPelk_StallRows::RowUp() {
  if (TopRow > 0) --TopRow;
  PlaceThumb();
}

void TPelk_StallRows::RowDown() {
  // Stops when the last ten rows are in view: with 30 goods TopRow ends at 20, and with ten or
  // fewer it does not move.
  if (RowCount - kRowsShown > TopRow) ++TopRow;
  PlaceThumb();
}

void TPelk_StallRows::MakeThumb(int32_t x, int32_t top, int32_t lowest, int32_t highest) {
  // The thumb is moved from two sides: a drag calls ThumbMoved, which turns pixels into a row, and
  // the release calls PlaceThumb, which turns the row back into pixels. The release therefore
  // snaps the thumb to the exact place of the row reached.
  Thumb = new Tqm_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->Picture = WidgetCanvas().FindPicture("scr003");
  Thumb->SetBounds(x, top, 10, 10);
  Thumb->MinPos = lowest;
  Thumb->MaxPos = highest;
  Thumb->Visible = true;
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
}

void TPelk_StallRows::ThumbMoved() {
  // Besides skipping lists that fit, this keeps the division below from meeting a zero travel
  // length.
  if (!Thumb || RowCount <= kRowsShown || Thumb->MaxPos <= Thumb->MinPos) return;
  // Multiplies before dividing so that integer division keeps its precision. With 30 goods and a
  // travel of 109 to 310, a thumb at 210 gives 101 * 20 / 201 = 10.
  TopRow = (Thumb->Top - Thumb->MinPos) * (RowCount - kRowsShown) / (Thumb->MaxPos - Thumb->MinPos);
}

void TPelk_StallRows::PlaceThumb() {
  if (!Thumb) return;
  // The inverse of ThumbMoved: TopRow 10 of 30 goods on a travel of 109 to 310 gives 109 + 201 *
  // 10 / 20 = 209. The row count test also protects the divisor, which would be zero at exactly
  // ten goods.
  Thumb->Top = RowCount > kRowsShown
                   ? Thumb->MinPos + (Thumb->MaxPos - Thumb->MinPos) * TopRow / (RowCount - kRowsShown)
                   : Thumb->MinPos;
}

int32_t TPelk_StallRows::RowAt(int32_t x, int32_t y, int32_t left, int32_t right, int32_t top) const {
  for (int32_t i = 0; i < RowsShown; ++i) {
    // Rows are 27 pixels apart but only the upper 16 react, so a point in the 11 pixel gap hits no
    // row. With top 87 the third shown row covers y 141 to 156, and with TopRow 5 it returns 7.
    const int32_t rowTop = top + 27 * i;
    if (x >= left && x < right && y >= rowTop && y < rowTop + 16) return TopRow + i;
  }
  return -1;
}

void TPelk_StallRows::DrawRows(int32_t top, int32_t numberX, int32_t nameX, int32_t priceX, int32_t hitLeft,
                               int32_t hitRight) {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  // The hit test runs once per draw with the caller's band. That band and top must equal the ones
  // used in the window's MouseDown, or the lit row would differ from the row a press acts on.
  const int32_t lit = RowAt(MenuMouseX() - Left, MenuMouseY() - Top, hitLeft, hitRight, top);
  for (int32_t i = 0; i < RowsShown; ++i) {
    const int32_t row = TopRow + i;
    // The bound against kRows keeps the array access valid whatever the scroll figures say, and
    // rows not in use leave their line blank.
    if (row < 0 || static_cast<size_t>(row) >= kRows || !Entries[static_cast<size_t>(row)].Used) continue;
    const StallSaleEntry& e = Entries[static_cast<size_t>(row)];
    const bool on = row == lit;
    const uint16_t colour = on ? 0xFFE0 : 0xFFFF;
    const uint16_t back = on ? 0xF800 : 0;
    const int32_t y = Top + top + 27 * i;
    c.DrawText(0, Left + numberX, y, 0, colour, back, 40, 20, std::to_string(e.Number), !on);
    // Only the name turns yellow for a chosen row, so a choice stays visible without the red
    // ground of the row under the mouse.
    c.DrawText(0, Left + nameX, y, 0, e.Chosen ? 0xFFE0 : colour, back, 100, 20, e.Name, !on);
    c.DrawText(0, Left + priceX, y, 0, colour, back, 80, 20, std::to_string(e.Price), !on);
  }
}

// ---- the keeper's bag cells ----------------------------------------------------------------

TPelk_ItemImage::TPelk_ItemImage(Tqm_GrBasic* parent, int32_t column, int32_t row)
    : Tqm_Image(parent), Column(column), Row(row) {
  // Cells are 36 pixels wide on a 40 pixel grid, which leaves a gap of 4 between neighbours.
  SetBounds(84 + 40 * column, 111 + 40 * row, 36, 36);
  Enabled = true;
  Visible = true;
}

int32_t TPelk_ItemImage::BagOf() const {
  return BuildingState::Of(BuildingModule::Get()).ChandleryForm ? BuildingState::Of(BuildingModule::Get()).ChandleryForm->SelectedTab : 0;
}

// Maps the cell to a bag slot through the selected tab's first row, so scrolling moves no cells;
// it only changes the slot each one stands for. With first row 2, the cell at row 1, column 3
// shows slot (2 + 1) * 5 + 3 = 18. A result of -1 means that no bag is selected.
int32_t TPelk_ItemImage::SlotOf() const {
  const int32_t bag = BagOf();
  if (bag < 1 || bag > 4) return -1;
  return (BuildingState::Of(BuildingModule::Get()).ChandleryForm->BagFirstRow[static_cast<size_t>(bag - 1)] + Row) * 5 + Column;
}

void TPelk_ItemImage::Paint() {
  if (Dragging) return;
  // Locked first and unlocked only once an item has been drawn, so a cell that leaves early
  // through one of the checks below stays locked.
  DragLocked = 1;
  const int32_t bag = BagOf(), slot = SlotOf();
  // SlotOf can point past the used slots, since the last bag row may be only partly filled; the
  // range is tested before the slot is read.
  if (!qm_Role1 || slot < 0 || slot >= qm_Role1->UsedOf(bag) || !qm_Role1->IsSlotUsable(bag, slot)) return;
  const RoleItemRec& item = qm_Role1->Slot(bag, slot);
  if (item.ItemId == 0) return;
  const TPoint o = ParentOrigin();
  WidgetCanvas().DrawItem(o.X + Left, o.Y + Top, item.ItemId, true);
  DragLocked = 0;
  Picture = item.ItemId;
  // The description appears from painting, not from a mouse event: each paint compares the time
  // since MouseEnter with 401 ms. InfoShown then keeps it from being requested again on every
  // paint.
  if (Hovering && !InfoShown && MsSince(HoverStart) >= 401) {
    Hovering = false;
    InfoShown = true;
    ItemsModule::Get().ShowItemInfo(item.ItemId, item.Word, item.ItemByte, o.X + Left, o.Y + Top, -1);
  }
}

void TPelk_ItemImage::MouseEnter() {
  // A repeated enter must not restart the clock, or the rest time would never be reached.
  if (Hovering) return;
  Hovering = true;
  InfoShown = false;
  HoverStart = qm_NowTime;
}

void TPelk_ItemImage::MouseLeave() {
  Hovering = false;
  InfoShown = false;
  if (qm_MenuHandler) qm_MenuHandler->SetPopup(nullptr);
}

void TPelk_ItemImage::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  // OwnerStallOpen is set by the keeper window's Open and cleared by its CloseClick, so a press
  // counts only between the two.
  if (!BuildingState::Of(BuildingModule::Get()).HomeHandle || !BuildingState::Of(BuildingModule::Get()).HomeHandle->OwnerStallOpen)
    return AddNote("你不是贩卖摊主人 无法点选此栏位", 0);
  Tqm_Image::MouseDown(shift, x, y);
  Hovering = false;
  if (qm_Cursor) qm_Cursor->ShortcutSlot = -1;  // no quick-use bar entry picked
  TPelk_homeHandle& h = *BuildingState::Of(BuildingModule::Get()).HomeHandle;
  const int32_t bag = BagOf(), slot = SlotOf();
  RoleItemRec item;
  if (qm_Role1 && slot >= 0 && slot < qm_Role1->UsedOf(bag)) item = qm_Role1->Slot(bag, slot);
  // All three fields are overwritten on every accepted press, so the price input that follows does
  // not work with values of an earlier item.
  h.PutItemId = item.ItemId;
  h.PutWord = item.Word;
  h.PutByte = item.ItemByte;
  OpenHomeInput(5);
}

// ---- the keeper's window -----------------------------------------------------------------

TPelk_ChandleryForm::TPelk_ChandleryForm() {
  SetBounds(150, 30, 625, 414);
  Enabled = true;
  Visible = true;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Background = c.FindPicture("home11");
  Decoration = c.FindPicture("home20");
  const bool simplified = IsSimplifiedMode(false);
  // The tabs are 56 wide but only 50 apart, so neighbours overlap by 6 pixels; Draw orders them
  // for that reason. Tab numbers count from 1 while the array counts from 0, hence t + 1 in the
  // picture name and in the click.
  for (int32_t t = 0; t < 4; ++t) {
    auto* tab = new Tqm_TabButton(this);
    tab->SetBounds(81 + 50 * t, 85, 56, 20);
    const std::string name = "tab00" + std::to_string(t + 1) + (simplified ? "s" : "");
    tab->Picture = c.FindPicture(name);
    tab->OnMouseDown = [this, t] { TabClick(t + 1); };
    Tabs[static_cast<size_t>(t)] = tab;
  }
  Tabs[0]->SetDown(true);
  // Stored row by row, five to a row, the same order in which SlotOf counts the bag's slots.
  for (int32_t row = 0; row < 4; ++row)
    for (int32_t column = 0; column < 5; ++column)
      BagCells[static_cast<size_t>(row * 5 + column)] = new TPelk_ItemImage(this, column, row);
  CloseButton = HomeCloseButton(this, "cls002", 573, 43, 16, 16, [this] { CloseClick(); });
  HomeButton(this, "pad002", 569, 85, 16, 20, [this] { RowUp(); });
  HomeButton(this, "pad003", 569, 333, 16, 20, [this] { RowDown(); });
  MakeThumb(564, 109, 109, 310);
  BagScrollBar = new Tqm_ScrollBar(this);
  BagScrollBar->SetBounds(285, 101, 26, 166);
  BagScrollBar->UseWindowLook();
  BagScrollBar->Visible = true;
  BagScrollBar->SetRange(0, 0, 0);  // empty until a tab is pressed
  // Attached after the range is set, so the empty starting range cannot reach ScrollChanged and
  // write a position.
  BagScrollBar->OnChange = [this] { ScrollChanged(); };
}

TPelk_ChandleryForm::~TPelk_ChandleryForm() {
  // Gives up the shared pointer without deleting when it still refers to this window; resetting it
  // here would delete an object that is already being destroyed.
  if (BuildingState::Of(BuildingModule::Get()).ChandleryForm.get() == this) BuildingState::Of(BuildingModule::Get()).ChandleryForm.release();
}

// The row figures are taken from the goods count at this moment. AddEntry raises that count but
// does not refit the rows, so goods added later need another FitRows before they can show.
void TPelk_ChandleryForm::Open() {
  FitRows(BuildingState::Of(BuildingModule::Get()).HomeHandle ? BuildingState::Of(BuildingModule::Get()).HomeHandle->SalesCount : 0);
  Visible = true;
  RaiseServiceWindow(this, this);
  if (BuildingState::Of(BuildingModule::Get()).HomeHandle) BuildingState::Of(BuildingModule::Get()).HomeHandle->OwnerStallOpen = 1;
}

bool TPelk_ChandleryForm::AddEntry(const std::string& name, uint16_t itemId, uint32_t price, uint32_t priceValue,
                                   uint8_t itemByte, uint16_t word) {
  for (StallSaleEntry& e : Entries) {
    // The first row not in use is taken, so a freed row in the middle is filled before the ones
    // after it.
    if (e.Used == 1) continue;
    e.Name = CutAtCharacter(name, 10);
    e.ItemId = itemId;
    e.Word = word;
    e.ItemByte = itemByte;
    e.PriceValue = priceValue;
    e.Price = price;
    e.Used = 1;
    uint8_t count = 1;
    // The count is raised before it is used, which makes numbers start at 1: with two goods on
    // sale the new one gets 3. Without a home handle the number is 1.
    if (BuildingState::Of(BuildingModule::Get()).HomeHandle) count = ++BuildingState::Of(BuildingModule::Get()).HomeHandle->SalesCount;
    e.Number = count;
    return true;
  }
  return false;
}

// Each tab keeps its own first row in BagFirstRow, so going back to a bag finds it scrolled as it
// was left, unless the bag has shrunk meanwhile.
void TPelk_ChandleryForm::TabClick(int32_t tab) {
  if (tab < 1 || tab > 4) return;
  SelectedTab = tab;
  for (int32_t t = 0; t < 4; ++t) Tabs[static_cast<size_t>(t)]->SetDown(t + 1 == tab);
  UpdateBagRange();
}

void TPelk_ChandleryForm::UpdateBagRange() {
  // All four bags are refitted, not just the selected one, so no tab keeps a first row beyond the
  // end of a bag that has become smaller.
  for (int32_t t = 0; t < 4; ++t) {
    const int32_t n = qm_Role1 ? qm_Role1->UsedOf(t + 1) : 0;
    int32_t& highest = BagHighest[static_cast<size_t>(t)];
    // The number of rows rounded up, less one: 23 used slots give 27 / 5 - 1 = 4, so the last row
    // can be scrolled to the top. An empty bag would give -1, which max raises to 0.
    highest = std::max(0, (n + 4) / 5 - 1);
    int32_t& first = BagFirstRow[static_cast<size_t>(t)];
    if (first > highest) first = highest;
  }
  if (BagScrollBar && SelectedTab >= 1 && SelectedTab <= 4) {
    const size_t t = static_cast<size_t>(SelectedTab - 1);
    BagScrollBar->SetRange(0, BagHighest[t], BagFirstRow[t]);
  }
}

void TPelk_ChandleryForm::ScrollChanged() {
  if (!BagScrollBar || SelectedTab < 1 || SelectedTab > 4) return;
  // This is the only link from the bar to the cells: SlotOf reads the value the next time a cell
  // paints or is pressed.
  BagFirstRow[static_cast<size_t>(SelectedTab - 1)] = BagScrollBar->Position;
}

void TPelk_ChandleryForm::MouseDown(TShiftState, int32_t x, int32_t y) {
  if (!BuildingState::Of(BuildingModule::Get()).HomeHandle) return;
  TPelk_homeHandle& h = *BuildingState::Of(BuildingModule::Get()).HomeHandle;
  h.ConfirmMode = 5;
  // The menu handler's mouse position takes precedence over the event's. Either way the window's
  // origin is subtracted, because RowAt expects window-relative points.
  const int32_t mx = (qm_MenuHandler ? qm_MenuHandler->MouseX : x) - Left;
  const int32_t my = (qm_MenuHandler ? qm_MenuHandler->MouseY : y) - Top;
  const int32_t row = RowAt(mx, my, 395, 500, 87);
  if (row < 0 || static_cast<size_t>(row) >= kRows) return;
  ClickedRow = row;
  const StallSaleEntry& e = Entries[static_cast<size_t>(ClickedRow)];
  h.TakeBackText = e.Name;
  h.TakeBackItemId = e.ItemId;
  // The key counts from 1 while rows count from 0, so row 4 is passed on as 5.
  h.SelectedSalesKey = static_cast<uint8_t>(ClickedRow + 1);
  OpenHomeConfirm(5);
}

void TPelk_ChandleryForm::CloseClick() {
  // Once closed_ is set, a further press neither closes the window again nor sends a second close
  // message.
  if (closed_) return;
  if (BuildingState::Of(BuildingModule::Get()).HomeHandle) BuildingState::Of(BuildingModule::Get()).HomeHandle->OwnerStallOpen = 0;
  // The window may be gone after this call, so the line that follows uses none of its members.
  CloseHomeWindow(BuildingState::Of(BuildingModule::Get()).ChandleryForm, this, closed_);
  if (Tqm_MsgSender* sender = HomeSender()) SendSellingStallClose(*sender);
}

void TPelk_ChandleryForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Background, Left, Top, true);
  c.DrawPicture(Decoration, Left + 500, Top + 82, true);
  DrawStallHeads(Left, Top, 62, 350, 410, 498);
  // The goods rows appear only while the home handle's input mode is 5; the heads and the
  // background are drawn regardless. The numbers 87, 395 and 500 match the hit test in MouseDown.
  if (BuildingState::Of(BuildingModule::Get()).HomeHandle && BuildingState::Of(BuildingModule::Get()).HomeHandle->InputMode == 5)
    DrawRows(87, 350, 395, 498, 395, 500);
  HoverIfInside(handler, ScreenRect());
  // The tabs overlap: the others in their order, then the selected one on
  // top; then the other children.
  for (int32_t t = 1; t <= 4; ++t)
    if (Tqm_TabButton* tab = Tabs[static_cast<size_t>(t - 1)]; tab && t != SelectedTab) tab->Draw(handler);
  if (SelectedTab >= 1 && SelectedTab <= 4)
    if (Tqm_TabButton* tab = Tabs[static_cast<size_t>(SelectedTab - 1)]) tab->Draw(handler);
  // Tabs are children too, so they are filtered out here; drawing them again would cover the
  // selected tab with its neighbours. The walk goes from the last child to the first.
  for (int32_t i = Children.Count() - 1; i >= 0; --i)
    if (Tqm_GrBasic* child = Children.Items(i);
        child && std::find(Tabs.begin(), Tabs.end(), child) == Tabs.end())
      child->Draw(handler);
}

// ---- the buyer's window -----------------------------------------------------------------

TPelk_Chandlery_BuyerForm::TPelk_Chandlery_BuyerForm() {
  SetBounds(135, 58, 629, 417);
  Enabled = true;
  Visible = true;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Background = c.FindPicture("home12");
  Decoration1 = c.FindPicture("home19");
  Decoration2 = c.FindPicture("home20");
  CloseButton = HomeCloseButton(this, "cls002", 515, 36, 16, 16, [this] { FinishPurchase(); });
  HomeButton(this, "pad015", 339, 359, 76, 30, [this] { BuyClick(); });
  HomeButton(this, "pad016", 451, 359, 76, 30, [this] { FinishPurchase(); });
  HomeButton(this, "pad002", 318, 71, 16, 20, [this] { RowUp(); });
  HomeButton(this, "pad003", 318, 317, 16, 20, [this] { RowDown(); });
  // The two text boxes framing the own money and the purchase total; what
  // is typed into them is never read.
  for (const auto& [x, y] : {std::pair{95, 352}, std::pair{332, 69}}) {
    auto* box = new Tqm_Editor(this);
    box->SetBounds(x, y, 140, 32);
    box->TextColor = 0x001F;
    box->SetMaxLength(16);
    box->Visible = true;
  }
  MakeThumb(312, 93, 95, 295);
  // Two columns by six rows give the twelve cells of a full basket. The cells find their goods by
  // row * 2 + column, so this grid must keep two columns.
  for (int32_t row = 0; row < 6; ++row)
    for (int32_t column = 0; column < 2; ++column)
      Cells[static_cast<size_t>(row * 2 + column)] =
          new TPelk_FurnitureItemImage(this, column, row, 448 + 40 * column, 108 + 40 * row);
  // Mode 3 makes the furniture cells read this window's basket, and they paint nothing until
  // CellsCreated is set. FinishPurchase puts the mode back to 1.
  if (BuildingState::Of(BuildingModule::Get()).HomeHandle) {
    BuildingState::Of(BuildingModule::Get()).HomeHandle->ItemCellMode = 3;
    BuildingState::Of(BuildingModule::Get()).HomeHandle->CellsCreated = 1;
  }
}

TPelk_Chandlery_BuyerForm::~TPelk_Chandlery_BuyerForm() {
  if (BuildingState::Of(BuildingModule::Get()).ChandleryBuyerForm.get() == this) BuildingState::Of(BuildingModule::Get()).ChandleryBuyerForm.release();
}

void TPelk_Chandlery_BuyerForm::Open() {
  FitRows(BuildingState::Of(BuildingModule::Get()).HomeHandle ? BuildingState::Of(BuildingModule::Get()).HomeHandle->SalesCount : 0);
  Visible = true;
  RaiseServiceWindow(this, this);
}

void TPelk_Chandlery_BuyerForm::MouseDown(TShiftState, int32_t x, int32_t y) {
  const int32_t mx = (qm_MenuHandler ? qm_MenuHandler->MouseX : x) - Left;
  const int32_t my = (qm_MenuHandler ? qm_MenuHandler->MouseY : y) - Top;
  // The owner of the current house is turned away before the hit test, so he gets the note
  // wherever in the window the press lands.
  if (BuildingState::Of(BuildingModule::Get()).HomeHandle &&
      BuildingState::Of(BuildingModule::Get()).HomeHandle->IsOwnPlayer(BuildingState::Of(BuildingModule::Get()).HomeHandle->CurrentHouse.Owner))
    return AddNote("你是贩卖摊主人 无法点选此栏位", 0);
  const int32_t row = RowAt(mx, my, 135, 224, 79);
  if (row >= 0) ChooseRow(row);
}

// Every refusal comes before the first change, so a refused row leaves the marks, total and basket
// as they were. A row already chosen is ignored, which keeps its price from being added twice.
void TPelk_Chandlery_BuyerForm::ChooseRow(int32_t row) {
  if (row < 0 || static_cast<size_t>(row) >= kRows) return;
  StallSaleEntry& e = Entries[static_cast<size_t>(row)];
  if (!e.Used || e.Chosen) return;
  // Added in 64 bits, so a large 32-bit price cannot wrap round and slip under the limit. From
  // 5,500,000 a price of 600,000 makes 6,100,000 and is refused, while exactly 6,000,000 passes if
  // the buyer has the money.
  const int64_t total = Total + e.Price;
  if (total > TPelk_homeHandle::OwnMoney() || total > kMostTotal)
    return AddNote("你的金钱不足或购买金额超过6百万  此物品将不被列入", 0);
  size_t chosen = 0;
  for (const StallSaleEntry& s : Entries)
    if (s.Chosen) ++chosen;
  // A thirteenth choice is refused whole: the total and the basket stay.
  if (chosen >= kBasket) return AddNote("你已经超过收购数量", 0);
  e.Chosen = 1;
  Total = total;
  // The basket is rebuilt from the marks instead of appended to, so it follows stall order:
  // choosing row 7 and then row 2 lists row 2 first. The check above keeps the index within the
  // twelve places.
  BasketCount = 0;
  for (const StallSaleEntry& s : Entries) {
    if (!s.Chosen) continue;
    Basket[BasketCount++] = {s.ItemId, s.Word, s.ItemByte, s.PriceValue, s.Number};
  }
}

void TPelk_Chandlery_BuyerForm::BuyClick() {
  if (BasketCount == 0) return;
  std::string goods;
  for (size_t i = 0; i < BasketCount; ++i) {
    const StallBasketEntry& b = Basket[i];
    // Six bytes per row: number, two for the item id, two for the word, and the item byte; a full
    // basket makes 72. The price is not part of the message.
    goods += static_cast<char>(b.Number) + PackWord(b.ItemId) + PackWord(b.Word) + static_cast<char>(b.ItemByte);
  }
  if (Tqm_MsgSender* sender = HomeSender()) SendSellingStallBuy(*sender, goods);
  Basket.fill(StallBasketEntry{});
  BasketCount = 0;
}

void TPelk_Chandlery_BuyerForm::ClearBasket() {
  Basket.fill(StallBasketEntry{});
  BasketCount = 0;
}

void TPelk_Chandlery_BuyerForm::FinishPurchase() {
  if (closed_) return;
  if (BuildingState::Of(BuildingModule::Get()).HomeHandle) {
    // Restored before the window closes, so the shared cell class reads the furniture list again
    // and no longer this basket.
    BuildingState::Of(BuildingModule::Get()).HomeHandle->ItemCellMode = 1;
  }
  CloseHomeWindow(BuildingState::Of(BuildingModule::Get()).ChandleryBuyerForm, this, closed_);
  // The keeper's window object is freed along with the buyer's. From here on only shared state is
  // used, since this window may already be gone.
  FreeManagedForm(BuildingState::Of(BuildingModule::Get()).ChandleryForm);
  if (Tqm_MsgSender* sender = HomeSender()) SendSellingStallClose(*sender);
}

void TPelk_Chandlery_BuyerForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Background, Left, Top, true);
  c.DrawPicture(Decoration1, Left + 330, Top + 59, true);
  c.DrawPicture(Decoration2, Left + 248, Top + 66, true);
  DrawStallHeads(Left, Top, 50, 90, 158, 248);
  c.DrawText(0, Left + 98, Top + 362, 0, 0xFFE0, 0, 80, 20, "身上金额", true);
  c.DrawText(0, Left + 178, Top + 362, 0, 0xFFFF, 0, 120, 20, std::to_string(TPelk_homeHandle::OwnMoney()), true);
  c.DrawText(0, Left + 354, Top + 79, 0, 0xFFE0, 0, 80, 20, "购买金额", true);
  c.DrawText(0, Left + 434, Top + 79, 0, 0xFFFF, 0, 120, 20, std::to_string(Total), true);
  // Top 79 and the band 135 to 224 are the figures MouseDown tests, so the lit row is the one a
  // press chooses.
  DrawRows(79, 92, 135, 243, 135, 224);
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

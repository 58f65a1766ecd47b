/*
 * Shows and runs the window in which an owner or renter manages the house they stand in.
 * OpenHomeAttForm checks the map and the player's right to the house, makes that house current in
 * the shared home handle and then shows the window. Draw reads the handle and the player's bag
 * again on each visible frame, so the figures need no refresh call. The command buttons change no
 * house data themselves: they open another dialog or send a request.
 */
#include "features/building/pelk_homeattform.h"

#include "features/building/home_buttons.h"
#include <string>

#include "features/building/building_state.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/pelk_inputform.h"
#include "features/building/pelk_okcancelform.h"
#include "features/building/pelk_pickupform.h"
#include "graphics/memsur.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/home.h"
#include "ui/qm_dialogform.h"
#include "ui/service_window.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// Indexed by item id minus 49501, so the order is tied to the item ids. No entry is 0, which
// leaves 0 free to mean an item that is not furniture.
constexpr uint8_t kFurnitureKinds[22] = {1, 2, 8, 7, 22, 3, 4, 6, 5, 19, 18, 12, 11, 20, 21, 14, 13, 16, 15, 10, 9, 17};

std::string AttOwnName() {
  const Tqm_Man* own = OwnMan();
  return own ? own->Name : std::string();
}

void SellHouseAnswer(uint8_t answer, int32_t) {
  if (answer != 1) return;
  if (Tqm_MsgSender* sender = HomeSender()) SendSellHouse(*sender);
}

}  // namespace

// The range test comes before the table is indexed. Item 49505 gives index 4 and kind 22, while
// 49523 gives 0.
uint8_t TPelk_homeAttForm::FurnitureKindOf(uint16_t itemId) {
  return itemId >= 49501 && itemId <= 49522 ? kFurnitureKinds[itemId - 49501] : 0;
}

TPelk_homeAttForm::TPelk_homeAttForm() {
  SetBounds(135, 58, 535, 421);
  Enabled = true;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const bool simplified = IsSimplifiedMode(false);
  Frame = c.FindPicture("pad001");
  StylePicture = c.FindPicture("home07");
  ThumbPicture = c.FindPicture("scr003");
  auto button = [&](const char* picture, const char* simplifiedPicture, int32_t x, int32_t y, int32_t w, int32_t h,
                    std::function<void()> action) {
    HomeButton(this, simplified ? simplifiedPicture : picture, x, y, w, h, std::move(action));
  };
  button("home01", "home01s", 72, 364, 48, 20, [this] { RentClick(); });
  button("home02", "home02s", 138, 364, 48, 20, [this] { SellHouseClick(); });
  button("home03", "home03s", 205, 364, 48, 20, [this] { GrantClick(); });
  button("home04", "home04s", 280, 364, 48, 20, [this] { RevokeClick(); });
  button("home08", "home08s", 351, 362, 48, 20, [this] { SignboardClick(); });
  button("home06", "home06s", 419, simplified ? 362 : 364, 48, 20, [this] { LoanClick(); });
  button("Market14", "Market15", 172, 390, 48, 20, [this] { StallClick(1); });
  button("home09", "home09s", 314, 390, 48, 20, [this] { StallClick(2); });
  CloseButton = HomeCloseButton(this, "cls002", 463, 36, 16, 16, [this] { Close(); });
  button("pad002", "pad002", 222, 226, 20, 16, [this] { ScrollUp(); });
  button("pad003", "pad003", 222, 323, 20, 16, [this] { ScrollDown(); });
  button("pad004", "pad004", 269, 322, 18, 21, [this] { PrevPage(); });
  button("pad005", "pad005", 465, 322, 18, 21, [this] { NextPage(); });
  ResetList();
  // Fills Cells row by row, so index 11 is row 2, column 3 and stands at 178, 305.
  for (int32_t row = 0; row < 3; ++row)
    for (int32_t column = 0; column < 4; ++column)
      Cells[static_cast<size_t>(row * 4 + column)] =
          new TPelk_FurnitureItemImage(this, column, row, 58 + 40 * column, 225 + 40 * row);
  if (BuildingState::Of(BuildingModule::Get()).HomeHandle) {
    BuildingState::Of(BuildingModule::Get()).HomeHandle->ItemCellMode = 1;
    BuildingState::Of(BuildingModule::Get()).HomeHandle->CellsCreated = 1;
  }
}

// Makes the shared holder let go of this window without deleting it, since the object is already
// being destroyed.
TPelk_homeAttForm::~TPelk_homeAttForm() {
  if (BuildingState::Of(BuildingModule::Get()).HomeAttForm.get() == this) BuildingState::Of(BuildingModule::Get()).HomeAttForm.release();
}

void TPelk_homeAttForm::Show() {
  Visible = true;
  RaiseServiceWindow(this, this);
}

void TPelk_homeAttForm::Close() { CloseHomeWindow(BuildingState::Of(BuildingModule::Get()).HomeAttForm, this, closed_); }

void TPelk_homeAttForm::ResetList() {
  Page = 1;
  PageCount = 1;
  FirstRow = 0;
  RowCount = 0;
  RowsShown = 3;
  Furniture.clear();
}

// Keeps the slots whose item has a furniture kind, in bag order and at most 240. Without a role
// the list ends up empty instead of keeping old items.
void TPelk_homeAttForm::CollectFurniture() {
  Furniture.clear();
  if (qm_Role1) {
    for (int i = 0; i < qm_Role1->UsedOf(3) && Furniture.size() < kFurnitureMax; ++i) {
      const RoleItemRec& slot = qm_Role1->Slot(3, i);
      if (FurnitureKindOf(slot.ItemId) != 0) Furniture.push_back({slot.ItemId, slot.Word, slot.ItemByte, slot.Price});
    }
  }
  const int32_t n = static_cast<int32_t>(Furniture.size());
  RowsShown = 3;
  // Two rows more than the items fill: 9 items take 3 rows, so RowCount is 5 and FirstRow can go
  // up to 2. An empty list gives 2, less than RowsShown, and ScrollDown then does not move.
  RowCount = n / 4 + 2 + (n % 4 != 0 ? 1 : 0);
}

void TPelk_homeAttForm::ScrollUp() {
  if (FirstRow > 0) --FirstRow;
  // The thumb moves in proportion to FirstRow; equal counts would divide by zero and are skipped.
  // With 5 rows, 3 shown and FirstRow 1 it is 250 + 1 * 55 / 2 = 277.
  if (RowCount != RowsShown) ThumbTop = kThumbTop + FirstRow * (kThumbBottom - kThumbTop) / (RowCount - RowsShown);
}

void TPelk_homeAttForm::ScrollDown() {
  if (RowCount - RowsShown > FirstRow) ++FirstRow;
  if (RowCount != RowsShown) ThumbTop = kThumbTop + FirstRow * (kThumbBottom - kThumbTop) / (RowCount - RowsShown);
}

void TPelk_homeAttForm::PrevPage() {
  if (Page > 1) --Page;
  // A single page has no range to divide by, so the thumb stays at the left end. Page 2 of 3 gives
  // 293 + 155 / 2 = 370.
  PageThumbLeft = PageCount > 1 ? kPageThumbLeft + (Page - 1) * (kPageThumbRight - kPageThumbLeft) / (PageCount - 1)
                                : kPageThumbLeft;
}

void TPelk_homeAttForm::NextPage() {
  if (Page < PageCount) ++Page;
  PageThumbLeft = PageCount > 1 ? kPageThumbLeft + (Page - 1) * (kPageThumbRight - kPageThumbLeft) / (PageCount - 1)
                                : kPageThumbLeft;
}

std::string TPelk_homeAttForm::TitleText(int32_t& x) {
  const std::string title = AttOwnName() + "的家";
  // Counts 14 pixels for each byte, not each character. Eight bytes take 112 pixels, so x is 79 +
  // 56 / 2 = 107; a title over 12 bytes starts left of 79.
  x = 79 + (168 - 14 * static_cast<int32_t>(title.size())) / 2;
  return title;
}

void TPelk_homeAttForm::Paint() { WidgetCanvas().DrawPicture(Frame, Left, Top, true); }

void TPelk_homeAttForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  // The house picture: the kind's cell of the style picture.
  const uint8_t kind = BuildingState::Of(BuildingModule::Get()).HomeHandle ? BuildingState::Of(BuildingModule::Get()).HomeHandle->CurrentHouse.HouseKind : 0;
  if (kind >= 1 && kind <= 20) {
    // The style picture holds kinds 1..7, 8..14 and 15..20 in three rows of 170 by 113 cells. Kind
    // 10 has first 8, so its cell starts at x 340, y 113.
    const int32_t first = kind <= 7 ? 1 : kind <= 14 ? 8 : 15;
    const int32_t x = (kind - first) * 170, y = (first - 1) / 7 * 113;
    c.DrawPictureRect(StylePicture, 192, 120, TRect{x, y, x + 170, y + 113}, true);
  }
  // Done before DrawChildren so that the list is current when the child widgets draw.
  CollectFurniture();
  auto text = [&](int32_t x, int32_t y, uint16_t colour, const std::string& s) {
    c.DrawText(0, Left + x, Top + y, 0, colour, 0, 400, 20, s, true);
  };
  text(124, 22, 0x0015, "欲布置家请在家具图形上按下滑鼠左键");
  int32_t titleX = 0;
  const std::string title = TitleText(titleX);
  text(titleX, 194, 0x07FF, title);
  if (BuildingState::Of(BuildingModule::Get()).HomeHandle) {
    const TPelk_homeHandle& h = *BuildingState::Of(BuildingModule::Get()).HomeHandle;
    const struct {
      const char* label;
      int32_t y;
      std::string value;
      int32_t vx, vy;
    } rows[] = {
        {"房主", 75, AttOwnName(), 385, 75},
        {"家的种类", 105, h.StyleName, 385, 105},
        {"家的住址", 135, h.CurrentHouse.Address, 310, 155},
        {"房屋总价", 185, std::to_string(h.TotalPrice) + " 两", 385, 185},
        {"房屋税金", 215, std::to_string(h.HouseTax) + " 两", 385, 215},
        {"房屋贷款金额", 245, std::to_string(h.LoanAmount) + " 两", 385, 245},
        {"贷款期数剩", 275, std::to_string(h.CurrentHouse.LoanLeft) + "期", 385, 275},
    };
    for (const auto& r : rows) {
      text(280, r.y, 0xFFE0, r.label);
      text(r.vx, r.vy, 0xFFFF, r.value);
    }
  }
  c.DrawPicture(ThumbPicture, Left + 218, Top + ThumbTop, true);
  c.DrawPicture(ThumbPicture, Left + PageThumbLeft, Top + 320, true);
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void TPelk_homeAttForm::RentClick() { OpenHomeInput(0); }

void TPelk_homeAttForm::SellHouseClick() {
  AskOkCancel(0, "你确定要卖掉此房屋吗?(注意! 售屋前请先清空屋内家俱, 否则一律没收)", SellHouseAnswer);
}

void TPelk_homeAttForm::GrantClick() { OpenHomeMenu(0); }
void TPelk_homeAttForm::RevokeClick() { OpenHomeMenu(1); }
void TPelk_homeAttForm::SignboardClick() { OpenHomeMenu(2); }
void TPelk_homeAttForm::LoanClick() { OpenHomeConfirm(2); }

void TPelk_homeAttForm::StallClick(uint8_t which) {
  // The stall number travels as one byte of value 1 or 2, not as a digit character.
  if (Tqm_MsgSender* sender = HomeSender()) SendOpenHouseStall(*sender, std::string(1, static_cast<char>(which)));
}

void OpenHomeAttForm() {
  if (!BuildingState::Of(BuildingModule::Get()).HomeHandle) return;
  const Tqm_Man* own = OwnMan();
  if (!own) return;
  const int32_t map = own->MapNo;
  const int32_t k = (map % 20000) / 1000;
  // The remainder alone would also accept map 43105, which gives k 3 just like 23105, so the range
  // is tested as well.
  if ((k != 3 && k != 4) || map < 23000 || map > 24999) return;
  TPelk_homeHandle& h = *BuildingState::Of(BuildingModule::Get()).HomeHandle;
  // Must come before the rights test, which reads the CurrentHouse filled here.
  h.SelectCurrentHouse(map);
  const RPelk_EmptySpace& house = h.CurrentHouse;
  // While a house is rented its owner is shut out: with owner 7 and renter 9 only player 9 gets
  // the window.
  const bool owner = h.IsOwnPlayer(house.Owner) && house.Renter == 0;
  if (!owner && !h.IsOwnPlayer(house.Renter)) return;
  EnsureManagedForm(BuildingState::Of(BuildingModule::Get()).HomeAttForm).Show();
}

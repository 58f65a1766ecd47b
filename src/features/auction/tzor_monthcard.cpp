/*
 * Shows the stored-value cards on offer and sends the player's requests to list, withdraw or buy
 * one. Received listings enter through ShowMonthCardListings, which makes the list window if
 * needed and replaces its rows; the links at the bottom act on them or open a second, modal form
 * for offering a card. AuctionState holds both windows while they are open. The scroll position,
 * the shown line count and the thumb follow from the Listings vector, so UpdateCount must run
 * after it changes. The form checks its five editors, sends the request, wipes what was typed and
 * closes both windows.
 */
#include "features/auction/tzor_monthcard.h"
#include "ui/service_window.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <utility>

#include "base/qm_wipe.h"
#include "features/auction/auction_state.h"
#include "features/trade/trade_module.h"
#include "gamedata/item_table.h"
#include "graphics/memsur.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/qm_scroll.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/trade.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// Sets up a button that the caller has just made with its window as parent, and returns the same
// pointer so that a constructor can keep it.
Tqm_Button* CardButton(Tqm_Button* b, int32_t x, int32_t y, int32_t w, int32_t h, const std::string& picture,
                       std::function<void()> press) {
  b->SetBounds(x, y, w, h);
  b->Picture = WidgetCanvas().FindPicture(picture);
  b->OnMouseDown = std::move(press);
  b->Enabled = true;
  b->SetVisible(true);
  return b;
}

bool CardInside(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return x >= left && x <= right && y >= top && y <= bottom;
}

std::string CardTrim(std::string_view s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

// A decimal text (digits only, not empty) up to the limit; -1 otherwise.
int64_t CardNumber(std::string_view text, int64_t limit) {
  // Empty text has to be turned away here, because IsDigits is true for an empty string.
  if (text.empty() || !Tzor_InputPriceForm::IsDigits(text)) return -1;
  int64_t v = 0;
  for (const char c : text) {
    v = v * 10 + (c - '0');
    // Testing after each digit stops long input before v can overflow: with a limit of 65000,
    // "70000" passes 7, 70, 700 and 7000 and gives -1 at 70000.
    if (v > limit) return -1;
  }
  return v;
}

}  // namespace

// ---- the list window --------------------------------------------------------------------

void ShowMonthCardListings(std::vector<TMonthCardListing> listings) {
  if (!AuctionState::Of(AuctionModule::Get()).MonthCardInfo) {
    AuctionState::Of(AuctionModule::Get()).MonthCardInfo.reset(new Tzor_MonthCard_info_type());
    if (qm_MenuHandler) qm_MenuHandler->AddForm(AuctionState::Of(AuctionModule::Get()).MonthCardInfo.get());
  }
  // The old rows go first, because AddListings appends. A window that is already open is reused
  // and not added to the menu handler again.
  AuctionState::Of(AuctionModule::Get()).MonthCardInfo->ClearListings();
  AuctionState::Of(AuctionModule::Get()).MonthCardInfo->AddListings(std::move(listings));
}

// AuctionState keeps the window only while it is open, so the window's own methods make this call
// their last step.
void CloseMonthCardInfo() {
  if (qm_Cursor) qm_Cursor->SetDragging(false);
  CloseServiceWindow(AuctionState::Of(AuctionModule::Get()).MonthCardInfo);
}

Tzor_MonthCard_info_type::Tzor_MonthCard_info_type() {
  SetBounds(280, 40, 500, 450);
  LoadBorder2();
  Visible = true;
  Enabled = true;
  Picture = WidgetCanvas().FindPicture("cser_1");
  ListFrame = WidgetCanvas().FindPicture("cser_3");
  CloseButton = CardButton(new Tqm_Button(this), 470, 0, 16, 16, "cls002", [] { CloseMonthCardInfo(); });
  CardButton(new Tqm_Button(this), 455, 32, 12, 12, "scr007", [this] { LineUp(); });
  CardButton(new Tqm_Button(this), 455, 370, 12, 12, "scr008", [this] { LineDown(); });
  Thumb = new Tqm_ScrollButton(this);
  Thumb->SetBounds(453, kThumbMin, 15, 27);
  Thumb->Picture = WidgetCanvas().FindPicture("cser_2");
  Thumb->Orientation = 1;
  Thumb->MinPos = kThumbMin;
  Thumb->MaxPos = kThumbMax;
  // While the thumb is dragged, its position sets TopRow; on release, PlaceThumb moves it to the
  // exact spot for the row reached.
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  Thumb->Enabled = true;
  Thumb->SetVisible(true);
}

void Tzor_MonthCard_info_type::ClearListings() {
  Listings.clear();
  UpdateCount();
  if (qm_MenuHandler) qm_MenuHandler->SetActive(this);
}

void Tzor_MonthCard_info_type::AddListings(std::vector<TMonthCardListing> listings) {
  for (TMonthCardListing& l : listings) Listings.push_back(std::move(l));
  // A new list starts at its top with nothing selected.
  TopRow = 0;
  SelectedRow = -1;
  UpdateCount();
}

// Brings the scroll state back into range after Listings changes. TopRow stops where the last page
// is still full, or at 0 when the rows fit on one page, and a selection past the end is dropped.
// ShownCount is the number of lines that Paint and MouseDown walk; it is 0 for an empty list.
void Tzor_MonthCard_info_type::UpdateCount() {
  const int32_t rows = static_cast<int32_t>(Listings.size());
  TopRow = std::clamp(TopRow, 0, std::max(rows - kShownRows, 0));
  if (SelectedRow >= rows) SelectedRow = -1;
  ShownCount = TopRow + kShownRows <= rows ? kShownRows : rows - TopRow;
  PlaceThumb();
}

void Tzor_MonthCard_info_type::PlaceThumb() {
  const int32_t rows = static_cast<int32_t>(Listings.size());
  // TopRow 0 gives kThumbMin and the last full page gives kThumbMax. kShownRows must stay below
  // 15: from 15 rows on, the code divides by rows - kShownRows, which would otherwise reach zero.
  if (Thumb) Thumb->Top = rows < 15 ? kThumbMin : kThumbMin + (kThumbMax - kThumbMin) * TopRow / (rows - kShownRows);
}

void Tzor_MonthCard_info_type::ThumbMoved() {
  const int32_t rows = static_cast<int32_t>(Listings.size());
  if (rows <= kShownRows || !Thumb) return;
  // The reverse of PlaceThumb. The division drops the fraction, so neighbouring thumb positions
  // can give the same row.
  TopRow = std::clamp((Thumb->Top - kThumbMin) * (rows - kShownRows) / (kThumbMax - kThumbMin), 0, rows - kShownRows);
}

void Tzor_MonthCard_info_type::LineUp() {
  if (TopRow <= 0) return;
  --TopRow;
  PlaceThumb();
}

void Tzor_MonthCard_info_type::LineDown() {
  // Scrolling stops at the last full page, so ShownCount stays right without a call to
  // UpdateCount.
  if (TopRow >= static_cast<int32_t>(Listings.size()) - kShownRows) return;
  ++TopRow;
  PlaceThumb();
}

void Tzor_MonthCard_info_type::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const TPoint o{Left, Top};
  c.DrawPicture(Picture, o.X, o.Y, true);
  // The rows' frame, as the other lists of this layout lay it.
  c.DrawPicture(ListFrame, o.X + 24, o.Y + 40, true);
  c.DrawText(2, o.X + 200, o.Y + 15, 0, 0xFFFF, 0, 200, 24, "储值交易", true);
  if (Listings.empty()) {
    c.DrawText(0, o.X + 180, o.Y + 130, 0, 0xF81F, 0, 200, 15, "尚未有储值卡交易", true);
  } else {
    const std::pair<int32_t, const char*> titles[] = {{84, "卖家名称"}, {210, "点数"}, {270, "天数"}, {330, "所需价格"}, {410, "+物品"}};
    for (const auto& [x, t] : titles) c.DrawText(0, o.X + x, o.Y + 55, 0, 0xFE04, 0, 100, 15, t, true);
  }
  const int32_t mouseX = qm_MenuHandler ? qm_MenuHandler->MouseX : -1, mouseY = qm_MenuHandler ? qm_MenuHandler->MouseY : -1;
  for (int32_t i = 0; i < ShownCount; ++i) {
    const int32_t r = TopRow + i;
    if (r < 0 || r >= static_cast<int32_t>(Listings.size())) break;
    const TMonthCardListing& l = Listings[static_cast<size_t>(r)];
    const int32_t y = o.Y + 80 + 21 * i;
    // The same rectangle as in MouseDown, so the highlighted row is the one a click selects; the
    // two must change together.
    const bool hovered = CardInside(mouseX, mouseY, o.X + 45, y, o.X + 450, y + 16);
    const bool selected = r == SelectedRow;
    const int32_t colour = hovered || selected ? 0xFFE0 : 0xFFFF;
    const int32_t back = hovered ? 0xF800 : 0;
    const auto text = [&](int32_t x, const std::string& t, int32_t width = 200) {
      c.DrawText(0, o.X + x, y, 0, colour, back, width, 15, t, back == 0);
    };
    // Aligns the digits to the right at eight pixels each and puts the unit after them: a price of
    // 1500 with its end at 374 starts at 374 - 32 = 342.
    const auto number = [&](int32_t end, int64_t v, const char* unit) {
      const std::string n = std::to_string(v);
      text(end - 8 * static_cast<int32_t>(n.size()), n + " " + unit);
    };
    // The number is the line's place on the shown page, so the top line reads 1 even after
    // scrolling.
    text(40, std::to_string(i + 1) + "." + CardTrim(l.SellerName));
    number(224, l.Points, "点");
    number(284, l.Days, "天");
    number(374, l.Price, "两");
    // The item's name and quantity appear only under the mouse, once in the row and once above the
    // titles; other rows just say that an item is needed.
    if (l.ItemId > 0 && hovered) {
      const std::string item = gamedata::ItemRecordOfId(l.ItemId).Name() + "x" + std::to_string(l.Quantity) + "个";
      text(416, item, 80);  // wraps at the item column's 80 pixels
      c.DrawText(0, o.X + 316, o.Y + 20, 0, 0x07E0, 0, 200, 15, item, true);
    } else if (l.ItemId > 0) {
      // Not drawn again for the selected row: it stays white.
      c.DrawText(0, o.X + 416, y, 0, 0xFFFF, 0, 200, 15, "需要", true);
    } else {
      text(424, "无");
    }
  }
  static const char* kLinks[] = {"贩卖储值卡", "取消贩卖", "购买储值卡", "点数兑换宝物"};
  const int32_t frame = c.FindPicture("Life07");
  for (int32_t k = 0; k < 4; ++k) {
    // These are screen coordinates, not offsets from the window. MouseDown tests the links against
    // fixed screen ranges too, so both places must change together.
    c.DrawPicture(frame, 330 + 104 * k, 454, true);
    c.DrawText(0, 332 + 104 * k, 456, 0, 0x07E0, 0, 100, 15, kLinks[k], true);
  }
}

void Tzor_MonthCard_info_type::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  // Painted before the children, so that the buttons and the thumb lie on top of the pictures.
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void Tzor_MonthCard_info_type::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Form::MouseDown(shift, x, y);
  if (y >= 454 && y <= 472) {
    if (x >= 330 && x <= 420) return OpenListingForm();
    if (x >= 463 && x <= 514) return Withdraw();
    if (x >= 538 && x <= 626) return Buy();
    // The item mall link: the mall opens in this list's place.
    if (x >= 643 && x <= 748) {
      TradeModule::Get().ShowMall();
      return CloseMonthCardInfo();
    }
  }
  for (int32_t i = 0; i < ShownCount; ++i) {
    const int32_t top = Top + 80 + 21 * i;
    if (CardInside(x, y, Left + 45, top, Left + 450, top + 16)) {
      // The selection is an index into Listings, not a line on the screen, so it stays with its
      // card while the list scrolls: with TopRow 3, a click on the third line (i = 2) selects row
      // 5.
      SelectedRow = TopRow + i;
      return;
    }
  }
}

void Tzor_MonthCard_info_type::OpenListingForm() {
  if (!AuctionState::Of(AuctionModule::Get()).CardPriceForm) {
    AuctionState::Of(AuctionModule::Get()).CardPriceForm.reset(new Tzor_InputPriceForm());
    if (qm_MenuHandler) qm_MenuHandler->AddForm(AuctionState::Of(AuctionModule::Get()).CardPriceForm.get());
  }
  // A form that is already open keeps what was typed, and the focus goes back to the card number.
  AuctionState::Of(AuctionModule::Get()).CardPriceForm->Focus(0);
}

// Finds the player's own card by its seller id in the received list; the selection plays no part.
// The first match is taken, and the request names it by its kind.
void Tzor_MonthCard_info_type::Withdraw() {
  const int64_t own = OwnManOrRoleId();
  const auto it = std::find_if(Listings.begin(), Listings.end(),
                               [own](const TMonthCardListing& l) { return l.SellerId == own; });
  if (it == Listings.end()) {
    AddNote("你并未贩卖储值卡", 0);
    return;
  }
  if (it->CardKind <= 1 && qm_MsgSender) SendCardWithdraw(*qm_MsgSender, it->CardKind);
  CloseMonthCardInfo();
}

void Tzor_MonthCard_info_type::Buy() {
  if (Listings.empty()) return;
  if (SelectedRow < 0 || SelectedRow >= static_cast<int32_t>(Listings.size())) {
    AddNote("请选择欲购买的储值卡", 0);
    return;
  }
  const TMonthCardListing& l = Listings[static_cast<size_t>(SelectedRow)];
  // The item must match in id, second word and item-table byte. A Quantity of 0 passes with none
  // owned.
  const int32_t have = qm_Role1 ? qm_Role1->CountItemVariant(l.ItemId, l.ItemWord, l.ItemByte) : 0;
  // Widened to 64 bits so that the unsigned money and the signed price compare as plain numbers.
  const int64_t money = qm_Role1 ? qm_Role1->FMoney : 0;
  if ((l.Price >= 0 && money < l.Price) || have < l.Quantity || l.SellerId <= 0) {
    AddNote("金额或所需物品数量不足", 0);
    return;
  }
  if (l.CardKind <= 1 && qm_MsgSender) SendCardBuy(*qm_MsgSender, l.CardKind, l.SellerId);
  CloseMonthCardInfo();
}

// ---- the listing form -------------------------------------------------------------------

void CloseInputPriceForm() {
  if (AuctionState::Of(AuctionModule::Get()).CardPriceForm) {
    for (Tqm_Editor* e : AuctionState::Of(AuctionModule::Get()).CardPriceForm->Editors)
      if (e) {
        // Emptying a string can leave its old characters in memory, so each text is overwritten
        // before it is cleared, and all of this happens before the form goes.
        WipeText(e->Text);
        e->Clear();
      }
    AuctionState::Of(AuctionModule::Get()).CardPriceForm->WipeLastRequest();
  }
  CloseServiceWindow(AuctionState::Of(AuctionModule::Get()).CardPriceForm);
}

Tzor_InputPriceForm::Tzor_InputPriceForm() {
  SetBounds(350, 80, 300, 400);
  Visible = true;
  Enabled = true;
  Picture = WidgetCanvas().FindPicture("ash004");
  // The order fixes the editor indexes used by Confirm and Focus: 0 card number, 1 password, 2
  // item name, 3 quantity, 4 money. The lengths alone don't keep the limits: five digits allow
  // 99999 and seven allow 9999999, so Confirm checks the values.
  static constexpr struct {
    int32_t x, y, w, longest;
  } kFields[] = {{130, 45, 140, 16}, {130, 80, 140, 16}, {60, 196, 198, 20}, {100, 254, 140, 5}, {100, 310, 140, 7}};
  for (int32_t i = 0; i < 5; ++i) {
    auto* e = new Tqm_Editor(this);
    e->SetBounds(kFields[i].x, kFields[i].y, kFields[i].w, 32);
    e->SetMaxLength(kFields[i].longest);
    e->Picture = WidgetCanvas().FindPicture(i == 2 ? "cwugon26" : "yes003");  // the field's frame
    e->Enabled = true;
    e->SetVisible(true);
    if (i < 2) {
      e->SetTextColor(0xFFE0);
      e->SetBackColor(0x0000);
    }
    Editors[i] = e;
  }
  const std::string s = IsSimplifiedMode(false) ? "s" : "";
  CardButton(new Tqm_Button(this), 56, 358, 48, 20, "flw002" + s, [this] { Confirm(); });
  CancelButton = CardButton(new Tqm_Button(this), 178, 358, 48, 20, "flw003" + s, [] { CloseInputPriceForm(); });
  CancelButton->Tag = 9;  // the window's way out: Esc presses it
  if (TestIdFlag) ResendButton = CardButton(new Tqm_Button(this), 0, 0, 48, 20, "flw002", [this] { ResendClick(); });
}

// Covers a form that is freed without going through CloseInputPriceForm.
Tzor_InputPriceForm::~Tzor_InputPriceForm() { WipeLastRequest(); }

void Tzor_InputPriceForm::WipeLastRequest() {
  WipeText(LastRequest);
  LastRequest.clear();
}

void Tzor_InputPriceForm::ResendClick() {
  // An empty request is not a message: nothing goes out before the first.
  if (!TestIdFlag || LastRequest.empty() || !qm_MsgSender) return;
  qm_MsgSender->SendPrebuilt(LastRequest);
}

void Tzor_InputPriceForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const TPoint o{Left, Top};
  c.DrawPicture(Picture, o.X, o.Y, true);
  const auto text = [&](int32_t x, int32_t y, const char* t, int32_t colour) {
    c.DrawText(0, o.X + x, o.Y + y, 0, colour, 0, 260, 15, t, true);
  };
  text(30, 20, "请确定身上或钱庄尚有足够空间", 0x001F);
  text(30, 56, "储值卡卡号", 0x001F);
  text(30, 90, "储值卡密码", 0x001F);
  text(30, 140, "《请输入购买此储值卡所需价格》", 0x0841);
  text(116, 170, "物品名称", 0x0841);
  text(140, 234, "X", 0x0841);
  text(52, 264, "数量", 0x0841);
  text(140, 290, "+", 0x0841);
  text(52, 320, "金额", 0x0841);
}

// Opens the form at a field and also serves each refusal in Confirm, so that the player lands in
// the field to correct.
void Tzor_InputPriceForm::Focus(int32_t field) {
  if (field < 0 || field > 4 || !qm_MenuHandler) return;
  qm_MenuHandler->ShowForm(this, true);
  qm_MenuHandler->SetActive(Editors[field]);
  qm_MenuHandler->SetModal(true, this);
}

bool Tzor_InputPriceForm::IsDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Turns the typed name into the id and byte for the request. Both outputs are written only when it
// returns true. It shows its own note on failure, which is why Confirm then refuses with a null
// note.
bool Tzor_InputPriceForm::CheckItemName(uint16_t& itemId, uint8_t& itemByte) {
  const int32_t record = Tqm_CommandForm::FindItemByName(Editors[2]->Text);
  if (record < 0) {
    AddNote("无此样物品,请输入正确的物品名称", 0);
    return false;
  }
  const gamedata::ItemDataRec& item = gamedata::ItemRecords[static_cast<size_t>(record)];
  // This byte of the item record decides whether the item can be asked for: only 1, 2, 10 and 11
  // pass.
  switch (item.U8(176)) {
    case 1: case 2: case 10: case 11:
      itemId = item.ItemId();
      itemByte = item.U8(173);
      return true;
    default:
      AddNote("此样物品不能交易", 0);
      return false;
  }
}

// The checks stop at the first failure and put the focus on a field; nothing is sent until all
// have passed. Item name and quantity must come together, money may stand alone, and one of the
// two kinds of price is required.
void Tzor_InputPriceForm::Confirm() {
  std::string& number = Editors[0]->Text;
  const std::string& password = Editors[1]->Text;
  const std::string& itemName = Editors[2]->Text;
  const std::string& quantityText = Editors[3]->Text;
  const std::string& moneyText = Editors[4]->Text;
  const auto refuse = [this](const char* note, int32_t field) {
    if (note) AddNote(note, 2);
    Focus(field);
  };
  if (number.empty()) return refuse("请输入正确数字", 0);
  if (password.size() < 9) return refuse("请输入正确数字", 1);
  uint16_t itemId = 0;
  uint8_t itemByte = 0;
  if (!itemName.empty() && !CheckItemName(itemId, itemByte)) return refuse(nullptr, 2);
  if (itemName.empty() && !quantityText.empty()) return refuse("请输入物品名称", 2);
  if (!itemName.empty() && quantityText.empty()) return refuse("请输入正确数字", 3);
  // Name and quantity are both filled or both empty by now, so testing the quantity covers the
  // name as well.
  if (quantityText.empty() && moneyText.empty()) return refuse("请输入正确数字", 4);
  int64_t quantity = 0, money = 0;
  if (!quantityText.empty()) {
    // Letters clear the field without a note. With them ruled out first, a negative result from
    // CardNumber can only mean a value over the limit. 65000 also fits the 16 bits the quantity is
    // sent in.
    if (!IsDigits(quantityText)) {
      Editors[3]->Clear();
      return refuse(nullptr, 3);
    }
    quantity = CardNumber(quantityText, 65000);
    if (quantity < 0) {
      Editors[3]->Clear();
      return refuse("交易数量不能超过 65000", 3);
    }
  }
  if (!moneyText.empty()) {
    if (!IsDigits(moneyText)) {
      Editors[4]->Clear();
      return refuse(nullptr, 4);
    }
    money = CardNumber(moneyText, 6000000);
    if (money < 0) {
      Editors[4]->Clear();
      return refuse("交易金额不能超过 6000000", 4);
    }
  }
  // Two forms of card number pass: 2 to 10 characters, or exactly 16 together with a password of
  // 16. Lengths of 1 and of 11 to 15 are refused.
  if (number.size() >= 2 && number.size() <= 10) {
    // The part after the first two characters is a number of up to eight
    // digits, written back with leading zeros to eight.
    const int64_t serial = CardNumber(CardTrim(std::string_view(number).substr(2)), 99999999);
    if (serial < 0) return refuse("请输入正确数字", 0);
    char digits[16];
    std::snprintf(digits, sizeof digits, "%.8d", static_cast<int>(serial));
    std::string rewritten = number.substr(0, 2) + digits;
    Editors[0]->SetText(rewritten);
    // This string and the digits buffer are further copies of the card number, so they are
    // overwritten too.
    WipeText(rewritten);
    std::fill(std::begin(digits), std::end(digits), '\0');
  } else if (number.size() != 16 || password.size() != 16) {
    return refuse("请输入正确数字", 0);
  }
  // A short number has at most ten characters even after it is rewritten, so the length still
  // tells the two forms apart.
  const bool longNumber = number.size() > 10;
  if (quantityText.empty() || itemName.empty()) {
    quantity = 0;
    itemId = 0;
    itemByte = 0;
  }
  // Sending has to come before CloseInputPriceForm, which wipes the editor texts that the
  // references here point to.
  if (qm_MsgSender)
    SendCardListing(*qm_MsgSender, longNumber, static_cast<int32_t>(OwnManOrRoleId()), Editors[0]->Text, password,
                    static_cast<int32_t>(money), static_cast<uint16_t>(quantity), itemId, itemByte,
                    TestIdFlag ? &LastRequest : nullptr);
  CloseInputPriceForm();
  if (AuctionState::Of(AuctionModule::Get()).MonthCardInfo) CloseMonthCardInfo();
}

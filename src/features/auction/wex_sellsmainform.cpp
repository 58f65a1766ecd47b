/*
 * Draws the auction window with its four channels, the item cells shared with the batch selection
 * window, and the pop-up list of the player's own queued sales. Cells and channel texts are read
 * from the auction state at each paint, so a change in the state shows without any notice to the
 * window. A click on the link sends a rank query; its answer is taken in by ClearMySells,
 * AddMySell for each sale, then ShowMySells. ChannelLists holds the ranks, and Combined and
 * HeaderRows are derived from it by RebuildMySellList.
 */
#include "features/auction/wex_sellsmainform.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

#include "base/qm_frameclock.h"
#include "features/auction/auction_state.h"
#include "features/auction/wex_sellshandle.h"
#include "features/auction/wex_sellsselectobjform.h"
#include "features/items/items_module.h"
#include "gamedata/const_texts.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/trade.h"
#include "world/qm_role.h"

namespace {

// Used both to draw the link and to test the mouse, without adding Left and Top. That works
// because the window sits at 0,0; a moved window would need the offset in both places.
constexpr TRect kRankLink{113, 460, 257, 476};

Tqm_Button* SellsButton(Tqm_Form* form, Tqm_Button* b, int32_t x, int32_t y, int32_t w, int32_t h,
                        const std::string& picture, std::function<void()> press) {
  b->SetBounds(x, y, w, h);
  b->Picture = WidgetCanvas().FindPicture(picture);
  b->OnMouseDown = std::move(press);
  b->Enabled = true;
  b->SetVisible(true);
  (void)form;
  return b;
}

// Strips spaces at both ends and keeps those inside; a name of spaces only becomes empty. Rank
// list names are compared in this form.
std::string SellsTrim(const std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The right and bottom edges are outside, so the link covers x 113 to 256 and y 460 to 475.
bool SellsInside(const TRect& r, int32_t x, int32_t y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

}  // namespace

std::string TMySellLine::Text() const {
  char rank[16];
  std::snprintf(rank, sizeof rank, "%3d", Rank);
  std::string name = Name;
  // Padding counts bytes and a longer name is not cut. A 10-byte name gets 12 spaces, and rank 4
  // then adds two spaces and the digit, 25 bytes in all.
  if (name.size() < 22) name.append(22 - name.size(), ' ');
  return name + rank;
}

// ---- the item pictures ----------------------------------------------------------------

Wex_SellsItemImage::Wex_SellsItemImage(Tqm_GrBasic* parent, uint8_t kind, int32_t column, int32_t row)
    : Tqm_Image(parent), Kind(kind), Column(column), Row(row) {
  // Bag and pool cells lie on a 40-pixel grid: bag column 4, row 3 is at 226,330 and pool group 3,
  // slot 5 at 440,280. Sale pictures stand 167 pixels apart, one for each channel.
  if (kind == kBagCell) SetBounds(66 + 40 * column, 210 + 40 * row, 36, 36);
  else if (kind == kPoolCell) SetBounds(320 + 40 * column, 80 + 40 * row, 36, 36);
  else SetBounds(168 + 167 * column, 98, 36, 36);
  // Locked until Paint finds an item to show.
  DragLocked = 1;
  if (kind != kSaleItem) {
    // Only the cell itself is passed on, so where the drag ended plays no part: the end of a drag
    // moves a bag item into the pool and a pool item out of it.
    OnEndDrag = [this](Tqm_GrBasic*, TObject*) {
      if (AuctionState::Of(AuctionModule::Get()).Wex_SellsSelectObjForm) AuctionState::Of(AuctionModule::Get()).Wex_SellsSelectObjForm->CellDragEnd(*this);
    };
  }
  Enabled = true;
  SetVisible(true);
}

// Works the item out afresh from the cell's kind and position and keeps no copy. Missing state,
// window or role gives the empty result, which Paint treats as an empty cell. Entry is set only
// for bag cells.
Wex_SellsItemImage::Shown Wex_SellsItemImage::Item() const {
  if (Kind == kSaleItem) {
    if (!AuctionState::Of(AuctionModule::Get()).SellsHandle || Column < 0 || Column > 3) return {};
    const TChanelInfo& c = AuctionState::Of(AuctionModule::Get()).SellsHandle->Channels[static_cast<size_t>(Column)];
    return {c.ItemId, c.Word, c.ItemByte, -1};
  }
  if (Kind == kPoolCell) {
    if (!AuctionState::Of(AuctionModule::Get()).SellsHandle) return {};
    const TSellsObjType& r =
        AuctionState::Of(AuctionModule::Get()).SellsHandle->Pool[static_cast<size_t>(Column & 3)][static_cast<size_t>(Row % 6)];
    // Pool records hold no container index, so Entry stays -1 here.
    return {r.ItemId, r.Word, r.ItemByte, -1};
  }
  const TWex_SellsSelectObjForm* form = AuctionState::Of(AuctionModule::Get()).Wex_SellsSelectObjForm.get();
  if (!form || !qm_Role1) return {};
  const int32_t entry = form->EntryOf(Column, Row);
  // An entry that may not be offered is treated like an empty cell, so it can be neither dragged
  // nor asked about.
  if (entry < 0 || !form->CellShowsEntry(entry)) return {};
  const RoleItemRec& s = qm_Role1->Slot(form->Tab, entry);
  return {s.ItemId, s.Word, s.ItemByte, entry};
}

void Wex_SellsItemImage::Paint() {
  // Returning here leaves the lock as it was for as long as the drag lasts.
  if (Dragging) return;
  const Shown shown = Item();
  // The lock is set first and lifted only once an item has been drawn, so a cell that has just
  // lost its item cannot be dragged.
  DragLocked = 1;
  if (shown.ItemId == 0) return;
  Picture = shown.ItemId;
  const TPoint o = ParentOrigin();
  WidgetCanvas().DrawItem(o.X + Left, o.Y + Top, shown.ItemId, true);
  DragLocked = 0;
  // The item's description after the mouse rests on it for more than 400 ms.
  if (Hovering && !InfoShown && MsSince(HoverStart) > 400) {
    // Setting InfoShown and ending the hover opens the description once for each stay. With the
    // mouse entering at 1000 ms, it opens at the first paint from 1401 ms on.
    InfoShown = true;
    Hovering = false;
    ItemsModule::Get().ShowItemInfo(shown.ItemId, shown.Word, shown.ItemByte, o.X + Left, o.Y + Top, -1);
  }
}

void Wex_SellsItemImage::MouseEnter() {
  Tqm_Image::MouseEnter();
  // A second enter during a running hover keeps the first start time, so the wait is not
  // prolonged.
  if (!Hovering) HoverStart = qm_NowTime;
  Hovering = true;
  InfoShown = false;
}

void Wex_SellsItemImage::MouseLeave() {
  Tqm_Image::MouseLeave();
  Hovering = false;
  InfoShown = false;
  // Takes down the description opened by Paint.
  if (qm_MenuHandler) qm_MenuHandler->SetPopup(nullptr);
}

void Wex_SellsItemImage::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  // Returns before the base class sees the press, so an empty cell cannot begin a drag.
  if (DragLocked) return;
  Tqm_Image::MouseDown(shift, x, y);
  // A press ends the wait, so the description does not open over a drag.
  Hovering = false;
}

void Wex_SellsItemImage::RightMouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Image::RightMouseDown(shift, x, y);
  if (DragLocked || Kind != kBagCell || !AuctionState::Of(AuctionModule::Get()).Wex_SellsSelectObjForm) return;
  const Shown shown = Item();
  // Entry is read again at the click, since the tab or scroll position decides which entry the
  // cell stands for.
  if (shown.Entry >= 0)
    AuctionState::Of(AuctionModule::Get()).Wex_SellsSelectObjForm->AskQuantity(AuctionState::Of(AuctionModule::Get()).Wex_SellsSelectObjForm->Tab,
                                                             shown.Entry);
}

// ---- the rank pop-up ----------------------------------------------------------------

TDrel_MySellPop::TDrel_MySellPop(TWex_SellsMainForm* owner) : Owner(owner) {
  Enabled = true;
  SetBounds(327, 253, 250, 180);
  Picture = WidgetCanvas().FindPicture("add012");
  // Stays hidden until ShowMySells pops it up.
  SetVisible(false);
}

void TDrel_MySellPop::CreateControls() {
  // The base class must run first: it creates the buttons and the thumb that are placed below.
  TDrel_PopForm::CreateControls();
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  TrackPicture = canvas.FindPicture("cwugon21");
  UpButton->SetBounds(Width - 23, 10, 15, 15);
  UpButton->Picture = canvas.FindPicture("cwugon22");
  DownButton->SetBounds(Width - 23, Height - 21, 15, 15);
  DownButton->Picture = canvas.FindPicture("cwugon23");
  Thumb->SetBounds(Width - 22, 27, 13, 13);
  Thumb->Picture = canvas.FindPicture("cwugon24");
  Thumb->SetMinPos(27);
  // With a height of 180 the thumb travels from 27 to 144, between the two arrow buttons.
  Thumb->SetMaxPos(Height - 36);
}

void TDrel_MySellPop::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  // The background is put together from two strips of one picture: source columns 0 to 180, then
  // 130 to 200 drawn at 180. The overlap widens 200 source pixels to the pop-up's 250.
  canvas.DrawPictureRect(Picture, Left, Top, TRect{0, 0, 180, Height}, true);
  canvas.DrawPictureRect(Picture, Left + 180, Top, TRect{130, 0, 200, Height}, true);
  canvas.DrawPicture(TrackPicture, Left + Width - 23, Top + 27, true);
  if (Owner) {
    for (int32_t i = 0; i < ShownRows; ++i) {
      const int32_t line = TopIndex + i;
      if (line < 0 || line >= static_cast<int32_t>(Owner->Combined.size())) break;
      // Channels without sales hold -1 in HeaderRows, which no line number equals.
      const bool header = std::find(Owner->HeaderRows.begin(), Owner->HeaderRows.end(), line) != Owner->HeaderRows.end();
      canvas.DrawText(0, Left + 12, Top + 26 + 20 * i, 0, header ? 0xFFFF : 0x07FF, 0, Width, 15,
                      Owner->Combined[static_cast<size_t>(line)], true);
    }
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

// ---- the window ---------------------------------------------------------------------

TWex_SellsMainForm::TWex_SellsMainForm() {
  SetBounds(0, 0, 800, 548);
  Visible = true;
  Enabled = true;
  const bool simplified = IsSimplifiedMode(false);
  // Simplified mode picks another set of pictures, whose names end in "s".
  const std::string s = simplified ? "s" : "";
  Picture = WidgetCanvas().FindPicture("Frm008" + s);
  CloseButton = SellsButton(this, new Tqm_CloseButton(this), 760, 17, 16, 16, "cls002", [] { CloseAuction(); });
  static constexpr std::array<int32_t, 4> kBidLeft{116, 283, 449, 616}, kSellLeft{193, 361, 526, 694};
  for (int32_t c = 0; c < 4; ++c) {
    BidButtons[static_cast<size_t>(c)] =
        SellsButton(this, new Tqm_Button(this), kBidLeft[static_cast<size_t>(c)], 422, 60, 24, "saf003" + s, [c] {
          if (AuctionState::Of(AuctionModule::Get()).SellsHandle) AuctionState::Of(AuctionModule::Get()).SellsHandle->AskBid(c);
        });
    SellButtons[static_cast<size_t>(c)] = SellsButton(this, new Tqm_Button(this), kSellLeft[static_cast<size_t>(c)], 422,
                                                      60, 24, "saf004" + s, [this, c] { SellClick(c); });
    SaleItems[static_cast<size_t>(c)] = new Wex_SellsItemImage(this, Wex_SellsItemImage::kSaleItem, c, 0);
  }
  // The pop-up is a form of its own and not a child of this window, so CloseAuction closes it
  // separately.
  RankPop = new TDrel_MySellPop(this);
  if (qm_MenuHandler) qm_MenuHandler->AddForm(RankPop);
  RankPop->CreateControls();
}

void TWex_SellsMainForm::Activate() {
  if (!qm_MenuHandler) return;
  qm_MenuHandler->ShowForm(this, true);
  qm_MenuHandler->SetActive(this);
  qm_MenuHandler->SetModal(true, this);
}

void TWex_SellsMainForm::SellClick(int32_t channel) {
  // The modal hold is given up first, because the selection window becomes modal in its turn.
  if (qm_MenuHandler && qm_MenuHandler->ModalRoot == this) qm_MenuHandler->SetModal(false, this);
  // Must come before SelectSellChannel, which opens the selection window only if it exists.
  EnsureManagedForm(AuctionState::Of(AuctionModule::Get()).Wex_SellsSelectObjForm);
  if (AuctionState::Of(AuctionModule::Get()).SellsHandle) AuctionState::Of(AuctionModule::Get()).SellsHandle->SelectSellChannel(channel);
}

void TWex_SellsMainForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  static const std::string kLink = "查询自拍物品的顺位";
  c.DrawText(0, kRankLink.Left, kRankLink.Top, 0, 0xFFE0, 0, 200, 15, kLink, true);
  if (const Wex_SellsHandle* state = AuctionState::Of(AuctionModule::Get()).SellsHandle.get()) {
    for (int32_t i = 0; i < 4; ++i) {
      const TChanelInfo& ch = state->Channels[static_cast<size_t>(i)];
      const auto text = [&](int32_t x, int32_t y, const std::string& t, int32_t colour) {
        c.DrawText(0, x, y, 0, colour, 0, 160, 15, t, true);
      };
      text(113 + 167 * i, 162, ch.ItemName, 0xFFFF);
      // SaleByte and BidFloor are 8-bit numbers; to_string prints them as digits, not as
      // characters.
      text(132 + 168 * i, 187, std::to_string(ch.SaleByte), 0x001F);
      text(123 + 170 * i, 213, ch.BidderName, 0xFFFF);
      text(150 + 165 * i, 238, std::to_string(ch.BidFloor), 0xF800);
      const std::string price = std::to_string(ch.Price);
      // Right-aligned at 8 pixels a digit: in channel 0 the price 12500 has 5 digits and starts at
      // 258 - 40 = 218.
      text(258 + 167 * i - 8 * static_cast<int32_t>(price.size()), 262, price, 0xFFE0);
      for (int32_t k = 0; k < 5; ++k) text(113 + 167 * i, 287 + 25 * k, ch.Upcoming[static_cast<size_t>(k)].Name, 0xFFFF);
    }
  }
  // Painted over the link already drawn, so the highlight follows the mouse with no state kept.
  if (qm_MenuHandler && SellsInside(kRankLink, qm_MenuHandler->MouseX, qm_MenuHandler->MouseY))
    c.DrawText(0, kRankLink.Left, kRankLink.Top, 0, 0xF800, 0x07E0, 200, 15, kLink, false);
}

void TWex_SellsMainForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void TWex_SellsMainForm::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Form::MouseDown(shift, x, y);
  if (!SellsInside(kRankLink, x, y)) return;
  // RankQueried lets the first click through whatever the clock says. After a query at 10000 ms,
  // the next one goes out from 13001 ms on.
  if (RankQueried && MsSince(LastRankQuery) <= kRankQueryGapMs) return;
  if (qm_MsgSender) SendAuctionRankQuery(*qm_MsgSender);
  RankQueried = true;
  LastRankQuery = qm_NowTime;
}

bool TWex_SellsMainForm::RankPopVisible() const {
  return RankPop && (RankPop->Visible || (qm_MenuHandler && qm_MenuHandler->Popup2 == RankPop));
}

// Rebuilds the lines shown from ChannelLists. With two sales in channel 1 and one in channel 3,
// Combined has five lines and HeaderRows becomes 0, -1, 3, -1.
void TWex_SellsMainForm::RebuildMySellList() {
  Combined.clear();
  HeaderRows.fill(-1);
  for (int32_t c = 0; c < 4; ++c) {
    const auto& lines = ChannelLists[static_cast<size_t>(c)];
    if (lines.empty()) continue;
    // Taken before the header is added, so the size is the index the header will get.
    HeaderRows[static_cast<size_t>(c)] = static_cast<int32_t>(Combined.size());
    std::string header = std::string("第") + std::string(gamedata::ChannelNumerals[static_cast<size_t>(c)]) + "频道";
    if (header.size() < 21) header.append(21 - header.size(), ' ');
    Combined.push_back(header + "顺位");
    for (const TMySellLine& line : lines) Combined.push_back(line.Text());
  }
}

void TWex_SellsMainForm::ClearMySells() {
  for (auto& lines : ChannelLists) lines.clear();
  Combined.clear();
}

void TWex_SellsMainForm::AddMySell(uint8_t channel, std::string name, uint8_t rank) {
  // Channels count from 1 and the lists from 0, so channel 4 goes to index 3. Combined stays
  // unchanged until ShowMySells.
  ChannelLists[channel - 1u].push_back(TMySellLine{std::move(name), rank});
}

void TWex_SellsMainForm::ShowMySells() {
  RebuildMySellList();
  if (!RankPop) return;
  // The count must follow the rebuild, since it is the size of the new list.
  RankPop->SetCount(static_cast<int32_t>(Combined.size()));
  RankPop->Popup(270, 410);
}

// Looks by exact name. Two upcoming items with the same name cannot be told apart, so they give 0,
// as no match does.
int32_t TWex_SellsMainForm::FindUpcoming(int32_t channel, const std::string& name) const {
  if (!AuctionState::Of(AuctionModule::Get()).SellsHandle || channel < 1 || channel > 4) return 0;
  int32_t found = 0, index = 0;
  const auto& upcoming = AuctionState::Of(AuctionModule::Get()).SellsHandle->Channels[static_cast<size_t>(channel - 1)].Upcoming;
  for (int32_t k = 0; k < 5; ++k)
    if (upcoming[static_cast<size_t>(k)].Name == name) {
      ++found;
      index = k;
    }
  return found == 1 ? index : 0;
}

void TWex_SellsMainForm::UpdateMySellRanks(int32_t channel, const std::string& name) {
  // A negative header row means the channel had no own sales at the last rebuild, so there is
  // nothing to update.
  if (channel < 1 || channel > 4 || HeaderRows[static_cast<size_t>(channel - 1)] < 0) return;
  auto& lines = ChannelLists[static_cast<size_t>(channel - 1)];
  bool changed = false;
  if (name.empty()) {
    // A sale item of the channel was settled: every own item moves up one
    // place; the one on sale leaves the list.
    for (TMySellLine& line : lines) {
      // Ranks 0, 1 and 4 become -1, 0 and 3; the -1 marks the item that was on sale.
      line.Rank -= 1;
      if (line.Rank >= 1 && line.Rank <= 5)
        if (const int32_t k = FindUpcoming(channel, SellsTrim(line.Name)); k != 0) line.Rank = k;
      changed = true;
    }
    // Removed after the loop, so the loop does not run over a list that is changing.
    std::erase_if(lines, [](const TMySellLine& l) { return l.Rank < 0; });
  } else {
    const auto it = std::find_if(lines.begin(), lines.end(),
                                 [&](const TMySellLine& l) { return SellsTrim(l.Name) == name; });
    // An item already on sale keeps its rank of 0.
    if (it == lines.end() || it->Rank == 0) return;
    it->Rank = 1;
    changed = true;
  }
  if (!changed) return;
  RebuildMySellList();
  // Only the count is refreshed. The pop-up is not opened, so an update from the server does not
  // bring it up on its own.
  if (RankPop) RankPop->SetCount(static_cast<int32_t>(Combined.size()));
}

/*
 * Runs the battle shop window: a goods table picked by map and kind fills the upper grid, and the
 * own side's bag, fetched through a trade hook, fills the lower one. The buy and sell tabs set
 * SellMode, which decides which grid reacts to clicks. A click checks money, free slots or a
 * matching bag item and then only sends a request; money and bag are not changed here. TradeState
 * owns the window until CloseClick hands it to the window manager.
 */
#include "features/trade/zor_dotastore.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "base/qm_fieldreader.h"
#include "battle/qo_fight.h"
#include "features/trade/trade_module.h"
#include "features/trade/trade_state.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/drel_grid.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_tabbutton.h"
#include "platform/paths.h"
#include "protocol/requests/item.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

bool DotaMapIn(int32_t map, int32_t first, int32_t last) { return map >= first && map <= last; }

// Map 0 stands for no own figure; TableName then falls through to its last, general table.
int32_t DotaOwnMap() {
  const Tqm_Man* own = OwnMan();
  return own ? own->MapNo : 0;
}

Tqm_TabButton* DotaTab(Tqm_Form* form, int32_t x, const char* picture, std::function<void()> press) {
  auto* tab = new Tqm_TabButton(form);
  tab->SetBounds(x, 285, 56, 30);
  tab->Picture = WidgetCanvas().FindPicture(picture);
  tab->OnMouseDown = std::move(press);
  tab->Enabled = true;
  tab->SetVisible(true);
  return tab;
}

}  // namespace

TZor_DotaStore::TZor_DotaStore(int32_t kind) {
  SetBounds(277, 24, 383, 460);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture("psn001");
  LoadBorder2();
  auto* close = new Tqm_CloseButton(this);
  close->SetBounds(320, 30, 16, 16);
  close->Picture = c.FindPicture("cls002");
  close->OnMouseDown = [this] { CloseClick(); };
  close->Enabled = true;
  close->SetVisible(true);
  const bool simplified = IsSimplifiedMode(false);
  BuyTab = DotaTab(this, 195, simplified ? "Buy004s" : "Buy004", [this] { BuyTabClick(); });
  SellTab = DotaTab(this, 260, simplified ? "Buy005s" : "Buy005", [this] { SellTabClick(); });
  BuyTab->SetDown(true);
  GoodsGrid = new TDrel_Grid(this);
  GoodsGrid->SetBounds(64, 88, 272, 50);
  GoodsGrid->SetPicture("market03");
  GoodsGrid->Setup(4, 5, 1, 0);
  GoodsGrid->NoDragOut = 1;
  GoodsGrid->CreateMarketScrollBar("scr001", "scr002", "scr003");
  BagGrid = new TDrel_Grid(this);
  BagGrid->SetBounds(64, 260, 123, 85);
  BagGrid->SetPicture("Dota115");
  BagGrid->Setup(2, 3, 0, 0);
  BagGrid->NoDragOut = 1;
  Enabled = true;
  SetVisible(true);
  // Comes after both grids are made, because LoadTable writes straight into their cells. If the
  // file cannot be opened, LoadTable and the LoadBag call at its end do not run.
  std::ifstream in(platform::ProgramPath(TableName(DotaOwnMap(), kind)), std::ios::binary);
  if (in) LoadTable(std::string(std::istreambuf_iterator<char>(in), {}));
}

// If something other than the owner deletes the window, the owner's pointer is dropped here, so
// that it is not freed a second time.
TZor_DotaStore::~TZor_DotaStore() {
  if (TradeState::Of(TradeModule::Get()).DotaStore.get() == this) TradeState::Of(TradeModule::Get()).DotaStore.release();
}

// The kind matters only for the second group of maps: map 17165 gives dthing4 for kind 3 and
// dthing3 for any other kind. Elsewhere the map alone decides.
std::string TZor_DotaStore::TableName(int32_t map, int32_t kind) {
  if (DotaMapIn(map, 17011, 17090)) return "dat\\dthing2.tbl";
  if (DotaMapIn(map, 17128, 17129) || DotaMapIn(map, 17164, 17172) || DotaMapIn(map, 17174, 17175) ||
      DotaMapIn(map, 17316, 17333))
    return kind == 3 ? "dat\\dthing4.tbl" : "dat\\dthing3.tbl";
  if (map == 17339) return "dat\\dthing5.tbl";
  if (map == 17341) return "dat\\dthing6.tbl";
  return "dat\\dthing.tbl";
}

void TZor_DotaStore::LoadTable(std::string_view bytes) {
  Table.clear();
  GoodsGrid->Cells[0].clear();
  GoodsGrid->CellCounts[0] = 0;
  // The click handler is removed along with the old goods and set again only after a good load, so
  // a table of the wrong size leaves a grid that does not react.
  GoodsGrid->OnCellMouseUp = nullptr;
  // Any other size is no table of this shop: it has no goods.
  if (bytes.size() != kTableSize) return;
  const FieldReader r(bytes, "war-kind-19 goods table");
  for (size_t i = 0; i < kRecordCount; ++i) {
    // Within a record the id takes bytes 0 and 1, the cell byte is byte 3 and the price bytes 4 to
    // 7. Record 2 thus starts at twice kRecordSize.
    const size_t at = i * kRecordSize;
    Table.push_back(DotaGoodsRec{r.U16(at, "item id"), r.U8(at + 3, "cell byte"), r.I32(at + 4, "price")});
  }
  const auto withGood = [](const DotaGoodsRec& g) { return g.ItemId != 0; };
  // Counts the records with an item id and caps the result at kMostGoods. The loop below reads
  // that many records from the front: with 3 goods it reads records 0 to 2, so goods have to stand
  // before empty records to be shown.
  const size_t count = std::min<size_t>(static_cast<size_t>(std::count_if(Table.begin(), Table.end(), withGood)),
                                        kMostGoods);
  // The goods tab is emptied and gets one cell per good.
  GoodsGrid->Cells[0].assign(count, GridCell{});
  GoodsGrid->CellCounts[0] = static_cast<uint16_t>(count);
  for (size_t i = 0; i < count; ++i)
    if (withGood(Table[i])) GoodsGrid->PutItem(1, Table[i].ItemId, 0, Table[i].CellByte, 0);
  GoodsGrid->OnCellMouseUp = [this](uint16_t id, uint16_t, uint8_t, uint8_t, int32_t, int32_t) { GoodsCellClick(id); };
  CellCount = static_cast<uint8_t>(count);
  LoadBag();
}

// Empties the cells and sets the handler before asking for the own side. If the hook is not set or
// reports no side, the bag is shown empty.
void TZor_DotaStore::LoadBag() {
  CellCount = kBagSlots;
  BagGrid->Cells[0].assign(kBagSlots, GridCell{});
  BagGrid->CellCounts[0] = kBagSlots;
  BagGrid->OnCellMouseUp = [this](uint16_t id, uint16_t, uint8_t cellByte, uint8_t, int32_t, int32_t) {
    BagCellClick(id, cellByte);
  };
  TDotaSide side;
  if (!TradeHooks.DotaOwnSide || !TradeHooks.DotaOwnSide(side)) return;
  for (size_t s = 0; s < kBagSlots; ++s) {
    const uint8_t b = side.BagCounts[s];
    // A byte of 200 is shown as 199 (and such a slot is never matched).
    BagGrid->PutItem(1, side.BagItems[s], 0, b == 200 ? uint8_t{199} : b, 0);
  }
}

void TZor_DotaStore::Open() {
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(this);
  qm_MenuHandler->SetModal(true, this);
}

// Tests run from the mode to the price to a free bag slot, and the first failure ends the click.
// An item not found in the table skips the price test, and a full bag sends nothing and shows no
// note.
void TZor_DotaStore::GoodsCellClick(uint16_t itemId) {
  if (SellMode == 1) return AddNote("次区只许「买」！", 0);
  // An empty cell buys nothing.
  TDotaSide side;
  if (!TradeHooks.DotaOwnSide || !TradeHooks.DotaOwnSide(side) || itemId == 0) return;
  const auto good = std::find_if(Table.begin(), Table.end(), [itemId](const DotaGoodsRec& g) { return g.ItemId == itemId; });
  // Both numbers are widened to 64 bits so that they compare by value whatever their own types. A
  // price equal to the money passes.
  if (good != Table.end() && int64_t{good->Price} > int64_t{side.Money}) return AddNote("玩家身上无足够金额！", 0);
  const int slots = std::min<int>(CellCount, kBagSlots);
  for (int s = 0; s < slots; ++s)
    if (side.BagItems[static_cast<size_t>(s)] == 0) {
      if (qm_MsgSender) SendWarKind19Buy(*qm_MsgSender, itemId);
      return;
    }
}

void TZor_DotaStore::BagCellClick(uint16_t itemId, uint8_t cellByte) {
  if (SellMode != 1) return AddNote("次区只许「卖」！", 0);
  // An empty cell sells nothing.
  TDotaSide side;
  if (!TradeHooks.DotaOwnSide || !TradeHooks.DotaOwnSide(side) || itemId == 0) return;
  for (int s = 0; s < kBagSlots; ++s)
    if (side.BagItems[static_cast<size_t>(s)] == itemId && side.BagCounts[static_cast<size_t>(s)] == cellByte) {
      // Slots count from 1 in the request, so index 0 is sent as 1. The first slot that matches in
      // both id and byte is the one sold.
      if (qm_MsgSender) SendWarKind19Sell(*qm_MsgSender, static_cast<uint8_t>(s + 1), itemId);
      return;
    }
}

void TZor_DotaStore::BuyTabClick() {
  SellMode = 0;
  if (BuyTab) BuyTab->SetDown(true);
  if (SellTab) SellTab->SetDown(false);
}

// SellMode 1 makes BagCellClick act and GoodsCellClick refuse; BuyTabClick sets the reverse. Each
// also sets both tabs, so that one looks pressed at a time.
void TZor_DotaStore::SellTabClick() {
  SellMode = 1;
  if (SellTab) SellTab->SetDown(true);
  if (BuyTab) BuyTab->SetDown(false);
}

// Runs inside the close button's event: the window manager frees the
// window at the next tick.
void TZor_DotaStore::CloseClick() {
  // Ownership ends first, so that ShowDotaStore can make a new window while this one still waits
  // to be freed.
  if (TradeState::Of(TradeModule::Get()).DotaStore.get() == this) TradeState::Of(TradeModule::Get()).DotaStore.release();
  // The battle command is sent only with a battle present and on maps outside 17011 to 17090.
  const bool battleCommand = !DotaMapIn(DotaOwnMap(), 17011, 17090) && QoFight;
  if (battleCommand) {
    QoFight->CommandAtCell(0, 0, 1);
    if (TradeHooks.ResetDotaCommand) TradeHooks.ResetDotaCommand();
  }
  if (qm_MenuHandler) {
    qm_MenuHandler->SetModal(false, this);
    qm_MenuHandler->AddOwnedForm(this);
    return;
  }
  // Without a window manager nothing else would free the window. No member may be used after this
  // line.
  delete this;
}

// The background is put together from parts of one picture and must be drawn before the grids,
// which would otherwise be covered.
void TZor_DotaStore::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPictureRect(Picture, Left, Top, TRect{0, 0, 363, 280}, true);
  c.DrawPictureRect(Picture, Left, Top + 270, TRect{0, 360, 363, 483}, true);
  c.DrawPictureRect(Picture, Left + 64, Top + 250, TRect{50, 72, 285, 130}, true);
  c.DrawPictureRect(Picture, 374, 284, TRect{100, 34, 260, 110}, true);
  GoodsGrid->Paint();
  BagGrid->Paint();
  c.DrawText(2, Left + 142, Top + 58, 0, 0xFE04, 0, 180, 18, "商  店", true);
}

// The kind counts only when the window is made. A call while it is open keeps the loaded table and
// just makes the window active and modal again.
void ShowDotaStore(int32_t kind) {
  if (!TradeState::Of(TradeModule::Get()).DotaStore) {
    TradeState::Of(TradeModule::Get()).DotaStore.reset(new TZor_DotaStore(kind));
    if (qm_MenuHandler) qm_MenuHandler->AddForm(TradeState::Of(TradeModule::Get()).DotaStore.get());
  }
  TradeState::Of(TradeModule::Get()).DotaStore->Open();
}

/*
 * Runs the mall window: a bulletin tab, goods tabs split into series and pages, and a cart that is
 * sent as one order. PrepareData turns the catalogue and the bulletin file into page counts, and
 * Show resets the window through RefreshInfo. Tab, series and page clicks change Category,
 * TabPage, Series and GoodsPage, then call RefreshGoods to refill the cells from them. AskQuantity
 * and AddToCart fill the cart within the limits on pieces, load and points; Buy condenses it into
 * id and count pairs, may ask about a coupon, sends the order and hides the window.
 */
#include "features/trade/pya_store.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "features/trade/trade_state.h"
#include "gamedata/item_table.h"
#include "gamedata/role_sync_info.h"
#include "graphics/kits/pya_hint.h"
#include "graphics/kits/pya_util.h"
#include "graphics/kits/pya_widgets.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/mall.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"
#include "world/role_portrait.h"

TPya_store& EnsurePyaStore() { return EnsureManagedForm(TradeState::Of(TradeModule::Get()).PyaStore); }

namespace {

// AddToCart keeps CartCount within this limit, while CartOrder walks a literal 50 slots, so the
// two numbers have to change together.
constexpr int32_t kStoreCartLimit = 50;
// Holding this item makes Buy ask the coupon question first. The cart total and the points check
// in AddToCart use the full price either way.
constexpr uint16_t kStoreCoupon = 63068;

using gamedata::ShopCatalogue;

// The item's table values; an id the table does not hold has no name, no
// weight and a zero flag byte.
std::string StoreItemName(uint16_t id) {
  return id && gamedata::ItemIndexOfId(id) ? gamedata::ItemRecordOfId(id).Name() : std::string();
}
int32_t StoreItemWeight(uint16_t id) { return id && gamedata::ItemIndexOfId(id) ? gamedata::ItemRecordOfId(id).Weight() : 0; }
uint8_t StoreItemFlag(uint16_t id) { return id && gamedata::ItemIndexOfId(id) ? gamedata::ItemRecordOfId(id).U8(173) : 0; }

void StoreNote(const std::string& text) { AddNote(text, 0); }

// The first goods record of the id: brackets, then series, then goods.
const gamedata::ShopEntry* StoreFindGoods(uint16_t id) {
  // An id listed in several series gives the price of its first listing. The pointer leads into
  // ShopCatalogue itself, so it must not be kept across a reload of the catalogue.
  for (const auto& bracket : ShopCatalogue)
    for (const auto& series : bracket.sections)
      for (const auto& goods : series.entries)
        if (goods.itemId == id) return &goods;
  return nullptr;
}

// Caps the count instead of letting the cast wrap: 300 becomes 255, where a bare cast would give
// 44.
uint8_t StoreByteCount(size_t n) { return static_cast<uint8_t>(std::min<size_t>(n, 255)); }

struct StoreLevel {
  const char* name;
  uint16_t colour;
};
// Paint pairs entry k - 1 with item id 62960 + k, so the first entry belongs to 62961 and the last
// to 62968. The order matters, because the highest one held is shown.
constexpr StoreLevel kStoreLevels[8] = {{"黄金", 0xFE04},     {"白金", 0xC618},     {"翡翠", 0x07E0},
                                        {"蓝宝", 0x07FF},     {"红宝", 0xF800},     {"紫钻一星", 0xF81F},
                                        {"紫钻二星", 0xF81F}, {"紫钻三星", 0xF81F}};

}  // namespace

TPya_store::TPya_store() {
  Enabled = true;
  // The window starts at 0,0, which lets Paint draw at fixed positions without adding Left and
  // Top.
  SetBounds(0, 0, 800, 600);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.FindPicture("PyaF001");
  PicBulletinFrame = canvas.FindPicture("PyaF002");
  PicDecor = canvas.FindPicture("PyaF003");
  PicMan = canvas.FindPicture("PyaSman");

  CloseButton = NewCloseButton(this, 771, 12, 16, 16);
  CloseButton->Enabled = true;
  CloseButton->OnMouseDown = [this] { Close(); };
  BuyButton = NewPictureButton(this, "PyaB001", 22, 377, 102, 28);
  BuyButton->Enabled = true;
  BuyButton->OnMouseDown = [this] { Buy(); };
  ClearButton = NewPictureButton(this, "PyaB002", 155, 377, 102, 28);
  ClearButton->Enabled = true;
  ClearButton->OnMouseDown = [this] { ClearCart(); };

  const auto addButton = [this, &canvas](const char* picture, int32_t left, int32_t top, int32_t w, int32_t h,
                                         int32_t value) {
    auto* b = new TPya_AddButton(this);
    b->SetBounds(left, top, w, h);
    b->Picture = canvas.FindPicture(picture);
    b->Value = value;
    b->Enabled = true;
    b->SetVisible(true);
    return b;
  };
  // The values 1 for back and 2 for forward are the ones GoodsPageStep and TabPageStep test for;
  // another value leaves the page where it is.
  GoodsPageButtons[0] = addButton("PyaB010L", 444, 539, 20, 18, 1);
  GoodsPageButtons[1] = addButton("PyaB010R", 494, 539, 20, 18, 2);
  TabPageButtons[0] = addButton("PyaB010L", 313, 118, 20, 18, 1);
  TabPageButtons[1] = addButton("PyaB010R", 733, 118, 20, 18, 2);
  for (TPya_AddButton* b : GoodsPageButtons) b->OnValueDown = [this](int32_t v) { GoodsPageStep(v); };
  for (TPya_AddButton* b : TabPageButtons) b->OnValueDown = [this](int32_t v) { TabPageStep(v); };

  for (int32_t t = 0; t < 5; ++t) {
    auto* tab = new TPya_TabButton(this);
    tab->SetBounds(309 + 93 * t, 78, 74, 23);
    tab->Picture = canvas.FindPicture("PyaB00" + std::to_string(t + 3));
    // The tab's value is its category: 0 is the bulletin, and 1 to 4 are the first four brackets
    // of the catalogue.
    tab->Value = t;
    tab->Enabled = true;
    tab->SetVisible(true);
    tab->OnValueDown = [this](int32_t v) { TabClick(v); };
    Tabs[static_cast<size_t>(t)] = tab;
  }
  for (int32_t i = 0; i < 4; ++i) {
    auto* s = new TPya_StrBtn(this);
    s->SetBounds(332 + 100 * i, 118, 100, 20);
    // Counted from 1 because Series is; SeriesClick adds this number to four times the tab page.
    s->Index = static_cast<uint8_t>(i + 1);
    s->Enabled = true;
    s->SetVisible(true);
    s->TextColor = 0xFFFF;
    s->OnSelect = [this](uint8_t v) { SeriesClick(v); };
    SeriesButtons[static_cast<size_t>(i)] = s;
  }
  for (int32_t i = 0; i < 10; ++i) {
    // Cells fill the left column downwards, then the right. Cell 7 is column 1, row 2, so its
    // picture sits at 499,328. Paint splits the index the same way to place the prices.
    const int32_t c = i / 5, r = i % 5;
    auto* image = new TPya_ItemImage(this);
    image->SetBounds(329 + 170 * c, 180 + 74 * r, 40, 40);
    image->Enabled = true;
    image->SetVisible(true);
    GoodsImages[static_cast<size_t>(i)] = image;
    TPya_AddButton* buy = addButton("PyaB008", 379 + 170 * c, 200 + 74 * r, 86, 18, i);
    buy->OnValueDown = [this](int32_t v) { AskQuantity(v); };
    BuyButtons[static_cast<size_t>(i)] = buy;
  }
  const int32_t barPicture = canvas.FindPicture("PyaF004");
  // The seven bars set the bulletin's page size, and the same 7 is used in PrepareData,
  // RefreshGoods and BulletinClick.
  for (int32_t i = 0; i < 7; ++i) {
    auto* bar = new TPya_ShowBar(this, barPicture);
    bar->SetBounds(314, 159 + 48 * i, 331, 43);
    bar->Index = static_cast<uint8_t>(i);
    bar->OnSelect = [this](uint8_t v) { BulletinClick(v); };
    BulletinBars[static_cast<size_t>(i)] = bar;
  }
  for (int32_t i = 0; i < 3; ++i) {
    auto* image = new TPya_ItemImage(this);
    image->SetBounds(712, 215 + 50 * i, 40, 40);
    image->InfoMode = 2;
    image->Enabled = true;
    image->SetVisible(true);
    FeaturedImages[static_cast<size_t>(i)] = image;
  }
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 5; ++c) {
      auto* image = new TPya_ItemImage(this);
      image->SetBounds(28 + 40 * c, 417 + 40 * r, 42, 42);
      image->InfoMode = 2;
      // Counted from 1 along the rows: row 2, column 3 has value 14 and is stored in
      // CartImages[13]. RemoveFromCart takes the 1 off again.
      image->Value = 5 * r + c + 1;
      image->Enabled = true;
      image->SetVisible(true);
      image->OnValueDown = [this](int32_t v) { RemoveFromCart(v); };
      CartImages[static_cast<size_t>(5 * r + c)] = image;
    }
  CartScroll = new TPya_Scroll(this, 1);
  CartScroll->UpButton->SetBounds(232, 417, 20, 18);
  CartScroll->UpButton->Picture = canvas.FindPicture("PyaB009U");
  CartScroll->DownButton->SetBounds(232, 556, 20, 18);
  CartScroll->DownButton->Picture = canvas.FindPicture("PyaB009D");
  CartScroll->Thumb->Picture = canvas.FindPicture("Scr003");
  CartScroll->Thumb->SetBounds(228, 440, 20, 18);
  CartScroll->Thumb->MinPos = 440;
  // At its lowest the 18 pixel thumb ends at 550, just above the down button at 556.
  CartScroll->Thumb->MaxPos = 532;
  CartScroll->Thumb->Top = 440;
  for (Tqm_GrBasic* w : {static_cast<Tqm_GrBasic*>(CartScroll->UpButton), static_cast<Tqm_GrBasic*>(CartScroll->DownButton),
                         static_cast<Tqm_GrBasic*>(CartScroll->Thumb)}) {
    w->Enabled = true;
    w->SetVisible(true);
  }
  CartScroll->SetPageSize(1);
  // One scroll position is a cart row of five pieces, not a single piece, so RefreshCart
  // multiplies the position by 5.
  CartScroll->OnChange = [this] { RefreshCart(); };
}

TPya_store::~TPya_store() {
  // The scroll helper is deleted by hand here. The TradeState pointer below is released, not
  // reset, because this object is already being destroyed.
  delete CartScroll;
  if (TradeState::Of(TradeModule::Get()).PyaStore.get() == this) TradeState::Of(TradeModule::Get()).PyaStore.release();
}

// ---- showing -------------------------------------------------------------------

void TPya_store::Show() {
  if (qm_MsgSender) SendMallOpened(*qm_MsgSender);
  SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetModal(true, this);
    qm_MenuHandler->SetActive(this);
  }
  // Empties the cart as well, so pieces left in it at the last closing are gone when the window
  // opens again.
  RefreshInfo();
}

void TPya_store::Close() {
  // The window is hidden, not destroyed: a coupon question opened by Buy may still be waiting, and
  // its answer uses this object and PendingOrder.
  SetVisible(false);
  // Modal state is given back just when this window holds it, so another form that has since
  // become modal keeps its place.
  if (qm_MenuHandler && qm_MenuHandler->ModalRoot == this) qm_MenuHandler->SetModal(false, this);
}

std::string TPya_store::BulletinPath() { return DataFolderPath() + "/dat/PyaBulletin.dat"; }

void TPya_store::PrepareData() {
  // Stays false until the page table is complete. Until then TabClick sends every tab to the
  // bulletin.
  Ready = false;
  if (ShopCatalogue.empty()) {
    // A single blank bracket, series and goods record keeps later indexing in range. Its item id
    // is 0, which RefreshGoods and AskQuantity treat as an empty cell.
    ShopCatalogue.assign(1, gamedata::ShopGroup{});
    ShopCatalogue[0].sections.assign(1, gamedata::ShopSection{});
    ShopCatalogue[0].sections[0].entries.assign(1, gamedata::ShopEntry{});
    PageInfo.assign(2, Page{});
    PageInfo[1].SeriesCount = 1;
    PageInfo[1].Pages.assign(2, PageItem{});
    TradeState::Of(TradeModule::Get()).PyaBulletin.assign(1, TPya_Bulletin{});
    return;
  }
  // Slot 0 belongs to the bulletin and bracket k sits in slot k + 1, so Category indexes PageInfo
  // directly but ShopCatalogue with 1 taken off.
  PageInfo.assign(ShopCatalogue.size() + 1, Page{});
  for (size_t k = 0; k < ShopCatalogue.size(); ++k) {
    Page& page = PageInfo[k + 1];
    const auto& bracket = ShopCatalogue[k];
    page.SeriesCount = StoreByteCount(bracket.sections.size());
    // Page numbers start at 0 and four series fit on a tab page: nine series give (9 - 1) / 4 = 2,
    // that is, pages 0 to 2.
    page.LastTabPage = static_cast<uint8_t>(page.SeriesCount ? (page.SeriesCount - 1) / 4 : 0);
    // One slot more than there are series, because Series counts from 1 and slot 0 stays unused.
    page.Pages.assign(static_cast<size_t>(page.SeriesCount) + 1, PageItem{});
    for (size_t s = 0; s < page.SeriesCount; ++s) {
      const size_t n = bracket.sections[s].entries.size();
      // n is unsigned, so an empty series needs its own case: 0 - 1 would wrap to a huge number.
      // With 23 goods the last page is 22 / 10 = 2.
      page.Pages[s + 1] = {static_cast<uint8_t>(n ? (n - 1) / 10 : 0)};
    }
  }
  LoadBulletin(BulletinPath());
  Page& news = PageInfo[0];
  // At least two slots, since SeriesLastPage reads slot 1 for the bulletin even when it has no
  // entries.
  news.Pages.assign(std::max<size_t>(TradeState::Of(TradeModule::Get()).PyaBulletin.size() + 1, 2), PageItem{});
  news.Pages[1].LastPage = static_cast<uint8_t>(
      TradeState::Of(TradeModule::Get()).PyaBulletin.empty() ? 0
                                             : std::min<size_t>((TradeState::Of(TradeModule::Get()).PyaBulletin.size() - 1) / 7, 255));
  Ready = true;
}

void TPya_store::LoadBulletin(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened leaves the earlier bulletin in place; the list is cleared only
  // after the file has opened.
  if (!in) return;
  TradeState::Of(TradeModule::Get()).PyaBulletin.clear();
  bool started = false;
  std::string line;
  while (std::getline(in, line)) {
    // The stream is binary, so a Windows line end leaves its carriage return on the line. Without
    // this an empty line would not count as empty.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find("公告项目") != std::string::npos) {
      // Lines before the heading are skipped, and a further heading drops the entries read so far
      // and starts again.
      started = true;
      TradeState::Of(TradeModule::Get()).PyaBulletin.clear();
      continue;
    }
    if (!started || line.empty()) continue;
    // Fields end at a tab; what follows the last tab is not a field.
    std::vector<std::string> fields;
    size_t from = 0;
    // The text field therefore needs a closing tab: number, tab, title, tab, text yields two
    // fields, which adds an entry with a title but no lines.
    for (size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', from)) {
      fields.push_back(line.substr(from, tab - from));
      from = tab + 1;
    }
    const std::string first = fields.size() > 0 ? fields[0] : std::string();
    // A filled first field opens a new entry. A line whose first field is empty adds its text to
    // the latest entry, so one notice can run over several lines.
    if (!first.empty())
      TradeState::Of(TradeModule::Get()).PyaBulletin.push_back({fields.size() > 1 ? fields[1].substr(0, 60) : std::string(), {}});
    if (TradeState::Of(TradeModule::Get()).PyaBulletin.empty() || fields.size() < 3) continue;
    const std::string& text = fields[2];
    // Cuts by bytes into display lines: a text of 80 bytes becomes pieces of 38, 38 and 4.
    for (size_t at = 0; at < text.size(); at += 38)
      TradeState::Of(TradeModule::Get()).PyaBulletin.back().Lines.push_back(text.substr(at, 38));
  }
}

void TPya_store::RefreshInfo() {
  // TabClick returns at once when the tab is already current, so Category is moved off 0 first to
  // force the bulletin to be rebuilt.
  Category = 1;
  TabClick(0);
  CartScroll->SetMax(0);
  const Tqm_Role* role = qm_Role1;
  InfoLines[0] = std::string("姓名:") + (role ? role->GetName() : std::string());
  InfoLines[1] = "游戏点数:";
  static const char* const kAttributeNames[7] = {"臂力", "胆识", "悟性", "福缘", "定力", "机敏", "根骨"};
  const uint8_t values[7] = {
      role ? role->FArmStrength : uint8_t{0},  role ? role->FCourage : uint8_t{0},   role ? role->FComprehension : uint8_t{0},
      role ? role->FFortune : uint8_t{0},      role ? role->FComposure : uint8_t{0}, role ? role->FAlertness : uint8_t{0},
      role ? role->FConstitution : uint8_t{0},
  };
  for (int i = 0; i < 7; ++i) InfoLines[static_cast<size_t>(2 + i)] = std::string(kAttributeNames[i]) + ":" + std::to_string(values[i]);
  InfoLines[9] = "(负重+购物重量)/负重Max:";
  InfoLines[10] = "/";
  CartTotal = 0;
  CartWeight = 0;
  for (size_t i = 0; i < 3; ++i) {
    const uint16_t id = TradeState::Of(TradeModule::Get()).PyaFeaturedIds[i];
    if (id == 0) continue;
    const gamedata::ShopEntry* goods = StoreFindGoods(id);
    // A featured id the goods list does not hold is shown without a price.
    FeaturedImages[i]->SetItem(id, 0, StoreItemFlag(id), goods ? goods->price : 0, 0);
    FeaturedImages[i]->SetDragLocked(false);
  }
  // The load field the weighing windows read is brought up to date.
  if (qm_Role1) qm_Role1->StoreLoad();
  ClearCart();
}

// ---- tabs, series and pages ------------------------------------------------------

void TPya_store::TabClick(int32_t t) {
  if (t == Category) return;
  if (!Ready) t = 0;
  if (t < 0 || t > 4) return;
  // The state is changed before the category is checked against PageInfo, so the old values are
  // kept for putting back.
  const int16_t oldCategory = Category, oldSeries = Series, oldPage = GoodsPage;
  std::array<uint8_t, 5> wasDown{};
  for (size_t i = 0; i < 5; ++i) wasDown[i] = Tabs[i]->Down;
  Series = 1;
  GoodsPage = 0;
  for (size_t i = 0; i < 5; ++i) Tabs[i]->SetDown(static_cast<int32_t>(i) == t);
  // The five tabs are the first five categories.
  Category = static_cast<int16_t>(t);
  // With two brackets PageInfo has three slots, so tabs 3 and 4 end here and the earlier tab,
  // series and page return.
  if (Category >= static_cast<int32_t>(PageInfo.size())) {
    for (size_t i = 0; i < 5; ++i) Tabs[i]->SetDown(wasDown[i] != 0);
    Category = oldCategory;
    Series = oldSeries;
    GoodsPage = oldPage;
    // A mall shown before any goods list has no goods page to show: it
    // keeps to its bulletin, without the goods page's pictures and buttons.
    if (!Ready) ShowGoodsPage(false);
    return;
  }
  ShowGoodsPage(Category != 0);
  // Series is 1 at this point, so this gives 0. It must come before the two calls below, which
  // both work from TabPage.
  TabPage = static_cast<int16_t>((Series - 1) / 4);
  RefreshSeriesTabs();
  SeriesClick(1);
}

// Goods cells and bulletin bars share the same area, so exactly one set is shown. Prices are not
// widgets; Paint leaves them out for category 0.
void TPya_store::ShowGoodsPage(bool goods) {
  for (size_t i = 0; i < 10; ++i) {
    GoodsImages[i]->SetVisible(goods);
    BuyButtons[i]->SetVisible(goods);
  }
  for (TPya_ShowBar* bar : BulletinBars) bar->Shown = !goods;
}

void TPya_store::RefreshSeriesTabs() {
  const uint8_t lastTabPage = Category > 0 && Category < static_cast<int32_t>(PageInfo.size()) ? PageInfo[Category].LastTabPage : 0;
  TabPageButtons[0]->SetVisible(TabPage != 0);
  // Hiding the forward arrow on the last page is what stops TabPageStep, which has no upper bound
  // of its own.
  TabPageButtons[1]->SetVisible(TabPage != lastTabPage);
  const bool bracket = Category > 0 && Category <= static_cast<int32_t>(ShopCatalogue.size());
  for (size_t i = 0; i < 4; ++i) {
    // Turns a button into a section index counted from 0: tab page 1, button 2 is section 6.
    const size_t s = static_cast<size_t>(TabPage) * 4 + i;
    const bool shown = bracket && s < ShopCatalogue[static_cast<size_t>(Category - 1)].sections.size();
    SeriesButtons[i]->Shown = shown;
    SeriesButtons[i]->SetText(shown ? ShopCatalogue[static_cast<size_t>(Category - 1)].sections[s].name : std::string(), 0, 0);
  }
  RefreshGoods();
}

void TPya_store::SeriesClick(int32_t v) {
  GoodsPage = 0;
  for (size_t i = 0; i < 4; ++i) SeriesButtons[i]->Selected = static_cast<int32_t>(i) == v - 1;
  // Tab page 1 with button value 3 gives series 7. TabPage must already be up to date when this
  // runs.
  Series = static_cast<int16_t>(TabPage * 4 + v);
  RefreshGoods();
}

void TPya_store::TabPageStep(int32_t step) {
  if (step == 1) TabPage = static_cast<int16_t>(std::max(0, TabPage - 1));
  else if (step == 2) TabPage = static_cast<int16_t>(TabPage + 1);
  RefreshSeriesTabs();
  // Selects the first series of the new tab page; otherwise Series would still name one from the
  // page just left.
  SeriesClick(1);
}

uint8_t TPya_store::SeriesLastPage() const {
  if (Category < 0 || Category >= static_cast<int32_t>(PageInfo.size())) return 0;
  const Page& page = PageInfo[static_cast<size_t>(Category)];
  // The bulletin has no series and keeps its last page in slot 1, whatever Series holds.
  const size_t s = Category == 0 ? 1 : static_cast<size_t>(Series);
  return s < page.Pages.size() ? page.Pages[s].LastPage : 0;
}

int32_t TPya_store::SeriesGoodsCount() const {
  // Returns -1 for no such series, as opposed to 0 for an empty one. Callers test the result
  // before indexing ShopCatalogue with Category - 1 and Series - 1.
  if (Category < 1 || Category > static_cast<int32_t>(ShopCatalogue.size())) return -1;
  const auto& bracket = ShopCatalogue[static_cast<size_t>(Category - 1)];
  if (Series < 1 || Series > static_cast<int32_t>(bracket.sections.size())) return -1;
  return static_cast<int32_t>(bracket.sections[static_cast<size_t>(Series - 1)].entries.size());
}

void TPya_store::GoodsPageStep(int32_t step) {
  const int32_t old = GoodsPage;
  int32_t page = step == 1 ? GoodsPage - 1 : step == 2 ? GoodsPage + 1 : GoodsPage;
  // Stepping past either end lands on the same page again, and the check below then skips the
  // refill.
  page = std::clamp<int32_t>(page, 0, SeriesLastPage());
  GoodsPage = static_cast<int16_t>(page);
  if (GoodsPage != old) RefreshGoods();
}

void TPya_store::RefreshGoods() {
  if (Category == 0) {
    for (size_t i = 0; i < 7; ++i) {
      const size_t entry = static_cast<size_t>(GoodsPage) * 7 + i;
      BulletinBars[i]->SetText(
          entry < TradeState::Of(TradeModule::Get()).PyaBulletin.size() ? TradeState::Of(TradeModule::Get()).PyaBulletin[entry].Title : std::string());
    }
    return;
  }
  const int32_t count = SeriesGoodsCount();
  // An invalid series leaves the cells as they were, while an empty one goes on and clears all
  // ten.
  if (count < 0) return;
  const auto& goods = ShopCatalogue[static_cast<size_t>(Category - 1)].sections[static_cast<size_t>(Series - 1)].entries;
  for (size_t i = 0; i < 10; ++i) {
    // Page 2, cell 3 stands for goods entry 23.
    const size_t index = static_cast<size_t>(GoodsPage) * 10 + i;
    if (index < goods.size() && goods[index].itemId != 0) {
      const uint16_t id = goods[index].itemId;
      GoodsImages[i]->SetItem(id, 0, StoreItemFlag(id), goods[index].price, 0);
      GoodsImages[i]->SetDragLocked(false);
      PriceLabels[i] = std::to_string(goods[index].price);
    } else {
      GoodsImages[i]->SetItem(0, 0, 0, 0, 0);
      GoodsImages[i]->SetDragLocked(true);
      // The empty label is also the sign for Paint to draw no price beside this cell.
      PriceLabels[i].clear();
    }
  }
}

// ---- the cart --------------------------------------------------------------------

void TPya_store::AskQuantity(int32_t slot) {
  const int32_t index = GoodsPage * 10 + slot;
  const int32_t count = SeriesGoodsCount();
  // Also covers the bulletin and an invalid series, where count is -1 and no index is below it.
  if (slot < 0 || index >= count) return;
  const auto& goods = ShopCatalogue[static_cast<size_t>(Category - 1)].sections[static_cast<size_t>(Series - 1)].entries;
  const uint16_t id = goods[static_cast<size_t>(index)].itemId;
  if (id == 0) return;
  // Just the index is remembered while the question is open. AddToCart looks the record up when
  // the answer arrives, so it checks the range again.
  SelectedGoods = index;
  char prompt[256];
  std::snprintf(prompt, sizeof prompt, "请输入要购买[%s]的数量，数量不能大于%d个", StoreItemName(id).c_str(),
                kStoreCartLimit);
  // The typed number is taken as it stands: the cart refuses what goes beyond it.
  AskText(prompt, 0, [this](bool ok, int32_t quantity) { AddToCart(ok ? quantity : -1); });
}

void TPya_store::AddToCart(int32_t quantity) {
  const int32_t count = SeriesGoodsCount();
  if (quantity == -1 || SelectedGoods < 0 || SelectedGoods >= count) return;
  const gamedata::ShopEntry goods =
      ShopCatalogue[static_cast<size_t>(Category - 1)].sections[static_cast<size_t>(Series - 1)].entries[static_cast<size_t>(SelectedGoods)];
  // All three checks come before the first write, so a refused request leaves the cart unchanged
  // and is not filled in part. With 45 pieces in the cart, 5 more fit and 6 are refused.
  if (CartCount + quantity > kStoreCartLimit) return StoreNote("超出商城可购买上限！");
  const int64_t weight = StoreItemWeight(goods.itemId);
  const int64_t load = qm_Role1 ? static_cast<int64_t>(qm_Role1->GetLoad()) : 0;
  const int64_t maxLoad = qm_Role1 ? static_cast<int64_t>(qm_Role1->GetMaxLoad()) : 0;
  // Worked out in 64 bits. Weight 30 times 4, plus 100 in the cart and a load of 700, is 920,
  // which a maximum of 900 refuses. Without a role the maximum is 0.
  if (weight * quantity + CartWeight + load > maxLoad) return StoreNote("超出负重");
  const int64_t points = qm_Role1 ? qm_Role1->GamePoints : 0;
  if (static_cast<int64_t>(goods.price) * quantity + CartTotal > points) return StoreNote("游戏点数不足");
  // Each piece takes a slot of its own, so it can be removed singly; CartOrder adds equal ids up
  // again.
  for (int32_t i = 0; i < quantity; ++i) {
    Cart[static_cast<size_t>(CartCount++)] = {goods.itemId, 0, StoreItemFlag(goods.itemId), goods.price};
    CartWeight += static_cast<int32_t>(weight);
    CartTotal += goods.price;
  }
  // Twelve pieces give 11 / 5 = 2, so positions 0 to 2 bring each filled row to the top.
  CartScroll->SetMax(CartCount > 0 ? (CartCount - 1) / 5 : 0);
  RefreshCart();
}

void TPya_store::RefreshCart() {
  for (size_t k = 0; k < 20; ++k) {
    // At position 2 the first cell shows entry 10 and the last one entry 29.
    const int32_t index = CartScroll->Position * 5 + static_cast<int32_t>(k);
    if (index >= 0 && index < CartCount) {
      const CartEntry& e = Cart[static_cast<size_t>(index)];
      CartImages[k]->SetItem(e.ItemId, e.InfoWord, e.InfoFlag, e.Price, 2);
      CartImages[k]->SetDragLocked(false);
    } else {
      CartImages[k]->SetItem(0, 0, 0, 0, 2);
      CartImages[k]->SetDragLocked(true);
    }
  }
}

void TPya_store::RemoveFromCart(int32_t value) {
  const int32_t index = CartScroll->Position * 5 + value - 1;
  // A press on an empty cell points past the last piece and is ignored.
  if (value < 1 || index >= CartCount) return;
  // Copied first, because the shift below overwrites the slot while its id is still needed for the
  // weight.
  const CartEntry removed = Cart[static_cast<size_t>(index)];
  CartTotal -= removed.Price;
  // Closes the gap and keeps the order: removing index 1 of four moves entries 2 and 3 to slots 1
  // and 2.
  std::move(Cart.begin() + index + 1, Cart.begin() + CartCount, Cart.begin() + index);
  --CartCount;
  CartWeight -= StoreItemWeight(removed.ItemId);
  // The freed slot must be blanked, since CartOrder reads all 50 slots without looking at
  // CartCount and would order the leftover piece.
  Cart[static_cast<size_t>(CartCount)] = CartEntry{};
  RefreshCart();
}

void TPya_store::ClearCart() {
  CartScroll->SetMax(0);
  CartCount = 0;
  CartTotal = 0;
  CartWeight = 0;
  // Resetting CartCount is not enough, because CartOrder takes every slot with a nonzero id as
  // ordered.
  Cart.fill(CartEntry{});
  RefreshCart();
}

std::vector<std::pair<uint16_t, uint16_t>> TPya_store::CartOrder() const {
  std::vector<std::pair<uint16_t, uint16_t>> order;
  std::array<uint16_t, 50> ids{};
  for (size_t i = 0; i < ids.size(); ++i) ids[i] = Cart[i].ItemId;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] == 0) continue;
    uint16_t n = 0;
    const uint16_t id = ids[i];
    // Counts equal ids from here on and zeroes them in the local copy, so each id is reported
    // once, in order of first appearance. Ids 7, 9, 7 give (7, 2) and (9, 1).
    for (size_t j = i; j < ids.size(); ++j)
      if (ids[j] == id) ++n, ids[j] = 0;
    order.emplace_back(id, n);
  }
  return order;
}

void TPya_store::Buy() {
  const auto order = CartOrder();
  // An empty cart sends nothing, and the window just closes.
  if (!order.empty()) {
    PendingOrder = order;
    if (qm_Role1 && qm_Role1->CompareItemCount(kStoreCoupon, 0, 1)) {
      // The answer comes after this function has returned, so the lambda holds its own copy of the
      // order. An answer other than 1 counts as no.
      AskOkCancel(0, "是否使用商城「八折」优待卷？",
                  [this, order](uint8_t answer, int32_t) { CouponAnswer(answer == 1, order); });
    } else {
      if (qm_MsgSender) SendMallPurchase(*qm_MsgSender, order);
      PendingOrder.clear();
    }
  }
  Close();
}

void TPya_store::CouponAnswer(bool yes, const std::vector<std::pair<uint16_t, uint16_t>>& order) {
  if (yes) {
    // The slot is looked up when the answer arrives, not when the question was asked. If the
    // coupon is not found, the order still goes out without using one.
    const int32_t slot = IndexOfRoleItem(kStoreCoupon);
    if (slot >= 0 && qm_Role1) qm_Role1->UseItem(3, slot, 0);
    if (qm_MsgSender) SendMallPurchase(*qm_MsgSender, order);
  } else if (qm_MsgSender) {
    SendMallPurchase(*qm_MsgSender, PendingOrder);
  }
  PendingOrder.clear();
}

void TPya_store::BulletinClick(int32_t bar) {
  // Page 1, bar 2 is entry 9. A negative bar gives a meaningless index here, which the next line
  // rejects before it is used.
  const size_t entry = static_cast<size_t>(GoodsPage) * 7 + static_cast<size_t>(bar);
  if (bar < 0 || entry >= TradeState::Of(TradeModule::Get()).PyaBulletin.size()) return;
  // The hint window holds ten lines; the rest of a longer entry is cut.
  std::vector<std::string> lines = TradeState::Of(TradeModule::Get()).PyaBulletin[entry].Lines;
  // This trims a copy, so the stored bulletin entry keeps all its lines.
  if (lines.size() > 10) lines.resize(10);
  ShowPyaHint(lines);
}

// ---- drawing ---------------------------------------------------------------------

void TPya_store::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, 0, 0, true);
  if (qm_Role1) {
    const Tqm_Man* own = OwnMan();
    canvas.DrawPicture(RolePortraitPicture(*qm_Role1, own ? own->GetFace() : 0), 34, 32, true);
  }
  canvas.DrawPicture(PicDecor, 664, 158, true);
  if (Category == 0) canvas.DrawPicture(PicBulletinFrame, 305, 147, true);
  canvas.DrawPicture(PicMan, 605, 365, true);
  if (Category != 0)
    for (size_t i = 0; i < 10; ++i) {
      if (PriceLabels[i].empty()) continue;
      const int32_t c = static_cast<int32_t>(i) / 5, r = static_cast<int32_t>(i) % 5;
      // Centres the price in 88 pixels at 8 per digit: "120" is 24 wide and starts 32 in.
      const int32_t offset = (88 - static_cast<int32_t>(PriceLabels[i].size()) * 8) / 2;
      canvas.DrawText(0, 382 + 170 * c + offset, 176 + 74 * r, 0, 0xFFE0, 0, 88, 20, PriceLabels[i], true);
    }
  const Tqm_Role* role = qm_Role1;
  for (size_t j = 0; j < 11; ++j) {
    std::string text = InfoLines[j];
    if (j == 1) text = "游戏点数:" + std::to_string(role ? role->GamePoints : 0);
    if (j == 10)
      text = std::to_string((role ? role->GetLoad() : 0) + static_cast<uint32_t>(CartWeight)) + "/" +
             std::to_string(role ? role->GetMaxLoad() : 0);
    canvas.DrawText(0, 25, 121 + 20 * static_cast<int32_t>(j), 0, 0xFFFF, 0, 200, 20, text, true);
  }
  // Runs from the highest level down and stops at the first item held, so one title is drawn.
  // Without a role the loop does not start.
  for (int k = 8; k >= 1 && role; --k) {
    if (role->GetItemCounter(static_cast<uint16_t>(62960 + k)) == 0) continue;
    canvas.DrawText(0, 150, 141, 0, kStoreLevels[k - 1].colour, 0, 200, 20,
                    std::string("【") + kStoreLevels[k - 1].name + "】", true);
    break;
  }
  char total[40];
  // Pads the number on the left to 28 characters, which at 8 pixels each fill the 224 width given
  // to DrawText and so align it to the right.
  std::snprintf(total, sizeof total, "%28s", std::to_string(CartTotal).c_str());
  canvas.DrawText(0, 25, 353, 0, 0xFFFF, 0, 224, 20, total, true);
  // Pages count from 0 inside and from 1 on screen: page 0 with last page 2 reads "1/3".
  canvas.DrawText(0, 324, 540, 0, 0xA815, 0, 224, 20,
                  std::to_string(GoodsPage + 1) + "/" + std::to_string(SeriesLastPage() + 1), true);
}

void TPya_store::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  HoverIfInside(handler, ScreenRect());
  // The background covers the whole window, so it must be painted before the children or it would
  // hide them.
  Paint();
  DrawChildren(handler);
}

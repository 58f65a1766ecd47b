/*
 * Reads the exchange rates, lists those of one tab three to a page, and turns a confirmed quantity
 * into requests. RefreshList fills ShownList with pointers into Table according to the tab and the
 * filter, and LayoutPage then decides which rows get a button. Paint follows the scroll bar and
 * calls LayoutPage again when the position changed. A button leads through the quantity prompt to
 * QuantityEntered, which runs CheckExchange before anything is sent. Because ShownList points into
 * Table, each replacement of the table has to be followed by RefreshList.
 */
#include "features/rewards/item_exchange.h"

#include <algorithm>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "base/qm_textutil.h"
#include "features/items/items_module.h"
#include "features/rewards/qm_orderimage.h"
#include "features/rewards/rewards_state.h"
#include "gamedata/data_file.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/drel_scrollbar.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "platform/paths.h"
#include "protocol/requests/rewards.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "ui/service_window.h"
#include "world/qm_role.h"

namespace {

constexpr const char* kExchangeTabs[kExchangeTabCount] = {"丹药", "道具", "原料", "秘笈", "活动", "其他", "装备"};
constexpr const char* kExchangeConditionTexts[5] = {"上线时数%d", "实战经验%d", "名声%d", "江湖历练%d", "完成某特定任务"};
// The highest number of carried items CheckExchange lets an exchange end with; exactly 300 still
// passes.
constexpr int kExchangeMaxCarried = 300;

// Low byte first, whatever the machine's own order: 0x1234 is written as 34 12.
void ExchangePutWord(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

void ExchangePutLong(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The item table's weight byte of an id; an id the table lacks weighs 0.
int64_t ExchangeWeight(uint16_t id) {
  if (id == 0) return 0;
  return gamedata::ItemRecordOfId(id).Weight();
}

// Without a role the value stays 0, so a condition asking for more than 0 is unmet.
int64_t ExchangeRoleAttribute(uint16_t code) {
  int64_t value = 0;
  if (qm_Role1) qm_Role1->AttributeValue(code, value);
  return value;
}

// Kinds outside 1 to 5 count as met, which lets an unused condition slot with kind 0 pass.
bool ExchangeConditionMet(const ExchangeRec::Condition& c) {
  switch (c.Kind) {
    case 1: {
      const int64_t online = ItemsModule::Get().OnlineTime();
      // One unit of the condition's value stands for 48 units of OnlineTime: a value of 10 needs
      // at least 480. The product is formed in 64 bits, so a large value from the file cannot wrap
      // to a small one.
      return online >= int64_t{c.Value} * 48;
    }
    case 2: return ExchangeRoleAttribute(43) >= c.Value;
    case 3: return ExchangeRoleAttribute(61) >= c.Value;
    case 4: return ExchangeRoleAttribute(68) >= c.Value;
    case 5:
      // A value of 0 asks for nothing. The range test comes before the cast, since 65537 would
      // otherwise be looked up as counter 1.
      return c.Value == 0 ||
             (c.Value <= 0xFFFF && qm_Role1 && qm_Role1->GetItemCounter(static_cast<uint16_t>(c.Value)) >= 1);
    default: return true;
  }
}

}  // namespace

std::vector<ExchangeRec> ReadExchangeTable(std::string_view file) {
  FieldReader r(file, "exchange table");
  r.NextU16("not used");
  const uint16_t stated = r.NextU16("entry count");
  // The two reads above fail on a file shorter than four bytes, so this subtraction cannot wrap
  // below zero. A file of 108 bytes holds (108 - 4) / 47 = 2 whole records, and the ten bytes left
  // over are ignored.
  const size_t held = (file.size() - 4) / kExchangeRecordSize;
  if (stated > held)
    LogWarning("exchange table: " + std::to_string(stated) + " entries stated, " + std::to_string(held) +
               " held; the whole entries are read");
  const size_t n = std::min<size_t>(stated, held);
  std::vector<ExchangeRec> table(n);
  // The reads follow the file order and must add up to kExchangeRecordSize: 2 + 1 for id and tab,
  // 5 x 5 for the conditions, 2 + 1 for the reward, 4 x 3 for the requirements and 4 for the
  // money, 47 in all.
  for (ExchangeRec& e : table) {
    e.Id = r.NextU16("exchange id");
    e.Tab = r.NextU8("tab");
    for (ExchangeRec::Condition& c : e.Conditions) {
      c.Kind = r.NextU8("condition kind");
      c.Value = r.NextU32("condition value");
    }
    e.RewardId = r.NextU16("reward item id");
    e.RewardQuantity = r.NextU8("reward quantity");
    for (ExchangeRec::Requirement& q : e.Requirements) {
      q.ItemId = r.NextU16("requirement item id");
      q.Quantity = r.NextU8("requirement quantity");
    }
    e.Money = r.NextU32("money");
  }
  return table;
}

// Writes the fields in the order ReadExchangeTable reads them; a field added to one must be added
// to the other and to kExchangeRecordSize. The table's four-byte header is not part of the result.
std::string EncodeExchangeRecord(const ExchangeRec& e) {
  std::string s;
  ExchangePutWord(s, e.Id);
  s.push_back(static_cast<char>(e.Tab));
  for (const ExchangeRec::Condition& c : e.Conditions) {
    s.push_back(static_cast<char>(c.Kind));
    ExchangePutLong(s, c.Value);
  }
  ExchangePutWord(s, e.RewardId);
  s.push_back(static_cast<char>(e.RewardQuantity));
  for (const ExchangeRec::Requirement& q : e.Requirements) {
    ExchangePutWord(s, q.ItemId);
    s.push_back(static_cast<char>(q.Quantity));
  }
  ExchangePutLong(s, e.Money);
  return s;
}

std::string ExchangeTabCaption(int tab) { return tab >= 1 && tab <= kExchangeTabCount ? kExchangeTabs[tab - 1] : ""; }

std::string ExchangeConditionText(const ExchangeRec& rec) {
  std::string text;
  for (size_t i = 0; i < rec.Conditions.size(); ++i) {
    const ExchangeRec::Condition& c = rec.Conditions[i];
    if (c.Kind < 1 || c.Kind > 5) continue;
    std::string piece = kExchangeConditionTexts[i];
    const size_t at = piece.find("%d");
    // The last text has no "%d" and is used as it stands.
    if (at != std::string::npos) piece.replace(at, 2, std::to_string(c.Value));
    if (!text.empty()) text += "_";
    text += piece;
  }
  return text;
}

std::string ExchangeResultText(ExchangeCheck result) {
  switch (result) {
    case ExchangeCheck::Ok: return "兑换成功";
    case ExchangeCheck::Unmet: return "条件不符，无法兑换";
    case ExchangeCheck::NoRoom: return "空间或负重不足，无法兑换";
  }
  return "";
}

TItem_Exchange::TItem_Exchange() {
  SetBounds(86, 60, 500, 399);
  SetBorder(8);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Background = canvas.FindPicture("cser_3");
  auto* close = new Tqm_CloseButton(this);
  close->SetBounds(534, 0, 16, 16);
  close->Picture = canvas.FindPicture("cls002");
  close->OnMouseDown = [this] { CloseClick(); };
  // The rows lie 100 pixels apart, the same step Paint and Draw use for their texts. The buttons
  // start hidden and LayoutPage shows them.
  for (int32_t r = 0; r < 3; ++r) {
    Tqm_Button* b = NewPictureButton(this, "yes001", 400, 120 + 100 * r, 48, 20);
    b->TextColor = 0xFFE0;
    b->Value = r;
    b->OnMouseDown = [this, r] { ExchangeButtonDown(r); };
    b->Visible = false;
    ExchangeButtons[static_cast<size_t>(r)] = b;
    // The loop variable is a reference to the pointer, so the new image is stored in the array
    // itself.
    for (Tqm_OrderImage*& image : RequirementImages[static_cast<size_t>(r)]) image = new Tqm_OrderImage(this);
    RewardImages[static_cast<size_t>(r)] = new Tqm_OrderImage(this);
  }
  ScrollBar = new TDrel_ScrollBar(this);
  ScrollBar->RowStep = 100;
  ScrollBar->SetBounds(534, 60, 25, 325);
  // The range is the whole list: the last entry may stand alone on its page.
  ScrollBar->Page = 0;
}

void TItem_Exchange::CloseClick() {
  // Dropping Life first makes the weak pointer held by an open quantity prompt expire, so an
  // answer arriving after this press no longer reaches the window.
  Life.reset();
  if (RewardsState::Of(RewardsModule::Get()).ItemExchange.get() == this) CloseServiceWindow(RewardsState::Of(RewardsModule::Get()).ItemExchange);
}

void TItem_Exchange::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  if (Background != -1) {
    c.DrawPictureRect(Background, Left + 128, Top, TRect{0, 0, Width - 62, Height}, true);
    c.DrawPictureRect(Background, Left, Top + 55, TRect{0, 0, Width - 69, Height - 50}, true);
    c.DrawPictureRect(Background, Left + 135, Top + 62, TRect{7, 7, Width - 62, Height - 50}, true);
    c.DrawPictureRect(Background, Left, Top, TRect{0, 0, Width - 69, Height - 57}, true);
  }
  if (Filter) c.DrawText(0, Left + 20, Top + 12, 1, 0x0540, 0xFFE0, 250, 30, "自动筛选", true);
  else c.DrawText(0, Left + 20, Top + 12, 1, 0xFFFF, 0x0000, 250, 30, "自动筛选", true);
  c.DrawText(2, Left + 232, Top + 12, 1, 0xFC00, 0x0000, 250, 30, "兑换介面", true);
  for (int i = 1; i <= kExchangeTabCount; ++i) {
    // The current tab plain on red, the others outlined.
    const bool current = i == CurrentTab;
    const uint8_t mode = current ? 0 : 1;
    c.DrawText(2, Left + 65 * i, Top + 45, mode, 0xFFE0, current ? 0xF800 : 0x0000, 52, 30, ExchangeTabCaption(i),
               true);
  }
  // This runs before the rows are drawn, so that the buttons and the rows of one frame belong to
  // the same entries.
  if (ScrollBar && ScrollBar->Position != FirstShown) {
    FirstShown = ScrollPosition = ScrollBar->Position;
    LayoutPage();
  }
  const int64_t money = qm_Role1 ? int64_t{qm_Role1->FMoney} : 0;
  // The item images show the items where the rows put them; the others
  // nothing.
  struct Placed {
    uint32_t item = 0;
    int32_t x = 0, y = 0;
  };
  // Entries start with item 0, so rows past the end of the list and empty requirement slots end up
  // with hidden images below.
  std::array<std::array<Placed, 4>, 3> requirements{};
  std::array<Placed, 3> rewards{};
  for (size_t r = 0; r < 3; ++r) {
    const size_t at = static_cast<size_t>(std::max(FirstShown, 0)) + r;
    if (at >= ShownList.size()) break;
    const ExchangeRec& e = *ShownList[at];
    const int32_t y0 = 100 * static_cast<int32_t>(r);
    c.DrawText(0, Left + 30, Top + 85 + y0, 0, 0xFFFF, 0x0000, 250, 30, "需求条件", true);
    int32_t n = 0;
    for (size_t i = 0; i < e.Requirements.size(); ++i) {
      const ExchangeRec::Requirement& q = e.Requirements[i];
      // An empty slot is not counted in n, which sets the columns of money and reward. With slots
      // 0 and 1 filled, n is 2: the money item is drawn at 30 + 120 = 150 and the reward image
      // placed at 55 x 4 = 220, both from the window's left edge.
      if (q.ItemId == 0) continue;
      const int32_t xi = 60 * static_cast<int32_t>(i);
      requirements[r][i] = {q.ItemId, 22 + xi, 107 + y0};
      c.DrawText(2, Left + 70 + xi, Top + 120 + y0, 1, 0xFC00, 0x0000, 250, 30, "+", true);
      const int32_t free = qm_Role1 ? qm_Role1->CountFreeItem(q.ItemId) : 0;
      // The first number is what the role has free, the second what one unit needs; the colour
      // changes to red when the need is larger.
      c.DrawText(0, Left + 30 + xi, Top + 150 + y0, 0, q.Quantity > free ? 0xF800 : 0x001F, 0xFFE0, 250, 30,
                 std::to_string(free) + "/" + std::to_string(q.Quantity), true);
      ++n;
    }
    c.DrawItem(Left + 30 + 60 * n, Top + 115 + y0, 33090, true);
    c.DrawText(2, Left + 70 + 60 * n, Top + 120 + y0, 1, 0xFC00, 0x0000, 250, 30, "=", true);
    c.DrawText(0, Left + 30 + 60 * n, Top + 150 + y0, 0, money < e.Money ? 0xF800 : 0x001F, 0xFFE0, 250, 30,
               std::to_string(e.Money), true);
    rewards[r] = {e.RewardId, 55 * (2 + n), 107 + y0};
    c.DrawText(0, Left + 50 + 60 * (n + 1), Top + 150 + y0, 0, 0x001F, 0xFFE0, 250, 30,
               JoinText({"X", std::to_string(e.RewardQuantity)}), true);
  }
  if (ShownList.empty()) c.DrawText(2, Left + 232, Top + 100, 0, 0x001F, 0xFFE0, 250, 30, "无兑换品项", true);
  const auto place = [](Tqm_OrderImage* image, const Placed& p) {
    // The same image object serves whichever entry is scrolled into its row, so a hover begun on
    // the previous item must not carry over to the new one.
    if (image->Item != p.item) image->Hovering = false;
    image->Item = p.item;
    image->Visible = p.item != 0;
    image->SetBounds(p.x, p.y, 36, 36);
  };
  for (size_t r = 0; r < 3; ++r) {
    for (size_t i = 0; i < 4; ++i) place(RequirementImages[r][i], requirements[r][i]);
    place(RewardImages[r], rewards[r]);
  }
}

void TItem_Exchange::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  // The mouse is made relative to the window here, so the hint rectangles use the same offsets as
  // the texts in Paint. Their right and bottom edges are outside.
  const int32_t mx = handler.MouseX - Left, my = handler.MouseY - Top;
  auto inside = [&](int32_t l, int32_t t, int32_t r, int32_t b) { return mx >= l && mx < r && my >= t && my < b; };
  if (inside(20, 12, 95, 27)) c.DrawText(0, Left + 95, Top + 12, 1, 0xFFFF, 0x001F, 250, 30, "自动筛选可兑换物品", true);
  // Set by the first requirement hint drawn, which ends the search in this and the later rows.
  bool counted = false;
  for (size_t r = 0; r < 3; ++r) {
    const size_t at = static_cast<size_t>(std::max(FirstShown, 0)) + r;
    if (at >= ShownList.size()) break;
    const ExchangeRec& e = *ShownList[at];
    const int32_t y0 = 100 * static_cast<int32_t>(r);
    for (size_t i = 0; i < e.Requirements.size() && !counted; ++i) {
      const int32_t xi = 60 * static_cast<int32_t>(i);
      if (e.Requirements[i].ItemId == 0 || !inside(30 + xi, 150 + y0, 66 + xi, 165 + y0)) continue;
      c.DrawText(0, Left + 30 + xi, Top + 130 + y0, 0, 0xFFFF, 0x001F, 250, 30, "拥有数量/需求数量", true);
      counted = true;
    }
    if (inside(30, 85 + y0, 95, 105 + y0))
      c.DrawText(0, Left + 105, Top + 85 + y0, 0, 0xFFFF, 0x001F, 250, 30, ExchangeConditionText(e), true);
  }
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}

// A read error is logged and leaves the local table empty, since the assignment never took place.
// SetTable runs in every case, so the list and buttons are brought up to date even then.
void TItem_Exchange::LoadTable() {
  const auto bytes = gamedata::ReadDataFile(platform::ProgramPath("dat\\Exchange.dat"));
  std::vector<ExchangeRec> table;
  if (bytes) {
    try {
      table = ReadExchangeTable(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    } catch (const TFieldError& e) {
      LogWarning(std::string("dat\\Exchange.dat: ") + e.what());
    }
  }
  SetTable(std::move(table));
}

// Moving the new table in leaves the pointers in ShownList dangling until RefreshList clears them,
// so nothing may use the list between these two statements.
void TItem_Exchange::SetTable(std::vector<ExchangeRec> table) {
  Table = std::move(table);
  RefreshList();
}

// Rebuilds the list from Table while keeping the scroll position as far as the new length allows.
void TItem_Exchange::RefreshList() {
  ShownList.clear();
  for (const ExchangeRec& e : Table)
    if (e.Tab == CurrentTab && (!Filter || CanExchange(e))) ShownList.push_back(&e);
  // This is the last valid index, not the size: five entries give 4, and an old position of 7 is
  // pulled back to 4. An empty list gives -1, which is why the upper bound below is raised to 0;
  // std::clamp needs its bounds in order.
  ScrollCount = static_cast<int32_t>(ShownList.size()) - 1;
  ScrollPosition = std::clamp(ScrollPosition, 0, std::max(ScrollCount, 0));
  FirstShown = ScrollPosition;
  if (ScrollBar) {
    ScrollBar->SetCount(ScrollCount);
    // The bar gets the same position as FirstShown, so the next Paint sees no difference and does
    // not lay the page out again.
    ScrollBar->Position = ScrollPosition;
    if (ScrollCount > 0) ScrollBar->PlaceThumb();
  }
  LayoutPage();
}

void TItem_Exchange::LayoutPage() {
  // Clearing first hides the buttons of rows past the end of the list, which the loop leaves
  // early.
  ButtonShown.fill(false);
  for (size_t r = 0; r < ButtonShown.size(); ++r) {
    const size_t at = static_cast<size_t>(std::max(FirstShown, 0)) + r;
    if (at >= ShownList.size()) break;
    ButtonShown[r] = CanExchange(*ShownList[at]);
  }
  for (size_t r = 0; r < ButtonShown.size(); ++r)
    if (ExchangeButtons[r]) ExchangeButtons[r]->Visible = ButtonShown[r];
}

// Answers for a single unit and decides both the filter and the button's visibility. It does not
// look at weight or room, so a row with a button can still end in NoRoom. The conditions are
// tested here and not again in CheckExchange.
bool TItem_Exchange::CanExchange(const ExchangeRec& e) const {
  for (const ExchangeRec::Condition& c : e.Conditions)
    if (!ExchangeConditionMet(c)) return false;
  for (const ExchangeRec::Requirement& q : e.Requirements) {
    if (q.ItemId == 0 && q.Quantity == 0) continue;
    if (!qm_Role1 || !qm_Role1->CompareItemCount(q.ItemId, 0, q.Quantity)) return false;
  }
  const int64_t money = qm_Role1 ? int64_t{qm_Role1->FMoney} : 0;
  return money >= e.Money;
}

// Checks what the whole quantity costs first, then whether the result fits, so Unmet wins when
// both would fail.
ExchangeCheck TItem_Exchange::CheckExchange(const ExchangeRec& e, int32_t quantity) const {
  if (!qm_Role1) return ExchangeCheck::Unmet;
  const int64_t q = quantity;
  int64_t weightGiven = 0, itemsGiven = 0;
  for (const ExchangeRec::Requirement& r : e.Requirements) {
    if (r.ItemId == 0) continue;
    // The need is scaled by the quantity: 2 pieces per unit and a quantity of 10 ask for 20.
    const int64_t need = int64_t{r.Quantity} * q;
    // Only items whose matched byte is the table's own count here.
    if (!qm_Role1->CountItemCompare(r.ItemId, 0, true, need)) return ExchangeCheck::Unmet;
    weightGiven += ExchangeWeight(r.ItemId) * need;
    itemsGiven += need;
  }
  // Money times quantity in 64 bits: a large rate cannot wrap into a pass.
  if (int64_t{qm_Role1->FMoney} < int64_t{e.Money} * q) return ExchangeCheck::Unmet;
  const int64_t reward = int64_t{e.RewardQuantity} * q;
  // Only the net change counts, as the given items leave the bag. Giving 20 items of weight 5 for
  // 10 of weight 8 changes the load by -100 + 80 = -20 and the item count by -20 + 10 = -10.
  const int64_t load = int64_t{qm_Role1->GetLoad()} - weightGiven + ExchangeWeight(e.RewardId) * reward;
  if (load > qm_Role1->GetMaxLoad()) return ExchangeCheck::NoRoom;
  const int64_t count = int64_t{qm_Role1->CountCarriedItems(false)} - itemsGiven + reward;
  if (count > kExchangeMaxCarried) return ExchangeCheck::NoRoom;
  return ExchangeCheck::Ok;
}

void TItem_Exchange::MouseDown(TShiftState, int32_t x, int32_t y) {
  // Every press on the window rebuilds the list, even one that hits neither a tab nor the filter
  // box, so the filter and the buttons follow the role's current items and money.
  ShownList.clear();
  for (int i = 1; i <= kExchangeTabCount; ++i) {
    const int32_t left = Left + 65 * i, top = Top + 45;
    // The tabs are 52 wide at a step of 65, which leaves 13 pixels between them that select
    // nothing. Tab 2 reaches from Left + 130 up to, but not including, Left + 182.
    if (x >= left && x < left + 52 && y >= top && y < top + 30) {
      CurrentTab = i;
      // A new tab starts at its top, whereas toggling the filter keeps the position and leaves the
      // limiting to RefreshList.
      ScrollPosition = 0;
      break;
    }
  }
  if (x >= Left + 20 && x < Left + 95 && y >= Top + 12 && y < Top + 27) Filter = !Filter;
  RefreshList();
}

void TItem_Exchange::ExchangeButtonDown(int32_t row) {
  if (!TextInputForm) return;
  TextInputForm->AskNumberTagged(
      row, "  请输入欲兑换数量         1..99",
      [this, life = std::weak_ptr<char>(Life)](bool ok, int32_t q, int32_t tag) {
        if (!life.expired()) QuantityEntered(ok, q, tag);
      },
      99, 1);
}

void TItem_Exchange::QuantityEntered(bool ok, int32_t quantity, int32_t row) {
  if (!ok || quantity < 1 || quantity > 99 || row < 0) return;
  // The row is turned into an entry when the answer arrives: with FirstShown 3 and row 2 it is
  // entry 5, and an index past the list is dropped without a message.
  const size_t at = static_cast<size_t>(std::max(FirstShown, 0) + row);
  if (at >= ShownList.size()) return;
  const ExchangeRec& e = *ShownList[at];
  const ExchangeCheck result = CheckExchange(e, quantity);
  // A quantity of 3 sends three requests with the same exchange id. Neither items nor money of the
  // role are changed here.
  if (result == ExchangeCheck::Ok && qm_MsgSender)
    for (int32_t i = 0; i < quantity; ++i) SendItemExchangeUnit(*qm_MsgSender, e.Id);
  AddNote(ExchangeResultText(result), 0);
}

// The table is read only when the window is made. Opening it again while it exists keeps its tab,
// filter and scroll position, and just the buttons are worked out anew.
void OpenItemExchange() {
  if (!RewardsState::Of(RewardsModule::Get()).ItemExchange) {
    RewardsState::Of(RewardsModule::Get()).ItemExchange.reset(new TItem_Exchange());
    if (qm_MenuHandler) qm_MenuHandler->AddForm(RewardsState::Of(RewardsModule::Get()).ItemExchange.get());
    RewardsState::Of(RewardsModule::Get()).ItemExchange->LoadTable();
  }
  RewardsState::Of(RewardsModule::Get()).ItemExchange->SetVisible(true);
  // Showing shows every child: the page's buttons follow the rows again.
  RewardsState::Of(RewardsModule::Get()).ItemExchange->LayoutPage();
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(RewardsState::Of(RewardsModule::Get()).ItemExchange.get());
    qm_MenuHandler->SetModal(true, RewardsState::Of(RewardsModule::Get()).ItemExchange.get());
  }
}

void CloseItemExchange() {
  if (!RewardsState::Of(RewardsModule::Get()).ItemExchange) return;
  // The modal state is taken off while the form still exists, because the handler is given its
  // pointer.
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, RewardsState::Of(RewardsModule::Get()).ItemExchange.get());
  FreeManagedForm(RewardsState::Of(RewardsModule::Get()).ItemExchange);
}

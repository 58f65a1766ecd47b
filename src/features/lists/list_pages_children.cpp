/*
 * Builds the child menus of the shared list window and turns the chosen rows into child requests.
 * ShowChildPage picks the page; a row press then checks what the client already knows (pregnancy,
 * money, group, the child's presence) and shows a note on refusal, or sends the request through
 * ChildRequest. Some rows ask a question first, and its answer function finishes the work. The
 * purchase page keeps its state in the window itself: quantities live in the row texts, and the
 * load and slots in use at opening sit in the form's user values, so the count answer, clear and
 * buy must agree on the row layout.
 */
#include "features/lists/list_pages_children.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/qm_bytes.h"
#include "features/lists/list_answers.h"
#include "features/lists/list_pages.h"
#include "features/lists/list_pages_rows.h"
#include "features/npctalk/npctalk_module.h"
#include "features/skills/skills_module.h"
#include "gamedata/const_texts.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/stall.h"
#include "scene/mib_draw.h"
#include "ui/drel_form.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/child_route.h"
#include "world/drel_childman.h"
#include "world/drel_childmanager.h"
#include "world/qm_groupmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"
#include "world/role_sex.h"

namespace {

// Childbirth and its care cost this much money.
constexpr uint32_t kChildbirthFee = 500000;

// The look shared by the child pages; a page may change the colour or row position afterwards, as
// the purchase list does.
TDrel_Form& ChildPageWindow(uint8_t page, int32_t left, int32_t top, int32_t width, int32_t height,
                            const char* picture, const char* title, uint16_t titleColor) {
  TDrel_Form& f = list_pages::BeginList(list_pages::ReceivedPageKind(255, page), left, top, width, height, picture);
  f.SetTitle(title, titleColor);
  f.SetBigTitle(true);
  f.SetTextColor(0x001F);
  return f;
}

// Sub-codes sent from here: 1 delivery, 2 cancel the pregnancy, 3 the due date, 6 the nursery's
// children, 7 take a child back, 14 purchase, 17 stop work, 21 the inner force minimum, 24 leave
// the child at the nursery, 30 where resources go. Without a message sender nothing is sent.
void ChildRequest(uint8_t subCode, std::string_view payload = {}) {
  if (qm_MsgSender) SendChildRequest(*qm_MsgSender, subCode, payload);
}

// The role's sex byte, read where it is settled (world/role_sex.h).
bool ChildRoleIsFemale() { return qm_Role1 && RoleIsFemale(*qm_Role1); }
bool ChildRoleIsPregnant() { return qm_Role1 && qm_Role1->PregnantSince != 0; }

// The refusal of a row that needs a pregnant woman; null when she is one.
const char* PregnancyRefusal() {
  // A missing role also fails here, so a null result tells the caller that qm_Role1 exists.
  if (!ChildRoleIsFemale()) return "别闹了！";
  if (!ChildRoleIsPregnant()) return "目前没有怀孕";
  return nullptr;
}

// True also guarantees that ChildManager is set, which callers rely on when they read it next.
bool ChildWithPlayer() { return ChildManager && ChildManager->OwnChild; }

// The refusal of the delivery's company: the husband must be in the own
// character's group, and no one else.
const char* DeliveryCompanyRefusal() {
  const Tqm_Man* own = OwnMan();
  // The own character's Group value is the leader's id, by which the group is looked up; 0 means
  // no group.
  const Tqm_Group* group =
      own && own->Group != 0 && qm_GroupManager ? qm_GroupManager->GroupOfLeader(static_cast<uint32_t>(own->Group))
                                                : nullptr;
  if (!group) return "必须跟老公一起组队陪产";
  // MemberCount is taken without the leader, hence the 1: one member makes two people and passes,
  // two members make three and are refused.
  if (1 + group->MemberCount > 2) return "太多人陪产";
  const auto spouse = static_cast<uint32_t>(qm_Role1 ? qm_Role1->FSpouse : 0);
  // The spouse may be either the leader or a member. Spouse id 0 means unmarried and must not be
  // compared with the group's ids.
  if (spouse == 0 || (group->LeaderId != spouse && !group->HasMember(spouse))) return "必须跟老公一起组队陪产";
  return nullptr;
}

void MidwifeMenu() {
  TDrel_Form& f = ChildPageWindow(110, 280, 100, 340, 290, "Child02", "产婆功能", 0xF81F);
  f.SetOnSelect([&f](int32_t row) { MidwifeMenuSelect(f, row); });
  // The order of these lines is the row numbering that MidwifeMenuSelect switches on.
  for (const char* line : {"接生", "育婴中心", "取消怀孕状态", "查询预产期", "小孩送给系统"}) f.AddLine(line);
  f.ShowMode(TDrel_Form::kTextPage);
}

void ChildWorkMenu() {
  TDrel_Form& f = ChildPageWindow(112, 280, 100, 340, 290, "Child02", "选择技能", 0x0540);
  f.SetOnSelect([&f](int32_t row) { ChildWorkMenuSelect(f, row); });
  // The order of the names must stay in step with kSkillOfRow in ChildWorkMenuSelect; the stop
  // line after them is row 5.
  for (size_t name : {0u, 5u, 8u, 9u}) f.AddLine(std::string(gamedata::LifeSkillNames[name]));
  f.AddLine("停止工作");
  f.ShowMode(TDrel_Form::kTextPage);
}

void ChildBattleAidMenu() {
  TDrel_Form& f = ChildPageWindow(113, 290, 150, 200, 238, "add003", "战斗辅助", 0x0841);
  f.SetOnSelect([&f](int32_t row) { ChildSettingsMenuSelect(f, row); });
  for (const char* line : {"设定捡取物品", "设定补气值", "设定补内力值"}) f.AddLine(line);
  f.ShowMode(TDrel_Form::kTextPage);
}

void NurseryMenu() {
  TDrel_Form& f = ChildPageWindow(116, 290, 160, 200, 238, "add003", "育婴中心", 0xF81F);
  f.SetOnSelect([&f](int32_t row) { NurseryMenuSelect(f, row); });
  for (const char* line : {"探视未成年小孩", "接回小孩", "寄放小孩"}) f.AddLine(line);
  f.ShowMode(TDrel_Form::kTextPage);
}

// A decimal field of the take-back list (0..65535).
int32_t ChildListNumber(const std::string& field, const char* what) {
  // At most five digits keep std::stoi within range. A field such as "70000" passes this test and
  // is refused by the 65535 limit below.
  if (field.empty() || field.size() > 5 || field.find_first_not_of("0123456789") != std::string::npos)
    throw std::invalid_argument(std::string("take-back list: ") + what + " is not a number: \"" + field + "\"");
  const int32_t value = std::stoi(field);
  if (value > 0xFFFF) throw std::out_of_range(std::string("take-back list: ") + what + " above 65535");
  return value;
}

// The take-back list: three skipped bytes, then "@#@"-separated fields in
// threes (the state, the child's id, the row's text).
void ChildReturnList(FieldReader& r) {
  // A payload too short for the head raises here, before the window is touched.
  r.Skip(3, "take-back list head");
  const std::string_view rest = r.Rest(r.Position());
  std::vector<std::string> fields;
  // Splits at each separator and keeps empty fields; the text after the last separator is a field
  // too. An empty rest therefore gives one empty field and no row.
  for (size_t at = 0;;) {
    const size_t next = rest.find("@#@", at);
    fields.emplace_back(rest.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
    if (next == std::string_view::npos) break;
    at = next + 3;
  }
  TDrel_Form& f = ChildPageWindow(117, 285, 85, 326, 295, "cwugon2", "接回小孩", 0xF81F);
  f.SetRowLeft(45);
  f.SetOnSelect([&f](int32_t row) { ChildReturnSelect(f, row); });
  // Only whole threes become rows: with 7 fields, two rows are added and the seventh is dropped.
  for (size_t i = 0; i + 2 < fields.size(); i += 3) {
    // Both numbers are parsed before anything is added, so a bad field cannot leave the row's
    // state, id and text lists at different lengths.
    const int32_t state = ChildListNumber(fields[i], "state");
    const int32_t id = ChildListNumber(fields[i + 1], "child id");
    f.AddRowText(std::to_string(state));
    f.AddRowValue(id);
    f.AddLine(fields[i + 2]);
  }
  f.ShowMode(TDrel_Form::kTextPage);
}

// ---- page 111: the child's purchase ------------------------------------------------

// A row: the item's name in 20 bytes, then the quantity right-aligned in 10.
constexpr size_t kPurchaseNameBytes = 20, kPurchaseCountBytes = 10;

// The head may be a whole old row: only its first 20 bytes are kept, so the same call replaces a
// quantity already there.
std::string PurchaseLine(const std::string& head, int32_t quantity) {
  return head.substr(0, kPurchaseNameBytes) + list_pages::PadLeft(std::to_string(quantity), kPurchaseCountBytes);
}

// Reads back what PurchaseLine wrote: for a quantity of 12 the ten bytes are eight spaces and
// "12", and atoi skips the spaces. A line with no quantity part counts as 0.
int32_t PurchaseQuantity(const std::string& line) {
  if (line.size() <= kPurchaseNameBytes) return 0;
  return std::atoi(line.substr(kPurchaseNameBytes, kPurchaseCountBytes).c_str());
}

int32_t ItemWeight(int32_t itemId) {
  // An id outside 1..65535 or without a record weighs nothing; the range test comes first because
  // the cast would wrap a larger id onto another item.
  if (itemId <= 0 || itemId > 0xFFFF || gamedata::ItemIndexOfId(static_cast<uint16_t>(itemId)) == 0) return 0;
  return gamedata::ItemRecordOfId(static_cast<uint16_t>(itemId)).Weight();
}

// What the child may carry: 300 with item 58413 of byte 200 in its
// containers, 200 with item 58415 of byte 200, else 50.
int32_t ChildPurchaseLimit() {
  if (!ChildManager) return 50;
  // The larger load item is tested first, so it decides when the child carries both.
  if (ChildManager->CountItem(TDrel_ChildManager::kLoadItem300, 200) > 0) return 300;
  if (ChildManager->CountItem(TDrel_ChildManager::kLoadItem200, 200) > 0) return 200;
  return 50;
}

void ChildPurchaseList() {
  TDrel_Form& f = ChildPageWindow(111, 270, 40, 449, 317, "lote04", "购买物品", 0x07FF);
  f.SetHeader("物品名称         购买数量", 0xFFE0);
  f.SetHeaderLeft(64);
  f.SetTextColor(0xFFFF);
  f.SetRowLeft(25);
  // The window must outlive a row press: quantities are gathered row by row until buy or clear is
  // pressed.
  f.SetCloseOnSelect(false);
  f.SetOnSelect([&f](int32_t row) { ChildPurchaseAskCount(f, row); });
  f.SetOnHover([&f](int32_t line) { RowItemInfoHover(f, line); });
  if (qm_GameSet) {
    for (uint16_t id : qm_GameSet->ChildShopItemIds) {
      // Shop ids without an item record get no row.
      if (gamedata::ItemIndexOfId(id) == 0) continue;
      const gamedata::ItemDataRec& rec = gamedata::ItemRecordOfId(id);
      // The key: the record's item id, 0 and the byte a new entry of the
      // item is stored with.
      f.AddRow({.Text = list_pages::PadRight(rec.Name(), kPurchaseNameBytes) + list_pages::PadLeft("0", kPurchaseCountBytes),
                .RowText = std::to_string(id) + "@0@" + std::to_string(rec.U8(173)),
                .Value = id,
                .InfoItem = TDrel_RowItem{id, 0, rec.U8(173)}});
    }
  }
  f.ShowMode(TDrel_Form::kChoiceList);
  f.ExtraButton1()->SetBounds(75, 415, f.ExtraButton1()->Width, f.ExtraButton1()->Height);
  f.ExtraButton1()->OnMouseDown = [&f] { ChildPurchaseBuyClick(f); };
  f.ExtraButton1()->SetVisible(true);
  f.ExtraButton2()->SetBounds(195, 415, f.ExtraButton2()->Width, f.ExtraButton2()->Height);
  f.ExtraButton2()->OnMouseDown = [&f] { ChildPurchaseClearClick(f); };
  // Both totals are taken once, at opening; ChildPurchaseCountAnswer adds them to what the rows
  // ask for.
  f.ExtraButton2()->SetVisible(true);
  // What the child carries already, for the quantity checks.
  f.SetUserValue(ChildManager ? ChildManager->GetTotalWeight() : 0);
  f.SetUserValue3(ChildManager ? ChildManager->CountUsedSlots() : 0);
}

void ResourceDestinationMenu() {
  TDrel_Form& f = ChildPageWindow(120, 290, 160, 200, 238, "add003", "设定资源归放处", 0x0015);
  f.SetOnSelect([&f](int32_t row) { ResourceDestinationSelect(f, row); });
  for (const char* line : {"小孩身上", "钱庄", "保险箱"}) f.AddLine(line);
  f.ShowMode(TDrel_Form::kTextPage);
}

}  // namespace

namespace list_pages {

// Only page 117 reads the payload. False lets the caller try its other pages.
bool ShowChildPage(uint8_t page, FieldReader& r) {
  switch (page) {
    case 110: return MidwifeMenu(), true;
    case 111: return ChildPurchaseList(), true;
    case 112: return ChildWorkMenu(), true;
    case 113: return ChildBattleAidMenu(), true;
    case 116: return NurseryMenu(), true;
    case 117: return ChildReturnList(r), true;
    case 120: return ResourceDestinationMenu(), true;
    default: return false;
  }
}

}  // namespace list_pages

void MidwifeMenuSelect(TDrel_Form&, int32_t row) {
  switch (row) {
    case 1: {
      if (const char* refusal = PregnancyRefusal()) return AddNote(refusal, 0);
      // PregnancyRefusal has already ruled out a missing role. Exactly 500000 is enough; the fee
      // is only checked here, not taken off.
      if (qm_Role1->FMoney < kChildbirthFee) return AddNote("生育教养费用不足", 0);
      if (const char* refusal = DeliveryCompanyRefusal()) return AddNote(refusal, 0);
      return ChildRequest(1);
    }
    case 2: return ShowReceivedList(255, 116, std::string());
    case 3:
      if (const char* refusal = PregnancyRefusal()) return AddNote(refusal, 0);
      // Answer 1 confirms; any other value counts as a refusal.
      return AskOkCancel(0, "确定取消怀孕状态？", [](uint8_t answer, int32_t) { CancelPregnancyAnswer(answer == 1); });
    case 4:
      if (const char* refusal = PregnancyRefusal()) return AddNote(refusal, 0);
      return ChildRequest(3);
    case 5: {
      if (!ChildWithPlayer()) return AddNote("小孩必须带在身边", 0);
      // The child manager is present here, since ChildWithPlayer passed. The guardian's id is
      // widened to compare with the 64-bit own id.
      if (static_cast<int64_t>(ChildManager->GuardianId) != OwnManOrRoleId()) return AddNote("你不是监护人", 0);
      return AskOkCancel(0, "把小孩送给系统会扣小孩父母的名声、金钱和善恶值，确定不要小孩了吗？",
                         [](uint8_t answer, int32_t) { GiveChildAwayAnswer(answer == 1); });
    }
    default: return;
  }
}

void CancelPregnancyAnswer(bool confirmed) {
  if (confirmed) ChildRequest(2);
}

void GiveChildAwayAnswer(bool confirmed) {
  // Nothing is sent yet: a yes only leads on to the delete confirmation window.
  if (confirmed) NpcTalkModule::Get().ShowDeleteRoleConfirm(7);
}

void ChildWorkMenuSelect(TDrel_Form&, int32_t row) {
  // The rows name logging, mining, farming and fishing; the child's work
  // skills count logging 1, fishing 2, mining 3, farming 4.
  static constexpr uint8_t kSkillOfRow[4] = {1, 3, 4, 2};
  // Row 2, mining, reads index 1 and picks skill 3; row 4, fishing, picks skill 2.
  if (row >= 1 && row <= 4) {
    if (ChildManager) ChildManager->ChildSkillMenuPick(kSkillOfRow[row - 1]);
  } else if (row == 5) {
    ChildRequest(17);
  }
}

std::function<void(uint8_t mode)> OpenChildCarePage;

void ChildSettingsMenuSelect(TDrel_Form&, int32_t row) {
  if (row == 1) {
    if (OpenChildCarePage) OpenChildCarePage(8);
  } else if (row == 3) {
    AskText("设定补内力的最低值", 0, [](bool ok, int32_t number) { ChildForceMinimumAnswer(ok, number); });
  }
}

void ChildForceMinimumAnswer(bool confirmed, int32_t number) {
  // An entered 0 changes nothing, just like a cancel.
  if (!confirmed || number == 0) return;
  // The negative test has to come before the cast to unsigned, which would turn -1 into a huge
  // minimum. The role's own maximum force is the upper bound.
  if (number < 0 || !qm_Role1 || number > qm_Role1->FMaxForce) return AddNote("数量过多", 0);
  const auto minimum = static_cast<uint32_t>(number);
  ChildRequest(21, PackLong(minimum));
  // The local threshold follows at once, without waiting for an answer.
  if (ChildManager) ChildManager->InnerThreshold = minimum;
}

void NurseryMenuSelect(TDrel_Form& form, int32_t row) {
  if (row == 1 || row == 2) {
    // Only taking a child back is barred while one is along; visiting is not.
    if (row == 2 && ChildWithPlayer()) return AddNote("一次只能带一个", 0);
    form.SetUserValue(row);  // read by the answer's window: visiting or taking back
    // Both rows send the same request, so the row kept in the form is what tells visiting from
    // taking back.
    return ChildRequest(6);
  }
  if (row == 3) {
    if (!ChildWithPlayer()) return AddNote("小孩必须带在身边", 0);
    ChildRequest(24);
  }
}

void ChildReturnSelect(TDrel_Form& form, int32_t row) {
  if (!form.HasRow(row)) return;
  const auto at = static_cast<size_t>(row - 1);
  // State "1" marks a child already taken back; such a row gives a note and sends nothing.
  if (at < form.RowTexts().size() && form.RowTexts()[at] == "1") return AddNote(form.Lines()[at] + "已被接回", 0);
  if (at >= form.RowValues().size()) return;
  // ChildListNumber kept the id within 65535, so the cast to a word loses nothing.
  ChildRequest(7, PackWord(static_cast<uint16_t>(form.RowValues()[at])));
}

void ResourceDestinationSelect(TDrel_Form&, int32_t row) {
  if (row < 1 || row > 3) return;
  // Only the strong box has to be owned; the child and the bank need no check here.
  if (row == 3 && !SkillsModule::Get().OwnsStrongBox())
    return AddNote("你没有保险箱", 0);
  // The byte sent counts from 0: the child 0, the bank 1, the strong box 2.
  ChildRequest(30, std::string(1, static_cast<char>(row - 1)));
}

// ---- the child's purchase ---------------------------------------------------------------

void ChildPurchaseAskCount(TDrel_Form& form, int32_t row) {
  if (!form.HasRow(row)) return;
  // The highlight stays off while the prompt is open; the answer turns it on again, even if the
  // row has changed or the prompt was cancelled.
  form.SetHoverHighlight(false);
  // The item id is remembered beside the row number, because after a list change the same row may
  // hold another item.
  const int32_t itemId = form.RowValue(row);
  AskText("请输入购买「" + list_pages::RowName(form, row, kPurchaseNameBytes) + "」物品的数量", 0,
          [&form, row, itemId](bool ok, int32_t number) {
            // The list may have changed meanwhile: only the asked row's item counts.
            if (form.HasRow(row) && form.RowValue(row) == itemId) ChildPurchaseCountAnswer(form, row, ok, number);
            form.SetHoverHighlight(true);
            // The prompt was modal, so the list has to be made modal again if it is still shown.
            if (qm_MenuHandler && form.Shown()) qm_MenuHandler->SetModal(true, &form);
          });
}

void ChildPurchaseCountAnswer(TDrel_Form& form, int32_t row, bool confirmed, int32_t number) {
  if (!confirmed || !form.HasRow(row)) return;
  // One limit serves three checks: the number entered, the total weight and the total count.
  const int32_t limit = ChildPurchaseLimit();
  if (number < 0 || number > limit) return AddNote("数量过多", 0);
  int64_t items = 0, weight = 0;
  for (int32_t i = 1; i <= static_cast<int32_t>(form.Lines().size()); ++i) {
    // The new number replaces this row's old quantity, so the old one must not be counted as well.
    if (i == row) continue;
    const int32_t q = PurchaseQuantity(form.LineText(i));
    items += q;
    weight += int64_t{q} * ItemWeight(form.RowValue(i));
  }
  // With limit 50, a child carrying 20 and other rows weighing 15, three pieces of weight 4 give
  // 47 and pass; four give 51 and are refused.
  if (weight + int64_t{number} * ItemWeight(form.RowValue(row)) + form.UserValue() > limit)
    return AddNote("空间或负重不足", 0);
  // Room is counted as one slot for each piece, added to the slots in use when the list opened.
  if (items + form.UserValue3() + number > limit) return AddNote("空间或负重不足", 0);
  form.SetLineText(row, PurchaseLine(form.LineText(row), number));
}

void ChildPurchaseClearClick(TDrel_Form& form) {
  // Rewrites the quantity column and leaves the names, so the rows can be filled again.
  for (int32_t row = 1; row <= static_cast<int32_t>(form.Lines().size()); ++row)
    form.SetLineText(row, PurchaseLine(form.LineText(row), 0));
}

void ChildPurchaseBuyClick(TDrel_Form& form) {
  std::string entries;
  uint8_t count = 0;
  // Stops at 255 chosen rows, the most that the one-byte count can state.
  for (int32_t i = 1; i <= static_cast<int32_t>(form.Lines().size()) && count < 255; ++i) {
    const int32_t q = PurchaseQuantity(form.LineText(i));
    if (q == 0) continue;
    // Each chosen row adds two words, the item id and the quantity.
    entries += PackWord(static_cast<uint16_t>(form.RowValue(i))) + PackWord(static_cast<uint16_t>(q));
    ++count;
  }
  if (count > 0) {
    TDrel_ChildManager* children = ChildManager;
    // Home map 0 means not settled yet, so it is worked out before the town is read from it.
    if (children && children->ChildHomeMap == 0) children->SetChildHomeMap();
    int32_t town = children ? children->ChildHomeMap : 0;
    // Home map 9804 is served by town 7000; the request and the route below both use the replaced
    // value.
    if (town == 9804) town = 7000;
    const auto map = static_cast<uint16_t>(town);
    // The trip to the town's market: its route lines, none walked yet.
    int32_t second = 0, third = 0;
    TChild_Route::GetMarketPoint(town, second, third);
    if (children) {
      // The route is reset together with its progress, or the new trip would start with the lines
      // walked on an earlier one.
      children->RouteKeys = {static_cast<uint16_t>(town), static_cast<uint16_t>(second), static_cast<uint16_t>(third)};
      children->RouteLinesWalked = 0;
    }
    // The map word, the count byte, then four bytes for each entry: two chosen rows make 2 + 1 + 8
    // = 11 bytes.
    ChildRequest(14, PackWord(map) + std::string(1, static_cast<char>(count)) + entries);
    if (children && children->OwnChild && ChildRoute) children->OwnChild->RouteLine = ChildRoute->GetLine(town);
  }
  // Closes even when no quantity was set; in that case no request was sent.
  form.Close();
}

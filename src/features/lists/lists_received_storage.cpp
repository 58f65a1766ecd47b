// The storage lists: the strongbox (code 185), the storage box (code 169)
// and the logistics centre and bank vault (code 188). Every list is shown in
// the shared choice window, one line per stored item.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "base/qm_fieldreader.h"
#include "features/bank/bank_module.h"
#include "features/items/items_module.h"
#include "features/lists/command_menus.h"
#include "features/lists/list_answers.h"
#include "features/lists/lists_module.h"
#include "features/lists/lists_received.h"
#include "features/lists/lists_state.h"
#include "features/lists/store_lists.h"
#include "features/npctalk/npctalk_module.h"
#include "features/skills/skills_module.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/requests/travel.h"
#include "ui/drel_form.h"
#include "ui/drel_textinputform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_role.h"

namespace {

constexpr uint32_t kStrongBoxPrice = 3000000;

// The name of an item (at most 20 bytes).
std::string StoredItemName(uint16_t itemId) { return gamedata::ItemRecordOfId(itemId).Name().substr(0, 20); }

// A list line: the name padded to 24 bytes, "x " and the count.
std::string StoredItemLine(const std::string& name, uint16_t count) {
  char padded[64];
  std::snprintf(padded, sizeof padded, "%-24s", name.c_str());
  return std::string(padded) + "x " + std::to_string(count);
}

// A 7-byte record: u16 item id, u16 item word, u8 item byte, u16 count.
ListsState::StoredItemRow NextStoredItem(FieldReader& r) {
  ListsState::StoredItemRow row;
  row.ItemId = r.NextU16("item id");
  row.Word = r.NextU16("item word");
  row.Byte = r.NextU8("item byte");
  row.Count = r.NextU16("count");
  row.Name = StoredItemName(row.ItemId);
  return row;
}

// A 6-byte record: u16 item id, u16 item word, u16 count.
SkillsModule::LogisticsItem NextLogisticsItem(FieldReader& r) {
  SkillsModule::LogisticsItem item;
  item.ItemId = r.NextU16("item id");
  item.Word = r.NextU16("item word");
  item.Count = r.NextU16("count");
  return item;
}

// The mouse on a row describes its item as an intact piece (word 0, the
// byte of its item record) left of the list; a row whose description shows
// already is left alone.
void StorageRowItemHover(TDrel_Form& form, int32_t line) {
  if (ItemsModule::Get().ItemInfoShown() && line == form.HoverRow()) return;
  if (line < 0 || line >= static_cast<int32_t>(form.LineObjects().size())) return;
  const auto id = static_cast<uint16_t>(form.LineObjects()[static_cast<size_t>(line)]);
  if (gamedata::ItemIndexOfId(id) == 0) return;
  ItemsModule::Get().ShowItemInfo(id, 0, gamedata::ItemRecordOfId(id).U8(173), form.Left - 100, form.Top, -1);
}

// The item list frame: "get003" at (280, 85), 324 x 382, the title large in
// 0x0575, white lines from 45 pixels; hovering shows the item's information.
TDrel_Form& OpenStorageList(const std::string& title) {
  TDrel_Form& form = NpcTalkModule::Get().TextWindow();
  form.Close();
  form.SetBounds(280, 85, 324, 382);
  form.SetBackPicture("get003");
  form.SetTitle(title);
  form.SetBigTitle(true);
  form.SetTitleColor(0x0575);
  form.SetTitleTop(18);
  form.SetTextColor(0xFFFF);
  form.SetRowLeft(45);
  form.SetOnHover([&form](int32_t line) { StorageRowItemHover(form, line); });
  return form;
}

// A line per item whose count is not 0, the item id kept with it.
void AddStoredItemLine(TDrel_Form& form, uint16_t itemId, uint16_t word, uint8_t itemByte, uint16_t count,
                       const std::string& name) {
  if (count == 0) return;
  form.AddRow({.Text = StoredItemLine(name, count), .Object = itemId, .InfoItem = TDrel_RowItem{itemId, word, itemByte}});
}

void SetMoneyOnHand(int32_t money) {
  if (qm_Role1) qm_Role1->FMoney = static_cast<uint32_t>(money);
}

// A logistics or bank vault put result: 1 the amount left the chosen row.
void ReadPutResult(const std::string& rest, const char* what, const char* done,
                   const char* failed) {
  const uint8_t result = FieldReader(rest, what).U8(0, "result");
  if (result != 1) {
    AddNote(failed, 0);
    return;
  }
  AddNote(done, 0);
  const int32_t row = ListsState::Of(ListsModule::Get()).ChosenStorageRow;
  const std::optional<SkillsModule::PutRowLeft> left = SkillsModule::Get().TakePutFromRow(row);
  if (!left) return;
  if (NpcTalkModule::Get().ChoiceHasRow(row)) NpcTalkModule::Get().SetChoiceLine(row, StoredItemLine(left->Name, left->Count));
}

}  // namespace

// ---- the strongbox (code 185) --------------------------------------------------

// Sub-code 34: a strongbox costs 3,000,000; with the money the password
// window opens to apply.
void OnStrongBoxApply(const std::string&) {
  if (!qm_Role1 || qm_Role1->FMoney < kStrongBoxPrice) {
    AddNote("你的金钱不足 申请保险箱需要300万", 0);
    return;
  }
  BankModule::Get().OpenStrongBoxApplication();
}

// Sub-code 35: i32 money on hand (not negative), then 7-byte records of
// the items that left the bag.
void OnStrongBoxStored(const std::string& rest) {
  FieldReader r(rest, "strongbox stored (185/35)");
  SetMoneyOnHand(r.NonNegativeI32(0, "money"));
  r.Skip(4);
  while (r.Remaining() > 0) {
    const ListsState::StoredItemRow item = NextStoredItem(r);
    if (qm_Role1) qm_Role1->RemoveItemCount(item.ItemId, item.Word, item.Byte, 0, item.Count);
  }
}

// Sub-code 36: 7-byte records to the end, rows 1.. of the strongbox list.
void OnStrongBoxList(const std::string& rest) {
  FieldReader r(rest, "strongbox list (185/36)");
  ListsState::Of(ListsModule::Get()).StrongBoxRows.clear();
  while (r.Remaining() > 0) {
    const ListsState::StoredItemRow row = NextStoredItem(r);
    if (ListsState::Of(ListsModule::Get()).StrongBoxRows.size() >= ListsState::kStrongBoxRowMax) r.BadValue(r.Position() - 7, ListsState::Of(ListsModule::Get()).StrongBoxRows.size() + 1, "row");
    ListsState::Of(ListsModule::Get()).StrongBoxRows.push_back(row);
  }
  TDrel_Form& form = OpenStorageList("请选择欲提领物品");
  // A left press takes one piece of the row; a right press asks how many
  // (one request carries at most 255).
  form.SetCloseOn(false, false);
  form.SetOnSelect([](int32_t row) {
    ListsState::Of(ListsModule::Get()).ChosenStorageRow = row;
    if (row < 1 || row > static_cast<int32_t>(ListsState::Of(ListsModule::Get()).StrongBoxRows.size())) return;
    const ListsState::StoredItemRow& entry = ListsState::Of(ListsModule::Get()).StrongBoxRows[static_cast<size_t>(row - 1)];
    NpcTalkModule::Get().SetChoiceHoverHighlight(false);
    BankModule::Get().OpenStrongBoxTake(entry.ItemId, entry.Word, entry.Byte, entry.Name);
  });
  form.SetOnClick([](int32_t row) {
    ListsState::Of(ListsModule::Get()).ChosenStorageRow = row;
    if (row < 1 || row > static_cast<int32_t>(ListsState::Of(ListsModule::Get()).StrongBoxRows.size())) return;
    const ListsState::StoredItemRow& entry = ListsState::Of(ListsModule::Get()).StrongBoxRows[static_cast<size_t>(row - 1)];
    const int32_t most = std::min<int32_t>(entry.Count, kStrongBoxTakeMax);
    NpcTalkModule::Get().SetChoiceHoverHighlight(false);
    AskText("您将提领" + entry.Name + "  请输入数量 1.." + std::to_string(most), most,
            [row](bool ok, int32_t quantity) {
              if (row < 1 || row > static_cast<int32_t>(ListsState::Of(ListsModule::Get()).StrongBoxRows.size())) return;
              const ListsState::StoredItemRow& e = ListsState::Of(ListsModule::Get()).StrongBoxRows[static_cast<size_t>(row - 1)];
              if (BankModule::Get().AnswerStrongBoxQuantity(ok, quantity, e.Count, e.Name))
                BankModule::Get().TakeStrongBoxQuantity(e.ItemId, e.Word, e.Byte, e.Name);
            });
  });
  for (const ListsState::StoredItemRow& row : ListsState::Of(ListsModule::Get()).StrongBoxRows) AddStoredItemLine(form, row.ItemId, row.Word, row.Byte, row.Count, row.Name);
  form.ShowMode(TDrel_Form::kChoiceList);
}

// Sub-code 37: u16 item id, then 6 bytes of which the first four are the
// fee (i32, not negative). The storage window takes the fee and asks its
// question.
void OnStrongBoxFeeQuote(const std::string& rest) {
  const FieldReader r(rest, "strongbox fee (185/37)");
  const uint16_t itemId = r.U16(0, "item id");
  const int32_t fee = r.NonNegativeI32(2, "fee");
  r.Span(2, 6, "fee field");
  const std::string name = StoredItemName(itemId);
  BankModule::Get().StrongBoxFeeQuoted(itemId, fee, name);
}

// Sub-code 38: 7-byte records of the items that came back into the bag;
// the chosen row loses the last record's count and the list closes.
void OnStrongBoxWithdrawn(const std::string& rest) {
  FieldReader r(rest, "strongbox withdrawn (185/38)");
  uint16_t lastCount = 0;
  bool any = false;
  while (r.Remaining() > 0) {
    const ListsState::StoredItemRow item = NextStoredItem(r);
    if (qm_Role1) {
      for (int i = 0; i < item.Count; ++i) qm_Role1->AddItem(item.ItemId, item.Word, item.Byte, 0);
    }
    lastCount = item.Count;
    any = true;
  }
  const int32_t chosen = ListsState::Of(ListsModule::Get()).ChosenStorageRow;
  if (any && chosen >= 1 && chosen <= static_cast<int32_t>(ListsState::Of(ListsModule::Get()).StrongBoxRows.size())) {
    ListsState::StoredItemRow& row = ListsState::Of(ListsModule::Get()).StrongBoxRows[static_cast<size_t>(chosen - 1)];
    row.Count = static_cast<uint16_t>(row.Count > lastCount ? row.Count - lastCount : 0);
    if (row.Count == 0) {
      row = ListsState::StoredItemRow{};
    } else if (NpcTalkModule::Get().ChoiceHasRow(chosen)) {
      NpcTalkModule::Get().SetChoiceLine(chosen, StoredItemLine(row.Name, row.Count));
    }
  }
  NpcTalkModule::Get().CloseChoiceWindow();
}

namespace {

// The rent question's answer: on yes the renewal 0x99 0x28 with the byte
// 1, unless the rent is above the money carried (a line says so). On no
// nothing.
void AnswerStrongBoxRent(HandlerContext& ctx, bool ok, int32_t rent) {
  if (!ok) return;
  const int64_t money = qm_Role1 ? qm_Role1->FMoney : 0;
  if (rent >= 0 && rent > money) {
    AddNote("你的金钱不足 缴月租费失败", 0);
    return;
  }
  if (ctx.Sender()) SendStrongBoxRentRenewal(*ctx.Sender(), std::string(1, '\1'));
}

}  // namespace

// Sub-code 39: i32 rent (not negative) falls due: renew it?
void OnStrongBoxRentDue(HandlerContext& ctx, const std::string& rest) {
  const int32_t rent = FieldReader(rest, "strongbox rent (185/39)").NonNegativeI32(0, "rent");
  AskOkCancel(rent, "保险箱的月租费将到期 你是否要续缴月租费" + std::to_string(rent) + "元",
              [&ctx](uint8_t answer, int32_t key) { AnswerStrongBoxRent(ctx, answer == 1, key); });
}

// Sub-code 40: the porter storage window opens.
void OnPorterStorageOpen(const std::string&) {
  BankModule::Get().OpenPorterStorage(0, false);
}

// ---- the storage box (code 169) ------------------------------------------------

// Sub-code 177: u8 box kind (when there is a byte), then 7-byte records, kept
// in ascending item ids (equal ids in arrival order), at most 100.
void OnStorageBoxList(const std::string& rest) {
  FieldReader r(rest, "storage box list (169/177)");
  ListsState::Of(ListsModule::Get()).StorageBoxRows.clear();
  const uint8_t kind = r.Remaining() > 0 ? r.NextU8("box kind") : 0;
  if (kind > 2) r.BadValue(0, kind, "box kind");
  while (r.Remaining() > 0) {
    const ListsState::StoredItemRow row = NextStoredItem(r);
    if (ListsState::Of(ListsModule::Get()).StorageBoxRows.size() >= ListsState::kStorageBoxRowMax) r.BadValue(r.Position() - 7, ListsState::Of(ListsModule::Get()).StorageBoxRows.size() + 1, "row");
    auto at = ListsState::Of(ListsModule::Get()).StorageBoxRows.begin();
    while (at != ListsState::Of(ListsModule::Get()).StorageBoxRows.end() && at->ItemId <= row.ItemId) ++at;
    ListsState::Of(ListsModule::Get()).StorageBoxRows.insert(at, row);
  }
  // The box's answers read the contents from the features' table.
  std::vector<StoredItemRec> contents;
  for (const ListsState::StoredItemRow& row : ListsState::Of(ListsModule::Get()).StorageBoxRows)
    contents.push_back(StoredItemRec{row.ItemId, row.Word, row.Byte, row.Count, row.Name});
  ListsModule::Get().FillStorageBox(contents);
  ShowStorageBoxContents(kind);
  // The withdrawal's report names the row the answers chose.
  NpcTalkModule::Get().FollowChoiceRows(
      [] { ListsState::Of(ListsModule::Get()).ChosenBoxRow = ListsModule::Get().StorageBoxChosenRow(); });
}

// Sub-code 178: a byte skipped, then 7-byte records of the items that came
// out: each goes into the bag with a line; the chosen row loses the last
// record's count.
void OnStorageBoxWithdrawn(const std::string& rest) {
  FieldReader r(rest, "storage box withdrawn (169/178)");
  r.Skip(1, "box kind");
  const int32_t chosen = ListsState::Of(ListsModule::Get()).ChosenBoxRow;
  const bool known = chosen >= 1 && chosen <= static_cast<int32_t>(ListsState::Of(ListsModule::Get()).StorageBoxRows.size());
  const std::string name = known ? ListsState::Of(ListsModule::Get()).StorageBoxRows[static_cast<size_t>(chosen - 1)].Name : std::string();
  uint16_t lastCount = 0;
  bool any = false;
  while (r.Remaining() > 0) {
    const ListsState::StoredItemRow item = NextStoredItem(r);
    if (qm_Role1) {
      for (int i = 0; i < item.Count; ++i) qm_Role1->AddItem(item.ItemId, item.Word, item.Byte, 0);
    }
    AddNote(("已成功提领出:" + name + "x ").substr(0, 35) + std::to_string(item.Count), 0);
    lastCount = item.Count;
    any = true;
  }
  if (!any || !known) return;
  ListsState::StoredItemRow& row = ListsState::Of(ListsModule::Get()).StorageBoxRows[static_cast<size_t>(chosen - 1)];
  row.Count = static_cast<uint16_t>(row.Count > lastCount ? row.Count - lastCount : 0);
  ListsModule::Get().SetStorageBoxCount(chosen, row.Count);
  if (!NpcTalkModule::Get().HasChoiceWindow()) return;
  // The chosen entry's line (entries of count 0 have none).
  const int32_t line = BoxLineOfEntry(chosen);
  if (line > 0 && NpcTalkModule::Get().ChoiceHasRow(line))
    NpcTalkModule::Get().SetChoiceLine(line, StoredItemLine(row.Name, row.Count));
  const int32_t kinds = NpcTalkModule::Get().ChoiceUserCount();
  if (row.Count == 0 && kinds < 100 && kinds > 0)
    NpcTalkModule::Get().SetChoiceUserCount(kinds - 1, "目前已存放" + std::to_string(kinds - 1) + "种物品");
}

// Sub-code 179: a byte skipped, then 7-byte records of the items that went
// in: each leaves the bag.
void OnStorageBoxStored(const std::string& rest) {
  FieldReader r(rest, "storage box stored (169/179)");
  r.Skip(1, "box kind");
  while (r.Remaining() > 0) {
    const ListsState::StoredItemRow item = NextStoredItem(r);
    if (qm_Role1) qm_Role1->RemoveItemCount(item.ItemId, item.Word, item.Byte, 0, item.Count);
  }
}

// ---- the logistics centre and the bank vault (code 188) -------------------------

// Sub-code 46: u16 N, N 6-byte records (at most 500).
void OnLogisticsList(const std::string& rest) {
  FieldReader r(rest, "logistics list (188/46)");
  const uint16_t n = r.NextU16("count");
  if (n > 500) r.BadValue(0, n, "count");
  if (n == 0) {
    AddNote("物流中心没有任何物品", 0);
    return;
  }
  std::vector<SkillsModule::LogisticsItem> items;
  for (int i = 0; i < n; ++i) items.push_back(NextLogisticsItem(r));
  TDrel_Form& form = OpenStorageList("物流中心所有物品");
  for (const auto& item : items) AddStoredItemLine(form, item.ItemId, item.Word, 0, item.Count, StoredItemName(item.ItemId));
  form.ShowMode(TDrel_Form::kChoiceList);
}

// Sub-code 47: u8 result of a put into the logistics centre.
void OnLogisticsStored(const std::string& rest) {
  ReadPutResult(rest, "logistics stored (188/47)", "已成功把指定的物品放入物流中心",
                "把指定的物品放入物流中心失败");
}

// Sub-code 52: u8 result of a put into the bank vault.
void OnBankVaultStored(const std::string& rest) {
  ReadPutResult(rest, "bank vault stored (188/52)", "已成功把物品放入钱庄", "把指定的物品放入钱庄失败");
}

// Sub-code 48: u16 N, N 6-byte records (at most 100): the items that can go
// into the bank vault.
void OnBankVaultList(const std::string& rest) {
  FieldReader r(rest, "bank vault list (188/48)");
  SkillsModule::Get().ClearVaultPutList();
  const uint16_t n = r.NextU16("count");
  if (n > 100) r.BadValue(0, n, "count");
  for (int i = 0; i < n; ++i) {
    const SkillsModule::LogisticsItem item = NextLogisticsItem(r);
    SkillsModule::Get().AddVaultPutItem(item, StoredItemName(item.ItemId));
  }
  if (n == 0) {
    AddNote("钱庄没有任何物品", 0);
    return;
  }
  if (!SkillsModule::Get().HasAdvancedSkills()) return;
  TDrel_Form& form = OpenStorageList("请选择欲存放物品");
  form.SetOnClick([&form](int32_t row) {
    ListsState::Of(ListsModule::Get()).ChosenStorageRow = row;
    StoreListAskAmountA(form, row);
  });
  SkillsModule::Get().ForEachPutItem([&form](const SkillsModule::LogisticsItem& item, const std::string& name) {
    AddStoredItemLine(form, item.ItemId, item.Word, 0, item.Count, name);
  });
  form.ShowMode(TDrel_Form::kChoiceList);
}

// Sub-code 49: u8 result of authorising (or withdrawing) a user.
void OnLogisticsAuthoriseResult(const std::string& rest) {
  const uint8_t result = FieldReader(rest, "logistics authorisation (188/49)").U8(0, "result");
  if (result != 1) {
    AddNote("设定失败", 0);
  } else {
    AddNote(ListsState::Of(ListsModule::Get()).AuthoriseAction == 1 ? "已成功授权物流中心使用人员" : "已成功取消授权物流中心使用人员", 0);
  }
}

// Sub-code 50: u16 N, N names of 17 bytes (at most 20): the players who
// authorised the own player.
void OnLogisticsGrantorList(const std::string& rest) {
  FieldReader r(rest, "logistics grantors (188/50)");
  std::vector<std::string> names;
  const uint16_t n = r.NextU16("count");
  if (n > 20) r.BadValue(0, n, "count");
  SkillsModule::Get().ClearGrantors();
  for (int i = 0; i < n; ++i) {
    names.push_back(r.NextShort(16, nullptr, "name"));
    SkillsModule::Get().AddGrantor(names.back());
  }
  if (n == 0) {
    AddNote("没有任何人授权给你", 0);
    return;
  }
  TDrel_Form& form = NpcTalkModule::Get().TextWindow();
  form.Close();
  form.SetBounds(280, 140, 326, 295);
  form.SetBackPicture("cwugon2");
  form.SetTitle("玩家名单", 0x0841);
  form.SetTitleTop(42);
  form.SetTextColor(0x001F);
  form.SetOnSelect([&form](int32_t row) {
    ListsState::Of(ListsModule::Get()).ChosenStorageRow = row;
    ShowAuthoriserMenu(form, row);
  });
  for (const std::string& name : names) {
    if (!name.empty()) form.AddLine(name);
  }
  form.ShowMode(TDrel_Form::kChoiceList);
  form.SetRowHeight(20);
  form.SetFirstRowTop(58);
}

// Sub-code 51: i32 owner id (not negative), the owner's name (length byte
// and bytes, skipped), u16 N, N 6-byte records (at most 500).
void OnLogisticsOtherList(const std::string& rest) {
  FieldReader r(rest, "other logistics list (188/51)");
  SkillsModule::Get().ClearOtherLogistics();
  const int32_t owner = r.NonNegativeI32(0, "owner id");
  r.Skip(4);
  SkillsModule::Get().SetOtherLogisticsOwner(owner);
  const uint8_t nameLength = r.NextU8("owner name length");
  r.Skip(nameLength, "owner name");
  const size_t countAt = r.Position();
  const uint16_t n = r.NextU16("count");
  if (n > 500) r.BadValue(countAt, n, "count");
  std::vector<SkillsModule::LogisticsItem> items;
  for (int i = 0; i < n; ++i) {
    items.push_back(NextLogisticsItem(r));
    SkillsModule::Get().AddOtherLogisticsItem(items.back());
  }
  if (n == 0) {
    AddNote("此人的物流中心没有任何物品", 0);
    return;
  }
  TDrel_Form& form = OpenStorageList("请选择欲提领物品");
  form.SetOnClick([&form](int32_t row) {
    ListsState::Of(ListsModule::Get()).ChosenStorageRow = row;
    StoreListAskAmountB(form, row);
  });
  for (const auto& item : items) AddStoredItemLine(form, item.ItemId, item.Word, 0, item.Count, StoredItemName(item.ItemId));
  form.ShowMode(TDrel_Form::kChoiceList);
}

// Sub-code 53: names (length byte and bytes) to the end, the authorised
// users 1..5. By the authorisation mode: 1 asks for a name to authorise
// (unless five are authorised), 2 for one to withdraw, else the list shows.
void OnLogisticsAuthorisedList(const std::string& rest) {
  FieldReader r(rest, "logistics users (188/53)");
  std::array<std::string, 5> names;
  size_t count = 0;
  while (r.Remaining() > 0) {
    const size_t at = r.Position();
    const uint8_t length = r.NextU8("name length");
    const std::string name(r.NextBytes(length, "name"));
    if (count >= names.size()) r.BadValue(at, static_cast<int64_t>(count + 1), "name");
    names[count++] = name;
  }
  const std::optional<uint8_t> granting = SkillsModule::Get().KeepGrantedNames(names);
  if (!granting) return;
  const uint8_t mode = *granting;
  if (mode == 1 && count == names.size()) {
    AddNote("授权人数已达上限", 0);
    return;
  }
  if (mode == 1 || mode == 2) {
    if (DrelTextInputForm) return;
    TDrel_TextInputForm* input = OpenDrelTextInput(6);
    if (!input) return;
    input->AskText(mode == 1 ? "请输入对方姓名(授权)" : "请输入对方姓名(取消授权)",
                   [mode](bool ok, const std::string& name) {
                     const bool sent = SkillsModule::Get().AnswerGrantingQuestion(mode, ok, name);
                     if (sent) ListsState::Of(ListsModule::Get()).AuthoriseAction = mode == 1 ? 1 : 2;
                   });
    return;
  }
  TDrel_Form& form = NpcTalkModule::Get().TextWindow();
  form.Close();
  form.SetBounds(300, 200, 195, 194);
  form.SetBackPicture("add001");
  form.SetTitle("授权名单", 0x0575, 22, true);
  form.SetTextColor(0x001F);
  form.SetRowLeft(15);
  for (const std::string& name : names) form.AddLine(name);
  form.ShowMode(TDrel_Form::kTextPage);
  form.SetRowHeight(26);
}

// Storage boxes: the box's menu, and its contents list where a left click
// takes one piece and a right click asks how many.
#include <algorithm>

#include <cstdio>

#include "features/bank/bank_module.h"
#include "features/items/items_module.h"
#include "features/lists/list_answers.h"
#include "features/lists/lists_state.h"
#include "features/npctalk/npctalk_module.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/requests/answers.h"
#include "ui/drel_form.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "ui/service_window.h"
#include "world/qm_role.h"

// Control starts at a box's menu, whose first row sends the open request and whose second opens
// the put-in window. The contents wait in the shared StorageBox state; drawing them records in
// LineEntries which entry a row shows, and a take-out maps its row back through that table. One
// piece is requested at once, while a typed number goes through a prompt that remembers its entry
// in BoxChosenRow. Both ways pass the same room and weight test before sending, and neither
// changes the stored counts here.
const std::array<const char*, 3> kBoxNames{"小型置物箱", "大型置物箱", "特大型置物箱"};

namespace {

constexpr int32_t kBoxItemLimit = 300;

// Gives null for entry 0, which is what BoxEntryOfLine returns for an unknown line, so callers can
// chain the two. EntryCount is the only upper bound tested and must stay within the 100 places of
// BoxContents.
const StoredItemRec* BoxEntry(int32_t entry) {
  if (entry < 1 || entry > ListsState::Of(ListsModule::Get()).StorageBox.EntryCount) return nullptr;
  return &ListsState::Of(ListsModule::Get()).StorageBox.BoxContents[static_cast<size_t>(entry - 1)];
}

// The space checks before a take-out of n pieces; a refusal writes its line.
// The weight is summed in 64 bits: a typed count times a weight never wraps.
bool BoxRoomFor(const StoredItemRec& e, int64_t n, TDrel_Form* reactivate) {
  // Dereferenced without a test: both callers return first when there is no role.
  const Tqm_Role& role = *qm_Role1;
  auto refuse = [&](const char* text, uint8_t colour) {
    AddNote(text, colour);
    if (reactivate) reactivate->SetHoverHighlight(true);
    return false;
  };
  if (role.GetItemTotalBags1To4() > kBoxItemLimit) return refuse("空间或负重不足", 0);
  // With 299 pieces carried, n = 1 gives 300 and passes, n = 2 gives 301 and is refused.
  if (static_cast<int64_t>(role.GetItemTotal()) + n > kBoxItemLimit) {
    AddNote("空间不足", 2);
    return false;
  }
  // Example: load 900 of 1000 and weight 30; three pieces give 990 and pass, four give 1020 and
  // are refused.
  const int64_t weight = static_cast<int64_t>(gamedata::ItemRecordOfId(e.ItemId).Weight());
  if (static_cast<int64_t>(role.GetLoad()) + n * weight > static_cast<int64_t>(role.GetMaxLoad()))
    return refuse("空间或负重不足", 0);
  return true;
}

// The prompt may be answered after the list was closed, so a hidden window is not made modal.
void BoxListModalAgain(TDrel_Form& form) {
  if (qm_MenuHandler && form.Visible) qm_MenuHandler->SetModal(true, &form);
}

}  // namespace

void StorageBoxMenuAnswer(TDrel_Form& form, int32_t row) {
  if (row == 1) {
    // The range is tested before the cast, since a parameter of -1 would become box 255 in a byte.
    if (qm_MsgSender && form.ListParam() >= 0 && form.ListParam() <= 2)
      SendStorageBoxOpen(*qm_MsgSender, static_cast<uint8_t>(form.ListParam()));
  }
  if (row == 2) {
    // The window where items are put in, for the list's box.
    BankModule::Get().OpenBoxStorage(static_cast<uint8_t>(form.ListParam() & 0xFF));
  }
}

void BoxTakeOneRowAnswer(TDrel_Form& form, int32_t row) {
  const int32_t entry = BoxEntryOfLine(row);
  const StoredItemRec* e = BoxEntry(entry);
  if (!e || e->Count == 0 || !qm_Role1) return;
  if (!BoxRoomFor(*e, 1, &form)) return;
  ListsState::Of(ListsModule::Get()).StorageBox.BoxChosenRow = entry;
  if (qm_MsgSender) SendStorageBoxTakeOne(*qm_MsgSender, static_cast<uint8_t>(form.ListParam()), e->ItemId, e->Word, e->ItemByte);
  form.SetHoverHighlight(true);
}

void BoxTakeRowAnswer(TDrel_Form& form, int32_t row) {
  const int32_t entry = BoxEntryOfLine(row);
  const StoredItemRec* e = BoxEntry(entry);
  if (!e) return;
  // The entry's number is kept, not the pointer: the contents may be rewritten while the prompt is
  // open, so the answer looks the entry up again.
  ListsState::Of(ListsModule::Get()).StorageBox.BoxChosenRow = entry;
  TDrel_Form* window = &form;
  AskText("您将提领" + e->Name + "  请输入数量 1.." + std::to_string(e->Count), 0,
          [window](bool ok, int32_t value) { BoxTakeQuantityAnswer(*window, ok, value); });
  // Switched off while the prompt is up; BoxTakeQuantityAnswer switches it on again before any of
  // its early returns.
  form.SetHoverHighlight(false);
}

void BoxTakeQuantityAnswer(TDrel_Form& form, bool ok, int32_t value) {
  form.SetHoverHighlight(true);
  const StoredItemRec* e = BoxEntry(ListsState::Of(ListsModule::Get()).StorageBox.BoxChosenRow);
  if (!e || !qm_Role1) return;
  // The space checks come before the cancel test.
  if (!BoxRoomFor(*e, value, nullptr)) return;
  if (value <= 0 || !ok) {
    BoxListModalAgain(form);
    return;
  }
  // The range in the prompt is only text, so the limit is enforced here. Count has 16 bits, so a
  // value that passes also fits the cast in the request.
  if (value > e->Count) {
    AddNote("您没有那么多 " + e->Name + " 请重新输入", 0);
    BoxListModalAgain(form);
    return;
  }
  if (qm_MsgSender)
    SendStorageBoxTake(*qm_MsgSender, static_cast<uint8_t>(form.ListParam()), e->ItemId, e->Word, e->ItemByte,
                       static_cast<uint16_t>(value));
}

void StoredItemRowHover(TDrel_Form& form, int32_t index) {
  if (ItemsModule::Get().ItemInfoShown() && index == form.HoverRow()) return;
  if (index < 0 || index >= static_cast<int32_t>(form.RowValues().size())) return;
  const auto item = static_cast<uint16_t>(form.RowValue(index + 1));
  // Lists with these titles also use this hover, but their rows are not entries of the box; word
  // and byte then stay 0 instead of being read from StorageBox.
  const bool logistics = form.Title() == "物流中心所有物品" || form.Title() == "请选择欲存放物品" || form.Title() == "请选择欲提领物品";
  uint16_t word = 0;
  uint8_t itemByte = 0;
  if (!logistics) {
    if (const StoredItemRec* e = BoxEntry(BoxEntryOfLine(index + 1))) {
      word = e->Word;
      itemByte = e->ItemByte;
    }
  }
  ItemsModule::Get().ShowItemInfo(item, word, itemByte, form.Left - 100, form.Top, -1);
}

void ShowStorageBoxContents(int32_t box) {
  if (box < 0 || box > 2) return;
  TDrel_Form& form = NpcTalkModule::Get().TextWindow();
  form.Close();
  form.SetBounds(280, 85, 324, 382);
  form.SetBackPicture("get003");
  form.SetTitle("按右键可输入数量", 0x0575);
  form.SetTitleTop(23);
  form.SetTextColor(0xFFFF);
  form.SetRowLeft(45);
  form.SetHeader(kBoxNames[static_cast<size_t>(box)], 0xFC00);
  form.SetHeaderPlace(23, 23);
  form.SetListParam(box);
  form.SetCloseOn(false, false);
  if (ListsState::Of(ListsModule::Get()).StorageBox.EntryCount > 0) {
    form.SetUserCount(ListsState::Of(ListsModule::Get()).StorageBox.EntryCount);
    form.SetHeader2("目前已存放" + std::to_string(ListsState::Of(ListsModule::Get()).StorageBox.EntryCount) + "种物品", 0x07E0);
    form.SetHeader2Place(240, 333);
  }
  // An entry whose count is 0 has no line; each line keeps its entry.
  TStorageBox& shown = ListsState::Of(ListsModule::Get()).StorageBox;
  // Cleared and refilled together with the rows, since a leftover number would make a click take
  // another item.
  shown.LineEntries.clear();
  for (int32_t i = 0; i < shown.EntryCount; ++i) {
    const StoredItemRec& e = shown.BoxContents[static_cast<size_t>(i)];
    if (e.Count == 0) continue;
    form.AddRow({.Text = StoredItemText(e), .Object = e.ItemId, .Value = e.ItemId});
    // Counts 5, 0, 2 give two rows and LineEntries {1, 3}, so a click on row 2 reaches entry 3.
    shown.LineEntries.push_back(i + 1);
  }
  TDrel_Form* window = &form;
  form.SetOnSelect([window](int32_t row) { BoxTakeOneRowAnswer(*window, row); });
  form.SetOnClick([window](int32_t row) { BoxTakeRowAnswer(*window, row); });
  form.SetOnHover([window](int32_t index) { StoredItemRowHover(*window, index); });
  form.ShowMode(TDrel_Form::kChoiceList);
}

int32_t BoxEntryOfLine(int32_t line) {
  const std::vector<int32_t>& lines = ListsState::Of(ListsModule::Get()).StorageBox.LineEntries;
  return line >= 1 && line <= static_cast<int32_t>(lines.size()) ? lines[static_cast<size_t>(line - 1)] : 0;
}

// The inverse of BoxEntryOfLine by linear search; an entry left out for its zero count gives 0.
int32_t BoxLineOfEntry(int32_t entry) {
  const std::vector<int32_t>& lines = ListsState::Of(ListsModule::Get()).StorageBox.LineEntries;
  const auto at = std::find(lines.begin(), lines.end(), entry);
  return entry >= 1 && at != lines.end() ? static_cast<int32_t>(at - lines.begin()) + 1 : 0;
}

std::string StoredItemText(const StoredItemRec& e) {
  char padded[64];
  // The width counts bytes: a name of 20 bytes gets 4 blanks before the "x".
  std::snprintf(padded, sizeof padded, "%-24s", e.Name.c_str());
  return std::string(padded) + "x " + std::to_string(e.Count);
}

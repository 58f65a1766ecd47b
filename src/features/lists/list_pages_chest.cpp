/*
 * Shows the medicine chest's menu and contents in the shared list window and handles the presses
 * on their rows. The menu leads either to the item window for storing or back through
 * ShowReceivedList to the contents page, which is built from the role's own chest and not from a
 * payload. A left press takes one piece at once, while a right press goes through a prompt whose
 * answer ends in the same ChestTake. Rows carry the item id as their value, and the callbacks look
 * the item up in the chest again before acting, because the list is only a copy of it.
 */
#include "features/lists/list_pages_chest.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "features/items/items_module.h"
#include "features/lists/list_pages.h"
#include "features/lists/list_pages_rows.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/requests/game.h"
#include "ui/drel_form.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_role.h"

namespace {

// The item window's mode that stores herbs into the chest.
constexpr uint8_t kChestStoreMode = 3;
// The game action that takes pieces out of the chest.
constexpr uint8_t kChestTakeAction = 153;

// Index 0 stands for an id without an item record.
bool ChestKnowsItem(uint16_t id) { return gamedata::ItemIdIndex[id] != 0; }

// The row of an item with what the chest will hold of it.
std::string ChestRowText(uint16_t id, int32_t count, const char* mark) {
  return list_pages::PadRight(list_pages::ItemNameOf(id), 12) + mark + std::to_string(count);
}

void ChestMenu() {
  TDrel_Form& f =
      list_pages::BeginList(list_pages::ReceivedPageKind(255, 102), 290, 115, 184, 274, "cwugon1");
  f.SetTitle("使用药箱", 0x0540);
  f.SetBigTitle(true);
  f.SetTextColor(0x001F);
  f.SetRowLeft(89);
  f.SetOnSelect([&f](int32_t row) { MedicineChestMenuSelect(f, row); });
  f.AddLine("1.存放药材");
  f.AddLine("2.提领药材");
  f.ShowMode(TDrel_Form::kTextPage);
}

void ChestContents() {
  TDrel_Form& f = list_pages::BeginList(list_pages::ReceivedPageKind(255, 103), 280, 85, 368, 411, "get003");
  f.ScrollBar()->SetBounds(361, f.ScrollBar()->Top, 15, f.Height - 87);
  f.SetScrollUpButton(362, 0, 0, 0, "");
  f.SetScrollDownButton(362, 313, 0, 0, "");
  f.SetScrollThumb(362, 0, 0, 0, "");
  f.SetTitle("按右键可输入数量", 0xFE04);
  f.SetTitleTop(22);
  f.SetTextColor(0xFFFF);
  f.SetRowLeft(45);
  f.SetCloseOn(false, false);
  f.MoveScrollBar(-2, -28);
  f.SetOnSelect([&f](int32_t row) { ChestTakeOne(f, row); });
  f.SetOnClick([&f](int32_t row) { ChestAskCount(f, row); });
  f.SetOnHover([&f](int32_t line) { ChestRowItemHover(f, line); });
  // The chest's entries in the order of item id, then count.
  std::vector<RoleChestRec> entries;
  // Without a role the page still opens, with no rows. Entries with item id 0 are left out.
  if (qm_Role1)
    for (const RoleChestRec& e : qm_Role1->FChest)
      if (e.ItemId != 0) entries.push_back(e);
  // Entries (7, 5), (3, 9), (7, 2) come out as (3, 9), (7, 2), (7, 5).
  std::stable_sort(entries.begin(), entries.end(), [](const RoleChestRec& a, const RoleChestRec& b) {
    return a.ItemId != b.ItemId ? a.ItemId < b.ItemId : a.Count < b.Count;
  });
  for (const RoleChestRec& e : entries) {
    f.AddRow({.Text = ChestRowText(e.ItemId, e.Count, "x "),
              .Value = e.ItemId,
              .InfoItem = TDrel_RowItem{e.ItemId, 0, gamedata::ItemRecordOfId(e.ItemId).U8(173)}});
  }
  f.ShowMode(TDrel_Form::kChoiceList);
}

// Takes amount pieces of the row's item: the row shows what stays (or
// goes), and the request goes out. The chest itself changes when the
// server answers.
void ChestTake(TDrel_Form& f, int32_t row, int32_t amount, const char* mark) {
  // The id is read before the row can be removed below. Callers must have checked the row and
  // qm_Role1, which is used here without a test.
  const auto id = static_cast<uint16_t>(f.RowValue(row));
  // What stays is reckoned from the chest's count, not from the row's text: 5 in the chest and 2
  // taken leave a row with 3, and 5 taken remove the row.
  const int32_t left = qm_Role1->ChestCount(id) - amount;
  if (left <= 0) {
    list_pages::RemoveRow(f, row);
  } else {
    f.SetLineText(row, ChestRowText(id, left, mark));
  }
  if (qm_MsgSender) SendGameAction(*qm_MsgSender, kChestTakeAction, PackWord(id) + PackWord(static_cast<uint16_t>(amount)));
}

void ChestListModalAgain(TDrel_Form& f) {
  // The prompt took the modal place, so the list claims it back, unless it was closed meanwhile.
  if (qm_MenuHandler && f.Shown()) qm_MenuHandler->SetModal(true, &f);
}

}  // namespace

namespace list_pages {

bool ShowChestPage(uint8_t page) {
  if (page == 102) return ChestMenu(), true;
  if (page == 103) return ChestContents(), true;
  return false;
}

}  // namespace list_pages

void MedicineChestMenuSelect(TDrel_Form&, int32_t row) {
  if (row == 1) return ItemsModule::Get().OpenItemWindow(kChestStoreMode);
  if (row != 2) return;
  // An empty chest gives a note instead of an empty list, and the menu is left as it is.
  if (!qm_Role1 || qm_Role1->ChestIsEmpty()) return AddNote("药箱是空的", 0);
  ShowReceivedList(255, 103, std::string());
}

void ChestRowItemHover(TDrel_Form& f, int32_t index) {
  // The mouse resting on the same row asks for nothing new while its description is still up.
  if (ItemsModule::Get().ItemInfoShown() && index == f.HoverRow()) return;
  if (index < 0 || index >= static_cast<int32_t>(f.RowValues().size())) return;
  // The index is 0-based and goes straight into RowValues, unlike the 1-based rows of the press
  // callbacks.
  const auto id = static_cast<uint16_t>(f.RowValues()[static_cast<size_t>(index)]);
  if (!ChestKnowsItem(id)) return;
  ItemsModule::Get().ShowItemInfo(id, 0, gamedata::ItemRecordOfId(id).U8(173), f.Left + 440, f.Top + 200, -1);
}

void ChestTakeOne(TDrel_Form& f, int32_t row) {
  if (!f.HasRow(row) || !qm_Role1) return;
  if (qm_Role1->ChestIndexOf(static_cast<uint16_t>(f.RowValue(row))) < 0) return;
  ChestTake(f, row, 1, "x ");
}

void ChestAskCount(TDrel_Form& f, int32_t row) {
  if (!f.HasRow(row) || !qm_Role1) return;
  const auto id = static_cast<uint16_t>(f.RowValue(row));
  if (qm_Role1->ChestIndexOf(id) < 0 || !ChestKnowsItem(id)) return;
  AskText("请输入要提领「" + list_pages::ItemNameOf(id) + "」的数量" + "(1.." +
              std::to_string(qm_Role1->ChestCount(id)) + ")",
          0, [&f, row, id](bool ok, int32_t number) {
            // The asked row, unless the list changed under the prompt.
            const bool same = f.HasRow(row) && f.RowValue(row) == id;
            // Row 0 is still handed on, so that the highlight and the modal state come back even
            // when the asked row is gone.
            ChestCountAnswer(f, same ? row : 0, ok, number);
          });
  f.SetHoverHighlight(false);
}

void ChestCountAnswer(TDrel_Form& f, int32_t row, bool confirmed, int32_t number) {
  // Both are restored before any early return, so a cancelled or refused answer also leaves the
  // list usable.
  f.SetHoverHighlight(true);
  ChestListModalAgain(f);
  if (!confirmed || number <= 0 || !f.HasRow(row) || !qm_Role1) return;
  const auto id = static_cast<uint16_t>(f.RowValue(row));
  if (qm_Role1->ChestIndexOf(id) < 0 || !ChestKnowsItem(id)) return;
  // A number above the stock is cut to it: 50 asked with 12 in the chest takes 12.
  ChestTake(f, row, std::min(number, qm_Role1->ChestCount(id)), "X");
}

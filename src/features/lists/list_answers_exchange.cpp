// The exchange and purchase lists: the tabbed virtual item exchange, weapon
// crystallising and the tool-group exchange of a scene event.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/qm_fieldreader.h"
#include "features/items/items_module.h"
#include "features/lists/list_answers.h"
#include "gamedata/item_table.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/answers.h"
#include "ui/drel_form.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

// Bytes of one record as ShowExchangeTab reads it: id at 0 (two), pack at 2 (one), points at 3
// (two), stock at 5 (two).
constexpr size_t kExchangeRecordBytes = 7;
constexpr int32_t kCarriedItemLimit = 300;

// Whether an item kind belongs to a tab of the exchange list.
bool ExchangeTabHoldsKind(int32_t tab, uint8_t kind) {
  switch (tab) {
    case 1: return kind <= 9;
    case 2: return kind >= 10 && kind <= 17;
    // Kind 34 is cut out of the range because tab 4 claims it. Kinds that no case names, such as
    // 40 or 48, appear under no tab.
    case 3: return (kind >= 18 && kind <= 39 && kind != 34) || kind == 44 || kind == 46 || kind == 47;
    case 4: return kind == 34 || kind == 45;
    default: return false;
  }
}

// The format must hold exactly one %s. Widths count bytes, and a result longer than 127 bytes is
// cut.
std::string ExchangePadded(const char* format, const std::string& text) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, text.c_str());
  return buffer;
}

// The purchase and crystallise answers check their row against the size of RowValues, so once this
// has run a second answer for the same row finds no value and sends nothing.
void EmptyRowLists(TDrel_Form& form) {
  form.ClearRowTexts();
  form.ClearRowValues();
  form.ClearRowValues2();
  form.ClearRowValues3();
}

constexpr int32_t kToolGroupCount = 27;
// The tools of each row of the tool-group list, in the list's order.
struct ToolGroup {
  // Filled from the front, with 0 ending a shorter group; the loops below stop at the first 0, so
  // an id placed after one would be neither named nor drawn.
  std::array<uint16_t, 4> items;
};
// A group's position here is also its number in the request (position + 3), so reordering the
// table changes what is exchanged as well as what is shown.
constexpr std::array<ToolGroup, kToolGroupCount> kToolGroups{{
    {{45317, 45318, 45319, 45320}},  // 进阶渔夫工具组
    {{45322, 45323, 45324, 0}},  // 进阶猎人工具组
    {{45349, 45350, 0, 0}},  // 进阶厨师工具组
    {{45321, 45328, 0, 0}},  // 进阶日系农夫工具组
    {{45321, 45329, 0, 0}},  // 进阶月系农夫工具组
    {{45321, 45330, 0, 0}},  // 进阶星系农夫工具组
    {{45351, 45340, 0, 0}},  // 进阶日系工匠工具组
    {{45352, 45341, 0, 0}},  // 进阶月系工匠工具组
    {{45353, 45342, 0, 0}},  // 进阶星系工匠工具组
    {{45337, 45340, 0, 0}},  // 进阶日系裁缝工具组
    {{45338, 45341, 0, 0}},  // 进阶月系裁缝工具组
    {{45339, 45342, 0, 0}},  // 进阶星系裁缝工具组
    {{45343, 45340, 0, 0}},  // 进阶日系铸剑工具组
    {{45344, 45341, 0, 0}},  // 进阶月系铸剑工具组
    {{45345, 45342, 0, 0}},  // 进阶星系铸剑工具组
    {{45331, 45334, 0, 0}},  // 进阶日系打铁工具组
    {{45332, 45335, 0, 0}},  // 进阶月系打铁工具组
    {{45333, 45336, 0, 0}},  // 进阶星系打铁工具组
    {{45325, 45334, 45346, 0}},  // 进阶日系织布工具组
    {{45326, 45335, 45347, 0}},  // 进阶月系织布工具组
    {{45327, 45336, 45348, 0}},  // 进阶星系织布工具组
    {{45308, 45311, 45312, 0}},  // 进阶日系采矿工具组
    {{45309, 45311, 45355, 0}},  // 进阶月系采矿工具组
    {{45310, 45311, 45356, 0}},  // 进阶星系采矿工具组
    {{45313, 45316, 45354, 0}},  // 进阶日系伐木工具组
    {{45314, 45357, 45354, 0}},  // 进阶月系伐木工具组
    {{45315, 45358, 45354, 0}},  // 进阶星系伐木工具组
}};

}  // namespace

// Runs once when the list opens and again at each change of tab, always from the unchanged
// RecordText, so switching back and forth loses no goods.
void ShowExchangeTab(TDrel_Form& form, int32_t tab) {
  form.ClearLines();
  form.ScrollBar()->Position = 0;
  const FieldReader records(form.RecordText(), "exchange goods");
  int32_t n = 0;
  // A tail shorter than one record is left out.
  for (size_t at = 0; at + kExchangeRecordBytes <= records.Size(); at += kExchangeRecordBytes) {
    const uint16_t id = records.U16(at, "item id");
    const uint8_t pack = records.U8(at + 2, "pack size");
    const uint16_t points = records.U16(at + 3, "points");
    const uint16_t stock = records.U16(at + 5, "stock");
    const gamedata::ItemDataRec& item = gamedata::ItemRecordOfId(id);
    if (!ExchangeTabHoldsKind(tab, item.Kind())) continue;
    // Counted after the tab test, so numbering starts at 1 in each tab and ends as the scroll
    // bar's count.
    ++n;
    const std::string name = item.Name();
    std::string row = ExchangePadded("%-20s", std::to_string(n) + "." + name);
    row += ExchangePadded("%8s", std::to_string(points) + "点") + "/" + std::to_string(pack) + "个";
    row += ExchangePadded(pack > 1 ? "%12s" : "%13s", std::to_string(stock));
    // The answer and the hover work from these values, not from the drawn text: RowText is the
    // name for the question, Value the id that is bought, and Value2 with the third value the word
    // and byte for the pop-up.
    form.AddRow({.Text = row, .RowText = name, .Value = id, .Value2 = 0});
    form.AddRowValue3(item.U8(173));  // the byte of an intact piece
  }
  form.ScrollBar()->ResetPosition();
  form.ScrollBar()->SetCount(n);
}

void ItemRowHover(TDrel_Form& form, int32_t index) {
  // While the pop-up is already up for this row nothing is asked again; the index counts from 0,
  // the row values from 1.
  if (ItemsModule::Get().ItemInfoShown() && index == form.HoverRow()) return;
  const int32_t row = index + 1;
  if (row < 1 || row > static_cast<int32_t>(form.RowValues().size())) return;
  ItemsModule::Get().ShowItemInfo(static_cast<uint16_t>(form.RowValue(row)),
                static_cast<uint16_t>(form.RowValue2(row)), static_cast<uint8_t>(form.RowValue3(row)), 210, 80, -1);
}

void RowItemInfoHover(TDrel_Form& form, int32_t index) {
  if (ItemsModule::Get().ItemInfoShown() && index == form.HoverRow()) return;
  if (index < 0 || index >= static_cast<int32_t>(form.RowTexts().size())) return;
  // id@word@byte; a part that is no number reads 0.
  const std::string& text = form.RowTexts()[static_cast<size_t>(index)];
  // "41051@3@7" splits at 5 and 7 into 41051, 3 and 7. Without an "@" the whole text is the id,
  // and word and byte are 0.
  const size_t first = text.find('@');
  const size_t second = first == std::string::npos ? std::string::npos : text.find('@', first + 1);
  const auto part = [&text](size_t from, size_t to) {
    // Tested before substr, which throws when the start lies beyond the end of the text.
    if (from == std::string::npos || from > text.size()) return 0L;
    return std::strtol(text.substr(from, to == std::string::npos ? std::string::npos : to - from).c_str(), nullptr, 10);
  };
  const long id = part(0, first);
  const long word = first == std::string::npos ? 0 : part(first + 1, second);
  const long itemByte = second == std::string::npos ? 0 : part(second + 1, std::string::npos);
  ItemsModule::Get().ShowItemInfo(static_cast<uint16_t>(id), static_cast<uint16_t>(word),
                static_cast<uint8_t>(itemByte), 210, 80, -1);
}

void ExchangeRowAnswer(TDrel_Form& form, int32_t row) {
  if (!qm_Role1 || row < 1 || row > static_cast<int32_t>(form.RowValues().size())) return;
  const auto item = static_cast<uint16_t>(form.RowValue(row));
  // Summed in 64 bits, so load plus weight cannot wrap round and slip under the limit.
  const uint64_t load = static_cast<uint64_t>(qm_Role1->GetLoad()) + gamedata::ItemRecordOfId(item).Weight();
  if (load > qm_Role1->GetMaxLoad()) {
    AddNote("空间或负重不足", 0);
    return;
  }
  // Refused from 300 carried items on, so a purchase needs at least one free place: 299 passes.
  if (qm_Role1->CountCarriedItems(false) >= kCarriedItemLimit) {
    AddNote("空间不足", 0);
    return;
  }
  TDrel_Form* window = &form;
  // The question's key is the row counted from 0; the answer adds 1 again. Row 5 travels as key 4
  // and is read back as row 5.
  AskOkCancel(row - 1, "确定购买「" + form.RowText(row) + "」？",
              [window](uint8_t answer, int32_t kind) { ExchangePurchaseAnswer(*window, answer != 0, kind); });
}

void ExchangePurchaseAnswer(TDrel_Form& form, bool ok, int32_t kind) {
  const int32_t row = kind + 1;
  // The row is tested again because the lists may have been emptied or refilled while the question
  // was open.
  if (!ok || row < 1 || row > static_cast<int32_t>(form.RowValues().size())) return;
  if (qm_MsgSender) SendExchangePurchase(*qm_MsgSender, static_cast<uint16_t>(form.RowValue(row)));
  EmptyRowLists(form);
}

void CrystalliseRowAnswer(TDrel_Form& form, int32_t row) {
  if (!form.HasRow(row)) return;
  TDrel_Form* window = &form;
  AskOkCancel(row - 1, "确定选择「" + form.RowText(row) + "」？",
              [window](uint8_t answer, int32_t kind) { CrystalliseAnswer(*window, answer != 0, kind); });
}

void CrystalliseAnswer(TDrel_Form& form, bool ok, int32_t kind) {
  const int32_t row = kind + 1;
  if (!ok || row < 1 || row > static_cast<int32_t>(form.RowValues().size())) return;
  // Id, word and byte go out together, as CrystalliseList stored them in the row's three values
  // from the bag slot.
  if (qm_MsgSender)
    SendCrystalliseWeapon(*qm_MsgSender, static_cast<uint16_t>(form.RowValue(row)),
                          static_cast<uint16_t>(form.RowValue2(row)),
                          static_cast<uint8_t>(form.RowValue3(row)));
  EmptyRowLists(form);
}

// An index outside the table gives an empty text.
std::string ToolGroupItemNames(int32_t index) {
  if (index < 0 || index >= kToolGroupCount) return std::string();
  std::string names;
  for (uint16_t id : kToolGroups[static_cast<size_t>(index)].items) {
    if (id == 0) break;
    names += gamedata::ItemRecordOfId(id).Name() + ",";
  }
  // Each name was added with its comma, so the last one is dropped: "A,B," becomes "A,B". The test
  // keeps pop_back off an empty string, where it is undefined.
  if (!names.empty()) names.pop_back();
  return names;
}

void DrawToolGroupItems(TDrel_Form& form, int32_t index) {
  if (index < 0 || index >= kToolGroupCount) return;
  int32_t k = 0;
  for (uint16_t id : kToolGroups[static_cast<size_t>(index)].items) {
    if (id == 0) break;
    // Names stand 20 apart from 120 below the window's top, so a group's fourth name is drawn at
    // Top + 180.
    WidgetCanvas().DrawText(0, form.Left + 220, form.Top + 120 + 20 * k, 0, 0x07FF, 0, 450, 18,
                            gamedata::ItemRecordOfId(id).Name(), true);
    ++k;
  }
}

void ToolGroupRowAnswer(TDrel_Form& form, int32_t row) {
  const int32_t i = row - 1;
  if (i < 0 || i >= kToolGroupCount) return;
  TDrel_Form* window = &form;
  // The key is the request's group number itself: row 1 asks with 3 and row 27 with 29.
  AskOkCancel(i + 3, "确定要兑换" + ToolGroupItemNames(i) + "?",
              [window](uint8_t answer, int32_t kind) { ToolGroupExchangeAnswer(*window, answer != 0, kind); });
}

void ToolGroupExchangeAnswer(TDrel_Form&, bool ok, int32_t kind) {
  // Accepts 3 to 29, the keys ToolGroupRowAnswer can ask with. The number is complete in the key,
  // so neither the window nor its rows are read.
  if (!ok || kind < 3 || kind > kToolGroupCount + 2) return;
  if (qm_MsgSender) SendToolGroupExchange(*qm_MsgSender, static_cast<uint8_t>(kind));
}

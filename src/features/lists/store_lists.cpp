/*
 * Takes an item from a list row through an amount prompt and a yes or no question to a store
 * request. Both lists share one set of steps, with a StoreList value passed along to pick the row
 * source, the class check and the message sent. Between the prompts only the row number is kept,
 * and the entry is read again when the amount arrives. Once the amount is accepted, the item key
 * and amount are fixed and carried by value into the final answer. The list's hover highlight is
 * off while the amount is asked and is restored by BackToList.
 */
#include "features/lists/store_lists.h"

#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "features/lists/list_pages_rows.h"
#include "features/npctalk/npctalk_module.h"
#include "features/skills/skills_module.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/requests/home.h"
#include "ui/drel_form.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_role.h"

namespace {

using Item = TPelk_HighLevelSkill::LogisticsItem;

// The fee of a store is taken from the money on hand.
constexpr uint32_t kStoreFeeMoney = 10000;
// Byte offset in the item record at which the storage class is read.
constexpr size_t kClassOffset = 176;

enum class StoreList { A, B };

struct RowEntry {
  Item item;
  std::string name;
};

// Returns false when the row has no entry, leaving out untouched. An entry without a name of its
// own takes the one from the item table.
bool RowEntryOf(StoreList list, int32_t row, RowEntry& out) {
  const std::optional<SkillsModule::LogisticsRow> entry = SkillsModule::Get().LogisticsRowOf(list != StoreList::A, row);
  if (!entry) return false;
  out.item = entry->Item;
  out.name = entry->Name ? *entry->Name : list_pages::ItemNameOf(out.item.ItemId);
  return true;
}

// Item id 5 with word 2 gives 2 * 65536 + 5 = 131077.
uint32_t ItemKey(const Item& item) { return uint32_t{item.ItemId} | uint32_t{item.Word} << 16; }

// The list takes the mouse again with its highlight.
void BackToList() {
  NpcTalkModule::Get().SetChoiceHoverHighlight(true);
  if (NpcTalkModule::Get().ChoiceWindowShown()) NpcTalkModule::Get().MakeChoiceWindowModal();
}

void SendStore(StoreList list, uint32_t key, uint16_t amount) {
  if (!qm_MsgSender) return;
  // The key comes before the amount in both messages; the one for another owner puts that owner's
  // number in front.
  const std::string tail = PackLong(key) + PackWord(amount);
  if (list == StoreList::A) return SendLogisticsStore(*qm_MsgSender, tail);
  const auto place = static_cast<uint32_t>(SkillsModule::Get().OtherLogisticsOwner());
  SendLogisticsStoreForOwner(*qm_MsgSender, PackLong(place) + tail);
}

void ConfirmStore(StoreList list, bool confirmed, uint32_t key, uint16_t amount) {
  // The list is restored before any test, so a no, a lack of money and a sent request all leave it
  // usable.
  BackToList();
  if (!confirmed) return;
  if (!qm_Role1 || qm_Role1->FMoney < kStoreFeeMoney) return AddNote("金钱不够 交易失败", 0);
  SendStore(list, key, amount);
}

void StoreAmount(StoreList list, int32_t row, bool confirmed, int32_t amount) {
  if (amount == -1 || amount == 0) return BackToList();
  if (!confirmed) {
    if (list == StoreList::B) BackToList();
    return;
  }
  RowEntry e;
  if (!RowEntryOf(list, row, e)) return BackToList();
  // The count is the one the row holds now, which may be lower than the one the prompt offered.
  if (amount < 0 || amount > e.item.Count) {
    AddNote("您没有那么多 " + e.name + " 请重新输入", 0);
    return BackToList();
  }
  const uint32_t key = ItemKey(e.item);
  const auto n = static_cast<uint16_t>(amount);
  // The put result takes this amount off the chosen row.
  SkillsModule::Get().SetPutAmount(amount);
  AskOkCancel(0, e.name + "请问您愿意储存吗",
              [list, key, n](uint8_t answer, int32_t) { ConfirmStore(list, answer == 1, key, n); });
}

void AskAmount(StoreList list, TDrel_Form& form, int32_t row) {
  RowEntry e;
  if (!RowEntryOf(list, row, e)) return;
  // Only list A is checked by class, and an id without an item record passes this test.
  if (list == StoreList::A && gamedata::ItemIndexOfId(e.item.ItemId) != 0) {
    const uint8_t storageClass = gamedata::ItemRecordOfId(e.item.ItemId).U8(kClassOffset);
    if (storageClass == 9 || storageClass == 12) return AddNote("此物品不能放入物流中心", 0);
  }
  AskText("您将存入" + e.name + "  请输入数量 1.." + std::to_string(e.item.Count), 0,
          [list, row](bool ok, int32_t n) { StoreAmount(list, row, ok, n); });
  form.SetHoverHighlight(false);
}

}  // namespace

void StoreListAskAmountA(TDrel_Form& form, int32_t row) { AskAmount(StoreList::A, form, row); }
void StoreListAskAmountB(TDrel_Form& form, int32_t row) { AskAmount(StoreList::B, form, row); }
void StoreAmountA(int32_t row, bool confirmed, int32_t amount) { StoreAmount(StoreList::A, row, confirmed, amount); }
void StoreAmountB(int32_t row, bool confirmed, int32_t amount) { StoreAmount(StoreList::B, row, confirmed, amount); }

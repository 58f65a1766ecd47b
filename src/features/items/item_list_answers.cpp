/*
 * Turns a picked or hovered row of the item lists in the shared window into a check, a line in the
 * message log or a request. Select callbacks count rows from 1 and the hover counts lines from 0.
 * Rows come from two stores of the window: ItemRows holds whole pieces (id, word, byte),
 * RowItemIds holds bare ids. A pick that fails its lookup ends silently, while a broken rule is
 * told in a note. Doubling asks the player first and reads the row again when the answer arrives.
 */
#include "features/items/item_list_answers.h"

#include <span>
#include <string>

#include "features/items/equip_choice.h"
#include "features/npctalk/npctalk_module.h"
#include "features/skills/skills_module.h"
#include "gamedata/common_data.h"
#include "gamedata/const_records.h"
#include "gamedata/item_groups.h"
#include "gamedata/item_table.h"
#include "protocol/requests/prompt_answers.h"
#include "ui/drel_form.h"
#include "ui/qm_commandform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

constexpr const char* kHolesFullLine = "已经到该物品最大上限无法使用";

// The piece of a row the list keeps (row 1-based); null outside the list.
const TDrel_RowItem* ItemListPiece(const TDrel_Form& f, int32_t row) {
  // The size test keeps the index row - 1 inside the vector, but row 0 would pass it, so HasRow
  // has to turn that one away.
  if (!f.HasRow(row) || static_cast<size_t>(row) > f.ItemRows().size()) return nullptr;
  const TDrel_RowItem& piece = f.ItemRows()[static_cast<size_t>(row - 1)];
  return piece.Id != 0 ? &piece : nullptr;
}

// The holes drilled by these lists: bits 2 and 3 of the item word.
int32_t DrilledHoles(const TDrel_RowItem& piece) { return (piece.Word & 0x000C) >> 2; }

// The item table's values of an id (0 for an unknown id).
int64_t ItemTableMostHoles(uint16_t id) {
  // An unknown id gives 0, and as 0 holes already reach a limit of 0, ItemDrillSelect refuses such
  // a piece with the note.
  return gamedata::ItemIndexOfId(id) != 0 ? gamedata::ItemRecordOfId(id).U32(456) : 0;
}
uint8_t ItemTableFullQuality(uint16_t id) {
  // An unknown id gives 0, which no quality byte is below, so ItemSwapSelect does not refuse such
  // a piece for its quality.
  return gamedata::ItemIndexOfId(id) != 0 ? gamedata::ItemRecordOfId(id).U8(173) : 0;
}

// Returns 0 for a row outside the list; the callers take 0 as nothing picked.
uint16_t ItemListRowItemId(const TDrel_Form& f, int32_t row) {
  return row >= 1 && static_cast<size_t>(row) <= f.RowItemIds().size() ? f.RowItemIds()[static_cast<size_t>(row - 1)] : 0;
}

}  // namespace

void DoubleMaterialSelect(TDrel_Form& f, int32_t row) {
  const uint16_t id = ItemListRowItemId(f, row);
  if (id == 0) return;
  TDrel_Form* window = &f;
  // The window may have changed by the time the player answers, so the answer counts only if the
  // same form is still the choice window. The row travels as the question's kind.
  AskOkCancel(row, "确定要加倍吗?(" + gamedata::ItemNameOfId(id) + ")", [window](uint8_t answer, int32_t kind) {
    if (NpcTalkModule::Get().IsChoiceWindow(window)) DoubleMaterialAnswer(answer == 1, kind);
  });
}

void DoubleMaterialAnswer(bool confirmed, int32_t kind) {
  if (!confirmed) return;
  NpcTalkModule::Get().ForChoiceWindow([kind](TDrel_Form& f) {
    // The id is looked up anew from the row, so what is sent is what the window lists now, and an
    // emptied row sends nothing.
    const uint16_t id = ItemListRowItemId(f, kind);
    if (id != 0 && qm_MsgSender) SendDoubleMaterial(*qm_MsgSender, id);
  });
}

void ItemDrillSelect(TDrel_Form& f, int32_t row) {
  const TDrel_RowItem* piece = ItemListPiece(f, row);
  if (!piece) return;
  // An item word of 0x0008 means 2 drilled holes, so a limit of 2 refuses the piece and a limit of
  // 3 lets it through.
  if (DrilledHoles(*piece) >= ItemTableMostHoles(piece->Id)) return AddNote(kHolesFullLine, 0);
  if (qm_MsgSender) SendItemDrill(*qm_MsgSender, piece->Id, piece->Word, piece->Byte);
}

void ItemDrillGroupSelect(TDrel_Form& f, int32_t row) {
  const TDrel_RowItem* piece = ItemListPiece(f, row);
  if (!piece) return;
  int most = 0;
  // ItemIdGroupB also fills `most`, the group's hole limit, which is used here instead of the item
  // table's.
  if (gamedata::ItemIdGroupB(piece->Id, most) == 0) return;
  if (DrilledHoles(*piece) >= most) return AddNote(kHolesFullLine, 0);
  if (qm_MsgSender) SendGroupItemDrill(*qm_MsgSender, piece->Id, piece->Word, piece->Byte);
}

void ItemSwapSelect(TDrel_Form& f, int32_t row) {
  const TDrel_RowItem* piece = ItemListPiece(f, row);
  if (!piece) return;
  int most = 0;
  const int group = gamedata::ItemIdGroupB(piece->Id, most);
  if (group == 0) return;
  // The piece's byte is its present quality; it must have reached the table's full value before a
  // swap is requested.
  if (piece->Byte < ItemTableFullQuality(piece->Id)) return AddNote("完整物品方可置换", 0);
  if (qm_MsgSender) SendGroupItemSwap(*qm_MsgSender, static_cast<uint8_t>(group), piece->Id, piece->Word, piece->Byte);
}

void OwlMenuSelect(TDrel_Form&, int32_t row) {
  if (row < 1 || row > 4) return;
  const Tqm_Man* own = OwnMan();
  // The own character's owl mark stays while the owl is at home.
  const bool home = own && own->OwlMark != 0;
  // Rows 1 to 3 send the owl out and need it at home; row 4 calls it back and needs it away.
  // Without an own character the owl counts as away, so only row 4 passes.
  if (row <= 3 && !home) return AddNote("你的枭已经在外面罗", 0);
  if (row == 4 && home) return AddNote("你的枭又没有出去", 0);
  AddNote(row == 4 ? "枭回来罗" : "枭出去罗", 0);
  SkillsModule::Get().ChooseOwlErrand(static_cast<uint8_t>(row));
  if (qm_MsgSender) SendOwlErrand(*qm_MsgSender, static_cast<uint8_t>(row));
}

void BookRestoreSelect(TDrel_Form& f, int32_t row) {
  const uint16_t book = ItemListRowItemId(f, row);
  // The book comes from the row, but the request also names the item whose use is kept in the
  // command form, so both must be present.
  if (book == 0 || !f.HasRow(row) || !qm_CommandForm || !qm_MsgSender) return;
  SendBookRestore(*qm_MsgSender, book, qm_CommandForm->UseItemId, qm_CommandForm->UseItemWord,
                  qm_CommandForm->UseItemByte);
}

void ItemHoleInfoHover(TDrel_Form& f, int32_t line) {
  const TDrel_RowItem* piece = ItemListPiece(f, line + 1);
  if (!piece) return;
  int most = 0;
  // A grouped piece shows its group's limit and any other piece the item table's, matching the
  // limits that the two drilling callbacks check.
  const int64_t limit = gamedata::ItemIdGroupB(piece->Id, most) != 0 ? most : ItemTableMostHoles(piece->Id);
  DrawHoleInfoPanel(f, DrilledHoles(*piece), limit);
}

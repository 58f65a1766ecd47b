/*
 * Fills one list window with the equipment pieces that suit a request kind and sends the piece the
 * user picks to the server. The kind is mapped to a choice, which decides the pieces listed, the
 * select handler and the hover handler. ShowEquipmentChoice keeps the kind in UserValue3 and the
 * listed pieces in EquipRows, and the handlers read both back later, so it has to run before them.
 * Rows handed to select handlers count from 1, while hover lines count from 0. A select handler
 * either sends its request or, where it has a check that fails, shows a note.
 */
#include "features/items/equip_choice.h"

#include <algorithm>
#include <string>

#include "features/items/items_module.h"
#include "gamedata/item_groups.h"
#include "gamedata/item_table.h"
#include "gamedata/suit_stone_table.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/prompt_answers.h"
#include "protocol/requests/trade.h"
#include "ui/drel_form.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

enum class EquipChoice { None, Repair, Compose, Drill, StoneRemove, Upgrade };

// Kinds outside the listed values and ranges give None, which makes ShowEquipmentChoice leave the
// window untouched.
EquipChoice EquipChoiceOf(int32_t kind) {
  if (kind == 1 || kind == 37419) return EquipChoice::Repair;
  if (kind == 2) return EquipChoice::Compose;
  if (kind >= 37407 && kind <= 37414) return EquipChoice::Drill;
  if (kind >= 37415 && kind <= 37417) return EquipChoice::StoneRemove;
  if (kind >= 37512 && kind <= 37515) return EquipChoice::Upgrade;
  return EquipChoice::None;
}

// An id the item table does not know has full quality 0, so the repair handler treats such a piece
// as complete.
uint8_t EquipFullQuality(uint16_t id) {
  return gamedata::ItemIndexOfId(id) != 0 ? gamedata::ItemRecordOfId(id).U8(173) : 0;
}

std::string EquipItemName(uint16_t id) {
  return gamedata::ItemIndexOfId(id) != 0 ? gamedata::ItemRecordOfId(id).Name() : std::string();
}

// Whether the kind lists the piece.
bool EquipChoiceAccepts(int32_t kind, int32_t userCount, uint16_t id, uint8_t itemByte) {
  int most = 0;
  switch (EquipChoiceOf(kind)) {
    case EquipChoice::Repair:
    // Both the query's result and the limit it writes to most must be non-zero.
    case EquipChoice::StoneRemove: return gamedata::ItemZeroQuery(id, most) != 0 && most != 0;
    // For composing, UserCount holds the wanted item id, so the caller has to set it before the
    // list is built. The quality must equal the full value exactly.
    case EquipChoice::Compose: return id == userCount && itemByte == EquipFullQuality(id);
    // The drill kind picks one item group: 37407 lists group 1 and 37414 lists group 8.
    case EquipChoice::Drill: return gamedata::ItemZeroQuery(id, most) == kind - 37406 && most != 0;
    // Kinds 37512 to 37515 list groups 1 to 4.
    case EquipChoice::Upgrade: return gamedata::ItemIdGroupC(id) == kind - 37511;
    case EquipChoice::None: return false;
  }
  return false;
}

// The piece behind a row (1-based); null outside the list.
const TDrel_RowItem* EquipPiece(const TDrel_Form& f, int32_t row) {
  // The size test keeps the index inside EquipRows even when the form has more rows; row 1 reads
  // element 0.
  if (!f.HasRow(row) || static_cast<size_t>(row) > f.EquipRows().size()) return nullptr;
  return &f.EquipRows()[static_cast<size_t>(row - 1)];
}

// The piece's set-stone record; null when it has none.
const gamedata::SocketRec* EquipSocketRecord(const TDrel_RowItem& piece) {
  // The piece's Word is the key into the set-stone table. A result below 1 or past the table
  // counts as no record.
  const int at = gamedata::FindSuitStoneEntry(piece.Word);
  return at >= 1 && static_cast<size_t>(at) < gamedata::SocketRecords.size() ? &gamedata::SocketRecords[static_cast<size_t>(at)]
                                                                            : nullptr;
}

}  // namespace

void ShowEquipmentChoice(TDrel_Form& f, int32_t kind) {
  const EquipChoice choice = EquipChoiceOf(kind);
  if (choice == EquipChoice::None) return;
  f.Close();
  f.SetUserValue3(kind);
  f.SetBounds(280, 140, 275, 326);
  f.SetBackPicture("cwugon2");
  f.CloseButton()->SetBounds(260, 18, 16, 16);
  f.SetTitle("请选择武器装备");
  // The handlers capture this plain pointer and do not own the form, so it must stay alive while
  // they can still fire.
  TDrel_Form* window = &f;
  switch (choice) {
    case EquipChoice::Repair: f.SetOnSelect([window](int32_t row) { EquipRepairSelect(*window, row); }); break;
    case EquipChoice::Compose: f.SetOnSelect([window](int32_t row) { EquipComposeSelect(*window, row); }); break;
    case EquipChoice::Drill: f.SetOnSelect([window](int32_t row) { EquipDrillSelect(*window, row); }); break;
    case EquipChoice::StoneRemove:
      f.SetOnSelect([window](int32_t row) { EquipStoneRemoveSelect(*window, row); });
      break;
    case EquipChoice::Upgrade: f.SetOnSelect([window](int32_t row) { EquipUpgradeSelect(*window, row); }); break;
    case EquipChoice::None: return;
  }
  if (choice == EquipChoice::Drill) f.SetOnHover([window](int32_t line) { EquipHoleInfoHover(*window, line); });
  else f.SetOnHover([window](int32_t line) { EquipRowItemInfo(*window, line); });
  // n runs on across all four containers and never passes the capacity of EquipRows; further
  // matches are left out. Without a role it stays 0 and the window opens empty.
  size_t n = 0;
  if (const Tqm_Role* role = qm_Role1) {
    for (int c = 1; c <= 4; ++c) {
      const int used = std::min(role->UsedOf(c), static_cast<int>(Tqm_Role::kContainerSlots));
      for (int slot = 0; slot < used && n < f.EquipRows().size(); ++slot) {
        const RoleItemRec& s = role->Slot(c, slot);
        if (s.ItemId == 0 || !EquipChoiceAccepts(kind, f.UserCount(), s.ItemId, s.ItemByte)) continue;
        f.AddLine(EquipItemName(s.ItemId));
        // Stored at the same position as the line just added, so that a clicked row leads back to
        // this very piece.
        f.SetEquipRow(n, TDrel_RowItem{s.ItemId, s.Word, s.ItemByte});
        ++n;
      }
    }
  }
  for (size_t k = 0; k < n; ++k) {
    const TDrel_RowItem& piece = f.EquipRows()[k];
    f.AddRowText(EquipItemName(piece.Id));
    // The three row values carry id, word and byte for EquipRowItemInfo, which reads them instead
    // of EquipRows.
    f.AddRowValue(piece.Id);
    f.AddRowValue2(piece.Word);
    f.AddRowValue3(piece.Byte);
  }
  f.SetTitleColor(0x0841);
  f.SetTitleTop(42);
  f.SetTextColor(0x001F);
  // The panel picture is looked up only while UserValue is 0; DrawHoleInfoPanel draws it from
  // there.
  if (f.UserValue() == 0) f.SetUserValue(WidgetCanvas().FindPicture("add004"));
  f.ShowMode(TDrel_Form::kChoiceList);
  f.SetRowHeight(20);
  f.SetTextTop(58);
}

void EquipRepairSelect(TDrel_Form& f, int32_t row) {
  const TDrel_RowItem* piece = EquipPiece(f, row);
  if (!piece) return;
  if (piece->Byte >= EquipFullQuality(piece->Id)) return AddNote("此物品良率完整,无须修复", 0);
  // Kind 1 is sent as repair type 1, and 37419 as type 2.
  if (qm_MsgSender) SendEquipRepair(*qm_MsgSender, piece->Id, piece->Word, piece->Byte, f.UserValue3() == 1 ? 1 : 2);
}

void EquipComposeSelect(TDrel_Form& f, int32_t row) {
  const TDrel_RowItem* piece = EquipPiece(f, row);
  // No check is needed for quality here, because the list holds only pieces of full quality.
  // UserValue2 must have been set by the caller.
  if (piece && qm_MsgSender)
    SendCompose(*qm_MsgSender, static_cast<uint16_t>(f.UserValue2()), piece->Id, piece->Word, piece->Byte);
}

namespace {

// The holes of a piece of the drilling lists and the most it may have.
void EquipHoles(const TDrel_RowItem& piece, int& holes, int& most) {
  const gamedata::SocketRec* record = EquipSocketRecord(piece);
  holes = record ? record->SocketCount() : 0;
  // Cleared first so that most has a defined value even if the query writes nothing; a limit of 0
  // makes the drill handler refuse.
  most = 0;
  gamedata::ItemZeroQuery(piece.Id, most);
}

}  // namespace

void EquipDrillSelect(TDrel_Form& f, int32_t row) {
  const TDrel_RowItem* piece = EquipPiece(f, row);
  if (!piece) return;
  int holes = 0, most = 0;
  EquipHoles(*piece, holes, most);
  // With a limit of 3, a piece with 2 holes is sent and one with 3 gets the note.
  if (holes >= most) return AddNote("已经到该物品最大上限无法使用", 0);
  if (qm_MsgSender)
    SendEquipDrill(*qm_MsgSender, piece->Id, piece->Word, piece->Byte, static_cast<uint16_t>(f.UserValue3()));
}

void EquipStoneRemoveSelect(TDrel_Form& f, int32_t row) {
  const TDrel_RowItem* piece = EquipPiece(f, row);
  if (!piece) return;
  const gamedata::SocketRec* record = EquipSocketRecord(*piece);
  // 37415 the first stone slot (byte 18), 37416 the second (14), 37417 the
  // third (10).
  const int slot = 37418 - f.UserValue3();
  // The record is tested first because SocketKind is called through it. Kind 37415 gives slot 3
  // and 37417 gives slot 1.
  if (!record || slot < 1 || slot > 3 || record->SocketKind(slot) == 0)
    return AddNote("无法敲除，没有相对应的镶嵌石", 0);
  if (qm_MsgSender)
    SendEquipStoneRemove(*qm_MsgSender, piece->Id, piece->Word, piece->Byte, static_cast<uint16_t>(f.UserValue3()));
}

void EquipUpgradeSelect(TDrel_Form& f, int32_t row) {
  const TDrel_RowItem* piece = EquipPiece(f, row);
  if (!piece) return;
  // A Word of 17 is still sent; 18 and above stop here.
  if (piece->Word >= 18) return AddNote("已达上限", 0);
  if (qm_MsgSender)
    SendEquipUpgrade(*qm_MsgSender, static_cast<uint16_t>(f.UserValue3()), piece->Id, piece->Word, piece->Byte);
}

void EquipRowItemInfo(TDrel_Form& f, int32_t line) {
  // Skips showing the information again while the mouse stays on the same line.
  if (ItemsModule::Get().ItemInfoShown() && line == f.HoverRow()) return;
  const int32_t row = line + 1;
  if (row < 1 || row > static_cast<int32_t>(f.RowValues().size())) return;
  ItemsModule::Get().ShowItemInfo(static_cast<uint16_t>(f.RowValue(row)), static_cast<uint16_t>(f.RowValue2(row)),
                                  static_cast<uint8_t>(f.RowValue3(row)), 210, 80, -1);
}

void EquipHoleInfoHover(TDrel_Form& f, int32_t line) {
  const TDrel_RowItem* piece = EquipPiece(f, line + 1);
  if (!piece) return;
  int holes = 0, most = 0;
  EquipHoles(*piece, holes, most);
  DrawHoleInfoPanel(f, holes, most);
}

void DrawHoleInfoPanel(const TDrel_Form& f, int64_t holes, int64_t most) {
  // The texts are ink only: back colour 0 leaves the panel's picture around them.
  constexpr int32_t kHolePanelBack = 0;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  // The form is 275 wide, so an offset of 298 puts the panel 23 pixels beyond its right edge.
  canvas.DrawPicture(f.UserValue(), f.Left + 298, f.Top, true);
  if (holes >= most) {
    canvas.DrawText(0, f.Left + 315, f.Top + 30, 0, 0x001F, kHolePanelBack, 168, 16, "已经到该物品最大上限无法使用", true);
    return;
  }
  const auto line = [&](int32_t y, const std::string& text) {
    // The width is taken from the text's bytes, not its characters, so it grows with the digits of
    // the number.
    canvas.DrawText(0, f.Left + 312, f.Top + y, 0, 0x001F, kHolePanelBack, static_cast<int32_t>(text.size()) * TDrel_Form::kByteWidth,
                    16, text, true);
  };
  line(30, "目前该装备打洞数: " + std::to_string(holes));
  line(60, "该装备洞数上限: " + std::to_string(most));
}

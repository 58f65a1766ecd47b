// The item and skill choices: the equipment upgrade, the ancient weapon's
// attributes, the group items, the inner pills, the token query, the item
// exchange and the true-martial explanations.
#include <array>
#include <optional>

#include "features/crafting/crafting_module.h"
#include "features/items/items_module.h"
#include "features/lists/prompt_answers.h"
#include "features/npctalk/npctalk_module.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/prompt_answers.h"
#include "ui/drel_form.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

constexpr size_t kChoiceNameBytes = 74;  // "确定选择「" and the name
constexpr size_t kChoiceTextBytes = 78;  // the whole question
constexpr int32_t kWeaponSlot = 5;       // the weapon in hand: the sixth equipment position

// An index of 0 means the id has no record in the item table, so such an item gets an empty name
// instead of the name of record 0.
std::string ChoiceItemName(uint16_t id) {
  const uint16_t index = gamedata::ItemIdIndex[id];
  return index ? gamedata::ItemRecords[index].Name() : std::string();
}


// Gives a copy, and a value-initialised record when there is no role, so the callers need no null
// check of their own.
RoleEquipRec EquippedWeapon() { return qm_Role1 ? qm_Role1->Equip[kWeaponSlot] : RoleEquipRec{}; }

// One text for each row of the true-martial list, picked by the 0-based row index, so the order
// here has to follow the order of the rows.
constexpr std::array<const char*, 7> kTrueMartialTexts{
    "每1点增加角色物理攻1",          "每1点增加角色物理防1",   "每10点增加角色爆击率1%",
    "每10点增加角色闪避率1%",        "每10点增加角色反击率1%", "每10点增加自修所获得的熟练度+1",
    "每10点增加任一属性1点"};

}  // namespace

// The 0-based row index travels as the question's tag and comes back as kind: row 3 asks with tag
// 2, and the answer then reads ItemRows()[2].
void EquipChoiceChosen(TDrel_Form& form, int32_t row) {
  const int32_t i = row - 1;
  if (i < 0 || i >= static_cast<int32_t>(form.ItemRows().size())) return;
  std::string text = "确定选择「" + ChoiceItemName(form.ItemRows()[static_cast<size_t>(i)].Id);
  // A long name is cut before the closing mark is added, so the cut falls on the name; the second
  // limit then caps the whole question.
  if (text.size() > kChoiceNameBytes) text.resize(kChoiceNameBytes);
  text += "」？";
  if (text.size() > kChoiceTextBytes) text.resize(kChoiceTextBytes);
  // The callback keeps the window's address and not a copy, so the form has to outlive the open
  // question.
  TDrel_Form* window = &form;
  AskOkCancel(i, text, [window](uint8_t yes, int32_t kind) { EquipChoiceConfirmed(*window, yes == 1, kind); });
}

// The index is checked again because the rows may have changed while the question was open; the
// piece sent is the one that stands at that index now.
void EquipChoiceConfirmed(TDrel_Form& form, bool ok, int32_t kind) {
  if (!ok || kind < 0 || kind >= static_cast<int32_t>(form.ItemRows().size())) return;
  // The used item goes out as a 16-bit id, so a ListParam outside 0..65535 is refused before the
  // cast could turn it into another item.
  if (form.ListParam() < 0 || form.ListParam() > 0xFFFF) return;
  const TDrel_RowItem& item = form.ItemRows()[static_cast<size_t>(kind)];
  if (qm_MsgSender)
    SendEquipmentUpgrade(*qm_MsgSender, static_cast<uint16_t>(form.ListParam()), item.Id, item.Word, item.Byte);
}

void EquipChoiceHover(TDrel_Form& form, int32_t line) {
  if (line < 0 || line >= static_cast<int32_t>(form.ItemRows().size())) return;
  // Both conditions are needed: a description that has been closed opens again even for the same
  // line, and another line replaces the one shown.
  if (ItemsModule::Get().ItemInfoShown() && line == form.HoverRow()) return;
  const TDrel_RowItem& item = form.ItemRows()[static_cast<size_t>(line)];
  ItemsModule::Get().ShowItemInfo(item.Id, item.Word, item.Byte, 210, 80, -1);
}

// Each entry starts a run of five consecutive ids: 11180 covers 11180 to 11184, and 11185 is no
// longer an ancient weapon.
bool IsAncientWeapon(uint16_t id) {
  static constexpr uint16_t kFirsts[] = {11180, 12181, 13105, 14095, 15119, 18120};
  for (uint16_t first : kFirsts)
    if (id >= first && id <= first + 4) return true;
  return false;
}

void ShowAncientWeaponAttrList() {
  const RoleEquipRec weapon = EquippedWeapon();
  // Refused before the shared window is touched, so a list that is open there stays as it is.
  if (!IsAncientWeapon(weapon.ItemId)) return AddNote("尚未装备上古武器", 0);
  TDrel_Form& f = NpcTalkModule::Get().TextWindow();
  f.Close();
  f.SetBounds(280, 120, 238, 130);
  f.SetBackPicture("add005");
  f.SetTitle("上古武器属性", 0x0841);
  f.SetTitleTop(30);
  f.SetTextColor(0x001F);
  TDrel_Form* window = &f;
  f.SetOnSelect([window](int32_t row) { AncientWeaponAttrChosen(*window, row); });
  // UserValue holds the result of a picture search here, while the item exchange list keeps its
  // item id in it; its meaning depends on the list being shown.
  f.SetUserValue(WidgetCanvas().FindPicture("add004"));
  // The record is the first of the 40 that names the weapon's item id.
  if (const std::optional<WeaponRecord> r = ItemsModule::Get().AttributeWeaponOf(weapon.ItemId, false)) {
    // The two lines are rows 1 and 2 of AncientWeaponAttrChosen. When no record matches, the
    // window still opens, without lines.
    f.AddLine(ItemsModule::Get().WeaponAttrText(*r, 1));
    f.AddLine(ItemsModule::Get().WeaponAttrText(*r, 2));
  }
  f.ShowMode(TDrel_Form::kTextPage);
  // A choice does not close the window by itself, so a refused one leaves the list open;
  // AncientWeaponAttrChosen closes it once its checks are passed.
  f.SetCloseOnSelect(false);
  f.SetRowLeft(25);
  f.SetRowHeight(39);
  f.SetTextTop(76);
}

void AncientWeaponAttrChosen(TDrel_Form& form, int32_t row) {
  if (row != 1 && row != 2) return;
  // The weapon's record by the instance word; without one nothing could
  // name the attribute, so nothing is sent.
  const std::optional<WeaponRecord> r = ItemsModule::Get().AttributeWeaponOf(EquippedWeapon().Word, true);
  if (!r || EquippedWeapon().ItemId == 0) return AddNote("尚未装备上古武器", 0);
  // The row picks one pair of the record, kind and level together. Levels 1 to 9 are sent; 0
  // counts as not set and 10 or more as full.
  const uint8_t kind = row == 1 ? r->Kind1 : r->Kind2;
  const uint8_t level = row == 1 ? r->Value1 : r->Value2;
  if (level == 0) return AddNote("尚未设定武器属性", 0);
  if (level >= 10) return AddNote("该属性等级已达上限", 0);
  if (qm_MsgSender) SendAncientWeaponAttribute(*qm_MsgSender, r->Word, kind);
  form.Close();
}

void GroupItemChosen(TDrel_Form& form, int32_t row) {
  const int32_t i = row - 1;
  if (i < 0 || i >= static_cast<int32_t>(form.RowItems().size())) return;
  const TDrel_RowItem& item = form.RowItems()[static_cast<size_t>(i)];
  // A row whose word is 1000 is shown but cannot be chosen: nothing is sent for it.
  if (item.Word == 1000) return;
  if (qm_MsgSender) SendGroupItem(*qm_MsgSender, item.Id, item.Word, item.Byte);
}

void InnerPillChosen(TDrel_Form&, int32_t row) {
  // The row is sent as one byte; without the upper limit row 256 would go out as 0.
  if (row < 1 || row > 0xFF) return;
  if (qm_MsgSender) SendInnerPillTake(*qm_MsgSender, static_cast<uint8_t>(row));
}

void FillInnerPillConvertList(TDrel_Form& form) {
  // No pill carried names no skipped row: the rows are pills 1..5 as shown.
  form.SetListParam(0);
  // The pills are the ids 37309 to 37313. A carried one gets no row, and its number goes to
  // ListParam so that the choice can be mapped back: with pill 2 carried, the rows stand for 1, 3,
  // 4 and 5.
  for (int32_t j = 1; j <= 5; ++j) {
    const auto id = static_cast<uint16_t>(37308 + j);
    if (qm_Role1 && qm_Role1->CountItem(id) != 0) {
      form.SetListParam(j);
      continue;
    }
    if (gamedata::ItemIdIndex[id] != 0) form.AddLine(ChoiceItemName(id));
  }
  TDrel_Form* window = &form;
  form.SetOnSelect([window](int32_t row) { InnerPillConvertChosen(*window, row); });
}

void InnerPillConvertChosen(TDrel_Form& form, int32_t row) {
  if (row < 1 || row > 5) return;
  int32_t t = row;
  // Rows from the skipped pill on stand for the next number. With ListParam 2, row 1 stays pill 1,
  // row 2 becomes 3 and row 4 becomes 5; row 5 would give 6 and is dropped below.
  if (form.ListParam() > 0 && t >= form.ListParam()) ++t;
  if (t > 5) return;
  // Counted afresh, since the pill may have come into the bag after the list was filled.
  if (qm_Role1 && qm_Role1->CountItem(static_cast<uint16_t>(37308 + t)) != 0) return;
  if (qm_MsgSender) SendInnerPillConvert(*qm_MsgSender, static_cast<uint8_t>(t));
}

void TokenQueryChosen(TDrel_Form&, int32_t row) {
  if (row < 1 || row > 0xFF) return;
  if (qm_MsgSender) SendTokenEffectQuery(*qm_MsgSender, static_cast<uint8_t>(row));
}

void ItemExchangeChosen(TDrel_Form& form, int32_t row) {
  // UserValue has to be a non-zero 16-bit item id, as ShowItemExchangeList stored it, and the row
  // has to fit in one byte.
  if (row < 1 || row > 0xFF || form.UserValue() <= 0 || form.UserValue() > 0xFFFF) return;
  if (qm_MsgSender) SendExchangeItemTarget(*qm_MsgSender, static_cast<uint16_t>(form.UserValue()), static_cast<uint8_t>(row));
}

void ShowItemExchangeList(TDrel_Form& form, uint8_t mode, uint16_t item) {
  form.SetUserValue(item);
  if (gamedata::ItemIdIndex[item] != 0) {
    const gamedata::ItemDataRec& rec = gamedata::ItemRecords[gamedata::ItemIdIndex[item]];
    for (int k = 0; k < gamedata::ItemDataRec::kExchangeTargets; ++k) {
      const uint16_t target = rec.ExchangeTargetId(k);
      // Stopping at the first empty target keeps the rows without gaps, so row k + 1 is target k.
      // A quantity of 3 shows as the name followed by "x3".
      if (target == 0) break;
      form.AddLine(ChoiceItemName(target) + "x" + std::to_string(rec.ExchangeTargetQuantity(k)));
    }
  }
  // Shown even when the item has no record; the list then gains no lines from here.
  form.ShowMode(mode);
}

// The empty text for an index out of range is what TrueMartialHover takes as the sign to draw
// nothing.
std::string TrueMartialText(int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(kTrueMartialTexts.size())
             ? kTrueMartialTexts[static_cast<size_t>(index)]
             : std::string();
}

void TrueMartialHover(int32_t index) {
  const std::string text = TrueMartialText(index);
  if (text.empty()) return;
  // A box 16 pixels high, 10 pixels a byte wide.
  WidgetCanvas().DrawText(0, 333, 320, 0, 0x001F, 0, 10 * static_cast<int32_t>(text.size()), 16, text, true);
}

void WeaponWorkMenuChosen(TDrel_Form&, int32_t row) {
  if (row == 1) {
    // A missing cursor skips only the change of its shape; the recipe choice opens all the same.
    if (qm_Cursor) qm_Cursor->ChangeCursor(0);
    CraftingModule::Get().OpenRecipeChoice(201);
  } else if (row == 2) {
    ItemsModule::Get().OpenInlay(2);
  }
}

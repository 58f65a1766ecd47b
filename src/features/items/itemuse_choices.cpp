// The items that fill the shared choice window with rows from the role's
// carried items or from a fixed list; the row the player picks completes
// the use through the window's answer. Each set-up starts with the
// window's bounds, which reset its title, colours, handlers and rows.
#include <algorithm>
#include <array>
#include <string>

#include "features/crafting/crafting_module.h"
#include "features/items/equip_choice.h"
#include "features/items/item_list_answers.h"
#include "features/items/item_menus.h"
#include "features/items/itemuse.h"
#include "features/lists/lists_module.h"
#include "features/npctalk/npctalk_module.h"
#include "features/skills/skills_module.h"
#include "gamedata/const_records.h"
#include "gamedata/const_texts.h"
#include "gamedata/item_groups.h"
#include "gamedata/item_table.h"
#include "graphics/widgets/qm_canvas.h"
#include "ui/drel_form.h"
#include "world/qm_role.h"

namespace {

using ItemUse::Click;
using ItemUse::Refuse;

// The window's lists behind the rows hold 500 entries each; a scan of the
// containers (515 slots each) stops when its list is full.
constexpr size_t kChoiceListCap = TDrel_Form::kRowListSize;
// The doubling ingredient shows at most 200 rows of different items.
constexpr size_t kChoiceIngredientRows = 200;

// Both ends belong to the range.
bool ChoiceIdIn(uint16_t id, uint16_t lo, uint16_t hi) { return id >= lo && id <= hi; }

// Index 0 means the id has no record, so this and the next three readers test it first and fall
// back to an empty name or 0.
std::string ChoiceItemName(uint16_t id) {
  return gamedata::ItemIndexOfId(id) != 0 ? gamedata::ItemRecordOfId(id).Name() : std::string();
}

uint8_t ChoiceItemClass(uint16_t id) {
  return gamedata::ItemIndexOfId(id) != 0 ? gamedata::ItemRecordOfId(id).U8(176) : 0;
}

uint32_t ChoicePoisonLevel(uint16_t id) {
  return gamedata::ItemIndexOfId(id) != 0 ? gamedata::ItemRecordOfId(id).U32(456) : 0;
}

uint8_t ChoiceItemKind(uint16_t id) { return gamedata::ItemIndexOfId(id) != 0 ? gamedata::ItemRecordOfId(id).Kind() : 0; }

// The class that the lookup also reports is dropped; callers want only the group, where 0 stands
// for none.
int ChoiceGroupB(uint16_t id) {
  int itemClass = 0;
  return gamedata::ItemIdGroupB(id, itemClass);
}

bool ChoiceSocketable(uint16_t id) { return ChoiceItemClass(id) == 11 && ChoicePoisonLevel(id) != 0; }

// One set-up of the window: everything a body sets before its rows; a
// negative title top or row left leaves the window's own value.
struct ChoiceFrame {
  const char* Background;
  int32_t Left, Top, Width, Height;
  const char* Title;
  uint16_t TitleColor;
  int32_t TitleTop;
  bool BigTitle;
  uint16_t RowColor;
  int32_t RowLeft;
};

// The frame shared by most of the lists. Its row left of -1 makes ChoiceBegin leave the window's
// own value.
constexpr ChoiceFrame kChoiceWide(const char* title) {
  return {"cwugon2", 280, 140, 295, 326, title, 0x0841, 42, false, 0x001F, -1};
}

// The window is shared, so it is closed before being set up for a new list. Rows, hover handler
// and list values have to be added to the returned form, after the bounds have reset it, and
// ChoiceShow comes once the rows are in.
TDrel_Form& ChoiceBegin(const ChoiceFrame& f, TDrel_Form::TRowEvent answer) {
  TDrel_Form& form = NpcTalkModule::Get().TextWindow();
  form.Close();
  form.SetBounds(f.Left, f.Top, f.Width, f.Height);
  form.SetBackPicture(f.Background);
  form.SetTitle(f.Title, f.TitleColor);
  if (f.TitleTop >= 0) form.SetTitleTop(f.TitleTop);
  form.SetBigTitle(f.BigTitle);
  form.SetTextColor(f.RowColor);
  if (f.RowLeft >= 0) form.SetRowLeft(f.RowLeft);
  form.SetOnSelect(std::move(answer));
  return form;
}

// The mode is set before the two measures. A row height or text top of 0 is not passed on, so the
// window keeps what it has.
void ChoiceShow(TDrel_Form& form, uint8_t mode, int32_t rowHeight, int32_t textTop) {
  form.ShowMode(mode);
  if (rowHeight > 0) form.SetRowHeight(rowHeight);
  if (textTop > 0) form.SetTextTop(textTop);
}

// The row callback of a list, given the shared window.
TDrel_Form::TRowEvent ChoiceRow(void (*select)(TDrel_Form&, int32_t)) {
  // The callback keeps the handler but no reference to the form; the window is looked up again
  // when a row is picked, which may be long after the set-up has returned.
  return [select](int32_t row) {
    NpcTalkModule::Get().ForChoiceWindow([select, row](TDrel_Form& f) { select(f, row); });
  };
}

// Adds a row for every slot of containers 1 and 2 that `qualifies`, with
// its item in `items` (stopping when the list is full).
template <class Pred>
void ChoiceScanEquipment(TDrel_Form& form, Pred qualifies) {
  // The own role must exist: it is dereferenced without a test, here and in the other set-ups that
  // read containers.
  const Tqm_Role& role = *qm_Role1;
  size_t n = 0;
  for (int c = 1; c <= 2; ++c) {
    // The used count is capped at the container's size, so the loop cannot read past the last
    // slot.
    const int used = std::min(role.UsedOf(c), static_cast<int>(Tqm_Role::kContainerSlots));
    for (int slot = 0; slot < used; ++slot) {
      const RoleItemRec& s = role.Slot(c, slot);
      // An empty slot is skipped before the predicate runs, so predicates never see item id 0.
      if (s.ItemId == 0 || !qualifies(c, s)) continue;
      if (n >= kChoiceListCap) return;
      form.AddLine(ChoiceItemName(s.ItemId));
      // The item goes in at the index of the line just added. Both must advance together, because
      // a picked row number is used to find its item.
      form.SetItemRow(n++, {s.ItemId, s.Word, s.ItemByte});
    }
  }
}

// The fixed id ranges of the socket items of containers 1 and 2.
bool ChoiceSocketRange(int container, uint16_t id) {
  // Container 1 covers three ids from every twentieth base: 34361..34363, 34381..34383 and so on
  // up to 34461..34463. Other containers get eight ids each time, from 34481..34488 up to
  // 34881..34888.
  if (container == 1) {
    for (uint16_t base = 34361; base <= 34461; base = static_cast<uint16_t>(base + 20))
      if (ChoiceIdIn(id, base, static_cast<uint16_t>(base + 2))) return true;
    return false;
  }
  for (int k = 0; k <= 20; ++k) {
    const auto base = static_cast<uint16_t>(34481 + 20 * k);
    if (ChoiceIdIn(id, base, static_cast<uint16_t>(base + 7))) return true;
  }
  return false;
}

// The item is kept as pending before the inventory closes. In battle the refusal comes first,
// leaving the pending item and both windows as they were.
void ChoiceBookKind(Click& c) {
  if (ItemUse::InBattle()) return Refuse("战斗中不能使用此物品");
  ItemUse::KeepPending(c);
  TDrel_Form& form = ChoiceBegin({"add009", 300, 200, 194, 133, "请选择要装订的书类", 0x001F, -1, false, 0x0841, 25},
                                 ChoiceRow(BookKindSelect));
  form.AddLine("1." + std::string(gamedata::BookKindNames[0]));
  form.AddLine("2." + std::string(gamedata::BookKindNames[1]));
  ChoiceShow(form, TDrel_Form::kTextPage, 30, 56);
  ItemUse::Close(c);
}

// Unlike most of the set-ups here, this one has no battle rule and leaves the inventory window
// open.
void ChoiceResourceSearch(const Click&) {
  TDrel_Form& form = ChoiceBegin({"add001", 300, 200, 194, 195, "寻找资源", 0x0575, 22, true, 0x001F, 15},
                                 ChoiceRow(OwlMenuSelect));
  for (std::string_view row : gamedata::ResourceSearchRows) form.AddLine(std::string(row));
  ChoiceShow(form, TDrel_Form::kTextPage, 26, 58);
}

void ChoiceProfessions(const Click& c) {
  TDrel_Form& form =
      ChoiceBegin(kChoiceWide("职业种类"), [](int32_t row) { CraftingModule::Get().AnswerOccupationRow(row); });
  for (std::string_view name : gamedata::LifeSkillNames) form.AddLine(std::string(name));
  ChoiceShow(form, TDrel_Form::kChoiceList, 20, 58);
  // The slot goes with the list so that the item behind the press can still be found when a row is
  // answered.
  form.SetListSlot(c.Slot);
  ItemUse::Close(c);
}

// The rows are built in two passes: the distinct ids of kind 34 from container 4 are collected
// first, then the names are added. Slots holding A, B, A give the two rows A and B.
void ChoiceIngredient(const Click& c) {
  if (ItemUse::InBattle()) return Refuse("战斗中不能使用此物品");
  TDrel_Form& form = ChoiceBegin(kChoiceWide("请选择加倍原料"), ChoiceRow(DoubleMaterialSelect));
  form.ClearRowItemIds();
  const Tqm_Role& role = *qm_Role1;
  const int used = std::min(role.UsedOf(4), static_cast<int>(Tqm_Role::kContainerSlots));
  size_t n = 0;
  for (int slot = 0; slot < used && n < kChoiceListCap; ++slot) {
    const uint16_t id = role.Slot(4, slot).ItemId;
    if (id == 0 || ChoiceItemKind(id) != 34) continue;
    bool seen = false;
    // Only the first 200 entries are compared, the same ones that can become rows. Id 0 was
    // skipped above, so an unused entry cannot count as a match.
    for (size_t k = 0; k < kChoiceIngredientRows && !seen; ++k) seen = form.RowItemIds()[k] == id;
    if (!seen) form.SetRowItemId(n++, id);
  }
  // The first 0 marks the end of the collected ids, which is why the list is cleared before it is
  // filled.
  for (size_t k = 0; k < kChoiceIngredientRows && form.RowItemIds()[k] != 0; ++k)
    form.AddLine(ChoiceItemName(form.RowItemIds()[k]));
  ChoiceShow(form, TDrel_Form::kChoiceList, 20, 58);
  ItemUse::Close(c);
}

// 58513 by the item's class, 37402 by its set group.
void ChoiceAddSocket(const Click& c) {
  // The item used decides twice, here for the answer handler and below for the scan filter. The
  // two tests must agree, or rows would be offered to the wrong handler.
  TDrel_Form& form = ChoiceBegin(kChoiceWide("请选择要加洞装备"), ChoiceRow(c.Id == 58513 ? ItemDrillSelect : ItemDrillGroupSelect));
  form.SetUserValue(WidgetCanvas().FindPicture("add004"));
  form.SetOnHover([](int32_t line) {
    NpcTalkModule::Get().ForChoiceWindow([line](TDrel_Form& f) { ItemHoleInfoHover(f, line); });
  });
  const bool byClass = c.Id == 58513;
  ChoiceScanEquipment(form, [byClass](int, const RoleItemRec& s) {
    return byClass ? ChoiceSocketable(s.ItemId) : ChoiceGroupB(s.ItemId) != 0;
  });
  ChoiceShow(form, TDrel_Form::kChoiceList, 20, 58);
  ItemUse::Close(c);
}

void ChoiceSetGroup(const Click& c) {
  // Items 37395 to 37401 stand for groups 1 to 7. The result is never 0, so pieces without a group
  // do not match.
  const int group = c.Id - 37394;
  TDrel_Form& form = ChoiceBegin(kChoiceWide("请选择武器装备"), ChoiceRow(ItemSwapSelect));
  form.SetUserValue(WidgetCanvas().FindPicture("add004"));
  form.SetOnHover([](int32_t row) {
    NpcTalkModule::Get().ArmChoiceRowItemInfo(row);
  });
  ChoiceScanEquipment(form, [group](int, const RoleItemRec& s) { return ChoiceGroupB(s.ItemId) == group; });
  // A second pass copies each row's name, id, word and byte into the row columns. It relies on the
  // scan having stored item k for line k.
  for (size_t k = 0; k < form.Lines().size(); ++k) {
    const TDrel_RowItem& item = form.ItemRows()[k];
    form.AddRowText(ChoiceItemName(item.Id));
    form.AddRowValue(item.Id);
    form.AddRowValue2(item.Word);
    form.AddRowValue3(item.Byte);
  }
  ChoiceShow(form, TDrel_Form::kChoiceList, 20, 58);
  ItemUse::Close(c);
}

// 37159 looks at the third socket (bits 4..7), 37160 the second (8..11),
// 37161 the first (12..15). The row asks to confirm the piece; the answer
// sends the upgrade with the item used (ListParam).
void ChoiceFilledSocket(const Click& c) {
  // The shift is 4, 8 or 12 for the three items. A word of 0x0300 has 3 in bits 8..11 and 0 in the
  // other two fields, so that piece is listed for 37160 only.
  const int shift = 4 + 4 * (c.Id - 37159);
  TDrel_Form& form = ChoiceBegin({"child02", 280, 120, 290, 340, "请选择武器装备", 0x001F, -1, false, 0x0841, 50},
                                 ChoiceRow([](TDrel_Form& f, int32_t row) { ListsModule::Get().AnswerEquipChoice(f, row); }));
  form.SetUserValue(c.Id);
  form.SetListParam(c.Id);
  ChoiceScanEquipment(form, [shift](int container, const RoleItemRec& s) {
    // A piece qualifies through the fixed ranges of its container or through its item record;
    // either way the chosen socket field must not be 0.
    const bool candidate = ChoiceSocketRange(container, s.ItemId) || ChoiceSocketable(s.ItemId);
    return candidate && ((s.Word >> shift) & 0xF) != 0;
  });
  form.SetOnHover([](int32_t line) {
    NpcTalkModule::Get().ForChoiceWindow([line](TDrel_Form& f) { ListsModule::Get().HoverEquipChoice(f, line); });
  });
  ChoiceShow(form, TDrel_Form::kChoiceList, 0, 0);
  ItemUse::Close(c);
}

void ChoiceTreasureBook(Click& c) {
  if (ItemUse::InBattle()) return Refuse("战斗中不能使用此物品");
  if (!TPelk_HighLevelSkill::HasTwentySecretBooks()) return Refuse("你身上要有20本以上的秘本才能换宝典");
  ItemUse::KeepPending(c);
  TDrel_Form& form = ChoiceBegin(kChoiceWide("选 择 欲 合 定 的 宝 典"), ChoiceRow(TreasureBookSelect));
  // The book values live in the skills module, not in the window, so resetting the window does not
  // clear them.
  SkillsModule::Get().ClearBookValues();
  for (size_t k = 1; k < gamedata::TreasureBookIds.size(); ++k) {
    const uint16_t id = gamedata::TreasureBookIds[k];
    form.AddLine(ChoiceItemName(id));
    // The id list is read from entry 1 while rows count from 0, hence k - 1: entry 1 belongs to
    // row 0. An id without a record stores 0, which keeps later rows in step.
    SkillsModule::Get().SetBookValue(k - 1, gamedata::ItemIndexOfId(id) != 0 ? gamedata::ItemRecordOfId(id).ItemId() : 0);
  }
  ChoiceShow(form, TDrel_Form::kChoiceList, 20, 58);
  // The click goes on to the handling by kind instead of ending with a plain close, so the use
  // continues there while the list is up.
  ItemUse::ByKind(c);
}

// The byte a book needs depends on its range: at least 5 in the first four, at least 3 in
// 57001..57499. With byte 4, item 57100 can be restored and 57750 cannot; ids outside the ranges
// never can.
bool ChoiceRestorable(const RoleItemRec& s) {
  const uint16_t id = s.ItemId;
  if (ChoiceIdIn(id, 33553, 33557) || ChoiceIdIn(id, 33624, 33635) || ChoiceIdIn(id, 33788, 33813) ||
      ChoiceIdIn(id, 57701, 57900))
    return s.ItemByte >= 5;
  return ChoiceIdIn(id, 57001, 57499) && s.ItemByte >= 3;
}

void ChoiceRestoreBook(Click& c) {
  if (ItemUse::InBattle()) return Refuse("战斗中不能使用此物品");
  ItemUse::KeepPending(c);
  TDrel_Form& form = ChoiceBegin(kChoiceWide("选择欲还原的宝典或秘本"), ChoiceRow(BookRestoreSelect));
  const Tqm_Role& role = *qm_Role1;
  const int used = std::min(role.UsedOf(3), static_cast<int>(Tqm_Role::kContainerSlots));
  size_t n = 0;
  for (int slot = 0; slot < used && n < kChoiceListCap; ++slot) {
    const RoleItemRec& s = role.Slot(3, slot);
    if (s.ItemId == 0 || !ChoiceRestorable(s)) continue;
    // Id and line are added as a pair so that the row number finds the book. Copies of the same
    // book each get their own row.
    form.SetRowItemId(n++, s.ItemId);
    form.AddLine(ChoiceItemName(s.ItemId));
  }
  ChoiceShow(form, TDrel_Form::kChoiceList, 20, 58);
  ItemUse::Close(c);
}

void ChoiceStorageBag(const Click& c) {
  if (ItemUse::InBattle()) return Refuse("战斗中不能使用此物品");
  // Two scene maps refuse the bag even outside battle. Both rules run before the menu opens, so a
  // refusal leaves the inventory window open.
  const uint16_t map = ItemUse::SceneMap();
  if (map == 1744 || map == 1755) return Refuse("特殊场景不能使用此物品");
  ListsModule::Get().ShowOwnMenu(121);
  ItemUse::Close(c);
}

}  // namespace

namespace ItemUse {

// The first matching id ends the click in its set-up, and no id here fits two tests. Whatever
// matches none goes on to ByKind, so a new choice item has to be tested above that last call.
void ChoiceWindowFamily(Click& c) {
  const uint16_t id = c.Id;
  if (id == 48024 || id == 48028) return ChoiceBookKind(c);
  if (id == 58384) return ChoiceResourceSearch(c);
  if (id == 48033) return ChoiceProfessions(c);
  if (id == 58535) return ChoiceIngredient(c);
  if (id == 58513 || id == 37402) return ChoiceAddSocket(c);
  if (ChoiceIdIn(id, 37395, 37401)) return ChoiceSetGroup(c);
  if (ChoiceIdIn(id, 37159, 37161)) return ChoiceFilledSocket(c);
  if (ChoiceIdIn(id, 37407, 37417) || id == 37419 || ChoiceIdIn(id, 37512, 37515)) {
    ShowEquipmentChoice(NpcTalkModule::Get().TextWindow(), id);
    return Close(c);
  }
  if (id == 58520) return ChoiceTreasureBook(c);
  if (id == 58522) return ChoiceRestoreBook(c);
  if (id == 58276) return ChoiceStorageBag(c);
  ByKind(c);
}

}  // namespace ItemUse

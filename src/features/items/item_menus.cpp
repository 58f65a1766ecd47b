/*
 * Runs the menus for loading guns and binding books. OpenGunList collects the guns from the bags
 * into the items' state and shows one line for each, so the picked row also finds its entry there.
 * For books, BookKindSelect records the kind and fills the list together with a book value per row
 * in the skills module, and SecretBookSelect later reads both back, so the kind must be chosen
 * first. TreasureBookSelect reads the same row values but binds with the item held by the command
 * form.
 */
#include "features/items/item_menus.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "features/items/items_state.h"
#include "features/items/pelk_gunbulletloaded.h"
#include "features/npctalk/npctalk_module.h"
#include "features/skills/skills_module.h"
#include "gamedata/common_data.h"
#include "gamedata/const_records.h"
#include "gamedata/item_table.h"
#include "protocol/requests/prompt_answers.h"
#include "protocol/requests/skillobj.h"
#include "ui/drel_form.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

// The book value of a row of the binding lists (0 outside them).
uint16_t MenusBookValue(int32_t row) {
  return SkillsModule::Get().BookValue(row);
}

}  // namespace

void GunBulletsSelect(TDrel_Form&, int32_t row) {
  if (row < 1) return;
  OpenGunBulletLoaded(row);
}

namespace {

// The eight ids run without a gap and match the eight entries of kGunReach; widening the range
// means extending that table too.
constexpr uint16_t kFirstGun = 14901, kLastGun = 14908;
// The reach of each gun in the battle field's cells, from 14901 on.
constexpr uint8_t kGunReach[] = {2, 5, 8, 11, 5, 12, 2, 12};
// The byte of an item record that holds how many bullets a gun takes over
// its life (its uses).
constexpr size_t kGunUsesOffset = 173;

// A carried gun as the loading window shows it. The item word keeps the
// bullets in the gun (bits 2..7) and the bullets loaded over its life (the
// high byte, in fours); what it may still take is its uses less those.
RPelk_GunInfo CarriedGun(const RoleItemRec& slot) {
  // The slot must hold an id from kFirstGun to kLastGun, because the id indexes kGunReach
  // unchecked: 14903 reads entry 2, a reach of 8. OpenGunList filters for this.
  RPelk_GunInfo g;
  const bool known = gamedata::ItemIndexOfId(slot.ItemId) != 0;
  g.Name = known ? gamedata::ItemRecordOfId(slot.ItemId).Name() : std::to_string(slot.ItemId);
  g.Range = std::to_string(kGunReach[slot.ItemId - kFirstGun]);
  g.Key1 = slot.ItemId;
  g.Key2 = slot.Word;
  g.Key3 = slot.ItemByte;
  g.Capacity = known ? gamedata::ItemRecordOfId(slot.ItemId).U8(kGunUsesOffset) : 0;
  // For a word of 0x280C the low byte 0x0C gives 3 bullets in the gun and the shift by 10 below
  // gives 10 loaded over its life. With a capacity of 50 that leaves 40 free.
  g.Loaded = static_cast<uint8_t>((slot.Word & 0xFF) >> 2);
  const int32_t used = slot.Word >> 10;
  // Clamped at 0, since a negative rest would wrap to a large number in the byte. A gun missing
  // from the item table has capacity 0 and so no room.
  g.Free = static_cast<uint8_t>(g.Capacity > used ? g.Capacity - used : 0);
  return g;
}

}  // namespace

void OpenGunList() {
  std::vector<RPelk_GunInfo> guns;
  if (qm_Role1)
    for (int c = 1; c <= 4; ++c)
      for (int i = 0; i < qm_Role1->UsedOf(c); ++i) {
        const RoleItemRec& slot = qm_Role1->Slot(c, i);
        if (slot.ItemId >= kFirstGun && slot.ItemId <= kLastGun) guns.push_back(CarriedGun(slot));
      }
  if (guns.empty()) return AddNote("你身上没有可装填的枪枝", 0);
  // The list is stored before the window is filled, and the lines are built from it in order, so
  // row 1 is its first entry. An empty result has returned above and leaves the former list in
  // place.
  ItemsState::Of(ItemsModule::Get()).GunInfos = std::move(guns);
  TDrel_Form& f = NpcTalkModule::Get().TextWindow();
  f.Close();
  f.SetBounds(280, 140, 295, 326);
  f.SetBackPicture("cwugon2");
  f.SetTitle("请选择欲装填枪枝", 0x0841);
  f.SetTitleTop(42);
  f.SetTextColor(0x001F);
  for (const RPelk_GunInfo& g : ItemsState::Of(ItemsModule::Get()).GunInfos)
    f.AddLine(g.Name + "  已装填:" + std::to_string(g.Loaded) + "发");
  TDrel_Form* window = &f;
  f.SetOnSelect([window](int32_t r) { GunBulletsSelect(*window, r); });
  f.ShowMode(TDrel_Form::kChoiceList);
  f.SetRowHeight(20);
  f.SetTextTop(58);
}

void BookKindSelect(TDrel_Form& f, int32_t row) {
  // The skills module takes the choice first, and SecretBookSelect relies on the kind it keeps. If
  // it declines the row, the window stays as it is.
  if (!SkillsModule::Get().ChooseBookKind(row)) return;
  if (row != 1 && row != 2) return;
  f.Close();
  f.SetBounds(280, 140, 295, 326);
  f.SetBackPicture("cwugon2");
  f.SetTitle(row == 1 ? "选 择 欲 合 定 的 秘 本" : "选 择 欲 合 定 的 宝 典", 0x0841);
  f.SetTitleTop(42);
  f.SetTextColor(0x001F);
  TDrel_Form* window = &f;
  f.SetOnSelect([window](int32_t r) { SecretBookSelect(*window, r); });
  // Adds a line and its book value as a pair, so that a row finds its own book. An id missing from
  // the item table still gets a line, but with value 0, which the select callbacks ignore.
  const auto add = [&](size_t i, uint16_t id) {
    f.AddLine(gamedata::ItemNameOfId(id));
    SkillsModule::Get().SetBookValue(i, gamedata::ItemIndexOfId(id) != 0 ? gamedata::ItemRecordOfId(id).ItemId() : 0);
  };
  if (row == 1) {
    for (size_t i = 0; i < gamedata::SecretBookIds.size(); ++i) add(i, gamedata::SecretBookIds[i]);
  } else {
    // Entry 0 of the treasured books is left out. Storing at i - 1 keeps values and lines in step:
    // entry 1 becomes the first line with value index 0.
    for (size_t i = 1; i < gamedata::TreasureBookIds.size(); ++i) add(i - 1, gamedata::TreasureBookIds[i]);
  }
  f.ShowMode(TDrel_Form::kChoiceList);
  f.SetRowHeight(20);
  f.SetTextTop(58);
}

void SecretBookSelect(TDrel_Form&, int32_t row) {
  const uint16_t v = MenusBookValue(row);
  if (v == 0) return;
  uint8_t kind = 0;
  if (SkillsModule::Get().BookKind() == 1) {
    if (gamedata::IsExchangeExcludedBook(v)) return;
    // The argument is not a number of fragments: 2 goes with the 20 named in this message and 1
    // with the 15 of the treasured books below.
    if (!TPelk_HighLevelSkill::HasEnoughFragments(2)) return AddNote("你身上要有20本以上的残章才能换秘本", 0);
    kind = 1;
  } else if (SkillsModule::Get().BookKind() == 2) {
    // Despite the function's name the result is the book that is used up: it is the one counted in
    // the bag below, where 4 copies are refused and 5 are enough. A result of 0 means the book
    // cannot be made.
    const uint16_t source = gamedata::BookComposeTarget(v);
    if (source == 0) return AddNote("无法合成此宝典", 0);
    if (!TPelk_HighLevelSkill::HasEnoughFragments(1)) return AddNote("你身上要有15本以上的残章加相关秘本5本", 0);
    if (TPelk_HighLevelSkill::CountBagItem(source) < 5)
      return AddNote("需要5本以上的[" + gamedata::ItemNameOfId(source) + "],才可以制作!", 0);
    kind = 2;
  } else {
    return;
  }
  if (qm_MsgSender) SendBookBind(*qm_MsgSender, kind, v);
}

void TreasureBookSelect(TDrel_Form&, int32_t row) {
  const uint16_t v = MenusBookValue(row);
  if (v == 0) return;
  // Only whether the book can be made is checked here, not fragments or secret books; the request
  // carries the used item instead.
  if (gamedata::BookComposeTarget(v) == 0) return AddNote("无法合成此宝典", 0);
  if (qm_MsgSender && qm_CommandForm)
    SendTreasureBookBind(*qm_MsgSender, v, qm_CommandForm->UseItemId, qm_CommandForm->UseItemWord,
                         qm_CommandForm->UseItemByte);
}

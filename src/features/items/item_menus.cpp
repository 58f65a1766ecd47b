#include "features/items/item_menus.h"

#include <cstdio>
#include <string>

#include "features/items/pelk_gunbulletloaded.h"
#include "features/lists/list_pages_rows.h"
#include "features/npctalk/drel_form.h"
#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/skills_module.h"
#include "gamedata/common_data.h"
#include "gamedata/const_records.h"
#include "gamedata/item_table.h"
#include "protocol/requests/prompt_answers.h"
#include "protocol/requests/skillobj.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"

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

void BookKindSelect(TDrel_Form& f, int32_t row) {
  if (!SkillsModule::Get().ChooseBookKind(row)) return;
  if (row != 1 && row != 2) return;
  f.Close();
  f.SetBounds(280, 140, 295, 326);
  f.BackPictureName = "cwugon2";
  f.Title = row == 1 ? "选 择 欲 合 定 的 秘 本" : "选 择 欲 合 定 的 宝 典";
  f.TitleColor = 0x0841;
  f.TitleTop = 42;
  f.TextColor = 0x001F;
  TDrel_Form* window = &f;
  f.OnSelect = [window](int32_t r) { SecretBookSelect(*window, r); };
  const auto add = [&](size_t i, uint16_t id) {
    f.AddLine(list_pages::ItemNameOf(id));
    SkillsModule::Get().SetBookValue(i, gamedata::ItemIndexOfId(id) != 0 ? gamedata::ItemRecordOfId(id).ItemId() : 0);
  };
  if (row == 1) {
    for (size_t i = 0; i < gamedata::SecretBookIds.size(); ++i) add(i, gamedata::SecretBookIds[i]);
  } else {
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
    if (!TPelk_HighLevelSkill::HasEnoughFragments(2)) return AddNote("你身上要有20本以上的残章才能换秘本", 0);
    kind = 1;
  } else if (SkillsModule::Get().BookKind() == 2) {
    const uint16_t source = gamedata::BookComposeTarget(v);
    if (source == 0) return AddNote("无法合成此宝典", 0);
    if (!TPelk_HighLevelSkill::HasEnoughFragments(1)) return AddNote("你身上要有15本以上的残章加相关秘本5本", 0);
    if (TPelk_HighLevelSkill::CountBagItem(source) < 5)
      return AddNote("需要5本以上的[" + list_pages::ItemNameOf(source) + "],才可以制作!", 0);
    kind = 2;
  } else {
    return;
  }
  if (qm_MsgSender) SendBookBind(*qm_MsgSender, kind, v);
}

void TreasureBookSelect(TDrel_Form&, int32_t row) {
  const uint16_t v = MenusBookValue(row);
  if (v == 0) return;
  if (gamedata::BookComposeTarget(v) == 0) return AddNote("无法合成此宝典", 0);
  if (qm_MsgSender && qm_CommandForm)
    SendTreasureBookBind(*qm_MsgSender, v, qm_CommandForm->UseItemId, qm_CommandForm->UseItemWord,
                         qm_CommandForm->UseItemByte);
}

/*
 * Turns rows chosen in the shared list window into porter hiring or requests about an authoriser.
 * The authoriser menu takes two steps on one form: the first keeps the picked row in UserCount,
 * and the second looks up the name by it.
 */
#include "features/lists/command_menus.h"

#include <string>

#include "features/bank/bank_module.h"
#include "features/skills/skills_module.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/requests/home.h"
#include "ui/drel_form.h"
#include "ui/qm_noteform.h"

namespace {

// The porter's storage window's mode of choosing what the porter carries.
constexpr uint8_t kPorterMode = 1;
constexpr int32_t kMostAuthorisers = 20;

}  // namespace

void SaveStuffMenuSelect(TDrel_Form&, int32_t row) {
  // Other rows stop here, before the row is narrowed to a byte for HirePorter.
  if (!SkillsModule::Get().HasAdvancedSkills() || (row != 1 && row != 2)) return;
  if (row == 2 && !SkillsModule::Get().OwnsStrongBox()) return AddNote("你没有保险箱", 0);
  SkillsModule::Get().HirePorter(static_cast<uint8_t>(row));  // 1 the bank, 2 the strong box
  BankModule::Get().OpenPorterStorage(kPorterMode, true);
}

void ShowAuthoriserMenu(TDrel_Form& form, int32_t row) {
  form.Close();
  form.SetBounds(300, 200, 194, 133);
  // AuthoriserMenuSelect receives only the row of the new menu, so the player's row has to be kept
  // on the form.
  form.SetUserCount(row);
  form.SetBackPicture("add009");
  form.SetTitle("请选择");
  form.SetBigTitle(true);
  form.SetTitleColor(0x0575);
  form.SetTitleTop(22);
  form.SetTextColor(0x001F);
  form.SetOnSelect([&form](int32_t chosen) { AuthoriserMenuSelect(form, chosen); });
  form.AddLine("领取物品");
  form.AddLine("删除授权人");
  form.ShowMode(TDrel_Form::kTextPage);
  form.SetRowHeight(26);
  form.SetTextTop(66);
}

void AuthoriserMenuSelect(TDrel_Form& form, int32_t row) {
  const int32_t n = form.UserCount();
  if (!SkillsModule::Get().HasAdvancedSkills() || !qm_MsgSender || n < 1 || n > kMostAuthorisers) return;
  const std::string name = SkillsModule::Get().GrantorName(n);
  // The requests identify the player by name, not by place.
  if (name.empty()) return;  // a free place names nobody
  if (row == 1) SendAuthoriserCollect(*qm_MsgSender, name);
  else if (row == 2) SendRemoveAuthoriser(*qm_MsgSender, name);
}

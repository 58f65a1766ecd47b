#include "ui/typed_name.h"

#include "gamedata/dirty_word.h"
#include "ui/qm_commandform.h"
#include "ui/qm_newroleform.h"
#include "ui/stage_view.h"

bool IsAcceptableTypedName(std::string_view text) {
  if (!Tqm_CommandForm::IsValidName(text) || text == "系统" || !Tqm_NewRoleForm::IsValidName(text)) return false;
  // The stage's test (which lets the servers of some groups pass every word),
  // else the list itself.
  if (StageViewHooks.HasBannedWord) return !StageViewHooks.HasBannedWord(std::string(text));
  return !(gamedata::BannedWordList && gamedata::BannedWordList->Contains(text));
}

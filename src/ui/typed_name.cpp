#include "ui/typed_name.h"

#include "gamedata/dirty_word.h"
#include "ui/qm_commandform.h"
#include "ui/qm_newroleform.h"

bool IsAcceptableTypedName(std::string_view text) {
  if (!Tqm_CommandForm::IsValidName(text) || text == "系统" || !Tqm_NewRoleForm::IsValidTypedName(text)) return false;
  return !(gamedata::BannedWordList && gamedata::BannedWordList->Contains(text));
}

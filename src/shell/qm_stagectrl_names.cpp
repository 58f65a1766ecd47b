#include "shell/qm_stagectrl.h"

#include "gamedata/common_data.h"
#include "gamedata/dirty_word.h"
#include "ui/qm_newroleform.h"

// The character rules of the role-creation window's names, tested on the
// form the name goes to the server in.
bool Tqm_StageCtrl::HasPermittedNameChars(std::string_view text) const {
  return Tqm_NewRoleForm::IsValidTypedName(text);
}

bool Tqm_StageCtrl::HasBannedWord(std::string_view text) const {
  const int serverClass = gamedata::LevelBand(ServerGroupId);
  if (serverClass == 3 || serverClass == 4) return false;
  return gamedata::BannedWordList && gamedata::BannedWordList->Contains(text);
}

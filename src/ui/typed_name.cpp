/*
 * Accepts a name once both windows' tests and the reserved-word comparison pass, asking the
 * banned-word hook last.
 */
#include "ui/typed_name.h"

#include <string>

#include "ui/qm_commandform.h"
#include "ui/qm_newroleform.h"
#include "ui/stage_view.h"

bool IsAcceptableTypedName(std::string_view text) {
  if (!Tqm_CommandForm::IsValidName(text) || text == "系统" || !Tqm_NewRoleForm::IsValidTypedName(text)) return false;
  return !StageHasBannedWord(std::string(text));
}

/*
 * Lets a crafting run go on or ends it, working through the global role, skill and cursor, each
 * tested for null before use.
 */
#include "features/services/pelk_goldstoveform.h"

#include "features/skills/pelk_highlevelskill.h"
#include "graphics/widgets/qm_cursor.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

TPelk_GoldStoveForm* GoldStoveForm = nullptr;

void TPelk_GoldStoveForm::ContinueCraft() {
  // No role, or a load equal to the maximum, also ends the run.
  if (qm_Role1 && qm_Role1->FLoad < qm_Role1->GetMaxLoad()) {
    if (qm_Cursor) qm_Cursor->LoadAndSetCursor(1, 89, "cursor\\Cur64_02.ani");
    return;
  }
  AddNote("负重超载,无法合成", 0);
  StopRun();
}

void TPelk_GoldStoveForm::StopRun() {
  WorkStartTime = 0;
  if (HighLevelSkill) HighLevelSkill->CraftRunCount = 0;
  if (qm_Cursor) {
    qm_Cursor->ChangeCursor(0);
    qm_Cursor->SetCustomActive(false);
  }
}

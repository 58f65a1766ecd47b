#include "features/skills/pelk_highlevelskill.h"

#include "graphics/widgets/qm_cursor.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"

TPelk_HighLevelSkill* HighLevelSkill = nullptr;

void TPelk_HighLevelSkill::EndWork() {
  State = 1;
  if (qm_Cursor) {
    qm_Cursor->ChangeCursor(0);
    qm_Cursor->PickMode = 0;
  }
  if (qm_SceneCtrl) qm_SceneCtrl->Working = 0;
  AddNote("工作结束", 0);
}

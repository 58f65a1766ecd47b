// The step of the self-made arts that a reconnect takes up: the skill
// practice a lost link interrupted resumes once the new login's art list
// (code 182 sub-code 3) has come.
#include "features/skills/skills_module.h"
#include "handlers/handler_stage.h"
#include "handlers/handlers.h"
#include "handlers/reconnect_resume.h"

// The practice window made again, filled, scrolled and clicked where it
// was, and the study servant hired again when it was kept.
void ResumePracticeAfterReconnect(HandlerContext& ctx) {
  Tqm_ReconnectRecord& rec = ctx.Stage.Reconnect;
  if (rec.Kind != Tqm_ReconnectRecord::kPractice || SkillsModule::Get().IsPracticeWindowOpen()) return;
  SkillsModule::Get().ReopenPractice(rec.Assist, rec.PracticeTop, rec.PracticeX, rec.PracticeY);
  if (rec.Flags & Tqm_ReconnectRecord::kServantBits) RehireStudyServant(ctx);
  ctx.Stage.ClearPendingAction();
}

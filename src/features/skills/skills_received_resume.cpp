// The skills' part of taking up an activity after an automatic reconnect:
// the skill practice a lost link interrupted resumes once the new login's
// art list (code 182 sub-code 3) has come, and the study servant is hired
// again for the activities that kept one.
#include <cstdint>

#include "features/skills/skills_module.h"
#include "protocol/handler_context.h"
#include "protocol/qm_reconnectrecord.h"
#include "protocol/requests/home.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

// The money the study servant's hire needs.
constexpr uint32_t kStudyServantHireMoney = 1000;
// The role's work step while the skill practice taken up again runs.
constexpr uint8_t kResumedPracticeWorkStep = 1;

}  // namespace

void SkillsModule::RehireStudyServant(Tqm_MsgSender* sender) {
  Tqm_Role* role = qm_Role1;
  if (!role) return;
  if (role->FMoney < kStudyServantHireMoney) return AddNote("金钱不足 无法雇用书僮", 0);
  if (sender) SendHireBookBoy(*sender, 1);
  role->StudyServantFlag = 1;
}

// The practice window made again, filled, scrolled and clicked where it
// was, the role at work, and the study servant hired again when it was
// kept.
void ResumePracticeAfterReconnect(HandlerContext& ctx) {
  Tqm_ReconnectRecord& rec = ctx.Reconnect();
  SkillsModule& skills = SkillsModule::Get();
  if (rec.Kind != Tqm_ReconnectRecord::kPractice || skills.IsPracticeWindowOpen()) return;
  skills.ReopenPractice(rec.Assist, rec.PracticeTop, rec.PracticeX, rec.PracticeY);
  if (qm_Role1) qm_Role1->FWorkSelect = kResumedPracticeWorkStep;
  if (rec.Flags & Tqm_ReconnectRecord::kServantBits) skills.RehireStudyServant(ctx.Sender());
  rec.Clear();
}

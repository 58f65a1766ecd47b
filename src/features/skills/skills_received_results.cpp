// The own role's results of studying, practising, casting and intimidating
// (codes 104, 112, 127 and 143), and the invitations to practise together
// (code 181 sub-codes 1 and 3).
#include <string>

#include "base/qm_fieldreader.h"
#include "features/skills/skills_module.h"
#include "features/skills/skills_received.h"
#include "graphics/widgets/qm_cursor.h"
#include "ui/qm_commandform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "world/estate_names.h"
#include "world/qm_role.h"

namespace {

// The skill practised together.
constexpr uint16_t kPartnerPracticeSkill = 2501;
// The special skills' ids; the role keeps them apart from the others.
constexpr uint16_t kFirstSpecialSkill = 8001;
constexpr uint16_t kLastSpecialSkill = 8015;

std::string TrainingSkillName(uint16_t skill) {
  return RoleHooks.SkillName ? RoleHooks.SkillName(skill) : std::string();
}

}  // namespace

// Code 104: a book studied: skill, level, proficiency, learning points and
// essence, as the role's study text; the study window, while it is open,
// takes it.
void OnBookStudyResult(const std::string& payload) {
  const FieldReader r(payload, "study result (0x68)");
  const uint16_t skill = r.U16(0, "skill");
  const uint16_t level = r.U16(2, "level");
  const uint32_t exp = r.U32(4, "proficiency");
  const uint16_t points = r.U16(8, "learning points");
  const uint16_t essence = r.U16(10, "essence");
  const std::string text = std::to_string(skill) + "@" + std::to_string(level) + "@" + std::to_string(exp) + "@" +
                           std::to_string(points) + "@" + std::to_string(essence) + "@";
  if (SkillsModule::Get().TakeStudyResult(text)) return;
  if (qm_Role1) qm_Role1->ApplyBookResult(text, false);
  if (qm_Cursor) qm_Cursor->LoadAndSetCursor(2, 15, skill == 1007 ? "cursor\\cur36_02.ani" : "cursor\\cur29_02.ani");
}

// Code 112: a practice step: learning points, essence, then the skill's new
// level and proficiency. The partner practice's skill tells its line and
// nothing more; another skill, while the practice window is open, updates
// its row and shows the practice cursor unless the cursor is locked.
void OnPracticeResult(const std::string& payload) {
  const FieldReader r(payload, "practice result (0x70)");
  const uint16_t points = r.U16(0, "learning points");
  const uint16_t essence = r.U16(2, "essence");
  const uint16_t skill = r.U16(4, "skill");
  const uint16_t level = r.U16(6, "level");
  const int32_t exp = r.NonNegativeI32(8, "proficiency");
  if (qm_Role1) {
    Tqm_Role& role = *qm_Role1;
    role.SetAttribute(40, points);
    role.SetAttribute(22, essence);
    if (skill >= kFirstSpecialSkill && skill <= kLastSpecialSkill)
      role.FSecondSkills[skill - kFirstSpecialSkill] = RoleSecondSkillRec{level, static_cast<uint32_t>(exp)};
    else
      role.SetSkillProgress(skill, level, static_cast<uint32_t>(exp));
  }
  // The partner art's step is told in the log; its row follows as any other.
  const bool partner = skill == kPartnerPracticeSkill;
  if (partner)
    AddNote("修练" + TrainingSkillName(skill) + "等级：" + std::to_string(level) + "，熟练度：" + std::to_string(exp),
            0);
  if (!SkillsModule::Get().IsPracticeWindowOpen()) return;
  const bool practising = SkillsModule::Get().TakePracticeResult(skill, level, static_cast<uint32_t>(exp));
  if (partner) return;
  // While practising, the practice cursor shows; the scene's timed action
  // clicks the row again when it ends.
  if (qm_Cursor && practising && qm_Cursor->CursorMode != 1) {
    Tqm_Cursor::LoadNumbered(45, "cursor\\cur36_02.ani");
    qm_Cursor->ChangeCursor(45);
    qm_Cursor->SetCustomActive(true);
  }
  if (CursorHooks.StartSceneTimedAction) CursorHooks.StartSceneTimedAction();
}

// Code 127: an intimidation. Success (1): essence and spirit, then the
// items taken (5-byte records), each named when the item table knows it.
// Failure resets the cursor and the intimidated NPC fights.
void OnIntimidateResult(const std::string& payload) {
  const FieldReader r(payload, "intimidation (0x7F)");
  if (r.U8(0, "result") != 1) {
    AddNote("威吓失败", 0);
    if (qm_Cursor) qm_Cursor->Reset();
    if (qm_CommandForm) qm_CommandForm->FightIntimidatedNpc();
    return;
  }
  const uint16_t essence = r.U16(1, "essence");
  const uint16_t spirit = r.U16(3, "spirit");
  if (qm_Role1) {
    qm_Role1->SetAttribute(22, essence);
    qm_Role1->SetAttribute(26, spirit);
  }
  if (payload.size() > 5) AddNote("威吓成功", 0);
  for (size_t at = 5; at < payload.size(); at += 5) {
    const uint16_t item = r.U16(at, "item id");
    const uint16_t word = r.U16(at + 2, "item word");
    const uint8_t itemByte = r.U8(at + 4, "item byte");
    if (qm_Role1) qm_Role1->AddItem(item, word, itemByte, 0);
    const std::string name = EstateItemName(item);
    if (!name.empty()) AddNote("已获得" + name, 0);
  }
}

// Code 143: a cast's result: essence, qi, spirit and internal force, then
// the cast skill's proficiency and level. Each vital that changed is told.
void OnCastResult(const std::string& payload) {
  const FieldReader r(payload, "cast result (0x8F)");
  const uint16_t essence = r.U16(0, "essence");
  const int32_t qi = r.NonNegativeI32(2, "qi");
  const uint16_t spirit = r.U16(6, "spirit");
  const int32_t force = r.NonNegativeI32(8, "internal force");
  if (qm_Role1) qm_Role1->SetAttribute(27, force);
  const int32_t exp = r.NonNegativeI32(12, "proficiency");
  const uint16_t level = r.U16(16, "level");
  if (!qm_Role1) return;
  Tqm_Role& role = *qm_Role1;
  if (essence != role.FEssence) AddNote("施展结果  精回复到" + std::to_string(essence), 0);
  if (qi != role.FQi) AddNote("施展结果  气回复到" + std::to_string(qi), 0);
  if (spirit != role.FSpirit) AddNote("施展结果  神回复到" + std::to_string(spirit), 0);
  role.SetAttribute(22, essence);
  role.SetAttribute(24, qi);
  role.SetAttribute(26, spirit);
  // The skill cast is the internal force in use, the equipped art of kind 6;
  // none matches no entry (an empty entry has id 0 too).
  const uint16_t cast = role.FSpecialSkills[5];
  if (cast == 0) return;
  for (RoleSkillRec& s : role.FSkills)
    if (s.SkillId == cast) {
      s.Exp = static_cast<uint32_t>(exp);
      s.Level = level;
      AddNote(TrainingSkillName(s.SkillId) + "等级" + std::to_string(level) + "熟练度" + std::to_string(exp), 0);
      return;
    }
}

// 181/1: a known player invites the own role to practise together; the
// command panel answers the server. The panel keeps the inviter's id: the
// end of the practice together (cursor 78) names him.
void OnPracticeInvite(const std::string& rest) {
  const int32_t inviter = FieldReader(rest, "practice invitation (181/1)").NonNegativeI32(0, "player id");
  const Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(inviter) : nullptr;
  if (!player) return;
  if (qm_CommandForm) qm_CommandForm->PendingValue = inviter;
  AskOkCancel(inviter, player->GetName() + "问你现在要一起修练" + TrainingSkillName(kPartnerPracticeSkill) + "吗？",
              [](uint8_t answer, int32_t key) {
                if (qm_CommandForm) qm_CommandForm->AnswerJointPractice(answer, key);
              });
}

// 181/3: a known player refused to practise together.
void OnPracticeRefused(const std::string& rest) {
  const int32_t id = FieldReader(rest, "practice refused (181/3)").NonNegativeI32(0, "player id");
  const Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr;
  if (player) AddNote(player->GetName() + "拒绝与你修练" + TrainingSkillName(kPartnerPracticeSkill), 0);
}

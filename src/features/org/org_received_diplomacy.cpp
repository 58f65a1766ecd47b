// The organisations' dissolution (code 0x85) and their diplomacy family
// (code 0xAD, the sub-code staying in the payload): the questions and
// answers of war, help, peace and alliance, the war news, the merge of two
// organisations and the rank list of the own organisation.
#include <string>

#include "base/qm_fieldreader.h"
#include "features/lists/lists_module.h"
#include "features/org/drel_orgsnews.h"
#include "features/org/org_received.h"
#include "features/pets/pets_module.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/group.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_orgmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// The listed player's name, empty for one not on the list.
std::string OrgPlayerName(int32_t id) {
  const Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr;
  return player ? player->GetName() : std::string();
}

std::string OrgNameOf(uint16_t id) { return qm_OrgManager ? qm_OrgManager->NameOf(id) : std::string(); }

// The merge-question switch among the player's options ("组织合并"): on by
// default; while it is off merge questions are ignored.
constexpr size_t kMergeQuestionOption = 13;

void DiplomacyQuestion(int32_t kind, const std::string& text) {
  AskOkCancel(kind, text, [](uint8_t answer, int32_t k) {
    if (qm_CommandForm) qm_CommandForm->AnswerOrgProposal(answer, k);
  });
}

// A diplomacy answer: "N A 我方<act>" when our organisation asked, else
// "我方 A N <act>".
void DiplomacyAnswerNote(bool weAsked, const std::string& name, const std::string& answer, const char* asked,
                         const char* answered) {
  AddNote(weAsked ? name + answer + asked : "我方" + answer + name + answered, 0);
}

// The answers of one merge question: each dialog keeps the asker it was
// asked for, so a later question never redirects an earlier answer. Yes
// asks for the organisation password (masked); no, or cancelling the
// password, refuses (0x4F 6). The typed password goes out with the asker
// (0x4F 5) and is wiped; it is never logged.
void MergePasswordEntered(HandlerContext& ctx, bool confirmed, const std::string& password, int32_t asker);

void MergeQuestionAnswered(HandlerContext& ctx, uint8_t answer, int32_t asker) {
  if (answer != 1) {
    if (ctx.Sender()) SendOrgMerge(*ctx.Sender(), 6, "", asker);
    return;
  }
  AskTextMasked("欲合并组织请输入密码", [&ctx, asker](bool ok, const std::string& password) {
    MergePasswordEntered(ctx, ok, password, asker);
  });
}

void MergePasswordEntered(HandlerContext& ctx, bool confirmed, const std::string& password, int32_t asker) {
  if (!ctx.Sender()) return;
  if (confirmed) SendOrgMerge(*ctx.Sender(), 5, password, asker);
  else SendOrgMerge(*ctx.Sender(), 6, "", asker);
}

// Sub-codes 11..15 and 17 (the payload with its sub-code first): the merge
// question to the other leader, the merge results, and a merge every
// client is told of.
void OnOrgMerge(HandlerContext& ctx, const std::string& payload) {
  const FieldReader r(payload, "organisation merge (0xAD)");
  const uint8_t sub = r.U8(0, "sub-code");
  switch (sub) {
    case 11: {
      if (!qm_GameSet || qm_GameSet->Options[kMergeQuestionOption] == 0) return;
      const uint16_t members = r.U16(1, "member count");
      const int32_t asker = r.NonNegativeI32(3, "asking leader id");
      const std::string orgName = payload.substr(7);
      const std::string question = orgName + "组织" + "(" + "人数" + ":" + std::to_string(members) + "人" + ")" +
                                   "的" + "帮主" + OrgPlayerName(asker) +
                                   "询问你是否愿意合并组织?(合并后你的组织会消失!!!)";
      if (qm_OKCancelForm && qm_OKCancelForm->Visible && qm_MenuHandler)
        qm_MenuHandler->SetModal(false, qm_OKCancelForm);
      AskOkCancel(asker, question, [&ctx, asker](uint8_t answer, int32_t) { MergeQuestionAnswered(ctx, answer, asker); });
      return;
    }
    case 12: {
      const uint16_t members = r.U16(1, "member count");
      AddNote("你的组织与" + payload.substr(3) + "(" + "人数" + ":" + std::to_string(members) + "人" + ")" + "组织" +
                  "合并",
              0);
      return;
    }
    case 13: AddNote("双方组织合并后的人数超过最大上限,合并失败!", 0); return;
    case 14: AddNote("对方帮主不在线上,无法合并组织", 0); return;
    case 15: AddNote(payload.substr(1) + "组织" + "拒绝与你们合并", 0); return;
    case 17: {
      const uint16_t kept = r.U16(1, "remaining organisation id");
      const uint16_t merged = r.U16(3, "merged organisation id");
      const std::string keptName = OrgNameOf(kept);
      const std::string mergedName = OrgNameOf(merged);
      if (qm_OrgManager && qm_OrgManager->IndexOfId(merged) >= 0) qm_OrgManager->DeleteOrg(merged);
      if (qm_PlayerManager) qm_PlayerManager->ReplaceOrg(merged, kept);
      AddNote(keptName + "组织" + "合并" + "了" + mergedName + "组织", 0);
      return;
    }
    default: return;
  }
}

}  // namespace

// Payload: int player id, word organisation id, the organisation's name to
// the end. An organisation the table does not hold is not removed; the
// player records are cleared all the same.
void OnOrgDissolved(const std::string& payload) {
  const FieldReader r(payload, "organisation dissolved (0x85)");
  const int32_t playerId = r.I32(0, "player id");
  const uint16_t orgId = r.U16(4, "organisation id");
  const std::string orgName = payload.substr(6);
  const std::string who = OrgPlayerName(playerId);
  if (qm_OrgManager && qm_OrgManager->IndexOfId(orgId) >= 0) qm_OrgManager->DeleteOrg(orgId);
  if (qm_PlayerManager) qm_PlayerManager->ClearOrg(orgId);
  AddNote(who + "解散" + "了" + orgName + "组织", 0);
}

void OnOrgDiplomacy(HandlerContext& ctx, const std::string& payload) {
  const FieldReader r(payload, "organisation diplomacy (0xAD)");
  const uint8_t sub = r.U8(0, "sub-code");
  if ((sub >= 11 && sub <= 15) || sub == 17) {
    OnOrgMerge(ctx, payload);
    return;
  }
  if (sub == 16) {
    const std::string data = payload.substr(1);
    if (qm_SceneCtrl && qm_SceneCtrl->MemberListPending) {
      ListsModule::Get().ShowChoiceList(0, 14, data);
      qm_SceneCtrl->MemberListPending = 0;
    } else {
      PetsModule::Get().ShowOrgMembers(data);
    }
    return;
  }
  if (sub == 10) return OpenOrgsNews(r.Rest(1, "war news"));
  const bool answered = (sub >= 4 && sub <= 7) || sub > 17;
  std::string answer;
  std::string name;
  if (answered) {
    answer = r.U8(1, "answer") == 1 ? "接受" : "不接受";
    name = std::string(r.Rest(2, "organisation name"));
  } else {
    name = std::string(r.Rest(1, "organisation name"));
  }
  Tqm_CommandForm* command = qm_CommandForm;
  if (command) command->ProposingOrgName = name;
  const bool weAsked = command && command->DiplomacyFlag == 1;
  switch (sub) {
    case 1: DiplomacyQuestion(1, name + "向我方宣战，是否接受？"); break;
    case 2: DiplomacyQuestion(2, name + "向我方求援，是否接受？"); break;
    case 3: DiplomacyQuestion(3, name + "向我方谈和，是否接受？"); break;
    case 8: DiplomacyQuestion(4, name + "向我方要求结盟，是否接受？"); break;
    case 4: DiplomacyAnswerNote(weAsked, name, answer, "我方宣战", "宣战"); break;
    case 5: DiplomacyAnswerNote(weAsked, name, answer, "我方求援", "求援"); break;
    case 6: DiplomacyAnswerNote(weAsked, name, answer, "我方谈和", "谈和"); break;
    case 7: DiplomacyAnswerNote(weAsked, name, answer, "和我方结盟", "挡幅"); break;
    case 9: {
      const uint16_t own = qm_Role1 ? qm_Role1->GetOwnOrgId() : 0;
      if (qm_OrgManager && qm_OrgManager->IndexOfId(own) >= 0)
        AddNote(name + "与" + qm_OrgManager->NameOf(own) + "解除同盟", 0);
      break;
    }
    default: break;
  }
  if (weAsked) command->DiplomacyFlag = 2;
}

// Code 0xAD: the organisations' diplomacy family (the sub-code stays in the
// payload): the questions and answers of war, help, peace and alliance,
// the war news, and the merge sub-codes and the rank list, which go on to
// their handlers (handlers/org.cpp).
#include <string>

#include "base/qm_fieldreader.h"
#include "features/lists/choice_lists.h"
#include "features/org/drel_orgsnews.h"
#include "handlers/handler_stage.h"
#include "handlers/handlers.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "world/qm_orgmanager.h"
#include "world/qm_role.h"

namespace {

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

}  // namespace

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
      ShowChoiceList(0, 14, data);
      qm_SceneCtrl->MemberListPending = 0;
    } else {
      OnOrgRankList(ctx, data);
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

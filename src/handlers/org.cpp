// The handlers of the organisation messages: code 0x5A
// (recall votes), whose sub-code 3 carries the base attributes of a new
// role; code 0x85, an organisation dissolved; and the merge and rank-list
// sub-codes of code 0xAD.
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "features/pets/rf_airlightlist.h"
#include "graphics/qm_menuhandler.h"
#include "handlers/handler_stage.h"
#include "handlers/handlers.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/group.h"
#include "ui/qm_newroleform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_orgmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

void OnOrgRecall(HandlerContext& ctx, const std::string& p) {
  const FieldReader r(p, "organisation recall (0x5A)");
  const uint8_t sub = r.U8(0, "sub-code");
  if (sub == 3) {
    if (!qm_NewRoleForm) return;
    // Offsets 1..7: all seven bytes or nothing.
    const std::string_view attrs = r.Span(1, ctx.Stage.NewRoleBaseAttrs.size(), "base attributes");
    for (size_t i = 0; i < ctx.Stage.NewRoleBaseAttrs.size(); ++i) ctx.Stage.NewRoleBaseAttrs[i] = static_cast<uint8_t>(attrs[i]);
    qm_NewRoleForm->ResetAttributes();
    return;
  }
  // Sub-codes 1 and 2: the own role's recall vote cast or withdrawn.
  if (sub == 1 || sub == 2) {
    const Tqm_Player* own =
        qm_Role1 && qm_PlayerManager ? qm_PlayerManager->Find(static_cast<int32_t>(qm_Role1->FCharacterId)) : nullptr;
    AddNote((own ? own->GetName() : std::string()) + (sub == 1 ? "投下罢免票" : "撤销罢免"), 0);
    return;
  }
  // No other sub-code carries a meaning.
  LogWarning("message 90 sub-code " + std::to_string(sub) + " without a meaning: ignored");
}

// ---- dissolution (code 133) -------------------------------------------------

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

}  // namespace

// Payload: int player id, word organisation id, the organisation's name to
// the end. An organisation the table does not hold is not removed; the
// player records are cleared all the same.
void OnOrgDissolved(HandlerContext&, const std::string& payload) {
  const FieldReader r(payload, "organisation dissolved (0x85)");
  const int32_t playerId = r.I32(0, "player id");
  const uint16_t orgId = r.U16(4, "organisation id");
  const std::string orgName = payload.substr(6);
  const std::string who = OrgPlayerName(playerId);
  if (qm_OrgManager && qm_OrgManager->IndexOfId(orgId) >= 0) qm_OrgManager->DeleteOrg(orgId);
  if (qm_PlayerManager) qm_PlayerManager->ClearOrg(orgId);
  AddNote(who + "解散" + "了" + orgName + "组织", 0);
}

// ---- merge (code 173 sub-codes 11..15, 17) ------------------------------------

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

// ---- rank list (code 173 sub-code 16) ------------------------------------------

void OnOrgRankList(HandlerContext&, const std::string& data) { ShowOrgMembers(data); }

// Code 0x5A: the organisation's recall votes, whose sub-code 3 carries the
// base attributes of a new role for the role creation.
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "features/org/org_received.h"
#include "ui/qm_newroleform.h"
#include "ui/qm_noteform.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

void OnOrgRecall(HandlerContext& ctx, const std::string& p) {
  const FieldReader r(p, "organisation recall (0x5A)");
  const uint8_t sub = r.U8(0, "sub-code");
  if (sub == 3) {
    if (!qm_NewRoleForm) return;
    // Offsets 1..7: all seven bytes or nothing.
    ctx.SetNewRoleBaseAttrs(r.Span(1, HandlerContext::kNewRoleBaseAttrs, "base attributes"));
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

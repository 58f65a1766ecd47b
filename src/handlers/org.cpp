// The stage controller's handlers of the organisation messages built so far:
// code 0x5A (recall votes), whose sub-code 3 carries the base attributes of a
// new role.
#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_newroleform.h"

void Tqm_StageCtrl::OnOrgRecall(const std::string& p) {
  const FieldReader r(p, "organisation recall (0x5A)");
  const uint8_t sub = r.U8(0, "sub-code");
  if (sub == 3) {
    if (!qm_NewRoleForm) return;
    // Offsets 1..7: all seven bytes or nothing.
    const std::string_view attrs = r.Span(1, NewRoleBaseAttrs.size(), "base attributes");
    for (size_t i = 0; i < NewRoleBaseAttrs.size(); ++i) NewRoleBaseAttrs[i] = static_cast<uint8_t>(attrs[i]);
    qm_NewRoleForm->ResetAttributes();
    return;
  }
  // Sub-codes 1 and 2 note the own role's recall vote once the own role
  // keeps its name.
  LogWarning("message 90 sub-code " + std::to_string(sub) + " not yet handled");
}

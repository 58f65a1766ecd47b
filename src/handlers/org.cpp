// The stage controller's handlers of the organisation messages built so far:
// code 90, whose sub-code 3 carries the base attributes of a new role.
#include "base/qm_bytes.h"
#include "base/qm_filelog.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_newroleform.h"

void Tqm_StageCtrl::OnOrgRecall(const std::string& p) {
  if (p.empty()) RaiseRangeError();
  const uint8_t sub = static_cast<uint8_t>(p[0]);
  if (sub == 3) {
    if (!qm_NewRoleForm) return;
    // Positions 2..8: all seven bytes or nothing.
    if (p.size() < 8) RaiseRangeError();
    for (size_t i = 0; i < NewRoleBaseAttrs.size(); ++i) NewRoleBaseAttrs[i] = static_cast<uint8_t>(p[1 + i]);
    qm_NewRoleForm->ResetAttributes();
    return;
  }
  // Sub-codes 1 and 2 note the own role's recall vote once the own role
  // keeps its name.
  if (WarningLog && WarningLog->IsOpen()) {
    try {
      WarningLog->Write("message 90 sub-code " + std::to_string(sub) + " not yet handled", true);
    } catch (const std::exception&) {
    }
  }
}

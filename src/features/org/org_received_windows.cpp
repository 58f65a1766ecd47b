// The handlers of the organisation messages that open a
// window: 0x54 (an invitation to join), 0x58 (the rank view), 0x59 (the
// rules) and 0x5C (the members on line). Each message is ignored while its
// window is open.
#include <string>

#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "features/org/org_module.h"
#include "features/org/org_received.h"
#include "features/org/org_state.h"
#include "features/sea/sea_module.h"
#include "world/qm_orgmanager.h"
#include "world/qm_playermanager.h"

// u32 the inviter's id, then the organisation record.
void OnOrgJoinRequest(const std::string& payload) {
  if (OrgModule::Get().IsJoinInvitationOpen()) return;
  FieldReader r(payload, "organisation invitation (0x54)");
  const int32_t inviterId = r.NextI32("inviter id");
  const std::string record(r.NextBytes(r.Remaining(), "record"));
  // The answer goes to the inviter found by his name among the players on
  // line; one who is not there is not answered.
  std::string name;
  if (qm_PlayerManager)
    if (const Tqm_Player* p = qm_PlayerManager->Find(inviterId)) name = p->Name;
  OrgModule::Get().OpenJoinInvitation(name + "@#@" + record, [](bool accepted, const std::string& inviter) {
    if (qm_OrgManager) qm_OrgManager->OnInvitationAnswer(accepted, inviter);
  });
}

// u16, i64, u16: the three figures; then the member entries.
void OnOrgRankView(const std::string& payload) {
  if (OrgModule::Get().IsRankViewOpen()) return;
  const FieldReader r(payload, "organisation ranks (0x58)");
  const uint16_t figure1 = r.U16(0, "figure 1");
  const int64_t figure2 = BytesToInt64(r.Span(2, 8, "figure 2"));
  const uint16_t figure3 = r.U16(10, "figure 3");
  OrgModule::Get().OpenRankView(
      figure1, figure2, figure3, r.Rest(12, "member entries"),
      [] { return OrgState::Of(OrgModule::Get()).BeastFeedingPerUnit; }, SeaModule::Get().SeaBeastFeeding(),
      [](bool accepted, const std::string& choice) {
        if (qm_OrgManager) qm_OrgManager->OnMenuB(accepted, choice);
      });
}

// Entries of u8 rule number, u8 length, the rule's text.
void OnOrgRules(const std::string& payload) {
  OrgModule::Get().OpenOrgRules(payload, [](bool accepted, const std::string& choice) {
    if (qm_OrgManager) qm_OrgManager->OnMenuA(accepted, choice);
  });
}

// Member entries until the payload ends.
void OnOrgMembersOnline(const std::string& payload) {
  OrgModule::Get().OpenMembersOnline(payload);
}

// Code 181 sub-codes 9 to 12, 34 and 35: the organisation war days (the
// headquarters times, the booking) and the rankings.
#include <string>

#include "base/qm_fieldreader.h"
#include "features/competitions/competitions_module.h"
#include "features/org/org_module.h"
#include "features/org/org_received.h"
#include "ui/qm_noteform.h"
#include "world/qm_orgmanager.h"
#include "world/qm_role.h"

// Sub-codes 9 to 12: the headquarters times (the leader is asked first
// through the headquarters guard's talk), the war's start, the booking
// window and the booking's result.
void OnOrgWarDays(uint8_t sub, const std::string& rest) {
  switch (sub) {
    case 9: {
      const int32_t rank = qm_OrgManager && qm_Role1
                               ? qm_OrgManager->GetOwnRank(qm_Role1->GetOwnOrgId(), qm_Role1->FCharacterId)
                               : -1;
      if (rank == 1) return OrgModule::Get().OpenGuardTalk(1, rest, 0);
      return OrgModule::Get().OpenWarDays(rest);
    }
    case 10: return OrgModule::Get().OpenGuardTalk(2, rest, 0);
    case 11: return OrgModule::Get().OpenWarDayBooking(rest);
    default: {
      const FieldReader in(rest, "headquarters booking result (181/12)");
      uint8_t slot = in.U8(0, "slot");
      if (slot < 1 || slot > 10) return;
      if (slot > 5) slot = static_cast<uint8_t>(slot - 5);
      const bool booked = in.U8(1, "result") == 1;
      return AddNote(std::string(OrgModule::Get().WarDaySlotText(slot)) + "  " + (booked ? "预定成功" : "不能预定"), 0);
    }
  }
}

// Sub-code 34: the headquarters points ranking (a new window each time);
// 35: the holder of the union ranking.
void OnOrgRankings(uint8_t sub, const std::string& rest) {
  if (sub == 34) return OrgModule::Get().OpenHeadquartersPointsRanking(rest);
  CompetitionsModule::Get().LoadRankings(rest);  // the map mark follows
}

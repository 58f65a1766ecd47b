// Code 181: the organisation war days and rankings, renaming and the
// server's check (the ten-question quiz and the lantern riddles are the
// quiz's, features/quiz/quiz_received.cpp).
#include <string>
#include <vector>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "base/qm_textutil.h"
#include "features/competitions/competitions_module.h"
#include "features/org/org_module.h"
#include "handlers/handler_stage.h"
#include "handlers/handlers.h"
#include "protocol/requests/chat.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_orgmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

// Sub-codes 9 to 12: the headquarters times (the leader is asked first
// through the headquarters guard's talk), the war's start, the booking
// window and the booking's result.
void OnOrgWarDays(HandlerContext&, uint8_t sub, const std::string& rest) {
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
void OnOrgRankings(HandlerContext&, uint8_t sub, const std::string& rest) {
  if (sub == 34) return OrgModule::Get().OpenHeadquartersPointsRanking(rest);
  CompetitionsModule::Get().LoadRankings(rest);  // the map mark follows
}

// Sub-codes 28 to 31: the own rename succeeded (28), the name is taken and
// another must be typed (29), a player's new name (30: the player id, the
// name as the rest; a negative id changes nothing), a rename is required
// (31).
void OnRenameMessage(HandlerContext& ctx, uint8_t sub, const std::string& rest) {
  switch (sub) {
    case 28: return AddNote("更名成功", 0);
    case 29:
      AddNote("此名字已有人使用", 0);
      return AskRename(ctx);
    case 30: {
      const FieldReader r(rest, "new name (181/30)");
      const int32_t id = r.I32(0, "player id");
      if (id < 0) return;
      // A name field holds 16 bytes; a character cut in two is left out.
      const std::string name = CutAtCharacter(r.Rest(4, "name"), 16, true);
      if (Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr) player->SetName(name);
      if (Tqm_Man* man = ManManager ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr)
        man->Name = Tqm_ManManager::SanitizeName(name);
      return;
    }
    default: return AskRename(ctx);
  }
}

// Sub-code 33: the server's check, answered at once with the bytes agreed
// with it (a setting; without one the check goes unanswered, logged).
void OnFixedReply(HandlerContext& ctx, const std::string&) {
  if (ctx.Stage.ServerCheckReply().size() != 7) return AddErrorLog("server check (181/33) not answered: setting\\Setting.ini has no [Server] CheckReply");
  if (ctx.Sender()) SendFixedReply(*ctx.Sender(), ctx.Stage.ServerCheckReply());
}

// The merge of two player-founded sects (code 188 sub-codes 67 to 73):
// the invitation, the consent, the members' vote and the completion.
#include <string>

#include "base/qm_fieldreader.h"
#include "features/lists/lists_module.h"
#include "features/org/org_received.h"
#include "protocol/qm_gameset.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_msgbox.h"
#include "ui/qm_noteform.h"
#include "world/qm_factionmanager.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// The sect's name, empty for an unknown sect or without the sects.
std::string MergeSectName(uint16_t id) { return FactionManager ? FactionManager->NameOf(id) : std::string(); }
bool MergeSectKnown(uint16_t id) { return FactionManager && FactionManager->FindSect(id); }

// The own player's record, or null.
Tqm_Player* OwnPlayerRecord() {
  const int64_t id = OwnManOrRoleId();
  return qm_PlayerManager && id >= 0 ? qm_PlayerManager->Find(static_cast<int32_t>(id)) : nullptr;
}

}  // namespace

// Sub-code 67: i32 player id (not negative) of a sect leader who invites
// the own sect to merge; asked while the settings admit such invitations.
void OnSectMergeInvite(const std::string& rest) {
  if (qm_GameSet && !qm_GameSet->SectMergeInvitesAsked()) return;
  const int32_t id = FieldReader(rest, "sect merge invitation (188/67)").NonNegativeI32(0, "player id");
  const Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr;
  if (!player) return;
  AskOkCancel(0, player->GetName() + "邀你合并门派",
              [](uint8_t answer, int32_t kind) { ListsModule::Get().AnswerMergeInvitation(answer == 1, kind); });
}

// Sub-code 68: u16 sect id of the sect that agreed.
void OnSectMergeAgreed(const std::string& rest) {
  const uint16_t sect = FieldReader(rest, "sect merge consent (188/68)").U16(0, "sect id");
  if (!MergeSectKnown(sect)) return;
  ShowMessage((MergeSectName(sect) + "同意并派").substr(0, 28));
}

// Sub-code 70: u16 new sect id, u16 old sect id: the old sect is gone.
void OnSectMerged(const std::string& rest) {
  if (qm_Role1) qm_Role1->MergeVote = 0;
  const FieldReader r(rest, "sect merged (188/70)");
  const uint16_t newSect = r.U16(0, "new sect id");
  const uint16_t oldSect = r.U16(2, "old sect id");
  if (Tqm_Player* own = OwnPlayerRecord()) {
    if (own->Sect == oldSect) own->Sect = newSect;
    own->SetSectName(MergeSectName(own->Sect));
  }
  if (FactionManager) FactionManager->Delete(oldSect);
}

// Sub-code 71: the sect's store holds too much to be merged.
void OnSectStoreTooFull(const std::string&) { AddNote("门派仓库的东西太多,无法被并", 0); }

// Sub-code 72: u16 sect id the own sect is to join; the members vote.
void OnSectMergeVote(const std::string& rest) {
  if (qm_Role1) qm_Role1->MergeVote = 1;
  const uint16_t sect = FieldReader(rest, "sect merge vote (188/72)").U16(0, "sect id");
  if (!MergeSectKnown(sect)) return;
  const Tqm_Player* own = OwnPlayerRecord();
  ShowMessage((own ? own->GetSectName() : std::string()) + "将并入" + MergeSectName(sect) + " 请去投票吧");
}

// Sub-code 73: u16 sect id the leader agreed to join.
void OnSectMergeLeaderAgreed(const std::string& rest) {
  const uint16_t sect = FieldReader(rest, "sect merge leader (188/73)").U16(0, "sect id");
  AddNote("门主同意将" + MergeSectName(sect) + "并入", 0);
}

// Automatic reconnection: when the link is lost while the player has the
// option on and an activity runs, the activity is kept in the reconnect
// record, the link is given up without a message, and the next frame tick
// logs in again with the account and the password the options window kept;
// the login's own path brings the player back into the game, where the
// record is read to take the activity up again.
#include "base/qm_exitreason.h"
#include "base/qm_wipe.h"
#include "features/npctalk/npctalk_module.h"
#include "features/skills/skills_module.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_gameset.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_loginform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// The auto-reconnect option of the game settings (flag 21).
constexpr size_t kAutoReconnectOption = 20;
constexpr int32_t kReconnectBusyCursor = 11;
// The role's work selection while a work round runs.
constexpr uint8_t kWorkBusy = 5;
// The skill practice items.
constexpr uint16_t kTrainingItemFirst = 63182, kTrainingItemLast = 63511;

}  // namespace

bool Tqm_StageCtrl::CaptureReconnectState() {
  Tqm_ReconnectRecord& rec = Reconnect;
  rec.Clear();
  rec.SupplySlots = {};
  const std::optional<SkillsModule::WorkInHand> skill = SkillsModule::Get().WorkToResume();
  Tqm_Role* role = qm_Role1;
  bool resume = true;
  const std::optional<SkillsModule::PracticeInHand> practice = SkillsModule::Get().PracticeToResume();
  if (practice) {
    // The skill practice runs on by itself: its place in the list and the
    // row it clicks again.
    rec.Kind = Tqm_ReconnectRecord::kPractice;
    rec.Assist = practice->Assist;
    rec.PracticeTop = practice->Top;
    rec.PracticeX = practice->X;
    rec.PracticeY = practice->Y;
    if (role && role->StudyServantFlag) rec.Flags |= Tqm_ReconnectRecord::kStudyServant;
  } else if ((role && role->FWorkSelect == kWorkBusy) || (qm_Cursor && qm_Cursor->RepeatUse != 0)) {
    // Work on a resource: the own character's work posture tells which.
    const bool busy = role && role->FWorkSelect == kWorkBusy;
    const Tqm_Man* own = OwnMan();
    switch (own ? own->State : 0) {
      case 3:
        rec.Kind = 3;
        break;
      case 4:
        rec.Kind = 4;
        rec.OwnTarget = skill && own && skill->ClickedTargetId == static_cast<uint32_t>(own->Id) ? 1 : 0;
        break;
      case 5:
        rec.Kind = 2;
        break;
      case 6:
        rec.Kind = Tqm_ReconnectRecord::kCursorWork;
        break;
      default:
        resume = false;
        break;
    }
    if (busy) {
      rec.Value2 = 0;
    } else if (resume) {
      rec.Arg2 = qm_Cursor->UseItemId;
      rec.Arg1 = qm_Cursor->UseItemByte;
      rec.Value2 = qm_Cursor->RepeatUse;
    }
    if (resume && role) {
      Tqm_ReconnectRecord::SavedWork& w = rec.Work;
      w.AutoKind = role->AutoKind;
      w.TargetX = role->AutoTargetX;
      w.TargetY = role->AutoTargetY;
      w.FarmItem = role->AutoFarmItem;
      w.Tool = role->AutoTool;
      w.Zone = role->FAutoWorkZone;
      w.ActivityMode = role->FActivityMode;
      w.AutoWork = role->AutoWork;
      w.InHand = {static_cast<uint16_t>(role->FWorkToolId), role->FWorkToolWord, role->FWorkToolByte};
      rec.Target = static_cast<uint16_t>(role->FWorkToolId);
    }
  } else if (skill && skill->PracticeAt != 0) {
    // The advanced skill's practice: with a practice item (mode 2) the item
    // or the work skill it trains; a book or the command otherwise.
    if (skill->PracticeMode == 2) {
      rec.Kind = Tqm_ReconnectRecord::kTrainingTool;
      rec.Arg1 = skill->PracticeMode;
      rec.Value1 = skill->PracticeItem >= kTrainingItemFirst && skill->PracticeItem <= kTrainingItemLast
                       ? skill->PracticeItem
                       : skill->WorkSkillIndex;
      rec.Value2 = skill->PracticeTier;
    } else {
      rec.Kind = Tqm_ReconnectRecord::kStudy;
      rec.Arg1 = skill->PracticeMode;
      rec.Target = qm_CommandForm ? qm_CommandForm->UseItemId : 0;
    }
    if (role && role->StudyServantFlag && (rec.Flags & Tqm_ReconnectRecord::kServantBits) == 0)
      rec.Flags |= Tqm_ReconnectRecord::kStudyServant;
  } else if (skill && skill->CraftRunCount > 0) {
    // A refining run of the furnace: its product and the portions left.
    rec.Kind = Tqm_ReconnectRecord::kRepairTool;
    rec.Value1 = skill->RefineProduct;
    rec.Value2 = static_cast<uint32_t>(skill->CraftRunCount);
  } else {
    resume = false;
  }
  // With the study servant hired an open practice window goes on after the
  // new login, whatever ran before, with the essence restored by itself.
  if (role && role->StudyServantFlag) {
    if (const std::optional<SkillsModule::PracticeInHand> kept = SkillsModule::Get().KeepPracticeForReconnect()) {
      rec.Kind = Tqm_ReconnectRecord::kPractice;
      rec.Assist = kept->Assist;
      rec.PracticeTop = kept->Top;
      rec.PracticeX = kept->X;
      rec.PracticeY = kept->Y;
      if ((rec.Flags & Tqm_ReconnectRecord::kServantBits) == 0) rec.Flags |= Tqm_ReconnectRecord::kStudyServant;
      resume = true;
    }
  }
  if (resume && skill) {
    // The porter's supplies and the furnace's servant go along.
    if (skill->PorterKind == 1 && !(rec.Flags & Tqm_ReconnectRecord::kSupplyMode1))
      rec.Flags |= Tqm_ReconnectRecord::kSupplyMode1;
    else if (skill->PorterKind == 2 && !(rec.Flags & Tqm_ReconnectRecord::kSupplyMode2))
      rec.Flags |= Tqm_ReconnectRecord::kSupplyMode2;
    if (skill->PorterKind == 1 || skill->PorterKind == 2)
      for (size_t i = 0; i < rec.SupplySlots.size(); ++i)
        if (skill->PorterItems[i].ItemId != 0)
          rec.SupplySlots[i] = {skill->PorterItems[i].ItemId, skill->PorterItems[i].Word,
                                skill->PorterItems[i].ItemByte};
  }
  if (skill && skill->ServantCrafting != 0) rec.Flags |= Tqm_ReconnectRecord::kToolRequest;
  if (role && role->OwlFlag != 0) {
    // The owl out on an errand is sent out again, whatever else ran.
    rec.Flags |= Tqm_ReconnectRecord::kOwlErrand;
    rec.SkillByte = skill ? skill->OwlKind : 0;
    resume = true;
  }
  if (resume)
    SaveShortcutPages();
  else
    rec.Clear();
  return resume;
}

void Tqm_StageCtrl::SaveShortcutPages() {
  for (auto& page : Reconnect.BarPages) page = {};
  if (!qm_GameSet) return;
  for (size_t p = 0; p < Reconnect.BarPages.size() && p < qm_GameSet->ShortcutPages.size(); ++p)
    for (size_t k = 0; k < Reconnect.BarPages[p].size(); ++k) {
      const ShortcutEntry& e = qm_GameSet->ShortcutPages[p][k];
      Reconnect.BarPages[p][k] = {e.ItemId, e.Word, e.ItemByte};
    }
}

bool Tqm_StageCtrl::ReconnectTest(bool captureFirst) {
  // The link is already being given up for a new login: a further event of
  // the old link reports nothing.
  if (ReconnectDue) return true;
  if (!qm_GameSet || !qm_GameSet->Options[kAutoReconnectOption]) return false;
  // Without the password the new login cannot be made.
  if (ReconnectPassword.empty()) return false;
  if (captureFirst) {
    if (!CaptureReconnectState() || ReconnectPending) return false;
  } else {
    if (ReconnectPending || !CaptureReconnectState()) return false;
  }
  ReconnectPending = 1;
  ReportLinkEvent("link to " + GatewayHost + ":" + std::to_string(GatewayPort) + " lost: logging in again to resume");
  CloseLink();
  ReconnectDue = 1;
  return true;
}

void Tqm_StageCtrl::ResumeAfterLinkLoss() {
  if (!ReconnectDue) return;
  ReconnectDue = 0;
  if (Commute) Commute->ResetSession();
  WaitingLogin = 0;
  SocketErrorCount = 0;
  QuitPending = 0;
  // The login window shows the account and waits while the login runs.
  BackToLogin(true);
  if (qm_Cursor) qm_Cursor->ChangeCursor(kReconnectBusyCursor);
  // The options window kept the password scrambled.
  std::string password = NpcTalkModule::Get().UnscrambledPassword(ReconnectPassword);
  const std::string account = Account;
  Login(account, password);
  WipeText(password);
}

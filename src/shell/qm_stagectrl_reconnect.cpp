// Automatic reconnection: when the link is lost while the player has the
// option on and an activity runs, the activity is kept in the reconnect
// record, the link is given up without a message, and the next frame tick
// logs in again with the account and the password the options window kept;
// the login's own path brings the player back into the game, where the
// record is read to take the activity up again.
#include "base/qm_exitreason.h"
#include "base/qm_wipe.h"
#include "features/npctalk/qm_specialform.h"
#include "features/skills/drel_drillwugon.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_gameset.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_loginform.h"

namespace {

// The auto-reconnect option of the game settings (flag 21).
constexpr size_t kAutoReconnectOption = 20;
constexpr int32_t kReconnectBusyCursor = 11;

}  // namespace

bool Tqm_StageCtrl::CaptureReconnectState() {
  // The skill practice runs on by itself and is not paused.
  if (DrillWugon && DrillWugon->Idle == 0 && DrillWugon->Stopped == 0) {
    Reconnect.Kind = Tqm_ReconnectRecord::kPractice;
    Reconnect.Assist = DrillWugon->AutoRestore;
    return true;
  }
  return false;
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
  std::string password = ReconnectPassword;
  for (char& c : password) c = static_cast<char>(static_cast<uint8_t>(c) ^ Tqm_SpecialForm::kPasswordKey);
  const std::string account = Account;
  Login(account, password);
  WipeText(password);
}

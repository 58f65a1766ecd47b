// The received-message dispatcher and the way out of the login.
#include "shell/qm_comm.h"
#include "shell/qm_game.h"
#include "shell/qm_stagectrl.h"

// No message code has a handler yet: every message is taken off the lists
// and dropped.
void Tqm_StageCtrl::Dispatch(int /*code*/, const std::string& /*payload*/) {}

void Tqm_StageCtrl::QuitFromLogin() {
  if (Link && Link->Connected) Link->Disconnect();
  if (Form1) Form1->Close();
}

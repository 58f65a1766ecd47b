// The stage controller's handlers of the battle messages: the battle route
// (codes 0xC6, 0xD2..0xFB and 0xFD) hands the code and the payload to the
// battle link.
#include "battle/qo_battlemsg.h"
#include "shell/qm_stagectrl.h"

void Tqm_StageCtrl::OnBattleMessage(int code, const std::string& payload) {
  ProcessBattleMessage(static_cast<uint8_t>(code), payload);
}

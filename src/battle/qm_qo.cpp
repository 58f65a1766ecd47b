#include "battle/qm_qo.h"

TQo* qm_Qo = nullptr;

void TQo::BattleKeyDown(uint16_t key, uint8_t flag) {
  LastKeyDown = key;
  LastKeyFlag = flag;
}

void TQo::BattleKeyUp(uint16_t key) { LastKeyUp = key; }

void TQo::BattleHotkeyAssign(uint16_t key) { AssignedHotkey = key; }

void SelectWugonByHotkey(uint16_t key, int32_t) {
  if (qm_Qo) qm_Qo->SelectedHotkey = key;
}

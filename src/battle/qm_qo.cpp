#include "battle/qm_qo.h"

TQo* qm_Qo = nullptr;

void TQo::BattleHotkeyAssign(uint16_t key) { AssignedHotkey = key; }

void SelectWugonByHotkey(uint16_t key, int32_t) {
  if (qm_Qo) qm_Qo->SelectedHotkey = key;
}

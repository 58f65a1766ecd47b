/*
 * Packs the stage into the battle value of a start payload with join id 0, then runs it through
 * the same handler that takes received ones.
 */
#include "handlers/battle_mode19.h"

#include "base/qm_bytes.h"
#include "handlers/handler_stage.h"
#include "handlers/handlers.h"

std::string BattleStartMode19Payload(uint32_t stage) {
  std::string p = WordToBytes(0) + DWordToBytes(0);
  p += std::string{'\0', '\1', '\1', '\x13', '\0', '\1'};  // side, bytes 8 and 9, mode 19, bytes 11 and 12
  p += DWordToBytes(stage) + DWordToBytes(0) + WordToBytes(0) + WordToBytes(0);
  return p;
}

void BattleStartMode19(uint32_t stage) {
  if (StageOfHandlers()) OnBattleStart(StageOfHandlers()->Handlers, BattleStartMode19Payload(stage));
}

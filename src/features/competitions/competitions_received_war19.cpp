// Code 252: battle mode 19's messages. The competitions apply them
// (competitions_received_war.cpp); a roster, or the own character
// reappearing on a battle map, starts the mode's battle through the battle
// start's handler, with a battle-start message built here.
#include <cstdint>
#include <string>

#include "base/qm_bytes.h"
#include "battle/battle_received.h"
#include "features/competitions/battle_mode19.h"
#include "features/competitions/competitions_module.h"
#include "features/competitions/competitions_received.h"

std::string BattleStartMode19Payload(uint32_t stage) {
  std::string p = WordToBytes(0) + DWordToBytes(0);
  p += std::string{'\0', '\1', '\1', '\x13', '\0', '\1'};  // side, bytes 8 and 9, mode 19, bytes 11 and 12
  p += DWordToBytes(stage) + DWordToBytes(0) + WordToBytes(0) + WordToBytes(0);
  return p;
}

namespace {

// The battle on that stage starts as a received battle start does (nothing
// without a stage controller).
void StartMode19Battle(uint32_t stage) {
  HandlerContext* ctx = StageHandlerContext();
  if (ctx) OnBattleStart(BattleStartMode19Payload(stage));
}

}  // namespace

void HandleWarKind19Message(const std::string& payload) {
  CompetitionsModule::Get().ApplyWarKind19Message(payload, StartMode19Battle);
}

// Code 252: battle mode 19's messages. The competitions apply them
// (features/competitions/competitions_received_war.cpp); a roster, or the own
// character reappearing on a battle map, starts the mode's battle through
// the stage controller's battle start (BattleStartMode19).
#include <string>

#include "features/competitions/competitions_module.h"
#include "handlers/battle_mode19.h"
#include "handlers/handlers.h"

void HandleWarKind19Message(const std::string& payload) {
  CompetitionsModule::Get().ApplyWarKind19Message(payload, BattleStartMode19);
}

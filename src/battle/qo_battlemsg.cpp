#include "battle/qo_battlemsg.h"

#include <cstdio>

#include "battle/qo_fight.h"
#include "base/qm_filelog.h"

void ProcessBattleMessage(uint8_t code, const std::string& payload) {
  if (!QoFight) return;
  // The battle messages' cases come with the battle rules; until then each
  // one is written to the warning log.
  char line[120];
  std::snprintf(line, sizeof line, "battle message %d (%zu bytes) not yet handled", code, payload.size());
  LogWarning(line);
}

/*
 * Sends the keep-alive byte from Tick once PingInterval has passed; Start restarts the wait but
 * leaves Enabled alone.
 */
#include "protocol/qm_ping.h"

#include <string>

#include "platform/clock.h"
#include "protocol/qm_comm.h"

uint32_t PingInterval = 30000;
TPing* Ping = nullptr;

void TPing::Start() {
  LastSend = platform::TickCount();
  SendCount = 0;
}

bool TPing::Tick() {
  if (!Enabled) return false;
  const uint32_t now = platform::TickCount();
  // Unsigned wrap keeps this right: LastSend 0xFFFFFF00 and now 0x100 differ by 512.
  if (now - LastSend < PingInterval) return false;
  LastSend = now;
  ++SendCount;
  if (Commute) Commute->Send(std::string(1, static_cast<char>(0xAA)));
  return true;
}

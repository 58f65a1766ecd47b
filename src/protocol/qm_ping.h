// The keep-alive sender: after a successful login it queues the one-byte
// message 0xAA every 30,000 ms of the system's millisecond counter.
#pragma once
#include <cstdint>

extern uint32_t PingInterval;  // 30,000 ms

class TPing {
 public:
  uint32_t LastSend = 0;
  uint8_t Enabled = 0;
  uint32_t SendCount = 0;

  // LastSend := now, SendCount := 0.
  void Start();
  // Sends when enabled and the interval has passed since the last send
  // (counted with wrapping 32-bit differences); true when it sent.
  bool Tick();
};

// The one keep-alive sender (made by the main module's start-up).
extern TPing* Ping;

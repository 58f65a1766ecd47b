// The map events of the current map: run by number from the server's
// messages, or by a game master through the event prompt.
#pragma once
#include <cstdint>
#include <string>

class TMib_EventPack {
 public:
  uint8_t WaitFlag = 0;  // an event waits for its answer
  // The event last started by the game-master prompt (0 none).
  int32_t GmEvent = 0;
  // Answer of the prompt "EvtNO:": the event number, run when the game-master
  // rights still hold; other answers do nothing.
  void GmEventAnswer(const std::string& text);
};

extern TMib_EventPack* EventPack;

// The map-event messages of code 185 (sub-codes 41 to 44): the server adds
// an NPC object to the map shown (41); the others carry nothing the client
// keeps.
#include <string>

#include "features/map/map_received.h"
#include "scene/mib_eventpack.h"

void OnMapEventPack(uint8_t sub, const std::string& rest) {
  if (Mib_Event) Mib_Event->HandleMessage(sub, rest);
}

#pragma once

// The map events: the event NPCs, the festival spots, the map-event answers and the characters' event values.
// Depends on: no other feature

// The map events keep no windows of their own: their received codes steer
// the NPCs of the map, the control and command panels and the characters'
// event values. The module is built by the shell at start-up (BuildModules)
// in the listed order.
#include "base/module_slot.h"

class EventsModule : public ModuleSlot<EventsModule> {
 public:
  EventsModule() = default;
  ~EventsModule() = default;
};

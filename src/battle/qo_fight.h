// The battle object: the whole client-side state of one turn-based battle.
// It exists only while a battle lasts; QoFight holds it and is null outside
// a battle, so every subsystem that behaves differently in a battle tests it.
#pragma once

class TQo_Fight {
 public:
  TQo_Fight() = default;
};

// The running battle, null outside a battle.
extern TQo_Fight* QoFight;

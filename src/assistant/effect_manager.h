// The timed effects working on the own character: up to 50 operators, each
// an effect with the time it still works and its record's name.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

class TEffectOperator {
 public:
  int32_t Effect = 0;        // 0: no effect
  int64_t RemainingMs = 0;   // the time the effect still works
  std::string Name;          // the effect record's name
};

class TEffectManager {
 public:
  static constexpr size_t kSlots = 50;
  // The operators of slots 1..Count (at 0..); a slot may be empty.
  std::array<std::unique_ptr<TEffectOperator>, kSlots> Slots{};
  int32_t Count = 0;
};

// The own character's effect manager (null outside the game stage).
extern TEffectManager* EffectManager;

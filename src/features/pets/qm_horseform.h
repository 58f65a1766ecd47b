// The stable window: the horses left in the stable (at most 4), each with
// its name, stamina, maximum stamina and tameness; the
// player collects one. One instance while it exists.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_HorseForm : public Tqm_Form {
 public:
  static constexpr int kMaxHorses = 4;
  static constexpr size_t kRecordSize = 22;
  struct Horse {
    uint8_t First = 0;
    uint8_t Kind = 0;  // the mount kind + 1
    std::string Name;
    uint32_t Value = 0;
    uint16_t Stamina = 0, MaxStamina = 0;
    uint8_t Tameness = 0;
  };
  std::vector<Horse> Horses;

  // The stable list: 22-byte records to the end (outside input). The records
  // before a short one, or before a fifth, stay listed; then the error.
  void FillHorses(std::string_view list);
  // Shows the window on top.
  void ShowForm();
};

// The window while it exists (null otherwise).
extern Tqm_HorseForm* HorseForm;

// The list of the own Q-pets (one instance while it exists): a row per slot
// in use with the pet's name, kind and fostering time.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Trf_PetListForm : public Tqm_Form {
 public:
  struct Row {
    int Slot = 0;  // 1..5
    std::string Name;
    uint32_t Kind = 0;
    uint32_t FosterTime = 0;
  };
  std::vector<Row> Rows;

  // Refills the rows from the own role's slots and shows the window.
  void Refresh();
};

// The window while it exists (null otherwise).
extern Trf_PetListForm* PetListForm;

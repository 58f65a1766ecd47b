// The NPC team contest's query window (one instance, opened at the
// contest's NPC; modal): two query entries and the lines of the server's
// last answer.
#pragma once
#include <cstdint>
#include <string>

#include "features/competitions/qm_contestlistform.h"

class Tzor_NpcRaceForm : public Tqm_ContestListForm {
 public:
  Tzor_NpcRaceForm();
  // Clears the lines, stops the own character and makes the window modal.
  void Open();
  // The answers 14 to 20: each clears the lines and fills them as it reads
  // (a body cut short keeps the lines read and raises the reader's error).
  void ShowAnswer(uint8_t sub, const std::string& body);
  // 20: the editions held and asked, then the best eight teams' names.
  void ShowEditions(uint16_t held, uint16_t edition, const std::string& names);

 protected:
  void EntryPressed(int32_t entry) override;
};

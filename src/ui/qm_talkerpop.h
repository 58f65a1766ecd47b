// The recent whisper partners the whisper-target window offers: the last ten
// players who whispered to the player, oldest first. A click on a row puts
// the partner's name into the whisper-target window's name field.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_popform.h"

class Tqm_TalkerPop : public Tqm_PopForm {
 public:
  static constexpr size_t kCapacity = 10;
  struct Talker {
    int32_t Id = 0;
    std::string Name;
  };

  Tqm_TalkerPop();

  std::vector<Talker> Talkers;  // oldest first

  // Keeps the partner; a known id is ignored; when full the oldest goes.
  void AddTalker(int32_t id, const std::string& name);
  // A name as a row shows it: cut to 11 bytes, or to 10 when the 11th byte
  // starts a double-byte character.
  static std::string RowText(const std::string& name);
  // The row under a screen point (-1 none).
  int32_t RowAt(int32_t x, int32_t y) const;

  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
};

// The partner list of the game stage (null outside it).
extern Tqm_TalkerPop* qm_TalkerPop;

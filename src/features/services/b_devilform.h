// The little ghost's window: a second kind of pet with an age that decides
// its growth stage, life, hunger, experience and a special skill. One
// instance while it exists; the server's values fill it.
#pragma once
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_grbasic.h"

class TB_DevilForm : public Tqm_Form {
 public:
  uint16_t Age = 0;
  int32_t Life = 0, MaxLife = 0;
  uint8_t Hunger = 0;
  uint8_t SpecialSkill = 0;  // 1..3
  int32_t Experience = 0;
  std::string GhostName;  // at most 10 bytes

  void SetAge(uint16_t age) { Age = age; }
  // 0 first stage (age div 6 below 24), 1 second (24..71), 2 third.
  int GrowthStage() const;
  void SetLife(int32_t life) { Life = life; }
  void SetMaxLife(int32_t life) { MaxLife = life; }
  // Hunger 0: the ghost died: a log line, the little-ghost request 41 and
  // the window closes.
  void SetHunger(uint8_t hunger);
  void SetSpecialSkill(uint8_t skill) { SpecialSkill = skill; }
  void SetExperience(int32_t exp) { Experience = exp; }
  void SetGhostName(const std::string& name) { GhostName = name.substr(0, 10); }
  // "经验值:" and the experience.
  std::string ExperienceText() const;
  void CloseForm();
};

// The window while it exists (null otherwise).
extern TB_DevilForm* B_DevilForm;
// Makes the window when it does not exist and registers it.
TB_DevilForm& OpenDevilForm();

// The stable window: the horses the player may collect (at most 4), one at
// a time with its name, stamina, maximum stamina, collect fee and tameness,
// a turning picture of it and arrows to page through them; OK collects the
// shown horse. One instance while it exists, kept when hidden; not modal.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_HorseForm : public Tqm_Form {
 public:
  static constexpr int kMaxHorses = 4;
  static constexpr size_t kRecordSize = 22;
  static constexpr size_t kNameBytes = 14;
  struct Horse {
    uint8_t Number = 0;  // sent back when collecting
    uint8_t Kind = 0;    // 1..6
    std::string Name;
    uint16_t Stamina = 0, MaxStamina = 0;
    uint8_t Tameness = 0;
    uint32_t Fee = 0;  // from the horse table when the list arrives
  };
  std::vector<Horse> Horses;

  Tqm_HorseForm();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // The stable list, in order (at most 4); the first one is shown.
  void SetHorses(std::vector<Horse> horses);
  // Shows the first horse and makes the window active.
  void ShowForm();
  void PrevClick();
  void NextClick();
  // Too little money writes "钱不够"; otherwise the collect request.
  void Collect();
  // The horse figure drawn: the kind's, + 6 for the own figures 6-8 and 132-134.
  int32_t FigureOf(const Horse& horse) const;

  uint8_t Shown = 0;
  uint8_t Highest = 0;
  uint8_t Frame = 0;
  uint32_t FrameTime = 0;

  Tqm_ModalButton* OkButton = nullptr;
  Tqm_Button* PrevButton = nullptr;
  Tqm_Button* NextButton = nullptr;
};

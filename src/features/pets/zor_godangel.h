// The guardian god windows: the god of the current slot (its figure, name,
// level, six attribute effects, experience and devotion, with offering,
// follow, dismiss and possession buttons) and the allocation of its points
// to the six attributes. Both are modal and read DeitySlots every frame;
// every action is a request, after which the window closes.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_AddButton;

// The effect text of attribute n (1..6) at level: 7 x level, 11 x level,
// or v = 4 x level (n 3, 4) / 3 x level (n 5, 6) as "v div 10.v mod 10%"
// ("0%" at level 0).
std::string GodAngelEffectValue(int32_t n, int32_t level);
// The names of the six attribute effects (1..6 at 0..5) and the figure
// looks of the kinds 1..6.
extern const std::array<const char*, 6> GodAngelEffectNames;
extern const std::array<int32_t, 6> GodAngelLooks;

class TZor_God_Angel : public Tqm_Form {
 public:
  TZor_God_Angel();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  void OfferItemClick();
  void OfferFlowerClick();
  void FollowClick();
  void UnfollowClick();
  void PossessClick();
  void EndPossessionClick();
  void PointsClick();

  Tqm_CloseButton* CloseButton = nullptr;
  std::array<Tqm_Button*, 7> Buttons{};  // offer, flower, follow, dismiss, possess, end, points
  uint8_t Frame = 0;
  uint32_t StepTime = 0;
  int32_t BarPicture = -1;
};

class TZor_God_Angel_Point : public Tqm_Form {
 public:
  TZor_God_Angel_Point();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  void AddPointClick(int32_t n);
  void RemovePointClick(int32_t n);
  void ConfirmClick();
  // The question's answer: shows the window again; on yes sends and closes.
  void AllocationConfirmed(bool yes);

  Tqm_CloseButton* CloseButton = nullptr;
  Tqm_Button* ConfirmButton = nullptr;
  std::array<Tqm_AddButton*, 7> AddButtons{};     // 1..6
  std::array<Tqm_AddButton*, 7> RemoveButtons{};  // 1..6
  std::array<int32_t, 7> Pending{};               // 1..6
  int32_t PointsLeft = 0;
  int32_t BarPicture = -1;
};

// Makes slot 1 or 2 the current god and opens (or shows) the god window.
void OpenGodAngel(uint8_t slot);
void ShowGodAngel();
void CloseGodAngel();
void ShowGodAngelPoint();
void CloseGodAngelPoint();

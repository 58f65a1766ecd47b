// The pet point window: the player spends the current pet's unspent growth
// points on learning, strength, stamina and speed with plus and minus
// buttons; OK sends the added points in one request. Cancel and the close
// button leave the role as it is. Made by the pet window on the first press
// of its point button and kept by it.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Trf_PetPointForm : public Tqm_Form {
 public:
  // The attributes in request order: code 1 learning, 2 strength, 3 stamina, 4 speed.
  static constexpr int kAttributes = 4;
  static constexpr uint8_t kUpperBound = 200;

  Trf_PetPointForm();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // Reloads the points; shown, active and modal.
  void ShowForm();
  // Leaves the modal state and hides the window.
  void CloseForm();
  // The pet's growth points and attributes from the own role (all 0 without
  // a current pet).
  void LoadPoints();
  // attribute 0..3 in request order.
  void PlusClick(int attribute);
  void MinusClick(int attribute);
  // The (code, added points) pairs of the raised attributes.
  std::string AddedPoints() const;
  void OkClick();
  void CancelClick();

  uint8_t Remaining = 0;
  std::array<uint8_t, kAttributes> Start{};
  std::array<uint8_t, kAttributes> Now{};
  std::array<uint8_t, kAttributes> Upper{};

  Tqm_CloseButton* CloseButton = nullptr;
  std::array<Tqm_Button*, kAttributes> PlusButtons{};
  std::array<Tqm_Button*, kAttributes> MinusButtons{};
  Tqm_Button* OkButton = nullptr;
  Tqm_Button* CancelButton = nullptr;
};

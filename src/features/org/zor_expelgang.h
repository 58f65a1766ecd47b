// The gang leader's form for expelling a member by name: the name is
// checked against the known players (own gang, not one of its fifteen
// ranked places) and sent (0x50); a link asks for the list of all members
// instead (0x4F 0x07).
#pragma once
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_Editor;

class TZor_ExpelGang : public Tqm_Form {
 public:
  TZor_ExpelGang();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void ConfirmClick();

  // The member-list link's screen rectangle.
  static constexpr TRect kLinkRect{350, 350, 542, 362};

  Tqm_Editor* NameEditor = nullptr;
  Tqm_Button* ConfirmButton = nullptr;
  Tqm_Button* CancelButton = nullptr;
};

// Makes (when missing) and shows the form.
void ShowExpelGang();
void CloseExpelGang();

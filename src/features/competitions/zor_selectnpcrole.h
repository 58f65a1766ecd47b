// The role choice of the NPC team contest (made by the server's team
// message, modal): each member picks one of 36 roles within 45 seconds; the
// window shows the roles other members took and the chosen role's figure,
// name and special skill, and ends itself when the time is over.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Tzor_SelectNpcRole : public Tqm_Form {
 public:
  static constexpr int32_t kRolesPerPage = 9, kPages = 4;
  static constexpr uint32_t kChoiceSeconds = 45;
  Tzor_SelectNpcRole();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // Sets the individual-contest flag when true; brings the window up modal.
  void Open(bool individual);
  // Sends the end of the choice, ends the modal state and hands the window
  // to the window manager to be freed; the global is cleared.
  void Finish();
  // Whole seconds left of the choice (0 at the end).
  uint32_t Remaining() const;
  // The role of row k (1..9) of the shown page.
  int32_t RoleOfRow(int32_t k) const { return k + kRolesPerPage * (Page - 1); }
  // The screen rectangle of row k's name.
  TRect RowRect(int32_t k) const;

  Tqm_Button* OkButton = nullptr;  // children: freed with the window
  Tqm_Button* CancelButton = nullptr;
  uint32_t StepTime = 0;
  uint32_t StartTime = 0;
  uint8_t Frame = 0;
  int32_t PrevArrow = -1, NextArrow = -1;
  bool Individual = false;
  uint8_t Page = 1;
  uint8_t Selected = 0;
  // The roles of the contest team's members on the map other than the own
  // character, as decimal texts; refreshed by each frame's drawing.
  std::vector<std::string> Taken;
};

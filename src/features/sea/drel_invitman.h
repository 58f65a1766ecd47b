// The boarding invitation window: before the ship leaves a harbour the
// captain picks players on the map to invite aboard (the boarding rules
// refuse some), sees the guests who came aboard, may send any of them off,
// and sets out: straight away with the departure question when nobody came,
// else through the crew allotment window.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;
class Tqm_Man;

class TDrel_InvitManGetOnShip : public Tqm_Form {
 public:
  TDrel_InvitManGetOnShip();

  // The guest places shown for a ship kind.
  static uint8_t GuestPlaces(uint8_t shipKind);
  // The boarding rule that refuses a character on the map ("" none).
  static std::string BoardingRefusal(const Tqm_Man& invited, const Tqm_Man* own);

  void Show();
  void SetOutClick();
  void SetOut();
  void DismissAll();
  void InvitePicked(TObject* clicked);
  void DismissAnswer(bool yes, const std::string& name);
  // The screen rectangle of name row i (0-based).
  TRect NameRect(size_t i) const;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  Tqm_Button* SetOutButton = nullptr;
  Tqm_Button* DismissButton = nullptr;
  uint8_t MaxGuests = 0;
  std::vector<std::string> Names;
};

// Creates, registers and shows the window unless one is open.
void OpenInvitManGetOnShip();
// Closes the open window, leaving the modal state.
void CloseInvitManGetOnShip();

// The cross-server game room: its three buttons and, per seat 1..16, what
// the room shows of the occupant; while it is open, presses elsewhere are
// ignored.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class TZor_WCGSelParty : public Tqm_Form {
 public:
  TZor_WCGSelParty() {
    for (Tqm_Button*& b : Buttons) {
      b = new Tqm_Button(this);
      b->Visible = true;
      b->Enabled = true;
    }
  }
  std::array<Tqm_Button*, 3> Buttons{};  // children: freed with the window
  struct SeatEntry {
    std::string Name;
    std::array<int32_t, 3> Values{};
    std::string DisplayName;
    uint8_t Mark = 0;
  };
  std::array<SeatEntry, 17> Seats{};  // 1..16
  uint8_t Mode = 0;
  // Shows the room of the own game and makes it the active window.
  void ShowRoom();
  // Counts the refreshes of the seats (the room draws from Seats).
  void RefreshSeats() { ++SeatRefreshes; }
  int SeatRefreshes = 0;
  // Hides the room (the caller frees it).
  void CloseRoom();
  bool IsButton(const TObject* object) const {
    for (const Tqm_Button* b : Buttons)
      if (object && b == object) return true;
    return false;
  }
};

extern TZor_WCGSelParty* WCGSelParty;

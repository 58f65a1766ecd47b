// The cross-server battle room the player is in: 16 member slots in two
// columns of eight (name, camp box, confirm box), the map size and the
// status option. Members change camp and confirm; the host also closes,
// reopens and expels, sets the options and starts; anyone leaves. The
// window sends requests only and draws the room table every frame; while
// it is open, presses elsewhere are ignored.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

struct CrossServerGameRec;

class TZor_WCGSelParty : public Tqm_Form {
 public:
  TZor_WCGSelParty();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // Leave, start and map-size buttons (children: freed with the window).
  std::array<Tqm_Button*, 3> Buttons{};
  // What the room shows of slot 1..16's member: name, wins, losses and
  // rank (Values), the cut server name (DisplayName) and whether the host
  // closed the slot (Mark).
  struct SeatEntry {
    std::string Name;
    std::array<int32_t, 3> Values{};
    std::string DisplayName;
    uint8_t Mark = 0;
  };
  std::array<SeatEntry, 17> Seats{};  // 1..16
  uint8_t Mode = 0;      // the room's options as last copied
  uint8_t Host = 0;      // 1 when the own character hosts the room
  int32_t RoomNumber = 0;
  // The member's server name as shown (the stage controller's cut).
  std::function<std::string(std::string_view)> Cut;

  // Setup: the room number, the host flag (the host's start and leave
  // buttons move apart) and the active window.
  void ShowRoom();
  // LoadMembers: the views of the members on the map, then the options.
  void RefreshSeats();
  int SeatRefreshes = 0;
  // Hides the room (the caller frees it).
  void CloseRoom();
  bool IsButton(const TObject* object) const {
    for (const Tqm_Button* b : Buttons)
      if (object && b == object) return true;
    return false;
  }
  void LeaveClick();
  void StartClick();
  void MapSizeClick();
  // The own room's record; null when the number names none.
  const CrossServerGameRec* Room() const;
  // Slot k's camp box, confirm box and plate in screen pixels.
  TRect CampBox(int k) const;
  TRect ConfirmBox(int k) const;
  TRect Plate(int k) const;

 private:
  void DrawHints(int32_t mx, int32_t my);
  std::array<int32_t, 12> Pics_{};
};

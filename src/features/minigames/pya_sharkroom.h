// The room of one table of the shark race arena: up to five entrants (the
// player's name, the runner he enters and its wins and losses), seat 1 the
// host. The host removes entrants and starts the race once every seat up to
// the player limit is ready; an entrant switches his ready state. The lobby
// window keeps the room, fills it from the server's room data and closes it.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "graphics/kits/pya_hint.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;

struct TPya_RoomSeat {
  int32_t Id = 0;
  std::string RunnerName;
  uint16_t Wins = 0, Losses = 0;
  uint8_t Ready = 0;
};

class TPya_SmallMenu : public Tqm_Form {
 public:
  static constexpr size_t kRoomBytes = 144;

  TPya_SmallMenu();
  ~TPya_SmallMenu() override;
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  // The right press: the host's removal question for the row under the mouse.
  void RightMouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // The room data (144 bytes at least: a shorter payload is an error and
  // changes nothing).
  void Fill(std::string_view payload);
  void Leave();
  void ResetRows();
  void UpdateAllReady();
  void MainClick();
  void Click();
  void OnKickAnswer(bool yes);

  uint16_t TableNumber() const { return TableNo; }
  // The role id and runner name of seat 1..5.
  const TPya_RoomSeat& Seat(int32_t j) const { return Seats[static_cast<size_t>(j - 1)]; }

  uint32_t BlinkTime = 0;
  uint8_t BlinkPhase = 1;
  int32_t StartPicture1 = -1, StartPicture2 = -1, ReadyPicture1 = -1, ReadyPicture2 = -1;
  bool AllReady = false;
  bool NotReady = false;
  bool IsHost = false;
  int32_t Selected = -1;
  int32_t KickSeat = 0;
  int32_t LastSeat = 0;
  Tqm_Button* MainButton = nullptr;
  Tqm_Button* LeaveButton = nullptr;
  Tqm_Button* CloseButton = nullptr;
  bool ClosedByServer = false;
  std::array<std::array<TPya_StrList, 3>, 5> Rows;
  uint16_t TableNo = 0;
  uint8_t PlayerLimit = 0;
  uint8_t Currency = 0;
  int32_t Stake = 0;
  std::array<TPya_RoomSeat, 5> Seats;
};

// The numerals one..ten of the race windows ("一".."十"); digits for others.
std::string SharkNumeral(int32_t n);

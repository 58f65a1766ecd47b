// The shark race lobby ("斗鱼场比赛"): the arena's five race tables (number,
// host, stake, players). The player opens a free table (player limit, chip
// currency, stake) or joins an open one; the server then seats him in the
// race room, which this window keeps.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "graphics/kits/pya_hint.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;
class TPya_SmallMenu;

// A table of the lobby as the server sends it (14 bytes).
struct TPya_RaceTable {
  static constexpr size_t kBytes = 14;
  uint16_t Number = 0;  // 1..5, 0 an empty record
  uint8_t Status = 0;   // 1 the race runs
  int32_t HostId = 0;   // 0 the table is closed
  uint8_t Players = 0;
  uint8_t Limit = 0;
  uint8_t Currency = 0;
  int32_t Stake = 0;
  static TPya_RaceTable Read(std::string_view bytes);
};

class TPya_SharkRaceMenu : public Tqm_Form {
 public:
  static constexpr size_t kTables = 5;

  TPya_SharkRaceMenu();
  ~TPya_SharkRaceMenu() override;
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // Sub-codes 23..27, 29, 30, 34 and 35 of code 172.
  void HandleMessage(uint8_t subCode, std::string_view payload);
  void Open(std::string_view payload);
  void UpdateTable(const TPya_RaceTable& table);
  void ResetList();
  void SelectTable(int32_t row);
  void JoinClick();
  void Close();
  // The room left: the lobby shows again with its join button's first picture.
  void ShowAgain();
  // The race begins: the lobby and its room close without requests.
  void CloseForRace();
  // The slot 0..4 holding the table number with a host, or -1.
  int32_t SlotOfTable(uint16_t number) const;

  uint32_t BlinkTime = 0;
  uint8_t BlinkPhase = 0;
  int32_t JoinPicture1 = -1, JoinPicture2 = -1;
  bool JoinEnabled = false;
  uint16_t NewTable = 0;
  uint8_t NewLimit = 0, NewCurrency = 0;
  std::array<TPya_RaceTable, kTables> Tables;
  int32_t TableCount = 0;
  int32_t SelectedSlot = -1;
  Tqm_Button* JoinButton = nullptr;
  Tqm_Button* LeaveButton = nullptr;
  Tqm_Button* CloseButton = nullptr;
  TPya_SmallMenu* Room = nullptr;
  std::array<std::array<TPya_StrList, 4>, 6> Cells;
  uint8_t HoveredRow = 0;
  uint8_t SelectedRow = 0;
  bool ClosedByServer = false;

 private:
  void SetRowTexts(const TPya_RaceTable& table, bool fromUpdate);
  void AskLimit();
  void AskCurrency();
  void AskStake();
  void CloseRoomForServer();
};

// Makes the lobby (registered with the window manager) when there is none.
TPya_SharkRaceMenu& EnsureSharkRaceMenu();

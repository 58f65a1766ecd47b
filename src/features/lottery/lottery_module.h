#pragma once

// The lotteries (six numbers, 0 to 31, lotto, lottery words), slot machines and lucky draws,
// treasure boxes, the poke grid, the zodiac draw.
// Depends on: map, services

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/module_slot.h"

struct LabaPrizeRec;
struct Tqm_InputRegistry;

// The feature's operations: one object, built by the shell at start-up
// (BuildModules) in the listed order. Its windows and state are its own
// (lottery_state.h).
class LotteryState;
class LotteryModule : public ModuleSlot<LotteryModule> {
 public:
  LotteryModule();
  ~LotteryModule();

  // What the lotteries add to the shared windows: the command panel's
  // command that opens the lottery words' gifts. The shell registers them
  // (WireSharedWindows).
  void AddUiEntries();
  // Adds the lotteries' steps to the input router's lists (WireGameInput):
  // Esc in a number field of the numbers lottery empties the field.
  void WireInput(Tqm_InputRegistry& input);

  // The lotto's ticket window and its prize window, opened and shown for an
  // NPC's service: the window ends the NPC's action when it closes.
  void OpenTicketWindowForNpc();
  void OpenPrizeWindowForNpc();
  // The ticket window and its number picker, kept hidden between openings
  // until the program ends: freed.
  void FreeTicketWindows();
  // The lottery words' gift window closed, received word lists going to it
  // again.
  void CloseGiftWindow();
  // The lottery words' choosing and trading windows closed.
  void CloseWordWindows();
  // The zodiac draw's band and sign windows closed.
  void CloseBallWindows();
  // The poke grid's game, while it is open, ends: the leave goes to the
  // server and the window goes.
  void EndHappyPoke();

  // The slot machine: whether it is open; its spin towards a prize and the
  // prize its bonus spin will give (while it is open, else nothing).
  bool IsSlotMachineOpen() const;
  void SpinSlotMachine(uint16_t prize);
  void GiveSlotMachineBonusPrize(uint16_t prize);

  // The mall's slot machine: opened and activated after a purchase; a
  // spin's result and the double-or-nothing outcome (while it is open).
  void ActivateMallSlots();
  void TakeMallSlotsResult(uint16_t prize);
  void StartMallSlotsDoubling(uint8_t outcome);
  // The double-or-nothing offer's confirm window: the area the player chose
  // (0 while the machine is not open); the offer stops waiting while the
  // window is up and waits again when it is cancelled.
  int32_t MallSlotsDoublingChoice() const;
  void MallSlotsConfirmShown();
  void MallSlotsConfirmCancelled();

  // The online lucky draw opened with the received prizes (the role's table
  // laid out anew in a random order, the window made when absent).
  void OpenOnlineDraw(const std::array<LabaPrizeRec, 22>& prizes);
  // Whether the online lucky draw is open; a draw's result (while it is).
  bool IsOnlineDrawOpen() const;
  void TakeOnlineDrawResult(const LabaPrizeRec& prize);

  // The treasure boxes' machine opened with the received prizes; a result,
  // while the machine may be closed.
  void OpenTreasureBoxDraw(const std::array<LabaPrizeRec, 18>& prizes);
  void TakeTreasureBoxDrawResult(const LabaPrizeRec& prize);
  // The treasure boxes: the raised stake counts the keys again; the bag
  // slot of the special box that the box window, opened in special-box
  // mode, uses when it ends (while it is open).
  void TreasureBoxStakeRaised();
  void KeepSpecialBoxItem(int32_t slot);
  // The number lottery's current period as the server sends it.
  void TakeLotteryPeriod(uint16_t period);
  // The box openers' ranking as the server sends it (after the sub-code).
  void ShowBoxRanking(const std::string& payload);
  // The box openers' ranking flag as the server sends it.
  void TakeBoxRankFlag(uint8_t flag);

  // The poke grid opened (made when absent) with a board; left (the leave
  // request, then the window freed; nothing when the grid is closed).
  void OpenPokeGrid(uint16_t gameNo, uint32_t serial, const std::array<uint8_t, 100>& cells);
  void LeavePokeGrid();
  // The poke grid, while it is open: a cell's counters, a poke's result.
  void UpdatePokeCell(uint32_t serial, uint8_t column, uint8_t row, uint8_t c, uint8_t b, uint8_t a);
  void TakePokeResult(uint32_t serial, uint8_t column, uint8_t row, uint8_t outcome, uint16_t itemId,
                      uint8_t count);

  // ---- the windows other steps open
  // The slot machine of a kind (1..9) or of a ticket item (kind 10) opens,
  // made when absent.
  void OpenSlotMachine(uint16_t kindOrTicket);
  // The zodiac sign window opens for a role with 20000 in money or more.
  void OpenZodiacSignWindow();
  // The lottery ticket window opens (or the open one comes up), its first
  // field focused.
  void OpenLotteryTicketEntry();
  // The second slot-machine prize choice opens (made when absent), filled.
  void OpenSlotPrizeChoice();
  // The treasure box pop-up of a kind (0..3) shows; an open pop-up only
  // changes its kind.
  void ShowTreasureBoxPopup(uint8_t kind);
 private:
  friend class LotteryState;
  // The feature's state, made with the module and freed with it.
  std::unique_ptr<LotteryState> state_;
};

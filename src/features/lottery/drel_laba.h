// The three-reel slot machine ("拉霸"): nine prizes make the symbols, the
// lever sends a request or uses a ticket, and the server's prize stops all
// three reels on its symbol (a line) or, for a consolation prize, on three
// different symbols. Kinds 1..9 are the named event machines, kind 10 a
// ticket machine whose ticket item carries its own prizes.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/memsur.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;

struct LabaSymbolRec {
  uint16_t ItemId = 0;
  uint8_t Grade = 0;
};

class TDrel_Laba : public Tqm_Form {
 public:
  TDrel_Laba();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // Kind 1..9, or the item id of the ticket (kind 10).
  void Open(uint16_t kindOrTicket);
  void SetMachine(uint16_t ticketId);
  void FillPrizes();
  // Each reel's strip a new random order of the nine prizes, each prize's
  // large picture rendered into its symbol picture, the reels at their start.
  void BuildReels();
  // Prize i's (0..8) large item picture into SymbolPics[i]; empty when the
  // item has none.
  void LoadSymbol(size_t i);
  // The reels' counters at their start, the strips kept.
  void ResetReels();
  // The server's prize: the reels spin and stop on it.
  void StartSpin(uint16_t prize);
  void SetBonusPrize(uint16_t prize) { PendingPrize = prize; }
  bool IsNoLinePrize(uint16_t prize) const;
  // The stop of reel r (0..2) for the prize: its first strip position + 1,
  // 255 when the strip does not hold it.
  uint8_t FindStop(int r, uint16_t prize);
  // One frame of the reels' motion.
  void TickReels();
  static uint8_t ReelSpeedAt(uint16_t count);
  void PrepareBonusRound();
  void CloseClick();
  // The prize icon (0..8) at the point, -1 none.
  int32_t PrizeAt(int32_t x, int32_t y) const;
  void ShowPrizeInfo(int32_t index);

  uint8_t MachineKind = 0;
  uint8_t LeverFrame = 0, LeverBackFrame = 4;
  uint16_t MappedSymbol = 0;
  uint16_t TicketId = 0;
  uint16_t BonusPrize = 0;
  uint16_t PendingPrize = 0;
  uint32_t LeverTime = 0;
  int32_t HoverPrize = -1;
  int32_t LeverPic = -1;
  int32_t NoLinePrize = 0;
  bool Spinning = false, LeverIdle = true, ResultShown = false, LeverDone = false;
  std::string Title, Status = "开奖中...";
  Tqm_Button* CloseButton = nullptr;
  std::array<LabaSymbolRec, 9> Prizes{};
  std::array<std::string, 9> PrizeNames;
  // The prizes' 120 x 120 pictures the reels show, owned by the window.
  std::array<Tqm_PlainPic, 9> SymbolPics;
  std::array<std::array<uint8_t, 9>, 3> ReelStrip{};
  std::array<uint8_t, 3> ReelOffset{}, ReelDelay{};
  std::array<uint32_t, 3> ReelLast{};
  std::array<uint16_t, 3> ReelCount{};
  std::array<uint8_t, 3> ReelSymbol{}, ReelStop{}, ReelSpeed{};
  std::array<bool, 3> ReelStopped{};
  std::string PrizeName;
};

// Opens the machine of a kind (1..9) or a ticket item (kind 10): made when
// absent.
void OpenDrelLaba(uint16_t kindOrTicket);

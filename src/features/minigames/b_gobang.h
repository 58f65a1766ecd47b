// The five-in-a-row board of a game table: the Go board's geometry, but the
// client judges the game itself: after every stone it looks for five in a
// row through it, the mover reports a five it finds and the server confirms
// the winner (code 184 sub-codes 110..114). Each move has a time limit in
// seconds; the five stones of a won row blink.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "features/minigames/b_boardmatch.h"

class TB_Timer;

class TB_GoBang : public TB_BoardMatch {
 public:
  TB_GoBang();
  ~TB_GoBang() override;

  // ---- the server's messages -------------------------------------------------------
  void StartGame(uint8_t mode, int32_t score0, int32_t score1);  // 110
  // 111: false when the point is off the board (the message is dropped).
  bool PlaceStone(uint8_t seat, uint8_t x, uint8_t y, uint8_t colour);
  void SetUsedTime(uint8_t seat, uint16_t seconds);
  void FiveConfirmed(uint8_t seat);  // 112

  // ---- the player -------------------------------------------------------------------
  void MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  void OnAnswer(bool yes, int32_t tag) override;
  void SetRunning(bool flag) override;
  void SetTurn(int seat);
  void TimeUp(int32_t seat);
  void Draw(Tqm_MenuHandler& handler);

  // Five stones of the colour in a line through (x, y): the direction
  // (0 down the column, 1 rising diagonal, 2 along the row, 3 falling
  // diagonal) and the five points, in line order; -1 when none.
  struct Five {
    int32_t Direction = -1;
    std::array<std::array<int32_t, 2>, 5> Cells{};
  };
  static Five FindFiveOn(const Board& board, int32_t x, int32_t y, uint8_t colour);
  // FindFiveOn on this board; a five found starts its stones blinking.
  int32_t FindFive(int32_t x, int32_t y, uint8_t colour);
  void StartFlash(int32_t x, int32_t y);
  void UpdateFlash();
  void ShowPendingResult();

  std::array<uint32_t, 2> MoveCounts{};
  std::array<std::unique_ptr<TB_Timer>, 2> SeatTimers;
  std::vector<std::unique_ptr<TB_Timer>> FlashTimers;  // a slot may be empty
  bool ResultPending = false;
  uint32_t ResultStart = 0;
  uint16_t ResultDelay = 3000;
  uint8_t Winner = 0;

 private:
  void CountMove(int seat);
  void FlashDone(int32_t tag);
  void ResetSeatTimers();
  std::vector<int32_t> flashesDone_;
};

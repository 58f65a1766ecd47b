// The Go board of a game table: two players on a 19 x 19 board. The server
// judges every move, capture, ko point and the end; the board lets the
// player click an empty point in the own turn (refusing the marked ko
// point), sends the move and applies what the server sends back (code 184
// sub-codes 100..106). Per seat it keeps a clock for the current block of
// 25 moves, the moves left in the block and the captured stones.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "features/minigames/b_boardmatch.h"

class TB_GoGame : public TB_BoardMatch {
 public:
  TB_GoGame();
  ~TB_GoGame() override;

  // ---- the server's messages -------------------------------------------------------
  void StartGame(uint8_t mode, int32_t score0, int32_t score1);  // 100
  // 101: false when the point is off the board (the ko mark is cleared
  // first, nothing else changes).
  bool PlaceStone(uint8_t seat, uint8_t x, uint8_t y, uint8_t colour);
  void SetUsedTime(uint8_t seat, uint16_t seconds);
  void RemoveStones(std::string_view pairs);  // 102
  void Passed(uint8_t passer);                 // 103: seat + 1
  void SetKoPoint(std::string_view payload);   // 106

  // ---- the player -------------------------------------------------------------------
  void MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  void PassClick();
  void OnAnswer(bool yes, int32_t tag) override;
  void SetTurn(int seat);
  void TickClocks();
  void Draw(Tqm_MenuHandler& handler);

  // minutes, ":", two-digit seconds
  static std::string ClockText(int32_t remainingMs);

  std::array<bool, 2> TurnFlags{};
  std::array<int32_t, 2> Remaining{};
  std::array<uint32_t, 2> LastTick{};
  std::array<uint32_t, 2> MovesLeft{};
  std::array<uint32_t, 2> Captures{};
  bool KoSet = false;
  uint8_t KoX = 0, KoY = 0;
  std::unique_ptr<TB_SGameBtn> PassButton;
  std::unique_ptr<TB_SGameBtn> AbortButton;

 private:
  void CountMove(int seat);
  void WriteCaptures();
};

// What the received messages keep that no window or game object owns: the
// reward flags, storage lists, sacred beasts, the pet bag and the
// other small records the server sends, read by the handlers and by the
// hooks the shell installs.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Tqm_ReceivedState {
 public:
  Tqm_ReceivedState() = default;
  Tqm_ReceivedState(const Tqm_ReceivedState&) = delete;
  Tqm_ReceivedState& operator=(const Tqm_ReceivedState&) = delete;

  // ---- the game clock and the jade effects -----------------------------------
  // The value of the game-clock message (0x33); the item rules compare it.
  uint32_t ServerValue = 0;

  // ---- status flags -----------------------------------------------------------
  // Set while the player takes part in a contest: attacking another player
  // and discarding items are refused.
  uint8_t InContest = 0;
  // Set while a safe trade is pending: the safe-trade command does nothing.
  uint8_t TradePending = 0;

  // ---- feature families' state (handlers/stage_services.cpp, rewards.cpp) -----
  // Players whose rank titles are hidden (code 169 sub-code 208): at most
  // 200 ids, the first HiddenTitleCount in use.
  static constexpr int kHiddenTitleMax = 200;
  std::array<int32_t, kHiddenTitleMax> HiddenTitleIds{};
  int32_t HiddenTitleCount = 0;
  // True when the id is one of the first HiddenTitleCount hidden-title ids.
  bool IsIdListed(int32_t id) const;

  // ---- the slow effect of item 27173 (handlers/men.cpp) ------------------------
  // Set while the own character wears item 27173: the own fighter walks half
  // as far in battle (and its lightness art reaches half as far).
  // SlowMoveSavedRange is the move range the fighter had before (0 none).
  uint8_t SlowMove = 0, SlowMoveSavedRange = 0;

  // ---- organisations and questions ---------------------------------------------
  // The free-fight notice was asked during this run: it is not asked again.
  uint8_t FreePkNoticeShown = 0;
};

// What the received messages keep that no window or game object owns: the
// rankings, reward flags, storage lists, sacred beasts, the pet bag and the
// other small records the server sends, read by the handlers and by the
// hooks the shell installs.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/minigames/pya_petshark.h"

class Tqm_ReceivedState {
 public:
  Tqm_ReceivedState() = default;
  Tqm_ReceivedState(const Tqm_ReceivedState&) = delete;
  Tqm_ReceivedState& operator=(const Tqm_ReceivedState&) = delete;

  // ---- rankings and the practice ground -------------------------------------
  // The three ranking entries (1..3; element 0 unused): the holder's name and
  // the side of its statue (1 or 2; 0 none).
  struct RankEntry {
    std::string Name;
    uint8_t Side = 0;
  };
  std::array<RankEntry, 4> RankEntries{};

  // ---- the game clock and the jade effects -----------------------------------
  // The value of the game-clock message (0x33); the item rules compare it.
  uint32_t ServerValue = 0;

  // ---- status flags -----------------------------------------------------------
  // Set while the player takes part in a contest: attacking another player
  // and discarding items are refused.
  uint8_t InContest = 0;

  // ---- feature families' state (handlers/stage_services.cpp, rewards.cpp) -----
  // Players whose rank titles are hidden (code 169 sub-code 208): at most
  // 200 ids, the first HiddenTitleCount in use.
  static constexpr int kHiddenTitleMax = 200;
  std::array<int32_t, kHiddenTitleMax> HiddenTitleIds{};
  int32_t HiddenTitleCount = 0;
  // True when the id is one of the first HiddenTitleCount hidden-title ids.
  bool IsIdListed(int32_t id) const;

  // ---- the Q-pets and mounts (handlers/pet_bag.cpp, mounts.cpp) ---------------
  // The player's pet shark (code 172).
  TPya_PetShark PetShark;
  TPya_OwnSharkLink PetSharkLink{PetShark};  // OwnPetShark while this state lives

  // ---- the slow effect of item 27173 (handlers/men.cpp) ------------------------
  // Set while the own character wears item 27173: the own fighter walks half
  // as far in battle (and its lightness art reaches half as far).
  // SlowMoveSavedRange is the move range the fighter had before (0 none).
  uint8_t SlowMove = 0, SlowMoveSavedRange = 0;

  // ---- organisations and questions ---------------------------------------------
  // The three contested positions of map 2800 as received (45 bytes each:
  // byte 28 the holding side 0..2, bytes 29..44 the holder's name as a
  // short text); RankEntries 1..3 follow them.
  std::array<std::array<uint8_t, 45>, 3> ContestedPositions{};
  // The free-fight notice was asked during this run: it is not asked again.
  uint8_t FreePkNoticeShown = 0;
};

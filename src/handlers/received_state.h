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
#include "features/pets/qm_petbag.h"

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

  // ---- feature families' state (handlers/events169.cpp, rewards.cpp) ----------
  // Players whose rank titles are hidden (code 169 sub-code 208): at most
  // 200 ids, the first HiddenTitleCount in use.
  static constexpr int kHiddenTitleMax = 200;
  std::array<int32_t, kHiddenTitleMax> HiddenTitleIds{};
  int32_t HiddenTitleCount = 0;
  // True when the id is one of the first HiddenTitleCount hidden-title ids.
  bool IsIdListed(int32_t id) const;

  // ---- the Q-pets and mounts (handlers/pet_bag.cpp, mounts.cpp) ---------------
  // The items the own Q-pet carries (code 183 sub-codes 35..38).
  Tqm_PetBag PetBag;
  void PetBagAdd(uint16_t id, uint16_t word, uint8_t byte) { PetBag.Add(id, word, byte); }
  void PetBagRemove(uint16_t id, uint16_t word, uint8_t byte) { PetBag.Remove(id, word, byte); }
  void PetBagSetByte(uint16_t id, uint16_t word, uint8_t byte) { PetBag.SetByte(id, word, byte); }
  // The player's pet shark (code 172).
  TPya_PetShark PetShark;
  TPya_OwnSharkLink PetSharkLink{PetShark};  // OwnPetShark while this state lives

  // ---- rewards ------------------------------------------------------------------
  // Reward flag sets (code 169 sub-code 151). Flag n (from 1) lives in byte
  // (n - 1) / 8 at bit n % 8, bit 0 the lowest: flag 8 is bit 0 of byte 0.
  std::array<uint8_t, 5> FlagSet40{};         // flags 1..40
  std::array<uint8_t, 800> CollectedCards{};  // flags 1..6400
  std::array<uint8_t, 50> ClaimedCardSets{};  // flags 1..400
  struct RewardSlot {
    uint8_t Kind = 0;
    uint16_t Value = 0;
  };
  std::array<RewardSlot, 5> RewardSlots{};  // entries 1..5 at 0..4
  std::array<uint8_t, 7> RewardBytes{};
  // The byte with only that bit on (set) or only that bit off.
  static uint8_t BitMask(bool set, int bit);
  // Flag numbers outside a set (0, or above its size): a get answers false,
  // a set does nothing.
  bool GetFlag40(int n) const;
  void SetFlag40(int n, bool value);
  bool GetCardFlag(int n) const;
  void SetCardFlag(int n, bool value);
  bool GetCardSetFlag(int n) const;
  void SetCardSetFlag(int n, bool value);
  // Entry i (1..5) of RewardSlots; raises "invalid index" outside.
  const RewardSlot& GetRewardSlot(int i) const;

  // ---- pills and the auction ----------------------------------------------------
  // The inner pill (五行内丹) as the server sent it (29 bytes; code 189
  // sub-code 69). At 0-based 4 its element, 5..6 its level, 7 its grade
  // (recomputed from the level), 8..11 its value, 12 the relaxed flag, 17
  // the strengthening level.
  std::array<uint8_t, 29> InnerPill{};
  // Set when a battle start or the activity reset closed the auction
  // window; the auction handlers clear it.
  uint8_t AuctionInterrupted = 0;

  // ---- the slow effect of item 27173 (handlers/men.cpp) ------------------------
  // Set while the own character wears item 27173: the own fighter walks half
  // as far in battle (and its lightness art reaches half as far).
  // SlowMoveSavedRange is the move range the fighter had before (0 none).
  uint8_t SlowMove = 0, SlowMoveSavedRange = 0;

  // ---- the partner link (handlers/pills.cpp) ----------------------------------
  // The character whose partner invitation is asked (code 179 sub-code 1).
  uint32_t PartnerInviterId = 0;

  // ---- sacred beasts ------------------------------------------------------------
  // The money of one feeding unit of the organisation's holy beast (the
  // rank view shows it).
  int32_t BeastFeedingPerUnit = 0;
  // The sea headquarters' sacred beast while its feeding window is closed:
  // kind and feeding value (-1 until the first message). The kind is its
  // level 0..5, which the practice ground's beast on map 2885 shows.
  uint8_t SeaBeastKind = 0;
  int32_t SeaBeastFeeding = -1;

  // ---- storage lists (handlers/storage.cpp) -----------------------------------
  // One stored item: item id, the item's own word and byte, count and name.
  struct StoredItemRow {
    uint16_t ItemId = 0;
    uint16_t Word = 0;
    uint8_t Byte = 0;
    uint16_t Count = 0;
    std::string Name;
  };
  static constexpr size_t kStrongBoxRowMax = 5000;
  static constexpr size_t kStorageBoxRowMax = 100;
  std::vector<StoredItemRow> StrongBoxRows;   // row k at k - 1
  std::vector<StoredItemRow> StorageBoxRows;  // ascending item ids
  // The 1-based row the player chose in the strongbox (or logistics) list
  // and in the storage box list; written by the lists' choice.
  int32_t ChosenStorageRow = 0;
  int32_t ChosenBoxRow = 0;
  // 1 when the last logistics-user request authorised, else a withdrawal.
  uint8_t AuthoriseAction = 0;

  // ---- organisations, teaching and questions -----------------------------------
  // The teaching partner (code 185 sub-codes 16 and 17) and his name.
  int32_t TeachPartnerId = 0;
  std::string TeachPartnerName;
  // The school traits (code 185 sub-code 28): received, and the ten values
  // (毒, 医, 刀, 剑, 拳掌, 鞭, 棍, 刺术, 暗器, 枪).
  uint8_t SchoolTraitsReceived = 0;
  std::array<int16_t, 10> SchoolTraits{};
  // The three contested positions of map 2800 as received (45 bytes each:
  // byte 28 the holding side 0..2, bytes 29..44 the holder's name as a
  // short text); RankEntries 1..3 follow them.
  std::array<std::array<uint8_t, 45>, 3> ContestedPositions{};
  // The free-fight notice was asked during this run: it is not asked again.
  uint8_t FreePkNoticeShown = 0;
};

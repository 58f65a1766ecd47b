// The reward records the server keeps the client up to date with (code 169
// sub-code 151): the flag sets, the collected cards and claimed card sets,
// the reward slots and bytes.
#pragma once
#include <array>
#include <cstdint>

class Tqm_RewardRecords {
 public:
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
};

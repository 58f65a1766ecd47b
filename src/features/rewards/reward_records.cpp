/*
 * Keeps numbered yes/no flags packed eight to a byte and gives access to the reward slots, all
 * counted from 1. The flag accessors share GetBit and SetBit, which ignore numbers out of range.
 */
#include "features/rewards/reward_records.h"

#include <stdexcept>

namespace {

template <size_t N>
bool GetBit(const std::array<uint8_t, N>& set, int n) {
  // The byte comes from n - 1 but the bit from n % 8: flag 1 is bit 1 of byte 0, flag 8 is bit 0
  // of the same byte, flag 9 is bit 1 of byte 1.
  if (n < 1 || n > static_cast<int>(N) * 8) return false;
  return (set[static_cast<size_t>(n - 1) / 8] & Tqm_RewardRecords::BitMask(true, n % 8)) != 0;
}

template <size_t N>
void SetBit(std::array<uint8_t, N>& set, int n, bool value) {
  if (n < 1 || n > static_cast<int>(N) * 8) return;
  uint8_t& byte = set[static_cast<size_t>(n - 1) / 8];
  if (value) {
    byte |= Tqm_RewardRecords::BitMask(true, n % 8);
  } else {
    byte &= Tqm_RewardRecords::BitMask(false, n % 8);
  }
}

}  // namespace

uint8_t Tqm_RewardRecords::BitMask(bool set, int bit) {
  const uint8_t on = static_cast<uint8_t>(1u << (bit & 7));
  return set ? on : static_cast<uint8_t>(~on);
}

bool Tqm_RewardRecords::GetFlag40(int n) const { return GetBit(FlagSet40, n); }
void Tqm_RewardRecords::SetFlag40(int n, bool value) { SetBit(FlagSet40, n, value); }
bool Tqm_RewardRecords::GetCardFlag(int n) const { return GetBit(CollectedCards, n); }
void Tqm_RewardRecords::SetCardFlag(int n, bool value) { SetBit(CollectedCards, n, value); }
bool Tqm_RewardRecords::GetCardSetFlag(int n) const { return GetBit(ClaimedCardSets, n); }
void Tqm_RewardRecords::SetCardSetFlag(int n, bool value) { SetBit(ClaimedCardSets, n, value); }

const Tqm_RewardRecords::RewardSlot& Tqm_RewardRecords::GetRewardSlot(int i) const {
  // Unlike the flags, a bad index throws, as there is no slot to return a reference to.
  if (i < 1 || i > static_cast<int>(RewardSlots.size())) throw std::out_of_range("invalid index");
  return RewardSlots[static_cast<size_t>(i - 1)];
}

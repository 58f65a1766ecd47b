// Code 184 sub-code 13: a check-in code and its pass phrase (10 and 20
// characters) in the bonus popup.
#include <string>

#include "features/rewards/rewards_received.h"
#include "features/rewards/drel_bonus.h"

void OnBonusWindow(const std::string& rest) { OpenBonusPopup(3, rest); }
// The reward flag sets, the card collection and the reward notices of code
// 169 sub-code 151.
#include <array>
#include <stdexcept>
#include <string>

#include "features/rewards/rewards_received.h"
#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "base/server_clock.h"
#include "features/lottery/lottery_module.h"
#include "features/rewards/rewards_module.h"
#include "features/rewards/rewards_state.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

template <size_t N>
void CopyWhole(std::array<uint8_t, N>& set, FieldReader& r, const char* field) {
  const std::string_view bytes = r.NextBytes(N, field);
  for (size_t i = 0; i < N; ++i) set[i] = static_cast<uint8_t>(bytes[i]);
}

// The choice list of the kind, with the text (the lists show it).
void ShowRewardChoiceList(uint8_t kind, const std::string& text) {
  if (RewardsHooks.ShowChoiceList) RewardsHooks.ShowChoiceList(0, kind, text);
}

}  // namespace

// 151: the second code byte S (45..60) chooses the branch; after it the
// choice list of kind S shows the rest (kinds above 46 have no list). Any
// other S opens the choice list of that kind with the whole payload.
void OnRewardMessage(const std::string& rest) {
  FieldReader r(rest, "reward message (169/151)");
  const uint8_t s = r.NextU8("second code");
  switch (s) {
    case 45: {
      const uint8_t i = r.NextU8("card value index");
      if (i == 0) throw TFieldError("reward message (169/151): card value index 0 outside 1..6");
      if (i <= 6) {
        const uint16_t value = r.NextU16("card value");
        if (qm_Role1) qm_Role1->CardValues[static_cast<size_t>(i - 1)] = value;
        return;
      }
      // Index 7 carries the seventh value when the message holds it; any
      // index from 7 on opens the list.
      if (i == 7 && r.Has(2)) {
        const uint16_t value = r.NextU16("card value");
        if (qm_Role1) qm_Role1->CardValues[6] = value;
      }
      break;
    }
    case 46:
      CopyWhole(RewardsState::Of(RewardsModule::Get()).Rewards.FlagSet40, r, "flag set 40");
      break;
    case 47: {
      const uint16_t n = r.NextU16("flag number");
      const uint8_t v = r.NextU8("flag value");
      RewardsState::Of(RewardsModule::Get()).Rewards.SetFlag40(n, v != 0);
      break;
    }
    case 48:
      for (Tqm_RewardRecords::RewardSlot& slot : RewardsState::Of(RewardsModule::Get()).Rewards.RewardSlots) {
        slot.Kind = r.NextU8("reward slot kind");
        slot.Value = r.NextU16("reward slot value");
      }
      break;
    case 49: {
      const uint8_t i = r.NextU8("reward slot index");
      const uint8_t a = r.NextU8("reward slot kind");
      const uint16_t b = r.NextU16("reward slot value");
      if (i < 1 || i > 5) return;
      RewardsState::Of(RewardsModule::Get()).Rewards.RewardSlots[static_cast<size_t>(i - 1)] = {a, b};
      break;
    }
    case 50:
      if (r.NextU8("result") == 1) AddNote("你已经拿过了!!", 0);
      break;
    case 51:
      // Bits 1..32 counted upward from bit 0 of the first byte: flags 1..7,
      // 9..32 and 40 go off; 8 and 33..39 stay.
      for (int bit = 1; bit <= 32; ++bit)
        RewardsState::Of(RewardsModule::Get()).Rewards.FlagSet40[static_cast<size_t>(bit / 8)] &= Tqm_RewardRecords::BitMask(false, bit % 8);
      break;
    case 52:
      CopyWhole(RewardsState::Of(RewardsModule::Get()).Rewards.CollectedCards, r, "collected cards");
      break;
    case 53:
      RewardsState::Of(RewardsModule::Get()).Rewards.SetCardFlag(r.NextU16("card number"), true);
      break;
    case 54:
      CopyWhole(RewardsState::Of(RewardsModule::Get()).Rewards.ClaimedCardSets, r, "claimed card sets");
      break;
    case 55:
      RewardsState::Of(RewardsModule::Get()).Rewards.SetCardSetFlag(r.NextU16("card set number"), true);
      break;
    case 56:
      if (r.NextU8("result") == 0) AddNote("领取成功", 0);
      break;
    case 57:
      CopyWhole(RewardsState::Of(RewardsModule::Get()).Rewards.RewardBytes, r, "reward bytes");
      break;
    case 58: {
      const uint16_t item = r.NextU16("item id");
      LotteryModule::Get().SpinSlotMachine(item);
      break;
    }
    case 59:
      if (r.NextU8("result") == 0) AddNote("使用成功", 0);
      break;
    case 60: {
      const double when = r.F64(r.Position(), "server date and time");
      ServerDateTimeStamp = qm_NowTime;
      ServerDateTime = when;
      break;
    }
    default:
      // Any other first byte names a choice list kind that reads the whole
      // payload, the kind byte included.
      ShowRewardChoiceList(s, rest);
      return;
  }
  ShowRewardChoiceList(s, std::string(r.Rest(r.Position())));
}

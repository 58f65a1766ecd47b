#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/module_slot.h"

// Rewards: the daily login, card sets, item exchange, referral bonuses and gift packs.
// Depends on: items, lottery, services, skills

// What the rewards ask of the features built after them, which set it when
// they make their state. Unset, no choice list is shown.
struct TRewardsHooks {
  // The shared choice window with a local list (mode, list kind, text).
  std::function<void(int32_t mode, int32_t kind, const std::string& text)> ShowChoiceList;
};
extern TRewardsHooks RewardsHooks;

// The feature's operations: one object, built by the shell at start-up
// (BuildModules) in the listed order. Its windows and state are its own
// (rewards_state.h).
class RewardsState;
class RewardsModule : public ModuleSlot<RewardsModule> {
 public:
  RewardsModule();
  ~RewardsModule();

  // The daily login window and the item exchange window opened.
  void OpenDailyLogin();
  // The server's timed-items notice: unless reward flag 10 is set, the
  // daily-login window opens while the reward record of kind 5 holds a
  // value above 0.
  void OfferDailyLoginOnNotice();
  void OpenItemExchange();
  // The daily login, the item exchange and the card windows closed.
  void CloseRewardWindows();
  // The referral bonus asks for the referrer by number or by name.
  void AskReferrer(bool byName);
 private:
  friend class RewardsState;
  // The feature's state, made with the module and freed with it.
  std::unique_ptr<RewardsState> state_;
};

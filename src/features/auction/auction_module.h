#pragma once

// The auction house, the stored-value card market.
// Depends on: items, services, trade

#include <cstdint>
#include <memory>
#include <string>

#include "base/module_slot.h"

// The feature's operations: what the rest of the program asks of it. Built
// by the shell at start-up (BuildModules) in the listed order; its state
// (features/auction/auction_state.h) is the feature's own.
class AuctionState;
class AuctionModule : public ModuleSlot<AuctionModule> {
 public:
  // ---- the shell's wiring ----
  // What the auction feature adds to the shared windows (ui/registries.h):
  // the command panel's auction command.
  // The shell registers them (WireSharedWindows).
  void AddUiEntries();

  AuctionModule();
  ~AuctionModule();

  // The auction window is open.
  bool IsAuctionOpen() const;
  // The auction window closes: the server is told, its windows go and its
  // state is freed.
  void CloseAuction();
  // A battle start, the activity reset or a tournament's waiting room closes
  // an open auction window (CloseAuction: the server is told, its windows
  // and its state go, the pooled items are released) and marks the close:
  // bid floors are ignored until one of the sale results 4 to 7 clears the
  // mark. The batches already offered still get their results, which need
  // no state. False, and nothing done, when the window is not open.
  bool InterruptAuction();
  // The name of an item in the item table (empty for an unknown id).
  std::string ItemName(uint16_t itemId) const;
  // The auction's state is there (the auction house is in use).
  bool IsAuctionInUse() const;
  // A channel's bid floor (channels 1..4).
  void SetChannelBidFloor(uint8_t channel, uint8_t floor);
  // The ranks of the own sales, while they are shown, take a sale of the
  // channel (the item's name, or none).
  void ShowOwnSaleRank(uint8_t channel, const std::string& name);
 private:
  friend class AuctionState;
  // The feature's state, made with the module and freed with it.
  std::unique_ptr<AuctionState> state_;
};

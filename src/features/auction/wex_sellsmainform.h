// The auction window: the four channels side by side (sale item with its
// picture, bidder, bid floor, price and the next five sale items; a bid and
// a sell button each), and a link that asks where the own queued sale items
// stand; the answer fills the rank pop-up, which the window keeps up to date
// as the channels' sale items advance. One instance while the auction state
// exists; a battle start closes it (CloseAuction).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_popform.h"

class TWex_SellsMainForm;

// An item cell of the auction windows: a bag cell (kind 0) or a pool cell
// (kind 1) of the batch selection window, or a channel's sale item
// picture (kind 2). A cell without an item is drag-locked and shows nothing.
class Wex_SellsItemImage : public Tqm_Image {
 public:
  static constexpr uint8_t kBagCell = 0, kPoolCell = 1, kSaleItem = 2;
  Wex_SellsItemImage(Tqm_GrBasic* parent, uint8_t kind, int32_t column, int32_t row);
  void Paint() override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // The right button: a bag cell asks for a quantity.
  void RightMouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // The item shown now (item id 0: none) and, for a bag cell, its entry.
  struct Shown {
    uint16_t ItemId = 0, Word = 0;
    uint8_t ItemByte = 0;
    int32_t Entry = -1;
  };
  Shown Item() const;

  uint8_t Kind;
  int32_t Column, Row;
  bool Hovering = false;
  bool InfoShown = false;
  uint32_t HoverStart = 0;
};

// One line of a channel's rank list: an own sale item and its place in
// the channel's queue (0: selling now).
struct TMySellLine {
  std::string Name;
  int32_t Rank = 0;
  // "%-22s%3s" of the name and the rank.
  std::string Text() const;
};

// The rank pop-up: the combined list, channel header lines in white.
class TDrel_MySellPop : public TDrel_PopForm {
 public:
  explicit TDrel_MySellPop(TWex_SellsMainForm* owner);
  void CreateControls() override;
  void Draw(Tqm_MenuHandler& handler) override;

  TWex_SellsMainForm* Owner;
};

class TWex_SellsMainForm : public Tqm_Form {
 public:
  static constexpr int32_t kRankQueryGapMs = 3000;
  TWex_SellsMainForm();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  // Inside the link: the rank query (0x94 0x13), at most once in 3 s.
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // Makes the window modal and active.
  void Activate();
  // The sell button of channel 0..3: the batch selection window (made
  // when missing), then the channel chosen.
  void SellClick(int32_t channel);
  // A channel's sale item changed (empty name) or an own batch was queued
  // (the batch's item name); see the rank rules in the source.
  void UpdateMySellRanks(int32_t channel, const std::string& name);
  // A rank answer begins: the channel lists and the combined list empty.
  void ClearMySells();
  // One own sale of the rank answer: its item's name and rank in channel 1..4.
  void AddMySell(uint8_t channel, std::string name, uint8_t rank);
  // The rank answer has filled the channel lists: rebuild, count, pop up.
  void ShowMySells();
  void RebuildMySellList();
  // The index (0..4) of the only upcoming sale item of channel 1..4 named
  // so, else 0.
  int32_t FindUpcoming(int32_t channel, const std::string& name) const;
  bool RankPopVisible() const;

  Tqm_Button* CloseButton = nullptr;  // children: freed with the window
  std::array<Tqm_Button*, 4> BidButtons{};
  std::array<Tqm_Button*, 4> SellButtons{};
  std::array<Wex_SellsItemImage*, 4> SaleItems{};
  uint32_t LastRankQuery = 0;
  bool RankQueried = false;
  std::array<int32_t, 4> HeaderRows{-1, -1, -1, -1};
  TDrel_MySellPop* RankPop = nullptr;  // registered with the window manager
  std::array<std::vector<TMySellLine>, 4> ChannelLists;
  std::vector<std::string> Combined;
};

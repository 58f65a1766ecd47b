// The safe trade between two players ("安全交易"). The server decides
// everything: the client asks (puts an item in, takes it back, offers an
// amount, confirms, answers the completion question) and applies what the
// server echoes. Items leave the role's bags only on the server's echo of the
// put; the partner's goods reach the role only on the completion.
//
// `Wex_PlayerTradeHandle` is the trade's state (one, held by PlayerTrade
// while a trade is open); `Wex_PlayerTradeItemForm` its modal window.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "ui/qm_bagtabsform.h"

class Tqm_Button;
class Wex_PlayerTradeItemForm;

// One cell of an offer: an item of the role's bags (id 0 = empty). Slots
// filled from the server carry state 0.
struct Wex_TradeSlot {
  uint16_t ItemId = 0;
  uint16_t Word = 0;
  uint8_t ItemByte = 0;
  uint8_t State = 0;
};

// One item cell of the trade window: a bag cell (kind 0) shows a slot of
// the current tab, an own (1) or partner (2) offer cell a slot of the
// offer. A cell without an item is drag-locked and shows nothing; an item
// cell drags its item, and the end of the drag goes to the window.
class Wex_PlayerTradeItemImage : public Tqm_Image {
 public:
  Wex_PlayerTradeItemImage(Wex_PlayerTradeItemForm* form, uint8_t kind, int32_t column, int32_t row);
  void Paint() override;
  void MouseEnter() override;
  void MouseLeave() override;
  // The item the cell shows now (id 0: none).
  Wex_TradeSlot Shown() const;

  Wex_PlayerTradeItemForm* Form;
  uint8_t Kind;
  int32_t Column, Row;
  bool Hovering = false;
  bool InfoShown = false;
  uint32_t HoverStart = 0;
};

class Wex_PlayerTradeItemForm : public Tqm_BagTabsForm {
 public:
  Wex_PlayerTradeItemForm();
  void Paint() override;
  // The selected bag tab is drawn over its neighbours.
  void Draw(Tqm_MenuHandler& handler) override;

  // The confirm button: answer 1, then the little ghost leaves when its
  // charm is no longer carried.
  void ConfirmClick();
  // The second button: answer 2 (the confirmation withdrawn).
  void UnconfirmClick();
  // The close button: answer 0; the window goes when the server cancels.
  void CloseClick();
  // The money button: the previous offer comes back locally and the amount
  // is asked for; MoneyEntered answers.
  void MoneyClick();
  void MoneyEntered(bool ok, int32_t amount);
  void CoinsClick();
  void CoinsEntered(bool ok, int32_t coins);
  void PointsClick();
  void PointsEntered(bool ok, int32_t points);
  // An item dragged out of bag tab 1..4 at the slot: asks the server to put
  // it into the offer when it may be traded (a note says why not).
  void OfferBagItem(int32_t tab, int32_t slot);
  // An own offer cell (grid index 0..11) dragged back: asks the server to
  // take it back; the cell stays filled until the echo.
  void TakeBackItem(int32_t index);
  // The end of a cell's drag: a bag cell offers its item, an own offer cell
  // takes its item back, a partner cell does nothing (nor anything for a
  // game master's own id).
  void ItemDropped(const Wex_PlayerTradeItemImage& cell);
  // The container slot a bag cell shows (-1 past the container's end).
  int32_t BagSlotOf(int32_t column, int32_t row) const;

  // The amusement coins and training points of both sides, as echoed.
  uint32_t OwnCoins = 0, PartnerCoins = 0;
  uint16_t OwnPoints = 0, PartnerPoints = 0;

  Tqm_Button* ConfirmButton = nullptr;  // children: freed with the window
  Tqm_Button* MoneyButton = nullptr;
  Tqm_Button* PointsButton = nullptr;
  Tqm_Button* CoinsButton = nullptr;
  Tqm_Button* CloseButton = nullptr;
};

class Wex_PlayerTradeHandle {
 public:
  static constexpr int kSlots = 12;  // 2 columns of 6, column 0 first

  // Makes the window, registers it, shows it and makes it modal; the own
  // name is the role's.
  Wex_PlayerTradeHandle();
  // Names both sides: 351..360 are "GM" and the id, others the online
  // player's name; the partner is whichever is not the own name.
  void SetNames(int32_t requesterId, int32_t targetId);

  // The server's echoes of an item moved (id, second word, item-table byte).
  void OwnItemPut(uint16_t id, uint16_t word, uint8_t itemByte);
  void OwnItemTakenBack(uint16_t id, uint16_t word, uint8_t itemByte);
  void PartnerItemPut(uint16_t id, uint16_t word, uint8_t itemByte);
  void PartnerItemRemoved(uint16_t id, uint16_t word, uint8_t itemByte);
  // The partner's money and items go to the role.
  void Complete();
  // Every own offered item back into the bags (the slots stay).
  void ReturnOwnItems();
  // The yes/no question (kind 929) before the trade completes.
  void AskCompletion();
  static void CompletionAnswered(uint8_t answer);

  std::array<Wex_TradeSlot, kSlots> Own{};
  std::array<Wex_TradeSlot, kSlots> Partner{};
  int32_t OwnCount = 0, PartnerCount = 0;
  uint32_t OwnMoney = 0;      // the amount the player last entered
  uint32_t PartnerMoney = 0;  // as the server last reported it
  std::string OwnName, PartnerName;
  std::string StatusText;
};

// The dialog kind of the completion question.
constexpr int32_t kTradeCompletionQuestion = 929;

// Ends the open trade without completing it: the own money offer and items
// come back, the window is removed and hidden, the state freed.
void AbandonPlayerTrade();
// Frees the open trade's state and removes its window (nothing returned).
void ClosePlayerTrade();
// The name of a trade side: "GM" and the id for 351..360, else the online
// player's name (empty when unknown).
std::string PlayerTradeName(int32_t id);
// Replaces every GBK full-width space (A1 40) of a name by a middle dot (A1 B7).
std::string PlayerTradeDisplayName(const std::string& name);

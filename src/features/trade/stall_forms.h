// The windows of the portable stall. Each stall kind has the same five
// windows built from one behaviour: the set-up window (bag and stall side
// by side, four commands), the price list with its price input, the hawking
// sentences, the buying window for another player's stall and (timed stall
// only) the stall money withdrawal. The TB_ classes serve the trade-level
// stall, the TK_ classes the timed stall; one instance of each at a time.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "features/trade/stall_rules.h"
#include "graphics/widgets/qm_grbasic.h"
#include "world/qm_role.h"

class TB_ListBox;
class TDrel_Grid;
class Tqm_Button;
class Tqm_Editor;

// ---- the set-up window --------------------------------------------------------------
class TStallInOutItemForm : public Tqm_Form {
 public:
  explicit TStallInOutItemForm(StallKind kind);
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // Refreshes the list, makes the window active and modal.
  void Show();
  void RefreshStallList();
  // Brings the row of a stall entry in line with it; with returnToBag the
  // pieces the row loses come back to the bag grid.
  void UpdateStallRow(const StallItemRec& entry, bool returnToBag);
  void ApplyConfirmedPrice(uint16_t itemId, uint16_t word);
  // 0 prices, 1 hawking text, 2 set the stall up, 3 close it, 5 withdraw
  // the stall money (timed stall).
  void RunCommand(int32_t n);
  void PutOneItem(uint16_t itemId, uint16_t word, uint8_t itemByte, int32_t cell);
  void AskPutCount(uint16_t itemId, uint16_t word, uint8_t itemByte);
  void OnPutCount(bool ok, int32_t number);
  void TakeOneItem(int32_t row);
  void AskTakeCount(int32_t row);
  void OnTakeCount(bool ok, int32_t number);
  void ShowRowInfo(int32_t row);
  // The caption under the window manager's mouse (command number), or -1.
  int32_t CaptionAtMouse() const;

  struct Caption {
    int32_t Command = 0;
    std::string Text;
    TRect Rect;  // relative to the window
  };

  StallKind Kind;
  TDrel_Grid* BagGrid = nullptr;  // children: freed with the window
  TB_ListBox* StallList = nullptr;
  std::vector<StallItemRec> Copy;  // one per list row
  std::vector<Caption> Captions;
  int32_t HoverRow = -1;
  std::string HoverLabel, HoverPrice;
  // The item of the count prompt.
  struct Remembered {
    uint16_t ItemId = 0, Word = 0;
    uint8_t ItemByte = 0;
    uint16_t Most = 0;
  } Asked;

 private:
  bool TakeRefused();
};
class TB_StallInOutItemForm : public TStallInOutItemForm {
 public:
  TB_StallInOutItemForm() : TStallInOutItemForm(StallKind::TradeLevel) {}
};
class TK_StallInOutItemForm : public TStallInOutItemForm {
 public:
  TK_StallInOutItemForm() : TStallInOutItemForm(StallKind::Timed) {}
};

// ---- the price list and the price input ------------------------------------------
class TInputPriceForm;

class TSetItemPriceForm : public Tqm_Form {
 public:
  explicit TSetItemPriceForm(StallKind kind);
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  void Show(Tqm_Form* parent);
  void RefreshList();
  void ApplyConfirmedPrice(uint16_t itemId, uint16_t word);
  void OnRowPress(int32_t row);
  void OnRowRightPress(int32_t row);
  void ShowRowInfo(int32_t row);
  void OnCancelSellAnswer(bool yes, int32_t row);
  void OnPriceEntered(int32_t row, uint16_t priceItemId, uint16_t priceItemCount, uint32_t money);

  StallKind Kind;
  TB_ListBox* List = nullptr;
  std::vector<StallItemRec> Copy;
  int32_t HoverRow = -1;
  std::string HoverLabel, HoverValue;
  Tqm_Form* ParentForm = nullptr;

 private:
  void SendPrice(const StallItemRec& row, uint16_t priceItemId, uint16_t priceItemCount, uint32_t money);
};
class TB_SetItemPriceForm : public TSetItemPriceForm {
 public:
  TB_SetItemPriceForm() : TSetItemPriceForm(StallKind::TradeLevel) {}
};
class TK_SetItemPriceForm : public TSetItemPriceForm {
 public:
  TK_SetItemPriceForm() : TSetItemPriceForm(StallKind::Timed) {}
};

class TInputPriceForm : public Tqm_Form {
 public:
  using PriceCallback = std::function<void(int32_t row, uint16_t priceItemId, uint16_t count, uint32_t money)>;
  explicit TInputPriceForm(StallKind kind);
  void Paint() override;

  // Its end hands the modal state to the price list (FreeInputPriceForm).
  void Show(int32_t row, const std::string& title, PriceCallback callback, const std::string& priceItemName,
            uint16_t count, uint32_t money);
  // Checks the three entries; a sound entry goes to the callback and the
  // window closes, otherwise a note says what is wrong.
  void OnOk();

  StallKind Kind;
  std::string Title = "《请输入单价》";
  Tqm_Editor* NameEditor = nullptr;
  Tqm_Editor* CountEditor = nullptr;
  Tqm_Editor* MoneyEditor = nullptr;
  Tqm_Button* CancelButton = nullptr;
  int32_t Row = 0;
  PriceCallback Callback;
};
class TB_InputPriceForm : public TInputPriceForm {
 public:
  TB_InputPriceForm() : TInputPriceForm(StallKind::TradeLevel) {}
};
class TK_InputPriceForm : public TInputPriceForm {
 public:
  TK_InputPriceForm() : TInputPriceForm(StallKind::Timed) {}
};

// ---- the hawking sentences ----------------------------------------------------------
class TSetHawkString : public Tqm_Form {
 public:
  explicit TSetHawkString(StallKind kind);
  void Paint() override;
  void Show(Tqm_Form* parent);
  void LoadSentences();
  // Sends each changed sentence and closes.
  void OnOk();

  StallKind Kind;
  std::array<Tqm_Editor*, 5> Editors{};
  Tqm_Button* CancelButton = nullptr;
  Tqm_Form* ParentForm = nullptr;
};
class TB_SetHawkString : public TSetHawkString {
 public:
  TB_SetHawkString() : TSetHawkString(StallKind::TradeLevel) {}
};
class TK_SetHawkString : public TSetHawkString {
 public:
  TK_SetHawkString() : TSetHawkString(StallKind::Timed) {}
};

// ---- buying at another player's stall -------------------------------------------------
class TStallTradeForm : public Tqm_Form {
 public:
  explicit TStallTradeForm(StallKind kind);
  void Paint() override;
  void Show(const StallItemRec& offer);
  void OnBuy();

  StallKind Kind;
  StallItemRec Offer{};
  int32_t Most = 0;
  std::string CountText, PriceText, Prompt;
  Tqm_Editor* CountEditor = nullptr;
  Tqm_Button* BuyButton = nullptr;
  Tqm_Button* CancelButton = nullptr;
  bool InfoShown = false;
};
class TB_StallTradeForm : public TStallTradeForm {
 public:
  TB_StallTradeForm() : TStallTradeForm(StallKind::TradeLevel) {}
};
class TK_StallTradeForm : public TStallTradeForm {
 public:
  TK_StallTradeForm() : TStallTradeForm(StallKind::Timed) {}
};

// ---- the stall money withdrawal (timed stall) ------------------------------------------
class Tzor_InputEditForm_Money : public Tqm_Form {
 public:
  Tzor_InputEditForm_Money();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void Show();
  void OnOk();
  void Close();

  Tqm_Editor* AmountEditor = nullptr;
  Tqm_Button* CancelButton = nullptr;
};

// The kind's window (null while closed); Open... creates it once and adds
// it to the window manager; Free... clears its modal state (giving it back
// to the parent where one is kept), removes it and frees it (at the next
// frame when it closes from one of its own events).
TStallInOutItemForm* StallInOutItemForm(StallKind kind);
TStallInOutItemForm& OpenStallInOutItemForm(StallKind kind);
void FreeStallInOutItemForm(StallKind kind);
TSetItemPriceForm* SetItemPriceForm(StallKind kind);
TSetItemPriceForm& OpenSetItemPriceForm(StallKind kind);
void FreeSetItemPriceForm(StallKind kind);
TInputPriceForm* InputPriceForm(StallKind kind);
TInputPriceForm& OpenInputPriceForm(StallKind kind);
void FreeInputPriceForm(StallKind kind);
TSetHawkString* SetHawkString(StallKind kind);
TSetHawkString& OpenSetHawkString(StallKind kind);
void FreeSetHawkString(StallKind kind);
TStallTradeForm* StallTradeForm(StallKind kind);
TStallTradeForm& OpenStallTradeForm(StallKind kind);
void FreeStallTradeForm(StallKind kind);
void FreeStallMoneyForm();

// The answers that reach the windows: a confirmed price (after the role's
// entry took it) and an offer of another player's stall.
void StallPriceConfirmed(StallKind kind, uint16_t itemId, uint16_t word);
void ShowStallOffer(StallKind kind, const StallItemRec& offer);
// Opens the set-up window of the kind (the use of the stall item).
void OpenStallSetUp(StallKind kind);
// Frees every window of both stall kinds.
void FreeAllStallForms();

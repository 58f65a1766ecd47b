// The strongbox's password window and the porter storage window. The
// password window opens in a mode (0 apply for a strongbox, others the
// withdrawal); the porter storage window keeps the item being stored, its
// amount and the fee the server quotes, and the player's answers to the
// fee and amount questions.
#pragma once
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_grbasic.h"

class TPelk_ApplyStrongBox : public Tqm_Form {
 public:
  uint8_t Mode = 0;
  void Open(uint8_t mode) {
    Mode = mode;
    Visible = true;
  }
};

class TPelk_SaveStuffForm : public Tqm_Form {
 public:
  // The mode it was last shown in (0 the porter's storage).
  uint8_t Mode = 0;
  // The amount of the item being stored.
  int32_t Amount = 0;
  // The fee quoted for the item and the item's name.
  int32_t Fee = 0;
  std::string ItemName;
  // The player's answers: the fee accepted (1) or refused (0), -1 while
  // unanswered; the amount typed, -1 while unanswered.
  int32_t FeeAnswer = -1;
  int32_t AmountAnswer = -1;

  void Open(uint8_t mode) {
    Mode = mode;
    Visible = true;
  }
  void SetFee(int32_t fee, const std::string& itemName) {
    Fee = fee;
    ItemName = itemName;
    FeeAnswer = -1;
    AmountAnswer = -1;
  }
  void ConfirmFee(bool ok) { FeeAnswer = ok ? 1 : 0; }
  void EnterAmount(bool ok, int32_t amount) { AmountAnswer = ok ? amount : -1; }
};

// The windows while they exist (null otherwise).
extern TPelk_ApplyStrongBox* PelkApplyStrongBox;
extern TPelk_SaveStuffForm* PelkSaveStuffForm;
// Set when the player picks an item from the strongbox window's pictures;
// the porter storage window clears it.
extern uint8_t StrongBoxItemPicked;

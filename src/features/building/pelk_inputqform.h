// The purchase stall's quantity and amount window: the keeper types how
// many of the chosen catalogue item he wants and the sum he pays for them.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;
class Tqm_Editor;

class TPelk_InPutQForm : public Tqm_Form {
 public:
  static constexpr uint64_t kMostQuantity = 200;
  static constexpr uint64_t kMostAmount = 6000000;

  TPelk_InPutQForm();
  ~TPelk_InPutQForm() override;

  // Focuses the quantity editor; modal.
  void Open();
  // OK: digits only in both editors (else both are cleared), then the
  // limits against the own money (64-bit sums), then the want request with
  // the lowest free position; the window ends.
  void OkClick();
  // Modal off, out of the window manager, freed at the next tick.
  void CancelClick();
  void Paint() override;

  int32_t Frame = -1;
  Tqm_Editor* QuantityEditor = nullptr;
  Tqm_Editor* AmountEditor = nullptr;
  Tqm_Button* CancelButton = nullptr;

 private:
  bool closed_ = false;
};

// Makes the window (registered with the window manager) when there is none
// and opens it.
TPelk_InPutQForm& OpenPurchaseQuantity();

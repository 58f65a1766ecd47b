// The small modal popup of several services, chosen by a mode when shown:
// the promotion's referral and bonus exchange (modes 1 and 2), a check-in
// code sent by the server (3), the action menu of an inventory item (4: put
// on the quick-use bar, drop, system recycling, count) and three gift-pack
// choices (5 to 7). A click on a row hands it to Choose, which asks the
// follow-up question; the answers come back to the callbacks below, which
// send the requests. One popup at most, in DrelBonus.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"
#include "protocol/requests/itemactions.h"

class Tqm_CloseButton;

class TDrel_Bonus : public Tqm_Form {
 public:
  TDrel_Bonus();

  // Stores the mode, lays the popup out for it (mode 3 takes the code and
  // the pass phrase from the text, mode 4 the item name and range), makes
  // it active and modal.
  void Show(uint8_t mode, const std::string& text);
  // Modal state off, out of the window manager, DrelBonus emptied.
  void Close();

  bool ClosesItself() const override { return true; }
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  // Any button: a hit row (1-based) is stored and chosen.
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // The 1-based row under the screen point (x, y) in the current mode; 0
  // for none.
  int32_t RowAt(int32_t x, int32_t y) const;
  // The choice handler of the stored row.
  void Choose();

  // ---- the answers ------------------------------------------------------------
  void ReferrerIdAnswer(bool ok, const std::string& text);
  void ReferrerNameAnswer(bool ok, const std::string& name);
  void GiveUpReferrerAnswer(bool yes);
  void ConfirmReferrerAnswer(bool yes, const std::string& name);
  void BonusChoiceAnswer(bool yes);
  void GiftPackAnswer(bool yes);
  // The count prompt of rows 2 (drop) and 3 (recycle); closes the popup.
  void CountAnswer(bool ok, int32_t count);
  // Sends one drop record per matching slot of the selected kind, at most
  // count of them.
  void DropItems(int32_t count);
  // The recycling confirmation (the popup is already closed).
  static void RecycleAnswer(bool yes);
  // The recycle records of up to count matching slots, grouped by kind;
  // the slots are removed from the own role at once.
  static std::vector<CountedItemEntry> BuildRecycleList(int32_t count);
  static bool IsAllDigits(const std::string& text);

  int32_t Selected = 0;
  uint8_t Mode = 0;
  Tqm_CloseButton* CloseButton = nullptr;
  std::string CodeText, PassPhrase;
  std::vector<std::string> Choices;
  std::string ShortcutPrompt, DropPrompt, RecyclePrompt;
  std::string CountText;
  std::string ItemName;

 private:
  int32_t Background = -1;
  // The rectangle of row i (0-based) relative to the popup; false past the
  // mode's rows.
  bool RowRect(int32_t i, TRect& r) const;
  void AskCount(int32_t row);
};

// The openers: nothing while a popup exists; else it is made, registered
// and shown with the mode and text.
void OpenBonusPopup(uint8_t mode, const std::string& text);
// The promotion's questions of the referrer's account (its editor starting
// with the first region prefix) or name, answered by the popup, which is
// made hidden when there is none.
void AskReferrer(bool byName);
// The five two-letter region prefixes of player accounts.
bool IsReferrerRegion(const std::string& prefix);

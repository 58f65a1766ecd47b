// The home's one-line question: a player's name (renter, buyer, a player to
// permit or to withdraw), a price (rent, sale, selling stall, furniture use)
// or the signboard text. The question is the home handle's input mode when
// OK is pressed; a name step stores the player's id and reopens the dialog
// for the price.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;
class Tqm_Editor;

class TPelk_InPutForm : public Tqm_Form {
 public:
  static constexpr uint32_t kStallPriceLimit = 6000000;
  static constexpr uint8_t kSellingStallEntries = 30;

  TPelk_InPutForm();
  ~TPelk_InPutForm() override;

  // Focuses the editor, active and modal.
  void Show();
  // OK and Enter: checks the text by the input mode and sends.
  void Confirm();
  // Cancel: an empty signboard text sets the chosen signboard alone; then
  // the dialog closes.
  void Cancel();
  // Modal off, out of the window manager, freed at the next tick, the
  // instance cleared.
  void Close();
  void Paint() override;

  // The prompt of the current input mode and its x ("" none).
  static std::string Prompt(int32_t& x);
  // The value of a text of decimal digits only, read in 64 bits; empty for
  // an empty text, any other character, or a value above limit.
  static std::optional<uint64_t> DigitsValue(std::string_view text, uint64_t limit);
  // Names split at every "," (empty pieces included), each packed as a
  // length byte and its bytes; a name of more than 255 bytes keeps its first
  // 255.
  static std::string PackNames(std::string_view text);

  int32_t Frame = -1;
  Tqm_Editor* Editor = nullptr;
  Tqm_Button* CancelButton = nullptr;

 private:
  // Closes, sets the input mode and opens the dialog anew.
  void Reopen(uint8_t mode);
  bool closed_ = false;
};

// Sets the input mode, makes the dialog when there is none (registered with
// the window manager) and shows it.
TPelk_InPutForm& OpenHomeInput(uint8_t mode);

// The game-table set-up menu: a small modal window asking one thing at a
// time. Step 1 picks the game (and so the hall to enter); opening a table
// runs steps 2.. (public or private, pass, note, currency, stake, time);
// each answer closes the window and opens the next step, and the last one
// sends the set-up and keeps it in the lobby for further tables.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/drel_scrollform.h"

class Tqm_Editor;
class TDrel_Memo;

class TDrel_CasinoMenu : public TDrel_ScrollForm {
 public:
  explicit TDrel_CasinoMenu(uint8_t kind);
  ~TDrel_CasinoMenu() override;

  // The step's prompt and its number range (time and stake steps; 0, 0 other steps).
  static std::string Prompt(uint8_t kind, uint8_t currencyKind);
  static void Range(uint8_t kind, uint8_t currencyKind, int32_t& low, int32_t& high);
  static bool IsInputStep(uint8_t kind) { return kind == 3 || (kind >= 5 && kind <= 8) || kind == 10 || kind >= 12; }
  static bool IsListStep(uint8_t kind) { return kind == 1 || kind == 9 || kind == 11; }

  // Fills the rows, makes the menu the active and modal window, focuses the
  // editor of an input step.
  void FillOptions();
  // A row picked (0 = the first row shown).
  void PickRow(int32_t row);
  void ConfirmInput();
  void CancelInput();
  void CloseHook() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  uint8_t MenuKind = 0;
  int32_t Choice = -1;
  std::vector<std::string> Options;
  Tqm_Button* OkButton = nullptr;
  Tqm_Button* CancelButton = nullptr;
  Tqm_Editor* PassEditor = nullptr;
  Tqm_Editor* NumberEditor = nullptr;
  int32_t FramePicture = -1;
  TDrel_Memo* NoteMemo = nullptr;  // a window of its own, owned by the menu

 private:
  void CreateControls();
  // The row under a point of the window (-1 none).
  int32_t RowAt(int32_t x, int32_t y) const;
  void ConfirmNumber();
  void ConfirmNote();
};

// Opens a step: creates the menu (when none is open), registers it and
// fills its options.
TDrel_CasinoMenu* OpenCasinoMenu(uint8_t kind);
